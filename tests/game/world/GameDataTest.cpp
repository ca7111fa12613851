// The running game: a new game in each of the six modes over a folder of small
// description files, moving between Dranths, bonus items, the clock, positional sound,
// the end of a game and Reset.
#include "Bonus.h"
#include "BonusCells.h"
#include "CockpitScreens.h"
#include "GameData.h"
#include "Hulk.h"
#include "Rover.h"
#include "graphics/GeometryExpect.h"
#include "support/DranthText.h"
#include "support/FakeWorldHost.h"
#include "support/ScratchFolder.h"
#include <algorithm>
#include <utility>
#include <gtest/gtest.h>

namespace {

// The numbers of every Dranth a game can use.
std::vector<u32> AllDranths() {
    // Gives 41 numbers, 1 to 21 and 51 to 70; the Reset test expects exactly that many Dranths to
    // survive, so the two must change together.
    std::vector<u32> numbers;
    for (u32 n = 1; n <= 21; ++n) numbers.push_back(n);
    for (u32 n = 51; n <= 70; ++n) numbers.push_back(n);
    return numbers;
}

// Every Dranth's description has its start at cell (n % 40 + 2, 3) and one hulk "0"
// with Power 90 and Efficiency 50; the height grids are built as the loading screen
// does, every grid point at 7.5 (the generator pinned).
class GameDataTest : public ::testing::Test {
protected:
    // The loop needs its order: appFolder must be set and the text written before
    // ReadDranthDescription(n) reads it back. The scripted generator lives only until the
    // constructor ends, so it covers the building of the grids and not the tests themselves.
    GameDataTest() : folder("game_data") {
        folder.MakeFolder("data");
        host.appFolder = folder.Path();
        ScriptedRand flat({3});
        for (u32 n : AllDranths()) {
            // The start column differs between neighbouring Dranths, so entering a wrong one shows
            // up in the rover's position: Dranth 1 starts in column 3, Dranth 21 in 23, Dranth 51
            // in 13. Numbers 40 apart, such as 11 and 51, share a column.
            const std::string text =
                DranthText()
                    .Put(static_cast<s32>(n % 40 + 2), 3, 'T')
                    .Put(30, 30, '0')
                    .Xml("<Dranth><Hulk ID=\"0\" Power=\"90\" Efficiency=\"50\" Type=\"Laser\" OriginColor=\"Red\"/></Dranth>")
                    .File();
            folder.WriteFile("data\\dranth" + std::to_string(n) + ".txt", text);
            game().Dranth(n).number = n;
            game().Dranth(n).BuildHeightGrid(ReadDranthDescription(n));
        }
    }
    CGameData& game() { return host.game; }
    // Centre of the start cell at 128 units a cell: for Dranth 1 that is (3.5 * 128, 3.5 * 128) =
    // (448, 448). The z is 0, so callers add the 7.5 of the flat ground themselves.
    static CVector3 StartOf(u32 n) { return CVector3((n % 40 + 2.5f) * 128, 3.5f * 128, 0); }
    static u32 Count(const CDranth& dranth, u32 kind) {
        // count_if returns a signed difference; the cast lets the result be compared with unsigned
        // literals without a signedness warning.
        return static_cast<u32>(std::count_if(dranth.objects.begin(), dranth.objects.end(),
                                              [kind](const CGameObject* object) { return object->kind == kind; }));
    }
    // Returns the first hulk, or null when the list holds none. The downcast rests on the kind
    // field alone, so an object tagged kKindHulk has to be a CHulk.
    static const CHulk* HulkOf(const CDranth& dranth) {
        for (const CGameObject* object : dranth.objects)
            if (object->kind == kKindHulk) return static_cast<const CHulk*>(object);
        return nullptr;
    }

    // Declared before host on purpose: members are built in this order and destroyed in reverse,
    // so the folder exists for as long as the host whose appFolder names it.
    ScratchFolder folder;
    FakeWorldHost host;
};

TEST_F(GameDataTest, ANewGameInEachModeEntersItsFirstDranthWithItsStartModules) {
    // One row per mode. entered is the key the Dranth is looked up by, while numberField is the
    // number stored inside it; they differ in the arena (21 holds 0) and in the Second Dranth
    // modes (51 holds 1).
    struct Case {
        u32 mode;
        u32 entered;
        u32 numberField;
        s32 laserColour, shieldColour;
        bool bonusHunt;
        f32 guardianTimer;
        u32 boostedFrom; // 0: no Dranth boosted
    };
    const Case cases[] = {
        {kModeClassic, 1, 1, kColourRed, kColourPurple, false, 60, 0},
        {kModeSaucerArena, 21, 0, kColourBrown, kColourBrown, false, 10, 0},
        {kModeSecondDranth, 51, 1, kColourRed, kColourPurple, false, 60, 0},
        {kModeBonusHunt, 1, 1, kColourRed, kColourPurple, true, 60, 0},
        {kModeClassicBoosted, 1, 1, kColourRed, kColourPurple, false, 60, 1},
        {kModeSecondDranthBoosted, 51, 1, kColourRed, kColourPurple, false, 60, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        // Reset keeps the terrain built by the fixture, so all six modes can run on one game. The
        // clock and goal flag are then given stale values that NewGame has to clear.
        game().Reset();
        game().elapsedTime = 12;
        game().goalReached = true;
        game().NewGame(c.mode);
        // The references below need a rover. A failed ASSERT leaves the whole test, so the
        // remaining modes are not run either.
        ASSERT_TRUE(game().rover);
        CRover& rover = *game().rover;
        EXPECT_EQ(c.mode, game().gameMode);
        EXPECT_FALSE(game().goalReached);
        EXPECT_FLOAT_EQ(0, game().elapsedTime);
        EXPECT_EQ(c.entered, game().currentDranthNumber);
        ASSERT_EQ(&game().Dranth(c.entered), game().currentDranth);
        EXPECT_EQ(c.numberField, game().currentDranth->number);
        EXPECT_EQ(&rover, game().currentDranth->rover);
        // Being the Dranth's rover and standing in its object list are separate facts; the count
        // also catches a rover that was added twice.
        EXPECT_EQ(1, std::count(game().currentDranth->objects.begin(), game().currentDranth->objects.end(), &rover));
        EXPECT_TRUE(VectorNear(StartOf(c.entered) + CVector3(0, 0, 7.5f), PositionOf(rover)));

        EXPECT_EQ(kModuleLaser, rover.slots[2].type);
        EXPECT_EQ(c.laserColour, rover.slots[2].colour);
        EXPECT_TRUE(rover.slots[2].active);
        EXPECT_EQ(2u, rover.slots[2].power);
        EXPECT_EQ(kOriginShip, rover.slots[2].origin);
        EXPECT_EQ(kColourGreen, rover.slots[2].originColour);
        EXPECT_EQ(kModuleShield, rover.slots[3].type);
        EXPECT_EQ(c.shieldColour, rover.slots[3].colour);
        EXPECT_TRUE(rover.slots[3].active);
        EXPECT_EQ(c.bonusHunt ? kModuleKV : kModuleNone, rover.slots[4].type);
        EXPECT_EQ(c.bonusHunt, rover.slots[4].active);
        EXPECT_FLOAT_EQ(c.guardianTimer, rover.guardianTimer);
        EXPECT_TRUE(rover.startupFlag);

        // The Second Dranth modes carry 1 to 20 in Dranths 51 to 70.
        if (c.entered == 51) {
            // The last of the twenty is checked because the first was covered by numberField: 51
            // holds 1, so 70 holds 20.
            EXPECT_EQ(20u, game().Dranth(70).number);
        }
        u32 items = 0;
        // Only Dranths 1 to 20 are counted: five items in each make 100 in the bonus hunt, and the
        // other modes must place none there.
        for (u32 n = 1; n <= 20; ++n) items += Count(game().Dranth(n), kKindBonus);
        EXPECT_EQ(c.bonusHunt ? 100u : 0u, items);
        // These are the two ends of both ranges, where an error of one in the boosted range would
        // show.
        for (u32 n : {1u, 20u, 51u, 70u}) {
            const CHulk* hulk = HulkOf(game().Dranth(n));
            if (c.mode == kModeSaucerArena) continue;
            if (n > 20 && c.entered != 51) continue; // not loaded in this mode
            ASSERT_TRUE(hulk) << n;
            // A boost covers twenty Dranths from boostedFrom. With 51, Dranths 51 and 70 are
            // boosted while 1 and 20 keep the 90 and 50 of their descriptions; with 0 the first
            // operand is false and nothing is boosted.
            const bool boosted = c.boostedFrom && n >= c.boostedFrom && n < c.boostedFrom + 20;
            EXPECT_EQ(boosted ? 100u : 90u, hulk->module.power) << n;
            EXPECT_EQ(boosted ? 70u : 50u, hulk->module.efficiency) << n;
        }
    }
}

TEST_F(GameDataTest, BonusHuntPlacesItsItemsOnTheirCellsAboveTheGround) {
    game().NewGame(kModeBonusHunt);
    std::vector<const CBonus*> items;
    for (const CGameObject* object : game().Dranth(1).objects)
        if (object->kind == kKindBonus) items.push_back(static_cast<const CBonus*>(object));
    // Must stop the test on a mismatch, because the loop below indexes both lists up to 4.
    ASSERT_EQ(5u, items.size());
    // Cell centres again, so 59.5 * 128 is the middle of column 59. The height is the flat
    // ground's 7.5 plus 25.6.
    const CVector3 expected[5] = {{59.5f * 128, 2.5f * 128, 33.1f}, {9.5f * 128, 10.5f * 128, 33.1f},
                                  {57.5f * 128, 30.5f * 128, 33.1f}, {29.5f * 128, 38.5f * 128, 33.1f},
                                  {2.5f * 128, 16.5f * 128, 33.1f}};
    for (u32 i = 0; i < 5; ++i) {
        // The items stand in the object list in the order of their indices, which is what lets
        // expected be indexed by i.
        EXPECT_EQ(i, items[i]->index);
        EXPECT_TRUE(VectorNear(expected[i], PositionOf(*items[i]), 1e-3f));
    }
    // An unknown Dranth gives null, and the count shows that the lookup did not create an entry
    // for 99 on the way.
    EXPECT_EQ(nullptr, game().PlaceBonusItem(99, 0, 1, 1));
    EXPECT_EQ(0u, game().dranths.count(99));
}

// The table the content tool lays its maps out by is the one the new game places by.
TEST_F(GameDataTest, BonusHuntPlacesEveryItemInTheMiddleOfItsTableCell) {
    game().NewGame(kModeBonusHunt);
    for (u32 n = 1; n <= 20; ++n) {
        u32 items = 0;
        for (const CGameObject* object : game().Dranth(n).objects) {
            if (object->kind != kKindBonus) continue;
            ++items;
            const CBonus& item = *static_cast<const CBonus*>(object);
            // Starts at an impossible cell, so a lookup that reported success without filling it
            // would fail the position checks.
            BonusCell cell{-1, -1};
            ASSERT_TRUE(BonusItemCell(n, item.index, cell)) << n << " " << item.index;
            const CVector3 at = PositionOf(item);
            EXPECT_FLOAT_EQ((cell.column + 0.5f) * 128, at.x) << n << " " << item.index;
            EXPECT_FLOAT_EQ((cell.row + 0.5f) * 128, at.y) << n << " " << item.index;
        }
        EXPECT_EQ(5u, items) << n;
    }
    BonusCell untouched{7, 8};
    // Just outside the table on each side: Dranths run from 1 to 20 and items from 0 to 4. Dranth
    // 51 has no cells of its own, although a game can use it. The same cell goes through all four
    // lookups, so the 7 and 8 below show that a failed one writes nothing.
    for (auto [number, index] : {std::pair<u32, u32>{0, 0}, {21, 0}, {51, 0}, {1, 5}})
        EXPECT_FALSE(BonusItemCell(number, index, untouched)) << number << " " << index;
    EXPECT_EQ(7, untouched.column);
    EXPECT_EQ(8, untouched.row);
}

TEST_F(GameDataTest, ANewGameOverARunningOneReplacesItsRover) {
    game().NewGame(kModeClassic);
    // Moves the rover out of the first Dranth, so the second NewGame has to take it out of a list
    // other than that of the Dranth it enters.
    game().EnterDranth(5);
    game().NewGame(kModeClassic);
    // The sanitizers see the first rover freed; no list holds it any more.
    u32 rovers = 0;
    // Counts over all Dranths, since a leftover pointer to the old rover could stand in any list.
    for (auto& entry : game().dranths) rovers += Count(entry.second, kKindRover);
    EXPECT_EQ(1u, rovers);
    EXPECT_EQ(nullptr, game().Dranth(5).rover);
    EXPECT_EQ(game().rover, game().Dranth(1).rover);
}

TEST_F(GameDataTest, EnteringADranthUsesItsSavedPlaceOnlyWhenItsXIsSet) {
    game().NewGame(kModeClassic);
    CRover& rover = *game().rover;
    CDranth& unsaved = game().Dranth(2);
    // An x of 0 marks the place as unset even though y, z and the heading hold values. The rover
    // therefore lands on the start cell, (576, 448), at ground height 7.5.
    unsaved.savedPosition = CVector3(0, 300, 40);
    unsaved.savedHeading = 45;
    game().EnterDranth(2);
    EXPECT_TRUE(VectorNear(StartOf(2) + CVector3(0, 0, 7.5f), PositionOf(rover)));
    CVector3 forward;
    rover.GetForward(forward);
    EXPECT_TRUE(VectorNear(CVector3(0, -1, 0), forward));
    // Leaving must undo both links, the list entry and the rover pointer; otherwise clearing or
    // updating Dranth 1 would still reach the rover.
    EXPECT_EQ(0, std::count(game().Dranth(1).objects.begin(), game().Dranth(1).objects.end(), &rover));
    EXPECT_EQ(nullptr, game().Dranth(1).rover);

    CDranth& saved = game().Dranth(3);
    // With x set, the saved place is taken as it is: z stays 40 and is not pulled down to the
    // ground at 7.5.
    saved.savedPosition = CVector3(1000, 2000, 40);
    saved.savedHeading = 0;
    game().EnterDranth(3);
    EXPECT_EQ(3u, game().currentDranthNumber);
    EXPECT_TRUE(VectorNear(CVector3(1000, 2000, 40), PositionOf(rover)));
    EXPECT_FLOAT_EQ(0, rover.heading);
    rover.GetForward(forward);
    EXPECT_TRUE(VectorNear(CVector3(0, -1, 0), forward));
    EXPECT_EQ(0, std::count(game().Dranth(2).objects.begin(), game().Dranth(2).objects.end(), &rover));
}

TEST_F(GameDataTest, EnteringADranthShowsItsFoundItemsOnTheBonusScreen) {
    game().NewGame(kModeBonusHunt);
    CRover& rover = *game().rover;
    // Rows of found count from 0, so row 6 belongs to Dranth 7. They are filled before EnterDranth
    // because entering is what brings the row to the screen.
    rover.found[6][1] = 1;
    rover.found[6][4] = 1;
    game().EnterDranth(7);
    CCockpitScreen* screen = rover.FindScreen(kScreenBonus);
    ASSERT_TRUE(screen);
    // The cast relies on kScreenBonus naming a CCockpitScreenBonus; FindScreen returns only the
    // base type.
    const bool* found = static_cast<CCockpitScreenBonus*>(screen)->found;
    EXPECT_EQ((std::vector<bool>{false, true, false, false, true}), std::vector<bool>(found, found + 5));
}

TEST_F(GameDataTest, LoadingADranthRereadsItAndForgetsItsSavedPlace) {
    CDranth& dranth = game().Dranth(4);
    // A non-zero x makes this a valid saved place. Loading sets it back to 0, so the next entry
    // would use the start cell again.
    dranth.savedPosition = CVector3(5, 5, 5);
    dranth.savedHeading = 10;
    game().LoadDranth(4);
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 0), dranth.savedPosition));
    EXPECT_FLOAT_EQ(-90, dranth.savedHeading);
    EXPECT_EQ(1u, Count(dranth, kKindHulk));
    // A missing file reads as an empty text: nothing placed, the start kept.
    game().LoadDranth(99);
    EXPECT_TRUE(game().Dranth(99).objects.empty());
}

TEST_F(GameDataTest, ResetEndsTheGameButKeepsTheDranthsAndTheirTerrain) {
    game().NewGame(kModeClassic);
    // Drops what NewGame logged, so the single Music.Stop counted at the end comes from Reset.
    host.log.clear();
    game().Reset();
    EXPECT_EQ(nullptr, game().rover);
    EXPECT_EQ(nullptr, game().currentDranth);
    EXPECT_EQ(1u, game().currentDranthNumber);
    EXPECT_TRUE(game().Dranth(1).objects.empty());
    // The fixture built this grid and nothing here rebuilds it, so 7.5 proves that the terrain
    // outlived the cleared objects.
    EXPECT_FLOAT_EQ(7.5f, game().Dranth(1).heightGrid.Get(3, 3));
    EXPECT_EQ(41u, game().dranths.size());
    EXPECT_EQ(1, std::count(host.log.begin(), host.log.end(), "Music.Stop"));
}

TEST(GameDataClockTest, TheClockRunsUntilTheGoalThenTheCountdown) {
    FakeWorldHost host;
    CGameData& game = host.game;
    // Before the goal the step is added to elapsedTime. After EndGame(1) the same call leaves that
    // at 1.5 and takes the step from the countdown instead: 10 - 2 = 8.
    game.AdvanceClock(1.5f);
    EXPECT_FLOAT_EQ(1.5f, game.elapsedTime);
    game.EndGame(1);
    game.AdvanceClock(2.0f);
    EXPECT_FLOAT_EQ(1.5f, game.elapsedTime);
    EXPECT_FLOAT_EQ(8.0f, game.goalCountdown);
}

TEST(GameDataEndTest, TheGoalShowsTheModesMessageAndStartsTheCountdown) {
    for (u32 mode : {kModeBonusHunt, kModeClassic, kModeSaucerArena}) {
        FakeWorldHost host;
        MessageLine line;
        host.game.messageCallback.Bind<MessageLine, &MessageLine::Show>(&line);
        host.game.gameMode = mode;
        host.game.EndGame(1);
        EXPECT_EQ((std::vector<std::string>{mode == kModeBonusHunt ? "ALL BONUS ITEMS COLLECTED" : "ALIEN BASE DESTROYED"}),
                  line.lines);
        EXPECT_TRUE(host.game.goalReached);
        EXPECT_FLOAT_EQ(10.0f, host.game.goalCountdown);
        // Reaching the goal asks for no change of state by itself; it only starts the countdown.
        EXPECT_TRUE(host.StateRequests().empty());
    }
    // No message callback is bound here, and the goal must still be recorded.
    FakeWorldHost silent;
    silent.game.EndGame(1);
    EXPECT_TRUE(silent.game.goalReached);
    EXPECT_FLOAT_EQ(10.0f, silent.game.goalCountdown);
}

TEST(GameDataEndTest, LosingTheRoverSilencesTheGameAndAsksForGameOverOnce) {
    FakeWorldHost host;
    host.game.EndGame(0);
    // A second ending with another code must add nothing: one state request, one set of sound
    // calls and one music stop in all.
    host.game.EndGame(5);
    EXPECT_EQ((std::vector<std::string>{"GSGameOver"}), host.StateRequests());
    // Channels 1 and 2 are the ones the looped Motor and Turn sounds use in the positional sound
    // test, so no loop runs on under the explosion. The order of the three calls is part of the
    // check.
    const std::vector<SoundCall> expected = {{"StopChannel", -1, -1, 1}, {"StopChannel", -1, -1, 2},
                                             {"Play", host.SoundHandle("Explosion.Ufo")}};
    EXPECT_EQ(expected, host.sound.calls);
    EXPECT_EQ(1, std::count(host.log.begin(), host.log.end(), "Music.Stop"));
    EXPECT_FALSE(host.game.goalReached);
}

TEST(GameDataSoundTest, PositionalSoundFadesWithTheDistanceToTheRover) {
    FakeWorldHost host;
    host.game.PlaySound3D(CVector3(0, 0, 0), "Laser", false);
    EXPECT_TRUE(host.sound.calls.empty()) << "no rover, no sound";
    host.game.rover = new CRover;
    // Sounds are placed along x from here with the same y and z, so the distance column is the
    // exact distance.
    host.game.rover->SetPosition(100, 100, 10);
    // The audible volumes equal 100 * (1 - distance / 650) rounded up: 100 away gives 84.6, so 85;
    // 300 gives 53.8, so 54; 649.9 still gives 1. From 650 on nothing is played. One-shot sounds
    // have channel -1, loops a fixed channel by name.
    const struct {
        f32 distance;
        const char* name;
        bool looped;
        SoundCall call; // operation empty: nothing played
    } cases[] = {
        {0, "Laser", false, {"PlayAtVolume", 0, 100, -1}},
        {649.9f, "Laser", false, {"PlayAtVolume", 0, 1, -1}},
        {100, "Laser", false, {"PlayAtVolume", 0, 85, -1}},
        {650, "Laser", false, {}},
        {1e6f, "Laser", false, {}},
        {0, "Motor", true, {"PlayLooped", 0, 100, 1}},
        {300, "Turn", true, {"PlayLooped", 0, 54, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.distance);
        host.sound.calls.clear();
        host.game.PlaySound3D(CVector3(100 + c.distance, 100, 10), c.name, c.looped);
        if (c.call.operation.empty()) {
            EXPECT_TRUE(host.sound.calls.empty());
            continue;
        }
        // The table holds 0 as the sound because handles come from the host; the real one is
        // filled into a copy, the row being const.
        SoundCall expected = c.call;
        expected.sound = host.SoundHandle(c.name);
        ASSERT_EQ(1u, host.sound.calls.size());
        EXPECT_EQ(expected, host.sound.calls[0]);
    }
}

} // namespace
