#include "slope/files/probability_file_reader.h"

#include <new>
#include <string_view>

#include "framework/core/messages.h"
#include "slope/files/result_line_reader.h"

namespace vh::slope {

namespace {

namespace rrows = result_rows;

// A trial factor this large is a run without a solution: kept among the trials, never their maximum.
constexpr double kFailedTrial = 950;

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

class ProbabilityReader {
  public:
    ProbabilityReader(vh::framework::FileReader& file, std::string& line, const SlopeProblem& problem,
                      ProbabilityTables& tables)
        : in_(file, line), p_(problem), t_(tables) {}

    // 1, or 0 with the line the reader stopped at.
    int Read() {
        t_ = ProbabilityTables{};
        const int method = OptionToFile(p_.settings.method, kAnalysisMethodBase);
        // The slots the file holds, in the order of its summary rows.
        std::vector<int> slots;
        std::vector<const char*> labels;
        if (method != 8) {
            slots = {0, 1, 2};
            labels = {rrows::kProbabilityOrdinary, rrows::kProbabilityBishop, rrows::kProbabilityJanbu};
        }
        if (const char* own = rrows::ProbabilityRowsOf(method).label) {
            slots.push_back(3);
            labels.push_back(own);
        }
        // The title lines may hold anything, a rule of "=" too; the summary's rule follows them.
        if (!in_.Skip(rrows::kTitleLines) || in_.FindRule() != 1) return 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!in_.Require() || !Summary(labels[i], t_[static_cast<std::size_t>(slots[i])])) return 0;
        }
        if (in_.FindRule() != 1) return 0;
        const int count = p_.settings.monteCarloTrials;
        for (int trial = 1; trial <= count; ++trial) {
            if (!in_.Require() || !Trial(trial, slots)) return 0;
        }
        // Rows past the count belong to a run of another count: the file is not this problem's.
        for (;;) {
            const int got = in_.Next();
            if (got == 0) return 1;
            if (got < 0 || !IsBlank(in_.Line())) return 0;
        }
    }

  private:
    // The row of the slot's method: its label, then four numbers.
    bool Summary(std::string_view label, ProbabilitySummary& s) {
        if (std::string_view(in_.Line()).substr(0, label.size()) != label) return false;
        const std::string values = in_.Line().substr(label.size());
        return ScanSlopeRow(values.c_str(), rrows::kProbabilitySummaryRead, &s.mean, &s.standardDeviation,
                            &s.reliabilityIndex, &s.probabilityOfFailure) == 4;
    }

    // Trial `trial`'s row: its number, then one factor per slot the file holds.
    bool Trial(int trial, const std::vector<int>& slots) {
        int number = 0;
        float f[4] = {};
        const int read = in_.ScanRow(rrows::kProbabilityTrialRead, &number, &f[0], &f[1], &f[2], &f[3]);
        if (read != static_cast<int>(slots.size()) + 1 || number != trial) return false;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            ProbabilitySummary& s = t_[static_cast<std::size_t>(slots[i])];
            const double value = f[i];
            s.trials.push_back(value);
            if (value > s.maximum && value < kFailedTrial) s.maximum = static_cast<float>(value);
            if (value < s.minimum) s.minimum = static_cast<float>(value);
        }
        return true;
    }

    ResultLineReader in_;
    const SlopeProblem& p_;
    ProbabilityTables& t_;
};

}  // namespace

int ReadProbabilityFile(vh::framework::FileReader& file, const SlopeProblem& problem,
                        ProbabilityTables& tables, ResultFileFailure& failure) {
    failure = ResultFileFailure{};
    try {
        ProbabilityReader reader(file, failure.line, problem, tables);
        const int read = reader.Read();
        if (read != 1) tables = ProbabilityTables{};
        return read;
    } catch (const std::bad_alloc&) {
        vh::framework::ReportNotEnoughMemory();
        tables = ProbabilityTables{};
        failure.message = kRefusedSilently;
        return 0;
    }
}

}  // namespace vh::slope
