#pragma once
// Application events and display notifications, delivered at once to the frame's
// listener lists.
#include "Types.h"
#include <list>
#include <string>

enum AppEventType : u32 {
    kAppRendererSwitched = 1,
    kAppSoundSwitched = 2,
    kAppInputSwitched = 3,
    kAppWindowResized = 4,
    kAppConsoleCommand = 6,
    kAppShuttingDown = 7,
    kAppMusicSwitched = 8,
};

struct AppEvent {
    AppEvent(u32 type, const std::string& text, u32 p1 = 0, u32 p2 = 0) : type(type), p1(p1), p2(p2), text(text) {}
    AppEvent(u32 type, u32 p1 = 0, u32 p2 = 0) : type(type), p1(p1), p2(p2) {}

    u32 type;
    u32 p1, p2;
    // The console line for a console command, empty otherwise.
    std::string text;
};

class IAppListener {
public:
    virtual ~IAppListener() = default;
    virtual bool OnEvent(const AppEvent& event) = 0;

    // Hands the inbox's records to OnEvent from the front, each removed once handled;
    // a true answer ends the drain and leaves the rest for the next one.
    void DrainInbox();

    std::list<AppEvent> inbox;
};

enum DisplayEventType : u32 {
    kDisplaySize = 1,
    kDisplayRefresh = 3,
};

struct DisplayEvent {
    u32 type = 0;
    u32 p1 = 0, p2 = 0, p3 = 0;
};

class IDisplayListener {
public:
    virtual ~IDisplayListener() = default;
    virtual bool OnEvent(const DisplayEvent& event) = 0;
};
