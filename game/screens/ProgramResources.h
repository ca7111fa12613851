#pragma once
// The program's own resources, loaded through the window system (win32/); the host build
// has none and answers null.
#include "quellax/core/WindowTypes.h"

HCURSOR LoadProgramCursor(HINSTANCE module, u32 resourceId);
