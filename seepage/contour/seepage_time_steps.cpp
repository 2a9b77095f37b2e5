/*
 * Scans a seepage data file line by line for its ANALYSIS row and its TIME table and puts both
 * into the problem. The ANALYSIS row has to be met first, because its kind decides whether the
 * steps are in this file or in a companion. An uncoupled analysis ends the scan at its table; a
 * coupled one scans on to the end of the file and then reads the companion. Failures travel in the
 * shared outcome, and a companion failure leaves the main read successful.
 */
#include "seepage/contour/seepage_time_steps.h"

#include <cstring>
#include <filesystem>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/timeincrements/time_step_table.h"
#include "framework/core/data_file_name.h"
#include "framework/core/line_input.h"
#include "framework/core/text_file.h"
#include "seepage/contour/seepage_data_lines.h"
#include "seepage/files/data_file_rows.h"

using namespace vh::contourcore;

namespace vh::seepage {

namespace {

// A prefix test in which case matters: "TIME" also accepts a longer word that begins with it, but
// not "CTIME".
bool Starts(const char* line, const char* keyword) {
    return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}

// The error_code overload keeps a missing file from throwing; its size then counts as 0.
std::uintmax_t FileBytes(const std::string& path) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    return error ? 0 : bytes;
}

}  // namespace

int ReadCoupledTimeSteps(ResultProblem& problem, const std::string& dataPath, int kind,
                         TimeStepsOutcome& outcome) {
    // Other kinds have no companion, so the outcome stays untouched.
    if (kind != kAnalysisConsolidation && kind != kAnalysisDensityDependent) return 0;
    const bool stress = kind == kAnalysisConsolidation;
    const std::string companion = vh::framework::PathWithExtension(dataPath, stress ? ".stv" : ".mrn");
    const char* keyword = stress ? "TIME" : "CTIME";
    vh::framework::LineInput in(kDataLineChars, &vh::framework::kContourTextFiles);
    bool read = false;
    if (in.Open(companion)) {
        while (in.Next() == 1) {
            if (!Starts(SkipBlanks(in.Line()), keyword)) continue;
            // Only the first keyword line is tried, and a table without steps counts as unread.
            read = ReadTimeStepTable(in, FileBytes(companion), FieldOf(problem).timeSteps) &&
                   !FieldOf(problem).timeSteps.empty();
            break;
        }
    }
    if (read) return 1;
    // Reached alike when the companion cannot be opened, lacks the keyword or holds a bad or empty
    // table.
    outcome.coupledFailure = companion;
    return 0;
}

int ReadSeepageTimeSteps(ResultProblem& problem, const std::string& dataPath, TimeStepsOutcome& outcome) {
    vh::framework::LineInput in(kDataLineChars, &vh::framework::kContourTextFiles);
    if (!in.Open(dataPath)) {
        outcome.cannotOpen = true;
        return 0;
    }
    const std::uintmax_t bytes = FileBytes(dataPath);
    bool coupled = false;
    for (;;) {
        const int got = in.Next();
        if (got == 0) break;
        if (got < 0) {
            outcome.failedLine = in.Line();
            return 0;
        }
        const char* line = SkipBlanks(in.Line());
        if (Starts(line, "ANALYSIS")) {
            SeepageAnalysisRow row;
            if (in.Next() != 1 || ParseSeepageAnalysisRow(in.Line(), row) < 3) {
                outcome.failedLine = in.Line();
                return 0;
            }
            const int kind = row.kind, view = row.view;
            const float unitWeight = row.unitWeightOfWater;
            // Kinds 1 to 3 are matched by number and any other falls to density-dependent: kind 4
            // and kind 9 both give 718 and count as coupled below.
            problem.analysisCode = kind == 1   ? kAnalysisSteadyState
                                   : kind == 2 ? kAnalysisTransient
                                   : kind == 3 ? kAnalysisConsolidation
                                               : kAnalysisDensityDependent;
            problem.analysisView = view == 1   ? kViewTwoDimensional
                                   : view == 2 ? kViewAxisymmetric
                                               : kViewPlan;
            problem.unitWeightOfWater = unitWeight;
            coupled = kind != 1 && kind != 2;
        } else if (Starts(line, "TIME") && !coupled) {
            // Success here ends the scan, so nothing after the table is looked at.
            if (!ReadTimeStepTable(in, bytes, FieldOf(problem).timeSteps)) {
                outcome.failedLine = in.Line();
                return 0;
            }
            return 1;
        }
    }
    // The result is dropped because the outcome already holds the failure. A file without a TIME
    // line also ends in success, with no steps read.
    if (coupled) ReadCoupledTimeSteps(problem, dataPath, problem.analysisCode, outcome);
    return 1;
}

}  // namespace vh::seepage
