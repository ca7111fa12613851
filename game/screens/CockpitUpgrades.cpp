// The Saucer Arena's reward after each wave: one of six modules to raise by a tenth, or
// to receive at the first level when the rover has none of its kind.
#include "Cockpit.h"
#include "GameApp.h"
#include "StandardPage.h"
#include "game/world/Rover.h"
#include "quellax/core/Log.h"
#include "quellax/core/TextFormatter.h"
#include "quellax/gui/GUIEvent.h"
#include "quellax/gui/Label.h"
#include "quellax/gui/Screen.h"
#include <algorithm>

namespace {

const u32 kUpgradeTextColour = 0xFFC0FFC0;
// Centred across, wrapped, from the top.
const u32 kCentredWrapped = ALIGN_LEFT | ALIGN_RIGHT | ALIGN_MULTILINE | ALIGN_WORDWRAP;

struct UpgradeChoice {
    s32 x, y;
    u32 type;
};
const UpgradeChoice kChoices[GSGame::kUpgrades] = {
    {200, 150, kModuleLaser},    {360, 150, kModuleShield}, {200, 200, kModuleGenerator},
    {360, 200, kModuleBattery}, {200, 250, kModuleMovement}, {360, 250, kModuleTurner},
};

const u32 kUpgradeStep = 10;
const u32 kFullRating = 100;
// The wave whose end unlocks the second bonus mode.
const u32 kBonusWave = 10;
const char kBonusUnlockedText[] = "You have unlocked Bonus #2. Start a new game for it to activate.";

CLabel* AddUpgradeLabel(CScreen* root, s32 x, s32 y, s32 w, u32 alignment, const std::string& text) {
    CLabel* label = new CLabel(x, y, w, 30, alignment, std::string(), 0);
    label->ModifyEdge(EDGE_NO_BACKGROUND, 0);
    label->SetColor(8, kUpgradeTextColour);
    label->SetCaption(text);
    root->AddChild(label);
    return label;
}

// The module every choice offers: a plain ship-made module of the first level.
CModule OfferedModule(u32 type) {
    CModule module;
    module.type = type;
    module.colour = kColourBrown;
    module.origin = kOriginShip;
    module.originColour = kColourGreen;
    module.power = kUpgradeStep;
    module.efficiency = kUpgradeStep;
    module.active = false;
    return module;
}

// Whether some choice would still raise or bring a module: a module at the full rating
// cannot be chosen.
bool AnyUpgradeLeft(CRover& rover) {
    for (const UpgradeChoice& choice : kChoices) {
        const CModule* owned = rover.FindActiveModule(choice.type);
        if (!owned || owned->power != kFullRating) return true;
    }
    return false;
}

// The end of the tenth wave unlocks the second bonus mode once; answers whether this end
// did, so that it can be announced.
bool UnlockBonusAtItsWave(CGameApp& app) {
    if (app.gameData.currentDranth->number != kBonusWave || app.settings.GetInt("UnlockedBonus2") != 0) return false;
    app.settings.SetInt("UnlockedBonus2", 1);
    return true;
}

} // namespace

void GSGame::BuildUpgradeChoice() {
    CGameApp& app = GetGameApp();
    waveRunning = false;
    // Before the choice: a wave's end that offers none still earns the unlock.
    const bool unlocked = UnlockBonusAtItsWave(app);
    // With every choice disabled nothing could end the pause: the rover would stand
    // forever with no wave to lose it to.
    if (!AnyUpgradeLeft(*rover)) {
        Log("Every module of the upgrade choice is at its full rating: the next wave comes without a choice");
        // No choice stays on the page to carry the bonus label: the message line tells the
        // player instead, and the next wave need not wait for it.
        if (unlocked) ShowMessage(kBonusUnlockedText);
        EndUpgradePause();
        return;
    }
    upgradeTitle = AddUpgradeLabel(root, 100, 120, 440, kCentredWrapped, "Select a module to upgrade");
    bonusLabel = nullptr;
    if (unlocked)
        bonusLabel = AddUpgradeLabel(root, 100, 290, 440, kCentredWrapped, kBonusUnlockedText);
    for (u32 i = 0; i < kUpgrades; ++i)
        upgradeButtons[i] = new CModuleButton(kChoices[i].x, kChoices[i].y, 80, 30, 0, STYLE_BUTTON_FLAT);
    for (u32 i = 0; i < kUpgrades; ++i) {
        CModuleButton* button = upgradeButtons[i];
        const CModule* owned = rover->FindActiveModule(kChoices[i].type);
        const std::string level =
            owned ? AddUnsigned(MakeFormatter("%1%/10"), owned->power / kUpgradeStep).Str() : std::string("0/10");
        upgradeLevels[i] = AddUpgradeLabel(root, kChoices[i].x + 90, kChoices[i].y, 60, ALIGN_CENTRED, level);
        button->AddHandler(NOTIFY_CLICKED, NotifyHandler(this, &GSGame::OnUpgradeModule));
        button->SetColor(15, kFaceGreen);
        button->module = OfferedModule(kChoices[i].type);
        if (owned && owned->power == kFullRating) button->Enable(false);
        root->AddChild(button);
    }
    // Holds the end-of-wave step off until the choice is made.
    pauseTimer = kUpgradePause;
}

void GSGame::OnUpgradeModule(const GUINotify& notification) {
    CModuleButton* clicked = nullptr;
    for (CModuleButton* button : upgradeButtons)
        if (button && notification.sender == button) clicked = button;
    if (!clicked) return;

    if (CModule* owned = rover->FindActiveModule(clicked->module.type)) {
        owned->efficiency = std::min(owned->efficiency + kUpgradeStep, kFullRating);
        owned->power = std::min(owned->power + kUpgradeStep, kFullRating);
    } else {
        const s32 slot = rover->InstallModule(clicked->module, -1);
        if (slot >= 0) rover->ActivateModule(static_cast<u32>(slot));
    }
    rover->ApplyModules();
    rover->ApplyGenerator();
    EndUpgradePause();
}

void GSGame::EndUpgradePause() {
    CGameData& game = GetGameApp().gameData;
    upgradePause = false;
    game.waveBreak = false;
    for (u32 i = 0; i < kUpgrades; ++i) {
        root->DeleteChild(upgradeButtons[i]);
        root->DeleteChild(upgradeLevels[i]);
        upgradeButtons[i] = nullptr;
        upgradeLevels[i] = nullptr;
    }
    root->DeleteChild(upgradeTitle);
    upgradeTitle = nullptr;
    if (bonusLabel) root->DeleteChild(bonusLabel);
    bonusLabel = nullptr;
    pauseTimer = 0.0f;
    rover->ResetShields();
}
