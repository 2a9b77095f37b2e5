#include "slope/contour/soil_information.h"

#include <limits>

#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "slope/files/soil_property_rows.h"

namespace vh::slope {

namespace {

constexpr int kSoilWord = 470;
constexpr int kAllSoils = 4021;

// The line's height at x, between the two of its points that span x; false when it does not span x.
bool LineHeightAt(const SlopeProblem& p, const LineRecord& line, double x, double& y) {
    const int count = PointListCount(line.points);
    for (int i = 1; i < count; ++i) {
        const SlopePointRecord* a = p.points.Find(line.points[static_cast<std::size_t>(i - 1)]);
        const SlopePointRecord* b = p.points.Find(line.points[static_cast<std::size_t>(i)]);
        if (!a || !b) continue;
        const double left = std::min(a->x, b->x), right = std::max(a->x, b->x);
        if (x < left || x > right) continue;
        y = a->x == b->x ? std::max(a->y, b->y) : a->y + (x - a->x) * (b->y - a->y) / (b->x - a->x);
        return true;
    }
    return false;
}

std::vector<std::string> OneSoil(const SlopeProblem& p, int number) {
    std::vector<std::string> rows;
    for (const SoilInformationRow& row : SoilInformationRows(p, number, kContourSoilCaptions))
        rows.push_back(row.caption.empty() ? row.value : row.caption + "\t" + row.value);
    return rows;
}

}  // namespace

int FindSoilAt(const SlopeProblem& p, double x, double y) {
    int found = -1;
    double nearest = std::numeric_limits<double>::max();
    const std::vector<LineRecord>& lines = p.lines.Slots();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        double height = 0;
        if (lines[i].number == 0 || !LineHeightAt(p, lines[i], x, height) || height < y) continue;
        if (height - y < nearest) {
            nearest = height - y;
            found = static_cast<int>(i) + 1;
        }
    }
    return found > 0 && p.soils.InUse(found) ? found : -1;
}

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
        if (soils[i].number == 0) continue;
        if (!rows.empty()) rows.emplace_back();
        rows.push_back(SoilInformationTitle(static_cast<int>(i) + 1));
        const std::vector<std::string> soil = OneSoil(p, static_cast<int>(i) + 1);
        rows.insert(rows.end(), soil.begin(), soil.end());
    }
    return rows;
}

}  // namespace vh::slope
