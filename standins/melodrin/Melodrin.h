#pragma once
// The music plug-in: one music file at a time, played in a loop. This build plays
// silently and keeps only the playing state, exactly, because the game reads it: playing
// after Play and Resume, not after Stop or Shutdown. It needs no audio device, so
// Initialize always answers true.
#include "quellax/core/IMusic.h"
#include <string>

class CMelodrin : public IMusic {
public:
    bool Initialize(IEnvironment* environment, HWND window) override;
    void Shutdown() override;
    // Clamped to 0 to 100.
    void SetVolume(int volume) override;
    // Starts the file and returns; a null or empty path changes nothing.
    void Play(const char* path) override;
    // Starts the last file again; with none played yet nothing happens.
    void Resume(int mode) override;
    void Stop() override;
    bool IsPlaying() override { return playing_; }

    int GetVolume() const { return volume_; }
    const std::string& GetFile() const { return file_; }

    virtual ~CMelodrin() = default;

private:
    bool playing_ = false;
    int volume_ = 100;
    std::string file_;
};
