// The cockpit on a started application: entering, the message line, the shutter, what a
// covering screen stops, the world's steps, the guardians' attacks, the Saucer Arena's
// waves and upgrades, and the way out after the goal.
#include "support/CockpitBench.h"
#include "game/world/Dranth.h"
#include "game/world/GameRand.h"
#include "game/world/ScoresAndNames.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/gui/Label.h"
#include "quellax/gui/Screen.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A screen pushed over the cockpit that does nothing itself.
class CoverState : public CGameState {
public:
    // The registration below takes this function, which hands the object out as a plain IObject.
    // Make keeps the exact type, so that Clone can return the result as a CGameState.
    static IObject* Create() { return Make(); }
    static CoverState* Make() {
        CoverState* state = new CoverState;
        state->name = "CockpitCover";
        return state;
    }
    CGameState* Clone() const override { return Make(); }
    void Render(IRenderer*) override {}
};
// The object sits at namespace scope so that the name is registered before a test asks
// App.PushState for it.
const ClassRegistration coverRegistration("CockpitCover", &CoverState::Create);

// An object of the Dranth that keeps the steps it was given.
class StepRecorder : public CGameObject {
public:
    // Each call adds one entry, so the list shows both how often the world moved and by how much.
    // An empty list means that the Dranth was not stepped.
    void Update(CDranth*, f32 seconds) override { steps.push_back(seconds); }
    std::vector<f32> steps;
};

CModule Active(u32 type, u32 power, u32 efficiency) {
    CModule module;
    module.type = type;
    module.colour = kColourRed;
    module.power = power;
    module.efficiency = efficiency;
    module.active = true;
    return module;
}

// The two draws lie on either side of the attack chance: with every other gate open, 99 starts an
// attack and 98 does not. Tests install one of them as the random source to take chance out of the
// result.
int AlwaysAttack() { return 99; }
int NeverAttack() { return 98; }

class CockpitTest : public ::testing::Test {
protected:
    CockpitBench bench;
    // The texts come out in queue order, front first, so tests can compare the whole line or look
    // at who comes before whom.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const GameMessage& message : bench.cockpit->messages) texts.push_back(message.text);
        return texts;
    }
};

// Entering has already drawn one frame, so the first frame here is the second. The shutter stays
// at 240 through the third and then moves 10 pixels in 0.05 s, which is 200 a second. The 230
// pixels left need 23 such frames; the 30 run below carry on past the end and show that it stops
// at zero.
TEST_F(CockpitTest, EnteringShowsTheDranthAndOpensTheShutterAfterTheFourthFrame) {
    bench.EnterCockpit(kModeClassic, 1);
    GSGame& cockpit = *bench.cockpit;
    EXPECT_EQ(std::vector<std::string>{"ENTERING DRANTH 1"}, Messages());
    EXPECT_EQ(1u, bench.PlayedCount("Alarm"));
    EXPECT_TRUE(bench.rover->startupRolling);
    EXPECT_EQ(bench.game.currentDranth, &bench.game.Dranth(1));
    EXPECT_EQ(bench.rover, bench.game.currentDranth->rover);

    // The sounds of entering are dropped here, so the shutter counts below start from zero.
    bench.ClearRecords();
    bench.app.Frame(0.05f);
    EXPECT_TRUE(bench.Drew("ENTERING DRANTH 1"));
    EXPECT_EQ(1u, bench.PlayedCount("Shutter.Close")); // on the second drawn frame
    bench.app.Frame(0.05f);
    EXPECT_FLOAT_EQ(240.0f, cockpit.shutter); // still shut in the third frame
    bench.app.Frame(0.05f);
    EXPECT_NEAR(230.0f, cockpit.shutter, 0.1f);
    bench.app.Frames(30, 0.05f);
    EXPECT_FLOAT_EQ(0.0f, cockpit.shutter);
    EXPECT_FALSE(cockpit.shutterOpening);
    EXPECT_EQ(1u, bench.PlayedCount("Shutter.Close"));
}

// The state is requested directly, without the bench's EnterCockpit, so no game has been started
// when the cockpit comes up. One frame is enough for it to hand over to the menu.
TEST_F(CockpitTest, WithoutARunningGameTheCockpitGoesBackToTheMenu) {
    bench.Request("App.ChangeState", "GSGame");
    bench.app.Frame(0.05f);
    EXPECT_EQ("GSMENU", bench.TopName());
}

TEST_F(CockpitTest, MessagesScrollOneAfterAnotherAndLeaveOnceTheyAreOffTheScreen) {
    bench.EnterCockpit();
    GSGame& cockpit = *bench.cockpit;
    cockpit.messages.clear();
    cockpit.ShowMessage("FIRST");
    cockpit.ShowMessage("SECOND");
    EXPECT_EQ(3u, bench.PlayedCount("Alarm")); // the entry message, then one each at once
    // This reference is good only while the first message is in the queue, so it is not used again
    // once the frames run.
    GameMessage& first = cockpit.messages.front();
    // A fixed width makes the timing independent of the font. The message travels from 640 to
    // -200: after 104 frames it has gone 832 pixels and its last 8 still show, and frame 105 takes
    // it off the screen.
    first.width = 200;
    // 840 pixels at 160 a second: 5.25 s.
    bench.app.Frames(104, 0.05f);
    ASSERT_EQ(2u, cockpit.messages.size());
    EXPECT_FLOAT_EQ(640.0f, cockpit.messages.back().x); // the second waits at the edge
    bench.app.Frame(0.05f);
    ASSERT_EQ(1u, cockpit.messages.size());
    EXPECT_EQ("SECOND", cockpit.messages.front().text);
    // The second message has not moved yet in the frame that removes the first.
    EXPECT_FLOAT_EQ(640.0f, cockpit.messages.front().x);
}

TEST_F(CockpitTest, UnderACoveringScreenNothingMoves) {
    bench.EnterCockpit();
    GSGame& cockpit = *bench.cockpit;
    StepRecorder* recorder = new StepRecorder;
    bench.game.currentDranth->objects.push_back(recorder);
    bench.Request("App.PushState", "CockpitCover");
    ASSERT_EQ("CockpitCover", bench.TopName());
    // With this source and a wait of zero an attack would start in the first frame the cockpit
    // handles. That no saucers appear below therefore shows that the gates are not even tried
    // under a cover.
    SetGameRandSource(&AlwaysAttack);
    bench.rover->guardianTimer = 0.0f;
    // Steps taken while the cover was being pushed do not count. The values to compare are read
    // just below, also after the push.
    recorder->steps.clear();
    const f32 x = cockpit.messages.front().x, shutter = cockpit.shutter, clock = bench.game.elapsedTime;

    bench.app.Frames(20, 0.05f);
    EXPECT_TRUE(recorder->steps.empty());
    EXPECT_FLOAT_EQ(x, cockpit.messages.front().x);
    EXPECT_FLOAT_EQ(shutter, cockpit.shutter);
    EXPECT_FLOAT_EQ(clock, bench.game.elapsedTime);
    EXPECT_FALSE(bench.rover->saucersPresent);

    // With the cover gone one frame must be enough for both: the world steps again, and the attack
    // that was due all along begins.
    bench.Request("App.PopState", "");
    bench.app.Frame(0.05f);
    EXPECT_FALSE(recorder->steps.empty());
    EXPECT_TRUE(bench.rover->saucersPresent);
}

// The same 12 ms frame as in the test of ForEachWorldStep, now through the whole application: an
// object in the current Dranth gets 5, 5 and 2 ms, each step once.
TEST_F(CockpitTest, TheWorldMovesInFiveMillisecondStepsAndNotAtAllInAnEmptyFrame) {
    bench.EnterCockpit();
    StepRecorder* recorder = new StepRecorder;
    bench.game.currentDranth->objects.push_back(recorder);
    bench.app.Frame(0.012f);
    ASSERT_EQ(3u, recorder->steps.size());
    EXPECT_FLOAT_EQ(0.005f, recorder->steps[0]);
    EXPECT_FLOAT_EQ(0.005f, recorder->steps[1]);
    EXPECT_NEAR(0.002f, recorder->steps[2], 1e-6f);
    recorder->steps.clear();
    bench.app.Frame(0.0f);
    EXPECT_TRUE(recorder->steps.empty());
}

// Each row shuts one gate of an attack that would otherwise start at once. The setting against
// saucers holds in the classic game but not in the arena, whose waves come regardless.
TEST_F(CockpitTest, AnAttackStartsOnlyWhenEveryGateIsOpen) {
    const struct {
        const char* name;
        u32 mode;
        std::function<void(CockpitBench&)> close;
        bool starts;
    } cases[] = {
        {"all open", kModeClassic, [](CockpitBench&) {}, true},
        {"saucers present", kModeClassic, [](CockpitBench& b) { b.rover->saucersPresent = true; }, false},
        {"lifting off", kModeClassic, [](CockpitBench& b) { b.rover->liftingOff = true; }, false},
        {"landing", kModeClassic, [](CockpitBench& b) { b.rover->landing = true; }, false},
        {"goal", kModeClassic, [](CockpitBench& b) { b.game.goalReached = true; b.game.goalCountdown = 5.0f; }, false},
        {"arena pause", kModeSaucerArena, [](CockpitBench& b) { b.game.waveBreak = true; }, false},
        {"upgrade pause", kModeSaucerArena, [](CockpitBench& b) { b.cockpit->upgradePause = true; }, false},
        {"no saucers wanted", kModeClassic, [](CockpitBench& b) { b.app.settings.SetInt("Saucers.None", 1); }, false},
        {"no saucers wanted, arena", kModeSaucerArena,
         [](CockpitBench& b) { b.app.settings.SetInt("Saucers.None", 1); }, true},
        {"timer running", kModeClassic, [](CockpitBench& b) { b.rover->guardianTimer = 0.01f; }, false},
        {"chance not drawn", kModeClassic, [](CockpitBench&) { SetGameRandSource(&NeverAttack); }, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // This bench hides the fixture's own, so a gate shut by one row cannot stay shut for the
        // next.
        CockpitBench bench;
        bench.EnterCockpit(row.mode, 12);
        bench.app.settings.SetInt("Difficulty", 2);
        bench.app.settings.SetInt("Saucers.None", 0);
        // The source is set before the row's change, because the row about chance replaces it with
        // NeverAttack.
        SetGameRandSource(&AlwaysAttack);
        bench.rover->guardianTimer = 0.0f;
        row.close(bench);
        // A robot out closes the gate too, but a fake one would be stepped by nobody.
        bench.app.Frame(0.0f);
        // waveRunning is read here because saucersPresent would not tell: one row sets that flag
        // itself.
        EXPECT_EQ(row.starts, bench.cockpit->waveRunning);
        if (row.starts && row.mode == kModeClassic) {
            // Difficulty 2 in Dranth 12 gives 60 - 12 = 48 seconds until the next attack.
            EXPECT_FLOAT_EQ(48.0f, bench.rover->guardianTimer);
            EXPECT_EQ("DANGER! GUARDIAN SAUCERS APPROACHING!", bench.cockpit->messages.back().text);
        }
        if (row.starts && row.mode == kModeSaucerArena) {
            // The arena sets no wait between waves. It counts them in the Dranth's number, which
            // stands at 1 after the first wave has begun, although the row entered with 12.
            EXPECT_FLOAT_EQ(0.0f, bench.rover->guardianTimer);
            EXPECT_EQ(1u, bench.game.currentDranth->number);
            EXPECT_EQ("ATTACK WAVE 1", bench.cockpit->messages.back().text);
        }
    }
}

class ArenaTest : public CockpitTest {
protected:
    static constexpr const char* kBonusUnlocked = "You have unlocked Bonus #2. Start a new game for it to activate.";
    // The wait is zero and the draw favourable, so the next frame starts a wave unless a pause
    // holds it back.
    void SetUp() override {
        bench.EnterCockpit(kModeSaucerArena, 0);
        SetGameRandSource(&AlwaysAttack);
        bench.rover->guardianTimer = 0.0f;
    }
    // The rover carries every module the upgrade choice offers, each at its full rating.
    void EveryOfferedModuleAtItsFullRating() {
        // The order is that of the upgrade buttons. The loop runs to GSGame::kUpgrades, so this
        // list must have at least that many entries, and the rover at least that many slots.
        const u32 offered[] = {kModuleLaser,  kModuleShield,   kModuleGenerator,
                               kModuleBattery, kModuleMovement, kModuleTurner};
        for (u32 i = 0; i < GSGame::kUpgrades; ++i) bench.rover->slots[i] = Active(offered[i], 100, 100);
    }
    // A wave starts and its last saucer goes.
    void FinishWave() {
        // A frame without length is enough to start the wave. Clearing the flag then stands for
        // the last saucer going; the cockpit notices it in the next frame a test runs. The
        // assertion leaves only this helper, not the calling test.
        bench.app.Frame(0.0f);
        ASSERT_TRUE(bench.cockpit->waveRunning);
        bench.rover->saucersPresent = false;
    }
    size_t Count(const std::string& text) const {
        size_t count = 0;
        for (const std::string& message : Messages()) count += message == text;
        return count;
    }
    // The buttons are null while no choice is shown, so each is checked before its module is read.
    // The result is null when no button offers the type.
    CModuleButton* Choice(u32 type) const {
        for (CModuleButton* button : bench.cockpit->upgradeButtons)
            if (button && button->module.type == type) return button;
        return nullptr;
    }
    // The handler is called directly, as if the button had been clicked. The assertion returns
    // before a null sender could reach it.
    void Choose(u32 type) {
        GUINotify click;
        click.code = NOTIFY_CLICKED;
        click.sender = Choice(type);
        ASSERT_NE(nullptr, click.sender);
        bench.cockpit->OnUpgradeModule(click);
    }
};

// Ten frames without length follow the wave's end, and the message and its alarm must come once,
// not once a frame. The upgrade page then waits for ten seconds of real play: 199 frames of 0.05 s
// are 9.95 s and still too few, and the next one opens it.
TEST_F(ArenaTest, AWaveIsCompletedOnceEvenWhileTimeStandsStill) {
    FinishWave();
    // Chance would start the next wave at once; it waits for the upgrade.
    const size_t alarms = bench.PlayedCount("Alarm");
    bench.app.Frames(10, 0.0f); // the console open
    EXPECT_EQ(1u, Count("ATTACK WAVE COMPLETED"));
    EXPECT_EQ(alarms + 1, bench.PlayedCount("Alarm"));
    EXPECT_TRUE(bench.cockpit->upgradePause);
    EXPECT_TRUE(bench.game.waveBreak);
    EXPECT_EQ(nullptr, bench.cockpit->upgradeTitle);

    bench.app.Frames(199, 0.05f);
    EXPECT_EQ(nullptr, bench.cockpit->upgradeTitle);
    bench.app.Frame(0.05f);
    ASSERT_NE(nullptr, bench.cockpit->upgradeTitle);
    EXPECT_EQ("Select a module to upgrade", bench.cockpit->upgradeTitle->GetCaption());
    EXPECT_EQ(1u, Count("ATTACK WAVE COMPLETED"));
    EXPECT_FALSE(bench.cockpit->waveRunning);
    // The source still favours an attack and the wait is zero, so the pause alone keeps the
    // saucers away.
    bench.app.Frames(5, 0.05f); // waiting for the choice starts no wave
    EXPECT_FALSE(bench.rover->saucersPresent);
}

// The level is the power divided by ten: 30 shows as 3/10, whatever the efficiency of 40. A shield
// of power 100 counts as full and is disabled, though its efficiency is 60. A module the rover
// lacks shows 0/10 and can be chosen.
TEST_F(ArenaTest, TheChoiceShowsLevelsAndAFullModuleCannotBeChosen) {
    bench.rover->slots[0] = Active(kModuleLaser, 30, 40);
    bench.rover->slots[1] = Active(kModuleShield, 100, 60);
    FinishWave();
    // One frame notices the wave's end, and 200 of 0.05 s cover the ten-second pause.
    bench.app.Frames(201, 0.05f);
    const struct {
        u32 type;
        const char* level;
        bool enabled;
    } cases[] = {
        {kModuleLaser, "3/10", true},     {kModuleShield, "10/10", false}, {kModuleGenerator, "0/10", true},
        {kModuleBattery, "0/10", true},   {kModuleMovement, "0/10", true}, {kModuleTurner, "0/10", true},
    };
    for (u32 i = 0; i < GSGame::kUpgrades; ++i) {
        SCOPED_TRACE(cases[i].type);
        CModuleButton* button = bench.cockpit->upgradeButtons[i];
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(cases[i].type, button->module.type);
        // The button carries the module on offer, at power 10 and switched off, not a copy of the
        // one in the rover's slot.
        EXPECT_EQ(10u, button->module.power);
        EXPECT_FALSE(button->module.active);
        EXPECT_EQ(cases[i].level, bench.cockpit->upgradeLevels[i]->GetCaption());
        EXPECT_EQ(cases[i].enabled, button->IsEnabled());
    }
    EXPECT_EQ(nullptr, bench.cockpit->bonusLabel);
}

// A carried module is raised where it sits: the shield in slot 2 goes from 90 and 95 to 100 and
// 100, although slots 0 and 1 are free. A missing one goes into the first free slot. With no slot
// free nothing is installed, but the pause ends all the same, so the arena does not get stuck.
TEST_F(ArenaTest, ChoosingRaisesOrInstallsAModuleAndStartsTheNextWave) {
    const struct {
        const char* name;
        u32 choose;
        std::function<void(CRover&)> prepare;
        std::function<void(CRover&)> check;
    } cases[] = {
        {"a shield near the top reaches it", kModuleShield,
         [](CRover& r) { r.slots[2] = Active(kModuleShield, 90, 95); },
         [](CRover& r) {
             EXPECT_EQ(100u, r.slots[2].power);
             EXPECT_EQ(100u, r.slots[2].efficiency);
             EXPECT_GT(r.shields[0], 0.0f); // full again for the next wave
         }},
        {"a missing module arrives active in the first free slot", kModuleBattery,
         [](CRover& r) { r.slots[0] = Active(kModuleLaser, 30, 40); },
         [](CRover& r) {
             EXPECT_EQ(kModuleBattery, r.slots[1].type);
             EXPECT_TRUE(r.slots[1].active);
             EXPECT_EQ(10u, r.slots[1].power);
             EXPECT_EQ(kColourBrown, r.slots[1].colour);
             EXPECT_EQ(kOriginShip, r.slots[1].origin);
         }},
        {"no free slot installs nothing", kModuleTurner,
         [](CRover& r) {
             for (CModule& slot : r.slots) slot = Active(kModuleLaser, 20, 20);
         },
         [](CRover& r) {
             for (const CModule& slot : r.slots) EXPECT_EQ(kModuleLaser, slot.type);
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // All rows share one bench and play one wave after another, so the modules of the row
        // before must go.
        for (CModule& slot : bench.rover->slots) slot = CModule();
        row.prepare(*bench.rover);
        // The shield charge is emptied to show that the choice fills it again.
        bench.rover->shields[0] = 0.0f;
        // From the second row on a wave is already running, started by the last frame of the row
        // before, and this only ends it.
        FinishWave();
        bench.app.Frames(201, 0.05f);
        ASSERT_NE(nullptr, bench.cockpit->upgradeTitle);
        Choose(row.choose);
        row.check(*bench.rover);
        EXPECT_FALSE(bench.cockpit->upgradePause);
        EXPECT_FALSE(bench.game.waveBreak);
        EXPECT_FLOAT_EQ(0.0f, bench.cockpit->pauseTimer);
        EXPECT_EQ(nullptr, bench.cockpit->upgradeTitle);
        bench.app.Frame(0.05f); // the choice leaves the page
        EXPECT_TRUE(bench.rover->saucersPresent); // and the next wave may come
    }
}

TEST_F(ArenaTest, EndingTheTenthWaveUnlocksTheSecondBonusOnce) {
    // A wave raises the number as it starts, so 9 makes the next one the tenth.
    bench.game.currentDranth->number = 9;
    FinishWave();
    ASSERT_EQ(10u, bench.game.currentDranth->number);
    bench.app.Frames(201, 0.05f);
    ASSERT_NE(nullptr, bench.cockpit->bonusLabel);
    EXPECT_EQ(kBonusUnlocked, bench.cockpit->bonusLabel->GetCaption());
    // The unlock is kept in the settings, which is where the next test puts it beforehand.
    EXPECT_EQ(1, bench.app.settings.GetInt("UnlockedBonus2"));
    Choose(kModuleLaser);
    EXPECT_EQ(nullptr, bench.cockpit->bonusLabel);
}

TEST_F(ArenaTest, AnUnlockedBonusIsNotAnnouncedAgain) {
    bench.app.settings.SetInt("UnlockedBonus2", 1);
    bench.game.currentDranth->number = 9;
    FinishWave();
    bench.app.Frames(201, 0.05f);
    // The title shows that the upgrade page is open, so a missing label means that nothing was
    // announced and not that there was no page to carry it.
    ASSERT_NE(nullptr, bench.cockpit->upgradeTitle);
    EXPECT_EQ(nullptr, bench.cockpit->bonusLabel);
}

// Once every module the choice offers is at its full rating no button can be clicked:
// the pause ends by itself and the waves go on, so that the rover can still be lost.
TEST_F(ArenaTest, WithEveryModuleAtItsFullRatingTheNextWaveComesWithoutAChoice) {
    EveryOfferedModuleAtItsFullRating();
    bench.game.currentDranth->number = 59;
    FinishWave();
    ASSERT_EQ(60u, bench.game.currentDranth->number);
    // The charge is emptied after the wave has begun, so the value above zero below must come from
    // the pause ending.
    bench.rover->shields[0] = 0.0f;
    // Within these frames the pause runs out, no page opens, the shields are filled and wave 61
    // starts.
    bench.app.Frames(201, 0.05f);
    EXPECT_EQ(1u, Count("ATTACK WAVE COMPLETED"));
    EXPECT_EQ(nullptr, bench.cockpit->upgradeTitle);
    for (CModuleButton* button : bench.cockpit->upgradeButtons) EXPECT_EQ(nullptr, button);
    EXPECT_FALSE(bench.cockpit->upgradePause);
    EXPECT_FALSE(bench.game.waveBreak);
    EXPECT_GT(bench.rover->shields[0], 0.0f); // full again for the next wave
    EXPECT_TRUE(bench.rover->saucersPresent);
    EXPECT_EQ(61u, bench.game.currentDranth->number);
    EXPECT_EQ(1u, Count("ATTACK WAVE 61"));
    EXPECT_EQ(0u, Count(kBonusUnlocked)); // only the tenth wave's end unlocks
}

// The unlock belongs to the end of the tenth wave, choice or none: a rover loaded with
// every module at its full rating still earns it.
TEST_F(ArenaTest, EndingTheTenthWaveWithEveryModuleAtItsFullRatingUnlocksTheSecondBonus) {
    EveryOfferedModuleAtItsFullRating();
    bench.game.currentDranth->number = 9;
    FinishWave();
    ASSERT_EQ(10u, bench.game.currentDranth->number);
    bench.app.Frames(201, 0.05f);
    EXPECT_EQ(nullptr, bench.cockpit->upgradeTitle);
    EXPECT_FALSE(bench.cockpit->upgradePause);
    EXPECT_EQ(1, bench.app.settings.GetInt("UnlockedBonus2"));
    // No page is left standing to carry the label: the message line tells the player, in
    // the label's words, ahead of the next wave's own message.
    EXPECT_EQ(nullptr, bench.cockpit->bonusLabel);
    EXPECT_EQ(11u, bench.game.currentDranth->number);
    ASSERT_EQ(1u, Count(kBonusUnlocked)) << "the message line did not announce the unlock";
    ASSERT_EQ(1u, Count("ATTACK WAVE 11"));
    // Messages builds a new list at each call, so one copy is kept: the iterators compared below
    // must belong to the same list.
    const std::vector<std::string> told = Messages();
    // The position in the queue, front first. A text that is not there would give the position
    // past the end, which is why both counts are asserted beforehand.
    const auto at = [&told](const std::string& text) {
        return std::find(told.begin(), told.end(), text) - told.begin();
    };
    EXPECT_LT(at(kBonusUnlocked), at("ATTACK WAVE 11"));
}

TEST_F(CockpitTest, AfterTheGoalTheShipIsAskedUntilTheLiftOffReallyBegins) {
    bench.EnterCockpit();
    GSGame& cockpit = *bench.cockpit;
    bench.game.goalReached = true;
    bench.game.goalCountdown = 0.0f;
    bench.rover->saucersPresent = true; // the lift-off is refused
    // Several frames, because one refused request must not count as done in the frame after it.
    // Meanwhile the menu and ship buttons are already off.
    bench.app.Frames(3, 0.05f);
    EXPECT_FALSE(cockpit.goalHandled);
    EXPECT_FALSE(cockpit.gameMenuButton->IsEnabled());
    EXPECT_FALSE(cockpit.callShipButton->IsEnabled());

    // The press is waiting when the next frame begins, and the cockpit must still be the top
    // screen after that frame.
    bench.app.input.pendingPresses.insert(1);
    bench.app.Frame(0.05f);
    EXPECT_EQ("GSGame", bench.TopName()); // no way out but the ship

    bench.rover->liftingOff = true; // the ship comes
    bench.app.Frame(0.05f);
    // What settles the goal is that the rover is really lifting off, not that the ship was asked.
    EXPECT_TRUE(cockpit.goalHandled);
}

// The rover is already lifting off, which would settle the goal if the countdown were over. With 5
// seconds set, one frame of 0.05 s leaves it far from zero, so the goal stays open. The menu
// button is off from the moment the goal is reached.
TEST_F(CockpitTest, BeforeTheCountdownEndsTheShipIsNotCalled) {
    bench.EnterCockpit();
    bench.game.goalReached = true;
    bench.game.goalCountdown = 5.0f;
    bench.rover->liftingOff = true;
    bench.app.Frame(0.05f);
    EXPECT_FALSE(bench.cockpit->goalHandled);
    EXPECT_FALSE(bench.cockpit->gameMenuButton->IsEnabled());
}

TEST_F(CockpitTest, TheArenasCockpitButtonsDoNothing) {
    bench.EnterCockpit(kModeSaucerArena, 0);
    GSGame& cockpit = *bench.cockpit;
    for (CModuleButton* button : {cockpit.callShipButton, cockpit.lootHulkButton, cockpit.freezeSaucerButton,
                                  cockpit.installModuleButton})
        EXPECT_TRUE(button->icon.empty());
    // The module starts active, so a click that switched it would show as inactive below. Outside
    // the arena the same click does switch a slot, as the freezer test shows.
    bench.rover->slots[0] = Active(kModuleLaser, 30, 40);
    GUINotify click;
    click.code = NOTIFY_CLICKED;
    click.sender = cockpit.slotButtons[0];
    cockpit.OnModuleSlot(click);
    EXPECT_TRUE(bench.rover->slots[0].active);
}

// An active freezer in a slot is not enough for its icon, and a drawn frame does not bring it
// either. The click handler decides it anew: a click on the laser's slot brings up the freezer's
// icon, and switching the freezer off takes it away.
TEST_F(CockpitTest, TheFreezerShowsOnlyOnceASlotWasClicked) {
    bench.EnterCockpit();
    GSGame& cockpit = *bench.cockpit;
    CModule freezer = Active(kModuleFreezer, 50, 50);
    bench.rover->slots[0] = freezer;
    bench.rover->slots[1].type = kModuleLaser;
    bench.app.Frame(0.05f);
    EXPECT_TRUE(cockpit.freezeSaucerButton->icon.empty());
    GUINotify click;
    click.code = NOTIFY_CLICKED;
    click.sender = cockpit.slotButtons[1]; // switches the laser on
    cockpit.OnModuleSlot(click);
    EXPECT_TRUE(bench.rover->slots[1].active);
    EXPECT_EQ("Module.Freezer", cockpit.freezeSaucerButton->icon);
    EXPECT_TRUE(cockpit.slotButtons[1]->module.active); // the slot buttons follow the rover
    click.sender = cockpit.slotButtons[0]; // the freezer off
    cockpit.OnModuleSlot(click);
    EXPECT_TRUE(cockpit.freezeSaucerButton->icon.empty());
}

TEST_F(CockpitTest, TheArrowsShowWithAccessibilityOnceTheShutterIsOpenAndUntilTheLiftOff) {
    bench.app.settings.SetInt("GUI.Accessibility", 1);
    bench.EnterCockpit();
    GSGame& cockpit = *bench.cockpit;
    // The shutter is still shut after this frame. It needs a little over a second to open, and the
    // 40 frames below give it two.
    bench.app.Frame(0.05f);
    EXPECT_FALSE(cockpit.forwardArrow->IsVisible());
    bench.app.Frames(40, 0.05f);
    EXPECT_TRUE(cockpit.forwardArrow->IsVisible());
    EXPECT_TRUE(cockpit.turnRightArrow->IsVisible());
    bench.rover->liftingOff = true;
    bench.rover->liftTimer = 0.1f;
    bench.app.Frame(0.05f);
    EXPECT_FALSE(cockpit.stopArrow->IsVisible());
    // The lift-off is undone in the same step, so that the setting alone can be what hides the
    // arrows now.
    bench.app.settings.SetInt("GUI.Accessibility", 0);
    bench.rover->liftingOff = false;
    bench.rover->liftTimer = 0.0f;
    bench.app.Frame(0.05f);
    EXPECT_FALSE(cockpit.turnLeftArrow->IsVisible());
}

TEST_F(CockpitTest, ThePointerAimsOnlyOverTheViewAndOnlyFromTheTopScreen) {
    bench.EnterCockpit();
    bench.rover->laserColour = kColourGreen;
    // Row 20 of the panel is screen row 394, so (320, 394) sees through to the view and (321, 394)
    // beside it does not. The point (262, 372) lies in the view's band but in a zone around the
    // small buttons, so it gets the plain arrow; (310, 372) lies between the two zones.
    bench.app.panelSurface.PutPixelClipped(320, 20, 0xFF00FF);
    const struct {
        s32 x, y;
        const char* pointer;
    } cases[] = {
        {320, 200, "Crosshair"}, {320, 97, "ArrowPointer"}, {320, 394, "Crosshair"},
        {321, 394, "ArrowPointer"}, {262, 372, "ArrowPointer"}, {310, 372, "Crosshair"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
        bench.app.input.mouse = {row.x, row.y};
        // The records are emptied for each row, so the last section found belongs to this row's
        // frame.
        bench.ClearRecords();
        bench.app.Frame(0.05f);
        // The cursor is the frame's last picture.
        ASSERT_FALSE(bench.DrawnSections().empty());
        EXPECT_EQ(row.pointer, bench.DrawnSections().back());
        // The string makes this a comparison of text; two plain character pointers would be
        // compared by address. The crosshair is drawn in the colour of the rover's laser, here
        // green.
        if (std::string(row.pointer) == "Crosshair")
            EXPECT_EQ(GetModuleColour(kColourGreen), bench.app.renderer.sections.back().colour);
    }
}

} // namespace
