// The renderer's device on the real Direct3D, in a window on a 24-bit desktop: the
// game's windowed start, drawing, resizes, minimising and the refused switch to full
// screen when the desktop offers no 16-bit mode.
#include "ReadBack.h"
#include "TestWindow.h"
#include "quellax/graphics/Vector3.h"
#include "quellax/lumagon/win32/DX9RenderClass.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>

namespace {

const u32 kMagenta = 0xFFFF00FF, kCyan = 0xFF00FFFF, kYellow = 0xFFFFFF00;

class WindowedDevice : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(renderer.Create(640, 480, 16, window.handle, false, nullptr));
        window.renderer = &renderer;
    }
    void TearDown() override {
        window.renderer = nullptr;
        renderer.Destroy();
    }

    u32 Frame(u32 colour) { return DrawClearedFrame(renderer, renderer.Device(), colour); }

    CTestWindow window;
    CDX9RenderClass renderer{nullptr};
};

TEST_F(WindowedDevice, DrawsAt640x480InTheDesktopFormat) {
    EXPECT_TRUE(renderer.IsReady());
    EXPECT_FALSE(renderer.IsFullscreen());
    EXPECT_EQ(640, renderer.GetWidth());
    EXPECT_EQ(480, renderer.GetHeight());
    EXPECT_EQ(D3DFMT_X8R8G8B8, BackBufferFormat(renderer.Device()));
    EXPECT_EQ(kMagenta & 0xFFFFFF, Frame(kMagenta));
    EXPECT_EQ(kCyan & 0xFFFFFF, Frame(kCyan));
}

// Without a 640 x 480 mode of 16 bits there is no full-screen mode to go to: the switch
// is refused and the window keeps drawing.
TEST_F(WindowedDevice, AltEnterWithoutASixteenBitModeStaysInTheWindow) {
    CaptureMonitor monitor;
    const LONG style = GetWindowLongA(window.handle, GWL_STYLE);
    window.PressAltEnter();
    EXPECT_EQ(1, window.toggles);
    EXPECT_FALSE(window.lastToggle);
    EXPECT_FALSE(renderer.IsFullscreen());
    EXPECT_EQ(style, GetWindowLongA(window.handle, GWL_STYLE));
    EXPECT_EQ(kYellow & 0xFFFFFF, Frame(kYellow));
}

// A quad of screen-space vertices in one colour, as two triangles.
IVertexBuffer* MakeQuad(IRenderer& renderer, f32 left, f32 top, f32 right, f32 bottom, u32 colour) {
    IVertexBuffer* buffer = renderer.CreateVertexBuffer(2, D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    if (!buffer) return nullptr;
    const CVector3 corners[6] = {CVector3(left, top, 0.5f),    CVector3(right, top, 0.5f),
                                 CVector3(left, bottom, 0.5f), CVector3(right, top, 0.5f),
                                 CVector3(right, bottom, 0.5f), CVector3(left, bottom, 0.5f)};
    const f32 uv[2] = {0, 0};
    for (int i = 0; i < 6; ++i) buffer->SetVertex(i, &corners[i], nullptr, 1.0f, colour, uv);
    buffer->Commit();
    return buffer;
}

// The pixel at x, y of a frame cleared to black with buffer drawn over it.
u32 DrawBuffer(CDX9RenderClass& renderer, IVertexBuffer* buffer, UINT x, UINT y) {
    if (!renderer.BeginScene()) return 0xFFFFFFFF;
    renderer.SetState(kStateClearColour, 0xFF000000, 0);
    renderer.Clear(true, true);
    renderer.SetState(kStateCullMode, kValueCullNone, 0);
    renderer.SetState(kStateLighting, kValueOff, 0);
    renderer.SetState(kStateColourOperation, kValueSelectArgument1, 0);
    renderer.SetState(kStateColourArgument1, kValueDiffuse, 0);
    renderer.RenderVertexBuffer(buffer, 0, 0);
    const u32 pixel = ReadBackPixel(renderer.Device(), x, y);
    renderer.EndScene();
    renderer.Present(nullptr, nullptr);
    return pixel;
}

TEST_F(WindowedDevice, ResizeFollowsTheClientAreaAndKeepsVertexBuffers) {
    IVertexBuffer* quad = MakeQuad(renderer, 0, 0, 100, 100, 0xFF00FF00);
    ASSERT_NE(nullptr, quad);
    EXPECT_EQ(0x00FF00u, DrawBuffer(renderer, quad, 50, 50));
    EXPECT_EQ(0u, DrawBuffer(renderer, quad, 150, 50));

    RECT frame = {0, 0, 320, 240};
    AdjustWindowRect(&frame, CTestWindow::kStyle, FALSE);
    SetWindowPos(window.handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    CTestWindow::Pump();
    EXPECT_EQ(320, renderer.GetWidth());
    EXPECT_EQ(240, renderer.GetHeight());
    RenderViewport viewport;
    renderer.GetViewport(&viewport);
    EXPECT_EQ(320u, viewport.width);
    // The reset gave the buffer back to the device, and the cached states with it.
    EXPECT_EQ(0x00FF00u, DrawBuffer(renderer, quad, 50, 50));
    EXPECT_EQ(0u, DrawBuffer(renderer, quad, 150, 50));
}

TEST_F(WindowedDevice, MinimisedDrawsNothingUntilRestored) {
    ShowWindow(window.handle, SW_MINIMIZE);
    CTestWindow::Pump();
    EXPECT_FALSE(renderer.IsReady());
    EXPECT_FALSE(renderer.BeginScene());

    ShowWindow(window.handle, SW_RESTORE);
    CTestWindow::Pump();
    EXPECT_TRUE(renderer.IsReady());
    EXPECT_EQ(640, renderer.GetWidth());
    EXPECT_EQ(kCyan & 0xFFFFFF, Frame(kCyan));
}

TEST_F(WindowedDevice, ADestroyedWindowIsNotResized) {
    window.renderer = nullptr;
    DestroyWindow(window.handle);
    EXPECT_FALSE(renderer.HandleWindowResize());
}

} // namespace
