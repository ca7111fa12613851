#pragma once
// The main ship in orbit around Morvane, between two Dranth visits: the droid Tobrek
// behind the analysis table, the planet through the window, the cockpit frame below. The
// player moves modules between the rover's slots, the ship's storage and the table, has
// the droid analyse and sell them, installs the cargo module, saves, turns the planet to
// the next Dranth and enters it.
//
// One panel state drives everything (see ShipPanel below); the module operations are in
// ShipModules.cpp, the scene and the droid's animation in ShipScene.cpp, the Dranth choice
// and the shutter in ShipDranthChoice.cpp, the finale's text in ShipFinale.cpp. Registered as "GSShip"; parameters "Extro" (the
// finale) and "NoShutter" (back from a save: the shutter starts open).
#include "ScreenState.h"
#include "ScreenStyles.h"
#include "ShipFinale.h"
#include "TobrekPose.h"
#include "game/world/Interpolator.h"
#include "game/world/Module.h"
#include "quellax/graphics/Camera.h"
#include <list>
#include <string>
#include <vector>

class CHottip;
class CLabel;
class CModuleButton;
class CRover;

enum ShipPanel : s32 {
    kPanelIdle = 0,           // table empty (or a module on it while the camera pans back)
    kPanelSlideInFromSlot = 1, // a slot's module slides onto the table from the left
    kPanelOnTable = 2,
    kPanelAnalysing = 3,
    kPanelToSlot = 4,          // the table module slides left into the target slot
    kPanelSold = 5,            // the sold module slides out to the right
    kPanelOutForPrevious = 6,  // out to the left, the previous stored module follows
    kPanelInFromRight = 7,
    kPanelOutForNext = 8,      // out to the right, the next stored or a slot's module follows
    kPanelInFromLeft = 9,
    kPanelDranthChoice = 10,   // the camera looks at the planet
};

const f32 kTablePosition = 280.0f;
const f32 kLeftExit = -100.0f;
const f32 kRightExit = 660.0f;
const f32 kSlideSpeed = 220.0f; // pixels per second
const f32 kPlanetTurnSpeed = 100.0f; // degrees per second
const f32 kPlanetCameraX = -7.0f;

class GSShip : public TScreenState<GSShip> {
public:
    static const char* InstanceName() { return "GSShip"; }

    GSShip();

    void Enter() override;
    void Exit() override;
    void Update(float seconds) override;
    void Render(IRenderer* renderer) override;

    // Four captions; an empty one disables its button. Captions name the action.
    void SetMenu(const std::string& label1, const std::string& label2, const std::string& label3,
                 const std::string& label4);
    void SetIdleMenu();
    void SetModuleMenu();
    void SetDranthMenu();
    void SetEmptyMenu() { SetMenu("", "", "", ""); }

    void OnLeaveShip(const GUINotify& notification);
    void OnAnalysis(const GUINotify& notification);
    void OnDismantle(const GUINotify& notification);
    void OnSaveGame(const GUINotify& notification);
    void OnPrevious(const GUINotify& notification);
    void OnNext(const GUINotify& notification);
    void OnModuleSlot(const GUINotify& notification);
    // Unguarded: the pause menu is always at hand.
    void OnGameMenu(const GUINotify&) { RequestPush("GSSubMenu"); }

    // The slot buttons show the rover's slots again; the rover calls it after every change.
    void RefreshModuleButtons();
    void SellModule();
    void ShowModuleInfo();

    // The droid's sequences, appended to the pose queue.
    void AnimateAnalysis();
    void AnimateLeft() { QueuePoses(SlideKeyPoses(true, false)); }
    void AnimateLeftLong() { QueuePoses(SlideKeyPoses(true, true)); }
    void AnimateRight() { QueuePoses(SlideKeyPoses(false, false)); }
    void AnimateRightLong() { QueuePoses(SlideKeyPoses(false, true)); }
    void AnimateThumbs() { QueuePoses(ThumbsKeyPoses()); }

    // Clicks are ignored while the droid moves, while the shutter closes, during slides and
    // in the finale (only the pause menu answers there).
    bool IsBusy() const;
    // Where a glow value stands on the glow path.
    CVector3 GlowPoint(f32 value) const;
    bool CaptionShown() const;

    ShipPanel panelState = kPanelIdle;
    CCamera camera;
    CModule tableModule;
    f32 panelPosition = kTablePosition;
    f32 elapsedTime = 0.0f;
    s32 targetSlot = -1;
    s32 storedIndex = -1;
    f32 shutter = 0.0f;
    f32 planetTargetRotation = 0.0f;
    f32 planetRotation = 0.0f;
    bool finale = false;
    bool closing = false;
    s32 chosenDranth = 1;
    f32 poseBlend = 1.0f;
    CTobrekPose currentPose, fromPose, toPose;
    std::list<CTobrekPose> poseQueue;
    CLabel* infoLabel = nullptr;
    CHottip* menuTooltips[4] = {};
    CHottip* arrowTooltips[2] = {};
    CModuleButton* arrowButtons[2] = {};
    CModuleButton* menuButtons[4] = {};
    CModuleButton* slotButtons[6] = {};
    f32 glowPosition = 1.2f;
    f32 secondGlowPosition = 1.8f;
    CVector3 glowPath[4];
    f32 glowTarget = 1.2f;
    CInterpolator cameraPan;
    // The finale's text, its scroll and its end (only used when finale is set).
    CShipFinale finaleText;

private:
    // The game's rover, or null when no game runs.
    static CRover* Rover();
    // A Dranth's planet rotation; 0 for one the map lacks (none is created for asking).
    static f32 DranthRotation(u32 number);
    void BuildPage();
    // The droid's thumbs, the finale's text and unlocks, and a page with nothing to click.
    void SetUpFinale();
    void SetUpLighting();
    void QueuePoses(const std::vector<KeyPose>& poses);
    void BlendPoses(float seconds);
    void EaseGlow(float seconds);
    void StepPanel(float seconds);
    void PanCamera(float seconds);
    // False once the shutter closed and the screen asked to leave.
    bool StepShutter(float seconds);
    void StartPan(f32 to);
    void ChooseDranth(s32 step);
    void EnterChosenDranth();
    void StepModulesOnArrival();
    // The stored module at storedIndex onto the table.
    void ShowStoredModule();
    void DrawArm(IRenderer* renderer, const std::string& side, const matrix4& body) const;
    void DrawDranthCaption(IRenderer* renderer) const;
    void DrawShutters(IRenderer* renderer) const;

    // Enter found no rover and asked for the main menu: nothing else runs.
    bool withoutRover_ = false;
    // The closing shutter entered the Dranth: the step never runs again, even when a
    // pushed pause menu keeps this screen on the stack for another frame.
    bool leftForDranth_ = false;
};
