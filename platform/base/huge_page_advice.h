#pragma once
// Advice that memory be backed by huge pages: where the system brings memory in page by page on first
// touch, a large table costs one fault per 2 MiB instead of one per 4 KiB. Only advice: where no huge pages
// are to be had, ordinary ones serve.
#include <cstddef>

namespace vh {

// The size of a huge page.
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// Advises the whole huge pages inside [data, data + bytes); the range's ends, which share their pages with
// other memory, are left as they are.
void AdviseHugePagesWithin(void* data, std::size_t bytes);

}  // namespace vh
