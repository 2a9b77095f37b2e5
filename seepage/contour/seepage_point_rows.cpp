/*
 * Opens a step's velocity or material file, refuses it when its column titles do not suit the kind
 * asked for, and hands its rows on one at a time in the order of the element table.
 */
#include "seepage/contour/seepage_point_rows.h"

#include "contourcore/results/step_file_reads.h"

namespace vh::seepage {

int OpenSeepagePointFile(SeepageResultInput& in, const std::string& path, int file, SeepageResultKind kind,
                         vh::contourcore::StepLoadOutcome& outcome) {
    if (!vh::contourcore::OpenStepPointFile(in, path, file, outcome)) return 0;
    if (IsSeepageResultTitles(in.Titles(), kind)) return 1;
    // A file without titles is shown by its rule.
    return vh::contourcore::FailStepLoad(outcome, file, path, false,
                                         in.Titles().empty() ? in.Line() : in.Titles());
}

// The end of the file counts as 0 when the sequence may end there, otherwise as -1. Whatever
// `values` asks for, four values at most are copied.
int SeepagePointRows::Next(vh::contourcore::PointRow& row, int values) {
    SeepageGaussPointValues read;
    const int got = NextSeepageGaussPointRow(in_, read);
    if (got == 0) return sequence_.MayEnd() ? 0 : -1;
    if (got < 0 || !sequence_.Take(read.element, read.point)) return -1;
    row.element = read.element;
    row.point = read.point;
    for (int q = 0; q < values && q < 4; ++q) row.values[q] = read.values[q];
    return 1;
}

}  // namespace vh::seepage
