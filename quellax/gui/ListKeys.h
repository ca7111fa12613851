#pragma once
// The list keys: the lists and the scroll bar treat a cursor key and its twin on the
// numeric keypad the same.
#include "quellax/core/KeyCodes.h"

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
