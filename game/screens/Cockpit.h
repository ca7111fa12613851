#pragma once
// The cockpit: the screen of a Dranth visit. The player sees the Dranth through the
// cockpit's window, drives the rover, sends the loot robot, installs the cargo module,
// freezes saucers, fires the laser into the view and calls the ship. The screen's update
// opens the shutter, scrolls the message line, starts the guardians' attacks, runs the
// Saucer Arena's waves with an upgrade after each, and steps the world.
//
//   Cockpit.cpp          members, the page, leaving, the click handlers, the message line
//   CockpitRender.cpp    the pointer, the Dranth, the message, shutter, hit flash, cockpit
//   CockpitUpdate.cpp    the per-frame update and the attacks
//   CockpitUpgrades.cpp  the Saucer Arena's upgrade choice
//   CockpitLaser.cpp     firing into the view
//   CockpitRules.*       the decisions that need no page
#include "ModuleButton.h"
#include "ScreenState.h"
#include "ScreenStyles.h"
#include <list>
#include <string>

class CButton;
class CLabel;
class CRover;
class CStandardPage;
class CVector3;
struct GUINotify;
struct RenderViewport;
class matrix4;

struct GameMessage {
    s32 width = 0; // of the text in "Font.Text"
    std::string text;
    f32 x = 640.0f; // the left end; starts just right of the screen
};

class GSGame : public TScreenState<GSGame> {
public:
    static const char* InstanceName() { return "GSGame"; }
    static const u32 kSlots = 6;
    static const u32 kUpgrades = 6;
    // Seconds between the end of an arena wave and the upgrade choice.
    static constexpr f32 kUpgradePause = 10.0f;

    GSGame() = default;
    GSGame(const GSGame& other) = default;

    void Enter() override;
    void Exit() override;
    void Render(IRenderer* renderer) override;
    void Update(float seconds) override;

    // The message line: appended, shown after those before it, with the alarm at once.
    void ShowMessage(const std::string& text);
    // The six slot buttons show the rover's six modules.
    void RefreshModuleButtons();

    void OnCallShip(const GUINotify& notification);
    void OnLootHulk(const GUINotify& notification);
    void OnInstallModule(const GUINotify& notification);
    void OnFreezeSaucer(const GUINotify& notification);
    void OnTurnLeft(const GUINotify& notification);
    void OnTurnRight(const GUINotify& notification);
    void OnGameMenu(const GUINotify& notification);
    void OnModuleSlot(const GUINotify& notification);
    void OnUpgradeModule(const GUINotify& notification);
    // A press on the page where no control lies: a laser shot into the view.
    void OnViewClick(const GUINotify& notification);
    // With an active Aim module, moves the aim point onto the first saucer ahead whose
    // picture lies near it.
    void SnapAimToSaucer(f32 aim[2]);

    f32 shutter = kShutterClosed; // pixels, down to open at 0
    bool shutterOpening = false;
    u32 framesDrawn = 0; // counted up to 5
    CRover* rover = nullptr;
    std::list<GameMessage> messages;
    CModuleButton* callShipButton = nullptr;
    CModuleButton* lootHulkButton = nullptr;
    CModuleButton* installModuleButton = nullptr;
    CModuleButton* freezeSaucerButton = nullptr;
    CModuleButton* slotButtons[kSlots] = {};
    CButton* gameMenuButton = nullptr;
    CButton* turnLeftArrow = nullptr;
    CButton* turnRightArrow = nullptr;
    CButton* forwardArrow = nullptr;
    CButton* stopArrow = nullptr;
    CModuleButton* upgradeButtons[kUpgrades] = {};
    CLabel* upgradeTitle = nullptr;
    CLabel* bonusLabel = nullptr;
    CLabel* upgradeLevels[kUpgrades] = {};
    // Set once the ship's lift-off after the goal has really begun.
    bool goalHandled = false;
    bool waveRunning = false;
    bool upgradePause = false;
    f32 pauseTimer = 0.0f;
    // "ATTACK WAVE COMPLETED" was shown for the wave that ended; a frame of 0 seconds must
    // not show it again.
    bool waveCompletionShown = false;

private:
    void BuildCockpitButtons(CStandardPage& page, bool saucerArena);
    void PlaceRover();
    void BuildSlotButtons();
    void BuildGameMenuAndArrows();
    void SetUpLight(IRenderer* renderer);
    CButton* AddArrow(s32 x, s32 y, const char* image);
    void ShowArrows(bool shown);

    void ChoosePointer();
    void DrawShutter(IRenderer* renderer);
    void DrawHitFlash(IRenderer* renderer);

    // Update steps.
    bool IsCovered() const;
    void HandleGoal();
    void OpenShutter(f32 seconds);
    void ScrollMessages(f32 seconds);
    void MaybeStartAttack();
    void EndArenaWave(f32 seconds);
    void StepWorld(f32 seconds);
    void EnableButtons();
    void BuildUpgradeChoice();
    // Takes the choice off the page, lets the rover go and fills its shields for the next wave.
    void EndUpgradePause();

    // The camera the Dranth is drawn with.
    void GetPickingCamera(IRenderer* renderer, RenderViewport& viewport, matrix4& projection, matrix4& view) const;
};
