#pragma once
// View / Point Information and View / Soil Properties of Bravik CONTOUR: a click picks the point nearest
// it or the soil under it, and the modeless dialog "View Information" lists what the problem says of it;
// All Soils lists every soil. Copy and Print... take the list.
#include "platform/ui/dialog.h"
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

constexpr int kCmdPointInformation = 138;
constexpr int kCmdSoilProperties = 139;
constexpr int kModePointInformation = 7;
constexpr int kModeSoilProperties = 8;
constexpr int IDD_SLOPE_INFORMATION = 2042;
constexpr int kInfoTitle = 640;
constexpr int kInfoList = 691;
constexpr int kInfoAllSoils = 680;
constexpr int kInfoCopy = 805;
constexpr int kInfoPrint = 830;
constexpr int kShowPoint = 831;  // lParam: the point's index
constexpr int kShowSoil = 832;   // lParam: the soil's number, -1 every soil

// The modes' tools over `problem`, which outlives them.
void RegisterSlopeInformationModes(SlopeResultProblem& problem);

// The commands: the mode ends when it is on; otherwise it starts and the dialog opens.
void ChooseSlopeInformationMode(SlopeResultProblem& problem, int mode);

// The soil marked in the view (1-based), 0 for none.
int MarkedSoil();
// The point boxed in the view (1-based), 0 for none.
int MarkedPoint();

// The open dialog (for tests and the gallery).
vh::Dialog* SlopeInformationDialog();

}  // namespace vh::slope
