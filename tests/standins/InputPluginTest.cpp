// The input plug-ins' shared state: latches, held keys, the mouse and the messages, fed by
// a backend of the test's own.
#include "standins/input/InputPlugin.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The test's own backend. Open hands Initialize whatever openResult says, and Close has nothing to
// undo because no device was opened. The using declarations make the Report methods public here,
// so a test can play the part of a device. Reports are expected to count from the next Update on,
// so the tests report first, then update, then ask.
class ScriptedInput : public CInputPlugin {
public:
    bool openResult = true;
    using CInputPlugin::ReportButton;
    using CInputPlugin::ReportCharacter;
    using CInputPlugin::ReportKey;
    using CInputPlugin::ReportMousePosition;
    using CInputPlugin::ReportWheel;

protected:
    bool Open(IEnvironment*, HWND) override { return openResult; }
    void Close() override {}
};

// Keeps a copy of each message and, on a key-down, asks at once whether that key is pressed.
// Asking uses the latch up, so after the dispatch those keys no longer answer as pressed. Mouse
// buttons still do, since they arrive as kInputMouse and are not asked about.
class Recorder : public IInputListener {
public:
    explicit Recorder(CInputPlugin* input) : input_(input) {}
    bool OnInput(const InputMessage* message) override {
        messages.push_back(*message);
        if (message->type == kInputKeyDown) pressedDuringDispatch.push_back(input_->IsKeyPressed(message->key));
        return false;
    }
    std::vector<InputMessage> messages;
    std::vector<bool> pressedDuringDispatch;

private:
    CInputPlugin* input_;
};

} // namespace

TEST(InputPlugin, APressIsLatchedForItsFrameAndUsedUpOnce) {
    ScriptedInput input;
    ASSERT_TRUE(input.Initialize(nullptr, nullptr));
    input.ReportKey(0xC8, true);
    input.ReportKey(0xC8, false); // pressed and released between two frames
    input.ReportKey(0x39, true);
    EXPECT_FALSE(input.IsKeyPressed(0xC8)); // nothing counts before the update
    input.Update(0.02f);
    // The latch remembers the press although the key is up again by the update: IsKeyPressed is
    // true once while IsKeyDown is false.
    EXPECT_TRUE(input.IsKeyPressed(0xC8));
    EXPECT_FALSE(input.IsKeyPressed(0xC8));
    EXPECT_FALSE(input.IsKeyDown(0xC8));
    EXPECT_TRUE(input.IsKeyDown(0x39));
    // The latch of 0xC8 was used up just above, so 0x39 is the one press left. GetPressedKey uses
    // it up too, and 0 then means none.
    EXPECT_EQ(0x39u, input.GetPressedKey());
    EXPECT_EQ(0u, input.GetPressedKey());
    // A repeat of a held key is no new press; the latches of a frame end with it.
    input.ReportKey(0x39, true);
    input.ReportKey(0x1E, true);
    input.Update(0.02f);
    EXPECT_FALSE(input.IsKeyPressed(0x39));
    // Nobody asked for 0x1E in the frame just ended, so its latch is still set here; this update
    // must drop it while the key stays down.
    input.Update(0.02f);
    EXPECT_FALSE(input.IsKeyPressed(0x1E));
    EXPECT_TRUE(input.IsKeyDown(0x1E));
    EXPECT_FALSE(input.IsKeyPressed(4096));
    EXPECT_FALSE(input.IsKeyDown(4096));
}

TEST(InputPlugin, ListenersGetTheMessagesAfterTheLatchesAreSet) {
    ScriptedInput input;
    Recorder recorder(&input);
    input.AddListener(&recorder);
    ASSERT_TRUE(input.Initialize(nullptr, nullptr));
    input.ReportKey(0x2A, true); // Shift
    input.ReportKey(0x1D, true); // Control
    input.ReportKey(0xCB, true); // Left
    input.ReportCharacter('x');
    input.ReportMousePosition(10, 20);
    input.ReportMousePosition(10, 20); // no change, no message
    input.ReportButton(kKeyMouseLeft, true);
    input.ReportWheel(-2);
    input.ReportKey(0xCB, false);
    input.Update(0.02f);
    struct Expected {
        u32 type;
        u32 key;  // key code, character or y
        u32 word; // modifiers, or x for mouse messages
        u32 buttons;
    };
    // Nine reports make ten messages: the repeated position gives none, Left gives a key-down and
    // then a character message carrying its key code, and a wheel of -2 gives two single steps. A
    // modifier's own key-down already carries its bit, so Shift arrives with kModifierShift and
    // Control, pressed second, with both.
    const Expected expected[] = {
        {kInputKeyDown, 0x2A, kModifierShift, 0},
        {kInputKeyDown, 0x1D, kModifierShift | kModifierControl, 0},
        {kInputKeyDown, 0xCB, kModifierShift | kModifierControl, 0},
        {kInputCharacter, 0xCB, 0, 0},
        {kInputCharacter, 'x', 0, 0},
        {kInputMouse, 20, 10, 0},
        {kInputMouse, 20, 10, 1},
        {kInputWheelDown, 20, 10, 1},
        {kInputWheelDown, 20, 10, 1},
        {kInputKeyUp, 0xCB, kModifierShift | kModifierControl, 0},
    };
    // This has to end the test on a mismatch: the loop below counts by the received messages and
    // would index past the end of expected if there were more of them.
    ASSERT_EQ(sizeof expected / sizeof expected[0], recorder.messages.size());
    for (std::size_t index = 0; index < recorder.messages.size(); ++index) {
        SCOPED_TRACE(index);
        const InputMessage& message = recorder.messages[index];
        const Expected& row = expected[index];
        EXPECT_EQ(row.type, message.type);
        if (message.type == kInputCharacter) {
            EXPECT_EQ(row.key, message.character);
        } else if (message.type == kInputKeyDown || message.type == kInputKeyUp) {
            EXPECT_EQ(row.key, message.key);
            EXPECT_EQ(row.word, message.modifiers);
        } else {
            EXPECT_EQ(static_cast<s32>(row.key), message.y);
            EXPECT_EQ(static_cast<s32>(row.word), message.x);
            EXPECT_EQ(row.buttons, message.buttons);
        }
    }
    // A listener asking during the dispatch sees the frame's presses.
    EXPECT_EQ((std::vector<bool>{true, true, true}), recorder.pressedDuringDispatch);
    EXPECT_TRUE(input.IsShiftDown());
    EXPECT_TRUE(input.IsKeyPressed(kKeyMouseLeft));
    EXPECT_EQ(1u, input.GetMouseButtons());
    POINT point;
    EXPECT_EQ(&point, input.GetMousePosition(&point));
    EXPECT_EQ(10, point.x);
    EXPECT_EQ(20, point.y);
    input.RemoveListener(&recorder);
}

TEST(InputPlugin, ShutDownItAnswersAsIfNothingWasPressedAndKeepsItsListeners) {
    ScriptedInput input;
    Recorder recorder(&input);
    input.AddListener(&recorder);
    ASSERT_TRUE(input.Initialize(nullptr, nullptr));
    input.ReportKey(0x1C, true);
    input.ReportMousePosition(5, 6);
    input.ReportButton(kKeyMouseRight, true);
    input.Update(0.02f);
    input.ReportKey(0x39, true); // queued, never applied
    input.Shutdown();
    input.ReportKey(0x01, true); // ignored while shut down
    input.Update(0.02f);
    EXPECT_FALSE(input.IsKeyDown(0x1C));
    EXPECT_FALSE(input.IsKeyPressed(0x39));
    EXPECT_FALSE(input.IsKeyPressed(0x01));
    EXPECT_EQ(0u, input.GetMouseButtons());
    EXPECT_EQ(5, input.GetMouseX()); // the cursor stays where it was
    EXPECT_TRUE(input.Contains(&recorder));
    ASSERT_TRUE(input.Initialize(nullptr, nullptr));
    recorder.messages.clear();
    input.ReportKey(0x01, true);
    input.Update(0.02f);
    // One message proves two things: the listener survived the shutdown without being added again,
    // and the reports made just before and during it were dropped rather than delivered now.
    EXPECT_EQ(1u, recorder.messages.size());
    // A backend without its devices leaves the plug-in shut down.
    input.openResult = false;
    // The plug-in is still open from the Initialize above, so a failed Open must close a running
    // plug-in, not just refuse to start a closed one.
    EXPECT_FALSE(input.Initialize(nullptr, nullptr));
    EXPECT_FALSE(input.IsOpen());
    input.RemoveListener(&recorder);
}

// The input is never initialized here, so names, mapping and bindability must not depend on an
// open backend. The name expected for 0xEE spells out the code itself.
TEST(InputPlugin, EveryCodeHasANameAndTheDefaultBindingsMapToThemselves) {
    ScriptedInput input;
    const struct {
        u32 code;
        const char* name;
    } rows[] = {{0xC8, "Up"}, {0xD0, "Down"}, {0xCB, "Left"}, {0xCD, "Right"}, {0x39, "Space"},
                {0x1E, "A"},  {216, "Left Mouse"}, {217, "Right Mouse"}, {0x9C, "Num Enter"}, {0xEE, "Key 0xEE"}};
    for (const auto& row : rows) {
        EXPECT_STREQ(row.name, input.GetKeyName(row.code)) << row.code;
        EXPECT_EQ(row.code, input.MapScanCode(row.code));
    }
    for (u32 code = 0; code < kKeyCodeCount; ++code) EXPECT_STRNE("", input.GetKeyName(code)) << code;
    EXPECT_FALSE(input.IsBindable(0));
    EXPECT_FALSE(input.IsBindable(0x01));
    EXPECT_TRUE(input.IsBindable(216));
    // No press was reported, and a key that is not held counts as released.
    EXPECT_TRUE(input.KeyReleased(216));
}
