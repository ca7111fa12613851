/*
 * Checks the text formatter, which collects arguments as texts and puts them into percent fields
 * when Str is called. Each Add function returns a new formatter, so arguments are added by passing
 * the result on.
 */
#include "quellax/core/TextFormatter.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct FormatCase {
    // A field holds an argument number counted from 1 and, after a colon, a width. In "%01:3%%%"
    // with 50, the zero pads to "050" and the doubled percent sign gives one "%". A width of -3
    // keeps the last three digits of 12345 and fills 7 up on the right.
    const char* format;
    std::vector<s32> arguments;
    const char* expected;
};

TEST(TextFormatter, ExpandsFields) {
    const FormatCase cases[] = {
        {"Page %1%/11", {3}, "Page 3/11"},
        {"Volume %01:3%%%", {50}, "Volume 050%"},
        {"Volume %01:3%%%", {100}, "Volume 100%"},
        {"Volume %01:3%%%", {5}, "Volume 005%"},
        {"%05:2%", {1, 2, 3, 4, 7}, "07"},
        {"[%1:5%]", {42}, "[42   ]"},
        {"[% 1:5%]", {42}, "[   42]"},
        {"%01:4%", {-5}, "-005"},
        {"%01:-3%", {12345}, "345"},
        {"%1:-3%", {7}, "7  "},
        {"[%2%]", {1}, "[]"},
        {"[%0%]", {1}, "[]"},
        {"100%%", {}, "100%"},
        {"abc %1", {1}, "abc "},
        {"%x1%", {255}, "FF"},
        {"%x1%", {0}, "0"},
        {"%x1:2%", {4660}, "34"},
        {"%x1%", {-1}, "FFFFFFFFFFFFFFFF"},
        {"%01:4:2%", {7}, "0007"},
        {"Explosion.%1%", {12}, "Explosion.12"},
        {"%2%-%1%", {1, 2}, "2-1"},
    };
    for (const FormatCase& c : cases) {
        CTextFormatter formatter = MakeFormatter(c.format);
        // The result must be assigned back, since the formatter passed in is not changed.
        for (s32 argument : c.arguments) formatter = AddInt(formatter, argument);
        EXPECT_EQ(c.expected, formatter.Str()) << c.format;
    }
}

TEST(TextFormatter, ArgumentsAreDecimalTextsAndAddingCopies) {
    CTextFormatter base = MakeFormatter("%1% %2%");
    CTextFormatter full = AddUnsigned(AddInt(base, -7), 4294967295u);
    EXPECT_TRUE(base.GetArguments().empty());
    EXPECT_EQ((std::vector<std::string>{"-7", "4294967295"}), full.GetArguments());
    EXPECT_EQ("-7 4294967295", full.Str());
    // Expanding does not use up the arguments, so a second call gives the same text.
    EXPECT_EQ("-7 4294967295", full.Str());
}

} // namespace
