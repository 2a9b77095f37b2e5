#pragma once
// Wendal CONTOUR's reader of the seepage data file: the title, mesh, materials, flux sections, pole and
// edge boundaries a display of results needs, into the shared result tables. Every number that becomes an
// index or a size is checked against its table or against what the file can still hold; a line it cannot
// take ends the read and is kept for the message.
#include <string>
#include <vector>

#include "contourcore/problem/edge_record.h"
#include "contourcore/problem/result_problem.h"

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

}  // namespace vh::seepage
