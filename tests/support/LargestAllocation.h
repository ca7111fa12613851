#pragma once
// The largest heap block asked for while one of these lives. Only AddressSanitizer's
// allocator tells a program of each allocation, so elsewhere (the Windows build)
// Available() is false and a test that needs it must skip.
#include <cstddef>
#if defined(__SANITIZE_ADDRESS__)
// From sanitizer/allocator_interface.h, which GCC's runtime comes without.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

class LargestAllocation {
public:
    LargestAllocation() {
        largest_ = 0;
        recording_ = Available();
    }
    ~LargestAllocation() { recording_ = false; }
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    static bool Available() {
#if defined(__SANITIZE_ADDRESS__)
        // Hooks cannot be removed and only a few may be installed: once per process.
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
        return installed;
#else
        return false;
#endif
    }
    std::size_t Bytes() const { return largest_; }

private:
    // Called by the allocator inside malloc: nothing here may allocate.
    static void OnMalloc(const volatile void*, std::size_t size) {
        if (recording_ && size > largest_) largest_ = size;
    }
    static void OnFree(const volatile void*) {}

    static inline volatile bool recording_ = false;
    static inline volatile std::size_t largest_ = 0;
};
