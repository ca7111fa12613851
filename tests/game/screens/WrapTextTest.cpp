// The story texts' line breaking with a font of 10 pixels a character and 16 high: where
// lines end, what is dropped, and the block the box is rewritten to.
#include "support/FakeFont.h"
#include "game/screens/WrapText.h"
#include <gtest/gtest.h>

namespace {

typedef std::vector<std::string> Lines;

// One row of the table. The width is that of the box, not its right edge, and the lines are the
// full expected result in order.
struct WrapCase {
    const char* name;
    std::string text;
    int width;
    Lines lines;
};

TEST(WrapText, BreaksAtLineEndsAndTheLastBlankBeforeTheWidth) {
    // Twelve letters do not divide evenly by the five that fit in a width of 50, so the cut has to
    // leave a rest of two.
    const std::string longWord(12, 'w');
    // A break comes as soon as the measured prefix reaches the width, not only when it passes it:
    // "abc " measures 40 in a box of 40, so "abc" ends there, while the remaining "defg", also 40
    // wide, stays whole.
    const WrapCase cases[] = {
        {"empty text: one empty line", "", 100, {""}},
        {"fits on one line", "hello", 100, {"hello"}},
        {"trailing line feed adds no line", "a\n", 100, {"a"}},
        {"only a line feed", "\n", 100, {""}},
        {"two line feeds: an empty line between", "ab\n\ncd", 100, {"ab", "", "cd"}},
        {"backslash n breaks", "ab\\ncd", 100, {"ab", "cd"}},
        {"backslash then another letter is text", "a\\b", 100, {"a\\b"}},
        {"backslash last is text", "ab\\", 100, {"ab\\"}},
        // "one two" is 70 wide: at i = 8 the prefix "one two " reaches 80.
        {"break on the last blank, dropped", "one two three", 80, {"one two", "three"}},
        {"prefix exactly the width breaks", "abc defg", 40, {"abc", "defg"}},
        {"word wider than the box is cut, nothing lost", longWord, 50, {"wwwww", "wwwww", "ww"}},
        {"leading blank is never a break point", " abcdefgh", 40, {" abc", "defg", "h"}},
        {"two blanks: the last one breaks, the first stays", "ab  cd", 40, {"ab ", "cd"}},
        {"line feed where the width is reached ends there", "abc\ndef", 30, {"abc", "def"}},
        {"control bytes are kept", "a\tb", 100, {"a\tb"}},
        {"zero width still ends", "abc", 0, {"a", "b", "c"}},
        {"negative width still ends", "ab", -5, {"a", "b"}},
    };
    for (const WrapCase& row : cases) {
        SCOPED_TRACE(row.name);
        FakeFont font(10, 16);
        // The width is added to the left edge, so the row with -5 gives a right edge of 55, left
        // of the box's start.
        RECT box = {60, 140, 60 + row.width, 340};
        // The old entry must be gone afterwards, which shows that the list is replaced and not
        // appended to.
        Lines lines = {"stale"};
        WrapText(&font, row.text, box, lines);
        EXPECT_EQ(row.lines, lines);
    }
}

TEST(WrapText, RewritesTheBoxToTheBlockOfLines) {
    FakeFont font(10, 16);
    RECT box = {60, 140, 580, 340};
    Lines lines;
    // The widest line is the middle one, so taking the width from the first or last line would
    // fail here.
    WrapText(&font, "abc\nabcdefg\nab", box, lines);
    EXPECT_EQ(60, box.left);
    EXPECT_EQ(140, box.top);
    EXPECT_EQ(60 + 70, box.right);
    EXPECT_EQ(140 + 3 * 16, box.bottom);

    RECT empty = {60, 140, 580, 340};
    // The list still holds three lines from the call above. The height of one line shows that they
    // do not count.
    WrapText(&font, "", empty, lines);
    EXPECT_EQ(60, empty.right);
    EXPECT_EQ(140 + 16, empty.bottom);
}

TEST(WrapText, WithoutAFontKeepsTheTextWhole) {
    RECT box = {60, 140, 580, 340};
    Lines lines;
    // The line feed stays inside the single line, and the box shrinks to its top left corner.
    WrapText(nullptr, "a b\nc", box, lines);
    EXPECT_EQ(Lines{"a b\nc"}, lines);
    EXPECT_EQ(60, box.right);
    EXPECT_EQ(140, box.bottom);
}

} // namespace
