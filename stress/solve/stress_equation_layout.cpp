/*
 * Prepares the index tables of a run and reads element values through them. The integration points
 * are numbered first, then the equations of elements and members are tabulated from the run's
 * numbering, and both tables together give one sparse pattern. GatherElementDisplacements later
 * uses the element table to pick an element's x and y values out of a global vector, so the layout
 * has to be built before it is called.
 */
#include "stress/solve/stress_equation_layout.h"

#include <cstddef>
#include <new>

#include "fe/equation_numbering.h"
#include "fe/gauss_point_offsets.h"
#include "stress/solve/stress_messages.h"

namespace vh::stress {

void IndexGaussPoints(const StressProblem& problem, StressEquationLayout& layout) {
    vh::fe::ComputeGaussPointOffsets(problem.elements, layout.firstGaussPoint, layout.gaussPointCount);
    if (problem.elements.empty()) layout.gaussPointCount = 1;
}

int BuildStressEquationLayout(const StressJob& job, StressEquationLayout& layout) {
    const StressProblem& p = job.problem;
    const vh::fe::EquationNumbering& numbering = job.run.numbering;
    using namespace vh::fe;
    // The order of the fields is the order of the equations within a node slot. x and y must stay
    // first, because GatherElementDisplacements reads offsets 0 and 1 of each slot.
    static const int kSolidFields[] = {kFieldX, kFieldY};
    static const int kCoupledFields[] = {kFieldX, kFieldY, kFieldPorePressure};
    static const int kMemberFields[] = {kFieldX, kFieldY, kFieldRotation};
    const std::span<const int> solid =
        p.Consolidation() ? std::span<const int>(kCoupledFields) : std::span<const int>(kSolidFields);
    try {
        IndexGaussPoints(p, layout);
        const int32_t* elementSlots = p.elements.empty() ? nullptr : p.elements[0].nodes;
        const int32_t* memberSlots = p.beams.empty() ? nullptr : &p.beams[0].node1;
        // The member table reads three consecutive ints starting at node1, so midsideNode has to
        // be the third; a change of the struct that moves it stops the build.
        static_assert(offsetof(StressSolverBeam, midsideNode) == 2 * sizeof(int));
        if (!layout.elementEquations.Build(elementSlots, sizeof(StressSolverElement), p.ElementCount(),
                                           numbering, solid) ||
            !layout.memberEquations.Build(memberSlots, sizeof(StressSolverBeam),
                                          static_cast<int>(p.beams.size()), numbering, kMemberFields, 3)) {
            job.Message(kMsgInsufficientMemory);
            return 0;
        }
        // Both tables enter one pattern, so terms that couple only through a member get their
        // place as well.
        const ElementEquationTable* tables[] = {&layout.elementEquations, &layout.memberEquations};
        if (!BuildEquationPattern(tables, numbering.equationCount, layout.columnStart, layout.rows)) {
            job.Message(kMsgInsufficientMemory);
            return 0;
        }
    } catch (const std::bad_alloc&) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
    return 1;
}

void GatherElementDisplacements(const StressProblem& problem, const StressEquationLayout& layout, int e,
                                std::span<const double> values, double u[16]) {
    const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
    const std::span<const int32_t> equations = layout.elementEquations.Of(e);
    // Two fields per slot, or three in consolidation. There slot 5 has x at 15 and y at 16, and
    // the pore pressure at 17 is passed over.
    const int fields = layout.elementEquations.Order() / 8;
    for (int slot = 0; slot < 8; ++slot) {
        u[2 * slot] = u[2 * slot + 1] = 0;
        if (element.nodes[slot] == 0) continue;
        for (int c = 0; c < 2; ++c) {
            const int32_t q = equations[static_cast<std::size_t>(fields * slot + c)];
            if (q >= 0) u[2 * slot + c] = values[static_cast<std::size_t>(q)];
        }
    }
}

}  // namespace vh::stress
