/*
 * Scans a stress data file line by line for section headings and takes from it the analysis codes,
 * the unit weight of water and the step table. The version found under FILEINFO steers how the
 * later ANALYSIS row is parsed, so the order of the sections matters. LOAD steps fill the table
 * first; a TIME section then reads into the same table and ends the scan. Failure can leave the
 * problem partly updated, because each section is stored as it is met.
 */
#include "stress/contour/stress_time_steps.h"

#include <filesystem>
#include <new>

#include "contourcore/datafile/result_data_sections.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/timeincrements/time_step_table.h"
#include "framework/core/line_input.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/text_file.h"
#include "stress/contour/stress_data_reading.h"
#include "stress/files/stress_data_layout.h"

using namespace vh::contourcore;

namespace vh::stress {

int ReadStressTimeSteps(ResultProblem& problem, const std::string& dataPath,
                        StressTimeStepsOutcome& outcome) {
    vh::framework::LineInput in(kStressDataFileLineChars, &vh::framework::kContourTextFiles);
    if (!in.Open(dataPath)) {
        outcome.cannotOpen = true;
        return 0;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(dataPath, error);
    // An unknown size counts as 0, which makes the check in the LOAD section refuse every count
    // above 0.
    const std::uintmax_t bytes = error ? 0 : size;
    const auto fail = [&]() {
        outcome.failedLine = in.Line();
        return 0;
    };
    float version = 2.0f;
    for (;;) {
        const int got = in.Next();
        // The end of the file is success even when no TIME section came, leaving the steps of
        // LOAD, if there were any.
        if (got == 0) return 1;
        if (got < 0) return fail();
        const char* line = ResultDataSections::SkipBlanks(in.Line());
        StressSection section;
        if (!FindStressSection(line, section)) continue;
        switch (section) {
            case StressSection::FileInfo:
                if (in.Next() != 1 || vh::framework::ParseFileInfoVersion(in.Line(), version) != 1)
                    return fail();
                outcome.version = version;
                break;
            case StressSection::Title:
                for (int i = 0; i < 4; ++i) {
                    if (in.Next() != 1) return fail();
                }
                break;
            case StressSection::Analysis: {
                StressAnalysisRow row;
                if (in.Next() != 1 || ParseStressAnalysis(in.Line(), version, row) < 3) return fail();
                problem.analysisCode = StressResultAnalysis(row.type, version);
                problem.analysisView = StressResultView(row.view);
                problem.unitWeightOfWater = row.unitWeightOfWater;
                break;
            }
            case StressSection::Load: {
                StressLoadLine load;
                if (in.Next() != 1) return fail();
                // Three values mean that rows follow the count; with one or two, the next line
                // goes back to the search for sections.
                const int read = ParseStressLoadLine(in.Line(), load);
                // The count is held against the file size before memory is reserved: a file of
                // 1000 bytes may claim at most 500 steps.
                if (read < 1 || load.count < 0 || static_cast<std::uintmax_t>(load.count) > bytes / 2)
                    return fail();
                try {
                    FieldOf(problem).timeSteps.assign(static_cast<std::size_t>(load.count), TimeStepRecord{});
                } catch (const std::bad_alloc&) {
                    return fail();
                }
                // A count of 3 gives steps with elapsed times 1, 2 and 3.
                for (long long i = 0; i < load.count; ++i) {
                    FieldOf(problem).timeSteps[static_cast<std::size_t>(i)] =
                        TimeStepRecord{1.0f, static_cast<float>(i + 1), 1};
                }
                // Its rows are read by their count, so none is taken for a section.
                for (long long i = 0; read == 3 && i < load.count; ++i) {
                    if (in.Next() != 1) return fail();
                }
                break;
            }
            case StressSection::Time:
                if (!ReadTimeStepTable(in, bytes, FieldOf(problem).timeSteps)) return fail();
                return 1;
            default:
                break;
        }
    }
}

}  // namespace vh::stress
