#pragma once
// The handful of Windows types that portable interfaces name: window and module handles,
// rectangles, points and result codes. On Windows they are the system's own (windef.h,
// which brings no function macros); elsewhere they are stand-ins of the same shape, so
// that the interfaces and the logic behind them also build and run in the host tests.
#include "Types.h"

#if defined(_WIN32)
#include <windef.h>
#else
#include <cstdint>

struct HWND__;
typedef HWND__* HWND;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
struct HMENU__;
typedef HMENU__* HMENU;
struct HICON__;
typedef HICON__* HICON;
typedef HICON HCURSOR;

typedef u32 UINT;
typedef s32 HRESULT;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;

struct RECT {
    s32 left, top, right, bottom;
};
struct POINT {
    s32 x, y;
};
#endif
