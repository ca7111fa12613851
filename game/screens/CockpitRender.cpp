// The cockpit's drawing: the pointer's shape, the Dranth through the window, the message
// line, the shutter, the flash of a hit and the cockpit frame.
#include "Cockpit.h"
#include "CockpitRules.h"
#include "GameApp.h"
#include "ScreenStyles.h"
#include "game/world/CockpitDrawing.h"
#include "game/world/Dranth.h"
#include "game/world/Rover.h"
#include "game/world/ScoresAndNames.h"
#include "quellax/core/IInput.h"
#include "quellax/core/IRenderer.h"
#include "quellax/core/ISound.h"
#include "quellax/core/StateHost.h"
#include "quellax/gui/Button.h"

namespace {

// An ARGB value: the top byte FF makes the text opaque, the same layout DrawHitFlash builds by
// hand.
const u32 kMessageColour = 0xFF80C080;
const s32 kMessageY = 350;
// The lift-off closes the shutter over its last one and a half seconds, at its own speed
// (160 pixels a second, slower than the screens' kShutterSpeed), so that it is shut as
// the lift-off ends.
const f32 kLiftOffShutterSpeed = kShutterClosed / (kLiftOffLength - kLiftOffShutterCloses);

} // namespace

// Paints from back to front: the Dranth, then the message, the shutter and the flash over it, and
// the cockpit frame last so that it lies over them all. Moving a step changes what hides what.
void GSGame::Render(IRenderer* renderer) {
    if (!rover) return CScreenState::Render(renderer);
    CGameApp& app = GetGameApp();
    const bool arrowsShown = app.settings.GetInt("GUI.Accessibility") != 0 && !shutterOpening && !(rover->liftTimer > 0.0f);
    ShowArrows(arrowsShown);

    // The count stops at 5. OpenShutter holds the shutter still until it exceeds 2, so the sound,
    // played as the count reaches 2, starts before anything moves.
    if (framesDrawn < 5) {
        ++framesDrawn;
        if (framesDrawn == 2)
            if (ISound* sound = app.GetSound()) sound->Play(app.GetSoundAsset("Shutter.Close"), 0);
    }

    // With another state on top, such as the pushed GSSubMenu, the cockpit must not set the
    // pointer over it.
    if (host && host->GetTopState() == this) ChoosePointer();

    if (CDranth* dranth = app.gameData.currentDranth) dranth->Render(renderer);

    renderer->SetState(kStateLighting, kValueOff, 0);
    renderer->SetState(kStateFog, kValueOff, 0);
    renderer->SetBlendPreset(kBlendOpaqueVertexColour);
    renderer->SetBlendPreset(kBlendAlphaTested);

    // Draws the front message alone; ScrollMessages moves it left and drops it once it has left
    // the screen, and then the next one gets its turn.
    if (!messages.empty()) {
        const GameMessage& first = messages.front();
        renderer->DrawText(app.GetFont("Font.Text"), static_cast<int>(first.x), kMessageY, first.text, kMessageColour, 0.0f);
    }

    // Here the shutter's place follows from the timer rather than adding up frame by frame: one
    // second past kLiftOffShutterCloses it stands at 160 pixels, whatever the frame rate.
    const bool closingForLiftOff = rover->liftingOff && rover->liftTimer >= kLiftOffShutterCloses;
    if (closingForLiftOff) shutter = (rover->liftTimer - kLiftOffShutterCloses) * kLiftOffShutterSpeed;
    if (shutterOpening || closingForLiftOff) DrawShutter(renderer);

    if (rover->hitFlash > 0.0f) DrawHitFlash(renderer);

    DrawCockpit(renderer, CockpitScreensOn(*rover), false);
}

// Uses the same two position tests as OnViewClick, so the crosshair and the places that accept a
// shot must be changed together.
void GSGame::ChoosePointer() {
    CGameApp& app = GetGameApp();
    IInput* input = app.GetInput();
    if (!input) return;
    const s32 x = input->GetMouseX(), y = input->GetMouseY();
    POINT position = {0, 0};
    input->GetMousePosition(&position);
    // The null tests let the pointer be chosen even when a button does not exist.
    const bool overButton = (installModuleButton && installModuleButton->IsMouseOver()) ||
                            (callShipButton && callShipButton->IsMouseOver()) ||
                            (lootHulkButton && lootHulkButton->IsMouseOver());
    const bool aims =
        IsInCockpitView(x, y, app.panelSurface) && !overButton && !IsNearDecorationButtons(position.x, position.y);
    if (aims)
        app.SetMouseCursor(app.GetImageSection("Crosshair"), POINT{23, 15}, GetModuleColour(rover->laserColour));
    else
        app.SetMouseCursor(app.GetImageSection("ArrowPointer"), POINT{0, 0}, 0xFFFFFFFF);
}

void GSGame::DrawShutter(IRenderer* renderer) { DrawShutterHalves(renderer, shutter); }

void GSGame::DrawHitFlash(IRenderer* renderer) {
    renderer->SetBlendPreset(kBlendAlphaBlended);
    renderer->SetTexture(0, nullptr);
    // Scales a flash of 0.5 to full opacity, 255, and one of 0.25 to 127. Eight bits hold the
    // result for values up to 0.5.
    const u32 alpha = static_cast<u32>(static_cast<s32>(rover->hitFlash * 510.0f)) & 0xFF;
    // The flash colour's own top byte is dropped, so the fading alpha alone decides how strongly
    // it covers the view.
    const u32 colour = (alpha << 24) | (rover->hitFlashColour & 0x00FFFFFF);
    renderer->DrawQuad2DFlat(0, 98, 640, 302, colour, 0, 0, 0, 0.0f);
}
