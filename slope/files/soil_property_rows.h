#pragma once
// The properties of one soil row by row, as both slope programs list them: the soil label of a drawing and
// the View Information list show the same rows under the same captions, so which caption a row takes (the
// minimum in place of the maximum under a negative rate of increase, for instance) is decided here once.
// Each program names the captions by its own string ids (SoilCaptionIds). A soil label chooses its rows by
// a mask of field keys; the drawing files store that mask, so the keys never change.
#include <cstdint>
#include <string>
#include <vector>

#include "slope/files/slope_problem.h"

namespace vh::slope {

// The keys of the soil label's include mask: bit (key - 1). The two keys after the strength rows belong to
// whichever pore-pressure rows follow them, by position, as the labels of every stored drawing were made.
enum SoilFieldKey : int {
    kSoilKeyNone = 0,
    kSoilKeyNumber = 1,
    kSoilKeyName = 2,
    kSoilKeyModel = 3,
    kSoilKeyUnitWeight = 4,
    kSoilKeyCohesion = 5,
    kSoilKeyPhi = 6,
    kSoilKeyFirstPoreRow = 7,
    kSoilKeySecondPoreRow = 8,
    kSoilKeyPhi2 = 9,
    kSoilKeyNormal = 10,
    kSoilKeyTopOfLayer = 11,
    kSoilKeyRateOfIncrease = 12,
    kSoilKeyLimit = 13,
    kSoilKeyAtDatum = 14,
    kSoilKeyDatum = 15,
    kSoilKeyHorizontalC = 16,
    kSoilKeyVerticalC = 17,
    kSoilKeyHorizontalPhi = 18,
    kSoilKeyVerticalPhi = 19,
    kSoilKeyShearNormalFunction = 20,
    kSoilKeyCRate = 21,
    kSoilKeyCuTopOfLayer = 22,
    kSoilKeyCuRate = 23,
    kSoilKeyCCuRatio = 24,
    kSoilKeyCuAtDatum = 25,
    kSoilKeyTauSigmaRatio = 26,
    kSoilKeyUnitWeightAbove = 27,
    kSoilKeyPhiB = 28,
    kSoilKeyAnisotropicFunction = 29,
    kSoilKeyCPhiCorrelation = 30,
    kSoilKeyPhiPhi2Correlation = 31,
    kSoilKeyCAnisotropicFunction = 32,
    kSoilKeyPhiAnisotropicFunction = 33,
};

constexpr int kFirstStrengthModel = 1;
constexpr int kLastStrengthModel = 13;

enum class SoilRowKind {
    Number,
    Name,
    Model,
    UnitWeight,
    ShearNormalFunction,
    Strength,
    Advanced,  // the advanced property of the row's field key (27 to 33)
    PiezometricLine,
    Ru,       // under Ru coefficients
    RuAdded,  // under piezometric lines, for a soil whose Ru is added
    PoreAirPressure,
};

// The string ids one program captions the rows with.
struct SoilCaptionIds {
    int program;  // 0 the DEFINE program, 1 the CONTOUR program: its column of the strength captions
    unsigned number, name, model, unitWeight, shearNormalFunction;
    unsigned modelNames;  // the model's name is this + model
    unsigned unitWeightAbove, phiB, anisotropicFunction, cPhiCorrelation, phiPhi2Correlation,
        cAnisotropicFunction, phiAnisotropicFunction;
    unsigned piezometricLine, ru, ruAdded, poreAirPressure;
    unsigned deviationSuffix;  // a "%1.5g" of the standard deviation
};

extern const SoilCaptionIds kDefineSoilCaptions;
extern const SoilCaptionIds kContourSoilCaptions;

struct SoilPropertyRow {
    SoilRowKind kind = SoilRowKind::Number;
    unsigned captionId = 0;
    std::string value;  // numbers "%1.5g"; soil, function and line numbers "%d"
    bool hasDeviation = false;
    float deviation = 0;
    int fieldKey = kSoilKeyNone;  // none: the row is listed but a label never shows it
};

// Number of strength parameters of a model (1 to 13), 0 outside.
int StrengthParameterCount(int model);

// The rows of soil `number` (1-based) in their order. None when the number is outside the soil table or
// the soil's model outside 1 to 13.
std::vector<SoilPropertyRow> SoilPropertyRows(const SlopeProblem& problem, int number,
                                              const SoilCaptionIds& ids);

// A row's value followed by the deviation suffix when the row has a deviation and `showDeviation` holds.
std::string SoilRowValueText(const SoilPropertyRow& row, bool showDeviation, const SoilCaptionIds& ids);

// A row of a View Information list: the caption from the string table and the value with the deviation
// suffix in a probabilistic problem. The soil's name stands alone (empty caption) and only when it is not
// empty; the soil's number is left to the list's title.
struct SoilInformationRow {
    std::string caption;
    std::string value;
};
std::vector<SoilInformationRow> SoilInformationRows(const SlopeProblem& problem, int number,
                                                    const SoilCaptionIds& ids);

}  // namespace vh::slope
