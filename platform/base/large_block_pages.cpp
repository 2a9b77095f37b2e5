// A program that links this file asks the kernel to back its large blocks (the tables of a mesh of a
// million nodes, a page's drawing) with huge pages. Each 4 KB page is otherwise faulted in on its first
// touch, and on a virtual machine those faults took as much time as reading the files the tables hold.
// Only blocks of several megabytes are marked; every block still comes from and goes back to malloc, so
// the library's operator delete frees it as ever.
#include <cstdlib>
#include <new>

#include "platform/base/huge_page_advice.h"

// The sanitizers keep their own allocators and would take a block from malloc freed by delete for a fault.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

namespace {

constexpr std::size_t kMarkedBlock = 4 * vh::kHugePageBytes;

void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) return nullptr;
    if (size >= kMarkedBlock) vh::AdviseHugePagesWithin(block, size);
    return block;
}

void* AllocateOrThrow(std::size_t size) {
    for (;;) {
        if (void* block = Allocate(size)) return block;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

}  // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}

void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return AllocateOrThrow(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return AllocateOrThrow(size);
    } catch (...) {
        return nullptr;
    }
}

#endif
