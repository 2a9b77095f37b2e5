#pragma once
// What a stress problem keeps on an element side, the same in the DEFINE program's edge list and the
// display's edge table: its pressure with the functions of its two values, and the structural element
// along it.
#include <cstdint>

#include "stress/files/stress_problem_codes.h"

namespace vh::stress {

struct StressEdgeFields {
    // Their meaning follows the pressure type: normal and tangential stress, x and y stress, or the fluid
    // elevation and the fluid's unit weight.
    float action1 = 0.0f;
    float action2 = 0.0f;
    std::uint8_t pressureType = kNoPressure;
    std::uint8_t function1 = 0;
    std::uint8_t function2 = 0;
    std::uint8_t structuralType = 0;
    float modulus = 0.0f;  // E
    float inertia = 0.0f;  // I
    float area = 0.0f;     // A
};

// A side's records are merged into `kept`: it takes the other's pressure (type, both values, both
// functions) when it has none, and the other's structural element when it has none; what it has stands.
inline void MergeStressSideData(StressEdgeFields& kept, const StressEdgeFields& other) {
    if (kept.pressureType == kNoPressure && other.pressureType != kNoPressure) {
        kept.pressureType = other.pressureType;
        kept.action1 = other.action1;
        kept.action2 = other.action2;
        kept.function1 = other.function1;
        kept.function2 = other.function2;
    }
    if (kept.structuralType == 0 && other.structuralType != 0) {
        kept.structuralType = other.structuralType;
        kept.modulus = other.modulus;
        kept.inertia = other.inertia;
        kept.area = other.area;
    }
}

}  // namespace vh::stress
