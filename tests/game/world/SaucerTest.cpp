// Saucers: waves spawned around the rover, firing with the difficulty's aim and the ECM's
// effect, thawing, leaving far from the rover, and the two flight patterns.
#include "LaserShot.h"
#include "PlayingDranth.h"
#include "Saucer.h"
#include <cmath>

namespace {

// The rover is out of the object list but dranth->rover still refers to it, so saucers can aim at
// it and measure their distance without shots hitting it.
class SaucerTest : public PlayingDranth {
protected:
    // The rover stays the Dranth's rover but leaves the list: the saucers' shots fly on.
    SaucerTest() { dranth->objects.remove(rover); }
    // The number is held by both the Dranth and the game, and the two must agree, as code under
    // test may read either.
    void SetDranthNumber(u32 n) {
        dranth->number = n;
        game.currentDranthNumber = n;
    }
    std::vector<CLaserShot*> Shots() const {
        std::vector<CLaserShot*> shots;
        for (CGameObject* object : OfKind(kKindLaserShot)) shots.push_back(static_cast<CLaserShot*>(object));
        return shots;
    }
    // One shot of a saucer at (300, 0, 30) whose fire timer has run out; answers its aim.
    CVector3 AimOfOneShot(CSaucer* saucer, std::vector<int> draws) {
        saucer->fireTimer = 0;
        ScriptedRand rand(std::move(draws));
        saucer->CSaucer::Update(dranth, 0.005f);
        EXPECT_EQ(rand.Calls(), 16u);
        EXPECT_EQ(Shots().size(), 1u);
        CVector3 aim;
        if (!Shots().empty()) Shots().back()->GetTarget(aim);
        return aim;
    }
    void ClearShots() {
        // OfKind gives a separate list of pointers, so removing from the Dranth's objects doesn't
        // disturb the loop. Removing drops just the pointer, hence the delete.
        for (CGameObject* shot : OfKind(kKindLaserShot)) {
            dranth->objects.remove(shot);
            delete shot;
        }
    }
};

// Checks number, classes, energy and placement of a wave. In Dranth 12 the first saucer uses four
// draws, for its class, fire timer, colour and azimuth, so the 1 at the fifth place picks the
// class of the second. Energy is 8 times the Dranth number, for example 24 in Dranth 3.
TEST_F(SaucerTest, AWaveHasItsCountAndClassesByTheDranthNumber) {
    struct Case {
        u32 n;
        std::vector<int> draws;
        std::vector<std::string> meshes; // Saucer.1 is CSaucer3, Saucer.2 CSaucer2
    } cases[] = {
        {3, {0}, {"Saucer.1"}},
        // 8 to 12: a draw before each saucer picks its class (1 CSaucer2, 0 CSaucer3).
        {8, {1, 0, 0, 0, 0, 0, 0, 0, 0}, {"Saucer.2", "Saucer.1"}},
        {12, {0, 0, 0, 0, 1, 0, 0, 0, 0}, {"Saucer.1", "Saucer.2"}},
        {13, {0}, {"Saucer.2", "Saucer.2"}},
        {14, {0}, {"Saucer.2", "Saucer.2", "Saucer.2"}},
        {20, {0}, {"Saucer.2", "Saucer.2", "Saucer.2"}},
        {34, {0}, {"Saucer.2", "Saucer.2", "Saucer.2", "Saucer.2", "Saucer.2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        SetDranthNumber(c.n);
        ScriptedRand rand(c.draws);
        CSaucer* last = dranth->SpawnSaucers();
        const std::vector<CGameObject*> saucers = OfKind(kKindSaucer);
        std::vector<std::string> meshes;
        for (CGameObject* object : saucers) {
            CSaucer* saucer = static_cast<CSaucer*>(object);
            meshes.push_back(saucer->meshName);
            // The mesh name stands for the class in the expected lists, so it is first checked
            // against the real type.
            EXPECT_EQ(saucer->meshName == "Saucer.2", dynamic_cast<CSaucer2*>(saucer) != nullptr);
            EXPECT_FLOAT_EQ(saucer->energy, 8.0f * c.n);
            const CVector3 at = PositionOf(saucer);
            EXPECT_NEAR(std::sqrt(at.x * at.x + at.y * at.y), 300, 1e-3);
            EXPECT_NEAR(at.z, 32, 1e-4);
        }
        EXPECT_EQ(meshes, c.meshes);
        // SpawnSaucers answers the last saucer it added, not the first.
        EXPECT_EQ(last, saucers.empty() ? nullptr : saucers.back());
        dranth->ClearObjects();
        // The next wave is placed around dranth->rover, so the pointer is put back after the
        // objects are cleared.
        dranth->rover = rover;
    }
}

// The azimuth is the heading plus the draw minus 25. With a heading of 90 the draws 0, 25 and 49
// give 65, 90 and 114 degrees.
TEST_F(SaucerTest, InFrontOnlyPlacesSaucersWithin25DegreesOfTheRoversHeading) {
    host.settings.SetInt("Saucers.InFrontOnly", 1);
    rover->Set(CVector3(100, 100, 0), CVector3(100, 101, 0), CVector3(0, 0, 1)); // heading +y (90)
    SetDranthNumber(3);
    // CSaucer3 draws the fire timer and the colour, then the azimuth is drawn.
    for (int draw : {0, 25, 49}) {
        SCOPED_TRACE(draw);
        ScriptedRand rand({0, 0, draw});
        CSaucer* saucer = dranth->SpawnSaucers();
        // The rover is away from the origin on purpose, so an azimuth measured from the origin
        // instead of from the rover would fail.
        const CVector3 at = PositionOf(saucer) - CVector3(100, 100, 0);
        const f64 azimuth = std::atan2(at.y, at.x) / kDegreesToRadiansExact;
        EXPECT_NEAR(azimuth, 90 + draw - 25, 1e-3);
        dranth->ClearObjects();
        dranth->rover = rover;
    }
}

// The strength is expected for Dranth 10 at difficulty 4. The shot also takes over the saucer's
// colour and position, and is marked hostile.
TEST_F(SaucerTest, ShotStrengthFollowsTheDranthAndTheDifficulty) {
    SetDranthNumber(10);
    host.settings.SetInt("Difficulty", 4);
    CSaucer3* saucer = Add(new CSaucer3, CVector3(300, 0, 30));
    saucer->colour = kColourBlue;
    AimOfOneShot(saucer, {0});
    CLaserShot* shot = Shots()[0];
    EXPECT_NEAR(shot->strength, 3.15f, 1e-5);
    EXPECT_EQ(shot->colour, kColourBlue);
    EXPECT_TRUE(shot->hostile);
    EXPECT_NEAR(PositionOf(shot).x, 300, 1e-4);
}

// k is the factor from SaucerAimFactor: misfire multiplies it by 60, an ECM by 6 per unit of power
// against its own colour and by 3 from the neutral row. The errors fit (draw mod s * k) - (k - 1)
// * s / 2, where s is 1 at level 0 and 2 at level 2. Misfire at level 2 with draw 119 gives 119 -
// 59 = 60; ECM with misfire gives 3599 - 1799.5 = 1799.5. A k of 0 counts as 1 here, so 5 mod 2
// leaves 1.
TEST_F(SaucerTest, TheAimErrorGrowsWithMisfireAndTheECM) {
    struct Case {
        const char* name;
        s32 level;
        bool misfire;
        u32 ecmPower; // 0: no ECM module
        s32 ecmColour;
        f32 k;
        int draw;
        f32 error; // on each axis
    } cases[] = {
        {"difficulty 0 aims exactly", 0, false, 0, 0, 1, 37, 0},
        {"difficulty 4 misses by up to 7", 4, false, 0, 0, 1, 7, 7},
        {"misfire at normal reaches -59", 2, true, 0, 0, 60, 0, -59},
        {"misfire at normal reaches +60", 2, true, 0, 0, 60, 119, 60},
        {"an ECM of the saucer's colour, power 10", 0, false, 10, kColourRed, 60, 0, -29.5f},
        {"ECM and misfire", 0, true, 10, kColourRed, 3600, 3599, 1799.5f},
        {"an ECM of power 0 aims without a modulus of 0", 2, false, 0, kColourRed, 0, 5, 1},
        {"an ECM without a colour reads the neutral row", 0, false, 10, kColourNone, 30, 0, -14.5f},
    };
    // This is the exact aim point; the errors are measured from it on all three axes.
    rover->SetPosition(CVector3(10, 20, 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.settings.SetInt("Saucers.Misfire", c.misfire ? 1 : 0);
        game.difficulty.Set(c.level);
        for (u32 slot = 0; slot < CRover::kSlots; ++slot) rover->RemoveModule(slot);
        // Power 0 in the table can mean no ECM or an ECM of power 0. The expected factor tells
        // them apart, since 0 occurs just with the module fitted.
        const bool withEcm = c.ecmPower > 0 || c.k == 0;
        if (withEcm) {
            CModule ecm;
            ecm.type = kModuleECM;
            ecm.power = c.ecmPower;
            ecm.colour = c.ecmColour;
            rover->ActivateModule(static_cast<u32>(rover->InstallModule(ecm, -1)));
        }
        CSaucer3* saucer = Add(new CSaucer3, CVector3(300, 0, 30));
        saucer->colour = kColourRed;
        EXPECT_FLOAT_EQ(SaucerAimFactor(rover, saucer->colour), c.k);
        const CVector3 aim = AimOfOneShot(saucer, {0, c.draw});
        EXPECT_NEAR(aim.x, 10 + c.error, 1e-3);
        EXPECT_NEAR(aim.y, 20 + c.error, 1e-3);
        EXPECT_NEAR(aim.z, 5 + c.error, 1e-3);
        // AimOfOneShot expects a single shot in the list, so the shot goes before the next case.
        // The saucer is taken out and deleted as well.
        ClearShots();
        dranth->objects.remove(saucer);
        delete saucer;
    }
}

// At 6 per unit of power the factor would be 24,000,000,000, more than a 32-bit integer can hold.
// The size of the error is left open; the aim just has to remain a finite number.
TEST_F(SaucerTest, AHugeECMPowerKeepsTheAimFinite) {
    CModule ecm;
    ecm.type = kModuleECM;
    ecm.power = 4000000000u;
    ecm.colour = kColourRed;
    rover->ActivateModule(static_cast<u32>(rover->InstallModule(ecm, -1)));
    game.difficulty.Set(4);
    CSaucer3* saucer = Add(new CSaucer3, CVector3(300, 0, 30));
    const CVector3 aim = AimOfOneShot(saucer, {0, 1000});
    EXPECT_TRUE(std::isfinite(aim.x));
}

// Distance is measured across the ground. The first case is 1023 out and 500 up, about 1139 in
// space, and stays. The diagonal one is below 1024 on both axes but about 1131 away, and leaves.
// Exactly 1024 already counts as far.
TEST_F(SaucerTest, ASaucerLeavesAtEightCellsFromTheRoverUnlessFrozenOrInTheArena) {
    struct Case {
        const char* name;
        CVector3 at;
        u32 mode;
        bool frozen;
        bool leaves;
    } cases[] = {
        {"just inside", {1023, 0, 500}, kModeClassic, false, false},
        {"at 1024 across", {0, 1024, 30}, kModeClassic, false, true},
        {"far off diagonally", {800, 800, 30}, kModeClassic, false, true},
        {"frozen far away", {2000, 0, 30}, kModeClassic, true, false},
        {"in Saucer Arena", {2000, 0, 30}, kModeSaucerArena, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.gameMode = c.mode;
        CSaucer saucer;
        // Keeps the saucer from firing during the single tick. The freeze time of 1 likewise
        // outlasts the tick, so the frozen case is still frozen when the distance is looked at.
        saucer.fireTimer = 100;
        saucer.SetPosition(c.at);
        saucer.frozen = c.frozen;
        saucer.freezeTime = 1;
        saucer.Update(dranth, 0.005f);
        EXPECT_EQ(saucer.dead, c.leaves);
    }
}

// The saucer stands beyond the leaving distance with a fire timer that would run out in the first
// tick, so firing, moving and leaving are all due and all held back by the freeze.
TEST_F(SaucerTest, AFrozenSaucerStandsStillHoldsFireAndThaws) {
    CSaucer2* saucer = Add(new CSaucer2, CVector3(2000, 0, 100));
    saucer->fireTimer = 0.001f;
    saucer->frozen = true;
    saucer->freezeTime = 1.0f;
    // 199 ticks of 0.005 make 0.995 seconds, just short of the freeze time of 1. The longer tick
    // of 0.006 then passes it even with rounding, and the remaining time must stop at 0 instead of
    // going negative.
    for (int i = 0; i < 199; ++i) dranth->Update(0.005f);
    EXPECT_TRUE(saucer->frozen);
    EXPECT_NEAR(PositionOf(saucer).z, 100, 1e-4);
    EXPECT_TRUE(Shots().empty());
    EXPECT_FALSE(saucer->dead);
    dranth->Update(0.006f);
    EXPECT_FALSE(saucer->frozen);
    EXPECT_FLOAT_EQ(saucer->freezeTime, 0);
    dranth->Update(0.005f); // thawed: it fires and, so far out, leaves
    EXPECT_EQ(Shots().size(), 1u);
    EXPECT_TRUE(saucer->dead);
}

// Runs one full round of the pattern, states 0 to 5 and back to 0, and checks the way point chosen
// at the changes.
TEST_F(SaucerTest, TheSwingingSaucerFliesItsPattern) {
    host.settings.SetInt("Difficulty", 2);
    ScriptedRand rand({40}); // dive height 70; dive point 100 units out at 40 degrees
    CSaucer2* saucer = Add(new CSaucer2, CVector3(300, 0, 100));
    EXPECT_FLOAT_EQ(saucer->speed, 40);
    EXPECT_FALSE(saucer->turnSense);
    // Advances the Dranth until the state is reached and answers the seconds it took. The limit
    // makes a saucer that hangs in a state fail the test instead of looping forever. On the way no
    // tick may take it below a height of 20.
    auto runUntilState = [&](u32 state, f32 limit) {
        f32 t = 0;
        while (saucer->patternState != state && t < limit) {
            dranth->Update(0.005f);
            t += 0.005f;
            EXPECT_GE(PositionOf(saucer).z, 20 - 1e-3);
        }
        EXPECT_EQ(saucer->patternState, state);
        return t;
    };
    // Down to 30 above the ground at 30 u/s.
    EXPECT_NEAR(runUntilState(1, 10), 70.0f / 30, 0.01f);
    EXPECT_NEAR(PositionOf(saucer).z, 30, 1e-4);
    const f32 c30 = std::cos(30 * kDegreesToRadians), s30 = std::sin(30 * kDegreesToRadians);
    // The saucer starts at azimuth 0 and 300 from the rover, so the first way point is that
    // position turned by 30 degrees.
    EXPECT_NEAR(saucer->wayPoint.x, 300 * c30, 1e-2);
    EXPECT_NEAR(saucer->wayPoint.y, 300 * s30, 1e-2);
    // To +30 degrees, then -60, then +30 again, at the same distance from the rover.
    runUntilState(2, 30);
    // The tolerance is wider here because the saucer turns for the next point from where it
    // actually arrived, which can be a little off the point itself.
    EXPECT_NEAR(saucer->wayPoint.y, -300 * std::sin(60 * kDegreesToRadians), 1.0f);
    runUntilState(3, 60);
    runUntilState(4, 60);
    EXPECT_FLOAT_EQ(saucer->hoverHeight, 70);
    // Climbs to the hover height, then dives at the point near the rover.
    runUntilState(5, 10);
    EXPECT_NEAR(PositionOf(saucer).z, 70, 1e-3);
    EXPECT_NEAR(saucer->wayPoint.x, 100 * std::cos(40 * kDegreesToRadians), 1e-3);
    EXPECT_NEAR(saucer->wayPoint.y, 100 * std::sin(40 * kDegreesToRadians), 1e-3);
    EXPECT_NEAR(saucer->wayPoint.z, 70, 1e-3);
    runUntilState(0, 30);
    const CVector3 at = PositionOf(saucer);
    // Arrival is noticed at the end of a tick, so the saucer may be off by one step: 40 * 0.005 =
    // 0.2 units.
    EXPECT_LE((at - saucer->wayPoint).Length(), 40 * 0.005f + 1e-3);
}

// The saucer hovers around 30, so bobbing by 5 takes it between 25 and 35. It then climbs to the
// hover height of 70 and dives, after which the pattern starts over at state 0.
TEST_F(SaucerTest, TheHoveringSaucerBobsThenClimbsAndDives) {
    host.settings.SetInt("Difficulty", 2); // 20 s of hover, bobbing by 5
    ScriptedRand rand({40});
    CSaucer3* saucer = Add(new CSaucer3, CVector3(300, 0, 31));
    dranth->Update(0.05f);
    EXPECT_EQ(saucer->patternState, 1u);
    // Start values outside the expected range, so the first sample replaces both.
    f32 highest = 0, lowest = 100;
    // 396 ticks of 0.05 are 19.8 seconds, still inside the 20 seconds of hover. The following loop
    // allows up to 0.3 seconds more, since adding up the ticks rounds and the exact tick of the
    // change isn't fixed.
    for (int i = 0; i < 396; ++i) {
        dranth->Update(0.05f);
        highest = std::max(highest, PositionOf(saucer).z);
        lowest = std::min(lowest, PositionOf(saucer).z);
    }
    EXPECT_EQ(saucer->patternState, 1u);
    EXPECT_NEAR(highest, 35, 0.05f);
    EXPECT_NEAR(lowest, 25, 0.05f);
    for (int i = 0; i < 6 && saucer->patternState == 1; ++i) dranth->Update(0.05f); // 20 s, give or take
    EXPECT_EQ(saucer->patternState, 2u);
    EXPECT_FLOAT_EQ(saucer->hoverHeight, 70);
    // Stops at the change of state or after 20 seconds, so a climb that never ends shows up in the
    // next expectation.
    for (int i = 0; i < 400 && saucer->patternState == 2; ++i) dranth->Update(0.05f);
    EXPECT_EQ(saucer->patternState, 3u);
    EXPECT_NEAR(PositionOf(saucer).z, 70, 1e-3);
    // At 260 u/s the dive is over within a second.
    for (int i = 0; i < 20 && saucer->patternState == 3; ++i) dranth->Update(0.05f);
    EXPECT_EQ(saucer->patternState, 0u);
}

} // namespace
