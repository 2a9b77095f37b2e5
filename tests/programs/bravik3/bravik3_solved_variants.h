#pragma once
// Variants of the homogeneous example that Bravik SOLVE solves beside the suite's own: the same slope by
// another method, or as a probabilistic run, for the tests of the result tools that need them.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/programs/bravik3/bravik3_session.h"

namespace vh::test {

// A change of the example's text: rows by their place in the file (from 0), each replaced whole.
struct ExampleRow {
    int row;
    std::string text;
};

// Writes folder/name.brv as the homogeneous example with the rows replaced and solves it headless. True
// when Bravik SOLVE ended well.
inline bool SolveHomogeneousVariant(const std::string& folder, const std::string& name,
                                    const std::vector<ExampleRow>& rows) {
#ifdef VH_BRAVIK2
    {
        std::ifstream in(std::string(VH_EXAMPLES) + "/homogeneous.brv");
        std::ofstream out(folder + "/" + name + ".brv");
        int row = 0;
        for (std::string line; std::getline(in, line); ++row) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            for (const ExampleRow& change : rows)
                if (change.row == row) line = change.text;
            out << line << "\r\n";
        }
    }
    const std::string command =
        "cd '" + folder + "' && XDG_RUNTIME_DIR='" + folder +
        "/runtime' BRAVIK_RANDOM_SEED=7 VARNHOLT_UI=headless VARNHOLT_SCRIPT=start.script '" + VH_BRAVIK2 +
        "' " + name + ".brv >" + name + ".log 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#else
    (void)folder;
    (void)name;
    (void)rows;
    return true;
#endif
}

// The ANALYSIS line's values: method (1 Bishop ... 5 Corps of Engineers #1), probabilistic or not.
inline ExampleRow AnalysisRow(int method, bool probabilistic) {
    return {8, "     " + std::to_string(method) + "     0     1 +9.8100e+000     1     " +
                   (probabilistic ? "1" : "0")};
}

// The example's soil with spread in its cohesion and friction angle, and the trial count of the
// CONVERGE line, so that a probabilistic run has trials that differ.
inline std::vector<ExampleRow> ProbabilisticRows(int method, int trials) {
    char converge[40];
    std::snprintf(converge, sizeof converge, "    30 +1.0000e-003 %5d", trials);
    return {AnalysisRow(method, true),
            {10, converge},
            {18, "       +0.0000e+000 +5.0000e-001 +1.5000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000"}};
}

}  // namespace vh::test
