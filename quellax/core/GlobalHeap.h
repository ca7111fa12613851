#pragma once
// A stateless allocator over the process-wide global heap. Containers that one module
// fills and another module reads or changes (the service map, the event queue) use it,
// so their nodes never belong to one module's heap.
#include "Platform.h"
#include <cstddef>
#include <new>

template <typename T>
struct GlobalHeapAllocator {
    typedef T value_type;

    GlobalHeapAllocator() noexcept = default;
    template <typename U>
    GlobalHeapAllocator(const GlobalHeapAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        void* block = Platform::GlobalHeapAlloc(count * sizeof(T));
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) noexcept { Platform::GlobalHeapFree(block); }

    template <typename U>
    bool operator==(const GlobalHeapAllocator<U>&) const noexcept { return true; }
    template <typename U>
    bool operator!=(const GlobalHeapAllocator<U>&) const noexcept { return false; }
};
