// The Dranth's step: the list walk that sees objects appended during it, removal of the
// dead (the rover is never deleted), laser hits on the ground and on every kind of object,
// and the pickup of bonus items.
#include "Bonus.h"
#include "CockpitScreens.h"
#include "Explosion.h"
#include "Hulk.h"
#include "LaserShot.h"
#include "LootBot.h"
#include "PlayingDranth.h"
#include "Saucer.h"
#include "ScoresAndNames.h"

namespace {

// Counts its updates and its deletion; the first update of a parent appends a child.
struct Counter : CGameObject {
    struct Tally {
        int updates = 0;
        int deleted = 0;
    };
    Counter(Tally* tally, bool spawns = false, bool diesInUpdate = false)
        : tally(tally), spawns(spawns), diesInUpdate(diesInUpdate) {}
    ~Counter() override { ++tally->deleted; }
    void Update(CDranth* dranth, f32) override {
        ++tally->updates;
        if (spawns) {
            spawns = false;
            dranth->objects.push_back(new Counter(tally));
        }
        if (diesInUpdate) dead = true;
    }
    Tally* tally;
    bool spawns, diesInUpdate;
};

using Names = std::vector<std::string>;

class DranthUpdateTest : public PlayingDranth {
protected:
    // A shot from..to as the shot's last move (its update already ran).
    CLaserShot* Shot(const CVector3& from, const CVector3& to, bool hostile, f32 strength = 2.0f, s32 colour = 0) {
        CLaserShot* shot = new CLaserShot;
        shot->Set(to, to + (to - from), CVector3(0, 0, 1));
        shot->previousPosition = from;
        shot->hostile = hostile;
        shot->strength = strength;
        shot->colour = colour;
        dranth->objects.push_back(shot);
        return shot;
    }
    std::vector<CExplosion*> Explosions() const {
        std::vector<CExplosion*> found;
        for (CGameObject* object : OfKind(kKindExplosion)) found.push_back(static_cast<CExplosion*>(object));
        return found;
    }
};

TEST_F(DranthUpdateTest, AppendedObjectsAreUpdatedInTheSamePassAndTheDeadAreDeletedOnce) {
    Counter::Tally tally;
    Add(new Counter(&tally, true));
    Counter* doomed = Add(new Counter(&tally, false, true));
    dranth->Update(0.005f);
    EXPECT_EQ(tally.updates, 3); // parent, doomed, and the child appended by the parent
    EXPECT_EQ(tally.deleted, 0); // an object dying in its own update leaves in the next step
    EXPECT_TRUE(doomed->dead);
    dranth->Update(0.005f);
    EXPECT_EQ(tally.updates, 5);
    EXPECT_EQ(tally.deleted, 1);
    EXPECT_EQ(dranth->objects.size(), 3u); // rover, parent, child
    dranth->Update(0.005f);
    EXPECT_EQ(tally.deleted, 1);
    dranth->ClearObjects(); // while the tally still lives
    EXPECT_EQ(tally.deleted, 3);
}

TEST_F(DranthUpdateTest, ADeadRoverLeavesTheListWithoutBeingDeleted) {
    rover->dead = true;
    dranth->Update(0.005f);
    EXPECT_TRUE(OfKind(kKindRover).empty());
    EXPECT_EQ(game.rover, rover); // still the game's, still alive
    EXPECT_TRUE(rover->dead);
    dranth->Update(0.005f);
    EXPECT_EQ(host.StateRequests(), Names{"GSGameOver"}); // once
}

TEST_F(DranthUpdateTest, RemovingTheTargetClearsTheRoversTargetInTheSameStep) {
    CHulk* hulk = Add(new CHulk, CVector3(100, 0, 0));
    rover->target = hulk;
    rover->targetInRange = true;
    hulk->dead = true;
    dranth->Update(0.005f);
    EXPECT_EQ(rover->target, nullptr);
    EXPECT_FALSE(rover->targetInRange);

    // The rover's own step chooses its target afresh: the kept one stands in its range.
    CHulk* other = Add(new CHulk, CVector3(200, 0, 0));
    CHulk* kept = Add(new CHulk, CVector3(150, 0, 0));
    rover->target = kept;
    rover->targetInRange = true;
    other->dead = true;
    dranth->Update(0.005f);
    EXPECT_EQ(rover->target, kept);
    EXPECT_TRUE(rover->targetInRange);
}

TEST_F(DranthUpdateTest, ShotsPassThroughTheirOwnSide) {
    CSaucer3* saucer = Add(new CSaucer3, CVector3(100, 0, 0));
    saucer->energy = 100;
    CLaserShot* playerThroughRover = Shot(CVector3(-20, 0, 0), CVector3(20, 0, 0), false);
    CLaserShot* hostileThroughSaucer = Shot(CVector3(80, 0, 0), CVector3(120, 0, 0), true);
    CLaserShot* hostileThroughShot = Shot(CVector3(-1, 50, 0), CVector3(1, 50, 0), true);
    Shot(CVector3(0, 49, -5), CVector3(0, 51, 5), true); // crosses the shot above
    EXPECT_FALSE(dranth->CheckLaserHits(playerThroughRover));
    EXPECT_FALSE(dranth->CheckLaserHits(hostileThroughSaucer));
    EXPECT_FALSE(dranth->CheckLaserHits(hostileThroughShot));
    EXPECT_FALSE(playerThroughRover->dead);
    EXPECT_FLOAT_EQ(saucer->energy, 100);
    EXPECT_TRUE(Explosions().empty());
}

TEST_F(DranthUpdateTest, TheNearerOfTwoObjectsOnTheShotsPathIsHit) {
    CSaucer3* farSaucer = Add(new CSaucer3, CVector3(150, 0, 0));
    CSaucer3* nearSaucer = Add(new CSaucer3, CVector3(100, 0, 0));
    farSaucer->energy = nearSaucer->energy = 10;
    CLaserShot* shot = Shot(CVector3(50, 0, 0), CVector3(200, 0, 0), false, 3.0f);
    EXPECT_TRUE(dranth->CheckLaserHits(shot));
    EXPECT_TRUE(shot->dead);
    EXPECT_FLOAT_EQ(nearSaucer->energy, 7);
    EXPECT_FLOAT_EQ(farSaucer->energy, 10);
    // The hit point is where the shot enters the near saucer's mesh (its box mesh).
    ASSERT_EQ(Explosions().size(), 1u);
    const CVector3 at = PositionOf(Explosions()[0]);
    EXPECT_NEAR(at.x, 88, 1e-3);
    EXPECT_NEAR(at.y, 0, 1e-3);
}

TEST_F(DranthUpdateTest, AShotThatDidNotMoveHitsNothingEvenInsideABox) {
    CSaucer3* saucer = Add(new CSaucer3, CVector3(100, 0, 0));
    CLaserShot* shot = Shot(CVector3(100, 0, 0), CVector3(100, 0, 0), false);
    EXPECT_FALSE(dranth->CheckLaserHits(shot));
    EXPECT_FALSE(saucer->dead);
}

TEST_F(DranthUpdateTest, AnObjectEndingShortOfTheMoveIsNotHit) {
    Add(new CSaucer3, CVector3(100, 0, 0)); // box from x 88
    CLaserShot* shot = Shot(CVector3(0, 0, 0), CVector3(87, 0, 0), false);
    EXPECT_FALSE(dranth->CheckLaserHits(shot));
}

TEST_F(DranthUpdateTest, TheCollisionMeshDecidesWithinTheBox) {
    // A bonus item's box is grown by 2.5 a side around its mesh.
    CBonus* bonus = Add(new CBonus, CVector3(100, 0, 0));
    CLaserShot* besideMesh = Shot(CVector3(100, -20, 11.5f), CVector3(100, 20, 11.5f), false);
    EXPECT_FALSE(dranth->CheckLaserHits(besideMesh));
    CLaserShot* intoMesh = Shot(CVector3(100, -20, 5), CVector3(100, 20, 5), false);
    EXPECT_TRUE(dranth->CheckLaserHits(intoMesh));
    EXPECT_FALSE(bonus->dead); // a bonus item only swallows the shot
}

struct HitCase {
    const char* name;
    u32 particles;
    u32 colour;
    bool atBoxCentre; // otherwise at the hit point
};

void ExpectExplosion(const std::vector<CExplosion*>& explosions, const HitCase& expected, const CVector3& hitPoint,
                     const CVector3& boxCentre) {
    ASSERT_EQ(explosions.size(), 1u);
    CExplosion* explosion = explosions[0];
    EXPECT_EQ(explosion->debris->particles.size(), expected.particles);
    EXPECT_FLOAT_EQ(explosion->lifetime, 5.0f);
    const CVector3 expectedAt = expected.atBoxCentre ? boxCentre : hitPoint;
    const CVector3 at = PositionOf(explosion);
    EXPECT_NEAR(at.x, expectedAt.x, 1e-3);
    EXPECT_NEAR(at.y, expectedAt.y, 1e-3);
    EXPECT_NEAR(at.z, expectedAt.z, 1e-3);
    EXPECT_NEAR(explosion->debris->centre.x, expectedAt.x, 1e-3);
    if (expected.particles > 0) {
        // Each particle's colour is the base colour scaled by 80 to 119 percent: the
        // alpha stays and each channel is at least 80 percent of the base.
        const u32 colour = explosion->debris->particles.front()->colour;
        EXPECT_EQ(colour >> 24, expected.colour >> 24);
        EXPECT_GE((colour >> 16) & 0xFF, ((expected.colour >> 16) & 0xFF) * 79 / 100);
    }
}

TEST_F(DranthUpdateTest, HitsOnEveryKindOfTarget) {
    // Every target stands at x 100 and is hit by a shot from x 50 to x 150 at height 2.
    const CVector3 from(50, 0, 2), to(150, 0, 2);
    const u32 dust = 0xFF5A3735;

    {
        SCOPED_TRACE("hulk");
        CHulk* hulk = Add(new CHulk, CVector3(100, 0, 0));
        CLootBot* robot = Add(new CLootBot, CVector3(0, 0, 50));
        rover->robotOut = robot;
        EXPECT_TRUE(dranth->CheckLaserHits(Shot(from, to, false)));
        EXPECT_TRUE(hulk->shattered);
        EXPECT_EQ(hulk->debris.size(), 7u);
        EXPECT_EQ(robot->state, CLootBot::kTurn); // recalled
        EXPECT_EQ(Sounds(true), Names{"Explosion.Ufo"});
        ExpectExplosion(Explosions(), {"", 20, dust, false}, CVector3(90, 0, 2), CVector3());
    }
    dranth->ClearObjects();
    dranth->objects.push_back(rover);
    dranth->rover = rover;
    rover->robotOut = nullptr;
    {
        SCOPED_TRACE("hulk already shattering");
        CHulk* hulk = Add(new CHulk, CVector3(100, 0, 0));
        hulk->Shatter();
        EXPECT_TRUE(dranth->CheckLaserHits(Shot(from, to, false)));
        EXPECT_EQ(hulk->debris.size(), 7u); // not shattered again
        EXPECT_EQ(Sounds(true), Names{});
        ExpectExplosion(Explosions(), {"", 20, dust, false}, CVector3(90, 0, 2), CVector3());
    }
    dranth->ClearObjects();
    dranth->objects.push_back(rover);
    dranth->rover = rover;
    {
        SCOPED_TRACE("the alien base");
        CHulk* base = Add(new CHulk, CVector3(100, 0, 0));
        base->SetModel(kHulkBase);
        base->module.type = kModuleBase;
        EXPECT_TRUE(dranth->CheckLaserHits(Shot(from, to, false)));
        EXPECT_FALSE(base->shattered);
        EXPECT_FALSE(base->dead);
        EXPECT_EQ(Sounds(true), Names{"PlayerHit"});
        ExpectExplosion(Explosions(), {"", 20, dust, false}, CVector3(80, 0, 2), CVector3());
    }
    dranth->ClearObjects();
    dranth->objects.push_back(rover);
    dranth->rover = rover;
    {
        SCOPED_TRACE("loot robot");
        CLootBot* robot = Add(new CLootBot, CVector3(100, 0, 2));
        rover->robotOut = robot;
        rover->robotAboard = true;
        EXPECT_TRUE(dranth->CheckLaserHits(Shot(from, to, false)));
        EXPECT_TRUE(robot->dead);
        EXPECT_EQ(rover->robotOut, nullptr);
        EXPECT_FALSE(rover->robotAboard);
        EXPECT_EQ(Sounds(true), Names{"Explosion.Ufo"});
        EXPECT_EQ(messages, Names{"KARVEX ROBOT DESTROYED"});
        ExpectExplosion(Explosions(), {"", 50, dust, true}, CVector3(), CVector3(100, 0, 2));
    }
    dranth->ClearObjects();
    dranth->objects.push_back(rover);
    dranth->rover = rover;
    {
        SCOPED_TRACE("monolith");
        CMonolith* monolith = Add(new CMonolith, CVector3(100, 0, 0));
        EXPECT_TRUE(dranth->CheckLaserHits(Shot(from, to, false)));
        EXPECT_FALSE(monolith->dead);
        EXPECT_EQ(Sounds(true), Names{"PlayerHit"});
        ExpectExplosion(Explosions(), {"", 20, dust, false}, CVector3(80, 0, 2), CVector3());
    }
    dranth->ClearObjects();
    dranth->objects.push_back(rover);
    dranth->rover = rover;
    {
        SCOPED_TRACE("explosions swallow a shot without effect");
        CExplosion* explosion = dranth->AddExplosion(CVector3(100, 0, 0), CVector3(), 0, dust);
        explosion->localBounds.Extend(CVector3(-5, -5, -5));
        explosion->localBounds.Extend(CVector3(5, 5, 5));
        CLaserShot* shot = Shot(from, to, false);
        EXPECT_TRUE(dranth->CheckLaserHits(shot));
        EXPECT_EQ(Explosions().size(), 1u);
    }
}

TEST_F(DranthUpdateTest, AHostileShotOnTheRoverHitsItsShields) {
    CModule shield;
    shield.type = kModuleShield;
    shield.colour = kColourRed;
    shield.power = 10;
    rover->InstallModule(shield, 0);
    rover->ActivateModule(0);
    rover->ResetShields();
    ScriptedRand rand({0});
    CLaserShot* shot = Shot(CVector3(-50, 0, 0), CVector3(50, 0, 0), true, 1.5f, kColourRed);
    EXPECT_TRUE(dranth->CheckLaserHits(shot));
    EXPECT_FLOAT_EQ(rover->shields[kColourRed], 14.0f - 3.0f);
    EXPECT_FLOAT_EQ(rover->hitFlash, 0.5f);
    ExpectExplosion(Explosions(), {"", 50, 0xFF5A3735, true}, CVector3(), CVector3(0, 0, 0));
}

TEST_F(DranthUpdateTest, ASaucerLosesEnergyByTheShotsStrengthAndFallsAtZero) {
    // Dranth 2's saucers have energy 16; the start laser hits with strength 2.
    CSaucer3* saucer = Add(new CSaucer3, CVector3(100, 0, 0));
    saucer->energy = 16;
    saucer->colour = kColourGreen;
    for (int shot = 1; shot <= 7; ++shot) {
        EXPECT_TRUE(dranth->CheckLaserHits(Shot(CVector3(50, 0, 0), CVector3(150, 0, 0), false)));
        EXPECT_FALSE(saucer->dead) << "shot " << shot;
    }
    ASSERT_EQ(Explosions().size(), 7u);
    EXPECT_EQ(Sounds(true), Names(7, "PlayerHit"));
    EXPECT_EQ(Explosions().back()->debris->particles.size(), 30u);
    const u32 green = GetModuleColour(kColourGreen);
    const u32 particle = Explosions().back()->debris->particles.front()->colour;
    EXPECT_GE((particle >> 8) & 0xFF, ((green >> 8) & 0xFF) * 79 / 100);

    EXPECT_TRUE(dranth->CheckLaserHits(Shot(CVector3(50, 0, 0), CVector3(150, 0, 0), false)));
    EXPECT_TRUE(saucer->dead);
    EXPECT_EQ(Sounds(true), Names{"Explosion.Ufo"});
    ASSERT_EQ(Explosions().size(), 8u);
    EXPECT_EQ(Explosions().back()->debris->particles.size(), 200u);
    EXPECT_NEAR(PositionOf(Explosions().back()).x, 100, 1e-3); // the box centre
}

TEST_F(DranthUpdateTest, ShotsAreTestedBeforeTheyMoveOnInTheStep) {
    // A shot's last move is tested before its update moves it on; a hit takes it out of
    // the list at once, and the explosion it makes is updated in the same pass.
    CLaserShot* missing = Shot(CVector3(0, 50, 0), CVector3(4, 50, 0), false);
    Shot(CVector3(50, 0, 0), CVector3(150, 0, 0), false, 4.0f);
    CSaucer3* saucer = Add(new CSaucer3, CVector3(100, 0, 0));
    saucer->energy = 10;
    dranth->Update(0.005f);
    EXPECT_FLOAT_EQ(saucer->energy, 6.0f);
    EXPECT_NEAR(missing->previousPosition.x, 4, 1e-4);
    EXPECT_NEAR(PositionOf(missing).x, 8, 1e-4);
    EXPECT_EQ(OfKind(kKindLaserShot).size(), 1u);
    ASSERT_EQ(Explosions().size(), 1u);
    EXPECT_NEAR(Explosions()[0]->lifetime, 5.0f - 0.005f, 1e-5);
}

TEST_F(DranthUpdateTest, TheGroundStopsAShotWithADustExplosionAlongItsNormal) {
    dranth->heightGrid.Create(kDranthColumns, kDranthRows); // flat ground at height 0
    CLaserShot* shot = Shot(CVector3(300, 300, 40), CVector3(300, 300, -40), false);
    EXPECT_TRUE(dranth->CheckLaserHits(shot));
    EXPECT_TRUE(shot->dead);
    ASSERT_EQ(Explosions().size(), 1u);
    CExplosion* explosion = Explosions()[0];
    const CVector3 at = PositionOf(explosion);
    EXPECT_NEAR(at.x, 300, 1e-3);
    EXPECT_NEAR(at.z, 0, 1e-3);
    EXPECT_EQ(explosion->debris->particles.size(), 200u);
    // Bursting along the normal (0, 0, 1): every particle rises at 80 plus its own speed.
    for (const CParticle* particle : explosion->debris->particles) EXPECT_GE(particle->velocity.z, 80 - 60);
    EXPECT_EQ(Sounds(), Names{"Explosion.Ground"});
}

TEST_F(DranthUpdateTest, AnObjectBeforeTheGroundIsHitAndOneBehindItIsNot) {
    dranth->heightGrid.Create(kDranthColumns, kDranthRows); // flat ground at height 0
    CSaucer3* hovering = Add(new CSaucer3, CVector3(400, 300, 10));
    CSaucer3* buried = Add(new CSaucer3, CVector3(400, 400, -20));
    hovering->energy = buried->energy = 100;
    // Down through the hovering saucer (box z 7 to 13), which comes before the ground.
    EXPECT_TRUE(dranth->CheckLaserHits(Shot(CVector3(380, 300, 12), CVector3(420, 300, -8), false)));
    EXPECT_FLOAT_EQ(hovering->energy, 98);
    // The line meets the buried saucer only after the ground.
    EXPECT_TRUE(dranth->CheckLaserHits(Shot(CVector3(340, 400, 20), CVector3(420, 400, -40), false)));
    EXPECT_FLOAT_EQ(buried->energy, 100);
    EXPECT_EQ(Sounds(), (Names{"PlayerHit", "Explosion.Ground"}));
}

class BonusPickupTest : public PlayingDranth {
protected:
    CBonus* Item(u32 index, const CVector3& at) {
        CBonus* bonus = Add(new CBonus, at);
        bonus->index = index;
        bonus->previousPosition = CVector3(); // items never move
        return bonus;
    }
    void DriveRover(const CVector3& from, const CVector3& to) {
        rover->previousPosition = from;
        rover->Set(to, to + CVector3(1, 0, 0), CVector3(0, 0, 1));
    }
};

TEST_F(BonusPickupTest, DrivingThroughAnItemSetsItsFlagUnderTheCurrentDranth) {
    Item(3, CVector3(100, 0, 15));
    CBonus* aside = Item(1, CVector3(100, 60, 15));
    DriveRover(CVector3(90, 0, 10), CVector3(110, 0, 10));
    dranth->Update(0.005f);
    EXPECT_EQ(OfKind(kKindBonus), std::vector<CGameObject*>{aside}); // the item is gone
    EXPECT_FALSE(aside->dead);
    EXPECT_EQ(rover->found[4][3], 1u); // Dranth 5
    EXPECT_EQ(rover->CountFoundBonusItems(), 1u);
}

TEST_F(BonusPickupTest, AMoveEndingShortOfTheItemDoesNotCollectIt) {
    CBonus* item = Item(0, CVector3(100, 0, 15));
    DriveRover(CVector3(60, 0, 10), CVector3(80, 0, 10)); // the box starts at 93.5
    dranth->Update(0.005f);
    EXPECT_FALSE(item->dead);
}

TEST_F(BonusPickupTest, TheBonusFinderScreenLearnsThePickup) {
    CModule kv;
    kv.type = kModuleKV;
    rover->InstallModule(kv, 0);
    rover->ActivateModule(0);
    CCockpitScreenBonus* finder = static_cast<CCockpitScreenBonus*>(rover->FindScreen(kScreenBonus));
    ASSERT_NE(finder, nullptr);
    Item(2, CVector3(100, 0, 15));
    DriveRover(CVector3(90, 0, 10), CVector3(110, 0, 10));
    dranth->Update(0.005f);
    EXPECT_TRUE(finder->found[2]);
    EXPECT_FALSE(finder->found[0]);
}

TEST_F(BonusPickupTest, TheHundredthItemReachesTheGoalOnce) {
    game.gameMode = kModeBonusHunt;
    for (auto& dranthFlags : rover->found)
        for (u32& flag : dranthFlags) flag = 1;
    rover->found[4][2] = 0;
    // Two items of the same index on the path: the second finds the set complete already.
    Item(2, CVector3(100, 0, 15));
    Item(2, CVector3(105, 0, 15));
    DriveRover(CVector3(90, 0, 10), CVector3(110, 0, 10));
    dranth->Update(0.005f);
    EXPECT_EQ(rover->CountFoundBonusItems(), 100u);
    EXPECT_TRUE(game.goalReached);
    EXPECT_EQ(messages, std::vector<std::string>{"ALL BONUS ITEMS COLLECTED"});
}

TEST_F(BonusPickupTest, OutsideTheBonusDranthsNoFlagIsWritten) {
    game.currentDranthNumber = 21; // Saucer Arena
    Item(4, CVector3(100, 0, 15));
    DriveRover(CVector3(90, 0, 10), CVector3(110, 0, 10));
    dranth->Update(0.005f);
    EXPECT_TRUE(OfKind(kKindBonus).empty());
    EXPECT_EQ(rover->CountFoundBonusItems(), 0u);
}

TEST(BonusItemTest, TurnsAFullCircleIn18Seconds) {
    FakeWorldHost host;
    CBonus bonus;
    bonus.Set(CVector3(0, 0, 0), CVector3(1, 0, 0), CVector3(0, 0, 1));
    CVector3 forward;
    for (int i = 0; i < 9 * 200; ++i) bonus.Update(nullptr, 0.005f);
    bonus.GetForward(forward);
    EXPECT_NEAR(forward.x, -1, 1e-3); // half a turn in 9 s
    for (int i = 0; i < 9 * 200; ++i) bonus.Update(nullptr, 0.005f);
    bonus.GetForward(forward);
    EXPECT_NEAR(forward.x, 1, 1e-3);
    EXPECT_NEAR(forward.y, 0, 2e-3);
    EXPECT_FALSE(bonus.dead);
}

} // namespace
