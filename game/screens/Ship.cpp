/*
 * Runs the ship screen: Enter resets the state and builds the page, Update advances it each frame,
 * and clicks arrive through handlers bound in BuildPage. The menu buttons keep their handlers
 * while SetMenu changes their captions, so a caption decides what a click means. panelState is
 * shared between the handlers, which test it through IsBusy, and StepPanel, which moves the module
 * panel and switches state on arrival. Leaving is only requested, so flags such as withoutRover_
 * keep the screen still until the change takes place.
 */
#include "Ship.h"
#include "GameApp.h"
#include "ModuleButton.h"
#include "StandardPage.h"
#include "game/world/Rover.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/Log.h"
#include "quellax/core/StateHost.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/gui/Button.h"
#include "quellax/gui/Hottip.h"
#include "quellax/gui/Label.h"
#include "quellax/gui/Screen.h"
#include <algorithm>

namespace {

const ClassRegistration registration("GSShip", &GSShip::Create);

const s32 kMenuButtonX[4] = {6, 66, 534, 594};
const s32 kMenuButtonY = 383;

struct MenuLabel {
    int button; // 0 to 3
    const char* label;
    const char* icon;
    const char* tooltip;
    // Texts of the arrow tooltips this label brings, enabled; null: they stay disabled.
    const char* previous;
    const char* next;
};

// SetMenu looks rows up by button and exact caption, so a caption changed here must change in the
// SetMenu calls and in handlers that compare it, such as OnSaveGame. A caption without a row still
// shows, but with no icon and an empty tooltip.
const MenuLabel kMenuLabels[] = {
    {0, "LEAVE SHIP", "Icon.Morvane", "Leave Ship", nullptr, nullptr},
    {0, "STAY HERE", "Icon.Stay", "Stay here", "Previous Dranth", "Next Dranth"},
    {1, "ANALYSIS", "Icon.Analysis", "Analyse Module", "Previous Module", "Next Module"},
    {1, "ENTER DRANTH", "Icon.LeaveShip", "Enter Dranth", nullptr, nullptr},
    {2, "DISMANTLE", "Icon.Dismantle", "Dismantle Module", nullptr, nullptr},
    {2, "INSTALL MODULE", "Icon.InstallModule", "Install Module", nullptr, nullptr},
    {3, "SAVE GAME", "Icon.LoadGame", "Save Game", nullptr, nullptr},
};

bool ParameterSet(const CGameState& state, const char* key) {
    // A missing or non-numeric parameter reads as 0.
    return StringToInt(state.GetParameter(key).c_str(), 10) != 0;
}

// The tooltip takes the font its target has at this moment, so the target needs its font first.
CHottip* AttachTooltip(CScreen* root, CComponent* target, const char* text) {
    CHottip* tip = new CHottip(text, 0);
    tip->AttachTo(target);
    tip->SetFont(target->GetFont());
    root->AddChild(tip);
    return tip;
}

} // namespace

f32 GSShip::DranthRotation(u32 number) {
    const auto& dranths = GetGameApp().gameData.dranths;
    const auto found = dranths.find(number);
    return found == dranths.end() ? 0.0f : found->second.rotation;
}

GSShip::GSShip() {
    // The camera pan's resting run; Enter starts it finished.
    cameraPan.Start(0.0f, 1.0f, 1.0f);
}

// States left on the stack are exited while the application object goes away.
CRover* GSShip::Rover() { return HasGameApp() ? GetGameApp().gameData.rover : nullptr; }

// The order matters: the rover test comes before anything that uses the rover, BuildPage before
// the menu calls that fill its buttons, and SetUpFinale last, because it empties the menu that
// SetIdleMenu has just set.
void GSShip::Enter() {
    CGameApp& app = GetGameApp();
    elapsedTime = 0.0f;
    finaleText = CShipFinale();
    finale = ParameterSet(*this, "Extro");
    closing = false;
    CRover* rover = Rover();
    if (!rover) {
        // A load that failed or a request that raced the end of a game: there is nothing
        // to show, and every part of this screen would reach for the rover.
        LogError("GSShip: no rover in the game data, back to the main menu");
        // The change of state waits for the end of the frame; until then this flag makes Update
        // return early and IsBusy answer true.
        withoutRover_ = true;
        RequestChange("GSMenu");
        return;
    }
    if (ParameterSet(*this, "NoShutter")) {
        shutter = 0.0f;
    } else {
        shutter = kShutterClosed;
        if (ISound* sound = app.GetSound()) sound->Play(app.GetSoundAsset("Shutter.Close"), 0);
    }
    const u32 current = app.gameData.currentDranthNumber;
    // Numbers above 50 stand for the same Dranth less 50: 53 gives 3, while 50 stays 50.
    chosenDranth = static_cast<s32>(current > 50 ? current - 50 : current);
    // Target and current rotation start equal, so the planet does not turn until another Dranth is
    // chosen.
    planetTargetRotation = planetRotation = DranthRotation(static_cast<u32>(chosenDranth));
    panelState = kPanelIdle;
    targetSlot = 0;
    storedIndex = -1;
    // The rover holds a plain pointer to this screen from here on, which is why Exit has to clear
    // the binding.
    rover->modulesChanged.Bind<GSShip, &GSShip::RefreshModuleButtons>(this);
    camera.SetLookAt(CVector3(0, 10, 0), CVector3(0, -4, 0), CVector3(0, 0, 1));
    BuildPage();
    rover->liftingOff = false;
    SetIdleMenu();
    glowPath[0] = CVector3(-0.8f, -1.1f, 0.95f);
    glowPath[1] = CVector3(-0.4f, -0.9f, 1.0f);
    glowPath[2] = CVector3(0.4f, -0.9f, 1.0f);
    glowPath[3] = CVector3(0.8f, -1.1f, 0.95f);
    glowPosition = 1.2f;
    secondGlowPosition = 1.8f;
    glowTarget = 1.2f;
    // All three poses start as the same waiting pose, so the droid stands still at any blend value
    // until a sequence is queued.
    currentPose = fromPose = toPose = CTobrekPose(app.poses[kPoseWaiting], 3.0f);
    poseBlend = 1.0f;
    cameraPan.Start(0.0f, 0.0f, 1.0f);
    SetUpLighting();
    app.SetMouseCursor(app.GetImageSection("ArrowPointer"), POINT{0, 0}, 0xFFFFFFFF);
    if (finale) SetUpFinale();
}

void GSShip::SetUpFinale() {
    AnimateThumbs();
    finaleText.SetUp();
    // Captions and enabled flags go too, not only the icons: SAVE GAME or LEAVE SHIP would
    // otherwise leave the finale before the game is reset and the name entered.
    SetEmptyMenu();
    EmptyShipPage(menuButtons, slotButtons, arrowButtons);
}

// Fills every component pointer that SetMenu and the slot refresh use. It relies on Enter having
// found a rover, since the slots are read from it without a test.
void GSShip::BuildPage() {
    CGameApp& app = GetGameApp();
    CStandardPage page(root);
    const POINT arrowPlaces[2] = {kLeftArrowPlace, kRightArrowPlace};
    const char* const arrowIcons[2] = {"Icon.Left", "Icon.Right"};
    void (GSShip::*const arrowHandlers[2])(const GUINotify&) = {&GSShip::OnPrevious, &GSShip::OnNext};
    for (int side = 0; side < 2; ++side)
        arrowButtons[side] = page.AddIconButton(arrowPlaces[side], 40, 9, arrowIcons[side], kFaceBlank,
                                                NotifyHandler(this, arrowHandlers[side]));

    void (GSShip::*const menuHandlers[4])(const GUINotify&) = {&GSShip::OnLeaveShip, &GSShip::OnAnalysis,
                                                               &GSShip::OnDismantle, &GSShip::OnSaveGame};
    for (int index = 0; index < 4; ++index) {
        // The caption "XX" and the empty tooltip below are replaced when Enter calls SetIdleMenu,
        // before anything is drawn.
        CModuleButton* button = new CModuleButton(kMenuButtonX[index], kMenuButtonY, 40, 30, "XX", 0, kFlatButton);
        button->SetColor(15, kFaceBlank);
        button->AddHandler(NOTIFY_CLICKED, NotifyHandler(this, menuHandlers[index]));
        root->AddChild(button);
        menuButtons[index] = button;
        menuTooltips[index] = AttachTooltip(root, button, "");
    }

    CRover* rover = Rover();
    const ScreenRect* rects = app.gameData.moduleButtons;
    for (int slot = 0; slot < 6; ++slot) {
        CModuleButton* button = new CModuleButton(rects[slot].left, rects[slot].top, 80, 30, 0, kFlatButton);
        root->AddChild(button);
        // This sets only the first picture of the slots; later changes reach the buttons through
        // RefreshModuleButtons, which the rover calls.
        button->module = rover->slots[slot];
        button->AddHandler(NOTIFY_CLICKED, NotifyHandler(this, &GSShip::OnModuleSlot));
        button->SetColor(15, kFaceBlank);
        slotButtons[slot] = button;
    }

    CButton* gameMenu = new CButton(623, 436, 9, 38, 0, kFlatButton);
    gameMenu->AddHandler(NOTIFY_CLICKED, NotifyHandler(this, &GSShip::OnGameMenu));
    gameMenu->ModifyEdge(EDGE_NO_BACKGROUND, 0);
    gameMenu->SetImage(IMAGE_BUTTON_NORMAL, app.GetImageSection("Ship.MenuButton"));
    gameMenu->SetImage(IMAGE_BUTTON_HOVER, app.GetImageSection("Ship.MenuButton.Pushed"));
    gameMenu->SetImage(IMAGE_BUTTON_PUSHED, app.GetImageSection("Ship.MenuButton.Pushed"));
    root->AddChild(gameMenu);
    AttachTooltip(root, gameMenu, "Game Menu");

    infoLabel = new CLabel(460, 130, 140, 80, "", 0);
    infoLabel->SetTextAlignment(0x30); // wrapped into the box
    infoLabel->ModifyEdge(EDGE_NO_BACKGROUND, 0);
    infoLabel->SetFont(app.GetFont("Font.Text"));
    infoLabel->SetColor(8, 0xFFC0FFC0);
    infoLabel->SetVisible(false);
    root->AddChild(infoLabel);

    for (int side = 0; side < 2; ++side) arrowTooltips[side] = AttachTooltip(root, arrowButtons[side], "");
}

// Light 0 is set and switched on, and light 1 is switched off so that one left on earlier cannot
// add to the scene. Without a renderer nothing is set.
void GSShip::SetUpLighting() {
    IRenderer* renderer = GetGameApp().GetRenderer();
    if (!renderer) return;
    RenderLight light;
    light.type = kLightDirectional;
    light.diffuse = 0xE5E5E5E5;
    light.ambient = 0xFFFFFFFF;
    light.directionY = -0.3f;
    light.directionZ = -0.9f;
    light.range = 100.0f;
    renderer->SetLight(0, &light);
    renderer->SetState(kStateLightSwitch, kValueOn, 0);
    renderer->SetState(kStateLightSwitch, kValueOff, 1);
}

// The binding goes before the page does; otherwise a later module change would make this screen
// refresh buttons that the GUI is deleting. The rover may already be gone, after the finale's
// reset or when the application is closing.
void GSShip::Exit() {
    if (CRover* rover = Rover()) rover->modulesChanged.Clear();
    CScreenState::Exit();
}

// Each caption goes to the button at its position. SetDranthMenu, for example, puts STAY HERE on
// button 0, whose row also turns on the arrow tooltips "Previous Dranth" and "Next Dranth"; its
// two empty captions disable buttons 2 and 3.
void GSShip::SetMenu(const std::string& label1, const std::string& label2, const std::string& label3,
                     const std::string& label4) {
    // Without a page the button pointers below are unset or point to closed components.
    if (!root) return;
    // Both start disabled and come back only if a caption of the new menu brings arrow texts; the
    // idle menu has none.
    for (CHottip* tip : arrowTooltips) tip->Enable(false);
    const std::string* labels[4] = {&label1, &label2, &label3, &label4};
    for (int index = 0; index < 4; ++index) {
        CModuleButton* button = menuButtons[index];
        const std::string& label = *labels[index];
        button->SetCaption(label);
        button->Enable(!label.empty());
        const MenuLabel* entry = nullptr;
        for (const MenuLabel& candidate : kMenuLabels)
            if (candidate.button == index && label == candidate.label) entry = &candidate;
        button->icon = entry ? entry->icon : "";
        menuTooltips[index]->SetCaption(entry ? entry->tooltip : "");
        if (entry && entry->previous) {
            arrowTooltips[0]->SetCaption(entry->previous);
            arrowTooltips[1]->SetCaption(entry->next);
            for (CHottip* tip : arrowTooltips) tip->Enable(true);
        }
    }
    // Module information must not stay on show under a menu it does not belong to, so a caller
    // that wants it visible shows it after SetMenu.
    infoLabel->SetVisible(false);
}

void GSShip::SetIdleMenu() {
    CRover* rover = Rover();
    // INSTALL MODULE is offered only while the cargo holds something; a missing rover counts as
    // empty cargo.
    const bool cargo = rover && !rover->cargo.IsEmpty();
    SetMenu("LEAVE SHIP", "", cargo ? "INSTALL MODULE" : "", "SAVE GAME");
}

void GSShip::SetModuleMenu() { SetMenu("LEAVE SHIP", "ANALYSIS", "DISMANTLE", "SAVE GAME"); }

void GSShip::SetDranthMenu() { SetMenu("STAY HERE", "ENTER DRANTH", "", ""); }

// finale and withoutRover_ are not cleared during a visit, so once either is set the guarded
// handlers stay shut until the screen is left.
bool GSShip::IsBusy() const {
    if (!poseQueue.empty() || closing || finale || withoutRover_) return true;
    switch (panelState) {
    case kPanelSlideInFromSlot:
    case kPanelOutForPrevious:
    case kPanelInFromRight:
    case kPanelOutForNext:
    case kPanelInFromLeft:
        return true;
    default:
        return false;
    }
}

void GSShip::OnSaveGame(const GUINotify& notification) {
    if (IsBusy() || !notification.sender) return;
    // The button has this handler under every menu, so the caption is tested before the screen is
    // left.
    if (notification.sender->GetCaption() == "SAVE GAME") RequestChange("GSSaveGame");
}

void GSShip::Update(float seconds) {
    if (host && host->GetTopState() != this) return; // under the pause menu the ship stands still
    if (withoutRover_ || leftForDranth_) return;
    elapsedTime += seconds;
    // The shutter goes first: once it has closed and the screen has asked to leave, the rest of
    // the frame is skipped.
    if (!StepShutter(seconds)) return;
    // Once the text has scrolled through, the game is reset (the rover is gone) and the
    // screen is left at the end of the frame: nothing else may run.
    if (finale && finaleText.Update(seconds)) return;
    // Returning here leaves glow, poses and panel untouched in the frame that opens the pause
    // menu.
    if (!finale && EscapePressed()) {
        RequestPush("GSSubMenu");
        return;
    }
    EaseGlow(seconds);
    BlendPoses(seconds);
    // The finale keeps the glow and the droid moving, but not the module panel or the camera.
    if (finale) return;
    StepPanel(seconds);
    PanCamera(seconds);
}

// Moves the panel by speed times time and clamps it at its goal, so a long frame cannot overshoot.
// From either exit to the table is 380 pixels, about 1.7 seconds at 220 a second. Whoever starts a
// slide must also place the panel on the proper side: kPanelInFromRight with a position already at
// or below 280 arrives at once.
void GSShip::StepPanel(float seconds) {
    const f32 step = kSlideSpeed * seconds;
    switch (panelState) {
    case kPanelSlideInFromSlot:
    case kPanelInFromLeft:
        panelPosition += step;
        if (panelPosition >= kTablePosition) {
            panelPosition = kTablePosition;
            panelState = kPanelOnTable;
            SetModuleMenu();
        }
        break;
    case kPanelInFromRight:
        panelPosition -= step;
        if (panelPosition <= kTablePosition) {
            panelPosition = kTablePosition;
            panelState = kPanelOnTable;
            SetModuleMenu();
        }
        break;
    case kPanelToSlot:
    case kPanelOutForPrevious:
        panelPosition -= step;
        if (panelPosition <= kLeftExit) {
            panelPosition = kLeftExit;
            // The module has reached the exit, so it can be swapped or put away here; the next
            // slide starts moving in the following frame.
            StepModulesOnArrival();
        }
        break;
    case kPanelSold:
    case kPanelOutForNext:
        panelPosition += step;
        if (panelPosition >= kRightExit) {
            panelPosition = kRightExit;
            StepModulesOnArrival();
        }
        break;
    case kPanelDranthChoice:
        // Rotations are compared as plain numbers, without wrapping at 360: from 10 to a target of
        // 350 the planet turns 340 degrees upward in 3.4 seconds, not 20 back. min and max stop it
        // exactly on the target, so it does not swing around it.
        if (planetRotation < planetTargetRotation)
            planetRotation = std::min(planetRotation + kPlanetTurnSpeed * seconds, planetTargetRotation);
        else if (planetRotation > planetTargetRotation)
            planetRotation = std::max(planetRotation - kPlanetTurnSpeed * seconds, planetTargetRotation);
        break;
    // In the remaining states the panel stays where it is.
    default:
        break;
    }
}
