#pragma once
// The values of one version-4 SOIL record, and which soil columns each of the 13 strength models takes.
#include "slope/solve/solver_problem.h"

namespace vh::slope {

constexpr int kFirstStrengthModel = 1;
constexpr int kLastStrengthModel = 13;

struct SoilRecord {
    int number = 0;
    float unitWeight = 0;
    float p[8] = {};  // parameters P1..P7 in p[1]..p[7]
    int model = 0;
    int advanced = 0;
    float unitWeightAbove = 0, phiB = 0;
    int f1 = 0, f2 = 0;
    float unitWeightDev = 0;
    float pDev[8] = {};
    float unitWeightAboveDev = 0, phiBDev = 0;
    float cPhiCorrelation = 0, phiPhi2Correlation = 0;
};

// Stores the record's values in `soil` as its strength model uses them. The model must be 1..13.
void StoreSoilColumns(const SoilRecord& record, SoilColumns& soil);

}  // namespace vh::slope
