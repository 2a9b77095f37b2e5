/*
 * Reads the step count from the keyword line, then one row for each step into a local vector. That
 * vector is swapped into the caller's table only after the last row has parsed.
 */
#include "contourcore/timeincrements/time_step_table.h"

#include <new>

#include "contourcore/fieldtables/field_records.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/mesh_section_rows.h"

namespace vh::contourcore {

bool ReadTimeStepTable(vh::framework::LineInput& in, std::uintmax_t fileBytes,
                       std::vector<TimeStepRecord>& table) {
    const char* line = in.Line();
    while (*line == ' ' || *line == '\t') ++line;
    long long count = 0;
    // The bound is two bytes a row: with a fileBytes of 100, a count of 50 goes on and 51 is
    // refused.
    if (!vh::framework::ScanKeywordCount(line, count) || count < 0 ||
        static_cast<std::uintmax_t>(count) > fileBytes / 2) {
        return false;
    }
    std::vector<TimeStepRecord> steps;
    try {
        steps.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (TimeStepRecord& step : steps) {
        vh::framework::MeshTimeRow row;
        row.save = 1;
        if (in.Next() != 1 || vh::framework::ParseMeshTimeRow(in.Line(), row) < 3) return false;
        step.increment = row.increment;
        step.elapsedTime = row.elapsedTime;
        // Only 1 counts as saved; a flag of 2 is stored as 0.
        step.save = row.save == 1 ? 1 : 0;
    }
    table.swap(steps);
    return true;
}

}  // namespace vh::contourcore
