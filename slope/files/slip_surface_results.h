#pragma once
// The trial slip surfaces of a solved slope problem as the CONTOUR program holds them: the factors of every
// surface from the factor-of-safety file, its rotation centres, the GLE rows, the critical surface of each
// method slot, and the searches over them. Method slots: 0 Ordinary, 1 Bishop, 2 Janbu, 3 the analysis's
// own method.
#include <array>
#include <cstdint>
#include <vector>

#include "slope/files/slope_options.h"

namespace vh::slope {

constexpr int kMethodSlots = 4;
// A factor of this or more is the solver's code for a surface without a solution, never a value.
constexpr float kFirstFactorCode = 990.0f;
// The GLE rows of a surface: its second row and six lambda rows, moment and force factors of each.
constexpr int kGleRows = 7;

struct SlipSurfaceResult {
    std::int32_t centre = 1;  // 1-based rotation centre
    float radius = 0;
    float ordinary = 0;
    float bishop = 0;
    float janbu = 0;
    float lambda = 0;  // of the own method's last row
    float moment = 0;  // the own method's factors
    float force = 0;
};

struct GleResult {
    std::array<float, kGleRows> moment{};
    std::array<float, kGleRows> force{};
};

// A rotation centre or a block intersection point, with where the drawing last put it.
struct SlipCentre {
    std::int32_t number = 0;
    float x = 0;
    float y = 0;
    std::int32_t pageX = 0;
    std::int32_t pageY = 0;
    std::uint8_t visible = 0;
};

// One entry of a surface's outline: tag (the slice number from the slice-force file, 0 for an outline
// point there; 1 for an entry the display built), x and y on the slip surface or ground, the top of the
// slice side, and the slice's mid height.
struct SliceBoundaryEntry {
    std::int32_t tag = 0;
    float x = 0;
    float y = 0;
    float top = 0;
    float midHeight = 0;
};

// A slip surface ready to be drawn; copies are whole, outline included.
struct SlipSurfaceRecord {
    std::int32_t number = 0;  // 1-based; 0 none
    float x = 0;
    float y = 0;
    float radius = 0;
    float factor = 0;
    std::vector<SliceBoundaryEntry> boundaries;
};

struct SlipSurfaceTables {
    AnalysisMethod method = AnalysisMethod::Bishop;
    std::vector<SlipSurfaceResult> surfaces;  // surface n at n - 1
    std::vector<GleResult> gle;               // beside `surfaces` for the GLE method only
    std::vector<SlipCentre> centres;          // centre n at n - 1
    std::array<SlipSurfaceRecord, kMethodSlots> critical{};
};

// The factor a surface shows in a slot: the own method's moment or force factor by method, the GLE row of
// the highest lambda that has a factor, 0 in slot 3 of the Bishop method.
float SlotFactor(const SlipSurfaceTables& tables, int surface, int slot);

struct CriticalSearch {
    int start = -1;  // the first surface searched; -1 when the centre has none
    std::array<float, kMethodSlots> minimum{};
    std::array<int, kMethodSlots> index{};  // 0-based; -1 when no factor was smaller than the start value
};

// The smallest factor of every slot, the first of equal factors winning, over the surfaces of one rotation
// centre (1-based; they stand together in the table) or over all of them (centre 0). Codes take part like
// values, as the solver's minima do.
CriticalSearch FindCriticalSlipSurfaces(const SlipSurfaceTables& tables, int centre);

// The viewed slot's minimum at every rotation centre, centre n at n - 1.
std::vector<float> BuildCentreMinima(const SlipSurfaceTables& tables, int slot);

}  // namespace vh::slope
