#pragma once
// A Dranth in the thick of a fight, for the soak test and the world benchmark: guardian
// hulks firing, saucer waves attacking (a new wave whenever one is gone), the player's
// laser firing at the nearest saucer, the robot sent out again and again (to hulks, now
// and then to the monolith) and new hulks placed when the old ones are gone. The rover is
// kept alive: a lost rover is revived with full shields, as the game would start again.
//
// Step(seconds) plays the cockpit's part and then advances the Dranth by that much.
#include "CombatMeshes.h"
#include "Bonus.h"
#include "Dranth.h"
#include "GameData.h"
#include "Hulk.h"
#include "LaserShot.h"
#include "LootBot.h"
#include "Rover.h"
#include "Saucer.h"
#include "support/FakeWorldHost.h"
#include <algorithm>
#include <cmath>

class BusyDranth {
public:
    static const u32 kNumber = 15;

    BusyDranth() {
        AddCombatMeshes(host);
        host.settings.SetInt("Difficulty", 2);
        host.settings.SetInt("Saucers.Misfire", 1);
        CGameData& game = host.game;
        game.difficulty.Set(2);
        game.gameMode = kModeClassic;
        dranth = &game.Dranth(kNumber);
        dranth->number = kNumber;
        game.currentDranth = dranth;
        game.currentDranthNumber = kNumber;
        game.rover = rover = new CRover;
        dranth->rover = rover;
        rover->Set(CVector3(0, 0, 0), CVector3(1, 0, 0), CVector3(0, 0, 1));
        rover->previousPosition = CVector3();
        dranth->objects.push_back(rover);
        Fit(kModuleShield, 1000, kColourRed);
        Fit(kModuleLaser, 2, kColourGreen);
        Fit(kModuleECM, 3, kColourBlue);
        rover->ResetShields();
        PlaceHulks();
        CMonolith* monolith = new CMonolith;
        Place(monolith, CVector3(-180, 120, 0));
    }
    ~BusyDranth() { dranth->ClearObjects(); }

    void Step(f32 seconds) {
        elapsed += seconds;
        KeepRoverInPlay();
        rover->saucersPresent = Count(kKindSaucer) > 0;
        if (!rover->saucersPresent) dranth->SpawnSaucers();
        rover->saucersPresent = true;
        if (Count(kKindHulk) == 0) PlaceHulks();
        SendRobot();
        fireTimer -= seconds;
        if (fireTimer <= 0) {
            fireTimer += 0.2f;
            FireAtNearestSaucer();
        }
        if (static_cast<int>(elapsed / 7) % 2 != musicWasOn) {
            musicWasOn = !musicWasOn;
            host.music.playing = musicWasOn != 0;
        }
        dranth->Update(seconds);
    }

    u32 Count(u32 kind) const {
        u32 count = 0;
        for (CGameObject* object : dranth->objects) count += object->kind == kind;
        return count;
    }

    FakeWorldHost host;
    CDranth* dranth = nullptr;
    CRover* rover = nullptr;
    f32 elapsed = 0;
    u32 robotsSent = 0;

private:
    void Fit(u32 type, u32 power, s32 colour) {
        CModule module;
        module.type = type;
        module.power = power;
        module.colour = colour;
        rover->ActivateModule(static_cast<u32>(rover->InstallModule(module, -1)));
    }

    void Place(CGameObject* object, const CVector3& at) {
        object->Set(at, at + CVector3(0, 0, 1), CVector3(0, 1, 0));
        object->previousPosition = at;
        dranth->objects.push_back(object);
    }

    // Two guardians, the base, a frog and four salvageable hulks around the rover.
    void PlaceHulks() {
        static const u32 kModules[8] = {kModuleDefender, kModuleBase,   kModuleFrog,    kModuleTurner,
                                        kModuleDefender, kModuleBattery, kModuleMovement, kModuleRadar};
        for (u32 i = 0; i < 8; ++i) {
            CHulk* hulk = new CHulk;
            hulk->module.type = kModules[i];
            hulk->module.power = 10 + i;
            hulk->SetModel(kModules[i] == kModuleBase ? kHulkBase : kModules[i] == kModuleDefender ? kHulkDefender
                                                                                                 : i % 2);
            hulk->id = i;
            const f32 angle = i * 45.0f * kDegreesToRadians;
            Place(hulk, CVector3(140 * std::cos(angle), 140 * std::sin(angle), 0));
        }
    }

    void KeepRoverInPlay() {
        bool listed = std::find(dranth->objects.begin(), dranth->objects.end(), rover) != dranth->objects.end();
        if (rover->dead || !listed) {
            rover->dead = false;
            if (!listed) dranth->objects.push_back(rover);
            rover->ResetShields();
        }
        for (f32 shield : rover->shields)
            if (shield < 500) rover->ResetShields();
    }

    // The rover's target search: the nearest hulk still standing, now and then the monolith.
    void SendRobot() {
        if (rover->robotOut) return;
        if (!rover->robotAboard) rover->robotAboard = true; // the ship gives a new one
        CGameObject* target = nullptr;
        f32 best = 1e30f;
        const bool toMonolith = robotsSent % 5 == 4;
        for (CGameObject* object : dranth->objects) {
            if (object->dead) continue;
            const bool candidate = toMonolith ? object->Is(kKindMonolith)
                                              : object->Is(kKindHulk) && !static_cast<CHulk*>(object)->shattered;
            if (!candidate) continue;
            CVector3 at;
            object->GetPosition(at);
            const f32 distance = at.Length();
            if (distance < best) {
                best = distance;
                target = object;
            }
        }
        rover->target = target;
        rover->targetInRange = target != nullptr;
        if (!target) return;
        rover->DeployLootBot();
        if (rover->robotOut) ++robotsSent;
    }

    void FireAtNearestSaucer() {
        CGameObject* nearest = nullptr;
        f32 best = 1e30f;
        for (CGameObject* object : dranth->objects) {
            if (!object->Is(kKindSaucer) || object->dead) continue;
            CVector3 at;
            object->GetPosition(at);
            if (at.Length() < best) {
                best = at.Length();
                nearest = object;
            }
        }
        if (!nearest) return;
        CVector3 from, at;
        rover->GetPosition(from);
        nearest->GetPosition(at);
        from.z += 12;
        CLaserShot* shot = new CLaserShot;
        shot->Set(from, at, CVector3(0, 0, 1));
        shot->previousPosition = from;
        shot->colour = rover->laserColour;
        shot->strength = static_cast<f32>(rover->laserPower);
        dranth->objects.push_back(shot);
    }

    f32 fireTimer = 0;
    int musicWasOn = 0;
};
