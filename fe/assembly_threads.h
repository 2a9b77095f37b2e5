#pragma once
// How the assemblies share the work of the element matrices among threads.
#include <algorithm>
#include <cstddef>

namespace vh::fe::assembly {

// Elements are worked out on threads only in meshes of this many and more: below, starting the threads
// costs about what they save.
constexpr int kConcurrentElements = 8192;
// With the calling thread adding the matrices to the system, seven keep a machine of eight cores busy.
constexpr int kMostThreads = 7;

// Elements worked out at once by one thread, whose matrices of `terms` doubles each take about a quarter
// of a megabyte: 512 of order 8.
constexpr int ElementsPerRange(std::size_t terms) {
    return static_cast<int>(std::max<std::size_t>(32768 / std::max<std::size_t>(terms, 1), 1));
}

}  // namespace vh::fe::assembly
