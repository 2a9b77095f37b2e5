#include "linalg/uninitialised_block.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdlib>
#include <new>
#include <utility>

#include "linalg/huge_pages.h"

namespace vh::linalg {

UninitialisedBlock::~UninitialisedBlock() {
    Release();
}

UninitialisedBlock::UninitialisedBlock(UninitialisedBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)) {}

UninitialisedBlock& UninitialisedBlock::operator=(UninitialisedBlock&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

void UninitialisedBlock::Reserve(std::size_t count) {
    if (count <= capacity_) return;
    Release();
    // Blocks of a huge page and more are aligned to huge pages and advised as such.
    constexpr std::size_t kHugePage = kHugePageBytes;
    if (count > static_cast<std::size_t>(-1) / sizeof(double) - kHugePage) throw std::bad_alloc();
    std::size_t bytes = count * sizeof(double);
    void* memory = nullptr;
    if (bytes >= kHugePage) {
#ifdef __GLIBC__
        // What the heap holds free (the tables a load or an analysis let go) goes back to the system first:
        // the allocator keeps freed memory of middling blocks mapped, which would count beside the block.
        ::malloc_trim(0);
#endif
        bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        memory = std::aligned_alloc(kHugePage, bytes);
        // Only advice: where the kernel gives no huge pages, ordinary ones serve.
        if (memory != nullptr) {
            AdviseHugePagesWithin(memory, bytes);
            PopulatePages(memory, bytes);
        }
    } else {
        memory = std::malloc(bytes);
    }
    if (memory == nullptr) throw std::bad_alloc();
    data_ = static_cast<double*>(memory);
    capacity_ = bytes / sizeof(double);
}

void UninitialisedBlock::Release() {
    std::free(data_);
    data_ = nullptr;
    capacity_ = 0;
}

}  // namespace vh::linalg
