#pragma once
// Base of the graphics objects that one module creates and another deletes: an image
// loaded by the program is converted and freed by the renderer library and the other way
// round. Each module has its own C runtime heap, so these objects, and the pixel and
// palette blocks they own, come from the process-wide global heap instead.
//
// The allocation functions do not throw: a failed `new` yields a null pointer.
#include "quellax/core/Platform.h"
#include <cstddef>

struct CGlobalHeapObject {
    static void* operator new(std::size_t bytes) noexcept { return Platform::GlobalHeapAlloc(bytes); }
    static void* operator new[](std::size_t bytes) noexcept { return Platform::GlobalHeapAlloc(bytes); }
    static void operator delete(void* block) noexcept { Platform::GlobalHeapFree(block); }
    static void operator delete[](void* block) noexcept { Platform::GlobalHeapFree(block); }
};
