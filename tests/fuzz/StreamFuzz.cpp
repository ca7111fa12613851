// The stream primitives every file format is built from, over memory and over a file.
// The input is both the stream's bytes and its script: each step reads one byte from
// the stream that picks the next read, so the fuzzer steers the sequence of reads
// through the same bytes those reads consume.
#include "FuzzSupport.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/MemoryStream.h"
#include <string>

namespace {

void ReadScripted(CStream& stream) {
    char buffer[16];
    std::string text;
    std::wstring wide;
    // Every step consumes at least its selector byte, so the walk ends.
    while (stream.Remaining() > 0) {
        switch (stream.ReadU8() % 13) {
        case 0: stream.ReadU16(); break;
        case 1: stream.ReadU32(); break;
        case 2: stream.ReadFloat(); break;
        case 3: stream.ReadLine(text); break;
        case 4: stream.ReadLineBuffer(buffer, sizeof buffer); break;
        case 5: stream.ReadToken(buffer, sizeof buffer); break;
        case 6: stream.ReadCString(buffer, sizeof buffer); break;
        case 7: stream.ReadString(text); break;
        case 8: stream.GetWString(); break;
        case 9: stream.ReadWString(wide); break;
        case 10: stream.GetString(); break;
        case 11: {
            // Forward only, so that the walk still ends.
            const u8 distance = stream.ReadU8();
            stream.Seek(distance, 1);
            break;
        }
        case 12: stream.ReadBytes(buffer, stream.ReadU8() % sizeof buffer); break;
        }
        stream.IsError();
    }
}

// Each line reader on its own, to the end of the stream: the cases where the buffer
// fills, the line ends with CR and the stream ends within a line.
void ReadLines(const u8* data, u32 size) {
    char buffer[8];
    std::string line;
    CMemoryStream lines(data, size, 1);
    while (lines.ReadLine(line)) {}
    CMemoryStream buffered(data, size, 1);
    while (buffered.Remaining() > 0) buffered.ReadLineBuffer(buffer, sizeof buffer);
    CMemoryStream tokens(data, size, 1);
    while (tokens.Remaining() > 0) tokens.ReadToken(buffer, sizeof buffer);
    CMemoryStream strings(data, size, 1);
    while (strings.Remaining() > 0) strings.ReadCString(buffer, sizeof buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, std::size_t size) {
    const u32 length = static_cast<u32>(size);
    CMemoryStream memory(data, length, 1);
    ReadScripted(memory);
    ReadLines(data, length);

    CFileStream file;
    if (!file.Open(WriteInputFile("stream", data, size).c_str(), 1)) FuzzFailure("cannot open the input file");
    ReadScripted(file);
    return 0;
}
