#pragma once
// Carves the map of a Dranth: a character for each cell of the world's grid, solid rock
// ("#") but for the canyons cut into it. Basins hold the rover's start, every hulk, the
// bonus items and the monolith; canyons joined as a tree with a few loops connect them
// all, and blind side canyons end in small pockets worth exploring. A rock border two
// cells thick runs round every map.
#include "DranthDesign.h"

#include <string>
#include <vector>

const int kMapBorder = 2;
// A campaign's last level, whose Dranth holds the alien Base: it lays the Bomb and the Base
// out a short drive from the rover's start.
const int kFinalLevel = 20;

struct DranthMap {
    DranthMap() : cells(kDranthColumns * kDranthRows, '#') {}
    char& At(int column, int row) { return cells[row * kDranthColumns + column]; }
    char At(int column, int row) const { return cells[row * kDranthColumns + column]; }
    // kDranthRows lines of kDranthColumns characters.
    std::vector<std::string> Lines() const;

    std::vector<char> cells;
};

DranthMap LayoutDranth(const DranthDesign& design);
