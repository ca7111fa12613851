// The rover's equipment: module effects, the screens that modules bring and take away,
// shields and hits by colour, freezing, installing, and sending and taking back the robot.
#include "CockpitScreens.h"
#include "Hulk.h"
#include "LaserShot.h"
#include "LootBot.h"
#include "PlayingDranth.h"
#include "Saucer.h"
#include "ScoresAndNames.h"

namespace {

// Names just the numbers a case depends on. The remaining fields, active and screen among them,
// keep what CModule's own constructor gives them, so a test that needs those sets them on the
// returned record.
CModule Make(u32 type, u32 power = 0, u32 efficiency = 0, s32 colour = kColourNone) {
    CModule module;
    module.type = type;
    module.power = power;
    module.efficiency = efficiency;
    module.colour = colour;
    return module;
}

// Listener for the rover's modulesChanged event. Comparing calls before and after an operation
// shows whether it announced a change, which a refused installation must not do.
struct ChangeCounter {
    int calls = 0;
    void Count() { ++calls; }
};

// The event is bound to the changes member by its address, so the counter has to live in the
// fixture, next to the rover that calls it.
class RoverModulesTest : public PlayingDranth {
protected:
    RoverModulesTest() { rover->modulesChanged.Bind<ChangeCounter, &ChangeCounter::Count>(&changes); }
    // Installs into the first empty slot and switches it on; answers the slot.
    u32 Fit(const CModule& module) {
        // Passing -1 asks for the first empty slot. Installing a record that isn't active does not
        // apply its effect; the values and the screen follow from the ActivateModule call below.
        const s32 slot = rover->InstallModule(module, -1);
        EXPECT_GE(slot, 0);
        rover->ActivateModule(static_cast<u32>(slot));
        return static_cast<u32>(slot);
    }
    // Kinds are listed by screen position, so comparing two lists checks where a screen sits as
    // well as whether it is there.
    std::vector<s32> ScreenKinds() const {
        std::vector<s32> kinds;
        for (CCockpitScreen* screen : rover->screens) kinds.push_back(screen->kind);
        return kinds;
    }
    ChangeCounter changes;
};

// Each case fits one module into an empty rover and checks all six values, so an effect that leaks
// into a foreign value fails too. The base values are speed 40, turn rate 25 and maximum energy
// 10, with laser power 0 and -1 for no laser or shield. Movement 50/40 fits 40 + 50 * 40 / 20 =
// 140. A battery's power replaces the maximum rather than adding to it, and a battery of power 0
// still leaves 2.
TEST_F(RoverModulesTest, ActiveModulesSetTheRoversValues) {
    struct Case {
        const char* name;
        CModule module;
        f32 speed, turnRate, maximumEnergy;
        u32 laserPower;
        s32 laserColour, shieldRow;
    };
    const Case cases[] = {
        {"nothing active", Make(kModuleWalkman, 50, 50), 40, 25, 10, 0, -1, -1},
        {"movement 50/40", Make(kModuleMovement, 50, 40), 140, 25, 10, 0, -1, -1},
        {"turner 100/100", Make(kModuleTurner, 100, 100), 40, 2525, 10, 0, -1, -1},
        {"battery of power 0", Make(kModuleBattery, 0, 90), 40, 25, 2, 0, -1, -1},
        {"battery of power 30", Make(kModuleBattery, 30, 90), 40, 25, 30, 0, -1, -1},
        {"laser", Make(kModuleLaser, 7, 0, kColourBlue), 40, 25, 10, 7, kColourBlue, -1},
        {"shield", Make(kModuleShield, 7, 0, kColourGreen), 40, 25, 10, 0, -1, kColourGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removal has to undo the effect of the case before: the laser case expects a maximum
        // energy of 10 again right after a battery had made it 30.
        for (u32 slot = 0; slot < CRover::kSlots; ++slot) rover->RemoveModule(slot);
        Fit(c.module);
        EXPECT_FLOAT_EQ(rover->speed, c.speed);
        EXPECT_FLOAT_EQ(rover->turnRate, c.turnRate);
        EXPECT_FLOAT_EQ(rover->maximumEnergy, c.maximumEnergy);
        EXPECT_EQ(rover->laserPower, c.laserPower);
        EXPECT_EQ(rover->laserColour, c.laserColour);
        EXPECT_EQ(rover->shieldRow, c.shieldRow);
    }
}

// Without a generator the call sets the fallback rates 10 and 9. With one, its power is the shield
// rate and nine tenths of it the energy rate: 40 gives 40 and 36.
TEST_F(RoverModulesTest, TheGeneratorSetsBothRechargeRates) {
    rover->ApplyGenerator();
    EXPECT_FLOAT_EQ(rover->shieldRechargeRate, 10);
    EXPECT_FLOAT_EQ(rover->energyRechargeRate, 9);
    Fit(Make(kModuleGenerator, 40));
    EXPECT_FLOAT_EQ(rover->shieldRechargeRate, 40);
    EXPECT_FLOAT_EQ(rover->energyRechargeRate, 36);
    EXPECT_FLOAT_EQ(rover->rechargeFactor, 100);
}

// One module of a type is active at a time, and the one switched on last wins. The first laser
// stays in its slot, inactive, and its power of 2 is replaced by 9, not added to it.
TEST_F(RoverModulesTest, ASecondModuleOfATypeSwitchesTheFirstOff) {
    const u32 first = Fit(Make(kModuleLaser, 2, 0, kColourRed));
    const u32 second = Fit(Make(kModuleLaser, 9, 0, kColourBlue));
    EXPECT_FALSE(rover->slots[first].active);
    EXPECT_TRUE(rover->slots[second].active);
    EXPECT_EQ(rover->slots[first].type, kModuleLaser); // still installed
    EXPECT_EQ(rover->laserPower, 9u);
    EXPECT_EQ(rover->FindActiveModule(kModuleLaser), &rover->slots[second]);
}

// Follows the six screen positions through a series of changes. Positions 1 and 4 start out blank
// and are given to modules in that order; position 0 has the hulk radar as its standard screen.
// The steps build on one another, so the order of the calls matters.
TEST_F(RoverModulesTest, ScreensComeAndGoWithTheirModules) {
    const std::vector<s32> standard = {kScreenHulkRadar, kScreenBlank, kScreenMovement,
                                       kScreenPower,     kScreenBlank, kScreenShield};
    EXPECT_EQ(ScreenKinds(), standard);

    const u32 mapper = Fit(Make(kModuleMapper));
    const u32 finder = Fit(Make(kModuleKV));
    EXPECT_EQ(ScreenKinds(), (std::vector<s32>{kScreenHulkRadar, kScreenMapper, kScreenMovement, kScreenPower,
                                               kScreenBonus, kScreenShield}));
    // The slot's number and its pointer must name the same screen: screenOfSlot holds the
    // position, slots[].screen the object at that position.
    EXPECT_EQ(rover->screenOfSlot[mapper], 1);
    EXPECT_EQ(rover->screenOfSlot[finder], 4);
    EXPECT_EQ(rover->slots[mapper].screen, rover->screens[1]);

    // No blank position left: a second mapper works without a screen.
    const u32 spare = rover->InstallModule(Make(kModuleMapper), -1);
    rover->RemoveModule(mapper);
    rover->ActivateModule(spare);
    EXPECT_EQ(rover->screenOfSlot[spare], 1); // the position the first one gave back

    // This makes position 4 blank again. The radar fitted next still goes to position 0, so it
    // replaces the standard radar there and does not look for a blank.
    rover->RemoveModule(finder);
    const u32 radar = Fit(Make(kModuleRadar));
    CCockpitScreen* radarScreen = rover->screens[0];
    EXPECT_EQ(rover->slots[radar].screen, radarScreen);
    EXPECT_EQ(rover->screenOfSlot[radar], 0);
    rover->DeactivateModule(radar);
    EXPECT_EQ(rover->screens[0]->kind, kScreenHulkRadar); // renewed, not blank
    // Both references have to be cleared together, or the slot would go on naming a screen that
    // has left the cockpit.
    EXPECT_EQ(rover->slots[radar].screen, nullptr);
    EXPECT_EQ(rover->screenOfSlot[radar], -1);
    EXPECT_EQ(ScreenKinds(), (std::vector<s32>{kScreenHulkRadar, kScreenMapper, kScreenMovement, kScreenPower,
                                               kScreenBlank, kScreenShield}));
    EXPECT_EQ(rover->FindScreen(kScreenMapper), rover->screens[1]);
    EXPECT_EQ(rover->FindScreen(kScreenBonus), nullptr);
}

// Positions 1 and 4 are both occupied before the mapper comes. A missing screen must not stop the
// module from becoming active, and switching such a module off must not touch a position it never
// held.
TEST_F(RoverModulesTest, AMapperWithoutABlankPositionGetsNoScreen) {
    Fit(Make(kModuleKV)); // takes position 1
    // The pointer is about to be overwritten, so the old screen is deleted first; otherwise
    // nothing would refer to it any more.
    delete rover->screens[4];
    rover->screens[4] = new CCockpitScreenPower; // the last blank position is taken
    const std::vector<s32> before = ScreenKinds();
    const u32 mapper = Fit(Make(kModuleMapper));
    EXPECT_TRUE(rover->slots[mapper].active);
    EXPECT_EQ(rover->slots[mapper].screen, nullptr);
    EXPECT_EQ(rover->screenOfSlot[mapper], -1);
    EXPECT_EQ(ScreenKinds(), before);
    rover->DeactivateModule(mapper);
    EXPECT_EQ(ScreenKinds(), before);
}

// Flags 1 and 4 of row 4 are set, and the finder must show just those two of its five. In the
// Dranths listed in the loop the same flags stay set, yet the screen must show none.
TEST_F(RoverModulesTest, TheBonusFinderReadsFoundFlagsOnlyForTheBonusDranths) {
    rover->found[4][1] = 1;
    rover->found[4][4] = 1;
    const u32 slot = Fit(Make(kModuleKV));
    auto* finder = static_cast<CCockpitScreenBonus*>(rover->FindScreen(kScreenBonus));
    // An assertion rather than an expectation, because the following lines dereference the
    // pointer.
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(std::vector<bool>(finder->found, finder->found + 5),
              (std::vector<bool>{false, true, false, false, true}));
    for (u32 number : {0u, 21u, 55u, 70u}) {
        SCOPED_TRACE(number);
        game.currentDranthNumber = number;
        // Switching off and on again gives the module a new screen for the changed Dranth number.
        // The earlier finder pointer belongs to the screen that was taken away, so it is looked up
        // again.
        rover->DeactivateModule(slot);
        rover->ActivateModule(slot);
        finder = static_cast<CCockpitScreenBonus*>(rover->FindScreen(kScreenBonus));
        EXPECT_EQ(std::vector<bool>(finder->found, finder->found + 5), std::vector<bool>(5, false));
    }
}

// Each shield is the module's power times the factor for that colour in the shield's row. For a
// red shield of power 12 the factors are 1.4, 1.3, 1.15, 1.15, 1.15 and 1.3, so the first shield
// becomes 16.8. The screen drops the fraction and shows 16. Energy is filled in the same call, to
// the maximum of 10 that holds without a battery.
TEST_F(RoverModulesTest, ResetShieldsFillsByTheShieldsRow) {
    rover->ResetShields(); // without a shield: nothing at all
    EXPECT_FLOAT_EQ(rover->energy, 0);
    EXPECT_FLOAT_EQ(rover->shields[0], 0);

    Fit(Make(kModuleShield, 12, 0, kColourRed));
    rover->ResetShields();
    const f32 expected[6] = {16.8f, 15.6f, 13.8f, 13.8f, 13.8f, 15.6f};
    auto* array = static_cast<CCockpitScreenShield*>(rover->screens[5]);
    for (int c = 0; c < 6; ++c) {
        EXPECT_FLOAT_EQ(rover->shields[c], expected[c]) << c;
        EXPECT_EQ(array->levels[c], static_cast<u32>(expected[c]));
    }
    EXPECT_FLOAT_EQ(rover->energy, 10);
    EXPECT_EQ(static_cast<CCockpitScreenPower*>(rover->screens[3])->level, 5);
}

// A Dranth's negative Power reads as a huge unsigned one, and a save game may hold any:
// the gauges stop at the largest level they can show.
TEST_F(RoverModulesTest, HugePowersFillTheGaugesToTheirLargestLevels) {
    Fit(Make(kModuleShield, 0xFFFFFFFFu, 0, kColourRed));
    Fit(Make(kModuleBattery, 0xFFFFFFFFu, 100));
    auto* shieldScreen = static_cast<CCockpitScreenShield*>(rover->screens[5]);
    auto* powerScreen = static_cast<CCockpitScreenPower*>(rover->screens[3]);
    rover->ResetShields();
    for (int c = 0; c < 6; ++c) EXPECT_EQ(0xFFFFFFFFu, shieldScreen->levels[c]) << c;
    EXPECT_EQ(0x7FFFFFFF, powerScreen->level);

    // An ordinary tick must keep to the same limits as ResetShields, so the levels are compared
    // once more after it.
    rover->Update(dranth, 0.005f);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(0xFFFFFFFFu, shieldScreen->levels[c]) << c;
    EXPECT_EQ(0x7FFFFFFF, powerScreen->level);
}

// The colour -1 cannot serve as a row index, so a neutral row stands in for it. It fills by 1.2,
// giving 12 from power 10, and takes hits at 1.0: a blue shot of strength 2 leaves 10.
TEST_F(RoverModulesTest, AColourlessShieldFillsByTheNeutralRowAndProtects) {
    Fit(Make(kModuleShield, 10, 0, kColourNone));
    rover->ResetShields();
    for (f32 shield : rover->shields) EXPECT_FLOAT_EQ(shield, 12);
    ScriptedRand rand({0});
    CLaserShot shot;
    shot.colour = kColourBlue;
    shot.strength = 2;
    rover->TakeHit(&shot);
    EXPECT_FALSE(rover->dead);
    EXPECT_FLOAT_EQ(rover->shields[kColourBlue], 10);
}

// A hit takes strength times the row's factor from the shield of the shot's colour: a red shot of
// 1.5 costs 1.5 * 2.0 = 3 and leaves 7. Brown spreads over all six: 6 * 1.0 / 6 takes 1 from each.
// The rover dies as soon as the shield that was hit reaches 0, even if the others are full. A
// green shot of 40/3 costs exactly 10 and kills, and levels never go below 0.
TEST_F(RoverModulesTest, HitsDrainTheShieldOfTheirColour) {
    struct Case {
        const char* name;
        bool shielded;
        s32 shotColour;
        f32 strength;
        f32 startLevel;
        bool dies;
        f32 expected[6];
    };
    // A Red shield row: Red 2.0, Orange and Purple 1.5, the rest 0.75, Brown 1.0.
    const Case cases[] = {
        {"no shield module dies at once", false, kColourRed, 0.01f, 0, true, {0, 0, 0, 0, 0, 0}},
        {"own colour takes twice", true, kColourRed, 1.5f, 10, false, {7, 10, 10, 10, 10, 10}},
        {"a neighbour takes one and a half", true, kColourPurple, 2, 10, false, {10, 10, 10, 10, 10, 7}},
        {"a far colour takes three quarters", true, kColourGreen, 4, 10, false, {10, 10, 10, 7, 10, 10}},
        {"emptied shield dies and stays at 0", true, kColourYellow, 20, 10, true, {10, 10, 0, 10, 10, 10}},
        {"exactly empty dies", true, kColourGreen, 40.0f / 3, 10, true, {10, 10, 10, 0, 10, 10}},
        {"brown drains all six by a share", true, kColourBrown, 6, 10, false, {9, 9, 9, 9, 9, 9}},
        {"brown emptying them dies", true, kColourBrown, 60, 10, true, {0, 0, 0, 0, 0, 0}},
        {"an unknown colour acts as brown", true, 9, 12, 10, false, {8, 8, 8, 8, 8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shield module goes in before the levels are written, so that the levels set by hand
        // are the ones the shot meets. The dead flag is cleared as well, because earlier cases
        // kill the rover.
        for (u32 slot = 0; slot < CRover::kSlots; ++slot) rover->RemoveModule(slot);
        if (c.shielded) Fit(Make(kModuleShield, 1, 0, kColourRed));
        for (f32& shield : rover->shields) shield = c.startLevel;
        rover->dead = false;
        ScriptedRand rand({0});
        CLaserShot shot;
        shot.colour = c.shotColour;
        shot.strength = c.strength;
        rover->TakeHit(&shot);
        EXPECT_EQ(rover->dead, c.dies);
        // The flash comes with fatal and harmless hits alike, and also without a shield module.
        EXPECT_FLOAT_EQ(rover->hitFlash, 0.5f);
        EXPECT_EQ(rover->hitFlashColour, GetModuleColour(c.shotColour));
        // Without a shield module the levels mean nothing for the outcome, so they are left
        // unchecked.
        if (c.shielded) {
            for (int i = 0; i < 6; ++i) EXPECT_NEAR(rover->shields[i], c.expected[i], 1e-5) << i;
        }
    }
}

// The first draw, 3, is the number of flashes, and the next three are the positions 1, 4 and 1.
// Position 1 comes up twice and still ends at 1, so a repeated flash is set again and not summed.
// The last 5 in the script stays unused, which the count of four calls confirms.
TEST_F(RoverModulesTest, AHitFlashesTheScreensItDraws) {
    Fit(Make(kModuleShield, 10, 0, kColourRed));
    rover->ResetShields();
    ScriptedRand rand({3, 1, 4, 1, 5});
    CLaserShot shot;
    rover->TakeHit(&shot);
    EXPECT_EQ(rand.Calls(), 4u); // the count, then three positions
    const f32 expected[6] = {0, 1, 0, 0, 1, 0};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(rover->screenFlashes[i], expected[i]) << i;
}

// The freezer's power is both the threshold and the price. Energy equal to it is enough: 10 passes
// and 9.99 does not. A refused Freeze changes neither the saucer nor the energy; a granted one
// takes 12 down to 2 and freezes the saucer for 60.
TEST_F(RoverModulesTest, FreezingNeedsTheFreezersPowerInEnergy) {
    EXPECT_FALSE(rover->CanFreeze());
    Fit(Make(kModuleFreezer, 10));
    rover->energy = 10.0f;
    EXPECT_TRUE(rover->CanFreeze());
    rover->energy = 9.99f;
    EXPECT_FALSE(rover->CanFreeze());
    CSaucer3* saucer = Add(new CSaucer3, CVector3(300, 0, 30));
    rover->Freeze();
    EXPECT_FALSE(saucer->frozen);
    EXPECT_FLOAT_EQ(rover->energy, 9.99f);

    rover->energy = 12;
    rover->Freeze();
    EXPECT_TRUE(saucer->frozen);
    EXPECT_FLOAT_EQ(saucer->freezeTime, 60);
    EXPECT_FLOAT_EQ(rover->energy, 2);
}

// Covers a given slot, the first free one, and the refusals: a taken slot, a number past the last
// slot 5, and a negative number other than -1. Refusals answer -1 and do not raise the change
// event.
TEST_F(RoverModulesTest, InstallingAnswersTheSlotOrMinusOne) {
    EXPECT_EQ(rover->InstallModule(Make(kModuleLaser), 3), 3);
    EXPECT_EQ(rover->InstallModule(Make(kModuleLaser), -1), 0);
    EXPECT_EQ(changes.calls, 2);
    EXPECT_EQ(rover->InstallModule(Make(kModuleLaser), 3), -1);
    EXPECT_EQ(rover->InstallModule(Make(kModuleLaser), 6), -1);
    EXPECT_EQ(rover->InstallModule(Make(kModuleLaser), -7), -1);
    EXPECT_EQ(changes.calls, 2);
    // Slots 0 and 3 are taken, so the four bombs fill 1, 2, 4 and 5 and the next installation
    // finds no room.
    for (int i = 0; i < 4; ++i) rover->InstallModule(Make(kModuleBomb), -1);
    EXPECT_EQ(rover->InstallModule(Make(kModuleLaser), -1), -1);

    // Full: the cargo stays.
    rover->cargo = Make(kModuleTurner, 5, 5);
    const int before = changes.calls;
    EXPECT_EQ(rover->InstallCargoModule(), -1);
    EXPECT_EQ(rover->cargo.type, kModuleTurner);
    EXPECT_EQ(changes.calls, before);

    // Removal answers whether there was something to remove, so the second call on slot 4 and the
    // one on slot 6 both give false. The freed slot is then the one the cargo goes into, and the
    // cargo is emptied so that the module exists once.
    EXPECT_TRUE(rover->RemoveModule(4));
    EXPECT_FALSE(rover->RemoveModule(4));
    EXPECT_FALSE(rover->RemoveModule(6));
    EXPECT_EQ(rover->InstallCargoModule(), 4);
    EXPECT_EQ(rover->slots[4].type, kModuleTurner);
    EXPECT_TRUE(rover->cargo.IsEmpty());
    EXPECT_EQ(rover->InstallCargoModule(), -1); // empty cargo
}

// The active flag is copied from the record, but the screen pointer refers to an object outside
// this cockpit and is dropped. That leaves a module that is active without a screen, so
// ActivateModule must not return early just because the flag is set. Called again, it must not
// take the second blank position either, which is why position 4 is checked.
TEST_F(RoverModulesTest, AnInstalledRecordKeepsItsActiveFlagButNoForeignScreen) {
    CCockpitScreen elsewhere;
    CModule record = Make(kModuleMapper);
    record.active = true;
    record.screen = &elsewhere;
    const s32 slot = rover->InstallModule(record, -1);
    EXPECT_TRUE(rover->slots[slot].active);
    EXPECT_EQ(rover->slots[slot].screen, nullptr);
    rover->ActivateModule(slot); // now it gets a screen of its own
    EXPECT_EQ(rover->slots[slot].screen, rover->screens[1]);
    rover->ActivateModule(slot); // and keeps it
    EXPECT_EQ(ScreenKinds()[4], kScreenBlank);
}

// A movement module of 20/20 adds 20 to the base speed of 40, and the second toggle takes it away.
// Toggling an empty slot or a number past the last slot does nothing.
TEST_F(RoverModulesTest, ToggleSwitchesOnAndOff) {
    const s32 slot = rover->InstallModule(Make(kModuleMovement, 20, 20), -1);
    rover->ToggleModule(slot);
    EXPECT_FLOAT_EQ(rover->speed, 60);
    rover->ToggleModule(slot);
    EXPECT_FLOAT_EQ(rover->speed, 40);
    rover->ToggleModule(5); // empty
    rover->ToggleModule(9);
    EXPECT_FALSE(rover->slots[5].active);
}

// Walks through one whole trip: refused without a target, sent, returned with a module, and at
// last lost. The rover looks along +x, towards the hulk 150 units away.
TEST_F(RoverModulesTest, TheRobotIsSentToTheTargetInRange) {
    rover->Set(CVector3(10, 20, 30), CVector3(11, 20, 30), CVector3(0, 0, 1));
    CHulk* hulk = Add(new CHulk, CVector3(160, 20, 0));
    rover->DeployLootBot(); // nothing in range
    EXPECT_EQ(rover->robotOut, nullptr);

    rover->target = hulk;
    // Set by hand so that the test doesn't depend on the code that finds targets. The moving flag
    // is set too, to show that sending the robot stops the rover.
    rover->targetInRange = true;
    rover->moving = true;
    Fit(Make(kModuleBomb));
    rover->DeployLootBot();
    ASSERT_NE(rover->robotOut, nullptr);
    CLootBot* robot = rover->robotOut;
    EXPECT_EQ(dranth->objects.back(), robot);
    // The destination is 20 above the hulk, which stands at height 0, and home is 5 above the
    // rover's height of 30.
    EXPECT_NEAR(robot->destination.x, 160, 1e-4);
    EXPECT_NEAR(robot->destination.z, 20, 1e-4);
    EXPECT_NEAR(robot->home.z, 35, 1e-4);
    EXPECT_NEAR(PositionOf(robot).x, 10, 1e-4);
    CVector3 forward;
    robot->GetForward(forward);
    EXPECT_NEAR(forward.x, 1, 1e-5); // facing the destination horizontally
    EXPECT_TRUE(robot->bomb);
    EXPECT_FALSE(rover->moving);
    // Stopping the rover also silences two sound channels, and no other sound call may be made on
    // the way.
    const std::vector<SoundCall> stops = {{"StopChannel", -1, -1, 1}, {"StopChannel", -1, -1, 2}};
    EXPECT_EQ(host.sound.calls, stops);

    // The completion hands the module into the cargo.
    robot->module = Make(kModuleECM, 33);
    // Called directly in place of the flight back. The module is moved, not copied: the robot's
    // own record must be empty afterwards, and robotOut is cleared so that the rover no longer
    // refers to the robot.
    robot->completion(robot);
    EXPECT_EQ(rover->cargo.type, kModuleECM);
    EXPECT_EQ(rover->cargo.power, 33u);
    EXPECT_EQ(robot->module.type, kModuleNone);
    EXPECT_EQ(rover->robotOut, nullptr);
    EXPECT_TRUE(rover->robotAboard);

    // A null robot means that it will not come back, so there is none aboard afterwards.
    rover->TakeLootBotModule(nullptr); // lost
    EXPECT_FALSE(rover->robotAboard);
}

// Target and range are both valid here, so the shattered state alone causes the refusal. The
// object count shows that no robot was created and left in the list.
TEST_F(RoverModulesTest, NoRobotIsSentToAHulkAlreadyBreakingApart) {
    CHulk* hulk = Add(new CHulk, CVector3(100, 0, 0));
    hulk->Shatter();
    rover->target = hulk;
    rover->targetInRange = true;
    const std::size_t before = dranth->objects.size();
    rover->DeployLootBot();
    EXPECT_EQ(rover->robotOut, nullptr);
    EXPECT_EQ(dranth->objects.size(), before);
}

} // namespace
