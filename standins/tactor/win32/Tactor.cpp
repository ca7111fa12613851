// The input plug-in on DirectInput 8: keyboard and mouse, non-exclusive and foreground,
// so that the window still receives its own keys (F11, Alt+Enter) as messages. The
// keyboard reports DirectInput scan codes already; the position comes from the cursor,
// in client pixels of the window; characters come from the keyboard layout.
#define DIRECTINPUT_VERSION 0x0800
#include "quellax/core/Log.h"
#include "standins/input/InputPlugin.h"
#include <cstring>
#include <dinput.h>
#include <windows.h>
#include "quellax/core/PluginExport.h"

namespace {

// Reads both devices once per Update and reports only changes: keys_ and heldButtons_ hold what
// was last reported, and SetKey and SetButton compare against them.
class CTactor : public CInputPlugin {
public:
    // The base destructor closes nothing, so the devices are released here; after a Close this
    // finds nothing left to do.
    ~CTactor() override { Release(); }

protected:
    bool Open(IEnvironment* environment, HWND window) override;
    void Close() override { Release(); }
    void Sample() override;

private:
    void Release();
    void SampleKeyboard();
    void SetKey(u32 key, bool down);
    void SetButton(u32 key, bool down);
    static bool SetBufferSize(IDirectInputDevice8A* device, DWORD events);
    void SampleMouse();
    void ReportCharacters(u32 key);

    HWND window_ = nullptr;
    IDirectInput8A* input_ = nullptr;
    IDirectInputDevice8A* keyboard_ = nullptr;
    // Hides the base's member of the same name, which is the mouse position.
    IDirectInputDevice8A* mouse_ = nullptr;
    // The size of each device's buffer and of the arrays that empty it.
    static const DWORD kBufferedEvents = 64;
    // Indexed by scan code; 0x80 marks a held key, as in DirectInput's own data.
    u8 keys_[256] = {};
    // Bit 1 is the left button, bit 2 the right.
    u32 heldButtons_ = 0;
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
    // The chain stops at the first failure, so the device is not used unless it was created.
    // Format, cooperative level and buffer size must be set before the device is acquired.
    if (FAILED(input_->CreateDevice(GUID_SysKeyboard, &keyboard_, nullptr)) ||
        FAILED(keyboard_->SetDataFormat(&c_dfDIKeyboard)) || FAILED(keyboard_->SetCooperativeLevel(window, level)) ||
        !SetBufferSize(keyboard_, kBufferedEvents)) {
        LogError("Tactor::Initialize No keyboard");
        Release();
        return false;
    }
    if (FAILED(input_->CreateDevice(GUID_SysMouse, &mouse_, nullptr)) ||
        FAILED(mouse_->SetDataFormat(&c_dfDIMouse)) || FAILED(mouse_->SetCooperativeLevel(window, level)) ||
        !SetBufferSize(mouse_, kBufferedEvents)) {
        LogError("Tactor::Initialize No mouse");
        Release();
        return false;
    }
    // Acquiring fails while the window is in the background; Sample tries again.
    keyboard_->Acquire();
    mouse_->Acquire();
    // A key left marked as held from an earlier session would make SetKey drop its next press as
    // no change.
    std::memset(keys_, 0, sizeof keys_);
    heldButtons_ = 0;
    return true;
}

void CTactor::Release() {
    // Each pointer is tested and then cleared, so this also cleans up after an Open that failed
    // halfway, and may run twice.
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

// DirectInput's default buffer size is 0, which would leave GetDeviceData without events to
// return.
bool CTactor::SetBufferSize(IDirectInputDevice8A* device, DWORD events) {
    DIPROPDWORD property = {};
    property.diph.dwSize = sizeof property;
    property.diph.dwHeaderSize = sizeof property.diph;
    property.diph.dwHow = DIPH_DEVICE;
    property.dwData = events;
    return SUCCEEDED(device->SetProperty(DIPROP_BUFFERSIZE, &property.diph));
}

void CTactor::Sample() {
    SampleKeyboard();
    SampleMouse();
}

void CTactor::SampleKeyboard() {
    // Buffered, so that a key pressed and released between two frames still counts.
    DIDEVICEOBJECTDATA data[kBufferedEvents];
    DWORD count = kBufferedEvents;
    HRESULT result = keyboard_->GetDeviceData(sizeof data[0], data, &count, 0);
    if (result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED) {
        // The count goes in as the capacity and comes out as the number of events, so it is set
        // again before the second read. If acquiring fails, the first error stands.
        count = kBufferedEvents;
        result = SUCCEEDED(keyboard_->Acquire()) ? keyboard_->GetDeviceData(sizeof data[0], data, &count, 0) : result;
    }
    if (FAILED(result)) {
        // A keyboard that cannot be read holds no keys: what was held counts as released.
        for (u32 key = 1; key < 256; ++key) SetKey(key, false);
        return;
    }
    // The keyboard format has one byte per key, so the offset of an event is its scan code.
    for (DWORD index = 0; index < count; ++index) SetKey(data[index].dwOfs, (data[index].dwData & 0x80) != 0);
}

void CTactor::SetKey(u32 key, bool down) {
    // The two mouse codes share the key table, so a keyboard must not report them.
    if (key == 0 || key >= 256 || key == kKeyMouseLeft || key == kKeyMouseRight) return;
    if (down == ((keys_[key] & 0x80) != 0)) return;
    // Stored before the reports, because ReportCharacters reads Shift and Ctrl from keys_.
    keys_[key] = down ? 0x80 : 0;
    ReportKey(key, down);
    if (down) ReportCharacters(key);
}

void CTactor::ReportCharacters(u32 key) {
    // The layout's character for the key with the modifiers as DirectInput sees them.
    const UINT virtualKey = MapVirtualKeyA(key & 0x7F, MAPVK_VSC_TO_VK);
    if (!virtualKey || (key & 0x80)) return;
    BYTE state[256] = {};
    const bool shift = (keys_[0x2A] | keys_[0x36]) & 0x80;
    const bool control = (keys_[0x1D] | keys_[0x9D]) & 0x80;
    // The high bit means held. Caps Lock counts as a toggle, so its low bit is set instead.
    if (shift) state[VK_SHIFT] = 0x80;
    if (control) state[VK_CONTROL] = 0x80;
    if (GetKeyState(VK_CAPITAL) & 1) state[VK_CAPITAL] = 1;
    WORD characters = 0;
    const int count = ToAscii(virtualKey, key, state, &characters, 0);
    // A dead key gives a negative count and reports nothing yet. If it cannot be combined with the
    // next key, two characters come back, the first in the low byte.
    if (count >= 1) ReportCharacter(static_cast<u16>(characters & 0xFF));
    if (count == 2) ReportCharacter(static_cast<u16>(characters >> 8));
}

void CTactor::SampleMouse() {
    // The position is the cursor's, in client pixels; buttons and wheel come buffered.
    POINT cursor;
    RECT client;
    if (GetCursorPos(&cursor) && ScreenToClient(window_, &cursor) && GetClientRect(window_, &client)) {
        // The client's right and bottom edges are exclusive: at a width of 800, x runs from 0 to
        // 799. An empty client area gives 0.
        const LONG right = client.right > 0 ? client.right - 1 : 0, bottom = client.bottom > 0 ? client.bottom - 1 : 0;
        ReportMousePosition(cursor.x < 0 ? 0 : cursor.x > right ? right : cursor.x,
                            cursor.y < 0 ? 0 : cursor.y > bottom ? bottom : cursor.y);
    }
    DIDEVICEOBJECTDATA data[kBufferedEvents];
    DWORD count = kBufferedEvents;
    HRESULT result = mouse_->GetDeviceData(sizeof data[0], data, &count, 0);
    if (result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED) {
        count = kBufferedEvents;
        result = SUCCEEDED(mouse_->Acquire()) ? mouse_->GetDeviceData(sizeof data[0], data, &count, 0) : result;
    }
    // The buttons count as released, as the keys do; the position above was still reported, since
    // it does not depend on the device.
    if (FAILED(result)) {
        SetButton(kKeyMouseLeft, false);
        SetButton(kKeyMouseRight, false);
        return;
    }
    long wheel = 0;
    for (DWORD index = 0; index < count; ++index) {
        const DWORD offset = data[index].dwOfs;
        const bool down = (data[index].dwData & 0x80) != 0;
        if (offset == DIMOFS_BUTTON0) SetButton(kKeyMouseLeft, down);
        if (offset == DIMOFS_BUTTON1) SetButton(kKeyMouseRight, down);
        if (offset == DIMOFS_Z) wheel += static_cast<long>(static_cast<LONG>(data[index].dwData));
    }
    // Rounds away from zero, so that a fine wheel's part step still counts: with WHEEL_DELTA 120,
    // 30 gives 149 / 120 = 1, -30 gives -1 and 240 gives 2. Turns that cancel out within a frame
    // report nothing.
    if (wheel) ReportWheel(wheel > 0 ? (wheel + WHEEL_DELTA - 1) / WHEEL_DELTA : (wheel - WHEEL_DELTA + 1) / WHEEL_DELTA);
}

void CTactor::SetButton(u32 key, bool down) {
    const u32 bit = key == kKeyMouseLeft ? 1 : 2;
    // A failed read releases both buttons on each frame; this keeps it to one report per button.
    if (down == ((heldButtons_ & bit) != 0)) return;
    heldButtons_ = down ? heldButtons_ | bit : heldButtons_ & ~bit;
    ReportButton(key, down);
}

} // namespace

QUELLAX_PLUGIN_EXPORT IInput* GetInterface() {
    static CTactor input;
    return &input;
}
