/*
 * Keeps a bounded log of formatted lines and passes typed lines, split into tokens, to an
 * overridable handler.
 */
#include "Console.h"
#include <cstdarg>
#include <cstdio>

namespace {
const std::size_t kLineSize = 3000;
const std::size_t kLogLines = 49;
const char* const kCommandWords[CConsole::kWordCount] = {"set",  "inc",  "dec",  "erase", "toggle", "quit",
                                                         "help", "sound", "play", "stop",  "loop",   "info"};
} // namespace

CConsole::CConsole() {
    // The ids are stored by CommandWord value, so the word table and the enum must keep the same
    // order.
    for (int word = 0; word < kWordCount; ++word) commandIds_[word] = AddCommand(kCommandWords[word]);
}

void CConsole::ExecuteCommand(const char* line) {
    if (!line) return;
    OnCommand(line, tokenizer_.Tokenize(line));
}

u32 CConsole::AddCommand(const char* word) { return tokenizer_.AddKeyword(CTokenText(word)); }

void CConsole::Print(const char* format, ...) {
    char line[kLineSize];
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // After a formatting failure the buffer's content is not relied on; an empty line is logged.
    if (written < 0) line[0] = '\0';
    log_.push_back(line);
    while (log_.size() > kLogLines) log_.pop_front();
}
