#pragma once
// A function stored into or removed from its table. The new record is built whole before the table is
// touched, so a failure leaves the stored function as it was.
#include <vector>

#include "definecore/functions/function_editor_state.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/records.h"
#include "framework/document/problem_table.h"

namespace vh::definecore {

// The points of the rows as a record holds them (x, y as shown, no slope). False when x does not rise
// from row to row.
bool PointsOfRows(const std::vector<PointRow>& rows, std::vector<vh::numerics::FunctionPoint>& points);

// Puts the record into the slot of its number, growing the table to that many slots. 1, or 0 after "Not
// enough memory available." (a number the table cannot hold, or memory) with the table unchanged.
int PutFunctionRecord(ProblemTable<FunctionRecord>& table, FunctionRecord record);

// The slot of the number freed and the free slots at the end cut off.
void DeleteFunctionRecord(ProblemTable<FunctionRecord>& table, int number);

}  // namespace vh::definecore
