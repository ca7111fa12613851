#include "SplashScreen.h"
#include "GameApp.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/TextHelpers.h"

namespace {

const ClassRegistration registration("GSSplashScreen", &GSSplashScreen::Create);

const f32 kShowSeconds = 5.0f;
const u32 kFramesBeforeTiming = 2;
// Escape, Space, Return, keypad Enter and three keys the input plug-in may report.
const u32 kSkipKeys[] = {1, 57, 28, 156, 223, 216, 217};

} // namespace

void GSSplashScreen::Enter() {
    elapsed = 0.0f;
    framesDrawn = 0;
    // Without a listener list the picture is not reloaded on a resize.
    picture.Attach(GetGameApp().GetRenderer(), nullptr);
    // Missing, the screen shows only its text.
    picture.LoadFromFile(MakeAppPath("images\\2006_640x480.png"), 256, 256);
}

void GSSplashScreen::Exit() { picture.Clear(); }

void GSSplashScreen::Render(IRenderer* renderer) {
    if (framesDrawn < 5) ++framesDrawn;
    renderer->SetBlendPreset(kBlendOpaqueTextured);
    picture.Draw(renderer, 0, 0);
    renderer->SetBlendPreset(kBlendAlphaTested);
    renderer->DrawText(GetGameApp().GetFont("Font.Text"), 100, 445, "Press any key to continue or wait approx. 5 seconds",
                       0xFF80C080, 0.0f);
}

void GSSplashScreen::Update(float seconds) {
    if (framesDrawn > kFramesBeforeTiming) {
        elapsed += seconds;
        if (elapsed >= kShowSeconds) RequestChange("GSInitProgress");
    }
    IInput* input = GetGameApp().GetInput();
    if (!input) return;
    for (u32 key : kSkipKeys) {
        if (input->IsKeyPressed(key)) {
            elapsed = kShowSeconds;
            break;
        }
    }
}
