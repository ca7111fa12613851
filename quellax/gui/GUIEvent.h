#pragma once
// What travels through the GUI tree: input and state-change events going down
// (GUIEvent), and the codes of the notifications that components send up.
#include "quellax/core/Types.h"

enum GUIEventType : u32 {
    EVENT_MOUSE_ENTER = 1,
    EVENT_MOUSE_LEAVE = 2,
    EVENT_MOUSE_STATE = 3,
    EVENT_MOUSE_WHEEL = 4,
    EVENT_LBUTTON_DOWN = 5,
    EVENT_LBUTTON_UP = 6,
    EVENT_NC_MOUSE_STATE = 7,
    EVENT_RBUTTON_DOWN = 8,
    EVENT_RBUTTON_UP = 9,
    EVENT_NC_LBUTTON_DOWN = 10,
    EVENT_NC_LBUTTON_UP = 11,
    EVENT_NC_RBUTTON_DOWN = 12,
    EVENT_NC_RBUTTON_UP = 13,
    EVENT_KEY_DOWN = 0x20,
    EVENT_KEY_UP = 0x21,
    EVENT_CHAR = 0x22,
    EVENT_FOCUS_GAINED = 0x30,
    EVENT_FOCUS_LOST = 0x31,
    EVENT_RESIZE = 0x100,
    EVENT_MOVE = 0x101,
    EVENT_REMOVED = 0x102,
    EVENT_ADDED = 0x103,
    EVENT_DETACHED = 0x104,
    EVENT_ENABLE = 0x105,
    EVENT_SET_CLIENT_SIZE = 0x106,
    EVENT_CAPTION = 0x107,
    EVENT_SCREEN_SIZE = 0x200,
};

// Pointer and key input (types 1 to 13 and the three key types): what a disabled
// component ignores.
inline bool IsInputEvent(u32 type) {
    return (type >= EVENT_MOUSE_ENTER && type <= EVENT_NC_RBUTTON_UP) || (type >= EVENT_KEY_DOWN && type <= EVENT_CHAR);
}

struct GUIEvent {
    GUIEvent(u32 type, u32 extra) : type(type), extra(extra) {}
    explicit GUIEvent(u32 type) : GUIEvent(type, 0) {}

    u32 type;
    u32 buttons = 0; // bit 0 left, bit 1 right
    s32 x = 0; // pointer x in the receiver's coordinates, or a width or x position
    s32 y = 0;
    // Wheel step (-1 or +1), key modifiers, the enable flag, or the address of the new
    // caption text (a const std::string) of EVENT_CAPTION: wide enough for a pointer.
    uptr value = 0;
    u16 code = 0; // scan code of a key event, key code of EVENT_CHAR
    u32 extra;
};

enum GUINotifyCode : u32 {
    NOTIFY_MOUSE_ENTER = 0x1000,
    NOTIFY_MOUSE_LEAVE = 0x1001,
    NOTIFY_LBUTTON_UP = 0x1002,
    NOTIFY_LBUTTON_DOWN = 0x1003,
    NOTIFY_MOUSE_MOVE = 0x1004,
    NOTIFY_RBUTTON_UP = 0x1005,
    NOTIFY_RBUTTON_DOWN = 0x1006,
    NOTIFY_KEY_DOWN = 0x1100,
    NOTIFY_KEY_UP = 0x1101,
    NOTIFY_CHAR = 0x1102,
    NOTIFY_FOCUS_LOST = 0x2000,
    NOTIFY_FOCUS_GAINED = 0x2001,
    NOTIFY_CAPTURE_GAINED = 0x2010,
    NOTIFY_CAPTURE_LOST = 0x2011,
    NOTIFY_CLICKED = 0x3000,
    NOTIFY_PRESSED = 0x3001,
    NOTIFY_RELEASED = 0x3002,
    NOTIFY_THUMB_RELEASED = 0x4001,
    NOTIFY_VALUE_CHANGED = 0x4002,
    NOTIFY_TEXT_CHANGED = 0x5000,
    NOTIFY_TEXT_CONFIRMED = 0x5001,
    NOTIFY_SCROLLED = 0x6000,
    NOTIFY_SELECTION_CHANGED = 0x7000,
    NOTIFY_ITEM_DOUBLE_CLICKED = 0x7001,
    NOTIFY_ROW_ENTER = 0x7002,
    NOTIFY_CELL_CLICKED = 0x7003,
    NOTIFY_MOVED = 0x9000,
    NOTIFY_REMOVED = 0x9100,
    NOTIFY_COMBO_SELECTED = 0xA000,
};
