#pragma once
// GUI notifications: what a component tells its listeners (a click, a selection).
#include "Types.h"
#include <list>

class CComponent;

struct GUINotify {
    u32 code = 0;
    u32 senderId = 0;
    // Numbers, or for the focus and capture notifications the other component's address.
    uptr p1 = 0, p2 = 0, p3 = 0, p4 = 0;
    CComponent* sender = nullptr;
};

class INotifyListener {
public:
    virtual ~INotifyListener() = default;
    // Listeners that do not handle notifications answer false.
    virtual bool OnNotify(const GUINotify& notification) = 0;

    // Nothing in the framework fills it; kept for the listener's layout.
    std::list<GUINotify> inbox;
};
