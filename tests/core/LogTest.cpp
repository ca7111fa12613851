/*
 * Checks the lines that the logging helpers send to a monitor, and the parsing of the
 * "[set]key=value" commands that come back. A CaptureMonitor receives lines while it is in scope,
 * and the tests compare the bytes, sizes and helper results it leads to. The parser tests need no
 * monitor: they hand raw bytes and a size straight to ParseMonitorCommand. The level mask is
 * shared by the whole process, so a test that changes it has to put it back.
 */
#include "quellax/core/Log.h"
#include "quellax/core/Monitor.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Log, WithoutAMonitorEveryHelperAnswersFalse) {
    EXPECT_FALSE(Log("plain %d", 1));
    EXPECT_FALSE(LogWarning("warning"));
    EXPECT_FALSE(LogError("error"));
}

TEST(Log, LinesCarryTheirPrefixAndOneMoreLineFeed) {
    CaptureMonitor monitor;
    EXPECT_TRUE(LogError("a"));
    EXPECT_TRUE(LogWarning("w%d", 2));
    EXPECT_TRUE(Log("OVERRIDE HWND!!!!\n"));
    auto lines = monitor.Lines();
    ASSERT_EQ(3u, lines.size());
    // The length is passed because the zero at the end belongs to the message: 7 for "[Error]", 1
    // for "a", 1 for the line feed and 1 for the zero make 10.
    EXPECT_EQ(std::string("[Error]a\n\0", 10), lines[0].text);
    EXPECT_EQ(10u, lines[0].declaredSize);
    EXPECT_EQ(0u, lines[0].wParam);
    EXPECT_EQ(std::string("[Warning]w2\n\0", 13), lines[1].text);
    EXPECT_EQ(std::string("OVERRIDE HWND!!!!\n\n\0", 20), lines[2].text);
}

TEST(Log, LongTextsAreCutAt4999Characters) {
    CaptureMonitor monitor;
    std::string text(6000, 'x');
    LogError("%s", text.c_str());
    auto texts = monitor.Texts();
    ASSERT_EQ(1u, texts.size());
    // The limit counts the formatted text alone; prefix and line feed come on top, so this line
    // has 7 + 4999 + 1 = 5007 characters.
    EXPECT_EQ("[Error]" + std::string(4999, 'x') + "\n", texts[0]);
}

TEST(Log, LevelMaskEnablesWarningsErrorsAndPlainLines) {
    EXPECT_EQ(11u, LogDetail::LevelMask());
    CaptureMonitor monitor;
    LogDetail::LevelMask() = LogDetail::kError;
    EXPECT_FALSE(Log("hidden"));
    EXPECT_FALSE(LogWarning("hidden"));
    EXPECT_TRUE(LogError("shown"));
    // Restores the starting mask for later tests. The checks above are EXPECT, not ASSERT, so a
    // failure among them still reaches this line.
    LogDetail::LevelMask() = 11;
    EXPECT_EQ((std::vector<std::string>{"[Error]shown\n"}), monitor.Texts());
}

#if defined(QUELLAX_WIN32)
TEST(Log, AHungMonitorDoesNotHoldTheProgram) {
    CaptureMonitor monitor;
    monitor.SetHung(true);
    EXPECT_FALSE(Log("nobody is listening"));
    monitor.SetHung(false);
}
#endif

struct CommandCase {
    std::string payload; // bytes as sent, terminator included where the sender put one
    bool accepted;
    const char* key;
    const char* value;
};

TEST(MonitorCommand, OnlyWellFormedSetCommandsAreAccepted) {
    using namespace std::string_literals;
    const CommandCase cases[] = {
        {"[set]Speed=5\0"s, true, "Speed", "5"},
        {"[set]=5\0"s, true, "", "5"},
        {"[set]a=b=c\0"s, true, "a", "b=c"},
        {"[set] k = v \0"s, true, " k ", " v "},
        {"[set]Speed\0"s, false, "", ""},
        {"set]x=1\0"s, false, "", ""},
        {"[SET]x=1\0"s, false, "", ""},
        {"\0"s, false, "", ""},
        // The size decides: bytes after it are not part of the command.
        {"[set]Speed=5\0tail"s, true, "Speed", "5"},
    };
    for (const CommandCase& c : cases) {
        std::string key, value;
        // Counts up to and including the first zero: "[set]Speed=5" gives 12 + 1 = 13, which
        // leaves "tail" outside. The s suffix on the literals is what keeps those inner zeros in
        // the payload.
        std::size_t size = c.payload.find('\0') + 1;
        EXPECT_EQ(c.accepted, ParseMonitorCommand(c.payload.data(), static_cast<u32>(size), key, value)) << c.payload;
        EXPECT_EQ(c.key, key) << c.payload;
        EXPECT_EQ(c.value, value) << c.payload;
    }
}

TEST(MonitorCommand, PayloadIsReadByItsSizeNeverUpToAZero) {
    // No terminator at all: the last byte counted by the size is taken as the terminator.
    const char unterminated[] = {'[', 's', 'e', 't', ']', 'k', '=', 'v', 'X', 'Y'};
    std::string key, value;
    // Size 9 covers "[set]k=vX"; the X is dropped in the terminator's place and the Y is outside,
    // so the value is "v".
    ASSERT_TRUE(ParseMonitorCommand(unterminated, 9, key, value));
    EXPECT_EQ("k", key);
    EXPECT_EQ("v", value);
    EXPECT_FALSE(ParseMonitorCommand(nullptr, 10, key, value));
    EXPECT_FALSE(ParseMonitorCommand(unterminated, 0, key, value));
}

} // namespace
