// The frame's window: the class, the window procedure, the message pump, the splash and
// the GDI drawing used without a renderer.
#include <windows.h>

#include "../FrameApp.h"
#include "PluginExports.h"
#include "../Log.h"

namespace {

// The application object, known from WM_NCCREATE of the main window on.
VFrameApp* g_application = nullptr;

// The context is the application pointer that CreateMainWindow registers with the "MainApp"
// handler; this turns it back into a member call.
LRESULT CallMainApp(uptr context, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    return reinterpret_cast<VFrameApp*>(context)->WindowProc(message, wParam, lParam);
}

} // namespace

// The class's procedure. Before WM_NCCREATE names the application every message goes to
// DefWindowProc; then the subclass chain runs when it has handlers, the application's
// WindowProc otherwise (so WM_CREATE, which comes before "MainApp" exists, reaches it).
LRESULT CALLBACK FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // lpCreateParams is the last argument of CreateWindowExA, the application itself. The
        // window is bound here because WM_CREATE arrives before CreateWindowExA returns, and its
        // handler already works on mainWindow_.
        const CREATESTRUCTA* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        g_application = static_cast<VFrameApp*>(create->lpCreateParams);
        if (g_application) g_application->BindMainWindow(window);
    }
    // The local copy outlives the reset of g_application at WM_NCDESTROY, so that last message is
    // still handled by the application.
    VFrameApp* application = g_application;
    if (!application || application->GetMainWindow() != window) return DefWindowProcA(window, message, wParam, lParam);
    // The window's last message: the application is not asked about later windows'
    // messages that come before their own WM_NCCREATE.
    if (message == WM_NCDESTROY) g_application = nullptr;
    CSubclassManager& chain = application->GetSubclassManager();
    if (chain.IsEmpty()) return application->WindowProc(message, wParam, lParam);
    return chain.Call(window, message, wParam, lParam);
}

bool VFrameApp::CreateMainWindow(u32 style, int clientWidth, int clientHeight, const char* title,
                                 u32 splashBitmapId, u32 iconId, u32 menuId) {
    if (!instance_) instance_ = GetModuleHandleA(nullptr);
    if (!windowCursor_) windowCursor_ = LoadCursorA(nullptr, IDC_ARROW);
    splashBitmapId_ = splashBitmapId;
    iconId_ = iconId;
    const DWORD windowStyle = style | WS_CAPTION;

    RECT outer = {0, 0, clientWidth, clientHeight};
    // Grows the wanted client area by caption, borders and, if there is one, the menu bar. Left
    // and top turn negative, so the window size is a difference: edges at -3 and 643 make a width
    // of 646 for a client width of 640.
    AdjustWindowRectEx(&outer, windowStyle, menuId != 0, WS_EX_WINDOWEDGE);

    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &FrameWindowProc;
    windowClass.hInstance = instance_;
    windowClass.hIcon = LoadIconA(instance_, MAKEINTRESOURCEA(iconId));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // Without a class brush Windows does not erase the background itself; the WM_PAINT branches
    // cover the client area.
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = menuId ? MAKEINTRESOURCEA(menuId) : nullptr;
    windowClass.lpszClassName = windowClassName_.c_str();
    if (!RegisterClassA(&windowClass)) {
        LogError("VFrameApp::CreateMainWindow Cannot register the window class %s (%lu)", windowClassName_.c_str(),
                 static_cast<unsigned long>(GetLastError()));
        return false;
    }
    if (menuId) menu_ = LoadMenuA(instance_, MAKEINTRESOURCEA(menuId));

    HWND window = CreateWindowExA(0, windowClassName_.c_str(), title, windowStyle, 0, 0, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, menu_, instance_, this);
    if (window) mainWindow_ = window;
    if (mainWindow_) {
        subclassManager_.AddHandler("MainApp", reinterpret_cast<uptr>(this), &CallMainApp);
    } else {
        LogError("VFrameApp::CreateMainWindow Cannot create the main window (%lu)",
                 static_cast<unsigned long>(GetLastError()));
        if (menu_) DestroyMenu(menu_);
        menu_ = nullptr;
    }
    return mainWindow_ != nullptr;
}

// An active application empties its message queue and then runs one frame. An inactive one runs no
// frames and sleeps in GetMessageA until a message arrives.
bool VFrameApp::PumpRound() {
    MSG message;
    if (active_) {
        // The peek only looks, so GetMessageA below finds a message waiting and does not block the
        // frame.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            BOOL got = GetMessageA(&message, nullptr, 0, 0);
            if (got == 0 || got == -1) break;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        RunFrame();
    } else {
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) return false;
        HWND parent = message.hwnd ? GetParent(message.hwnd) : nullptr;
        // A message for a child of a dialog may be a dialog key such as Tab. IsDialogMessageA then
        // has already translated and dispatched it, so doing that again would handle it twice; a
        // pending quit_ waits for a later round.
        if (parent && IsDialogMessageA(parent, &message)) return true;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // WM_CLOSE only sets quit_; the shutdown happens here, after the window procedure has
    // returned.
    if (quit_) ShutDown();
    return true;
}

void VFrameApp::FinishRun() {
    if (menu_) DestroyMenu(menu_);
    menu_ = nullptr;
    FreePluginLibrary(rendererLibrary_);
    FreePluginLibrary(soundLibrary_);
    FreePluginLibrary(inputLibrary_);
    // FreePluginLibrary ignores null, so clearing the handles lets a second call free nothing
    // twice.
    rendererLibrary_ = soundLibrary_ = inputLibrary_ = nullptr;
}

void VFrameApp::ShowSplash() {
    if (!mainWindow_) return;
    RECT client;
    GetClientRect(mainWindow_, &client);
    HDC dc = GetDC(mainWindow_);
    if (!dc) return;
    if (splashBitmapId_) {
        HBITMAP bitmap = LoadBitmapA(instance_, MAKEINTRESOURCEA(splashBitmapId_));
        if (bitmap) {
            BITMAP info;
            GetObjectA(bitmap, sizeof info, &info);
            HDC memory = CreateCompatibleDC(dc);
            HGDIOBJ previous = SelectObject(memory, bitmap);
            // Shrinking drops surplus pixel rows and columns instead of combining their colours,
            // which would spoil a colour picture.
            SetStretchBltMode(dc, COLORONCOLOR);
            StretchBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
            // A bitmap cannot be deleted while it is selected into a device context, so the old
            // one goes back first.
            SelectObject(memory, previous);
            DeleteDC(memory);
            DeleteObject(bitmap);
        }
    } else {
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        HGDIOBJ previousFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, TRANSPARENT);
        DrawTextA(dc, "loading...", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, previousFont);
    }
    ReleaseDC(mainWindow_, dc);
    UpdateWindow(mainWindow_);
}

void VFrameApp::DestroyMainWindow() {
    // DestroyWindow sends WM_DESTROY before it returns, so the teardown in WindowProc runs inside
    // this call.
    if (mainWindow_) DestroyWindow(mainWindow_);
}

void VFrameApp::InvalidateMainWindow() {
    if (mainWindow_) InvalidateRect(mainWindow_, nullptr, FALSE);
}

void VFrameApp::DrawConsoleWithGdi() {
    if (!mainWindow_) return;
    RECT client;
    GetClientRect(mainWindow_, &client);
    HDC dc = GetDC(mainWindow_);
    if (!dc) return;
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HGDIOBJ previousFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    int y = client.bottom - 30;
    const std::list<std::string>& log = GetLog();
    // Draws upwards from the end of the log, 14 pixels a line. With a client height of 480 the
    // last entry is at y 450, the one before at 436, and the 34th at -12 is the final one, partly
    // above the top edge.
    for (auto line = log.rbegin(); line != log.rend() && y >= -14; ++line, y -= 14) {
        RECT row = {0, y, client.right, y + 14};
        DrawTextA(dc, line->c_str(), -1, &row, DT_LEFT | DT_SINGLELINE);
    }
    // The underscore stands for the text cursor.
    const std::string typed = consoleLine_ + "_";
    RECT row = {0, 465, client.right, 479};
    DrawTextA(dc, typed.c_str(), -1, &row, DT_LEFT | DT_SINGLELINE);
    SelectObject(dc, previousFont);
    ReleaseDC(mainWindow_, dc);
}

HMODULE VFrameApp::LoadPluginLibrary(const char* file) { return LoadLibraryA(file); }

void* VFrameApp::GetPluginInterface(HMODULE library) { return FindPluginInterface<void>(library); }

void VFrameApp::FreePluginLibrary(HMODULE library) {
    if (library) FreeLibrary(library);
}

std::string VFrameApp::ReadCommandLine() {
    const char* text = GetCommandLineA();
    return text ? text : "";
}

int VFrameApp::GetClientBottom() {
    RECT client = {0, 0, 0, 0};
    // Without a usable window the renderer's height stands in, and without a renderer 0.
    if (mainWindow_ && GetClientRect(mainWindow_, &client)) return client.bottom;
    return renderer_ ? renderer_->GetHeight() : 0;
}

HCURSOR VFrameApp::GetArrowCursor() { return LoadCursorA(nullptr, IDC_ARROW); }

void VFrameApp::SetWindowCursor(HCURSOR cursor) {
    windowCursor_ = cursor;
    if (!mainWindow_) return;
    POINT position;
    if (!GetCursorPos(&position)) return;
    // Asks the window which part of it lies under the pointer. Only over the client area does the
    // new cursor show at once; elsewhere the stored one is applied by WM_SETCURSOR when the
    // pointer comes back.
    LRESULT hit = SendMessageA(mainWindow_, WM_NCHITTEST, 0, MAKELPARAM(position.x, position.y));
    if (hit == HTCLIENT) SetCursor(softwareCursor_ ? nullptr : cursor);
}

LRESULT VFrameApp::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = mainWindow_;
    switch (message) {
    case WM_CREATE: {
        RECT frame;
        GetWindowRect(window, &frame);
        // Centres the window, which was created at 0, 0: a 646 pixel wide frame on a 1024 pixel
        // wide screen goes to x = (1024 - 646) / 2 = 189. SWP_NOSIZE makes the two zero sizes
        // below ignored.
        const int x = (GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2;
        const int y = (GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2;
        SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        break;
    }
    case WM_DESTROY:
        ExitInstance();
        AppListeners().RemoveListener(this);
        // Puts WM_QUIT in the queue, for which GetMessageA returns 0.
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
    case WM_EXITSIZEMOVE:
        if (renderer_) {
            renderer_->HandleWindowResize();
            consoleFont_ = nullptr;
            if (renderer_)
                SendDisplayEvent(
                    DisplayEvent{kDisplaySize, u32(renderer_->GetWidth()), u32(renderer_->GetHeight()), 0});
            SendAppEvent(AppEvent(kAppWindowResized));
        }
        break;
    case WM_ACTIVATE:
        // The low word is 0 for deactivation and nonzero for activation by mouse or otherwise.
        SetActive(LOWORD(wParam) != 0);
        // An empty rectangle means the pointer is not confined. Otherwise it is held while the
        // application is active and released when it is not, so that other programs can be
        // reached; active_ must be updated first.
        if (!IsRectEmpty(&clipRectangle_)) ClipCursor(active_ ? &clipRectangle_ : nullptr);
        break;
    case WM_PAINT:
        // Drawing outside BeginPaint leaves the update region as it was, and Windows would send
        // WM_PAINT again and again. Both such branches therefore call ValidateRect, while
        // BeginPaint in the middle one validates by itself.
        if (renderer_) {
            DrawFrame();
            ValidateRect(window, nullptr);
        } else if (!consoleOpen_) {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT client;
            GetClientRect(window, &client);
            FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            EndPaint(window, &paint);
            return 0;
        } else {
            DrawConsoleWithGdi();
            ValidateRect(window, nullptr);
        }
        break;
    case WM_CLOSE:
        exitCode_ = 0;
        if (!shutDown_) quit_ = true;
        // Returning here keeps the message from DefWindowProc, which would destroy the window at
        // once.
        return 0;
    case WM_ERASEBKGND:
        // A nonzero answer claims the background is erased, so nothing is painted under the
        // renderer's picture and it does not flicker.
        if (renderer_) return 1;
        break;
    case WM_SETCURSOR:
        // Borders and caption are left to DefWindowProc, which shows the sizing arrows there. Over
        // the client area a software cursor needs the system one hidden, hence the null.
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(softwareCursor_ ? nullptr : windowCursor_);
            return 1;
        }
        break;
    case WM_COPYDATA:
        // The data belongs to the sender and is valid only while this message is being handled.
        if (const COPYDATASTRUCT* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam))
            ApplyMonitorCommand(copy->lpData, static_cast<u32>(copy->cbData));
        return 1;
    case WM_GETICON:
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_F11) ToggleConsole();
        // Without a renderer no frame redraws the console, so a key press requests a repaint.
        // WM_PAINT comes after other queued messages, so the WM_CHAR of the same key is typed in
        // before the drawing.
        if (!renderer_) InvalidateMainWindow();
        break;
    case WM_CHAR:
        if (consoleOpen_) TypeConsoleCharacter(static_cast<u32>(wParam));
        break;
    case WM_SYSKEYDOWN:
        // Alt+Enter and Alt+Left are the frame's; every other system key (Alt+F4 among
        // them) goes on to DefWindowProc.
        if (wParam == VK_RETURN && (lParam & (1 << 29))) {
            if (renderer_) renderer_->ToggleFullscreen();
            return 0;
        }
        if (wParam == VK_LEFT && (lParam & (1 << 29))) {
            SwitchRenderer(nullptr);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
