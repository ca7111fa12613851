#pragma once
// What each Dranth holds before its map is carved: the sky, the hulks with the modules
// they carry, and the parameters of its canyons. Campaign Dranths 1-20 and their second
// set 51-70 grow harder with their level; Dranth 21 is the open Saucer Arena.
#include "game/world/WorldTypes.h"

#include <cstdint>
#include <vector>

// The module a hulk carries, in the world's values; the description names them with the
// world's own name tables.
struct HulkDesign {
    char digit = '0'; // the map character, which is also the hulk's id
    u32 type = kModuleNone, origin = kOriginUnknown;
    s32 colour = kColourNone, originColour = kColourNone;
    int power = 0, efficiency = 0, value = 0;
};

struct DranthDesign {
    int number = 0;
    int level = 0; // 1-20 in both campaigns, 0 for the arena
    bool arena = false;
    uint32_t seed = 0;
    // The planet's angle and the pointer line's height in the ship's Dranth choice.
    float rotation = 0;
    int height = 220;
    uint32_t sky = 0xA0A0A0; // RRGGBB, sky and fog
    int fogNear = 800;
    std::vector<HulkDesign> hulks;
    // Canyon half-widths in cells, how far they swing, and how many crossings and blind
    // side canyons the map gets besides the basins of the hulks.
    float canyonMin = 1.8f, canyonMax = 2.6f, meander = 2.0f;
    int junctions = 3, branches = 3;
};

// Every Dranth the game loads, in its loading order: 1 to 21, then 51 to 70.
std::vector<int> DranthNumbers();
DranthDesign DesignDranth(int number);
