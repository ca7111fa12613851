/*
 * Implements the platform layer with direct Win32 calls: fixed global memory, thread resumption,
 * stop events and a single message step.
 */
#include "../Platform.h"
#include <windows.h>

namespace Platform {

void* GlobalHeapAlloc(std::size_t bytes) { return ::GlobalAlloc(GMEM_FIXED, bytes ? bytes : 1); }
bool GlobalHeapFree(void* block) {
    return !block || ::GlobalFree(block) == nullptr;
}

bool ResumeThread(void* thread) { return ::ResumeThread(static_cast<HANDLE>(thread)) != static_cast<DWORD>(-1); }
void* CreateStopEvent() { return ::CreateEventA(nullptr, FALSE, FALSE, nullptr); }
void SignalEvent(void* event) { ::SetEvent(static_cast<HANDLE>(event)); }
// The event is auto-reset, so a successful wait also clears it: after one SignalEvent the first
// call gives true, the next false.
bool TakeEventSignal(void* event) { return ::WaitForSingleObject(static_cast<HANDLE>(event), 0) == WAIT_OBJECT_0; }
void CloseHandle(void* handle) { ::CloseHandle(static_cast<HANDLE>(handle)); }
void Sleep(u32 milliseconds) { ::Sleep(milliseconds); }

bool PumpOneMessage() {
    MSG message;
    if (!::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) return false;
    // WM_QUIT makes GetMessageA return 0 and is not dispatched, yet it counts as a message taken.
    if (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return true;
}

} // namespace Platform
