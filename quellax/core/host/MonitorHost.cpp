/*
 * Hands monitor text to a settable sink, and reports false while none is set.
 */
#include "../Monitor.h"

namespace {
MonitorSink g_sink = nullptr;
}

void SetMonitorSink(MonitorSink sink) { g_sink = sink; }

bool SendToMonitor(const char* title, const char* text, u32 wParam, const char* className) {
    (void)className;
    return g_sink ? g_sink(title, text, wParam) : false;
}
