#pragma once
// The thin seam between the portable framework and the operating system.
// Windows implements it in win32/, the 32-bit Linux test build in host/.
#include "Types.h"
#include <cstddef>

namespace Platform {

// Blocks from the process-wide global heap (GlobalAlloc fixed memory on Windows), so that
// any module of the process may free what another allocated.
void* GlobalHeapAlloc(std::size_t bytes);
// False when the heap refuses the block (never for null).
bool GlobalHeapFree(void* block);

// Thread and event handles of CThread; handles are opaque here.
bool ResumeThread(void* thread);
// A worker's stop event: auto-reset, not signalled yet.
void* CreateStopEvent();
void SignalEvent(void* event);
// Whether the event is signalled, without waiting; like any wait on an auto-reset event,
// a true answer takes the signal.
bool TakeEventSignal(void* event);
void CloseHandle(void* handle);
void Sleep(u32 milliseconds);
// Gets, translates and dispatches one waiting window message; false when none was waiting.
bool PumpOneMessage();

} // namespace Platform
