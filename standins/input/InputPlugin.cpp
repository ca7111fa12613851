/*
 * Turns raw input reports into key state and messages, one frame at a time. The Report methods
 * only append to reports_; Update samples the device, applies the reports in order and then
 * dispatches the messages they produced. The queries therefore show the state as of the last
 * Update, not reports still waiting. down_ holds the keys that are held, latched_ the presses of
 * this frame that nobody has asked for yet.
 */
#include "InputPlugin.h"
#include "quellax/core/KeyCodes.h"
#include <cstdlib>
#include <cstring>

namespace {

const u32 kKeyEscape = 0x01;
const u32 kKeyLeftControl = 0x1D, kKeyRightControl = 0x9D;
const u32 kKeyLeftShift = 0x2A, kKeyRightShift = 0x36;

// A result of 0 also serves as the test that a key is no mouse button.
u32 ButtonBit(u32 key) { return key == kKeyMouseLeft ? 1u : key == kKeyMouseRight ? 2u : 0u; }

} // namespace

CInputPlugin::CInputPlugin() { Forget(); }

bool CInputPlugin::Initialize(IEnvironment* environment, HWND window) {
    if (open_) Shutdown();
    // open_ is still false while Open runs, so reports made during it are dropped.
    open_ = Open(environment, window);
    return open_;
}

void CInputPlugin::Shutdown() {
    if (open_) Close();
    open_ = false;
    Forget();
}

// The mouse position is kept; keys, buttons and everything queued are dropped.
void CInputPlugin::Forget() {
    std::memset(down_, 0, sizeof down_);
    std::memset(latched_, 0, sizeof latched_);
    presses_.clear();
    reports_.clear();
    messages_.clear();
    buttons_ = 0;
}

void CInputPlugin::Update(f32 frameSeconds) {
    // A press can be asked for until the next Update, even a closed one. down_ is left alone,
    // because a held key stays held across frames.
    std::memset(latched_, 0, sizeof latched_);
    presses_.clear();
    if (!open_) return;
    Sample();
    // A listener may report or shut the plug-in down from inside the dispatch; what it
    // queues waits for the next frame.
    std::vector<Report> reports;
    reports.swap(reports_);
    for (const Report& report : reports) Apply(report);
    std::vector<InputMessage> messages;
    messages.swap(messages_);
    // All reports are applied before the first message goes out, so a listener that queries a key
    // sees its state at the end of the frame.
    for (const InputMessage& message : messages) Dispatch(&message);
}

void CInputPlugin::Apply(const Report& report) {
    switch (report.kind) {
    case Report::kKey: {
        const u32 key = report.code;
        const u32 bit = ButtonBit(key);
        // Repeats of a held key are no new press.
        if (down_[key] == report.down) return;
        down_[key] = report.down;
        if (report.down) {
            // The latch outlives a release in the same frame: a quick tap leaves IsKeyDown false
            // and IsKeyPressed true.
            latched_[key] = true;
            presses_.push_back(key);
        }
        if (bit) {
            buttons_ = report.down ? buttons_ | bit : buttons_ & ~bit;
            // A button sends a mouse message with the new button bits in place of a key message.
            QueueMouse();
            return;
        }
        // Modifiers reads down_ after the change above, so pressing Shift carries kModifierShift
        // itself and releasing the last Shift does not.
        Queue(report.down ? kInputKeyDown : kInputKeyUp, key, Modifiers());
        if (report.down && IsArrowKeyCode(key)) Queue(kInputCharacter, key, key);
        return;
    }
    case Report::kCharacter:
        Queue(kInputCharacter, 0, report.code);
        return;
    case Report::kPosition:
        if (report.x == mouse_.x && report.y == mouse_.y) return;
        mouse_.x = report.x;
        mouse_.y = report.y;
        QueueMouse();
        return;
    // x holds the signed steps: -3 queues three kInputWheelDown messages.
    case Report::kWheel: {
        const u32 type = report.x > 0 ? kInputWheelUp : kInputWheelDown;
        for (int step = std::abs(report.x); step > 0; --step) {
            InputMessage message;
            message.type = type;
            message.y = static_cast<s16>(mouse_.y);
            message.x = static_cast<s16>(mouse_.x);
            message.buttons = buttons_;
            messages_.push_back(message);
        }
        return;
    }
    }
}

// word is the character for kInputCharacter, and code is then ignored; for other types it holds
// the modifiers.
void CInputPlugin::Queue(u32 type, u32 code, u32 word) {
    InputMessage message;
    message.type = type;
    if (type == kInputCharacter) {
        message.character = static_cast<u16>(word);
    } else {
        message.key = static_cast<u16>(code);
        message.modifiers = word;
    }
    messages_.push_back(message);
}

void CInputPlugin::QueueMouse() {
    InputMessage message;
    message.type = kInputMouse;
    message.y = static_cast<s16>(mouse_.y);
    message.x = static_cast<s16>(mouse_.x);
    message.buttons = buttons_;
    messages_.push_back(message);
}

u32 CInputPlugin::Modifiers() const {
    u32 modifiers = 0;
    if (down_[kKeyLeftControl] || down_[kKeyRightControl]) modifiers |= kModifierControl;
    if (down_[kKeyLeftShift] || down_[kKeyRightShift]) modifiers |= kModifierShift;
    return modifiers;
}

void CInputPlugin::ReportKey(u32 key, bool down) {
    // Mouse buttons are refused here and enter only through ReportButton. The range test protects
    // the arrays that Apply indexes by key.
    if (!open_ || key == 0 || key >= kKeyCodeCount || ButtonBit(key)) return;
    reports_.push_back(Report{Report::kKey, key, down, 0, 0});
}

void CInputPlugin::ReportButton(u32 key, bool down) {
    if (!open_ || !ButtonBit(key)) return;
    reports_.push_back(Report{Report::kKey, key, down, 0, 0});
}

void CInputPlugin::ReportCharacter(u16 character) {
    if (open_) reports_.push_back(Report{Report::kCharacter, character, false, 0, 0});
}

void CInputPlugin::ReportMousePosition(int x, int y) {
    if (open_) reports_.push_back(Report{Report::kPosition, 0, false, x, y});
}

void CInputPlugin::ReportWheel(int steps) {
    if (open_ && steps != 0) reports_.push_back(Report{Report::kWheel, 0, false, steps, 0});
}

// Gives the frame's oldest press not yet taken and consumes its latch, or 0 when none is left.
// IsKeyPressed takes the same latches, so a press goes to whichever asks first. A key pressed
// twice in one frame has one latch and is returned once.
u32 CInputPlugin::GetPressedKey() {
    for (u32 key : presses_) {
        if (!latched_[key]) continue;
        latched_[key] = false;
        return key;
    }
    return 0;
}

bool CInputPlugin::IsKeyPressed(u32 scanCode) {
    if (scanCode >= kKeyCodeCount || !latched_[scanCode]) return false;
    latched_[scanCode] = false;
    return true;
}

bool CInputPlugin::IsKeyDown(u32 key) { return key < kKeyCodeCount && down_[key]; }

bool CInputPlugin::IsBindable(u32 key) { return key != 0 && key != kKeyEscape && key < kKeyCodeCount; }

bool CInputPlugin::IsShiftDown() { return down_[kKeyLeftShift] || down_[kKeyRightShift]; }

POINT* CInputPlugin::GetMousePosition(POINT* out) {
    if (out) *out = mouse_;
    return out;
}

const char* CInputPlugin::GetKeyName(u32 key) { return KeyName(key); }
