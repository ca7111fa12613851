// The window creation hook binds windows created while the slot holds an object.
#include <windows.h>

#include "quellax/core/WindowHook.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Its address marks a window the hook has not touched: the tests compare GWLP_WNDPROC with it
// before and after binding.
LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class TestWindow : public CWindowObject {
public:
    // Returns 77 for WM_USER + 1 so that a test can tell this object's answer from that of
    // DefWindowProcA, and keeps wParam as proof of what arrived.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_USER + 1) {
            received.push_back(static_cast<u32>(wParam));
            return 77;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    std::vector<u32> received;
};

const char* const kClassName = "WindowHookTestClass";

class WindowHookTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The hook has to be in place before the first Create, since it acts while a window is
        // being created.
        InstallWndCreationHook();
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &PlainProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClassName;
        RegisterClassA(&windowClass);
    }
    HWND Create() {
        HWND window = CreateWindowExA(0, kClassName, "hooked", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        windows_.push_back(window);
        return window;
    }
    // Runs after the test body, when the body's local objects are already gone. A test that binds
    // a local object therefore destroys its windows itself; the second DestroyWindow here then
    // just fails on the dead handle.
    void TearDown() override {
        for (HWND window : windows_) DestroyWindow(window);
    }

private:
    std::vector<HWND> windows_;
};


TEST_F(WindowHookTest, AWindowCreatedWithAnEmptySlotIsLeftAlone) {
    ASSERT_NE(nullptr, GetCreatingWindowSlot());
    EXPECT_EQ(nullptr, *GetCreatingWindowSlot());
    HWND window = Create();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&PlainProc), GetWindowLongPtrA(window, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, FindWindowObject(GetWindowMap(), window));
}

TEST_F(WindowHookTest, TheSlotsObjectIsBoundAndReceivesTheWindowsMessages) {
    TestWindow object;
    *GetCreatingWindowSlot() = &object;
    HWND window = Create();
    ASSERT_NE(nullptr, window);
    // Creation empties the slot, so one object is bound to one window unless the slot is filled
    // again.
    EXPECT_EQ(nullptr, *GetCreatingWindowSlot());
    EXPECT_EQ(window, object.window);
    EXPECT_EQ(&object, FindWindowObject(GetWindowMap(), window));
    EXPECT_EQ(static_cast<uptr>(reinterpret_cast<LONG_PTR>(&PlainProc)), object.previousProcedure);
    EXPECT_NE(reinterpret_cast<LONG_PTR>(&PlainProc), GetWindowLongPtrA(window, GWLP_WNDPROC));

    // The message passes through the replaced procedure to TestWindow::WindowProc, whose 77 comes
    // back as the result of SendMessageA.
    EXPECT_EQ(77, SendMessageA(window, WM_USER + 1, 5, 9));
    EXPECT_EQ(std::vector<u32>{5}, object.received);
    // savedMessage holds the last message in the order window, message, wParam, lParam: here the
    // handle, WM_USER + 1, 5 and 9.
    EXPECT_EQ(reinterpret_cast<uptr>(window), object.savedMessage[0]);
    EXPECT_EQ(u32(WM_USER + 1), object.savedMessage[1]);
    EXPECT_EQ(5u, object.savedMessage[2]);
    EXPECT_EQ(9u, object.savedMessage[3]);
    DestroyWindow(window);
    object.window = nullptr;
}

TEST_F(WindowHookTest, AnObjectBoundTwiceIsLogged) {
    TestWindow object;
    *GetCreatingWindowSlot() = &object;
    HWND first = Create();
    // Capturing starts after the first binding, so the one expected line belongs to the second.
    CaptureMonitor monitor;
    *GetCreatingWindowSlot() = &object;
    HWND second = Create();
    // The later window wins: the object's handle moves from first to second.
    EXPECT_EQ(second, object.window);
    EXPECT_EQ(std::vector<std::string>{"OVERRIDE HWND!!!!\n\n"}, monitor.Texts());
    // Gone before the object they are mapped to.
    DestroyWindow(first);
    DestroyWindow(second);
}

TEST_F(WindowHookTest, ASecondModuleSharesTheFirstModulesSlotAndMap) {
    CWindowObject** slot = GetCreatingWindowSlot();
    CWindowMap* map = GetWindowMap();
    ASSERT_NE(nullptr, map);
    HMODULE module = LoadLibraryA(HOOK_MODULE);
    ASSERT_NE(nullptr, module);
    typedef void* (*Query)();
    Query moduleSlot = reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(module, "ModuleCreatingWindowSlot")));
    Query moduleMap = reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(module, "ModuleWindowMap")));
    ASSERT_TRUE(moduleSlot && moduleMap);
    EXPECT_EQ(static_cast<void*>(slot), moduleSlot());
    EXPECT_EQ(static_cast<void*>(map), moduleMap());
    // Unloaded only after both queries have run, because their code lives in the module.
    FreeLibrary(module);
}

} // namespace
