#pragma once
// The numbers a seepage file gives for its records: each is held to its range before it names a record or
// sizes a table, and a table's slots grow only with the records actually read.
#include <cstddef>
#include <vector>

namespace vh::seepage {

inline bool InRange(long long value, long long low, long long high) {
    return value >= low && value <= high;
}

// Makes room for record `number` (1..) in a table whose slots grow with the records read.
template <class Record>
Record& SlotFor(std::vector<Record>& slots, int number) {
    if (slots.size() < static_cast<std::size_t>(number)) slots.resize(static_cast<std::size_t>(number));
    return slots[static_cast<std::size_t>(number - 1)];
}

}  // namespace vh::seepage
