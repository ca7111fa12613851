#pragma once
// The console's log: the last lines printed by the framework, shown when the console is
// open. The frame holds the typed line and interprets it.
#include <list>
#include <string>

class CConsole {
public:
    virtual ~CConsole() = default;

    // printf-style; one line, cut at 2999 characters. The log keeps the newest 49 lines.
    void Print(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    // Oldest first.
    const std::list<std::string>& GetLog() const { return log_; }

private:
    std::list<std::string> log_;
};
