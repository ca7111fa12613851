#pragma once
// An application on the frame for the frame's tests: it records its calls into a shared
// call log, binds fake plug-ins and drives the frame's loop pieces on a clock of its own.
#include "quellax/core/FrameApp.h"
#include "support/FakePlugins.h"
#include "support/FakeRenderer.h"
#include <string>
#include <vector>

// A clock the test sets; the frame reads it once per frame.
inline f64& TestClockNow() {
    static f64 now = 0;
    return now;
}
inline f64 ReadTestClock() { return TestClockNow(); }

class RecordingState : public CGameState {
public:
    RecordingState(const std::string& stateName, CallLog* log) : log_(log) { name = stateName; }
    CGameState* Clone() const override { return new RecordingState(name, log_); }
    void Enter() override { Record("Enter"); }
    void Exit() override { Record("Exit"); }
    void Render(IRenderer*) override { Record("Render"); }
    void Update(float seconds) override {
        Record("Update");
        updates.push_back(seconds);
    }
    void FixedStep() override { Record("FixedStep"); }

    std::vector<float> updates;

private:
    void Record(const char* what) { log_->push_back(name + "." + what); }
    CallLog* log_;
};

class FrameTestApp : public VFrameApp {
public:
    FrameTestApp() : renderer(), input(&log), sound(&log), music(&log) {
        renderer.calls = &log;
        SetClock(&ReadTestClock);
    }

    void Render(IRenderer*) override { log.push_back("App.Render"); }
    void Update(f32 seconds) override {
        log.push_back("App.Update");
        updates.push_back(seconds);
    }
    void FixedStep() override { log.push_back("App.FixedStep"); }
    bool InitInstance() override {
        log.push_back("App.InitInstance");
        return VFrameApp::InitInstance() && initResult;
    }
    void ExitInstance() override { log.push_back("App.ExitInstance"); }

    // Binds the fakes as the frame's plug-ins would be bound, services included.
    void BindRenderer() {
        renderer_ = &renderer;
        GetEnvironment()->SetService("Renderer", &renderer);
    }
    void BindInput() {
        input_ = &input;
        GetEnvironment()->SetService("Input", static_cast<IService*>(&input));
    }
    void BindSound() {
        sound_ = &sound;
        GetEnvironment()->SetService("Sound", static_cast<IService*>(&sound));
    }
    void BindMusic() {
        music_ = &music;
        GetEnvironment()->SetService("Music", &music);
    }
    void BindAll() {
        BindRenderer();
        BindInput();
        BindSound();
        BindMusic();
    }
    // Unbinds whatever is still bound, so that the fakes outlive no registration.
    ~FrameTestApp() override {
        while (GetTopState()) PopState();
        // The program's one frame stays a queue listener until the process ends; the tests
        // build many frames, one after the other.
        GetGlobalQueue()->RemoveListener(this);
        for (const char* service : {"Renderer", "Input", "Sound", "Music"}) GetEnvironment()->RemoveService(service);
    }

    // The loop's pieces, started as Run starts the loop.
    void StartClock() { lastTime_ = stepClock_ = clock_(); }
    void Activate(bool active) { SetActive(active); }
    void Frame() { RunFrame(); }
    void Quit() { ShutDown(); }
    void AltLeft() { SwitchRenderer(nullptr); }
    f64 StepClock() const { return stepClock_; }

    CallLog log;
    std::vector<f32> updates;
    bool initResult = true;
    FakeRenderer renderer;
    FakeInput input;
    FakeSound sound;
    FakeMusic music;
};
