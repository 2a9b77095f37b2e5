#pragma once
// Writing the seepage problem as a data file (.wnd).
namespace vh::framework {
class FileWriter;
}  // namespace vh::framework

namespace vh::seepage {

// String ids of the writer's own refusals.
constexpr int kFunctionNumberTooLargeMessage = 1867;  // "%d" node, "%d" function
constexpr int kDataFileLineTooLongMessage = 1868;     // followed by the line

// Writes every section of the current problem through the line writer. 1 when every line was written;
// 0 at the first failed line (the line writer has reported it), or before writing anything after a
// message when the problem holds what the file's fixed columns cannot carry.
int WriteSeepageDataFile(vh::framework::FileWriter& file);

// Checks that every node's function numbers fit the two digits the file gives them. 1, or 0 after a
// message naming the first node and function that do not.
int CheckNodeFunctionNumbersFit();

// Checks that every count and record number is one the readers take back (no count beyond their bound, no
// record numbered too far ahead of the records before it), so that a file saved always reopens. 1, or 0
// after "Numbers too large for the data file." with the line that would carry it.
int CheckRecordNumbersFit();

}  // namespace vh::seepage
