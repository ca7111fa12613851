/*
 * Constructs a page whose edge flag turns its background off.
 */
#include "Screen.h"

CScreen::CScreen(s32 x, s32 y, s32 w, s32 h, u32 id) : CSkinnedComponent(x, y, w, h, id) {
    name = "Screen";
    edge_ |= EDGE_NO_BACKGROUND;
    RecalcClientRect();
}
