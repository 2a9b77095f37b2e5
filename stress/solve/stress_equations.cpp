/*
 * Sets up the state a run starts from, numbers its unknowns, and gives the direction of a member.
 * ResetStressSolverState replaces the run state as a whole, numbering included, so
 * NumberStressEquations has to be called again after a reset and before anything that uses
 * equation numbers.
 */
#include "stress/solve/stress_equations.h"

#include <cmath>
#include <new>
#include <numbers>
#include <vector>

#include "stress/files/stress_data_layout.h"
#include "stress/solve/stress_messages.h"

namespace vh::stress {

void ResetStressSolverState(const StressJob& job, StressReset mode) {
    StressRunState& run = job.run;
    // Read before the run is overwritten below. Reload and Run carry the start step over; a new
    // problem goes back to step 1.
    const int startStep = mode == StressReset::Problem ? 1 : run.startStep;
    run = StressRunState{};
    run.startStep = startStep;
    run.currentStep = startStep;
    if (mode != StressReset::Run) {
        // The path is copied out first because the assignment wipes it; only a reload puts it
        // back.
        std::string path = job.problem.dataFilePath;
        job.problem = StressProblem{};
        if (mode == StressReset::Reload) job.problem.dataFilePath = std::move(path);
    }
}

int NumberStressEquations(const StressJob& job) {
    const StressProblem& p = job.problem;
    StressRunState& run = job.run;
    const int type = p.analysisType;
    if (type != kLoadDeformationCode && type != kInsituCode && type != kConsolidationCode) {
        job.Message(kMsgInvalidProblemType);
        return 0;
    }
    const bool consolidation = type == kConsolidationCode;
    run.dofsPerNode = consolidation ? 3 : 2;
    // One slot more than the unknowns each node has, leaving room for the rotation only some nodes
    // carry.
    run.equationSlotsPerNode = consolidation ? 4 : 3;
    // 16, or 24 with pore pressure.
    run.elementMatrixOrder = 8 * run.dofsPerNode;
    try {
        std::vector<std::uint8_t> masks(p.nodes.size());
        const std::uint8_t base = vh::fe::FieldBit(vh::fe::kFieldX) | vh::fe::FieldBit(vh::fe::kFieldY) |
                                  (consolidation ? vh::fe::FieldBit(vh::fe::kFieldPorePressure) : 0);
        for (std::size_t n = 0; n < p.nodes.size(); ++n) {
            masks[n] = base | (p.nodes[n].rotationUnknown ? vh::fe::FieldBit(vh::fe::kFieldRotation) : 0);
        }
        run.numbering = vh::fe::NumberEquations(masks, run.dofsPerNode);
    } catch (const std::bad_alloc&) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
    // A negative count is the numbering's failure and is reported like a failed allocation.
    if (run.numbering.equationCount < 0) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
    run.equationCount = run.numbering.equationCount;
    return run.equationCount;
}

float GetMemberAngle(const StressProblem& problem, int i, int j) {
    const StressSolverNode& a = problem.nodes[static_cast<std::size_t>(i - 1)];
    const StressSolverNode& b = problem.nodes[static_cast<std::size_t>(j - 1)];
    const double dy = static_cast<double>(b.y) - a.y;
    const double dx = static_cast<double>(b.x) - a.x;
    // Coincident nodes have no direction and give 0.
    if (dx == 0 && dy == 0) return 0.0f;
    if (std::fabs(dx) <= 5e-6)
        return static_cast<float>(dy > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2);
    // atan2 would give +pi for a line running exactly left; from (2, 0) to (0, 0) this gives -pi
    // instead.
    if (std::fabs(dy) <= 5e-6) return dx > 0 ? 0.0f : static_cast<float>(-std::numbers::pi);
    return static_cast<float>(std::atan2(dy, dx));
}

}  // namespace vh::stress
