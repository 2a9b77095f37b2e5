/*
 * Writes each solver iteration as two text rows and turns a row of the convergence file back into
 * a displacement norm and a load norm. Both directions branch on the iteration number, because a
 * step's first row leaves out the percent change. A column changed in the formatter has to be
 * changed in the reader as well.
 */
#include "stress/solve/stress_convergence_file.h"

#include <cstdio>

#include "platform/base/format.h"
#include "platform/base/number_parse.h"
#include "stress/solve/stress_messages.h"

namespace vh::stress {

const vh::solvecore::ConvergenceFileLayout kStressConvergenceFile{
    ".cns",
    63,
    kMsgCannotOpenConvergenceFile,
    kMsgCloseFileError,
    kMsgCannotWriteToBuffer,
    {"Step# Iter.#  Disp.Norm    %Change     Load Norm    Elm.Stress ",
     "                           Disp.Norm                    Norm "},
    "  ",
    false};

vh::solvecore::IterationRows FormatStressIterationRows(const StressIterationRowValues& v) {
    // percentChange is not written here. The 14 blanks in the second format stand for its 12
    // characters and the blank on either side, so the load stays in its column.
    if (v.iteration <= 1)
        return {vh::Format("%5d\t%d\t%11.4E\t\t%11.4E\t%11.4E", v.step, v.iteration, v.displacement, v.load,
                           v.internalForce),
                vh::Format("%-5d  %-5d %-12.4E              %-12.4E %-12.4E", v.step, v.iteration,
                           v.displacement, v.load, v.internalForce)};
    return {vh::Format("%5d\t%d\t%11.4E\t%11.4E\t%11.4E\t%11.4E", v.step, v.iteration, v.displacement,
                       v.percentChange, v.load, v.internalForce),
            vh::Format("%-5d  %-5d %-12.4E %-12.4E %-12.4E %-12.4E", v.step, v.iteration, v.displacement,
                       v.percentChange, v.load, v.internalForce)};
}

vh::solvecore::ConvergenceLine ReadStressConvergenceRow(const char* line,
                                                        vh::solvecore::ConvergenceRow& row) {
    long step = 0, iteration = 0;
    float reals[4] = {};
    // Two leading integers tell a data row from a heading; a line without them changes nothing in
    // `row`.
    if (std::sscanf(line, "%ld %ld", &step, &iteration) != 2) return vh::solvecore::ConvergenceLine::Other;
    // A step's first row has no change in percent: three norms after the numbers, four on the rows after
    // it, and nothing else. A row short of a field would give another column's norm.
    const int got = vh::ScanWholeRow(line, "%*d %*d %f %f %f %f", &reals[0], &reals[1], &reals[2], &reals[3]);
    row.valuesRead = got == (iteration == 1 ? 3 : 4);
    row.values[0] = reals[0];
    // For "3 1 d l f" the load is reals[1]; for "3 2 d p l f" the change p moves it to reals[2].
    row.values[1] = iteration == 1 ? reals[1] : reals[2];
    return vh::solvecore::TakeStepAndIteration(step, iteration, row);
}

vh::solvecore::ConvergenceFileReading StressConvergenceReading() {
    return {ReadStressConvergenceRow,
            {kMsgCannotOpenConvergenceFile, kMsgCannotReadConvergenceFile, kMsgInsufficientMemory}};
}

}  // namespace vh::stress
