#include "Console.h"
#include <cstdarg>
#include <cstdio>

namespace {
const std::size_t kLineSize = 3000;
const std::size_t kLogLines = 49;
} // namespace

void CConsole::Print(const char* format, ...) {
    char line[kLineSize];
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (written < 0) line[0] = '\0';
    log_.push_back(line);
    while (log_.size() > kLogLines) log_.pop_front();
}
