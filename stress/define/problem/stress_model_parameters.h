#pragma once
// The parameters of the eight soil models: how many each has and the strings that name them, short in the
// material dialog's labels and long in the list of every parameter. Parameter j of a model is stored in
// slot j - 1 of the material's parameters.

namespace vh::stress {

constexpr int kFirstModelName = 540;  // + model: "(none)", "Linear-Elastic", ... "Slip Surface"
constexpr int kTotalParameterTypeName = 555;
constexpr int kEffectiveParameterTypeName = 556;

struct StressModelParameters {
    int count = 0;
    int firstShortLabel = 0;  // string of parameter 1; parameter j is this + j - 1
    int firstLongLabel = 0;
};

// The model's parameters; false for a model above Slip Surface or below none.
bool GetStressModelParameters(int model, StressModelParameters& parameters);

// The string naming parameter `j` (1-based) of the model, short or long; 0 outside its count. The
// Elastic-Plastic dilation angle has no long label of its own and is named by its short one.
int StressParameterLabel(int model, int j, bool longLabel);

}  // namespace vh::stress
