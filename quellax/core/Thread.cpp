/*
 * Stops a worker in a fixed order: it is resumed first, as a suspended one could not react to the
 * event, and the event is closed only after the worker has cleared its handle.
 */
#include "Thread.h"
#include "Platform.h"

CThread::~CThread() { Stop(20); }

void CThread::Stop(u32 milliseconds) {
    if (thread.load()) {
        if (suspended && Platform::ResumeThread(thread.load())) suspended = false;
        if (stopEvent) Platform::SignalEvent(stopEvent);
        while (thread.load()) {
            Platform::Sleep(milliseconds);
            Platform::PumpOneMessage();
        }
    }
    if (stopEvent) {
        Platform::CloseHandle(stopEvent);
        stopEvent = nullptr;
    }
}
