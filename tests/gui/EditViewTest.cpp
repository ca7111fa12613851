#include "ManagerRig.h"
#include "quellax/gui/Edit.h"
#include "quellax/gui/Scrollbar.h"
#include <gtest/gtest.h>

namespace {

typedef std::vector<std::string> Lines;

// A page with one field at (10, 10); its sunken edge puts the client area 2 pixels in.
struct FieldRig : ManagerRig {
    // Handed to the page by AddChild; the rig keeps a plain pointer and does not delete it.
    CEdit* field = nullptr;
    explicit FieldRig(u32 style = 0, s32 w = 200, s32 h = 30) {
        CScreen* page = Page();
        field = new CEdit(10, 10, w, h, style, 5);
        page->AddChild(field);
    }
    // Sends the characters straight to the field, past the manager, so a test can type into a
    // field without the focus. The cast to unsigned char keeps a character above 127 from being
    // sign-extended into a huge code.
    void Type(const std::string& text) {
        for (char c : text) {
            GUIEvent event(EVENT_CHAR);
            event.code = static_cast<unsigned char>(c);
            field->HandleEvent(event);
        }
    }
    // Goes past the manager as Type does, but carries a key code such as 0xC7 for Home, not a
    // character.
    void Press(u16 code) {
        GUIEvent event(EVENT_KEY_DOWN);
        event.code = code;
        field->HandleEvent(event);
    }
    // A pointer position in the field's client coordinates.
    void MouseAt(s32 clientX, u32 buttons) { Mouse(static_cast<s16>(12 + clientX), 25, buttons); }
};

// The caret shows only while the field has the focus, is enabled and is in the bright half of a
// one-second blink cycle.
TEST(EditViewTest, CaretBlinksOnlyInAFocusedEnabledField) {
    FieldRig rig; // client area 26 high, font 16 high
    RECT rect = {-7, -7, -7, -7};
    EXPECT_FALSE(rig.field->GetCaretRect(rect));
    EXPECT_EQ(-7, rect.left); // untouched without the focus
    rig.field->Focus();
    // The blink time adds up to 0, 0.5, 0.625, 0.875, 1.0, 1.25 and 1.75 and wraps at 1. So 0.5
    // still shows the caret, 1.0 counts as 0 and shows it again, and the last step lands on 0.75,
    // which is dark. These fractions are exact in binary, so the test at the boundary is not upset
    // by rounding.
    struct Step {
        float seconds;
        bool shown;
    } steps[] = {{0.0f, true},  {0.5f, true},  {0.125f, false}, {0.25f, false},
                                 {0.125f, true}, {0.25f, true}, {0.5f, false}};
    for (const Step& step : steps) {
        rig.field->Update(step.seconds);
        SCOPED_TRACE(rig.field->GetBlinkTime());
        EXPECT_EQ(step.shown, rig.field->GetCaretRect(rect));
        if (step.shown) {
            // The caret is 2 wide and centred in the height: (26 - 16) / 2 = 5 at the top, 5 + 16
            // = 21 at the bottom.
            EXPECT_EQ((std::vector<s32>{0, 5, 2, 21}), (std::vector<s32>{rect.left, rect.top, rect.right, rect.bottom}));
        } else {
            // In the dark half the rectangle comes back with no width, besides the false result.
            EXPECT_EQ(rect.left, rect.right);
        }
    }
    EXPECT_LT(rig.field->GetBlinkTime(), 1.0f);

    // The steps ended at 0.75, so this gives 1.10, which wraps to 0.10.
    rig.field->Update(0.35f); // back in the bright half
    rig.Type("ab");
    rig.renderer.rects.clear();
    rig.field->Display(&rig.renderer, 100, 200);
    // The background is drawn first and the caret second. Its x is 100 plus two letters of 10, its
    // y is 200 plus the gap of 5.
    ASSERT_EQ(2u, rig.renderer.rects.size());
    const FakeRenderer::Rect caret = rig.renderer.rects[1];
    EXPECT_EQ((std::vector<s32>{120, 205, 2, 16}), (std::vector<s32>{caret.x, caret.y, caret.width, caret.height}));
    EXPECT_EQ(rig.field->GetColor(8), caret.colour);

    rig.field->Enable(false);
    EXPECT_FALSE(rig.field->GetCaretRect(rect));
    rig.renderer.rects.clear();
    rig.field->Display(&rig.renderer, 100, 200);
    ASSERT_EQ(1u, rig.renderer.rects.size());
    EXPECT_EQ(rig.field->GetColor(15), rig.renderer.rects[0].colour); // the disabled background
}

// The eighth letter would put the caret at 80, so the offset jumps to 3 and the caret lands at 80
// - 30 = 50. The eleventh reaches 80 again and moves the offset to 6, which leaves the twelfth at
// 120 - 60 = 60. Going left, column 3 is still the view's first column; column 2 lies before it,
// so the offset drops by 3 to 0 and the caret shows at 20.
TEST(EditViewTest, AutoscrollJumpsThreeColumnsAtTheEdges) {
    // Width 100 and "W" 10 wide: the caret may run to x = 80 before the view moves.
    struct Row {
        const char* name;
        u32 style;
        int typed, lefts;
        s32 offset, caretX;
    } rows[] = {
        {"seven letters fit", STYLE_EDIT_AUTOSCROLL, 7, 0, 0, 70},
        {"the eighth jumps", STYLE_EDIT_AUTOSCROLL, 8, 0, 3, 50},
        {"twelve letters", STYLE_EDIT_AUTOSCROLL, 12, 0, 6, 60},
        {"Left inside the view", STYLE_EDIT_AUTOSCROLL, 8, 5, 3, 0},
        {"Left past the offset jumps back", STYLE_EDIT_AUTOSCROLL, 8, 6, 0, 20},
        {"without autoscroll the view stays", 0, 12, 0, 0, 120},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FieldRig rig(row.style, 100);
        rig.Type(std::string(row.typed, 'x'));
        for (int i = 0; i < row.lefts; ++i) rig.Press(0xCB);
        EXPECT_EQ(row.offset, rig.field->GetHorizontalOffset());
        EXPECT_EQ(row.caretX, rig.field->GetCaretX());
    }
    // Home has to undo two jumps at once, from offset 6 back to 0.
    FieldRig rig(STYLE_EDIT_AUTOSCROLL, 100);
    rig.Type("abcdefghijkl");
    rig.Press(0xC7); // Home
    EXPECT_EQ(0, rig.field->GetHorizontalOffset());
    EXPECT_EQ(0, rig.field->GetCaretX());
}

// A press goes to the nearer side of a letter, and the exact middle counts as left: 5 gives column
// 0, 6 gives column 1. Past the text it gives the end, column 6. With a spacing of 2 the second
// letter starts at 12 and its middle is 17, so 17 stays at column 1 and 18 gives column 2.
TEST(EditViewTest, APressPlacesTheCaretByHalfLetters) {
    struct Row {
        s32 x; // client x of the press
        int spacing;
        s32 column;
    } rows[] = {
        {0, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 1}, {15, 0, 1}, {16, 0, 2}, {59, 0, 6}, {150, 0, 6},
        {6, 2, 1}, {13, 2, 1}, {17, 2, 1}, {18, 2, 2}, {23, 2, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.x) + " spacing " + std::to_string(row.spacing));
        FieldRig rig;
        rig.font.letterSpacing = row.spacing;
        rig.field->SetCaption(std::string("abcdef"));
        rig.MouseAt(row.x, 1);
        EXPECT_EQ(row.column, rig.field->GetCaret().column);
        rig.MouseAt(row.x, 0);
        EXPECT_FALSE(rig.field->HasSelection()); // a click without a drag selects nothing
        // An anchor column of -1 means that no selection has been started.
        EXPECT_EQ(-1, rig.field->GetAnchor().column);
        EXPECT_EQ(nullptr, rig.manager->GetCaptured());
    }
}

// The press at 12 anchors at column 1 and the last move to 38 passes the middle of the fourth
// letter, so the caret ends at column 4 and the selection is "bcd". The moves between must leave
// no trace, since only the anchor and the latest caret count.
TEST(EditViewTest, ADragSelectsAndNoCaptureOutlivesIt) {
    FieldRig rig;
    rig.field->SetCaption(std::string("abcdef"));
    rig.MouseAt(12, 1);
    EXPECT_EQ(rig.field, rig.manager->GetCaptured());
    EXPECT_TRUE(rig.field->HasFocus());
    rig.MouseAt(42, 1);
    rig.MouseAt(300, 1); // outside the field: still captured, caret at the end
    rig.MouseAt(38, 1);
    rig.MouseAt(38, 0);
    EXPECT_EQ("bcd", rig.field->GetSelectedText());
    EXPECT_EQ(nullptr, rig.manager->GetCaptured());

    // A field that is disabled or hidden in the middle of a drag must give up the capture at once,
    // or the manager would go on sending it the pointer.
    for (int leave = 0; leave < 2; ++leave) {
        SCOPED_TRACE(leave ? "hidden" : "disabled");
        FieldRig other;
        other.field->SetCaption(std::string("abcdef"));
        other.MouseAt(12, 1);
        ASSERT_EQ(other.field, other.manager->GetCaptured());
        if (leave)
            other.field->SetVisible(false);
        else
            other.field->Enable(false);
        EXPECT_EQ(nullptr, other.manager->GetCaptured());
        other.MouseAt(40, 1);
        EXPECT_FALSE(other.field->IsMouseSelecting());
        // Both states are restored in both rounds, so the late release meets a usable field and
        // would reveal a drag that was only suspended.
        other.field->Enable(true);
        other.field->SetVisible(true);
        other.MouseAt(40, 0);
        EXPECT_FALSE(other.field->IsMouseSelecting());
        EXPECT_EQ(nullptr, other.manager->GetCaptured());
        EXPECT_EQ(Lines{"abcdef"}, other.field->GetLines());
    }
}

// A line is drawn as up to three runs: before, inside and after the selection. Each run starts
// after the measured width of the one before it plus one letter spacing: with spacing 3, 100 + 10
// + 3 = 113, then 113 + 30 + 3 = 146. The highlight covers the 30 of the letters alone. Equal
// anchor and caret make no selection, so the line stays one run.
TEST(EditViewTest, SelectionIsHighlightedAndDrawnInItsOwnColourOnlyWhereVisible) {
    struct Row {
        const char* name;
        int spacing;
        EditPosition anchor, caret;
        std::vector<s32> highlight; // x, width; empty for none
        std::vector<std::string> texts;
        std::vector<s32> textX;
        std::vector<int> textColours;
    } rows[] = {
        {"inside the view", 0, {1, 0}, {4, 0}, {110, 30}, {"a", "bcd", "efghijkl"}, {100, 110, 140}, {8, 14, 8}},
        {"with letter spacing", 3, {1, 0}, {4, 0}, {113, 30}, {"a", "bcd", "efghijkl"}, {100, 113, 146}, {8, 14, 8}},
        {"no selection", 0, {2, 0}, {2, 0}, {}, {"abcdefghijkl"}, {100}, {8}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FieldRig rig(0, 200);
        rig.font.letterSpacing = row.spacing;
        rig.field->SetCaption(std::string("abcdefghijkl"));
        rig.field->SetSelection(row.anchor, row.caret);
        rig.renderer.rects.clear();
        rig.renderer.texts.clear();
        rig.field->Display(&rig.renderer, 100, 200);
        std::vector<s32> highlight;
        for (const FakeRenderer::Rect& r : rig.renderer.rects) {
            // Keeps only rectangles in the highlight colour; the test on x drops what starts at
            // the field's left edge, such as the background, even if it has the same colour.
            if (r.colour != CSkinnedComponent::GetSystemColor(13) || r.x == 100) continue;
            highlight = {r.x, r.width};
            EXPECT_EQ(205, r.y);
            EXPECT_EQ(16, r.height);
        }
        EXPECT_EQ(row.highlight, highlight);
        std::vector<std::string> texts;
        std::vector<s32> xs;
        std::vector<int> colours;
        for (const FakeRenderer::Text& t : rig.renderer.texts) {
            texts.push_back(t.text);
            xs.push_back(t.x);
            // Turns the colour back into its index, with -1 for a colour that is neither the
            // selected nor the plain one, so that a mismatch is easy to read.
            colours.push_back(t.colour == rig.field->GetColor(14) ? 14 : t.colour == rig.field->GetColor(8) ? 8 : -1);
        }
        EXPECT_EQ(row.texts, texts);
        EXPECT_EQ(row.textX, xs);
        EXPECT_EQ(row.textColours, colours);
    }

    // Scrolled: twelve letters leave the view at column 6; a selection from 4 to 8 shows
    // only its visible part, and one left of the view is not drawn at all.
    FieldRig rig(STYLE_EDIT_AUTOSCROLL, 100);
    rig.field->SetColor(14, 0xFF00FF00);
    rig.field->SetCaption(std::string("abcdefghijkl"));
    ASSERT_EQ(6, rig.field->GetHorizontalOffset());
    // Columns 6 and 7 are the visible part, so "gh" starts at 0 and the rest at 20. Setting the
    // selection must not scroll the view.
    rig.field->SetSelection(EditPosition{4, 0}, EditPosition{8, 0});
    rig.renderer.texts.clear();
    rig.field->Display(&rig.renderer, 0, 0);
    ASSERT_EQ(2u, rig.renderer.texts.size());
    EXPECT_EQ("gh", rig.renderer.texts[0].text);
    EXPECT_EQ(0, rig.renderer.texts[0].x);
    EXPECT_EQ(0xFF00FF00u, rig.renderer.texts[0].colour);
    EXPECT_EQ("ijkl", rig.renderer.texts[1].text);
    EXPECT_EQ(20, rig.renderer.texts[1].x);
    // The end of a selection is exclusive: ending at column 6, the first visible one, it covers
    // nothing on screen.
    rig.field->SetSelection(EditPosition{1, 0}, EditPosition{6, 0});
    rig.renderer.texts.clear();
    rig.renderer.rects.clear();
    rig.field->Display(&rig.renderer, 0, 0);
    ASSERT_EQ(1u, rig.renderer.texts.size());
    EXPECT_EQ("ghijkl", rig.renderer.texts[0].text);
    EXPECT_EQ(1u, rig.renderer.rects.size()); // the background alone
}

// Takes a multi-line field through a press, a release, drawing and a caret query with a line
// height of 0. Getting through without a crash is the main point; the caret must still be granted
// and some text drawn.
TEST(EditViewTest, AFontWithoutHeightDividesNothingByZero) {
    ManagerRig rig;
    rig.font.height = 0;
    CScreen* page = rig.Page();
    auto* field = new CEdit(10, 10, 200, 100, STYLE_EDIT_MULTILINE, 5);
    page->AddChild(field);
    field->SetCaption(std::string("ab\ncd"));
    field->Focus();
    rig.Mouse(30, 30, 1);
    rig.Mouse(30, 30, 0);
    field->Display(&rig.renderer, 0, 0);
    RECT rect;
    EXPECT_TRUE(field->GetCaretRect(rect));
    EXPECT_FALSE(rig.renderer.texts.empty());
}

// The vertical range is the number of lines less the visible ones, never below 0: 12 - 5 = 7,
// while 5 and 3 lines leave nothing to scroll.
TEST(EditViewTest, MultiLineFieldsScrollByTheirBars) {
    // Client area 196 x 100: five lines of 16 fit above the 20-pixel horizontal bar.
    struct Row {
        int lines;
        s32 maximum;
    } rows[] = {{12, 7}, {5, 0}, {3, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lines);
        FieldRig rig(STYLE_EDIT_MULTILINE, 200, 104);
        std::string text = "0";
        for (int i = 1; i < row.lines; ++i) text += "\n" + std::to_string(i);
        rig.field->SetCaption(text.c_str());
        EXPECT_EQ(5, rig.field->GetVisibleLines());
        CScrollbar* vertical = rig.field->GetVerticalBar();
        ASSERT_NE(nullptr, vertical);
        EXPECT_EQ(row.maximum, vertical->GetMaximum());
        EXPECT_EQ(2000, rig.field->GetHorizontalBar()->GetMaximum());
    }

    FieldRig rig(STYLE_EDIT_MULTILINE, 200, 104);
    CScrollbar* vertical = rig.field->GetVerticalBar();
    CScrollbar* horizontal = rig.field->GetHorizontalBar();
    // The bars lie along the right and bottom edges, 196 - 20 = 176 and 100 - 20 = 80, and leave
    // the corner between them free.
    EXPECT_EQ((std::vector<s32>{176, 0, 20, 80}),
              (std::vector<s32>{vertical->GetPosition().x, vertical->GetPosition().y, vertical->GetWidth(), vertical->GetHeight()}));
    EXPECT_EQ((std::vector<s32>{0, 80, 176, 20}), (std::vector<s32>{horizontal->GetPosition().x, horizontal->GetPosition().y,
                                                                 horizontal->GetWidth(), horizontal->GetHeight()}));
    // Both the bar and its slider need the flag, since a click on either would otherwise take the
    // focus from the text.
    EXPECT_TRUE(vertical->GetFlags() & FLAG_NO_CLICK_FOCUS);
    EXPECT_TRUE(vertical->slider->GetFlags() & FLAG_NO_CLICK_FOCUS);
    rig.field->SetCaption("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl");
    // With twelve lines, 7 is the maximum and shows the last five, "h" to "l".
    vertical->SetValue(7);
    EXPECT_EQ(7, rig.field->GetFirstVisibleLine());
    rig.renderer.texts.clear();
    rig.field->Display(&rig.renderer, 0, 0);
    std::string shown;
    for (const FakeRenderer::Text& t : rig.renderer.texts) shown += t.text;
    EXPECT_EQ("hijkl", shown);

    GUIEvent wheel(EVENT_MOUSE_WHEEL);
    // The value is unsigned but carries a signed step; -1 moves the view three lines up, from 7 to
    // 4.
    wheel.value = static_cast<uptr>(-1);
    EXPECT_TRUE(rig.field->HandleEvent(wheel));
    EXPECT_EQ(4, rig.field->GetFirstVisibleLine());

    horizontal->SetValue(1);
    EXPECT_EQ(1, rig.field->GetHorizontalOffset());

    // Word wrap folds the horizontal bar away, and the vertical one takes its place.
    rig.field->ModifyStyle(STYLE_EDIT_WORDWRAP, 0);
    EXPECT_EQ(0, horizontal->GetHeight());
    EXPECT_EQ(100, vertical->GetHeight());
    // Without the horizontal bar all 100 pixels serve the text, and 100 / 16 gives 6 whole lines.
    EXPECT_EQ(6, rig.field->GetVisibleLines());
    rig.field->ModifyStyle(0, STYLE_EDIT_WORDWRAP);
    EXPECT_EQ(20, horizontal->GetHeight());

    // A copy scrolls by bars of its own.
    std::unique_ptr<CEdit> copy(static_cast<CEdit*>(rig.field->Clone()));
    ASSERT_NE(nullptr, copy->GetVerticalBar());
    EXPECT_NE(vertical, copy->GetVerticalBar());
    // Exactly two children: cloning must not leave copied bars beside newly made ones.
    EXPECT_EQ(2u, copy->GetChildren().size());
    EXPECT_EQ(rig.field->GetLines(), copy->GetLines());

    // A press on a bar leaves the text alone and takes no capture for the field.
    rig.field->Focus();
    // Client point (186, 75) lies on the vertical bar, which spans x 176 to 196 and y 0 to 80.
    rig.Mouse(10 + 2 + 186, 10 + 2 + 75, 1);
    EXPECT_FALSE(rig.field->IsMouseSelecting());
    rig.Mouse(10 + 2 + 186, 10 + 2 + 75, 0);
    EXPECT_TRUE(rig.field->HasFocus());
}

} // namespace
