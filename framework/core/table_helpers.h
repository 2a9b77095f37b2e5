#pragma once
// Growing, copying and replacing the program's record tables. A table is a vector of records plus the
// count the program keeps beside it; growth is zero-filled, and running out of memory is reported with
// the program's message instead of escaping as an exception.
#include <new>
#include <stdexcept>
#include <vector>

namespace vh::framework {

// Shows the program's "Not enough memory available." to the message owner; returns 0.
int ReportTableOutOfMemory();

// Resizes the table to count records (one record when count <= 0), zero-filling growth, and stores
// count. 1 on success; 0 (reported) leaves table and count unchanged.
template <class Record>
int ResizeGlobalArray(std::vector<Record>& table, int newCount, int& count) {
    try {
        table.resize(newCount > 0 ? static_cast<std::size_t>(newCount) : 1);
    } catch (const std::bad_alloc&) {
        return ReportTableOutOfMemory();
    } catch (const std::length_error&) {
        return ReportTableOutOfMemory();
    }
    count = newCount;
    return 1;
}

// Copies the first count records of source into an empty target. 0 when count is negative, larger
// than the source, or the target is not empty; 1 at once for count 0.
template <class Record>
int DuplicateGlobalArray(const std::vector<Record>& source, int count, std::vector<Record>& target,
                         int& targetCount) {
    if (count < 0 || !target.empty() || targetCount != 0) return 0;
    if (count == 0) return 1;
    if (static_cast<std::size_t>(count) > source.size()) return 0;
    try {
        target.assign(source.begin(), source.begin() + count);
    } catch (const std::bad_alloc&) {
        target.clear();
        return ReportTableOutOfMemory();
    }
    targetCount = count;
    return 1;
}

// Commits a rebuilt table: the new table and count take the old one's place, the new pair is cleared.
template <class Record>
void ReplaceGlobalArray(std::vector<Record>& table, int& count, std::vector<Record>& newTable,
                        int& newCount) {
    table = std::move(newTable);
    count = newCount;
    newTable.clear();
    newCount = 0;
}

}  // namespace vh::framework
