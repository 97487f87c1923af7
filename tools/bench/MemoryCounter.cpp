/*
 * Replaces the global new and delete so every heap allocation goes through malloc. Each allocation
 * adds its usable size to an atomic counter, and each release subtracts it again. Counting usable
 * rather than requested size makes the two amounts match exactly.
 */
#include "MemoryCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace
{
std::atomic<std::size_t> live { 0 };

void* allocate (std::size_t size)
{
    // A zero-byte request still gets a distinct non-null pointer, as operator new requires.
    void* p = std::malloc (size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    live += malloc_usable_size (p);
    return p;
}

void release (void* p)
{
    if (p == nullptr)
        return;
    live -= malloc_usable_size (p);
    std::free (p);
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }

std::size_t liveHeapBytes() { return live.load(); }
