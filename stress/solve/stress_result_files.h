#pragma once
// The stress solver's result files of a saved step (d, s, e, u, l) and the initial-state set ("in"), over
// the layouts of stress/files. A step's files are written whole under temporary names and put in place
// together once every one is complete, so a step that fails or is stopped while its files are written
// leaves none of them, and the run ends.
#include <cstdint>
#include <span>
#include <string>

#include "stress/files/stress_result_layouts.h"
#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_job.h"

namespace vh::stress {

// What the files show beside the run's integration-point state and total displacements: where each
// element's points lie in the run's arrays, and per equation what the supports give at the prescribed
// equations (the displacement file shows it at the nodes' fixed directions).
struct StressResultValues {
    const StressEquationLayout& layout;
    std::span<const float> reactions;
};

// The order a driver writes its step's files in: the load/deformation and consolidation drivers d, s, e,
// u, l; the in-situ driver s, u, d, e, l.
enum class StressFileOrder { Steps, InSitu };

// The files of the run's current step. 1, or 0 after a message naming the file (or when the run was
// stopped) with none of the step's files in place.
int WriteStressStepFiles(const StressJob& job, const StressResultValues& values, StressFileOrder order);

// The initial-condition file each kind of initial state was read from (empty: none).
// Where the run's initial pore pressures come from.
enum class StressInitialPorePressure { None, File, Heads, WaterTable };

struct StressInitialSources {
    std::string displacement, stress, strain, state, porePressure;
    StressInitialPorePressure porePressureSource = StressInitialPorePressure::None;
};

// The initial-state files of the kinds asked for (din, ein, lin, sin, uin when all), of the step before
// the start step. A kind whose initial state a restart reads from this problem's own saved step keeps the
// file of the run that saved it. The set is put in place together. 1, or 0 after the kind's message
// ("Error when writing ... file.") with none of the set's files changed, or after the close message of
// a file that could not be put in place, with none of the set's files left.
int WriteStressInitialFiles(const StressJob& job, const StressResultValues& values,
                            const StressInitialSources& sources, std::span<const StressResultKind> kinds);

// The elapsed time a file of the step states: 0 for step 0 (and before the first step).
float StressStepElapsedTime(const StressProblem& problem, int step);

}  // namespace vh::stress
