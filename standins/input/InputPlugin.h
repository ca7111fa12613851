#pragma once
// What both input plug-ins share: the state of every key and mouse button by key code,
// the pressed-key latches, the mouse position and the messages for the listeners.
//
// A backend reports what its devices did, whenever it learns of it; the reports wait in a
// queue. Update first clears the last frame's latches, lets the backend sample its
// devices, applies the queued reports (setting a latch for every press), and only then
// dispatches the messages, so that a listener asking IsKeyPressed during the dispatch
// sees this frame's presses. Key codes are the DirectInput scan codes themselves; the two
// mouse buttons have the codes 216 and 217, which no keyboard sends.
#include "quellax/core/IInput.h"
#include <vector>

enum : u32 {
    kKeyMouseLeft = 216,
    kKeyMouseRight = 217,
    kKeyCodeCount = 256,
};

// Message modifier bits of key messages.
enum : u32 {
    kModifierControl = 1,
    kModifierShift = 2,
};

class CInputPlugin : public IInput {
public:
    CInputPlugin();
    virtual ~CInputPlugin() = default;

    // Opens the backend's devices (closing them first when they are open); false, with
    // nothing open, when they cannot be used. The listeners stay across Shutdown and
    // Initialize.
    bool Initialize(IEnvironment* environment, HWND window) override;
    // Closes the devices and forgets what was held, pressed or queued; every query then
    // answers as if nothing was pressed, and the mouse stays where it was.
    void Shutdown() override;
    void Update(f32 frameSeconds) override;
    // A key pressed this frame (the earliest whose latch is still set), its latch used up;
    // 0 when there is none.
    u32 GetPressedKey() override;
    // True once per press, during the frame of the press.
    bool IsKeyPressed(u32 scanCode) override;
    u32 MapScanCode(u32 scanCode) override { return scanCode; }
    bool IsKeyDown(u32 key) override;
    // The key is not held (any more).
    bool KeyReleased(u32 key) override { return !IsKeyDown(key); }
    // Every code but 0, Escape (which cancels a capture) and codes past the table.
    bool IsBindable(u32 key) override;
    bool IsShiftDown() override;
    int GetMouseX() override { return mouse_.x; }
    int GetMouseY() override { return mouse_.y; }
    POINT* GetMousePosition(POINT* out) override;
    u32 GetMouseButtons() override { return buttons_; }
    const char* GetKeyName(u32 key) override;

    bool IsOpen() const { return open_; }

protected:
    // The backend's devices.
    virtual bool Open(IEnvironment* environment, HWND window) = 0;
    virtual void Close() = 0;
    // Called by Update while open, before the queued reports are applied.
    virtual void Sample() {}

    // Reports of the backend. Keys are key codes (scan code, plus 0x80 for extended keys);
    // the mouse is in client pixels; wheel steps are positive away from the user.
    void ReportKey(u32 key, bool down);
    void ReportCharacter(u16 character);
    void ReportMousePosition(int x, int y);
    void ReportButton(u32 key, bool down);
    void ReportWheel(int steps);

private:
    struct Report {
        enum Kind { kKey, kCharacter, kPosition, kWheel } kind;
        u32 code;
        bool down;
        int x, y;
    };

    void Apply(const Report& report);
    void Queue(u32 type, u32 code, u32 word);
    void QueueMouse();
    u32 Modifiers() const;
    void Forget();

    bool open_ = false;
    bool down_[kKeyCodeCount];
    bool latched_[kKeyCodeCount];
    // This frame's presses in order, for GetPressedKey.
    std::vector<u32> presses_;
    std::vector<Report> reports_;
    std::vector<InputMessage> messages_;
    POINT mouse_ = {0, 0};
    u32 buttons_ = 0;
};

// The display name of a key code: every code has one ("Key 0x5A" for codes without a
// label of their own). The text stays valid for the life of the module.
const char* KeyName(u32 key);
