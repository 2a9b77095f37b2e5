/*
 * Checks edited rows and turns them into function points, and keeps function records in a table
 * where record n lives in slot n, so storing a high number also creates the free slots below it.
 */
#include "definecore/functions/function_records.h"

#include <new>

namespace vh::definecore {

bool PointsOfRows(const std::vector<PointRow>& rows, std::vector<vh::numerics::FunctionPoint>& points) {
    std::vector<vh::numerics::FunctionPoint> built;
    built.reserve(rows.size());
    for (const PointRow& r : rows) {
        // Written as a negation so that an x that is not a number fails too; x values 0, 1, 1 fail
        // at the third row.
        if (!built.empty() && !(r.x > built.back().x)) return false;
        built.push_back(vh::numerics::FunctionPoint{r.x, r.y, 0});
    }
    points.swap(built);
    return true;
}

int PutFunctionRecord(ProblemTable<FunctionRecord>& table, FunctionRecord record) {
    const int number = record.number;
    if (number < 1 || number > table.MaxSlots()) {
        ReportNotEnoughMemory();
        return 0;
    }
    try {
        if (number > table.Count()) table.Slots().resize(static_cast<std::size_t>(number));
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return 0;
    }
    table.Slot(number) = std::move(record);
    return 1;
}

void DeleteFunctionRecord(ProblemTable<FunctionRecord>& table, int number) {
    table.Delete(number);
}

}  // namespace vh::definecore
