#pragma once
// The first screen of every run. This is only its beginning: it shows the line of text and
// stays until the player closes the window; the picture, the five seconds and the way on
// to the loading screen come with the splash screen itself.
#include "quellax/core/GameState.h"

class GSSplashScreen : public CGameState {
public:
    GSSplashScreen() { name = "GSSplashScreen"; }
    CGameState* Clone() const override { return new GSSplashScreen(*this); }
    void Render(IRenderer* renderer) override;
};
