/*
 * Packs and unpacks byte buffers with zlib's raw deflate format. Compress feeds the whole source
 * at once and enlarges the target as needed, while Uncompress treats the target's size as a fixed
 * limit. Both find their place in the buffers from zlib's running totals and end the zlib stream
 * on each path after a successful init.
 */
#include "Compression.h"
#include "quellax/core/Log.h"
#include <zlib.h>
#include <algorithm>

namespace {

const int kMemoryLevel = 8;
const u32 kGrowStep = 0x10000;
const u32 kInflateInputStep = 0x10000;

} // namespace

bool Compress(const CByteBuffer& source, CByteBuffer& target) {
    if (source.GetSize() == 0) return true;
    z_stream z = {};
    int result = deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawDeflateWindowBits, kMemoryLevel,
                              Z_DEFAULT_STRATEGY);
    if (result != Z_OK) {
        Log("deflateInit error %d", result);
        return false;
    }
    // The whole source in one go, into whatever room the target has.
    z.next_in = source.GetData();
    z.avail_in = source.GetSize();
    z.next_out = target.GetData();
    z.avail_out = target.GetSize();
    // Stops when the input is used up or the target is full. Input left over in the second case is
    // taken by the finishing loop below, which makes room first.
    while (z.avail_in > 0 && z.avail_out > 0) {
        result = deflate(&z, Z_NO_FLUSH);
        if (result != Z_OK) {
            Log("deflate error %d", result);
            deflateEnd(&z);
            return false;
        }
    }
    for (;;) {
        if (z.avail_out == 0) {
            const u32 produced = static_cast<u32>(z.total_out);
            // Truncate is used to enlarge here. A full target of 1000 bytes becomes 66536, and
            // output goes on at offset 1000 with 65536 bytes free; the pointer is fetched anew
            // from the resized buffer.
            if (!target.Truncate(target.GetSize() + kGrowStep)) {
                Log("deflate2 error %d", Z_MEM_ERROR);
                deflateEnd(&z);
                return false;
            }
            z.next_out = target.GetData(produced);
            z.avail_out = target.GetSize() - produced;
        }
        result = deflate(&z, Z_FINISH);
        // With Z_FINISH, Z_OK means that the output space ran out before the stream was complete,
        // so the loop goes round to grow the target again.
        if (result == Z_STREAM_END) break;
        if (result != Z_OK) {
            Log("deflate2 error %d", result);
            deflateEnd(&z);
            return false;
        }
    }
    const u32 produced = static_cast<u32>(z.total_out);
    result = deflateEnd(&z);
    if (result != Z_OK) {
        Log("deflateEnd error %d", result);
        return false;
    }
    target.Truncate(produced);
    return true;
}

bool Uncompress(const CByteBuffer& source, CByteBuffer& target) {
    z_stream z = {};
    int result = inflateInit2(&z, kRawDeflateWindowBits);
    if (result != Z_OK) {
        Log("inflateInit error %d", result);
        return false;
    }
    const u32 expected = target.GetSize();
    const u32 available = source.GetSize();
    bool ended = false;
    // Each round recomputes the pointers from the totals and offers at most 64 KiB of input:
    // 150000 bytes go in as 65536, 65536 and 18928. Reaching the expected size ends the loop even
    // if the stream's end mark has not been read.
    while (z.total_out < expected && z.total_in < available) {
        const u32 consumed = static_cast<u32>(z.total_in), produced = static_cast<u32>(z.total_out);
        z.next_in = source.GetData(consumed);
        z.avail_in = std::min(kInflateInputStep, available - consumed);
        z.next_out = target.GetData(produced);
        z.avail_out = expected - produced;
        result = inflate(&z, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            ended = true;
            break;
        }
        if (result != Z_OK) {
            Log("inflate error %d", result);
            inflateEnd(&z);
            return false;
        }
    }
    const u32 produced = static_cast<u32>(z.total_out);
    result = inflateEnd(&z);
    if (result != Z_OK) {
        Log("inflateEnd error %d", result);
        return false;
    }
    if (ended) {
        target.Truncate(produced);
        return true;
    }
    if (produced < expected) {
        // The input ran out in the middle of the stream.
        Log("inflate error %d", Z_BUF_ERROR);
        return false;
    }
    return true;
}
