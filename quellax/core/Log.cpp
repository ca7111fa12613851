#include "Log.h"
#include "Monitor.h"
#include <cstdio>
#include <string>

namespace LogDetail {

u32& LevelMask() {
    static u32 mask = kWarning | kError | kPlain;
    return mask;
}

bool Emit(u32 kind, const char* prefix, char* buffer, const char* format, va_list args) {
    if ((LevelMask() & kind) == 0) return false;
    // vsnprintf cuts at the buffer size; terminate by hand all the same, since some C
    // runtimes leave a truncated buffer unterminated.
    std::vsnprintf(buffer, kBufferSize, format, args);
    buffer[kBufferSize - 1] = '\0';
    std::string line(prefix);
    line += buffer;
    line += '\n';
    return SendToMonitor(kMonitorTitle, line.c_str(), 0, nullptr);
}

} // namespace LogDetail
