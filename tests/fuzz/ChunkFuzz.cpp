// The chunk reader over memory and over a file: a file's chunks one after the other,
// each payload read again as chunks (mesh caches nest them). The chunks read, written
// back, must give the bytes they were read from.
#include "FuzzSupport.h"
#include "quellax/core/Chunk.h"
#include "quellax/core/FileStream.h"
#include <cstring>
#include <vector>

namespace {

// The chunks of stream up to the first that does not read, nested ones up to depth.
std::vector<CChunk> ReadChunks(CStream& stream, int depth) {
    std::vector<CChunk> chunks;
    CChunk chunk;
    while (chunk.Read(stream)) {
        if (depth > 0) {
            CMemoryStream payload = chunk.GetPayloadStream();
            ReadChunks(payload, depth - 1);
        }
        chunks.push_back(chunk);
    }
    return chunks;
}

void CheckRewrite(const std::vector<CChunk>& chunks, const u8* data, std::size_t size) {
    CMemoryStream written;
    written.Open(2);
    for (const CChunk& chunk : chunks) chunk.Write(written);
    CByteBuffer bytes = written.GetContents();
    if (bytes.GetSize() > size || (bytes.GetSize() && std::memcmp(bytes.GetData(), data, bytes.GetSize()) != 0))
        FuzzFailure("chunks written back differ from the bytes they were read from");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, std::size_t size) {
    CMemoryStream memory(data, static_cast<u32>(size), 1);
    CheckRewrite(ReadChunks(memory, 3), data, size);

    CFileStream file;
    if (!file.Open(WriteInputFile("chunk", data, size).c_str(), 1)) FuzzFailure("cannot open the input file");
    CheckRewrite(ReadChunks(file, 1), data, size);
    return 0;
}
