#pragma once
// Base of background workers. Only the stopping side runs in the program: Stop keeps
// the window responsive while it waits for a worker to clear its handle.
#include "Types.h"
#include <atomic>

class CThread {
public:
    CThread() = default;
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;
    // Stops with 20 ms waits.
    virtual ~CThread();
    // The thread body.
    virtual u32 Run() { return 0; }

    // Resumes a suspended worker, signals the stop event and waits, sleeping milliseconds
    // and pumping one window message per turn, until the worker has cleared its handle.
    void Stop(u32 milliseconds);

    // Null when no thread runs; a worker clears it when it ends.
    std::atomic<void*> thread{nullptr};
    void* stopEvent = nullptr;
    bool suspended = false;
};
