#include "stress/define/problem/stress_model_parameters.h"

#include "stress/files/stress_problem_codes.h"

namespace vh::stress {

namespace {

// Cam-Clay and Modified Cam-Clay share their labels.
constexpr StressModelParameters kModels[kLargestModel + 1] = {
    {0, 0, 0},     {2, 560, 610}, {6, 562, 612}, {13, 568, 618}, {6, 581, 631},
    {5, 587, 636}, {7, 592, 641}, {7, 592, 641}, {2, 599, 648},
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
