/*
 * Builds the ordered rows of one soil from the problem's records, the strength model's entry in a
 * table and the calling program's caption ids. The table entry gives the field keys in row order,
 * and a running index hands them out as rows are added, so the order of the add calls and the
 * order of the keys must agree. Advanced rows carry their own keys and leave that index alone,
 * after which the pore-pressure rows take the keys that remain. The information list is a filtered
 * view of the same rows, with captions loaded and deviations appended.
 */
#include "slope/files/soil_property_rows.h"

#include <array>

#include "platform/base/format.h"
#include "platform/base/string_table.h"

namespace vh::slope {

namespace {

// The longest key list in the table fills all 13 places, so it has no closing 0.
constexpr int kMostKeys = 13;
constexpr int kMostCaptions = 8;  // seven parameters and the minimum's caption

// One strength model: the field keys of its rows without and with the advanced properties, and the captions
// of its strength parameters in each program, the caption of the third parameter under a negative rate of
// increase after them (0: the model has none).
struct ModelRows {
    // Also the index of the extra caption: a model with 3 parameters keeps its minimum's caption
    // at index 3.
    int parameters;
    std::array<int, kMostKeys> mainKeys;
    std::array<int, 4> advancedKeys;
    int probabilisticKey;  // follows the advanced keys in a probabilistic problem
    std::array<std::array<unsigned, kMostCaptions>, 2> captions;
};

// The third parameter of the depth and datum models is a maximum, a minimum when the strength decreases.
constexpr int kRateParameter = 1;
constexpr int kLimitParameter = 2;

// clang-format off
constexpr std::array<ModelRows, kLastStrengthModel> kModels = {{
    {2, {1, 2, 3, 4, 5, 6, 7, 8}, {27, 28, 29}, 30,
     {{{515, 516}, {612, 613}}}},
    {1, {1, 2, 3, 4, 5, 7, 8}, {27, 29}, 0,
     {{{518}, {615}}}},
    {0, {1, 2, 3, 4, 7, 8}, {}, 0, {}},
    {0, {1, 2, 3, 7, 8}, {}, 0, {}},
    {4, {1, 2, 3, 4, 5, 6, 9, 10, 7, 8}, {27, 28, 29, 31}, 30,
     {{{519, 520, 521, 522}, {616, 617, 618, 619}}}},
    {3, {1, 2, 3, 4, 11, 12, 13, 7, 8}, {27, 29}, 0,
     {{{524, 525, 526, 528}, {621, 622, 623, 624}}}},
    {4, {1, 2, 3, 4, 14, 12, 13, 15, 7, 8}, {27, 29}, 0,
     {{{529, 530, 531, 532, 534}, {626, 627, 628, 629, 630}}}},
    {4, {1, 2, 3, 4, 16, 17, 18, 19, 7, 8}, {27, 28}, 30,
     {{{3517, 3518, 3519, 3520}, {632, 633, 634, 635}}}},
    {0, {1, 2, 3, 4, 20, 7, 8}, {27, 28, 29}, 0, {}},
    {2, {1, 2, 3, 4, 5, 6, 7, 8}, {27, 28, 32, 33}, 30,
     {{{3521, 3522}, {638, 639}}}},
    {6, {1, 2, 3, 4, 6, 11, 21, 22, 23, 24, 7, 8}, {27, 29}, 0,
     {{{3502, 3503, 3504, 3505, 3506, 3507}, {640, 641, 642, 643, 644, 645}}}},
    {7, {1, 2, 3, 4, 6, 14, 21, 25, 23, 24, 15, 7, 8}, {27, 29}, 0,
     {{{3508, 3509, 3510, 3511, 3512, 3513, 3514}, {646, 647, 648, 649, 650, 651, 652}}}},
    {1, {1, 2, 3, 4, 26, 7, 8}, {27, 29}, 0,
     {{{3523}, {653}}}},
}};
// clang-format on

int KeyCount(const std::array<int, kMostKeys>& keys) {
    // Places a model leaves unlisted are filled with 0, which ends its list; the bound stops a
    // full list of 13.
    int n = 0;
    while (n < kMostKeys && keys[n] != 0) ++n;
    return n;
}

// Just these models have a caption stored after those of their parameters; for another model that
// index would read a filler 0.
bool HasMinimumCaption(int model) {
    return model == static_cast<int>(StrengthModel::DepthDependent) ||
           model == static_cast<int>(StrengthModel::DatumDependent);
}

// Five significant digits without trailing zeros: 18.0 gives "18" and 1234567 gives "1.2346e+06".
std::string Number(double value) {
    return vh::Format("%1.5g", value);
}

std::string Integer(int value) {
    return vh::Format("%d", value);
}

}  // namespace

// The values follow the field order of SoilCaptionIds. The two sets differ in the program column,
// the caption of an added Ru and the deviation suffix.
const SoilCaptionIds kDefineSoilCaptions = {0,    470,  471,  472,  473, 474, 5529, 5543, 5544, 5545,
                                            5547, 5548, 5549, 5546, 478, 479, 465,  480,  1590};
const SoilCaptionIds kContourSoilCaptions = {1,    470,  471,  472,  473, 474, 5529, 5543, 5544, 5545,
                                             5547, 5548, 5549, 5546, 478, 479, 481,  480,  1526};

int StrengthParameterCount(int model) {
    if (model < kFirstStrengthModel || model > kLastStrengthModel) return 0;
    return kModels[model - 1].parameters;
}

std::vector<SoilPropertyRow> SoilPropertyRows(const SlopeProblem& problem, int number,
                                              const SoilCaptionIds& ids) {
    std::vector<SoilPropertyRow> rows;
    // Slot and the model table are indexed without further checks below, so both the number and
    // the model are tested first; a failure gives an empty list.
    if (!problem.soils.IsValidNumber(number)) return rows;
    const SlopeSoilRecord& soil = problem.soils.Slot(number);
    const int model = static_cast<int>(soil.model);
    if (model < kFirstStrengthModel || model > kLastStrengthModel) return rows;
    const ModelRows& m = kModels[model - 1];
    const SlopeProblemSettings& s = problem.settings;
    const bool probabilistic = s.probabilistic != 0;

    // The returned reference points into the vector and holds only until the next add, which may
    // move the rows; callers finish with it before adding another.
    const auto add = [&](SoilRowKind kind, unsigned caption, std::string value, int key) -> SoilPropertyRow& {
        rows.push_back({kind, caption, std::move(value), false, 0, key});
        return rows.back();
    };
    const auto withDeviation = [](SoilPropertyRow& row, float deviation) {
        row.hasDeviation = true;
        row.deviation = deviation;
    };

    // The rows before the advanced ones take the model's keys in order.
    int key = 0;
    add(SoilRowKind::Number, ids.number, Integer(number), m.mainKeys[key++]);
    add(SoilRowKind::Name, ids.name, soil.name, m.mainKeys[key++]);
    // Models count from 1, so the first name is at modelNames + 1, for example 5530 for a base of
    // 5529.
    add(SoilRowKind::Model, ids.model, vh::LoadResString(static_cast<int>(ids.modelNames) + model),
        m.mainKeys[key++]);
    // A row left out must not use up a key, or every later row would get its neighbour's mask bit;
    // key++ therefore sits inside the condition.
    if (soil.model != StrengthModel::Bedrock)
        withDeviation(
            add(SoilRowKind::UnitWeight, ids.unitWeight, Number(soil.unitWeight), m.mainKeys[key++]),
            soil.unitWeightDeviation);
    if (soil.model == StrengthModel::ShearNormalFunction)
        add(SoilRowKind::ShearNormalFunction, ids.shearNormalFunction, Integer(soil.secondFunction),
            m.mainKeys[key++]);
    // A rate of exactly 0 keeps the maximum's caption.
    const bool decreasing = HasMinimumCaption(model) && soil.parameters[kRateParameter] < 0;
    for (int k = 0; k < m.parameters; ++k) {
        // With 3 parameters and captions 524, 525, 526, 528, a rate of -2 gives the third
        // parameter index 3, caption 528, instead of 526. Its key stays the same, so the mask is
        // unaffected.
        const int captionAt = decreasing && k == kLimitParameter ? m.parameters : k;
        withDeviation(add(SoilRowKind::Strength, m.captions[ids.program][captionAt],
                          Number(soil.parameters[k]), m.mainKeys[key++]),
                      soil.parameterDeviations[k]);
    }

    if (soil.advanced == 1) {
        std::vector<int> advanced;
        // Zeros are unused places of the array. Keys 27, 28, 29, 31 with probabilistic key 30 give
        // the order 27, 28, 29, 31, 30, since the probabilistic key is appended last.
        for (int a : m.advancedKeys)
            if (a != 0) advanced.push_back(a);
        if (probabilistic && m.probabilisticKey != 0) advanced.push_back(m.probabilisticKey);
        for (int a : advanced) {
            // Caption and value are placeholders that the switch fills in; rows that do not call
            // withDeviation there never show a deviation.
            SoilPropertyRow& row = add(SoilRowKind::Advanced, 0, {}, a);
            switch (a) {
                case kSoilKeyUnitWeightAbove:
                    row.captionId = ids.unitWeightAbove;
                    row.value = Number(soil.unitWeightAbove);
                    withDeviation(row, soil.unitWeightAboveDeviation);
                    break;
                case kSoilKeyPhiB:
                    row.captionId = ids.phiB;
                    row.value = Number(soil.phiB);
                    withDeviation(row, soil.phiBDeviation);
                    break;
                case kSoilKeyAnisotropicFunction:
                    row.captionId = ids.anisotropicFunction;
                    row.value = Integer(soil.firstFunction);
                    break;
                // Reads the same field as the single anisotropic function; the phi function below
                // comes from secondFunction.
                case kSoilKeyCAnisotropicFunction:
                    row.captionId = ids.cAnisotropicFunction;
                    row.value = Integer(soil.firstFunction);
                    break;
                case kSoilKeyPhiAnisotropicFunction:
                    row.captionId = ids.phiAnisotropicFunction;
                    row.value = Integer(soil.secondFunction);
                    break;
                case kSoilKeyCPhiCorrelation:
                    row.captionId = ids.cPhiCorrelation;
                    row.value = Number(soil.cPhiCorrelation);
                    break;
                // Takes kSoilKeyPhiPhi2Correlation, the one advanced key without a case; a new key
                // added to the table would land here too unless given its own.
                default:
                    row.captionId = ids.phiPhi2Correlation;
                    row.value = Number(soil.phiPhi2Correlation);
                    break;
            }
        }
    }

    // The last two keys go to the rows that follow, by position: a third pore row has none.
    const auto poreKey = [&]() { return key < KeyCount(m.mainKeys) ? m.mainKeys[key++] : kSoilKeyNone; };
    // Pore-pressure deviations come from the problem's settings, so every soil shows the same
    // ones.
    const float ruDeviation = s.poreDeviations[0];
    if (s.poreOption == PorePressureOption::PiezometricLines)
        withDeviation(
            add(SoilRowKind::PiezometricLine, ids.piezometricLine, Integer(soil.piezometricLine), poreKey()),
            s.poreDeviations[1]);
    if (s.poreOption == PorePressureOption::RuCoefficients)
        withDeviation(add(SoilRowKind::Ru, ids.ru, Number(soil.ru), poreKey()), ruDeviation);
    else if (s.poreOption == PorePressureOption::PiezometricLines && soil.ruIncluded != 0)
        withDeviation(add(SoilRowKind::RuAdded, ids.ruAdded, Number(soil.ru), poreKey()), ruDeviation);
    // Pore air is listed under every option, but its key depends on the rows before it: 7 when it
    // is alone, 8 after one row, and none after both a piezometric line and an added Ru.
    add(SoilRowKind::PoreAirPressure, ids.poreAirPressure, Number(soil.poreAirPressure), poreKey());
    return rows;
}

std::string SoilRowValueText(const SoilPropertyRow& row, bool showDeviation, const SoilCaptionIds& ids) {
    if (!showDeviation || !row.hasDeviation) return row.value;
    // The loaded string is itself the format, so it must take exactly one floating-point argument.
    return row.value + vh::Format(vh::LoadResString(static_cast<int>(ids.deviationSuffix)).c_str(),
                                  static_cast<double>(row.deviation));
}

std::vector<SoilInformationRow> SoilInformationRows(const SlopeProblem& problem, int number,
                                                    const SoilCaptionIds& ids) {
    std::vector<SoilInformationRow> out;
    const bool probabilistic = problem.settings.probabilistic != 0;
    for (const SoilPropertyRow& row : SoilPropertyRows(problem, number, ids)) {
        // Rows are skipped by kind, not position, so an unnamed soil simply starts with its model.
        if (row.kind == SoilRowKind::Number) continue;
        if (row.kind == SoilRowKind::Name) {
            if (!row.value.empty()) out.push_back({{}, row.value});
            continue;
        }
        out.push_back(
            {vh::LoadResString(static_cast<int>(row.captionId)), SoilRowValueText(row, probabilistic, ids)});
    }
    return out;
}

}  // namespace vh::slope
