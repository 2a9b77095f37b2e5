/*
 * Writes the results of a Monte Carlo run as text: the problem's own heading lines, a summary row
 * for each series of factors, then a table with one row per trial. The method number decides which
 * series appear, and TrialRow and WriteTables test it separately with the same ranges, so a change
 * to one has to be made in the other. The first line that fails ends the writing, and Close is
 * reached only when all lines have gone out.
 */
#include "slope/solve/probability_file.h"

#include "platform/base/format.h"
#include "slope/files/result_file_layouts.h"
#include "slope/solve/result_file_lines.h"

namespace vh::slope {

namespace {

// In member order: the open, write and close messages.
constexpr ResultFileMessages kProbabilityMessages = {1740, 1803, 1749};

namespace rrows = result_rows;

std::string SummaryRow(const char* label, const MethodStatistics& st) {
    return label + vh::Format(rrows::kProbabilitySummaryValues, st.mean, st.sd, st.reliabilityIndex,
                              st.probabilityOfFailure);
}

// Method 8 gives the trial number and one factor. Other methods give the number and three factors,
// and 2 to 7 add a fourth: method 3 ends with the moment factor, method 6 with the force factor.
std::string TrialRow(int method, int number, const TrialFactors& f) {
    std::string row = vh::Format(rrows::kProbabilityTrialNumber, number);
    const auto add = [&](float factor) { row += vh::Format(rrows::kProbabilityTrialFactor, factor); };
    if (method == 8) {
        add(f.finiteElement);
        return row;
    }
    for (float factor : {f.ordinary, f.bishop, f.janbu}) add(factor);
    if (method >= 2 && method <= 4) add(f.moment);
    if (method >= 5 && method <= 7) add(f.force);
    return row;
}

bool WriteTables(ResultFileLines& out, const SlopeSolverProblem& p, const MonteCarloResult& result) {
    const int method = p.method;
    for (const std::string* line : {&p.title, &p.comments, &p.date, &p.time}) {
        if (!out.Heading(*line)) return false;
    }
    if (!out.Heading(kBlankLine) || !out.Heading(kBlankLine)) return false;
    if (!out.Heading(rrows::kProbabilityHead) || !out.Heading(std::string(rrows::kProbabilityHeadRule, '=')))
        return false;
    // The value of the enumerator is the index, so result.statistics must be in the order of
    // TrialSeries.
    const auto stats = [&](TrialSeries s) { return result.statistics[static_cast<std::size_t>(s)]; };
    if (method != 8) {
        if (!out.Row(SummaryRow(rrows::kProbabilityOrdinary, stats(TrialSeries::Ordinary))) ||
            !out.Row(SummaryRow(rrows::kProbabilityBishop, stats(TrialSeries::Bishop))) ||
            !out.Row(SummaryRow(rrows::kProbabilityJanbu, stats(TrialSeries::Janbu))))
            return false;
    }
    // A null label means the method has no summary row beyond those above.
    const rrows::ProbabilityMethodRows layout = rrows::ProbabilityRowsOf(method);
    if (layout.label) {
        // Force is what remains after 8 and 2 to 4, so a label for any other method would be
        // printed with the force statistics.
        const TrialSeries series = method == 8                  ? TrialSeries::FiniteElement
                                   : method >= 2 && method <= 4 ? TrialSeries::Moment
                                                                : TrialSeries::Force;
        if (!out.Row(SummaryRow(layout.label, stats(series)))) return false;
    }
    if (!out.Heading(kBlankLine) || !out.Heading(layout.trialHead) ||
        !out.Heading(std::string(static_cast<std::size_t>(layout.rule), '=')))
        return false;
    // Increased before use, so the first trial is number 1.
    int number = 0;
    for (const TrialFactors& f : result.trials) {
        if (!out.Row(TrialRow(method, ++number, f))) return false;
    }
    return true;
}

}  // namespace

int WriteProbabilityFile(const std::string& path, const SlopeSolverProblem& problem,
                         const MonteCarloResult& result, SlopeMessageSink& messages,
                         const std::string& shownPath) {
    ResultFileLines out(path, kProbabilityMessages, messages, shownPath);
    if (!out.IsOpen()) return 0;
    // Leaving here without Close lets the destructor of `out` close the file.
    if (!WriteTables(out, problem, result)) return 0;
    return out.Close() ? 1 : 0;
}

}  // namespace vh::slope
