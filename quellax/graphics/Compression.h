#pragma once
// Raw deflate (RFC 1951: no zlib header, no checksum) between byte buffers.
#include "quellax/core/ByteBuffer.h"

// zlib's window bits for raw deflate streams.
const int kRawDeflateWindowBits = -15;

// Compresses source into target. The target must already have a size (the source's is a
// good guess); it grows by 64 KiB steps while the output does not fit and is cut to the
// bytes produced. An empty source leaves the target as it is.
bool Compress(const CByteBuffer& source, CByteBuffer& target);

// Inflates source into target, whose size is the number of bytes expected; the target is
// never enlarged. True when that many bytes came out, or when the compressed stream ended
// first, in which case the target is cut to the bytes produced. Input that runs out before
// either is damaged and answers false.
bool Uncompress(const CByteBuffer& source, CByteBuffer& target);
