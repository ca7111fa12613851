// The rover's own step: driving in gears with the ground limit and obstacle circles,
// turning, energy and shields, saucer presence, the loot target, the screen rolls, and
// the lift-off and landing sequences. Scenarios run the cockpit's frame (WorldStepper)
// over a flat Dranth (every grid point at 0) with a wall along column 10.
#include "Bonus.h"
#include "CockpitScreens.h"
#include "GameData.h"
#include "Hulk.h"
#include "Rover.h"
#include "graphics/GeometryExpect.h"
#include "support/DranthText.h"
#include "support/FakeWorldHost.h"
#include "support/WorldStepper.h"
#include <algorithm>
#include <stdexcept>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Leaves z out, because obstacle circles lie in the ground plane: the rover rides 25.6 up while a
// hulk may be placed at 0.
f32 Distance2D(const CVector3& a, const CVector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

class RoverTest : public ::testing::Test {
protected:
    RoverTest() : stepper(host) {
        {
            // The script of zeros lives only in this block, for the building of the grid, and
            // keeps the ground flat.
            ScriptedRand flat({0});
            dranth().BuildHeightGrid(DranthText().Column(10, '#').Joined());
        }
        game().rover = new CRover;
        // The rover has to be in the game before the Dranth is entered. The message line is bound
        // last, so that messages sent during this set-up do not show up in a test's expectations.
        game().EnterDranth(1);
        rover().ApplyModules();
        line.lines.clear();
        game().messageCallback.Bind<MessageLine, &MessageLine::Show>(&line);
    }
    CGameData& game() { return host.game; }
    CDranth& dranth() { return game().Dranth(1); }
    CRover& rover() { return *game().rover; }
    // The cast is unchecked and relies on the movement screen being entry 2 of the rover's
    // screens.
    CCockpitScreenMovement& movement() { return *static_cast<CCockpitScreenMovement*>(rover().screens[2]); }
    // The rover at (x, y) on the ground, facing along heading (degrees).
    void Place(f32 x, f32 y, f32 heading) {
        const f64 h = heading * kDegreesToRadiansExact;
        const CVector3 at(x, y, 25.6f);
        // The heading and the forward vector are kept separately, and Update leans the second
        // towards the first. Setting both starts the rover at rest in its direction; with one of
        // them stale it would swing round during the test.
        rover().heading = heading;
        rover().Set(at, at + CVector3(static_cast<f32>(std::cos(h)), static_cast<f32>(std::sin(h)), 0), CVector3(0, 0, 1));
    }
    // The list holds the plain pointer, and so does the test, so the result may be used for as
    // long as the hulk stays in the list.
    CHulk* AddHulk(const CVector3& at) {
        CHulk* hulk = new CHulk;
        hulk->SetPosition(at.x, at.y, at.z);
        dranth().objects.push_back(hulk);
        return hulk;
    }
    // Counts calls by operation. With an empty sound name it takes every call of that operation,
    // which suits StopChannel, where the tests ask for no sound.
    std::size_t Count(const std::string& operation, const std::string& sound = std::string()) {
        return static_cast<std::size_t>(std::count_if(host.sound.calls.begin(), host.sound.calls.end(), [&](const SoundCall& c) {
            return c.operation == operation && (sound.empty() || c.sound == host.SoundHandle(sound));
        }));
    }

    // The host is declared before the stepper because members are built in this order and the
    // stepper's constructor takes the host.
    FakeWorldHost host;
    WorldStepper stepper;
    MessageLine line;
};

TEST_F(RoverTest, DrivingForwardStopsAtTheFootOfAWall) {
    Place(704, 1344, 0);
    stepper.Hold("Key.Forward");
    // At 40 units a second the 460 units to the foot of the wall take about 11.5 s; the rest of
    // the 20 s leaves room for lower gears on the slope and for pushing against the limit.
    stepper.Run(20.0f);
    const CVector3 at = PositionOf(rover());
    // The ground passes 25 at x = 1164.5 on the wall's slope; the rover stays below that.
    EXPECT_GT(at.x, 1150.0f);
    EXPECT_LE(dranth().GetHeightAt(at), 25.0f);
    EXPECT_NEAR(1344.0f, at.y, 0.5f);
    EXPECT_NEAR(dranth().GetHeightAt(at) + 25.6f, at.z, 0.01f);
    // Being blocked by the ground does not end the drive: the flag stays set and the motor loop,
    // started once, goes on until the Stop key.
    EXPECT_TRUE(rover().moving);
    EXPECT_EQ(1u, Count("PlayLooped", "Motor"));
    ASSERT_GT(Count("SetFrequency", "Motor"), 0u);
    EXPECT_EQ((4 + 60) * 128, host.sound.calls[1].frequency) << "level ground: gear 4";
    stepper.ReleaseAll();
    stepper.Hold("Key.Stop");
    stepper.Run(0.1f);
    EXPECT_FALSE(rover().moving);
    EXPECT_EQ(1u, Count("Stop", "Motor"));
    EXPECT_EQ(0, movement().speedStep);
}

// The gears fit 4 minus rise / 0.02, cut towards zero and held between 1 and 8: 0.05 gives 4 - 2 =
// 2, -0.021 gives 5, and 0.019 is still level. Uphill is slower, with 28 units a second in gear 1
// against 56 in gear 8.
TEST_F(RoverTest, TheGearFollowsTheSlopeAhead) {
    const struct {
        f32 rise; // target z - position z
        s32 gear;
    } cases[] = {{0.0f, 4}, {0.05f, 2}, {-0.09f, 8}, {0.5f, 1}, {-0.5f, 8}, {0.019f, 4}, {-0.021f, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rise);
        const CVector3 at(704, 1344, 25.6f);
        rover().Set(at, at + CVector3(1, 0, c.rise), CVector3(0, 0, 1));
        rover().forwardArrow = true;
        rover().Update(&dranth(), 0.005f);
        EXPECT_EQ(c.gear, movement().speedStep);
        // The rover moves along its normalised forward vector, so a slope takes part of the
        // distance out of x: the root is the length of (1, 0, rise). In gear 4 on level ground a
        // step is 40 x 0.005 = 0.2 units.
        EXPECT_NEAR(40.0f * (0.6f + 0.1f * c.gear) * 0.005f / std::sqrt(1 + c.rise * c.rise),
                    PositionOf(rover()).x - at.x, 1e-3f);
    }
}

TEST_F(RoverTest, ALongStepMovesInHalfSecondPiecesEachTestedAgainstTheGround) {
    // Pieces of 20, 20 and 8 units: the second would end above 25 and is refused.
    Place(1130.5f, 1344, 0);
    rover().moving = true;
    rover().Update(&dranth(), 1.2f);
    // The first piece reaches 1150.5. The second would reach 1170.5, past the 1164.5 where the
    // ground exceeds 25, and is dropped on its own. The last piece of 0.2 s starts from 1150.5
    // again and its 8 units fit, giving 1158.5.
    EXPECT_NEAR(1158.5f, PositionOf(rover()).x, 0.01f);
}

// When both keys are held, Stop wins: neither the moving flag nor the screen's forward light
// remains set, and the motor gets a Stop.
TEST_F(RoverTest, HoldingForwardAndStopTogetherLeavesTheRoverStandingAndSilent) {
    Place(704, 1344, 0);
    stepper.Hold("Key.Forward");
    stepper.Hold("Key.Stop");
    stepper.Run(0.5f);
    EXPECT_FALSE(rover().moving);
    EXPECT_NEAR(704.0f, PositionOf(rover()).x, 1e-3f);
    EXPECT_GE(Count("Stop", "Motor"), 1u);
    EXPECT_FALSE(movement().forward);
}

TEST_F(RoverTest, DrivingAtAHulkEndsOnItsCircleAndObliquelySlidesAlongIt) {
    const CVector3 centre(2500, 3000, 0);
    CHulk* hulk = AddHulk(centre);
    // The circle is 278.4 units away, about 7 s at 40 a second, so the rest of the 15 s is spent
    // pushing against it.
    Place(2500 - 400, 3000, 0);
    rover().moving = true;
    stepper.Run(15.0f);
    // Each piece that would cross the hulk's circle (121.6) ends on 122.1; the short
    // pieces after it creep in and are pushed back out, so the rover stays at the circle.
    const f32 standing = Distance2D(PositionOf(rover()), centre);
    EXPECT_GT(standing, 121.6f);
    EXPECT_LT(standing, 122.6f);

    // From 60 to the side, a heading of 5 degrees gains about 35 over the 400 units, so the line
    // passes some 25 beside the centre. It cuts the circle, and the rover has to go round to get
    // past.
    Place(2500 - 400, 3000 - 60, 5);
    f32 closest = 1e9f;
    // The minimum is taken on every frame, because the final position alone would not show a short
    // cut through the circle.
    stepper.Run(25.0f, WorldStepper::kFrame, [&](f32) { closest = std::min(closest, Distance2D(PositionOf(rover()), centre)); });
    EXPECT_GT(closest, 121.6f);
    EXPECT_GT(PositionOf(rover()).x, centre.x + 100) << "slid past the hulk";
    (void)hulk;
}

TEST_F(RoverTest, TurningWrapsTheHeadingAndRunsTheTurnLoop) {
    rover().heading = 179;
    rover().turnRate = 30;
    stepper.Hold("Key.Right");
    stepper.subStep = [&](CDranth& d, f32 s) { rover().Update(&d, s); };
    // 179 + 30 x 0.1 = 182, which wraps to -178. The left turn then takes a full 30 off.
    stepper.Run(0.1f);
    EXPECT_NEAR(-178.0f, rover().heading, 1e-3f);
    EXPECT_TRUE(movement().right);
    // No frame runs between releasing Right and holding Left, so the rover does not see a moment
    // without a turn, and the loop carries on instead of being stopped and started.
    stepper.ReleaseAll();
    stepper.Hold("Key.Left");
    stepper.Run(1.0f);
    EXPECT_NEAR(152.0f, rover().heading, 1e-2f) << "-208 wraps to 152";
    stepper.ReleaseAll();
    stepper.Run(0.1f);
    EXPECT_EQ(1u, Count("PlayLooped", "Turn")) << "one loop across both turns";
    EXPECT_EQ(1u, Count("StopChannel"));
    EXPECT_FALSE(movement().left);
}

// The robot's start silences channel 2, where the turn loop runs: a turn held when the
// robot comes back must start the loop again.
TEST_F(RoverTest, ATurnHeldAfterTheRobotsReturnSoundsAgain) {
    Place(704, 1344, 0);
    // Fifty units away, the hulk is in range and becomes the target during the first run, which
    // the test needs before it can deploy the robot.
    CHulk* hulk = AddHulk(CVector3(754, 1344, 0));
    stepper.subStep = [&](CDranth& d, f32 s) { rover().Update(&d, s); };
    stepper.Hold("Key.Right");
    stepper.Run(0.1f);
    ASSERT_EQ(1u, Count("PlayLooped", "Turn"));
    ASSERT_EQ(hulk, rover().target);
    rover().DeployLootBot();
    ASSERT_NE(nullptr, rover().robotOut);
    EXPECT_EQ(2u, Count("StopChannel")) << "the motor's channel and the loop's";
    stepper.Run(0.1f); // the rover stands while the robot is out
    rover().TakeLootBotModule(rover().robotOut);
    stepper.Run(0.1f);
    EXPECT_EQ(2u, Count("PlayLooped", "Turn"));
}

// Counts the rover's move pieces (each asks for the monolith's bounds) and gives up with an
// exception once there are far more than a guarded loop takes: a loop that never ends
// fails instead of hanging.
class PieceCountingHost : public FakeWorldHost {
public:
    // The count goes up only for the monolith's name, since && skips the increment for other
    // meshes. Lookups for other objects therefore do not use up the limit.
    CBoundingBox MeshBounds(const std::string& name) override {
        if (name == "Monolith" && ++pieces > kGiveUp) throw std::runtime_error("the move never ends");
        return FakeWorldHost::MeshBounds(name);
    }
    static const int kGiveUp = 100000;
    int pieces = 0;
};

// Above 2^23 s, taking half a second off the float that is left may change nothing.
TEST(RoverLongStepTest, AStepTooLongToCountDownInPiecesStillEnds) {
    // At 8388610 neighbouring floats are 1 apart. Taking off 0.5 lands halfway between two of them
    // and rounds to the even one, which is 8388610 again, so a plain countdown would stand still.
    // At 1073741824 the spacing is far wider and 0.5 is lost as well.
    for (f32 seconds : {8388610.0f, 1073741824.0f}) {
        SCOPED_TRACE(seconds);
        PieceCountingHost host;
        CDranth& dranth = host.game.Dranth(1);
        {
            ScriptedRand flat({0});
            dranth.BuildHeightGrid(DranthText().Joined());
        }
        CRover rover;
        rover.Set(CVector3(704, 1344, 25.6f), CVector3(705, 1344, 25.6f), CVector3(0, 0, 1));
        rover.moving = true;
        EXPECT_NO_THROW(rover.Update(&dranth, seconds));
        // The step must also do some moving: an update that simply skipped such long times would
        // end too, but without asking for a single piece.
        EXPECT_GE(host.pieces, 1);
    }
}

TEST_F(RoverTest, ArrowClicksTurnUntilTheirTimersRunOut) {
    rover().heading = 0;
    rover().leftArrow = true;
    // A click turns for as long as its timer runs and not for the whole second: 5 degrees in 0.2 s
    // is 25 degrees a second. The tolerance leaves room for the step in which the timer ends.
    rover().leftArrowTimer = 0.2f;
    stepper.Run(1.0f);
    EXPECT_NEAR(-5.0f, rover().heading, 0.2f);
    EXPECT_FALSE(rover().leftArrow);
}

TEST_F(RoverTest, OnFlatGroundTheRoverRidesAboveItAndLeansToTheHeading) {
    Place(704, 1344, 0);
    // Only the heading changes here, so the forward vector still points along +x and the five
    // seconds show it leaning round to +y.
    rover().heading = 90;
    stepper.Run(5.0f);
    CVector3 forward, up;
    rover().GetForward(forward);
    rover().GetUp(up);
    EXPECT_TRUE(VectorNear(CVector3(0, 1, 0), forward, 0.02f));
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 1), up, 0.02f));
    EXPECT_NEAR(25.6f, PositionOf(rover()).z, 1e-3f);
}

TEST_F(RoverTest, EnergyRechargesByTheGeneratorAndABatteryAndDrivingCostsNone) {
    ASSERT_FLOAT_EQ(10.0f, rover().maximumEnergy);
    ASSERT_FLOAT_EQ(9.0f, rover().energyRechargeRate);
    stepper.Run(10.0f);
    // The generator gives 0.27 a second, which is the rate of 9 x 0.03. After another 10 s of
    // driving the energy is 5.4, and the 30 s after that would add 8.1, so it ends at the maximum
    // of 10.
    EXPECT_NEAR(2.7f, rover().energy, 0.01f);
    Place(704, 1344, 0);
    rover().moving = true;
    stepper.Run(10.0f);
    EXPECT_NEAR(5.4f, rover().energy, 0.01f) << "driving uses none";
    stepper.Run(30.0f);
    EXPECT_FLOAT_EQ(10.0f, rover().energy);

    CModule battery;
    battery.type = kModuleBattery;
    battery.power = 20;
    battery.efficiency = 50;
    rover().InstallModule(battery, 0);
    rover().ActivateModule(0);
    rover().energy = 0;
    stepper.Run(0.5f);
    // The battery raises the rate to 27 a second, so half a second gives 13.5. Another second
    // would pass 40 and is held at 20.
    EXPECT_NEAR(13.5f, rover().energy, 0.05f) << "50 x 20 x 9 x 100 x 0.00003 a second";
    stepper.Run(1.0f);
    EXPECT_FLOAT_EQ(20.0f, rover().energy) << "the Battery's Power is the maximum";
}

TEST_F(RoverTest, AShieldRechargesUpToItsCapPerColour) {
    CModule shield;
    shield.type = kModuleShield;
    shield.power = 10;
    shield.colour = kColourRed;
    rover().InstallModule(shield, 0);
    rover().ActivateModule(0);
    // Starting from empty shows that each colour is filled up to its own cap, and the 60 s are
    // long enough to reach the highest one, 14.
    for (f32& level : rover().shields) level = 0;
    stepper.Run(60.0f);
    // Power x (1 + 0.2 T[Red][c]): the same colour 2.0, neighbours 1.5, others 0.75.
    const f32 caps[6] = {14, 13, 11.5f, 11.5f, 11.5f, 13};
    CCockpitScreenShield* screen = static_cast<CCockpitScreenShield*>(rover().screens[5]);
    for (u32 c = 0; c < 6; ++c) {
        EXPECT_FLOAT_EQ(caps[c], rover().shields[c]) << c;
        // The screen shows whole numbers with the fraction cut off, so a level of 11.5 reads 11.
        EXPECT_EQ(static_cast<u32>(caps[c]), screen->levels[c]) << c;
    }
    // A shield without a valid colour reads the neutral row.
    rover().slots[0].colour = kColourNone;
    stepper.Run(0.1f);
    // The cap also works downwards. The level was 14; the neutral row's factor of 1.0 allows 10 x
    // (1 + 0.2) = 12, and the surplus is gone after a tenth of a second.
    EXPECT_FLOAT_EQ(12.0f, rover().shields[0]);
}

TEST_F(RoverTest, TheAllClearComesOnceAfterTheLastSaucerAndNeverInTheArena) {
    for (u32 mode : {kModeClassic, kModeSaucerArena}) {
        SCOPED_TRACE(mode);
        line.lines.clear();
        game().gameMode = mode;
        // A plain object with the saucer's kind is enough, because the rover looks for the kind in
        // the Dranth's list.
        CGameObject* saucer = new CGameObject;
        saucer->kind = kKindSaucer;
        dranth().objects.push_back(saucer);
        rover().Update(&dranth(), 0.005f);
        EXPECT_TRUE(rover().saucersPresent);
        // The pointer has to leave the list before the delete, or the next Update would walk over
        // a freed object.
        dranth().objects.remove(saucer);
        delete saucer;
        // Three updates, so that a message repeated on every step without saucers would show up as
        // extra lines.
        for (int i = 0; i < 3; ++i) rover().Update(&dranth(), 0.005f);
        EXPECT_FALSE(rover().saucersPresent);
        EXPECT_EQ(mode == kModeClassic ? std::vector<std::string>{"ALL CLEAR. NO MORE SAUCERS DETECTED."}
                                       : std::vector<std::string>{},
                  line.lines);
    }
}

TEST_F(RoverTest, TheGuardianTimerRunsOnlyWhileNothingElseDoes) {
    const struct {
        bool landing, liftingOff, saucers;
        f32 left;
    } cases[] = {{false, false, false, 59.0f}, {true, false, false, 60.0f}, {false, false, true, 60.0f}};
    for (const auto& c : cases) {
        rover().guardianTimer = 60;
        rover().landing = c.landing;
        rover().liftingOff = c.liftingOff;
        rover().saucersPresent = c.saucers;
        CGameObject* saucer = nullptr;
        // Setting the flag alone would not last: Update works out saucersPresent from the list, so
        // the list needs a saucer in it.
        if (c.saucers) {
            saucer = new CGameObject;
            saucer->kind = kKindSaucer;
            dranth().objects.push_back(saucer);
        }
        rover().Update(&dranth(), 1.0f);
        EXPECT_FLOAT_EQ(c.left, rover().guardianTimer);
        if (saucer) {
            dranth().objects.remove(saucer);
            delete saucer;
        }
    }
    rover().landing = false;
    rover().saucersPresent = false;
    rover().guardianTimer = 0.5f;
    rover().Update(&dranth(), 1.0f);
    // The step is longer than the time left, and the timer stops at 0 instead of going to -0.5.
    EXPECT_FLOAT_EQ(0.0f, rover().guardianTimer);
}

// During the break the hit flash still fades, from 1.0 to 0.5 in half a second. The guardian timer
// keeps its 60, and the rover stays in place although its moving flag is set.
TEST_F(RoverTest, TheArenaWaveBreakHoldsEverythingButTheDisplays) {
    game().gameMode = kModeSaucerArena;
    game().waveBreak = true;
    rover().hitFlash = 1.0f;
    rover().moving = true;
    Place(704, 1344, 0);
    rover().Update(&dranth(), 0.5f);
    EXPECT_FLOAT_EQ(0.5f, rover().hitFlash);
    EXPECT_FLOAT_EQ(60.0f, rover().guardianTimer);
    EXPECT_NEAR(704.0f, PositionOf(rover()).x, 1e-4f);
}

TEST_F(RoverTest, TheTargetIsTheNearestHulkOrMonolithInRangeButNoShatteringHulk) {
    Place(2000, 2000, 0);
    // The distances bracket the range: a hulk 170 away is still a target, and the same hulk moved
    // to 190 is not. The one placed 100 away takes over as the nearer.
    CHulk* distant = AddHulk(CVector3(2170, 2000, 25.6f));
    rover().Update(&dranth(), 0.005f);
    EXPECT_EQ(distant, rover().target);
    EXPECT_TRUE(rover().targetInRange);
    CHulk* closer = AddHulk(CVector3(2000, 2100, 25.6f));
    rover().Update(&dranth(), 0.005f);
    EXPECT_EQ(closer, rover().target);
    // A shattered hulk stays in the list but is passed over, so the target goes back to the one
    // farther away.
    closer->shattered = true;
    rover().Update(&dranth(), 0.005f);
    EXPECT_EQ(distant, rover().target);
    distant->SetPosition(2190, 2000, 25.6f);
    distant->shattered = false;
    rover().Update(&dranth(), 0.005f);
    EXPECT_EQ(nullptr, rover().target);
    EXPECT_FALSE(rover().targetInRange);
    CMonolith* monolith = new CMonolith;
    // About 112 units away, and nearer than the intact hulk at 190, which is out of range.
    monolith->SetPosition(1900, 1950, 25.6f);
    dranth().objects.push_back(monolith);
    rover().Update(&dranth(), 0.005f);
    EXPECT_EQ(monolith, rover().target);
}

TEST_F(RoverTest, LiftOffIsRefusedWhileSaucersAreOutTheRobotIsOutOrALiftIsRunning) {
    rover().saucersPresent = true;
    rover().LiftOff();
    EXPECT_FALSE(rover().liftingOff);
    rover().saucersPresent = false;
    rover().landing = true;
    rover().LiftOff();
    EXPECT_FALSE(rover().liftingOff);
    rover().landing = false;
    rover().LiftOff();
    // The second call meets a lift-off already running and has no effect, which the single LiftOff
    // sound below confirms.
    rover().LiftOff();
    EXPECT_TRUE(rover().liftingOff);
    EXPECT_EQ(1u, Count("Play", "LiftOff"));
}

TEST_F(RoverTest, ALiftOffClimbsForFiveSecondsAndAsksForTheShipOnce) {
    Place(704, 1344, 30);
    CModule walkman;
    walkman.type = kModuleWalkman;
    rover().InstallModule(walkman, 0);
    rover().ActivateModule(0);
    rover().moving = true;
    rover().LiftOff();
    EXPECT_FALSE(rover().moving);
    EXPECT_TRUE(rover().shutdownRolling);
    // The Dranth's saved place is compared before any step has run, so it is the spot on the
    // ground where the rover left and not a point of the climb.
    EXPECT_TRUE(VectorNear(PositionOf(rover()), dranth().savedPosition));
    EXPECT_FLOAT_EQ(30.0f, dranth().savedHeading);
    f32 requestTime = -1, heightThen = 0;
    stepper.Run(6.0f, WorldStepper::kFrame, [&](f32 elapsed) {
        // Keeps the time and height of the first request only. The run goes on to 6 s, so a
        // request repeated after the fifth second would show up in the list below.
        if (requestTime < 0 && !host.StateRequests().empty()) {
            requestTime = elapsed;
            heightThen = PositionOf(rover()).z;
        }
    });
    EXPECT_EQ((std::vector<std::string>{"GSShip"}), host.StateRequests());
    EXPECT_NEAR(5.0f, requestTime, 0.03f);
    EXPECT_FALSE(rover().liftingOff);
    EXPECT_EQ(1u, Count("Play", "Shutter.Close"));
    // About 727 units of climb at 200 steps a second.
    EXPECT_GT(heightThen, 600.0f);
    // The next line reads the first entry, which an empty list does not have.
    ASSERT_FALSE(host.music.volumes.empty());
    EXPECT_EQ(100, host.music.volumes.front());
    EXPECT_GE(std::count(host.log.begin(), host.log.end(), "Music.Stop"), 1);
}

TEST_F(RoverTest, AfterTheGoalTheLiftOffAsksForTheFinale) {
    // Lift-off runs the same way, but the flag changes the request: the ship state is asked for
    // with the Extro argument.
    game().goalReached = true;
    rover().LiftOff();
    stepper.Run(5.5f);
    EXPECT_EQ((std::vector<std::string>{"GSShip( Extro=1 )"}), host.StateRequests());
}

TEST_F(RoverTest, LandingDescendsForFiveSecondsOntoTheRideHeight) {
    Place(704, 1344, 0);
    // The landing is started by its flag and a timer at 0. The rover was placed on the ground, yet
    // it is well above it midway, so the height during a landing comes from the sequence and not
    // from where the rover stood.
    rover().landing = true;
    rover().liftTimer = 0;
    stepper.Run(2.5f);
    EXPECT_TRUE(rover().landing);
    const f32 midway = PositionOf(rover()).z - 25.6f;
    EXPECT_GT(midway, 1.0f);
    EXPECT_LT(midway, 99.0f);
    // Together with the first 2.5 s this makes 5.1 s, just past the end, where the timer has been
    // set back to 0.
    stepper.Run(2.6f);
    EXPECT_FALSE(rover().landing);
    EXPECT_NEAR(25.6f, PositionOf(rover()).z, 1e-3f);
    EXPECT_FLOAT_EQ(0.0f, rover().liftTimer);
}

TEST_F(RoverTest, TheScreensRollIntoViewOneAfterAnother) {
    rover().startupRolling = true;
    rover().startupFlag = true;
    rover().rollTimer = 0;
    for (f32& offset : rover().rollOffsets) offset = 0;
    stepper.subStep = [&](CDranth& d, f32 s) { rover().Update(&d, s); };
    // A quarter of a second after position 0 began its own roll it is already slower than 320,
    // while position 3 has not had its turn yet.
    stepper.Run(2.25f, 0.005f);
    // Position 0 started its roll at 2.0; the others still move at 320 a second.
    EXPECT_NEAR(80.0f, rover().rollOffsets[3], 2.0f);
    EXPECT_LT(rover().rollSpeeds[0], 320.0f);
    // This brings the time to 5.05 s, just after the start-up ends at 5.0, so both flags must be
    // down.
    stepper.Run(2.8f, 0.005f);
    EXPECT_FALSE(rover().startupRolling);
    EXPECT_FALSE(rover().startupFlag);
    // Position 5 starts at 4.5 and is cut off at 5.0; the drawing ignores the offsets
    // once the start-up has ended.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(0.0f, rover().rollOffsets[i]) << i;
}

} // namespace
