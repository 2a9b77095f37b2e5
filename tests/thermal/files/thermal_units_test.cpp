// The units a thermal data file's latent heat of water and freezing point tell, read back from the values
// a problem defined in each units carries, and from values near them.
#include "thermal/files/thermal_units.h"

#include <gtest/gtest.h>

#include "framework/page/engineering_units.h"

namespace vh::thermal {

namespace {

using namespace vh::framework;

TEST(ThermalUnitsTest, TheLatentHeatAndFreezingPointTellTheUnits) {
    for (const int units : {kUnitsMetres, kUnitsMillimetres, kUnitsFeet, kUnitsInches}) {
        const PhaseChangeOfUnits* entry = PhaseChangeOfEngineeringUnits(units);
        ASSERT_NE(entry, nullptr) << units;
        EXPECT_EQ(EngineeringUnitsOfPhaseChange(entry->latentHeat, entry->phaseChangeTemperature), units);
    }
    EXPECT_EQ(PhaseChangeOfEngineeringUnits(kUnitsCentimetres), nullptr);
    struct Case {
        float latentHeat, freezingPoint;
        int units;
    };
    const Case cases[] = {
        {3.34e8f, 0.0f, kUnitsMetres},  // joules where the default has kilojoules
        {250000.0f, 0.0f, kUnitsMetres}, {2000.0f, 32.0f, kUnitsFeet}, {3.0f, 32.0f, kUnitsInches},
        {0.3f, 0.0f, kUnitsMillimetres}, {0.0f, 0.0f, kUnitsMetres},   {0.0f, 32.0f, kUnitsFeet},
        {-1.0f, 0.0f, kUnitsMetres},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EngineeringUnitsOfPhaseChange(c.latentHeat, c.freezingPoint), c.units) << c.latentHeat;
}

}  // namespace

}  // namespace vh::thermal
