#pragma once
// The key codes the controls and the GUI manager act on: the input plug-in's DirectInput
// scan codes. The cursor keys come twice, in the cursor block and on the numeric keypad,
// and the lists and the scroll bar treat both the same.
#include "quellax/core/Types.h"

enum GUIKeyCode : u16 {
    KEY_BACKSPACE = 0x0E,
    KEY_TAB = 0x0F,
    KEY_RETURN = 0x1C,
    KEY_X = 0x2D,
    KEY_C = 0x2E,
    KEY_V = 0x2F,
    KEY_SPACE = 0x39,
    KEY_PAD_HOME = 0x47,
    KEY_PAD_UP = 0x48,
    KEY_PAD_PAGE_UP = 0x49,
    KEY_PAD_LEFT = 0x4B,
    KEY_PAD_RIGHT = 0x4D,
    KEY_PAD_END = 0x4F,
    KEY_PAD_DOWN = 0x50,
    KEY_PAD_PAGE_DOWN = 0x51,
    KEY_PAD_DELETE = 0x53,
    KEY_PAD_RETURN = 0x9C,
    KEY_HOME = 0xC7,
    KEY_UP = 0xC8,
    KEY_PAGE_UP = 0xC9,
    KEY_LEFT = 0xCB,
    KEY_RIGHT = 0xCD,
    KEY_END = 0xCF,
    KEY_DOWN = 0xD0,
    KEY_PAGE_DOWN = 0xD1,
    KEY_DELETE = 0xD3,
};

// What a key asks of a list or a scroll bar, whichever of its twins was pressed.
enum class ListKey { None, Previous, Next, PageUp, PageDown, First, Last, Confirm };

inline ListKey ClassifyListKey(u16 code) {
    switch (code) {
        case KEY_UP:
        case KEY_PAD_UP: return ListKey::Previous;
        case KEY_DOWN:
        case KEY_PAD_DOWN: return ListKey::Next;
        case KEY_PAGE_UP:
        case KEY_PAD_PAGE_UP: return ListKey::PageUp;
        case KEY_PAGE_DOWN:
        case KEY_PAD_PAGE_DOWN: return ListKey::PageDown;
        case KEY_HOME:
        case KEY_PAD_HOME: return ListKey::First;
        case KEY_END:
        case KEY_PAD_END: return ListKey::Last;
        case KEY_RETURN:
        case KEY_PAD_RETURN: return ListKey::Confirm;
        default: return ListKey::None;
    }
}
