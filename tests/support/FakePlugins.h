#pragma once
// Input, sound and music plug-ins that record the operations called on them into a shared
// call log, for tests of the order in which the frame drives its plug-ins. The log may be
// null. Sound also keeps each call's arguments, input answers a set of held keys and music
// a playing switch, for the world's tests.
#include "quellax/core/IInput.h"
#include "quellax/core/ISound.h"
#include <deque>
#include <functional>
#include <map>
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

    // Off: no call is logged (for runs of thousands of frames that read no log).
    bool recording = true;

    // Scan codes that answer IsKeyPressed once each.
    std::multiset<u32> pendingPresses;
    // Key codes that answer IsKeyDown while they are in the set.
    std::set<u32> heldKeys;
    POINT mouse = {0, 0};
    bool initializeResult = true;
    bool shutDown = false;
    bool shiftDown = false;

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
    // Key codes GetPressedKey answers, one per call, then 0.
    std::deque<u32> pressedKeys;
    // Key codes KeyReleased answers true for; codes IsBindable refuses; names by code.
    std::set<u32> releasedKeys;
    std::set<u32> unbindableKeys;
    std::map<u32, std::string> keyNames;
    u32 GetPressedKey() override {
        if (pressedKeys.empty()) return 0;
        const u32 key = pressedKeys.front();
        pressedKeys.pop_front();
        return key;
    }
    bool IsKeyPressed(u32 scanCode) override {
        Record("Input.IsKeyPressed");
        auto found = pendingPresses.find(scanCode);
        if (found == pendingPresses.end()) return false;
        pendingPresses.erase(found);
        return true;
    }
    // Key codes by scan code; a scan code without one maps to itself.
    std::map<u32, u32> keyCodes;
    u32 MapScanCode(u32 scanCode) override {
        const auto found = keyCodes.find(scanCode);
        return found == keyCodes.end() ? scanCode : found->second;
    }
    bool IsKeyDown(u32 key) override { return heldKeys.count(key) != 0; }
    bool KeyReleased(u32 key) override { return releasedKeys.count(key) != 0; }
    bool IsBindable(u32 key) override { return unbindableKeys.count(key) == 0; }
    bool IsShiftDown() override { return shiftDown; }
    int GetMouseX() override { return mouse.x; }
    int GetMouseY() override { return mouse.y; }
    POINT* GetMousePosition(POINT* out) override {
        Record("Input.GetMousePosition");
        *out = mouse;
        return out;
    }
    u32 GetMouseButtons() override { return 0; }
    const char* GetKeyName(u32 key) override {
        const auto found = keyNames.find(key);
        return found == keyNames.end() ? "" : found->second.c_str();
    }

private:
    void Record(const char* call) {
        if (log_ && recording) log_->push_back(call);
    }
    CallLog* log_;
};

// One sound operation with its arguments; -1 where the operation has no such argument.
struct SoundCall {
    std::string operation; // "Play", "PlayLooped", "PlayAtVolume", "Stop", ...
    s64 sound = -1;
    int volume = -1;
    int channel = -1;
    int frequency = -1;
    bool operator==(const SoundCall& other) const {
        return operation == other.operation && sound == other.sound && volume == other.volume &&
               channel == other.channel && frequency == other.frequency;
    }
};

class FakeSound : public ISound {
public:
    explicit FakeSound(CallLog* log) : log_(log) {}

    // Off: neither the log nor calls keeps anything.
    bool recording = true;

    std::vector<SoundCall> calls;
    // Run by Initialize, as the plug-in hands out its sound handles there, and by
    // Shutdown (see FakeAssets.h).
    std::function<void(IEnvironment*)> onInitialize;
    std::function<void()> onShutdown;

    // The calls of one operation, in order.
    std::vector<SoundCall> CallsOf(const std::string& operation) const {
        std::vector<SoundCall> found;
        for (const SoundCall& call : calls)
            if (call.operation == operation) found.push_back(call);
        return found;
    }

    void OnEvent(const QueueEvent&) override {}
    bool Initialize(IEnvironment* environment, HWND, int) override {
        if (onInitialize) onInitialize(environment);
        return Record("Sound.Initialize");
    }
    bool Shutdown() override {
        if (onShutdown) onShutdown();
        return Record("Sound.Shutdown");
    }
    bool SetVolume(int volume, int) override { return Record("Sound.SetVolume", {"SetVolume", -1, volume}); }
    bool Play(u32 sound, int) override { return Record("Sound.Play", {"Play", sound}); }
    bool PlayLooped(u32 sound, int channel, int, int volume, int, int, int) override {
        return Record("Sound.PlayLooped", {"PlayLooped", sound, volume, channel});
    }
    bool PlayAtVolume(u32 sound, int volume, int, int channel, int) override {
        return Record("Sound.PlayAtVolume", {"PlayAtVolume", sound, volume, channel});
    }
    bool Stop(u32 sound) override { return Record("Sound.Stop", {"Stop", sound}); }
    bool StopChannel(int channel) override { return Record("Sound.StopChannel", {"StopChannel", -1, -1, channel}); }
    bool StopAll() override { return Record("Sound.StopAll", {"StopAll"}); }
    bool CreateChannel(int channel) override {
        return Record("Sound.CreateChannel", {"CreateChannel", -1, -1, channel});
    }
    bool SetFrequency(u32 sound, int frequency) override {
        return Record("Sound.SetFrequency", {"SetFrequency", sound, -1, -1, frequency});
    }

private:
    bool Record(const char* call, const SoundCall& detail = SoundCall()) {
        if (!recording) return true;
        if (log_) log_->push_back(call);
        if (!detail.operation.empty()) calls.push_back(detail);
        return true;
    }
    CallLog* log_;
};

class FakeMusic : public IMusic {
public:
    explicit FakeMusic(CallLog* log) : log_(log) {}

    // Off: neither the log nor volumes and files keeps anything.
    bool recording = true;

    bool initializeResult = true;
    // What IsPlaying answers; Play and Resume set it, Stop clears it.
    bool playing = false;
    std::vector<int> volumes;
    // The files Play was given, in order.
    std::vector<std::string> files;

    bool Initialize(IEnvironment*, HWND) override {
        Record("Music.Initialize");
        return initializeResult;
    }
    void Shutdown() override { Record("Music.Shutdown"); }
    void SetVolume(int volume) override {
        if (Record("Music.SetVolume")) volumes.push_back(volume);
    }
    void Play(const char* file) override {
        if (Record("Music.Play")) files.push_back(file ? file : "");
        playing = true;
    }
    void Resume(int) override {
        Record("Music.Resume");
        playing = true;
    }
    void Stop() override {
        Record("Music.Stop");
        playing = false;
    }
    bool IsPlaying() override { return playing; }

private:
    bool Record(const char* call) {
        if (!recording) return false;
        if (log_) log_->push_back(call);
        return true;
    }
    CallLog* log_;
};
