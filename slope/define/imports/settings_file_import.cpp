/*
 * Fills a slope problem from a keyword-driven text file. One loop takes a line at a time, cuts the
 * keyword off its front and hands over to the reader for that section, which pulls the section's
 * rows from the same input and writes into the shared problem. Later sections lean on earlier
 * ones: the per-soil sections are bounded by the soils already read, and grid values and loads may
 * name only points already read. What needs the whole file, such as the tension crack's points,
 * the direction of movement and the soil colours, is settled once the loop ends. A false from a
 * reader ends the import.
 */
#include "slope/define/imports/settings_file_import.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <string_view>
#include <vector>

#include "framework/core/data_file_input.h"
#include "framework/core/record_slots.h"
#include "framework/document/problem_table.h"
#include "slope/files/data_file_reader.h"
#include "slope/files/slope_problem.h"
#include "slope/files/soil_strength.h"

using vh::framework::DataFileInput;
using vh::framework::FileReader;
using vh::framework::InRange;

namespace vh::slope {

namespace {

// Fixed-width rows are sized from this: a slip-surface or piezometric row needs 1 + 18 = 19
// numbers, a first value and then the entries.
constexpr int kListEntries = 18;  // point entries of a line, slip surface or piezometric line
constexpr std::size_t kTitleChars = 79;

// The numbers of a value line, whatever single characters and blanks stand between them.
std::vector<double> Numbers(std::string_view text) {
    // The text is copied because strtod needs a terminating null, which a string_view does not
    // promise. Scanning resumes where each number ended, so "12,-3.5" gives 12 and -3.5, and "1-2"
    // gives 1 and -2.
    std::vector<double> values;
    std::string copy(text);
    const char* p = copy.c_str();
    while (*p != '\0') {
        // A sign starts a number only when a digit or a point follows it, so a lone dash between
        // two values is passed over as a separator. Letters never start one, so words such as
        // "inf" or "nan" yield no value.
        const bool starts = (*p >= '0' && *p <= '9') || *p == '.' ||
                            ((*p == '-' || *p == '+') && (p[1] == '.' || (p[1] >= '0' && p[1] <= '9')));
        if (!starts) {
            ++p;
            continue;
        }
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        // A lone "." passes the test above but strtod converts nothing from it; without this step
        // the pointer would stay put and the loop would never end.
        if (end == p) {
            ++p;
            continue;
        }
        values.push_back(v);
        p = end;
    }
    return values;
}

// Both bounds are inclusive: with 0 to 10, 3.0 and 10.0 pass while 3.5 and 11.0 fail. Callers test
// with this before casting, because converting a double that does not fit the integer type is
// undefined.
bool WholeNumber(double v, long long low, long long high) {
    return std::isfinite(v) && v == std::floor(v) && v >= static_cast<double>(low) &&
           v <= static_cast<double>(high);
}

// Trimming comes before the cut, so the blanks removed do not count towards `most`.
std::string Trimmed(std::string_view text, std::size_t most) {
    return std::string(vh::framework::TrimBlanks(text).substr(0, most));
}

// Holds the problem by reference and fills it section by section, so when Read gives false the
// problem may already hold some of the file's data and must not be used as it is.
class SettingsImport {
  public:
    SettingsImport(FileReader& file, std::string& line, SlopeProblem& problem)
        : input_(file, line), p_(problem) {}

    bool Read() {
        // A negative result from Next fails the import and 0 ends the loop normally. A line whose
        // keyword is not listed leaves `ok` true and is skipped, which also passes over surplus
        // rows that a reader did not take.
        for (;;) {
            const int result = input_.Next();
            if (result < 0) return false;
            if (result == 0) break;
            const std::string text(vh::framework::TrimLeadingBlanks(input_.line()));
            // "POINT=12" and "POINT 12" both give "POINT". The carriage return is among the
            // separators so that a bare "END" from a file with Windows line endings still compares
            // equal. The comparison is case-sensitive and on the whole word.
            const std::string keyword = text.substr(0, text.find_first_of(" \t=,:\r"));
            bool ok = true;
            if (keyword == "QUESTION")
                ok = ReadQuestion();
            else if (keyword == "SIDE")
                ok = ReadSide();
            else if (keyword == "LAMBDA")
                ok = ReadLambda();
            else if (keyword == "SOIL")
                ok = ReadSoils(text);
            else if (keyword == "TENSION")
                ok = ReadTension(text);
            else if (keyword == "POINT")
                ok = ReadPoints(text);
            else if (keyword == "LINE")
                ok = ReadLines(text);
            else if (keyword == "GRID")
                ok = ReadGrid();
            else if (keyword == "RADIUS")
                ok = ReadRadius();
            else if (keyword == "AXIS")
                ok = ReadAxis();
            else if (keyword == "SLIP")
                ok = ReadSlips(text);
            else if (keyword == "PORU")
                ok = ReadPerSoil(text, PorePressureOption::RuCoefficients);
            else if (keyword == "PIEZ")
                ok = ReadPiezometric(text);
            else if (keyword == "PCON")
                ok = ReadContours(text);
            else if (keyword == "POGH")
                ok = ReadPointValues(text, PorePressureOption::GridOfHeads);
            else if (keyword == "POGP")
                ok = ReadPointValues(text, PorePressureOption::GridOfPressures);
            else if (keyword == "POGR")
                ok = ReadPointValues(text, PorePressureOption::GridOfRu);
            else if (keyword == "PORA")
                ok = ReadPerSoil(text, PorePressureOption::None);
            else if (keyword == "LOAD")
                ok = ReadLoads(text);
            else if (keyword == "END") {
                // InferAnalysisMethod takes a plain array of six by reference, hence the copy. The
                // method is worked out here, from whatever the SIDE and LAMBDA sections before
                // this line have stored.
                float lambda[6];
                std::copy(p_.settings.lambda.begin(), p_.settings.lambda.end(), lambda);
                p_.settings.method = InferAnalysisMethod(lambda, p_.settings.sideFunction);
                break;
            }
            if (!ok) return false;
        }
        // Runs after the loop because the crack depends on the soil lines, and a LINE section may
        // come after the TENSION section that names one of them.
        Finish();
        return true;
    }

  private:
    // "%*s %*c %d": the keyword, one separator and a count within the table's bound.
    bool Count(const std::string& header, long long most, long long& count) {
        // The keyword is dropped before the numbers are looked for: "SOIL 3" leaves " 3" and gives
        // 3. A header with no separator leaves an empty text, so no number is found and the
        // section is refused.
        const std::vector<double> n = Numbers(header.substr(
            header.find_first_of(" \t=,:") == std::string::npos ? header.size()
                                                                : header.find_first_of(" \t=,:")));
        if (n.empty() || !WholeNumber(n[0], 0, most)) return false;
        count = static_cast<long long>(n[0]);
        return true;
    }

    // The next line's numbers, at least `least` of them; false at the end of the file or when fewer, or
    // when one is beyond what the problem's single-precision values hold (it would be saved as +inf, and
    // the data file refused).
    bool Values(std::size_t least, std::vector<double>& values) {
        if (!input_.Require()) return false;
        values = Numbers(input_.line());
        // Each number on the line is checked, also those beyond `least`. The limit is that of
        // float although the values are parsed as double: 1e39 is finite as a double but above the
        // float maximum of about 3.4e38, so it is refused.
        return values.size() >= least && std::all_of(values.begin(), values.end(), [](double v) {
                   return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
               });
    }

    // 0 is accepted and stands for "no point". Only the range is checked, not whether the point
    // exists, so sections using this test can come before the POINT section; PointInUse is the
    // stricter test.
    bool PointNumber(double v) { return WholeNumber(v, 0, kMaxSlopePoints); }

    // The section is positional: five text lines, then four lines whose first numbers are the
    // slice count, the tolerance, the first seismic value and the water unit weight.
    bool ReadQuestion() {
        std::vector<double> v;
        // All five lines have to be consumed, though only the second and fifth are kept; stopping
        // early would make the value lines below read text.
        for (int i = 1; i <= 5; ++i) {
            if (!input_.Require()) return false;
            if (i == 2) p_.settings.description = Trimmed(input_.line(), kTitleChars);
            if (i == 5) p_.settings.comments = Trimmed(input_.line(), kTitleChars);
        }
        if (!Values(1, v) || !WholeNumber(v[0], 1, 1000000)) return false;
        p_.settings.slices = static_cast<int>(v[0]);
        if (!Values(1, v)) return false;
        p_.settings.tolerance = static_cast<float>(v[0]);
        if (!Values(1, v)) return false;
        p_.settings.seismic[0] = static_cast<float>(v[0]);
        if (!Values(1, v)) return false;
        p_.settings.waterUnitWeight = static_cast<float>(v[0]);
        return true;
    }

    // The file's number from 1 to 9 is added to the option base to give the enumerator, so the
    // enumerators must stay in the file's order.
    bool ReadSide() {
        std::vector<double> v;
        if (!Values(1, v) || !WholeNumber(v[0], 1, 9)) return false;
        const int side = static_cast<int>(v[0]);
        p_.settings.sideFunction = static_cast<SideFunctionOption>(kSideFunctionOptionBase + side);
        // Only these four functions are followed by point rows, one line with all x values and one
        // with all y values. For the others the next line belongs to the main loop and must not be
        // consumed here.
        if (side != 3 && side != 4 && side != 5 && side != 9) return true;
        std::vector<double> x, y;
        if (!Values(kSideFunctionPointCount, x) || !Values(kSideFunctionPointCount, y)) return false;
        for (int i = 0; i < kSideFunctionPointCount; ++i)
            p_.settings.sidePoints[i] = {static_cast<float>(x[i]), static_cast<float>(y[i])};
        return true;
    }

    bool ReadLambda() {
        std::vector<double> v;
        if (!Values(kLambdaValueCount, v)) return false;
        for (int i = 0; i < kLambdaValueCount; ++i) p_.settings.lambda[i] = static_cast<float>(v[i]);
        return true;
    }

    // Each soil takes two lines, its numbers and then its name. Soils are numbered by position;
    // the first number of a row is required but not used.
    bool ReadSoils(const std::string& header) {
        long long count = 0;
        if (!Count(header, kMaxSoils, count)) return false;
        std::vector<SlopeSoilRecord> soils(static_cast<std::size_t>(count));
        for (long long i = 0; i < count; ++i) {
            std::vector<double> v;
            if (!Values(7, v) || !input_.Require()) return false;
            SlopeSoilRecord& s = soils[static_cast<std::size_t>(i)];
            s.number = static_cast<int>(i) + 1;
            // Must come before the values are stored, since it zeroes the unit weights and
            // parameters. Each model below then sets just the parameters it uses and the rest stay
            // 0.
            ClearSoilStrengthData(s);
            s.name = Trimmed(input_.line(), kSoilNameMaxChars - 1);
            // The values are narrowed to float before the model is chosen, so the comparisons with
            // 0 see what the record will hold: 1e-50 becomes 0 and counts as zero.
            const float w = static_cast<float>(v[1]), c = static_cast<float>(v[2]),
                        phi = static_cast<float>(v[3]);
            const float v4 = static_cast<float>(v[4]), v5 = static_cast<float>(v[5]),
                        v6 = static_cast<float>(v[6]);
            s.unitWeight = s.unitWeightAbove = w;
            // The file names no model, so it is chosen from the numbers, and the order of the
            // tests matters. With a weight of 20: c 0 and phi 0 give no strength; c 25 and phi 0
            // give undrained with 25; c 5, phi 30 and a last value of 15 give bilinear; the same
            // with a last value of 0 gives Mohr-Coulomb. A negative weight means bedrock whatever
            // c and phi say.
            if (w < 0) {
                s.model = StrengthModel::Bedrock;
                // Whatever negative weight the file has is stored as -1.
                s.unitWeight = -1.0f;
            } else if (c == 0 && phi == 0) {
                s.model = StrengthModel::NoStrength;
            } else if (c > 0 && phi == 0) {
                s.model = StrengthModel::Undrained;
                s.parameters[0] = c;
            } else if (phi > 0 && v6 > 0) {
                s.model = StrengthModel::Bilinear;
                // The last three values go in reversed, the row's seventh number first, to match
                // the parameter order of this model; the Mohr-Coulomb case takes the fifth number
                // alone.
                s.parameters = {c, phi, v6, v5, v4};
            } else {
                s.model = StrengthModel::MohrCoulomb;
                s.parameters = {c, phi, v4};
            }
        }
        // The table is swapped in only after its last row has been read, so a bad row leaves the
        // problem's soils as they were. The other table sections do the same.
        p_.soils.Slots().swap(soils);
        return true;
    }

    // Only the first row is used, and a count of 0 means there is no row to read. The line number
    // is just remembered here; Finish turns it into crack points once the lines are known.
    bool ReadTension(const std::string& header) {
        long long count = 0;
        if (!Count(header, kMaxSlopeListRecords, count)) return false;
        if (count == 0) return true;
        std::vector<double> v;
        if (!Values(2, v) || !WholeNumber(v[0], 0, kMaxSoils)) return false;
        crackLine_ = static_cast<int>(v[0]);
        if (crackLine_ != 0) p_.tensionCrack.waterUnitWeight = static_cast<float>(v[1]);
        return true;
    }

    // The count is the number of rows to read, while each row's own number decides its slot. A row
    // numbered 0 uses up a row but stores nothing, and a number given twice keeps the later
    // coordinates.
    bool ReadPoints(const std::string& header) {
        long long count = 0;
        if (!Count(header, kMaxSlopePoints, count)) return false;
        std::vector<SlopePointRecord> points(static_cast<std::size_t>(count));
        for (long long i = 0; i < count; ++i) {
            std::vector<double> v;
            if (!Values(3, v) || !PointNumber(v[0])) return false;
            const int n = static_cast<int>(v[0]);
            if (n == 0) continue;
            // Numbers may run past the count: three rows numbered 1, 2 and 7 grow the table to 7,
            // with slots 3 to 6 left free.
            if (points.size() < static_cast<std::size_t>(n)) points.resize(static_cast<std::size_t>(n));
            SlopePointRecord& p = points[static_cast<std::size_t>(n - 1)];
            p.number = n;
            p.x = static_cast<float>(v[1]);
            p.y = static_cast<float>(v[2]);
        }
        // The count is the highest point in use: a data file saved with free slots at its end would have a
        // POINT count its rows never reach, and the program would refuse the file it had just saved.
        while (!points.empty() && points.back().number == 0) points.pop_back();
        p_.points.Slots().swap(points);
        return true;
    }

    // A point the grid values and loads name: one of the points read (a free slot is no point to flag).
    bool PointInUse(double v) {
        // The range test comes first so that InUse is asked only about slots the table has.
        return WholeNumber(v, 1, p_.points.Count()) && p_.points.InUse(static_cast<int>(v));
    }

    // The point entries after a line's first value: up to `most`, missing ones 0; false for an entry
    // that is no point number.
    bool Entries(const std::vector<double>& v, std::size_t first, int most, PointList& list) {
        // Clearing first makes short rows valid: "1 4 5 6" read from index 1 gives 4, 5, 6 and
        // then zeros. Numbers beyond `most` are ignored.
        list.fill(0);
        for (int i = 0; i < most && first + static_cast<std::size_t>(i) < v.size(); ++i) {
            if (!PointNumber(v[first + static_cast<std::size_t>(i)])) return false;
            list[static_cast<std::size_t>(i)] = static_cast<int>(v[first + static_cast<std::size_t>(i)]);
        }
        return true;
    }

    // A line's number is its position in the section, and the first value of the row is not used.
    // Rows may be short, as Entries fills the missing points with 0.
    bool ReadLines(const std::string& header) {
        long long count = 0;
        if (!Count(header, kMaxSoils, count)) return false;
        std::vector<LineRecord> lines(static_cast<std::size_t>(count));
        for (long long i = 0; i < count; ++i) {
            std::vector<double> v;
            if (!Values(1, v)) return false;
            LineRecord& line = lines[static_cast<std::size_t>(i)];
            line.number = static_cast<int>(i) + 1;
            if (!Entries(v, 1, kListEntries, line.points)) return false;
        }
        p_.lines.Slots().swap(lines);
        return true;
    }

    // Takes a row with the lower-left, lower-right and upper-left corners, then a row with the x
    // and y increments. Both are checked in full before anything is stored.
    bool ReadGrid() {
        std::vector<double> corners, increments;
        if (!Values(3, corners) || !Values(2, increments)) return false;
        if (!PointNumber(corners[0]) || !PointNumber(corners[1]) || !PointNumber(corners[2]) ||
            !WholeNumber(increments[0], 0, kMaxSlopeListRecords) ||
            !WholeNumber(increments[1], 0, kMaxSlopeListRecords))
            return false;
        // GRID and RADIUS both choose this option and SLIP chooses fully specified surfaces, so
        // when a file has both kinds the later section decides.
        p_.settings.slipOption = SlipSurfaceOption::GridAndRadius;
        SlipBlockDefinition& g = p_.grid.corners;
        g.lowerLeft = static_cast<int>(corners[0]);
        g.lowerRight = static_cast<int>(corners[1]);
        g.upperLeft = static_cast<int>(corners[2]);
        g.xIncrements = static_cast<int>(increments[0]);
        g.yIncrements = static_cast<int>(increments[1]);
        return true;
    }

    // Three rows: the upper corners, the lower corners, each left before right, and the
    // increments. Nothing is stored until all five numbers have passed.
    bool ReadRadius() {
        std::vector<double> upper, lower, increments;
        if (!Values(2, upper) || !Values(2, lower) || !Values(1, increments)) return false;
        for (double n : {upper[0], upper[1], lower[0], lower[1]})
            if (!PointNumber(n)) return false;
        if (!WholeNumber(increments[0], 0, kMaxSlopeListRecords)) return false;
        p_.settings.slipOption = SlipSurfaceOption::GridAndRadius;
        SlipRadiusDefinition& r = p_.radius;
        r.upperLeft = static_cast<int>(upper[0]);
        r.upperRight = static_cast<int>(upper[1]);
        r.lowerLeft = static_cast<int>(lower[0]);
        r.lowerRight = static_cast<int>(lower[1]);
        r.increments = static_cast<int>(increments[0]);
        return true;
    }

    bool ReadAxis() {
        std::vector<double> v;
        if (!Values(1, v) || !PointNumber(v[0])) return false;
        p_.axisPoint = static_cast<int>(v[0]);
        return true;
    }

    // Unlike a LINE row, a slip-surface row must carry all 19 numbers, with unused entries written
    // as 0. The option is set as soon as the count is accepted, even for a count of 0.
    bool ReadSlips(const std::string& header) {
        long long count = 0;
        if (!Count(header, kMaxSlopeListRecords, count)) return false;
        p_.settings.slipOption = SlipSurfaceOption::FullySpecified;
        std::vector<SpecifiedSlipSurface> slips(static_cast<std::size_t>(count));
        for (long long i = 0; i < count; ++i) {
            std::vector<double> v;
            if (!Values(1 + kListEntries, v)) return false;
            slips[static_cast<std::size_t>(i)].number = static_cast<int>(i) + 1;
            if (!Entries(v, 1, kListEntries, slips[static_cast<std::size_t>(i)].points)) return false;
        }
        p_.slipSurfaces.Slots().swap(slips);
        return true;
    }

    // PORU (Ru) and PORA (pore-air pressure): one value per soil in order.
    bool ReadPerSoil(const std::string& header, PorePressureOption option) {
        // The number of soils already read is the upper bound, so Slot below stays within the
        // table; a non-zero count ahead of the SOIL section is refused.
        long long count = 0;
        if (!Count(header, p_.soils.Count(), count)) return false;
        // Any option but RuCoefficients is taken as pore-air pressure. That is stored beside the
        // pore-water data and must not change the pore-pressure option chosen by another section.
        const bool ru = option == PorePressureOption::RuCoefficients;
        if (ru) p_.settings.poreOption = option;
        for (long long i = 0; i < count; ++i) {
            std::vector<double> v;
            if (!Values(2, v)) return false;
            SlopeSoilRecord& s = p_.soils.Slot(static_cast<int>(i) + 1);
            (ru ? s.ru : s.poreAirPressure) = static_cast<float>(v[1]);
        }
        return true;
    }

    // The file has one row per soil, but the problem keeps each distinct line once and lets the
    // soils refer to it by number. If soils 1 and 2 list the same points and soil 3 others, two
    // lines result and the soils get 1, 1 and 2.
    bool ReadPiezometric(const std::string& header) {
        long long count = 0;
        if (!Count(header, p_.soils.Count(), count)) return false;
        p_.settings.poreOption = PorePressureOption::PiezometricLines;
        std::vector<PiezometricLineRecord> lines;
        for (long long i = 0; i < count; ++i) {
            std::vector<double> v;
            PointList list;
            if (!Values(1 + kListEntries, v) || !Entries(v, 1, kListEntries, list)) return false;
            SlopeSoilRecord& soil = p_.soils.Slot(static_cast<int>(i) + 1);
            // A first entry of 0 means the soil has no water table; it gets line number 0 and no
            // record is made.
            if (soil.number == 0 || list[0] == 0) {
                soil.piezometricLine = 0;
                continue;
            }
            // Soils under one water table share its line.
            const auto same = std::find_if(lines.begin(), lines.end(),
                                           [&](const PiezometricLineRecord& l) { return l.points == list; });
            if (same != lines.end()) {
                soil.piezometricLine = same->number;
                continue;
            }
            PiezometricLineRecord line;
            // Taken before the push, so the number is the slot the record is about to fill: the
            // first line gets 1.
            line.number = static_cast<int>(lines.size()) + 1;
            line.points = list;
            lines.push_back(line);
            soil.piezometricLine = line.number;
        }
        p_.piezometricLines.Slots().swap(lines);
        return true;
    }

    bool ReadContours(const std::string& header) {
        long long count = 0;
        if (!Count(header, kMaxSlopeListRecords, count)) return false;
        p_.settings.poreOption = PorePressureOption::Contours;
        std::vector<PressureContourRecord> contours(static_cast<std::size_t>(count));
        for (long long i = 0; i < count; ++i) {
            std::vector<double> v;
            PressureContourRecord& c = contours[static_cast<std::size_t>(i)];
            // The row holds a pressure and 17 points, 18 numbers in all, one entry fewer than a
            // line or slip surface; the list's 18th entry stays 0.
            if (!Values(1 + kListEntries - 1, v) || !Entries(v, 1, kListEntries - 1, c.points)) return false;
            c.number = static_cast<int>(i) + 1;
            c.pressure = static_cast<float>(v[0]);
        }
        p_.pressureContours.Slots().swap(contours);
        return true;
    }

    bool ReadPointValues(const std::string& header, PorePressureOption option) {
        long long count = 0;
        if (!Count(header, kMaxSlopePoints, count)) return false;
        p_.settings.poreOption = option;
        // Clears this kind of flag on all points first, so that only the points listed below end
        // up flagged. The flags of the other two kinds are left alone.
        for (SlopePointRecord& p : p_.points.Slots()) FlagOf(p, option) = 0;
        for (long long i = 0; i < count; ++i) {
            std::vector<double> v;
            // A row for point 0 is a filler and is skipped, but any other number must name a point
            // that was read, or the import fails.
            if (!Values(2, v) || !(v[0] == 0 || PointInUse(v[0]))) return false;
            if (v[0] == 0) continue;
            SlopePointRecord& p = p_.points.Slot(static_cast<int>(v[0]));
            FlagOf(p, option) = 1;
            (option == PorePressureOption::GridOfHeads       ? p.head
             : option == PorePressureOption::GridOfPressures ? p.pressure
                                                             : p.ru) = static_cast<float>(v[1]);
        }
        return true;
    }

    // Returns a reference so that the clearing and the setting above pick the same field. Any
    // option other than heads and pressures falls to the Ru flag, matching the choice of value
    // field in ReadPointValues.
    static std::uint8_t& FlagOf(SlopePointRecord& p, PorePressureOption option) {
        return option == PorePressureOption::GridOfHeads       ? p.headFlag
               : option == PorePressureOption::GridOfPressures ? p.pressureFlag
                                                               : p.ruFlag;
    }

    // Existing load flags are cleared first, so only the points listed carry a load. Point 0 is
    // not a filler here: PointInUse starts at 1, so such a row fails the import.
    bool ReadLoads(const std::string& header) {
        long long count = 0;
        if (!Count(header, kMaxSlopePoints, count)) return false;
        for (SlopePointRecord& p : p_.points.Slots()) p.loadFlag = 0;
        for (long long i = 0; i < count; ++i) {
            std::vector<double> v;
            if (!Values(3, v) || !PointInUse(v[0])) return false;
            SlopePointRecord& p = p_.points.Slot(static_cast<int>(v[0]));
            p.loadFlag = 1;
            p.loadMagnitude = static_cast<float>(v[1]);
            p.loadDirection = static_cast<float>(v[2]);
            p.loadDeviation = 0;
        }
        return true;
    }

    void Finish() {
        // The crack runs along the soil line below the one the file names.
        if (crackLine_ >= 1 && crackLine_ <= p_.lines.Count() - 1) {
            p_.tensionCrack.option = TensionCrackOption::Line;
            p_.tensionCrack.points = p_.lines.Slot(crackLine_ + 1).points;
        } else {
            p_.tensionCrack.option = TensionCrackOption::None;
        }
        InferDirectionOfMovement(p_);
        // Counts along the slots from 1, so a soil's colour follows its number.
        int i = 0;
        for (SlopeSoilRecord& s : p_.soils.Slots()) s.colour = PaletteSoilColour(++i);
    }

    DataFileInput input_;
    SlopeProblem& p_;
    // The soil line named by the TENSION section, kept until Finish; 0 means no crack.
    int crackLine_ = 0;
};

}  // namespace

// Leaves the number, name, strength model, Ru, pore-air pressure and piezometric line alone, so a
// caller changing the soil's type must set the model itself.
void ClearSoilStrengthData(SlopeSoilRecord& soil) {
    soil.unitWeight = soil.unitWeightDeviation = 0;
    soil.parameters.fill(0);
    soil.parameterDeviations.fill(0);
    soil.unitWeightAbove = soil.unitWeightAboveDeviation = 0;
    soil.phiB = soil.phiBDeviation = 0;
    soil.cPhiCorrelation = soil.phiPhi2Correlation = 0;
    soil.firstFunction = soil.secondFunction = 0;
}

AnalysisMethod InferAnalysisMethod(const float (&lambda)[6], SideFunctionOption side) {
    // The named methods leave every lambda but the second at 0. With the others 0 and a constant
    // side function, a second lambda of 0 gives Bishop and 999 gives Spencer; with another side
    // function 999 gives Morgenstern-Price. Everything else is general limit equilibrium,
    // including a second lambda of 0 with a side function that is not constant.
    if (lambda[0] != 0 || lambda[2] != 0 || lambda[3] != 0 || lambda[4] != 0 || lambda[5] != 0)
        return AnalysisMethod::GeneralLimitEquilibrium;
    const float l2 = lambda[1];
    if (side == SideFunctionOption::Constant) {
        if (l2 == 0) return AnalysisMethod::Bishop;
        return l2 == 999 ? AnalysisMethod::Spencer : AnalysisMethod::GeneralLimitEquilibrium;
    }
    return l2 == 999 ? AnalysisMethod::MorgensternPrice : AnalysisMethod::GeneralLimitEquilibrium;
}

// Running out of memory is reported to the user and then returned as 0, like a bad file. Only that
// exception is caught here.
int ImportOrbeckFile(FileReader& file, SlopeProblem& problem, std::string& line) {
    try {
        return SettingsImport(file, line, problem).Read() ? 1 : 0;
    } catch (const std::bad_alloc&) {
        vh::framework::ReportNotEnoughMemory();
        return 0;
    }
}

}  // namespace vh::slope
