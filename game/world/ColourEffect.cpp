/*
 * Fills a square table of strength factors once, in the constructor, and answers lookups from it,
 * with both indices first mapped into range.
 */
#include "ColourEffect.h"

namespace {
const s32 kCircle = 6; // colours 0 to 5

s32 Neutral(s32 colour) { return colour >= 0 && colour < kColourCount ? colour : kColourBrown; }
} // namespace

ColourEffectTable::ColourEffectTable() {
    for (s32 row = 0; row < kColourCount; ++row)
        for (s32 column = 0; column < kColourCount; ++column) {
            f32 value;
            if (row == kColourBrown || column == kColourBrown) {
                value = 1.0f;
            } else {
                // Adding kCircle keeps the remainder from going negative: row 0, column 5 gives 1
                // and row 5, column 0 gives 5, so both count as neighbours.
                s32 apart = (row - column + kCircle) % kCircle;
                if (apart == 0)
                    value = 2.0f;
                else if (apart == 1 || apart == kCircle - 1)
                    value = 1.5f;
                else
                    value = 0.75f;
            }
            values[row][column] = value;
        }
}

f32 ColourEffectTable::At(s32 row, s32 column) const { return values[Neutral(row)][Neutral(column)]; }
