#pragma once
// A step of a stress problem as the stress display holds it: the displacement, stress, strain,
// pore-water pressure and element-state files of the step read into the node values (integration-point
// values carried to the nodes and averaged over the elements present), each shown relative to a reference
// step when one was chosen: its files are read in a second pass that subtracts.
#include <string>

#include "contourcore/problem/result_problem.h"
#include "contourcore/results/gauss_point_block.h"
#include "contourcore/results/step_load_outcome.h"
#include "stress/contour/stress_result_tables.h"
#include "stress/files/stress_result_layouts.h"

namespace vh::stress {

using vh::contourcore::StepLoadOutcome;

// The files of a step, as flags of LoadStressStep and bits of ResultProblem::stepFilesRead.
constexpr int kStressDisplacementFile = 1;
constexpr int kStressStressFile = 2;
constexpr int kStressStrainFile = 4;
constexpr int kStressPorePressureFile = 8;
constexpr int kStressStateFile = 16;
constexpr int kAllStressFiles = 31;

// The result file of `kind` for step `step` (-1 the initial state, n from 1) of the data file at
// `dataPath`; empty when the path has no extension or the step is none of these.
std::string StressResultPath(const std::string& dataPath, StressResultKind kind, int step);

// The elements present at `step` (in pass 0 the shown step, in pass 1 the reference): those of a material
// with a model whose fill or excavation step lets them be there. Pass 0 marks the elements absent at the
// shown step for the shared contouring and drawing.
void MarkStressElementActivity(vh::contourcore::ResultProblem& problem, StressResultTables& tables, int step,
                               int pass);

// Loads selected step `step` with the files of `flags` into the node values; 1 when the step is loaded
// (also when it already was), 0 for a step outside the selected ones or after a failure (outcome). A file
// that does not exist is no failure: its values stay 0. The scales turn displacements into directions
// and lengths on the paper.
int LoadStressStep(vh::contourcore::ResultProblem& problem, StressResultTables& tables, int step, int flags,
                   double horizontalScale, double verticalScale, StepLoadOutcome& outcome);

// The readers of one file each, for pass 0 (the step) or 1 (the reference, subtracted). 1, or 0 with the
// failure in the outcome.
int ReadStressDisplacementFile(vh::contourcore::ResultProblem& problem, StressResultTables& tables,
                               const std::string& path, int pass, StepLoadOutcome& outcome);
int ReadStressTensorFileToNodes(vh::contourcore::ResultProblem& problem, StressResultTables& tables,
                                const std::string& path, int step, int pass, int file,
                                StepLoadOutcome& outcome);
int ReadStressPorePressureFileToNodes(vh::contourcore::ResultProblem& problem, StressResultTables& tables,
                                      const std::string& path, int pass, StepLoadOutcome& outcome);
int ReadStressStateFileToNodes(vh::contourcore::ResultProblem& problem, StressResultTables& tables,
                               const std::string& path, StepLoadOutcome& outcome);

// The displacement magnitudes and paper angles of the nodes, the largest displacement and the
// magnification that draws it at the settings' length.
void UpdateStressDisplacementScale(vh::contourcore::ResultProblem& problem, StressResultTables& tables,
                                   double horizontalScale, double verticalScale);

// The integration-point values the information views and Mohr circles show, per point.
enum StressGaussQuantity {
    kGaussSx = 0,
    kGaussSy = 1,
    kGaussSz = 2,
    kGaussTxy = 3,
    kGaussPorePressure = 4,
    kGaussState1 = 5,
    kGaussState2 = 6,
    kGaussDeviator = 7,
    kGaussStrainX = 8,
    kGaussStrainY = 9,
    kGaussStrainZ = 10,
    kGaussStrainXY = 11,
    kStressGaussQuantities = 12,
};

// Fills the block about element index e from the stress, strain, pore-water pressure and element-state
// files of the only selected step (less the reference's), unless it holds e already. 1 on success, 0 with
// more or fewer than one selected step or a failure (outcome) with the block emptied.
int LoadStressGaussPointBlock(vh::contourcore::ResultProblem& problem, const StressResultTables& tables,
                              vh::contourcore::GaussPointBlock& block, int e, StepLoadOutcome& outcome);

}  // namespace vh::stress
