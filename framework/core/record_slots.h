#pragma once
// The numbers a data file gives for its records: each is held to its range before it names a record or
// sizes a table, and a table's slots grow only with the records actually read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace vh::framework {

inline bool InRange(long long value, long long low, long long high) {
    return value >= low && value <= high;
}

// Every node slot of an element names no node or one of the first `last`.
inline bool NodesInRange(const std::int32_t (&nodes)[8], long long last) {
    return std::all_of(std::begin(nodes), std::end(nodes), [&](int node) { return InRange(node, 0, last); });
}

// Makes room for record `number` (1..) in a table whose slots grow with the records read.
template <class Record>
Record& SlotFor(std::vector<Record>& slots, int number) {
    if (slots.size() < static_cast<std::size_t>(number)) slots.resize(static_cast<std::size_t>(number));
    return slots[static_cast<std::size_t>(number - 1)];
}

// Empties a table that the section's records will fill. Room is made ahead for a modest count only: the
// slots grow with the records read, so a count the file cannot back claims no memory.
template <class Record>
void StartTable(std::vector<Record>& slots, long long count) {
    std::vector<Record>().swap(slots);
    slots.reserve(static_cast<std::size_t>(std::min<long long>(count, 4096)));
}

}  // namespace vh::framework
