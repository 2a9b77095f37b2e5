#pragma once
// What View Information lists for a point (its coordinates, loads, pore-pressure values, the slip
// definitions it is a corner of and the lists that hold it) and for a soil (its properties), or for all
// soils at once.
#include "framework/information/information_dialog.h"

namespace vh::slope {

struct SlopeProblem;

// Point of slot index + 1.
vh::framework::InformationPage PointInformationPage(const SlopeProblem& problem, int index);
// Soil of slot index + 1; -1 every soil of a line slot, each under its own header.
vh::framework::InformationPage SoilInformationPage(const SlopeProblem& problem, int index);

}  // namespace vh::slope
