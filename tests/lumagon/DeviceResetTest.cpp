// Device creation, lost devices, resets and display switches against a scripted
// Direct3D whose device answers what each test sets.
#include "FakeDirect3D.h"
#include "TestWindow.h"
#include "quellax/graphics/ImageData.h"
#include "quellax/lumagon/BasicVertexBuffer.h"
#include "support/CaptureMonitor.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {


// A vertex buffer that writes its invalidations and restores to the call log.
class CRecordingBuffer : public VBasicVertexBuffer {
public:
    // Shares the fake's call log, so buffer and device calls can be checked as one sequence. It
    // keeps only a reference, so the log must outlive the buffer. Tests pass it to
    // RegisterVertexBuffer with new and do not delete it themselves.
    explicit CRecordingBuffer(std::vector<std::string>& calls) : VBasicVertexBuffer(nullptr), calls_(calls) {}
    void Invalidate() override { calls_.push_back("Buffer.Invalidate"); }
    bool Restore() override {
        calls_.push_back("Buffer.Restore");
        return true;
    }
    void Commit() override {}

private:
    std::vector<std::string>& calls_;
};

// The calls with runs of one name folded into one.
std::vector<std::string> Folded(const std::vector<std::string>& calls) {
    // Only neighbours are folded, so the order stays visible: A A B A becomes A B A. Tests use it
    // where the number of repeated calls, such as SetRenderState, does not matter.
    std::vector<std::string> folded;
    for (const std::string& call : calls)
        if (folded.empty() || folded.back() != call) folded.push_back(call);
    return folded;
}

// The members are destroyed in reverse order, so the renderer goes first, while the fake it points
// to, the window and the monitor still exist.
class DeviceReset : public testing::Test {
protected:
    // The desktop runs at 32 bits, and the only 640x480 mode has 16. The format of a back buffer
    // therefore tells whether it was made for the window or for full screen.
    void SetUp() override {
        fake.adapters.push_back(FakeAdapter());
        fake.adapters[0].desktop = Mode(1024, 768, D3DFMT_X8R8G8B8);
        fake.adapters[0].modes = {Mode(640, 480, D3DFMT_R5G6B5), Mode(1024, 768, D3DFMT_X8R8G8B8)};
    }
    // The renderer is destroyed before the window, so the window must no longer point to it when
    // its own destruction begins.
    void TearDown() override { window.renderer = nullptr; }

    bool CreateWindowed() { return renderer.Create(640, 480, 16, window.handle, false, nullptr); }
    bool CreateFullscreen() { return renderer.Create(640, 480, 16, window.handle, true, nullptr); }

    CaptureMonitor monitor;
    CFakeDirect3D fake;
    CTestWindow window;
    CFakeBackedRenderer renderer{&fake};
};

TEST_F(DeviceReset, WindowedCreateUsesTheClientSizeAndTheDesktopFormat) {
    ASSERT_TRUE(CreateWindowed());
    ASSERT_EQ(1u, fake.creations.size());
    const D3DPRESENT_PARAMETERS& created = fake.creations[0];
    EXPECT_EQ(640u, created.BackBufferWidth);
    EXPECT_EQ(480u, created.BackBufferHeight);
    // The request was for 16 bits, but a windowed back buffer takes the desktop's format.
    EXPECT_EQ(D3DFMT_X8R8G8B8, created.BackBufferFormat);
    EXPECT_EQ(1u, created.BackBufferCount);
    EXPECT_EQ(D3DSWAPEFFECT_FLIP, created.SwapEffect);
    EXPECT_EQ(window.handle, created.hDeviceWindow);
    EXPECT_TRUE(created.Windowed);
    EXPECT_TRUE(created.EnableAutoDepthStencil);
    EXPECT_EQ(D3DFMT_D16, created.AutoDepthStencilFormat);
    EXPECT_EQ(D3DPRESENT_INTERVAL_IMMEDIATE, created.PresentationInterval);
    EXPECT_EQ(0x50u, fake.creationBehaviours[0]);
    EXPECT_TRUE(renderer.IsReady());
    EXPECT_FALSE(renderer.IsFullscreen());
    EXPECT_EQ(640, renderer.GetWidth());
    EXPECT_EQ(480, renderer.GetHeight());
    RenderViewport viewport;
    renderer.GetViewport(&viewport);
    EXPECT_EQ(640u, viewport.width);
    EXPECT_EQ(480u, viewport.height);
}

// The state is taken before Create, so the final comparison proves that Create saved the window
// before it changed the style. Without that, the switch back would have nothing right to restore.
TEST_F(DeviceReset, FullScreenCreateUsesTheModeAndSavesTheWindow) {
    const WindowState before = StateOf(window.handle);
    ASSERT_TRUE(CreateFullscreen());
    const D3DPRESENT_PARAMETERS& created = fake.creations[0];
    EXPECT_FALSE(created.Windowed);
    EXPECT_EQ(D3DFMT_R5G6B5, created.BackBufferFormat);
    EXPECT_EQ(640u, created.BackBufferWidth);
    EXPECT_TRUE(renderer.IsFullscreen());
    EXPECT_EQ(kFullscreenStyle, StyleOf(window.handle));
    EXPECT_TRUE(renderer.ToggleFullscreen());
    EXPECT_EQ(before, StateOf(window.handle));
}

TEST_F(DeviceReset, CreateFailuresReleaseDirect3DAndSayWhy) {
    EXPECT_FALSE(renderer.Create(640, 480, 16, nullptr, false, nullptr));
    EXPECT_TRUE(monitor.HasLine("Create: no valid window handle"));
    // Create had already obtained Direct3D when it turned the missing window down, so it has to
    // give it back. The count rises to 2 after the second failure, one release for each attempt.
    EXPECT_EQ(1, std::count(fake.calls.begin(), fake.calls.end(), "Direct3D.Release"));
    EXPECT_EQ(nullptr, renderer.Device());

    // Only 800x600 is left, so the 640x480 request finds no mode. The renderer accepts this second
    // Create because the first failure left it without a device.
    fake.adapters[0].modes = {Mode(800, 600, D3DFMT_X8R8G8B8)};
    EXPECT_FALSE(CreateFullscreen());
    EXPECT_TRUE(monitor.HasLine("Create: failed to find suitable mode"));
    EXPECT_EQ(2, std::count(fake.calls.begin(), fake.calls.end(), "Direct3D.Release"));
    EXPECT_FALSE(renderer.IsReady());
    EXPECT_FALSE(renderer.BeginScene());
}

TEST(DeviceCreate, TextureFormatsAreAskedOfTheAdapterTheDeviceWasMadeOn) {
    CFakeDirect3D fake;
    // The first adapter offers no device, so the renderer's list starts at Direct3D's adapter 1.
    fake.adapters.resize(2);
    fake.adapters[0].hasHardware = false;
    fake.adapters[1].modes = {Mode(1024, 768, D3DFMT_X8R8G8B8)};
    CTestWindow window;
    CFakeBackedRenderer renderer(&fake);
    ASSERT_TRUE(renderer.Create(640, 480, 16, window.handle, false, nullptr));
    EXPECT_TRUE(renderer.IsTextureFormatSupported(PF_A8R8G8B8));
    // The adapter has index 0 in the renderer's list but number 1 in Direct3D. Passing the list
    // index on would record 0 here or in the texture checks below.
    EXPECT_EQ((std::vector<UINT>{1}), fake.creationAdapters);
    EXPECT_EQ((std::vector<UINT>{1}), fake.textureChecks);
    // A plain TEST has no TearDown, so the pointer is cleared by hand before the renderer goes.
    window.renderer = nullptr;
}

TEST(DeviceCreate, WithoutDirect3DCreateFails) {
    CaptureMonitor monitor;
    CTestWindow window;
    CFakeBackedRenderer renderer(nullptr);
    EXPECT_FALSE(renderer.Create(640, 480, 16, window.handle, false, nullptr));
    // The text is compared as logged, with its 8, so a change to the message has to be made here
    // as well.
    EXPECT_TRUE(monitor.HasLine("Create: Direct3DCreate8 failed"));
}

TEST_F(DeviceReset, LostDeviceDrawsNothingUntilItCanBeReset) {
    // Set before there is a device, so the renderer has to remember it. The SetRenderState calls
    // expected after the reset are states being sent to the device again.
    renderer.SetState(kStateAlphaBlending, kValueOn, 0);
    ASSERT_TRUE(CreateWindowed());
    renderer.RegisterVertexBuffer(new CRecordingBuffer(fake.calls));
    // The device gives one answer for each TestCooperativeLevel: lost on the first BeginScene,
    // ready to be reset on the second.
    fake.device.cooperativeLevels = {D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET};
    fake.calls.clear();

    // Lost: the frame goes on without a scene, into a device that ignores it.
    EXPECT_TRUE(renderer.BeginScene());
    EXPECT_EQ(std::vector<std::string>{"TestCooperativeLevel"}, fake.calls);

    // The desktop changed meanwhile: the new back buffer takes its format.
    fake.adapters[0].desktop = Mode(1024, 768, D3DFMT_R5G6B5);
    fake.calls.clear();
    EXPECT_TRUE(renderer.BeginScene());
    // The buffer must let go before Reset, since Direct3D refuses to reset while default-pool
    // resources exist. States and buffers come back after it, and only then does the scene begin.
    const std::vector<std::string> expected = {"TestCooperativeLevel", "Buffer.Invalidate", "Reset", "SetRenderState",
                                               "Buffer.Restore", "BeginScene"};
    EXPECT_EQ(expected, Folded(fake.calls));
    ASSERT_EQ(1u, fake.device.resets.size());
    EXPECT_TRUE(fake.device.resets[0].Windowed);
    // The size stays that of the window; only the format follows the desktop, from X8R8G8B8 to
    // R5G6B5.
    EXPECT_EQ(640u, fake.device.resets[0].BackBufferWidth);
    EXPECT_EQ(480u, fake.device.resets[0].BackBufferHeight);
    EXPECT_EQ(D3DFMT_R5G6B5, fake.device.resets[0].BackBufferFormat);
    EXPECT_TRUE(renderer.IsReady());
}

// The first frame is refused because its reset fails, unlike a frame on a device that is still
// lost, which answers true. The one scripted failure is then used up, so the second frame resets
// the device and draws. That makes two resets in all.
TEST_F(DeviceReset, AFailedResetIsTriedAgainOnTheNextFrame) {
    ASSERT_TRUE(CreateWindowed());
    fake.device.cooperativeLevels = {D3DERR_DEVICENOTRESET, D3DERR_DEVICENOTRESET};
    fake.device.resetResults = {D3DERR_DEVICELOST};
    EXPECT_FALSE(renderer.BeginScene());
    EXPECT_TRUE(monitor.HasLine("Resize3DEnvironment: m_pd3dDevice->Reset failed"));
    EXPECT_TRUE(renderer.BeginScene());
    EXPECT_EQ(2u, fake.device.resets.size());
}

TEST_F(DeviceReset, FailedSwitchToFullScreenKeepsTheWindowAndItsDevice) {
    ASSERT_TRUE(CreateWindowed());
    const WindowState before = StateOf(window.handle);
    // Only one failure is scripted: the reset to full screen fails, and the one that goes back to
    // the window succeeds.
    fake.device.resetResults = {D3DERR_INVALIDCALL};

    EXPECT_FALSE(renderer.ToggleFullscreen());
    EXPECT_FALSE(renderer.IsFullscreen());
    EXPECT_EQ(before, StateOf(window.handle));
    // A failed switch costs two resets, the attempt and the way back. The second must use the
    // desktop's format and the old window size, or the window would be left with a device that
    // does not fit it.
    ASSERT_EQ(2u, fake.device.resets.size());
    EXPECT_FALSE(fake.device.resets[0].Windowed);
    EXPECT_EQ(D3DFMT_R5G6B5, fake.device.resets[0].BackBufferFormat);
    // Back to the window it had.
    EXPECT_TRUE(fake.device.resets[1].Windowed);
    EXPECT_EQ(D3DFMT_X8R8G8B8, fake.device.resets[1].BackBufferFormat);
    EXPECT_EQ(640u, fake.device.resets[1].BackBufferWidth);
    EXPECT_TRUE(renderer.BeginScene());

    // The next switch works, and the one after it gives the window back as it was.
    EXPECT_TRUE(renderer.ToggleFullscreen());
    EXPECT_TRUE(renderer.IsFullscreen());
    EXPECT_EQ(kFullscreenStyle, StyleOf(window.handle));
    // Full screen takes the menu away as well as the style, so the switch back has to restore
    // both.
    EXPECT_EQ(nullptr, GetMenu(window.handle));
    EXPECT_TRUE(renderer.ToggleFullscreen());
    EXPECT_FALSE(renderer.IsFullscreen());
    EXPECT_EQ(before, StateOf(window.handle));
}

// The same recovery in the other direction: the first reset, to the window, fails, and the second
// sets the full-screen mode again. The window must keep its full-screen style throughout.
TEST_F(DeviceReset, FailedSwitchToTheWindowStaysFullScreen) {
    ASSERT_TRUE(CreateFullscreen());
    fake.device.resetResults = {D3DERR_INVALIDCALL};
    EXPECT_FALSE(renderer.ToggleFullscreen());
    EXPECT_TRUE(renderer.IsFullscreen());
    EXPECT_EQ(kFullscreenStyle, StyleOf(window.handle));
    ASSERT_EQ(2u, fake.device.resets.size());
    EXPECT_FALSE(fake.device.resets[1].Windowed);
    EXPECT_EQ(640u, fake.device.resets[1].BackBufferWidth);
}

TEST_F(DeviceReset, WithoutAFullScreenModeTheSwitchIsRefused) {
    // A 24-bit desktop: no 640 x 480 mode of 16 bits to switch to.
    fake.adapters[0].modes = {Mode(1024, 768, D3DFMT_X8R8G8B8)};
    ASSERT_TRUE(CreateWindowed());
    const WindowState before = StateOf(window.handle);
    // Alt+Enter goes through the window, which needs the renderer to call. It counts the toggles
    // and keeps the last answer, so the test sees one attempt that was refused.
    window.renderer = &renderer;
    window.PressAltEnter();
    EXPECT_EQ(1, window.toggles);
    EXPECT_FALSE(window.lastToggle);
    EXPECT_FALSE(renderer.IsFullscreen());
    // The refusal comes before the device is touched, so there is nothing to undo.
    EXPECT_TRUE(fake.device.resets.empty());
    EXPECT_EQ(before, StateOf(window.handle));
    EXPECT_TRUE(monitor.HasLine("ToggleFullscreen: no full-screen mode on this desktop, staying in the window"));
    EXPECT_TRUE(renderer.BeginScene());
}

TEST_F(DeviceReset, SetModeTakesOnlyListedModes) {
    ASSERT_TRUE(CreateWindowed());
    DisplayMode unknown;
    unknown.width = 320;
    unknown.height = 200;
    unknown.format = PF_R5G6B5;
    EXPECT_FALSE(renderer.SetMode(&unknown));
    // The message gives width, height and the number of the engine's format, here PF_R5G6B5 as 4.
    EXPECT_TRUE(monitor.HasLine("CDX9RenderClass::SetMode Try to set invalid mode 320x200,4"));
    EXPECT_TRUE(fake.device.resets.empty());
    EXPECT_FALSE(renderer.IsFullscreen());

    DisplayMode wide;
    wide.width = 1024;
    wide.height = 768;
    wide.format = PF_X8R8G8B8;
    // This mode is listed, so it passes the check and gets as far as the reset. When that fails,
    // the full-screen fields must return to the 640x480 R5G6B5 mode chosen during Create, or a
    // later toggle would go for 1024x768.
    fake.device.resetResults = {D3DERR_INVALIDCALL};
    EXPECT_FALSE(renderer.SetMode(&wide));
    EXPECT_FALSE(renderer.IsFullscreen());
    EXPECT_EQ(u32(PF_R5G6B5), renderer.fullscreenFormat_);
    EXPECT_EQ(640u, renderer.fullscreenWidth_);

    EXPECT_TRUE(renderer.SetMode(&wide));
    EXPECT_TRUE(renderer.IsFullscreen());
    EXPECT_EQ(1024u, fake.device.resets.back().BackBufferWidth);
    EXPECT_EQ(D3DFMT_X8R8G8B8, fake.device.resets.back().BackBufferFormat);
    EXPECT_EQ(1024, renderer.GetWidth());
}

// The window has already been made full screen when the hardware device fails. If the retry on the
// reference device saved the window again, it would store the full-screen style as the window's
// own, and the toggle at the end would not bring back the state taken before Create.
TEST_F(DeviceReset, ReferenceRetryKeepsTheWindowsOwnStyle) {
    fake.adapters[0].hasReference = true;
    fake.hardwareCreateResult = D3DERR_NOTAVAILABLE;
    const WindowState before = StateOf(window.handle);
    ASSERT_TRUE(CreateFullscreen());
    const std::vector<std::string> creates = {"CreateDevice HAL", "CreateDevice REF"};
    // The log is compared whole, so this must come before the toggle, which adds calls of its own.
    EXPECT_EQ(creates, fake.calls);
    EXPECT_TRUE(monitor.HasLine("Initialize3DEnvironment: CreateDevice failed"));
    EXPECT_EQ(0x20u, fake.creationBehaviours[1]);
    EXPECT_TRUE(renderer.IsFullscreen());

    EXPECT_TRUE(renderer.ToggleFullscreen());
    EXPECT_EQ(before, StateOf(window.handle));
}

TEST_F(DeviceReset, ReferenceRetryThatFailsTooFailsCreate) {
    fake.adapters[0].hasReference = true;
    fake.hardwareCreateResult = D3DERR_NOTAVAILABLE;
    fake.referenceCreateResult = D3DERR_NOTAVAILABLE;
    EXPECT_FALSE(CreateWindowed());
    // Both levels report: the inner step that the retry failed too, then Create that its
    // initialisation failed.
    EXPECT_TRUE(monitor.HasLine("Initialize3DEnvironment: 2nd time failed"));
    EXPECT_TRUE(monitor.HasLine("Create: Initialize3DEnvironment failed"));
    EXPECT_EQ(nullptr, renderer.Device());
}

TEST_F(DeviceReset, ResizeFollowsTheWindowOnlyWhileWindowed) {
    ASSERT_TRUE(CreateWindowed());
    window.renderer = &renderer;
    RECT frame = {0, 0, 320, 240};
    // Turns the wanted client area of 320x240 into the outer size SetWindowPos expects, frame and
    // title bar included. The back buffer follows the client area, so passing 320x240 directly
    // would give a smaller one.
    AdjustWindowRect(&frame, CTestWindow::kStyle, FALSE);
    SetWindowPos(window.handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(renderer.HandleWindowResize());
    EXPECT_EQ(320u, fake.device.resets.back().BackBufferWidth);
    EXPECT_EQ(320, renderer.GetWidth());
    EXPECT_EQ(240, renderer.GetHeight());
    EXPECT_TRUE(renderer.IsReady());

    // Entry 0 is the 640x480 R5G6B5 mode, since the list puts that format first. In full screen a
    // resize answers true without a reset, because the back buffer's size belongs to the mode and
    // not to the window.
    ASSERT_TRUE(renderer.SetMode(&renderer.DisplayModes()[0]));
    const size_t resets = fake.device.resets.size();
    EXPECT_TRUE(renderer.HandleWindowResize());
    EXPECT_EQ(resets, fake.device.resets.size());
}

TEST_F(DeviceReset, ResizeWithAGoneWindowAnswersFalse) {
    ASSERT_TRUE(CreateWindowed());
    // Direct3D and the device are still there; only the window is gone. The resize has no client
    // size to read and must fail before it resets anything.
    DestroyWindow(window.handle);
    EXPECT_FALSE(renderer.HandleWindowResize());
    EXPECT_TRUE(fake.device.resets.empty());
}

// Create is not called here. Methods that return bool answer false, while EndScene and Present
// return an HRESULT and give D3DERR_INVALIDCALL. The empty log shows that no call got through to
// Direct3D.
TEST_F(DeviceReset, OperationsWithoutADeviceAnswerFailure) {
    EXPECT_FALSE(renderer.ToggleFullscreen());
    EXPECT_FALSE(renderer.BeginScene());
    EXPECT_EQ(D3DERR_INVALIDCALL, renderer.EndScene());
    EXPECT_EQ(D3DERR_INVALIDCALL, renderer.Present(nullptr, nullptr));
    EXPECT_FALSE(renderer.HandleWindowResize());
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(DeviceReset, PresentTakesAPendingScreenshotOnce) {
    ASSERT_TRUE(CreateWindowed());
    renderer.pendingScreenshot_ = "shot1.tga";
    // The screenshot does not affect the answer: Present reports S_OK for the frame either way.
    EXPECT_EQ(S_OK, renderer.Present(nullptr, nullptr));
    // Written or not, the name is used up.
    EXPECT_TRUE(renderer.pendingScreenshot_.empty());
    EXPECT_EQ(S_OK, renderer.Present(nullptr, nullptr));
}

TEST_F(DeviceReset, DestroyReleasesTheDeviceAndDirect3D) {
    ASSERT_TRUE(CreateWindowed());
    renderer.RegisterVertexBuffer(new CRecordingBuffer(fake.calls));
    fake.calls.clear();
    EXPECT_TRUE(renderer.Destroy());
    // Compared without folding, so each call must happen exactly once. Buffers let go before the
    // device, and the device before the Direct3D object that made it.
    const std::vector<std::string> expected = {"Buffer.Invalidate", "Device.Release", "Direct3D.Release"};
    EXPECT_EQ(expected, fake.calls);
    EXPECT_EQ(nullptr, renderer.Device());
    EXPECT_TRUE(renderer.VertexBuffers().empty());
    // A second Destroy finds nothing left and still answers true, so calling it by hand before the
    // renderer is destroyed does no harm.
    EXPECT_TRUE(renderer.Destroy());
}

} // namespace
