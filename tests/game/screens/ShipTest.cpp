// The ship between two Dranths on the frame pump: the panel's states as the clicks and
// frames drive them, the module handling (scenarios and a conservation check over random
// clicks), the droid's pose blending and queue, the glow lights, the arm chain's matrices,
// the Dranth choice and the shutter.
#include "support/ScreenBench.h"
#include "game/screens/ModuleButton.h"
#include "game/screens/Ship.h"
#include "game/world/Rover.h"
#include "quellax/gui/Hottip.h"
#include "quellax/gui/Label.h"
#include "quellax/gui/Screen.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>

namespace {

// Modules are told apart by their Power: 'A' is 1, 'B' 2 and so on; '.' is no module.
CModule ModuleNamed(char name) {
    // A default module counts as empty, which is what '.' returns.
    CModule module;
    if (name == '.') return module;
    // The types repeat after three names: 'A' and 'D' are both kModuleLaser. Only the power tells
    // them apart, so NameOf reads the power and not the type.
    module.type = kModuleLaser + static_cast<u32>(name - 'A') % 3;
    module.colour = 1;
    module.power = static_cast<u32>(name - 'A' + 1);
    // The texts and scores in the tests rest on these formulas: 'A' has efficiency 10, power 1 and
    // value 41, and a sale of 'B' brings 42.
    module.efficiency = 10 * module.power;
    module.value = 40 + module.power;
    return module;
}

// The inverse of ModuleNamed. Two modules made from the same letter cannot be told apart.
char NameOf(const CModule& module) { return module.IsEmpty() ? '.' : static_cast<char>('A' + module.power - 1); }

// slots needs six characters, as the bench reads one for each slot; store may have any length, its
// last character being the module stored last. parameters is empty or a single Key=Value.
struct ShipSetup {
    const char* slots = "AB....";
    const char* store = "";
    char cargo = '.';
    const char* parameters = "NoShutter=1";
};

class ShipBench {
public:
    // The rover and the poses are filled in before the ship is shown, because entering the screen
    // already reads them. One frame of 0.05 s has run when the constructor returns, and tests that
    // count time must add it.
    explicit ShipBench(const ShipSetup& setup = ShipSetup()) {
        CRover* rover = new CRover;
        bench.app.gameData.rover = rover;
        for (u32 slot = 0; slot < 6; ++slot) rover->slots[slot] = ModuleNamed(setup.slots[slot]);
        for (const char* name = setup.store; *name; ++name) rover->store.push_back(ModuleNamed(*name));
        rover->cargo = ModuleNamed(setup.cargo);
        // Pose number p puts the left arm at x = p, so a test can read from that one coordinate
        // which pose the droid holds or how far it is between two.
        for (u32 pose = 0; pose < kTobrekPoseCount; ++pose)
            // Each key pose puts the left arm somewhere of its own.
            bench.app.poses[pose].SetByPath("LeftArm", CVector3(static_cast<f32>(pose), 0, 0), CVector3(0, 0, 0));
        ship = new GSShip;
        ship->name = "GSShip";
        if (*setup.parameters) {
            const std::string text = setup.parameters;
            const size_t equals = text.find('=');
            ship->parameters[text.substr(0, equals)] = text.substr(equals + 1);
        }
        // From here on the screen belongs to the application's stack; the ship member is a plain
        // pointer that dangles once another screen has replaced it.
        bench.Show(ship);
        Frame();
    }

    CRover& Rover() { return *bench.app.gameData.rover; }

    // One character for each slot in order, with '.' for a free one, in the same form that
    // ShipSetup takes.
    std::string Slots() {
        std::string names;
        for (const CModule& module : Rover().slots) names += NameOf(module);
        return names;
    }
    std::string Store() {
        std::string names;
        for (const CModule& module : Rover().store) names += NameOf(module);
        return names;
    }
    // The four captions joined by '|'; a button counts as wrong when its enabled flag does
    // not follow its caption.
    std::string Menu() {
        std::string captions;
        for (int index = 0; index < 4; ++index) {
            CModuleButton* button = ship->menuButtons[index];
            // A button with a caption must be enabled and one without must not, so equality of
            // "enabled" and "caption empty" is the mismatch. The message takes the place of the
            // captions and fails whatever comparison the caller makes.
            if (button->IsEnabled() == button->GetCaption().empty()) return "enabled flag wrong on " + button->GetCaption();
            captions += (index ? "|" : "") + button->GetCaption();
        }
        return captions;
    }

    // Sends the notification straight to the button, without a mouse position or a frame, so the
    // ship has handled the click when this returns. Tests can therefore check the state right
    // after a click.
    void Click(CComponent* button) { button->Notify(NOTIFY_CLICKED); }
    void ClickSlot(int slot) { Click(ship->slotButtons[slot]); }
    void ClickMenu(int index) { Click(ship->menuButtons[index]); }
    // Side 0 is the left arrow and 1 the right one.
    void ClickArrow(int side) { Click(ship->arrowButtons[side]); }
    // Frames with the records of the frame before dropped: thousands of frames would
    // otherwise fill the memory.
    void Frame(f32 seconds = 0.05f) {
        bench.ClearRecords();
        bench.app.Frame(seconds);
    }
    void Frames(int count, f32 seconds = 0.05f) {
        for (int frame = 0; frame < count; ++frame) Frame(seconds);
    }
    // Frames until the droid stands still and nothing slides or pans; the number run.
    int Settle(f32 seconds = 0.05f) {
        // Waits for the panel and the pose queue through IsBusy, for the camera and for the last
        // blend. It gives up after 2000 frames, 100 s at the usual step, so a ship that stays busy
        // fails the caller's checks instead of hanging. A closing shutter stops it too, since the
        // screen may be replaced soon after.
        int frames = 0;
        while (frames < 2000 && (ship->IsBusy() || !ship->cameraPan.IsDone() || ship->poseBlend < 1.0f) && !ship->closing) {
            Frame(seconds);
            ++frames;
        }
        return frames;
    }

    ScreenBench bench;
    RequestRecorder requests;
    GSShip* ship = nullptr;
};

// The shutter starts at 240 with one sound unless NoShutter reads as 1; "x" and "0" count as not
// given. The finale likewise needs Extro=1, not just the parameter's presence.
TEST(ShipEnter, ParametersSetTheShutterAndTheFinale) {
    struct Case {
        const char* parameters;
        f32 shutter;
        int closeSounds;
        bool finale;
    } const cases[] = {
        {"", 240.0f, 1, false},        {"NoShutter=1", 0.0f, 0, false}, {"NoShutter=x", 240.0f, 1, false},
        {"NoShutter=0", 240.0f, 1, false}, {"Extro=1", 240.0f, 1, true},   {"Extro=no", 240.0f, 1, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.parameters);
        // Built by hand and not with ShipBench, which runs a frame after showing the ship; the
        // shutter would no longer be at its starting value.
        ScreenBench bench;
        bench.app.gameData.rover = new CRover;
        GSShip* ship = new GSShip;
        if (*row.parameters) {
            const std::string text = row.parameters;
            ship->parameters[text.substr(0, text.find('='))] = text.substr(text.find('=') + 1);
        }
        // What the application logged while starting is dropped, so the sounds counted below come
        // from entering the ship.
        bench.ClearRecords();
        bench.Show(ship);
        EXPECT_EQ(row.shutter, ship->shutter);
        EXPECT_EQ(row.finale, ship->finale);
        int plays = 0;
        // Adds one for each log line that begins with "Sound.Play"; a match further along the line
        // does not count.
        for (const std::string& call : bench.app.log) plays += call.find("Sound.Play") == 0;
        EXPECT_EQ(row.closeSounds, plays);
    }
}

// Numbers of the second round lie 50 above those of the first, so 57 is shown as 7.
TEST(ShipEnter, ShowsTheDranthOfTheSecondRoundAsItsFirstRoundNumber) {
    ScreenBench bench;
    bench.app.gameData.rover = new CRover;
    bench.app.gameData.currentDranthNumber = 57;
    // Not zero, so that the checks tell a planet placed at its rotation from one left at its
    // default. With position and target equal, it does not turn on entry.
    bench.app.gameData.dranths[7].rotation = 123.0f;
    GSShip* ship = new GSShip;
    bench.Show(ship);
    EXPECT_EQ(7, ship->chosenDranth);
    EXPECT_EQ(123.0f, ship->planetRotation);
    EXPECT_EQ(123.0f, ship->planetTargetRotation);
}

TEST(ShipEnter, TheIdleMenuOffersTheCargoOnlyWhenThereIsOne) {
    ShipBench without;
    EXPECT_EQ("LEAVE SHIP||INSTALL MODULE|SAVE GAME" == without.Menu(), false);
    EXPECT_EQ("LEAVE SHIP|||SAVE GAME", without.Menu());
    ShipSetup setup;
    setup.cargo = 'C';
    ShipBench with(setup);
    // The cargo adds its caption to the third button while the second stays empty. Once a module
    // is on the table the same third button says DISMANTLE, so a click on it means different
    // things by state.
    EXPECT_EQ("LEAVE SHIP||INSTALL MODULE|SAVE GAME", with.Menu());
    EXPECT_EQ("Icon.InstallModule", with.ship->menuButtons[2]->icon);
    EXPECT_EQ("Install Module", with.ship->menuTooltips[2]->GetCaption());
    EXPECT_EQ("", with.ship->menuButtons[1]->icon);
}

// The game data has no rover here. Three frames run, and the list must still hold one request: the
// ship may not ask again in the frames that follow.
TEST(ShipEnter, WithoutARoverGoesBackToTheMainMenu) {
    ScreenBench bench;
    RequestRecorder requests;
    bench.Show(new GSShip);
    bench.app.Frames(3);
    EXPECT_EQ(std::vector<std::string>{"App.ChangeState GSMenu"}, requests.heard);
}

// Clicks and frames to panel state, position and menu.
TEST(ShipPanel, ClicksAndArrivalsDriveThePanel) {
    // kLeft, kRight and kSettle ignore their argument; for kFrames it is the number of frames, for
    // the others the index of the button.
    enum Action { kSlot, kLeft, kRight, kMenu, kSettle, kFrames };
    struct Step {
        Action action;
        int argument = 0;
        s32 state = 0;
        f32 position = 0;
        const char* menu = nullptr;
    };
    const char* const kModule = "LEAVE SHIP|ANALYSIS|DISMANTLE|SAVE GAME";
    const char* const kIdle = "LEAVE SHIP|||SAVE GAME";
    const char* const kNone = "|||";
    // Each scenario starts on a new ship with A in slot 0 and B in slot 1. To reach an empty table
    // with one stored module, the right arrow's scenario takes A, exchanges it for B and installs
    // B in slot 3, which leaves A in the store.
    struct Scenario {
        const char* name;
        std::vector<Step> steps;
    } const scenarios[] = {
        {"a slot's module slides in from the left and stops exactly on the table",
         {{kSlot, 0, kPanelSlideInFromSlot, kLeftExit, kNone},
          {kFrames, 1, kPanelSlideInFromSlot, kLeftExit + 11.0f, kNone},
          {kSettle, 0, kPanelOnTable, kTablePosition, kModule}}},
        {"an empty slot with an empty table does nothing", {{kSlot, 3, kPanelIdle, kTablePosition, kIdle}}},
        {"analysis keeps the module on the table",
         {{kSlot, 0}, {kSettle, 0, kPanelOnTable, kTablePosition, kModule},
          {kMenu, 1, kPanelAnalysing, kTablePosition, kNone},
          {kSettle, 0, kPanelAnalysing, kTablePosition, kModule}}},
        {"installing into an empty slot slides the module out to the left",
         {{kSlot, 1}, {kSettle}, {kSlot, 4, kPanelToSlot, kTablePosition, kNone},
          {kSettle, 0, kPanelIdle, kLeftExit, kIdle}}},
        {"a sale slides out to the right", {{kSlot, 1}, {kSettle}, {kMenu, 2, kPanelSold, kTablePosition, kNone},
                                            {kSettle, 0, kPanelIdle, kRightExit, kIdle}}},
        {"the left arrow with a module: out left, the previous in from the right",
         {{kSlot, 0}, {kSettle}, {kLeft, 0, kPanelOutForPrevious, kTablePosition, kNone},
          {kSettle, 0, kPanelOnTable, kTablePosition, kModule}}},
        {"the right arrow with an empty table brings the last stored from the left",
         {{kSlot, 0}, {kSettle}, {kSlot, 1}, {kSettle}, {kSlot, 3}, {kSettle},
          {kRight, 0, kPanelInFromLeft, kLeftExit, kNone},
          {kSettle, 0, kPanelOnTable, kTablePosition, kModule}}},
        {"an occupied slot exchanges", {{kSlot, 0}, {kSettle}, {kSlot, 1, kPanelOutForNext, kTablePosition, kNone},
                                        {kSettle, 0, kPanelOnTable, kTablePosition, kModule}}},
        {"leave ship and stay here",
         {{kMenu, 0, kPanelDranthChoice, kTablePosition, kNone},
          {kSettle, 0, kPanelDranthChoice, kTablePosition, "STAY HERE|ENTER DRANTH||"},
          {kMenu, 0, kPanelIdle, kTablePosition, kNone}, {kSettle, 0, kPanelIdle, kTablePosition, kIdle}}},
        {"staying with a module on the table returns to it",
         {{kSlot, 0}, {kSettle}, {kMenu, 0, kPanelDranthChoice, kTablePosition, kNone}, {kSettle}, {kMenu, 0},
          {kSettle, 0, kPanelOnTable, kTablePosition, kModule}}},
        {"slides, the droid and the arrows' empty store ignore clicks",
         {{kLeft, 0, kPanelIdle, kTablePosition, kIdle}, {kSlot, 0, kPanelSlideInFromSlot, kLeftExit, kNone},
          {kSlot, 1, kPanelSlideInFromSlot, kLeftExit, kNone}, {kLeft, 0, kPanelSlideInFromSlot, kLeftExit, kNone},
          {kMenu, 0, kPanelSlideInFromSlot, kLeftExit, kNone}}},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // In the first slide one frame of 0.05 s moves the module 11 units, which is 220 a second.
        // With the left exit at -100 and the table at 280, 34 frames reach 274 and the 35th would
        // pass the table at 285; the exact comparison shows that it is stopped there.
        ShipBench ship;
        int index = 0;
        for (const Step& step : scenario.steps) {
            SCOPED_TRACE(index++);
            switch (step.action) {
            case kSlot: ship.ClickSlot(step.argument); break;
            case kLeft: ship.ClickArrow(0); break;
            case kRight: ship.ClickArrow(1); break;
            case kMenu: ship.ClickMenu(step.argument); break;
            case kSettle: ship.Settle(); break;
            case kFrames: ship.Frames(step.argument); break;
            }
            if (!step.menu) continue; // a step on the way, checked by the next
            // After a click these compare the state before a frame has run, so a slide has to
            // begin in the click itself, with its position on the starting point and the menu
            // already emptied.
            EXPECT_EQ(step.state, ship.ship->panelState);
            EXPECT_FLOAT_EQ(step.position, ship.ship->panelPosition);
            EXPECT_EQ(step.menu, ship.Menu());
        }
    }
}

// The module can reach the table before the droid has worked through its queue. Until the queue is
// empty the menu's clicks are ignored, even though the panel's state already allows them.
TEST(ShipPanel, AnalysisWaitsForTheQueuedPosesThenActs) {
    ShipBench ship;
    ship.ClickSlot(0);
    while (ship.ship->panelState != kPanelOnTable) ship.Frame();
    // Makes sure the test stands in that gap; with an empty queue the click below would simply
    // start the analysis.
    ASSERT_FALSE(ship.ship->poseQueue.empty()); // the droid still swings its arms
    ship.ClickMenu(1);
    // The click was dropped and not kept for later, as a second click is needed to start the
    // analysis.
    EXPECT_EQ(kPanelOnTable, ship.ship->panelState);
    while (!ship.ship->poseQueue.empty()) ship.Frame();
    ship.ClickMenu(1); // the last pose is the target now: clicks count again
    EXPECT_EQ(kPanelAnalysing, ship.ship->panelState);
}

TEST(ShipPanel, UnderAPushedScreenNothingMovesAndThenContinues) {
    // The smallest screen that can be pushed: it draws nothing and has no update of its own, so
    // what happens to the ship comes from being covered.
    struct Pause : CGameState {
        CGameState* Clone() const override { return new Pause(*this); }
        void Render(IRenderer*) override {}
    };
    ShipBench ship;
    ship.ClickSlot(0);
    // Three frames put the module about 33 units past the exit, well before the table, so both the
    // slide and the queue have something left to lose.
    ship.Frames(3);
    const f32 position = ship.ship->panelPosition;
    const size_t queued = ship.ship->poseQueue.size();
    ship.bench.app.PushState(new Pause);
    // A full second, in which an uncovered slide would move 220 units.
    ship.Frames(20);
    EXPECT_EQ(position, ship.ship->panelPosition);
    EXPECT_EQ(queued, ship.ship->poseQueue.size());
    ship.bench.app.PopState();
    // A single frame must move the module on from where it stood; the slide is neither restarted
    // nor finished by the pause.
    ship.Frame();
    EXPECT_GT(ship.ship->panelPosition, position);
}

// A click on the game menu and the Escape key both push the pause menu while a module slides, at a
// moment when the four menu buttons are empty.
TEST(ShipPanel, TheGameMenuIsAlwaysAtHandAndEscapeToo) {
    ShipBench ship;
    ship.ClickSlot(0); // sliding
    ship.requests.heard.clear();
    CComponent* gameMenu = nullptr;
    // The button is found by its place on the page, so moving it there means changing these two
    // numbers as well.
    for (CComponent* child : ship.ship->root->GetChildren())
        if (child->GetPosition().x == 623 && child->GetPosition().y == 436) gameMenu = child;
    ASSERT_NE(nullptr, gameMenu);
    gameMenu->Notify(NOTIFY_CLICKED);
    // The request is carried out in a frame, not in the click.
    ship.Frame();
    EXPECT_EQ(std::vector<std::string>{"App.PushState GSSubMenu"}, ship.requests.heard);
    // A second ship, because the first now lies under the pause menu.
    ShipBench escape;
    escape.ClickSlot(0);
    escape.requests.heard.clear();
    escape.bench.app.input.pendingPresses.insert(1);
    escape.Frame();
    EXPECT_EQ(std::vector<std::string>{"App.PushState GSSubMenu"}, escape.requests.heard);
}

// The module on the table is still an entry of the store, and the table shows which one.
// Installing takes that entry out, so B of ABC leaves AC; an exchange leaves it in and appends the
// slot's module, so D gives ABCD with D on the table.
TEST(ShipModules, Scenarios) {
    struct Case {
        const char* name;
        ShipSetup setup;
        // s<n> slot, < left arrow, > right arrow, a analysis, d dismantle, i install cargo, . settle
        const char* clicks;
        char table;
        const char* slots;
        const char* store;
        s32 score;
    } const cases[] = {
        {"a slot's module is stored last and shown", {"AB....", "CD"}, "s1.", 'B', "A.....", "CDB", 0},
        {"the left arrow steps back from C to B to A, then wraps to C", {"......", "ABC"}, "<.<.<.<.", 'C', "......", "ABC", 0},
        {"right from C wraps to A", {"......", "ABC"}, "<.>.", 'A', "......", "ABC", 0},
        {"with an empty table the right arrow brings the last too", {"......", "ABC"}, ">.", 'C', "......", "ABC", 0},
        {"installing B of A B C leaves A C", {"......", "ABC"}, "<.<.s3.", '.', "...B..", "AC", 0},
        {"the exchange stores the slot's module and shows it", {"..D...", "ABC"}, "<.<.s2.", 'D', "......", "ABCD", 0},
        {"a sale adds the value and drops the stored entry", {"......", "AB"}, "<.d.", '.', "......", "A", 42},
        {"the cargo goes to the first free slot", {"AB.C..", "", 'E'}, "i.", '.', "ABEC..", "", 0},
        {"a full rover takes no cargo", {"ABCDAB", "", 'E'}, "i.", '.', "ABCDAB", "", 0},
    };
    // The sale's numbers: the store is AB, the left arrow brings the last one, B, whose value is
    // 42. The entry goes, A remains and the score rises from 0 to 42.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ShipBench ship(row.setup);
        // With an empty table "<" brings the last module, so "<.<." shows B of A B C.
        for (const char* click = row.clicks; *click; ++click) {
            switch (*click) {
            // Steps on to the digit after the 's' and turns it into the slot's index; the loop's
            // own step then passes the digit.
            case 's': ship.ClickSlot(*++click - '0'); break;
            case '<': ship.ClickArrow(0); break;
            case '>': ship.ClickArrow(1); break;
            case 'a': ship.ClickMenu(1); break;
            // Dismantling and installing the cargo are the same button. Which of the two happens
            // depends on whether a module lies on the table, so 'd' is used after a settled module
            // and 'i' with an empty table.
            case 'd': ship.ClickMenu(2); break;
            case 'i': ship.ClickMenu(2); break;
            case '.': ship.Settle(); break;
            }
        }
        // Reading the table together with the store catches a module that was moved but is still
        // shown, or the reverse.
        EXPECT_EQ(row.table, NameOf(ship.ship->tableModule));
        EXPECT_EQ(row.slots, ship.Slots());
        EXPECT_EQ(row.store, ship.Store());
        EXPECT_EQ(row.score, ship.Rover().score);
    }
}

// Cargo that goes into a slot keeps its inactive flag, while a module installed from the table is
// switched on.
TEST(ShipModules, InstallingActivatesAndTheCargoStaysInactive) {
    ShipSetup setup{"......", "A", 'B'};
    ShipBench ship(setup);
    // The cargo goes into the first free slot, 0, without a slide, so its results are checked with
    // no frame in between.
    ship.ClickMenu(2); // the cargo
    EXPECT_FALSE(ship.Rover().slots[0].active);
    EXPECT_EQ("LEAVE SHIP|||SAVE GAME", ship.Menu());
    // Each slot button carries a module of its own for drawing, which has to follow the rover's
    // slot.
    EXPECT_EQ('B', NameOf(ship.ship->slotButtons[0]->module));
    EXPECT_TRUE(ship.Rover().cargo.IsEmpty());
    ship.ClickArrow(0);
    ship.Settle();
    // Slot 3 is free, so this installs A from the table instead of exchanging it.
    ship.ClickSlot(3);
    ship.Settle();
    EXPECT_TRUE(ship.Rover().slots[3].active);
    EXPECT_EQ('A', NameOf(ship.ship->slotButtons[3]->module));
}

TEST(ShipModules, TheSaleAndTheAnalysisShowTheirTexts) {
    ShipSetup setup{"......", "A"};
    ShipBench ship(setup);
    // Starting at 100 shows that the text gives the new total, 141, and not just the price of 41.
    ship.Rover().score = 100;
    ship.ClickArrow(1);
    ship.Settle();
    ship.ClickMenu(1);
    // Nothing before the droid took its last key pose.
    for (int frame = 0; !ship.ship->poseQueue.empty(); ++frame) {
        // With the frame number in the message, a text that comes too early tells when it came.
        ASSERT_FALSE(ship.ship->infoLabel->IsVisible()) << frame;
        ship.Frame();
    }
    EXPECT_TRUE(ship.ship->infoLabel->IsVisible());
    EXPECT_EQ("Efficiency: 10\nPower: 1\nValue: 41\n", ship.ship->infoLabel->GetCaption());
    // The sale text replaces the analysis at once, in the click, and the score has been raised by
    // then as well. The label is hidden again by the time the slide has ended.
    ship.ClickMenu(2);
    EXPECT_EQ("Sold for 41 kilo credits\nYour total now: 141", ship.ship->infoLabel->GetCaption());
    EXPECT_TRUE(ship.ship->infoLabel->IsVisible());
    EXPECT_EQ(141, ship.Rover().score);
    ship.Settle();
    EXPECT_FALSE(ship.ship->infoLabel->IsVisible());
}

// Over random clicks and frames the modules are neither lost nor doubled: slots and
// storage hold the same modules as before, but for those sold, and each sale adds its
// value; whenever the table holds a module it is the stored one at the stored index.
TEST(ShipModules, RandomClicksConserveTheModules) {
    // A fixed seed repeats the same clicks on every run of the test. The generator goes on from
    // one of the three runs to the next, so each has its own sequence.
    std::mt19937 random(33);
    for (int run = 0; run < 3; ++run) {
        ShipSetup setup{"ABC.D.", "EF", 'G'};
        ShipBench ship(setup);
        // The names differ from one another in this setup, so a lost module and a doubled one both
        // change the set.
        std::multiset<char> before = {'A', 'B', 'C', 'D', 'E', 'F', 'G'};
        for (int step = 0; step < 150; ++step) {
            ship.bench.ClearRecords(); // thousands of frames: keep the records small
            // 0 to 5 are the slots, 6 and 7 the arrows, 8 to 10 the first three menu buttons and
            // the rest run frames. SAVE GAME, the fourth button, is out of reach. A menu button
            // that is disabled also turns into frames.
            const int choice = static_cast<int>(random() % 14);
            const s32 scoreBefore = ship.Rover().score;
            // Read before the click, since a sale empties the menu and starts the slide at once;
            // afterwards nothing would tell a new sale from one that is still sliding.
            const bool sellable = ship.ship->menuButtons[2]->GetCaption() == "DISMANTLE" && !ship.ship->IsBusy();
            // Remembered for the sale below, where it is the module that has to leave the set.
            const char onTable = NameOf(ship.ship->tableModule);
            if (choice < 6) ship.ClickSlot(choice);
            else if (choice == 6) ship.ClickArrow(0);
            else if (choice == 7) ship.ClickArrow(1);
            else if (choice < 11 && ship.ship->menuButtons[choice - 8]->IsEnabled() &&
                     ship.ship->menuButtons[choice - 8]->GetCaption() != "ENTER DRANTH")
                ship.ClickMenu(choice - 8); // saving and entering a Dranth would leave the screen
            else ship.Frames(1 + static_cast<int>(random() % 20));
            if (ship.ship->panelState == kPanelSold && sellable) {
                // The sold module stays on the table during its slide, so its value can still be
                // read after the click.
                EXPECT_EQ(ship.ship->tableModule.value, static_cast<u32>(ship.Rover().score - scoreBefore));
                // Erasing by iterator removes one entry; erasing by value would remove every
                // module of that name.
                before.erase(before.find(onTable));
            } else {
                // In every other step the score stands still, and that includes the later frames
                // of a sale's slide.
                EXPECT_EQ(scoreBefore, ship.Rover().score);
            }
            // The module on the table is not added, because it is already counted as an entry of
            // the store.
            std::multiset<char> now;
            for (const CModule& module : ship.Rover().slots) if (!module.IsEmpty()) now.insert(NameOf(module));
            for (const CModule& module : ship.Rover().store) now.insert(NameOf(module));
            if (!ship.Rover().cargo.IsEmpty()) now.insert(NameOf(ship.Rover().cargo));
            // A sold module leaves the storage when its slide ends.
            if (ship.ship->panelState == kPanelSold) now.erase(now.find(NameOf(ship.ship->tableModule)));
            ASSERT_EQ(before, now) << "run " << run << " step " << step;
            if (!ship.ship->tableModule.IsEmpty()) {
                // The index has to stay in range after the store grows by an exchange or shrinks
                // by a sale or an installation.
                ASSERT_GE(ship.ship->storedIndex, 0);
                ASSERT_LT(ship.ship->storedIndex, static_cast<s32>(ship.Rover().store.size()));
                ASSERT_EQ(onTable == '.' ? NameOf(ship.ship->tableModule) : NameOf(ship.ship->tableModule),
                          NameOf(ship.Rover().store[ship.ship->storedIndex]));
            } else {
                // An empty table has no stored entry, which the ship marks with -1.
                ASSERT_EQ(-1, ship.ship->storedIndex);
            }
            if (ship.ship->panelState == kPanelDranthChoice) {
                // STAY HERE appears when the camera has finished its pan, so the click must wait
                // for that.
                ship.Settle();
                ship.ClickMenu(0); // stay here, keep clicking modules
            }
            // The run leaves out the clicks that leave the ship. A closing shutter would mean that
            // one of the others did so.
            ASSERT_FALSE(ship.ship->closing);
            for (int slot = 0; slot < 6; ++slot)
                ASSERT_EQ(NameOf(ship.Rover().slots[slot]), NameOf(ship.ship->slotButtons[slot]->module));
        }
    }
}

// The long slides have 18 poses more than the short ones. Every sequence ends in the waiting pose
// at rate 3, a third of a second, so the next one starts from a known stance.
TEST(ShipDroid, SequencesHaveTheirLengthsAndEndWaiting) {
    struct Case {
        const char* name;
        std::vector<KeyPose> poses;
        size_t count;
    } const cases[] = {
        {"analysis", AnalysisKeyPoses(), 30}, {"left", SlideKeyPoses(true, false), 11},
        {"left long", SlideKeyPoses(true, true), 29}, {"right", SlideKeyPoses(false, false), 11},
        {"right long", SlideKeyPoses(false, true), 29},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.count, row.poses.size());
        EXPECT_EQ(kPoseWaiting, row.poses.back().pose);
        EXPECT_EQ(3.0f, row.poses.back().rate);
    }
    // The first pose shows the direction: Moving1 for a slide to the left and Moving2 for one to
    // the right.
    EXPECT_EQ(kPoseMoving1, SlideKeyPoses(true, false).front().pose);
    EXPECT_EQ(kPoseMoving2, SlideKeyPoses(false, false).front().pose);
    f32 analysis = 0;
    // A pose at rate r takes 1 / r seconds to reach. The sum is 4.67 s; without the last pose's
    // third of a second it is the 4.33 s after which the module's values appear.
    for (const KeyPose& key : AnalysisKeyPoses()) analysis += 1.0f / key.rate;
    EXPECT_NEAR(4.67f, analysis, 0.01f);
    EXPECT_EQ(2u, ThumbsKeyPoses().size());
}

TEST(ShipDroid, BlendsIntoEachPoseAtItsRateAndAtMostOnePerFrame) {
    ShipBench ship;
    CTransformNode& poses = *ship.bench.app.poses;
    (void)poses;
    // Rate 8 reaches its pose in 0.125 s and rate 1 in a full second, so the test can place its
    // frames inside, at the end of and beyond a blend.
    ship.ship->poseQueue.push_back(CTobrekPose(ship.bench.app.poses[kPoseMoving2], 8.0f));
    ship.ship->poseQueue.push_back(CTobrekPose(ship.bench.app.poses[kPoseMoving1], 1.0f));
    // Reads the pose's own number back, as the bench put each pose's left arm at that x.
    auto leftArmX = [&] { return ship.ship->currentPose.pose.GetByPath("LeftArm").position.x; };
    // The frame that takes a pose from the queue does not blend yet: its 0.01 s are not counted,
    // so the blend stands at 0.
    ship.Frame(0.01f); // takes the first pose
    EXPECT_EQ(0.0f, ship.ship->poseBlend);
    EXPECT_EQ(1u, ship.ship->poseQueue.size());
    // 0.0625 s at rate 8 is half a blend. The droid came from x = 0, so the arm is at half the
    // number of the pose it goes to.
    ship.Frame(0.0625f);
    EXPECT_FLOAT_EQ(0.5f * kPoseMoving2, leftArmX());
    ship.Frame(0.0625f); // 0.125 s at rate 8: there
    EXPECT_FLOAT_EQ(1.0f, ship.ship->poseBlend);
    EXPECT_FLOAT_EQ(static_cast<f32>(kPoseMoving2), leftArmX());
    ship.Frame(1.0f); // a frame as long as a frame gets only takes the next pose
    EXPECT_EQ(0.0f, ship.ship->poseBlend);
    EXPECT_TRUE(ship.ship->poseQueue.empty());
    // The first of these frames brings the blend to 0.75 and the second would bring it to 1.5;
    // unclamped, the arm would swing past its pose.
    ship.Frames(2, 0.75f); // and then finishes it, clamped: 1.5 s at rate 1
    EXPECT_FLOAT_EQ(1.0f, ship.ship->poseBlend);
    EXPECT_FLOAT_EQ(static_cast<f32>(kPoseMoving1), leftArmX());
}

TEST(ShipDroid, TheModuleValuesComeWhenTheLastAnalysisPoseIsTaken) {
    ShipBench ship;
    ship.ClickSlot(0);
    // Small steps keep the time that is lost to whole frames small. Settling first leaves an empty
    // queue, so the analysis starts at once.
    ship.Settle(0.01f);
    ship.ClickMenu(1);
    f32 seconds = 0;
    // The limit of 10 s ends the loop if the label stays hidden, and the comparisons below then
    // fail.
    while (!ship.ship->infoLabel->IsVisible() && seconds < 10) {
        ship.Frame(0.01f);
        seconds += 0.01f;
    }
    // About 4.33 s of blending: every pose but the last, each taking whole frames to
    // reach plus the frame that takes it from the queue.
    f32 expected = 0;
    const std::vector<KeyPose> poses = AnalysisKeyPoses();
    // A pose at rate 8 needs 12.5 frames of 0.01 s, so 13, and one more to be taken: 0.14 s. The
    // small amount subtracted before rounding up keeps a quotient that is whole, but for float
    // error, from costing an extra frame.
    for (size_t pose = 0; pose + 1 < poses.size(); ++pose)
        expected += 0.01f * (1 + std::ceil(1.0f / (poses[pose].rate * 0.01f) - 1e-3f));
    // The added 0.01 s is the frame that takes the last pose, in which the label appears.
    EXPECT_NEAR(expected + 0.01f, seconds, 0.025f);
    EXPECT_NEAR(4.33f, seconds, 0.5f);
}

TEST(ShipScene, GlowLightsRestAndFollowTheModule) {
    ShipBench ship;
    auto expectPoint = [](const CVector3& expected, const CVector3& actual) {
        EXPECT_NEAR(expected.x, actual.x, 1e-5f);
        EXPECT_NEAR(expected.y, actual.y, 1e-5f);
        EXPECT_NEAR(expected.z, actual.z, 1e-5f);
    };
    // The lights rest at 1.2 and 1.8, the same distance to either side of the middle at 1.5, so
    // their points mirror each other in x.
    expectPoint(CVector3(-0.24f, -0.9f, 1.0f), ship.ship->GlowPoint(ship.ship->glowPosition));
    expectPoint(CVector3(0.24f, -0.9f, 1.0f), ship.ship->GlowPoint(ship.ship->secondGlowPosition));
    ship.ClickSlot(0);
    ship.Frame(0.01f);
    // The light eases toward its goal and does not jump: 0.01 s at 5 a second is 0.05.
    EXPECT_FLOAT_EQ(1.2f - 0.05f, ship.ship->glowPosition); // toward (-100 + 140) / 350 at 5 a second
    // The second light has no motion of its own to check; it keeps its distance of 0.6 from the
    // first.
    EXPECT_FLOAT_EQ(ship.ship->glowPosition + 0.6f, ship.ship->secondGlowPosition);
    ship.Settle();
    // The goal over the table is the same as the place of rest, so the lights are back where they
    // started.
    EXPECT_FLOAT_EQ(1.2f, ship.ship->glowPosition); // (280 + 140) / 350
    // 0 and 3 are the two ends of the path, again mirrored in x.
    expectPoint(CVector3(-0.8f, -1.1f, 0.95f), ship.ship->GlowPoint(0.0f));
    expectPoint(CVector3(0.8f, -1.1f, 0.95f), ship.ship->GlowPoint(3.0f));
}

// The arm's parts each stand in their joint's frame placed in the parent's (local x
// parent): the recording renderer sees the world matrices in drawing order.
TEST(ShipScene, TheArmChainMultipliesLocalByParent) {
    ShipBench ship;
    // Only the second finger of the left arm gets joints. The other fingers, the thumb and the
    // whole right arm are left out on purpose, to show where unposed parts are drawn.
    CTransformNode pose;
    pose.SetByPath("LeftArm", CVector3(1, 0, 0), CVector3(0, 0, 90));
    pose.SetByPath("LeftArm.Lower", CVector3(0, 0, -2), CVector3(0, 30, 0));
    pose.SetByPath("LeftArm.Lower.Finger_2", CVector3(0.5f, 0, 0), CVector3(10, 0, 0));
    pose.SetByPath("LeftArm.Lower.Finger_2.Top", CVector3(0, 0, -0.25f), CVector3(0, 0, 0));
    // Set directly on the droid. No sequence has been started, so the frame draws this pose as it
    // is.
    ship.ship->currentPose.pose = pose;
    ship.Frame();
    std::vector<matrix4> worlds;
    for (const FakeRenderer::SetTransformCall& call : ship.bench.app.renderer.transformCalls)
        if (call.type == kTransformWorld) worlds.push_back(call.matrix);
    // identity, body, left: arm, lower, 3 x (finger, top), thumb; then the right arm.
    ASSERT_GE(worlds.size(), 2u + 9u + 9u);
    auto product = [](const matrix4& a, const matrix4& b) {
        matrix4 out;
        // The result is the middle argument; the product is a times b, with the local matrix first
        // and the parent's second.
        MatrixMultiply(a, out, b);
        return out;
    };
    auto local = [&](const char* path) {
        matrix4 out;
        pose.GetByPath(path).GetMatrix(out);
        return out;
    };
    const matrix4 body = worlds[1];
    // The body's own matrix is taken from the drawing as the root of the chain, and just its
    // height is checked against a number.
    EXPECT_EQ(-1.5f, body.m[13]);
    // Each product uses the finished world matrix of the parent. With the factors swapped, the 90
    // degrees of the arm would no longer turn the offsets of the parts below it.
    const matrix4 arm = product(local("LeftArm"), body);
    const matrix4 lower = product(local("LeftArm.Lower"), arm);
    const matrix4 finger2 = product(local("LeftArm.Lower.Finger_2"), lower);
    // In drawing order: arm, lower arm, the first finger and its top, the second and its top, the
    // third and its top, the thumb. Parts without a joint stand in the lower arm's frame.
    const matrix4 expected[] = {arm, lower, product(local("LeftArm.Lower.Finger_1"), lower), lower, finger2,
                                product(local("LeftArm.Lower.Finger_2.Top"), finger2), lower, lower, lower};
    for (int part = 0; part < 9; ++part)
        for (int element = 0; element < 16; ++element)
            EXPECT_NEAR(expected[part].m[element], worlds[2 + part].m[element], 1e-5f) << part << ":" << element;
    // A missing joint leaves its part in the parent's frame; the unposed right arm sits on the body.
    for (int part = 0; part < 9; ++part)
        for (int element = 0; element < 16; ++element)
            EXPECT_NEAR(body.m[element], worlds[11 + part].m[element], 1e-5f) << part;
}

TEST(ShipScene, TheTableModuleAndTheInfoBoxAreDrawnOnlyWhenThere) {
    ShipBench ship;
    ship.Frame();
    // Counts log lines that equal the call's name exactly, so a longer name that begins the same
    // way is not counted.
    auto count = [&](const char* call) {
        int n = 0;
        for (const std::string& line : ship.bench.app.log) n += line == std::string("Renderer.") + call;
        return n;
    };
    // With an empty table nothing is projected, while the two image sections are drawn all the
    // same.
    EXPECT_EQ(0, count("ProjectPointWith"));
    EXPECT_EQ(2, count("DrawImageSection3D"));
    ship.ClickSlot(0);
    // The bench clears the records before each frame, so the counts that follow belong to this
    // frame alone.
    ship.Frame();
    EXPECT_EQ(1, count("ProjectPointWith"));
    for (const FakeRenderer::Rect& rect : ship.bench.app.renderer.rects) EXPECT_NE(0x8080FF80u, rect.colour);
    // Shown by hand, without an analysis, since the box depends on the label being visible and not
    // on how that came about.
    ship.ship->infoLabel->SetVisible(true);
    ship.Frame();
    bool box = false;
    for (const FakeRenderer::Rect& rect : ship.bench.app.renderer.rects)
        box |= rect.x == 440 && rect.y == 110 && rect.width == 180 && rect.height == 120 && rect.colour == 0x8080FF80u;
    EXPECT_TRUE(box);
}

TEST(ShipDranthChoice, ThePanEasesOutAndOnlyThenTheMenuComes) {
    ShipBench ship;
    ship.ClickMenu(0);
    // After a quarter of the second an even pan would stand at -1.75. The camera must be past
    // -2.25, which shows that it starts fast.
    ship.Frame(0.25f);
    const f32 quarter = ship.ship->camera.position.x;
    EXPECT_LT(quarter, -7.0f * 0.25f - 0.5f); // fast at first
    EXPECT_EQ("|||", ship.Menu());
    // Now at 0.75 s; the menu stays empty although the camera has done most of its way.
    ship.Frames(2, 0.25f);
    EXPECT_EQ("|||", ship.Menu());
    // The full second: the camera stands exactly at -7 and the menu comes in the same frame.
    ship.Frame(0.25f);
    EXPECT_FLOAT_EQ(-7.0f, ship.ship->camera.position.x);
    EXPECT_EQ("STAY HERE|ENTER DRANTH||", ship.Menu());
    EXPECT_TRUE(ship.ship->arrowTooltips[0]->IsEnabled());
    EXPECT_EQ("Previous Dranth", ship.ship->arrowTooltips[0]->GetCaption());
}

// The arrows choose among Dranths 1 to 20: left from 1 gives 20 and right from 20 gives 1. The
// choice changes in the click, while the planet needs time to turn.
TEST(ShipDranthChoice, ArrowsWrapAndTheCaptionWaitsForThePlanet) {
    ShipBench ship;
    ship.bench.app.gameData.dranths[20].rotation = 150.0f;
    ship.bench.app.gameData.dranths[20].height = 300;
    ship.bench.app.gameData.currentDranthNumber = 1;
    ship.ship->chosenDranth = 1;
    ship.ClickMenu(0);
    ship.Settle();
    ship.ClickArrow(0);
    EXPECT_EQ(20, ship.ship->chosenDranth);
    // The game data follows the choice right away, before anyone enters the Dranth.
    EXPECT_EQ(20u, ship.bench.app.gameData.currentDranthNumber);
    EXPECT_EQ(150.0f, ship.ship->planetTargetRotation);
    int frames = 0;
    ship.bench.ClearRecords();
    // The caption is drawn once the planet has reached its rotation, so the number of frames
    // measures the turn: 30 frames of 0.05 s at 100 degrees a second are 150 degrees.
    while (!ship.bench.Drew("Dranth 20") && frames < 100) {
        ship.Frame(0.05f);
        ++frames;
    }
    EXPECT_EQ(30, frames); // 150 degrees at 100 a second
    EXPECT_EQ(150.0f, ship.ship->planetRotation);
    ship.ClickArrow(1);
    EXPECT_EQ(1, ship.ship->chosenDranth);
    ship.ClickArrow(1);
    EXPECT_EQ(2, ship.ship->chosenDranth);
    // Set directly to check the wrap once more without stepping through the numbers between 2 and
    // 20.
    ship.ship->chosenDranth = 20;
    ship.ClickArrow(1);
    EXPECT_EQ(1, ship.ship->chosenDranth);
}

TEST(ShipDranthChoice, EnteringClosesTheShutterForOneAndAHalfSecondsThenChanges) {
    // The two Second Dranth modes enter the chosen Dranth 50 higher, so 7 becomes 57; Classic and
    // Bonus Hunt keep the 7.
    struct Case {
        u32 mode;
        s32 entered;
    } const cases[] = {{kModeClassic, 7}, {kModeSecondDranth, 57}, {kModeSecondDranthBoosted, 57}, {kModeBonusHunt, 7}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mode);
        ShipBench ship;
        ship.bench.app.gameData.gameMode = row.mode;
        ship.ship->chosenDranth = 7;
        ship.ClickMenu(0);
        ship.Settle();
        ship.requests.heard.clear();
        ship.bench.ClearRecords();
        // The notification is built by hand so that the handler can be called twice in a row, as
        // with a double click. The second call must do nothing: one sound, one closing shutter.
        GUINotify click;
        click.code = NOTIFY_CLICKED;
        click.sender = ship.ship->menuButtons[1];
        ship.bench.app.sound.calls.clear();
        ship.ship->OnAnalysis(click);
        ship.ship->OnAnalysis(click);
        EXPECT_EQ(1u, ship.bench.app.sound.CallsOf("Play").size());
        EXPECT_EQ("|||", ship.Menu());
        GSShip* state = ship.ship;
        // These 23 frames make 1.15 s without a request. The next step, at 1.2 s, is the one that
        // closes the shutter.
        for (int frame = 1; frame < 24; ++frame) {
            ship.Frame(0.05f);
            ASSERT_TRUE(ship.requests.heard.empty()) << frame;
        }
        // The closing step runs once, also when the screen stays for more updates; a game
        // menu click in the same frame loses to the change.
        state->Update(0.05f);
        EXPECT_EQ(row.entered, state->chosenDranth);
        // If the closing step ran again here, 57 would become 107.
        state->Update(0.05f);
        EXPECT_EQ(row.entered, state->chosenDranth);
        // The pause menu is asked for after the change has been requested but before a frame has
        // carried it out, so both requests are heard, in this order.
        state->OnGameMenu(GUINotify());
        ship.Frame(0.0f); // carries the requests out; the ship is gone after it
        EXPECT_EQ((std::vector<std::string>{"App.ChangeState GSGame", "App.PushState GSSubMenu"}), ship.requests.heard);
        EXPECT_NE("GSShip", ship.bench.TopName());
        // The pushed menu does not end up over the new screen, although its request was heard.
        EXPECT_NE("GSSubMenu", ship.bench.TopName());
    }
}

// A lost robot is replaced when the shutter has opened, and the message is shown just when one was
// missing.
TEST(ShipDranthChoice, TheOpeningShutterTellsOfANewRobotOnce) {
    struct Case {
        const char* parameters;
        bool robotAboard;
        bool message;
        bool robotAboardAfter;
    } const cases[] = {
        {"", false, true, true},
        {"", true, false, true},
        // Back from the save screen or in the finale no shutter opens and no robot comes.
        {"NoShutter=1", false, false, false},
        {"Extro=1", false, false, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.parameters) + (row.robotAboard ? " aboard" : " lost"));
        // Built without ShipBench, whose extra first frame would shift the count of frames below.
        ScreenBench bench;
        CRover* rover = new CRover;
        // Set before the ship is shown, so entering the screen already finds the robot's state.
        rover->robotAboard = row.robotAboard;
        bench.app.gameData.rover = rover;
        GSShip* ship = new GSShip;
        if (*row.parameters) {
            const std::string text = row.parameters;
            ship->parameters[text.substr(0, text.find('='))] = text.substr(text.find('=') + 1);
        }
        bench.Show(ship);
        // 23 frames are 1.15 s. The label has to stay hidden until the shutter's 240 are gone, at
        // 200 a second after 1.2 s.
        for (int frame = 0; frame < 23; ++frame) {
            bench.app.Frame(0.05f);
            ASSERT_FALSE(ship->infoLabel->IsVisible()) << frame;
        }
        bench.app.Frame(0.05f); // 1.2 s
        EXPECT_EQ(row.message, ship->infoLabel->IsVisible());
        if (row.message) {
            EXPECT_EQ("New Karvex Robot installed", ship->infoLabel->GetCaption());
        }
        // The row with NoShutter=1 stays false: without an opening shutter the robot is not
        // replaced, and the rover keeps its loss.
        EXPECT_EQ(row.robotAboardAfter, rover->robotAboard);
    }
}

// "GSShip( Extro=1 )": the droid's thumbs, the unlock written, nothing to click but the
// pause menu, the text scrolling, and at its end the name entry or the menu with the
// game reset.
TEST(ShipFinaleInTheShip, PlaysThroughToTheNameEntryOrTheMenuWithTheGameReset) {
    struct Row {
        s32 score;
        const char* request;
        const char* next; // the instance name of the screen that follows
    } const rows[] = {{12345, "App.ChangeState GSEnterName( Score=12345 )", "GSEnterName"},
                      {500, "App.ChangeState GSMenu", "GSMENU"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.next);
        ShipSetup setup;
        setup.cargo = 'C'; // the idle menu would offer INSTALL MODULE
        setup.parameters = "Extro=1";
        ShipBench ship(setup);
        // Given after the ship was entered: the finale looks at the score when it ends, not when
        // it is set up.
        ship.Rover().score = row.score;
        auto leftArmX = [&] { return ship.ship->currentPose.pose.GetByPath("LeftArm").position.x; };

        // The unlock is written at the start of the finale, so it is there even if the text is not
        // watched to its end.
        EXPECT_EQ(1, ship.bench.app.settings.GetInt("UnlockedBonus1"));
        EXPECT_EQ("|||", ship.Menu());
        // The buttons are emptied, but the rover's own slots are not; further down they still hold
        // A and B.
        for (CModuleButton* slot : ship.ship->slotButtons) EXPECT_TRUE(slot->module.IsEmpty());
        for (CModuleButton* arrow : ship.ship->arrowButtons) EXPECT_FALSE(arrow->IsEnabled());
        // The droid begins with the thumb down and turns it up with the second pose of the
        // sequence.
        EXPECT_EQ(static_cast<f32>(kPoseThumbDown), ship.ship->toPose.pose.GetByPath("LeftArm").position.x);

        // Nothing on the page leaves or changes the game, and Escape is not heard.
        for (int index = 0; index < 4; ++index) ship.ClickMenu(index);
        ship.ClickSlot(0);
        ship.ClickArrow(0);
        ship.ClickArrow(1);
        // The scan code of Escape, which in the ordinary ship opens the pause menu.
        ship.bench.app.input.pendingPresses.insert(1);
        ship.Frames(40, 0.05f); // 2 s: both thumbs poses reached
        EXPECT_EQ(std::vector<std::string>{}, ship.requests.heard);
        EXPECT_EQ("AB....", ship.Slots());
        EXPECT_EQ(static_cast<f32>(kPoseThumb), leftArmX()) << "the droid holds the thumb up";

        bool storyShown = false;
        f32 seconds = 2.05f; // the constructor's frame and the 40 above
        // Ends on the first request. The limit of 100 s is twice the expected length, so a finale
        // that does not end fails the time check.
        while (ship.requests.heard.empty() && seconds < 100.0f) {
            ship.Frame(0.25f);
            seconds += 0.25f;
            // Gathered over the whole scroll, since the story's first line is on the page for a
            // part of it only.
            for (const std::string& text : ship.bench.DrawnTexts()) storyShown |= text.find("Finally!") == 0;
        }
        EXPECT_TRUE(storyShown);
        // Bonus 1 was locked when the ship was entered, so this is the long scroll to 500. The
        // tolerance leaves room for one step of 0.25 s.
        EXPECT_NEAR(48.0f, seconds, 0.3f); // the first finale: (500 - 20) / 10
        EXPECT_EQ(std::vector<std::string>{row.request}, ship.requests.heard);
        EXPECT_EQ(nullptr, ship.bench.app.gameData.rover);
        // The request has been carried out in the same frame, so the ship is gone and its pointer
        // must not be used here.
        EXPECT_EQ(row.next, ship.bench.TopName());
    }
}

} // namespace
