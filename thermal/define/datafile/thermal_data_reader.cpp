#include "thermal/define/datafile/thermal_data_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/material_colours.h"
#include "definecore/problem/title_section.h"
#include "definecore/scalarfield/field_data_sections.h"
#include "framework/core/data_file_input.h"
#include "framework/core/finite_values.h"
#include "framework/core/messages.h"
#include "framework/core/record_slots.h"
#include "framework/core/text_file.h"
#include "framework/edgelist/edge_search.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/base/text_characters.h"
#include "thermal/define/datafile/thermal_function_section.h"
#include "thermal/define/problem/thermal_edge_list.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/problem/thermal_tables.h"
#include "thermal/files/thermal_data_layout.h"

using namespace vh::definecore;
using vh::framework::AllFinite;
using vh::framework::DataFileInput;
using vh::framework::FileReader;
using vh::framework::InRange;
using vh::framework::NodesInRange;
using vh::framework::ProblemTable;
using vh::framework::SlotFor;
using vh::framework::StartTable;
using vh::framework::TrimLeadingBlanks;

namespace vh::thermal {

namespace {

void ShowInformation(int textId) {
    vh::MessageBeep();
    vh::ShowMessageBox(vh::framework::MessageOwner(), vh::LoadResString(textId),
                       vh::LoadResString(kThermalProgramCaption), MB_OK | MB_ICONASTERISK);
}

class ThermalDataReader {
  public:
    ThermalDataReader(FileReader& file, std::string& line, ProblemState& problem)
        : file_(file),
          line_(line),
          input_(file, line),
          p_(problem),
          part_(ThermalPart(problem)),
          s_(part_.settings) {}

    bool Read() {
        bool firstLine = true;
        for (;;) {
            const int result = input_.Next();
            if (result < 0) return false;
            if (result == 0) break;
            // An empty file would be of the program's own version; any other file is old until it says
            // otherwise.
            if (firstLine) version_ = kThermalVersionWithoutFileInfo;
            firstLine = false;
            const std::string text(TrimLeadingBlanks(line_));
            ThermalSection section;
            if (!FindThermalSection(text, section)) {
                // A section the program does not read (another product's) is passed over to the next one it
                // reads. Otherwise, once the sections begin, every row the writer makes is in a section: a
                // row after a section's last is one that lost its place (a flux section or a colour moved
                // after the last), which the solver refuses too. A blank line holds nothing.
                const bool word = std::isalpha(static_cast<unsigned char>(text.empty() ? ' ' : text[0])) != 0;
                otherSection_ = otherSection_ || (anySection_ && word);
                if (!anySection_ || otherSection_ || text.find_first_not_of(" \t") == std::string::npos)
                    continue;
                return false;
            }
            anySection_ = true;
            otherSection_ = false;
            seen_.Note(section);
            if (!ReadSection(section, text.c_str())) return false;
        }
        return Finish();
    }

  private:
    bool ReadSection(ThermalSection section, const char* keyword) {
        switch (section) {
            case ThermalSection::FileInfo:
                return input_.Require() && ParseThermalFileInfo(input_.c_str(), version_) == 1 &&
                       std::isfinite(version_);
            case ThermalSection::Title:
                return ReadTitleSection(input_, p_.project);
            case ThermalSection::Analysis:
                return ReadAnalysis();
            case ThermalSection::Converge:
                return ReadConvergence();
            case ThermalSection::Time:
                return ReadTimeSteps(keyword);
            case ThermalSection::Material:
                return ReadMaterials(keyword);
            case ThermalSection::KFunction:
                return ReadFunctions(keyword, kThermalConductivityFunction);
            case ThermalSection::SFunction:
                return ReadFunctions(keyword, kThermalUnfrozenWaterFunction);
            case ThermalSection::BFunction:
                return ReadFunctions(keyword, kThermalBoundaryFunction);
            case ThermalSection::MFunction:
                return ReadFunctions(keyword, kThermalModifierFunction);
            case ThermalSection::Node:
                return ReadNodes(keyword);
            case ThermalSection::Element:
                return ReadElements(keyword);
            case ThermalSection::Pole:
                return ReadPole(keyword);
            case ThermalSection::Flux:
                return ReadFluxSections(keyword);
            case ThermalSection::QBoundary:
                return ReadEdgeBoundaries(keyword);
            case ThermalSection::MaterialColour:
                return ReadMaterialColours(keyword);
        }
        return true;
    }

    bool ReadAnalysis() {
        if (!input_.Require()) return false;
        ThermalAnalysisRow row;
        row.latentHeat = s_.latentHeatOfWater;
        row.phaseChangeTemperature = s_.phaseChangeTemperature;
        // A missing sort direction is 0; no setting of the program is another kind or view (the solver would
        // run nothing and report success, or a save would turn a damaged view into Plan).
        if (ParseThermalAnalysis(input_.c_str(), row) < 5 || (row.kind != 1 && row.kind != 2) ||
            !InRange(row.view, 1, 3))
            return false;
        if (!AllFinite({row.latentHeat, row.phaseChangeTemperature})) return false;
        s_.analysisKind = row.kind == 1 ? kThermalSteadyState : kThermalTransient;
        s_.analysisView = row.view == 1   ? kThermalViewTwoDimensional
                          : row.view == 2 ? kThermalViewAxisymmetric
                                          : kThermalViewPlan;
        s_.latentHeatOfWater = row.latentHeat;
        s_.phaseChangeTemperature = row.phaseChangeTemperature;
        s_.sortDirection = row.sortDirection != 0 ? 1 : 0;
        return true;
    }

    bool ReadConvergence() {
        ThermalConvergeRow row;
        if (!input_.Require() || ParseThermalConverge(input_.c_str(), row) != 3 ||
            !AllFinite({row.tolerancePercent}))
            return false;
        s_.convergence = {row.maxIterations, row.tolerancePercent, row.gaussRegions};
        return true;
    }

    bool ReadTimeSteps(const char* keyword) {
        TimeStepGeneration& g = s_.timeStepGeneration;
        ThermalTimeLine head{
            0,           g.startingTime,  g.initialIncrement, g.maxIncrement, g.expansionFactor,
            g.stepCount, g.startSavingAt, g.saveMultiplesOf};
        ParseThermalTimeLine(keyword, head);
        if (!InRange(head.count, 0, kMaxMeshFileRecords) ||
            !AllFinite({head.startTime, head.initialIncrement, head.maxIncrement, head.expansionFactor}))
            return false;
        g = {head.startTime, head.initialIncrement, head.maxIncrement,   head.expansionFactor,
             head.stepCount, head.startSavingAt,    head.saveMultiplesOf};
        std::vector<TimeStepRecord>& steps = MeshOf(p_.tables).timeSteps;
        StartTable(steps, head.count);
        for (long long i = 0; i < head.count; ++i) {
            ThermalTimeRow row;
            row.save = 1;  // a row without its flag is saved
            if (!input_.Require() || ParseThermalTimeRow(input_.c_str(), row) < 3 || row.step != i + 1 ||
                !AllFinite({row.increment, row.elapsedTime}))
                return false;
            steps.push_back({row.increment, row.elapsedTime, row.save == 1 ? 1 : 0});
        }
        return true;
    }

    bool ReadMaterials(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kThermalMaxByteSlots)) return false;
        std::vector<ThermalMaterial>& slots = part_.materials.Slots();
        StartTable(slots, count);
        sawMaterials_ = true;
        int last = 0;
        while (count > 0) {
            ThermalMaterialRow row;
            if (!input_.Require() || ParseThermalMaterial(input_.c_str(), row) != 6 ||
                !InRange(row.number, last + 1, count) ||
                !InRange(row.conductivityFunction, 0, kThermalMaxByteSlots) ||
                !InRange(row.unfrozenFunction, 0, kThermalMaxByteSlots) ||
                !AllFinite({row.frozenHeatCapacity, row.unfrozenHeatCapacity, row.waterContent}))
                return false;
            ThermalMaterial m = NewThermalMaterial(row.number);
            m.conductivityFunction = static_cast<std::uint8_t>(row.conductivityFunction);
            m.unfrozenWaterFunction = static_cast<std::uint8_t>(row.unfrozenFunction);
            m.frozenHeatCapacity = row.frozenHeatCapacity;
            m.unfrozenHeatCapacity = row.unfrozenHeatCapacity;
            m.waterContent = row.waterContent;
            SlotFor(slots, row.number) = m;
            last = row.number;
            if (row.number == count) break;
        }
        return true;
    }

    bool ReadFunctions(const char* keyword, int kind) {
        long long count = 0;
        ProblemTable<FunctionRecord>& table = p_.tables.functions[kind - 1];
        if (!ScanKeywordCount(keyword, count) ||
            !InRange(count, 0, std::min(table.MaxSlots(), kThermalMaxByteSlots)))
            return false;
        return ReadThermalFunctionSection(file_, line_, kind, table, static_cast<int>(count), version_) == 1;
    }

    bool ReadNodes(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxMeshFileRecords)) return false;
        std::vector<NodeRecord>& slots = MeshOf(p_.tables).nodes.Slots();
        StartTable(slots, count);
        sawNodes_ = true;
        long long recordsRead = 0;
        int last = 0;
        // Every field of a row is read, or the row refuses the file: a boundary code of letters would drop
        // the node's boundary, a number of letters the node. A row numbered 0 (a free slot) is passed over
        // only when it is a whole row. The rows stand in the order written: one doubled or moved ends here.
        const int rowFields = version_ >= kThermalInitialConditionsSince ? 9 : 7;
        while (count > 0) {
            if (!input_.Require()) return false;
            ThermalNodeRow row;
            if (ParseThermalNode(input_.c_str(), version_, row) != rowFields) return false;
            if (row.number == 0) continue;
            if (!InRange(row.number, last + 1, count) ||
                !RecordNumberFitsRecordsRead(row.number, ++recordsRead) ||
                !InRange(row.boundaryType, 0, kThermalLargestBoundaryType) ||
                !InRange(row.initialType, 0, kThermalLargestInitialType) ||
                !AllFinite({row.x, row.y, row.boundaryValue, row.initialValue}))
                return false;
            NodeRecord n;
            n.number = row.number;
            n.x = row.x;
            n.y = row.y;
            ScalarNodeFields& fields = ScalarFields(n);
            fields.boundaryValue = row.boundaryValue;
            fields.boundaryType = static_cast<std::uint8_t>(row.boundaryType);
            fields.boundaryFunction = static_cast<std::uint8_t>(row.boundaryFunction);
            fields.modifierFunction = static_cast<std::uint8_t>(row.modifierFunction);
            InitialConditionType(n) = static_cast<std::uint8_t>(row.initialType);
            InitialTemperature(n) = row.initialValue;
            SlotFor(slots, row.number) = n;
            last = row.number;
            if (row.number == count) break;
        }
        return true;
    }

    bool ReadElements(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxMeshFileRecords)) return false;
        std::vector<ElementRecord>& slots = MeshOf(p_.tables).elements.Slots();
        StartTable(slots, count);
        long long recordsRead = 0;
        int last = 0;
        while (count > 0) {
            if (!input_.Require()) return false;
            ThermalElementRow row;
            // The infinity values may be missing; everything before them is read, as for the nodes.
            if (ParseThermalElement(input_.c_str(), row) < 12) return false;
            if (row.number == 0) continue;
            if (!InRange(row.number, last + 1, count) ||
                !RecordNumberFitsRecordsRead(row.number, ++recordsRead) ||
                !InRange(row.material, 0, sawMaterials_ ? part_.materials.Count() : kThermalMaxByteSlots) ||
                !InRange(row.integrationOrder, 0, 255) || !InRange(row.xInfinity, -1, 1) ||
                !InRange(row.yInfinity, -1, 1) || !AllFinite({row.thickness}) ||
                !NodesInRange(row.nodes, sawNodes_ ? MeshOf(p_.tables).nodes.Count() : kMaxMeshFileRecords))
                return false;
            ElementRecord e;
            e.number = row.number;
            std::copy(std::begin(row.nodes), std::end(row.nodes), e.nodes);
            e.material = static_cast<std::uint8_t>(row.material);
            e.integrationOrder = static_cast<std::uint8_t>(row.integrationOrder);
            e.thickness = row.thickness;
            e.xInfinity = static_cast<std::int8_t>(row.xInfinity);
            e.yInfinity = static_cast<std::int8_t>(row.yInfinity);
            SlotFor(slots, row.number) = e;
            last = row.number;
            if (row.number == count) break;
        }
        int infinite = 0;
        for (const ElementRecord& e : slots)
            infinite += e.number != 0 && (e.xInfinity != 0 || e.yInfinity != 0);
        s_.infiniteElementCount = infinite;
        return true;
    }

    bool ReadPole(const char* keyword) { return ReadPoleSection(input_, keyword, s_.pole.x, s_.pole.y); }

    bool ReadFluxSections(const char* keyword) {
        return vh::definecore::ReadFluxSections(input_, keyword, MeshOf(p_.tables).fluxSections);
    }

    // The rows are applied once the whole file is in, to the sides of the elements it finally holds:
    // sections in another order read the same.
    bool ReadEdgeBoundaries(const char* keyword) { return ReadEdgeBoundaryRows(input_, keyword, edgeRows_); }

    bool ReadMaterialColours(const char* keyword) {
        return ReadMaterialColourSection(input_, keyword, kThermalMaxByteSlots, part_.materials);
    }

    // Sections in an unusual order may have replaced a table after the records that refer to it.
    bool CrossReferencesHold() const { return ElementReferencesHold(p_, part_.materials.Count()); }

    // Files before version 3 kept the boundary type with the boundary function only.
    void TakeTypesFromBoundaryFunctions() {
        const ProblemTable<FunctionRecord>& functions = p_.tables.functions[kThermalBoundaryFunction - 1];
        for (NodeRecord& n : MeshOf(p_.tables).nodes.Slots()) {
            if (n.number == 0) continue;
            ScalarNodeFields& fields = ScalarFields(n);
            const FunctionRecord* function = functions.Find(fields.boundaryFunction);
            if (function == nullptr) continue;
            fields.boundaryType = function->boundaryType;
            if (fields.boundaryType == kThermalTemperatureBoundary) fields.modifierFunction = 0;
        }
    }

    bool HasAnyFunction() const {
        for (const ProblemTable<FunctionRecord>& table : p_.tables.functions) {
            for (const FunctionRecord& f : table.Slots()) {
                if (f.number != 0) return true;
            }
        }
        return false;
    }

    // A file cut off anywhere, inside a line too, is refused: its problem would be saved over the file
    // without what it lost. A file without edge boundaries is not cut off for that: their section comes
    // before the colours, and the nodes' q boundaries are handed to the sides below.
    bool Finish() {
        ThermalSectionsSeen required = seen_;
        required.Note(ThermalSection::QBoundary);
        if (!input_.LastLineEnded() || !required.Complete(version_) || !CrossReferencesHold()) return false;
        if (version_ < kThermalDescriptionsSince) TakeTypesFromBoundaryFunctions();
        const bool sawEdgeBoundaries = seen_.Saw(ThermalSection::QBoundary);
        if (BuildThermalEdgeList(p_, true, !sawEdgeBoundaries, false) < 0) return false;
        if (sawEdgeBoundaries) ApplyEdgeBoundaryRows(edgeRows_, MeshOf(p_.tables).edges);
        if (version_ < kThermalDescriptionsSince && HasAnyFunction())
            ShowInformation(kThermalEarlierFunctionsMessage);
        if (version_ < kThermalInitialConditionsSince) ShowInformation(kThermalEarlierNumberingMessage);
        return true;
    }

    FileReader& file_;
    std::string& line_;
    DataFileInput input_;
    ProblemState& p_;
    ThermalTables& part_;
    ThermalSettings& s_;
    float version_ = kThermalDataFileVersion;
    ThermalSectionsSeen seen_;
    std::vector<ThermalEdgeBoundaryRow> edgeRows_;
    // Sections come in any order: an element is held to the tables read before it here, to the others once
    // the whole file is in.
    bool sawNodes_ = false;
    bool anySection_ = false;
    bool otherSection_ = false;  // in a section the program does not read
    bool sawMaterials_ = false;
};

}  // namespace

int ReadThermalDataFile(FileReader& file, std::string& line, ProblemState& problem) {
    try {
        // Read into a copy, so that a refused file leaves the problem as it was.
        ProblemState read = problem;
        if (!ThermalDataReader(file, line, read).Read()) return 0;
        problem = std::move(read);
        return 1;
    } catch (const std::bad_alloc&) {
        vh::framework::ReportNotEnoughMemory();
        return 0;
    }
}

}  // namespace vh::thermal
