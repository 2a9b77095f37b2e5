#pragma once
// The display's readers of the solver's per-step result files (layouts in result_file_layouts.h). Every
// number that becomes an index is checked against the table it indexes; a file that cannot be taken
// leaves its failing line for the caller's message.
#include <span>
#include <string>
#include <vector>

#include "framework/core/step_result_input.h"
#include "seepage/files/result_file_layouts.h"

namespace vh::seepage {

using ResultFileRead = vh::framework::ResultFileRead;

// One result file read line by line: the rows after the header's rule.
using SeepageResultInput = vh::framework::StepResultInput;

// The head file of a step: the elapsed time and, per node slot (node number - 1), the total head and the
// nodal flux. The file must be a head file by its column titles and hold one row for each node of the
// table, in any order, with finite values; anything else is refused with its line.
struct SeepageHeadValues {
    float elapsedTime = 0;
    std::vector<float> heads;
    std::vector<float> fluxes;
};
ResultFileRead ReadSeepageHeadFile(const std::string& path, int nodeCount, SeepageHeadValues& values,
                                   std::string& failedLine);

// 1 a row, 0 the end of the file, -1 a line that is no such row or holds a value that is not finite (it
// stays in the input's Line()).
int NextSeepageGaussPointRow(SeepageResultInput& in, SeepageGaussPointValues& row);

// The flux file's section totals, one per flux section of the table (ReadFluxSectionTotals).
inline ResultFileRead ReadSeepageFluxTotals(const std::string& path, std::span<float> totals,
                                            std::string& failedLine) {
    return vh::framework::ReadFluxSectionTotals(path, totals, failedLine);
}

}  // namespace vh::seepage
