#pragma once
// What a first start puts into the game's settings: the volume, the difficulty and the
// key bindings, each binding a driving control and the DirectInput scan code of its arrow
// key, which the input plug-in turns into its own code. Plain constants: the content
// tool's test fixtures write the same settings.
#include "game/world/DrivingKeys.h"
#include "quellax/core/Types.h"

const s32 kFirstStartVolume = 100;
const s32 kFirstStartDifficulty = 2;

struct DefaultKeyBinding {
    DrivingKey key;
    u32 scanCode;
};
inline constexpr DefaultKeyBinding kDefaultKeys[] = {
    {kTurnLeft, 0xCB},
    {kTurnRight, 0xCD},
    {kDriveForward, 0xC8},
    {kDriveStop, 0xD0},
};
