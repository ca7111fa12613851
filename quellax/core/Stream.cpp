/*
 * Builds the typed reads and writes on two calls, ReadBytes and WriteBytes. Numbers are put
 * together byte by byte, so the stored layout does not depend on the byte order of the machine.
 * The text readers loop on ReadU8 until a delimiter comes or ReadBytes has set error_.
 * Length-prefixed strings first check the stored length against Remaining, so a stream that keeps
 * the default GetSize and Tell, which answer 0, refuses every length but 0.
 */
#include "Stream.h"
#include "Log.h"
#include <cstring>

bool CStream::Open(const char*, u32) { return false; }
void CStream::Close() { open_ = false; }
bool CStream::IsError() { return error_; }
bool CStream::Flush() { return false; }
bool CStream::IsOpen() { return false; }
u64 CStream::GetSize() { return 0; }

u8 CStream::ReadU8() {
    u8 value = 0;
    return ReadBytes(&value, 1) == 1 ? value : 0;
}

u16 CStream::ReadU16() {
    u8 b[2];
    if (ReadBytes(b, 2) != 2) return 0;
    return static_cast<u16>(b[0] | (b[1] << 8));
}

u32 CStream::ReadU32() {
    u8 b[4];
    if (ReadBytes(b, 4) != 4) return 0;
    // The casts keep the top byte out of the sign bit of an int. The bytes 01 02 00 00 read as
    // 513.
    return u32(b[0]) | (u32(b[1]) << 8) | (u32(b[2]) << 16) | (u32(b[3]) << 24);
}

s32 CStream::ReadS32() { return static_cast<s32>(ReadU32()); }

f32 CStream::ReadFloat() {
    u32 bits = ReadU32();
    f32 value;
    // Copies the bit pattern, where a pointer cast would break the aliasing rules. After a short
    // read the bits are 0, which is 0.0.
    std::memcpy(&value, &bits, 4);
    return value;
}

bool CStream::ReadLine(std::string& line) {
    line.clear();
    for (;;) {
        u8 c = ReadU8();
        // Only error_ ends the loop at the end of the stream, so ReadBytes must set it on a short
        // read; ReadU8 alone would go on giving zero bytes. A last line without LF is still
        // delivered.
        if (error_) return !line.empty();
        if (c == 10) return true;
        if (c != 13) line += static_cast<char>(c);
    }
}

u32 CStream::ReadDelimited(char* buffer, u32 size, Delimiter delimiter) {
    // Without room for the terminator nothing is read or written.
    if (size == 0) return 0;
    u32 stored = 0;
    for (;;) {
        u8 c = ReadU8();
        // Tested after the read: with size 4 the text "abcdef" stores "abc", takes the 'd' from
        // the stream and answers 4.
        if (error_ || stored == size - 1) break;
        if (delimiter == Delimiter::Zero) {
            if (c == 0) break;
        } else {
            if (c == 10 || (delimiter == Delimiter::Token && c == ';')) break;
            if (c == 13) continue;
        }
        buffer[stored++] = static_cast<char>(c);
    }
    buffer[stored] = '\0';
    return stored + 1;
}

bool CStream::ReadLineBuffer(char* buffer, u32 size) {
    ReadDelimited(buffer, size, Delimiter::Line);
    return true;
}

u32 CStream::ReadToken(char* buffer, u32 size) { return ReadDelimited(buffer, size, Delimiter::Token); }

u32 CStream::ReadCString(char* buffer, u32 size) { return ReadDelimited(buffer, size, Delimiter::Zero); }

u64 CStream::Remaining() {
    u64 size = GetSize(), position = Tell();
    // A position beyond the end gives 0, where the unsigned difference would wrap to a huge count.
    return position <= size ? size - position : 0;
}

bool CStream::CanDeliver(u64 bytes, const char* reader) {
    u64 left = Remaining();
    if (bytes <= left) return true;
    error_ = true;
    // Lengths are u32 counts (of 16-bit units at most), so the texts are shown saturated.
    const u64 most = ~u32(0);
    // A damaged or cut file: its reader answers false and decides what that means.
    LogWarning("%s stored length of %u bytes, only %u left", reader, static_cast<u32>(bytes < most ? bytes : most),
             static_cast<u32>(left < most ? left : most));
    return false;
}

u32 CStream::BoundLength(u32 length, u32 unitSize, const char* reader) {
    // Multiplied in 64 bits: 0x80000000 units of 2 bytes would wrap to 0 in 32 bits and pass the
    // check.
    if (CanDeliver(u64(length) * unitSize, reader)) return length;
    // Rounded down to whole units: 7 bytes left hold 3 units of 2 bytes.
    return static_cast<u32>(Remaining() / unitSize);
}

u32 CStream::ReadString(std::string& text) {
    text.clear();
    u32 length = ReadU32();
    if (error_ || length == 0) return 0;
    u32 count = BoundLength(length, 1, "CStream::ReadString");
    text.resize(count);
    u32 got = count ? ReadBytes(&text[0], count) : 0;
    text.resize(got);
    // The full read of the shortened count clears the flag that CanDeliver set, so it is set again
    // for the caller.
    if (count < length) error_ = true;
    return got;
}

std::string CStream::GetString() {
    std::string text;
    ReadString(text);
    return text;
}

u32 CStream::ReadWString(std::wstring& text) {
    text.clear();
    u32 length = ReadU32();
    if (error_ || length == 0) return 0;
    u32 count = BoundLength(length, 2, "CStream::ReadWString");
    text.reserve(count);
    for (u32 i = 0; i < count; ++i) {
        u16 unit = ReadU16();
        if (error_) break;
        text += static_cast<wchar_t>(unit);
    }
    // Set again for the same reason as in ReadString, here after the single ReadU16 calls.
    if (count < length) error_ = true;
    return static_cast<u32>(text.size());
}

std::wstring CStream::GetWString() {
    std::wstring text;
    ReadWString(text);
    return text;
}

u32 CStream::WriteU8(u8 value) { return WriteBytes(&value, 1); }

u32 CStream::WriteU16(u16 value) {
    const u8 b[2] = {static_cast<u8>(value), static_cast<u8>(value >> 8)};
    return WriteBytes(b, 2);
}

u32 CStream::WriteU32(u32 value) {
    const u8 b[4] = {static_cast<u8>(value), static_cast<u8>(value >> 8), static_cast<u8>(value >> 16),
                     static_cast<u8>(value >> 24)};
    return WriteBytes(b, 4);
}

u32 CStream::WriteS32(s32 value) { return WriteU32(static_cast<u32>(value)); }

u32 CStream::WriteFloat(f32 value) {
    u32 bits;
    std::memcpy(&bits, &value, 4);
    return WriteU32(bits);
}

u32 CStream::WriteBytes(const void*, u32) { return 0; }

u32 CStream::WriteLine(const std::string& line) {
    u32 written = line.empty() ? 0 : WriteBytes(line.data(), static_cast<u32>(line.size()));
    return written + WriteBytes("\r\n", 2);
}

u32 CStream::WriteLineText(const char* line) { return WriteLine(line); }

u32 CStream::WriteToken(const char* text) {
    // The text must hold no ';' or LF, as ReadToken would end the token there.
    u32 length = static_cast<u32>(std::strlen(text));
    u32 written = length ? WriteBytes(text, length) : 0;
    return written + WriteU8(';');
}

u32 CStream::WriteString(const std::string& text) {
    // The 4 length bytes count in the answer: "abc" gives 7, an empty text 4.
    u32 written = WriteU32(static_cast<u32>(text.size()));
    return written + (text.empty() ? 0 : WriteBytes(text.data(), static_cast<u32>(text.size())));
}

u32 CStream::WriteCString(const char* text) {
    u32 length = static_cast<u32>(std::strlen(text));
    u32 written = length ? WriteBytes(text, length) : 0;
    return written + WriteU8(0);
}

u32 CStream::Seek(s64, u32) { return 0; }
u64 CStream::Tell() { return 0; }
