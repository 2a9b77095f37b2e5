#pragma once

namespace vh::framework {

// Engineering (world) units codes, as the drawing file, the data files and the dialogs store them.

constexpr int kUnitsMetres = 1;
constexpr int kUnitsCentimetres = 2;
constexpr int kUnitsMillimetres = 3;
constexpr int kUnitsFeet = 4;
constexpr int kUnitsInches = 5;

// The unit weight of water a new problem of the mesh products takes in the units: 9.807 kN/m³, its
// equivalent in N/mm³, 62.4 pcf or 0.03611 pci; units without one of their own keep `previous`.
constexpr float UnitWeightOfWaterInUnits(int engineeringUnits, float previous) {
    switch (engineeringUnits) {
        case kUnitsMetres:
            return 9.807f;
        case kUnitsMillimetres:
            return 9.807e-6f;
        case kUnitsFeet:
            return 62.4f;
        case kUnitsInches:
            return 0.03611f;
        default:
            return previous;
    }
}

}  // namespace vh::framework
