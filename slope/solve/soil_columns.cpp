/*
 * Turns the numbered parameters of a soil record into named strength columns, by a switch on the
 * strength model. The same parameter position means different things in different models, so the
 * switch is the one place that ties positions to columns. Columns that a model does not take stay
 * at their reset values, and many optional ones are taken only when the record is marked advanced.
 */
#include "slope/solve/soil_columns.h"

namespace vh::slope {

namespace {

// Value and deviation share one index, so a column cannot take its deviation from another
// parameter.
void SetPair(float& value, float& dev, const SoilRecord& r, int parameter) {
    value = r.p[parameter];
    dev = r.pDev[parameter];
}

void TakePhiB(const SoilRecord& r, SoilColumns& s) {
    s.phiB = r.phiB;
    s.phiBDev = r.phiBDev;
}

}  // namespace

void StoreSoilColumns(const SoilRecord& r, SoilColumns& s) {
    // Clears the whole entry, including the pore-pressure settings and effective unit weights that
    // this function does not fill, so those must be set after this call.
    s = SoilColumns{};
    s.model = r.model;
    s.unitWeight = r.unitWeight;
    s.unitWeightDev = r.unitWeightDev;
    const bool advanced = r.advanced == 1;
    // Without the advanced mark both weights are equal, so a reader of the columns needs no
    // separate case.
    s.unitWeightAbove = advanced ? r.unitWeightAbove : r.unitWeight;
    s.unitWeightAboveDev = advanced ? r.unitWeightAboveDev : r.unitWeightDev;
    switch (r.model) {
        case 1:  // Mohr-Coulomb
            SetPair(s.cohesion, s.cohesionDev, r, 1);
            SetPair(s.phi, s.phiDev, r, 2);
            // Parameter 2 goes into both angles, so phi2 equals phi here; the bilinear model reads
            // its second angle from parameter 3.
            SetPair(s.phi2, s.phi2Dev, r, 2);
            if (advanced) {
                TakePhiB(r, s);
                s.cPhiCorrelation = r.cPhiCorrelation;
                s.function1 = r.f1;
            }
            break;
        case 2:  // Undrained
            SetPair(s.cohesion, s.cohesionDev, r, 1);
            if (advanced) s.function1 = r.f1;
            break;
        case 3:  // No strength
        case 4:  // Bedrock: recognised by its negative unit weight
            break;
        case 5:  // Bilinear
            SetPair(s.cohesion, s.cohesionDev, r, 1);
            SetPair(s.phi, s.phiDev, r, 2);
            SetPair(s.phi2, s.phi2Dev, r, 3);
            SetPair(s.normalBreak, s.normalBreakDev, r, 4);
            if (advanced) {
                TakePhiB(r, s);
                s.cPhiCorrelation = r.cPhiCorrelation;
                s.phiPhi2Correlation = r.phiPhi2Correlation;
                s.function1 = r.f1;
            }
            s.normalStressDependent = true;
            break;
        case 6:  // S=f(depth)
        case 7:  // S=f(datum)
            SetPair(s.cohesion, s.cohesionDev, r, 1);
            SetPair(s.cohesionRate, s.cohesionRateDev, r, 2);
            SetPair(s.cohesionMax, s.cohesionMaxDev, r, 3);
            // Models 6 and 7 differ only in the datum, which stays 0 for model 6.
            if (r.model == 7) SetPair(s.datum, s.datumDev, r, 4);
            if (advanced) s.function1 = r.f1;
            break;
        case 8:  // Anisotropic strength
            SetPair(s.cohesion, s.cohesionDev, r, 1);
            SetPair(s.verticalCohesion, s.verticalCohesionDev, r, 2);
            SetPair(s.phi, s.phiDev, r, 3);
            SetPair(s.verticalPhi, s.verticalPhiDev, r, 4);
            if (advanced) {
                TakePhiB(r, s);
                s.cPhiCorrelation = r.cPhiCorrelation;
            }
            break;
        case 9:  // Shear/normal function
            // The record's f2 is a shear/normal function number here but an anisotropic function
            // number in model 10. Both are taken whether or not the record is advanced.
            s.shearNormalFunction = r.f2;
            if (advanced) {
                TakePhiB(r, s);
                s.function1 = r.f1;
            }
            s.usesShearNormalFunction = true;
            break;
        case 10:  // Anisotropic function
            SetPair(s.cohesion, s.cohesionDev, r, 1);
            SetPair(s.phi, s.phiDev, r, 2);
            SetPair(s.phi2, s.phi2Dev, r, 2);
            // Unlike in the other models that take f1, it does not depend on the advanced mark
            // here.
            s.function1 = r.f1;
            s.anisotropicFunction = r.f2;
            if (advanced) {
                TakePhiB(r, s);
                s.cPhiCorrelation = r.cPhiCorrelation;
            }
            break;
        case 11:  // Combined, S=f(depth)
        case 12:  // Combined, S=f(datum)
            // The angle comes first and the cohesion second, the reverse of models 1, 5 and 10.
            SetPair(s.phi, s.phiDev, r, 1);
            SetPair(s.cohesion, s.cohesionDev, r, 2);
            SetPair(s.cohesionRate, s.cohesionRateDev, r, 3);
            SetPair(s.undrainedTop, s.undrainedTopDev, r, 4);
            SetPair(s.undrainedRate, s.undrainedRateDev, r, 5);
            SetPair(s.cohesionRatio, s.cohesionRatioDev, r, 6);
            if (r.model == 12) SetPair(s.datum, s.datumDev, r, 7);
            if (advanced) s.function1 = r.f1;
            s.normalStressDependent = true;
            break;
        case 13:  // S=f(overburden)
            SetPair(s.tauSigmaRatio, s.tauSigmaRatioDev, r, 1);
            if (advanced) s.function1 = r.f1;
            break;
        default:
            break;
    }
}

}  // namespace vh::slope
