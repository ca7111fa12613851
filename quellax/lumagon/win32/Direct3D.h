#pragma once
// Direct3D 9 for the renderer's Windows files. Include it before any other header: the
// Windows headers define DrawText and LoadImage as macros, which would silently rename
// the renderer's own operations of those names in some files and not in others.
#include <d3d9.h>
#include <windows.h>

#ifdef DrawText
#undef DrawText
#endif
#ifdef LoadImage
#undef LoadImage
#endif
