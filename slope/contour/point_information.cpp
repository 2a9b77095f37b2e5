/*
 * Builds the text rows that describe one point of the slope, reading the problem and changing
 * nothing. The 0-based table index is turned into the 1-based number by which anchors, corners and
 * line lists refer to points, and each kind of record is searched for that number. The analysis
 * method, the pore-pressure option and the slip-surface option decide which kinds are listed.
 * Captions come from the string table, and a kind with nothing to say adds no row.
 */
#include "slope/contour/point_information.h"

#include "platform/base/format.h"
#include "platform/base/string_table.h"

namespace vh::slope {

namespace {

// String-table ids, so a value changed here must be changed in the resources too.
enum PointCaption : int {
    kTitle = 490,
    kX = 4100,
    kY = 4101,
    kLoadMagnitude = 4102,
    kLoadDirection = 4103,
    kAnchorMaximum = 4104,
    kAnchorMagnitude = 4105,
    kAnchorLength = 4106,
    kHead = 4107,
    kPorePressure = 4108,
    kRu = 4109,
    kGridPoint = 4110,
    kRadiusPoint = 4111,
    kLeftBlockPoint = 4112,
    kRightBlockPoint = 4113,
    kSoilLines = 4114,
    kPiezometricLines = 4115,
    kPressureContours = 4116,
    kPressureLines = 4117,
    kSlipSurfaceLines = 4118,
    kTensionLine = 4119,
    kSlipSurfaceAxis = 4120,
    kUpperLeft = 4121,
    kLowerLeft = 4122,
    kLowerRight = 4123,
    kUpperRight = 4124,
    kConstant = 4039,
    kVariable = 4038,
};

std::string Text(int id) {
    return vh::LoadResString(id);
}

// Five significant digits: 1234.567 reads 1234.6, and 123456 turns to 1.2346e+05.
std::string Number(float value) {
    return vh::Format("%1.5g", static_cast<double>(value));
}

// The rows of one kind: the first reads caption, tab, entry; the others a tab and the entry.
class KindRows {
  public:
    // Holds a reference to the caller's rows, which must outlive this object. The caption is
    // loaded only when a first entry comes, so a kind without entries leaves no trace.
    KindRows(std::vector<std::string>& rows, int caption) : rows_(rows), caption_(caption) {}
    void Add(const std::string& entry) {
        rows_.push_back((count_++ == 0 ? Text(caption_) : std::string()) + "\t" + entry);
    }

  private:
    std::vector<std::string>& rows_;
    int caption_;
    int count_ = 0;
};

// The numbers of the lines of a table whose point list holds the point, five to a row.
template <class Record>
void AddLineNumbers(std::vector<std::string>& rows, int caption, const ProblemTable<Record>& table,
                    int point) {
    std::string row = Text(caption) + "\t";
    int count = 0;
    for (const Record& record : table.Slots()) {
        if (record.number == 0) continue;
        // Only the filled part of the list is searched, and the search stops at the first match,
        // so a line that passes the point twice is listed once.
        const int held = PointListCount(record.points);
        bool found = false;
        for (int i = 0; i < held && !found; ++i) found = record.points[static_cast<std::size_t>(i)] == point;
        if (!found) continue;
        if (count % 5 != 0) row += ", ";
        row += vh::Format("%d", record.number);
        // A full row is written at once and the next begins with a tab: seven lines give the
        // caption with five numbers, then a row with two.
        if (++count % 5 == 0) {
            rows.push_back(row);
            row = "\t";
        }
    }
    // After exactly five or ten lines the last row is already written, and with no line found the
    // caption must not appear, so a remainder of 0 writes nothing.
    if (count % 5 != 0) rows.push_back(row);
}

// The tests are independent because one point may serve as several corners; each then gets a row
// of its own.
void AddCorners(std::vector<std::string>& rows, int caption, const SlipBlockDefinition& block, int point) {
    KindRows kind(rows, caption);
    if (block.upperLeft == point) kind.Add(Text(kUpperLeft));
    if (block.lowerLeft == point) kind.Add(Text(kLowerLeft));
    if (block.lowerRight == point) kind.Add(Text(kLowerRight));
}

}  // namespace

std::string PointInformationTitle(int index) {
    return Text(kTitle) + vh::Format("%d", index + 1);
}

std::vector<std::string> PointInformationRows(const SlopeProblem& p, int index) {
    std::vector<std::string> rows;
    // The index is checked against the slots and not against a count of used points, since free
    // slots lie between used ones.
    if (index < 0 || index >= static_cast<int>(p.points.Slots().size())) return rows;
    const SlopePointRecord& point = p.points.Slots()[static_cast<std::size_t>(index)];
    if (point.number == 0) return rows;
    // Slot 0 holds point 1; every comparison below needs this number and not the index.
    const int number = index + 1;
    const SlopeProblemSettings& s = p.settings;
    const bool stressMethod = s.method == AnalysisMethod::FiniteElementStress;
    rows.push_back(Text(kX) + "\t" + Number(point.x));
    rows.push_back(Text(kY) + "\t" + Number(point.y));
    // Loads and anchors are left out under the finite element stress method.
    if (point.loadFlag && !stressMethod) {
        rows.push_back(Text(kLoadMagnitude) + "\t" + Number(point.loadMagnitude));
        rows.push_back(Text(kLoadDirection) + "\t" + Number(point.loadDirection));
    }
    if (!stressMethod)
        for (const AnchorRecord& anchor : p.anchors.Slots()) {
            // The point may be either end of the anchor. The first match in table order is the one
            // shown, and the loop ends with it.
            if (anchor.number == 0 || (anchor.outsidePoint != number && anchor.insidePoint != number))
                continue;
            // The magnitude stands under the maximum caption; the row after it, under the
            // magnitude caption, says whether it is constant or variable.
            rows.push_back(Text(kAnchorMaximum) + "\t" + Number(anchor.magnitude));
            rows.push_back(Text(kAnchorMagnitude) + "\t" +
                           Text(anchor.variable == 0 ? kConstant : kVariable));
            rows.push_back(Text(kAnchorLength) + "\t" + Number(anchor.bondedLength));
            break;
        }
    // A value appears only if the pore-pressure option in force uses it and the point's own flag
    // is set, so values kept from another option stay hidden.
    if (s.poreOption == PorePressureOption::GridOfHeads && point.headFlag == 1)
        rows.push_back(Text(kHead) + "\t" + Number(point.head));
    if (s.poreOption == PorePressureOption::GridOfPressures && point.pressureFlag == 1)
        rows.push_back(Text(kPorePressure) + "\t" + Number(point.pressure));
    if (s.poreOption == PorePressureOption::GridOfRu && point.ruFlag == 1)
        rows.push_back(Text(kRu) + "\t" + Number(point.ru));
    if (s.slipOption == SlipSurfaceOption::GridAndRadius) {
        AddCorners(rows, kGridPoint, p.grid.corners, number);
        // The radius definition has a fourth corner, which AddCorners does not handle, so its rows
        // are written here.
        KindRows radius(rows, kRadiusPoint);
        if (p.radius.upperLeft == number) radius.Add(Text(kUpperLeft));
        if (p.radius.lowerLeft == number) radius.Add(Text(kLowerLeft));
        if (p.radius.lowerRight == number) radius.Add(Text(kLowerRight));
        if (p.radius.upperRight == number) radius.Add(Text(kUpperRight));
    }
    if (s.slipOption == SlipSurfaceOption::BlockSpecified) {
        AddCorners(rows, kLeftBlockPoint, p.leftBlock, number);
        AddCorners(rows, kRightBlockPoint, p.rightBlock, number);
    }
    // Soil lines and pressure lines are listed under every option, the other tables only under the
    // option that uses them.
    AddLineNumbers(rows, kSoilLines, p.lines, number);
    if (s.poreOption == PorePressureOption::PiezometricLines)
        AddLineNumbers(rows, kPiezometricLines, p.piezometricLines, number);
    if (s.poreOption == PorePressureOption::Contours)
        AddLineNumbers(rows, kPressureContours, p.pressureContours, number);
    AddLineNumbers(rows, kPressureLines, p.pressureLines, number);
    if (s.slipOption == SlipSurfaceOption::FullySpecified)
        AddLineNumbers(rows, kSlipSurfaceLines, p.slipSurfaces, number);
    // There is a single crack line, so its row is a caption without a number, written once at
    // most.
    if (p.tensionCrack.option == TensionCrackOption::Line) {
        const int held = PointListCount(p.tensionCrack.points);
        for (int i = 0; i < held; ++i)
            if (p.tensionCrack.points[static_cast<std::size_t>(i)] == number) {
                rows.push_back(Text(kTensionLine));
                break;
            }
    }
    // The axis point is listed only for slip options other than the grid.
    if (s.slipOption != SlipSurfaceOption::GridAndRadius && p.axisPoint == number)
        rows.push_back(Text(kSlipSurfaceAxis));
    return rows;
}

}  // namespace vh::slope
