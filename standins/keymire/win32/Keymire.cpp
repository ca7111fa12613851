// The input plug-in on window messages: a handler in the "SubclassManager" chain in front
// of the program's window procedure reads the keyboard and mouse messages and passes
// every message on. Key codes are the messages' scan codes, plus 0x80 for extended keys,
// which are the DirectInput scan codes.
#include "quellax/core/Log.h"
#include "quellax/core/SubclassManager.h"
#include "standins/input/InputPlugin.h"
#include <windows.h>
#include "quellax/core/PluginExport.h"

namespace {

const char* const kHandlerName = "Keymire";

class CKeymire : public CInputPlugin {
protected:
    bool Open(IEnvironment* environment, HWND window) override;
    void Close() override;

private:
    static LRESULT HandleMessage(uptr context, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Read(UINT message, WPARAM wParam, LPARAM lParam);
    void ReadPosition(LPARAM lParam);

    CSubclassManager* manager_ = nullptr;
    HWND window_ = nullptr;
};

bool CKeymire::Open(IEnvironment* environment, HWND window) {
    IService* service = environment ? environment->GetService("SubclassManager") : nullptr;
    if (!service) {
        LogError("Keymire::Initialize No SubclassManager to read the window's messages from");
        return false;
    }
    manager_ = static_cast<CSubclassManager*>(service);
    window_ = window;
    manager_->AddHandler(kHandlerName, reinterpret_cast<uptr>(this), &CKeymire::HandleMessage);
    // Until the mouse moves, it is where the cursor is now.
    POINT cursor;
    if (window && GetCursorPos(&cursor) && ScreenToClient(window, &cursor))
        ReadPosition(MAKELPARAM(static_cast<WORD>(cursor.x), static_cast<WORD>(cursor.y)));
    return true;
}

void CKeymire::Close() {
    if (manager_) manager_->RemoveHandler(kHandlerName);
    manager_ = nullptr;
    window_ = nullptr;
}

LRESULT CKeymire::HandleMessage(uptr context, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CKeymire* self = reinterpret_cast<CKeymire*>(context);
    // The manager may be shut down from inside the chain; take it before reading.
    CSubclassManager* manager = self->manager_;
    if (!window || window == self->window_) self->Read(message, wParam, lParam);
    return manager ? manager->CallNext(window, message, wParam, lParam) : 0;
}

void CKeymire::ReadPosition(LPARAM lParam) {
    int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    RECT client;
    if (window_ && GetClientRect(window_, &client)) {
        const int right = client.right > 0 ? client.right - 1 : 0, bottom = client.bottom > 0 ? client.bottom - 1 : 0;
        x = x < 0 ? 0 : x > right ? right : x;
        y = y < 0 ? 0 : y > bottom ? bottom : y;
    }
    ReportMousePosition(x, y);
}

void CKeymire::Read(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        const u32 scan = static_cast<u32>((lParam >> 16) & 0x7F);
        const u32 extended = (lParam & (1 << 24)) ? 0x80 : 0;
        ReportKey(scan | extended, message == WM_KEYDOWN || message == WM_SYSKEYDOWN);
        break;
    }
    case WM_CHAR:
        ReportCharacter(static_cast<u16>(wParam & 0xFFFF));
        break;
    case WM_MOUSEMOVE:
        ReadPosition(lParam);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        ReadPosition(lParam);
        ReportButton(kKeyMouseLeft, message == WM_LBUTTONDOWN);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        ReadPosition(lParam);
        ReportButton(kKeyMouseRight, message == WM_RBUTTONDOWN);
        break;
    case WM_MOUSEWHEEL: {
        const int delta = static_cast<short>(HIWORD(wParam));
        ReportWheel(delta > 0 ? (delta + WHEEL_DELTA - 1) / WHEEL_DELTA : (delta - WHEEL_DELTA + 1) / WHEEL_DELTA);
        break;
    }
    case WM_KILLFOCUS:
        // Keys released while another window has the focus never arrive here.
        for (u32 key = 1; key < kKeyCodeCount; ++key) {
            if (!IsKeyDown(key)) continue;
            if (key == kKeyMouseLeft || key == kKeyMouseRight)
                ReportButton(key, false);
            else
                ReportKey(key, false);
        }
        break;
    default:
        break;
    }
}

} // namespace

QUELLAX_PLUGIN_EXPORT IInput* GetInterface() {
    static CKeymire input;
    return &input;
}
