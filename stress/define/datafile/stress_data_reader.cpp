#include "stress/define/datafile/stress_data_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <new>
#include <optional>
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
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "stress/define/datafile/stress_function_section.h"
#include "stress/define/problem/stress_edge_list.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_material_consistency.h"
#include "stress/define/problem/stress_tables.h"
#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_data_reader.h"

using namespace vh::definecore;
using vh::framework::DataFileInput;
using vh::framework::FileReader;
using vh::framework::InRange;
using vh::framework::kMaxMeshFileRecords;
using vh::framework::ProblemTable;
using vh::framework::RecordNumberFitsRecordsRead;
using vh::framework::ScanKeywordCount;
using vh::framework::SlotFor;
using vh::framework::StartTable;
using vh::framework::TrimLeadingBlanks;

namespace vh::stress {

namespace {

// Node condition types of files before version 4: 3 was a pressure on the sides, 4 a spring.
constexpr int kOldNodePressure = 3;
constexpr int kOldSpring = 4;
// A material parameter type of earlier files: an undrained analysis with effective parameters.
constexpr int kOldUndrainedEffective = 3;

using vh::framework::AllFinite;

void ShowWarning(int textId) {
    vh::MessageBeep();
    vh::ShowMessageBox(vh::framework::MessageOwner(), vh::LoadResString(textId),
                       vh::LoadResString(kStressProgramCaption), MB_OK | MB_ICONEXCLAMATION);
}

// The boundary kinds a side's two values take under its pressure type; 0 where the value takes no function.
int EdgeFunctionKind(int pressureType, int value) {
    switch (pressureType) {
        case kNormalTangentialStress:
            return value == 1 ? kEdgeNormalStress : kEdgeTangentialStress;
        case kXYStress:
            return value == 1 ? kEdgeXStress : kEdgeYStress;
        case kFluidPressure:
            return value == 1 ? kEdgeFluidElevation : 0;
        default:
            return 0;
    }
}

// What the DEFINE program takes of the rows the shared reader gives it: every table of the problem, files
// of earlier versions converted once the whole file is in. A row that names what the file has not given,
// or a value no setting holds, refuses the file at its line.
class StressDataReader : public StressDataSink {
  public:
    StressDataReader(FileReader& file, std::string& line, ProblemState& problem)
        : line_(line),
          input_(file, line, kStressDataFileLineChars),
          p_(problem),
          part_(StressPart(problem)),
          s_(part_.settings) {}

    bool Read() {
        vh::framework::DataFileInputLines lines(input_);
        // The DEFINE program takes every version, the LOAD section of the earliest too, and its sections
        // in any order; a row numbered 0 is passed over.
        if (!ReadStressData(lines, *this, StressDataReadRules{}, version_).Ok()) return false;
        return Finish();
    }

  private:
    bool Current() const { return version_ >= kStressCurrentCodesSince; }

    bool FileVersion(float version) override {
        version_ = version;
        return true;
    }

    bool Title(const std::string (&lines)[4]) override {
        TakeTitleSection(lines, p_.project);
        return true;
    }

    bool Analysis(const StressAnalysisRow& read, int count) override {
        StressAnalysisRow row = read;
        if (count < 3) row.unitWeightOfWater = s_.analysis.unitWeightOfWater;
        // A type or view no setting of the program holds is a damaged file, not a choice to guess at.
        if (count < (Current() ? 6 : 3) || !InRange(row.type, kLoadDeformationCode, kConsolidationCode) ||
            !InRange(row.view, 1, 2))
            return false;
        StressAnalysisSettings& a = s_.analysis;
        switch (row.type) {
            case kLoadDeformationCode:
                a.type = kLoadDeformationAnalysis;
                break;
            case kInsituCode:
                a.type = kInsituAnalysis;
                break;
            case kVolumeChangeCode:
                a.type = kConsolidationAnalysis;
                volumeChange_ = true;
                break;
            default:
                a.type = Current() ? kConsolidationAnalysis : kLoadDeformationAnalysis;
                break;
        }
        a.view = row.view == 1 ? kStressViewTwoDimensional : kStressViewAxisymmetric;
        a.unitWeightOfWater = row.unitWeightOfWater;
        a.reserved = kStressReservedCode;
        a.sortDirection = row.sortDirection != 0 ? 1 : 0;
        a.adjustFill = Current()
                           ? (row.adjustFill != 0 ? 1 : 0)
                           : (version_ >= kStressDescriptionsSince && a.type == kLoadDeformationAnalysis);
        firstElevation_ = row.firstElevation;
        secondElevation_ = row.secondElevation;
        return true;
    }

    bool Converge(long long code, const StressConvergeRow& row, int read) override {
        if (read < 2) return false;
        StressConvergenceSettings& c = s_.convergence;
        c.displacementTest = code != kUnbalancedLoadNormOnly ? 1 : 0;
        c.unbalancedLoadTest = code == kUnbalancedLoadNormOnly || code == kBothNorms ? 1 : 0;
        c.maxIterations = row.maxIterations;
        c.displacementTolerance = row.displacementTolerance;
        // A row without the unbalanced-load tolerance has 1.
        c.unbalancedLoadTolerance = read >= 3 ? row.unbalancedLoadTolerance : 1.0f;
        return true;
    }

    // Earlier files gave a count of load steps, each of increment 1 ending at its own number.
    bool LoadLine(const StressLoadLine& head, int) override {
        const long long count = std::max(head.count, 1LL);
        s_.timeStepGeneration = TimeStepGeneration{};
        s_.timeStepGeneration.stepCount = static_cast<std::int32_t>(count);
        StartTable(MeshOf(p_.tables).timeSteps, count);
        return true;
    }
    bool LoadStep(long long step, std::int32_t save) override {
        MeshOf(p_.tables).timeSteps.push_back({1.0f, static_cast<float>(step), save == 1 ? 1 : 0});
        return true;
    }

    bool TimeLine(const StressTimeLine& head) override {
        TimeStepGeneration& g = s_.timeStepGeneration;
        // Values the line lacks keep what the program had.
        StressTimeLine line{
            0,           g.startingTime,  g.initialIncrement, g.maxIncrement, g.expansionFactor,
            g.stepCount, g.startSavingAt, g.saveMultiplesOf};
        const int read = ParseStressTimeLine(line_.c_str(), line);
        if (read < 1 ||
            !AllFinite({line.startTime, line.initialIncrement, line.maxIncrement, line.expansionFactor}))
            return false;
        g = {line.startTime, line.initialIncrement, line.maxIncrement,   line.expansionFactor,
             line.stepCount, line.startSavingAt,    line.saveMultiplesOf};
        StartTable(MeshOf(p_.tables).timeSteps, head.count);
        return true;
    }
    bool TimeRow(const StressTimeRow& row) override {
        MeshOf(p_.tables).timeSteps.push_back({row.increment, row.elapsedTime, row.save == 1 ? 1 : 0});
        return true;
    }

    // A function number a record gives: none, or a function of the table when the file has given it.
    bool NamesFunction(int kind, int number) const {
        if (number == 0) return true;
        if (!InRange(number, 1, kStressMaxByteSlots)) return false;
        return !seen_.Saw(kStressFunctionSections[kind - 1]) || p_.tables.functions[kind - 1].InUse(number);
    }

    bool Materials(long long count) override {
        seen_.Note(StressSection::Material);
        StartTable(part_.materials.Slots(), count);
        materialLines_.clear();
        return true;
    }
    // An earlier file's codes as the program holds them now.
    StressMaterialRow WithCurrentCodes(const StressMaterialRow& read) const {
        StressMaterialRow row = read;
        if (!Current()) {
            // The H-Modulus column held another function, which no analysis now uses.
            row.hFunction = 0;
            row.parameterType =
                row.parameterType == kOldUndrainedEffective || row.parameterType == kTotalParameters
                    ? kTotalParameters
                    : kEffectiveParameters;
        }
        return row;
    }

    bool MaterialHead(const StressMaterialRow& read) override {
        const StressMaterialRow row = WithCurrentCodes(read);
        if (!InRange(row.model, kNoModel, kLargestModel)) return false;
        if (!InRange(row.parameterType, kEffectiveParameters, kTotalParameters) ||
            !NamesFunction(kBCoefficientFunction, row.bFunction) ||
            !NamesFunction(kACoefficientFunction, row.aFunction) ||
            !NamesFunction(kHModulusFunction, row.hFunction))
            return false;
        // The functions come after the materials: the row is held to them once they are in.
        materialLines_.push_back(line_);
        return true;
    }
    bool Material(const StressMaterialRow& read) override {
        if (!Current() && read.parameterType == kOldUndrainedEffective) undrainedEffective_ = true;
        const StressMaterialRow row = WithCurrentCodes(read);
        StressMaterial m = NewStressMaterial(row.number);
        m.model = static_cast<std::uint8_t>(row.model);
        m.parameterType = static_cast<std::uint8_t>(row.parameterType);
        m.bFunction = static_cast<std::uint8_t>(row.bFunction);
        m.aFunction = static_cast<std::uint8_t>(row.aFunction);
        m.hFunction = static_cast<std::uint8_t>(row.hFunction);
        m.verticalUnitLoad = row.verticalUnitLoad;
        m.ko = row.ko;
        m.horizontalUnitLoad = row.horizontalUnitLoad;
        std::copy(std::begin(row.parameters), std::end(row.parameters), m.parameters);
        // Earlier elastic-plastic materials had no dilation angle of their own: it was the friction angle.
        if (version_ < kStressDilationSince && m.model == kElasticPlastic) m.parameters[5] = m.parameters[3];
        SlotFor(part_.materials.Slots(), row.number) = m;
        return true;
    }

    bool Functions(int kind, long long count) override {
        seen_.Note(kStressFunctionSections[kind - 1]);
        function_.emplace(kind, p_.tables.functions[kind - 1], version_);
        return function_->Start(count);
    }
    bool FunctionHeader(int, const StressFunctionHeader& header) override {
        return function_->Header(header);
    }
    bool FunctionDescription(int, const std::string& text) override {
        function_->Description(text);
        return true;
    }
    bool FunctionPoint(int, float x, float y) override { return function_->Point(x, y); }
    bool FunctionEnd(int) override {
        function_->End();
        return true;
    }

    // A node direction's function: none, or a boundary function of the file, and from version 4 on one of
    // the direction's kinds (X 1, 3, 5; Y 2, 4, 6).
    bool NodeFunctionFits(int number, bool inX) const {
        if (number == 0 || !seen_.Saw(StressSection::BFunction)) return true;
        const FunctionRecord* f = p_.tables.functions[kBoundaryFunction - 1].Find(number);
        if (f == nullptr) return false;
        return !Current() || (inX ? IsXBoundaryKind(f->boundaryType) : IsYBoundaryKind(f->boundaryType));
    }

    bool Nodes(long long count) override {
        seen_.Note(StressSection::Node);
        StartTable(MeshOf(p_.tables).nodes.Slots(), count);
        return true;
    }
    bool Node(const StressNodeRow& row, const char*) override {
        const int largestType = Current() ? kLargestNodeCondition : kOldSpring;
        if (row.xType > largestType || row.yType > largestType || !NodeFunctionFits(row.xFunction, true) ||
            !NodeFunctionFits(row.yFunction, false))
            return false;
        NodeRecord n;
        n.number = row.number;
        n.x = row.x;
        n.y = row.y;
        StressNodeFields& f = Stress(n);
        f.xAction = row.xAction;
        f.yAction = row.yAction;
        f.xType = static_cast<std::uint8_t>(row.xType);
        f.yType = static_cast<std::uint8_t>(row.yType);
        f.xFunction = static_cast<std::uint8_t>(row.xFunction);
        f.yFunction = static_cast<std::uint8_t>(row.yFunction);
        f.fixedRotation = static_cast<std::uint8_t>(row.fixedRotation);
        SlotFor(MeshOf(p_.tables).nodes.Slots(), row.number) = n;
        return true;
    }

    // An element's nodes: corners 1 to 3 name nodes, corner 4 and the mid-side nodes a node or none.
    static bool NodesFit(const std::int32_t (&nodes)[8], long long nodeCount) {
        for (int k = 0; k < kElementNodeSlots; ++k) {
            if (!InRange(nodes[k], k < 3 ? 1 : 0, nodeCount)) return false;
        }
        return true;
    }

    bool Elements(long long count) override {
        seen_.Note(StressSection::Element);
        StartTable(MeshOf(p_.tables).elements.Slots(), count);
        s_.infiniteElementCount = 0;
        return true;
    }
    bool Element(const StressElementRow& row, int) override {
        const long long nodeCount =
            seen_.Saw(StressSection::Node) ? MeshOf(p_.tables).nodes.Count() : kMaxMeshFileRecords;
        const long long materialCount =
            seen_.Saw(StressSection::Material) ? part_.materials.Count() : kStressMaxByteSlots;
        if (!NodesFit(row.nodes, nodeCount) || !InRange(row.material, 0, materialCount)) return false;
        ElementRecord e;
        e.number = row.number;
        std::copy(std::begin(row.nodes), std::end(row.nodes), e.nodes);
        e.material = static_cast<std::uint8_t>(row.material);
        e.integrationOrder = static_cast<std::uint8_t>(row.integrationOrder);
        e.thickness = row.thickness;
        e.xInfinity = static_cast<std::int8_t>(row.xInfinity);
        e.yInfinity = static_cast<std::int8_t>(row.yInfinity);
        Stress(e).fillStep = row.fillStep;
        SlotFor(MeshOf(p_.tables).elements.Slots(), row.number) = e;
        s_.infiniteElementCount += e.xInfinity != 0 || e.yInfinity != 0;
        return true;
    }

    bool Pole(long long flag, float x, float y) override {
        if (flag >= 1) {
            s_.pole.x = x;
            s_.pole.y = y;
        }
        return true;
    }

    bool WaterTables(long long count) override {
        StartTable(part_.waterTableLines.Slots(), count);
        return true;
    }
    bool WaterTable(const StressWaterTableRow& row) override {
        WaterTableLineRecord w;
        w.number = row.number;
        w.maxNegativePressureHead = row.maxNegativePressureHead;
        w.segments.reserve(static_cast<std::size_t>(std::min(row.segmentCount, 4096LL)));
        SlotFor(part_.waterTableLines.Slots(), row.number) = std::move(w);
        waterTableLine_ = row.number;
        return true;
    }
    bool WaterTableSegment(long long, const StressSegmentRow& s) override {
        SlotFor(part_.waterTableLines.Slots(), waterTableLine_).segments.push_back({s.x1, s.y1, s.x2, s.y2});
        return true;
    }

    // The side rows go to the sides once the whole file is in, the list built once from the elements the
    // file finally holds: sections in another order read the same.
    bool PressureRows(long long count) override {
        seen_.Note(StressSection::PressureBoundary);
        pressureRows_.clear();
        pressureRows_.reserve(static_cast<std::size_t>(std::min(count, 4096LL)));
        return true;
    }
    bool Pressure(const StressPressureRow& row) override {
        if (!InRange(row.pressureType, kNormalTangentialStress, kLargestPressureType) ||
            !EdgeFunctionFits(row.pressureType, 1, row.function1) ||
            !EdgeFunctionFits(row.pressureType, 2, row.function2))
            return false;
        pressureRows_.push_back(row);
        return true;
    }

    // A side value's function: none, or a boundary function of the file of the kind its pressure type
    // gives the value (the fluid's unit weight takes none).
    bool EdgeFunctionFits(int pressureType, int value, int number) const {
        if (number == 0) return true;
        const int kind = EdgeFunctionKind(pressureType, value);
        if (kind == 0 || !InRange(number, 1, kStressMaxByteSlots)) return false;
        if (!seen_.Saw(StressSection::BFunction)) return true;
        const FunctionRecord* f = p_.tables.functions[kBoundaryFunction - 1].Find(number);
        return f != nullptr && (!Current() || f->boundaryType == kind);
    }

    bool StructuralRows(long long count) override {
        structuralRows_.clear();
        structuralRows_.reserve(static_cast<std::size_t>(std::min(count, 4096LL)));
        return true;
    }
    bool Structural(const StressStructuralRow& row) override {
        if (row.structuralType != kStructuralElement) return false;
        structuralRows_.push_back(row);
        return true;
    }

    // MATLCOLOR of the materials read: a row for each, up to the last material (a count beyond them
    // matches none, one short of them leaves a material without its row); each in order (one passed over
    // has lost its row); a colour beyond a byte is refused rather than cut to one.
    bool Colours(long long count) override {
        lastColour_ = 0;
        return count == 0 || count == part_.materials.Count();
    }
    bool Colour(const StressColourRow& row) override {
        for (int skipped = lastColour_ + 1; skipped < row.number; ++skipped) {
            if (part_.materials.Slot(skipped).number != 0) return false;
        }
        if (!InRange(row.red, 0, 255) || !InRange(row.green, 0, 255) || !InRange(row.blue, 0, 255))
            return false;
        part_.materials.Slot(row.number).colour = StressColourWord(row);
        lastColour_ = row.number;
        return true;
    }
    // Sections in an unusual order may have replaced a table after the records that refer to it. What a
    // record names is in the file: a free slot there is a row the file lost.
    bool CrossReferencesHold() const {
        const ProblemTable<NodeRecord>& nodes = MeshOf(p_.tables).nodes;
        const int materialCount = part_.materials.Count();
        for (const ElementRecord& e : MeshOf(p_.tables).elements.Slots()) {
            if (e.number == 0) continue;
            if (!NodesFit(e.nodes, nodes.Count()) || e.material > materialCount) return false;
            for (const int node : e.nodes) {
                if (node > 0 && !nodes.InUse(node)) return false;
            }
        }
        const auto& functions = p_.tables.functions;
        const auto names = [&](int kind, int number) {
            return number == 0 || functions[kind - 1].InUse(number);
        };
        std::size_t read = 0;
        for (const StressMaterial& m : part_.materials.Slots()) {
            if (m.number == 0) continue;
            if (!names(kBCoefficientFunction, m.bFunction) || !names(kACoefficientFunction, m.aFunction) ||
                !names(kHModulusFunction, m.hFunction)) {
                if (read < materialLines_.size()) line_ = materialLines_[read];
                return false;
            }
            ++read;
        }
        for (const NodeRecord& n : nodes.Slots()) {
            if (n.number != 0 && (!NodeFunctionFits(Stress(n).xFunction, true) ||
                                  !NodeFunctionFits(Stress(n).yFunction, false)))
                return false;
        }
        for (const StressPressureRow& row : pressureRows_) {
            if (!EdgeFunctionFits(row.pressureType, 1, row.function1) ||
                !EdgeFunctionFits(row.pressureType, 2, row.function2))
                return false;
        }
        return true;
    }

    // Files before version 3 kept a node's condition type with its boundary function only. A spring
    // function gives an earlier file's spring type, so that the node pressures converted below are only
    // what the file had as pressures (none) and the spring comes out of the recoding as a spring.
    void TakeTypesFromBoundaryFunctions() {
        const ProblemTable<FunctionRecord>& functions = p_.tables.functions[kBoundaryFunction - 1];
        const auto take = [&](std::uint8_t& type, std::uint8_t& function, float& action, bool inX) {
            const FunctionRecord* f = functions.Find(function);
            const int kind = f != nullptr ? f->boundaryType : 0;
            if (inX ? IsXBoundaryKind(kind) : IsYBoundaryKind(kind)) {
                type = IsSpringBoundaryKind(kind) ? kOldSpring
                                                  : static_cast<std::uint8_t>(NodeTypeOfBoundaryKind(kind));
                return;
            }
            type = 0;
            function = 0;
            action = 0.0f;
        };
        for (NodeRecord& n : MeshOf(p_.tables).nodes.Slots()) {
            if (n.number == 0) continue;
            StressNodeFields& f = Stress(n);
            take(f.xType, f.xFunction, f.xAction, true);
            take(f.yType, f.yFunction, f.yAction, false);
        }
    }

    // Earlier node types: 1 displacement and 2 force stay, 3 (a pressure, by now on the sides) is cleared,
    // 4 (a spring) becomes 3.
    void ConvertOldStressNodeBoundaryTypes() {
        const auto recode = [](std::uint8_t type) -> std::uint8_t {
            return type == kOldNodePressure ? 0 : type == kOldSpring ? kSpringCondition : type;
        };
        for (NodeRecord& n : MeshOf(p_.tables).nodes.Slots()) {
            if (n.number == 0) continue;
            StressNodeFields& f = Stress(n);
            f.xType = recode(f.xType);
            f.yType = recode(f.yType);
        }
    }

    // An earlier in-situ problem gave its water table as two elevations: it becomes one line across the
    // mesh at the first, with the second above it as the maximum negative pressure head.
    void ConvertOldInsituWaterTable(float first, float second) {
        float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
        for (const NodeRecord& n : MeshOf(p_.tables).nodes.Slots()) {
            if (n.number == 0) continue;
            low = std::min(low, n.x);
            high = std::max(high, n.x);
        }
        if (low > high) return;
        std::vector<WaterTableLineRecord>& lines = part_.waterTableLines.Slots();
        WaterTableLineRecord line;
        line.number = 1;
        line.maxNegativePressureHead = second - first;
        line.segments = {{low, first, high, first}};
        SlotFor(lines, 1) = std::move(line);
    }

    void ApplySideRows() {
        std::vector<EdgeRecord>& edges = MeshOf(p_.tables).edges;
        const auto find = [&](int a, int b) -> EdgeRecord* {
            int position = 0;
            if (!vh::framework::FindEdgeByNodes(a, b, edges.data(), static_cast<int>(edges.size()), position))
                return nullptr;
            return &edges[static_cast<std::size_t>(position)];
        };
        for (const StressPressureRow& row : pressureRows_) {
            if (EdgeRecord* e = find(row.node1, row.node2)) {
                StressEdgeFields& f = Stress(*e);
                f.pressureType = static_cast<std::uint8_t>(row.pressureType);
                f.action1 = row.action1;
                f.function1 = static_cast<std::uint8_t>(row.function1);
                f.action2 = row.action2;
                f.function2 = static_cast<std::uint8_t>(row.function2);
            }
        }
        for (const StressStructuralRow& row : structuralRows_) {
            if (EdgeRecord* e = find(row.node1, row.node2)) {
                StressEdgeFields& f = Stress(*e);
                f.structuralType = static_cast<std::uint8_t>(row.structuralType);
                f.modulus = row.modulus;
                f.inertia = row.inertia;
                f.area = row.area;
            }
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

    // The file is whole (the shared reader refuses one cut off anywhere, inside a line too, whose problem
    // would be saved over the file without what it lost): what its records name is held, and an earlier
    // version converted.
    bool Finish() {
        if (!CrossReferencesHold()) return false;
        if (version_ < kStressDescriptionsSince) TakeTypesFromBoundaryFunctions();
        // The list is built once, from the elements the file holds: a file of an earlier version without
        // pressure rows had its pressures on the nodes, which move onto the sides.
        const bool sawPressures = seen_.Saw(StressSection::PressureBoundary);
        if (BuildStressEdgeList(p_, true, !sawPressures && !Current()) < 0) return false;
        ApplySideRows();
        if (version_ < kStressDescriptionsSince && HasAnyFunction())
            ShowWarning(kStressEarlierFunctionsMessage);
        if (volumeChange_) ShowWarning(kStressVolumeChangeMessage);
        if (!Current()) {
            ConvertOldStressNodeBoundaryTypes();
            if (s_.analysis.type == kInsituAnalysis)
                ConvertOldInsituWaterTable(firstElevation_, secondElevation_);
            bool modelCleared = false;
            CheckMaterialsForAnalysisTypeAndReport(part_, modelCleared);
            ShowWarning(kStressEarlierNumberingMessage);
        }
        if (undrainedEffective_) ShowWarning(kStressUndrainedEffectiveMessage);
        return true;
    }

    std::string& line_;
    DataFileInput input_;
    ProblemState& p_;
    StressTables& part_;
    StressSettings& s_;
    // A file is of the earliest layout until FILEINFO says otherwise; the read gives an empty file the
    // program's version.
    float version_ = kStressVersionWithoutFileInfo;
    StressSectionsSeen seen_;
    std::vector<StressPressureRow> pressureRows_;
    std::vector<StressStructuralRow> structuralRows_;
    std::vector<std::string> materialLines_;  // the first line of each material read, in order
    float firstElevation_ = 0.0f;
    float secondElevation_ = 0.0f;
    std::optional<StressFunctionTable> function_;
    int waterTableLine_ = 0;
    int lastColour_ = 0;
    bool volumeChange_ = false;
    bool undrainedEffective_ = false;
};

}  // namespace

int ReadStressDataFile(FileReader& file, std::string& line, ProblemState& problem) {
    try {
        // Read into a copy, so that a refused file leaves the problem as it was.
        ProblemState read = problem;
        if (!StressDataReader(file, line, read).Read()) return 0;
        problem = std::move(read);
        return 1;
    } catch (const std::bad_alloc&) {
        vh::framework::ReportNotEnoughMemory();
        return 0;
    }
}

}  // namespace vh::stress
