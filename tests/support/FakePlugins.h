#pragma once
// Input, sound and music plug-ins that record the operations called on them into a shared
// call log, for tests of the order in which the frame drives its plug-ins.
#include "quellax/core/IInput.h"
#include "quellax/core/ISound.h"
#include <set>
#include <string>
#include <vector>

typedef std::vector<std::string> CallLog;

// The calls in log that start with one of prefixes, in order.
inline CallLog Only(const CallLog& log, const std::vector<std::string>& prefixes) {
    CallLog kept;
    for (const std::string& call : log)
        for (const std::string& prefix : prefixes)
            if (call.compare(0, prefix.size(), prefix) == 0) {
                kept.push_back(call);
                break;
            }
    return kept;
}

class FakeInput : public IInput {
public:
    explicit FakeInput(CallLog* log) : log_(log) {}

    // Scan codes that answer IsKeyPressed once each.
    std::multiset<u32> pendingPresses;
    POINT mouse = {0, 0};
    bool initializeResult = true;
    bool shutDown = false;

    bool Initialize(IEnvironment*, HWND) override {
        Record("Input.Initialize");
        shutDown = !initializeResult;
        return initializeResult;
    }
    void Shutdown() override {
        Record("Input.Shutdown");
        shutDown = true;
    }
    void Update(f32 seconds) override { Record("Input.Update"); }
    u32 GetPressedKey() override { return 0; }
    bool IsKeyPressed(u32 scanCode) override {
        Record("Input.IsKeyPressed");
        auto found = pendingPresses.find(scanCode);
        if (found == pendingPresses.end()) return false;
        pendingPresses.erase(found);
        return true;
    }
    u32 MapScanCode(u32 scanCode) override { return scanCode; }
    bool IsKeyDown(u32) override { return false; }
    bool KeyReleased(u32) override { return false; }
    bool IsBindable(u32) override { return true; }
    bool IsShiftDown() override { return false; }
    int GetMouseX() override { return mouse.x; }
    int GetMouseY() override { return mouse.y; }
    POINT* GetMousePosition(POINT* out) override {
        Record("Input.GetMousePosition");
        *out = mouse;
        return out;
    }
    u32 GetMouseButtons() override { return 0; }
    const char* GetKeyName(u32) override { return ""; }

private:
    void Record(const char* call) { log_->push_back(call); }
    CallLog* log_;
};

class FakeSound : public ISound {
public:
    explicit FakeSound(CallLog* log) : log_(log) {}

    void OnEvent(const QueueEvent&) override {}
    bool Initialize(IEnvironment*, HWND, int) override { return Record("Sound.Initialize"); }
    bool Shutdown() override { return Record("Sound.Shutdown"); }
    bool SetVolume(int, int) override { return Record("Sound.SetVolume"); }
    bool Play(u32, int) override { return Record("Sound.Play"); }
    bool PlayLooped(u32, int, int, int, int, int, int) override { return Record("Sound.PlayLooped"); }
    bool PlayAtVolume(u32, int, int, int, int) override { return Record("Sound.PlayAtVolume"); }
    bool Stop(u32) override { return Record("Sound.Stop"); }
    bool StopChannel(int) override { return Record("Sound.StopChannel"); }
    bool StopAll() override { return Record("Sound.StopAll"); }
    bool CreateChannel(int) override { return Record("Sound.CreateChannel"); }
    bool SetFrequency(u32, int) override { return Record("Sound.SetFrequency"); }

private:
    bool Record(const char* call) {
        log_->push_back(call);
        return true;
    }
    CallLog* log_;
};

class FakeMusic : public IMusic {
public:
    explicit FakeMusic(CallLog* log) : log_(log) {}

    bool initializeResult = true;

    bool Initialize(IEnvironment*, HWND) override {
        log_->push_back("Music.Initialize");
        return initializeResult;
    }
    void Shutdown() override { log_->push_back("Music.Shutdown"); }
    void SetVolume(int) override { log_->push_back("Music.SetVolume"); }
    void Play(const char*) override { log_->push_back("Music.Play"); }
    void Resume(int) override { log_->push_back("Music.Resume"); }
    void Stop() override { log_->push_back("Music.Stop"); }
    bool IsPlaying() override { return false; }

private:
    CallLog* log_;
};
