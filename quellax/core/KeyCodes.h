#pragma once
// The key codes the controls, the GUI manager and the input plug-ins act on: the input
// plug-in's DirectInput scan codes. The cursor keys come twice, in the cursor block and on
// the numeric keypad. Included by the sources that test keys, never by a public header, so
// that these short names stay out of every file that only uses a control.
#include "Types.h"

enum KeyCode : u16 {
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

// The input plug-in reports an arrow key twice: as a key down and, right after it, as a
// key press (a character) of the same code, on which the GUI manager moves the focus.
inline bool IsArrowKeyCode(u32 code) { return code == KEY_UP || code == KEY_DOWN || code == KEY_LEFT || code == KEY_RIGHT; }
