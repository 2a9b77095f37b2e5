#pragma once
// A step of a transport problem as the transport CONTOUR program holds it: the step's concentration,
// Peclet and Courant, mass, dispersion and particle-velocity files read into the nodes' concentrations and
// values, the time contours or particle paths of the chosen steps, the element vectors and section fluxes
// of a single step, and the contour quantities of the two displays taken from them.
#include <string>
#include <vector>

#include "contourcore/problem/result_problem.h"
#include "contourcore/results/field_node_values.h"
#include "contourcore/results/gauss_point_block.h"
#include "contourcore/results/step_load_outcome.h"
#include "transport/contour/transport_display.h"

namespace vh::transport {

using vh::contourcore::StepLoadOutcome;

// The files of a step, as flags of LoadTransportStep, bits of ResultProblem::stepFilesRead and the kinds
// of a failed load.
constexpr int kStepConcentrationFile = 1;
constexpr int kStepPecletCourantFile = 2;
constexpr int kStepMassFile = 8;
constexpr int kStepDispersionFile = 16;
constexpr int kStepParticleVelocityFile = 32;
constexpr int kStepFluxFile = 64;
constexpr int kStepParticleFile = 128;
constexpr int kAllTransportStepFiles = 0x7FFF;

// The readers of one file kind each, into the node values (and, for the mass file, the element and
// system masses); 1, or 0 with the failure in the outcome.
int ReadConcentrationFileToNodes(vh::contourcore::ResultProblem& problem, int step, const std::string& path,
                                 StepLoadOutcome& outcome);
int ReadPecletCourantFileToNodes(vh::contourcore::ResultProblem& problem, const std::string& path,
                                 StepLoadOutcome& outcome);
int ReadMassFileToNodes(vh::contourcore::ResultProblem& problem, TransportDisplay& display,
                        const std::string& path, StepLoadOutcome& outcome);
int ReadDispersionFileToNodes(vh::contourcore::ResultProblem& problem, const std::string& path,
                              StepLoadOutcome& outcome);
int ReadParticleVelocityFileToNodes(vh::contourcore::ResultProblem& problem, const std::string& path,
                                    StepLoadOutcome& outcome);

// Loads the step's files of `flags` of the display's kind into the node values; 1 on success. The loaded
// step keeps its values and reads only the files of `flags` it has not read yet, so that a step's files
// are read when they are first needed; when a file it read has changed since (the solver ran again), it
// reads them all again. The step the selected steps' load read last reads again only what changed since.
// 0 for a step outside the selected ones or after a failure (outcome). A file that does not exist is no
// failure: it is listed in the outcome.
int LoadTransportStep(vh::contourcore::ResultProblem& problem, TransportDisplay& display, int step, int flags,
                      StepLoadOutcome& outcome);

// The files of the step's set beside its first one that do not exist (the concentration display's Peclet
// and Courant, mass, dispersion and, with flux sections, flux files; the particle display's particle
// velocity file), whether or not they have been asked for yet.
std::vector<std::string> MissingTransportStepFiles(const vh::contourcore::ResultProblem& problem,
                                                   const TransportDisplay& display, int step);

// The concentration display: the concentration file of every selected step in turn, each followed by its
// line (with several steps the concentration contour at the display's value, with one the water table);
// the particle display: the particle files of every saved step from the first up to the chosen one, the
// paths growing step by step, then the chosen step's water table. 1, or 0 with the failure in the outcome
// (the caller then starts a new problem).
int LoadTransportSelectedSteps(vh::contourcore::ResultProblem& problem, TransportDisplay& display,
                               bool infiniteElementsShown, StepLoadOutcome& outcome);

// The largest element vector of a step: its components and magnitude.
struct TransportLargestVector {
    float x = 0;
    float y = 0;
    float magnitude = -1e30f;
};

// With exactly one step selected: the concentration display's section fluxes and the element vectors of
// its dispersion file, the particle display's vectors of its particle-velocity file, each when its file
// exists. 1, or 0 with the failure in the outcome.
int LoadTransportSingleStepFiles(vh::contourcore::ResultProblem& problem, TransportDisplay& display,
                                 double horizontalScale, double verticalScale,
                                 TransportLargestVector& largest, StepLoadOutcome& outcome);

// The integration-point quantities of the transport block, point by point for each element held. The
// particle display holds its heads and pressure in the dispersion coefficients' places.
enum TransportGaussQuantity {
    kGaussConcentration = 0,
    kGaussTotalMass = 1,
    kGaussFluidMass = 2,
    kGaussSolidMass = 3,
    kGaussAdsorptionSlope = 4,
    kGaussAdsorption = 5,
    kGaussPecletX = 6,
    kGaussPecletY = 7,
    kGaussCourantX = 8,
    kGaussCourantY = 9,
    kGaussVelocityX = 10,
    kGaussVelocityY = 11,
    kGaussVelocityXY = 12,
    kGaussWaterContent = 13,
    kGaussDispersionXX = 14,
    kGaussDispersionYY = 15,
    kGaussDispersionXY = 16,
    kGaussTotalHead = 14,
    kGaussPressure = 15,
    kGaussPressureHead = 16,
    kTransportGaussQuantities = 17,
};

// The elevation at integration point `point` (from 1) of the element: its nodes' y (z in plan view)
// through the element's shape functions at the point.
float ElevationAtPoint(const vh::contourcore::ResultProblem& problem,
                       const vh::contourcore::ResultElement& element, int point);

// Fills the block about element index e from the files of the last selected step (the Peclet and
// Courant, mass and dispersion files, or the particle-velocity file), unless it holds e already. 1 on
// success (a missing file is listed in the outcome and its quantities stay 0), 0 on a failure (outcome)
// with the block emptied.
int LoadTransportGaussPointBlock(vh::contourcore::ResultProblem& problem, const TransportDisplay& display,
                                 vh::contourcore::GaussPointBlock& block, int e, StepLoadOutcome& outcome);

// The flux a section's label shows: 0 total, 1 advective, 2 dispersive, 3 stored, 4 decayed.
void ShowSectionFluxes(vh::contourcore::ResultProblem& problem, const TransportDisplay& display, int kind);

// The contour quantities of each display (the concentration display's 19 named from string 320, the
// particle display's 9 from 340): where each node's value is, whether it is contoured as a logarithm, and
// the file that carries it.
int TransportContourQuantityCount(TransportDisplayKind kind);
bool IsTransportLogQuantity(TransportDisplayKind kind, int index);
// The step file that carries contour quantity `index` (0 for none).
int TransportQuantityFile(TransportDisplayKind kind, int index);
int ComputeConcentrationNodeValues(vh::contourcore::ResultProblem& problem, int index,
                                   bool infiniteElementsShown, float& min, float& max);
int ComputeParticleNodeValues(vh::contourcore::ResultProblem& problem, int index, bool infiniteElementsShown,
                              float& min, float& max);

// The step numbers a particle display grows its paths over: the initial state (-1) when its file exists,
// then every step of the time table from 1 up to `chosen` whose particle file exists.
std::vector<int> ParticlePathSteps(const std::string& dataPath, int timeSteps, int chosen);

}  // namespace vh::transport
