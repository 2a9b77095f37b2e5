/*
 * Loads a solver data file into the problem's tables and decides whether a run can use tables that
 * are already loaded. The reader finds the version first, then hands each recognised keyword line
 * to the routine of its section, which reads its rows and checks the numbers. Later sections are
 * checked against tables filled by earlier ones, so the order of sections in the file matters.
 * Only a complete read records the path and fingerprint, and LoadDataFileForRun compares these
 * with the file on disk before it reuses anything.
 */
#include "seepage/solve/engine/data_file_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "framework/core/data_file_input.h"
#include "framework/core/data_file_name.h"
#include "framework/core/line_input.h"
#include "linalg/huge_pages.h"
#include "platform/base/file_fingerprint.h"
#include "platform/base/format.h"
#include "platform/base/number_parse.h"
#include "seepage/files/boundary_kinds.h"
#include "seepage/files/data_file_layout.h"
#include "seepage/files/data_file_rows.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/engine/time_table_reader.h"
#include "solvecore/data_file_steps.h"
#include "solvecore/table_reservation.h"

using vh::framework::FileNamePartOffset;
using vh::framework::PathWithoutExtension;
using vh::solvecore::AllFinite;
using vh::solvecore::GrowTowards;
using vh::solvecore::LeastLineBytes;
using vh::solvecore::ReserveForCount;

namespace vh::seepage {

namespace {

constexpr int kCannotReadDataFile = 1150;

// The fields a node or element line must carry at the least.
constexpr int kLeastNodeFields = 8;
constexpr int kLeastElementFields = 12;

// Any other order makes ReadElements refuse the element's line.
bool ValidIntegrationOrder(int order) {
    return order == 1 || order == 3 || order == 4 || order == 9;
}

// Parses one open file straight into the job's problem. Its routines return false or 0 to stop the
// load, and what was stored up to then stays in the tables, so a failed load leaves them unfit for
// a run. It holds references to the job and the input and lives for a single Read call.
class DataFileReader {
  public:
    // `fileBytes` is the size of the file being read, or 0 when unknown.
    DataFileReader(const SeepageJob& job, vh::framework::LineInput& input, std::uint64_t fileBytes)
        : job_(job), in_(input), p_(job.problem), fileBytes_(fileBytes) {}

    int Read() {
        if (!FindVersion()) return 0;
        for (;;) {
            const int got = in_.Next();
            // A negative result is a failed read and not a bad line, so it ends the load without
            // the message that quotes a line; 0 is the end of the file.
            if (got < 0) return 0;
            if (got == 0) break;
            if (!ReadSection(in_.TrimmedLine())) return 0;
        }
        // A file cut off anywhere, inside a line too, would otherwise be solved without what it lost; the
        // DEFINE program refuses the same files. The message shows the last line read.
        if (!in_.LastLineEnded() || !seen_.Complete(version_)) return Fail();
        if (!CheckMaterialFunctions()) return 0;
        // Sized by the nodes really read and filled with defaults, so that nodeHeads[i] belongs to
        // nodes[i]; the boundary values and the transient assembly rely on this pairing.
        vh::linalg::AssignInHugePages(p_.nodeHeads, p_.nodes.size(), NodeHeadRecord{});
        return 1;
    }

  private:
    const SeepageJob& job_;
    // Reports the malformed line and gives 0.
    int Fail(int messageId = kCannotReadDataFile) {
        // Only the general message quotes the last line read; the special ones, such as 1133 for a
        // node out of order, go out alone. The 0 converts to false, so the section routines can
        // end with a plain return Fail().
        if (messageId == kCannotReadDataFile) {
            ReportSeepageMessage(job_, messageId, in_.Line());
        } else {
            ReportSeepageMessage(job_, messageId);
        }
        return 0;
    }

    // The next line of a section; a missing line fails.
    bool NextLine() {
        const int got = in_.Next();
        // Only the end of the file is reported here. After a failed read the section stops without
        // this message.
        if (got == 0) Fail();
        return got == 1;
    }

    // The count of a keyword line, at most the largest the data file may carry.
    bool ReadCount(int& count) {
        long long read = 0;
        // The count is compared as a long long and narrowed afterwards, so the cast only meets
        // values from 0 to the limit.
        if (!ScanKeywordCount(in_.TrimmedLine(), read) || read < 0 || read > kMaxDataFileRecords)
            return Fail();
        count = static_cast<int>(read);
        return true;
    }

    // A count of points or segments on a record's line.
    static bool CountFits(long long count) { return count >= 0 && count <= kMaxDataFileRecords; }

    bool FindVersion() {
        for (;;) {
            const int got = in_.Next();
            if (got < 0) return false;
            if (got == 0) return Fail();
            // Lines ahead of FILEINFO are passed over; a file that never shows that keyword fails
            // at its end.
            if (vh::framework::LineStartsWith(in_.TrimmedLine(), "FILEINFO")) break;
        }
        if (!NextLine()) return false;
        if (ParseFileInfoVersion(in_.Line(), version_) != 1) return Fail();
        // A version too old to be read has its own message, 1054, apart from a version line that
        // cannot be parsed.
        if (version_ < 4.0f) return Fail(1054);
        // This section is read here and not through ReadSection, so it has to be noted by hand. A
        // second FILEINFO line is then refused as a repeat, and the completeness check at the end
        // counts the section as present.
        seen_.Note(DataSection::FileInfo);
        return true;
    }

    // False after a failure; a line that starts no section is passed over.
    bool ReadSection(const char* line) {
        DataSection section;
        // Unknown lines must not fail, since rows that a section routine chose not to read, such
        // as surplus material colours, come through here as well.
        if (!FindDataSection(line, section)) return true;
        // A second section of a kind would replace a table that the sections read before it point into.
        if (seen_.Saw(section)) return Fail();
        seen_.Note(section);
        switch (section) {
            case DataSection::FileInfo:
                return Fail();
            case DataSection::Title:
                return ReadTitle();
            case DataSection::Analysis:
                return ReadAnalysis();
            case DataSection::Converge:
                return ReadConverge();
            case DataSection::Time:
                return ReadTime();
            case DataSection::Material:
                return ReadMaterials();
            case DataSection::KFunction:
                return ReadFunctions(p_.conductivityFunctions);
            case DataSection::SFunction:
                return ReadFunctions(p_.waterContentFunctions);
            case DataSection::BFunction:
                return ReadBoundaryFunctions();
            case DataSection::MFunction:
                return ReadFunctions(p_.modifierFunctions);
            case DataSection::Node:
                return ReadNodes();
            case DataSection::Element:
                return ReadElements();
            case DataSection::Pole:
                return ReadPole();
            case DataSection::Flux:
                return ReadFluxSections();
            case DataSection::Density:
                return ReadDensity();
            case DataSection::WaterTable:
                return ReadWaterTable();
            case DataSection::QBoundary:
                return ReadEdgeBoundaries();
            case DataSection::MaterialColour:
                return ReadMaterialColours();
        }
        return Fail();
    }

    bool ReadTitle() {
        std::string* fields[vh::solvecore::kTitleSectionLines] = {&p_.projectTitle, &p_.projectComments,
                                                                  &p_.lastSavedDate, &p_.lastSavedTime};
        // The order of the array is the order of the lines in the file: title, comments, date,
        // time. The index picks both the target and the way its text is taken from the line.
        for (int i = 0; i < vh::solvecore::kTitleSectionLines; ++i) {
            if (!NextLine()) return false;
            *fields[i] = vh::solvecore::TitleSectionText(i, in_.TrimmedLine());
        }
        return true;
    }

    bool ReadAnalysis() {
        if (!NextLine()) return false;
        // The row starts from the problem's present settings and is copied back before the field
        // count is judged, so a refused line can still have changed them.
        SeepageAnalysisRow row{p_.analysisType, p_.view, p_.unitWeightOfWater};
        const int read = ParseSeepageAnalysisRow(in_.Line(), row);
        p_.analysisType = row.kind;
        p_.view = row.view;
        p_.unitWeightOfWater = row.unitWeightOfWater;
        if (read < 3) return Fail();
        const int type = p_.analysisType;
        // The analysis types are accepted as one unbroken range from kSteadyState to kDensity, so
        // a type added outside it would be refused here.
        if (type < kSteadyState || type > kDensity || !AllFinite({p_.unitWeightOfWater})) return Fail();
        p_.doublePrecision = 1;
        return true;
    }

    bool ReadConverge() {
        // Set before the row is seeded from them, so the parse starts from 1 and 0.0001 and not
        // from the values of a file loaded earlier.
        p_.kRateOfChange = 1;
        p_.kMinChange = 0.0001f;
        if (!NextLine()) return false;
        SeepageConvergeRow row{p_.maxIterations, p_.tolerancePercent, p_.kMaxChange, p_.kRateOfChange,
                               p_.kMinChange};
        if (ParseSeepageConvergeRow(in_.Line(), row) < 0) return Fail();
        p_.maxIterations = row.maxIterations;
        p_.tolerancePercent = row.tolerancePercent;
        p_.kMaxChange = row.maxConductivityChange;
        p_.kRateOfChange = row.conductivityChangeRate;
        p_.kMinChange = row.minConductivityChange;
        if (!AllFinite({p_.tolerancePercent, p_.kMaxChange, p_.kRateOfChange, p_.kMinChange})) return Fail();
        // The working bound starts at the maximum change; the steady assembly sets it to the same
        // value again in the first iteration.
        p_.kChangeFactor = p_.kMaxChange;
        return true;
    }

    bool ReadTime() {
        // The solver takes the count as "%i" reads it (a leading 0 or 0x gives octal or hex).
        int count = 0;
        // The keyword is skipped and the count read with its prefix: 010 means 8 steps and 0x10
        // means 16.
        if (vh::ScanNumbers(in_.TrimmedLine(), "%*s %i", &count) != 1 || count < 0 ||
            count > kMaxDataFileRecords)
            return Fail();
        // A failed read ends quietly here too, while a file that ends early and a row that cannot
        // be taken are both reported with the line.
        switch (ReadTimeStepRows(job_, in_, count)) {
            case TimeRowsResult::kRead:
                return true;
            case TimeRowsResult::kReadFailed:
                return false;
            case TimeRowsResult::kFileEnded:
            case TimeRowsResult::kBadRow:
                return Fail();
        }
        return false;
    }

    // The slot count of a material or function table, which the problem definition keeps in a byte.
    bool ReadTableCount(int& count) {
        if (!ReadCount(count)) return false;
        if (count > kMaxMaterialOrFunctionCount) return Fail();
        return true;
    }

    bool ReadMaterials() {
        int count = 0;
        if (!ReadTableCount(count)) return false;
        p_.materials.assign(count, SolverMaterial{});
        // The row numbered with the count ends the section, so it has to come last, while the
        // others may come in any order. With a count of 3, rows 2, 1, 3 fill every slot; rows 1, 3
        // leave slot 2 at its defaults. A count of 0 reads no row.
        for (int number = 0; number != count;) {
            if (!NextLine()) return false;
            SeepageMaterialRow row;
            if (ParseSeepageMaterialRow(in_.Line(), row) < 5) return Fail();
            number = row.number;
            SolverMaterial material;
            material.conductivityFunction = row.conductivityFunction;
            material.waterContentFunction = row.waterContentFunction;
            material.kRatio = row.conductivityRatio;
            material.kDirection = row.conductivityDirection;
            if (number < 1 || number > count) return Fail();
            // Only the sign can be checked now; the upper bound waits for CheckMaterialFunctions,
            // when the function tables are read.
            if (material.conductivityFunction < 0 || material.waterContentFunction < 0) return Fail();
            if (!AllFinite({material.kRatio, material.kDirection})) return Fail();
            p_.materials[number - 1] = material;
        }
        return true;
    }

    bool ReadPoints(int pointCount, std::vector<SolverFunctionPoint>& points) {
        points.clear();
        // The vector grows with the lines and is not reserved from the count, so a large count in
        // a short file claims little memory before the end of the file stops it.
        for (int i = 0; i < pointCount; ++i) {
            if (!NextLine()) return false;
            SolverFunctionPoint point;
            if (ParseSeepageRealPair(in_.Line(), point.x, point.y) < 2) return Fail();
            if (!AllFinite({point.x, point.y})) return Fail();
            points.push_back(point);
        }
        return true;
    }

    // Serves the conductivity, water-content and modifier functions, which share one layout: a
    // header line, a description line, then the points. As with the materials, the function
    // numbered with the count ends the section.
    bool ReadFunctions(std::vector<SolverFunction>& table) {
        int count = 0;
        if (!ReadTableCount(count)) return false;
        table.assign(count, SolverFunction{});
        for (int number = 0; number != count;) {
            if (!NextLine()) return false;
            SeepageFunctionHeader row;
            if (ParseSeepageFunctionHeader(in_.Line(), SeepageFunctionLayout::Plain, row) < 4) return Fail();
            number = row.number;
            SolverFunction function;
            function.pointCount = row.pointCount;
            function.fitWeight = row.fitWeight;
            function.curveExponent = row.exponent;
            // The number has to be in range before it selects a slot, and the point count before
            // ReadPoints loops on it.
            if (number < 1 || number > count || !CountFits(function.pointCount)) return Fail();
            if (!AllFinite({function.fitWeight, function.curveExponent})) return Fail();
            if (!NextLine()) return false;  // the description
            if (!ReadPoints(function.pointCount, function.points)) return false;
            // The function enters the table only after its last point is read, so a slot holds
            // either its defaults or a whole function.
            table[number - 1] = std::move(function);
        }
        return true;
    }

    bool ReadBoundaryFunctions() {
        int count = 0;
        if (!ReadTableCount(count)) return false;
        p_.boundaryFunctions.assign(count, SolverBoundaryFunction{});
        for (int number = 0; number != count;) {
            if (!NextLine()) return false;
            SeepageFunctionHeader row;
            if (ParseSeepageFunctionHeader(in_.Line(), SeepageFunctionLayout::Boundary, row) < 6)
                return Fail();
            number = row.number;
            SolverBoundaryFunction function;
            function.pointCount = row.pointCount;
            function.baseType = row.baseType;
            function.optionFlag = row.option;
            function.fitWeight = row.fitWeight;
            function.curveExponent = row.exponent;
            function.cycleFlag = row.cycle;
            if (number < 1 || number > count || !CountFits(function.pointCount)) return Fail();
            if (!AllFinite({function.fitWeight, function.curveExponent})) return Fail();
            if (!NextLine()) return false;
            if (!ReadPoints(function.pointCount, function.points)) return false;
            // The end value is the x of the last point, and it goes to the evaluation together
            // with the cycle flag. Points at x = 0, 10 and 30 give 30; a function without points
            // takes its fit weight instead.
            function.endValue = function.points.empty() ? function.fitWeight : function.points.back().x;
            p_.boundaryFunctions[number - 1] = std::move(function);
        }
        return true;
    }

    bool FunctionNumberValid(int number, std::size_t tableSize) const {
        // 0 stands for no function and is valid, so a table of 3 accepts 0 to 3. The sign is
        // tested before the cast, since a negative number would turn into a huge unsigned one.
        return number >= 0 && static_cast<std::size_t>(number) <= tableSize;
    }

    bool ReadNodes() {
        int count = 0;
        if (!ReadCount(count)) return false;
        p_.nodes.clear();
        // The least length of a node line and the file size let the reservation be weighed against
        // what the file could hold, instead of relying on the count alone.
        ReserveForCount(p_.nodes, count, LeastLineBytes(kLeastNodeFields), fileBytes_);
        for (int expected = 1; expected <= count; ++expected) {
            if (!NextLine()) return false;
            SeepageNodeRow row;
            if (ParseSeepageNodeRow(in_.Line(), version_, row) < kLeastNodeFields) return Fail();
            const int number = row.number;
            SolverNode node;
            node.x = row.x;
            node.y = row.y;
            node.z = row.z;
            node.boundaryValue = row.boundaryValue;
            node.boundaryType = row.boundaryType;
            node.boundaryFunction = row.boundaryFunction;
            node.reviewKind = row.review;
            node.modifierFunction = row.modifierFunction;
            node.concentration = row.concentration;
            // A number far ahead of the records read is refused with its line before it could size a table.
            if (number > count || !RecordNumberFitsRecordsRead(number, expected)) return Fail();
            // Nodes must run 1, 2, 3 without a gap, because the rest of the engine finds a node at
            // its number - 1.
            if (number != expected) return Fail(1133);
            if (!AllFinite({node.x, node.y, node.z, node.boundaryValue, node.concentration})) return Fail();
            // Checked against the tables as they stand, so the boundary and modifier function
            // sections have to come before the nodes.
            if (!FunctionNumberValid(node.boundaryFunction, p_.boundaryFunctions.size()) ||
                !FunctionNumberValid(node.modifierFunction, p_.modifierFunctions.size())) {
                return Fail();
            }
            // Done after the checks, so a node without a condition is still refused for a bad
            // function number, although normalising would have set it to 0.
            NormaliseNode(node);
            GrowTowards(p_.nodes, count);
            p_.nodes.push_back(node);
        }
        return true;
    }

    // Brings a node to the forms the step code works with. A node without a condition loses any
    // leftover values, and a zero-pressure node becomes an ordinary head: in a section a node at y
    // = 12.5 gets head 12.5, in plan view z is used. The view has to be known by then, so the
    // analysis section must precede the nodes.
    void NormaliseNode(SolverNode& node) const {
        if (node.boundaryType == vh::seepage::kBoundaryNone) {
            node.boundaryValue = 0;
            node.concentration = 0;
            node.boundaryFunction = 0;
            node.reviewKind = 0;
            node.modifierFunction = 0;
        } else if (node.boundaryType == vh::seepage::kBoundaryZeroPressure) {
            // A head at the node's own elevation: the pressure is zero there.
            node.boundaryType = vh::seepage::kBoundaryHead;
            node.concentration = 0;
            node.boundaryValue = p_.view == kPlanView ? node.z : node.y;
        }
        // The constant is kept apart because boundaryValue is overwritten when a step's values are
        // set; without the copy, the next step would start from a changed value.
        if (node.boundaryType != vh::seepage::kBoundaryNone && node.boundaryFunction == 0)
            node.constantBoundaryValue = node.boundaryValue;
    }

    bool ElementNodesValid(const SolverElement& element) const {
        for (int slot = 0; slot < 8; ++slot) {
            // 0 marks a slot without a node and is accepted from the fourth slot on. Anything
            // negative or above the node count is refused, because these numbers index the node
            // table.
            if (element.nodes[slot] < 0 || element.nodes[slot] > p_.NodeCount()) return false;
        }
        // The three first corners shape every element.
        return element.nodes[0] > 0 && element.nodes[1] > 0 && element.nodes[2] > 0;
    }

    bool ReadElements() {
        int count = 0;
        if (!ReadCount(count)) return false;
        p_.elements.clear();
        ReserveForCount(p_.elements, count, LeastLineBytes(kLeastElementFields), fileBytes_);
        for (int expected = 1; expected <= count; ++expected) {
            if (!NextLine()) return false;
            SeepageElementRow row;
            if (ParseMeshElementRow(in_.Line(), row) < kLeastElementFields) return Fail();
            const int number = row.number;
            const SolverElement e = vh::solvecore::ElementFromRow(row);
            if (e.material < 1 || number > count || !RecordNumberFitsRecordsRead(number, expected))
                return Fail();
            // As with the nodes, the number must match the position, and an element out of order
            // has its own message, 1051.
            if (number != expected) return Fail(1051);
            // The material must exist already, so the materials have to come before the elements.
            // Later code looks up materials[e.material - 1] without testing it again.
            if (e.material > static_cast<int>(p_.materials.size()) ||
                !ValidIntegrationOrder(e.integrationOrder) || !ElementNodesValid(e) ||
                !AllFinite({e.thickness})) {
                return Fail();
            }
            GrowTowards(p_.elements, count);
            p_.elements.push_back(e);
        }
        // Elements whose material has no conductivity function take no part in the equations. If
        // none is left, which includes an element count of 0, there is nothing to solve and the
        // file is refused with 1052.
        const bool anyActive = std::any_of(
            p_.elements.begin(), p_.elements.end(),
            [&](const SolverElement& e) { return p_.materials[e.material - 1].conductivityFunction != 0; });
        if (!anyActive) return Fail(1052);
        return true;
    }

    bool ReadPole() {
        long long count = 0;
        // The count works as a switch: 0 leaves the pole at the origin, and any higher number
        // reads a single line with its two coordinates.
        if (!ScanKeywordCount(in_.TrimmedLine(), count) || count < 0) return Fail();
        p_.poleX = 0;
        p_.poleY = 0;
        if (count == 0) return true;
        if (!NextLine()) return false;
        if (ParseSeepageRealPair(in_.Line(), p_.poleX, p_.poleY) < 2 || !AllFinite({p_.poleX, p_.poleY}))
            return Fail();
        return true;
    }

    bool ReadSegmentLines(int lineCount, std::vector<FluxSectionLine>& lines) {
        // Replaces what the caller's vector held, so ReadWaterTable can pass the same one for each
        // of its rows.
        lines.clear();
        for (int i = 0; i < lineCount; ++i) {
            if (!NextLine()) return false;
            SeepageSegmentRow row;
            if (ParseSeepageSegmentRow(in_.Line(), row) < 4) return Fail();
            FluxSectionLine line;
            line.x1 = row.x1;
            line.y1 = row.y1;
            line.x2 = row.x2;
            line.y2 = row.y2;
            if (!AllFinite({line.x1, line.y1, line.x2, line.y2})) return Fail();
            lines.push_back(line);
        }
        return true;
    }

    bool ReadFluxSections() {
        int count = 0;
        if (!ReadCount(count)) return false;
        // The table grows with the section numbers read, and a number may run only so far ahead of the
        // sections read, so a count the file cannot back claims no memory. Reading ends with the section
        // numbered `count`, the highest allowed, which leaves `count` slots.
        p_.fluxSections.clear();
        p_.fluxSectionTotals.clear();
        long long recordsRead = 0;
        for (int number = 0; number != count;) {
            if (!NextLine()) return false;
            long long lineCount = 0;
            if (ParseSeepageFluxSectionRow(in_.Line(), number, lineCount) < 2) return Fail();
            if (number < 1 || number > count || !RecordNumberFitsRecordsRead(number, ++recordsRead) ||
                !CountFits(lineCount))
                return Fail();
            // Numbers may arrive out of order. If section 2 is read first, the table grows to two
            // slots and section 1 fills its own later.
            if (static_cast<std::size_t>(number) > p_.fluxSections.size()) p_.fluxSections.resize(number);
            // Taken after the resize, which may move the table; nothing resizes it again while the
            // reference is in use.
            SolverFluxSection& section = p_.fluxSections[number - 1];
            if (!ReadSegmentLines(static_cast<int>(lineCount), section.lines)) return false;
            section.segmentCount = static_cast<int>(lineCount);
        }
        // Made last, when the table has its final size, so that each section has its totals at the
        // same index.
        p_.fluxSectionTotals.assign(p_.fluxSections.size(), FluxSectionTotals{});
        return true;
    }

    bool ReadDensity() {
        if (!NextLine()) return false;
        if (ParseSeepageRealPair(in_.Line(), p_.referenceConcentration, p_.relativeDensity) < 2 ||
            !AllFinite({p_.referenceConcentration, p_.relativeDensity})) {
            return Fail();
        }
        // The coupling divides every concentration by the reference one.
        if (p_.analysisType == kDensity && !(p_.referenceConcentration > 0)) return Fail();
        return true;
    }

    // Every line the count names is read, up to the one numbered with the count, as the DEFINE program
    // reads them; only a single line is the water table of the run, a section of several is passed over.
    bool ReadWaterTable() {
        int count = 0;
        if (!ReadCount(count)) return false;
        std::vector<FluxSectionLine> lines;
        long long recordsRead = 0;
        float limit = 0;
        for (int number = 0; number != count;) {
            if (!NextLine()) return false;
            int segmentCount = 0;
            // The parse comes first in the condition because the tests after it use the values it
            // fills in; the record counter moves on once per row that gets that far.
            if (ParseSeepageWaterTableRow(in_.Line(), number, segmentCount, limit) < 3 || number < 1 ||
                number > count || !RecordNumberFitsRecordsRead(number, ++recordsRead) ||
                !CountFits(segmentCount) || !AllFinite({limit})) {
                return Fail();
            }
            if (!ReadSegmentLines(segmentCount, lines)) return false;
        }
        if (count != 1) return true;
        // The sign in the file does not matter: 5 and -5 both give a limit of -5.
        p_.maxNegativePressureHead = -std::fabs(limit);
        p_.waterTable.clear();
        // Segments become points by taking each start and then the end of the last one.
        // (0,4)-(10,5) and (10,5)-(20,7) give (0,4), (10,5), (20,7). With no segments a single
        // default point is stored, so the table is not left empty.
        for (const FluxSectionLine& line : lines) p_.waterTable.push_back({line.x1, line.y1});
        if (lines.empty()) {
            p_.waterTable.push_back({});
        } else {
            p_.waterTable.push_back({lines.back().x2, lines.back().y2});
        }
        // The points end up in order of x. The sort is stable, so points with the same x, as on a
        // vertical step, keep the order of the file.
        std::stable_sort(p_.waterTable.begin(), p_.waterTable.end(),
                         [](const WaterTablePoint& a, const WaterTablePoint& b) { return a.x < b.x; });
        return true;
    }

    bool ReadEdgeBoundaries() {
        int count = 0;
        if (!ReadCount(count)) return false;
        p_.edgeBoundaries.clear();
        for (int i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            SeepageEdgeBoundaryRow row;
            if (ParseSeepageEdgeBoundaryRow(in_.Line(), row) < 7) return Fail();
            const SolverEdgeBoundary edge = vh::solvecore::EdgeBoundaryFromRow(row);
            // The nodes, elements and functions a side refers to must have been read before it, as
            // their tables set the bounds.
            if (!EdgeValid(edge) || !AllFinite({edge.unitFlux})) return Fail();
            p_.edgeBoundaries.push_back(edge);
        }
        return true;
    }

    // The colours are the DEFINE program's alone; their rows are read only so that a file cut off inside
    // them is known, as the DEFINE program knows it. A count above the material count leaves the rows to
    // be passed over as lines of no section, as there.
    bool ReadMaterialColours() {
        long long count = 0;
        if (!ScanKeywordCount(in_.TrimmedLine(), count) || count < 0 || count > kMaxMaterialOrFunctionCount)
            return Fail();
        const int materials = static_cast<int>(p_.materials.size());
        if (count > materials || materials == 0) return true;
        // Ends at the row numbered with the material count, not with the count on the keyword
        // line: with 3 materials and a count of 2, rows are read until number 3 appears.
        for (int number = 0; number != materials;) {
            if (!NextLine()) return false;
            SeepageColourRow row;
            if (ParseSeepageColourRow(in_.Line(), row) != 4 || row.number < 1 || row.number > materials)
                return Fail();
            number = row.number;
        }
        return true;
    }

    bool EdgeValid(const SolverEdgeBoundary& edge) const {
        const int nodes = p_.NodeCount();
        const int elements = p_.ElementCount();
        // A side needs its first element, while the second may be 0, as for a side with an element
        // on one side only.
        return edge.lowerNode >= 1 && edge.lowerNode <= nodes && edge.higherNode >= 1 &&
               edge.higherNode <= nodes && edge.element1 >= 1 && edge.element1 <= elements &&
               edge.element2 >= 0 && edge.element2 <= elements &&
               FunctionNumberValid(edge.boundaryFunction, p_.boundaryFunctions.size()) &&
               FunctionNumberValid(edge.modifierFunction, p_.modifierFunctions.size());
    }

    // Materials come before the function sections in the file, so their function numbers are checked once
    // everything is read; the message shows the material's line.
    bool CheckMaterialFunctions() {
        for (std::size_t i = 0; i < p_.materials.size(); ++i) {
            const SolverMaterial& m = p_.materials[i];
            if (FunctionNumberValid(m.conductivityFunction, p_.conductivityFunctions.size()) &&
                FunctionNumberValid(m.waterContentFunction, p_.waterContentFunctions.size())) {
                continue;
            }
            // The material's own line is long past by now, so a line is rebuilt from the stored
            // values; i + 1 restores the number it has in the file.
            ReportSeepageMessage(
                job_, kCannotReadDataFile,
                vh::Format(" %5d %5d %5d %+12.4e %+12.4e", static_cast<int>(i + 1), m.conductivityFunction,
                           m.waterContentFunction, m.kRatio, m.kDirection));
            return false;
        }
        return true;
    }

    vh::framework::LineInput& in_;
    SolverProblem& p_;
    // Used only to size the node and element reservations.
    std::uint64_t fileBytes_ = 0;
    // The sections met so far: a repeat is refused through it, and at the end it tells whether the
    // sections of this version were all there.
    DataSectionsSeen seen_;
    // Decides how a node line is parsed and which sections count as complete.
    float version_ = 0;
};

}  // namespace

int LoadDataFile(const SeepageJob& job) {
    SolverProblem& problem = job.problem;
    // Read 64 KiB at a time: a data file of a million nodes is 17 MB, and a read of the program's own
    // thousand bytes each cost more than the lines it brought.
    vh::framework::LineInput input(vh::framework::kDataFileLineChars, nullptr,
                                   vh::framework::kLargeFileReadBytes);
    if (!input.Open(problem.dataFilePath)) {
        ReportSeepageMessage(job, 1020);
        return 0;
    }
    problem.fileNameOffset = FileNamePartOffset(problem.dataFilePath);
    problem.resultBasePath = PathWithoutExtension(problem.dataFilePath);
    // Forgotten before the parse, so a load that fails at any point leaves an empty path and its
    // half-filled tables cannot be taken for a loaded file.
    problem.loadedPath.clear();
    problem.loadedFile = {};
    try {
        // Taken before the parse: a file changed while it is read then never matches at a later start.
        vh::FileFingerprint fingerprint = vh::TakeFileFingerprint(problem.dataFilePath);
        // A fingerprint that could not be taken passes 0, the value for an unknown size.
        if (!DataFileReader(job, input, fingerprint.valid ? fingerprint.size : 0).Read()) return 0;
        problem.loadedPath = problem.dataFilePath;
        problem.loadedFile = fingerprint;
        return 1;
    } catch (const std::bad_alloc&) {
        // Memory that runs out anywhere in the parse ends here with one message, so the section
        // routines need no handling of their own.
        ReportSeepageMessage(job, 1138);
        return 0;
    }
}

// Gives the run its tables, either those of an earlier load or freshly read ones. Reuse needs an
// earlier complete load, the same path and a fingerprint taken now that equals the stored one.
RunDataLoad LoadDataFileForRun(const SeepageJob& job) {
    SolverProblem& problem = job.problem;
    const bool unchanged =
        !problem.loadedPath.empty() && problem.loadedPath == problem.dataFilePath &&
        vh::SameFileFingerprint(problem.loadedFile, vh::TakeFileFingerprint(problem.dataFilePath));
    RunDataLoad load = RunDataLoad::Reused;
    if (unchanged) {
        // What emptying the tables would have reset besides them.
        job.run.currentStep = std::max(job.run.startStep - 1, 0);
        job.channel.active.store(0);
    } else {
        // The old tables are emptied before the read, so nothing of an earlier file is left for
        // sections the new one does not carry.
        InitializeModelArrays(job, 1);
        if (!LoadDataFile(job)) return RunDataLoad::Failed;
        load = RunDataLoad::Read;
    }
    // The tables serve one run only, because setting a step's values overwrites the nodes'
    // boundary values. With the record dropped, a second run reads the file again unless
    // LoadDataFile has loaded it in between.
    problem.loadedPath.clear();
    problem.loadedFile = {};
    return load;
}

}  // namespace vh::seepage
