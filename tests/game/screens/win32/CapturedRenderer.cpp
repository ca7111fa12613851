/*
 * Slips a capturing device between the renderer and the real Direct3D 9 device by replacing the
 * function the renderer creates Direct3D with. The renderer must have made its device before a
 * frame can be captured; CaptureFrame then fills a recording that the replay and count methods
 * read until ForgetFrame clears it. Replays go either to the real device, past the capture, or
 * through the capture when its timing or its hold on presents is needed. The current capture is
 * kept in one global, so one renderer at a time can be served.
 */
#include "lumagon/CapturingDevice.h"
#include "lumagon/ReadBack.h"
#include "quellax/lumagon/win32/DX9RenderClass.h"
#include "CapturedRenderer.h"
#include "support/Benchmark.h"

namespace {

// The device the renderer made, behind the capture; replaced when the device is made
// again. The renderer's factory is a plain function, so it is found here.
CCapturingDevice* g_capture = nullptr;

IDirect3D9* WINAPI CreateCapturedDirect3D(UINT version) {
    IDirect3D9* real = Direct3DCreate9(version);
    // A failed creation is passed on as null, as the renderer would get it from Direct3D itself.
    if (!real) return nullptr;
    return new CForwardingDirect3D(real, [](IDirect3DDevice9* made) {
        g_capture = new CCapturingDevice(made);
        return static_cast<IDirect3DDevice9*>(g_capture);
    });
}

class CCapturingRenderClass : public CDX9RenderClass {
public:
    // The factory is set in the constructor, ahead of any device the renderer makes through it.
    CCapturingRenderClass() : CDX9RenderClass(nullptr) { createDirect3D_ = &CreateCapturedDirect3D; }
    ~CCapturingRenderClass() override { g_capture = nullptr; }

    // The global can outlast the renderer's device, so it is answered only while device_ is set.
    CCapturingDevice* Capture() const { return device_ ? g_capture : nullptr; }
};

} // namespace

// calls is declared last and so destroyed first: the device objects a recording holds are let go
// of before the renderer goes.
struct CCapturedRenderer::Parts {
    CCapturingRenderClass renderer;
    CDeviceCalls calls;
};

CCapturedRenderer::CCapturedRenderer() : parts_(new Parts) {}

CCapturedRenderer::~CCapturedRenderer() { ForgetFrame(); }

IRenderer* CCapturedRenderer::Renderer() { return &parts_->renderer; }

bool CCapturedRenderer::HasDevice() const { return parts_->renderer.Capture() != nullptr; }

void CCapturedRenderer::CaptureFrame(const std::function<void()>& draw) {
    CCapturingDevice* capture = parts_->renderer.Capture();
    // Without a device draw is not run at all.
    if (!capture) return;
    capture->Capture(&parts_->calls);
    draw();
    capture->Capture(nullptr);
}

u32 CCapturedRenderer::ReplayBare() {
    CCapturingDevice* capture = parts_->renderer.Capture();
    // Goes to the inner device, so the capture's own work does not weigh on the figures of the
    // bare calls.
    return parts_->calls.Replay(capture ? capture->Inner() : nullptr);
}

void CCapturedRenderer::ForgetFrame() { parts_->calls.Clear(); }

size_t CCapturedRenderer::CallCount() const { return parts_->calls.Size(); }

size_t CCapturedRenderer::VertexBytes() const { return parts_->calls.VertexBytes(); }

std::map<std::string, u32> CCapturedRenderer::Counts() const { return parts_->calls.Counts(); }

std::map<std::string, u32> CCapturedRenderer::Unreplayed() const { return parts_->calls.Unreplayed(); }

// Draws and records one frame, reads its pixels, clears the target, replays the recording and
// reads again. Without a device both the answer and total are 0, so a total of 0 means that
// nothing was compared.
size_t CCapturedRenderer::DifferingPixels(const std::function<void()>& draw, size_t* total) {
    *total = 0;
    CCapturingDevice* capture = parts_->renderer.Capture();
    if (!capture) return 0;
    IDirect3DDevice9* real = capture->Inner();
    // A recording of its own: the frame the check reads is the one it replays, since the
    // cockpit's drawing is not the same from frame to frame (its static screen is noise).
    CDeviceCalls calls;
    // Held until both pictures are read, since a present may leave the back buffer's contents
    // undefined.
    capture->HoldPresents(true);
    capture->Capture(&calls);
    draw();
    capture->Capture(nullptr);
    const std::vector<u32> drawn = ReadBackPixels(real);
    // Whatever the replay leaves undone stays magenta.
    real->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF00FF, 1.0f, 0);
    // Through the capture and not the inner device, because it is the capture that holds presents
    // back. Recording has ended by now, so the replay is not recorded in turn.
    calls.Replay(capture);
    const std::vector<u32> replayed = ReadBackPixels(real);
    capture->HoldPresents(false);
    *total = drawn.size();
    // Pictures of different sizes cannot be matched pixel by pixel, so every drawn pixel counts as
    // differing.
    if (drawn.size() != replayed.size()) return drawn.size();
    size_t differing = 0;
    // The comparison adds 0 or 1: a pixel counts once, however many of its channels differ.
    for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != replayed[i];
    return differing;
}

namespace {

std::map<std::string, DeviceCallCost> TimeCalls(CCapturingDevice* capture, int rounds,
                                                const std::function<void()>& work, double* seconds) {
    *seconds = 0;
    if (!capture) return {};
    // Costs from an earlier timing are dropped first, so the map covers these rounds alone.
    capture->ResetCosts();
    capture->TimeCalls(true);
    *seconds = BestTime(1, [&] {
        // All rounds are timed as one run, so seconds is their sum: 300 rounds of 2 ms give 0.6.
        // The caller divides by rounds for one frame.
        for (int i = 0; i < rounds; ++i) work();
    });
    capture->TimeCalls(false);
    return capture->Costs();
}

} // namespace

std::map<std::string, DeviceCallCost> CCapturedRenderer::TimeDrawing(int rounds, const std::function<void()>& draw,
                                                                     double* seconds) {
    return TimeCalls(parts_->renderer.Capture(), rounds, draw, seconds);
}

std::map<std::string, DeviceCallCost> CCapturedRenderer::TimeReplay(int rounds, double* seconds) {
    CCapturingDevice* capture = parts_->renderer.Capture();
    // Unlike ReplayBare this replays through the capture, which is where the calls are timed.
    return TimeCalls(capture, rounds, [&] { parts_->calls.Replay(capture); }, seconds);
}

namespace {

// Spins until the device has passed the end mark. The flush sends waiting commands on, without
// which the mark might never be reached. An error is not S_FALSE, so a lost device ends the wait
// too.
void WaitForDevice(IDirect3DQuery9* query) {
    query->Issue(D3DISSUE_END);
    while (query->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE) {
    }
}

} // namespace

double CCapturedRenderer::SecondsToFinish(int rounds, const std::function<void()>& work, double* cpuSeconds) {
    *cpuSeconds = 0;
    CCapturingDevice* capture = parts_->renderer.Capture();
    IDirect3DQuery9* query = nullptr;
    // The query is made on the inner device, past the capture. Without a device or support for the
    // query, both times are 0.
    if (!capture || FAILED(capture->Inner()->CreateQuery(D3DQUERYTYPE_EVENT, &query)) || !query) return 0;
    // Waits out earlier work, so that it is not charged to these rounds.
    WaitForDevice(query);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) work();
    // Taken before the second wait. If the calls return after 0.2 s and the device is done at 0.5
    // s, cpuSeconds is 0.2 and the answer 0.5, which includes the 0.2.
    const std::chrono::duration<double> issued = std::chrono::steady_clock::now() - start;
    WaitForDevice(query);
    const std::chrono::duration<double> finished = std::chrono::steady_clock::now() - start;
    query->Release();
    *cpuSeconds = issued.count();
    return finished.count();
}
