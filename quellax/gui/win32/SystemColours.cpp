/*
 * Asks Windows directly; GetSysColor gives 0 for an invalid index.
 */
#include "quellax/gui/SystemColours.h"
#include <windows.h>

u32 PlatformSystemColour(int index) { return static_cast<u32>(GetSysColor(index)); }
