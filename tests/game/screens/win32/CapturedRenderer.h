#pragma once
// The Direct3D 9 renderer with its device behind a capture (tests/lumagon/CapturingDevice.h):
// one frame's device calls recorded and replayed bare on the same device, the replay's
// picture compared with the renderer's, and the device's time split by method. The header
// keeps the Windows headers out, whose macros clash with the GUI's names.
#include "lumagon/DeviceCallCost.h"
#include "quellax/core/IRenderer.h"
#include <functional>
#include <map>
#include <memory>
#include <string>

class CCapturedRenderer {
public:
    CCapturedRenderer();
    ~CCapturedRenderer();

    // The renderer itself, to be bound as the program's.
    IRenderer* Renderer();
    // Whether the renderer has made its device.
    bool HasDevice() const;

    // Records the device calls draw makes, in place of any recorded before. Recorded after
    // a frame like it, the frame starts in the states it leaves and replays exactly.
    void CaptureFrame(const std::function<void()>& draw);
    // Makes the recorded calls on the real device; answers how many failed.
    u32 ReplayBare();
    // Lets go of the recording and the device objects it holds.
    void ForgetFrame();

    size_t CallCount() const;
    size_t VertexBytes() const;
    // The recorded calls by device method, and the calls the replay leaves out.
    std::map<std::string, u32> Counts() const;
    std::map<std::string, u32> Unreplayed() const;

    // How many of the back buffer's pixels differ between the frame draw makes and that
    // frame's calls replayed, with presents held back so that each can be read; total is
    // the pixel count.
    size_t DifferingPixels(const std::function<void()>& draw, size_t* total);
    // The device's calls timed one by one while rounds of draw run, by method, and the
    // same for rounds of the replay; seconds are the wall-clock time of all the rounds.
    std::map<std::string, DeviceCallCost> TimeDrawing(int rounds, const std::function<void()>& draw,
                                                      double* seconds);
    std::map<std::string, DeviceCallCost> TimeReplay(int rounds, double* seconds);

    // Seconds until the device has finished rounds of work, waited for with an event
    // query before and after; cpuSeconds is the time until the last round returned.
    double SecondsToFinish(int rounds, const std::function<void()>& work, double* cpuSeconds);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
