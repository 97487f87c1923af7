#pragma once

#include <atomic>

// Counts heap allocations made by the current thread while a ScopedAllocationCount lives.
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();
    long count() const;

private:
    long start;
};
