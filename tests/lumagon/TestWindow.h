#pragma once
// A captioned top-level window with a 640 x 480 client area whose procedure passes
// resizes and Alt+Enter to a renderer, as the program's window does.
#include "quellax/lumagon/win32/Direct3D.h"
#include "quellax/core/IRenderer.h"

class CTestWindow {
public:
    static const DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

    CTestWindow(int clientWidth = 640, int clientHeight = 480) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "LumagonTestWindow";
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        RegisterClassA(&windowClass); // fails harmlessly when already registered
        RECT frame = {0, 0, clientWidth, clientHeight};
        AdjustWindowRect(&frame, kStyle, FALSE);
        handle = CreateWindowExA(0, "LumagonTestWindow", "Lumagon test", kStyle, 20, 20, frame.right - frame.left,
                                 frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        Pump();
    }
    ~CTestWindow() {
        renderer = nullptr;
        if (IsWindow(handle)) DestroyWindow(handle);
        Pump();
    }
    CTestWindow(const CTestWindow&) = delete;
    CTestWindow& operator=(const CTestWindow&) = delete;

    // Handles every waiting message.
    static void Pump() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    SIZE ClientSize() const {
        RECT client = {0, 0, 0, 0};
        GetClientRect(handle, &client);
        return SIZE{client.right - client.left, client.bottom - client.top};
    }

    // Alt+Enter as the system sends it.
    void PressAltEnter() { SendMessageA(handle, WM_SYSKEYDOWN, VK_RETURN, 1 << 29); }

    HWND handle = nullptr;
    // Gets the window's resizes and Alt+Enter once set.
    IRenderer* renderer = nullptr;
    int toggles = 0;
    bool lastToggle = false;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        CTestWindow* self = reinterpret_cast<CTestWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && self->renderer) {
            switch (message) {
            case WM_SIZE:
            case WM_EXITSIZEMOVE:
                self->renderer->HandleWindowResize();
                break;
            case WM_SYSKEYDOWN:
                if (wParam == VK_RETURN && (lParam & (1 << 29))) {
                    ++self->toggles;
                    self->lastToggle = self->renderer->ToggleFullscreen();
                    return 0;
                }
                break;
            default:
                break;
            }
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
};

// A window's style without WS_CLIPSIBLINGS, which the system adds to every top-level
// window.
inline LONG StyleOf(HWND window) { return GetWindowLongA(window, GWL_STYLE) & ~LONG(WS_CLIPSIBLINGS); }
// A full-screen window is a visible popup; Direct3D adds the system menu to it.
const LONG kFullscreenStyle = LONG(WS_POPUP | WS_VISIBLE);
inline LONG FullscreenStyleOf(HWND window) { return StyleOf(window) & ~LONG(WS_SYSMENU); }

// What a switch to full screen and back must give back.
struct WindowState {
    LONG style = 0, exStyle = 0;
    RECT normal = {0, 0, 0, 0};
    UINT show = 0;
    HMENU menu = nullptr;
};

inline WindowState StateOf(HWND window) {
    WindowState state;
    state.style = StyleOf(window);
    state.exStyle = GetWindowLongA(window, GWL_EXSTYLE);
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    GetWindowPlacement(window, &placement);
    state.normal = placement.rcNormalPosition;
    state.show = placement.showCmd;
    state.menu = GetMenu(window);
    return state;
}

inline bool operator==(const WindowState& a, const WindowState& b) {
    return a.style == b.style && a.exStyle == b.exStyle && EqualRect(&a.normal, &b.normal) && a.show == b.show &&
           a.menu == b.menu;
}
