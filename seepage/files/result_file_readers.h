#pragma once
// The display's readers of the solver's per-step result files (layouts in result_file_layouts.h). Every
// number that becomes an index is checked against the table it indexes; a file that cannot be taken
// leaves its failing line for the caller's message.
#include <span>
#include <string>
#include <vector>

#include "framework/core/step_result_input.h"

namespace vh::seepage {

using ResultFileRead = vh::framework::ResultFileRead;

// One result file read line by line: the rows after the header's rule.
using SeepageResultInput = vh::framework::StepResultInput;

// A head-file row: node number, head, nodal flux, summed volume. The number of values read from the
// front of the row (the last ones may be absent).
struct SeepageHeadRowValues {
    int node = 0;
    float head = 0;
    float flux = 0;
    float volume = 0;
};
int ParseSeepageHeadRow(const char* line, SeepageHeadRowValues& row);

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

// One row of the velocity or material file: element and point numbers and the row's four values.
struct SeepageGaussPointValues {
    int element = 0;
    int point = 0;
    float values[4] = {};
};
// The number of values read from the front of a velocity or material row (six when it is whole).
int ParseSeepageGaussPointRow(const char* line, SeepageGaussPointValues& row);
// 1 a row, 0 the end of the file, -1 a line that is no such row or holds a value that is not finite (it
// stays in the input's Line()).
int NextSeepageGaussPointRow(SeepageResultInput& in, SeepageGaussPointValues& row);

// The flux file's section totals, one per flux section of the table (ReadFluxSectionTotals).
inline ResultFileRead ReadSeepageFluxTotals(const std::string& path, std::span<float> totals,
                                            std::string& failedLine) {
    return vh::framework::ReadFluxSectionTotals(path, totals, failedLine);
}

}  // namespace vh::seepage
