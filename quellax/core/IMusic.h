#pragma once
// The music plug-in interface. The plug-in is a library outside the program, bound by file
// name through its GetInterface export; the program calls it by slot, so the order of the
// operations is fixed.
#include "Service.h"
#include "WindowTypes.h"

// Music. The object itself is the service "Music".
class IMusic : public IService {
public:
    // False makes the program unload the plug-in.
    virtual bool Initialize(IEnvironment* environment, HWND window) = 0;
    virtual void Shutdown() = 0;
    // 0 to 100.
    virtual void SetVolume(int volume) = 0;
    // A full file path.
    virtual void Play(const char* path) = 0;
    virtual void Resume(int mode) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;

protected:
    ~IMusic() = default;
};
