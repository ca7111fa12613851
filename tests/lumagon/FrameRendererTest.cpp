// The renderer libraries under the application frame, as the game runs them: bound by
// file name through the frame's plug-in binding, created full screen on its main
// window, drawing its paint frames, and switched to the window and back by Alt+Enter
// through the frame's own window procedure.
#include "TestWindow.h"
#include "quellax/core/FrameApp.h"
#include <gtest/gtest.h>

namespace {

const DWORD kGameStyle = WS_VISIBLE | WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX;

class RendererHostApp : public VFrameApp {
public:
    void Render(IRenderer* renderer) override {
        ++frames;
        renderer->Clear(true, true);
    }
    void Update(f32) override {}

    int frames = 0;
};

class FrameRenderer : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.CreateMainWindow(kGameStyle, 640, 480, "Morvane Dranth", 0, 0, 0));
        window = app.GetMainWindow();
        CTestWindow::Pump();
    }
    void TearDown() override {
        app.SwitchRenderer(nullptr);
        if (IsWindow(window)) DestroyWindow(window);
        CTestWindow::Pump();
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        UnregisterClassA("VFrameWndClass", GetModuleHandleA(nullptr));
    }

    // One paint frame; answers whether the application drew it.
    bool Paint() {
        const int before = app.frames;
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        CTestWindow::Pump();
        return app.frames == before + 1;
    }
    void AltEnter() {
        SendMessageA(window, WM_SYSKEYDOWN, VK_RETURN, 1 << 29);
        CTestWindow::Pump();
    }

    RendererHostApp app;
    HWND window = nullptr;
};

TEST_P(FrameRenderer, StartsFullScreenAndAltEnterSwitchesThereAndBack) {
    IRenderer* renderer = app.SwitchRenderer(GetParam());
    ASSERT_NE(nullptr, renderer);
    EXPECT_EQ(static_cast<IService*>(renderer), GetEnvironment()->GetService("Renderer"));
    const WindowState windowed = StateOf(window);

    ASSERT_TRUE(renderer->Create(640, 480, 16, window, true, GetEnvironment()));
    EXPECT_TRUE(renderer->IsFullscreen());
    EXPECT_EQ(640, renderer->GetWidth());
    EXPECT_EQ(480, renderer->GetHeight());
    EXPECT_TRUE(Paint());

    AltEnter();
    EXPECT_FALSE(renderer->IsFullscreen());
    EXPECT_EQ(windowed, StateOf(window));
    EXPECT_TRUE(Paint());

    AltEnter();
    EXPECT_TRUE(renderer->IsFullscreen());
    EXPECT_EQ(kFullscreenStyle, FullscreenStyleOf(window));
    EXPECT_TRUE(Paint());
}

// The program binds Lumavex at start-up; Lumagon is the same renderer.
INSTANTIATE_TEST_SUITE_P(Libraries, FrameRenderer, testing::Values("Lumavex.dll", "Lumagon.dll"));

} // namespace
