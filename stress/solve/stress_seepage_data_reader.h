#pragma once
// What a consolidation run takes from the seepage data file of its problem (the .wnd beside the .stv):
// each material's volumetric water-content function and those functions, after checking that the file
// describes the same problem — a consolidation analysis of the same view over the same nodes and
// elements. Everything else in the file is passed over by its counts.
#include <string>

#include "stress/solve/stress_job.h"

namespace vh::stress {

constexpr int kMsgSeepageFileUnreadable = 2026;    // "Strova cannot open Wendal data file: " and the path
constexpr int kMsgSeepageFileReadError = 2621;     // "Error reading Wendal .WND data file. Line: \n." + line
constexpr int kMsgSeepageMaterialCount = 2622;     // "You have used different number of materials ..."
constexpr int kMsgSeepageElementsDiffer = 2623;    // "The element data specified in Strova is different ..."
constexpr int kMsgSeepageNodesDiffer = 2624;       // "Nodal data specified in Strova is different ..."
constexpr int kMsgSeepageNotConsolidation = 2625;  // "You have not selected Strova Consolidation ..."
constexpr int kMsgSeepagePlanView = 2613;          // "Cannot use plan view in a Consolidation analysis."
constexpr int kMsgSeepageViewDiffers = 2521;       // "The Analysis View type in your Wendal .WND ..."

// The seepage data file of the problem: its path without the extension, and "wnd".
std::string SeepageDataFilePath(const StressProblem& problem);

// Reads the seepage data file beside the problem's into the materials' water-content function numbers
// and the water-content functions. 1, or 0 after its message (a mismatch's message is followed by 2621
// with the line); the problem is changed only when the whole file was read and matched. A row numbered
// past its section's count is refused.
int ReadSeepageDataForConsolidation(const StressJob& job);

}  // namespace vh::stress
