// The cockpit screens on the recording renderer: what each update picks and what each
// screen draws where, in the screen's own coordinates (corner at 100, 200).
#include "Bonus.h"
#include "CockpitScreens.h"
#include "Dranth.h"
#include "Hulk.h"
#include "Rover.h"
#include "support/FakeWorldHost.h"
#include <gtest/gtest.h>

namespace {

typedef std::vector<std::string> Calls;

const s32 kX = 100, kY = 200;

// A Dranth with the rover at the origin looking along +x, and objects placed in it. The
// view is left-handed: +y lies on the rover's right.
class ScreenWorld : public ::testing::Test {
protected:
    ScreenWorld() {
        rover.Set(CVector3(0, 0, 0), CVector3(1, 0, 0), CVector3(0, 0, 1));
        dranth.objects.push_back(&rover);
        dranth.rover = &rover;
    }
    ~ScreenWorld() override { dranth.ClearObjects(); }

    template <typename T>
    T* Place(T* object, const CVector3& at) {
        object->SetPosition(at);
        dranth.objects.push_back(object);
        return object;
    }
    CHulk* PlaceHulk(const CVector3& at, u32 origin) {
        CHulk* hulk = Place(new CHulk, at);
        hulk->module.type = kModuleLaser;
        hulk->module.origin = origin;
        return hulk;
    }

    FakeWorldHost host;
    CRover rover;
    CDranth dranth;
};

TEST_F(ScreenWorld, RadarDotFollowsTheBearingOfTheNearestTarget) {
    struct Case {
        CVector3 target;
        s32 dotX, dotY;
    };
    const Case cases[] = {
        {CVector3(50, 0, 0), 45, 18},  // straight ahead: angle 180
        {CVector3(0, 50, 0), 62, 35},  // on the right: angle 90
        {CVector3(0, -50, 0), 28, 35}, // on the left: angle -90
        {CVector3(-50, 0, 0), 45, 52}, // behind: angle 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.target.x << "," << c.target.y);
        dranth.ClearObjects();
        dranth.objects.push_back(&rover);
        PlaceHulk(c.target, 2);
        PlaceHulk(c.target * 3.0f, 2); // farther on the same line: never the one picked
        CCockpitScreenHulkRadar radar;
        radar.Update(&rover, &dranth, 0.1f);
        ASSERT_TRUE(radar.targetSeen);
        host.renderer.drawn.clear();
        radar.Render(&host.renderer, kX, kY);
        EXPECT_EQ((Calls{"SetBlendPreset 1", SectionDrawn("Ship.HulkRadar", kX, kY), "SetBlendPreset 3",
                         SectionDrawn("Ship.HulkRadar.Dot", kX + c.dotX, kY + c.dotY)}),
                  host.renderer.drawn);
    }
}

TEST_F(ScreenWorld, RadarWithoutTargetShowsOnlyItsPicture) {
    Place(new CBonus, CVector3(10, 0, 0)); // not a radar target
    CCockpitScreenHulkRadar radar;
    radar.targetSeen = true;
    radar.Update(&rover, &dranth, 0.1f);
    EXPECT_FALSE(radar.targetSeen);
    radar.Render(&host.renderer, kX, kY);
    EXPECT_EQ((Calls{"SetBlendPreset 1", SectionDrawn("Ship.HulkRadar", kX, kY)}), host.renderer.drawn);
}

TEST_F(ScreenWorld, RadarSeesTheMonolithOnlyWithoutRadarModule) {
    Place(new CMonolith, CVector3(0, 20, 0));
    PlaceHulk(CVector3(60, 0, 0), 4);
    PlaceHulk(CVector3(0, -100, 0), 7);
    CCockpitScreenHulkRadar radar;
    radar.Update(&rover, &dranth, 0.1f);
    EXPECT_TRUE(radar.targetSeen);
    EXPECT_NEAR(90.0f, radar.angle, 1e-3f); // the monolith, nearest

    rover.slots[0].type = kModuleRadar;
    rover.slots[0].origin = 7;
    rover.slots[0].active = true;
    ASSERT_NE(nullptr, rover.FindActiveModule(kModuleRadar));
    radar.Update(&rover, &dranth, 0.1f);
    EXPECT_TRUE(radar.targetSeen);
    EXPECT_NEAR(-90.0f, radar.angle, 1e-3f); // the far hulk of the radar's origin
    rover.slots[0].origin = 9;
    radar.Update(&rover, &dranth, 0.1f);
    EXPECT_FALSE(radar.targetSeen);
}

TEST_F(ScreenWorld, BonusFinderLightsExactlyOneArrow) {
    struct Case {
        CVector3 item;
        bool left, right, forward;
    };
    const Case cases[] = {
        {CVector3(100, 60, 0), false, false, true},  // 31 degrees off: within the 35
        {CVector3(100, 80, 0), false, true, false},  // 39 degrees to the right
        {CVector3(100, -80, 0), true, false, false}, // to the left
        {CVector3(-100, 0, 0), true, false, false},  // behind: diff 0 lights left
        {CVector3(-100, 1, 0), false, true, false},  // behind, a little right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.item.x << "," << c.item.y);
        dranth.ClearObjects();
        dranth.objects.push_back(&rover);
        Place(new CBonus, c.item);
        Place(new CBonus, c.item * 4.0f + CVector3(0, 900, 0)); // farther, elsewhere
        CCockpitScreenBonus finder;
        finder.left = finder.right = finder.forward = true;
        finder.Update(&rover, &dranth, 0.1f);
        EXPECT_EQ(c.left, finder.left);
        EXPECT_EQ(c.right, finder.right);
        EXPECT_EQ(c.forward, finder.forward);
    }
}

TEST_F(ScreenWorld, BonusFinderWithoutItemsClearsItsArrows) {
    CCockpitScreenBonus finder;
    finder.right = true;
    finder.found[1] = finder.found[4] = true;
    finder.Update(&rover, &dranth, 0.1f);
    finder.Render(&host.renderer, kX, kY);
    EXPECT_EQ((Calls{"SetBlendPreset 1", SectionDrawn("Screen.Bonus", kX, kY), SectionDrawn("Bonus.Icon", kX + 25, kY + 8),
                     SectionDrawn("Bonus.Icon", kX + 76, kY + 8), "SetBlendPreset 3",
                     SectionDrawn("Move.Left", kX + 34, kY + 36, 0xFF000000),
                     SectionDrawn("Move.Right", kX + 59, kY + 36, 0xFF000000),
                     SectionDrawn("Move.Forward", kX + 43, kY + 36, 0xFF000000)}),
              host.renderer.drawn);
}

TEST(CockpitScreens, ShieldBarsAreLevelTimes90Over140Wide) {
    FakeWorldHost host;
    CCockpitScreenShield shield;
    const u32 levels[6] = {0, 1, 140, 70, 200, 2};
    for (int c = 0; c < 6; ++c) shield.levels[c] = levels[c];
    shield.Render(&host.renderer, kX, kY);
    Calls expected = {"SetBlendPreset 2"};
    for (int k = 0; k <= 6; ++k)
        expected.push_back("DrawQuad2DFlat 105 " + std::to_string(kY + 6 + 11 * k) + " 90 1 FFC0C0C0");
    // Level 0 draws nothing, level 1 a bar of width 0, higher levels run past the line.
    expected.push_back("DrawQuad2DFlat 105 218 0 10 FFFFC500");
    expected.push_back("DrawQuad2DFlat 105 229 90 10 FFC5C500");
    expected.push_back("DrawQuad2DFlat 105 240 45 10 FF00C500");
    expected.push_back("DrawQuad2DFlat 105 251 128 10 FF0000C5");
    expected.push_back("DrawQuad2DFlat 105 262 1 10 FFC500C5");
    EXPECT_EQ(expected, host.renderer.drawn);
}

// Levels from a hostile Dranth or save game reach the gauges unchecked. The width is
// taken without wrapping round (level x 90 wraps from 47,721,859 on), and no bar gets
// longer than twice the line: the cockpit's clip shows 95 px of any bar past the line.
TEST(CockpitScreens, AShieldBarOfAnyLevelEndsWhereItsLevelTakesItUpToTwiceTheLine) {
    const struct {
        u32 level;
        s32 end; // the bar's right end, from the screen's corner
    } rows[] = {
        {70, 5 + 45},          {140, 5 + 90},         {200, 5 + 128},         {280, 5 + 180},
        {281, 5 + 180},        {47721858u, 5 + 180},  {47721859u, 5 + 180},   {0xFFFFFFFFu, 5 + 180},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        FakeWorldHost host;
        CCockpitScreenShield shield;
        shield.levels[3] = row.level;
        shield.Render(&host.renderer, kX, kY);
        ASSERT_FALSE(host.renderer.drawn.empty());
        EXPECT_EQ("DrawQuad2DFlat 105 240 " + std::to_string(row.end - 5) + " 10 FF00C500", host.renderer.drawn.back());
    }
}

// The power bar grows up from 70 px below the screen's top and stops at the top; a level
// below 0 draws no height.
TEST(CockpitScreens, APowerBarOfAnyLevelStaysInsideItsScreen) {
    const struct {
        s32 level;
        s32 top, height;
    } rows[] = {
        {25, 45, 25}, {50, 20, 50},   {70, 0, 70},     {71, 0, 70}, {2147483647, 0, 70},
        {0, 70, 0},   {-1, 70, 0},    {-2147483647 - 1, 70, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        FakeWorldHost host;
        CCockpitScreenPower power;
        power.level = row.level;
        power.Render(&host.renderer, kX, kY);
        ASSERT_FALSE(host.renderer.drawn.empty());
        EXPECT_EQ("DrawQuad2DFlat 120 " + std::to_string(kY + row.top) + " 10 " + std::to_string(row.height) +
                      " FF00FF00",
                  host.renderer.drawn.back());
    }
}

TEST(CockpitScreens, MovementLightsItsButtons) {
    struct Case {
        bool left, right, forward;
        s32 speedStep;
        u32 leftColour, rightColour, forwardColour, stopColour;
    };
    const u32 g = 0xFF80FF80, k = 0xFF000000, r = 0xFFFF8080;
    const Case cases[] = {
        {false, false, false, 0, k, k, k, r}, // standing: stop is light red
        {false, false, true, 3, k, k, g, g},  // moving: stop green
        {true, false, false, 0, g, k, k, k},  // turning on the spot: stop dark
        {false, true, true, 8, k, g, g, g},
    };
    for (const Case& c : cases) {
        FakeWorldHost host;
        CCockpitScreenMovement movement;
        movement.left = c.left;
        movement.right = c.right;
        movement.forward = c.forward;
        movement.speedStep = c.speedStep;
        movement.Render(&host.renderer, kX, kY);
        Calls expected = {"SetBlendPreset 3",
                          SectionDrawn("Screen.Movement", kX, kY),
                          SectionDrawn("Move.Left", kX + 34, kY + 36, c.leftColour),
                          SectionDrawn("Move.Right", kX + 59, kY + 36, c.rightColour),
                          SectionDrawn("Move.Forward", kX + 43, kY + 27, c.forwardColour),
                          SectionDrawn("Move.Stop", kX + 43, kY + 36, c.stopColour)};
        for (s32 i = 0; i < c.speedStep; ++i) expected.push_back(SectionDrawn("Move.SpeedDot", kX + 30 + 5 * i, kY + 60, r));
        EXPECT_EQ(expected, host.renderer.drawn);
    }
}

TEST(CockpitScreens, PowerBarGrowsUpFromTheBottom) {
    FakeWorldHost host;
    CCockpitScreenPower power;
    power.level = 25;
    power.Render(&host.renderer, kX, kY);
    EXPECT_EQ((Calls{"SetBlendPreset 1", SectionDrawn("Screen.Power", kX, kY), "SetTexture 0 null",
                     "DrawQuad2DFlat 120 245 10 25 FF00FF00"}),
              host.renderer.drawn);
}

TEST(CockpitScreens, BlankScreenShowsTheTestPicture) {
    FakeWorldHost host;
    CCockpitScreen blank;
    blank.Render(&host.renderer, kX, kY);
    EXPECT_EQ((Calls{"SetBlendPreset 1", SectionDrawn("Screen.Testbild", kX, kY)}), host.renderer.drawn);
}

// The mapper reads the game data's rover and current Dranth.
class MapperWorld : public ::testing::Test {
protected:
    MapperWorld() {
        host.game.rover = new CRover;
        host.game.currentDranth = &host.game.Dranth(1);
    }
    void BuildGrid(f32 value) {
        grid().SetDefault(value);
        grid().Create(kDranthColumns, kDranthRows);
        // A grid that keeps no cells answers its default everywhere inside it too.
        if (!grid().HasCells()) {
            grid().width = kDranthColumns;
            grid().height = kDranthRows;
        }
    }
    CHeightGrid& grid() { return host.game.currentDranth->heightGrid; }
    Calls Tiles() {
        host.renderer.drawn.clear();
        CCockpitScreenMapper mapper;
        mapper.Render(&host.renderer, kX, kY);
        return host.renderer.Drawn("DrawImageSection");
    }
    FakeWorldHost host;
};

TEST_F(MapperWorld, WindowOfSevenBySevenTilesAroundTheRoversCell) {
    // At the corner of cell (3, 0): rows -3 to -1 lie outside the grid.
    BuildGrid(0.0f);
    host.game.rover->SetPosition(CVector3(384.0f, 0.0f, 0.0f));
    Calls tiles = Tiles();
    ASSERT_EQ(49u, tiles.size());
    EXPECT_EQ(SectionDrawn("Screen.MapperEmpty", kX + 2, kY - 8 + 48), tiles[3]); // column 0, row 0
    EXPECT_EQ(SectionDrawn("Screen.MapperBlocked", kX + 2, kY - 8), tiles[0]);    // column 0, row -3
    EXPECT_EQ(SectionDrawn("Screen.MapperEmpty", kX + 2 + 48, kY - 8 + 48), tiles[24]); // the rover's own cell
    EXPECT_EQ(SectionDrawn("Screen.MapperEmpty", kX + 2 + 96, kY - 8 + 96), tiles[48]);
}

TEST_F(MapperWorld, WindowScrollsWithThePlaceInsideTheCell) {
    // Half way into cell (10, 10) on x, a quarter on y: the tiles move 8 and 4 pixels.
    BuildGrid(0.0f);
    host.game.rover->SetPosition(CVector3(10 * 128.0f + 64.0f, 10 * 128.0f + 32.0f, 0.0f));
    Calls tiles = Tiles();
    ASSERT_EQ(49u, tiles.size());
    EXPECT_EQ(SectionDrawn("Screen.MapperEmpty", kX + 2 - 8, kY - 8 - 4), tiles[0]);
}

TEST_F(MapperWorld, CellsPastTheGridEdgeAreBlockedUnlessTheAxisWraps) {
    BuildGrid(0.0f);
    host.game.rover->SetPosition(CVector3(63 * 128.0f, 47 * 128.0f, 0.0f)); // the last cell
    Calls tiles = Tiles();
    // Column i (0..6), row j (0..6) is tile 7 i + j; i, j > 3 lie past the edge.
    EXPECT_EQ(SectionDrawn("Screen.MapperEmpty", kX + 2 + 48, kY - 8 + 48), tiles[24]);
    EXPECT_EQ(SectionDrawn("Screen.MapperBlocked", kX + 2 + 64, kY - 8 + 48), tiles[31]);
    EXPECT_EQ(SectionDrawn("Screen.MapperBlocked", kX + 2 + 48, kY - 8 + 64), tiles[25]);
    grid().wrapX = true;
    tiles = Tiles();
    EXPECT_EQ(SectionDrawn("Screen.MapperEmpty", kX + 2 + 64, kY - 8 + 48), tiles[31]);
    EXPECT_EQ(SectionDrawn("Screen.MapperBlocked", kX + 2 + 48, kY - 8 + 64), tiles[25]);
}

TEST_F(MapperWorld, CellsAsHighAsACellIsWideAreBlocked) {
    for (f32 height : {127.9f, 128.0f}) {
        BuildGrid(height);
        host.game.rover->SetPosition(CVector3(1280.0f, 1280.0f, 0.0f));
        EXPECT_EQ(height < 128.0f ? SectionDrawn("Screen.MapperEmpty", kX + 2 + 48, kY - 8 + 48)
                                  : SectionDrawn("Screen.MapperBlocked", kX + 2 + 48, kY - 8 + 48),
                  Tiles()[24]);
    }
}

TEST(CockpitScreens, MapperWithoutGameDrawsNothing) {
    FakeWorldHost host;
    CCockpitScreenMapper mapper;
    mapper.Render(&host.renderer, kX, kY);
    EXPECT_EQ(Calls{"SetBlendPreset 1"}, host.renderer.drawn);
}

} // namespace
