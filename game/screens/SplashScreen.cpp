#include "SplashScreen.h"
#include "GameApp.h"
#include "quellax/core/ClassRegistry.h"

namespace {

IObject* CreateSplashScreen() { return new GSSplashScreen; }
ClassRegistration registration("GSSplashScreen", &CreateSplashScreen);

} // namespace

void GSSplashScreen::Render(IRenderer* renderer) {
    renderer->SetBlendPreset(kBlendAlphaTested);
    renderer->DrawText(GetGameApp().GetFont("Font.Text"), 100, 445, "Press any key to continue or wait approx. 5 seconds",
                       0xFF80C080, 0.0f);
}
