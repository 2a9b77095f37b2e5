#pragma once
// A solver's convergence file: the data file's four title lines, two blank lines, "Convergence
// information.", the solver's column headings and a rule of '=', then one row per iteration of every step
// (in the seepage and thermal files a line of three blanks before a step's first), with the notes a product
// adds between them. The graph's reader (convergence_reader.h) reads it back. What differs from solver to
// solver is the layout below and the rows, which the solver formats and hands in.
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "linalg/run_channel.h"

namespace vh::solvecore {

struct ConvergenceFileLayout {
    const char* extension = ".cnv";  // beside the data file: ".cnv", ".cnp", ".cnc", ".cns"
    int ruleWidth = 77;
    int msgCannotOpen = 1025;   // "Cannot open Convergence file."
    int msgCannotClose = 1038;  // "Cannot close Convergence file."
    int msgCannotWrite = 1193;  // "Cannot write to buffer."
    // The column headings written before the rule (null: none), the line written after it (null: none),
    // and whether a step's first iteration opens with a line of three blanks.
    const char* headings[2] = {nullptr, nullptr};
    const char* afterRule = nullptr;
    bool blankBeforeStep = true;
};

// The change of the norm at the first iteration of a step, which no tolerance reaches.
constexpr float kFirstIterationChange = 1000.0f;

// The iteration's rows: the panel's (tab-separated) and the file's.
struct IterationRows {
    std::string panel;
    std::string file;
};
// The rows of the seepage and thermal solvers, of one vector norm. percentChange is not shown at a step's
// first iteration.
IterationRows FormatIterationRows(int step, int iteration, float norm, float percentChange);

// The square root of the sum of the squared values over the equations that count, plus 1, so that a
// field at rest gives 1 exactly. Which equations count is the product's: `counts(i)`; `value(i)` is the
// field's value at equation i. Summed in extended precision and stored in single, as the files have
// always shown it.
template <class Value, class Counts>
float ConvergenceVectorNorm(int equations, Value value, Counts counts) {
    long double sum = 0;
    for (int i = 0; i < equations; ++i) {
        if (!counts(i)) continue;
        const long double d = value(i);
        sum += d * d;
    }
    const float stored = static_cast<float>(sum);
    return static_cast<float>(std::sqrt(static_cast<double>(stored)) + 1.0);
}

// The percent change of the norm against the previous iteration's, which the tolerance tests. False
// when the previous norm is below 1 (only a damaged run gives one): the caller says so and ends the run.
bool NormPercentChange(float previousNorm, float norm, float& percentChange);

// One run's convergence file. Every write opens, writes whole and closes the file, so another program
// may read it while the run goes on; the messages go through the run's channel given to each write.
class ConvergenceFile {
  public:
    explicit ConvergenceFile(const ConvergenceFileLayout& layout) : layout_(layout) {}

    // The file of the data file's base path (the path without its extension).
    std::string PathFor(std::string_view basePath) const { return std::string(basePath) + layout_.extension; }

    // Starts the file (an old one is replaced) with the header. 1, or -1 after the message.
    int Create(vh::linalg::RunChannel& channel, const std::string& path,
               std::initializer_list<std::string_view> titleLines);
    // Adds lines at the end. 1, or -1 after the message.
    int Append(vh::linalg::RunChannel& channel, std::initializer_list<std::string_view> lines);
    // Adds an iteration's row, at a step's first iteration after the line of blanks that opens a step
    // where the layout has one.
    int AppendIteration(vh::linalg::RunChannel& channel, const IterationRows& rows, int iteration);

    // The path of this run's file, empty before Create; whether Create made it.
    const std::string& Path() const { return path_; }
    bool Created() const { return created_; }
    void Forget();

  private:
    ConvergenceFileLayout layout_;
    std::string path_;
    bool created_ = false;
};

}  // namespace vh::solvecore
