#pragma once
// Large tables that are filled as soon as they are made. Where the system gives memory out page by page on
// first touch, a table of a million records costs thousands of such faults; asked for huge pages, it costs
// one fault per 2 MiB. Only advice: where none are to be had, ordinary pages serve.
#include <cstddef>
#include <iterator>
#include <vector>

#include "platform/base/huge_page_advice.h"

namespace vh::linalg {

using vh::kHugePageBytes;
// Tables from this size on are worth the advice.
constexpr std::size_t kHugePageTableBytes = std::size_t{4} << 20;

// Advises the whole 2 MiB pages inside [data, data + bytes) as huge pages; nothing for a small range.
void AdviseHugePages(void* data, std::size_t bytes);

// Has the kernel map the whole pages inside [data, data + bytes) in one call, for a range its caller is
// about to fill: one call in place of a fault per page, which costs most where the system runs in a virtual
// machine. Only advice, as above: where the kernel cannot, the pages come on first touch as before.
void PopulatePages(void* data, std::size_t bytes);

// table.assign(count, value), a large table made anew in huge pages. The old contents go first, so the two
// never take memory at once. Throws std::bad_alloc as assign does.
template <class T>
void AssignInHugePages(std::vector<T>& table, std::size_t count, const T& value) {
    if (table.capacity() < count && count * sizeof(T) >= kHugePageTableBytes) {
        std::vector<T>().swap(table);
        table.reserve(count);
        AdviseHugePages(table.data(), count * sizeof(T));
        PopulatePages(table.data(), count * sizeof(T));
    }
    table.assign(count, value);
}

// table.reserve(count), a large table made anew in huge pages when it must grow.
template <class T>
void ReserveInHugePages(std::vector<T>& table, std::size_t count) {
    if (table.capacity() >= count) return;
    if (count * sizeof(T) < kHugePageTableBytes) {
        table.reserve(count);
        return;
    }
    std::vector<T> grown;
    grown.reserve(count);
    AdviseHugePages(grown.data(), count * sizeof(T));
    grown.insert(grown.end(), std::make_move_iterator(table.begin()), std::make_move_iterator(table.end()));
    table.swap(grown);
}

}  // namespace vh::linalg
