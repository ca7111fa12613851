#include "DranthRoute.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <queue>

namespace {

const float kPi = 3.14159265f;
// Points of the plan lie on a lattice of half cells: cell centres and corners are on it.
const float kStep = 0.5f;
const int kLatticeColumns = int(kDranthColumns / kStep) + 1, kLatticeRows = int(kDranthRows / kStep) + 1;
// Every point of a cell without a raised corner is low enough to drive (at most 22.5
// units of the ground's noise); any such cell's points lie at least 1.42 cells from the
// nearest raised grid point. The plan keeps a margin above that for the player's errors.
const float kNodeClearance = 1.6f;
// A leg may be as tight as the canyon it runs through, but never tighter than this margin.
const float kWantedClearance = 2.1f;
const float kClearanceCap = 4.0f;
// The last waypoint lies this close to the hulk's centre, in cells: inside its basin,
// which is wider than the hulk's circle and the looting range.
const float kFinalReach = 2.5f;
// Drives longer than this many cells go by a beacon standing closer than kBeaconReach
// cells to their end.
const float kBeaconDrive = 30.0f;
const float kBeaconReach = 12.0f;

struct Point {
    float x, y; // cells
};

float Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Find(const std::vector<std::string>& lines, char mark, Point& at) {
    for (int r = 0; r < kDranthRows && r < int(lines.size()); ++r)
        for (int c = 0; c < kDranthColumns && c < int(lines[r].size()); ++c)
            if (lines[r][c] == mark) at = {c + 0.5f, r + 0.5f};
    return at.x > 0;
}

class Planner {
public:
    Planner(const std::vector<std::string>& lines, char hulk) : m_lines(lines), m_hulk(hulk) {}

    float Clearance(Point p) const {
        float best = kClearanceCap;
        const int c0 = std::max(0, int(std::floor(p.x - kClearanceCap))), c1 = std::min(kDranthColumns - 1, int(std::ceil(p.x + kClearanceCap)));
        const int r0 = std::max(0, int(std::floor(p.y - kClearanceCap))), r1 = std::min(kDranthRows - 1, int(std::ceil(p.y + kClearanceCap)));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const char ch = At(c, r);
                if (ch == '#')
                    best = std::min(best, Distance(p, {float(c), float(r)}));
                else if (ch >= '0' && ch <= '7' && ch != m_hulk)
                    best = std::min(best, Distance(p, {c + 0.5f, r + 0.5f}));
            }
        // Outside the map the ground is low but the game has no terrain: treat it as rock.
        best = std::min({best, p.x, p.y, kDranthColumns - 1 - p.x, kDranthRows - 1 - p.y});
        return std::max(0.0f, best);
    }

    // The lattice path from the start to the first point near the hulk, preferring the
    // middle of the canyons; empty when there is none.
    std::vector<Point> LatticePath(Point start, Point hulk) {
        const int count = kLatticeColumns * kLatticeRows;
        m_clearance.assign(count, -1.0f);
        std::vector<float> cost(count, 1e30f);
        std::vector<int> from(count, -1);
        using Entry = std::pair<float, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        const int first = Index(start);
        cost[first] = 0;
        open.push({0, first});
        while (!open.empty()) {
            auto [c, node] = open.top();
            open.pop();
            if (c > cost[node]) continue;
            const Point p = PointOf(node);
            if (Distance(p, hulk) <= kFinalReach) return Walk(from, node);
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) {
                    const int i = node % kLatticeColumns + di, j = node / kLatticeColumns + dj;
                    if ((di == 0 && dj == 0) || i < 0 || j < 0 || i >= kLatticeColumns || j >= kLatticeRows) continue;
                    const int next = j * kLatticeColumns + i;
                    const float clearance = NodeClearance(next);
                    if (clearance < kNodeClearance) continue;
                    const float step = kStep * std::hypot(float(di), float(dj));
                    const float c2 = c + step * (1.0f + 1.5f * std::max(0.0f, kWantedClearance + 0.5f - clearance));
                    if (c2 < cost[next]) {
                        cost[next] = c2;
                        from[next] = node;
                        open.push({c2, next});
                    }
                }
        }
        return {};
    }

    // Whether every point of the segment keeps the clearance.
    bool Clear(Point a, Point b, float clearance) const {
        const int samples = std::max(1, int(Distance(a, b) / 0.1f));
        for (int k = 0; k <= samples; ++k) {
            const float t = float(k) / samples;
            if (Clearance({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}) < clearance) return false;
        }
        return true;
    }

    float NodeClearance(int node) {
        if (m_clearance[node] < 0) m_clearance[node] = Clearance(PointOf(node));
        return m_clearance[node];
    }

private:
    char At(int c, int r) const { return r < int(m_lines.size()) && c < int(m_lines[r].size()) ? m_lines[r][c] : '.'; }
    static int Index(Point p) { return int(std::lround(p.y / kStep)) * kLatticeColumns + int(std::lround(p.x / kStep)); }
    static Point PointOf(int node) { return {(node % kLatticeColumns) * kStep, (node / kLatticeColumns) * kStep}; }
    static std::vector<Point> Walk(const std::vector<int>& from, int node) {
        std::vector<Point> path;
        for (; node >= 0; node = from[node]) path.push_back(PointOf(node));
        std::reverse(path.begin(), path.end());
        return path;
    }

    const std::vector<std::string>& m_lines;
    char m_hulk;
    std::vector<float> m_clearance;
};

RouteLeg Leg(Point a, Point b) {
    RouteLeg leg;
    leg.heading = std::atan2(b.y - a.y, b.x - a.x) * 180.0f / kPi;
    leg.distance = Distance(a, b) * kDranthCellSize;
    return leg;
}

// The radar's view at the end of every leg of a segment but its last.
void AddRadar(const std::vector<std::string>& lines, std::vector<RouteLeg>& legs, Point start) {
    std::vector<std::pair<char, Point>> hulks;
    for (int r = 0; r < kDranthRows && r < int(lines.size()); ++r)
        for (int c = 0; c < kDranthColumns && c < int(lines[r].size()); ++c)
            if (lines[r][c] >= '0' && lines[r][c] <= '7') hulks.push_back({lines[r][c], {c + 0.5f, r + 0.5f}});
    Point at = start;
    for (size_t k = 0; k + 1 < legs.size(); ++k) {
        RouteLeg& leg = legs[k];
        const float h = leg.heading * kPi / 180.0f;
        at = {at.x + std::cos(h) * leg.distance / kDranthCellSize, at.y + std::sin(h) * leg.distance / kDranthCellSize};
        float nearest = 1e9f, second = 1e9f;
        for (const auto& [digit, p] : hulks) {
            const float d = Distance(at, p);
            if (d < nearest) {
                second = nearest;
                nearest = d;
                leg.radarHulk = digit;
                float turn = std::atan2(p.y - at.y, p.x - at.x) * 180.0f / kPi - leg.heading;
                while (turn > 180) turn -= 360;
                while (turn <= -180) turn += 360;
                leg.radarTurn = turn;
            } else if (d < second) {
                second = d;
            }
        }
        if (second < nearest * 1.15f) leg.radarHulk = 0;
    }
}

// The legs from a point to a hulk's centre, the last one pointing at it; empty when there
// is no way.
std::vector<RouteLeg> PlanSegment(const std::vector<std::string>& lines, Point start, char hulk) {
    Point target = {0, 0};
    if (!Find(lines, hulk, target)) return {};
    Planner planner(lines, hulk);
    std::vector<Point> path = planner.LatticePath(start, target);
    if (path.empty()) return {};
    path.front() = start; // the lattice point nearest the start: the legs begin at the start itself

    // The fewest straight legs over the path: each reaches the farthest point of the path
    // it can without running tighter than the path itself does there.
    std::vector<float> clearance(path.size());
    for (size_t k = 0; k < path.size(); ++k) clearance[k] = planner.Clearance(path[k]);
    std::vector<RouteLeg> legs;
    size_t i = 0;
    while (i + 1 < path.size()) {
        size_t best = i + 1;
        float tightest = clearance[i];
        for (size_t j = i + 1; j < path.size(); ++j) {
            tightest = std::min(tightest, clearance[j]);
            if (planner.Clear(path[i], path[j], std::min(kWantedClearance, tightest) - 0.05f)) best = j;
        }
        legs.push_back(Leg(path[i], path[best]));
        i = best;
    }
    legs.push_back(Leg(path.back(), target));
    AddRadar(lines, legs, start);
    return legs;
}

float Length(const std::vector<RouteLeg>& legs) {
    float length = 0;
    for (const RouteLeg& leg : legs) length += leg.distance;
    return length;
}

} // namespace

float RouteClearance(const std::vector<std::string>& lines, char hulk, float x, float y) {
    return Planner(lines, hulk).Clearance({x / kDranthCellSize, y / kDranthCellSize});
}

DranthRoute PlanDranthRoute(const std::vector<std::string>& lines, char hulk) {
    DranthRoute route;
    route.hulk = hulk;
    Point start = {0, 0}, target = {0, 0};
    if (!Find(lines, 'T', start) || !Find(lines, hulk, target)) return route;
    route.legs = PlanSegment(lines, start, hulk);
    route.found = !route.legs.empty();
    if (!route.found || Length(route.legs) < kBeaconDrive * kDranthCellSize) return route;

    // A long drive: by the hulk nearest its end, when one stands near enough.
    char beacon = 0;
    Point at = {0, 0};
    float nearest = kBeaconReach;
    for (int r = 0; r < kDranthRows && r < int(lines.size()); ++r)
        for (int c = 0; c < kDranthColumns && c < int(lines[r].size()); ++c) {
            const char ch = lines[r][c];
            if (ch < '0' || ch > '7' || ch == hulk || Distance({c + 0.5f, r + 0.5f}, target) >= nearest) continue;
            nearest = Distance({c + 0.5f, r + 0.5f}, target);
            beacon = ch;
            at = {c + 0.5f, r + 0.5f};
        }
    if (!beacon) return route;
    std::vector<RouteLeg> first = PlanSegment(lines, start, beacon);
    if (first.empty()) return route;
    const float h = first.back().heading * kPi / 180.0f;
    const Point fix = {at.x - std::cos(h) * kBeaconStop / kDranthCellSize, at.y - std::sin(h) * kBeaconStop / kDranthCellSize};
    std::vector<RouteLeg> second = PlanSegment(lines, fix, hulk);
    if (second.empty()) return route;
    first.back().beacon = beacon;
    first.insert(first.end(), second.begin(), second.end());
    route.legs = first;
    return route;
}

DranthRoute PlanDranthRouteFrom(const std::vector<std::string>& lines, char hulk, float x, float y) {
    DranthRoute route;
    route.hulk = hulk;
    route.legs = PlanSegment(lines, {x / kDranthCellSize, y / kDranthCellSize}, hulk);
    route.found = !route.legs.empty();
    return route;
}

void RouteStop(const std::vector<std::string>& lines, const DranthRoute& route, float& x, float& y) {
    Point target = {0, 0};
    if (!Find(lines, route.hulk, target) || route.legs.empty()) return;
    const float h = route.legs.back().heading * kPi / 180.0f;
    x = target.x * kDranthCellSize - std::cos(h) * kBeaconStop;
    y = target.y * kDranthCellSize - std::sin(h) * kBeaconStop;
}

std::string RouteSteps(const DranthRoute& route) {
    std::string text;
    char line[64];
    for (size_t k = 0; k < route.legs.size(); ++k) {
        const RouteLeg& leg = route.legs[k];
        std::snprintf(line, sizeof line, "face %.1f\n", double(leg.heading));
        text += line;
        if (leg.beacon)
            std::snprintf(line, sizeof line, "beacon %c %.0f\n", leg.beacon, double(leg.distance));
        else
            std::snprintf(line, sizeof line, "%s %.0f\n", k + 1 == route.legs.size() ? "approach" : "drive", double(leg.distance));
        text += line;
        if (leg.radarHulk && !leg.beacon && k + 1 < route.legs.size()) {
            std::snprintf(line, sizeof line, "radar %c %.1f\n", leg.radarHulk, double(leg.radarTurn));
            text += line;
        }
    }
    return text;
}
