#include "stress/define/datafile/stress_data_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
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
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "stress/define/datafile/stress_function_section.h"
#include "stress/define/problem/stress_edge_list.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_material_consistency.h"
#include "stress/define/problem/stress_tables.h"
#include "stress/files/stress_data_layout.h"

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

bool IsIntegrationOrder(int order) {
    return order == 1 || order == 3 || order == 4 || order == 9;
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

class StressDataReader {
  public:
    StressDataReader(FileReader& file, std::string& line, ProblemState& problem)
        : file_(file),
          line_(line),
          input_(file, line, kStressDataFileLineChars),
          p_(problem),
          part_(StressPart(problem)),
          s_(part_.settings) {}

    bool Read() {
        bool firstLine = true;
        for (;;) {
            const int result = input_.Next();
            if (result < 0) return false;
            if (result == 0) break;
            // A file is old until FILEINFO says otherwise; an empty file keeps the program's version, and
            // lacking every section it is refused below.
            if (firstLine) version_ = kStressVersionWithoutFileInfo;
            firstLine = false;
            const std::string text(TrimLeadingBlanks(line_));
            StressSection section;
            if (!FindStressSection(text, section)) {
                // A section ends at the row numbered with its count: a row after it came early, and the
                // rows behind it would be passed over as lines no section knows. Other lines (a section of
                // another program's) are passed over.
                if (afterSection_ && StressLineStartsRow(text)) return false;
                afterSection_ = false;
                continue;
            }
            seen_.Note(section);
            if (!ReadSection(section, text.c_str())) return false;
            afterSection_ = true;
        }
        return Finish();
    }

  private:
    bool ReadSection(StressSection section, const char* keyword) {
        switch (section) {
            case StressSection::FileInfo:
                return input_.Require() && ParseStressFileInfo(input_.c_str(), version_) == 1 &&
                       std::isfinite(version_) && version_ > 0.0f;
            case StressSection::Title:
                return ReadTitleSection(input_, p_.project);
            case StressSection::Analysis:
                return ReadAnalysis();
            case StressSection::Converge:
                return ReadConvergence(keyword);
            case StressSection::Load:
                return ReadLoadSteps();
            case StressSection::Time:
                return ReadTimeSteps(keyword);
            case StressSection::Material:
                return ReadMaterials(keyword);
            case StressSection::BCFunction:
                return ReadFunctions(keyword, kBCoefficientFunction);
            case StressSection::ACFunction:
                return ReadFunctions(keyword, kACoefficientFunction);
            case StressSection::HFunction:
                return ReadFunctions(keyword, kHModulusFunction);
            case StressSection::BFunction:
                return ReadFunctions(keyword, kBoundaryFunction);
            case StressSection::Node:
                return ReadNodes(keyword);
            case StressSection::Element:
                return ReadElements(keyword);
            case StressSection::Pole:
                return ReadPole(keyword);
            case StressSection::WaterTable:
                return ReadWaterTable(keyword);
            case StressSection::PressureBoundary:
                return ReadPressureRows(keyword);
            case StressSection::Structural:
                return ReadStructuralRows(keyword);
            case StressSection::MaterialColour:
                return ReadMaterialColours(keyword);
        }
        return true;
    }

    bool Current() const { return version_ >= kStressCurrentCodesSince; }

    bool ReadAnalysis() {
        if (!input_.Require()) return false;
        StressAnalysisRow row;
        row.unitWeightOfWater = s_.analysis.unitWeightOfWater;
        const int read = ParseStressAnalysis(input_.c_str(), version_, row);
        // A type or view no setting of the program holds is a damaged file, not a choice to guess at.
        if (read < (Current() ? 6 : 3) || !InRange(row.type, kLoadDeformationCode, kConsolidationCode) ||
            !InRange(row.view, 1, 2) ||
            !AllFinite({row.unitWeightOfWater, row.firstElevation, row.secondElevation}))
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

    bool ReadConvergence(const char* keyword) {
        long long code = -1;
        ScanKeywordCount(keyword, code);
        StressConvergenceSettings& c = s_.convergence;
        c.displacementTest = code != kUnbalancedLoadNormOnly ? 1 : 0;
        c.unbalancedLoadTest = code == kUnbalancedLoadNormOnly || code == kBothNorms ? 1 : 0;
        StressConvergeRow row;
        row.unbalancedLoadTolerance = 1.0f;
        if (!input_.Require() || ParseStressConverge(input_.c_str(), row) < 2 || row.maxIterations < 0 ||
            !AllFinite({row.displacementTolerance, row.unbalancedLoadTolerance}))
            return false;
        c.maxIterations = row.maxIterations;
        c.displacementTolerance = row.displacementTolerance;
        c.unbalancedLoadTolerance = row.unbalancedLoadTolerance;
        return true;
    }

    // Earlier files gave a count of load steps, each of increment 1 ending at its own number.
    bool ReadLoadSteps() {
        StressLoadLine head;
        if (!input_.Require()) return false;
        const int read = ParseStressLoadLine(input_.c_str(), head);
        if (read < 1 || head.count > kMaxMeshFileRecords) return false;
        const long long count = std::max(head.count, 1LL);
        s_.timeStepGeneration = TimeStepGeneration{};
        s_.timeStepGeneration.stepCount = static_cast<std::int32_t>(count);
        std::vector<TimeStepRecord>& steps = MeshOf(p_.tables).timeSteps;
        StartTable(steps, count);
        for (long long i = 1; i <= count; ++i) {
            std::int32_t save = 1;
            if (read == 3) {
                std::int32_t step = 0;
                if (!input_.Require() || ParseStressLoadRow(input_.c_str(), step, save) != 2 || step != i)
                    return false;
            }
            steps.push_back({1.0f, static_cast<float>(i), save == 1 ? 1 : 0});
        }
        return true;
    }

    bool ReadTimeSteps(const char* keyword) {
        TimeStepGeneration& g = s_.timeStepGeneration;
        StressTimeLine head{
            0,           g.startingTime,  g.initialIncrement, g.maxIncrement, g.expansionFactor,
            g.stepCount, g.startSavingAt, g.saveMultiplesOf};
        if (ParseStressTimeLine(keyword, head) < 1 || !InRange(head.count, 0, kMaxMeshFileRecords) ||
            !AllFinite({head.startTime, head.initialIncrement, head.maxIncrement, head.expansionFactor}))
            return false;
        g = {head.startTime, head.initialIncrement, head.maxIncrement,   head.expansionFactor,
             head.stepCount, head.startSavingAt,    head.saveMultiplesOf};
        std::vector<TimeStepRecord>& steps = MeshOf(p_.tables).timeSteps;
        StartTable(steps, head.count);
        for (long long i = 1; i <= head.count; ++i) {
            StressTimeRow row;
            row.save = 1;  // a row without its flag is saved
            if (!input_.Require() || ParseStressTimeRow(input_.c_str(), row) < 3 || row.step != i ||
                !AllFinite({row.increment, row.elapsedTime}))
                return false;
            steps.push_back({row.increment, row.elapsedTime, row.save == 1 ? 1 : 0});
        }
        return true;
    }

    // A function number a record gives: none, or a function of the table when the file has given it.
    bool NamesFunction(int kind, int number) const {
        if (number == 0) return true;
        if (!InRange(number, 1, kStressMaxByteSlots)) return false;
        return !seen_.Saw(kStressFunctionSections[kind - 1]) || p_.tables.functions[kind - 1].InUse(number);
    }

    bool ReadMaterials(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kStressMaxByteSlots)) return false;
        std::vector<StressMaterial>& slots = part_.materials.Slots();
        StartTable(slots, count);
        materialLines_.clear();
        int last = 0;
        while (count > 0) {
            StressMaterialRow row;
            if (!input_.Require() || ParseStressMaterialHead(input_.c_str(), row) < 8 ||
                !InRange(row.number, last + 1, count) || !InRange(row.model, kNoModel, kLargestModel) ||
                !AllFinite({row.verticalUnitLoad, row.ko, row.horizontalUnitLoad}))
                return false;
            if (!Current()) {
                // The H-Modulus column held another function, which no analysis now uses.
                row.hFunction = 0;
                if (row.parameterType == kOldUndrainedEffective) undrainedEffective_ = true;
                row.parameterType =
                    row.parameterType == kOldUndrainedEffective || row.parameterType == kTotalParameters
                        ? kTotalParameters
                        : kEffectiveParameters;
            }
            if (!InRange(row.parameterType, kEffectiveParameters, kTotalParameters) ||
                !NamesFunction(kBCoefficientFunction, row.bFunction) ||
                !NamesFunction(kACoefficientFunction, row.aFunction) ||
                !NamesFunction(kHModulusFunction, row.hFunction))
                return false;
            // The functions come after the materials: the row is held to them once they are in.
            materialLines_.push_back(line_);
            if (!input_.Require() || ParseStressMaterialOddParameters(input_.c_str(), row) < 5 ||
                !input_.Require() || ParseStressMaterialEvenParameters(input_.c_str(), row) < 4 ||
                !std::all_of(std::begin(row.parameters), std::end(row.parameters),
                             [](float v) { return std::isfinite(v); }))
                return false;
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
            // Earlier elastic-plastic materials had no dilation angle of their own: it was the friction
            // angle.
            if (version_ < kStressDilationSince && m.model == kElasticPlastic)
                m.parameters[5] = m.parameters[3];
            SlotFor(slots, row.number) = m;
            last = row.number;
            if (row.number == count) break;
        }
        return true;
    }

    bool ReadFunctions(const char* keyword, int kind) {
        long long count = 0;
        ProblemTable<FunctionRecord>& table = p_.tables.functions[kind - 1];
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kStressMaxByteSlots)) return false;
        return ReadStressFunctionSection(file_, line_, kind, table, static_cast<int>(count), version_) == 1;
    }

    // A node direction's function: none, or a boundary function of the file, and from version 4 on one of
    // the direction's kinds (X 1, 3, 5; Y 2, 4, 6).
    bool NodeFunctionFits(int number, bool inX) const {
        if (number == 0 || !seen_.Saw(StressSection::BFunction)) return true;
        const FunctionRecord* f = p_.tables.functions[kBoundaryFunction - 1].Find(number);
        if (f == nullptr) return false;
        return !Current() || (inX ? IsXBoundaryKind(f->boundaryType) : IsYBoundaryKind(f->boundaryType));
    }

    bool ReadNodes(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxMeshFileRecords)) return false;
        std::vector<NodeRecord>& slots = MeshOf(p_.tables).nodes.Slots();
        StartTable(slots, count);
        long long recordsRead = 0;
        int last = 0;
        const int rowFields = Current() ? 10 : 9;
        const int largestType = Current() ? kLargestNodeCondition : kOldSpring;
        while (count > 0) {
            StressNodeRow row;
            // Every field of a row is read, the code by position and whole: a type of letters would drop the
            // node's condition, a function of three digits shift the digits after it into other fields.
            if (!input_.Require() || ParseStressNode(input_.c_str(), version_, row) != rowFields ||
                !StressNodeCodeIsWhole(input_.c_str(), version_))
                return false;
            if (row.number == 0) continue;
            if (!InRange(row.number, last + 1, count) ||
                !RecordNumberFitsRecordsRead(row.number, ++recordsRead) ||
                !InRange(row.xType, 0, largestType) || !InRange(row.yType, 0, largestType) ||
                !InRange(row.fixedRotation, 0, 1) || !NodeFunctionFits(row.xFunction, true) ||
                !NodeFunctionFits(row.yFunction, false) ||
                !AllFinite({row.x, row.y, row.xAction, row.yAction}))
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
            SlotFor(slots, row.number) = n;
            last = row.number;
            if (row.number == count) break;
        }
        return true;
    }

    // An element's nodes: corners 1 to 3 name nodes, corner 4 and the mid-side nodes a node or none.
    static bool NodesFit(const std::int32_t (&nodes)[8], long long nodeCount) {
        for (int k = 0; k < kElementNodeSlots; ++k) {
            if (!InRange(nodes[k], k < 3 ? 1 : 0, nodeCount)) return false;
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
        const long long nodeCount =
            seen_.Saw(StressSection::Node) ? MeshOf(p_.tables).nodes.Count() : kMaxMeshFileRecords;
        const long long materialCount =
            seen_.Saw(StressSection::Material) ? part_.materials.Count() : kStressMaxByteSlots;
        while (count > 0) {
            StressElementRow row;
            // Rows of earlier files lack the fill step, the earliest the infinity directions too; everything
            // a row of its version holds is read.
            if (!input_.Require() ||
                !StressElementRowComplete(ParseStressElement(input_.c_str(), row), version_))
                return false;
            if (row.number == 0) continue;
            if (!InRange(row.number, last + 1, count) ||
                !RecordNumberFitsRecordsRead(row.number, ++recordsRead) || !NodesFit(row.nodes, nodeCount) ||
                !InRange(row.material, 0, materialCount) || !IsIntegrationOrder(row.integrationOrder) ||
                !InRange(row.xInfinity, -1, 1) || !InRange(row.yInfinity, -1, 1) ||
                !AllFinite({row.thickness}))
                return false;
            ElementRecord e;
            e.number = row.number;
            std::copy(std::begin(row.nodes), std::end(row.nodes), e.nodes);
            e.material = static_cast<std::uint8_t>(row.material);
            e.integrationOrder = static_cast<std::uint8_t>(row.integrationOrder);
            e.thickness = row.thickness;
            e.xInfinity = static_cast<std::int8_t>(row.xInfinity);
            e.yInfinity = static_cast<std::int8_t>(row.yInfinity);
            Stress(e).fillStep = row.fillStep;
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

    bool ReadWaterTable(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxMeshFileRecords)) return false;
        std::vector<WaterTableLineRecord>& slots = part_.waterTableLines.Slots();
        StartTable(slots, count);
        long long recordsRead = 0;
        int last = 0;
        while (count > 0) {
            StressWaterTableRow row;
            if (!input_.Require() || ParseStressWaterTable(input_.c_str(), row) != 3 ||
                !InRange(row.number, last + 1, count) ||
                !RecordNumberFitsRecordsRead(row.number, ++recordsRead) ||
                !InRange(row.segmentCount, 0, kMaxMeshFileRecords) ||
                !AllFinite({row.maxNegativePressureHead}))
                return false;
            WaterTableLineRecord w;
            w.number = row.number;
            w.maxNegativePressureHead = row.maxNegativePressureHead;
            w.segments.reserve(static_cast<std::size_t>(std::min(row.segmentCount, 4096LL)));
            for (long long i = 0; i < row.segmentCount; ++i) {
                StressSegmentRow s;
                if (!input_.Require() || ParseStressSegment(input_.c_str(), version_, i + 1, s) != 4 ||
                    !AllFinite({s.x1, s.y1, s.x2, s.y2}))
                    return false;
                w.segments.push_back({s.x1, s.y1, s.x2, s.y2});
            }
            SlotFor(slots, row.number) = std::move(w);
            last = row.number;
            if (row.number == count) break;
        }
        return true;
    }

    // The side rows go to the sides once the whole file is in, the list built once from the elements the
    // file finally holds: sections in another order read the same.
    bool ReadPressureRows(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxMeshFileRecords)) return false;
        pressureRows_.clear();
        pressureRows_.reserve(static_cast<std::size_t>(std::min(count, 4096LL)));
        for (long long i = 0; i < count; ++i) {
            StressPressureRow row;
            if (!input_.Require() || ParseStressPressure(input_.c_str(), row) != 9 ||
                !InRange(row.pressureType, kNormalTangentialStress, kLargestPressureType) ||
                !EdgeFunctionFits(row.pressureType, 1, row.function1) ||
                !EdgeFunctionFits(row.pressureType, 2, row.function2) ||
                !AllFinite({row.action1, row.action2}))
                return false;
            pressureRows_.push_back(row);
        }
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

    bool ReadStructuralRows(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxMeshFileRecords)) return false;
        structuralRows_.clear();
        structuralRows_.reserve(static_cast<std::size_t>(std::min(count, 4096LL)));
        for (long long i = 0; i < count; ++i) {
            StressStructuralRow row;
            if (!input_.Require() || ParseStressStructural(input_.c_str(), row) != 8 ||
                row.structuralType != kStructuralElement || !AllFinite({row.modulus, row.inertia, row.area}))
                return false;
            structuralRows_.push_back(row);
        }
        return true;
    }

    bool ReadMaterialColours(const char* keyword) {
        // A colour beyond a byte is refused rather than cut to one.
        return ReadMaterialColourSection(input_, keyword, kStressMaxByteSlots, part_.materials,
                                         ColourComponents::RefusedOutOfRange);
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

    // A file cut off anywhere, inside a line too, is refused: its problem would be saved over the file
    // without what it lost.
    bool Finish() {
        if (!input_.LastLineEnded() || !seen_.Complete(version_) || !CrossReferencesHold()) return false;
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

    FileReader& file_;
    std::string& line_;
    DataFileInput input_;
    ProblemState& p_;
    StressTables& part_;
    StressSettings& s_;
    float version_ = kStressDataFileVersion;
    StressSectionsSeen seen_;
    std::vector<StressPressureRow> pressureRows_;
    std::vector<StressStructuralRow> structuralRows_;
    std::vector<std::string> materialLines_;  // the first line of each material read, in order
    float firstElevation_ = 0.0f;
    float secondElevation_ = 0.0f;
    bool afterSection_ = false;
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
