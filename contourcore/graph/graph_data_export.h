#pragma once
// The Graph Data dialog's table of g_graphData as text: its rows as the list shows them, and the lines it
// exports with a delimiter to the clipboard or a file. Items are numbered as the list holds them: 1 to
// rows for the rows, and item 0 before them for the all-data table's row of step times.
#include <string>
#include <vector>

namespace vh {
class Window;
}

namespace vh::contourcore {

// The list's items in order.
std::vector<int> GraphDataItems();

// The column titles, separated by TABs, as the list's heading shows them.
std::string GraphDataHeading();
// An item's row with its columns separated by TABs; empty for an item outside the table.
std::string GraphDataRowText(int item);

// The header line and the lines of the items (every item when items is null), each whole, with the
// delimiter between values (0: none).
std::vector<std::string> GraphDataExportLines(char delimiter, const std::vector<int>* items);

// Writes the lines to the file through a temporary file that replaces it only when complete. 1, or 0
// after a message over owner.
int SaveGraphDataLines(vh::Window* owner, const std::string& path, const std::vector<std::string>& lines);

}  // namespace vh::contourcore
