// The stand-in monitor program: it collects the lines the framework logs, and sends
// "[set]" commands that a window reads back.
#include "quellax/core/Log.h"
#include "quellax/core/Monitor.h"
#include <windows.h>
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Builds the path from the test executable's own location, so the current directory does not
// matter. The cut keeps the last separator; without one, npos + 1 wraps to 0 and the directory is
// empty.
std::string ToolPath() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path);
    directory = directory.substr(0, directory.find_last_of("\\/") + 1);
    return directory + "..\\..\\standins\\scrivel\\" + SCRIVEL_EXE;
}

// The caller owns the two handles in the result and gives them up through Finish. The program path
// is quoted because it may contain spaces.
PROCESS_INFORMATION Start(const std::string& arguments) {
    std::string commandLine = "\"" + ToolPath() + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // CreateProcessA takes the command line as a writable buffer, hence the address of the
    // string's first character instead of c_str().
    EXPECT_TRUE(CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        << commandLine;
    return process;
}

// Waits at most 10 seconds. A process still running then reports STILL_ACTIVE, and a failed query
// leaves 99, so neither passes for the expected 0.
DWORD Finish(PROCESS_INFORMATION& process) {
    WaitForSingleObject(process.hProcess, 10000);
    DWORD code = 99;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return code;
}

TEST(MonitorTool, WritesEveryLineItReceives) {
    char file[MAX_PATH];
    GetTempPathA(MAX_PATH, file);
    std::string logPath = std::string(file) + "scrivel-test.log";
    // A log left by an earlier run must not mix with the lines compared below.
    DeleteFileA(logPath.c_str());
    PROCESS_INFORMATION process = Start("--log \"" + logPath + "\"");
    HWND window = nullptr;
    // Up to 500 rounds of 10 ms give the tool about 5 seconds to open its window.
    for (int attempt = 0; attempt < 500 && !window; ++attempt) {
        Sleep(10);
        window = FindWindowA(nullptr, kMonitorTitle);
    }
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(Log("first %d", 1));
    EXPECT_TRUE(LogError("second"));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, Finish(process));
    // Read after the process has ended, so that its output is complete; binary mode keeps line
    // endings exactly as written.
    std::ifstream in(logPath, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ("first 1\n[Error]second\n", content.str());
}

std::string g_received;
LRESULT CALLBACK ReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        std::string key, value;
        if (ParseMonitorCommand(record->lpData, record->cbData, key, value)) g_received = key + "=" + value;
        // A nonzero result tells the sender that the message was handled. The record's data is
        // valid just during this call, so the pair is copied out first.
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(MonitorTool, SendsSetCommands) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ReceiverProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "MonitorToolReceiver";
    RegisterClassA(&windowClass);
    // The title must match the one given to --send below, since the tool is told its target by
    // that text.
    HWND window = CreateWindowA("MonitorToolReceiver", "Monitor Tool Receiver", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, window);
    PROCESS_INFORMATION process = Start("--send \"Monitor Tool Receiver\" Speed=5");
    // The sent message is handled while this thread pumps.
    DWORD code = STILL_ACTIVE;
    for (int attempt = 0; attempt < 1000 && code == STILL_ACTIVE; ++attempt) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        // Wakes on a message or on the end of the process, and after 10 ms otherwise, so the loop
        // lasts about 10 seconds if the tool hangs.
        MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 10, QS_ALLINPUT);
        GetExitCodeProcess(process.hProcess, &code);
    }
    EXPECT_EQ(0u, Finish(process));
    EXPECT_EQ("Speed=5", g_received);
    DestroyWindow(window);
}

} // namespace
