// A debug monitor for development and tests: a window titled "Scrivel V2" that appends
// every line it receives to a file, flushed per line.
//
//   ScrivelMonitor --log FILE             collect lines until the window is closed
//   ScrivelMonitor --send TITLE key=value  send "[set]key=value" to the window TITLE
#include <windows.h>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* const kTitle = "Scrivel V2";
const char* const kClassName = "ScrivelMonitorWindow";
FILE* g_log = nullptr;

LRESULT CALLBACK MonitorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COPYDATA: {
        auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // The line is read by its size; the terminating zero is not written.
        if (g_log && record->lpData && record->cbData > 0) {
            std::fwrite(record->lpData, 1, record->cbData - 1, g_log);
            std::fflush(g_log);
        }
        return 1;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int Collect(const char* path) {
    g_log = std::fopen(path, "ab");
    if (!g_log) return 2;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = MonitorProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA(kClassName, kTitle, WS_OVERLAPPEDWINDOW, 0, 0, 320, 200, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    if (!window) return 3;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    std::fclose(g_log);
    return 0;
}

int Send(const char* title, const char* assignment) {
    HWND target = FindWindowA(nullptr, title);
    if (!target) return 4;
    std::string text = std::string("[set]") + assignment;
    COPYDATASTRUCT record;
    record.dwData = 0;
    record.cbData = static_cast<DWORD>(text.size() + 1);
    record.lpData = const_cast<char*>(text.c_str());
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record), SMTO_ABORTIFHUNG, 2000, &answer))
        return 5;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--log") == 0) return Collect(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--send") == 0) return Send(argv[2], argv[3]);
    std::fprintf(stderr, "usage: ScrivelMonitor --log FILE | --send TITLE key=value\n");
    return 1;
}
