/*
 * Formats the iteration rows and writes them to a text file that grows as the run goes on. Create
 * must succeed first, since it sets the path that later appends use. Each write has its own
 * OutputFile, given the layout's message numbers, and any failed step ends that write with -1.
 */
#include "solvecore/convergence_file.h"

#include "platform/base/format.h"
#include "solvecore/output_file.h"

namespace vh::solvecore {

IterationRows FormatIterationRows(int step, int iteration, float norm, float percentChange) {
    // The braces fill IterationRows in order, the panel's row first and the file's second.
    if (iteration <= 1)
        return {vh::Format("%5d\t%d\t%11.6E", step, iteration, norm),
                vh::Format(" StepNum: %5d ItNum: %5d Vector Norm: %12.6E", step, iteration, norm)};
    return {vh::Format("%5d\t%d\t%11.6E\t%11.4E", step, iteration, norm, percentChange),
            vh::Format(" StepNum: %5d ItNum: %5d Vector Norm: %12.6E %%Change: %12.4E ", step, iteration,
                       norm, percentChange)};
}

bool NormPercentChange(float previousNorm, float norm, float& percentChange) {
    // Written as a negated comparison so that a norm that is not a number is refused as well.
    if (!(std::fabs(previousNorm) >= 1.0f)) return false;
    // A norm going from 2.0 to 2.5, or down to 1.5, gives 25 percent: the direction is lost.
    percentChange = std::fabs(norm - previousNorm) / previousNorm * 100.0f;
    return true;
}

int ConvergenceFile::Create(vh::linalg::RunChannel& channel, const std::string& path,
                            std::initializer_list<std::string_view> titleLines) {
    path_ = path;
    // Stays false until the whole header is written and closed, so a failed Create leaves a path
    // but not a created file.
    created_ = false;
    OutputFile out(channel, layout_.msgCannotOpen, layout_.msgCannotClose, layout_.msgCannotWrite);
    if (!out.Create(path_)) return -1;
    for (std::string_view title : titleLines) {
        if (!out.Line(title)) return -1;
    }
    if (!out.Line("  ") || !out.Line("  ") || !out.Line("Convergence information.")) return -1;
    for (const char* heading : layout_.headings) {
        if (heading && !out.Line(heading)) return -1;
    }
    if (!out.Line(std::string(static_cast<std::size_t>(layout_.ruleWidth), '='))) return -1;
    if (layout_.afterRule && !out.Line(layout_.afterRule)) return -1;
    if (!out.Finish()) return -1;
    created_ = true;
    return 1;
}

int ConvergenceFile::Append(vh::linalg::RunChannel& channel, std::initializer_list<std::string_view> lines) {
    OutputFile out(channel, layout_.msgCannotOpen, layout_.msgCannotClose, layout_.msgCannotWrite);
    if (!out.Append(path_)) return -1;
    for (std::string_view line : lines) {
        if (!out.Line(line)) return -1;
    }
    return out.Finish() ? 1 : -1;
}

int ConvergenceFile::AppendIteration(vh::linalg::RunChannel& channel, const IterationRows& rows,
                                     int iteration) {
    // The blanks and the row go in one Append, so the file is opened just once for both.
    if (iteration <= 1 && layout_.blankBeforeStep) return Append(channel, {"   ", rows.file});
    return Append(channel, {rows.file});
}

void ConvergenceFile::Forget() {
    // Drops only the object's record of the file; the file on disk stays.
    path_.clear();
    created_ = false;
}

}  // namespace vh::solvecore
