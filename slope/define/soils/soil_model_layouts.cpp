/*
 * Holds, for each strength model, which dialog controls it uses and how their values must be
 * checked. LayoutOfSoilModel looks up the fixed table, while SoilValidationRules builds its list
 * from RowOf and sorts it by CheckOrder. SoilRuleMessage turns a rule's kind into a message id.
 * The table and RowOf describe the same fields separately, so a change to a model's fields has to
 * be made in both.
 */
#include "slope/define/soils/soil_model_layouts.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace vh::slope {

namespace {

constexpr int A = IDC_SOIL_UNIT_WEIGHT_ABOVE;
constexpr int B = IDC_SOIL_PHI_B;
constexpr int F1 = IDC_SOIL_FIRST_FUNCTION;
constexpr int AS = IDC_SOIL_UNIT_WEIGHT_ABOVE_SD;
constexpr int BS = IDC_SOIL_PHI_B_SD;
constexpr int C1 = IDC_SOIL_C_PHI_CORRELATION;
constexpr int C2 = IDC_SOIL_PHI_PHI2_CORRELATION;

// The rows stand in the order of the StrengthModel values, which start at 1. The leading number is
// how many consecutive parameter ids, from 330, and deviation ids, from 5504, RowOf lists for that
// model: 3 goes with 330 to 332 and 5504 to 5506.
const SoilModelLayout kLayouts[kSoilModelCount] = {
    {2, {515, 516}, {A, B, F1}, {AS, BS, C1}},                       // Mohr-Coulomb
    {1, {518}, {A, F1}, {AS}},                                       // Undrained
    {0, {}, {}, {}},                                                 // No strength
    {0, {}, {}, {}},                                                 // Bedrock
    {4, {519, 520, 521, 522}, {A, B, F1}, {AS, BS, C1, C2}},         // Bilinear
    {3, {524, 525, 526}, {A, F1}, {AS}},                             // S=f(depth)
    {4, {529, 530, 531, 532}, {A, F1}, {AS}},                        // S=f(datum)
    {4, {3517, 3518, 3519, 3520}, {A, B}, {AS, BS, C1}},             // Anisotropic strength
    {0, {536}, {A, B, F1}, {AS, BS}},                                // Shear/normal function
    {2, {3521, 3522}, {A, B}, {AS, BS, C1}},                         // Anisotropic function
    {6, {3502, 3503, 3504, 3505, 3506, 3507}, {A, F1}, {AS}},        // Combined, S=f(depth)
    {7, {3508, 3509, 3510, 3511, 3512, 3513, 3514}, {A, F1}, {AS}},  // Combined, S=f(datum)
    {1, {3523}, {A, F1}, {AS}},                                      // S=f(overburden)
};

// The order the fields are checked in: unit weight, the parameters, the advanced values, then the
// standard deviations and the correlations.
int CheckOrder(int control) {
    static const int order[] = {IDC_SOIL_UNIT_WEIGHT,
                                330,
                                331,
                                332,
                                333,
                                334,
                                335,
                                336,
                                A,
                                B,
                                IDC_SOIL_UNIT_WEIGHT_SD,
                                5504,
                                5505,
                                5506,
                                5507,
                                5508,
                                5509,
                                5510,
                                AS,
                                BS,
                                C1,
                                C2};
    // An id that isn't in the list gets 22, one past the last place, and so sorts behind the
    // listed ones.
    return static_cast<int>(std::find(std::begin(order), std::end(order), control) - std::begin(order));
}

std::vector<int> Range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

// The ids of one model by kind of check: above gives kind 2, any gives kind 1 and atLeast gives
// kind 3.
struct RuleRow {
    std::vector<int> above, any, atLeast;
};

RuleRow RowOf(StrengthModel model) {
    const int w = IDC_SOIL_UNIT_WEIGHT;
    const int sd = IDC_SOIL_UNIT_WEIGHT_SD;
    auto join = [](std::initializer_list<std::vector<int>> parts) {
        std::vector<int> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    switch (model) {
        case StrengthModel::MohrCoulomb:
        case StrengthModel::AnisotropicFunction:
            return {{w, A}, {330, 331, B, C1}, {sd, 5504, 5505, AS, BS}};
        case StrengthModel::Undrained:
        case StrengthModel::OverburdenDependent:
            return {{w, A}, {330}, {sd, 5504, AS}};
        case StrengthModel::NoStrength:
            return {{w}, {}, {sd}};
        case StrengthModel::Bedrock:
            return {};
        case StrengthModel::Bilinear:
            return {{w, A}, join({Range(330, 333), {B, C1, C2}}), join({{sd}, Range(5504, 5507), {AS, BS}})};
        case StrengthModel::DepthDependent:
            return {{w, A}, Range(330, 332), join({{sd}, Range(5504, 5506), {AS}})};
        case StrengthModel::DatumDependent:
            return {{w, A}, Range(330, 333), join({{sd}, Range(5504, 5507), {AS}})};
        case StrengthModel::AnisotropicStrength:
            return {{w, A}, join({Range(330, 333), {B, C1}}), join({{sd}, Range(5504, 5507), {AS, BS}})};
        case StrengthModel::ShearNormalFunction:
            return {{w, A}, {B}, {sd, AS, BS}};
        case StrengthModel::CombinedDepth:
            return {{w, A}, Range(330, 335), join({{sd}, Range(5504, 5509), {AS}})};
        case StrengthModel::CombinedDatum:
            return {{w, A}, Range(330, 336), join({{sd}, Range(5504, 5510), {AS}})};
    }
    // A value outside the enumeration gets no rules, whereas LayoutOfSoilModel clamps it to a
    // table row.
    return {};
}

}  // namespace

const SoilModelLayout& LayoutOfSoilModel(StrengthModel model) {
    // Clamping keeps the index inside the table: 0 gives the first row, a value past the count the
    // last.
    const int index = std::clamp(static_cast<int>(model), 1, kSoilModelCount) - 1;
    return kLayouts[index];
}

std::vector<SoilFieldRule> SoilValidationRules(StrengthModel model) {
    const RuleRow row = RowOf(model);
    std::vector<SoilFieldRule> rules;
    for (int id : row.above) rules.push_back({id, 2});
    for (int id : row.any) rules.push_back({id, 1});
    for (int id : row.atLeast) rules.push_back({id, 3});
    // The rules were gathered by kind and must be put in checking order. Undrained gathers unit
    // weight, A, 330 and then its deviations, and comes out as unit weight, 330, A, deviations.
    std::stable_sort(rules.begin(), rules.end(), [](const SoilFieldRule& a, const SoilFieldRule& b) {
        return CheckOrder(a.control) < CheckOrder(b.control);
    });
    return rules;
}

// The message ids follow the kinds: 1 gives 1051 and 3 gives 1053, the same ids as kMsgNotReal and
// kMsgNotRealZeroOrAbove of the KeyIn dialogs. A kind outside 1 to 3 takes the nearest one.
int SoilRuleMessage(int kind) {
    return 1050 + std::clamp(kind, 1, 3);
}

}  // namespace vh::slope
