/*
 * Covers the helpers that build paths, format text, cut strings and read numbers. MakeAppPath and
 * FormatString each return a pointer into a buffer that their next call overwrites, and the tests
 * compare pointers to hold them to that. The others are checked through tables of input and
 * expected result, including malformed input.
 */
#include "quellax/core/FileSystem.h"
#include "quellax/core/TextHelpers.h"
#include <gtest/gtest.h>
#include <string>

namespace {

struct AppDirCase {
    const char* module;
    const char* directory;
};

// Case is ignored and the order is fixed: Release is tested first, then Debug. So "DEBUG\\release"
// loses both folders, while "Release\\Debug" loses only Debug, because the test for Release is
// already past.
TEST(AppDirFromModulePath, DropsAFinalReleaseThenDebugFolder) {
    const AppDirCase cases[] = {
        {"C:\\Play\\Dir\\Morvane.exe", "C:\\Play\\Dir\\"},
        {"C:\\Play\\Dir\\Release\\Morvane.exe", "C:\\Play\\Dir\\"},
        {"C:\\Play\\Dir\\RELEASE\\Morvane.exe", "C:\\Play\\Dir\\"},
        {"C:\\Play\\Dir\\debug\\Morvane.exe", "C:\\Play\\Dir\\"},
        {"C:\\x\\DEBUG\\release\\Morvane.exe", "C:\\x\\"},
        {"C:\\x\\Release\\Debug\\Morvane.exe", "C:\\x\\Release\\"},
        // Only the end of the folder name is compared.
        {"C:\\x\\PreRelease\\Morvane.exe", "C:\\x\\"},
        {"C:\\x\\Releases\\Morvane.exe", "C:\\x\\Releases\\"},
        {"Release\\Morvane.exe", ""},
        {"Morvane.exe", ""},
    };
    for (const AppDirCase& c : cases) EXPECT_EQ(c.directory, AppDirFromModulePath(c.module)) << c.module;
}

TEST(MakeAppPath, PutsTheNameInTheProgramDirectoryInOneSharedBuffer) {
    std::string directory = AppDirFromModulePath(FileSystem::ModuleFileName());
    ASSERT_FALSE(directory.empty());
    const char* first = MakeAppPath("data\\config.var");
    EXPECT_EQ(directory + "data\\config.var", first);
    const char* second = MakeAppPath("shot%d.tga", 7);
    // Both calls return the same address, so the first pointer now shows the second path; a caller
    // that needs both must copy the first.
    EXPECT_EQ(first, second);
    EXPECT_EQ(directory + "shot7.tga", first);
}

TEST(MakeAppPath, TextFromOutsideStaysLiteralAsAnArgument) {
    std::string directory = AppDirFromModulePath(FileSystem::ModuleFileName());
    // As an argument the text is copied as it stands. Used as the format itself, its "%n" and "%s"
    // would be taken as conversions.
    EXPECT_EQ(directory + "images\\100%n%s.png", MakeAppPath("%s", "images\\100%n%s.png"));
}

TEST(MakeAppPath, ATooLongNameOrPathGivesAnEmptyPath) {
    std::string longName(3000, 'n');
    EXPECT_STREQ("", MakeAppPath("%s", longName.c_str()));
    // Far shorter than the name above, but too long for a path with the program directory in front
    // of it.
    std::string longPath(259, 'p');
    EXPECT_STREQ("", MakeAppPath("%s", longPath.c_str()));
    // A refused name does not spoil the buffer for the next call.
    EXPECT_STRNE("", MakeAppPath("%s", "ok"));
}

TEST(FormatString, FormatsIntoOneBufferAndCutsLongTexts) {
    const char* text = FormatString("%s-%d", "a", 5);
    EXPECT_STREQ("a-5", text);
    std::string longText(4000, 'x');
    EXPECT_EQ(text, FormatString("%s", longText.c_str()));
    // Unlike MakeAppPath, which answers with an empty text, this keeps the first 2999 characters.
    EXPECT_EQ(std::string(2999, 'x'), text);
}

TEST(TextHelpers, CutAndJoin) {
    // Both functions cut at the last separator and return the whole text when there is none.
    EXPECT_EQ("a.b", TextBefore("a.b.c", '.'));
    EXPECT_EQ("c", TextAfter("a.b.c", '.'));
    EXPECT_EQ("abc", TextBefore("abc", '.'));
    EXPECT_EQ("abc", TextAfter("abc", '.'));
    EXPECT_EQ("", TextAfter("abc.", '.'));
    EXPECT_EQ("save.game", StripExtension("save.game.Save"));
    EXPECT_EQ("noext", StripExtension("noext"));
    EXPECT_EQ("savegames\\x.Save", JoinPath("savegames", "x.Save", '\\'));
    // No separator is added when the directory is empty or already ends with one.
    EXPECT_EQ("x", JoinPath("", "x", '\\'));
    EXPECT_EQ("dir\\x", JoinPath("dir\\", "x", '\\'));
}

struct FloatCase {
    const char* text;
    double value;
};

TEST(TrimSpaces, DropsOnlySpacesAtBothEnds) {
    // Tabs are kept, and they also shield the spaces that lie inside them.
    const char* const rows[][2] = {{"  a b  ", "a b"}, {"   ", ""}, {"", ""}, {"\ta\t ", "\ta\t"}, {"x", "x"}};
    for (const auto& row : rows) EXPECT_EQ(row[1], TrimSpaces(row[0])) << '"' << row[0] << '"';
}

TEST(ParseFloat, ReadsTheDescriptionFileNumbers) {
    // A minus sign counts even behind the digits, so "5-" gives -5, and blanks between digits are
    // skipped, so " 4 2" gives 42. A leading plus sign is not accepted and gives 0.
    const FloatCase cases[] = {
        {"3.25", 3.25}, {"-1.5", -1.5}, {"2e3", 2000.0}, {"1e-3", 0.001}, {"12abc", 12.0},
        {"+5", 0.0},    {"", 0.0},      {" 4 2", 42.0},  {"5-", -5.0},    {"2.5E2", 250.0},
    };
    for (const FloatCase& c : cases) EXPECT_DOUBLE_EQ(c.value, ParseFloat(c.text)) << c.text;
}

struct IntCase {
    const char* text;
    u32 radix;
    s64 value;
};

TEST(StringToInt, ReadsDecimalAndHexWithItsTrailingFactor) {
    // The prefixes "#" and "0x" switch to hex whatever radix is passed. In "0x1F;" the ending
    // character multiplies 31 by 16, giving 496. The dash in "1-2" takes up a digit place worth
    // zero: (1 * 10 + 0) * 10 + 2 = 102.
    const IntCase cases[] = {
        {"-42", 10, -42},
        {" 42", 10, 42},
        {"  -5", 10, 5}, // a sign after blanks is passed over
        {"#ff", 10, 255},
        {"0x1F", 10, 31},
        {"0XFF", 10, 0}, // upper-case X is no prefix
        {"abc", 10, 0},
        {"abc", 16, 2748},
        {"12", 10, 12},
        {"12 ", 10, 120}, // the ending character leaves a factor
        {"0x1F;", 10, 496},
        {"", 10, 0},
        {"   ", 10, 0},
        {"0x", 10, 0},
        {"1-2", 10, 102},
        {"0xFFFFFFFFFFFFFFFFFF", 10, -1}, // long hex texts wrap
    };
    for (const IntCase& c : cases) EXPECT_EQ(c.value, StringToInt(c.text, c.radix)) << '"' << c.text << '"';
    // Decimal overflow wraps (under the sanitizers: without undefined behaviour).
    EXPECT_EQ(static_cast<s64>(UINT64_C(10000000000000000000) * 10), StringToInt("100000000000000000000", 10));
}

} // namespace
