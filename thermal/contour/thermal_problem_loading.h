#pragma once
// The thermal CONTOUR program's reader of the thermal data file: the title, analysis, mesh, materials,
// flux sections, pole and edge boundaries a display of results needs, into the shared result tables.
#include <cstdint>
#include <string>
#include <vector>

#include "contourcore/fieldtables/edge_record.h"
#include "contourcore/problem/result_problem.h"

namespace vh::thermal {

// The analysis's codes of the further setting of the ANALYSIS line.
constexpr std::int32_t kThermalFurtherCodeOff = 716;
constexpr std::int32_t kThermalFurtherCodeOn = 717;

// What the ANALYSIS line gives besides the shared problem's codes.
struct ThermalAnalysis {
    std::int32_t furtherCode = kThermalFurtherCodeOff;
    float phaseChangeTemperature = 0;  // the level of the freeze-thaw lines
};

// The view code of the ANALYSIS line as the shared problem holds it: 1 two-dimensional, 2 axisymmetric,
// anything else plan, as the thermal DEFINE program reads it back.
std::int32_t ThermalResultView(int fileView);

// 1 when the file was read to its end; 0 with the line that failed (empty when the file cannot be opened,
// holds no section or memory ran short; `cannotOpen`, when given, tells the first apart). The tables and
// the edge list are replaced; on failure they hold what was read so far. A file without edge boundaries
// gives its sides those of their end nodes of boundary type q.
int ReadThermalDataForDisplay(vh::contourcore::ResultProblem& problem,
                              std::vector<vh::contourcore::EdgeRecord>& edges, ThermalAnalysis& analysis,
                              const std::string& path, std::string& failedLine, bool* cannotOpen = nullptr);

}  // namespace vh::thermal
