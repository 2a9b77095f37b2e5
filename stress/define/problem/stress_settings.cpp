/*
 * Starts from the structs' own defaults and replaces only the unit weight of water, which depends
 * on the units.
 */
#include "stress/define/problem/stress_settings.h"

#include "framework/page/engineering_units.h"

namespace vh::stress {

StressSettings DefaultStressSettings(int engineeringUnits, float previousUnitWeight) {
    StressSettings settings;
    settings.analysis.unitWeightOfWater =
        vh::framework::UnitWeightOfWaterInUnits(engineeringUnits, previousUnitWeight);
    return settings;
}

}  // namespace vh::stress
