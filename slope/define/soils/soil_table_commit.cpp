/*
 * Builds new soil and line tables from the working copy and swaps them into the problem once both
 * are complete, so a failed allocation leaves the problem as it was.
 */
#include "slope/define/soils/soil_table_commit.h"

#include <new>
#include <utility>

#include "framework/document/problem_table.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

int CommitSoilTable(SlopeProblem& problem, const std::vector<SlopeSoilRecord>& working) {
    std::vector<SlopeSoilRecord> soils;
    std::vector<LineRecord> lines;
    try {
        for (const SlopeSoilRecord& soil : working) {
            if (soil.number == 0) continue;
            soils.push_back(soil);
            // Working soils 1, 2 and 4 become 1, 2 and 3 here. The line is still found by
            // formerNumber because problem.lines keeps its old numbers until the swap.
            const int number = static_cast<int>(soils.size());
            soils.back().number = number;
            LineRecord line;
            if (const LineRecord* former = problem.lines.Find(soil.formerNumber)) line = *former;
            line.number = number;
            lines.push_back(line);
        }
    } catch (const std::bad_alloc&) {
        vh::framework::ReportNotEnoughMemory();
        return 0;
    }
    for (SlopeSoilRecord& soil : soils) soil.formerNumber = 0;
    problem.soils.Slots().swap(soils);
    problem.lines.Slots().swap(lines);
    return 1;
}

}  // namespace vh::slope
