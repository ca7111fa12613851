#include "../Monitor.h"
#include <windows.h>
#include <cstring>

namespace {
// Long enough for a monitor that is busy, short enough that a hung one is not noticed.
const UINT kSendTimeoutMs = 200;
}

bool SendToMonitor(const char* title, const char* text, u32 wParam, const char* className) {
    HWND window = FindWindowA(className, title);
    if (!window) return false;
    COPYDATASTRUCT record;
    record.dwData = 0;
    record.cbData = static_cast<DWORD>(std::strlen(text) + 1);
    record.lpData = const_cast<char*>(text);
    DWORD_PTR answer = 0;
    LRESULT delivered = SendMessageTimeoutA(window, WM_COPYDATA, wParam, reinterpret_cast<LPARAM>(&record),
                                            SMTO_ABORTIFHUNG | SMTO_BLOCK, kSendTimeoutMs, &answer);
    return delivered != 0;
}
