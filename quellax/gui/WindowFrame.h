#pragma once
// The window-frame service "WindowFrame": a listener list of window messages. Nothing in
// the program registers one today; the GUI manager follows it when it appears.
#include "quellax/core/ListenerList.h"
#include "quellax/core/Service.h"
#include "quellax/core/Types.h"

struct WindowFrameMessage {
    u32 type = 0; // 1: the window's client area has a new size
    u32 width = 0;
    u32 height = 0;
};

class IWindowFrameListener {
public:
    virtual ~IWindowFrameListener() = default;
    virtual bool OnWindowMessage(const WindowFrameMessage* message) = 0;
    bool OnEvent(const WindowFrameMessage* message) { return OnWindowMessage(message); }
};

class CWindowFrameService : public CListenerList<IWindowFrameListener, const WindowFrameMessage*>, public IService {
};
