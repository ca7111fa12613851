#pragma once
// Where the game puts the five bonus items of each of the Dranths 1 to 20 in Bonus Hunt:
// grid cells (column, row) that the maps must leave open and reachable.
struct BonusCell {
    int column, row;
};

const int kBonusDranths = 20;
const int kBonusItemsPerDranth = 5;

// The cells of Dranth number (1 to 20), index 0 to 4.
const BonusCell& BonusCellOf(int number, int index);
