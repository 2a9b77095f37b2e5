#include "slope/solve/data_file_reader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/line_input.h"
#include "framework/core/text_line_check.h"
#include "platform/base/text_characters.h"
#include "slope/files/data_file_layout.h"
#include "slope/files/data_line_scan.h"
#include "slope/solve/slip_definitions.h"
#include "slope/solve/soil_columns.h"
#include "slope/solve/soil_lines.h"

namespace vh::slope {

namespace {

namespace rows = slope_rows;

// String-table ids of the reader's messages.
constexpr int kEndOfFile = 1550;
constexpr int kNotCompatible = 1651;
constexpr int kNoSlices = 1658;
constexpr int kTooManySlices = 1659;
constexpr int kNoSoil = 1660;
constexpr int kTooManySoils = 1661;
constexpr int kNodesNotInSequence = 1624;
constexpr int kElementsNotInSequence = 1625;
constexpr int kNoAxis = 1626;
constexpr int kNoPoint = 1700;
constexpr int kTooManyPoints = 1711;
constexpr int kNoLine = 1712;
constexpr int kNoLinePoints = 1714;
constexpr int kTooManyLinePoints = 1715;
constexpr int kTooManyLines = 1717;
constexpr int kTooManyBoundaryPoints = 1718;
constexpr int kCannotOpen = 1731;
constexpr int kCannotRead = 1751;
constexpr int kNoSlipSurface = 1829;
constexpr int kNoBlockPoint = 1845;
constexpr int kNoRadiusPoint = 1846;
constexpr int kNoGridPoint = 1847;
constexpr int kBadTensionOption = 1848;
constexpr int kBadLimit = 1850;
constexpr int kCrackAngleLeftToRight = 1854;
constexpr int kCrackAngleRightToLeft = 1855;
constexpr int kLeftBlockLeftToRight = 1856;
constexpr int kLeftBlockRightToLeft = 1857;
constexpr int kRightBlockLeftToRight = 1858;
constexpr int kRightBlockRightToLeft = 1859;
constexpr int kGridLeftLeftToRight = 1860;
constexpr int kGridLeftRightToLeft = 1861;
constexpr int kGridRightLeftToRight = 1862;
constexpr int kGridRightRightToLeft = 1863;

constexpr int kTitleChars = 54;
constexpr int kStampChars = 14;
// The largest radius table a file may ask for (increments + 1 values).
constexpr int kMostRadiusIncrements = 100000;

constexpr int kMostIntegrationPoints = 9;

constexpr int kMethodFiniteElementStress = 8;
constexpr int kPoreSeepageHeads = 7;
constexpr int kPoreStressPressures = 8;

bool SideFunctionHasPoints(int type) {
    return type == 3 || type == 4 || type == 5 || type == 9;
}

class SlopeDataReader {
  public:
    SlopeDataReader(vh::framework::LineInput& input, SlopeSolverProblem& problem, int mode,
                    SlopeMessageSink& messages)
        : in_(input), p_(problem), mode_(mode), msg_(messages) {}

    // The sections up to AXIS in any order; any other line starts the second group.
    bool Read() {
        if (!ReadFileInfo()) return false;
        for (;;) {
            if (!NextLine()) return false;
            bool ok;
            switch (Section()) {
                case SlopeDataSection::Title:
                    ok = ReadTitle();
                    break;
                case SlopeDataSection::Analysis:
                    if (!ReadAnalysis()) return false;
                    if (mode_ == kReadOptions) return true;
                    ok = true;
                    break;
                case SlopeDataSection::Converge:
                    ok = ReadConverge();
                    break;
                case SlopeDataSection::Side:
                    ok = ReadSide();
                    break;
                case SlopeDataSection::Lambda:
                    ok = ReadLambda();
                    break;
                case SlopeDataSection::Soil:
                    ok = ReadSoils();
                    break;
                case SlopeDataSection::ShearNormalFunction:
                    ok = ReadFunctions(p_.shearNormalFunctions);
                    break;
                case SlopeDataSection::AnisotropicFunction:
                    ok = ReadFunctions(p_.anisotropicFunctions);
                    break;
                case SlopeDataSection::Point:
                    ok = ReadPoints();
                    break;
                case SlopeDataSection::Line:
                    ok = ReadLines();
                    break;
                case SlopeDataSection::Tension:
                    ok = ReadTension();
                    break;
                case SlopeDataSection::Grid:
                    ok = ReadGrid();
                    break;
                case SlopeDataSection::Radius:
                    ok = ReadRadius();
                    break;
                case SlopeDataSection::Axis:
                    return ReadAxis() && ReadTail(false);
                default:
                    return ReadTail(true);
            }
            if (!ok) return false;
        }
    }

  private:
    vh::framework::LineInput& in_;
    SlopeSolverProblem& p_;
    int mode_;
    SlopeMessageSink& msg_;

    // Shows the message (the read-failure message with the offending line) and gives false.
    bool Fail(int messageId = kCannotRead) {
        if (messageId == kCannotRead) {
            msg_.ShowMessage(messageId, in_.Line());
        } else {
            msg_.ShowMessage(messageId);
        }
        return false;
    }

    bool FailBox(const char* text) {
        msg_.ShowBox(text, "error");
        return false;
    }

    // The section the current line starts by the data file's keyword table; End for a line that starts none
    // (the solver has no END section: such a line is one it cannot place).
    SlopeDataSection Section() const {
        SlopeDataSection section;
        return FindSlopeDataSection(in_.TrimmedLine(), section) ? section : SlopeDataSection::End;
    }

    // The fields read from the current line, or kNonFiniteValue when a real among them is not finite.
    template <class... Out>
    int Scan(const char* format, Out*... out) const {
        return ScanSlopeLine(in_.Line(), format, out...);
    }

    // The next line; the end of the file where a line is expected fails.
    bool NextLine() {
        const int got = in_.Next();
        if (got == 0) Fail(kEndOfFile);
        return got == 1;
    }

    // The count of a section's keyword line; a negative count is refused, since it would size a table.
    bool ReadCount(int& count) {
        if (ScanSlopeLine(in_.TrimmedLine(), rows::kKeywordCountRead, &count) != 1 || count < 0)
            return Fail();
        return true;
    }

    // A count and a standard deviation (0 when the keyword line has none).
    bool ReadCountAndDeviation(int& count, float& deviation) {
        deviation = 0;
        if (ScanSlopeLine(in_.TrimmedLine(), rows::kKeywordCountAndDeviationRead, &count, &deviation) < 1 ||
            count < 0)
            return Fail();
        return true;
    }

    // A point number that names a point of the table: a reference to a missing point (a record deleted
    // from the POINT section) would otherwise drop out of its line without a word.
    bool KnownPoint(int number) const { return FindPointPosition(p_, number) != 0; }

    // `count` "%d" lines of point numbers, of which the first 50 go to slots 1..50 of `line` (as numbers,
    // until the lookup turns them into coordinates); the rest are read and dropped. With `known` each must
    // name a point of the table.
    bool ReadPointNumbers(int count, PolylineSlots* line, int firstSlot = 1, bool known = true) {
        for (int i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            int number = 0;
            if (Scan(rows::kIntegerRead, &number) != 1 || (known && !KnownPoint(number))) return Fail();
            if (line && i < kMostLinePoints) (*line)[firstSlot + i] = {static_cast<float>(number), 0.0f};
        }
        return true;
    }

    bool ReadFileInfo() {
        for (bool anyLine = false;; anyLine = true) {
            const int got = in_.Next();
            if (got < 0) return false;
            // Bytes that are no text, or no line at all, are no data file of any version.
            if (!vh::framework::IsTextLine(in_.Line())) return Fail();
            if (got == 0) return Fail(anyLine ? kNotCompatible : kCannotRead);
            if (Section() == SlopeDataSection::FileInfo) break;
        }
        if (!NextLine()) return false;
        char product[rows::kFileInfoWordChars] = {};
        float version = 0;
        if (Scan(rows::kFileInfoRead, product, &version) != 2 || !(version >= 4.0f))
            return Fail(kNotCompatible);
        // The data file of another product of the suite has the same sections and would be read as a
        // slope, wrongly, until a run failed on it.
        if (product != kSlopeProductWord) return Fail();
        return true;
    }

    bool ReadTitle() {
        std::string* fields[] = {&p_.title, &p_.comments, &p_.date, &p_.time};
        const int widths[] = {kTitleChars, kTitleChars, kStampChars, kStampChars};
        for (int i = 0; i < 4; ++i) {
            if (!NextLine()) return false;
            *fields[i] = vh::TruncateToCharacters(in_.TrimmedLine(), widths[i]);
        }
        return true;
    }

    bool ReadAnalysis() {
        if (!NextLine()) return false;
        // A short line is a file of an older version; a line with an undefined number is damaged.
        const int read = ScanNumbers(in_.Line(), rows::kAnalysisRead, &p_.method, &p_.poreOption,
                                     &p_.slipOption, &p_.waterUnitWeight, &p_.direction, &p_.probabilistic);
        if (read != 6) return Fail(kNotCompatible);
        if (!SlopeValuesFinite(read, &p_.method, &p_.poreOption, &p_.slipOption, &p_.waterUnitWeight,
                               &p_.direction, &p_.probabilistic))
            return Fail();
        p_.directionSign = p_.direction == 1 ? 1.0f : -1.0f;
        return true;
    }

    bool ReadConverge() {
        if (!NextLine()) return false;
        int trials = 0;
        if (Scan(rows::kConvergeRead, &p_.sliceCount, &p_.tolerance, &trials) != 3) return Fail();
        if (p_.sliceCount < 1) return Fail(kNoSlices);
        if (p_.sliceCount > kMostSlices) return Fail(kTooManySlices);
        p_.trialCount = std::max(trials, 1);
        return true;
    }

    bool ReadSide() {
        if (!NextLine()) return false;
        if (Scan(rows::kIntegerRead, &p_.sideFunction) != 1) return Fail();
        if (!SideFunctionHasPoints(p_.sideFunction)) return true;
        for (auto& point : p_.sidePoints) {
            if (!NextLine()) return false;
            if (Scan(rows::kPairRead, &point.x, &point.y) != 2) return Fail();
        }
        return true;
    }

    bool ReadLambda() {
        if (!NextLine()) return false;
        auto& l = p_.lambda;
        if (Scan(rows::kSixRealsRead, &l[0], &l[1], &l[2], &l[3], &l[4], &l[5]) != 6) return Fail();
        p_.lambdaCount = 1;
        for (int i = 1; i < kLambdaValues; ++i) {
            if (l[i] != 0.0f) p_.lambdaCount = i + 1;
        }
        return true;
    }

    bool ReadSoils() {
        int count = 0;
        if (!ReadCount(count)) return false;
        if (count == 0) return Fail(kNoSoil);
        // The soil columns are indexed by soil number: a count beyond them is refused before anything
        // is stored.
        if (count > kMostSoils) return Fail(kTooManySoils);
        p_.soilCount = count;
        for (;;) {
            SoilRecord r;
            if (!NextLine()) return false;
            if (Scan(rows::kSoil1Read, &r.number, &r.unitWeight, &r.p[1], &r.p[2], &r.p[3], &r.p[4], &r.p[5],
                     &r.model, &r.advanced) != 9)
                return Fail();
            if (r.number < 1 || r.number > count) return Fail();
            if (!NextLine()) return false;
            if (Scan(rows::kSoil2Read, &r.p[6], &r.p[7], &r.unitWeightAbove, &r.phiB, &r.f1, &r.f2) != 6)
                return Fail();
            // Function numbers index the function tables: none is negative, and the two function models
            // name theirs.
            if (r.f1 < 0 || r.f2 < 0 || (r.f2 == 0 && (r.model == 9 || r.model == 10))) return Fail();
            if (!NextLine()) return false;
            if (Scan(rows::kSixRealsRead, &r.unitWeightDev, &r.pDev[1], &r.pDev[2], &r.pDev[3], &r.pDev[4],
                     &r.pDev[5]) != 6)
                return Fail();
            if (!NextLine()) return false;
            if (Scan(rows::kSixRealsRead, &r.pDev[6], &r.pDev[7], &r.unitWeightAboveDev, &r.phiBDev,
                     &r.cPhiCorrelation, &r.phiPhi2Correlation) != 6)
                return Fail();
            if (!NextLine()) return false;  // the soil's name, not needed by the solver
            if (r.model < kFirstStrengthModel || r.model > kLastStrengthModel)
                return FailBox("Invalid strength model number.");
            StoreSoilColumns(r, p_.soils[r.number]);
            if (r.number >= count) return true;
        }
    }

    bool ReadFunctions(std::vector<StrengthFunction>& functions) {
        int count = 0;
        if (!ReadCount(count)) return false;
        functions.clear();
        if (count == 0) return true;
        for (;;) {
            int number = 0;
            StrengthFunction f;
            if (!NextLine()) return false;
            if (Scan(rows::kFunctionRead, &number, &f.pointCount, &f.fitWeight, &f.exponent) != 4)
                return Fail();
            // The number indexes the function table; the point count sizes the function's points.
            if (number < 1 || number > count || f.pointCount < 0) return Fail();
            if (!NextLine()) return false;  // the description
            for (int i = 0; i < f.pointCount; ++i) {
                FunctionPoint point;
                if (!NextLine()) return false;
                if (Scan(rows::kPairRead, &point.x, &point.y) != 2) return Fail();
                f.points.push_back(point);
            }
            if (static_cast<int>(functions.size()) < number) functions.resize(number);
            functions[number - 1] = std::move(f);
            if (number >= count) return true;
        }
    }

    bool ReadPoints() {
        int count = 0;
        if (!ReadCount(count)) return false;
        if (count == 0) return Fail(kNoPoint);
        p_.points.clear();
        for (;;) {
            int number = 0;
            PointRecord point;
            if (!NextLine()) return false;
            if (Scan(rows::kPointRead, &number, &point.x, &point.y) != 3) return Fail();
            if (static_cast<int>(p_.points.size()) >= kMostPoints) return Fail(kTooManyPoints);
            // Records are taken by their numbers: each names a slot of the table once (free slots are
            // left out of the file), and none lies beyond the count.
            if (number < 1 || number > count || KnownPoint(number)) return Fail();
            point.number = static_cast<float>(number);
            // x = 0 marks an empty polyline slot, so no point may stand exactly there.
            if (std::fabs(point.x) < kGeometryTolerance) point.x = 0.0001f;
            p_.points.push_back(point);
            if (number >= count) return true;
        }
    }

    bool ReadLines() {
        int count = 0;
        if (!ReadCount(count)) return false;
        if (count == 0) return Fail(kNoLine);
        p_.soilLines.clear();
        for (;;) {
            int number = 0, pointCount = 0;
            if (!NextLine()) return false;
            if (Scan(rows::kListRead, &number, &pointCount) != 2) return Fail();
            if (pointCount <= 0) return Fail(kNoLinePoints);
            if (pointCount > kMostLinePoints) return Fail(kTooManyLinePoints);
            if (static_cast<int>(p_.soilLines.size()) >= kMostSoilLines) return Fail(kTooManyLines);
            PolylineSlots line{};
            if (!ReadPointNumbers(pointCount, &line)) return false;
            p_.soilLines.push_back(line);
            if (number >= count) return true;
        }
    }

    bool ReadTension() {
        if (!NextLine()) return false;
        int pointCount = 0;
        if (Scan(rows::kTensionRead, &p_.tensionOption, &p_.tensionWaterUnitWeight, &p_.tensionWaterFraction,
                 &p_.tensionAngle, &pointCount) != 5 ||
            pointCount < 0)
            return Fail();
        // The DEFINE program keeps how full the crack is as a fraction of its depth, 0 to 1: a value read
        // as a percentage would make the crack's water force thousands of times too large.
        if (!(p_.tensionWaterFraction >= 0.0f && p_.tensionWaterFraction <= 1.0f)) return Fail();
        if (p_.tensionOption < 0 || p_.tensionOption > 2) return Fail(kBadTensionOption);
        if (p_.tensionOption == 1 && p_.slipOption == 1) {
            const float a = p_.tensionAngle;
            if (p_.direction == 1 && !(a >= 45.0f && a <= 80.0f)) return Fail(kCrackAngleRightToLeft);
            if (p_.direction != 1 && !(a >= 100.0f && a <= 135.0f)) return Fail(kCrackAngleLeftToRight);
        }
        PolylineSlots line{};
        if (!ReadPointNumbers(pointCount, &line, 1, p_.tensionOption == 2)) return false;
        p_.tensionLine = {};
        for (int s = 1; s <= kMostLinePoints; ++s) p_.tensionLine[s] = line[s];
        p_.tensionPointCount = std::min(pointCount, kMostLinePoints);
        return true;
    }

    bool ReadGrid() {
        if (!NextLine()) return false;
        if (p_.slipOption != 1) return true;
        int ll = 0, lr = 0, ul = 0;
        SlipGrid& g = p_.grid;
        // A short line is a file of an older version; a line with an undefined angle is damaged.
        const int read =
            ScanNumbers(in_.Line(), rows::kGridRead, &ll, &lr, &ul, &g.xIncrements, &g.yIncrements,
                        &g.activeFlag, &g.activeAngle, &g.passiveFlag, &g.passiveAngle);
        if (read != 9) return Fail(kNotCompatible);
        if (ll == 0 || lr == 0 || ul == 0) return Fail(kNoGridPoint);
        if (!SlopeValuesFinite(read, &ll, &lr, &ul, &g.xIncrements, &g.yIncrements, &g.activeFlag,
                               &g.activeAngle, &g.passiveFlag, &g.passiveAngle) ||
            !KnownPoint(ll) || !KnownPoint(lr) || !KnownPoint(ul))
            return Fail();
        // A projection angle matters only where the projection is used: the DEFINE program writes an
        // unused one as 0.
        if (g.activeFlag != 0 && !LeftAngleInRange(g.activeAngle, p_.direction))
            return Fail(p_.direction == 1 ? kGridLeftRightToLeft : kGridLeftLeftToRight);
        if (g.passiveFlag != 0 && !RightAngleInRange(g.passiveAngle, p_.direction))
            return Fail(p_.direction == 1 ? kGridRightRightToLeft : kGridRightLeftToRight);
        g.lowerLeft = PointCoordinates(p_, ll);
        g.lowerRight = PointCoordinates(p_, lr);
        g.upperLeft = PointCoordinates(p_, ul);
        DeriveGridSteps(g);
        return true;
    }

    bool ReadRadius() {
        if (!NextLine()) return false;
        if (p_.slipOption != 1) return true;
        int ul = 0, ur = 0, ll = 0, lr = 0, topLeft = 0, topRight = 0;
        RadiusLines& r = p_.radius;
        // The two top corners that may follow are the DEFINE program's own.
        if (Scan(rows::kRadiusRead, &ul, &ur, &ll, &lr, &r.increments, &topLeft, &topRight) < 5)
            return Fail();
        if (ul == 0 || ur == 0 || ll == 0 || lr == 0) return Fail(kNoRadiusPoint);
        if (!KnownPoint(ul) || !KnownPoint(ur) || !KnownPoint(ll) || !KnownPoint(lr)) return Fail();
        // The increments size the radius table.
        if (r.increments < 0 || r.increments > kMostRadiusIncrements) return Fail();
        r.upperLeft = PointCoordinates(p_, ul);
        r.upperRight = PointCoordinates(p_, ur);
        r.lowerLeft = PointCoordinates(p_, ll);
        r.lowerRight = PointCoordinates(p_, lr);
        r.radii.assign(static_cast<std::size_t>(r.increments) + 1, 0.0f);
        return true;
    }

    bool ReadAxis() {
        if (!NextLine()) return false;
        int point = 0;
        if (Scan(rows::kIntegerRead, &point) != 1) return Fail();
        if (point != 0) {
            if (!KnownPoint(point)) return Fail();
            p_.axisDefined = true;
            p_.axis = PointCoordinates(p_, point);
        } else if (p_.slipOption == 2 || p_.slipOption == 3) {
            return Fail(kNoAxis);
        }
        return true;
    }

    // The second group of sections; `pending` when the current line is its first keyword line.
    bool ReadTail(bool pending) {
        for (;;) {
            if (!pending && !NextLine()) return false;
            pending = false;
            bool ok;
            switch (Section()) {
                case SlopeDataSection::Limit:
                    ok = ReadLimit();
                    break;
                case SlopeDataSection::Slip:
                    ok = ReadSlipSurfaces();
                    break;
                case SlopeDataSection::Block:
                    ok = ReadBlocks();
                    break;
                case SlopeDataSection::PoreRu:
                    ok = ReadRu();
                    break;
                case SlopeDataSection::Piezometric:
                    ok = ReadPiezometricLines();
                    break;
                case SlopeDataSection::PressureContour:
                    ok = ReadPressureContours();
                    break;
                case SlopeDataSection::GridHeads:
                    ok = ReadGridValues(4, "Too many grid points for head.");
                    break;
                case SlopeDataSection::GridPressures:
                    ok = ReadGridValues(5, "Too many grid points for pore water pressure.");
                    break;
                case SlopeDataSection::GridRu:
                    ok = ReadGridValues(6, "Too many grid points for Ru coefficient.");
                    break;
                case SlopeDataSection::PoreAir:
                    ok = ReadPoreAir();
                    break;
                case SlopeDataSection::Load:
                    ok = ReadLoads();
                    break;
                case SlopeDataSection::Anchor:
                    ok = ReadAnchors();
                    break;
                case SlopeDataSection::PressureBoundary:
                    ok = ReadPressureBoundaries();
                    break;
                case SlopeDataSection::Seismic:
                    if (!ReadSeismic()) return false;
                    // The mesh is needed only by the stress method and by pore pressures of other products.
                    if (p_.method != kMethodFiniteElementStress && p_.poreOption != kPoreSeepageHeads &&
                        p_.poreOption != kPoreStressPressures)
                        return Finish();
                    ok = true;
                    break;
                case SlopeDataSection::Node:
                    ok = ReadNodes();
                    break;
                case SlopeDataSection::Element:
                    return ReadElements() && Finish();
                default:
                    return Fail();
            }
            if (!ok) return false;
        }
    }

    bool Finish() {
        // Every surface is cut by the ground line: a file without its LINE section has none.
        if (p_.soilLines.empty()) return Fail(kNoLine);
        PrepareProblemPolylines(p_);
        return true;
    }

    bool ReadLimit() {
        if (!NextLine()) return false;
        int flag = 0;
        if (Scan(rows::kLimitRead, &flag, &p_.limitLeft, &p_.limitRight) != 3) return Fail();
        if (!(p_.limitLeft < p_.limitRight)) return Fail(kBadLimit);
        return true;
    }

    bool ReadSlipSurfaces() {
        int count = 0;
        if (!ReadCount(count)) return false;
        const bool keep = p_.slipOption == 2;
        if (keep && count == 0) return Fail(kNoSlipSurface);
        if (keep) p_.slipSurfaces.clear();
        while (count > 0) {
            int number = 0, pointCount = 0;
            if (!NextLine()) return false;
            if (Scan(rows::kListRead, &number, &pointCount) != 2 || pointCount < 0 || number > count)
                return Fail();
            PolylineSlots surface{};
            if (!ReadPointNumbers(pointCount, &surface, 0, keep)) return false;
            if (keep) {
                const int n = std::min(pointCount, kMostLinePoints);
                for (int s = 0; s < n; ++s)
                    surface[s] = PointCoordinates(p_, PointNumberInSlot(surface[s].x));
                for (int s = std::max(n, 1); s < kPolylineSlots; ++s) surface[s] = surface[s - 1];
                p_.slipSurfaces.push_back(surface);
            }
            if (number >= count) break;
        }
        return true;
    }

    bool ReadBlock(SlipBlock& b, bool left) {
        if (!NextLine()) return false;
        if (p_.slipOption != 3) return true;
        int ll = 0, lr = 0, ul = 0, topCorner = 0;
        // The top corner that may end the line is the DEFINE program's own.
        if (Scan(rows::kBlockRead, &ll, &lr, &ul, &b.xIncrements, &b.yIncrements, &b.startAngle, &b.endAngle,
                 &b.angleIncrements, &topCorner) < 8)
            return Fail();
        if (ll == 0 || lr == 0 || ul == 0) return Fail(kNoBlockPoint);
        if (!KnownPoint(ll) || !KnownPoint(lr) || !KnownPoint(ul)) return Fail();
        const int d = p_.direction;
        if (left && !(LeftAngleInRange(b.startAngle, d) && LeftAngleInRange(b.endAngle, d)))
            return Fail(d == 1 ? kLeftBlockRightToLeft : kLeftBlockLeftToRight);
        if (!left && !(RightAngleInRange(b.startAngle, d) && RightAngleInRange(b.endAngle, d)))
            return Fail(d == 1 ? kRightBlockRightToLeft : kRightBlockLeftToRight);
        b.lowerLeft = PointCoordinates(p_, ll);
        b.lowerRight = PointCoordinates(p_, lr);
        b.upperLeft = PointCoordinates(p_, ul);
        DeriveBlockSteps(b);
        return true;
    }

    bool ReadBlocks() {
        if (!ReadBlock(p_.leftBlock, true) || !ReadBlock(p_.rightBlock, false)) return false;
        if (p_.slipOption != 3) return true;
        // Six file integers multiply into the size of two tables: refused before anything is allocated.
        const long long count = BlockSurfaceCount(p_.leftBlock, p_.rightBlock);
        if (count < 0) return Fail();
        p_.blockSurfaceCount = count;
        p_.blockBases.assign(static_cast<std::size_t>(count), PolylineSlots{});
        p_.blockTops.assign(static_cast<std::size_t>(count), PolylineSlots{});
        return true;
    }

    // A soil number of a pore-pressure section indexes the soil columns.
    bool SoilNumberValid(int soil) const { return soil >= 1 && soil <= kMostSoils; }

    bool ReadRu() {
        int count = 0;
        float deviation = 0;
        if (!ReadCountAndDeviation(count, deviation)) return false;
        if (p_.poreOption == 1) p_.poreWaterDev = deviation;
        while (count > 0) {
            int soil = 0, flag = 0;
            float ru = 0;
            if (!NextLine()) return false;
            if (Scan(rows::kRuRead, &soil, &ru, &flag) < 2 || !SoilNumberValid(soil)) return Fail();
            p_.soils[soil].ru = ru;
            p_.soils[soil].ruFlag = flag;
            if (soil >= count) break;
        }
        return true;
    }

    bool ReadPiezometricLines() {
        int count = 0;
        float deviation = 0;
        if (!ReadCountAndDeviation(count, deviation)) return false;
        const bool keep = p_.poreOption == 2;
        if (keep) {
            p_.poreWaterDev = deviation;
            p_.piezometricLines.clear();
        }
        while (count > 0) {
            int soil = 0, pointCount = 0, lineNumber = 0;
            if (!NextLine()) return false;
            // The line number that may follow is the DEFINE program's own.
            if (Scan(rows::kPiezometricRead, &soil, &pointCount, &lineNumber) < 2 || !SoilNumberValid(soil) ||
                pointCount < 0)
                return Fail();
            PolylineSlots line{};
            if (!ReadPointNumbers(pointCount, &line, 1, keep)) return false;
            if (keep && pointCount > 0) {
                if (static_cast<int>(p_.piezometricLines.size()) >= kMostSoilLines) return Fail();
                p_.piezometricLines.push_back(line);
                p_.soils[soil].piezometricLine = static_cast<int>(p_.piezometricLines.size());
            }
            if (soil >= count) break;
        }
        return true;
    }

    bool ReadPressureContours() {
        int count = 0;
        float deviation = 0;
        if (!ReadCountAndDeviation(count, deviation)) return false;
        const bool keep = p_.poreOption == 3;
        if (keep) {
            p_.poreWaterDev = deviation;
            p_.pressureContours.clear();
            p_.contourPressures.clear();
        }
        while (count > 0) {
            int number = 0, pointCount = 0;
            float pressure = 0;
            if (!NextLine()) return false;
            if (Scan(rows::kContourRead, &number, &pointCount, &pressure) != 3 || pointCount < 0 ||
                number > count)
                return Fail();
            PolylineSlots line{};
            if (!ReadPointNumbers(pointCount, &line, 1, keep)) return false;
            if (keep) {
                if (static_cast<int>(p_.pressureContours.size()) >= kMostSoilLines) return Fail();
                p_.pressureContours.push_back(line);
                p_.contourPressures.push_back(pressure);
            }
            if (number >= count) break;
        }
        return true;
    }

    bool ReadGridValues(int option, const char* tooMany) {
        int count = 0;
        float deviation = 0;
        if (!ReadCountAndDeviation(count, deviation)) return false;
        const bool keep = p_.poreOption == option;
        if (keep) {
            p_.poreWaterDev = deviation;
            p_.gridValues.clear();
            p_.gridOfValues = true;
        }
        while (count > 0) {
            int number = 0;
            float value = 0;
            if (!NextLine()) return false;
            if (Scan(rows::kPointValueRead, &number, &value) != 2) return Fail();
            if (keep) {
                if (static_cast<int>(p_.gridValues.size()) >= kMostGridValues) return FailBox(tooMany);
                if (!KnownPoint(number)) return Fail();
                const Point2 at = PointCoordinates(p_, number);
                p_.gridValues.push_back({at.x, at.y, value});
            }
            if (number >= count) break;
        }
        if (keep && option != 4 && p_.gridValues.empty()) p_.gridOfValues = false;
        return true;
    }

    bool ReadPoreAir() {
        int count = 0;
        if (!ReadCount(count)) return false;
        while (count > 0) {
            int soil = 0;
            float pressure = 0;
            if (!NextLine()) return false;
            if (Scan(rows::kPointValueRead, &soil, &pressure) != 2 || !SoilNumberValid(soil)) return Fail();
            p_.soils[soil].poreAirPressure = pressure;
            if (soil >= count) break;
        }
        return true;
    }

    bool ReadLoads() {
        int count = 0;
        if (!ReadCount(count)) return false;
        p_.loads.clear();
        while (count > 0) {
            int number = 0;
            LineLoad load;
            if (!NextLine()) return false;
            if (Scan(rows::kLoadRead, &number, &load.magnitude, &load.direction, &load.magnitudeDev) != 4 ||
                !KnownPoint(number))
                return Fail();
            const Point2 at = PointCoordinates(p_, number);
            load.x = at.x;
            load.y = at.y;
            p_.loads.push_back(load);
            if (number >= count) break;
        }
        return true;
    }

    bool ReadAnchors() {
        int count = 0;
        if (!ReadCount(count)) return false;
        p_.anchors.clear();
        while (count > 0) {
            int number = 0;
            Anchor a;
            if (!NextLine()) return false;
            if (Scan(rows::kAnchorRead, &number, &a.magnitude, &a.outsidePoint, &a.insidePoint,
                     &a.bondedLength, &a.option) != 6 ||
                number > count)
                return Fail();
            p_.anchors.push_back(a);
            if (number >= count) break;
        }
        return true;
    }

    bool ReadPressureBoundaries() {
        int count = 0;
        if (!ReadCount(count)) return false;
        p_.pressureBoundaries.clear();
        while (count > 0) {
            int number = 0, pointCount = 0;
            PressureBoundary b;
            if (!NextLine()) return false;
            if (Scan(rows::kPressureLineRead, &number, &pointCount, &b.pressure, &b.option) != 4 ||
                pointCount < 0 || number > count)
                return Fail();
            if (pointCount > kMostLinePoints) return Fail(kTooManyBoundaryPoints);
            // Its points are looked up for each surface, which names a missing one in its own message.
            PolylineSlots numbers{};
            if (!ReadPointNumbers(pointCount, &numbers, 1, false)) return false;
            for (int s = 1; s <= pointCount; ++s) b.points.push_back(PointNumberInSlot(numbers[s].x));
            p_.pressureBoundaries.push_back(std::move(b));
            if (number >= count) break;
        }
        return true;
    }

    bool ReadSeismic() {
        if (!NextLine()) return false;
        if (Scan(rows::kFourRealsRead, &p_.seismicHorizontal, &p_.seismicHorizontalDev, &p_.seismicVertical,
                 &p_.seismicVerticalDev) != 4)
            return Fail();
        p_.seismicHorizontal = std::fabs(p_.seismicHorizontal);
        p_.seismicHorizontalDev = std::fabs(p_.seismicHorizontalDev);
        p_.seismicVerticalDev = std::fabs(p_.seismicVerticalDev);
        return true;
    }

    bool ReadNodes() {
        int count = 0;
        if (!ReadCount(count)) return false;
        p_.nodes.clear();
        for (int i = 1; i <= count; ++i) {
            int number = 0;
            Point2 node;
            if (!NextLine()) return false;
            if (Scan(rows::kPointRead, &number, &node.x, &node.y) != 3) return Fail();
            if (number != i) return Fail(kNodesNotInSequence);
            p_.nodes.push_back(node);
        }
        return true;
    }

    bool ReadElements() {
        int count = 0;
        if (!ReadCount(count)) return false;
        p_.elements.clear();
        const int nodeCount = static_cast<int>(p_.nodes.size());
        for (int i = 1; i <= count; ++i) {
            int number = 0;
            MeshElement e;
            auto& n = e.nodes;
            if (!NextLine()) return false;
            if (Scan(rows::kElementRead, &number, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &n[7],
                     &e.integrationOrder) != 10)
                return Fail();
            if (number != i) return Fail(kElementsNotInSequence);
            // Node numbers index the node table (0 is an absent node).
            if (std::any_of(n.begin(), n.end(), [&](int node) { return node < 0 || node > nodeCount; }))
                return Fail();
            // The integration order numbers the points of the stress program's files and sizes their tables.
            if (e.integrationOrder < 0 || e.integrationOrder > kMostIntegrationPoints) return Fail();
            p_.elements.push_back(e);
        }
        return true;
    }
};

}  // namespace

int ReadSlopeDataFile(SlopeSolverProblem& problem, int mode, SlopeMessageSink& messages) {
    // The slope data file holds lines of up to 124 characters, read with the slope solver's own messages.
    vh::framework::LineInput input(124, &vh::framework::kSlopeSolveTextFiles);
    if (!input.Open(problem.dataFilePath)) {
        // A FIFO or a device in its place is refused too: the message says which file.
        messages.ShowMessage(kCannotOpen, "\n" + problem.dataFilePath);
        return 0;
    }
    SlopeDataReader reader(input, problem, mode, messages);
    const bool ok = reader.Read();
    input.Close();
    return ok ? 1 : 0;
}

}  // namespace vh::slope
