#pragma once
// The sound plug-in: one handle per Sound asset, a master volume and the loop channels.
//
// Initialize gives every Sound entry of the asset loader a holder whose payload word is
// the asset's handle (never 0); Shutdown deletes the holders and empties the entries
// again. This build mixes nothing and needs no audio device: it keeps what is playing on
// which channel, and every operation keeps answering, before Initialize and after
// Shutdown too (false for handles and channels it does not know).
#include "quellax/core/ISound.h"
#include <string>
#include <vector>

class CAssetHolder;

class CSonavel : public ISound {
public:
    virtual ~CSonavel();

    void OnEvent(const QueueEvent& event) override {}
    bool Initialize(IEnvironment* environment, HWND window, int voices) override;
    bool Shutdown() override;
    // Master volume, clamped to 0 to 100.
    bool SetVolume(int volume, int group) override;
    bool Play(u32 sound, int flags) override;
    // Replaces the channel's loop.
    bool PlayLooped(u32 sound, int channel, int pan, int volume, int start, int flags, int loop) override;
    bool PlayAtVolume(u32 sound, int volume, int pan, int channel, int flags) override;
    // Ends every loop of the sound.
    bool Stop(u32 sound) override;
    bool StopChannel(int channel) override;
    bool StopAll() override;
    bool CreateChannel(int channel) override;
    // The playback rate of the sound in Hz, for its loops too.
    bool SetFrequency(u32 sound, int frequency) override;

    // What is playing: the sound looping on a channel (0 for none or no such channel),
    // the master volume, a sound's rate (0 for its own).
    u32 GetLoop(int channel) const;
    int GetVolume() const { return volume_; }
    int GetFrequency(u32 sound) const;
    // The handle of a Sound asset, 0 when there is none.
    u32 FindSound(const std::string& name) const;

private:
    struct Sound {
        std::string name;
        CAssetHolder* holder;
        int frequency;
    };
    struct Channel {
        int number;
        u32 loop;
        int volume;
    };

    Sound* Find(u32 sound);
    const Sound* Find(u32 sound) const;
    Channel* FindChannel(int channel);

    IEnvironment* environment_ = nullptr;
    std::vector<Sound> sounds_;
    std::vector<Channel> channels_;
    int volume_ = 100;
};
