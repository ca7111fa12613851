// The rover's equipment: slots, module effects, shields, hits, freezing and the robot.
#include "CockpitScreens.h"
#include "Dranth.h"
#include "GameData.h"
#include "GameRand.h"
#include "LaserShot.h"
#include "LootBot.h"
#include "Rover.h"
#include "SaturatedCast.h"
#include "Saucer.h"
#include "ScoresAndNames.h"
#include "SoundChannels.h"
#include "WorldHost.h"
#include "Hulk.h"
#include "quellax/core/ISound.h"

namespace {
const u32 kNoSlot = CRover::kSlots;
const u32 kShieldColours = 6; // Red to Purple; Brown has no shield of its own
} // namespace

// The last active module of a type: where several are active anyway (a record installed
// with its flag set), the later slot's values win.
static CModule* LastActiveModule(CModule (&slots)[CRover::kSlots], u32 type) {
    CModule* found = nullptr;
    for (CModule& module : slots)
        if (module.type == type && module.active) found = &module;
    return found;
}

void CRover::ApplyModules() {
    laserColour = kColourNone;
    shieldRow = kColourNone;
    laserPower = 0;
    turnRate = 25.0f;
    speed = 40.0f;
    maximumEnergy = 10.0f;
    for (const CModule& module : slots) {
        if (!module.active) continue;
        const f32 p = static_cast<f32>(module.power), e = static_cast<f32>(module.efficiency);
        switch (module.type) {
        case kModuleLaser:
            laserColour = module.colour;
            laserPower = module.power;
            break;
        case kModuleShield: shieldRow = module.colour; break;
        case kModuleBattery: maximumEnergy = p; break;
        case kModuleMovement: speed = e * p * 0.05f + 40.0f; break;
        case kModuleTurner: turnRate = e * p * 0.25f + 25.0f; break;
        default: break;
        }
    }
    if (maximumEnergy == 0.0f) maximumEnergy = 2.0f;
}

void CRover::ApplyGenerator() {
    const CModule* generator = LastActiveModule(slots, kModuleGenerator);
    const f32 g = static_cast<f32>(generator ? generator->power : defaultGeneratorPower);
    rechargeFactor = 100.0f;
    energyRechargeRate = 0.9f * g;
    shieldRechargeRate = 0.1f * g;
    if (0.9f * g >= 0) shieldRechargeRate += 0.9f * g;
}

void CRover::ResetShields() {
    const CModule* shield = LastActiveModule(slots, kModuleShield);
    if (!shield) return;
    const f32 p = static_cast<f32>(shield->power);
    // A colourless shield reads the neutral row, as every table lookup does.
    const ColourEffectTable& table = GameData().colourEffect;
    CCockpitScreen* shieldScreen = screens[5];
    for (u32 c = 0; c < kShieldColours; ++c) {
        shields[c] = p * (table.At(shield->colour, static_cast<s32>(c)) * 0.2f + 1.0f);
        if (shieldScreen && shieldScreen->kind == kScreenShield)
            static_cast<CCockpitScreenShield*>(shieldScreen)->levels[c] = SaturatedU32(shields[c]);
    }
    energy = maximumEnergy;
    if (screens[3] && screens[3]->kind == kScreenPower)
        static_cast<CCockpitScreenPower*>(screens[3])->level = SaturatedS32(maximumEnergy * 0.5f);
}

CModule* CRover::FindActiveModule(u32 type) {
    for (CModule& module : slots)
        if (module.type == type && module.active) return &module;
    return nullptr;
}

CCockpitScreen* CRover::FindScreen(s32 screenKind) {
    for (CCockpitScreen* screen : screens)
        if (screen && screen->kind == screenKind) return screen;
    return nullptr;
}

bool CRover::CanFreeze() {
    const CModule* freezer = FindActiveModule(kModuleFreezer);
    return freezer && static_cast<f32>(freezer->power) <= energy;
}

void CRover::Freeze() {
    if (!CanFreeze()) return;
    const u32 p = FindActiveModule(kModuleFreezer)->power;
    if (CDranth* dranth = GameData().currentDranth)
        for (CGameObject* object : dranth->objects)
            if (object->Is(kKindSaucer)) {
                CSaucer* saucer = static_cast<CSaucer*>(object);
                saucer->frozen = true;
                saucer->freezeTime = static_cast<f32>(p) * 5.0f + 10.0f;
            }
    energy -= static_cast<f32>(p);
}

s32 CRover::InstallModule(const CModule& module, s32 slot) {
    if (slot == -1) {
        for (u32 i = 0; i < kSlots && slot == -1; ++i)
            if (slots[i].IsEmpty()) slot = static_cast<s32>(i);
        if (slot == -1) return -1;
    } else if (slot < 0 || slot >= static_cast<s32>(kSlots) || !slots[slot].IsEmpty()) {
        return -1;
    }
    slots[slot] = module;
    // A screen belongs to the panel of the slot that made it; a copied link would point
    // at another rover's screen (or at one already gone).
    slots[slot].screen = nullptr;
    modulesChanged();
    return slot;
}

s32 CRover::InstallCargoModule() {
    if (cargo.IsEmpty()) return -1;
    for (u32 i = 0; i < kSlots; ++i) {
        if (!slots[i].IsEmpty()) continue;
        slots[i] = cargo;
        slots[i].screen = nullptr;
        modulesChanged();
        cargo.type = kModuleNone;
        return static_cast<s32>(i);
    }
    return -1;
}

// The first panel position showing the blank screen, or kNoSlot.
static u32 FirstBlankPosition(CCockpitScreen* const (&screens)[CRover::kSlots]) {
    for (u32 i = 0; i < CRover::kSlots; ++i)
        if (screens[i] && screens[i]->kind == kScreenBlank) return i;
    return kNoSlot;
}

void CRover::ActivateModule(u32 slot) {
    if (slot >= kSlots || slots[slot].IsEmpty()) return;
    CModule& module = slots[slot];
    module.active = true;
    for (u32 other = 0; other < kSlots; ++other)
        if (other != slot && slots[other].type == module.type) DeactivateModule(other);

    if (module.type == kModuleRadar) {
        delete screens[0];
        screens[0] = new CCockpitScreenHulkRadar;
        module.screen = screens[0];
        screenOfSlot[slot] = 0;
    } else if ((module.type == kModuleMapper || module.type == kModuleKV) && !module.screen) {
        const u32 position = FirstBlankPosition(screens);
        if (position != kNoSlot) {
            CCockpitScreen* screen;
            if (module.type == kModuleMapper) {
                screen = new CCockpitScreenMapper;
            } else {
                CCockpitScreenBonus* finder = new CCockpitScreenBonus;
                // Found flags exist for Dranths 1 to 20 only; elsewhere nothing was found.
                const u32 dranth = GameData().currentDranthNumber;
                if (dranth >= 1 && dranth <= kBonusDranths)
                    for (u32 item = 0; item < kBonusItemsPerDranth; ++item)
                        finder->found[item] = found[dranth - 1][item] != 0;
                screen = finder;
            }
            delete screens[position];
            screens[position] = screen;
            module.screen = screen;
            screenOfSlot[slot] = static_cast<s32>(position);
        }
    }
    ApplyModules();
    ApplyGenerator();
    modulesChanged();
}

void CRover::DeactivateModule(u32 slot) {
    if (slot >= kSlots || slots[slot].IsEmpty() || !slots[slot].active) return;
    CModule& module = slots[slot];
    module.active = false;
    if (module.screen) {
        const s32 position = screenOfSlot[slot];
        if (position >= 0 && position < static_cast<s32>(kSlots)) {
            delete screens[position];
            screens[position] = new CCockpitScreen;
        }
        screenOfSlot[slot] = -1;
        module.screen = nullptr;
    }
    ApplyModules();
    ApplyGenerator();
    // Position 0 always shows a hulk radar; a Radar module only changes what it shows.
    if (!FindActiveModule(kModuleRadar)) {
        delete screens[0];
        screens[0] = new CCockpitScreenHulkRadar;
    }
    modulesChanged();
}

bool CRover::RemoveModule(u32 slot) {
    if (slot >= kSlots || slots[slot].IsEmpty()) return false;
    DeactivateModule(slot);
    slots[slot].type = kModuleNone;
    modulesChanged();
    return true;
}

void CRover::ToggleModule(u32 slot) {
    if (slot >= kSlots || slots[slot].IsEmpty()) return;
    if (slots[slot].active)
        DeactivateModule(slot);
    else
        ActivateModule(slot);
}

void CRover::TakeHit(CLaserShot* shot) {
    const s32 c = shot->colour;
    const f32 s = shot->strength;
    hitFlash = 0.5f;
    hitFlashColour = GetModuleColour(c);
    // The module, not the row, tells whether a shield is up: a colourless Shield reads
    // the neutral row and protects like any other.
    if (!FindActiveModule(kModuleShield)) {
        dead = true;
        return;
    }
    const ColourEffectTable& table = GameData().colourEffect;
    const f32 damage = table.At(shieldRow, c) * s;
    if (c >= 0 && c < static_cast<s32>(kShieldColours)) {
        shields[c] -= damage;
        if (shields[c] <= 0) {
            dead = true;
            shields[c] = 0;
        }
    } else {
        // Brown (and any colour without a shield of its own) drains all six shields by an
        // equal share of the hit; the rover is lost when any of them runs empty.
        for (f32& shield : shields) {
            shield -= damage / static_cast<f32>(kShieldColours);
            if (shield <= 0) {
                dead = true;
                shield = 0;
            }
        }
    }
    const int flashes = GameRand() % 6;
    for (int i = 0; i < flashes; ++i) screenFlashes[GameRand() % 6] = 1.0f;
}

void CRover::DeployLootBot() {
    CDranth* dranth = GameData().currentDranth;
    if (!targetInRange || !target || !dranth) return;
    // A hulk already breaking apart has nothing left to salvage.
    if (target->dead || (target->Is(kKindHulk) && static_cast<CHulk*>(target)->shattered)) return;
    CVector3 targetAt, roverAt;
    target->GetPosition(targetAt);
    GetPosition(roverAt);
    CLootBot* robot = new CLootBot;
    robot->destination = targetAt + CVector3(0, 0, 20);
    robot->home = roverAt + CVector3(0, 0, 5);
    robot->Set(roverAt, CVector3(robot->destination.x, robot->destination.y, roverAt.z), CVector3(0, 0, 1));
    dranth->objects.push_back(robot);
    if (FindActiveModule(kModuleBomb)) robot->bomb = true;
    robotOut = robot;
    robot->completion.Bind<CRover, &CRover::TakeLootBotModule>(this);
    GameData().ShowMessage("KARVEX ROBOT DEPLOYED");
    moving = false;
    if (ISound* sound = WorldHost().Sound()) {
        sound->StopChannel(kMotorChannel);
        sound->StopChannel(kLoopChannel);
    }
    // The loop channel carried the turn loop: a turn held after the robot's return starts it again.
    turnSoundOn = false;
}

void CRover::TakeLootBotModule(CLootBot* robot) {
    if (robot) {
        cargo.Assign(robot->module);
        cargo.screen = nullptr;
        robot->module.type = kModuleNone;
    } else {
        robotAboard = false;
    }
    robotOut = nullptr;
}
