/*
 * Scans the data file line by line for the analysis and time keywords, passes over other lines,
 * and writes what follows them straight into job.problem. Once a time table has been read, the
 * first line that starts neither section ends the scan with success, so later sections are not
 * read. ReadTimeStepRows does the row work and leaves the end of the file and bad rows to its
 * caller, which here turns them into messages. Settings stored before a failure stay in the
 * problem.
 */
#include "seepage/solve/engine/time_table_reader.h"

#include <cmath>
#include <new>

#include "framework/core/line_input.h"
#include "seepage/files/data_file_layout.h"
#include "seepage/files/data_file_rows.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/solver_problem.h"

namespace vh::seepage {

namespace {

constexpr int kMissingLine = 1053;
constexpr int kCannotReadDataFile = 1150;

class TimeTableReader {
  public:
    TimeTableReader(const SeepageJob& job, vh::framework::LineInput& input)
        : job_(job), in_(input), p_(job.problem) {}

    int Read() {
        bool timeRead = false;
        // Both keywords are tested before timeRead, so an analysis section directly behind the
        // table is still taken, and a second time table replaces the first.
        for (;;) {
            if (!Next()) return 0;
            const char* line = in_.TrimmedLine();
            if (vh::framework::LineStartsWith(line, KeywordOf(DataSection::Analysis))) {
                if (!ReadAnalysis()) return 0;
            } else if (vh::framework::LineStartsWith(line, KeywordOf(DataSection::Time))) {
                if (!ReadTime(line)) return 0;
                timeRead = true;
            } else if (timeRead) {
                return 1;
            }
        }
    }

  private:
    const SeepageJob& job_;
    // Only the end of the file gets a message here; a negative result is a failure the line reader
    // has already reported.
    bool Next() {
        const int got = in_.Next();
        if (got == 0) ReportSeepageMessage(job_, kMissingLine);
        return got == 1;
    }

    // Shows the last line read, so it must be called before another Next.
    bool Fail() {
        ReportSeepageMessage(job_, kCannotReadDataFile, in_.Line());
        return false;
    }

    bool ReadAnalysis() {
        if (!Next()) return false;
        SeepageAnalysisRow row;
        if (ParseSeepageAnalysisRow(in_.TrimmedLine(), row) < 3) return Fail();
        p_.analysisType = row.kind;
        p_.view = row.view;
        p_.unitWeightOfWater = row.unitWeightOfWater;
        p_.doublePrecision = p_.analysisType == kConsolidation ? 1 : row.unused;
        return true;
    }

    bool ReadTime(const char* keywordLine) {
        long long count = 0;
        // Checked before the cast to int; nothing has been read since, so Fail shows the keyword
        // line itself.
        if (!ScanKeywordCount(keywordLine, count) || count < 0 || count > vh::framework::kMaxMeshFileRecords)
            return Fail();
        switch (ReadTimeStepRows(job_, in_, static_cast<int>(count))) {
            case TimeRowsResult::kRead:
                return true;
            case TimeRowsResult::kFileEnded:
                ReportSeepageMessage(job_, kMissingLine);
                return false;
            case TimeRowsResult::kReadFailed:
                return false;
            case TimeRowsResult::kBadRow:
                return Fail();
        }
        return false;
    }

    vh::framework::LineInput& in_;
    SolverProblem& p_;
};

}  // namespace

TimeRowsResult ReadTimeStepRows(const SeepageJob& job, vh::framework::LineInput& input, int count) {
    SolverProblem& p = job.problem;
    // Emptied first, so a failure leaves timeStepCount at 0 beside the rows read so far: if row 3
    // of 5 is bad, two records remain.
    p.timeSteps.clear();
    p.timeStepCount = 0;
    for (int i = 0; i < count; ++i) {
        const int got = input.Next();
        if (got == 0) return TimeRowsResult::kFileEnded;
        if (got < 0) return TimeRowsResult::kReadFailed;
        TimeStepRecord step;
        SeepageTimeRow row;
        row.save = step.saveFlag;  // a row without its flag is saved
        if (ParseSeepageTimeRow(input.Line(), row) < 3 || !std::isfinite(row.increment) ||
            !std::isfinite(row.elapsedTime)) {
            return TimeRowsResult::kBadRow;
        }
        step.increment = row.increment;
        step.elapsedTime = row.elapsedTime;
        step.saveFlag = row.save;
        p.timeSteps.push_back(step);
    }
    p.timeStepCount = count;
    // With a count of 0, one default record is held while timeStepCount stays 0.
    if (p.timeSteps.empty()) p.timeSteps.emplace_back();
    return TimeRowsResult::kRead;
}

int ReadAnalysisAndTimeTable(const SeepageJob& job) {
    vh::framework::LineInput input;
    if (!input.Open(job.problem.dataFilePath)) {
        ReportSeepageMessage(job, 1020);
        return 0;
    }
    try {
        return TimeTableReader(job, input).Read();
    } catch (const std::bad_alloc&) {
        ReportSeepageMessage(job, 1138);
        return 0;
    }
}

}  // namespace vh::seepage
