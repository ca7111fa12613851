#pragma once
// The game's settings store ("data\config.var"): what a first start writes, and the
// checks a value read from the file gets before anything uses it.
#include "quellax/core/Registry.h"
#include "quellax/core/Types.h"

class IInput;

// Reads the settings file into settings. Without a readable file (missing or damaged)
// this is a first start: "Volume" 100 and "Difficulty" 2 are set and the answer is false
// (the caller then writes the key bindings once input is bound). A "Volume" from the file is kept to 0 to 100, so
// that no reader of it (the sound plug-in, the volume bars) sees another value.
bool LoadGameSettings(CRegistry& settings, const char* file);

// "Key.Left", "Key.Right", "Key.Forward" and "Key.Stop", in this order, from the input
// plug-in's codes for the arrow keys' DirectInput scan codes.
void WriteDefaultKeyBindings(CRegistry& settings, IInput& input);

// Writes the settings file; a failure keeps the old file and is logged.
bool SaveGameSettings(const CRegistry& settings, const char* file);

s32 ClampVolume(s32 volume);
