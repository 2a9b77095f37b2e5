/*
 * Turns a slope problem into the caption ids and value texts of its project label.
 * SlopeProjectField picks the value by field number, and the id table passed in makes the same
 * code serve both programs. Option names are found by adding the option's offset to a first string
 * id, so the strings of each group must stay consecutive and in enum order.
 */
#include "slope/files/slope_project_fields.h"

#include <cmath>

#include "platform/base/string_table.h"

namespace vh::slope {

namespace {

constexpr float kSmallestCoefficient = 1e-6f;

// Cuts after the last separator of either kind; a path without one is returned whole.
std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

const SlopeProjectFieldIds kDefineProjectFieldIds = {405, 1049, 550, 558, 1766, 1747, 1744, 560};
const SlopeProjectFieldIds kContourProjectFieldIds = {805, 1064, 741, 858, 350, 340, 335, 860};

// The two bits add up to the string offset used by field 11: 0.1 horizontal and -0.05 vertical
// give 1 + 2 = 3. The deviations at indexes 1 and 3 play no part.
int SeismicCoefficientsInUse(const SlopeProblemSettings& settings) {
    const bool horizontal = std::fabs(settings.seismic[0]) >= kSmallestCoefficient;
    const bool vertical = std::fabs(settings.seismic[2]) >= kSmallestCoefficient;
    return (horizontal ? 1 : 0) + (vertical ? 2 : 0);
}

bool SlopeProjectField(const SlopeProblem& problem, const std::string& dataFilePath, int n,
                       vh::framework::ProjectLabelField& out, const SlopeProjectFieldIds& ids,
                       const std::string& methodName) {
    // Rejected before `out` is touched, so the caller's field stays as it was.
    if (n < 1 || n > kSlopeProjectFieldCount) return false;
    const SlopeProblemSettings& s = problem.settings;
    out.captionId = ids.firstCaption + static_cast<unsigned>(n - 1);
    const auto text = [](int id) { return vh::LoadResString(id); };
    switch (n) {
        case 1:
            out.value = s.description;
            break;
        case 2:
            out.value = s.comments;
            break;
        case 3:
            out.value = dataFilePath.empty() ? text(ids.untitled) : FileNameOf(dataFilePath);
            break;
        case 4:
            out.value = s.savedDate;
            break;
        case 5:
            out.value = s.savedTime;
            break;
        case 6:
            // Spencer is 1462 - 1461 = 1 past the first name, string 551 with the DEFINE ids.
            out.value = !methodName.empty() ? methodName
                                            : text(ids.methodNames + static_cast<int>(s.method) -
                                                   static_cast<int>(AnalysisMethod::Bishop));
            break;
        case 7:
            out.value = text(ids.leftToRight + (SlipRunsRightToLeft(s) ? 1 : 0));
            break;
        case 8:
            // The extra 1 is needed because the first slip option is base + 1, whereas the first
            // pore-pressure option below equals its base.
            out.value =
                text(ids.slipOptionNames + static_cast<int>(s.slipOption) - kSlipSurfaceOptionBase - 1);
            break;
        case 9:
            out.value = text(ids.poreOptionNames + static_cast<int>(s.poreOption) - kPorePressureOptionBase);
            break;
        case 10:
            out.value = text(ids.crackOptionNames + static_cast<int>(problem.tensionCrack.option) -
                             static_cast<int>(TensionCrackOption::None));
            break;
        default:
            out.value = text(ids.noSeismic + SeismicCoefficientsInUse(s));
            break;
    }
    return true;
}

}  // namespace vh::slope
