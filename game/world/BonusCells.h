#pragma once
// Where Bonus Hunt puts its items: five in each of Dranths 1 to 20, each in the middle of
// a grid cell. The new game places them; the content tool keeps these cells open.
#include "WorldTypes.h"

struct BonusCell {
    s32 column, row;
};

// The cell of item index (0 to 4) in Dranth number (1 to 20); false, and cell left alone,
// for any other Dranth or index.
bool BonusItemCell(u32 number, u32 index, BonusCell& cell);
