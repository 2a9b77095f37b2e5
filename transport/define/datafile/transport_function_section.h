#pragma once
// The rows of one function section of a transport data file (DFUNCTION, SFUNCTION, BFUNCTION), read by
// the data file's reader and by Import Functions.
#include <string>

#include "definecore/opensave/function_import.h"
#include "definecore/problem/records.h"
#include "framework/document/problem_table.h"

namespace vh::framework {
class FileReader;
}  // namespace vh::framework

namespace vh::transport {

constexpr int kImportedFunctionNumberTooLargeMessage = 1874;  // followed by the function refused

// Reads the functions of kind 1-3 after the section's keyword line into `table`, emptied first, for a
// section of `count` functions written by a file of `version`. 1; or 0 with the offending line in `line`
// (the table is then part-read: the caller discards it) on a missing or short line, a function number out
// of order or outside 1..count, a point count no file holds, a boundary kind no function has, two points
// at one x or a non-finite number.
int ReadTransportFunctionSection(vh::framework::FileReader& file, std::string& line, int kind,
                                 vh::framework::ProblemTable<vh::definecore::FunctionRecord>& table,
                                 int count, float version);

// The function sections as Import Functions reads them: a boundary function is numbered no higher than a
// node row holds.
vh::definecore::FunctionSectionReader TransportFunctionSections();

}  // namespace vh::transport
