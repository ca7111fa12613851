/*
 * Derives a Dranth's whole design from its number: formulas on the level set the trend, and one
 * random stream seeded from the number adds the variation. DesignDranth picks the module types,
 * shuffles the ids and then has DesignModule fill in each hulk. These steps draw from the same
 * stream in a fixed order, so a draw added, removed or moved changes what comes after it in that
 * design.
 */
#include "DranthDesign.h"

#include "content/Random.h"
#include "game/world/Module.h"

#include <algorithm>
#include <string>

namespace {

// The module each campaign level is sure to offer: the start laser and shield first, the
// tools that make later Dranths playable next, the bombs before the alien Base.
const u32 kFeatured[21] = {kModuleNone,   kModuleLaser,   kModuleShield,    kModuleGenerator, kModuleRadar,
                           kModuleBattery, kModuleMapper, kModuleWalkman,   kModuleMovement,  kModuleECM,
                           kModuleAim,    kModuleTurner,  kModuleBomb,      kModuleFreezer,   kModuleLaser,
                           kModuleShield, kModuleGenerator, kModuleBomb,    kModuleAim,       kModuleBomb,
                           kModuleBase};

// Dusty skies: ochre haze, rust, sand, red dust, violet dusk, pale morning, storm brown.
const uint32_t kSkies[8] = {0xC89A6A, 0xB8704E, 0xD0B080, 0xA06858, 0x9C8CA0, 0xC0A890, 0x8A7060, 0xB89070};

// Levels 6, 11 and 16 in the first campaign; 7, 11 and 15 in the second.
bool IsTrapLevel(int level, int campaign) { return level == 6 + campaign || level == 11 || level == 16 - campaign; }
bool IsGuardedLevel(int level) { return level == 10 || level == 14 || level == 18 || level == 20; }

uint32_t Jitter(uint32_t rgb, ContentRandom& random) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int channel = int((rgb >> shift) & 0xFF) + random.Between(-10, 10);
        out |= uint32_t(std::clamp(channel, 0, 255)) << shift;
    }
    return out;
}

// The origin the world gives that name.
u32 OriginNamed(const char* name) {
    u32 origin = kOriginUnknown;
    ModuleOriginFromName(name, origin);
    return origin;
}

HulkDesign DesignModule(u32 type, int level, int campaign, ContentRandom& random) {
    HulkDesign hulk;
    hulk.type = type;
    const int boost = campaign * 8;
    // Level 1 of the first campaign gives power 6 to 11, level 20 of the second 71 to 76, so the
    // cap of 90 is not reached at these levels.
    hulk.power = std::min(90, 3 + level * 3 + boost + random.Between(0, 5));
    hulk.efficiency = std::min(95, 10 + level * 3 + boost + random.Between(0, 8));
    hulk.value = 15 + level * 10 + boost * 2 + random.Between(0, 25);
    hulk.colour = random.Below(10) == 0 ? kColourBrown : random.Below(6);
    hulk.originColour = random.Below(kColourCount);
    // "Unknown", the ship's own origin and "Ancients" stay out: the last is the alien Base's.
    const u32 ancients = OriginNamed("Ancients");
    do
        hulk.origin = kOriginShip + 1 + u32(random.Below(int(kModuleOriginLast - kOriginShip)));
    while (hulk.origin == ancients);
    // Fixed values replace the drawn ones afterwards, so the type of a module does not change how
    // many numbers are drawn.
    if (type == kModuleBomb) {
        hulk.power = 50;
        hulk.value = 5;
    } else if (type == kModuleDefender || type == kModuleFrog) {
        hulk.value = 0;
    } else if (type == kModuleBase) {
        hulk.power = hulk.efficiency = 99;
        hulk.value = 999;
        hulk.origin = ancients;
        hulk.colour = kColourPurple;
    }
    return hulk;
}

} // namespace

std::vector<int> DranthNumbers() {
    std::vector<int> numbers;
    for (int n = 1; n <= 21; ++n)
        numbers.push_back(n);
    for (int n = 51; n <= 70; ++n)
        numbers.push_back(n);
    return numbers;
}

DranthDesign DesignDranth(int number) {
    DranthDesign design;
    design.number = number;
    design.seed = 0x5EED0000u + uint32_t(number) * 7919u;
    ContentRandom random(design.seed);
    if (number == 21) {
        design.arena = true;
        design.sky = 0x8C6A7A;
        design.fogNear = 700;
        return design;
    }
    // 57 is level 7 of the second campaign. Numbers beyond 1 to 20 and 51 to 70 must not get here:
    // 22 would be level 22, past the end of kFeatured.
    const int campaign = number > 50 ? 1 : 0;
    const int level = number - 50 * campaign;
    design.level = level;
    design.rotation = float((level * 137 + campaign * 61) % 360) + 0.5f;
    design.height = 150 + (level * 53 + campaign * 29) % 181;
    design.sky = Jitter(kSkies[(level + campaign * 3) % 8], random);
    design.fogNear = std::clamp(820 - level * 12 - campaign * 40 + random.Between(-30, 30), 450, 800);

    // Early Dranths are wide and gentle, later ones narrow, winding and branched.
    const float hardness = float(level - 1) / 19.0f;
    // hardness runs from 0 at level 1 to 1 at level 20, so canyonMin falls from 2.2 to 1.8 and
    // canyonMax from 3.4 to 2.6.
    design.canyonMin = 2.2f - 0.4f * hardness;
    design.canyonMax = 3.4f - 0.8f * hardness;
    design.meander = 1.5f + 2.5f * hardness + random.Range(0, 1);
    design.junctions = 2 + random.Between(0, 2) + level / 8;
    design.branches = 2 + random.Between(0, 2) + level / 6;

    // The types a level must have go in first. There are at most three and count is at least 3, so
    // none is cut off later.
    std::vector<u32> types = {kFeatured[level]};
    if (IsGuardedLevel(level))
        types.push_back(kModuleDefender);
    if (level == 20)
        types.push_back(kModuleBomb);
    if (IsTrapLevel(level, campaign))
        types.push_back(kModuleFrog);
    // 3 at level 1, 4 at level 3, 8 from level 19 on. The limit of 8 matches the eight ids below.
    const int count = std::min(8, 3 + (level + 1) / 4);
    std::vector<u32> pool = {kModuleLaser, kModuleShield, kModuleGenerator, kModuleBattery,
                             kModuleRadar, kModuleMovement, kModuleMapper};
    // Shield and laser go in a second time, which gives each 2 chances in 13.
    if (level >= 5)
        pool.insert(pool.end(), {kModuleECM, kModuleAim, kModuleTurner, kModuleFreezer, kModuleShield, kModuleLaser});
    while (int(types.size()) < count)
        types.push_back(pool[random.Below(int(pool.size()))]);

    // Ids in a shuffled order, so that every Dranth shows a mix of hulk models.
    char digits[8] = {'0', '1', '2', '3', '4', '5', '6', '7'};
    // A Fisher-Yates shuffle keeps the ids distinct, and the route planner looks up a hulk on the
    // map by its id.
    for (int i = 7; i > 0; --i)
        std::swap(digits[i], digits[random.Below(i + 1)]);
    for (int i = 0; i < count; ++i) {
        HulkDesign hulk = DesignModule(types[i], level, campaign, random);
        hulk.digit = digits[i];
        design.hulks.push_back(hulk);
    }
    return design;
}
