#pragma once
// The cockpit's frame without the cockpit: each frame updates the rover's six screens,
// then the current Dranth in sub-steps of 0.005 s (the last one the rest of the frame
// time) and then the game clock once, as the game screen does. Keys are held by their
// binding names ("Key.Forward", "Key.Stop", "Key.Left", "Key.Right") on the fake input.
//
//   FakeWorldHost host;
//   host.game.NewGame(kModeClassic);
//   WorldStepper stepper(host);
//   stepper.Hold("Key.Forward");
//   stepper.Run(2.0f);
#include "CockpitScreens.h"
#include "Dranth.h"
#include "GameData.h"
#include "Rover.h"
#include "WorldStep.h"
#include "support/FakeWorldHost.h"
#include <functional>
#include <string>
#include <vector>

class WorldStepper {
public:
    // The cockpit's sub-step.
    static constexpr f32 kSubStep = kWorldStep;
    // A frame at 50 frames a second.
    static constexpr f32 kFrame = 0.02f;

    // Binds the four driving keys to the arrow keys' codes unless they are bound already.
    explicit WorldStepper(FakeWorldHost& host) : host_(host) {
        const struct {
            const char* binding;
            s32 code;
        } keys[] = {{"Key.Forward", 200}, {"Key.Stop", 208}, {"Key.Left", 203}, {"Key.Right", 205}};
        for (const auto& key : keys)
            if (host_.settings.GetInt(key.binding) == 0) host_.settings.SetInt(key.binding, key.code);
        // By default a sub-step is the current Dranth's whole update.
        subStep = [](CDranth& dranth, f32 seconds) { dranth.Update(seconds); };
    }

    void Hold(const std::string& binding) { host_.input.heldKeys.insert(Code(binding)); }
    void Release(const std::string& binding) { host_.input.heldKeys.erase(Code(binding)); }
    void ReleaseAll() { host_.input.heldKeys.clear(); }

    // The split of a frame into sub-steps, as the cockpit makes it: 0.012 gives 0.005,
    // 0.005, 0.002; 0 gives none.
    static std::vector<f32> SubSteps(f32 seconds) {
        std::vector<f32> steps;
        ForEachWorldStep(seconds, [&steps](f32 step) { steps.push_back(step); });
        return steps;
    }

    // One frame of the cockpit. Nothing moves without a current Dranth.
    void Frame(f32 seconds) {
        CGameData& game = host_.game;
        CDranth* dranth = game.currentDranth;
        if (game.rover)
            for (CCockpitScreen* screen : game.rover->screens)
                if (screen) screen->Update(game.rover, dranth, seconds);
        if (dranth)
            for (f32 step : SubSteps(seconds)) {
                subStep(*dranth, step);
                if (game.currentDranth != dranth) break; // the rover left it
            }
        game.AdvanceClock(seconds);
        elapsed_ += seconds;
    }

    // Frames of frameSeconds until seconds have passed (the last frame may be shorter);
    // eachFrame, when given, runs before every frame with the time elapsed so far, so a
    // test can press and release keys on a schedule.
    void Run(f32 seconds, f32 frameSeconds = kFrame, const std::function<void(f32 elapsed)>& eachFrame = {}) {
        f32 left = seconds;
        while (left > 1e-6f) {
            const f32 frame = left < frameSeconds ? left : frameSeconds;
            if (eachFrame) eachFrame(elapsed_);
            Frame(frame);
            left -= frame;
        }
    }

    // Runs frames until done() answers true or limit seconds have passed; answers done().
    bool RunUntil(const std::function<bool()>& done, f32 limit, f32 frameSeconds = kFrame) {
        for (f32 run = 0; run < limit && !done(); run += frameSeconds) Frame(frameSeconds);
        return done();
    }

    // The time all frames so far took.
    f32 Elapsed() const { return elapsed_; }

    // What one sub-step does; tests of one object may step just that object.
    std::function<void(CDranth& dranth, f32 seconds)> subStep;

private:
    u32 Code(const std::string& binding) const { return static_cast<u32>(host_.settings.GetInt(binding)); }

    FakeWorldHost& host_;
    f32 elapsed_ = 0.0f;
};
