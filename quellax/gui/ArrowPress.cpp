#include "ArrowPress.h"
#include "quellax/core/KeyCodes.h"

// Out of line, so that the key codes' names stay out of the controls' headers.
void CArrowPressLatch::KeyDown(u16 code, bool used) { pending_ = used && IsArrowKeyCode(code) ? code : 0; }
