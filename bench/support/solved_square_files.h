#pragma once
// The files of a solved square of side x side 4-node elements over 100 x 50 as the solver writes them, for
// the benchmarks of Wendal CONTOUR: the data file, and the heads, velocities, conductivities and flux of
// its one step, of a uniform flow across the square (total head falls 10 across it and 2 up it), with one
// flux section down its middle.
#include <string>

namespace vh::bench {

struct SolvedSquareFiles {
    std::string dataPath;  // stem.wnd
    std::string headPath;  // stem.h00; the step's other files stand beside it
};

// Writes the files under `stem` (a path without extension); false when one could not be written.
bool WriteSolvedSquare(int side, const std::string& stem, SolvedSquareFiles& files);

}  // namespace vh::bench
