#include "../Platform.h"
#include <cstdlib>
#include <ctime>

// The host build runs no threads and has no windows: handles are opaque and never real.
namespace Platform {

void* GlobalHeapAlloc(std::size_t bytes) { return std::malloc(bytes ? bytes : 1); }
bool GlobalHeapFree(void* block) {
    std::free(block);
    return true;
}

bool ResumeThread(void*) { return true; }
void SignalEvent(void*) {}
void CloseHandle(void*) {}
void Sleep(u32 milliseconds) {
    timespec wait = {static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    nanosleep(&wait, nullptr);
}
bool PumpOneMessage() { return false; }

} // namespace Platform
