#pragma once
// The checks of Verify that only a stress problem has: its materials' parameters, the load steps its
// elements are filled or excavated at, the steps at which no element would take part, and its structural
// elements. Each posts its lines to the log and counts the errors it finds.
#include "definecore/problem/problem_state.h"
#include "definecore/verifycore/verify_log.h"

namespace vh::stress {

// Whether the element's material is of the slip-surface model.
bool IsStressSlipSurfaceElement(const vh::definecore::ProblemState& problem,
                                const vh::definecore::ElementRecord& element);

// An in-situ analysis of more than one load step (1425); a material whose model lacks the stiffness it
// needs: an E modulus, or a Nonlinear-Elastic loading K, above 0 (1430), Cam-Clay slopes above 0 (1431),
// slip-surface stiffnesses above 0 (1432). Every line is an error.
void VerifyStressMaterials(const vh::definecore::ProblemState& problem, vh::definecore::VerifyLog& log);

// An infinite element whose material is missing or not Linear-Elastic (1422 1423), and one that is filled
// or excavated (1422 1424): an error for each, as the solver refuses such a problem. Runs before the
// shared check of the infinite elements orients them.
void VerifyStressInfiniteElements(const vh::definecore::ProblemState& problem,
                                  vh::definecore::VerifyLog& log);
// An element filled or excavated at a step beyond the problem's last: an error for each.
void VerifyFillExcavationSteps(const vh::definecore::ProblemState& problem, vh::definecore::VerifyLog& log);

// A load step at which every element is inactive: an error for each, unless structural elements carry the
// step.
void VerifyActiveElementsPerStep(const vh::definecore::ProblemState& problem, vh::definecore::VerifyLog& log);

// Each initial water-table line runs one way in x: a segment turning back is an error (1382 1383). 0 when
// the run was stopped.
int VerifyStressWaterTable(const vh::definecore::ProblemState& problem, vh::definecore::VerifyLog& log);

// With structural elements: an error in an axisymmetric view (1439), a warning in an in-situ analysis
// (1438), and an error for every node of fixed rotation that no structural element ends at (1436). Each
// node's on-structural mark is set anew on the way.
void VerifyStructuralElements(vh::definecore::ProblemState& problem, vh::definecore::VerifyLog& log);

}  // namespace vh::stress
