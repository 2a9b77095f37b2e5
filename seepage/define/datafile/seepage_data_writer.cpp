/*
 * Writes the current problem as a seepage data file, one section after another in a fixed order.
 * Two checks go over the problem first, so that a number the file cannot carry is refused before a
 * line is written. Each section function then formats its rows from the global problem tables and
 * hands them to one small output object. Every step returns false on failure, and the chain of &&
 * ends the writing there. Several line formatters serve both the checks and the writing, so a
 * refusal shows the row as it would have stood in the file.
 */
#include "seepage/define/datafile/seepage_data_writer.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/problem/record_numbers_ahead.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/core/data_file_input.h"
#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/base/text_characters.h"
#include "seepage/define/datafile/function_section.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/problem/water_table_records.h"
#include "seepage/files/data_file_layout.h"
#include "seepage/files/data_file_rows.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kProductWordString = 1570;
// The check compares with greater-than, so 99 is still accepted and 100 is the first number
// refused.
constexpr int kLargestPackedFunctionNumber = 99;
constexpr int kTitleWidth = 80;
constexpr int kStampWidth = 15;

// Kinds without a case of their own are written as 4, the density-dependent one among them. A kind
// added later would be saved under that code too unless it gets its own case.
int AnalysisKindCode(int kind) {
    switch (kind) {
        case kAnalysisSteadyState:
            return 1;
        case kAnalysisTransient:
            return 2;
        case kAnalysisConsolidation:
            return 3;
        default:
            return 4;
    }
}

// Anything but the two-dimensional and axisymmetric views is written as 3.
int AnalysisViewCode(int view) {
    switch (view) {
        case kViewTwoDimensional:
            return 1;
        case kViewAxisymmetric:
            return 2;
        default:
            return 3;
    }
}

// Falls back to a fixed word when the string table gives an empty text, so the file information
// row always has a product word.
std::string ProductWord() {
    std::string word = vh::LoadResString(kProductWordString);
    return word.empty() ? std::string("WENDAL") : word;
}

// One line after another; stops at the first failure.
class DataFileOutput {
  public:
    // Keeps only a reference, so the file writer must outlive this object.
    explicit DataFileOutput(FileWriter& file) : file_(file) {}

    // A line longer than the readers take would come back cut, so it is refused instead of written.
    bool PutText(const std::string& text) {
        // The byte length is compared first because it is cheap and a character takes at least one
        // byte: a text whose bytes fit cannot hold too many characters. Only a longer text is
        // counted, and one with multi-byte characters may still pass.
        if (text.size() > static_cast<std::size_t>(kDataFileLineChars) &&
            vh::CharacterCount(text) > kDataFileLineChars) {
            ShowResourceMessageWithText(MessageOwner(), kDataFileLineTooLongMessage, text);
            return false;
        }
        return WriteFileLine(file_, text) == 1;
    }

    // For the function section, which takes the file writer itself. Lines written that way do not
    // go through PutText and its length test.
    FileWriter& file() { return file_; }

  private:
    FileWriter& file_;
};

// The four rows after the title keyword carry no labels, so their order alone tells title,
// comments, date and time apart. The analysis row gets the mapped codes, not the program's own
// kind and view values.
bool WriteHeaderSections(DataFileOutput& out) {
    const ProjectIdentification& project = g_problem.project;
    return out.PutText(FormatKeywordLine(KeywordOf(DataSection::FileInfo))) &&
           out.PutText(FormatFileInfoRow(ProductWord().c_str(), kSeepageDataFileVersion)) &&
           out.PutText(FormatKeywordLine(KeywordOf(DataSection::Title))) &&
           out.PutText(" " + vh::PadToCharacters(project.title, kTitleWidth)) &&
           out.PutText(" " + vh::PadToCharacters(project.comments, kTitleWidth)) &&
           out.PutText(" " + vh::PadToCharacters(project.lastSavedDate, kStampWidth)) &&
           out.PutText(" " + vh::PadToCharacters(project.lastSavedTime, kStampWidth)) &&
           out.PutText(FormatKeywordLine(KeywordOf(DataSection::Analysis))) &&
           out.PutText(
               FormatSeepageAnalysisRow({AnalysisKindCode(g_analysisKind), AnalysisViewCode(g_analysisView),
                                         g_unitWeightOfWater, 1, g_sortDirection})) &&
           out.PutText(FormatKeywordLine(KeywordOf(DataSection::Converge))) &&
           out.PutText(FormatSeepageConvergeRow({g_convergence.maxIterations, g_convergence.tolerancePercent,
                                                 g_convergence.maxConductivityChange,
                                                 g_convergence.conductivityChangeRate,
                                                 g_convergence.minConductivityChange}));
}

// The heading carries both the number of steps actually stored and the settings they are generated
// from, whose stepCount is a separate field. The rows that follow are counted by the first of
// these.
bool WriteTimeSteps(DataFileOutput& out) {
    const TimeStepGeneration& g = g_timeStepGeneration;
    const SeepageTimeLine line{static_cast<int>(g_timeSteps.size()),
                               g.startingTime,
                               g.initialIncrement,
                               g.maxIncrement,
                               g.expansionFactor,
                               g.stepCount,
                               g.startSavingAt,
                               g.saveMultiplesOf};
    if (!out.PutText(FormatSeepageTimeLine(KeywordOf(DataSection::Time), line))) return false;
    int step = 0;
    for (const TimeStepRecord& t : g_timeSteps) {
        // Steps hold no number of their own and are numbered from 1 by their place in the list.
        // Any nonzero save flag is written as 1.
        if (!out.PutText(FormatSeepageTimeRow({++step, t.increment, t.elapsedTime, t.save != 0 ? 1 : 0})))
            return false;
    }
    return true;
}

bool WriteMaterials(DataFileOutput& out) {
    if (!out.PutText(FormatKeywordCount(KeywordOf(DataSection::Material), SeepageMaterials().Count())))
        return false;
    for (const MaterialRecord& m : SeepageMaterials().Slots()) {
        // Number 0 marks a free slot. Used records are written under their own numbers, so a gap
        // in the table shows as a jump from one row to the next.
        if (m.number == 0) continue;
        if (!out.PutText(FormatSeepageMaterialRow({m.number, m.conductivityFunction, m.waterContentFunction,
                                                   m.conductivityRatio, m.conductivityDirection})))
            return false;
    }
    return true;
}

// Kinds count from 1 and the tables from 0, so kind 1 comes from g_functionTables[0]. The section
// writer is called for every kind, also when its table holds no function.
bool WriteFunctions(DataFileOutput& out) {
    for (int kind = 1; kind <= kFunctionKinds; ++kind) {
        if (!WriteFunctionSection(out.file(), kind, g_functionTables[kind - 1])) return false;
    }
    return true;
}

// The reader takes a section as complete at the record numbered as its count. Free slots at the end of
// the node table (those Draw Multiple Elements keeps for the corners it is given) are no part of the
// problem: counted, they would make the file unreadable.
int LastUsedNodeNumber() {
    // Searches from the end, so only trailing free slots are dropped. Slots numbered 1, 2, 3, 0, 0
    // give 3, and so do 1, 0, 3, because a gap in the middle still counts. An empty table or one
    // with free slots only gives 0.
    const std::vector<NodeRecord>& slots = g_nodes.Slots();
    for (auto n = slots.rbegin(); n != slots.rend(); ++n) {
        if (n->number != 0) return n->number;
    }
    return 0;
}

std::string NodeLine(const NodeRecord& n) {
    const ScalarNodeFields& b = ScalarFields(n);
    const bool withConcentration = g_analysisKind == kAnalysisDensityDependent;
    SeepageNodeRow row;
    row.number = n.number;
    row.x = n.x;
    row.y = n.y;
    row.z = n.z;
    row.boundaryValue = b.boundaryValue;
    row.boundaryType = b.boundaryType;
    row.boundaryFunction = b.boundaryFunction;
    row.review = b.review;
    row.modifierFunction = b.modifierFunction;
    // A node may still hold a concentration when the analysis is of another kind; it is written as
    // 0 then, so the leftover value does not reach the file.
    row.concentration = withConcentration ? b.concentration : 0.0f;
    return FormatSeepageNodeRow(row);
}

bool WriteNodes(DataFileOutput& out) {
    // The heading holds the last used number, not how many rows follow: nodes 1 and 3 with a free
    // slot between them give a count of 3 and two rows.
    if (!out.PutText(FormatKeywordCount(KeywordOf(DataSection::Node), LastUsedNodeNumber()))) return false;
    for (const NodeRecord& n : g_nodes.Slots()) {
        if (n.number != 0 && !out.PutText(NodeLine(n))) return false;
    }
    return true;
}

std::string ElementLine(const ElementRecord& e) {
    SeepageElementRow row;
    row.number = e.number;
    // Copies the whole node array of the record, so the row's array must be at least as long.
    std::copy(std::begin(e.nodes), std::end(e.nodes), row.nodes);
    row.material = e.material;
    row.integrationOrder = e.integrationOrder;
    row.thickness = e.thickness;
    row.xInfinity = e.xInfinity;
    row.yInfinity = e.yInfinity;
    // Wide enough for every field at its widest: a line longer than the readers take is refused whole.
    char line[256];
    vh::framework::FormatMeshElementRow(row, line, static_cast<int>(sizeof line));
    // The returned string is built from the buffer before the buffer goes out of scope, and it
    // ends at the first null character.
    return line;
}

bool WriteElements(DataFileOutput& out) {
    if (!out.PutText(FormatKeywordCount(KeywordOf(DataSection::Element), g_elements.Count()))) return false;
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number != 0 && !out.PutText(ElementLine(e))) return false;
    }
    return true;
}

// The heading is written in either case, with 0 when the problem has no infinite elements. The
// coordinates follow only after a 1; without a pole the function succeeds with no further row.
bool WritePole(DataFileOutput& out) {
    const bool hasPole = g_infiniteElementCount > 0;
    if (!out.PutText(FormatKeywordCount(KeywordOf(DataSection::Pole), hasPole ? 1 : 0))) return false;
    return !hasPole || out.PutText(FormatSeepageRealPair(g_pole.x, g_pole.y));
}

// Repeats the owner's number on each row, which ties the segment to its line. An empty list writes
// nothing and counts as success.
bool WriteSegments(DataFileOutput& out, int owner, const std::vector<LineSegment>& segments) {
    for (const LineSegment& s : segments) {
        if (!out.PutText(FormatSeepageSegmentRow(owner, {s.x1, s.y1, s.x2, s.y2}))) return false;
    }
    return true;
}

std::string FluxSectionLine(const FluxSectionRecord& f) {
    return FormatSeepageFluxSectionRow(f.number, f.SegmentCount());
}

bool WriteFluxSections(DataFileOutput& out) {
    if (!out.PutText(FormatKeywordCount(KeywordOf(DataSection::Flux), g_fluxSections.Count()))) return false;
    for (const FluxSectionRecord& f : g_fluxSections.Slots()) {
        if (f.number == 0) continue;
        // The section's own row goes first because it announces how many segment rows come after
        // it: a section with three segments takes four lines. Water table lines are written in the
        // same pattern.
        if (!out.PutText(FluxSectionLine(f)) || !WriteSegments(out, f.number, f.segments)) return false;
    }
    return true;
}

// Written for every kind of analysis, unlike the node concentrations, which are set to 0 outside
// density-dependent ones.
bool WriteDensity(DataFileOutput& out) {
    return out.PutText(FormatSeepageDensityKeyword(KeywordOf(DataSection::Density))) &&
           out.PutText(FormatSeepageDensityRow(g_referenceConcentration, g_relativeDensity));
}

std::string WaterTableLine(const WaterTableLineRecord& w) {
    return FormatSeepageWaterTableRow(w.number, w.SegmentCount(), w.maxNegativePressureHead);
}

bool WriteWaterTable(DataFileOutput& out) {
    if (!out.PutText(FormatKeywordCount(KeywordOf(DataSection::WaterTable), g_waterTableLines.Count())))
        return false;
    for (const WaterTableLineRecord& w : g_waterTableLines.Slots()) {
        if (w.number == 0) continue;
        if (!out.PutText(WaterTableLine(w)) || !WriteSegments(out, w.number, w.segments)) return false;
    }
    return true;
}

// Edges without a boundary get no row, so the heading's count needs a pass of its own. Its test
// must stay the same as the one in WriteEdgeBoundaries, or the heading would disagree with the
// rows below it.
int EdgeBoundaryCount() {
    int count = 0;
    for (const EdgeRecord& e : g_edges) count += ScalarFields(e).hasBoundary != 0 ? 1 : 0;
    return count;
}

bool WriteEdgeBoundaries(DataFileOutput& out) {
    if (!out.PutText(FormatKeywordCount(KeywordOf(DataSection::QBoundary), EdgeBoundaryCount())))
        return false;
    for (const EdgeRecord& e : g_edges) {
        const ScalarEdgeFields& q = ScalarFields(e);
        if (q.hasBoundary == 0) continue;
        if (!out.PutText(FormatSeepageEdgeBoundaryRow(
                {e.node1, e.node2, e.element1, e.element2, q.value, q.boundaryFunction, q.modifierFunction})))
            return false;
    }
    return true;
}

bool WriteMaterialColours(DataFileOutput& out) {
    if (!out.PutText(FormatKeywordCount(KeywordOf(DataSection::MaterialColour), SeepageMaterials().Count())))
        return false;
    for (const MaterialRecord& m : SeepageMaterials().Slots()) {
        if (m.number == 0) continue;
        const std::uint32_t c = m.colour;
        // Splits the colour into its three low bytes, lowest first, and drops the top byte:
        // 0x00F08010 is written as 16, 128, 240.
        if (!out.PutText(FormatSeepageColourRow({m.number, static_cast<int>(c & 0xFFu),
                                                 static_cast<int>((c >> 8) & 0xFFu),
                                                 static_cast<int>((c >> 16) & 0xFFu)})))
            return false;
    }
    return true;
}

}  // namespace

int CheckNodeFunctionNumbersFit() {
    for (const NodeRecord& n : g_nodes.Slots()) {
        if (n.number == 0) continue;
        // The casts give the list a single element type. The boundary function stands first, so it
        // is the one reported when both numbers of a node are too large.
        for (const int function : {static_cast<int>(ScalarFields(n).boundaryFunction),
                                   static_cast<int>(ScalarFields(n).modifierFunction)}) {
            if (function > kLargestPackedFunctionNumber) {
                ShowFormattedWarning(MessageOwner(), kFunctionNumberTooLargeMessage, n.number, function);
                return 0;
            }
        }
    }
    return 1;
}

namespace {

// The line that would carry a count or record number the readers refuse, or nothing when every number
// fits.
std::string LineWithTooLargeNumber() {
    // Takes a long long so that the size of the step list is compared without being narrowed. A
    // count equal to the bound still fits.
    const auto tooLarge = [](long long count) { return count > kMaxDataFileRecords; };
    const std::pair<DataSection, long long> counts[] = {
        {DataSection::Time, static_cast<long long>(g_timeSteps.size())},
        {DataSection::Node, LastUsedNodeNumber()},
        {DataSection::Element, g_elements.Count()},
        {DataSection::Flux, g_fluxSections.Count()},
        {DataSection::WaterTable, g_waterTableLines.Count()},
        {DataSection::QBoundary, EdgeBoundaryCount()},
    };
    for (const auto& [section, count] : counts) {
        // The line shown is the plain keyword and count. For the time section this is shorter than
        // the heading WriteTimeSteps writes, which also carries the generation settings.
        if (tooLarge(count)) return FormatKeywordCount(KeywordOf(section), count);
    }
    for (const ProblemTable<FunctionRecord>& table : g_functionTables) {
        for (const FunctionRecord& f : table.Slots()) {
            // Function rows are formatted outside this file, so the message gets a short line of
            // its own with the function's number and point count.
            if (f.number != 0 && tooLarge(f.PointCount()))
                return vh::Format(" %5d %5d", static_cast<int>(f.number), f.PointCount());
        }
    }
    for (const FluxSectionRecord& f : g_fluxSections.Slots()) {
        if (f.number != 0 && tooLarge(f.SegmentCount())) return FluxSectionLine(f);
    }
    for (const WaterTableLineRecord& w : g_waterTableLines.Slots()) {
        if (w.number != 0 && tooLarge(w.SegmentCount())) return WaterTableLine(w);
    }
    // All four tables are searched while the list is built, before the loop starts. The first line
    // that is not empty is returned, so nodes are reported ahead of elements, flux sections and
    // water table lines.
    for (std::string line : {LineOfRecordTooFarAhead(g_nodes.Slots(), NodeLine),
                             LineOfRecordTooFarAhead(g_elements.Slots(), ElementLine),
                             LineOfRecordTooFarAhead(g_fluxSections.Slots(), FluxSectionLine),
                             LineOfRecordTooFarAhead(g_waterTableLines.Slots(), WaterTableLine)}) {
        if (!line.empty()) return line;
    }
    return {};
}

}  // namespace

// An empty line stands for "everything fits". The message is the one PutText uses for a line that
// is too long.
int CheckRecordNumbersFit() {
    const std::string line = LineWithTooLargeNumber();
    if (line.empty()) return 1;
    ShowResourceMessageWithText(MessageOwner(), kDataFileLineTooLongMessage, line);
    return 0;
}

int WriteSeepageDataFile(FileWriter& file) {
    // The second check runs only when the first has passed, so the user sees one refusal at a
    // time.
    if (!CheckNodeFunctionNumbersFit() || !CheckRecordNumbersFit()) return 0;
    DataFileOutput out(file);
    // The order of the calls is the order of the sections in the file. Lines already handed to the
    // writer are not taken back here when a later one fails, so a 0 can leave part of the sections
    // written.
    const bool written = WriteHeaderSections(out) && WriteTimeSteps(out) && WriteMaterials(out) &&
                         WriteFunctions(out) && WriteNodes(out) && WriteElements(out) && WritePole(out) &&
                         WriteFluxSections(out) && WriteDensity(out) && WriteWaterTable(out) &&
                         WriteEdgeBoundaries(out) && WriteMaterialColours(out);
    return written ? 1 : 0;
}

}  // namespace vh::seepage
