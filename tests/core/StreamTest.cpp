/*
 * Pins down CMemoryStream byte by byte: line and token reading, little-endian values,
 * length-prefixed strings, seeking, and the rules for opening and closing. The read tests wrap a
 * local string through Over, and the write tests open an empty stream in mode 2 and compare what
 * it collected through Written. The round trip joins both halves by feeding written bytes to a
 * second stream. A read that comes up short shows in its returned count or value and in IsError,
 * so the order of reads and seeks within a test matters.
 */
#include "quellax/core/MemoryStream.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A memory stream reading the bytes of a text; the text must outlive it.
CMemoryStream Over(const std::string& bytes) { return CMemoryStream(bytes.data(), static_cast<u32>(bytes.size()), 1); }

// Takes the length from the buffer, so zero bytes inside the contents survive into the comparison;
// a conversion from a plain C string would stop at the first one.
std::string Written(CMemoryStream& stream) {
    CByteBuffer contents = stream.GetContents();
    return std::string(reinterpret_cast<const char*>(contents.GetData()), contents.GetSize());
}

TEST(StreamText, ReadLineDropsCarriageReturnsAndEndsAtTheData) {
    std::string bytes = "ab\r\ncd";
    CMemoryStream stream = Over(bytes);
    std::string line;
    EXPECT_TRUE(stream.ReadLine(line));
    EXPECT_EQ("ab", line);
    // No line feed follows "cd", yet the collected characters still count as a line.
    EXPECT_TRUE(stream.ReadLine(line));
    EXPECT_EQ("cd", line);
    EXPECT_FALSE(stream.ReadLine(line));
    // The failing call empties the string instead of leaving "cd" in it.
    EXPECT_EQ("", line);

    // The leading line feed gives an empty line that still succeeds, and the CR between x and y is
    // dropped without ending the line, hence "xy".
    std::string blank = "\nx\ry\n\r";
    CMemoryStream other = Over(blank);
    EXPECT_TRUE(other.ReadLine(line));
    EXPECT_EQ("", line);
    EXPECT_TRUE(other.ReadLine(line));
    EXPECT_EQ("xy", line);
    EXPECT_FALSE(other.ReadLine(line)); // a lone CR collects nothing
}

TEST(StreamText, BufferReadsLoseTheByteThatFindsTheBufferFull) {
    std::string bytes = "abcdef\n";
    CMemoryStream stream = Over(bytes);
    char buffer[4];
    // Four bytes hold three characters and the terminator. The "d" is taken from the stream when
    // the buffer is already full and is lost, so the next call starts at "e".
    EXPECT_TRUE(stream.ReadLineBuffer(buffer, 4));
    EXPECT_STREQ("abc", buffer);
    EXPECT_TRUE(stream.ReadLineBuffer(buffer, 4));
    EXPECT_STREQ("ef", buffer);
    // True does not promise any characters: this call succeeds with an empty buffer.
    EXPECT_TRUE(stream.ReadLineBuffer(buffer, 4));
    EXPECT_STREQ("", buffer);
}

TEST(StreamText, TokensAndZeroTerminatedStrings) {
    std::string tokens = "x;y";
    CMemoryStream stream = Over(tokens);
    char buffer[16];
    // The count is the token's length plus one for its end: "x" and the semicolon make 2. "y" also
    // gives 2 although the data stops right behind it.
    EXPECT_EQ(2u, stream.ReadToken(buffer, sizeof buffer));
    EXPECT_STREQ("x", buffer);
    EXPECT_EQ(2u, stream.ReadToken(buffer, sizeof buffer));
    EXPECT_STREQ("y", buffer);
    // With nothing left the count is still 1, so a loop that waits for 0 would not end here.
    EXPECT_EQ(1u, stream.ReadToken(buffer, sizeof buffer));

    std::string lines = "a\r\nb\nc;";
    CMemoryStream tokenLines = Over(lines);
    // A line break ends a token just as a semicolon does.
    EXPECT_EQ(2u, tokenLines.ReadToken(buffer, sizeof buffer));
    EXPECT_STREQ("a", buffer);

    // The explicit length 6 keeps the zero byte and the "c" behind it; without it the string would
    // end at "b".
    std::string cstrings = std::string("a\r\nb\0c", 6);
    CMemoryStream zero = Over(cstrings);
    // Only the zero byte ends this kind of string, so CR and LF stay in the text: four characters
    // plus the terminator make 5.
    EXPECT_EQ(5u, zero.ReadCString(buffer, sizeof buffer));
    EXPECT_STREQ("a\r\nb", buffer);
    // The missing terminator is counted as if it were there.
    EXPECT_EQ(2u, zero.ReadCString(buffer, sizeof buffer));
    EXPECT_STREQ("c", buffer);
}

TEST(StreamValues, TypedReadsAreLittleEndianAndZeroWhenShort) {
    std::string bytes("\x01\x02\x03\x04\x05\x06\x07\x08\x00\x00\x80\x3f\x09", 13);
    CMemoryStream stream = Over(bytes);
    EXPECT_EQ(0x01u, stream.ReadU8());
    // The low byte comes first: 02 03 reads as 0x0302.
    EXPECT_EQ(0x0302u, stream.ReadU16());
    EXPECT_EQ(0x07060504u, stream.ReadU32());
    EXPECT_FALSE(stream.IsError());
    // The reads so far took 1 + 2 + 4 = 7 bytes, so this skips the 08 and lands on 00 00 80 3f,
    // which is 0x3F800000, the IEEE form of 1.0f.
    stream.Seek(8, 0);
    EXPECT_EQ(1.0f, stream.ReadFloat());
    // A short read gives 0 and not the partial value 9.
    EXPECT_EQ(0u, stream.ReadU16()); // one byte left
    EXPECT_TRUE(stream.IsError());
    stream.Seek(0, 0);
    EXPECT_EQ(1u, stream.ReadU8());
    EXPECT_FALSE(stream.IsError()); // the next full read clears it
    stream.Seek(12, 0);
    EXPECT_EQ(0, stream.ReadS32());
    EXPECT_EQ(0.0f, stream.ReadFloat());
    EXPECT_TRUE(stream.IsError());
}

TEST(StreamValues, WritesProduceTheFileVocabulary) {
    CMemoryStream stream;
    ASSERT_TRUE(stream.Open(2));
    // Four length bytes come before the three characters, so the count is 7.
    EXPECT_EQ(7u, stream.WriteString("abc"));
    EXPECT_EQ(4u, stream.WriteLine("ab"));
    // Like WriteLine, this ends the text with CR LF: one character plus two.
    EXPECT_EQ(3u, stream.WriteLineText("c"));
    EXPECT_EQ(2u, stream.WriteToken("t"));
    // An empty token still writes its semicolon, and an empty C string below still writes its zero
    // byte, so a reader can find empty fields.
    EXPECT_EQ(1u, stream.WriteToken(""));
    EXPECT_EQ(2u, stream.WriteCString("z"));
    EXPECT_EQ(1u, stream.WriteCString(""));
    EXPECT_EQ(4u, stream.WriteString(""));
    EXPECT_EQ(2u, stream.WriteU16(0x0102));
    EXPECT_EQ(4u, stream.WriteS32(-2));
    EXPECT_EQ(4u, stream.WriteFloat(1.0f));
    // 34 is the sum of the counts above. It must be given because the data holds zero bytes, and
    // "abc" stands in a literal of its own because its letters would otherwise be read as part of
    // the hex escape before them.
    EXPECT_EQ(std::string("\x03\x00\x00\x00"
                          "abc"
                          "ab\r\nc\r\nt;;z\0\0"
                          "\x00\x00\x00\x00\x02\x01\xfe\xff\xff\xff\x00\x00\x80\x3f",
                          34),
              Written(stream));
}

TEST(StreamValues, StringsRoundTrip) {
    CMemoryStream writer;
    writer.Open(2);
    writer.WriteString("abc");
    // A wide string is built by hand here: a four-byte count of characters, then one 16-bit unit
    // for each.
    writer.WriteU32(2);
    writer.WriteU16(0x263A);
    writer.WriteU16('x');
    std::string bytes = Written(writer);
    CMemoryStream reader = Over(bytes);
    std::string text;
    EXPECT_EQ(3u, reader.ReadString(text));
    EXPECT_EQ("abc", text);
    EXPECT_EQ(std::wstring(L"\x263Ax"), reader.GetWString());
    EXPECT_FALSE(reader.IsError());
    // The reader is at its end, so not even a length can be read; the result is empty and the
    // error flag is set.
    EXPECT_EQ("", reader.GetString());
    EXPECT_TRUE(reader.IsError());
}

// Stored lengths come from files and may be damaged: a read never takes more than the
// stream still holds, and says so.
struct DamagedString {
    // Names the row in failure messages.
    const char* what;
    // The stored four-byte length, possibly wrong or cut, followed by the characters that really
    // exist.
    std::string bytes;
    std::string expected;
};

TEST(StreamValues, DamagedStringLengthsKeepWhatExistsAndFail) {
    const DamagedString cases[] = {
        {"near 4 GiB", std::string("\xf0\xff\xff\xff" "abcdef", 10), "abcdef"},
        {"all ones", std::string("\xff\xff\xff\xff" "ab", 6), "ab"},
        {"one past the end", std::string("\x04\x00\x00\x00" "abc", 7), "abc"},
        {"no bytes at all", std::string("\x7f\x00\x00\x00", 4), ""},
        {"cut length", std::string("\x05\x00", 2), ""},
    };
    for (const DamagedString& c : cases) {
        // A new monitor for each row keeps the message count below from including earlier rows.
        CaptureMonitor monitor;
        CMemoryStream stream = Over(c.bytes);
        std::string text;
        // The count reports the characters delivered, not the stored length: with 0xFFFFFFF0
        // stored and six bytes left it is 6.
        EXPECT_EQ(c.expected.size(), stream.ReadString(text)) << c.what;
        EXPECT_EQ(c.expected, text) << c.what;
        EXPECT_TRUE(stream.IsError()) << c.what;
        // With a whole length field, exactly one message is logged. For the row whose length
        // itself is cut, the number of messages is left open.
        if (c.bytes.size() >= 4) {
            EXPECT_EQ(1u, monitor.Texts().size()) << c.what;
        }
    }
    // Five bytes follow the length: two whole 16-bit units and an odd "c", which is left out of
    // the result.
    std::string wide("\xf0\xff\xff\xff" "a\0b\0c", 9);
    CMemoryStream stream = Over(wide);
    EXPECT_EQ(std::wstring(L"ab"), stream.GetWString());
    EXPECT_TRUE(stream.IsError());
}

TEST(MemoryStream, ReadsNeverPassTheEnd) {
    std::string bytes = "0123456789";
    CMemoryStream stream = Over(bytes);
    char buffer[16] = {};
    EXPECT_EQ(8u, stream.Seek(8, 0));
    // A partial read still delivers the two bytes it has, but raises the error flag.
    EXPECT_EQ(2u, stream.ReadBytes(buffer, 4));
    EXPECT_EQ("89", std::string(buffer, 2));
    EXPECT_TRUE(stream.IsError());
    EXPECT_EQ(0u, stream.ReadBytes(buffer, 1));
    EXPECT_TRUE(stream.IsError());

    // A count near 4 GiB would wrap a position + count test: only the 2 bytes left move.
    stream.Seek(8, 0);
    // Two bytes for the data and eight "#" behind them, which would show a copy that runs too far.
    std::vector<char> guarded(2 + 8, '#');
    // In 32 bits, 8 + 0xFFFFFFFC is 4, which would look as if it lay within the ten bytes.
    EXPECT_EQ(2u, stream.ReadBytes(guarded.data(), 0xFFFFFFFCu));
    EXPECT_EQ("89########", std::string(guarded.begin(), guarded.end()));
    EXPECT_TRUE(stream.IsError());
}

TEST(MemoryStream, SeekCountsBackFromTheEndAndRefusesOutsideTargets) {
    std::string bytes = "0123456789";
    CMemoryStream stream = Over(bytes);
    // Origin 0 counts from the start, 1 from the current position and 2 backwards from the end: 10
    // - 3 = 7.
    EXPECT_EQ(7u, stream.Seek(3, 2));
    // The position just behind the last byte is a valid target.
    EXPECT_EQ(10u, stream.Seek(0, 2));
    EXPECT_EQ(~0u, stream.Seek(11, 0));
    // A refused seek answers all ones and leaves the position where it was.
    EXPECT_EQ(10u, stream.Tell());
    EXPECT_EQ(~0u, stream.Seek(1, 1));
    EXPECT_EQ(5u, stream.Seek(-5, 1));
    EXPECT_EQ(~0u, stream.Seek(-1, 0));
    // Adding the position 5 to INT64_MAX, or subtracting INT64_MIN from the size 10, does not fit
    // in 64 signed bits; both must be refused without moving.
    EXPECT_EQ(~0u, stream.Seek(INT64_MAX, 1));
    EXPECT_EQ(~0u, stream.Seek(INT64_MIN, 2));
    EXPECT_EQ(5u, stream.Tell());
}

TEST(MemoryStream, WriteModeCollectsTheBytesUntilWritingStartsAgain) {
    CMemoryStream stream;
    EXPECT_FALSE(stream.IsOpen());
    // Mode 1 reads from a buffer, and Open is given none.
    EXPECT_FALSE(stream.Open(1));
    EXPECT_EQ(0u, stream.WriteU8(1));
    ASSERT_TRUE(stream.Open(2));
    stream.WriteU32(0x04030201);
    EXPECT_EQ(4u, stream.Tell());
    EXPECT_EQ(4u, stream.GetSize());
    EXPECT_EQ(std::string("\x01\x02\x03\x04"), Written(stream));
    EXPECT_EQ(0u, stream.ReadU8()); // not readable in write mode
    stream.Close();
    // The bytes cannot be fetched after Close, so GetContents has to come first.
    EXPECT_EQ(0u, stream.GetContents().GetSize());
    ASSERT_TRUE(stream.Open(2));
    EXPECT_EQ(0u, stream.GetSize());
}

TEST(MemoryStream, AReadBufferStaysUntilClosed) {
    std::string bytes = "abc";
    CMemoryStream stream = Over(bytes);
    EXPECT_TRUE(stream.IsOpen());
    // An open stream refuses to be opened again in either mode, and the refusal leaves its
    // contents untouched.
    EXPECT_FALSE(stream.OpenBuffer(bytes.data(), 1, 1));
    EXPECT_FALSE(stream.Open(2));
    EXPECT_EQ("abc", Written(stream));
    stream.Close();
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(~0ull, stream.Tell());
    EXPECT_EQ(0u, stream.ReadU8());
    EXPECT_TRUE(stream.IsError());
    // After Close the same object can be attached to another buffer, here one that starts at "b".
    EXPECT_TRUE(stream.OpenBuffer(bytes.data() + 1, 2, 1));
    EXPECT_EQ('b', stream.ReadU8());

    // A null buffer leaves the stream closed, and the given size of 5 is not reported.
    CMemoryStream none(nullptr, 5, 1);
    EXPECT_FALSE(none.IsOpen());
    EXPECT_EQ(0u, none.GetSize());
}

} // namespace
