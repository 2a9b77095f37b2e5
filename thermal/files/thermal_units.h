#pragma once
// What a thermal problem's units mean for its phase change: the latent heat of water and the freezing
// temperature in each engineering units it may be defined in, and, read the other way, the units a data
// file's latent heat and freezing temperature tell (the file states no units of its own).
namespace vh::thermal {

struct PhaseChangeOfUnits {
    int units;
    float latentHeat;
    float phaseChangeTemperature;
};

// The entry of the engineering units (1 metres, 3 millimetres, 4 feet, 5 inches); nullptr for units
// without one (centimetres, which a thermal problem is never defined in).
const PhaseChangeOfUnits* PhaseChangeOfEngineeringUnits(int units);

// The engineering units of a problem whose latent heat of water and phase-change temperature are given:
// the units of the same latent heat, else of the nearest one by ratio (the four lie decades apart). A
// problem without latent heat tells its units by its freezing point alone: Fahrenheit's are feet's,
// Celsius's metres'.
int EngineeringUnitsOfPhaseChange(float latentHeat, float phaseChangeTemperature);

}  // namespace vh::thermal
