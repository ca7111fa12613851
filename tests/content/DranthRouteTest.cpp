// The scripted player's drives: every leg of the campaign's route keeps clear of rock and
// of other hulks and ends at its hulk, and the planner finds a way round a bend, past a
// hulk in its way, or answers that there is none.
#include "content/dranths/CampaignRoute.h"
#include "content/dranths/DranthDesign.h"
#include "content/dranths/DranthLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A point this far from every raised grid point lies in a cell without a raised corner,
// which the rover can always drive on.
const float kDrivable = 1.42f;

struct Walk {
    float x, y;
    float tightest = 1e9f;
};

// Follows the legs from the start marked "T", or from the point given where the hulk
// leaving stopped the rover, recording the tightest clearance passed.
Walk Follow(const std::vector<std::string>& lines, const DranthRoute& route, const Walk* from = nullptr, char leaving = 0) {
    Walk walk{0, 0};
    for (size_t r = 0; r < lines.size(); ++r)
        for (size_t c = 0; c < lines[r].size(); ++c)
            if (lines[r][c] == 'T') walk = {(c + 0.5f) * kDranthCellSize, (r + 0.5f) * kDranthCellSize};
    if (from) walk = {from->x, from->y};
    for (size_t k = 0; k < route.legs.size(); ++k) {
        const RouteLeg& leg = route.legs[k];
        const float h = leg.heading * 3.14159265f / 180.0f;
        // The last leg and a beacon's end at a hulk's centre, which the rover never
        // reaches: it stops in looting range, a cell and a half away at most, and
        // starts again from where a beacon stops it.
        const bool last = k + 1 == route.legs.size();
        const float length = last || leg.beacon ? leg.distance - 1.5f * kDranthCellSize : leg.distance;
        // Leaving a beacon the rover starts closer to it than to any rock, clear of its
        // circle (a cell), so the beacon's own clearance does not count on that leg.
        const char hulk = leg.beacon                           ? leg.beacon
                          : k > 0 && route.legs[k - 1].beacon ? route.legs[k - 1].beacon
                          : k == 0 && leaving                 ? leaving
                                                              : route.hulk;
        for (float d = 0; d <= length; d += 8.0f)
            walk.tightest = std::min(walk.tightest, RouteClearance(lines, hulk, walk.x + std::cos(h) * d, walk.y + std::sin(h) * d));
        const float travelled = leg.beacon ? leg.distance - kBeaconStop : leg.distance;
        walk.x += std::cos(h) * travelled;
        walk.y += std::sin(h) * travelled;
    }
    return walk;
}

std::vector<std::string> Map(std::vector<std::string> rows) {
    for (std::string& row : rows) row.resize(kDranthColumns, '#');
    rows.resize(kDranthRows, std::string(kDranthColumns, '#'));
    return rows;
}

// The last Dranth of each campaign lays its Bomb and its Base a few cells from the start:
// the whole drive to both is short and stays clear of rock, the Base's starting where the
// Bomb stopped the rover.
TEST(CampaignRoute, DrivesToTheBombThenOnToTheBaseInTheLastDranth) {
    const std::vector<CampaignVisit> visits = PlanClassicCampaign();
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[0].type, kModuleBomb);
    EXPECT_EQ(visits[1].type, kModuleBase);
    EXPECT_EQ(visits[0].number, 20);
    EXPECT_EQ(visits[1].number, 20);
    const std::vector<std::string> lines = LayoutDranth(DesignDranth(20)).Lines();
    Walk stop{0, 0};
    RouteStop(lines, visits[0].route, stop.x, stop.y);
    float length = 0;
    for (size_t k = 0; k < visits.size(); ++k) {
        const CampaignVisit& visit = visits[k];
        SCOPED_TRACE(visit.type);
        ASSERT_TRUE(visit.route.found);
        EXPECT_LE(visit.route.legs.size(), 3u);
        for (const RouteLeg& leg : visit.route.legs) length += leg.distance;
        const Walk walk = k == 0 ? Follow(lines, visit.route) : Follow(lines, visit.route, &stop, visits[0].hulk);
        EXPECT_GE(walk.tightest, kDrivable + 0.1f);
        int column = -1, row = -1;
        for (size_t r = 0; r < lines.size(); ++r)
            if (lines[r].find(visit.hulk) != std::string::npos) row = int(r), column = int(lines[r].find(visit.hulk));
        EXPECT_NEAR(walk.x, (column + 0.5f) * kDranthCellSize, 1.0f);
        EXPECT_NEAR(walk.y, (row + 0.5f) * kDranthCellSize, 1.0f);
    }
    EXPECT_LT(length, 16 * kDranthCellSize);
}

// The second campaign's last Dranth is laid out the same way.
TEST(CampaignRoute, TheSecondCampaignsBaseIsAShortDriveFromItsBomb) {
    const DranthDesign design = DesignDranth(70);
    const std::vector<std::string> lines = LayoutDranth(design).Lines();
    char bomb = 0, base = 0;
    for (const HulkDesign& hulk : design.hulks) {
        if (hulk.type == kModuleBomb) bomb = hulk.digit;
        if (hulk.type == kModuleBase) base = hulk.digit;
    }
    const DranthRoute toBomb = PlanDranthRoute(lines, bomb);
    ASSERT_TRUE(toBomb.found);
    Walk stop{0, 0};
    RouteStop(lines, toBomb, stop.x, stop.y);
    const DranthRoute toBase = PlanDranthRouteFrom(lines, base, stop.x, stop.y);
    ASSERT_TRUE(toBase.found);
    float length = 0;
    for (const DranthRoute* route : {&toBomb, &toBase})
        for (const RouteLeg& leg : route->legs) length += leg.distance;
    EXPECT_LT(length, 16 * kDranthCellSize);
    EXPECT_GE(Follow(lines, toBase, &stop, bomb).tightest, kDrivable + 0.1f);
}

struct RouteCase {
    const char* name;
    std::vector<std::string> rows;
    bool found;
    size_t minimumLegs;
};

const RouteCase kRouteCases[] = {
    {"straight", {"", "", "", "", "", "", "", "", "", "##########......................########",
                  "##########..T...............1...########", "##########......................########",
                  "##########......................########", "##########......................########"},
     true, 1},
    // An L-shaped canyon: the corner cannot be cut.
    {"bend", {"", "", "", "", "", "", "", "##########.......", "##########.......", "##########..T....",
              "##########.......", "##########.......", "##########.......", "##########.......................",
              "##########.......................", "##########.......................", "##########..................1....",
              "##########.......................", "##########......................."},
     true, 3},
    // A hulk stands in the middle of the way and has to be passed.
    {"hulk in the way", {"", "", "", "", "", "", "##########..........................####",
                         "##########..........................####", "##########..........................####",
                         "##########..........................####", "##########..T.........5..........1..####",
                         "##########..........................####", "##########..........................####",
                         "##########..........................####"},
     true, 3},
    // A wall seals the hulk off.
    {"sealed", {"", "", "", "", "", "", "", "", "", "##########...........#..........########",
                "##########..T........#......1...########", "##########...........#..........########",
                "##########...........#..........########", "##########...........#..........########"},
     false, 0},
};

class RouteCaseTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteCaseTest, KeepsClearOrFindsNone) {
    const RouteCase& c = GetParam();
    const std::vector<std::string> lines = Map(c.rows);
    const DranthRoute route = PlanDranthRoute(lines, '1');
    ASSERT_EQ(route.found, c.found);
    if (!c.found) return;
    EXPECT_GE(route.legs.size(), c.minimumLegs);
    EXPECT_GE(Follow(lines, route).tightest, kDrivable);
}

INSTANTIATE_TEST_SUITE_P(Maps, RouteCaseTest, ::testing::ValuesIn(kRouteCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
});

TEST(DranthRoute, WritesTheStepsTheJourneyReads) {
    DranthRoute route;
    route.legs = {{-90.0f, 640.0f, '4', -35.04f}, {0.0f, 400.0f, '3', 2.0f, '3'}, {12.25f, 300.4f, '4', 1.0f}};
    EXPECT_EQ(RouteSteps(route), "face -90.0\ndrive 640\nradar 4 -35.0\nface 0.0\nbeacon 3 400\nface 12.2\napproach 300\n");
}

} // namespace
