#pragma once
// Room for the records of a data file's large tables (nodes, elements). A section's count is outside input:
// room for the whole table is made at once only when the file is large enough to hold that many lines, so
// that what is reserved stays in proportion to the file; otherwise the table grows as its records come.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "linalg/huge_pages.h"

namespace vh::solvecore {

// The fewest bytes a line of `fields` fields takes: a character each and the line end.
constexpr std::uint64_t LeastLineBytes(int fields) {
    return static_cast<std::uint64_t>(fields) + 1;
}

// Room for the next record of a table its section says holds `count`: grown as records come, twice what
// was read each time, so that a count no line backs costs nothing, but never beyond the count, so that the
// last growth leaves no slack.
template <class Record>
void GrowTowards(std::vector<Record>& table, long long count) {
    if (table.size() < table.capacity()) return;
    const std::size_t doubled = std::max<std::size_t>(2 * table.size(), 1024);
    vh::linalg::ReserveInHugePages(table, std::min(doubled, static_cast<std::size_t>(std::max(count, 1LL))));
}

// Room for the whole table at once when the file is large enough to hold `count` records of at least
// `leastLineBytes` each: then the table is written once instead of being copied at each growth. A count the
// file cannot hold is grown towards as records come.
template <class Record>
void ReserveForCount(std::vector<Record>& table, long long count, std::uint64_t leastLineBytes,
                     std::uint64_t fileBytes) {
    if (count > 0 && static_cast<std::uint64_t>(count) * leastLineBytes <= fileBytes)
        vh::linalg::ReserveInHugePages(table, static_cast<std::size_t>(count));
}

}  // namespace vh::solvecore
