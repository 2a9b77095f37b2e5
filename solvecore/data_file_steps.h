#pragma once
// Reading steps every field solver's data-file reader takes alike; the reader keeps its own messages and
// decides what a refused value means.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/core/finite_values.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/mesh_section_rows.h"
#include "solvecore/solver_records.h"

namespace vh::solvecore {

using vh::framework::AllFinite;

// The title section's lines: title, comments, date and time of the last save.
constexpr int kTitleSectionLines = 4;

// What the solver keeps of line `index` of the title section: the title and comments as far as the
// result files carry them, the date and time as the save stamped them.
std::string TitleSectionText(int index, std::string_view trimmedLine);

// The element of an element row, as read: the reader checks it against its own tables.
SolverElement ElementFromRow(const vh::framework::MeshElementRow& row);

// The unit-flux edge of a boundary row, as read; its mid-side node is found before a run.
SolverEdgeBoundary EdgeBoundaryFromRow(const vh::framework::MeshEdgeBoundaryRow& row);

}  // namespace vh::solvecore
