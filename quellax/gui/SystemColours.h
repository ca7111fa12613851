#pragma once
// The platform's table of interface colours, as 0x00BBGGRR words indexed by the
// platform's own numbers (0 to 30).
#include "quellax/core/Types.h"

u32 PlatformSystemColour(int index);
