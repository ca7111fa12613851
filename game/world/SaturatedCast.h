#pragma once
// Float-to-integer conversions that are defined for every value. Module powers reach the
// cockpit's gauges unchecked (a Dranth's negative Power reads as a huge unsigned one, and a
// save game may hold any), and a plain cast of a value outside the integer's range is
// undefined behaviour.
#include "quellax/core/Types.h"

// Toward zero, kept inside the range of s32; NaN gives 0.
inline s32 SaturatedS32(f64 value) {
    if (!(value > -2147483648.0)) return value != value ? 0 : -2147483647 - 1;
    if (value >= 2147483647.0) return 2147483647;
    return static_cast<s32>(value);
}

// Toward zero, kept inside 0 to 2^32 - 1; NaN gives 0.
inline u32 SaturatedU32(f64 value) {
    if (!(value > 0.0)) return 0;
    if (value >= 4294967295.0) return 4294967295u;
    return static_cast<u32>(value);
}
