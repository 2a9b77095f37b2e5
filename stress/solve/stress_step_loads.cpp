/*
 * Builds the external load vector of a step and keeps it, its norm and the nodes' summed forces in
 * line with the springs while the step iterates. BuildStepLoadVector starts the vector from zero,
 * AddCarriedLoads can then add what an earlier step left, and ApplySpringForces changes it by the
 * spring reactions. ApplyNodalBoundaryConditions works on the matrix diagonal and the right-hand
 * side instead. They share StressStepVectors and the run's equation codes, and appliedLoadNorm
 * must match stepLoadVector on entry to ApplySpringForces, which updates it from its previous
 * value.
 */
#include "stress/solve/stress_step_loads.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "numerics/function_spline.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_loads.h"
#include "stress/solve/stress_pressure_edges.h"

namespace vh::stress {

namespace {

constexpr int32_t kStepFree = 0;
constexpr int32_t kStepPrescribed = 1;
constexpr int32_t kStepNoEquation = 9;

// The x and y equations of node i (0-based), when both are in use.
bool NodeEquations(const StressRunState& run, std::size_t i, int32_t& qx, int32_t& qy) {
    // Both directions stand or fall together: a node with one of its two equations missing or
    // unused is passed over, so callers index by qx and qy without a further test. The signs are
    // tested first because a negative number is no index into the codes.
    const vh::fe::NodeDofRecord& dofs = run.numbering.nodes[i];
    qx = dofs.equation[vh::fe::kFieldX];
    qy = dofs.equation[vh::fe::kFieldY];
    return qx >= 0 && qy >= 0 && run.equationCodes[static_cast<std::size_t>(qx)] != kStepNoEquation &&
           run.equationCodes[static_cast<std::size_t>(qy)] != kStepNoEquation;
}

// The step's increment of a time function, 0 when its table stops short of the step.
double StepIncrement(const StressRunState& run, int function, int step) {
    // Functions and steps count from 1. Values of 10 and 25 at the ends of steps 1 and 2 give
    // increments of 10 and 15; function 0 gives 0.
    if (function < 1 || function > static_cast<int>(run.stepFunctionValues.size())) return 0;
    const std::vector<StepFunctionValues::Step>& steps =
        run.stepFunctionValues[static_cast<std::size_t>(function - 1)].steps;
    if (step < 1 || step > static_cast<int>(steps.size())) return 0;
    return steps[static_cast<std::size_t>(step - 1)].increment;
}

// A spring's constant: the node's value, or 10 to the fitted log10 curve at the displacement reached.
double SpringConstant(const StressRunState& run, const StressStepVectors& vectors, float value, int function,
                      int32_t equation) {
    // Without a usable function the node's constant stands as it is. A fitted ordinate of 3 means
    // a constant of 1000.
    if (function < 1 || function > static_cast<int>(run.boundaryFunctions.size())) return value;
    const StressSolverFunction& f = run.boundaryFunctions[static_cast<std::size_t>(function - 1)];
    if (f.points.empty()) return value;
    const std::size_t q = static_cast<std::size_t>(equation);
    // The curve is read at the whole displacement, solved steps plus the present step so far, so
    // the constant can change from one iteration to the next.
    const double u = vectors.stepDisplacement[q] + run.totalDisplacement[q];
    return std::pow(10.0, vh::numerics::EvaluateFunctionSpline(
                              f.points.data(), static_cast<int>(f.points.size()), static_cast<float>(u)));
}

// Root of the sum of squares, so free loads of 3 and 4 with the rest 0 give 5. Rotation equations
// are left out, which keeps moments from being mixed with forces.
double FreeLoadNorm(const StressRunState& run, const std::vector<double>& loads) {
    double sum = 0;
    for (std::size_t i = 0; i < run.numbering.nodes.size(); ++i) {
        for (int field : {vh::fe::kFieldX, vh::fe::kFieldY}) {
            const int32_t q = run.numbering.nodes[i].equation[field];
            if (q >= 0 && run.equationCodes[static_cast<std::size_t>(q)] == kStepFree)
                sum += loads[static_cast<std::size_t>(q)] * loads[static_cast<std::size_t>(q)];
        }
    }
    return std::sqrt(sum);
}

}  // namespace

// Sums self-weight, nodal forces, pressure edges and excavation forces into a vector cleared
// first, so a repeated step does not double it. After a return of 0 the vector may be partly
// filled and the norm is still the previous one.
int BuildStepLoadVector(const StressJob& job, const StressEquationLayout& layout,
                        StressStepVectors& vectors) {
    const StressProblem& problem = job.problem;
    const StressRunState& run = job.run;
    const int step = run.currentStep;
    std::vector<double>& loads = vectors.stepLoadVector;
    loads.assign(static_cast<std::size_t>(run.equationCount), 0.0);

    // An order of 16 gives 2 fields per node slot, 24 gives 3. With 3, slot 2 has its x equation
    // at entry 6 and its y equation at entry 7.
    const int fieldsPerSlot = layout.elementEquations.Order() / 8;
    for (int e = 0; e < problem.ElementCount(); ++e) {
        const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
        if (element.state <= kInactiveElement) continue;
        const StressSolverMaterial& m = problem.materials[static_cast<std::size_t>(element.material - 1)];
        if (m.model == kNoModel) continue;
        if (!job.Active()) return 0;
        // Self-weight is put on once: in step 1 for the elements there from the start (those excavated later
        // too), at its step for fill.
        const bool weighs = element.fillStep > 0 ? element.fillStep == step : step == 1;
        // The vertical unit load acts against y, hence the minus. With fillStep 3 the weight
        // enters in step 3; with 0 or -3 it enters in step 1.
        const double bx = weighs ? m.horizontalUnitLoad : 0.0, by = weighs ? -m.verticalUnitLoad : 0.0;
        if (bx == 0 && by == 0) continue;
        double weights[8];
        if (!ComputeElementNodalWeights(job, e, false, weights)) return 0;
        const std::span<const int32_t> equations = layout.elementEquations.Of(e);
        for (int slot = 0; slot < 8; ++slot) {
            if (element.nodes[slot] == 0) continue;
            const int32_t qx = equations[static_cast<std::size_t>(fieldsPerSlot * slot)];
            const int32_t qy = equations[static_cast<std::size_t>(fieldsPerSlot * slot + 1)];
            // The directions are tested apart here, unlike in NodeEquations, so a node held in x
            // still takes its weight in y.
            if (qx >= 0 && run.equationCodes[static_cast<std::size_t>(qx)] == kStepFree)
                loads[static_cast<std::size_t>(qx)] += weights[slot] * bx;
            if (qy >= 0 && run.equationCodes[static_cast<std::size_t>(qy)] == kStepFree)
                loads[static_cast<std::size_t>(qy)] += weights[slot] * by;
        }
    }

    for (std::size_t i = 0; i < problem.nodes.size(); ++i) {
        const StressSolverNode& node = problem.nodes[i];
        int32_t qx = 0, qy = 0;
        if (!NodeEquations(run, i, qx, qy)) continue;
        // A constant force goes in whole at whichever step is being built, while a function gives
        // just its change over that step.
        if (node.xType == kForceCondition)
            loads[static_cast<std::size_t>(qx)] +=
                node.xFunction ? StepIncrement(run, node.xFunction, step) : node.xValue;
        if (node.yType == kForceCondition)
            loads[static_cast<std::size_t>(qy)] +=
                node.yFunction ? StepIncrement(run, node.yFunction, step) : node.yValue;
    }

    if (!problem.pressureEdges.empty() && !AddPressureBoundaryLoads(job, loads, &vectors.supportedLoads))
        return 0;

    // The released forces must be in before the norm is taken. In a step that removes nothing,
    // excavationForces is not rebuilt and may still hold an earlier step's values.
    if (run.counts.removed > 0) {
        if (!BuildExcavationForces(job, layout, vectors.excavationForces)) return 0;
        for (std::size_t i = 0; i < problem.nodes.size(); ++i) {
            for (int field : {vh::fe::kFieldX, vh::fe::kFieldY}) {
                const int32_t q = run.numbering.nodes[i].equation[field];
                if (q >= 0 && run.equationCodes[static_cast<std::size_t>(q)] != kStepPrescribed)
                    loads[static_cast<std::size_t>(q)] +=
                        vectors.excavationForces[static_cast<std::size_t>(q)];
            }
        }
    }
    vectors.appliedLoadNorm = FreeLoadNorm(run, loads);
    return 1;
}

// Replays the activity and pressure edges of the earlier steps on the live problem, then puts the
// changed state back from copies. A start at step 4 replays steps 1, 2 and 3; a start at step 1
// has nothing to replay.
int SumEarlierSupportedLoads(const StressJob& job, StressStepVectors& vectors) {
    StressProblem& problem = job.problem;
    StressRunState& run = job.run;
    if (run.startStep <= 1 || problem.pressureEdges.empty()) return 1;
    // The steps before are gone through as a run from the first step goes through them; what that
    // changes is put back for the start step.
    std::vector<int> states;
    states.reserve(problem.elements.size());
    for (const StressSolverElement& e : problem.elements) states.push_back(e.state);
    std::vector<std::uint8_t> loaded;
    loaded.reserve(problem.nodes.size());
    for (const StressSolverNode& n : problem.nodes) loaded.push_back(n.onLoadedPressureEdge);
    const std::vector<StressSolverPressureEdge> edges = problem.pressureEdges;
    const std::vector<std::int32_t> codes = run.equationCodes;
    const StressActivityCounts counts = run.counts;
    const int startStep = run.startStep, currentStep = run.currentStep;
    // Takes the pressure loads themselves, which are dropped; what is kept is the part added to
    // supportedLoads.
    std::vector<double> unused(vectors.supportedLoads.size(), 0.0);
    run.startStep = 1;
    // Step 0 sets up the activity as PrepareStressStart does, here with the start step at 1.
    UpdateElementActivity(job, 0);
    int result = 1;
    for (int step = 1; step < startStep && result; ++step) {
        run.currentStep = step;
        UpdateElementActivity(job, step);
        result = job.Active() ? AddPressureBoundaryLoads(job, unused, &vectors.supportedLoads) : 0;
    }
    // Reached after a stop or a failure too, so the start step's state comes back whatever the
    // result; supportedLoads keeps what was summed by then.
    run.startStep = startStep;
    run.currentStep = currentStep;
    run.counts = counts;
    run.equationCodes = codes;
    problem.pressureEdges = edges;
    for (std::size_t e = 0; e < states.size(); ++e) problem.elements[e].state = states[e];
    for (std::size_t n = 0; n < loaded.size(); ++n) problem.nodes[n].onLoadedPressureEdge = loaded[n];
    return result;
}

// Must be called anew for each assembled matrix, since the spring constants are added to the
// diagonal and would count twice on the same one.
int ApplyNodalBoundaryConditions(const StressJob& job, StressStepVectors& vectors,
                                 StressEquationSystem& system, int iteration) {
    const StressProblem& problem = job.problem;
    const StressRunState& run = job.run;
    vectors.springPresent = false;
    for (std::size_t i = 0; i < problem.nodes.size(); ++i) {
        const StressSolverNode& node = problem.nodes[i];
        int32_t qx = 0, qy = 0;
        if (!NodeEquations(run, i, qx, qy)) continue;
        const struct {
            std::uint8_t type, function;
            float value;
            int32_t equation;
        } directions[2] = {{node.xType, node.xFunction, node.xValue, qx},
                           {node.yType, node.yFunction, node.yValue, qy}};
        for (const auto& d : directions) {
            const std::size_t q = static_cast<std::size_t>(d.equation);
            if (d.type == kSpringCondition) {
                vectors.springPresent = true;
                // A null diagonal means there is no entry to add to, and the spring is left out of
                // the matrix. The absolute value makes a constant entered as negative stiffen the
                // node as well.
                if (double* diagonal = system.Diagonal(d.equation))
                    *diagonal += std::fabs(SpringConstant(run, vectors, d.value, d.function, d.equation));
            } else if (d.type == kDisplacementCondition) {
                // An increment of 0.01 is imposed once: iteration 1 puts in 0.01 and later ones 0,
                // so the iterations sum to 0.01 and not to a multiple of it.
                if (iteration == 1) {
                    vectors.rightHandSide[q] +=
                        d.function ? StepIncrement(run, d.function, run.currentStep) : d.value;
                } else {
                    vectors.rightHandSide[q] = 0;
                }
            }
        }
    }
    return 1;
}

// Reads rightHandSide as the displacement increment just solved, so it has to run before that
// vector is filled with loads again. A second call for the same increment would subtract the
// reaction twice.
int ApplySpringForces(const StressJob& job, StressStepVectors& vectors) {
    StressProblem& problem = job.problem;
    const StressRunState& run = job.run;
    bool recount = false;
    for (std::size_t i = 0; i < problem.nodes.size(); ++i) {
        StressSolverNode& node = problem.nodes[i];
        int32_t qx = 0, qy = 0;
        if (!NodeEquations(run, i, qx, qy)) continue;
        const struct {
            std::uint8_t type, function;
            float value;
            int32_t equation;
            float* force;
        } directions[2] = {{node.xType, node.xFunction, node.xValue, qx, &node.xForce},
                           {node.yType, node.yFunction, node.yValue, qy, &node.yForce}};
        for (const auto& d : directions) {
            if (d.type != kSpringCondition) continue;
            const std::size_t q = static_cast<std::size_t>(d.equation);
            // Both are taken before the reaction changes the entry, because the norm update needs
            // the old load.
            const double norm = vectors.appliedLoadNorm, load = vectors.stepLoadVector[q];
            const double reaction =
                -std::fabs(SpringConstant(run, vectors, d.value, d.function, d.equation)) *
                vectors.rightHandSide[q];
            // A constant of 1000 and an increment of 0.002 give a reaction of -2, which turns a
            // load of 5 into 3.
            vectors.stepLoadVector[q] += reaction;
            *d.force += static_cast<float>(reaction);
            // The norm follows entry by entry; rounding may leave the square below 0, and then it is counted
            // again over the free equations.
            const double square =
                (norm + load) * (norm - load) + vectors.stepLoadVector[q] * vectors.stepLoadVector[q];
            // With a norm of 13 and that load going from 5 to 3, the square is 18 * 8 + 9 = 153
            // and the norm becomes about 12.37.
            if (square >= 0) {
                vectors.appliedLoadNorm = std::sqrt(square);
            } else {
                recount = true;
            }
        }
    }
    // Done after the loop, when the loads have their final values, so it also replaces updates
    // made from a norm that was already out of date.
    if (recount) vectors.appliedLoadNorm = FreeLoadNorm(run, vectors.stepLoadVector);
    return 1;
}

// Adds to the running totals, so it belongs once in a step; a call per iteration would sum the
// same loads again.
int AccumulateNodalForces(const StressJob& job, const StressStepVectors& vectors) {
    StressProblem& problem = job.problem;
    const StressRunState& run = job.run;
    for (std::size_t i = 0; i < problem.nodes.size(); ++i) {
        StressSolverNode& node = problem.nodes[i];
        int32_t qx = 0, qy = 0;
        if (!NodeEquations(run, i, qx, qy)) continue;
        // A step load of 12 of which 2 were carried counts as 10. An empty carriedLoads means
        // nothing was carried.
        const auto applied = [&](int32_t q) {
            const std::size_t at = static_cast<std::size_t>(q);
            return vectors.carriedLoads.empty() ? vectors.stepLoadVector[at]
                                                : vectors.stepLoadVector[at] - vectors.carriedLoads[at];
        };
        // A loaded pressure edge brings in both directions of its node, whatever their types.
        if (node.xType == kForceCondition || node.onLoadedPressureEdge)
            node.xForce += static_cast<float>(applied(qx));
        if (node.yType == kForceCondition || node.onLoadedPressureEdge)
            node.yForce += static_cast<float>(applied(qy));
    }
    return 1;
}

// The vector left after this call is the one AccumulateNodalForces subtracts, so it must hold
// exactly what was added here.
void AddCarriedLoads(const StressJob& job, StressStepVectors& vectors) {
    const StressRunState& run = job.run;
    // A vector of another length does not fit this step's equations. Clearing it makes
    // AccumulateNodalForces subtract nothing, and the norm from BuildStepLoadVector still holds.
    if (vectors.carriedLoads.size() != vectors.stepLoadVector.size()) {
        vectors.carriedLoads.clear();
        return;
    }
    for (std::size_t q = 0; q < vectors.carriedLoads.size(); ++q) {
        // An equation prescribed or unused in this step takes nothing.
        if (run.equationCodes[q] != kStepFree) vectors.carriedLoads[q] = 0;
        vectors.stepLoadVector[q] += vectors.carriedLoads[q];
    }
    vectors.appliedLoadNorm = FreeLoadNorm(run, vectors.stepLoadVector);
}

}  // namespace vh::stress
