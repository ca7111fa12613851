// The Dranth choice and the shutter: LEAVE SHIP pans the camera from the droid's table to
// the planet, the arrows turn the planet to the next Dranth, ENTER DRANTH closes the
// shutter and hands the rover to the cockpit. The shutter opens when the screen begins
// and then tells of a new loot robot when the last one was lost.
#include "GameApp.h"
#include "Ship.h"
#include "ScreenStyles.h"
#include "game/world/Rover.h"
#include "quellax/core/TextFormatter.h"
#include "quellax/gui/Label.h"

namespace {

const s32 kDranthCount = 20;
const u32 kCaptionColour = 0xFF80C080;

} // namespace

// Starts from the camera's present x instead of a fixed end, so the picture does not jump,
// whichever side the camera is on.
void GSShip::StartPan(f32 to) { cameraPan.Start(camera.position.x, to, 1.0f); }

// One handler serves both directions, and the caption of the clicked button decides which. The
// state set here is what PanCamera reads at the end of the pan to choose the menu; until then the
// menu stays empty.
void GSShip::OnLeaveShip(const GUINotify& notification) {
    if (IsBusy() || !notification.sender) return;
    const std::string caption = notification.sender->GetCaption();
    if (caption == "LEAVE SHIP") {
        panelState = kPanelDranthChoice;
        StartPan(kPlanetCameraX);
        SetEmptyMenu();
    } else if (caption == "STAY HERE") {
        SetEmptyMenu();
        panelState = kPanelIdle;
        StartPan(0.0f);
    }
}

void GSShip::PanCamera(float seconds) {
    // Taken before Advance, so the menus below are set only on the call that finishes the pan.
    // Later calls still place the camera but leave the menus alone.
    const bool wasDone = cameraPan.IsDone();
    cameraPan.Advance(seconds);
    const f32 x = cameraPan.Value();
    // Both points share the same x, so the view slides sideways without turning.
    camera.SetLookAt(CVector3(x, 10, 0), CVector3(x, -4, 0), CVector3(0, 0, 1));
    if (wasDone || !cameraPan.IsDone()) return;
    if (panelState == kPanelDranthChoice) {
        SetDranthMenu();
    } else if (panelState == kPanelIdle) {
        SetIdleMenu();
        // OnLeaveShip does not touch tableModule, so a module may still lie on the table. The idle
        // menu just set then gives way to the module's menu.
        if (!tableModule.IsEmpty()) {
            panelState = kPanelOnTable;
            SetModuleMenu();
        }
    }
}

// Wraps at both ends for steps of one: from 1 a step of -1 gives 0 and so 20, from 20 a step of +1
// gives 21 and so 1. The game data gets the number at once, but the planet only gets a new target
// angle, and the caption stays hidden until it has turned there.
void GSShip::ChooseDranth(s32 step) {
    chosenDranth += step;
    if (chosenDranth < 1) chosenDranth = kDranthCount;
    if (chosenDranth > kDranthCount) chosenDranth = 1;
    CGameData& game = GetGameApp().gameData;
    game.currentDranthNumber = static_cast<u32>(chosenDranth);
    planetTargetRotation = DranthRotation(static_cast<u32>(chosenDranth));
}

void GSShip::EnterChosenDranth() {
    // Once the shutter is closing, another click must not play the sound again. The change of
    // screen itself waits for StepShutter.
    if (closing) return;
    closing = true;
    SetEmptyMenu();
    CGameApp& app = GetGameApp();
    if (ISound* sound = app.GetSound()) sound->Play(app.GetSoundAsset("Shutter.Close"), 0);
}

// Answers false only on the call that leaves the ship, when the closing shutter has reached
// kShutterClosed.
bool GSShip::StepShutter(float seconds) {
    CGameData& game = GetGameApp().gameData;
    if (closing) {
        shutter += kShutterSpeed * seconds;
        if (shutter < kShutterClosed) return true;
        // In these two modes the chosen number 7 is entered as 57. Adding the 50 only now keeps
        // ChooseDranth within its range of 1 to 20.
        if (game.gameMode == kModeSecondDranth || game.gameMode == kModeSecondDranthBoosted) chosenDranth += 50;
        leftForDranth_ = true;
        game.EnterDranth(static_cast<u32>(chosenDranth));
        RequestChange("GSGame");
        return false;
    }
    if (shutter <= 0.0f) return true; // not clamped: it rests just below 0
    shutter -= kShutterSpeed * seconds;
    CRover* rover = Rover();
    // The shutter passes 0 on one call only, because later calls return above. Setting robotAboard
    // then keeps the message from coming back at the next opening.
    if (shutter <= 0.0f && !finale && rover && !rover->robotAboard) {
        infoLabel->SetCaption("New Karvex Robot installed");
        infoLabel->SetVisible(true);
        rover->robotAboard = true;
    }
    return true;
}

// The angles are compared exactly, so whatever turns the planet has to end on planetTargetRotation
// itself; a value merely close to it would keep the caption hidden.
bool GSShip::CaptionShown() const {
    return panelState == kPanelDranthChoice && cameraPan.IsDone() && planetRotation == planetTargetRotation;
}

void GSShip::DrawDranthCaption(IRenderer* renderer) const {
    CGameApp& app = GetGameApp();
    renderer->SetBlendPreset(kBlendAlphaTested);
    const std::string text = AddUnsigned(MakeFormatter("Dranth %1%"), static_cast<u32>(chosenDranth)).Str();
    renderer->DrawText(app.GetFont("Font.Text"), 10, 120, text, kCaptionColour, 0.0f);
    renderer->SetTexture(0, nullptr);
    const POINT underlineFrom = {10, 140}, underlineTo = {120, 140};
    renderer->DrawLine2D(&underlineFrom, &underlineTo, kCaptionColour, 0, 0.0f);
    const auto found = app.gameData.dranths.find(static_cast<u32>(chosenDranth));
    // The second line runs from the end of the underline to x 290, at the height stored for this
    // Dranth. A number without an entry uses y 220.
    const POINT place = {290, found == app.gameData.dranths.end() ? 220 : found->second.height};
    renderer->DrawLine2D(&underlineTo, &place, kCaptionColour, 0, 0.0f);
}

void GSShip::DrawShutters(IRenderer* renderer) const {
    renderer->SetBlendPreset(kBlendOpaqueTextured);
    renderer->SetState(kStateLighting, kValueOff, 0);
    DrawShutterHalves(renderer, shutter);
}
