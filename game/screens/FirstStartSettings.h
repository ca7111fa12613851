#pragma once
// What a first start puts into the game's settings: the volume, the difficulty and the
// key bindings, each binding a settings name and the DirectInput scan code of its arrow
// key, which the input plug-in turns into its own code. Plain constants: the content
// tool's test fixtures write the same settings.
#include "quellax/core/Types.h"

const s32 kFirstStartVolume = 100;
const s32 kFirstStartDifficulty = 2;

struct KeyBinding {
    const char* key;
    u32 scanCode;
};
inline constexpr KeyBinding kDefaultKeys[] = {
    {"Key.Left", 0xCB},
    {"Key.Right", 0xCD},
    {"Key.Forward", 0xC8},
    {"Key.Stop", 0xD0},
};
