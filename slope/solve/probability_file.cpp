#include "slope/solve/probability_file.h"

#include "platform/base/format.h"
#include "slope/solve/result_file_lines.h"

namespace vh::slope {

namespace {

constexpr ResultFileMessages kProbabilityMessages = {1740, 1803, 1749};

struct MethodLayout {
    const char* label;        // the summary row's label, padded to its column
    const char* trialHeader;  // the trial table's column heads
    int rule;                 // the width of its rule
};

MethodLayout LayoutOf(int method) {
    switch (method) {
        case 2:
            return {"Spencer  ", "Trial #    Ordinary   Bishop     Janbu      Spencer", 51};
        case 3:
            return {"M-P      ", "Trial #    Ordinary   Bishop     Janbu      M-P", 51};
        case 4:
            return {"GLE      ", "Trial #    Ordinary   Bishop     Janbu      GLE", 51};
        case 5:
            return {"C. Eng#1 ", "Trial #    Ordinary   Bishop     Janbu      C. Eng#1", 52};
        case 6:
            return {"C. Eng#2 ", "Trial #    Ordinary   Bishop     Janbu      C. Eng#2", 52};
        case 7:
            return {"L-K      ", "Trial #    Ordinary   Bishop     Janbu      L-K", 51};
        case 8:
            return {"FEM      ", "Trial #    FEM", 18};
        default:
            return {nullptr, "Trial #    Ordinary   Bishop     Janbu ", 41};
    }
}

std::string SummaryRow(const char* label, const MethodStatistics& st) {
    return label + vh::Format("%7.3f %10.3f %10.3f %12.5f", st.mean, st.sd, st.reliabilityIndex,
                              st.probabilityOfFailure);
}

std::string TrialRow(int method, int number, const TrialFactors& f) {
    if (method == 8) return vh::Format("%5d %10.3f", number, f.finiteElement);
    if (method >= 2 && method <= 4)
        return vh::Format("%5d %10.3f %10.3f %10.3f %10.3f", number, f.ordinary, f.bishop, f.janbu, f.moment);
    if (method >= 5 && method <= 7)
        return vh::Format("%5d %10.3f %10.3f %10.3f %10.3f", number, f.ordinary, f.bishop, f.janbu, f.force);
    return vh::Format("%5d %10.3f %10.3f %10.3f", number, f.ordinary, f.bishop, f.janbu);
}

bool WriteTables(ResultFileLines& out, const SlopeSolverProblem& p, const MonteCarloResult& result) {
    const int method = p.method;
    for (const std::string* line : {&p.title, &p.comments, &p.date, &p.time}) {
        if (!out.Heading(*line)) return false;
    }
    if (!out.Heading(kBlankLine) || !out.Heading(kBlankLine)) return false;
    if (!out.Heading("Method     Mean_FOS   SD_FOS     R_Index    F_Prob") ||
        !out.Heading(std::string(51, '=')))
        return false;
    const auto stats = [&](TrialSeries s) { return result.statistics[static_cast<std::size_t>(s)]; };
    if (method != 8) {
        if (!out.Row(SummaryRow("Ordinary ", stats(TrialSeries::Ordinary))) ||
            !out.Row(SummaryRow("Bishop   ", stats(TrialSeries::Bishop))) ||
            !out.Row(SummaryRow("Janbu    ", stats(TrialSeries::Janbu))))
            return false;
    }
    const MethodLayout layout = LayoutOf(method);
    if (layout.label) {
        const TrialSeries series = method == 8                  ? TrialSeries::FiniteElement
                                   : method >= 2 && method <= 4 ? TrialSeries::Moment
                                                                : TrialSeries::Force;
        if (!out.Row(SummaryRow(layout.label, stats(series)))) return false;
    }
    if (!out.Heading(kBlankLine) || !out.Heading(layout.trialHeader) ||
        !out.Heading(std::string(static_cast<std::size_t>(layout.rule), '=')))
        return false;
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
    if (!WriteTables(out, problem, result)) return 0;
    return out.Close() ? 1 : 0;
}

}  // namespace vh::slope
