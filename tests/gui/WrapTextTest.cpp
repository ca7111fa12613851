/*
 * Checks how a component splits text into lines and where it places a caption, using a fake font
 * with fixed letter sizes so that widths can be worked out by hand. WrapText breaks at line ends
 * and at the box width, the variant at line ends alone, and both can be asked to measure, which
 * rewrites the box.
 */
#include "support/FakeFont.h"
#include "quellax/gui/Component.h"
#include <gtest/gtest.h>

namespace {

typedef std::vector<std::string> Lines;

// A component whose font is 10 pixels a letter and 16 high.
struct Wrapping : ::testing::Test {
    FakeFont font{10, 16};
    CComponent component{0, 0, 100, 20, 1};
    Wrapping() { component.SetFont(&font); }
};

// At 10 pixels a letter, a box of 80 holds 8 letters, so the text breaks after "one two" and the
// blank at the break is dropped. A line takes at least one letter even in a box of no or negative
// width; otherwise the text would never be used up.
TEST_F(Wrapping, TextBreaksIntoLinesNoWiderThanTheBox) {
    struct Row {
        const char* name;
        std::string text;
        int boxWidth;
        Lines lines;
    } rows[] = {
        {"fits", "hello world", 1000, {"hello world"}},
        {"breaks at the last blank", "one two three", 80, {"one two", "three"}},
        {"a long word is cut", std::string(25, 'a'), 100, {std::string(10, 'a'), std::string(10, 'a'), "aaaaa"}},
        {"line feed", "ab\ncd", 1000, {"ab", "cd"}},
        {"trailing line feed", "line\n", 1000, {"line"}},
        {"empty text", "", 1000, {""}},
        {"backslash n", "a\\nb", 1000, {"a", "b"}},
        {"a lone backslash stays", "a\\b", 1000, {"a\\b"}},
        {"control characters go", "a\tb\rc", 1000, {"abc"}},
        {"zero-width box", "abc", 0, {"a", "b", "c"}},
        {"negative box", "ab c", -20, {"a", "b", " ", "c"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RECT box = {0, 0, row.boxWidth, 50};
        Lines lines;
        component.WrapText(row.text, box, lines, false);
        EXPECT_EQ(row.lines, lines);
        EXPECT_EQ(row.boxWidth, box.right);
    }
}

TEST_F(Wrapping, TheVariantBreaksOnlyAtLineEnds) {
    RECT box = {0, 0, 10, 50};
    Lines lines;
    component.WrapTextVariant("one two\\nthree\nfour\x01", box, lines, false);
    EXPECT_EQ((Lines{"one two", "three", "four"}), lines);
}

TEST_F(Wrapping, MeasuringSetsTheBoxToTheWidestLineAndTheLineCount) {
    RECT box = {5, 5, 1000, 50};
    Lines lines;
    // "wide line" has 9 letters, so the box becomes 9 * 10 = 90 wide and 2 * 16 = 32 high, and its
    // corner moves to (0, 0).
    component.WrapText("wide line\nab", box, lines, true);
    EXPECT_EQ(0, box.left);
    EXPECT_EQ(0, box.top);
    EXPECT_EQ(90, box.right);
    EXPECT_EQ(32, box.bottom);
}

TEST_F(Wrapping, WithoutAFontThereAreNoLines) {
    CComponent bare(0, 0, 100, 20, 1);
    RECT box = {0, 0, 100, 20};
    Lines lines{"stale"};
    // The old lines are cleared, but the box stays as it was although measuring was asked for.
    bare.WrapText("text", box, lines, true);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(100, box.right);
}

TEST_F(Wrapping, SettingACaptionOnAZeroSizedComponentEnds) {
    CComponent tiny(0, 0, 0, 0, 1);
    tiny.SetFont(&font);
    tiny.SetCaption("a caption set before the size");
    EXPECT_FALSE(tiny.GetCaptionLines().empty());
}

// Centring halves the space left over and truncates: (100 - 41) / 2 = 29 across and (20 - 16) / 2
// = 2 down. Right and bottom use all of it, 59 and 4. Without a font the rectangle's own corner is
// returned.
TEST(LayoutCaptionTest, ALinePlacedByAlignment) {
    FakeFont font{41, 16}; // one letter is 41 pixels
    CComponent component(0, 0, 100, 20, 1);
    component.SetFont(&font);
    const RECT rect = {10, 100, 110, 120};
    struct Row {
        u32 alignment;
        const RECT* rect;
        POINT at;
    } rows[] = {
        {ALIGN_CENTRED, &rect, {10 + 29, 100 + 2}},
        {ALIGN_RIGHT | ALIGN_BOTTOM, &rect, {10 + 59, 100 + 4}},
        {ALIGN_LEFT | ALIGN_TOP, &rect, {10, 100}},
        {0, &rect, {10, 100}},
        // The client rect (98 x 18 inside the plain 1-pixel border) from (0, 0).
        {ALIGN_CENTRED, nullptr, {28, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.alignment);
        POINT at = component.LayoutCaption("x", row.alignment, row.rect);
        EXPECT_EQ(row.at.x, at.x);
        EXPECT_EQ(row.at.y, at.y);
    }
    CComponent bare(0, 0, 100, 20, 1);
    POINT at = bare.LayoutCaption("x", ALIGN_CENTRED, &rect);
    EXPECT_EQ(10, at.x);
    EXPECT_EQ(100, at.y);
}

} // namespace
