/*
 * Reads a seepage data file into the global problem and puts the previous problem back if anything
 * fails. A loop finds section keywords and hands each to a reader that consumes its rows; other
 * lines are passed over. Section readers check counts and numbers as they go, and the flags they
 * set tell later ones which tables can already be checked against. What depends on the whole file,
 * such as cross references, required sections and adjustments for old versions, waits until the
 * end of the file. The line string is shared with the caller, so after a failure it shows where
 * reading stopped.
 */
#include "seepage/define/datafile/seepage_data_reader.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string_view>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/material_colours.h"
#include "definecore/problem/problem_state.h"
#include "definecore/problem/title_section.h"
#include "definecore/scalarfield/field_data_sections.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/core/data_file_input.h"
#include "framework/core/finite_values.h"
#include "framework/core/messages.h"
#include "framework/core/record_slots.h"
#include "framework/core/text_file.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/base/text_characters.h"
#include "seepage/define/datafile/function_section.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/problem/water_table_records.h"
#include "seepage/files/boundary_kinds.h"
#include "seepage/files/data_file_layout.h"
#include "seepage/files/data_file_rows.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr float kVersionWithoutFileInfo = vh::framework::kMeshVersionWithoutFileInfo;
constexpr float kFirstVersionWithDescriptions = vh::framework::kMeshDescriptionsSince;
constexpr float kFirstVersionWithConcentration = vh::framework::kSeepageNodeConcentrationSince;

// What a failed read puts back.
struct ProblemSnapshot {
    ProblemTables tables;
    ProjectIdentification project;
    SeepageSettings settings;
    std::vector<WaterTableLineRecord> waterTableLines;
};

// Copies the tables, so this can itself run out of memory; the caller takes the snapshot before
// the reader changes anything.
ProblemSnapshot TakeSnapshot() {
    return {g_problem.tables, g_problem.project, g_seepage, g_waterTableLines.Slots()};
}

// Moves the saved tables back instead of copying them, which matters because this also runs after
// memory has run out. The snapshot is used up and can be restored only once.
void RestoreSnapshot(ProblemSnapshot& snapshot) {
    g_problem.tables = std::move(snapshot.tables);
    g_problem.project = std::move(snapshot.project);
    g_seepage = snapshot.settings;
    g_waterTableLines.Slots() = std::move(snapshot.waterTableLines);
}

void ShowInformation(int textId) {
    vh::MessageBeep();
    vh::ShowMessageBox(MessageOwner(), vh::LoadResString(textId), vh::LoadResString(kProgramCaptionString),
                       MB_OK | MB_ICONASTERISK);
}

class SeepageDataReader {
  public:
    SeepageDataReader(FileReader& file, std::string& line) : file_(file), line_(line), input_(file, line) {}

    // Returns false as soon as a section fails, leaving the globals part-read for
    // ReadSeepageDataFile to restore.
    bool Read() {
        bool firstLine = true;
        for (;;) {
            const int result = input_.Next();
            if (result < 0) return false;
            if (result == 0) break;
            // An empty file keeps the program's own version; any other file is old until it says otherwise.
            if (firstLine) version_ = kVersionWithoutFileInfo;
            firstLine = false;
            const std::string_view text = TrimLeadingBlanks(line_);
            DataSection section;
            // An unknown line is skipped without an error, which also lets the rows of a section
            // that a reader chose to ignore pass by.
            if (!FindDataSection(text, section)) continue;
            seen_.Note(section);
            // The keyword line is copied because the text views line_, which the section readers
            // overwrite with their own rows while still using the keyword.
            if (!ReadSection(section, std::string(text))) return false;
        }
        return FinishReading();
    }

  private:
    bool ReadSection(DataSection section, const std::string& keywordLine) {
        const char* keyword = keywordLine.c_str();
        switch (section) {
            case DataSection::FileInfo:
                return ReadFileInfo();
            case DataSection::Title:
                return ReadTitleSection(input_, g_problem.project);
            case DataSection::Analysis:
                return ReadAnalysis();
            case DataSection::Converge:
                return ReadConvergence();
            case DataSection::Time:
                return ReadTimeSteps(keyword);
            case DataSection::Material:
                return ReadMaterials(keyword);
            case DataSection::KFunction:
                return ReadFunctions(keyword, kConductivityFunction);
            case DataSection::SFunction:
                return ReadFunctions(keyword, kWaterContentFunction);
            case DataSection::BFunction:
                return ReadFunctions(keyword, kBoundaryFunction);
            case DataSection::MFunction:
                return ReadFunctions(keyword, kModifierFunction);
            case DataSection::Node:
                return ReadNodes(keyword);
            case DataSection::Element:
                return ReadElements(keyword);
            case DataSection::Pole:
                return ReadPole(keyword);
            case DataSection::Flux:
                return ReadFluxSections(keyword);
            case DataSection::WaterTable:
                return ReadWaterTable(keyword);
            case DataSection::Density:
                return ReadDensity();
            case DataSection::QBoundary:
                return ReadEdgeBoundaries(keyword);
            case DataSection::MaterialColour:
                return ReadMaterialColours(keyword);
        }
        return true;
    }

    // Replaces the version assumed at the first line of the file. Readers that depend on the
    // version, such as those for nodes and functions, see whatever has been set by the time their
    // section comes.
    bool ReadFileInfo() { return input_.Require() && ParseFileInfoVersion(input_.c_str(), version_) == 1; }

    // A row with nothing on it, which the parsers read as no values.
    bool BlankLine() const { return input_.line().find_first_not_of(" \t\r") == std::string::npos; }

    bool ReadAnalysis() {
        if (!input_.Require()) return false;
        SeepageAnalysisRow row;
        // The row starts out with the current unit weight, because the value in the row is stored
        // back below whatever the parser managed to read.
        row.unitWeightOfWater = g_unitWeightOfWater;
        // A negative result is an error unless the row is blank; a blank row goes on with the
        // values the row object already holds.
        if (ParseSeepageAnalysisRow(input_.c_str(), row) < 0 && !BlankLine()) return false;
        static constexpr std::int32_t kKinds[] = {kAnalysisSteadyState, kAnalysisTransient,
                                                  kAnalysisConsolidation};
        // Kinds 1, 2 and 3 index the table as 0, 1 and 2. Any other number, 0 included, becomes
        // density-dependent, so no kind is refused here.
        g_analysisKind = InRange(row.kind, 1, 3) ? kKinds[row.kind - 1] : kAnalysisDensityDependent;
        g_analysisView = row.view == 1 ? kViewTwoDimensional : row.view == 2 ? kViewAxisymmetric : kViewPlan;
        g_unitWeightOfWater = row.unitWeightOfWater;
        g_sortDirection = row.sortDirection != 0 ? 1 : 0;
        return true;
    }

    bool ReadConvergence() {
        if (!input_.Require()) return false;
        ConvergenceSettings& c = g_convergence;
        // Filled from the current settings so that the first three can be written back
        // unconditionally after the parse.
        SeepageConvergeRow row{c.maxIterations, c.tolerancePercent, c.maxConductivityChange,
                               c.conductivityChangeRate, c.minConductivityChange};
        const int scanned = ParseSeepageConvergeRow(input_.c_str(), row);
        if (scanned < 0 && !BlankLine()) return false;
        c.maxIterations = row.maxIterations;
        c.tolerancePercent = row.tolerancePercent;
        c.maxConductivityChange = row.maxConductivityChange;
        // Older files stop after the maximum change.
        c.conductivityChangeRate = scanned <= 3 ? 1.0f : row.conductivityChangeRate;
        c.minConductivityChange = scanned <= 3 ? 0.0001f : row.minConductivityChange;
        return true;
    }

    bool ReadTimeSteps(const char* keyword) {
        TimeStepGeneration& g = g_timeStepGeneration;
        // The count starts at 0 and the other fields at the current settings. The count comes
        // first on the line, so fewer than one value scanned means there is no count and the
        // section fails.
        SeepageTimeLine line{
            0,           g.startingTime,  g.initialIncrement, g.maxIncrement, g.expansionFactor,
            g.stepCount, g.startSavingAt, g.saveMultiplesOf};
        const int scanned = ParseSeepageTimeLine(keyword, line);
        // The values read stand, those after a value that could not be read keep theirs.
        g.startingTime = line.startTime;
        g.initialIncrement = line.initialIncrement;
        g.maxIncrement = line.maxIncrement;
        g.expansionFactor = line.expansionFactor;
        g.stepCount = line.stepCount;
        g.startSavingAt = line.startSavingAt;
        g.saveMultiplesOf = line.saveMultiplesOf;
        const long long count = line.count;
        if (scanned < 1 || !InRange(count, 0, kMaxDataFileRecords)) return false;
        StartTable(g_timeSteps, count);
        for (long long i = 0; i < count; ++i) {
            SeepageTimeRow row;
            // Increment and elapsed time must be finite numbers; a row with fewer than three
            // values is refused.
            if (!input_.Require() || ParseSeepageTimeRow(input_.c_str(), row) < 3 ||
                !AllFinite({row.increment, row.elapsedTime}))
                return false;
            TimeStepRecord step;
            step.increment = row.increment;
            step.elapsedTime = row.elapsedTime;
            // Only 1 marks a step to be saved; every other value is stored as 0.
            step.save = row.save == 1 ? 1 : 0;
            g_timeSteps.push_back(step);
        }
        return true;
    }

    bool ReadMaterials(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, SeepageMaterials().MaxSlots()))
            return false;
        std::vector<MaterialRecord>& slots = SeepageMaterials().Slots();
        StartTable(slots, count);
        // From here on, elements are held to this table as they are read. It is set for an empty
        // table too, so that only material 0 is then accepted.
        sawMaterials_ = true;
        // Without this return the loop would wait for a row numbered 0, which the range check
        // below refuses.
        if (count == 0) return true;
        for (;;) {
            if (!input_.Require()) return false;
            SeepageMaterialRow row;
            if (ParseSeepageMaterialRow(input_.c_str(), row) != 5 || !InRange(row.number, 1, count) ||
                !InRange(row.conductivityFunction, 0, kMaxByteCountedSlots) ||
                !InRange(row.waterContentFunction, 0, kMaxByteCountedSlots))
                return false;
            const int number = row.number, conductivity = row.conductivityFunction,
                      waterContent = row.waterContentFunction;
            MaterialRecord m;
            m.conductivityRatio = row.conductivityRatio;
            m.conductivityDirection = row.conductivityDirection;
            m.number = static_cast<std::uint8_t>(number);
            m.conductivityFunction = static_cast<std::uint8_t>(conductivity);
            m.waterContentFunction = static_cast<std::uint8_t>(waterContent);
            m.colour = DefaultMaterialColour(number);
            SlotFor(slots, number) = m;
            // The section ends at the row whose number equals the count, not after that many rows.
            // With a count of 5, rows 1, 3 and 5 are a complete section, and slots 2 and 4 stay
            // unused. If row 5 is missing, reading runs on into lines that do not fit and fails.
            if (number == count) return true;
        }
    }

    bool ReadFunctions(const char* keyword, int kind) {
        long long count = 0;
        // Kinds run from 1 to 4 and the tables from 0, so kind 1 uses the first table.
        ProblemTable<FunctionRecord>& table = g_functionTables[kind - 1];
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, table.MaxSlots())) return false;
        // Function rows are read through the file and line directly, not through input_. The cast
        // cannot lose anything, as the count has just been held to the table's maximum.
        return ReadFunctionSection(file_, line_, kind, table, static_cast<int>(count), version_) == 1;
    }

    bool ReadNodes(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxDataFileRecords)) return false;
        std::vector<NodeRecord>& slots = g_nodes.Slots();
        StartTable(slots, count);
        sawNodes_ = true;
        if (count == 0) return true;
        long long recordsRead = 0;
        for (;;) {
            if (!input_.Require()) return false;
            SeepageNodeRow row;
            // A row of fewer values keeps the rest at 0, as the program always read it; one with anything
            // after its values has lost its layout (a number split in two).
            if (ParseSeepageNodeRow(input_.c_str(), version_, row) < 0 && !BlankLine()) return false;
            // Rows numbered 0 are passed over before recordsRead is raised, so they neither fill a
            // slot nor count as records.
            if (row.number == 0) continue;
            // The number must lie within the declared count and also fit the records read so far.
            // Both are checked before SlotFor, which enlarges the table up to the number it is
            // given.
            if (!InRange(row.number, 1, count) || !RecordNumberFitsRecordsRead(row.number, ++recordsRead))
                return false;
            NodeRecord n;
            n.number = row.number;
            n.x = row.x;
            n.y = row.y;
            n.z = row.z;
            auto& fields = ScalarFields(n);
            fields.boundaryValue = row.boundaryValue;
            fields.concentration = row.concentration;
            fields.boundaryType = static_cast<std::uint8_t>(row.boundaryType);
            fields.boundaryFunction = static_cast<std::uint8_t>(row.boundaryFunction);
            fields.review = static_cast<std::uint8_t>(row.review);
            fields.modifierFunction = static_cast<std::uint8_t>(row.modifierFunction);
            SlotFor(slots, n.number) = n;
            // As with materials, the row carrying the highest number ends the section, so gaps in
            // the numbering are allowed but the last node must be present.
            if (n.number == count) return true;
        }
    }

    bool ReadElements(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxDataFileRecords)) return false;
        std::vector<ElementRecord>& slots = g_elements.Slots();
        StartTable(slots, count);
        bool done = count == 0;
        long long recordsRead = 0;
        while (!done) {
            if (!input_.Require()) return false;
            SeepageElementRow row;
            if (ParseMeshElementRow(input_.c_str(), row) < 0 && !BlankLine()) return false;
            ElementRecord e;
            e.number = row.number;
            std::copy(std::begin(row.nodes), std::end(row.nodes), e.nodes);
            e.thickness = row.thickness;
            const int material = row.material, order = row.integrationOrder, xInfinity = row.xInfinity,
                      yInfinity = row.yInfinity;
            if (e.number == 0) continue;
            // The corners and material are checked before the record is stored, so a bad reference
            // stops at the row that holds it and that row is the line shown to the user.
            if (!InRange(e.number, 1, count) || !RecordNumberFitsRecordsRead(e.number, ++recordsRead) ||
                !ReferencesExistSoFar(e, material))
                return false;
            e.material = static_cast<std::uint8_t>(material);
            e.integrationOrder = static_cast<std::uint8_t>(order);
            e.xInfinity = static_cast<std::int8_t>(xInfinity);
            e.yInfinity = static_cast<std::int8_t>(yInfinity);
            SlotFor(slots, e.number) = e;
            done = e.number == count;
        }
        // Counted from the finished table and not row by row, so an element number given twice is
        // counted once, with its last values.
        g_infiniteElementCount = CountInfiniteElements();
        return true;
    }

    // Sections come in any order: an element can only be held to the node and material tables read before
    // it here; the others are checked once the whole file is in.
    bool ReferencesExistSoFar(const ElementRecord& e, int material) const {
        // Corner 0 is within range, since an element may leave a corner empty; a corner above the
        // node count is not. Before the NODE section has been read there is nothing to compare
        // with, and the corners pass.
        if (sawNodes_) {
            for (const int node : e.nodes) {
                if (!InRange(node, 0, g_nodes.Count())) return false;
            }
        }
        return !sawMaterials_ || InRange(material, 0, SeepageMaterials().Count());
    }

    // The strict form of the check, used once every table is final: it applies to both tables
    // whether or not their sections were seen. An element in a file without nodes passes only if
    // all its corners are 0.
    static bool ReferencesExist(const ElementRecord& e, int material) {
        const int nodeCount = g_nodes.Count();
        for (const int node : e.nodes) {
            if (!InRange(node, 0, nodeCount)) return false;
        }
        return InRange(material, 0, SeepageMaterials().Count());
    }

    static int CountInfiniteElements() {
        int count = 0;
        for (const ElementRecord& e : g_elements.Slots()) {
            // An element infinite in both directions counts once.
            if (e.number != 0 && (e.xInfinity != 0 || e.yInfinity != 0)) ++count;
        }
        return count;
    }

    bool ReadPole(const char* keyword) { return ReadPoleSection(input_, keyword, g_pole.x, g_pole.y); }

    bool ReadFluxSections(const char* keyword) {
        return vh::definecore::ReadFluxSections(input_, keyword, g_fluxSections);
    }

    bool ReadWaterTable(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxDataFileRecords)) return false;
        std::vector<WaterTableLineRecord>& slots = g_waterTableLines.Slots();
        StartTable(slots, count);
        bool done = count == 0;
        long long recordsRead = 0;
        while (!done) {
            WaterTableLineRecord w;
            int segmentCount = 0;
            // Each line's segments follow its own row directly, so they are read inside the same
            // condition, after the segment count has been range-checked. Unlike nodes and
            // elements, a row numbered 0 is an error here.
            if (!input_.Require() ||
                ParseSeepageWaterTableRow(input_.c_str(), w.number, segmentCount,
                                          w.maxNegativePressureHead) != 3 ||
                !InRange(w.number, 1, count) || !RecordNumberFitsRecordsRead(w.number, ++recordsRead) ||
                !InRange(segmentCount, 0, kMaxDataFileRecords) ||
                !ReadSegmentRows(input_, segmentCount, w.segments))
                return false;
            // Decided before the record is moved into its slot, so that nothing is read from it
            // afterwards.
            done = w.number == count;
            SlotFor(slots, w.number) = std::move(w);
        }
        return true;
    }

    bool ReadDensity() {
        return input_.Require() &&
               ParseSeepageRealPair(input_.c_str(), g_referenceConcentration, g_relativeDensity) == 2;
    }

    // The side list is built from the elements read so far, and the rows go to its sides at once.
    bool ReadEdgeBoundaries(const char* keyword) {
        std::vector<SeepageEdgeBoundaryRow> rows;
        // All rows are read before the side list is built, so a bad row fails the section without
        // touching the sides.
        if (!ReadEdgeBoundaryRows(input_, keyword, rows)) return false;
        BuildEdgeList(true, false, nullptr, 0);
        // Tells FinishReading to keep this side list, which now carries the boundary rows, instead
        // of building another.
        sawEdgeBoundaries_ = true;
        ApplyEdgeBoundaryRows(rows, g_edges);
        return true;
    }

    bool ReadMaterialColours(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxByteCountedSlots)) return false;
        const int materialCount = SeepageMaterials().Count();
        // Colours for more materials than the file holds cannot be matched to them: the materials keep
        // their default colours and the rows are passed over as lines of no section.
        if (count > materialCount || materialCount == 0) return true;
        // The first function tells the row reader which slots hold a material; the second stores a
        // colour in its slot.
        return ReadMaterialColourRows(
            input_, materialCount, [](int number) { return SeepageMaterials().Slot(number).number != 0; },
            [](int number, std::uint32_t colour) { SeepageMaterials().Slot(number).colour = colour; });
    }

    // Sections in an unusual order may have replaced a table after the records that refer to it.
    static bool CrossReferencesHold() {
        for (const ElementRecord& e : g_elements.Slots()) {
            if (e.number != 0 && !ReferencesExist(e, e.material)) return false;
        }
        const int nodeCount = g_nodes.Count();
        for (const EdgeRecord& edge : g_edges) {
            // A side needs both its nodes, so 0 is refused here although an element corner may be
            // 0.
            if (!InRange(edge.node1, 1, nodeCount) || !InRange(edge.node2, 1, nodeCount)) return false;
        }
        return true;
    }

    // Files before version 3 kept the boundary type with the function only.
    static void TakeTypesFromBoundaryFunctions() {
        const ProblemTable<FunctionRecord>& functions = g_functionTables[kBoundaryFunction - 1];
        for (NodeRecord& n : g_nodes.Slots()) {
            if (n.number == 0) continue;
            const FunctionRecord* function = functions.Find(ScalarFields(n).boundaryFunction);
            // A node whose function number finds no function keeps the boundary type from its own
            // row.
            if (function == nullptr) continue;
            ScalarFields(n).boundaryType = function->boundaryType;
            // The modifier is cleared on nodes whose type has just become a head kind.
            if (vh::seepage::IsHeadKind(ScalarFields(n).boundaryType)) ScalarFields(n).modifierFunction = 0;
        }
    }

    static bool HasAnyFunction() {
        for (const ProblemTable<FunctionRecord>& table : g_functionTables) {
            for (const FunctionRecord& f : table.Slots()) {
                if (f.number != 0) return true;
            }
        }
        return false;
    }

    // A file cut off anywhere, inside a line too, is refused: its problem would be saved over the file
    // without what it lost.
    bool FinishReading() {
        // Completeness depends on the version, which is only certain once the whole file has been
        // read.
        if (!LastLineEnded(file_) || !seen_.Complete(version_)) return false;
        // Comes before the side list is built below, so that list is made only from elements whose
        // corners lie within the node table.
        if (!CrossReferencesHold()) return false;
        if (version_ < kFirstVersionWithDescriptions) TakeTypesFromBoundaryFunctions();
        // Without a boundary section no side list has been built during this read, so it is built
        // now from the final elements.
        if (!sawEdgeBoundaries_) BuildEdgeList(true, true, nullptr, 0);
        // The messages are shown only after every check has passed, so a refused file does not
        // produce them. One old file can bring up both.
        if (version_ < kFirstVersionWithDescriptions && HasAnyFunction())
            ShowInformation(kEarlierFunctionsMessage);
        if (version_ < kFirstVersionWithConcentration) ShowInformation(kEarlierNumberingMessage);
        return true;
    }

    FileReader& file_;
    std::string& line_;
    DataFileInput input_;
    // Stays at the program's own version only for a file without any lines; the first line read
    // replaces it.
    float version_ = kSeepageDataFileVersion;
    DataSectionsSeen seen_;
    bool sawEdgeBoundaries_ = false;
    bool sawNodes_ = false;
    bool sawMaterials_ = false;
};

}  // namespace

// Two handlers are needed: the inner one can restore, because the snapshot exists by then, while
// the outer one covers running out of memory during the snapshot itself, when the problem is still
// unchanged.
int ReadSeepageDataFile(FileReader& file, std::string& line) {
    try {
        ProblemSnapshot before = TakeSnapshot();
        bool read = false;
        try {
            read = SeepageDataReader(file, line).Read();
        } catch (const std::bad_alloc&) {
            RestoreSnapshot(before);
            ReportNotEnoughMemory();
            return 0;
        }
        if (!read) RestoreSnapshot(before);
        return read ? 1 : 0;
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return 0;
    }
}

}  // namespace vh::seepage
