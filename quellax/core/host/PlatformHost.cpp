#include "../Platform.h"
#include <atomic>
#include <cstdlib>
#include <ctime>

// The host build starts no threads and has no windows. Its only real handles are stop
// events, a flag each, so that a worker's body can be tested against its stop request.
namespace {
struct HostEvent {
    std::atomic<bool> signalled{false};
};
} // namespace

namespace Platform {

void* GlobalHeapAlloc(std::size_t bytes) { return std::malloc(bytes ? bytes : 1); }
bool GlobalHeapFree(void* block) {
    std::free(block);
    return true;
}

bool ResumeThread(void*) { return true; }
void* CreateStopEvent() { return new HostEvent; }
void SignalEvent(void* event) { static_cast<HostEvent*>(event)->signalled = true; }
bool TakeEventSignal(void* event) { return static_cast<HostEvent*>(event)->signalled.exchange(false); }
// Stop events are the only handles anything closes here.
void CloseHandle(void* handle) { delete static_cast<HostEvent*>(handle); }
void Sleep(u32 milliseconds) {
    timespec wait = {static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    nanosleep(&wait, nullptr);
}
bool PumpOneMessage() { return false; }

} // namespace Platform
