#pragma once
// The numbers the game world is built on: game modes, object kinds, module types, origins
// and colours, hulk models and cockpit screen kinds. They are stored in save games and
// read from the Dranth descriptions, so their values are fixed.
#include "quellax/core/Types.h"

enum GameMode : u32 {
    kModeClassic = 0,
    kModeSaucerArena = 1,
    kModeSecondDranth = 2,
    kModeBonusHunt = 3,
    kModeClassicBoosted = 4,
    kModeSecondDranthBoosted = 5,
};
const u32 kGameModeCount = 6;

enum GameObjectKind : u32 {
    kKindPlain = 0, // a bare CGameObject, never placed in a Dranth
    kKindHulk = 1,
    kKindLootBot = 2,
    kKindRover = 3,
    kKindLaserShot = 4,
    kKindSaucer = 5,
    kKindExplosion = 6,
    kKindBonus = 7,
    kKindMonolith = 8,
};

enum ModuleType : u32 {
    kModuleNone = 0,
    kModuleLaser = 1,
    kModuleShield = 2,
    kModuleGenerator = 3,
    kModuleBattery = 4,
    kModuleRadar = 5,
    kModuleECM = 6,
    kModuleMovement = 7,
    kModuleBomb = 8,
    kModuleFrog = 9,
    kModuleMapper = 10,
    kModuleFreezer = 11,
    kModuleTurner = 12,
    kModuleWalkman = 13,
    kModuleAim = 14,
    kModuleDefender = 15,
    kModuleBase = 16,
    kModuleKV = 17,
};
const u32 kModuleTypeLast = 17;

// Origins 0 to 24; only the ones the code names get a constant.
enum ModuleOrigin : u32 {
    kOriginUnknown = 0,
    kOriginShip = 1,
};
const u32 kModuleOriginLast = 24;

// Colours 0 to 5 form a circle (Red and Purple are neighbours); Brown is neutral.
enum ModuleColour : s32 {
    kColourNone = -1,
    kColourRed = 0,
    kColourOrange = 1,
    kColourYellow = 2,
    kColourGreen = 3,
    kColourBlue = 4,
    kColourPurple = 5,
    kColourBrown = 6,
};
const s32 kColourCount = 7;

enum HulkModel : u32 {
    kHulkRotofoil = 0,
    kHulk2 = 1,
    kHulk3 = 2,
    kHulk4 = 3,
    kHulk5 = 4,
    kHulkDefender = 5,
    kHulkBase = 6,
};

enum CockpitScreenKind : s32 {
    kScreenHulkRadar = 0,
    kScreenShield = 1,
    kScreenMovement = 2,
    kScreenBlank = 3,
    kScreenPower = 4,
    kScreenMapper = 5,
    kScreenBonus = 6,
};

// Dranth geometry every object uses.
const s32 kDranthColumns = 64;
const s32 kDranthRows = 48;
const f32 kDranthCellSize = 128.0f;
// Headings and azimuths turn into radians with kDegreesToRadiansExact (Vector3.h).

// The bonus items of Bonus Hunt: five in each of Dranths 1 to 20.
const u32 kBonusDranths = 20;
const u32 kBonusItemsPerDranth = 5;
// The monolith stands in the middle of this cell of Dranth 9.
const u32 kMonolithDranth = 9;
const s32 kMonolithColumn = 34, kMonolithRow = 15;
