#pragma once
// The stress solver's convergence file (".cns" beside the data file): two norms per iteration, the
// displacements' and the loads'. A step's first row holds the total displacement of the iteration, no
// change, the applied load and the internal force; a later row the increment, its per-cent change of the
// step's displacement, the load left unbalanced when the iteration began and the internal force. The
// rows are written here and read back here for the convergence graph.
#include "solvecore/convergence_file.h"
#include "solvecore/convergence_reader.h"

namespace vh::stress {

extern const vh::solvecore::ConvergenceFileLayout kStressConvergenceFile;

struct StressIterationRowValues {
    int step = 0;
    int iteration = 0;
    float displacement = 0;  // the step's total on iteration 1, the increment afterwards
    float percentChange = 0;
    float load = 0;  // the applied load on iteration 1, the entering unbalanced load afterwards
    float internalForce = 0;
};
vh::solvecore::IterationRows FormatStressIterationRows(const StressIterationRowValues& values);

// Reads a row back: the displacement norm is its first real, the load norm its second on a step's first
// iteration and its third afterwards.
vh::solvecore::ConvergenceLine ReadStressConvergenceRow(const char* line, vh::solvecore::ConvergenceRow& row);

// How the convergence graph reads the file: its rows and the solver's messages.
vh::solvecore::ConvergenceFileReading StressConvergenceReading();

}  // namespace vh::stress
