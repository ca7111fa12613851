#pragma once
// Pixels in memory are little-endian words of 2, 3 or 4 bytes at any alignment. On
// little-endian machines (every target of this code) the loads and stores are plain
// unaligned word moves, which the compiler can vectorise.
#include "quellax/core/Types.h"
#include <cstring>

namespace PixelWords {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
inline u32 Load16(const u8* p) {
    u16 v;
    std::memcpy(&v, p, 2);
    return v;
}
inline u32 Load32(const u8* p) {
    u32 v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void Store16(u8* p, u32 v) {
    u16 w = u16(v);
    std::memcpy(p, &w, 2);
}
inline void Store32(u8* p, u32 v) { std::memcpy(p, &v, 4); }
#else
inline u32 Load16(const u8* p) { return p[0] | (u32(p[1]) << 8); }
inline u32 Load32(const u8* p) { return p[0] | (u32(p[1]) << 8) | (u32(p[2]) << 16) | (u32(p[3]) << 24); }
inline void Store16(u8* p, u32 v) {
    p[0] = u8(v);
    p[1] = u8(v >> 8);
}
inline void Store32(u8* p, u32 v) {
    p[0] = u8(v);
    p[1] = u8(v >> 8);
    p[2] = u8(v >> 16);
    p[3] = u8(v >> 24);
}
#endif
inline u32 Load24(const u8* p) { return p[0] | (u32(p[1]) << 8) | (u32(p[2]) << 16); }
inline void Store24(u8* p, u32 v) {
    p[0] = u8(v);
    p[1] = u8(v >> 8);
    p[2] = u8(v >> 16);
}

} // namespace PixelWords
