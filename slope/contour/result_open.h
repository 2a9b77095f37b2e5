#pragma once
// Loading a solved slope problem headless: its data file by the CONTOUR program's rules, then the
// factor-of-safety, slice-force and (for a probabilistic analysis) probability files beside it, with the
// tables, the critical surfaces, the contours and the zero-pressure line derived from them.
#include <string>

#include "slope/contour/slope_result_problem.h"
#include "slope/files/result_file_failure.h"

namespace vh::slope {

// The result files are looked for under the names the program has always asked for; the platform's
// lookup finds the solver's lower-case names.
inline constexpr const char* kFactorFileExtension = ".FAC";
inline constexpr const char* kSliceForceFileExtension = ".FRC";
inline constexpr const char* kProbabilityFileExtension = ".pro";

enum class ResultLoadStage { Loaded, DataFile, FactorFile };

struct ResultLoadOutcome {
    ResultLoadStage failedAt = ResultLoadStage::Loaded;
    bool opened = true;  // false: the stage's file could not be opened
    ResultFileFailure failure;
    // An empty slice-force file beside a factor file of no computed minimum: the solver had no critical
    // surface to write. Beside a minimum, an empty file is one that cannot be read.
    bool forcesEmpty = false;
    // A slice-force file that could not be opened (a FIFO or a folder in its place) or read leaves the
    // problem loaded without its slice forces; the program says so, naming the file and the line. A
    // missing one is passed over.
    bool forcesCannotOpen = false;
    bool forcesUnreadable = false;
    ResultFileFailure forcesFailure;
    std::string forcesPath;  // the file that could not be opened or read
    // The same for the probability file of a probabilistic analysis, an empty one included.
    bool probabilityCannotOpen = false;
    bool probabilityUnreadable = false;
    ResultFileFailure probabilityFailure;
    std::string probabilityPath;
    // Sub-cells of the mesh left out of the zero-pressure line for an odd number of crossings: the
    // program says so once for the whole line, not once per sub-cell.
    int oddZeroPressureCells = 0;
};

// The result file of `extension` beside the data file.
std::string SlopeResultFilePath(const std::string& dataFilePath, const char* extension);

// Resets `problem` and loads the data file at `dataFilePath` with its results. 1, or 0 with the stage
// that failed; the problem is then reset again, so nothing of a half-read file stays. The slice-force and
// probability files are optional: one that is missing or cannot be read leaves the rest loaded.
int LoadSlopeResultProblem(SlopeResultProblem& problem, const std::string& dataFilePath,
                           ResultLoadOutcome& outcome);

// Whether the zero-pressure line is traced over the finite-element mesh once the slice forces are read:
// for pore pressures from a seepage or stress analysis, in a data file of version 3.0 or newer.
bool TracesZeroPressureLine(const SlopeResultProblem& problem);

// The centre minima of the viewed slot and the contours over them, again.
void RebuildFactorContours(SlopeResultProblem& problem, float tolerance);

}  // namespace vh::slope
