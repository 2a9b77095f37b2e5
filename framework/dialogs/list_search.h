#pragma once
// The search of the KeyIn dialogs for the list row of a record number ("%5d" number, tabs, values).
namespace vh {
class Control;
}

namespace vh::framework {

// The row whose leading number equals number, or -1. Rows are in ascending order of their numbers with
// row k near number k + 1; a row without a readable number ends the search with -1.
int FindListRowByNumber(vh::Control* list, int number);

// 0 when the row's leading number is smaller than number, 1 when equal, 2 when larger; -1 when the row
// does not exist or does not begin with a number.
int CompareRowNumber(vh::Control* list, int number, int row);

}  // namespace vh::framework
