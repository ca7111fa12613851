// A file mapping of the window map's name made before the process publishes its map (as
// another process could make it) never supplies the address that is used.
#include <windows.h>

#include "quellax/core/WindowHook.h"
#include "support/CaptureMonitor.h"
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

TEST(WindowMapSquat, AMappingThatDoesNotNameAMapOfThisProcessGivesNoMap) {
    char name[64];
    std::snprintf(name, sizeof name, "KV_CWND_HELPER_%0x", static_cast<unsigned>(GetCurrentProcessId()));
    HANDLE squat = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(void*), name);
    ASSERT_NE(nullptr, squat);
    // Readable memory of this process that merely looks like somewhere to write.
    static char decoy[256] = {};
    void* view = MapViewOfFile(squat, FILE_MAP_WRITE, 0, 0, sizeof(void*));
    ASSERT_NE(nullptr, view);
    void* address = decoy;
    std::memcpy(view, &address, sizeof address);
    UnmapViewOfFile(view);

    CaptureMonitor monitor;
    EXPECT_EQ(nullptr, GetWindowMap());
    EXPECT_EQ(nullptr, GetWindowMap());
    ASSERT_EQ(1u, monitor.Texts().size());
    EXPECT_EQ(0u, monitor.Texts()[0].find("[Error]WindowMap: mapping KV_CWND_HELPER_"));
    for (char byte : decoy) EXPECT_EQ(0, byte);
    // Without a map the shared procedure answers as DefWindowProc does.
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(DefWindowProcA(window, WM_GETTEXTLENGTH, 0, 0), SharedWindowProc(window, WM_GETTEXTLENGTH, 0, 0));
    DestroyWindow(window);
    CloseHandle(squat);
}
