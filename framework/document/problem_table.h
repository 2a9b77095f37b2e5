#pragma once
// The numbered table every problem table is made of: record n lives in slot n (counted from 1), a number
// of 0 marks a free slot, and the count is the number of slots, so a table read back from a file has the
// count it had when it was written. Byte-counted tables (materials, functions) hold at most 255 slots.
#include <cstdint>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace vh::framework {

constexpr int kCannotAccessMemoryMessage = 1085;
constexpr int kNotEnoughMemoryMessage = 1869;

constexpr int kMaxByteCountedSlots = 255;
constexpr int kMaxSlots = std::numeric_limits<std::int32_t>::max();
// A record number typed into an editor or a mesh asked of the region mesher may grow a table this far and
// no further: beyond it the memory would run out long before the user saw why.
constexpr int kMaxGrowableSlots = 10'000'000;

// The drawing file writes record numbers and counts in five-digit fields: the tables it holds (texts,
// sketch lines, circles and arcs) keep at most this many slots and its reader takes no larger number,
// so that a few bytes of file never claim the memory of millions of empty slots.
constexpr int kMaxDrawingRecordNumber = 99'999;

// Shows "Not enough memory available." over the message owner.
void ReportNotEnoughMemory();

template <class Record>
class ProblemTable {
  public:
    ProblemTable() = default;
    explicit ProblemTable(int maxSlots) : maxSlots_(maxSlots) {}

    int Count() const { return static_cast<int>(slots_.size()); }
    int MaxSlots() const { return maxSlots_; }
    bool IsValidNumber(int number) const { return number >= 1 && number <= Count(); }
    bool InUse(int number) const { return IsValidNumber(number) && slots_[number - 1].number != 0; }

    // The record of a number in use, or nullptr: the range-checked access for numbers from outside.
    Record* Find(int number) { return InUse(number) ? &slots_[number - 1] : nullptr; }
    const Record* Find(int number) const { return InUse(number) ? &slots_[number - 1] : nullptr; }

    // Direct access by a number the caller knows to lie in 1..Count().
    Record& Slot(int number) { return slots_[number - 1]; }
    const Record& Slot(int number) const { return slots_[number - 1]; }

    std::vector<Record>& Slots() { return slots_; }
    const std::vector<Record>& Slots() const { return slots_; }

    // The number a record added in the first free slot would get (Count() + 1 when none is free).
    int FirstFreeNumber() const {
        for (int n = 1; n <= Count(); ++n) {
            if (slots_[n - 1].number == 0) return n;
        }
        return Count() + 1;
    }

    // Grows the table by one slot holding the record, numbered Count() + 1. Returns the number, or 0
    // after "Not enough memory available." when the table is full or memory runs out; the table is then
    // unchanged.
    int Append(Record record) { return PutAt(Count() + 1, std::move(record)); }

    // Puts the record into the first free slot, or appends it when none is free.
    int AddInFirstFreeSlot(Record record) { return PutAt(FirstFreeNumber(), std::move(record)); }

    // Clears the record to zeros and cuts off the free slots at the end, so the count becomes the highest
    // number still in use (possibly 0). A number outside the table is ignored.
    void Delete(int number) {
        if (!IsValidNumber(number)) return;
        slots_[number - 1] = Record{};
        TrimFreeTail();
    }

    void TrimFreeTail() {
        while (!slots_.empty() && slots_.back().number == 0) slots_.pop_back();
    }

    // The start of a reader: count free slots replace the table. 1, or 0 when the count is negative or
    // above the table's limit (the table is unchanged; the reader reports the offending line), or 0 after
    // "Not enough memory available.".
    int Reset(long long count) {
        if (count < 0 || count > maxSlots_) return 0;
        try {
            std::vector<Record> fresh(static_cast<std::size_t>(count));
            slots_.swap(fresh);
        } catch (const std::bad_alloc&) {
            ReportNotEnoughMemory();
            return 0;
        }
        return 1;
    }

    // A reader stores a record at the slot of its number. 1, or 0 when the number lies outside 1..Count()
    // (nothing stored).
    int Store(Record record) {
        const int number = static_cast<int>(record.number);
        if (!IsValidNumber(number)) return 0;
        slots_[number - 1] = std::move(record);
        return 1;
    }

    void Clear() { std::vector<Record>().swap(slots_); }
    void Swap(ProblemTable& other) noexcept {
        slots_.swap(other.slots_);
        std::swap(maxSlots_, other.maxSlots_);
    }

    // The same records in the same slots (the limit aside).
    friend bool operator==(const ProblemTable& a, const ProblemTable& b) { return a.slots_ == b.slots_; }

  private:
    int PutAt(int number, Record record) {
        if (number > maxSlots_) {
            ReportNotEnoughMemory();
            return 0;
        }
        record.number = static_cast<decltype(record.number)>(number);
        try {
            if (number > Count())
                slots_.push_back(std::move(record));
            else
                slots_[number - 1] = std::move(record);
        } catch (const std::bad_alloc&) {
            ReportNotEnoughMemory();
            return 0;
        }
        return number;
    }

    std::vector<Record> slots_;
    int maxSlots_ = kMaxSlots;
};

}  // namespace vh::framework
