/*
 * Turns soil records into display text, with one routine making a soil's rows for both the single
 * listing and the listing of all soils.
 */
#include "slope/contour/soil_information.h"

#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "slope/files/soil_property_rows.h"

namespace vh::slope {

namespace {

constexpr int kSoilWord = 470;
constexpr int kAllSoils = 4021;

std::vector<std::string> OneSoil(const SlopeProblem& p, int number) {
    std::vector<std::string> rows;
    for (const SoilInformationRow& row : SoilInformationRows(p, number, kContourSoilCaptions))
        rows.push_back(row.caption.empty() ? row.value : row.caption + "\t" + row.value);
    return rows;
}

}  // namespace

// Any number below 1 gives the all-soils title, matching the test in SoilInformationList.
std::string SoilInformationTitle(int number) {
    return number < 1 ? vh::LoadResString(kAllSoils)
                      : vh::LoadResString(kSoilWord) + vh::Format(" %d", number);
}

std::vector<std::string> SoilInformationList(const SlopeProblem& p, int number) {
    if (number >= 1) return OneSoil(p, number);
    // Every soil of the table: a problem may have more soil lines than soils.
    std::vector<std::string> rows;
    const std::vector<SlopeSoilRecord>& soils = p.soils.Slots();
    for (std::size_t i = 0; i < soils.size(); ++i) {
        // Skipped slots still count: with indexes 0 and 2 filled, the headings end in 1 and 3.
        if (soils[i].number == 0) continue;
        // Testing rows, not i, avoids a leading blank when the first slots are skipped.
        if (!rows.empty()) rows.emplace_back();
        rows.push_back(SoilInformationTitle(static_cast<int>(i) + 1));
        const std::vector<std::string> soil = OneSoil(p, static_cast<int>(i) + 1);
        rows.insert(rows.end(), soil.begin(), soil.end());
    }
    return rows;
}

}  // namespace vh::slope
