/*
 * Builds the text rows that an information dialog shows for one point, for one soil or for the
 * soils of the line slots, reading the problem without changing it. A row is normally a caption, a
 * tab and a value; a row that continues the one above starts with the tab alone. The point page
 * gathers its rows in a PointRows, with the problem's settings deciding which of them apply, and
 * takes them over at the end. The soil page gets caption and value pairs from SoilInformationRows
 * and only joins them.
 */
#include "slope/define/information/information_pages.h"

#include <string>

#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "slope/files/slope_problem.h"
#include "slope/files/soil_property_rows.h"

namespace vh::slope {

namespace {

constexpr int kPointTitle = 440;
constexpr int kSoilTitle = 470;
constexpr int kAllSoils = 2770;
constexpr int kDeviation = 1590;
constexpr int kVariable = 2757;
constexpr int kConstant = 2758;
constexpr int kUpperLeft = 461;
constexpr int kUpperRight = 462;
constexpr int kLowerLeft = 463;
constexpr int kLowerRight = 464;
// The rows in groups of five list numbers.
constexpr int kNumbersPerRow = 5;

std::string Text(int id) {
    return vh::LoadResString(id);
}

// Five significant digits: 1234.567 becomes 1234.6 and 1234567 becomes 1.2346e+06.
std::string Number(double v) {
    return vh::Format("%1.5g", v);
}

class PointRows {
  public:
    PointRows(const SlopeProblem& problem) : probabilistic_(problem.settings.probabilistic != 0) {}

    // Row j's caption (440 + j), a tab and the value.
    void Add(int j, const std::string& value) { rows.push_back(Text(440 + j) + "\t" + value); }
    // The string resource is itself the format, so it must take exactly one double. Without a
    // probabilistic analysis the result is empty, which lets callers append it unconditionally.
    std::string Deviation(float sd) const {
        return probabilistic_ ? vh::Format(Text(kDeviation).c_str(), static_cast<double>(sd)) : std::string();
    }
    // A definition the point is a corner of: the first role under the caption, each further one indented.
    void Roles(int j, std::initializer_list<std::pair<std::int32_t, int>> corners, std::int32_t n) {
        std::string row = Text(440 + j) + "\t";
        // A row is stored only on a match, so a point with no role adds nothing. A point that is
        // both upper left and lower left gives two rows, the second starting with the tab alone.
        for (const auto& [corner, role] : corners) {
            if (corner != n) continue;
            rows.push_back(row + Text(role));
            row = "\t";
        }
    }
    // The lists of a table that hold the point, five numbers a row.
    template <class Record>
    void References(int j, const vh::framework::ProblemTable<Record>& table, std::int32_t n) {
        std::string row = Text(440 + j) + "\t";
        int hits = 0;
        for (const Record& r : table.Slots()) {
            // Slots with number 0 are unused and must not be listed.
            if (r.number == 0 || !Holds(r.points, n)) continue;
            // No comma at the start of a row: hits is then 0, 5, 10 and so on.
            row += (hits % kNumbersPerRow == 0 ? "" : ", ") + std::to_string(r.number);
            if (++hits % kNumbersPerRow == 0) {
                rows.push_back(row);
                row = "\t";
            }
        }
        // Stores the last, partly filled row. Seven hits give a row of five and this one of two;
        // with five hits the loop has already stored the row, and with none the caption is left
        // out.
        if (hits % kNumbersPerRow != 0) rows.push_back(row);
    }
    static bool Holds(const PointList& list, std::int32_t n) {
        for (std::int32_t e : list) {
            // The first zero ends a list, so entries behind it are not searched.
            if (e == 0) return false;
            if (e == n) return true;
        }
        return false;
    }

    std::vector<std::string> rows;

  private:
    bool probabilistic_;
};

}  // namespace

vh::framework::InformationPage PointInformationPage(const SlopeProblem& problem, int index) {
    vh::framework::InformationPage page;
    const std::int32_t n = index + 1;
    // The title is set before the lookup, so a point that is not found still gives a titled page,
    // without rows.
    page.title = Text(kPointTitle) + vh::Format("%d", n);
    const SlopePointRecord* p = problem.points.Find(n);
    if (!p) return page;
    const SlopeProblemSettings& s = problem.settings;
    const bool stress = s.method == AnalysisMethod::FiniteElementStress;
    // The deviations start at RuCoefficients, so an option's distance from it is its index. The
    // enumerators and the array must keep the same order.
    const auto sd = [&s](PorePressureOption o) {
        return s.poreDeviations[static_cast<int>(o) - static_cast<int>(PorePressureOption::RuCoefficients)];
    };
    PointRows r(problem);
    r.Add(1, Number(p->x));
    r.Add(2, Number(p->y));
    // Point loads, and the anchor below, are left out when the method takes finite-element
    // stresses.
    if (p->loadFlag && !stress) {
        r.Add(3, Number(p->loadMagnitude) + r.Deviation(p->loadDeviation));
        r.Add(4, Number(p->loadDirection));
    }
    const AnchorRecord* anchor = nullptr;
    // The first used anchor in slot order with either end at the point is the one listed.
    for (const AnchorRecord& a : problem.anchors.Slots())
        if (!anchor && a.number != 0 && (a.outsidePoint == n || a.insidePoint == n)) anchor = &a;
    if (anchor && !stress) {
        r.Add(5, Number(anchor->magnitude));
        r.Add(6, Text(anchor->variable == 0 ? kConstant : kVariable));
        r.Add(7, Number(anchor->bondedLength));
    }
    if (s.poreOption == PorePressureOption::GridOfHeads && p->headFlag)
        r.Add(8, Number(p->head) + r.Deviation(sd(PorePressureOption::GridOfHeads)));
    if (s.poreOption == PorePressureOption::GridOfPressures && p->pressureFlag)
        r.Add(9, Number(p->pressure) + r.Deviation(sd(PorePressureOption::GridOfPressures)));
    if (s.poreOption == PorePressureOption::GridOfRu && p->ruFlag)
        r.Add(10, Number(p->ru) + r.Deviation(sd(PorePressureOption::GridOfRu)));
    if (s.slipOption == SlipSurfaceOption::GridAndRadius) {
        const SlipBlockDefinition& g = problem.grid.corners;
        r.Roles(11, {{g.upperLeft, kUpperLeft}, {g.lowerLeft, kLowerLeft}, {g.lowerRight, kLowerRight}}, n);
        const SlipRadiusDefinition& rd = problem.radius;
        r.Roles(12,
                {{rd.upperLeft, kUpperLeft},
                 {rd.lowerLeft, kLowerLeft},
                 {rd.lowerRight, kLowerRight},
                 {rd.upperRight, kUpperRight}},
                n);
    }
    if (s.slipOption == SlipSurfaceOption::BlockSpecified) {
        // Both blocks share one set of roles; only the caption differs, 453 for the left and 454
        // for the right.
        for (const auto& [j, b] : {std::pair{13, &problem.leftBlock}, std::pair{14, &problem.rightBlock}})
            r.Roles(j, {{b->upperLeft, kUpperLeft}, {b->lowerLeft, kLowerLeft}, {b->lowerRight, kLowerRight}},
                    n);
    }
    r.References(15, problem.lines, n);
    if (s.poreOption == PorePressureOption::PiezometricLines) r.References(16, problem.piezometricLines, n);
    if (s.poreOption == PorePressureOption::Contours) r.References(17, problem.pressureContours, n);
    r.References(18, problem.pressureLines, n);
    if (s.slipOption == SlipSurfaceOption::FullySpecified) r.References(19, problem.slipSurfaces, n);
    // The caption alone tells that the point is on the crack line, so the value is empty.
    if (problem.tensionCrack.option == TensionCrackOption::Line &&
        PointRows::Holds(problem.tensionCrack.points, n))
        r.Add(20, "");
    page.rows = std::move(r.rows);
    return page;
}

vh::framework::InformationPage SoilInformationPage(const SlopeProblem& problem, int index) {
    vh::framework::InformationPage page;
    const auto rowsOf = [&](int number) {
        // A row without a caption is passed on as it is, with no tab put before it.
        for (const SoilInformationRow& row : SoilInformationRows(problem, number, kDefineSoilCaptions))
            page.rows.push_back(row.caption.empty() ? row.value : row.caption + "\t" + row.value);
    };
    if (index >= 0) {
        page.title = Text(kSoilTitle) + vh::Format(" %d", index + 1);
        rowsOf(index + 1);
        return page;
    }
    page.title = Text(kAllSoils);
    // Stops at the shorter table, so five lines and three soils list three soils.
    for (int i = 0; i < problem.lines.Count() && i < problem.soils.Count(); ++i) {
        // A blank row separates two soils; none goes before the first.
        if (i > 0) page.rows.push_back("");
        page.rows.push_back(Text(kSoilTitle) + vh::Format(" %d", problem.soils.Slot(i + 1).number));
        rowsOf(i + 1);
    }
    return page;
}

}  // namespace vh::slope
