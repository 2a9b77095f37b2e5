#pragma once
// The time-step table of a data file's TIME (or CTIME) keyword line and its rows, as the field CONTOUR
// programs read it when the steps to view are chosen.
#include <cstdint>
#include <vector>

#include "contourcore/fieldtables/field_records.h"
#include "contourcore/problem/result_problem.h"
#include "framework/core/line_input.h"

namespace vh::contourcore {

// `in` stands on the keyword line. A count the rest of the file (of `fileBytes`) cannot hold as rows is
// refused before anything is sized by it; a row without its save flag is saved. False with `in` on the
// line that failed and the table as it was.
bool ReadTimeStepTable(vh::framework::LineInput& in, std::uintmax_t fileBytes,
                       std::vector<TimeStepRecord>& table);

}  // namespace vh::contourcore
