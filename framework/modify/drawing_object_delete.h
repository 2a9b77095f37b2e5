#pragma once
// Deleting the selected drawing objects of Modify Objects. The mesh side's delete calls these at their
// places in its order: the pictures first, the other drawing objects after the nodes and elements.
#include "framework/document/problem_table.h"

namespace vh::framework {

// Clears every selected record in use that the test accepts, then cuts off the free slots at the end.
template <class Record, class Accept>
bool DeleteSelectedRecords(ProblemTable<Record>& table, Accept accept) {
    bool any = false;
    for (Record& record : table.Slots()) {
        if (record.number == 0 || !record.selected || !accept(record)) continue;
        record = Record{};
        any = true;
    }
    table.TrimFreeTail();
    return any;
}

template <class Record>
bool DeleteSelectedRecords(ProblemTable<Record>& table) {
    return DeleteSelectedRecords(table, [](const Record&) { return true; });
}

// Every shown, selected picture leaves the list. True when any did.
bool DeleteSelectedPictures();

// Every selected sketch line, circle, arc and text label is cleared and its table shortened past its free
// slots at the end, then the program's own objects that go with them; selected axes are removed. True
// when anything was.
bool DeleteSelectedDrawingObjects();

}  // namespace vh::framework
