#pragma once
// The sound plug-in interface. The plug-in is a library outside the program, bound by file
// name through its GetInterface export; the program calls it by slot, so the order of the
// operations is fixed. It uses no result of a sound operation.
//
// The music interface has a header of its own; it is included here for code that took
// both from this one.
#include "EventQueue.h"
#include "IMusic.h"
#include "Service.h"
#include "Types.h"
#include "WindowTypes.h"

// Sound effects. Sound handles are 32-bit values the plug-in chooses; after Initialize
// every Sound asset entry holds an asset holder whose payload word is the asset's handle.
// The service part is registered as "Sound"; the queue events it receives are ignored.
class ISound : public IEventListener, public IService {
public:
    // voices: 16.
    virtual bool Initialize(IEnvironment* environment, HWND window, int voices) = 0;
    // Before the library is unloaded: removes what the plug-in stored in the asset entries.
    virtual bool Shutdown() = 0;
    // volume 0 to 100; the program passes group 1.
    virtual bool SetVolume(int volume, int group) = 0;
    // A one-shot; the program passes flags 0.
    virtual bool Play(u32 sound, int flags) = 0;
    // A loop on a channel (1 for the motor, 2 for the other loops); the program passes
    // (sound, channel, 0, volume, 0, 0, 1).
    virtual bool PlayLooped(u32 sound, int channel, int pan, int volume, int start, int flags, int loop) = 0;
    // A one-shot at a volume; the program passes (sound, volume, 0, -1, 0).
    virtual bool PlayAtVolume(u32 sound, int volume, int pan, int channel, int flags) = 0;
    virtual bool Stop(u32 sound) = 0;
    // Ends the loop of channel 1 or 2.
    virtual bool StopChannel(int channel) = 0;
    virtual bool StopAll() = 0;
    // Channels 1 and 2, right after Initialize.
    virtual bool CreateChannel(int channel) = 0;
    virtual bool SetFrequency(u32 sound, int frequency) = 0;

protected:
    // The library owns its object; the program never deletes it.
    ~ISound() override = default;
};
