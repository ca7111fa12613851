#pragma once
// The console's log and command words: the last lines printed by the framework, shown
// when the console is open. The frame holds the typed line and interprets it in its own
// console listener; the command words are registered with the console's tokenizer, but
// nothing acts on them.
#include "PrintfFormat.h"
#include "Tokenizer.h"
#include "Types.h"
#include <list>
#include <string>

class CConsole {
public:
    // Registers the command words "set", "inc", "dec", "erase", "toggle", "quit", "help",
    // "sound", "play", "stop", "loop" and "info", in this order.
    CConsole();
    virtual ~CConsole() = default;

    // Tokenizes the line and hands it to OnCommand; a null line is ignored.
    virtual void ExecuteCommand(const char* line);
    // The words of a line; the console itself does nothing with them.
    virtual void OnCommand(const std::string& line, const std::list<CScanToken>& tokens) {}

    // printf-style; one line, cut at 2999 characters. The log keeps the newest 49 lines.
    void Print(const char* format, ...) QUELLAX_PRINTF(2, 3);

    // Registers a keyword with the console's tokenizer and answers its token id.
    u32 AddCommand(const char* word);

    enum CommandWord { kSet, kInc, kDec, kErase, kToggle, kQuit, kHelp, kSound, kPlay, kStop, kLoop, kInfo, kWordCount };
    u32 GetCommandId(CommandWord word) const { return commandIds_[word]; }

    // Oldest first.
    const std::list<std::string>& GetLog() const { return log_; }

private:
    std::list<std::string> log_;
    u32 commandIds_[kWordCount];
    CTokenizer tokenizer_;
};
