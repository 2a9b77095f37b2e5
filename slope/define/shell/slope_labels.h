#pragma once
// The labels of the slope DEFINE program: the captions a user may rename, the project label's eleven
// fields, and the soil-property label with the Soil tab of Sketch Text.
#include <memory>

#include "framework/labels/project_label.h"
#include "slope/files/slope_problem.h"
#include "slope/files/soil_property_label.h"

namespace vh::slope {

// The Sketch Text tabs' own labels, kept by the program as long as it runs: each placement stores a copy;
// and what the soil labels, the drawing file's among them, are made for.
struct SlopeDefineLabels {
    vh::framework::ProjectLabel project;
    SoilPropertyLabel soil;
    std::shared_ptr<const SoilLabelProgram> soilProgram;
};

// The labels show `problem`, which the program keeps as long as it runs.
void InstallSlopeDefineLabels(SlopeDefineLabels& labels, SlopeProblem& problem);
// A program that goes away takes its problem from the labels, which then show an empty one: a label made
// afterwards (the next program's own) must not read the problem that is gone.
void ForgetSlopeDefineLabelsProblem(const SlopeProblem& problem);

}  // namespace vh::slope
