// The loot robot: out to the target, a second of work, the half turn and home with the
// module; and every way of losing it on the way.
#include "Bonus.h"
#include "Explosion.h"
#include "Hulk.h"
#include "LootBot.h"
#include "PlayingDranth.h"

namespace {

// Flies the loot robot through whole trips in a running world. Send gives the rover a target and
// deploys the robot, the world is then stepped in slices of 0.005 s, and the outcome is read from
// the rover (robotOut, robotAboard, cargo), the target, the messages and the sounds. The robot
// leaves the rover's hands first and the world's object list one step later, so tests step once
// more before they look for it there. Tests with several rounds share one rover and must restore
// it and the world between rounds.
class LootBotTest : public PlayingDranth {
protected:
    LootBotTest() {
        rover->Set(CVector3(0, 0, 10), CVector3(1, 0, 10), CVector3(0, 0, 1));
        CModule bomb;
        bomb.type = kModuleBomb;
        // The slot is kept because the bomb has to be switched on by slot number before a deploy
        // that is to carry it.
        bombSlot = static_cast<u32>(rover->InstallModule(bomb, -1));
    }
    // The heights at both ends are 10 + 5 = 15 and -5 + 20 = 15, so the flight time depends on x
    // alone: 150 units at 20 a second take 7.5 s.
    CHulk* HulkCarrying(u32 moduleType, u32 power = 42, const CVector3& at = CVector3(150, 0, -5)) {
        // 20 above the hulk is as high as 5 above the rover: a level leg of 150 units.
        CHulk* hulk = Add(new CHulk, at);
        hulk->module.type = moduleType;
        hulk->module.power = power;
        return hulk;
    }
    // The bomb is activated before the deploy, since the robot is expected to carry its bomb flag
    // as soon as it is out. The returned pointer is the rover's own robotOut; the robot is removed
    // from the world after its trip, so the pointer must not be used beyond that.
    CLootBot* Send(CGameObject* target, bool withBomb = false) {
        if (withBomb) rover->ActivateModule(bombSlot);
        rover->target = target;
        rover->targetInRange = true;
        rover->DeployLootBot();
        EXPECT_NE(rover->robotOut, nullptr);
        return rover->robotOut;
    }
    // Steps the world until the robot is no longer out (or the time runs out); answers the
    // seconds it took.
    f32 RunUntilBack(f32 limit = 60) {
        f32 t = 0;
        // The limit keeps a robot that never returns from hanging the test. Callers notice that
        // case because robotOut is still set or the time is wrong.
        while (rover->robotOut && t < limit) {
            dranth->Update(0.005f);
            t += 0.005f;
        }
        return t;
    }
    // Asks the world's object list and not the rover, whose robotOut is already null while the
    // finished robot still waits to be removed.
    bool HasRobot() const { return !OfKind(kKindLootBot).empty(); }
    u32 bombSlot = 0;
};

TEST_F(LootBotTest, FetchesTheModuleAndTheHulkBreaksApart) {
    CHulk* hulk = HulkCarrying(kModuleTurner, 77);
    CLootBot* robot = Send(hulk);

    // Out: 150 units at 20 u/s from home (5 above the rover) to 20 above the hulk.
    f32 t = 0;
    while (robot->state == CLootBot::kFlyOut) {
        dranth->Update(0.005f);
        t += 0.005f;
    }
    EXPECT_NEAR(t, 7.5f, 0.02f);
    EXPECT_NEAR(PositionOf(robot).x, 150, 1e-3);
    EXPECT_NEAR(PositionOf(robot).z, 15, 1e-3);
    EXPECT_FALSE(hulk->shattered);

    while (robot->state == CLootBot::kWork) {
        dranth->Update(0.005f);
        // The time runs on from the first leg, so the second of work ends at 7.5 + 1 = 8.5.
        t += 0.005f;
    }
    EXPECT_NEAR(t, 8.5f, 0.02f);
    EXPECT_TRUE(hulk->shattered);
    EXPECT_EQ(robot->module.power, 77u);
    EXPECT_EQ(hulk->module.type, kModuleTurner); // the hulk keeps its own record

    t += RunUntilBack();
    EXPECT_EQ(rover->robotOut, nullptr);
    // Way out, work, half turn and way back add up to 17 s.
    EXPECT_NEAR(t, 7.5f + 1 + 1 + 7.5f, 0.05f);
    EXPECT_EQ(rover->cargo.type, kModuleTurner);
    EXPECT_EQ(rover->cargo.power, 77u);
    EXPECT_TRUE(rover->robotAboard);
    // One more world step takes the finished robot out of the object list.
    dranth->Update(0.005f);
    EXPECT_FALSE(HasRobot());
    EXPECT_TRUE(OfKind(kKindHulk).empty()); // gone three seconds after the shatter
}

TEST_F(LootBotTest, TheHalfTurnTakesOneSecondExactly) {
    CLootBot* robot = Send(HulkCarrying(kModuleTurner));
    robot->Recall();
    CVector3 before, after;
    robot->GetForward(before);
    for (int i = 0; i < 3; ++i) robot->Update(dranth, 0.3f);
    robot->Update(dranth, 0.3f); // only 0.1 of it is turned
    robot->GetForward(after);
    EXPECT_EQ(robot->state, CLootBot::kFlyBack);
    // Half a turn about the vertical reverses x and y of the forward direction, whichever way the
    // robot turns.
    EXPECT_NEAR(after.x, -before.x, 1e-4);
    EXPECT_NEAR(after.y, -before.y, 1e-4);
}

TEST_F(LootBotTest, ALargeStepEndsALegAtItsEndPoint) {
    CLootBot* robot = Send(HulkCarrying(kModuleTurner));
    robot->Update(dranth, 1.0f);
    // One second at 20 units a second.
    EXPECT_NEAR(PositionOf(robot).x, 20, 1e-4);
    // A hundred seconds would carry the robot 2000 units, but it stops at 150. The rest of the
    // step is not spent on the next state, otherwise the one second of work would be over as well.
    robot->Update(dranth, 100.0f);
    const CVector3 at = PositionOf(robot);
    EXPECT_NEAR(at.x, 150, 1e-4);
    EXPECT_NEAR(at.z, 15, 1e-4);
    EXPECT_EQ(robot->state, CLootBot::kWork);
}

TEST_F(LootBotTest, GuardiansAndFrogsDestroyTheRobot) {
    for (u32 type : {kModuleDefender, kModuleFrog}) {
        SCOPED_TRACE(type);
        // The round before ended with the robot lost, so it is put back aboard for the next
        // deploy.
        rover->robotAboard = true;
        CHulk* hulk = HulkCarrying(type);
        Send(hulk);
        RunUntilBack();
        EXPECT_EQ(rover->robotOut, nullptr);
        EXPECT_FALSE(rover->robotAboard);
        EXPECT_TRUE(rover->cargo.IsEmpty());
        EXPECT_FALSE(hulk->shattered);
        EXPECT_EQ(messages, (std::vector<std::string>{"KARVEX ROBOT DEPLOYED", "KARVEX ROBOT DESTROYED"}));
        EXPECT_EQ(Sounds(true), std::vector<std::string>{"Explosion.Ground"});
        messages.clear();
        dranth->Update(0.005f);
        EXPECT_FALSE(HasRobot());
        EXPECT_EQ(OfKind(kKindExplosion).size(), 1u);
        // Empties the world for the next round, so that its explosion count starts from none. The
        // rover is used again and must be entered twice, in the object list and as the world's
        // rover.
        dranth->ClearObjects();
        dranth->objects.push_back(rover);
        dranth->rover = rover;
    }
}

TEST_F(LootBotTest, ABombDestroysTheHulkAndTheRobotOnArrival) {
    for (u32 type : {kModuleBase, kModuleLaser}) {
        SCOPED_TRACE(type);
        // The rover's own step put it on its ride height in the round before: back to 10.
        rover->Set(CVector3(0, 0, 10), CVector3(1, 0, 10), CVector3(0, 0, 1));
        rover->robotAboard = true;
        // The round with the base sets this flag, and the laser round after it expects it unset.
        game.goalReached = false;
        CHulk* hulk = HulkCarrying(type);
        CLootBot* robot = Send(hulk, true);
        EXPECT_TRUE(robot->bomb);
        f32 t = RunUntilBack();
        EXPECT_NEAR(t, 7.5f, 0.02f); // no work, no return
        EXPECT_FALSE(rover->robotAboard);
        EXPECT_TRUE(hulk->shattered);
        EXPECT_TRUE(rover->cargo.IsEmpty());
        ASSERT_EQ(OfKind(kKindExplosion).size(), 1u);
        EXPECT_NEAR(PositionOf(OfKind(kKindExplosion)[0]).z, 15, 1e-3); // where the robot was
        EXPECT_EQ(game.goalReached, type == kModuleBase);
        // A destroyed laser hulk adds no message of its own, so the last one is still that of its
        // deploy.
        EXPECT_EQ(messages.back(), type == kModuleBase ? "ALIEN BASE DESTROYED" : "KARVEX ROBOT DEPLOYED");
        dranth->ClearObjects();
        dranth->objects.push_back(rover);
        dranth->rover = rover;
    }
}

TEST_F(LootBotTest, TheMonolithSwallowsTheRobotWithOrWithoutMusic) {
    for (bool music : {true, false}) {
        SCOPED_TRACE(music);
        // Whether music plays decides only the message and the sound; the robot is lost either
        // way, and without an explosion.
        host.music.playing = music;
        rover->robotAboard = true;
        CMonolith* monolith = Add(new CMonolith, CVector3(100, 0, 10));
        Send(monolith);
        RunUntilBack();
        EXPECT_FALSE(rover->robotAboard);
        dranth->Update(0.005f);
        EXPECT_FALSE(HasRobot());
        EXPECT_FALSE(monolith->dead);
        EXPECT_TRUE(OfKind(kKindExplosion).empty());
        EXPECT_EQ(messages.back(), music ? "KARVEX ROBOT ESCAPED INTO HIGHER SPHERES" : "KARVEX ROBOT DISINTEGRATED");
        EXPECT_EQ(Sounds(true), std::vector<std::string>{music ? "Teleport" : "Dissolve"});
        dranth->ClearObjects();
        dranth->objects.push_back(rover);
        dranth->rover = rover;
    }
}

TEST_F(LootBotTest, ARecallOnTheWayOutBringsTheRobotHomeEmpty) {
    CHulk* hulk = HulkCarrying(kModuleTurner);
    CLootBot* robot = Send(hulk);
    for (int i = 0; i < 600; ++i) dranth->Update(0.005f); // 3 s out: 60 units
    const CVector3 turnedAt = PositionOf(robot);
    robot->Recall();
    // A recall moves the end of the leg to where the robot is. The way back is therefore the 60
    // units already flown, 3 s, after one second of turning.
    EXPECT_NEAR(robot->destination.x, turnedAt.x, 1e-4);
    const f32 t = RunUntilBack();
    EXPECT_NEAR(t, 1 + 3, 0.05f);
    EXPECT_TRUE(rover->robotAboard);
    EXPECT_TRUE(rover->cargo.IsEmpty());
    EXPECT_FALSE(hulk->shattered);
    // The next step removes the robot from the world, so the pointer is dropped first.
    robot = nullptr;
    dranth->Update(0.005f);
    EXPECT_FALSE(HasRobot());
}

TEST_F(LootBotTest, ATargetThatIsGoneOrBreakingApartSendsTheRobotHomeEmpty) {
    // The robot arrives after 7.5 s and works until 8.5 s. A delay of 2 s thus falls on the way
    // out and one of 7.8 s into the work.
    struct Case {
        const char* name;
        f32 after; // seconds after the deploy
        bool removeTarget; // otherwise the target starts to shatter by another hand
    } cases[] = {
        {"shattered while the robot flies out", 2, false},
        {"shattered while the robot works", 7.8f, false},
        {"gone while the robot flies out", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rover->robotAboard = true;
        CHulk* hulk = HulkCarrying(kModuleTurner);
        Send(hulk);
        for (f32 t = 0; t < c.after; t += 0.005f) dranth->Update(0.005f);
        if (c.removeTarget)
            hulk->dead = true;
        else
            hulk->Shatter();
        RunUntilBack();
        EXPECT_EQ(rover->robotOut, nullptr);
        // Unlike the bomb, the guardians and the monolith, a lost target costs only the cargo: the
        // robot itself comes home.
        EXPECT_TRUE(rover->robotAboard);
        EXPECT_TRUE(rover->cargo.IsEmpty());
        dranth->ClearObjects();
        dranth->objects.push_back(rover);
        dranth->rover = rover;
    }
}

} // namespace
