// The frame's window in a real window system: geometry, the window procedure's table, the
// main loop of a running application and the path without a window.
#include <windows.h>

#include "FrameTestApp.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// WS_DLGFRAME supplies the title bar frame, and WS_VISIBLE shows the window as soon as it is
// created.
const DWORD kGameStyle = WS_VISIBLE | WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX;

std::size_t Count(const CallLog& log, const std::string& call) {
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), call));
}

// Empties the thread's message queue without blocking, since PeekMessageA returns zero once
// nothing is left. The loop also swallows a pending WM_QUIT, so a test that wants to see that
// message has to peek for it before it pumps.
void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Listens on both lists at once and writes to one log, so a test can compare the order of events
// across the two lists and the renderer's calls. The log is borrowed and has to outlive the
// recorder.
struct EventRecorder : IAppListener, IDisplayListener {
    explicit EventRecorder(CallLog* log) : log_(log) {}
    bool OnEvent(const AppEvent& event) override {
        log_->push_back("AppEvent." + std::to_string(event.type));
        return false;
    }
    bool OnEvent(const DisplayEvent& event) override {
        // A display event of type 1 with p1 = 320 and p2 = 240 becomes "Display.1.320x240".
        log_->push_back("Display." + std::to_string(event.type) + "." + std::to_string(event.p1) + "x" +
                        std::to_string(event.p2));
        return false;
    }
    CallLog* log_;
};

// A window of the frame, destroyed and its class unregistered after each test.
class FrameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here skips the test body, but TearDown still runs; window is then
        // null and IsWindow turns it down.
        ASSERT_TRUE(app.CreateMainWindow(kGameStyle, 640, 480, "Frame Test", 0, 106, 0));
        window = app.GetMainWindow();
        Pump();
    }
    void TearDown() override {
        // A test may have destroyed the window itself. A window still alive has to go before
        // UnregisterClassA below, which fails while a window of the class exists.
        if (IsWindow(window)) DestroyWindow(window);
        Pump();
        MSG quit;
        // WM_QUIT belongs to the thread, not to the window, so one left behind would end the
        // message loop of a later test.
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        UnregisterClassA("VFrameWndClass", GetModuleHandleA(nullptr));
    }
    // SendMessageA runs the window procedure before it returns, so the effects can be checked on
    // the next line. Whatever the procedure posts still needs Pump.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) { return SendMessageA(window, message, wParam, lParam); }

    FrameTestApp app;
    HWND window = nullptr;
};


TEST_F(FrameWindowTest, TheClientAreaHasTheAskedSizeAndTheWindowIsCentred) {
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(640, client.right - client.left);
    EXPECT_EQ(480, client.bottom - client.top);
    RECT frame;
    GetWindowRect(window, &frame);
    // The whole frame is centred, borders and title bar included. On a screen 1920 wide, a frame
    // 646 wide starts at (1920 - 646) / 2 = 637.
    EXPECT_EQ((GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2, frame.left);
    EXPECT_EQ((GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2, frame.top);
    char title[64] = {};
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ("Frame Test", title);
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so one of the two bits is enough for a
    // non-zero result.
    EXPECT_NE(0, GetWindowLongA(window, GWL_STYLE) & WS_CAPTION);
    // The handler chain ends in the application.
    ASSERT_EQ(1u, app.GetSubclassManager().GetHandlers().size());
    EXPECT_EQ("MainApp", app.GetSubclassManager().GetHandlers().front().name);
}

TEST_F(FrameWindowTest, CloseAsksForTheShutdownAndKeepsTheWindow) {
    // Puts 5 in the exit code first, so that the 0 expected after WM_CLOSE can only come from the
    // close and not from the initial value. The posted event takes effect in Dispatch.
    GetGlobalQueue()->PostEvent("App.ShutDown", 5);
    GetGlobalQueue()->Dispatch();
    EXPECT_EQ(5, app.GetExitCode());
    EXPECT_EQ(0, Send(WM_CLOSE, 0, 0));
    EXPECT_TRUE(app.IsQuitRequested());
    EXPECT_EQ(0, app.GetExitCode());
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(FrameWindowTest, ResizingTellsTheRendererAndBothListenerLists) {
    EventRecorder recorder(&app.log);
    app.AppListeners().AddListener(&recorder);
    app.DisplayListeners().AddListener(&recorder);
    app.log.clear();
    Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
    EXPECT_TRUE(app.log.empty()); // without a renderer nothing happens
    app.BindRenderer();
    // The renderer's size differs from the 640x480 in the message, which shows that the display
    // event carries the size the renderer reports after the resize.
    app.renderer.width = 320;
    app.renderer.height = 240;
    Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
    EXPECT_EQ((CallLog{"Renderer.HandleWindowResize", "Renderer.GetWidth", "Renderer.GetHeight", "Display.1.320x240",
                       "AppEvent.4"}),
              app.log);
    // The recorder is local to this test while the application lives on through TearDown, so its
    // pointers must leave both lists here.
    app.AppListeners().RemoveListener(&recorder);
    app.DisplayListeners().RemoveListener(&recorder);
}

// WM_ACTIVATE restarts the frame clock when the window comes back: the time away is no
// frame's time.
TEST_F(FrameWindowTest, ReactivationLeavesTheTimeAwayOutOfTheNextFrame) {
    // The test clock is one static value shared by all tests of the process, so the test sets its
    // own starting point.
    TestClockNow() = 10;
    Send(WM_ACTIVATE, WA_ACTIVE, 0);
    app.StartClock();
    Send(WM_ACTIVATE, WA_INACTIVE, 0);
    TestClockNow() += 600;
    Send(WM_ACTIVATE, WA_CLICKACTIVE, 0);
    TestClockNow() += 0.03;
    app.Frame();
    ASSERT_EQ(1u, app.updates.size());
    // The clock moved 600.03 seconds in all, yet the update gets 0.03: the second activation took
    // the clock's value after the 600. No fixed step falls due in so short a time.
    EXPECT_NEAR(0.03f, app.updates[0], 1e-6);
    EXPECT_EQ(0u, Count(app.log, "App.FixedStep"));
}

TEST_F(FrameWindowTest, SystemKeysOfTheFrameAndTheRest) {
    app.BindRenderer();
    // Bit 29 of lParam is the context code, set while the Alt key is down.
    const LPARAM alt = LPARAM(1) << 29;
    EXPECT_EQ(0, Send(WM_SYSKEYDOWN, VK_RETURN, alt));
    EXPECT_EQ(1u, Count(app.log, "Renderer.ToggleFullscreen"));
    // Alt+F4 goes on to the system, which closes the window through WM_CLOSE.
    Send(WM_SYSKEYDOWN, VK_F4, alt);
    // The system's answer to Alt+F4 comes through the message queue, so the quit request shows
    // only after pumping.
    Pump();
    EXPECT_TRUE(app.IsQuitRequested());
    // Alt+Left releases the renderer; the keys after it find none.
    EXPECT_EQ(0, Send(WM_SYSKEYDOWN, VK_LEFT, alt));
    EXPECT_EQ(nullptr, app.GetRenderer());
    EXPECT_EQ(1u, Count(app.log, "Renderer.Destroy"));
    app.log.clear();
    Send(WM_SYSKEYDOWN, VK_RETURN, alt);
    Send(WM_SYSKEYDOWN, VK_LEFT, alt);
    Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
    Send(WM_PAINT, 0, 0);
    // The log was cleared after the release, so an empty one means that none of the four messages
    // reached the fake renderer.
    EXPECT_TRUE(app.log.empty());
}

TEST_F(FrameWindowTest, TheSoftwareCursorHidesTheWindowCursorOverTheClientArea) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    // The low word of lParam is the hit-test code and the high word the mouse message. The result
    // 1 tells the system that the cursor has been dealt with.
    EXPECT_EQ(1, Send(WM_SETCURSOR, WPARAM(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(arrow, GetCursor());
    CImageSection section;
    section.width = section.height = 16;
    // A section with a size switches the software cursor on, and the default-built section further
    // down switches it off again. A null GetCursor means that no window cursor is shown.
    app.SetMouseCursor(section, POINT{0, 0}, 0xFFFFFFFF);
    EXPECT_EQ(1, Send(WM_SETCURSOR, WPARAM(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(nullptr, GetCursor());
    app.SetMouseCursor(CImageSection(), POINT{0, 0}, 0xFFFFFFFF);
    EXPECT_FALSE(app.IsSoftwareCursorOn());
    Send(WM_SETCURSOR, WPARAM(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(arrow, GetCursor());
}

TEST_F(FrameWindowTest, F11OpensTheConsoleWhichThenTakesCharacters) {
    app.BindInput();
    Send(WM_KEYDOWN, VK_F11, 0);
    EXPECT_TRUE(app.IsConsoleOpen());
    EXPECT_TRUE(app.input.shutDown);
    for (char c : std::string("abc")) Send(WM_CHAR, WPARAM(c), 0);
    // Character 8 is the backspace: it takes the "c" off "abc" and leaves "ab".
    Send(WM_CHAR, 8, 0);
    EXPECT_EQ("ab", app.GetConsoleLine());
    Send(WM_PAINT, 0, 0); // the console drawn with GDI
    Send(WM_KEYDOWN, VK_F11, 0);
    EXPECT_FALSE(app.IsConsoleOpen());
    EXPECT_FALSE(app.input.shutDown);
    Send(WM_CHAR, WPARAM('z'), 0);
    // The "z" came after the console was closed, so it is dropped, while the line typed before is
    // kept.
    EXPECT_EQ("ab", app.GetConsoleLine());
}

TEST_F(FrameWindowTest, AMonitorSetCommandRepaintsTheWindowAndOtherTextsDoNot) {
    const struct {
        std::string text;
        bool repaints;
    } rows[] = {{"[set]Speed=5", true}, {"[set]Speed", false}, {"Speed=6", false}};
    for (const auto& row : rows) {
        // Clears the update region left by the creation or by the row before, so that
        // GetUpdateRect below answers for this message alone.
        ValidateRect(window, nullptr);
        // The size counts the terminating null: "[set]Speed" has 10 characters and is sent as 11
        // bytes.
        COPYDATASTRUCT copy = {0, static_cast<DWORD>(row.text.size() + 1), const_cast<char*>(row.text.c_str())};
        EXPECT_EQ(1, Send(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy))) << row.text;
        EXPECT_EQ(row.repaints, GetUpdateRect(window, nullptr, FALSE) != 0) << row.text;
        // The rows depend on their order: the first one sets 5, and the other two must leave it
        // alone, including "Speed=6", which lacks the "[set]" prefix.
        EXPECT_EQ(5, app.GetInt("Speed")) << row.text;
    }
}

TEST_F(FrameWindowTest, DestroyingTheWindowRunsExitInstanceAndEndsTheLoop) {
    // DestroyWindow sends WM_DESTROY before it returns, so the log can be checked without pumping.
    DestroyWindow(window);
    EXPECT_EQ(1u, Count(app.log, "App.ExitInstance"));
    MSG message;
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}


// Runs frames until it has seen enough, then closes its window as a player would.
class RunningApp : public FrameTestApp {
public:
    void Update(f32 seconds) override {
        FrameTestApp::Update(seconds);
        // Moves the clock by hand, so ten frames make up 0.2 seconds however fast the machine is;
        // the fixed steps counted in the test depend on it.
        TestClockNow() += 0.02;
        // Compares for equality so that the close is posted just once. Posting lets the current
        // frame finish before the loop handles the message.
        if (++frames == 10) PostMessageA(GetMainWindow(), WM_CLOSE, 0, 0);
    }
    int frames = 0;
};

// Called through the dispatch of WM_TIMER, whose arrival also wakes a loop waiting in GetMessage.
void CALLBACK Watchdog(HWND window, UINT, UINT_PTR, DWORD) { PostMessageA(window, WM_CLOSE, 0, 0); }

} // namespace

TEST(FrameRun, AnApplicationRunsFramesInItsWindowAndShutsDownCleanly) {
    RunningApp app;
    app.BindAll();
    app.PushState(new RecordingState("Top", &app.log));
    ASSERT_TRUE(app.CreateMainWindow(kGameStyle, 640, 480, "Frame Run", 0, 106, 0));
    SetForegroundWindow(app.GetMainWindow());
    // Should the window never become active, the loop blocks in GetMessage: close it anyway.
    SetTimer(app.GetMainWindow(), 1, 5000, &Watchdog);
    EXPECT_EQ(0, app.Run());
    EXPECT_GE(app.frames, 10);
    EXPECT_GE(Count(app.log, "App.FixedStep"), 3u);
    EXPECT_EQ(1u, Count(app.log, "App.ExitInstance"));
    EXPECT_EQ(1u, Count(app.log, "Top.Exit"));
    EXPECT_EQ(1u, Count(app.log, "Renderer.Destroy"));
    EXPECT_EQ(1u, Count(app.log, "Input.Shutdown"));
    EXPECT_FALSE(IsWindow(app.GetMainWindow()));
    UnregisterClassA("VFrameWndClass", GetModuleHandleA(nullptr));
}

TEST(FrameRun, WithoutAWindowRunStartsTheApplicationAndSkipsTheLoop) {
    // Takes the frame's window class name beforehand under the same module handle. The frame's own
    // registration then fails, and CreateMainWindow has to return false.
    WNDCLASSA taken = {};
    taken.lpfnWndProc = &DefWindowProcA;
    taken.hInstance = GetModuleHandleA(nullptr);
    taken.lpszClassName = "VFrameWndClass";
    ASSERT_NE(0, RegisterClassA(&taken));
    FrameTestApp app;
    EXPECT_FALSE(app.CreateMainWindow(kGameStyle, 640, 480, "No Window", 0, 106, 0));
    EXPECT_EQ(nullptr, app.GetMainWindow());
    // Run reports 1 here, against 0 after a normal close; InitInstance is still called once, and
    // no frame is run.
    EXPECT_EQ(1, app.Run());
    EXPECT_EQ(1u, Count(app.log, "App.InitInstance"));
    EXPECT_EQ(0u, Count(app.log, "App.Update"));
    UnregisterClassA("VFrameWndClass", GetModuleHandleA(nullptr));
}
