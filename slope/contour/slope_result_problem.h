#pragma once
// One slope problem as the CONTOUR program shows it: the problem read from its data file, the solver's
// results beside it, and what the display derives from them. Every routine is handed the problem it
// works on.
#include <array>
#include <string>
#include <vector>

#include "contourcore/contours/contour_types.h"
#include "slope/contour/factor_contours.h"
#include "slope/files/probability_file_reader.h"
#include "slope/files/slice_force_file_reader.h"
#include "slope/files/slip_surface_results.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

// The method slot a problem is first shown in: Bishop.
constexpr int kDefaultViewedSlot = 1;

struct SlopeResultProblem {
    SlopeProblem data;
    float version = 2.0f;  // the data file's FILEINFO version

    SlipSurfaceTables surfaces;
    std::vector<float> centreMinima;                     // of the viewed slot, centre n at n - 1
    std::array<std::vector<SlipCentre>, 2> blockPoints;  // left and right block grids
    std::array<SlipSurfaceRecord, kMethodSlots> shown{};
    int viewedSlot = kDefaultViewedSlot;

    std::vector<CentreCell> cells;
    ContourLevels levels;
    std::vector<vh::contourcore::ContourLineSet> contours;
    vh::contourcore::ContourLineSet zeroPressure;

    SliceForceTables forces;
    bool forcesAvailable = false;

    ProbabilityTables probability;
    bool probabilityAvailable = false;
};

}  // namespace vh::slope
