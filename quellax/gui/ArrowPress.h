#pragma once
// The input plug-in reports an arrow key twice: as a key down and, right after it, as a
// key press (EVENT_CHAR) with the same code. The GUI manager moves the keyboard focus for
// an arrow press that its holder leaves unhandled, so a control that used the key down
// must also take the press that follows, or the key would both act and move the focus.
#include "quellax/core/Types.h"

// Remembers the arrow whose key down a control used, until its press arrives.
class CArrowPressLatch {
public:
    // Every key down, with whether the control used it: a new key forgets the old one.
    void KeyDown(u16 code, bool used);
    // True, once, for the press of the arrow whose key down was used.
    bool TakePress(u16 code) {
        if (pending_ == 0 || code != pending_) return false;
        pending_ = 0;
        return true;
    }

private:
    u16 pending_ = 0;
};
