#include "DranthLayout.h"

#include "content/Random.h"
#include "game/world/BonusCells.h"

#include <algorithm>
#include <cmath>

namespace {

const float kPi = 3.14159265f;
// A brush this wide leaves every cell it passes with four open corners, also where the
// path crosses a cell diagonally, so a carved canyon is always passable.
const float kNarrowest = 1.75f;

struct Point {
    float x, y; // grid coordinates; a cell's centre is (column + 0.5, row + 0.5)
};

float Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
Point CellCentre(int column, int row) { return {column + 0.5f, row + 0.5f}; }

struct Basin {
    Point centre;
    float radius;
};

class Carver {
public:
    Carver(DranthMap& map, ContentRandom& random) : m_map(map), m_random(random) {}

    // Opens every grid point within radius of the centre, inside the border.
    void Disk(Point centre, float radius) {
        int x0 = std::max(kMapBorder, int(std::floor(centre.x - radius)));
        int x1 = std::min(kDranthColumns - 1 - kMapBorder, int(std::ceil(centre.x + radius)));
        int y0 = std::max(kMapBorder, int(std::floor(centre.y - radius)));
        int y1 = std::min(kDranthRows - 1 - kMapBorder, int(std::ceil(centre.y + radius)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (Distance({float(x), float(y)}, centre) <= radius)
                    m_map.At(x, y) = '.';
    }

    // A basin with a ragged rim: overlapping disks around the centre.
    void RaggedBasin(Point centre, float radius) {
        Disk(centre, radius);
        for (int i = 0; i < 5; ++i) {
            float angle = m_random.Range(0, 2 * kPi);
            float reach = radius * m_random.Range(0.4f, 0.8f);
            Disk({centre.x + std::cos(angle) * reach, centre.y + std::sin(angle) * reach}, radius * m_random.Range(0.45f, 0.7f));
        }
    }

    // A winding canyon from a to b whose half-width varies between the two bounds.
    void Canyon(Point a, Point b, float narrow, float wide, float meander) {
        const float length = Distance(a, b);
        if (length < 0.01f) return;
        const Point along = {(b.x - a.x) / length, (b.y - a.y) / length};
        const Point across = {-along.y, along.x};
        const float swing = std::min(meander, length * 0.25f);
        const float waves = std::max(1.0f, std::round(length / m_random.Range(9, 16)));
        const float phase = m_random.Range(0, 2 * kPi);
        const float widthPhase = m_random.Range(0, 2 * kPi);
        for (float t = 0; t <= length; t += 0.4f) {
            const float s = t / length;
            // Zero swing at both ends, so the canyon meets its basins where they are.
            const float offset = swing * std::sin(kPi * s) * std::sin(phase + waves * kPi * s);
            const float half = narrow + (wide - narrow) * 0.5f * (1 + std::sin(widthPhase + s * 7.0f));
            Disk({a.x + along.x * t + across.x * offset, a.y + along.y * t + across.y * offset}, std::max(kNarrowest, half));
        }
        Disk(b, std::max(kNarrowest, narrow));
    }

private:
    DranthMap& m_map;
    ContentRandom& m_random;
};

// Places a point in the interior at least spacing from every point given; the spacing
// shrinks when the map is crowded.
Point PlaceApart(ContentRandom& random, const std::vector<Point>& taken, float spacing) {
    for (int attempt = 0;; ++attempt) {
        if (attempt > 0 && attempt % 400 == 0)
            spacing *= 0.9f;
        Point p = CellCentre(random.Between(6, kDranthColumns - 8), random.Between(6, kDranthRows - 8));
        bool free = true;
        for (const Point& q : taken)
            free = free && Distance(p, q) >= spacing;
        if (free)
            return p;
    }
}

// The Bomb and the alien Base of a campaign's last Dranth, in cells from the rover's start:
// the Bomb straight ahead (the rover starts facing north, toward row 0), the Base a short
// drive east of where the rover stands to loot the Bomb.
const Point kFinaleBomb = {0, -5};
const Point kFinaleBase = {8, -4};

Point FinaleMiddle() { return {(kFinaleBomb.x + kFinaleBase.x) / 2, (kFinaleBomb.y + kFinaleBase.y) / 2}; }

bool IsFinaleHulk(const HulkDesign& hulk) { return hulk.type == kModuleBomb || hulk.type == kModuleBase; }

// A start whose field, with the Bomb and the Base in it, fits inside the border and keeps
// clear of the bonus items.
Point PlaceFinaleStart(ContentRandom& random, const std::vector<Point>& fixed) {
    for (int attempt = 0;; ++attempt) {
        const Point p = CellCentre(random.Between(7, kDranthColumns - 17), random.Between(12, kDranthRows - 8));
        bool free = true;
        for (const Point& q : fixed)
            for (Point offset : {Point{0, 0}, kFinaleBomb, kFinaleBase, FinaleMiddle()})
                free = free && Distance({p.x + offset.x, p.y + offset.y}, q) >= (attempt < 2000 ? 6.0f : 3.0f);
        if (free)
            return p;
    }
}

// The canyons between the basins: a shortest tree over them, then a few short loops.
std::vector<std::pair<int, int>> Connections(const std::vector<Basin>& basins, ContentRandom& random) {
    const int n = int(basins.size());
    std::vector<std::pair<int, int>> edges;
    std::vector<bool> joined(n, false);
    joined[0] = true;
    for (int added = 1; added < n; ++added) {
        int bestFrom = -1, bestTo = -1;
        float best = 1e9f;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (joined[i] && !joined[j] && Distance(basins[i].centre, basins[j].centre) < best) {
                    best = Distance(basins[i].centre, basins[j].centre);
                    bestFrom = i;
                    bestTo = j;
                }
        joined[bestTo] = true;
        edges.emplace_back(bestFrom, bestTo);
    }
    int loops = random.Between(1, 3);
    for (int attempt = 0; attempt < 60 && loops > 0; ++attempt) {
        int i = random.Below(n), j = random.Below(n);
        if (i == j || Distance(basins[i].centre, basins[j].centre) > 24) continue;
        bool present = false;
        for (auto& e : edges)
            present = present || (e.first == i && e.second == j) || (e.first == j && e.second == i);
        if (present) continue;
        edges.emplace_back(i, j);
        --loops;
    }
    return edges;
}

void LayoutArena(DranthMap& map, ContentRandom& random) {
    Carver carver(map, random);
    const Point centre = {32, 24};
    // A wide crater with a broken rim and a few rock stacks for cover.
    for (int i = 0; i < 40; ++i) {
        float angle = i * 2 * kPi / 40;
        carver.Disk({centre.x + std::cos(angle) * 21.0f, centre.y + std::sin(angle) * 14.0f}, random.Range(5, 8));
    }
    carver.Disk(centre, 17);
    for (int i = 0; i < 6; ++i) {
        float angle = i * 2 * kPi / 6 + random.Range(-0.3f, 0.3f);
        int x = int(centre.x + std::cos(angle) * random.Range(9, 14));
        int y = int(centre.y + std::sin(angle) * random.Range(6, 9));
        map.At(x, y) = '#';
        map.At(x + 1, y) = '#';
    }
    map.At(32, 24) = 'T';
}

} // namespace

std::vector<std::string> DranthMap::Lines() const {
    std::vector<std::string> lines;
    for (int row = 0; row < kDranthRows; ++row)
        lines.emplace_back(cells.begin() + row * kDranthColumns, cells.begin() + (row + 1) * kDranthColumns);
    return lines;
}

DranthMap LayoutDranth(const DranthDesign& design) {
    DranthMap map;
    ContentRandom random(design.seed ^ 0xC0FFEEu);
    if (design.arena) {
        LayoutArena(map, random);
        return map;
    }
    Carver carver(map, random);

    // Fixed places first: bonus items and the monolith; hulks keep clear of them.
    std::vector<Point> fixed;
    BonusCell cell;
    for (u32 i = 0; design.level >= 1 && BonusItemCell(u32(design.number), i, cell); ++i)
        fixed.push_back(CellCentre(cell.column, cell.row));
    const bool monolith = u32(design.number) == kMonolithDranth;
    if (monolith)
        fixed.push_back(CellCentre(kMonolithColumn, kMonolithRow));

    std::vector<Basin> basins;
    std::vector<Point> taken = fixed;
    const bool finale = design.level == kFinalLevel;
    const Point start = finale ? PlaceFinaleStart(random, fixed) : PlaceApart(random, taken, 6);
    basins.push_back({start, finale ? 4.0f : 3.2f});
    taken.push_back(start);
    std::vector<Point> hulks(design.hulks.size());
    if (finale)
        for (size_t i = 0; i < design.hulks.size(); ++i) {
            if (!IsFinaleHulk(design.hulks[i])) continue;
            const Point offset = design.hulks[i].type == kModuleBomb ? kFinaleBomb : kFinaleBase;
            hulks[i] = {start.x + offset.x, start.y + offset.y};
            taken.push_back(hulks[i]);
        }
    for (size_t i = 0; i < design.hulks.size(); ++i) {
        if (hulks[i].x == 0) {
            // Hulks far from each other and from the start, never beside a bonus item.
            hulks[i] = PlaceApart(random, taken, 10);
            taken.push_back(hulks[i]);
        }
        basins.push_back({hulks[i], finale && IsFinaleHulk(design.hulks[i]) ? 4.5f : random.Range(3.7f, 5.0f)});
    }
    // In the finale the Bomb and the Base share one open field with the start, a short drive
    // over flat ground, so the campaign's goal never hangs on a maze of canyons; the other
    // hulks, the crossings and the side canyons still make the rest of the Dranth.
    if (finale)
        basins.push_back({{start.x + FinaleMiddle().x, start.y + FinaleMiddle().y}, 4.5f});
    for (const Point& p : fixed)
        basins.push_back({p, 2.2f});
    for (int i = 0; i < design.junctions; ++i) {
        Point p = PlaceApart(random, taken, 7);
        taken.push_back(p);
        basins.push_back({p, random.Range(2.2f, 4.5f)});
    }

    for (auto [from, to] : Connections(basins, random))
        carver.Canyon(basins[from].centre, basins[to].centre, design.canyonMin, design.canyonMax, design.meander);
    for (const Basin& basin : basins)
        carver.RaggedBasin(basin.centre, basin.radius);
    // Blind side canyons, each ending in a pocket.
    for (int i = 0; i < design.branches; ++i) {
        const Basin& from = basins[random.Below(int(basins.size()))];
        float angle = random.Range(0, 2 * kPi);
        float length = random.Range(6, 14);
        Point end = {std::clamp(from.centre.x + std::cos(angle) * length, 5.0f, kDranthColumns - 6.0f),
                     std::clamp(from.centre.y + std::sin(angle) * length, 5.0f, kDranthRows - 6.0f)};
        carver.Canyon(from.centre, end, kNarrowest, design.canyonMin, design.meander * 0.5f);
        carver.RaggedBasin(end, random.Range(2.0f, 3.0f));
    }

    // A hulk on its place; the monolith's cell needs nothing but to stay open.
    for (size_t i = 0; i < design.hulks.size(); ++i)
        map.At(int(hulks[i].x), int(hulks[i].y)) = design.hulks[i].digit;
    map.At(int(start.x), int(start.y)) = 'T';
    return map;
}
