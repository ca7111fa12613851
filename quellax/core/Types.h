#pragma once
// Fixed-width integer names used throughout the framework.
#include <cstdint>

typedef std::uint8_t u8;
typedef std::uint16_t u16;
typedef std::uint32_t u32;
typedef std::uint64_t u64;
typedef std::int8_t s8;
typedef std::int16_t s16;
typedef std::int32_t s32;
typedef std::int64_t s64;
typedef float f32;
typedef double f64;

// An unsigned word that can carry a pointer: event parameters hold state and listener
// pointers. On the product (32-bit x86) it is a u32; the 64-bit Windows test build widens it.
typedef std::uintptr_t uptr;
