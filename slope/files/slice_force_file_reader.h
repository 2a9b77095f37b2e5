#pragma once
// Reading the slice-force file (.frc) of a solved slope problem: the critical surface's outline and
// slices, each slice's loads and the forces of every method slot, and the pore-water pressure of every
// mesh node when the pressures came from another product's mesh.
#include <array>
#include <string>
#include <vector>

#include "slope/files/result_file_failure.h"
#include "slope/files/slip_surface_results.h"
#include "slope/files/slope_problem.h"

namespace vh::framework {
class FileReader;
}

namespace vh::slope {

// The 56 values of one slice, by place; per-slot values take the slot (0-3) added to their first place.
enum SliceForcePlace : int {
    kXLeft = 0,
    kXRight = 1,
    kYLeft = 2,
    kYRight = 3,
    kSeismicY = 4,
    kSeismicF = 5,
    kLineLoadX = 6,
    kLineLoadY = 7,
    kAnchorLoadX = 8,
    kAnchorLoadY = 9,
    kPressureLoadX = 10,
    kPressureLoadY = 11,
    kWeight = 12,
    kPoreWater = 13,
    kAlpha = 14,
    kForceFunction = 15,
    kPoreAir = 16,
    kPhiB = 17,
    kNormal = 18,
    kShearMob = 22,
    kSideLeft = 26,
    kSideRight = 30,
    kShearLeft = 34,
    kShearRight = 38,
    kPhiAngle = 42,
    kCohesion = 46,
    kAnchorModifier = 50,
    kSigmaX = 51,
    kSigmaY = 52,
    kTauXY = 53,
    kStrength = 54,
    kLocalFactor = 55,
    kSliceForceValues = 56,
};

using SliceForceRecord = std::array<float, kSliceForceValues>;

struct SliceForceTables {
    // Number, centre and radius from the file; the outline of the sliding mass: left top (when the left
    // end has a height), left end, the right base end of every slice, right top, then the points of soil
    // line 1 strictly between the ends from right to left.
    SlipSurfaceRecord surface;
    std::vector<SliceForceRecord> slices;
    std::array<float, kMethodSlots> factor{};
    std::array<float, kMethodSlots> lambda{};
    std::vector<float> nodePressures;  // node n at n - 1, for pressures from a mesh
};

// Reads the open file written for `problem` (a data file of FILEINFO `version`). 1; -1 when the file is
// empty (no critical surface: `failure` holds 4024); or 0 with the message and the line in `failure`.
int ReadSliceForceFile(vh::framework::FileReader& file, const SlopeProblem& problem, float version,
                       SliceForceTables& tables, ResultFileFailure& failure);

}  // namespace vh::slope
