#pragma once
// The debug monitor: an outside window titled "Scrivel V2" that receives log lines as
// WM_COPYDATA, and may send back "[set]key=value" to set a "GlobalRegistry" entry.
#include "Types.h"
#include <string>

extern const char* const kMonitorTitle;

// Sends text (with its terminating zero) to the top-level window of that title and class
// (null: any class). True only when a window took the message in time; a hung window
// is given up on, so logging never freezes the program.
bool SendToMonitor(const char* title, const char* text, u32 wParam, const char* className);

// Reads a monitor command from a WM_COPYDATA payload of size bytes (terminator included).
// The payload is read by its size alone, never up to a zero byte. True for a well-formed
// "[set]key=value", with key and value untrimmed; false for anything else.
bool ParseMonitorCommand(const void* data, u32 size, std::string& key, std::string& value);

#if !defined(QUELLAX_WIN32)
// The host build has no windows: tests receive the monitor's lines through this sink.
typedef bool (*MonitorSink)(const char* title, const char* text, u32 wParam);
void SetMonitorSink(MonitorSink sink);
#endif
