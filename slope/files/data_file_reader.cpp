/*
 * Fills a slope problem from a text file in which a keyword line opens a section and the lines
 * below it hold the values. LoadSlopeDataFile opens the path and reports failures;
 * ReadSlopeDataFile runs a SlopeDataReader, whose loop matches keywords, passes sections to their
 * own methods and closes with the checks and defaults that need the whole file. The methods share
 * the problem, the current line and the version, so order matters: the version picks later
 * layouts, and sections numbered by soil or point are checked against tables already read. A false
 * return ends the reading, with a line kept for the message.
 */
#include "slope/files/data_file_reader.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/messages.h"
#include "framework/core/record_slots.h"
#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "platform/base/message_box.h"
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "platform/base/text_characters.h"
#include "slope/files/data_file_layout.h"
#include "slope/files/data_line_scan.h"
#include "slope/files/slope_geometry.h"
#include "slope/files/soil_strength.h"

namespace vh::slope {

namespace {

namespace rows = slope_rows;

constexpr int kCannotOpenFileMessage = 1036;
constexpr int kCannotReadFileMessage = 1866;
constexpr int kProgramTitleString = 1031;
constexpr int kEarlierFunctionsString = 1680;
constexpr int kLeftToRightString = 2768;
constexpr int kRightToLeftString = 2769;

// Both limits are compared with the version the file has stated so far. Below 3 a strength
// function has no name line and the tension section is one line of an index and a weight; below 4
// a soil takes the old one-line layout. A file that states no version counts as 2 and gets all the
// old layouts.
constexpr float kFirstVersionWithNames = 3.0f;
constexpr float kFirstVersionWithSoilLines = 4.0f;
// A function's points are read one line each; no editor holds more.
constexpr long long kMaxFunctionPoints = 100'000;
// The largest count the one-byte integrationPoints field of a mesh element can hold.
constexpr int kMaxIntegrationPoints = 255;

using vh::framework::InRange;

// Blanks go from both ends, those the cut to the field leaves at its end too: a save writes the text as
// it stands and the next read would trim them, so that the file changed with every save.
std::string Trimmed(std::string_view text, int maxChars) {
    // Only spaces count as blanks here, so a tab at either end stays in the field.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    std::string field = vh::TruncateToCharacters(text.substr(first, last - first + 1), maxChars);
    // A cut can end on a blank inside the text: "ab cd" kept to 3 characters is "ab " and becomes
    // "ab". If the cut leaves nothing, npos + 1 wraps to 0 and the erase acts on an empty string,
    // which is allowed.
    field.erase(field.find_last_not_of(' ') + 1);
    return field;
}

// Reads one file once: the version, the flags of tables read and the lists of names still to be
// checked start fresh with the object and are not reset by Read. The file, problem, line and rules
// are held by reference and must outlive the reader.
class SlopeDataReader {
  public:
    SlopeDataReader(vh::framework::FileReader& file, SlopeProblem& problem, std::string& line,
                    const SlopeDataReadRules& rules)
        : file_(file), p_(problem), line_(line), rules_(rules) {}

    // Meaningful after a failed Read too: it is then the version known when the reading stopped.
    float Version() const { return version_; }

    // True when at least one section was found, those read were accepted and the records named
    // ahead of their tables turned up. On false the problem may be partly filled, so the caller
    // has to discard it.
    bool Read() {
        bool anySection = false;
        for (;;) {
            const int got = Next();
            if (got < 0) return false;
            // The end of the file closes the problem as an END line does; END itself is not
            // required.
            if (got == 0) break;
            SlopeDataSection section;
            const bool found = rules_.wholeWordKeywords ? FindSlopeDataSectionWord(Keyword(), section)
                                                        : FindSlopeDataSection(Keyword(), section);
            if (!found) {
                // The writers put every line in a section: a line of none is one whose section lost its
                // place (a TITLE line gone leaves the ANALYSIS values standing alone). A blank line holds
                // nothing to lose.
                if (Keyword().find_first_not_of(" \t") == std::string_view::npos) continue;
                return false;
            }
            anySection = true;
            // Nothing after an END line is read, but the checks and Finish below still run.
            if (section == SlopeDataSection::End) break;
            if (!ReadSection(section)) return false;
        }
        // A file of no section (an empty one too) is no problem: it would open as an empty one, and a save
        // would replace the file with it.
        if (!anySection) return false;
        // These checks have to come before Finish, which may clear the mesh node table: the nodes
        // named by elements must be looked up in the table as it was read.
        if (!NamedRecordsThere(namedPoints_, p_.points) || !NamedRecordsThere(namedNodes_, p_.meshNodes))
            return false;
        Finish();
        return true;
    }

  private:
    // 1 a line, 0 the end of the file, -1 a read failure (reported) or a file cut off inside its last line.
    int Next() {
        // The new line goes to a second buffer, and only a successful read swaps it into line_. At
        // a failure or the end of the file line_ still holds the last line read, which the caller
        // shows in its message.
        const int got = vh::framework::ReadFileLine(file_, next_, 0);
        if (got == 1) {
            next_.resize(vh::CharacterPrefixBytes(next_, rules_.lineChars));
            line_.swap(next_);
            return 1;
        }
        // line_ is the last line read, so a file whose last line is blank, or that gave no line,
        // ends normally. A final END line without a line end is accepted as well, because Read
        // stops there and does not ask for another line.
        if (got == 0 && !vh::framework::LastLineEnded(file_) && !line_.empty()) return -1;
        return got;
    }

    // A line the section needs: false at the end of the file.
    bool Require() { return Next() == 1; }

    // The view points into line_ and is good only until the next call of Next. A line of spaces
    // gives an empty view; leading tabs are not skipped.
    std::string_view Keyword() const {
        const std::size_t first = line_.find_first_not_of(' ');
        return first == std::string::npos ? std::string_view() : std::string_view(line_).substr(first);
    }

    // Callers compare the result with the number of values the line must have: an exact count
    // where the layout is fixed, a lower bound where values at the end of the line may be missing.
    template <class... Out>
    int Scan(const char* format, Out*... out) {
        return ScanSlopeLine(line_.c_str(), format, out...);
    }

    // The count of a keyword line, within 0..most.
    bool KeywordCount(long long most, int& count) {
        // Scans the keyword line itself, so it has to be called before Require brings in the next
        // line and replaces it.
        return Scan(rows::kKeywordCountRead, &count) == 1 && InRange(count, 0, most);
    }

    // A count and, when the line has one, a standard deviation (else 0).
    bool KeywordCountAndDeviation(long long most, int& count, float& deviation) {
        deviation = 0;
        return Scan(rows::kKeywordCountAndDeviationRead, &count, &deviation) >= 1 && InRange(count, 0, most);
    }

    // A point number of a list or a definition: 0 (none) or a number a point table can hold.
    static bool PointNumberValid(long long number) { return InRange(number, 0, kMaxSlopePoints); }

    // A record that a line of the file names must be in its table: a free slot that nothing names is
    // legal, one a line or an element names is a row lost. Named before its table was read, it is looked
    // for once the file has been read, and its line kept for the message.
    template <class Record>
    bool Named(int number, const ProblemTable<Record>& table, bool tableRead,
               std::vector<std::pair<int, std::string>>& later) {
        if (number == 0) return true;
        if (tableRead) return table.InUse(number);
        // True here means "not yet known": the number is settled by NamedRecordsThere once Read
        // has left its loop.
        later.emplace_back(number, line_);
        return true;
    }

    template <class Record>
    bool NamedRecordsThere(const std::vector<std::pair<int, std::string>>& named,
                           const ProblemTable<Record>& table) {
        for (const auto& [number, text] : named) {
            if (table.InUse(number)) continue;
            // Puts the line that named the missing record back as the current one, so that the
            // message shows it and not the last line of the file.
            line_ = text;
            return false;
        }
        return true;
    }

    // `count` point lines, of which the first 50 go into `list`; the solver reads a longer list's further
    // lines too and drops them, and so do the programs that show it, rather than take them for what
    // follows the list.
    bool ReadPointList(int count, PointList& list) {
        list = {};
        for (int i = 0; i < count; ++i) {
            int number = 0;
            if (!Require() || Scan(rows::kIntegerRead, &number) != 1 || !PointNumberValid(number) ||
                !Named(number, p_.points, pointsRead_, namedPoints_))
                return false;
            if (i < kPointListLength) list[static_cast<std::size_t>(i)] = number;
        }
        return true;
    }

    // On entry line_ is the keyword line. Sections that carry a count scan it from there first;
    // the others begin with Require. Each method must take exactly its own lines, because Read
    // looks for a keyword in the very next one.
    bool ReadSection(SlopeDataSection section) {
        switch (section) {
            case SlopeDataSection::FileInfo:
                return ReadFileInfo();
            case SlopeDataSection::Title:
                return ReadTitle();
            case SlopeDataSection::Analysis:
                return ReadAnalysis();
            case SlopeDataSection::Converge:
                return ReadConverge();
            case SlopeDataSection::Side:
                return ReadSide();
            case SlopeDataSection::Lambda: {
                auto& l = p_.settings.lambda;
                return Require() && Scan(rows::kSixRealsRead, &l[0], &l[1], &l[2], &l[3], &l[4], &l[5]) == 6;
            }
            case SlopeDataSection::Soil:
                // The layout is chosen by the version known at this point, so the file information
                // has to come before the soils. Colouring follows once the whole table has been
                // read.
                return (version_ >= kFirstVersionWithSoilLines ? ReadSoils() : ReadOldSoils()) &&
                       ColourSoils();
            case SlopeDataSection::ShearNormalFunction:
                return ReadFunctions(p_.shearNormalFunctions);
            case SlopeDataSection::AnisotropicFunction:
                return ReadFunctions(p_.anisotropicFunctions);
            case SlopeDataSection::Point:
                return ReadPoints();
            case SlopeDataSection::Line:
                return ReadLists(p_.lines, kMaxSoils);
            case SlopeDataSection::Tension:
                return ReadTension();
            case SlopeDataSection::Grid:
                return ReadGrid();
            case SlopeDataSection::Radius:
                return ReadRadius();
            case SlopeDataSection::Axis:
                return Require() && Scan(rows::kIntegerRead, &p_.axisPoint) == 1 &&
                       PointNumberValid(p_.axisPoint);
            case SlopeDataSection::Limit:
                return Require() &&
                       Scan(rows::kLimitRead, &p_.limits.specified, &p_.limits.leftX, &p_.limits.rightX) == 3;
            case SlopeDataSection::Slip:
                return ReadLists(p_.slipSurfaces, kMaxSlopeListRecords);
            case SlopeDataSection::Block:
                // The left block's line comes first. The numbers 0 and 3 are the top corner given
                // to a block whose line has the older six values and so states none.
                return ReadBlock(p_.leftBlock, 0) && ReadBlock(p_.rightBlock, 3);
            case SlopeDataSection::PoreRu:
                return ReadRu();
            case SlopeDataSection::Piezometric:
                return ReadPiezometricLines();
            case SlopeDataSection::PressureContour:
                return ReadContours();
            case SlopeDataSection::GridHeads:
                // The three grid sections share one reader and differ in where they store: the
                // slot of poreDeviations and the pair of flag and value members in the point
                // record. Slots 0 to 2 belong to the ru, piezometric and contour sections.
                return ReadGridValues(p_.settings.poreDeviations[3], &SlopePointRecord::headFlag,
                                      &SlopePointRecord::head);
            case SlopeDataSection::GridPressures:
                return ReadGridValues(p_.settings.poreDeviations[4], &SlopePointRecord::pressureFlag,
                                      &SlopePointRecord::pressure);
            case SlopeDataSection::GridRu:
                return ReadGridValues(p_.settings.poreDeviations[5], &SlopePointRecord::ruFlag,
                                      &SlopePointRecord::ru);
            case SlopeDataSection::PoreAir:
                return ReadPoreAir();
            case SlopeDataSection::Load:
                return ReadLoads();
            case SlopeDataSection::Anchor:
                return ReadAnchors();
            case SlopeDataSection::PressureBoundary:
                return ReadPressureLines();
            case SlopeDataSection::Seismic:
                return ReadSeismic();
            case SlopeDataSection::Node:
                return ReadNodes();
            case SlopeDataSection::Element:
                return ReadElements();
            case SlopeDataSection::MaterialColour:
                return ReadColours();
            case SlopeDataSection::End:
                return true;
        }
        return true;
    }

    // The product word names a slope file: another product's data file is not read as one.
    bool ReadFileInfo() {
        // Sets version_, by which the soil, function and tension sections choose their layout, so
        // it must be read ahead of them. The version is stored before the product word is
        // compared.
        char word[rows::kFileInfoWordChars] = {};
        if (!Require() || Scan(rows::kFileInfoRead, word, &version_) != 2) return false;
        return word == kSlopeProductWord;
    }

    // Takes four lines as they come, blank ones included. A title that happens to spell a keyword
    // is therefore kept as text and does not open a section.
    bool ReadTitle() {
        SlopeProblemSettings& s = p_.settings;
        std::string* fields[] = {&s.description, &s.comments, &s.savedDate, &s.savedTime};
        // Matched with fields by index: two long texts, then the two short stamps.
        const int widths[] = {kDescriptionMaxChars, kDescriptionMaxChars, kSavedStampMaxChars,
                              kSavedStampMaxChars};
        for (int i = 0; i < 4; ++i) {
            if (!Require()) return false;
            *fields[i] = Trimmed(line_, widths[i]);
        }
        return true;
    }

    // Values may be missing from the right end of the line, as older files lack them. With four
    // values the method, pore-pressure, slip and water fields are set, while direction and
    // probabilistic become 0; with two, the slip option and the water weight keep what the problem
    // held.
    bool ReadAnalysis() {
        SlopeProblemSettings& s = p_.settings;
        int method = 0, pore = 0, slip = 0, direction = 0, probabilistic = 0;
        float water = s.waterUnitWeight;
        if (!Require()) return false;
        const int read = Scan(rows::kAnalysisRead, &method, &pore, &slip, &water, &direction, &probabilistic);
        // Tested apart, before the counts are used, so that a value that is not finite refuses the
        // line and does not pass as a short one.
        if (read == kNonFiniteValue) return false;
        if (read >= 1) s.method = OptionFromFile<AnalysisMethod>(method, kAnalysisMethodBase);
        if (read >= 2) s.poreOption = OptionFromFile<PorePressureOption>(pore, kPorePressureOptionBase);
        if (read >= 3) s.slipOption = OptionFromFile<SlipSurfaceOption>(slip, kSlipSurfaceOptionBase);
        if (read >= 4) s.waterUnitWeight = water;
        s.direction = read >= 5 ? direction : 0;
        s.probabilistic = read >= 6 ? probabilistic : 0;
        inferDirection_ = read < 5 && rules_.tellAssumptions;
        return true;
    }

    // Slices and tolerance are required. The number of trials may be missing and is then 1000,
    // whatever the problem held before.
    bool ReadConverge() {
        SlopeProblemSettings& s = p_.settings;
        int trials = 1000;
        if (!Require()) return false;
        const int read = Scan(rows::kConvergeRead, &s.slices, &s.tolerance, &trials);
        if (read < 2) return false;
        s.monteCarloTrials = read == 3 ? trials : 1000;
        return true;
    }

    bool ReadSide() {
        SlopeProblemSettings& s = p_.settings;
        int side = 0;
        if (!Require() || Scan(rows::kIntegerRead, &side) != 1) return false;
        s.sideFunction = OptionFromFile<SideFunctionOption>(side, kSideFunctionOptionBase);
        // Pair lines follow only for a function that has points. For the others the next line is
        // already another keyword and must be left for Read.
        if (!SideFunctionHasPoints(s.sideFunction)) return true;
        // The number of pair lines is the fixed size of sidePoints; the file does not state it.
        for (auto& point : s.sidePoints) {
            if (!Require() || Scan(rows::kPairRead, &point[0], &point[1]) != 2) return false;
        }
        return true;
    }

    // The start of a table section: its count, within the table's limit, and the table emptied to as many
    // free slots.
    template <class Record>
    bool BeginTable(ProblemTable<Record>& table, int& count) {
        // The count is checked against the table's limit before Reset, so an oversized count never
        // reaches the table.
        return KeywordCount(table.MaxSlots(), count) && table.Reset(count);
    }

    // The name line of a record: trimmed and kept to its field.
    bool ReadName(std::string& name, int maxChars) {
        // The line is taken even when blank, which gives an empty name: the record layout has a
        // line for the name whether or not there is one.
        if (!Require()) return false;
        name = Trimmed(line_, maxChars);
        return true;
    }

    // A byte of the file: a function number or a flag, 0 to 255 (a larger number is refused, not wrapped).
    static bool ByteValue(int value, std::uint8_t& out) {
        if (!InRange(value, 0, 255)) return false;
        out = static_cast<std::uint8_t>(value);
        return true;
    }

    // Each soil takes four lines of values and a name line. The record is built locally and stored
    // only when all five were accepted.
    bool ReadSoils() {
        int count = 0;
        if (!BeginTable(p_.soils, count)) return false;
        // The loop ends at the row numbered `count`, not after `count` rows, so free slots may be
        // left out: with a count of 5, rows 1, 3 and 5 are the whole section and slots 2 and 4
        // stay free. The start of -1 lets the loop begin, and a count of 0 skips it. The other
        // table sections follow the same scheme.
        for (int number = count == 0 ? 0 : -1; number < count;) {
            SlopeSoilRecord soil;
            int model = 0, advanced = 0, first = 0, second = 0;
            auto& v = soil.parameters;
            auto& d = soil.parameterDeviations;
            // Eight of the nine values are required; a line without the last one leaves `advanced`
            // 0.
            if (!Require() || Scan(rows::kSoil1Read, &soil.number, &soil.unitWeight, &v[0], &v[1], &v[2],
                                   &v[3], &v[4], &model, &advanced) < 8)
                return false;
            // Number 0 is refused here, whereas the point, list, anchor and mesh tables let such a
            // row pass and drop it.
            if (!InRange(soil.number, 1, count) || !ByteValue(advanced, soil.advanced)) return false;
            soil.model = static_cast<StrengthModel>(model);
            if (!Require() ||
                Scan(rows::kSoil2Read, &v[5], &v[6], &soil.unitWeightAbove, &soil.phiB, &first, &second) !=
                    6 ||
                !ByteValue(first, soil.firstFunction) || !ByteValue(second, soil.secondFunction))
                return false;
            if (!Require() ||
                Scan(rows::kSixRealsRead, &soil.unitWeightDeviation, &d[0], &d[1], &d[2], &d[3], &d[4]) != 6)
                return false;
            if (!Require() || Scan(rows::kSixRealsRead, &d[5], &d[6], &soil.unitWeightAboveDeviation,
                                   &soil.phiBDeviation, &soil.cPhiCorrelation, &soil.phiPhi2Correlation) != 6)
                return false;
            if (!ReadName(soil.name, kSoilNameMaxChars)) return false;
            number = soil.number;
            p_.soils.Store(std::move(soil));
        }
        return true;
    }

    // Files before version 4: one line of the unit weight, cohesion, friction and three more values,
    // converted to the strength models' parameters.
    bool ReadOldSoils() {
        int count = 0;
        if (!BeginTable(p_.soils, count)) return false;
        for (int number = count == 0 ? 0 : -1; number < count;) {
            SlopeSoilRecord soil;
            // value[1] to value[6] take the six reals in line order, so that an index is the
            // column after the soil number; value[0] is not used.
            float value[7] = {};
            int model = 0;
            // Seven values are enough: without the model number `model` stays 0, and
            // ConvertOldSoil then works out a model from the values.
            if (!Require() || Scan("%d %f %f %f %f %f %f %d", &soil.number, &value[1], &value[2], &value[3],
                                   &value[4], &value[5], &value[6], &model) < 7)
                return false;
            if (!InRange(soil.number, 1, count)) return false;
            auto& v = soil.parameters;
            // These two models have a line more, standing between the values and the name. Left
            // unread, it would be taken for the soil's name and put the rows after it out of step.
            if (model == 11 || model == 12) {
                if (!Require() || Scan(rows::kPairRead, &v[5], &v[6]) != 2) return false;
            }
            if (!ReadName(soil.name, kSoilNameMaxChars)) return false;
            soil.unitWeight = value[1];
            soil.unitWeightAbove = value[1];
            // The plain copy both converters start from: v[0] is value[2], v[1] is value[3], up to
            // v[4] from value[6]. They then change only what their model holds differently.
            for (int i = 0; i < 5; ++i) v[static_cast<std::size_t>(i)] = value[i + 2];
            // A model of 0 goes to ConvertOldSoil under the display rules too, because only that
            // one derives a model from the values.
            if (rules_.displayRules && model > 0) {
                soil.model = static_cast<StrengthModel>(model);
                ConvertOldSoilForDisplay(soil, model, value);
            } else {
                ConvertOldSoil(soil, model, value, rules_.tellAssumptions);
            }
            number = soil.number;
            p_.soils.Store(std::move(soil));
        }
        return true;
    }

    // The display keeps an old soil's function number in its own field and its coefficient 0.
    static void ConvertOldSoilForDisplay(SlopeSoilRecord& soil, int model, const float value[7]) {
        auto& v = soil.parameters;
        // Drops the fraction and turns a number outside 0 to 255 into 0: 3.7 gives 3 and 300 gives
        // 0.
        const auto number = [](float f) {
            return static_cast<std::uint8_t>(InRange(static_cast<long long>(f), 0, 255) ? static_cast<int>(f)
                                                                                        : 0);
        };
        if (model == static_cast<int>(StrengthModel::ShearNormalFunction)) {
            // ReadOldSoils had copied value[3] into v[1]. The number moves to its own field and
            // v[1] is cleared, so that it is not taken for a strength value. The anisotropic case
            // does the same with value[2] and v[0].
            soil.secondFunction = number(value[3]);
            v[1] = 0;
        } else if (model == static_cast<int>(StrengthModel::AnisotropicFunction)) {
            soil.firstFunction = number(value[2]);
            v[0] = 0;
        }
    }

    // Expects the soil as ReadOldSoils prepared it: v[0] to v[4] copied from value[2] to value[6]
    // and both unit weights equal to value[1]. A model without a case below keeps that copy
    // unchanged.
    static void ConvertOldSoil(SlopeSoilRecord& soil, int model, const float value[7], bool tell) {
        auto& v = soil.parameters;
        const auto clearParameters = [&] { v.fill(0); };
        soil.model = static_cast<StrengthModel>(model);
        switch (model) {
            case 0:
                // The order of these tests decides the model. A negative unit weight comes first
                // and makes bedrock whatever the strengths are. Then, with a unit weight of 18,
                // cohesion 25 and friction 0 give the undrained model with v[0] = 25, while
                // cohesion 5, friction 30 and a positive value[6] give the bilinear one.
                if (value[1] < 0) {
                    soil.model = StrengthModel::Bedrock;
                    soil.unitWeight = -1;
                    clearParameters();
                } else if (value[2] == 0 && value[3] == 0) {
                    soil.model = StrengthModel::NoStrength;
                    clearParameters();
                } else if (value[2] > 0 && value[3] == 0) {
                    soil.model = StrengthModel::Undrained;
                    clearParameters();
                    v[0] = value[2];
                } else if (value[3] > 0 && value[6] > 0) {
                    soil.model = StrengthModel::Bilinear;
                    clearParameters();
                    // The last three values go in reverse order: v[2] takes value[6], v[3]
                    // value[5] and v[4] value[4]. Against the plain copy this exchanges v[2] and
                    // v[4].
                    v[0] = value[2];
                    v[1] = value[3];
                    v[2] = value[6];
                    v[3] = value[5];
                    v[4] = value[4];
                } else {
                    // What the tests above leave over, negative strengths among them. The unit
                    // weight above is set to 0 here, not to the soil's own unit weight as in the
                    // plain copy.
                    soil.model = StrengthModel::MohrCoulomb;
                    clearParameters();
                    v[0] = value[2];
                    v[1] = value[3];
                    v[2] = value[4];
                    soil.unitWeightAbove = 0;
                }
                break;
            case static_cast<int>(StrengthModel::MohrCoulomb):
                // phiB comes out of the column this model used for it, and the advanced flag is
                // set only when it is positive. The bilinear case does the same with value[6].
                soil.phiB = value[4];
                soil.advanced = soil.phiB > 0 ? 1 : 0;
                break;
            case static_cast<int>(StrengthModel::Bilinear):
                soil.phiB = value[6];
                soil.advanced = soil.phiB > 0 ? 1 : 0;
                break;
            case static_cast<int>(StrengthModel::DepthDependent):
            case static_cast<int>(StrengthModel::DatumDependent): {
                // Nothing is converted for these two models; the parameters stay as copied. The
                // message appears for each such soil, and only when the rules ask for assumptions
                // to be told.
                if (!tell) break;
                const char* name = model == 6 ? "S=f(depth)" : "S=f(datum)";
                vh::ShowMessageBox(vh::framework::MessageOwner(),
                                   std::string("Ch/Cv Ratio is not used in model ") + name +
                                       " anymore.\nSelect anisotropic function from soil properties.",
                                   "Warning - File Format Changed", MB_OK);
                break;
            }
            case static_cast<int>(StrengthModel::ShearNormalFunction):
                v[0] = value[3];
                // A number outside the range of a byte becomes 0, meaning it is not wrapped into
                // another function's number: 300 would otherwise end up as 44.
                soil.secondFunction = static_cast<std::uint8_t>(
                    InRange(static_cast<long long>(value[3]), 0, 255) ? static_cast<int>(value[3]) : 0);
                soil.phiB = value[2];
                soil.advanced = soil.phiB > 0 ? 1 : 0;
                break;
            case static_cast<int>(StrengthModel::AnisotropicFunction):
                // value[2], copied into v[0] by ReadOldSoils, is a function number for this model.
                // It moves to firstFunction and v[0] becomes 1, where the display's conversion
                // puts 0.
                v[0] = 1.0f;
                v[1] = 0;
                soil.firstFunction = static_cast<std::uint8_t>(
                    InRange(static_cast<long long>(value[2]), 0, 255) ? static_cast<int>(value[2]) : 0);
                break;
            default:
                break;
        }
    }

    // Function numbers are kept in a byte: a count above 255 is refused.
    bool ReadFunctions(ProblemTable<StrengthFunctionRecord>& table) {
        int count = 0;
        if (!BeginTable(table, count)) return false;
        for (int number = count == 0 ? 0 : -1; number < count;) {
            StrengthFunctionRecord f;
            int read = 0, pointCount = 0;
            // The number is scanned into an int and narrowed only after the range check, since the
            // record keeps it in a byte. Fit weight and exponent may be missing, and the record's
            // initial values then stand.
            if (!Require() ||
                (read = Scan(rows::kFunctionRead, &number, &pointCount, &f.fitWeight, &f.exponent)) < 2)
                return false;
            // The point count is limited before the loop that uses it, so that a damaged count is
            // refused at once.
            if (!InRange(number, 1, count) || !InRange(pointCount, 0, kMaxFunctionPoints)) return false;
            f.number = static_cast<std::uint8_t>(number);
            if (version_ >= kFirstVersionWithNames && !ReadName(f.name, kFunctionNameMaxChars)) return false;
            for (int i = 0; i < pointCount; ++i) {
                vh::numerics::FunctionPoint point;
                if (!Require() || Scan(rows::kPairRead, &point.x, &point.y) != 2) return false;
                // The list grows with the lines actually read; a large count in a short file
                // claims no memory in advance.
                f.points.push_back(point);
            }
            f.pointCount = pointCount;
            table.Store(std::move(f));
        }
        return true;
    }

    bool ReadPoints() {
        int count = 0;
        if (!BeginTable(p_.points, count)) return false;
        // A row numbered 0 is read and dropped, and the loop goes on. As elsewhere, the row
        // numbered `count` is the last.
        for (int number = count == 0 ? 0 : -1; number < count;) {
            SlopePointRecord point;
            // A number read before is a row doubled: the point would take the later row's place.
            if (!Require() || Scan(rows::kPointRead, &point.number, &point.x, &point.y) != 3 ||
                !InRange(point.number, 0, count) || (point.number != 0 && p_.points.InUse(point.number)))
                return false;
            number = point.number;
            if (number != 0) p_.points.Store(point);
        }
        // Set only when the whole table is in. From here on Named looks a point up at once;
        // before, it could only note the number for the end.
        pointsRead_ = true;
        return true;
    }

    // Soil lines and fully specified slip surfaces: number and point count, then the points.
    template <class Record>
    bool ReadLists(ProblemTable<Record>& table, int most) {
        int count = 0;
        if (!KeywordCount(most, count) || !table.Reset(count)) return false;
        for (int number = count == 0 ? 0 : -1; number < count;) {
            Record record;
            int pointCount = 0;
            // The list is read before the record number is tested for 0, so that a dropped
            // record's point lines are used up and the next row starts at the right line.
            if (!Require() || Scan(rows::kListRead, &record.number, &pointCount) != 2 ||
                !InRange(record.number, 0, count) || !ReadPointList(pointCount, record.points))
                return false;
            number = record.number;
            if (number != 0) table.Store(record);
        }
        return true;
    }

    bool ReadTension() {
        TensionCrackDefinition& t = p_.tensionCrack;
        if (!Require()) return false;
        // Both are set by the presence of the section, in the old layout as in the new one.
        t.editing = 1;
        t.drawn = 0;
        // The old layout names a soil line instead of listing points. The lines may not have been
        // read yet, so the index is kept and Finish turns it into points. The weight counts only
        // with an index other than 0.
        if (version_ < kFirstVersionWithNames) {
            int index = 0;
            float weight = t.waterUnitWeight;
            if (Scan("%d %f", &index, &weight) != 2) return false;
            if (index != 0) t.waterUnitWeight = weight;
            oldTensionLine_ = index;
            return true;
        }
        int option = 0, pointCount = 0;
        // The display rules refuse a list longer than the field; the other callers read the
        // further lines and drop them, as ReadPointList does.
        if (Scan(rows::kTensionRead, &option, &t.waterUnitWeight, &t.waterPercentage, &t.angle,
                 &pointCount) != 5 ||
            pointCount < 0 || (rules_.displayRules && pointCount > kPointListLength))
            return false;
        t.option = OptionFromFile<TensionCrackOption>(option, kTensionCrackOptionBase);
        // Emptied first, so that a shorter list leaves no points of an earlier one at its end.
        t.points = {};
        for (int i = 0; i < pointCount; ++i) {
            int number = 0;
            if (!Require() || Scan(rows::kIntegerRead, &number) != 1 || !PointNumberValid(number) ||
                !Named(number, p_.points, pointsRead_, namedPoints_))
                return false;
            if (i < kPointListLength) t.points[static_cast<std::size_t>(i)] = number;
        }
        return true;
    }

    // A corner of 0 passes, as it means no point. The test covers the range of the numbers and
    // does not look them up in the point table.
    static bool CornersValid(std::initializer_list<int> corners) {
        return std::all_of(corners.begin(), corners.end(), [](int c) { return PointNumberValid(c); });
    }

    bool ReadGrid() {
        // Works on a copy, and `c` refers into that copy, so the problem's grid changes only when
        // the line is accepted. Angle values missing from the line keep what the grid held.
        SlipGridDefinition g = p_.grid;
        SlipBlockDefinition& c = g.corners;
        // The corners and increments at least, which every version wrote.
        if (!Require() ||
            Scan(rows::kGridRead, &c.lowerLeft, &c.lowerRight, &c.upperLeft, &c.xIncrements, &c.yIncrements,
                 &g.useActiveAngle, &g.activeAngle, &g.usePassiveAngle, &g.passiveAngle) < 5 ||
            !CornersValid({c.lowerLeft, c.lowerRight, c.upperLeft}))
            return false;
        p_.grid = g;
        return true;
    }

    // A line has five values or seven, and six are refused. With five, the top corners are the
    // upper corners: an upperLeft of 12 makes topLeft 12 as well.
    bool ReadRadius() {
        SlipRadiusDefinition& r = p_.radius;
        if (!Require()) return false;
        const int read = Scan(rows::kRadiusRead, &r.upperLeft, &r.upperRight, &r.lowerLeft, &r.lowerRight,
                              &r.increments, &r.topLeft, &r.topRight);
        if (read == 5) {
            r.topLeft = r.upperLeft;
            r.topRight = r.upperRight;
        } else if (read != 7) {
            return false;
        }
        return CornersValid({r.upperLeft, r.upperRight, r.lowerLeft, r.lowerRight, r.topLeft, r.topRight});
    }

    // A line has six values or nine; seven or eight are refused. Six state one angle, which
    // becomes both start and end with no increments between them, and the top corner is the one
    // the caller passes for that block.
    bool ReadBlock(SlipBlockDefinition& b, int oldTopCorner) {
        if (!Require()) return false;
        const int read = Scan(rows::kBlockRead, &b.lowerLeft, &b.lowerRight, &b.upperLeft, &b.xIncrements,
                              &b.yIncrements, &b.startAngle, &b.endAngle, &b.angleIncrements, &b.topCorner);
        if (read == 6) {
            b.endAngle = b.startAngle;
            b.angleIncrements = 0;
            b.topCorner = oldTopCorner;
        } else if (read != 9) {
            return false;
        }
        return CornersValid({b.lowerLeft, b.lowerRight, b.upperLeft});
    }

    // The soil a pore-pressure line names: 0 (passed over) up to the soil count.
    bool SoilNumberValid(int soil) const { return InRange(soil, 0, p_.soils.Count()); }

    // A soil named by a pore-pressure section takes its number, whatever SOIL held.
    SlopeSoilRecord& NamedSoil(int number) {
        // The number must be 1 or more: slots are numbered from 1, and the callers pass over 0
        // before they come here.
        SlopeSoilRecord& soil = p_.soils.Slot(number);
        soil.number = number;
        return soil;
    }

    bool ReadRu() {
        int count = 0;
        if (!KeywordCountAndDeviation(p_.soils.Count(), count, p_.settings.poreDeviations[0])) return false;
        for (int soil = count == 0 ? count : -1; soil < count;) {
            float ru = 0;
            int included = 0;
            // The number is checked against the soil table, not against the section's count. A row
            // numbered above that count is stored as well and ends the loop. The third value may
            // be missing and then counts as not included.
            if (!Require() || Scan(rows::kRuRead, &soil, &ru, &included) < 2 || !SoilNumberValid(soil))
                return false;
            if (soil == 0) continue;
            SlopeSoilRecord& s = NamedSoil(soil);
            s.ru = ru;
            s.ruIncluded = included >= 1 ? 1 : 0;
        }
        return true;
    }

    bool ReadPiezometricLines() {
        int count = 0;
        if (!KeywordCountAndDeviation(p_.soils.Count(), count, p_.settings.poreDeviations[1])) return false;
        // The section holds every soil's line: lines of an earlier one are forgotten with their table.
        ProblemTable<PiezometricLineRecord>& lines = p_.piezometricLines;
        lines.Clear();
        // The line numbers refer to the table just cleared, so they go with it; soils the section
        // doesn't list end up with no line.
        for (SlopeSoilRecord& soil : p_.soils.Slots()) soil.piezometricLine = 0;
        for (int soil = count == 0 ? count : -1; soil < count;) {
            int pointCount = 0, lineNumber = 0;
            if (!Require()) return false;
            const int read = Scan(rows::kPiezometricRead, &soil, &pointCount, &lineNumber);
            if (read < 2 || !SoilNumberValid(soil)) return false;
            if (soil == 0 || pointCount <= 0) continue;
            NamedSoil(soil);
            PointList list;
            if (!ReadPointList(pointCount, list)) return false;
            if (read < 3) lineNumber = LineHolding(list);
            // The line number sizes the table: it is one of the soils' lines or the next.
            if (!InRange(lineNumber, 1, lines.MaxSlots())) return false;
            if (lineNumber > lines.Count()) lines.Slots().resize(static_cast<std::size_t>(lineNumber));
            lines.Slot(lineNumber) = PiezometricLineRecord{lineNumber, list};
            p_.soils.Slot(soil).piezometricLine = lineNumber;
        }
        return true;
    }

    // The line whose points are `list`, or the next free number.
    int LineHolding(const PointList& list) const {
        const ProblemTable<PiezometricLineRecord>& lines = p_.piezometricLines;
        for (const PiezometricLineRecord& line : lines.Slots()) {
            if (line.number != 0 && line.points == list) return line.number;
        }
        return lines.Count() + 1;
    }

    bool ReadContours() {
        int count = 0;
        ProblemTable<PressureContourRecord>& table = p_.pressureContours;
        // The deviation stands on the keyword line beside the count, so BeginTable, which reads
        // the count alone, does not serve here.
        if (!KeywordCountAndDeviation(table.MaxSlots(), count, p_.settings.poreDeviations[2]) ||
            !table.Reset(count))
            return false;
        for (int number = count == 0 ? 0 : -1; number < count;) {
            PressureContourRecord c;
            int pointCount = 0;
            if (!Require() || Scan(rows::kContourRead, &c.number, &pointCount, &c.pressure) != 3 ||
                !InRange(c.number, 0, count) || !ReadPointList(pointCount, c.points))
                return false;
            number = c.number;
            if (number != 0) table.Store(c);
        }
        return true;
    }

    // The points flagged by a grid section; a point flagged before the section loses its flag.
    bool ReadGridValues(float& deviation, std::uint8_t SlopePointRecord::*flag,
                        float SlopePointRecord::*value) {
        int count = 0;
        // The count may not exceed the number of point slots, so the points have to be read before
        // a grid section; with an empty point table only a count of 0 passes.
        if (!KeywordCountAndDeviation(p_.points.Count(), count, deviation)) return false;
        for (SlopePointRecord& point : p_.points.Slots()) point.*flag = 0;
        for (int number = count == 0 ? 0 : -1; number < count;) {
            float read = 0;
            if (!Require() || Scan(rows::kPointValueRead, &number, &read) != 2 ||
                !InRange(number, 0, p_.points.Count()))
                return false;
            if (number == 0) continue;
            SlopePointRecord& point = p_.points.Slot(number);
            point.*flag = 1;
            point.*value = read;
        }
        return true;
    }

    bool ReadPoreAir() {
        int count = 0;
        if (!KeywordCount(p_.soils.Count(), count)) return false;
        for (int soil = count == 0 ? count : -1; soil < count;) {
            float pressure = 0;
            if (!Require() || Scan(rows::kPointValueRead, &soil, &pressure) != 2 || !SoilNumberValid(soil))
                return false;
            // Soils the section doesn't list keep the air pressure they had; nothing is reset
            // first.
            if (soil != 0) NamedSoil(soil).poreAirPressure = pressure;
        }
        return true;
    }

    bool ReadLoads() {
        int count = 0;
        if (!KeywordCount(p_.points.Count(), count)) return false;
        // Loads live in the point records and have no table that could be emptied, so the flags
        // are cleared first. Otherwise a point loaded earlier would stay loaded when this section
        // leaves it out.
        for (SlopePointRecord& point : p_.points.Slots()) point.loadFlag = 0;
        for (int number = count == 0 ? 0 : -1; number < count;) {
            float magnitude = 0, direction = 0, deviation = 0;
            // The deviation may be missing and is then 0; number, magnitude and direction are
            // required.
            if (!Require() || Scan(rows::kLoadRead, &number, &magnitude, &direction, &deviation) < 3 ||
                !InRange(number, 0, p_.points.Count()))
                return false;
            if (number == 0) continue;
            SlopePointRecord& point = p_.points.Slot(number);
            point.loadFlag = 1;
            point.loadMagnitude = magnitude;
            point.loadDirection = direction;
            point.loadDeviation = deviation;
        }
        return true;
    }

    bool ReadAnchors() {
        int count = 0;
        if (!BeginTable(p_.anchors, count)) return false;
        for (int number = count == 0 ? 0 : -1; number < count;) {
            AnchorRecord a;
            // Five of the six values are required; `variable` may be missing.
            if (!Require() ||
                Scan(rows::kAnchorRead, &a.number, &a.magnitude, &a.outsidePoint, &a.insidePoint,
                     &a.bondedLength, &a.variable) < 5 ||
                !InRange(a.number, 0, count) || !CornersValid({a.outsidePoint, a.insidePoint}))
                return false;
            number = a.number;
            if (number == 0) continue;
            // Works from the point table as read so far, so the POINT section has to come before
            // the anchors.
            LocateAnchorPoint(p_.points, a);
            p_.anchors.Store(a);
        }
        return true;
    }

    bool ReadPressureLines() {
        int count = 0;
        if (!BeginTable(p_.pressureLines, count)) return false;
        for (int number = count == 0 ? 0 : -1; number < count;) {
            PressureLineRecord l;
            int pointCount = 0;
            // As with the lists, the points are read before a row numbered 0 is dropped, which
            // keeps the following rows in step.
            if (!Require() ||
                Scan(rows::kPressureLineRead, &l.number, &pointCount, &l.pressure, &l.direction) != 4 ||
                !InRange(l.number, 0, count) || !ReadPointList(pointCount, l.points))
                return false;
            number = l.number;
            if (number != 0) p_.pressureLines.Store(l);
        }
        return true;
    }

    // Up to four numbers split at blanks, commas and tabs; those missing are 0.
    bool ReadSeismic() {
        if (!Require()) return false;
        auto& e = p_.settings.seismic;
        e = {};
        std::size_t at = 0;
        for (std::size_t i = 0; i < e.size(); ++i) {
            // A run of separators counts as one gap, so "0.1,,0.2" gives 0.1 and 0.2 with no empty
            // value between them. The search runs on from `at`, the end of the previous token.
            at = line_.find_first_not_of(" ,\t\r\n", at);
            if (at == std::string::npos) break;
            const std::size_t end = line_.find_first_of(" ,\t\r\n", at);
            const std::string token =
                line_.substr(at, end == std::string::npos ? std::string::npos : end - at);
            const double value = vh::ParseAtof(token.c_str());
            // Tested after narrowing to float: 1e300 is finite as a double but not as the float
            // that is stored.
            if (!std::isfinite(static_cast<float>(value))) return false;
            e[i] = static_cast<float>(value);
            if (end == std::string::npos) break;
            at = end;
        }
        return true;
    }

    // An imported mesh: its table grows with the records read, so a count the file cannot back claims no
    // memory.
    template <class Record, class ReadOne>
    bool ReadMeshTable(ProblemTable<Record>& table, ReadOne readOne) {
        int count = 0;
        if (!KeywordCount(table.MaxSlots(), count)) return false;
        std::vector<Record> slots;
        long long recordsRead = 0;
        for (int number = count == 0 ? 0 : -1; number < count;) {
            Record record;
            // The order of the tests matters: the range and the fit to the rows read so far are
            // settled before the number is used as an index. The last test refuses a number whose
            // slot is already taken.
            if (!Require() || !readOne(record) || !InRange(record.number, 0, count) ||
                !SlopeRecordNumberFits(record.number, ++recordsRead) ||
                (record.number != 0 && static_cast<std::size_t>(record.number) <= slots.size() &&
                 slots[static_cast<std::size_t>(record.number - 1)].number != 0))
                return false;
            number = record.number;
            if (number == 0) continue;
            // Grows to the number just read, which may jump: row 5 after row 2 leaves slots 3 and
            // 4 free.
            if (slots.size() < static_cast<std::size_t>(number))
                slots.resize(static_cast<std::size_t>(number));
            slots[static_cast<std::size_t>(number - 1)] = record;
        }
        table.Slots().swap(slots);
        // Nodes or elements alone are enough to mark the mesh as present, and an empty section
        // does not take the mark away.
        if (count > 0) p_.meshPresent = true;
        return true;
    }

    bool ReadNodes() {
        if (!ReadMeshTable(p_.meshNodes, [this](SlopeMeshNode& n) {
                return Scan(rows::kPointRead, &n.number, &n.x, &n.y) == 3;
            }))
            return false;
        // From here on an element's node is looked up at once; before, it is noted for the check
        // at the end.
        nodesRead_ = true;
        return true;
    }

    bool ReadElements() {
        return ReadMeshTable(p_.meshElements, [this](SlopeMeshElement& e) {
            auto& n = e.nodes;
            int points = 0;
            // Node numbers are checked for range before Named sees them, so neither the lookup nor
            // the list of pending names gets one outside the table's limits. The last term ends in
            // a comma and true because the assignment's own value would fail an element with 0
            // integration points.
            return Scan(rows::kElementRead, &e.number, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &n[7],
                        &points) == 10 &&
                   std::all_of(n.begin(), n.end(),
                               [](int node) { return InRange(node, 0, kMaxMeshRecords); }) &&
                   std::all_of(
                       n.begin(), n.end(),
                       [this](int node) { return Named(node, p_.meshNodes, nodesRead_, namedNodes_); }) &&
                   InRange(points, 0, kMaxIntegrationPoints) &&
                   (e.integrationPoints = static_cast<std::uint8_t>(points), true);
        });
    }

    // Colours of more soils than the file has are refused, not passed over with the rest of the file.
    bool ReadColours() {
        int count = 0;
        if (!KeywordCount(p_.soils.Count(), count)) return false;
        // The display wants a colour section for the complete soil table; the other callers accept
        // one for fewer soils.
        if (rules_.displayRules && count != p_.soils.Count()) return false;
        for (int soil = count == 0 ? 0 : -1; soil < count;) {
            int red = 0, green = 0, blue = 0;
            if (!Require() || Scan(rows::kColourRead, &soil, &red, &green, &blue) != 4 ||
                !InRange(soil, 1, p_.soils.Count()))
                return false;
            // Blue goes into the third byte, green into the second and red into the lowest, with
            // 0x02 above them: red 255, green 128 and blue 0 give 0x020080FF. The mask keeps the
            // low byte, so 256 counts as 0.
            NamedSoil(soil).colour = 0x02000000u + static_cast<std::uint32_t>(blue & 0xFF) * 65536u +
                                     static_cast<std::uint32_t>(green & 0xFF) * 256u +
                                     static_cast<std::uint32_t>(red & 0xFF);
        }
        // Keeps Finish from replacing the file's colours with the default ones.
        coloursRead_ = true;
        return true;
    }

    // The display colours every soil when its section is read, a MATLCOLOR section after it recolouring
    // those it lists: the light colour of a soil without strength only in the newer files.
    bool ColourSoils() {
        // For the other callers the colours wait for Finish, which gives defaults only when the
        // file had no colour section.
        if (!rules_.displayRules) return true;
        for (SlopeSoilRecord& soil : p_.soils.Slots()) {
            if (soil.number == 0) continue;
            soil.colour = version_ >= kFirstVersionWithSoilLines
                              ? DefaultSoilColour(soil, kContourSoilPalette)
                              : PaletteSoilColour(soil.number, kContourSoilPalette);
        }
        return true;
    }

    // The mesh is wanted for pore pressures from another product's mesh and for the stress method.
    bool MeshUsed() const {
        const PorePressureOption pore = p_.settings.poreOption;
        return pore == PorePressureOption::SeepageHeads || pore == PorePressureOption::StressPressures ||
               p_.settings.method == AnalysisMethod::FiniteElementStress;
    }

    // Holds the steps that depend on several sections and so can't be done while these are still
    // being read in whatever order the file has them.
    void Finish() {
        // Decided here because the pore-pressure option and the method may be read after the mesh.
        // The flag goes with both tables, so that it does not report a mesh that has been dropped.
        if (rules_.meshOnlyWhenUsed && !MeshUsed()) {
            p_.meshNodes.Clear();
            p_.meshElements.Clear();
            p_.meshPresent = false;
        }
        if (!coloursRead_ && !rules_.displayRules) {
            for (SlopeSoilRecord& soil : p_.soils.Slots()) soil.colour = DefaultSoilColour(soil);
        }
        if (version_ < kFirstVersionWithNames) {
            TensionCrackDefinition& t = p_.tensionCrack;
            const int n = oldTensionLine_;
            if (n >= 1 && n <= p_.lines.Count() - 1) {
                t.option = TensionCrackOption::Line;
                t.points = p_.lines.Slot(n + 1).points;
            } else {
                t.option = TensionCrackOption::None;
            }
            // Told once per file, and only when an old file really holds strength functions.
            if (rules_.tellAssumptions &&
                (p_.shearNormalFunctions.Count() > 0 || p_.anisotropicFunctions.Count() > 0))
                vh::ShowMessageBox(vh::framework::MessageOwner(), vh::LoadResString(kEarlierFunctionsString),
                                   vh::LoadResString(kProgramTitleString), MB_OK | MB_ICONASTERISK);
        }
        // Needs the finished lines and points, and replaces the direction 0 that ReadAnalysis put
        // in for the missing value.
        if (inferDirection_) InferDirectionOfMovement(p_);
    }

    vh::framework::FileReader& file_;
    SlopeProblem& p_;
    // Owned by the caller, who still needs the text after the reader is gone.
    std::string& line_;
    const SlopeDataReadRules& rules_;
    // The buffer Next reads into; swapping it with line_ reuses the memory of both strings.
    std::string next_;
    // Assumed for a file without version information, which puts it on the old layouts.
    float version_ = 2.0f;
    bool coloursRead_ = false;
    bool inferDirection_ = false;
    // The tension index of a file before version 3, kept for Finish; 0 stands for none.
    int oldTensionLine_ = 0;
    bool pointsRead_ = false;
    bool nodesRead_ = false;
    std::vector<std::pair<int, std::string>> namedPoints_;  // named before the points were read
    // Nodes named by elements before the nodes were read, with the lines that named them.
    std::vector<std::pair<int, std::string>> namedNodes_;
};

}  // namespace

void InferDirectionOfMovement(SlopeProblem& problem) {
    if (problem.lines.Count() < 1) return;
    const LineRecord& line = problem.lines.Slot(1);
    const int count = PointListCount(line.points);
    // An empty list has to stop here, as the last point is taken at index count - 1.
    if (count == 0) return;
    const SlopePointRecord* first = problem.points.Find(line.points[0]);
    const SlopePointRecord* last = problem.points.Find(line.points[static_cast<std::size_t>(count - 1)]);
    if (!first || !last) return;
    problem.settings.direction = first->y >= last->y ? 0 : 1;
    vh::ShowMessageBox(
        vh::framework::MessageOwner(),
        vh::LoadResString(problem.settings.direction == 0 ? kLeftToRightString : kRightToLeftString),
        vh::LoadResString(kProgramTitleString), MB_OK | MB_ICONASTERISK);
}

// The stricter set for showing a problem: no assumption messages, whole-word keywords, a mesh kept
// only when the analysis uses it, and the display's own rules for soils, colours and tension
// points.
SlopeDataReadRules ContourReadRules() {
    SlopeDataReadRules rules;
    rules.lineChars = 124;
    rules.tellAssumptions = false;
    rules.wholeWordKeywords = true;
    rules.meshOnlyWhenUsed = true;
    rules.displayRules = true;
    return rules;
}

// Returns 1 for a problem read completely and 0 otherwise. After a 0 the problem may be partly
// filled, and `line` holds the text to show with the error.
int ReadSlopeDataFile(vh::framework::FileReader& file, SlopeProblem& problem, std::string& line,
                      const SlopeDataReadRules& rules, float& version) {
    line.clear();
    version = 2.0f;
    try {
        SlopeDataReader reader(file, problem, line, rules);
        const bool read = reader.Read();
        // Taken after a failed read too, so the caller learns the version of a file that was
        // refused.
        version = reader.Version();
        return read ? 1 : 0;
    } catch (const std::bad_alloc&) {
        // The reader no longer exists here, so the version stays at the 2.0 set above, whatever
        // the file stated.
        vh::framework::ReportNotEnoughMemory();
        return 0;
    }
}

// For callers that want the default rules and have no use for the version.
int ReadSlopeDataFile(vh::framework::FileReader& file, SlopeProblem& problem, std::string& line) {
    float version = 0;
    return ReadSlopeDataFile(file, problem, line, SlopeDataReadRules{}, version);
}

// Returns 1 with the problem filled from its dataFilePath, or 0 after a message and with a new
// problem in place. engineeringUnits matters only for that new problem.
int LoadSlopeDataFile(SlopeProblem& problem, int engineeringUnits) {
    const int fd = vh::OpenRegularFileForReading(problem.dataFilePath, vh::ReadRules{true, -1});
    if (fd < 0) {
        vh::framework::ShowResourceMessage(vh::framework::MessageOwner(), kCannotOpenFileMessage);
        NewSlopeProblem(problem, engineeringUnits);
        return 0;
    }
    std::string line;
    int read;
    {
        vh::framework::FileReader reader(fd);
        read = ReadSlopeDataFile(reader, problem, line);
        // The reader works on fd, so it is released, and destroyed at the end of this block, while
        // fd is still open. Closing fd remains this function's task on success and failure alike.
        vh::framework::ReleaseFileReader(reader);
    }
    vh::CloseFile(fd);
    if (read == 1) return 1;
    vh::framework::ShowResourceMessageWithText(vh::framework::MessageOwner(), kCannotReadFileMessage, line);
    // Clears away whatever sections had been read before the failure, so that no half-read problem
    // can be edited or saved.
    NewSlopeProblem(problem, engineeringUnits);
    return 0;
}

}  // namespace vh::slope
