#pragma once
// A step of a seepage problem as Wendal CONTOUR holds it: the step's head, velocity, material and flux
// files read into the nodes' total heads and result words, the pressures that follow from the heads, and
// the contour quantities taken from them.
#include <string>
#include <vector>

#include "contourcore/fieldtables/field_records.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/results/field_node_values.h"
#include "contourcore/results/gauss_point_block.h"
#include "contourcore/results/node_value_averaging.h"
#include "contourcore/results/step_load_messages.h"
#include "contourcore/results/step_load_outcome.h"
#include "platform/base/file_fingerprint.h"
#include "seepage/files/result_file_readers.h"

namespace vh::seepage {

// The result words of each node (ResultNodeValues) in Wendal CONTOUR.
enum SeepageNodeWord {
    kWordPressure = 0,
    kWordPressureHead = 1,
    kWordNodalFlux = 2,
    kWordXVelocity = 3,  // 10 to the node mean of log10 |vx|
    kWordYVelocity = 4,
    kWordXVelocitySigned = 5,
    kWordYVelocitySigned = 6,
    kWordXYVelocity = 7,
    kWordXGradient = 8,
    kWordYGradient = 9,
    kWordXYGradient = 10,
    kWordXConductivity = 11,  // 10 to the node mean of log10 K
    kWordYConductivity = 12,
    kWordWaterContent = 13,
    kWordWaterContentSlope = 14,
};

// The files of a step, as flags of LoadSeepageStep and bits of ResultProblem::stepFilesRead.
constexpr int kStepHeadFile = vh::contourcore::kPrimaryStepFile;
constexpr int kStepVelocityFile = vh::contourcore::kVectorStepFile;
constexpr int kStepMaterialFile = vh::contourcore::kMaterialStepFile;
constexpr int kStepFluxFile = vh::contourcore::kFluxStepFile;

// A seepage material in the shared material record: reals[0] the conductivity ratio, reals[1] its
// direction; model the conductivity function (0: not contoured); thirdCode the water-content function.
float SeepageConductivityRatio(const vh::contourcore::ResultMaterial& material);

using vh::contourcore::StepLoadOutcome;

// The name of the step's file of `letter` beside its head file: "dam.h03" gives "dam.v03", "dam.hin"
// "dam.vin". False when the head file's name has no extension.
bool SeepageStepFileName(const std::string& headPath, char letter, std::string& name);

// Pressure head (total head less the elevation: y, or z in a plan view) and pressure (times the unit
// weight of water) of every node of an element whose material has a conductivity function; 0 elsewhere.
void ComputeNodalPressures(vh::contourcore::ResultProblem& problem);

// Loads the step's files of `flags` (kStep bits) into the node values; 1 on success, also when the step is
// the loaded one (nothing is read). 0 for a step outside the selected ones or after a failure (outcome).
// A file that does not exist is no failure: it is listed in the outcome and its quantities are not shown.
// Asked for the step that the node values still hold from the last load, with the same flags and every
// file of the same size and modification time (to the nanosecond), it reads nothing either and lists the
// same missing files (loaded_step_reuse.h); ForgetLoadedStep makes the next load read.
// `velocities`, when given and taken from the step's velocity file as it still stands, stand in for a read
// of that file: the node words and the failures are those the read would give. So do `heads` for the
// step's head file.
struct SeepageVelocityMeans;
struct SeepageHeadsRead;
int LoadSeepageStep(vh::contourcore::ResultProblem& problem, int step, int flags, StepLoadOutcome& outcome,
                    const SeepageVelocityMeans* velocities = nullptr,
                    const SeepageHeadsRead* heads = nullptr);

// A head file's values as an open read them for the steps' water tables, so that the load of the single
// step that follows need not read the file again.
struct SeepageHeadsRead {
    std::string path;  // as found
    vh::FileFingerprint stamp;
    SeepageHeadValues values;
};

// A velocity file's point values averaged over the nodes while it was read for something else (the element
// vectors of a single step), so that the step's load need not read the file again.
struct SeepageVelocityMeans {
    std::string path;  // as found
    vh::FileFingerprint stamp;
    vh::contourcore::NodeValueAverager averager;
};

// Starts `means` for the velocity file at `path` (found) of the problem's nodes; false when memory ran short.
bool StartSeepageVelocityMeans(const vh::contourcore::ResultProblem& problem, const std::string& path,
                               SeepageVelocityMeans& means);
// Adds one element's point group (x and y velocity, x and y gradient per point) as the file's read would.
bool AddSeepageVelocityGroup(const vh::contourcore::ResultProblem& problem, SeepageVelocityMeans& means,
                             std::size_t slot, const vh::contourcore::ElementPointValues& points);

// The readers of one file kind each, into the node values; 1, or 0 with the failure in the outcome.
int ReadSeepageHeadFileToNodes(vh::contourcore::ResultProblem& problem, int step, const std::string& path,
                               StepLoadOutcome& outcome);
// The same read, the values kept in `kept` (emptied when the read fails).
int ReadSeepageHeadFileKeeping(vh::contourcore::ResultProblem& problem, int step, const std::string& path,
                               StepLoadOutcome& outcome, SeepageHeadsRead& kept);
int ReadSeepageVelocityFileToNodes(vh::contourcore::ResultProblem& problem, const std::string& path,
                                   StepLoadOutcome& outcome);
int ReadSeepageMaterialFileToNodes(vh::contourcore::ResultProblem& problem, const std::string& path,
                                   StepLoadOutcome& outcome);
int ReadSeepageFluxFileToSections(vh::contourcore::ResultProblem& problem, const std::string& path,
                                  StepLoadOutcome& outcome);

// The integration-point quantities of the seepage block, point by point for each element held.
enum SeepageGaussQuantity {
    kGaussPressure = 0,
    kGaussXConductivity = 1,
    kGaussYConductivity = 2,
    kGaussXVelocity = 3,
    kGaussYVelocity = 4,
    kGaussXYVelocity = 5,
    kGaussXGradient = 6,
    kGaussYGradient = 7,
    kGaussXYGradient = 8,
    kGaussWaterContent = 9,
    kGaussWaterContentSlope = 10,
    kSeepageGaussQuantities = 11,
};

// Fills the block about element index e from the velocity and material files of the first selected step,
// unless it holds e already. 1 on success (a missing file is listed in the outcome and its quantities stay
// 0), 0 on a failure (outcome) with the block emptied.
int LoadSeepageGaussPointBlock(vh::contourcore::ResultProblem& problem,
                               vh::contourcore::GaussPointBlock& block, int e, StepLoadOutcome& outcome);

// The twelve contour quantities (Total Head ... Vol. Water Content): where each node's value is, whether it
// is contoured as a logarithm, and the file that carries it.
bool SeepageContourQuantity(int index, vh::contourcore::FieldQuantity& quantity, int& file);
bool IsSeepageLogQuantity(int index);

// The node values of contour quantity `index` of the loaded step; 0 when no node takes one, also when the
// file carrying the quantity was not read.
int ComputeSeepageNodeValues(vh::contourcore::ResultProblem& problem, int index, bool infiniteElementsShown,
                             float& min, float& max);

}  // namespace vh::seepage
