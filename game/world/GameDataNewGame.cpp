// Starting a game: the Dranths of the mode, the rover, its start modules and placement.
#include "Bonus.h"
#include "BonusCells.h"
#include "CockpitScreens.h"
#include "GameData.h"
#include "Hulk.h"
#include "Rover.h"
#include <algorithm>
#include <cmath>

namespace {

// The campaign's Dranths, and the second set that the Second Dranth modes play in.
const u32 kFirstDranth = 1, kLastDranth = 20;
// Added to the map key only: Dranth 1 of the second set is stored under 51, Dranth 20 under 70.
const u32 kSecondSetOffset = 50;
const u32 kArenaDranth = 21;
// Items stand a fifth of a cell above the ground.
const f32 kBonusLift = 0.2f;
// The boosted modes strengthen every hulk's module, up to the top rating.
const u32 kBoost = 20;
const u32 kTopRating = 100;
const f32 kArenaGuardianTimer = 10.0f;

CModule StartModule(u32 type, s32 colour, u32 power, u32 efficiency, u32 value) {
    CModule module;
    module.type = type;
    module.origin = kOriginShip;
    module.colour = colour;
    module.originColour = kColourGreen;
    module.power = power;
    module.efficiency = efficiency;
    module.value = value;
    return module;
}

// Works on the hulks already in the object list, so the Dranth must be loaded first, and a second
// call would add the boost again. A power of 50 becomes 70, while 90 stops at 100.
void Boost(CDranth& dranth) {
    for (CGameObject* object : dranth.objects) {
        if (object->kind != kKindHulk) continue;
        CModule& module = static_cast<CHulk*>(object)->module;
        module.power = std::min(module.power + kBoost, kTopRating);
        module.efficiency = std::min(module.efficiency + kBoost, kTopRating);
    }
}

bool IsSecondDranthMode(u32 mode) { return mode == kModeSecondDranth || mode == kModeSecondDranthBoosted; }

} // namespace

// The order matters: the rover must exist before EnterDranth can place it, and the Dranths must be
// loaded before bonus items are placed or hulks boosted, since both work on loaded contents.
void CGameData::NewGame(u32 mode) {
    currentDranthNumber = 0;
    elapsedTime = 0.0f;
    goalReached = false;
    gameMode = mode;
    waveBreak = false;

    // A game that was not ended (a save game that failed to load after its NewGame, say)
    // leaves its rover: it goes now, out of every list that holds it.
    if (rover) {
        for (auto& entry : dranths) {
            entry.second.objects.remove(rover);
            if (entry.second.rover == rover) entry.second.rover = nullptr;
        }
        currentDranth = nullptr;
        delete rover;
    }
    rover = new CRover;

    if (mode == kModeSaucerArena) {
        LoadDranth(kArenaDranth);
        EnterDranth(kArenaDranth);
        // In the arena the number counts the attack waves.
        Dranth(kArenaDranth).number = 0;
    } else if (IsSecondDranthMode(mode)) {
        for (u32 n = kFirstDranth; n <= kLastDranth; ++n) LoadDranth(n);
        for (u32 n = kFirstDranth + kSecondSetOffset; n <= kLastDranth + kSecondSetOffset; ++n) {
            LoadDranth(n);
            // LoadDranth has just set number to the map key, so this has to follow it: key 51 ends
            // up with number 1. currentDranthNumber still holds the key.
            Dranth(n).number = n - kSecondSetOffset;
        }
        EnterDranth(kFirstDranth + kSecondSetOffset);
    } else {
        for (u32 n = kFirstDranth; n <= kLastDranth; ++n) LoadDranth(n);
        EnterDranth(kFirstDranth);
    }

    if (mode == kModeBonusHunt)
        for (u32 n = kFirstDranth; n <= kLastDranth; ++n)
            for (u32 i = 0; i < kBonusItemsPerDranth; ++i) {
                BonusCell cell;
                // A cell that BonusItemCell does not supply simply leaves that item out.
                if (BonusItemCell(n, i, cell)) PlaceBonusItem(n, i, cell.column, cell.row);
            }

    const bool arena = mode == kModeSaucerArena;
    const CModule starters[] = {
        StartModule(kModuleLaser, arena ? kColourBrown : kColourRed, 2, 10, 20),
        StartModule(kModuleShield, arena ? kColourBrown : kColourPurple, 12, 12, 20),
        StartModule(kModuleKV, kColourYellow, 99, 99, 999),
    };
    const s32 starterSlots[] = {2, 3, 4};
    // Cuts off the end of the starters array: only a bonus hunt reaches the third entry, the
    // kModuleKV module for slot 4.
    const u32 starterCount = mode == kModeBonusHunt ? 3 : 2;
    for (u32 i = 0; i < starterCount; ++i) {
        // Activation uses the slot that InstallModule answers, not the one asked for; a negative
        // answer leaves the module inactive.
        const s32 slot = rover->InstallModule(starters[i], starterSlots[i]);
        if (slot >= 0) rover->ActivateModule(static_cast<u32>(slot));
    }

    if (arena) rover->guardianTimer = kArenaGuardianTimer;
    rover->startupFlag = true;

    if (mode == kModeClassicBoosted)
        for (u32 n = kFirstDranth; n <= kLastDranth; ++n) Boost(Dranth(n));
    // Only keys 51 to 70 are boosted; the first set, loaded in this mode too, keeps its ratings.
    if (mode == kModeSecondDranthBoosted)
        for (u32 n = kFirstDranth + kSecondSetOffset; n <= kLastDranth + kSecondSetOffset; ++n) Boost(Dranth(n));
}

// Reloading also forgets where the rover last stood: the zero savedPosition makes the next
// EnterDranth use the start point.
void CGameData::LoadDranth(u32 n) {
    const std::string text = ReadDranthDescription(n);
    CDranth& dranth = Dranth(n);
    dranth.number = n;
    dranth.Parse(text);
    dranth.savedHeading = -90.0f;
    dranth.savedPosition = CVector3(0, 0, 0);
}

// Takes the rover out of the old Dranth's list before adding it to the new one, so that only one
// Dranth updates it. The place being left is not recorded here; savedPosition and savedHeading
// must be stored beforehand if a return is to resume there.
void CGameData::EnterDranth(u32 n) {
    if (currentDranth) {
        currentDranth->objects.remove(rover);
        currentDranth->rover = nullptr;
        currentDranth = nullptr;
    }
    CDranth& dranth = Dranth(n);
    currentDranth = &dranth;
    currentDranthNumber = n;
    if (!rover) return;
    dranth.rover = rover;
    dranth.objects.push_back(rover);

    const CVector3 up(0, 0, 1);
    // An x of 0, as LoadDranth writes it, is the mark for a Dranth without a saved place; y and z
    // are not looked at.
    if (dranth.savedPosition.x == 0.0f) {
        // Never left from here: the start point, looking along -y, on the ground.
        rover->Set(dranth.startPoint, dranth.startPoint - CVector3(0, 4, 0), up);
        CVector3 position;
        rover->GetPosition(position);
        rover->SetPositionZ(dranth.GetHeightAt(position));
    } else {
        rover->heading = dranth.savedHeading;
        const f64 h = dranth.savedHeading * kDegreesToRadiansExact;
        // A point 0.4 units ahead for Set to look at. Heading 0 gives (0, -0.4), the same
        // direction as at the start point, and heading 90 gives (0.4, 0). The saved height is used
        // as it is, without asking for the ground again.
        const CVector3 ahead(static_cast<f32>(0.4 * std::sin(h)), static_cast<f32>(-0.4 * std::cos(h)), 0.0f);
        rover->Set(dranth.savedPosition, dranth.savedPosition + ahead, up);
    }
    rover->ApplyGenerator();

    // The screen shows one Dranth at a time, so its marks are reloaded from the rover's record on
    // entry. The range check keeps the index into found within 0 to 19; the arena and the second
    // set, keys 21 and 51 to 70, leave the screen as it was.
    if (n >= kFirstDranth && n <= kLastDranth)
        if (CCockpitScreen* screen = rover->FindScreen(kScreenBonus)) {
            CCockpitScreenBonus* bonus = static_cast<CCockpitScreenBonus*>(screen);
            for (u32 i = 0; i < kBonusItemsPerDranth; ++i) bonus->found[i] = rover->found[n - kFirstDranth][i] != 0;
        }
}

CBonus* CGameData::PlaceBonusItem(u32 dranth, u32 index, s32 column, s32 row) {
    // Looked up with find because Dranth(n) would create an empty entry for an unknown number.
    auto found = dranths.find(dranth);
    if (found == dranths.end()) return nullptr;
    CDranth& target = found->second;
    CBonus* bonus = new CBonus;
    bonus->index = index;
    // The half moves the point from the cell's corner to its centre: with cells of 128 units,
    // column 3 gives x = 448.
    const CVector3 centre((column + 0.5f) * target.cellSize, (row + 0.5f) * target.cellSize, 0.0f);
    bonus->SetPosition(centre.x, centre.y, target.GetHeightAt(centre) + kBonusLift * target.cellSize);
    // The list takes over the item: CDranth::Update deletes it after a pickup, so the returned
    // pointer is good only until then.
    target.objects.push_back(bonus);
    return bonus;
}
