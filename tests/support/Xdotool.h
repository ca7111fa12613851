#pragma once
// Runs xdotool on the display Wine draws on, as a person's keys and mouse would reach the
// program; false where there is no xdotool. Wine hands back no exit code of a Unix
// program, so true only says that it ran.
#include <string>
#include <windows.h>

inline bool Xdotool(const std::string& arguments) {
    std::string command = "/usr/bin/xdotool " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return true;
}
