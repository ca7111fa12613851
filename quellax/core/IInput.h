#pragma once
// The input plug-in interface. The plug-in is a library outside the program, bound by
// file name through its GetInterface export and called by slot. Scan codes are DirectInput
// scan codes; key codes are the plug-in's own.
#include "GlobalHeap.h"
#include "ListenerList.h"
#include "Service.h"
#include "Types.h"
#include "WindowTypes.h"

enum InputMessageType : u32 {
    kInputMouse = 1,
    kInputCharacter = 2,
    kInputWheelDown = 3,
    kInputWheelUp = 4,
    kInputKeyDown = 7,
    kInputKeyUp = 8,
};

// What the plug-in sends its listeners.
struct InputMessage {
    u32 type = 0;
    union {
        s16 y; // mouse messages
        u16 key; // key down and up: the key code
    };
    s16 x = 0;
    union {
        u32 buttons; // mouse messages: bit 0 left, bit 1 right
        u32 modifiers; // key down and up
        u16 character; // characters
    };

    InputMessage() : y(0), buttons(0) {}
};

class IInputListener {
public:
    virtual ~IInputListener() = default;
    virtual bool OnInput(const InputMessage* message) = 0;

    // The listener list's dispatch.
    bool OnEvent(const InputMessage* message) { return OnInput(message); }
};

// The plug-in's per-frame part, updated once per frame before the frame's key tests.
class IInputUpdate {
public:
    virtual void Update(f32 frameSeconds) = 0;

protected:
    ~IInputUpdate() = default;
};

// The plug-in's listener list. The GUI adds and removes itself there from the program's
// module while the plug-in dispatches and merges, so its nodes come from the global heap.
typedef CListenerList<IInputListener, const InputMessage*, GlobalHeapAllocator<IInputListener*>> CInputListenerList;

// Derived in this order: the listener list (the GUI adds itself there), the per-frame
// update, and the service part registered as "Input".
class IInput : public CInputListenerList, public IInputUpdate, public IService {
public:
    // False makes the program unload the plug-in; called again when the console closes.
    virtual bool Initialize(IEnvironment* environment, HWND window) = 0;
    // Before unloading and while the console is open. The program keeps calling the other
    // operations while the plug-in is shut down; they answer as if nothing was pressed.
    virtual void Shutdown() = 0;
    // The key just pressed, or 0: key capture for a binding.
    virtual u32 GetPressedKey() = 0;
    // True once per press; callers act once per true answer.
    virtual bool IsKeyPressed(u32 scanCode) = 0;
    virtual u32 MapScanCode(u32 scanCode) = 0;
    // The key is held.
    virtual bool IsKeyDown(u32 key) = 0;
    virtual bool KeyReleased(u32 key) = 0;
    virtual bool IsBindable(u32 key) = 0;
    virtual bool IsShiftDown() = 0;
    virtual int GetMouseX() = 0;
    virtual int GetMouseY() = 0;
    // Fills out with the mouse position and answers it.
    virtual POINT* GetMousePosition(POINT* out) = 0;
    // Bit 0 left, bit 1 right.
    virtual u32 GetMouseButtons() = 0;
    // The label of a key code for a binding.
    virtual const char* GetKeyName(u32 key) = 0;

protected:
    ~IInput() = default;
};

// The record crosses the library boundary: 12 bytes, fields at 0, 4, 6 and 8.
static_assert(sizeof(InputMessage) == 12, "InputMessage layout");
