#pragma once
// How strongly a colour acts on another: row = the colour of one of the rover's modules,
// column = the colour of a shot or a saucer. 2.0 for the same colour of the circle 0-5,
// 1.5 for neighbours on it, 0.75 for the rest, 1.0 wherever Brown (6) takes part.
#include "WorldTypes.h"

class ColourEffectTable {
public:
    ColourEffectTable();

    // A row or column outside 0 to 6 (-1, no colour, above all) reads as Brown's: the
    // stored colours stay as they are, but the table is never read outside itself.
    f32 At(s32 row, s32 column) const;

    f32 values[kColourCount][kColourCount];
};
