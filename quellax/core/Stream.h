#pragma once
// Byte streams: the vocabulary of every file the program reads and writes.
//
// On one pure operation (ReadBytes) and one overridable one (WriteBytes) the base class
// builds typed little-endian values, text lines, tokens, zero-terminated strings and
// u32-length-prefixed strings. A read that delivers fewer bytes than asked sets the error
// flag; the next full read clears it, so callers test IsError after a group of values.
#include "Types.h"
#include <string>

class CStream {
public:
    virtual ~CStream() = default;

    // Modes: 1 read, 2 write a new file, 3 read and write an existing file, 4 append.
    virtual bool Open(const char* name, u32 mode);
    virtual void Close();
    virtual bool IsError();
    virtual bool Flush();
    virtual bool IsOpen();
    virtual u64 GetSize();

    // Each answers 0 (0.0) unless all of its bytes arrived.
    virtual u8 ReadU8();
    virtual u16 ReadU16();
    virtual s32 ReadS32();
    virtual u32 ReadU32();
    virtual f32 ReadFloat();
    // The number of bytes delivered.
    virtual u32 ReadBytes(void* dst, u32 count) = 0;

    // A line up to LF, CR dropped wherever it stands. False only at the end of the
    // stream with nothing read.
    virtual bool ReadLine(std::string& line);
    // At most size - 1 characters and a terminator. The byte found when the buffer is
    // full is consumed and lost. True also at the end of the stream.
    virtual bool ReadLineBuffer(char* buffer, u32 size);
    // As ReadLineBuffer, a ';' also ending the token; answers the characters stored + 1.
    virtual u32 ReadToken(char* buffer, u32 size);
    // u32 length, then that many bytes. A length beyond what the stream can still
    // deliver keeps what there is, sets the error flag and logs. Answers the characters
    // read.
    virtual u32 ReadString(std::string& text);
    virtual std::string GetString();
    // Up to a zero byte (CR and LF are kept); answers the characters stored + 1.
    virtual u32 ReadCString(char* buffer, u32 size);
    // As ReadString in 16-bit units.
    virtual u32 ReadWString(std::wstring& text);
    virtual std::wstring GetWString();

    // Every write answers the bytes written.
    virtual u32 WriteU8(u8 value);
    virtual u32 WriteU16(u16 value);
    virtual u32 WriteU32(u32 value);
    virtual u32 WriteS32(s32 value);
    virtual u32 WriteFloat(f32 value);
    virtual u32 WriteBytes(const void* src, u32 count);
    // The text, then CR LF.
    virtual u32 WriteLine(const std::string& line);
    virtual u32 WriteLineText(const char* line);
    // The text, then ';'.
    virtual u32 WriteToken(const char* text);
    // u32 length, then the bytes, no terminator.
    virtual u32 WriteString(const std::string& text);
    // The text, then a zero byte.
    virtual u32 WriteCString(const char* text);

    // origin 0 start, 1 current position, 2 end; answers the new position, all ones when
    // it fails.
    virtual u32 Seek(s64 offset, u32 origin);
    virtual u64 Tell();

    // The bytes a read can still deliver.
    u64 Remaining();
    // Whether the stream can still deliver bytes; when not, the error flag is set and
    // reader's log line names the stored length that does not fit. For lengths read from
    // files, before anything is allocated for them.
    bool CanDeliver(u64 bytes, const char* reader);

protected:
    // The units of unitSize bytes of a stored length the stream can deliver (see
    // CanDeliver).
    u32 BoundLength(u32 length, u32 unitSize, const char* reader);

    bool open_ = false;
    bool error_ = false;
    u32 mode_ = 0;

private:
    enum class Delimiter { Line, Token, Zero };
    u32 ReadDelimited(char* buffer, u32 size, Delimiter delimiter);
};
