/*
 * Reads the solver's result files back, accepting a row only when it is complete and its reals are
 * finite. A head file is loaded whole into arrays indexed by node number less one, after its step
 * line and titles have been checked. Gauss point rows are handed out one at a time from an input
 * the caller has already opened and placed at the rows.
 */
#include "seepage/files/result_file_readers.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "seepage/files/result_file_layouts.h"

namespace vh::seepage {

namespace {

ResultFileRead Malformed(const SeepageResultInput& in, std::string& failedLine) {
    // The text is copied out because the head reader's input object ends with the call.
    failedLine = in.Line();
    return ResultFileRead::Malformed;
}

}  // namespace

// Use the values only when the result is Read: a later failure leaves the elapsed time and some
// nodes already filled. nodeCount must not be negative, as it sizes the arrays.
ResultFileRead ReadSeepageHeadFile(const std::string& path, int nodeCount, SeepageHeadValues& values,
                                   std::string& failedLine) {
    SeepageResultInput in;
    if (!in.Open(path)) return ResultFileRead::CannotOpen;
    if (!in.ReadStepLine(values.elapsedTime) || !std::isfinite(values.elapsedTime) || !in.SkipThroughRule())
        return Malformed(in, failedLine);
    // The rows of a velocity or material file would read as heads.
    if (!IsSeepageResultTitles(in.Titles(), SeepageResultKind::Head)) {
        // By now the rule has been passed, so the titles are reported rather than the current
        // line.
        failedLine = in.Titles();
        return ResultFileRead::Malformed;
    }
    std::vector<char> seen;
    try {
        values.heads.assign(static_cast<std::size_t>(nodeCount), 0.0f);
        values.fluxes.assign(static_cast<std::size_t>(nodeCount), 0.0f);
        seen.assign(static_cast<std::size_t>(nodeCount), 0);
    } catch (const std::bad_alloc&) {
        // No line is to blame when memory runs out, so none is reported.
        failedLine.clear();
        return ResultFileRead::Malformed;
    }
    // A row per node, matched by its number: a row lost, repeated or moved would leave a node at head 0
    // without a word.
    for (int row = 0; row < nodeCount; ++row) {
        SeepageHeadRowValues parsed;
        if (in.Next() != 1 || ParseSeepageHeadRow(in.Line(), parsed) < 3) return Malformed(in, failedLine);
        const int number = parsed.node;
        const float head = parsed.head, flux = parsed.flux;
        // The range test comes first because the number indexes seen. With 3 nodes, rows 3, 1, 2
        // are accepted, but 1, 2, 2 fails at the third; nodeCount distinct numbers in range must
        // cover every node.
        if (number < 1 || number > nodeCount || seen[number - 1] || !std::isfinite(head) ||
            !std::isfinite(flux))
            return Malformed(in, failedLine);
        seen[number - 1] = 1;
        values.heads[number - 1] = head;
        values.fluxes[number - 1] = flux;
    }
    return ResultFileRead::Read;
}

// Returns 1 for a good row and -1 for a bad one; any other result of Next is passed on as it came.
int NextSeepageGaussPointRow(SeepageResultInput& in, SeepageGaussPointValues& row) {
    const int got = in.Next();
    if (got != 1) return got;
    if (ParseSeepageGaussPointRow(in.Line(), row) != 6) return -1;
    const float* v = row.values;
    return std::all_of(v, v + 4, [](float value) { return std::isfinite(value); }) ? 1 : -1;
}

}  // namespace vh::seepage
