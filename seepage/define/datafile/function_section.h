#pragma once
// The function sections of the DEFINE data files (KFUNCTION, SFUNCTION, BFUNCTION, MFUNCTION).
#include <string>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/records.h"
#include "framework/document/problem_table.h"

namespace vh::framework {
class FileReader;
class FileWriter;
}  // namespace vh::framework

namespace vh::seepage {

// Reads the `count` slots of one function kind (1-4) after its keyword line into `table`, which it
// replaces. `line` holds the last line read. 1, or 0 on a missing or malformed line, a function number
// outside 1..count or a point count no file holds (the table is then left part-read: the caller discards
// the problem).
int ReadFunctionSection(vh::framework::FileReader& file, std::string& line, int kind,
                        definecore::ProblemTable<definecore::FunctionRecord>& table, int count,
                        float version);

// Writes the keyword line and the used functions of one kind. 1, or 0 after the line writer's message.
int WriteFunctionSection(vh::framework::FileWriter& file, int kind,
                         const definecore::ProblemTable<definecore::FunctionRecord>& table);

}  // namespace vh::seepage
