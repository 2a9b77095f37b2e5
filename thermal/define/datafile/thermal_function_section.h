#pragma once
// The rows of one function section of a thermal data file (KFUNCTION, SFUNCTION, BFUNCTION, MFUNCTION),
// read by the data file's reader and by the import of functions from another thermal problem.
#include <string>

#include "definecore/problem/records.h"
#include "framework/document/problem_table.h"

namespace vh::framework {
class FileReader;
}  // namespace vh::framework

namespace vh::thermal {

// Reads the functions of kind 1-4 after the section's keyword line into `table`, emptied first, for a
// section of `count` functions written by a file of `version`. 1; or 0 with the offending line in `line`
// (the table is then part-read: the caller discards it) on a missing or short line, a function number
// outside 1..count, a point count no file holds, a boundary type beyond a byte or a non-finite number.
int ReadThermalFunctionSection(vh::framework::FileReader& file, std::string& line, int kind,
                               vh::framework::ProblemTable<vh::definecore::FunctionRecord>& table, int count,
                               float version);

}  // namespace vh::thermal
