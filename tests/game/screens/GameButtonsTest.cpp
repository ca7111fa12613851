// The game's two buttons on a started application: the underline button's cursor and
// look, the module button's glow, tint and drawing.
#include "support/ScreenBench.h"
#include "game/screens/StandardPage.h"
#include "quellax/gui/GUIManager.h"
#include "quellax/gui/Screen.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Makes a handle out of a plain number, so the tests can tell cursors apart by comparing handles
// without loading one.
HCURSOR FakeCursor(uptr value) { return reinterpret_cast<HCURSOR>(value); }

// Counts whatever notification it is handed; the kind is chosen where the handler is added.
struct NotifyCounter {
    void Count(const GUINotify&) { ++heard; }
    int heard = 0;
};

class GameButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before a test creates its first button, so that "hand" has a known handle to compare
        // with.
        bench.app.handCursor = FakeCursor(0x107);
        page = new CScreen(0, 0, 640, 480, 0);
        CGUIManager::GetInstance()->AddChild(page);
    }
    void TearDown() override {
        CGUIManager::GetInstance()->Close(page);
        // Runs while the bench still exists, since the fixture's members are destroyed only after
        // TearDown returns.
        bench.app.Frame();
    }
    // Gives back the pointer in the button's own type, so a test can reach members such as glow or
    // icon without a cast. The tests never delete the button themselves; they close it through the
    // manager or leave it to the page.
    template <typename Button>
    Button* Add(Button* button) {
        page->AddChild(button);
        return button;
    }
    ScreenBench bench;
    CScreen* page = nullptr;
};

// RemoveHovered sets the mouse-over flag before closing the button, while RemoveElsewhere closes
// it with the flag as it stands.
enum CursorStep { Enter, Leave, RemoveHovered, RemoveElsewhere };

struct CursorCase {
    const char* name;
    std::vector<CursorStep> steps;
    const char* expected; // "hand", "arrow" or "unchanged"
};

TEST_F(GameButtonsTest, TheCursorFollowsThePointerAndAPageTornDownUnderIt) {
    const CursorCase cases[] = {
        {"entering shows the hand", {Enter}, "hand"},
        {"leaving shows the arrow", {Enter, Leave}, "arrow"},
        {"removed under the pointer shows the arrow", {Enter, RemoveHovered}, "arrow"},
        {"removed elsewhere leaves the cursor", {RemoveElsewhere}, "unchanged"},
    };
    // A handle other than the hand's 0x107. "unchanged" means that this one is still set after the
    // steps.
    const HCURSOR other = FakeCursor(0x999);
    for (const CursorCase& row : cases) {
        SCOPED_TRACE(row.name);
        CUnderlineButton* button = Add(new CUnderlineButton(10, 10, 100, 20, "Resume Game", 0, 0));
        // The handler points at this local, so the button is closed and a frame run before the row
        // ends. A new counter for each row also starts the count at zero.
        NotifyCounter enters;
        button->AddHandler(NOTIFY_MOUSE_ENTER, NotifyHandler(&enters, &NotifyCounter::Count));
        // Wipes out the cursor the previous row left behind, which would otherwise decide the
        // result of this one.
        bench.app.SetWindowCursor(other);
        bool removed = false;
        for (CursorStep step : row.steps) {
            if (step == Enter) {
                // No real pointer moves here, so the test sets the flag and sends the event
                // itself, flag first. The first argument of ModifyFlags adds flags, the second
                // removes them.
                button->ModifyFlags(FLAG_MOUSE_OVER, 0);
                button->HandleEvent(GUIEvent(EVENT_MOUSE_ENTER));
            } else if (step == Leave) {
                button->ModifyFlags(0, FLAG_MOUSE_OVER);
                button->HandleEvent(GUIEvent(EVENT_MOUSE_LEAVE));
            } else {
                if (step == RemoveHovered) button->ModifyFlags(FLAG_MOUSE_OVER, 0);
                CGUIManager::GetInstance()->Close(button);
                removed = true;
            }
        }
        // Held as a std::string so that == compares the text and not two pointers.
        const std::string expected = row.expected;
        const HCURSOR wanted = expected == "hand" ? bench.app.handCursor
                               : expected == "arrow" ? bench.app.GetArrowCursor()
                                                     : other;
        // Compared before the frame below runs, so the cursor has to change within the event or
        // the Close call itself.
        EXPECT_EQ(wanted, bench.app.GetWindowCursor());
        // The push button still hears the pointer.
        if (row.steps.front() == Enter) {
            // Exactly one: neither leaving nor removal may count as another entry.
            EXPECT_EQ(1, enters.heard);
        }
        // Rows that end in a removal have closed their button already and must not close it twice.
        if (!removed) CGUIManager::GetInstance()->Close(button);
        bench.app.Frame();
    }
}

TEST_F(GameButtonsTest, AnUnderlineButtonWritesWhiteInTheTextFontAndClonesWhole) {
    CUnderlineButton* button = Add(new CUnderlineButton(10, 10, 100, 20, "Quit Game", 0, 0));
    IFont* textFont = bench.app.GetFont("Font.Text");
    ASSERT_NE(nullptr, textFont);
    EXPECT_EQ(textFont, button->GetFont());
    EXPECT_EQ(0xFFFFFFFFu, button->GetColor(8));
    EXPECT_EQ("Button", button->name);
    // Glow and colour 3 are changed after construction, so the clone has to take over the state of
    // this object and not just construct a new one alike.
    button->glow = 0.25f;
    button->SetColor(3, 0xFF123456);
    // The clone is never added to the page, so the test owns it and the unique_ptr deletes it.
    std::unique_ptr<IObject> clone(button->Clone());
    CUnderlineButton* copy = dynamic_cast<CUnderlineButton*>(clone.get());
    ASSERT_NE(nullptr, copy);
    // The name is not carried over: the original answers to "Button", its clone to the name of its
    // class.
    EXPECT_EQ("UnderlineButton", copy->name);
    EXPECT_EQ("Quit Game", copy->GetCaption());
    EXPECT_EQ(0xFF123456u, copy->GetColor(3));
    EXPECT_EQ(0xFFFFFFFFu, copy->GetColor(8));
    EXPECT_EQ(textFont, copy->GetFont());
    EXPECT_EQ(0.25f, copy->glow);

    // It draws alpha-tested, with the caption in white.
    bench.ClearRecords();
    bench.app.Frame();
    ASSERT_FALSE(bench.app.renderer.blendPresets.empty());
    EXPECT_TRUE(bench.Drew("Quit Game"));
    for (const FakeRenderer::Text& text : bench.app.renderer.texts)
        if (text.text == "Quit Game") {
            EXPECT_EQ(0xFFFFFFFFu, text.colour);
        }
}

struct GlowCase {
    f32 glow, seconds;
    bool hovered;
    f32 expected;
};

// The glow moves by the seconds passed. Hovering raises it to at most 0.5, so 0.4 and 0.3 s end at
// 0.5, not 0.7; leaving lowers it to at least 0, so 0.1 less 0.3 s ends at 0. A glow already above
// the limit, 0.7, is not pulled down while hovered.
TEST_F(GameButtonsTest, TheGlowRisesWhileHoveredAndFallsAfterWithinItsBounds) {
    const GlowCase cases[] = {
        {0.0f, 0.1f, true, 0.1f},  {0.4f, 0.3f, true, 0.5f},  {0.5f, 0.2f, true, 0.5f},
        {0.7f, 0.1f, true, 0.7f},  {0.3f, 0.1f, false, 0.2f}, {0.1f, 0.3f, false, 0.0f},
        {0.0f, 0.1f, false, 0.0f}, {0.2f, 0.0f, true, 0.2f},
    };
    // One button serves all rows, so each row has to set both the glow and the flag.
    CModuleButton* button = Add(new CModuleButton(0, 0, 80, 30, 0, kFlatButton));
    for (const GlowCase& row : cases) {
        button->glow = row.glow;
        const u32 over = FLAG_MOUSE_OVER;
        button->ModifyFlags(row.hovered ? over : 0u, row.hovered ? 0u : over);
        button->Update(row.seconds);
        EXPECT_FLOAT_EQ(row.expected, button->glow) << row.glow << " + " << row.seconds << (row.hovered ? " over" : "");
    }
}

struct TintCase {
    bool enabled;
    f32 glow;
    u32 colour;
    f32 brightness;
};

// Brightness runs from 0.8 at no glow to 1.0 at 0.5, with 0.9 halfway. The tint does not follow a
// straight line: its middle value 0xDD (221) lies below 223, the midpoint of 0xBF and 0xFF.
// Disabling blackens the tint but leaves the brightness to the glow.
TEST_F(GameButtonsTest, TheTintAndBrightnessFollowTheGlowAndDisabledIsBlack) {
    const TintCase cases[] = {
        {true, 0.0f, 0xFFBFBFBF, 0.8f},
        {true, 0.25f, 0xFFDDDDDD, 0.9f},
        {true, 0.5f, 0xFFFFFFFF, 1.0f},
        {false, 0.5f, 0xFF000000, 1.0f},
    };
    CModuleButton* button = Add(new CModuleButton(0, 0, 80, 30, 0, kFlatButton));
    for (const TintCase& row : cases) {
        button->Enable(row.enabled);
        button->glow = row.glow;
        EXPECT_EQ(row.colour, button->GetDrawColour()) << row.enabled << " " << row.glow;
        EXPECT_FLOAT_EQ(row.brightness, button->GetBrightness());
    }
}

struct DisplayCase {
    const char* name;
    const char* icon;
    bool enabled;
    // An empty name stands for a section that was drawn without an asset behind it.
    std::vector<std::string> sections; // by name, in drawing order
    std::vector<u32> colours;
};

// The glow is drawn last and in full white, even when the icon is blackened. An empty icon name
// draws nothing, whereas an unknown one still makes its draw call.
TEST_F(GameButtonsTest, ItDrawsTheIconOrTheModuleAndAlwaysTheGlow) {
    const DisplayCase cases[] = {
        {"an icon, then the glow", "Icon.Play", true, {"Icon.Play", "Deco.ModuleGlow"}, {0xFFBFBFBF, 0xFFFFFFFF}},
        {"disabled: the icon in black", "Icon.Play", false, {"Icon.Play", "Deco.ModuleGlow"},
         {0xFF000000, 0xFFFFFFFF}},
        {"no icon: only the glow", "", true, {"Deco.ModuleGlow"}, {0xFFFFFFFF}},
        {"an icon that names no asset: the glow still", "Icon.Nowhere", true, {"", "Deco.ModuleGlow"},
         {0xFFBFBFBF, 0xFFFFFFFF}},
    };
    for (const DisplayCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A new button for each row has its starting glow, which is why the enabled icons show
        // 0xFFBFBFBF, the tint at zero.
        CModuleButton* button = Add(new CModuleButton(100, 200, 80, 30, 0, kFlatButton));
        button->icon = row.icon;
        button->Enable(row.enabled);
        bench.ClearRecords();
        // Called directly rather than through a frame, so that the records hold this button's
        // drawing and not the rest of the page.
        button->Display(&bench.app.renderer, 100, 200);
        EXPECT_EQ(row.sections, bench.DrawnSections());
        std::vector<u32> colours;
        for (const FakeRenderer::DrawnSection& drawn : bench.app.renderer.sections) colours.push_back(drawn.colour);
        EXPECT_EQ(row.colours, colours);
        CGUIManager::GetInstance()->Close(button);
    }
}

TEST_F(GameButtonsTest, AModuleTakesThePlaceOfTheIconUntilItsTypeIsZeroAgain) {
    CModuleButton* button = Add(new CModuleButton(100, 200, 80, 30, 0, kFlatButton));
    button->icon = "Icon.Play";
    button->module.type = 1;
    bench.ClearRecords();
    button->Display(&bench.app.renderer, 100, 200);
    const std::vector<std::string> withModule = bench.DrawnSections();
    EXPECT_EQ(withModule.end(), std::find(withModule.begin(), withModule.end(), "Icon.Play"));
    // The icon's name was kept all along, so clearing the type is enough to bring the icon back.
    button->module.type = 0;
    bench.ClearRecords();
    button->Display(&bench.app.renderer, 100, 200);
    EXPECT_EQ((std::vector<std::string>{"Icon.Play", "Deco.ModuleGlow"}), bench.DrawnSections());
}

TEST_F(GameButtonsTest, ACloneIsAModuleButtonWithTheSameIconsModuleAndGlow) {
    CModuleButton* button = Add(new CModuleButton(0, 0, 80, 30, "unseen", 0, kFlatButton));
    EXPECT_EQ("Button", button->name);
    button->icon = "Icon.Back";
    button->secondIcon = "Icon.Left";
    button->module.type = 3;
    button->module.value = 120;
    button->glow = 0.3f;
    std::unique_ptr<IObject> clone(button->Clone());
    CModuleButton* copy = dynamic_cast<CModuleButton*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ("ModuleButton", copy->name);
    EXPECT_EQ("Icon.Back", copy->icon);
    EXPECT_EQ("Icon.Left", copy->secondIcon);
    EXPECT_EQ(3u, copy->module.type);
    EXPECT_EQ(120u, copy->module.value);
    // Exact equality holds although 0.3 has no exact float, because copying does not round.
    EXPECT_EQ(0.3f, copy->glow);
}

} // namespace
