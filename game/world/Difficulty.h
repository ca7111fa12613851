#pragma once
// The difficulty record of the running game, and the factors the setting "Difficulty"
// gives the shots of hulks and saucers.
#include "quellax/core/Types.h"

// 0 Ultra Tough, 1 Tough, 2 Normal, 3 Very Easy, 4 the easiest level.
class DifficultySettings {
public:
    // Level 2 with spread 1.0 (Set(2) would give 2.0: a game that never calls Set aims
    // as at the hardest levels).
    DifficultySettings() = default;

    // Stores the level; levels 0 to 4 also set the aim-error spread (1, 1, 2, 4, 8), any
    // other level leaves it as it was.
    void Set(s32 level);

    s32 level = 2;
    // How far hulks and saucers miss; always at least 1, the modulus of their aim error.
    f32 aimErrorSpread = 1.0f;
};

// The strength factor of hostile shots by the setting "Difficulty": 1.3, 1.0, 0.8, 0.4,
// 0.3 for 0 to 4, 1.0 for any other value.
f32 ShotStrengthFactor(s32 difficulty);
