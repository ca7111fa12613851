// Hulks: the break-up with its debris and the explosion three seconds later, and the
// guardians' fire at the rover while saucers are about.
#include "Explosion.h"
#include "Hulk.h"
#include "LaserShot.h"
#include "PlayingDranth.h"

namespace {

class HulkTest : public PlayingDranth {
protected:
    // The rover stays the Dranth's rover but leaves the list, so that the shots aimed at
    // it fly on instead of ending the game.
    HulkTest() : PlayingDranth(10) { dranth->objects.remove(rover); }
    CHulk* Guardian(u32 moduleType, const CVector3& at = CVector3(200, 0, 0)) {
        CHulk* hulk = Add(new CHulk, at);
        hulk->SetModel(moduleType == kModuleBase ? kHulkBase : kHulkDefender);
        hulk->module.type = moduleType;
        return hulk;
    }
    std::vector<CLaserShot*> Shots() const {
        std::vector<CLaserShot*> shots;
        for (CGameObject* object : OfKind(kKindLaserShot)) shots.push_back(static_cast<CLaserShot*>(object));
        return shots;
    }
};

TEST_F(HulkTest, ShatterThrowsSevenPiecesOrFifteenForTheBase) {
    struct Case {
        u32 moduleType;
        std::size_t pieces;
    } cases[] = {{kModuleNone, 7}, {kModuleLaser, 7}, {kModuleDefender, 7}, {kModuleBase, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moduleType);
        CHulk hulk;
        hulk.module.type = c.moduleType;
        ScriptedRand rand({10, 370, 359, 725});
        hulk.Shatter();
        EXPECT_TRUE(hulk.shattered);
        ASSERT_EQ(hulk.debris.size(), c.pieces);
        EXPECT_EQ(rand.Calls(), 3 * c.pieces);
        const DebrisPiece& first = hulk.debris.front();
        EXPECT_EQ(first.a, 10);
        EXPECT_EQ(first.b, 10); // 370 % 360
        EXPECT_EQ(first.c, 359);
        EXPECT_EQ(first.distance, 2);
        hulk.Shatter(); // again: as many more
        EXPECT_EQ(hulk.debris.size(), 2 * c.pieces);
    }
}

TEST_F(HulkTest, AShatteredHulkGrowsItsDebrisAndExplodesOnceAtItsBoxCentre) {
    CHulk* hulk = Add(new CHulk, CVector3(100, 50, 0)); // Rotofoil: box z 0 to 8
    hulk->Shatter();
    for (int step = 0; step < 10; ++step) dranth->Update(0.25f);
    EXPECT_FLOAT_EQ(hulk->debris.front().distance, 64.5f); // 2 + 2.5 s x 25
    dranth->Update(0.25f);
    EXPECT_FLOAT_EQ(hulk->debris.front().distance, 70); // never longer
    EXPECT_FALSE(hulk->dead);
    EXPECT_TRUE(OfKind(kKindExplosion).empty());
    dranth->Update(0.25f); // 3.0 s since the shatter
    ASSERT_EQ(OfKind(kKindExplosion).size(), 1u);
    EXPECT_TRUE(hulk->dead);
    auto* explosion = static_cast<CExplosion*>(OfKind(kKindExplosion)[0]);
    const CVector3 at = PositionOf(explosion);
    EXPECT_NEAR(at.x, 100, 1e-3);
    EXPECT_NEAR(at.y, 50, 1e-3);
    EXPECT_NEAR(at.z, 4, 1e-3);
    EXPECT_EQ(explosion->debris->particles.size(), 200u);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Explosion.Ufo"});
    dranth->Update(0.25f);
    EXPECT_TRUE(OfKind(kKindHulk).empty());
    EXPECT_EQ(OfKind(kKindExplosion).size(), 1u); // exploded once
}

TEST_F(HulkTest, AHulkWithoutItsModelsMeshExplodesWhereItStands) {
    CHulk* hulk = Add(new CHulk, CVector3(100, 50, 7));
    hulk->SetModel(kHulk4); // no mesh of that name: an empty box
    ASSERT_TRUE(hulk->localBounds.IsEmpty());
    hulk->Shatter();
    for (int step = 0; step < 13; ++step) dranth->Update(0.25f);
    ASSERT_EQ(OfKind(kKindExplosion).size(), 1u);
    const CVector3 at = PositionOf(OfKind(kKindExplosion)[0]);
    EXPECT_NEAR(at.x, 100, 1e-3);
    EXPECT_NEAR(at.y, 50, 1e-3);
    EXPECT_NEAR(at.z, 7, 1e-3);
}

TEST_F(HulkTest, GuardiansFireOnlyWhileSaucersArePresent) {
    CHulk* plain = Add(new CHulk, CVector3(-200, 0, 0));
    plain->module.type = kModuleLaser;
    CHulk* defender = Guardian(kModuleDefender);
    for (int step = 0; step < 400; ++step) dranth->Update(0.005f);
    EXPECT_TRUE(Shots().empty());

    // The fire timer starts at 0: the first shot comes in the first step with saucers.
    rover->saucersPresent = true;
    {
        ScriptedRand rand({5});
        dranth->Update(0.005f);
    }
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Laser"});
    EXPECT_FLOAT_EQ(defender->fireTimer, 7.0f); // 5 % 8 + 2
    // Nothing more until the timer runs out; then the next shot.
    for (int step = 0; step < 1399; ++step) dranth->Update(0.005f);
    EXPECT_EQ(OfKind(kKindLaserShot).size(), 1u);
    dranth->Update(0.01f);
    EXPECT_EQ(OfKind(kKindLaserShot).size(), 2u);
}

TEST_F(HulkTest, AGuardiansShotStartsAboveItAndAimsByTheDifficulty) {
    struct Case {
        s32 level;
        f32 strength; // Dranth 10
        f32 error;    // with every draw 7
    } cases[] = {{0, 21.45f, 0}, {1, 16.5f, 0}, {2, 13.2f, 1}, {3, 6.6f, 3}, {4, 4.95f, 7}};
    rover->saucersPresent = true;
    rover->SetPosition(CVector3(10, 20, 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        host.settings.SetInt("Difficulty", c.level);
        game.difficulty.Set(c.level);
        CHulk* base = Guardian(kModuleBase, CVector3(300, 20, 0));
        ScriptedRand rand({7});
        base->Update(dranth, 0.005f);
        EXPECT_EQ(rand.Calls(), 16u); // the fire timer, then five draws for each axis
        ASSERT_EQ(Shots().size(), 1u);
        CLaserShot* shot = Shots()[0];
        EXPECT_TRUE(shot->hostile);
        EXPECT_EQ(shot->colour, kColourBrown);
        EXPECT_NEAR(shot->strength, c.strength, 1e-4);
        const CVector3 from = PositionOf(shot);
        EXPECT_NEAR(from.z, 30, 1e-4);
        EXPECT_EQ(shot->previousPosition.z, from.z);
        CVector3 target;
        shot->GetTarget(target);
        EXPECT_NEAR(target.x, 10 + c.error, 1e-4);
        EXPECT_NEAR(target.y, 20 + c.error, 1e-4);
        EXPECT_NEAR(target.z, 5 + c.error, 1e-4);
        dranth->ClearObjects();
        dranth->rover = rover;
    }
}

TEST_F(HulkTest, AShatteringGuardianKeepsFiring) {
    CHulk* defender = Guardian(kModuleDefender);
    rover->saucersPresent = true;
    defender->Shatter();
    dranth->Update(0.005f);
    EXPECT_EQ(Shots().size(), 1u);
}

} // namespace
