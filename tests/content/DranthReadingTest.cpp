// The Dranths as the game reads them are the ones the tool meant: the start, the sky, every
// hulk with the module it carries, Bonus Hunt's items, the monolith, and the drives the
// scripted campaign follows through them.
#include "DranthLint.h"
#include "GeneratedContent.h"

#include "content/dranths/DranthDesign.h"
#include "content/dranths/DranthLayout.h"
#include "content/dranths/DranthRoute.h"

#include "Bonus.h"
#include "Hulk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

namespace {

// Multiplying by this turns degrees into the radians that cos and sin take; dividing an atan2
// result by it turns radians back into degrees.
const float kDegrees = 3.14159265f / 180.0f;

// Where the tool put a mark on its map; false when it is not there.
bool FindMark(const std::vector<std::string>& lines, char mark, s32& column, s32& row) {
    // Rows are searched from the top and the first hit wins. When the mark is missing, column and
    // row keep the values they came in with.
    for (size_t r = 0; r < lines.size(); ++r)
        if (lines[r].find(mark) != std::string::npos) {
            row = s32(r);
            column = s32(lines[r].find(mark));
            return true;
        }
    return false;
}

TEST(GameReading, EveryDranthHoldsWhatTheToolDesignedAndLaidOut) {
    for (int number : DranthNumbers()) {
        SCOPED_TRACE("dranth" + std::to_string(number) + ".txt");
        // The design and its map are worked out again here by the tool's own functions, while the
        // Dranth below is read from the generated game folder. The comparison therefore needs both
        // functions to give the same result for the same number on every run.
        const DranthDesign design = DesignDranth(number);
        const std::vector<std::string> lines = LayoutDranth(design).Lines();
        const GameDranth d(GeneratedContent::GameFolder(), u32(number));
        const CDranth& dranth = d.Dranth();

        s32 column = -1, row = -1;
        ASSERT_TRUE(FindMark(lines, 'T', column, row));
        // Half a cell is added because the start lies at the centre of its cell: a mark in column
        // 10 means x = 10.5 cells.
        EXPECT_FLOAT_EQ(dranth.startPoint.x, (column + 0.5f) * kDranthCellSize);
        EXPECT_FLOAT_EQ(dranth.startPoint.y, (row + 0.5f) * kDranthCellSize);
        EXPECT_NEAR(dranth.rotation, design.rotation, 0.05f);
        EXPECT_EQ(dranth.height, design.height);
        // The design's sky is compared with full alpha set on top, so a sky of 0x102030 has to be
        // read as 0xFF102030.
        EXPECT_EQ(dranth.colour, 0xFF000000u | design.sky);
        EXPECT_EQ(dranth.fogNear, design.fogNear);

        const std::vector<const CHulk*> hulks = d.Hulks();
        // Equal counts, together with finding each designed hulk exactly once below, rule out a
        // hulk that the design does not know.
        EXPECT_EQ(hulks.size(), design.hulks.size());
        for (const HulkDesign& meant : design.hulks) {
            SCOPED_TRACE(std::string("hulk ") + meant.digit);
            const CHulk* read = nullptr;
            for (const CHulk* hulk : hulks)
                if (hulk->id == u32(meant.digit - '0')) {
                    EXPECT_EQ(read, nullptr) << "a second hulk with the id";
                    read = hulk;
                }
            // A failed ASSERT leaves the whole test, so the remaining Dranths go unchecked; the
            // checks below dereference this pointer.
            ASSERT_NE(read, nullptr);
            ASSERT_TRUE(FindMark(lines, meant.digit, column, row));
            s32 readColumn = -1, readRow = -1;
            GameDranth::CellOf(*read, readColumn, readRow);
            EXPECT_EQ(readColumn, column);
            EXPECT_EQ(readRow, row);
            const CModule& module = read->module;
            EXPECT_EQ(module.type, meant.type);
            EXPECT_EQ(module.origin, meant.origin);
            EXPECT_EQ(module.colour, meant.colour);
            EXPECT_EQ(module.originColour, meant.originColour);
            EXPECT_EQ(module.power, u32(meant.power));
            EXPECT_EQ(module.efficiency, u32(meant.efficiency));
            EXPECT_EQ(module.value, u32(meant.value));
            EXPECT_EQ(module.hulkId, read->id);
        }

        // Bonus Hunt's items stand on cells the tool left open, one of each index.
        const std::vector<const CGameObject*> items = d.ObjectsOf(kKindBonus);
        EXPECT_EQ(items.size(), number <= 20 ? kBonusItemsPerDranth : 0u);
        u32 indices = 0;
        for (const CGameObject* item : items) {
            // Each item sets the bit of its index. Two items sharing an index would set only one
            // bit, so the right count and the full mask together prove that every index occurs
            // once.
            indices |= 1u << static_cast<const CBonus*>(item)->index;
            GameDranth::CellOf(*item, column, row);
            EXPECT_NE(lines[row][column], '#') << "item " << static_cast<const CBonus*>(item)->index;
        }
        // With four items per Dranth the full mask would be (1 << 4) - 1 = 15, bits 0 to 3.
        EXPECT_EQ(indices, number <= 20 ? (1u << kBonusItemsPerDranth) - 1 : 0u);

        const std::vector<const CGameObject*> monoliths = d.ObjectsOf(kKindMonolith);
        // This has to stop the test on a wrong count, because the cell check below looks only at
        // the first monolith.
        ASSERT_EQ(monoliths.size(), u32(number) == kMonolithDranth ? 1u : 0u);
        if (!monoliths.empty()) {
            GameDranth::CellOf(*monoliths[0], column, row);
            EXPECT_EQ(column, kMonolithColumn);
            EXPECT_EQ(row, kMonolithRow);
            EXPECT_NE(lines[row][column], '#');
        }
    }
}

// A position in world units and a heading in degrees. Since y grows with the map's rows, -90 faces
// the top row: Drive(10) then lowers y by 10 and leaves x almost unchanged. A negative distance
// backs up without turning.
struct Rover {
    float x = 0, y = 0, heading = -90;
    void Drive(float distance) {
        x += std::cos(heading * kDegrees) * distance;
        y += std::sin(heading * kDegrees) * distance;
    }
};

// The nearest hulk the game placed, and how far the rover turns right to face it.
const CHulk* NearestHulk(const GameDranth& d, const Rover& rover, float& turn) {
    // With no hulks the result is null and turn is left as it was.
    const CHulk* nearest = nullptr;
    float best = 1e9f;
    for (const CHulk* hulk : d.Hulks()) {
        CVector3 at;
        hulk->GetPosition(at);
        const float distance = std::hypot(at.x - rover.x, at.y - rover.y);
        if (distance >= best) continue;
        best = distance;
        nearest = hulk;
        // The difference of the two angles is brought into the range above -180 up to 180. A
        // heading of 170 and a bearing of -170 give -340, which becomes 20: a short turn to the
        // right.
        turn = std::atan2(at.y - rover.y, at.x - rover.x) / kDegrees - rover.heading;
        while (turn > 180) turn -= 360;
        while (turn <= -180) turn += 360;
    }
    return nearest;
}

// The scripted player's route file, followed over the Dranths as the game reads them: from
// the game's start each visit's drives end at the hulk it names, which carries the module
// type it names, and every radar line names the hulk the game's radar would show.
TEST(GameReading, TheCampaignRouteEndsAtTheHulksItNames) {
    const std::vector<unsigned char> bytes =
        GeneratedContent::ReadFile(GeneratedContent::FixtureFolder() + "/data/campaign-route.txt");
    ASSERT_FALSE(bytes.empty());
    std::istringstream text(std::string(bytes.begin(), bytes.end()));
    std::unique_ptr<GameDranth> d;
    const CHulk* target = nullptr;
    Rover rover;
    u32 number = 0, visits = 0, approaches = 0;
    std::string line;
    // The rover, the loaded Dranth and the target carry over from line to line, so the order of
    // the file matters: a dranth line has to come before any radar, beacon or approach line.
    while (std::getline(text, line)) {
        SCOPED_TRACE(line);
        char mark = 0, type[32] = "";
        float value = 0;
        if (line.empty() || line[0] == '#') continue;
        // Each form counts only when sscanf fills all its fields; a half-matching line falls
        // through to the failure at the end. The width 31 leaves room in type for the closing
        // zero.
        if (std::sscanf(line.c_str(), "dranth %u hulk %c %31s", &number, &mark, type) == 3) {
            ++visits;
            const bool again = d && d->number == number;
            if (!again) {
                // The old Dranth is released first; assigning alone would build the new one while
                // the old one still exists.
                d.reset();
                d = std::make_unique<GameDranth>(GeneratedContent::GameFolder(), number);
                rover = Rover{d->Dranth().startPoint.x, d->Dranth().startPoint.y, -90};
            } else {
                // Where the last hulk stopped the rover, facing it.
                rover.Drive(-kBeaconStop);
            }
            target = nullptr;
            for (const CHulk* hulk : d->Hulks())
                if (hulk->id == u32(mark - '0')) target = hulk;
            ASSERT_NE(target, nullptr);
            EXPECT_STREQ(ModuleTypeName(target->module.type), type);
        } else if (std::sscanf(line.c_str(), "face %f", &value) == 1) {
            // The heading is absolute and replaces the old one; it is not a turn added to it.
            rover.heading = value;
        } else if (std::sscanf(line.c_str(), "drive %f", &value) == 1) {
            rover.Drive(value);
        } else if (std::sscanf(line.c_str(), "radar %c %f", &mark, &value) == 2) {
            ASSERT_TRUE(d);
            float turn = 0;
            const CHulk* nearest = NearestHulk(*d, rover, turn);
            ASSERT_NE(nearest, nullptr);
            EXPECT_EQ(nearest->id, u32(mark - '0'));
            // Route steps are written rounded, headings and turns to a tenth of a degree and
            // distances to whole units, so positions and angles match only within a tolerance.
            EXPECT_NEAR(turn, value, 1.0f);
        } else if (std::sscanf(line.c_str(), "beacon %c %f", &mark, &value) == 2) {
            // The beacon stops the rover that far before its centre, facing it.
            ASSERT_TRUE(d);
            rover.Drive(value - kBeaconStop);
            bool standing = false;
            for (const CHulk* hulk : d->Hulks()) {
                CVector3 at;
                hulk->GetPosition(at);
                // The point kBeaconStop ahead of the rover has to lie within 4 units of the centre
                // of the hulk with this id.
                standing = standing || (hulk->id == u32(mark - '0') &&
                                        std::hypot(rover.x + std::cos(rover.heading * kDegrees) * kBeaconStop - at.x,
                                                   rover.y + std::sin(rover.heading * kDegrees) * kBeaconStop - at.y) < 4.0f);
            }
            EXPECT_TRUE(standing) << "the beacon is not where the drive ends";
        } else if (std::sscanf(line.c_str(), "approach %f", &value) == 1) {
            ASSERT_NE(target, nullptr);
            ++approaches;
            // The approach is driven right to the hulk's centre, which is why a further visit in
            // the same Dranth first backs off by kBeaconStop.
            rover.Drive(value);
            CVector3 at;
            target->GetPosition(at);
            EXPECT_NEAR(rover.x, at.x, 4.0f);
            EXPECT_NEAR(rover.y, at.y, 4.0f);
        } else {
            ADD_FAILURE() << "a line the journey would not read";
        }
    }
    EXPECT_GE(visits, 2u);
    // A visit without its approach would never have its end position checked.
    EXPECT_EQ(approaches, visits);
}

} // namespace
