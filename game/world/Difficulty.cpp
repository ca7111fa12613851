/*
 * Looks up the aim-error spread and the shot strength by level, testing the range before either
 * table is indexed.
 */
#include "Difficulty.h"

void DifficultySettings::Set(s32 newLevel) {
    static const f32 kSpreads[] = {1.0f, 1.0f, 2.0f, 4.0f, 8.0f};
    level = newLevel;
    if (newLevel >= 0 && newLevel < 5) aimErrorSpread = kSpreads[newLevel];
}

f32 ShotStrengthFactor(s32 difficulty) {
    static const f32 kFactors[] = {1.3f, 1.0f, 0.8f, 0.4f, 0.3f};
    return difficulty >= 0 && difficulty < 5 ? kFactors[difficulty] : 1.0f;
}
