#pragma once
// The working copy a KeyIn editor changes while it is open: record n in slot n - 1, 0 the number of a
// free slot. It is taken from the table when the dialog opens, grows with the rows copied in, and only
// OK writes it back, without the free slots at its end. Where memory runs out the dialog says so and
// nothing changes.
#include <new>
#include <vector>

#include "definecore/problem/framework_names.h"
#include "framework/core/messages.h"
#include "framework/document/problem_table.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

// The table's slots copied; without memory the dialog ends (0) after saying so.
template <class Record>
bool TakeKeyInCopy(vh::Dialog& dialog, const std::vector<Record>& slots, std::vector<Record>& copy) {
    try {
        copy = slots;
        return true;
    } catch (const std::bad_alloc&) {
        vh::framework::ShowResourceMessage(&dialog, kNotEnoughMemoryMessage);
        vh::EndDialog(&dialog, 0);
        return false;
    }
}

// Room for record `number` (1 to kMaxGrowableSlots, checked by the caller).
template <class Record>
bool GrowKeyInCopy(vh::Dialog& dialog, std::vector<Record>& copy, int number) {
    try {
        if (number > static_cast<int>(copy.size())) copy.resize(static_cast<std::size_t>(number));
        return true;
    } catch (const std::bad_alloc&) {
        vh::framework::ShowResourceMessage(&dialog, kNotEnoughMemoryMessage);
        return false;
    }
}

// The selected rows, or all of them, taken off the list. Only a record's number goes: keyed in again
// before OK, the record has its other fields back.
template <class Record>
void DeleteKeyInRows(vh::Control& list, std::vector<Record>& copy, bool all) {
    std::vector<int> rows = list.SelectedRows();
    if (all) {
        rows.clear();
        for (int row = 0; row < list.Count(); ++row) rows.push_back(row);
    }
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int number = static_cast<int>(list.ItemData(*it));
        if (number >= 1 && number <= static_cast<int>(copy.size()))
            copy[static_cast<std::size_t>(number - 1)].number = 0;
        list.DeleteString(*it);
    }
    list.SetSel(-1, false);
}

// The copy, less its free slots at the end, becomes the table's slots; false when memory runs out.
template <class Record>
bool WriteBackKeyInCopy(vh::Dialog& dialog, const std::vector<Record>& copy, std::vector<Record>& slots) {
    std::vector<Record> table;
    try {
        table = copy;
    } catch (const std::bad_alloc&) {
        vh::framework::ShowResourceMessage(&dialog, kNotEnoughMemoryMessage);
        return false;
    }
    while (!table.empty() && table.back().number == 0) table.pop_back();
    slots.swap(table);
    return true;
}

}  // namespace vh::definecore
