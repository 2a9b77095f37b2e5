/*
 * Decides which factor a surface shows in each method slot and finds the smallest ones. SlotFactor
 * holds the choice by method, and both searches go through it, so the critical surfaces and the
 * minima of the centres rest on the same factors.
 */
#include "slope/files/slip_surface_results.h"

namespace vh::slope {

namespace {

// Lies above the factors compared with it, so the first one wins; a centre without surfaces keeps
// it.
constexpr float kStartMinimum = 1e30f;

std::size_t Place(int index) {
    return static_cast<std::size_t>(index);
}

// The GLE row shown for a surface: the last lambda row that has a moment factor, else the second row.
float GleFactor(const GleResult& gle) {
    // A moment of 0 marks a row without a factor. Moments 1.2, 1.3, 1.4 and then zeros give 1.4.
    for (int k = kGleRows - 1; k >= 1; --k) {
        if (gle.moment[Place(k)] != 0) return gle.moment[Place(k)];
    }
    return gle.moment[0];
}

}  // namespace

float SlotFactor(const SlipSurfaceTables& t, int surface, int slot) {
    const SlipSurfaceResult& r = t.surfaces[Place(surface)];
    // Slots 0 to 2 mean the same for every method; only the last depends on the analysis. The
    // surface index is 0-based and not checked here.
    switch (slot) {
        case 0:
            return r.ordinary;
        case 1:
            return r.bishop;
        case 2:
            return r.janbu;
        default:
            break;
    }
    switch (t.method) {
        case AnalysisMethod::Spencer:
        case AnalysisMethod::MorgensternPrice:
        case AnalysisMethod::FiniteElementStress:
            return r.moment;
        case AnalysisMethod::GeneralLimitEquilibrium:
            // Without a GLE row for this surface, its own moment factor is shown.
            return Place(surface) < t.gle.size() ? GleFactor(t.gle[Place(surface)]) : r.moment;
        case AnalysisMethod::CorpsOfEngineers1:
        case AnalysisMethod::CorpsOfEngineers2:
        case AnalysisMethod::LoweKarafiath:
            return r.force;
        default:
            return 0;
    }
}

CriticalSearch FindCriticalSlipSurfaces(const SlipSurfaceTables& t, int centre) {
    CriticalSearch found;
    const int count = static_cast<int>(t.surfaces.size());
    int start = 0;
    if (centre != 0) {
        while (start < count && t.surfaces[Place(start)].centre != centre) ++start;
    }
    // Minimum and index are still all 0 here, so a caller must test start before using them.
    if (start >= count) return found;
    found.start = start;
    found.minimum.fill(kStartMinimum);
    found.index.fill(-1);
    // The search stops at the first surface of another centre, so a centre's surfaces must be
    // adjacent.
    int end = start;
    while (end < count && (centre == 0 || t.surfaces[Place(end)].centre == centre)) ++end;
    const bool bishopOnly = t.method == AnalysisMethod::Bishop;
    for (int i = start; i < end; ++i) {
        for (int slot = 0; slot < kMethodSlots; ++slot) {
            if (slot == 3 && bishopOnly) {
                found.minimum[3] = 0;
                found.index[3] = i;
                continue;
            }
            const float f = SlotFactor(t, i, slot);
            // The strict comparison keeps the first of equals: 1.3, 1.1, 1.1 gives index 1.
            if (f < found.minimum[Place(slot)]) {
                found.minimum[Place(slot)] = f;
                found.index[Place(slot)] = i;
            }
        }
    }
    return found;
}

std::vector<float> BuildCentreMinima(const SlipSurfaceTables& t, int slot) {
    std::vector<float> minima(t.centres.size(), kStartMinimum);
    if (slot < 0 || slot >= kMethodSlots) return minima;
    // The surfaces of a centre stand together: one pass gives every centre its minimum.
    const bool bishopOnly = slot == 3 && t.method == AnalysisMethod::Bishop;
    for (std::size_t i = 0; i < t.surfaces.size(); ++i) {
        const int c = t.surfaces[i].centre;
        // A surface whose centre number is outside the table has no place in the result and is
        // skipped.
        if (c < 1 || Place(c) > minima.size()) continue;
        float& m = minima[Place(c - 1)];
        const float f = bishopOnly ? 0.0f : SlotFactor(t, static_cast<int>(i), slot);
        if (f < m) m = f;
    }
    return minima;
}

}  // namespace vh::slope
