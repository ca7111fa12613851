#pragma once
// The first screen of every run: the full-screen picture with a line of text for five
// seconds, or until a skip key, then the loading screen. It builds no page and draws no
// cockpit. The time counts only once three frames were drawn, so that the frames spent
// making the picture's textures do not eat into the five seconds.
#include "ScreenState.h"
#include "quellax/graphics/TiledImage.h"

class GSSplashScreen : public TScreenState<GSSplashScreen> {
public:
    static const char* InstanceName() { return "GSSplashScreen"; }

    // Start-up makes the first one directly; it carries its name all the same.
    GSSplashScreen() { name = InstanceName(); }
    GSSplashScreen(const GSSplashScreen& other) = default;

    void Enter() override;
    void Exit() override;
    void Render(IRenderer* renderer) override;
    void Update(float seconds) override;

    f32 elapsed = 0.0f;
    // Counted up to 5 and then left there.
    u32 framesDrawn = 0;
    CTiledImage picture;
};
