// The renderer's device on the real Direct3D on a 640 x 480 x 16 screen: the game's
// full-screen start, and Alt+Enter between full screen and the window both ways, with
// the window given back as it was and frames drawn after every switch.
#include "ReadBack.h"
#include "TestWindow.h"
#include "quellax/lumagon/win32/DX9RenderClass.h"
#include <gtest/gtest.h>

namespace {

const u32 kMagenta = 0xFFFF00FF, kCyan = 0xFF00FFFF, kYellow = 0xFFFFFF00;

class FullscreenDevice : public testing::Test {
protected:
    void SetUp() override {
        menu = CreateMenu();
        AppendMenuA(menu, MF_STRING, 1, "Game");
        SetMenu(window.handle, menu);
        // The client stays 640 x 480 with the menu bar.
        RECT frame = {0, 0, 640, 480};
        AdjustWindowRect(&frame, CTestWindow::kStyle, TRUE);
        SetWindowPos(window.handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER);
        CTestWindow::Pump();
        original = StateOf(window.handle);
    }
    void TearDown() override {
        window.renderer = nullptr;
        renderer.Destroy();
    }

    u32 Frame(u32 colour) { return DrawClearedFrame(renderer, renderer.Device(), colour); }
    void AltEnter() {
        window.PressAltEnter();
        CTestWindow::Pump();
    }
    // After Alt+Enter from full screen: the window as it was before, and a back buffer of
    // its client size (the screen may cut the window's frame).
    void ExpectTheWindowBack() {
        EXPECT_TRUE(window.lastToggle);
        EXPECT_FALSE(renderer.IsFullscreen());
        EXPECT_EQ(original, StateOf(window.handle));
        EXPECT_EQ(window.ClientSize().cx, renderer.GetWidth());
        EXPECT_EQ(window.ClientSize().cy, renderer.GetHeight());
    }
    // After Alt+Enter from the window: full screen at 640 x 480 x 16.
    void ExpectFullScreen() {
        EXPECT_TRUE(window.lastToggle);
        EXPECT_TRUE(renderer.IsFullscreen());
        EXPECT_EQ(kFullscreenStyle, FullscreenStyleOf(window.handle));
        EXPECT_EQ(640, renderer.GetWidth());
        EXPECT_EQ(D3DFMT_R5G6B5, BackBufferFormat(renderer.Device()));
    }

    CTestWindow window;
    HMENU menu = nullptr;
    WindowState original;
    CDX9RenderClass renderer{nullptr};
};

TEST_F(FullscreenDevice, StartsFullScreenAndSwitchesToTheWindowAndBack) {
    ASSERT_TRUE(renderer.Create(640, 480, 16, window.handle, true, nullptr));
    window.renderer = &renderer;
    EXPECT_TRUE(renderer.IsFullscreen());
    EXPECT_EQ(640, renderer.GetWidth());
    EXPECT_EQ(480, renderer.GetHeight());
    EXPECT_EQ(D3DFMT_R5G6B5, BackBufferFormat(renderer.Device()));
    EXPECT_EQ(kFullscreenStyle, FullscreenStyleOf(window.handle));
    EXPECT_EQ(nullptr, GetMenu(window.handle));
    EXPECT_EQ(kMagenta & 0xFFFFFF, Frame(kMagenta));

    // A resize in full screen changes nothing.
    EXPECT_TRUE(renderer.HandleWindowResize());
    EXPECT_EQ(640, renderer.GetWidth());

    AltEnter();
    ExpectTheWindowBack();
    EXPECT_EQ(kCyan & 0xFFFFFF, Frame(kCyan));

    AltEnter();
    ExpectFullScreen();
    EXPECT_EQ(kYellow & 0xFFFFFF, Frame(kYellow));
    EXPECT_EQ(2, window.toggles);
}

// On a desktop with a 16-bit 640 x 480 mode the windowed start has a full-screen mode to
// switch to.
TEST_F(FullscreenDevice, StartsInTheWindowAndSwitchesToFullScreenAndBack) {
    ASSERT_TRUE(renderer.Create(640, 480, 16, window.handle, false, nullptr));
    window.renderer = &renderer;
    EXPECT_FALSE(renderer.IsFullscreen());
    EXPECT_EQ(kMagenta & 0xFFFFFF, Frame(kMagenta));

    AltEnter();
    ExpectFullScreen();
    EXPECT_EQ(kCyan & 0xFFFFFF, Frame(kCyan));

    AltEnter();
    ExpectTheWindowBack();
    EXPECT_EQ(kYellow & 0xFFFFFF, Frame(kYellow));
}

TEST_F(FullscreenDevice, SetModeGoesFullScreenInAListedMode) {
    ASSERT_TRUE(renderer.Create(640, 480, 16, window.handle, false, nullptr));
    window.renderer = &renderer;
    const DisplayMode* sixteen = nullptr;
    for (const DisplayMode& mode : renderer.DisplayModes())
        if (mode.width == 640 && mode.height == 480 && mode.format == 4) sixteen = &mode;
    ASSERT_NE(nullptr, sixteen);
    const DisplayMode wanted = *sixteen;
    EXPECT_TRUE(renderer.SetMode(&wanted));
    EXPECT_TRUE(renderer.IsFullscreen());
    EXPECT_EQ(kMagenta & 0xFFFFFF, Frame(kMagenta));
}

} // namespace
