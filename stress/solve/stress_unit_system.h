#pragma once
// The unit system of a stress problem, known by its unit weight of water, and the stress scale (one
// kilopascal in the problem's stress unit) the yield and slip routines take their thresholds from.

namespace vh::stress {

constexpr int kStressUnitSystems = 10;

// The scale of unit system k (1..10); 0 outside.
float GetStressUnitScale(int k);

// The unit system (1..10) whose nominal unit weight of water lies within 20 % of `unitWeightWater` (both
// bounds open), the nearest in ratio when two do; 0 when none does.
int FindStressUnitSystem(float unitWeightWater);

}  // namespace vh::stress
