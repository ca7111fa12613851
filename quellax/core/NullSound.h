#pragma once
// The silent sound the frame holds after sound was switched to no library, so that code
// calling GetSound() keeps working: every operation does nothing and answers true. It is
// never registered as a service.
#include "ISound.h"

class CNullSound : public ISound {
public:
    void OnEvent(const QueueEvent& event) override {}
    bool Initialize(IEnvironment* environment, HWND window, int voices) override { return true; }
    bool Shutdown() override { return true; }
    bool SetVolume(int volume, int group) override { return true; }
    bool Play(u32 sound, int flags) override { return true; }
    bool PlayLooped(u32 sound, int channel, int pan, int volume, int start, int flags, int loop) override {
        return true;
    }
    bool PlayAtVolume(u32 sound, int volume, int pan, int channel, int flags) override { return true; }
    bool Stop(u32 sound) override { return true; }
    bool StopChannel(int channel) override { return true; }
    bool StopAll() override { return true; }
    bool CreateChannel(int channel) override { return true; }
    bool SetFrequency(u32 sound, int frequency) override { return true; }

    virtual ~CNullSound() = default;
};

// The process's one null sound, built on first use.
CNullSound* GetNullSound();
