#pragma once
// The rows of a step's velocity or material file taken as the solver writes them: a file of its kind by
// its column titles, then every element of the table in turn (point_row_sequence.h).
#include <string>
#include <vector>

#include "contourcore/problem/result_records.h"
#include "contourcore/results/element_point_groups.h"
#include "contourcore/results/point_row_sequence.h"
#include "contourcore/results/step_load_outcome.h"
#include "seepage/files/result_file_layouts.h"
#include "seepage/files/result_file_readers.h"

namespace vh::seepage {

// Opens the file of `file` (a step-file bit) at `path` and reads it through its rule: 1, or 0 with the
// outcome filled, also for a file whose titles are not those of `kind`.
int OpenSeepagePointFile(SeepageResultInput& in, const std::string& path, int file, SeepageResultKind kind,
                         vh::contourcore::StepLoadOutcome& outcome);

class SeepagePointRows {
  public:
    SeepagePointRows(SeepageResultInput& in, const std::vector<vh::contourcore::ResultElement>& elements)
        : in_(in), sequence_(elements) {}

    // The next row's element, point and first `values` values: 1 a row in its place, 0 the end of the
    // file after the last element's rows, -1 anything else (the input's Line() shows where).
    int Next(vh::contourcore::PointRow& row, int values);

  private:
    SeepageResultInput& in_;
    vh::contourcore::PointRowSequence sequence_;
};

}  // namespace vh::seepage
