#pragma once
// The state a load/deformation run starts from when it does not start from the data file alone: the
// displacements, stresses, strains, element states and pore-water pressures of a saved step of this or
// another problem of the same mesh, or pore pressures from a seepage run's heads or the initial water
// table. Read at Start, before the calculation begins, into the run's arrays; the initial-state files of
// the run are then written from them.
#include <string>

#include "stress/solve/stress_run.h"

namespace vh::stress {

// The files chosen (empty: none). A pore-pressure file and a head file exclude each other.
struct StressInitialConditionFiles {
    std::string displacement, stress, strain, state, porePressure, head;
};

constexpr int kMsgInitialFileMismatch = 2108;  // "Initial Condition file not compatible with .STV data file."
constexpr int kMsgExcavationNeedsStresses = 2161;
constexpr int kMsgUndrainedNeedsPwpAndStresses = 2203;
constexpr int kMsgCriticalStateNeedsStresses = 2205;

// Checks that the problem has what its materials and loads need, reads each file named into the run's
// arrays (every per-point file places each point of every element exactly once by its element and point
// numbers), derives the pore pressures, and writes the initial-state files when anything was read.
// work.initialFiles names the files read. 1, or 0 after the message (or when the run was stopped).
int ReadStressInitialConditions(const StressJob& job, StressRunWork& work,
                                const StressInitialConditionFiles& files, StressInitialPorePressure& source);

}  // namespace vh::stress
