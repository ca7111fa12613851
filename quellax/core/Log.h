#pragma once
// Log lines for the debug monitor: plain lines, "[Warning]" and "[Error]" lines.
//
// Each source file that includes this header gets its own copy of the three helpers,
// each with its own 5000-byte format buffer; the level mask is one for the module.
// A line is the prefix, the formatted text (cut at 4999 characters) and a line feed,
// sent to the window titled "Scrivel V2". The helpers answer true when a monitor took it.
#include "PrintfFormat.h"
#include "Types.h"
#include <cstdarg>

namespace LogDetail {

enum : u32 { kWarning = 1, kError = 2, kPlain = 8 };
const u32 kBufferSize = 5000;

// The module's level mask: 11 (warnings, errors and plain lines) from the first use on.
u32& LevelMask();
// Formats into buffer and hands the line to the monitor; false when the kind is disabled
// or no monitor took it.
bool Emit(u32 kind, const char* prefix, char* buffer, const char* format, va_list args);

} // namespace LogDetail

namespace {

inline bool Log(const char* format, ...) QUELLAX_PRINTF(1, 2);
inline bool LogWarning(const char* format, ...) QUELLAX_PRINTF(1, 2);
inline bool LogError(const char* format, ...) QUELLAX_PRINTF(1, 2);

inline bool Log(const char* format, ...) {
    static char buffer[LogDetail::kBufferSize];
    va_list args;
    va_start(args, format);
    bool sent = LogDetail::Emit(LogDetail::kPlain, "", buffer, format, args);
    va_end(args);
    return sent;
}

inline bool LogWarning(const char* format, ...) {
    static char buffer[LogDetail::kBufferSize];
    va_list args;
    va_start(args, format);
    bool sent = LogDetail::Emit(LogDetail::kWarning, "[Warning]", buffer, format, args);
    va_end(args);
    return sent;
}

inline bool LogError(const char* format, ...) {
    static char buffer[LogDetail::kBufferSize];
    va_list args;
    va_start(args, format);
    bool sent = LogDetail::Emit(LogDetail::kError, "[Error]", buffer, format, args);
    va_end(args);
    return sent;
}

} // namespace
