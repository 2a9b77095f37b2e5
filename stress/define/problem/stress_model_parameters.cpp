#include "stress/define/problem/stress_model_parameters.h"

#include "stress/files/stress_problem_codes.h"

namespace vh::stress {

namespace {

// Clear of 600 and 610, the status-bar hints of the Mode Bar and Print commands. Cam-Clay and Modified
// Cam-Clay share their labels.
constexpr StressModelParameters kModels[kLargestModel + 1] = {
    {0, 0, 0},       {2, 7560, 7610}, {6, 7562, 7612}, {13, 7568, 7618}, {6, 7581, 7631},
    {5, 7587, 7636}, {7, 7592, 7641}, {7, 7592, 7641}, {2, 7599, 7648},
};

constexpr int kDilationAngle = 6;

}  // namespace

bool GetStressModelParameters(int model, StressModelParameters& parameters) {
    if (model < kNoModel || model > kLargestModel) return false;
    parameters = kModels[model];
    return true;
}

int StressParameterLabel(int model, int j, bool longLabel) {
    StressModelParameters p;
    if (!GetStressModelParameters(model, p) || j < 1 || j > p.count) return 0;
    if (longLabel && model == kElasticPlastic && j == kDilationAngle) longLabel = false;
    return (longLabel ? p.firstLongLabel : p.firstShortLabel) + j - 1;
}

}  // namespace vh::stress
