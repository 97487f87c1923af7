#pragma once

#include <cstddef>

// Bytes currently allocated on the heap by this program.
std::size_t liveHeapBytes();
