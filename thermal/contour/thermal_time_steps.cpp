/*
 * Scans a thermal data file for its analysis settings and its table of time steps, and stores both
 * in the shared problem. Lines outside these two sections are passed over, and reading stops after
 * the time table, so an analysis section counts only when it comes before it.
 */
#include "thermal/contour/thermal_time_steps.h"

#include <cstring>
#include <filesystem>

#include "contourcore/datafile/result_data_sections.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/timeincrements/time_step_table.h"
#include "framework/core/line_input.h"
#include "framework/core/text_file.h"
#include "thermal/contour/thermal_problem_loading.h"
#include "thermal/files/thermal_data_layout.h"

using namespace vh::contourcore;

namespace vh::thermal {

int ReadThermalTimeSteps(ResultProblem& problem, const std::string& dataPath,
                         ThermalTimeStepsOutcome& outcome) {
    vh::framework::LineInput in(kResultDataLineChars, &vh::framework::kContourTextFiles);
    if (!in.Open(dataPath)) {
        outcome.cannotOpen = true;
        return 0;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(dataPath, error);
    // A size that cannot be found is passed on as 0 and does not end the reading.
    const std::uintmax_t bytes = error ? 0 : size;
    for (;;) {
        const int got = in.Next();
        // A file without a time section is still a success; the time steps then stay as they were.
        if (got == 0) return 1;
        if (got < 0) {
            outcome.failedLine = in.Line();
            return 0;
        }
        const char* line = ResultDataSections::SkipBlanks(in.Line());
        if (ResultDataSections::Starts(line, ThermalKeyword(ThermalSection::Analysis))) {
            ThermalAnalysisRow row;
            // The settings stand on the line after the keyword, and at least three of them must be
            // readable.
            if (in.Next() != 1 || ParseThermalAnalysis(in.Line(), row) < 3) {
                outcome.failedLine = in.Line();
                return 0;
            }
            problem.analysisCode = row.kind == 1 ? kAnalysisSteadyState : kAnalysisTransient;
            problem.analysisView = ThermalResultView(row.view);
            problem.unitWeightOfWater = row.latentHeat;
        } else if (ResultDataSections::Starts(line, ThermalKeyword(ThermalSection::Time))) {
            if (!ReadTimeStepTable(in, bytes, FieldOf(problem).timeSteps)) {
                outcome.failedLine = in.Line();
                return 0;
            }
            return 1;
        }
    }
}

}  // namespace vh::thermal
