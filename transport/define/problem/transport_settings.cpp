/*
 * Supplies the starting settings and translates between the control ids held in them and the small
 * codes used in files. The two directions of each translation must stay in step, or a saved
 * setting would come back as another choice.
 */
#include "transport/define/problem/transport_settings.h"

namespace vh::transport {

void ApplyUnitsToUnitWeight(TransportSettings& settings, int engineeringUnits) {
    switch (engineeringUnits) {
        case 1:
            settings.unitWeightOfWater = 9.807f;
            break;
        case 3:
            settings.unitWeightOfWater = 9.807e-6f;
            break;
        case 4:
            settings.unitWeightOfWater = 62.4f;
            break;
        case 5:
            // Agrees with the value for feet: 62.4 over 1728 cubic inches in a cubic foot is about
            // 0.03611.
            settings.unitWeightOfWater = 0.03611f;
            break;
        default:
            break;
    }
}

TransportSettings DefaultTransportSettings(int engineeringUnits) {
    TransportSettings settings;
    // For units outside the switch the member's initial 0.03611 stands.
    ApplyUnitsToUnitWeight(settings, engineeringUnits);
    // Both step generations start out equal, as separate copies.
    settings.seepageTimeStepGeneration = settings.timeStepGeneration;
    return settings;
}

int TransportKindCode(std::int32_t kind) {
    return kind == kTransportDensityDependent ? 1 : kind == kTransportParticleTracking ? 2 : 0;
}

std::int32_t TransportKindOfCode(int code) {
    // Codes other than 1 and 2, including unexpected ones, become advection-dispersion.
    return code == 1   ? kTransportDensityDependent
           : code == 2 ? kTransportParticleTracking
                       : kTransportAdvectionDispersion;
}

int TransportViewCode(std::int32_t view) {
    return view == kTransportViewTwoDimensional ? 1 : view == kTransportViewAxisymmetric ? 2 : 3;
}

std::int32_t TransportViewOfCode(int code) {
    return code == 1   ? kTransportViewTwoDimensional
           : code == 2 ? kTransportViewAxisymmetric
                       : kTransportViewPlan;
}

bool TransportUnitFluxesOnNodes(const TransportSettings& settings) {
    return settings.analysisView == kTransportViewPlan;
}

}  // namespace vh::transport
