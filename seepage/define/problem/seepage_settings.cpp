/*
 * Holds the settings in one object and binds the established global names to its fields, so a
 * change through either is seen through both.
 */
#include "seepage/define/problem/seepage_settings.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::seepage {

SeepageSettings g_seepage;

std::int32_t& g_analysisKind = g_seepage.analysisKind;
std::int32_t& g_analysisView = g_seepage.analysisView;
float& g_unitWeightOfWater = g_seepage.unitWeightOfWater;
std::int32_t& g_sortDirection = g_seepage.sortDirection;
float& g_referenceConcentration = g_seepage.referenceConcentration;
float& g_relativeDensity = g_seepage.relativeDensity;
ConvergenceSettings& g_convergence = g_seepage.convergence;
TimeStepGeneration& g_timeStepGeneration = g_seepage.timeStepGeneration;
std::int32_t& g_infiniteElementCount = g_seepage.infiniteElementCount;
PolePosition& g_pole = g_seepage.pole;
float& g_dataFileVersion = g_seepage.dataFileVersion;

float UnitWeightOfWater(int engineeringUnits, float previous) {
    return UnitWeightOfWaterInUnits(engineeringUnits, previous);
}

void ResetSeepageSettings(int engineeringUnits) {
    // Worked out before the reset because centimetres keep the previous value; read afterwards, it
    // would be the default 9.807.
    const float unitWeight = UnitWeightOfWater(engineeringUnits, g_seepage.unitWeightOfWater);
    // Assigned in place: the references above stay bound to the same fields and show the defaults
    // at once.
    g_seepage = SeepageSettings{};
    g_seepage.unitWeightOfWater = unitWeight;
}

}  // namespace vh::seepage
