#pragma once
// View / Point Information and View / Soil Properties of Bravik DEFINE: a click in the drawing picks a
// point or the soil under the pointer, marks it, and lists it in the View Information dialog beside the
// view; All Soils lists every soil.
#include "framework/information/information_dialog.h"

namespace vh::slope {

struct SlopeProblem;

constexpr int kModePointInformation = 20;
constexpr int kModeSoilInformation = 21;

// The dialog's design, its hooks and the two modes, over the program's problem.
void InstallSlopeInformationTools(SlopeProblem& problem);
// The page of an object: kind 0 a point, kind 1 a soil (index -1: all soils).
vh::framework::InformationPage SlopeInformationPage(const SlopeProblem& problem, int kind, int index);

// Commands 148 and 149: the mode with its dialog; without the dialog the mode ends again.
void StartPointInformation();
void StartSoilInformation();

// A click of the modes (select 1), or the end of the mark (select 0). 1.
int ShowPointInformation(SlopeProblem& problem, int select, double x, double y);
int ShowSoilInformation(SlopeProblem& problem, int select, double x, double y);

}  // namespace vh::slope
