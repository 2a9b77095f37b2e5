#pragma once
// Wendal CONTOUR's reader of the seepage data file: the title, mesh, materials, flux sections, pole and
// edge boundaries a display of results needs, into the shared result tables. Every number that becomes an
// index or a size is checked against its table or against what the file can still hold; a line it cannot
// take ends the read and is kept for the message.
#include <string>
#include <vector>

#include "contourcore/fieldtables/edge_record.h"
#include "contourcore/problem/result_problem.h"
#include "platform/base/file_fingerprint.h"

namespace vh::seepage {

// 1 when the file was read to its end; 0 with the line that failed (empty when the file cannot be opened
// or memory ran short). The tables and the edge list (sides of the elements with their edge boundaries) are
// replaced; on failure they hold what was read so far.
int ReadSeepageDataForDisplay(vh::contourcore::ResultProblem& problem,
                              std::vector<vh::contourcore::EdgeRecord>& edges, const std::string& path,
                              std::string& failedLine);

// Whether ReadSeepageDataForDisplay would take the file, with the line it would fail at, without keeping
// the tables or making the edge list: the Time Increments dialog refuses a file the open would refuse
// before it lists the steps.
int CheckSeepageDataFile(const std::string& path, std::string& failedLine);

// A data file read whole ahead of the open that is to show it: the tables as ReadSeepageDataForDisplay
// leaves them in an empty problem, with the file's size and modification time when it was read.
struct SeepageDataRead {
    std::string path;
    vh::FileFingerprint stamp;
    vh::contourcore::ResultProblem tables;
    std::vector<vh::contourcore::EdgeRecord> edges;
    // Its material table came before any material colours: the colours were checked against it alone.
    bool materialsBeforeColours = false;
    // The analysis and time steps read from the same file are in `tables` too.
    bool timeStepsRead = false;
};

// CheckSeepageDataFile's answer, keeping on success what was read; `read` is emptied first.
int ReadSeepageDataToKeep(const std::string& path, SeepageDataRead& read, std::string& failedLine);

// Moves a kept read of the file at `path` into the problem and the edge list when that gives what reading
// the file into them now would: the file unchanged since, and the problem holding nothing a read would
// keep or be checked against but the hidden flags of its materials. False, nothing moved, otherwise.
bool TakeSeepageDataRead(SeepageDataRead& read, const std::string& path,
                         vh::contourcore::ResultProblem& problem,
                         std::vector<vh::contourcore::EdgeRecord>& edges);

}  // namespace vh::seepage
