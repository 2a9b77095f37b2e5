/*
 * Turns a slope problem in memory into the text of its data file, one section after another. A
 * single DataOutput is passed down through the section writers, which put a keyword line first and
 * then the rows under it. Failure travels back as false: a line that cannot be written ends the
 * chain of conditions it stands in, so no later line is attempted. The table loops skip slots
 * whose number is 0, since those hold no record. The problem is only read, except that the
 * slip-surface limits are refreshed just before they are written.
 */
#include "slope/files/data_file_writer.h"

#include <cstdarg>
#include <new>
#include <string>

#include "framework/core/text_file.h"
#include "framework/drawingfile/drawing_file_lines.h"
#include "platform/base/format.h"
#include "platform/base/text_characters.h"
#include "slope/files/data_file_layout.h"
#include "slope/files/slope_geometry.h"

namespace vh::slope {

namespace {

namespace rows = slope_rows;

// Formats one line at a time and hands it to the writer. It keeps only a reference, so the writer
// must outlive it. Results are bool so that calls can be joined with || and &&, whose
// left-to-right evaluation fixes the order of the lines.
class DataOutput {
  public:
    explicit DataOutput(vh::framework::FileWriter& file) : file_(file) {}

    // In a member function the hidden `this` is argument 1, so the attribute names the format as 2
    // and the first value as 3. With it the compiler can check the values against the format,
    // which is why sizes and enums are cast to int before they are passed to %d.
    bool Put(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        va_list args;
        va_start(args, format);
        text_ = vh::FormatV(format, args);
        va_end(args);
        return vh::framework::WriteFileLine(file_, text_) == 1;
    }

    // The section's entry in kSlopeDataSections chooses the form of the keyword line, so callers
    // need not know it; a count or deviation given to a form without that field is ignored. With
    // count 12 and deviation 0.5 the last form ends in the count padded to five places and then
    // +5.0000e-01 padded to twelve.
    bool Keyword(SlopeDataSection section, int count = 0, float deviation = 0) {
        const char* keyword = KeywordOf(section);
        switch (kSlopeDataSections[IndexOf(section)].line) {
            case KeywordLine::Plain:
                return Put(" %s", keyword);
            case KeywordLine::Padded:
                return Put(" %-10s", keyword);
            case KeywordLine::WithCount:
                return Put(" %-10s %5d", keyword, count);
            case KeywordLine::WithCountAndDeviation:
                return Put(" %-10s %5d %+12.4e", keyword, count, deviation);
        }
        // Reached only when an entry's line kind is none of the four above; it then counts as a
        // failed write.
        return false;
    }

    // The leading point numbers of a list, one line each; `positiveOnly` stops at the first that is not
    // above 0 (the tension-crack line) instead of at the first 0.
    bool Points(const PointList& list, int count) {
        // The index is not checked here, so `count` must not exceed the length of the list. A
        // count of 0 writes nothing and succeeds.
        for (int i = 0; i < count; ++i) {
            if (!Put(rows::kInteger, list[static_cast<std::size_t>(i)])) return false;
        }
        return true;
    }

  private:
    vh::framework::FileWriter& file_;
    std::string text_;
};

// Stops at the first entry that is 0 or negative, or at the end of the list: 4, 7, -1, 9 gives 2.
// The length is tested before the entry is read, so a completely filled list is not overrun.
int PositivePointCount(const PointList& list) {
    int n = 0;
    while (n < kPointListLength && list[static_cast<std::size_t>(n)] > 0) ++n;
    return n;
}

// A text cut to the characters its field holds, so that what is written is what reads back.
std::string Field(const std::string& text, int maxChars) {
    return vh::TruncateToCharacters(text, maxChars);
}

bool WriteHead(DataOutput& out, const SlopeProblem& p) {
    const SlopeProblemSettings& s = p.settings;
    // The order here must match kTitlePadding, which is read with the same index below. The cut
    // texts are kept in an array so that their characters stay alive while each line is formatted.
    const std::string texts[4] = {
        Field(s.description, kDescriptionMaxChars), Field(s.comments, kDescriptionMaxChars),
        Field(s.savedDate, kSavedStampMaxChars), Field(s.savedTime, kSavedStampMaxChars)};
    if (!out.Keyword(SlopeDataSection::FileInfo) ||
        !out.Put(rows::kFileInfo, vh::framework::DrawingProductWord().c_str(),
                 vh::framework::DrawingFileVersion()) ||
        !out.Keyword(SlopeDataSection::Title))
        return false;
    for (int i = 0; i < 4; ++i) {
        // The * takes the field width from the padding table. A width only pads a short text with
        // blanks on the right and never shortens a long one, so the cutting has to happen before
        // this.
        if (!out.Put(" %-*s", kTitlePadding[static_cast<std::size_t>(i)], texts[i].c_str())) return false;
    }
    if (!out.Keyword(SlopeDataSection::Analysis) ||
        !out.Put(rows::kAnalysis, OptionToFile(s.method, kAnalysisMethodBase),
                 OptionToFile(s.poreOption, kPorePressureOptionBase),
                 OptionToFile(s.slipOption, kSlipSurfaceOptionBase), s.waterUnitWeight, s.direction,
                 s.probabilistic) ||
        !out.Keyword(SlopeDataSection::Converge) ||
        !out.Put(rows::kConverge, s.slices, s.tolerance, s.monteCarloTrials) ||
        !out.Keyword(SlopeDataSection::Side) ||
        !out.Put(rows::kInteger, OptionToFile(s.sideFunction, kSideFunctionOptionBase)))
        return false;
    // No count is written before these pairs. Whether they follow can be told only from the side
    // function number on the row just above, so this test and the reader's must agree.
    if (SideFunctionHasPoints(s.sideFunction)) {
        for (const auto& point : s.sidePoints) {
            if (!out.Put(rows::kPair, point[0], point[1])) return false;
        }
    }
    const auto& l = s.lambda;
    return out.Keyword(SlopeDataSection::Lambda) &&
           out.Put(rows::kSixReals, l[0], l[1], l[2], l[3], l[4], l[5]);
}

bool WriteSoils(DataOutput& out, const SlopeProblem& p) {
    if (!out.Keyword(SlopeDataSection::Soil, p.soils.Count())) return false;
    for (const SlopeSoilRecord& soil : p.soils.Slots()) {
        if (soil.number == 0) continue;
        const auto& v = soil.parameters;
        const auto& d = soil.parameterDeviations;
        // One soil takes five rows: two of values, two of deviations and the name. The seven
        // parameters are split five and two. The deviations are split the same way but sit at
        // different places: the first deviation row is the unit weight's and d[0] to d[4], the
        // second starts with d[5] and d[6], and its last two fields hold the correlations.
        if (!out.Put(rows::kSoil1, soil.number, soil.unitWeight, v[0], v[1], v[2], v[3], v[4],
                     static_cast<int>(soil.model), soil.advanced) ||
            !out.Put(rows::kSoil2, v[5], v[6], soil.unitWeightAbove, soil.phiB, soil.firstFunction,
                     soil.secondFunction) ||
            !out.Put(rows::kSoilDeviations, soil.unitWeightDeviation, d[0], d[1], d[2], d[3], d[4]) ||
            !out.Put(rows::kSoilDeviations, d[5], d[6], soil.unitWeightAboveDeviation, soil.phiBDeviation,
                     soil.cPhiCorrelation, soil.phiPhi2Correlation) ||
            !out.Put(" %s", Field(soil.name, kSoilNameMaxChars).c_str()))
            return false;
    }
    return true;
}

// Serves both function tables, which differ only in the keyword.
bool WriteFunctions(DataOutput& out, SlopeDataSection section,
                    const ProblemTable<StrengthFunctionRecord>& table) {
    if (!out.Keyword(section, table.Count())) return false;
    for (const StrengthFunctionRecord& f : table.Slots()) {
        if (f.number == 0) continue;
        // The number of points stands in the function's first row because the pairs come after the
        // name with no end mark. A function without points still gets its two rows, with a count
        // of 0.
        if (!out.Put(rows::kFunction, f.number, static_cast<int>(f.points.size()), f.fitWeight, f.exponent) ||
            !out.Put(" %s", Field(f.name, kFunctionNameMaxChars).c_str()))
            return false;
        for (const auto& point : f.points) {
            if (!out.Put(rows::kPair, point.x, point.y)) return false;
        }
    }
    return true;
}

bool WriteGeometry(DataOutput& out, const SlopeProblem& p) {
    if (!out.Keyword(SlopeDataSection::Point, p.points.Count())) return false;
    for (const SlopePointRecord& point : p.points.Slots()) {
        if (point.number != 0 && !out.Put(rows::kPoint, point.number, point.x, point.y)) return false;
    }
    if (!out.Keyword(SlopeDataSection::Line, p.lines.Count())) return false;
    for (const LineRecord& line : p.lines.Slots()) {
        if (line.number == 0) continue;
        // The same count goes into the row and into Points, so the number announced is the number
        // of lines that follow.
        const int count = PointListCount(line.points);
        if (!out.Put(rows::kList, line.number, count) || !out.Points(line.points, count)) return false;
    }
    const TensionCrackDefinition& t = p.tensionCrack;
    // Counted by the positive entries rather than with PointListCount, so a negative entry also
    // ends the list. With none, the row carries 0 and no point lines follow.
    const int crackPoints = PositivePointCount(t.points);
    return out.Keyword(SlopeDataSection::Tension) &&
           out.Put(rows::kTension, OptionToFile(t.option, kTensionCrackOptionBase), t.waterUnitWeight,
                   t.waterPercentage, t.angle, crackPoints) &&
           out.Points(t.points, crackPoints);
}

// The row does not say which block it holds; only the order of the two calls, left and then right,
// tells them apart.
bool WriteBlock(DataOutput& out, const SlipBlockDefinition& b) {
    return out.Put(rows::kBlock, b.lowerLeft, b.lowerRight, b.upperLeft, b.xIncrements, b.yIncrements,
                   b.startAngle, b.endAngle, b.angleIncrements, b.topCorner);
}

bool WriteSlipDefinitions(DataOutput& out, SlopeProblem& p) {
    const SlipGridDefinition& g = p.grid;
    const SlipRadiusDefinition& r = p.radius;
    float markers[4];
    // Must come before the limit row below, which reads p.limits; called later, the row would
    // carry the limits stored earlier. The array is not read again here.
    StoreSlipSurfaceLimits(p, markers);
    if (!out.Keyword(SlopeDataSection::Grid) ||
        !out.Put(rows::kGrid, g.corners.lowerLeft, g.corners.lowerRight, g.corners.upperLeft,
                 g.corners.xIncrements, g.corners.yIncrements, g.useActiveAngle, g.activeAngle,
                 g.usePassiveAngle, g.passiveAngle) ||
        !out.Keyword(SlopeDataSection::Radius) ||
        !out.Put(rows::kRadius, r.upperLeft, r.upperRight, r.lowerLeft, r.lowerRight, r.increments, r.topLeft,
                 r.topRight) ||
        !out.Keyword(SlopeDataSection::Axis) || !out.Put(rows::kInteger, p.axisPoint) ||
        !out.Keyword(SlopeDataSection::Limit) ||
        !out.Put(rows::kLimit, p.limits.specified, p.limits.leftX, p.limits.rightX))
        return false;
    // The keyword line comes before the surfaces and needs their number, so the used slots are
    // counted in a pass of their own.
    int used = 0;
    for (const SpecifiedSlipSurface& s : p.slipSurfaces.Slots()) used += s.number != 0 ? 1 : 0;
    if (!out.Keyword(SlopeDataSection::Slip, used)) return false;
    // Surfaces are renumbered without gaps in the file only: used slots numbered 2 and 5 are
    // written as 1 and 2, while the records keep their numbers.
    int number = 0;
    for (const SpecifiedSlipSurface& s : p.slipSurfaces.Slots()) {
        if (s.number == 0) continue;
        const int count = PointListCount(s.points);
        if (!out.Put(rows::kList, ++number, count) || !out.Points(s.points, count)) return false;
    }
    return out.Keyword(SlopeDataSection::Block) && WriteBlock(out, p.leftBlock) &&
           WriteBlock(out, p.rightBlock);
}

// The number of the last used point that carries the flag, 0 when none.
template <class Flag>
int LastFlaggedPoint(const SlopeProblem& p, Flag flag) {
    int last = 0;
    for (const SlopePointRecord& point : p.points.Slots()) {
        if (point.number != 0 && flag(point)) last = point.number;
    }
    return last;
}

template <class Flag, class Value>
bool WriteGridValues(DataOutput& out, const SlopeProblem& p, SlopeDataSection section, float deviation,
                     Flag flag, Value value) {
    // The count on this keyword line is the number of the last flagged point, not the number of
    // rows. With points 3, 7 and 12 flagged it says 12, yet three rows follow.
    if (!out.Keyword(section, LastFlaggedPoint(p, flag), deviation)) return false;
    for (const SlopePointRecord& point : p.points.Slots()) {
        if (point.number != 0 && flag(point) && !out.Put(rows::kPointValue, point.number, value(point)))
            return false;
    }
    return true;
}

// The soil's piezometric line when it can be written: a line of the table, in use, with a first point.
const PiezometricLineRecord* WrittenPiezometricLine(const SlopeProblem& p, const SlopeSoilRecord& soil) {
    const PiezometricLineRecord* line = p.piezometricLines.Find(soil.piezometricLine);
    return line && line->points[0] != 0 ? line : nullptr;
}

// Writes six sections whose keyword lines take the six deviations in turn, dev[0] to dev[5];
// exchanging two sections without their indices would attach a deviation to the wrong one.
bool WritePorePressures(DataOutput& out, const SlopeProblem& p) {
    const auto& dev = p.settings.poreDeviations;
    if (!out.Keyword(SlopeDataSection::PoreRu, p.soils.Count(), dev[0])) return false;
    for (const SlopeSoilRecord& soil : p.soils.Slots()) {
        if (soil.number != 0 && !out.Put(rows::kRu, soil.number, soil.ru, soil.ruIncluded)) return false;
    }
    if (!out.Keyword(SlopeDataSection::Piezometric, p.soils.Count(), dev[1])) return false;
    for (const SlopeSoilRecord& soil : p.soils.Slots()) {
        if (soil.number == 0) continue;
        // A line shared by two soils is written out twice, once under each. A soil without a line
        // still gets its row, with 0 for both the count and the line number, so the rows keep in
        // step with the soil count above.
        const PiezometricLineRecord* line = WrittenPiezometricLine(p, soil);
        const int count = line ? PointListCount(line->points) : 0;
        if (!out.Put(rows::kPiezometric, soil.number, count, line ? line->number : 0) ||
            (line && !out.Points(line->points, count)))
            return false;
    }
    if (!out.Keyword(SlopeDataSection::PressureContour, p.pressureContours.Count(), dev[2])) return false;
    for (const PressureContourRecord& c : p.pressureContours.Slots()) {
        if (c.number == 0) continue;
        const int count = PointListCount(c.points);
        if (!out.Put(rows::kContour, c.number, count, c.pressure) || !out.Points(c.points, count))
            return false;
    }
    // The three sections look at separate flags, so one point can appear in several of them or in
    // none.
    return WriteGridValues(
               out, p, SlopeDataSection::GridHeads, dev[3],
               [](const SlopePointRecord& q) { return q.headFlag != 0; },
               [](const SlopePointRecord& q) { return q.head; }) &&
           WriteGridValues(
               out, p, SlopeDataSection::GridPressures, dev[4],
               [](const SlopePointRecord& q) { return q.pressureFlag != 0; },
               [](const SlopePointRecord& q) { return q.pressure; }) &&
           WriteGridValues(
               out, p, SlopeDataSection::GridRu, dev[5],
               [](const SlopePointRecord& q) { return q.ruFlag != 0; },
               [](const SlopePointRecord& q) { return q.ru; });
}

// An anchor is saved only whole: its number and both of its points in use.
bool AnchorIsWritten(const SlopeProblem& p, const AnchorRecord& a) {
    return a.number != 0 && p.points.Find(a.outsidePoint) && p.points.Find(a.insidePoint);
}

bool WriteLoads(DataOutput& out, const SlopeProblem& p) {
    if (!out.Keyword(SlopeDataSection::PoreAir, p.soils.Count())) return false;
    for (const SlopeSoilRecord& soil : p.soils.Slots()) {
        if (soil.number != 0 && !out.Put(rows::kPointValue, soil.number, soil.poreAirPressure)) return false;
    }
    // As with the grid values, the count is the number of the last loaded point, not the number of
    // load rows.
    if (!out.Keyword(SlopeDataSection::Load,
                     LastFlaggedPoint(p, [](const SlopePointRecord& q) { return q.loadFlag != 0; })))
        return false;
    for (const SlopePointRecord& q : p.points.Slots()) {
        if (q.number != 0 && q.loadFlag != 0 &&
            !out.Put(rows::kLoad, q.number, q.loadMagnitude, q.loadDirection, q.loadDeviation))
            return false;
    }
    // Counting and writing must use the same test, or the keyword line would announce a different
    // number of anchors than follow.
    int valid = 0;
    for (const AnchorRecord& a : p.anchors.Slots()) valid += AnchorIsWritten(p, a) ? 1 : 0;
    if (!out.Keyword(SlopeDataSection::Anchor, valid)) return false;
    int number = 0;
    for (const AnchorRecord& a : p.anchors.Slots()) {
        // The number advances only after the test has passed, so an anchor left out makes no gap:
        // if the second of three lacks a point, the others become 1 and 2. The point numbers are
        // written as they are, because points keep their own numbers in the file.
        if (AnchorIsWritten(p, a) && !out.Put(rows::kAnchor, ++number, a.magnitude, a.outsidePoint,
                                              a.insidePoint, a.bondedLength, a.variable))
            return false;
    }
    if (!out.Keyword(SlopeDataSection::PressureBoundary, p.pressureLines.Count())) return false;
    for (const PressureLineRecord& l : p.pressureLines.Slots()) {
        if (l.number == 0) continue;
        const int count = PointListCount(l.points);
        if (!out.Put(rows::kPressureLine, l.number, count, l.pressure, l.direction) ||
            !out.Points(l.points, count))
            return false;
    }
    const auto& e = p.settings.seismic;
    return out.Keyword(SlopeDataSection::Seismic) && out.Put(rows::kFourReals, e[0], e[1], e[2], e[3]);
}

bool WriteMeshAndColours(DataOutput& out, const SlopeProblem& p) {
    if (!out.Keyword(SlopeDataSection::Node, p.meshNodes.Count())) return false;
    for (const SlopeMeshNode& n : p.meshNodes.Slots()) {
        if (n.number != 0 && !out.Put(rows::kPoint, n.number, n.x, n.y)) return false;
    }
    if (!out.Keyword(SlopeDataSection::Element, p.meshElements.Count())) return false;
    for (const SlopeMeshElement& e : p.meshElements.Slots()) {
        const auto& n = e.nodes;
        if (e.number != 0 && !out.Put(rows::kElement, e.number, n[0], n[1], n[2], n[3], n[4], n[5], n[6],
                                      n[7], e.integrationPoints))
            return false;
    }
    if (!out.Keyword(SlopeDataSection::MaterialColour, p.soils.Count())) return false;
    for (const SlopeSoilRecord& soil : p.soils.Slots()) {
        // The colour is split into three numbers from 0 to 255, lowest byte first: 0x00204080
        // gives 128, 64 and 32. The top byte is not written.
        const std::uint32_t c = soil.colour;
        if (soil.number != 0 &&
            !out.Put(rows::kColour, soil.number, static_cast<int>(c & 0xFF),
                     static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)))
            return false;
    }
    return true;
}

}  // namespace

int WriteSlopeDataFile(vh::framework::FileWriter& file, SlopeProblem& problem) {
    try {
        DataOutput out(file);
        return WriteHead(out, problem) && WriteSoils(out, problem) &&
                       WriteFunctions(out, SlopeDataSection::ShearNormalFunction,
                                      problem.shearNormalFunctions) &&
                       WriteFunctions(out, SlopeDataSection::AnisotropicFunction,
                                      problem.anisotropicFunctions) &&
                       WriteGeometry(out, problem) && WriteSlipDefinitions(out, problem) &&
                       WritePorePressures(out, problem) && WriteLoads(out, problem) &&
                       WriteMeshAndColours(out, problem)
                   ? 1
                   : 0;
    } catch (const std::bad_alloc&) {
        // Building the lines allocates strings, so memory can run out midway. Lines already handed
        // to the writer are not taken back, so a result of 0 can leave a partly written file.
        vh::framework::ReportNotEnoughMemory();
        return 0;
    }
}

}  // namespace vh::slope
