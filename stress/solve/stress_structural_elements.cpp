/*
 * Treats beams and bars alike as members of nine values, x, y and rotation at three slots, so
 * stiffness, forces and moments share one 9 x 9 layout. The stiffness is built in member axes and
 * turned to global axes; before a solve it is added to the system, and after the solve it is
 * multiplied by the increment to give end forces. Those forces are summed in the member itself,
 * for the step and for the run, and the step's sums are later spread over the equations for the
 * unbalanced loads. Moments come from the displacement of a whole step, so they are added once,
 * after its iterations.
 */
#include "stress/solve/stress_structural_elements.h"

#include <cmath>

#include "stress/solve/stress_member_direction.h"

namespace vh::stress {

namespace {

constexpr int kOrder = 9;

bool HasStiffness(const StressSolverBeam& beam) {
    return beam.active && (beam.kind == kBendingMember || beam.kind == kBarMember);
}

// The segments of a member: the slots of their two ends (a beam with a mid-side node is two).
int SegmentsOf(const StressSolverBeam& beam, int ends[2][2]) {
    if (beam.kind == kBendingMember && beam.midsideNode > 0) {
        // Slot 2 is the mid-side node, so the segments run 0 to 2 and 2 to 1, both pointing from
        // node 1 towards node 2.
        ends[0][0] = 0;
        ends[0][1] = 2;
        ends[1][0] = 2;
        ends[1][1] = 1;
        return 2;
    }
    ends[0][0] = 0;
    ends[0][1] = 1;
    return 1;
}

// The member-axes stiffness of a segment of length l between slots a and b, added into the member's
// 9 x 9 local matrix: axial EA / l and the Euler-Bernoulli bending of EI.
void AddBeamSegment(double ea, double ei, double l, int a, int b, double* k) {
    // Slot n owns rows 3n to 3n + 2: the segment from slot 2 to slot 1 fills rows 6, 7, 8 and 3,
    // 4, 5.
    const int dof[6] = {3 * a, 3 * a + 1, 3 * a + 2, 3 * b, 3 * b + 1, 3 * b + 2};
    const double ax = ea / l, b3 = ei / (l * l * l);
    const double local[6][6] = {
        {ax, 0, 0, -ax, 0, 0},
        {0, 12 * b3, 6 * l * b3, 0, -12 * b3, 6 * l * b3},
        {0, 6 * l * b3, 4 * l * l * b3, 0, -6 * l * b3, 2 * l * l * b3},
        {-ax, 0, 0, ax, 0, 0},
        {0, -12 * b3, -6 * l * b3, 0, 12 * b3, -6 * l * b3},
        {0, 6 * l * b3, 2 * l * l * b3, 0, -6 * l * b3, 4 * l * l * b3},
    };
    for (int i = 0; i < 6; ++i) {
        // Added rather than set, because both segments of a beam with a mid-side node contribute
        // to the rows of slot 2.
        for (int j = 0; j < 6; ++j) k[kOrder * dof[i] + dof[j]] += local[i][j];
    }
}

// A bar's axial stiffness in member axes: linear between its ends, quadratic through its mid-side node.
void AddBar(const StressSolverBeam& beam, double* k) {
    const double ea = beam.ea, l = beam.length;
    if (beam.midsideNode > 0) {
        // Each row sums to zero (7 + 1 - 8 and -8 - 8 + 16), so moving all three nodes equally
        // along the bar gives no force.
        const double c = ea / (3 * l);
        const double local[3][3] = {{7 * c, c, -8 * c}, {c, 7 * c, -8 * c}, {-8 * c, -8 * c, 16 * c}};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) k[kOrder * (3 * i) + 3 * j] += local[i][j];
        }
        return;
    }
    // Only the axial entries of slots 0 and 1 are filled (0, 3, 27 and 30); the rows across the
    // bar and of the rotations stay zero.
    k[0] += ea / l;
    k[3] -= ea / l;
    k[kOrder * 3] -= ea / l;
    k[kOrder * 3 + 3] += ea / l;
}

// K := T^T K T, T the block diagonal of the member's rotation at each node.
void RotateToGlobal(const MemberDirection& d, double* k) {
    // With c = 1 and s = 0 T is the identity, so leaving early only saves work; a direction that
    // is merely close goes through the full product.
    if (d.c == 1.0f && d.s == 0.0f) return;
    double t[kOrder * kOrder] = {};
    for (int n = 0; n < 3; ++n) {
        const int o = 3 * n;
        // T takes global values to member axes: with c = 0 and s = 1 a displacement of 1 along y
        // becomes 1 along the member. The rotation is the same in both axes.
        t[kOrder * o + o] = d.c;
        t[kOrder * o + o + 1] = d.s;
        t[kOrder * (o + 1) + o] = -d.s;
        t[kOrder * (o + 1) + o + 1] = d.c;
        t[kOrder * (o + 2) + o + 2] = 1;
    }
    // K T needs an array of its own, since each row of k is read again for every column. The
    // second product reads T by columns, which is its transpose, and can then overwrite k.
    double kt[kOrder * kOrder] = {};
    for (int i = 0; i < kOrder; ++i) {
        for (int j = 0; j < kOrder; ++j) {
            double sum = 0;
            for (int m = 0; m < kOrder; ++m) sum += k[kOrder * i + m] * t[kOrder * m + j];
            kt[kOrder * i + j] = sum;
        }
    }
    for (int i = 0; i < kOrder; ++i) {
        for (int j = 0; j < kOrder; ++j) {
            double sum = 0;
            for (int m = 0; m < kOrder; ++m) sum += t[kOrder * m + i] * kt[kOrder * m + j];
            k[kOrder * i + j] = sum;
        }
    }
}

// The member's nine values of a per-equation vector: x, y, rotation of each slot (0 where there is none).
void Gather(const StressEquationLayout& layout, int b, const std::vector<double>& vector, double* u) {
    const std::span<const int32_t> equations = layout.memberEquations.Of(b);
    for (int i = 0; i < kOrder; ++i) {
        // A negative number marks a value without an equation; read as 0, it adds nothing to the
        // forces or moments.
        const int32_t q = equations[static_cast<std::size_t>(i)];
        u[i] = q >= 0 ? vector[static_cast<std::size_t>(q)] : 0.0;
    }
}

}  // namespace

bool FormMemberStiffness(const StressProblem& problem, int b, double* k) {
    // Cleared before the tests below, so a caller that gets false still holds a zero matrix.
    for (int i = 0; i < kOrder * kOrder; ++i) k[i] = 0;
    const StressSolverBeam& beam = problem.beams[static_cast<std::size_t>(b)];
    // Written as a negated comparison so that a NaN length is refused along with zero and negative
    // ones; the stiffness terms divide by the length.
    if (!HasStiffness(beam) || !(beam.length > 0)) return false;
    if (beam.kind == kBarMember) {
        AddBar(beam, k);
    } else {
        int ends[2][2];
        const int segments = SegmentsOf(beam, ends);
        for (int s = 0; s < segments; ++s)
            AddBeamSegment(beam.ea, beam.ei, static_cast<double>(beam.length) / segments, ends[s][0],
                           ends[s][1], k);
    }
    RotateToGlobal(MemberDirectionOf(beam.angle), k);
    return true;
}

int AssembleStructuralElements(const StressJob& job, StressEquationSystem& system) {
    const StressProblem& p = job.problem;
    double k[kOrder * kOrder];
    for (int b = 0; b < static_cast<int>(p.beams.size()); ++b) {
        if (!job.Active()) return 0;
        if (!FormMemberStiffness(p, b, k)) continue;
        system.Members().Add(b, k, system.Values());
    }
    // Asked once more because the loop asks before each member: a stop during the last one, or
    // with no members at all, would otherwise return 1.
    return job.Active() ? 1 : 0;
}

int AccumulateStructuralForces(const StressJob& job, const StressEquationLayout& layout,
                               const std::vector<double>& increment, int iteration) {
    StressProblem& p = job.problem;
    double k[kOrder * kOrder], u[kOrder];
    for (int b = 0; b < static_cast<int>(p.beams.size()); ++b) {
        if (!job.Active()) return 0;
        StressSolverBeam& beam = p.beams[static_cast<std::size_t>(b)];
        // Iterations count from 1. The clearing comes before the stiffness test, so a member
        // without stiffness also loses the forces of the step before; endForces2 is left to run
        // on.
        if (iteration == 1) {
            for (auto& slot : beam.endForces1)
                for (float& f : slot) f = 0;
        }
        if (!FormMemberStiffness(p, b, k)) continue;
        Gather(layout, b, increment, u);
        for (int i = 0; i < kOrder; ++i) {
            double f = 0;
            for (int j = 0; j < kOrder; ++j) f += k[kOrder * i + j] * u[j];
            // Row i belongs to slot i / 3 and component i % 3: row 7 is the y force at the
            // mid-side node.
            beam.endForces1[i / 3][i % 3] += static_cast<float>(f);
            beam.endForces2[i / 3][i % 3] += static_cast<float>(f);
        }
        const MemberDirection d = MemberDirectionOf(beam.angle);
        const int nodes[3] = {beam.node1, beam.node2, beam.midsideNode};
        for (int slot = 0; slot < 3; ++slot) {
            // Worked out anew from the run's total each time, not summed; a slot without a node
            // keeps 0.
            beam.axialForce[slot] = beam.shearForce[slot] = 0;
            if (nodes[slot] > 0)
                ResolveMemberForce(d, beam.endForces2[slot][0], beam.endForces2[slot][1],
                                   beam.axialForce[slot], beam.shearForce[slot]);
        }
    }
    return 1;
}

void GatherMemberStepForces(const StressJob& job, const StressEquationLayout& layout,
                            std::vector<double>& forces) {
    const StressProblem& p = job.problem;
    forces.clear();
    // An empty vector tells ComputeUnbalancedLoads that there is nothing to subtract. Once there
    // are members, even inactive ones, the vector has full length and can be indexed by any
    // equation.
    if (p.beams.empty()) return;
    forces.assign(static_cast<std::size_t>(job.run.equationCount), 0.0);
    for (int b = 0; b < static_cast<int>(p.beams.size()); ++b) {
        const StressSolverBeam& beam = p.beams[static_cast<std::size_t>(b)];
        if (!HasStiffness(beam)) continue;
        const std::span<const int32_t> equations = layout.memberEquations.Of(b);
        for (int i = 0; i < kOrder; ++i) {
            const int32_t q = equations[static_cast<std::size_t>(i)];
            if (q >= 0) forces[static_cast<std::size_t>(q)] += beam.endForces1[i / 3][i % 3];
        }
    }
}

void AddStructuralMoments(const StressJob& job, const StressEquationLayout& layout,
                          const std::vector<double>& stepDisplacement) {
    StressProblem& p = job.problem;
    // Shared by all beams, so only the first segment end to reach a node adds its moment. Where
    // two segments both find 5 at their common node, the node gets 5 and not 10.
    std::vector<std::uint8_t> reached(p.nodes.size(), 0);
    for (int b = 0; b < static_cast<int>(p.beams.size()); ++b) {
        const StressSolverBeam& beam = p.beams[static_cast<std::size_t>(b)];
        // Passing over a beam of negligible EI here keeps it from marking its nodes, so another
        // beam can still give them its moment.
        if (!HasStiffness(beam) || beam.kind != kBendingMember || !(beam.ei >= 1e-19f) || !(beam.length > 0))
            continue;
        double u[kOrder];
        Gather(layout, b, stepDisplacement, u);
        // Into member axes: the deflection across the member and the rotation.
        const MemberDirection d = MemberDirectionOf(beam.angle);
        double v[3], r[3];
        for (int slot = 0; slot < 3; ++slot) {
            // This is the second row of the rotation used for the stiffness, so deflection and
            // bending stiffness have the same sign convention.
            v[slot] = u[3 * slot + 1] * d.c - u[3 * slot] * d.s;
            r[slot] = u[3 * slot + 2];
        }
        const int nodes[3] = {beam.node1, beam.node2, beam.midsideNode};
        int ends[2][2];
        const int segments = SegmentsOf(beam, ends);
        const double l = static_cast<double>(beam.length) / segments;
        for (int s = 0; s < segments; ++s) {
            const int a = ends[s][0], e = ends[s][1];
            // EI times the curvature of the cubic through the end deflections and rotations, at each end.
            const double dv = v[e] - v[a];
            // Uniform bending shows the signs: with EI = 4, l = 2, dv = 1 and rotations 0 and 1,
            // the start gives 4 * (1.5 - 1) = 2 and the end 4 * (-1.5 + 2) = 2.
            const double atStart = beam.ei * (6 * dv / (l * l) - (4 * r[a] + 2 * r[e]) / l);
            const double atEnd = beam.ei * (-6 * dv / (l * l) + (2 * r[a] + 4 * r[e]) / l);
            for (const auto& [slot, moment] : {std::pair{a, atStart}, std::pair{e, atEnd}}) {
                const int node = nodes[slot];
                if (node <= 0 || reached[static_cast<std::size_t>(node - 1)]) continue;
                reached[static_cast<std::size_t>(node - 1)] = 1;
                p.nodes[static_cast<std::size_t>(node - 1)].moment += static_cast<float>(moment);
            }
        }
    }
}

}  // namespace vh::stress
