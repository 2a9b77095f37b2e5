#pragma once
// File/Import/Data File: another data file's mesh, or a file of the older text format, read as a new
// untitled problem.
#include <span>
#include <string>

namespace vh {
class Window;
}

namespace vh::definecore {

// Reads the file as the import type (2 to 5 of OpenProblemFile) into a new problem, which is then
// untitled. 1 when read; 0 after a message (a missing file is named, and a file the product refuses leaves
// the problem as it was; otherwise a new untitled problem stands).
int ImportDataFile(const std::string& path, int type);

// The command: the current tool ends, a modified problem is offered for saving, the open dialog offers
// the filter string's entries (the one used last chosen), and the entry picked gives the import type
// (typeOfEntry[0] for the first entry).
void RunImportCommand(vh::Window* owner, int filterString, std::span<const int> typeOfEntry);

}  // namespace vh::definecore
