// The input plug-in on DirectInput 8: keyboard and mouse, non-exclusive and foreground,
// so that the window still receives its own keys (F11, Alt+Enter) as messages. The
// keyboard state is DirectInput scan codes already; the position comes from the cursor,
// in client pixels of the window; characters come from the keyboard layout.
#define DIRECTINPUT_VERSION 0x0800
#include "quellax/core/Log.h"
#include "standins/input/InputPlugin.h"
#include <cstring>
#include <dinput.h>
#include <windows.h>

namespace {

class CTactor : public CInputPlugin {
public:
    ~CTactor() override { Release(); }

protected:
    bool Open(IEnvironment* environment, HWND window) override;
    void Close() override { Release(); }
    void Sample() override;

private:
    void Release();
    void SampleKeyboard();
    void SampleMouse();
    void ReportCharacters(u32 key);
    // Reads a device's state, acquiring it again once when it was lost; false when the
    // device cannot be read now (the window is in the background).
    static bool ReadState(IDirectInputDevice8A* device, DWORD size, void* state);

    HWND window_ = nullptr;
    IDirectInput8A* input_ = nullptr;
    IDirectInputDevice8A* keyboard_ = nullptr;
    IDirectInputDevice8A* mouse_ = nullptr;
    u8 keys_[256] = {};
    u32 buttons_ = 0;
};

bool CTactor::Open(IEnvironment* environment, HWND window) {
    window_ = window;
    HRESULT result = DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                        reinterpret_cast<void**>(&input_), nullptr);
    if (FAILED(result)) {
        input_ = nullptr;
        LogError("Tactor::Initialize DirectInput8Create failed (%08lx)", static_cast<unsigned long>(result));
        return false;
    }
    const DWORD level = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;
    if (FAILED(input_->CreateDevice(GUID_SysKeyboard, &keyboard_, nullptr)) ||
        FAILED(keyboard_->SetDataFormat(&c_dfDIKeyboard)) || FAILED(keyboard_->SetCooperativeLevel(window, level))) {
        LogError("Tactor::Initialize No keyboard");
        Release();
        return false;
    }
    if (FAILED(input_->CreateDevice(GUID_SysMouse, &mouse_, nullptr)) ||
        FAILED(mouse_->SetDataFormat(&c_dfDIMouse)) || FAILED(mouse_->SetCooperativeLevel(window, level))) {
        LogError("Tactor::Initialize No mouse");
        Release();
        return false;
    }
    // Acquiring fails while the window is in the background; Sample tries again.
    keyboard_->Acquire();
    mouse_->Acquire();
    std::memset(keys_, 0, sizeof keys_);
    buttons_ = 0;
    return true;
}

void CTactor::Release() {
    for (IDirectInputDevice8A** device : {&keyboard_, &mouse_}) {
        if (!*device) continue;
        (*device)->Unacquire();
        (*device)->Release();
        *device = nullptr;
    }
    if (input_) input_->Release();
    input_ = nullptr;
    window_ = nullptr;
}

bool CTactor::ReadState(IDirectInputDevice8A* device, DWORD size, void* state) {
    HRESULT result = device->GetDeviceState(size, state);
    if (result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED) {
        if (FAILED(device->Acquire())) return false;
        result = device->GetDeviceState(size, state);
    }
    return SUCCEEDED(result);
}

void CTactor::Sample() {
    SampleKeyboard();
    SampleMouse();
}

void CTactor::SampleKeyboard() {
    u8 keys[256];
    // A keyboard that cannot be read holds no keys: what was held counts as released.
    if (!ReadState(keyboard_, sizeof keys, keys)) std::memset(keys, 0, sizeof keys);
    for (u32 key = 1; key < 256; ++key) {
        if (key == kKeyMouseLeft || key == kKeyMouseRight) continue;
        const bool down = (keys[key] & 0x80) != 0;
        if (down == ((keys_[key] & 0x80) != 0)) continue;
        keys_[key] = keys[key];
        ReportKey(key, down);
        if (down) ReportCharacters(key);
    }
}

void CTactor::ReportCharacters(u32 key) {
    // The layout's character for the key with the modifiers as DirectInput sees them.
    const UINT virtualKey = MapVirtualKeyA(key & 0x7F, MAPVK_VSC_TO_VK);
    if (!virtualKey || (key & 0x80)) return;
    BYTE state[256] = {};
    const bool shift = (keys_[0x2A] | keys_[0x36]) & 0x80;
    const bool control = (keys_[0x1D] | keys_[0x9D]) & 0x80;
    if (shift) state[VK_SHIFT] = 0x80;
    if (control) state[VK_CONTROL] = 0x80;
    if (GetKeyState(VK_CAPITAL) & 1) state[VK_CAPITAL] = 1;
    WORD characters = 0;
    const int count = ToAscii(virtualKey, key, state, &characters, 0);
    if (count >= 1) ReportCharacter(static_cast<u16>(characters & 0xFF));
    if (count == 2) ReportCharacter(static_cast<u16>(characters >> 8));
}

void CTactor::SampleMouse() {
    DIMOUSESTATE state;
    u32 buttons = 0;
    if (ReadState(mouse_, sizeof state, &state)) {
        if (state.rgbButtons[0] & 0x80) buttons |= 1;
        if (state.rgbButtons[1] & 0x80) buttons |= 2;
        if (state.lZ) ReportWheel(state.lZ > 0 ? (state.lZ + WHEEL_DELTA - 1) / WHEEL_DELTA
                                               : (state.lZ - WHEEL_DELTA + 1) / WHEEL_DELTA);
    }
    POINT cursor;
    RECT client;
    if (GetCursorPos(&cursor) && ScreenToClient(window_, &cursor) && GetClientRect(window_, &client)) {
        const LONG right = client.right > 0 ? client.right - 1 : 0, bottom = client.bottom > 0 ? client.bottom - 1 : 0;
        ReportMousePosition(cursor.x < 0 ? 0 : cursor.x > right ? right : cursor.x,
                            cursor.y < 0 ? 0 : cursor.y > bottom ? bottom : cursor.y);
    }
    const u32 changed = buttons ^ buttons_;
    buttons_ = buttons;
    if (changed & 1) ReportButton(kKeyMouseLeft, buttons & 1);
    if (changed & 2) ReportButton(kKeyMouseRight, (buttons & 2) != 0);
}

} // namespace

extern "C" __declspec(dllexport) IInput* GetInterface() {
    static CTactor input;
    return &input;
}
