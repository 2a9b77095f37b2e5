#include "stress/solve/stress_data_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "fe/element_view.h"
#include "framework/core/line_input.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/record_slots.h"
#include "platform/base/file_fingerprint.h"
#include "platform/base/format.h"
#include "solvecore/data_file_steps.h"
#include "solvecore/mesh_section_reader.h"
#include "solvecore/table_reservation.h"
#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_equations.h"
#include "stress/solve/stress_material_preparation.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_unit_system.h"

using namespace vh::framework;
using vh::solvecore::AllFinite;

namespace vh::stress {

namespace {

constexpr float kLeastVersion = 4.0f;
// A moment of inertia below this leaves a member without bending stiffness: a bar.
constexpr float kLeastInertia = 1e-19f;
// The fields a node or element line must carry at the least.
constexpr int kLeastNodeFields = 9;
constexpr int kLeastElementFields = 12;

bool PositiveOrdinate(const SolverFunctionPoint& point) {
    return point.y > 0;
}

bool ValidIntegrationOrder(const StressSolverElement& element) {
    const int order = element.integrationOrder;
    return element.nodes[3] == 0 ? (order == 1 || order == 3) : (order == 4 || order == 9);
}

// Whether function `number` of `table` was read (0 names none).
bool NamesReadFunction(const std::vector<StressSolverFunction>& table, const std::vector<bool>& read,
                       int number) {
    return number == 0 || (InRange(number, 1, static_cast<long long>(table.size())) &&
                           read[static_cast<std::size_t>(number - 1)]);
}

class Reader : public vh::solvecore::MeshSectionReader {
  public:
    // `fileBytes` is the size of the file being read, or 0 when unknown.
    Reader(const StressJob& job, StressProblem& p, LineInput& in, std::uint64_t fileBytes)
        : MeshSectionReader(job.channel, in, {kMsgReadError, kMsgReadError, {}, kMsgReadError}),
          job_(job),
          p_(p),
          fileBytes_(fileBytes) {}

    int Read() {
        if (!FindVersion()) return 0;
        int recognised = 0;
        for (;;) {
            const int got = in_.Next();
            if (got < 0) return 0;
            if (got == 0) break;
            StressSection section;
            const char* text = in_.TrimmedLine();
            if (!FindStressSection(text, section) || section == StressSection::FileInfo ||
                section == StressSection::Load || !WholeKeyword(text, section)) {
                // Rows left over by a section that ended before all its records were read (blocks out of
                // order) would be passed over, and their records left empty.
                if (keywordNext_) return Fail();
                recognised = 0;
                continue;
            }
            keywordNext_ = false;
            ++recognised;
            seen_.Note(section);
            if (!ReadSection(section)) return 0;
        }
        if (recognised == 0) return Fail(kMsgNotStressDataFile, "");
        // A last row cut inside its line may still scan whole.
        if (!in_.LastLineEnded()) return Fail();
        return SectionsComplete() && Finish();
    }

  private:
    const StressJob& job_;
    StressProblem& p_;
    std::uint64_t fileBytes_ = 0;
    StressSectionsSeen seen_;
    bool keywordNext_ = false;
    bool sawTime_ = false, sawStructural_ = false;
    std::vector<bool> materialRead_;
    std::vector<bool> functionRead_[4];

    using MeshSectionReader::Fail;
    int Fail(int id, std::string_view text) {
        job_.Message(id, text);
        return 0;
    }
    // The keyword in full: "STRUCTURE" or "STRx" names no section.
    static bool WholeKeyword(const char* text, StressSection section) {
        const std::size_t length = std::char_traits<char>::length(StressKeyword(section));
        const char after = text[length];
        return after == '\0' || after == ' ' || after == '\t';
    }

    bool FindVersion() {
        const int got = in_.Next();
        if (got < 0) return false;
        if (got == 0 || !LineStartsWith(in_.TrimmedLine(), "FILEINFO")) {
            const bool older = got == 1 && LineStartsWith(in_.TrimmedLine(), "TITLE");
            return Fail(older ? kMsgIncompatibleVersion : kMsgNotStressDataFile, "");
        }
        const int next = in_.Next();
        if (next < 0) return false;
        if (next == 0) return Fail(kMsgNotStressDataFile, "");
        float version = 0;
        if (ParseStressFileInfo(in_.TrimmedLine(), version) != 1 || !std::isfinite(version)) return Fail();
        if (version < kLeastVersion) return Fail(kMsgIncompatibleVersion, "");
        p_.version = version;
        return true;
    }

    // Every section the file's writer wrote is there: a file that lost one (its ELEMENT section, say)
    // would otherwise be solved as a problem without it. The missing keyword is shown as the line.
    bool SectionsComplete() {
        return MeshSectionReader::SectionsComplete(
            kStressLayout, seen_, p_.version,
            [](StressSection section) { return section == StressSection::FileInfo; });
    }

    bool ReadSection(StressSection section) {
        switch (section) {
            case StressSection::Title:
                return ReadTitle(p_.title, p_.comments, p_.date, p_.time);
            case StressSection::Analysis:
                return ReadAnalysis();
            case StressSection::Converge:
                return ReadConverge();
            case StressSection::Time:
                return ReadTime();
            case StressSection::Material:
                return ReadMaterials();
            case StressSection::BCFunction:
                return ReadFunctions(kBCoefficientFunction);
            case StressSection::ACFunction:
                return ReadFunctions(kACoefficientFunction);
            case StressSection::HFunction:
                return ReadFunctions(kHModulusFunction);
            case StressSection::BFunction:
                return ReadFunctions(kBoundaryFunction);
            case StressSection::Node:
                return ReadNodes();
            case StressSection::Element:
                return ReadElements();
            case StressSection::Pole:
                return ReadPole(p_.poleX, p_.poleY);
            case StressSection::WaterTable:
                return ReadWaterTable();
            case StressSection::PressureBoundary:
                return ReadPressureEdges();
            case StressSection::Structural:
                return ReadBeams();
            case StressSection::MaterialColour:
                return ReadColours();
            default:
                return Fail();
        }
    }

    bool ReadAnalysis() {
        if (!NextLine()) return false;
        StressAnalysisRow row;
        row.adjustFill = 1;
        if (ParseStressAnalysis(in_.TrimmedLine(), p_.version, row) < 3 ||
            !std::isfinite(row.unitWeightOfWater))
            return Fail();
        p_.analysisRead = 1;
        if (row.type != kLoadDeformationCode && row.type != kInsituCode && row.type != kConsolidationCode)
            return Fail(kMsgInvalidProblemType, "");
        p_.analysisType = row.type;
        p_.view = row.view;
        p_.unitWeightWater = row.unitWeightOfWater;
        p_.adjustFill = static_cast<std::uint8_t>(row.adjustFill != 0);
        const int system = FindStressUnitSystem(row.unitWeightOfWater);
        if (system == 0) {
            return Fail(kMsgUnknownUnitSystem,
                        vh::Format(" (%g).", static_cast<double>(row.unitWeightOfWater)));
        }
        p_.unitScale = GetStressUnitScale(system);
        p_.yieldTolerance = 0.1f * p_.unitScale;
        return true;
    }

    bool ReadConverge() {
        long long code = -1;
        if (!ScanKeywordCount(in_.TrimmedLine(), code)) code = -1;
        p_.displacementCheck = code == kUnbalancedLoadNormOnly ? 0 : 1;
        p_.loadCheck = code == kUnbalancedLoadNormOnly || code == kBothNorms ? 1 : 0;
        if (!NextLine()) return false;
        StressConvergeRow row{1, 1.0f, 0.0f};
        if (ParseStressConverge(in_.TrimmedLine(), row) < 1 ||
            !AllFinite({row.displacementTolerance, row.unbalancedLoadTolerance}) || row.maxIterations < 0)
            return Fail();
        p_.maxIterations = row.maxIterations;
        p_.displacementTolerance = row.displacementTolerance;
        p_.loadTolerance = row.unbalancedLoadTolerance;
        return true;
    }

    bool ReadTime() {
        StressTimeLine line;
        if (ParseStressTimeLine(in_.TrimmedLine(), line) < 1 || !InRange(line.count, 0, kMaxMeshFileRecords))
            return Fail();
        StartTable(p_.timeSteps, line.count);
        for (long long i = 0; i < line.count; ++i) {
            if (!NextLine()) return false;
            StressTimeRow row;
            row.save = 1;
            if (ParseStressTimeRow(in_.TrimmedLine(), row) < 3 ||
                !AllFinite({row.increment, row.elapsedTime}))
                return Fail();
            p_.timeSteps.push_back({row.increment, row.elapsedTime, row.save});
        }
        sawTime_ = true;
        return true;
    }

    // A section of numbered blocks ends with the block numbered with its count; blocks come in ascending
    // order (numbers of free slots are skipped). One that ends with slots unread must be followed by a
    // keyword, so that a block out of order is not passed over.
    bool NextBlockNumber(long long number, long long count, long long& last) {
        if (!InRange(number, last + 1, count)) return Fail();
        last = number;
        return true;
    }
    void EndBlocks(const std::vector<bool>& read) {
        keywordNext_ = std::find(read.begin(), read.end(), false) != read.end();
    }

    bool ReadMaterials() {
        long long count = 0;
        if (!ReadCount(count, kStressMaxByteSlots)) return false;
        p_.materials.assign(static_cast<std::size_t>(count), StressSolverMaterial{});
        materialRead_.assign(static_cast<std::size_t>(count), false);
        long long last = 0;
        while (last < count) {
            if (!NextLine()) return false;
            StressMaterialRow row;
            const int got = ParseStressMaterialHead(in_.TrimmedLine(), row);
            if (got < 8 || !NextBlockNumber(row.number, count, last) ||
                !AllFinite({row.verticalUnitLoad, row.ko, row.horizontalUnitLoad}) ||
                !InRange(row.bFunction, 0, kStressMaxByteSlots) ||
                !InRange(row.aFunction, 0, kStressMaxByteSlots) ||
                !InRange(row.hFunction, 0, kStressMaxByteSlots))
                return Fail();
            if (!NextLine()) return false;
            if (ParseStressMaterialOddParameters(in_.TrimmedLine(), row) < 0) return Fail();
            if (!NextLine()) return false;
            if (ParseStressMaterialEvenParameters(in_.TrimmedLine(), row) < 0) return Fail();
            for (float value : row.parameters) {
                if (!std::isfinite(value)) return Fail();
            }
            StressSolverMaterial& m = p_.materials[static_cast<std::size_t>(row.number - 1)];
            m.verticalUnitLoad = row.verticalUnitLoad;
            m.ko = row.ko;
            m.horizontalUnitLoad = row.horizontalUnitLoad;
            for (int i = 0; i < 7; ++i) m.p[i] = row.parameters[2 * i];
            for (int i = 0; i < 6; ++i) m.q[i] = row.parameters[2 * i + 1];
            m.model = row.model;
            m.parameterType = row.parameterType;
            m.bFunction = row.bFunction;
            m.aFunction = row.aFunction;
            m.hFunction = row.hFunction;
            materialRead_[static_cast<std::size_t>(row.number - 1)] = true;
        }
        EndBlocks(materialRead_);
        return true;
    }

    std::vector<StressSolverFunction>& FunctionTable(int kind) {
        switch (kind) {
            case kBCoefficientFunction:
                return p_.bFunctions;
            case kACoefficientFunction:
                return p_.aFunctions;
            case kHModulusFunction:
                return p_.hFunctions;
            default:
                return p_.boundaryFunctions;
        }
    }

    bool ReadFunctions(int kind) {
        long long count = 0;
        if (!ReadCount(count, kStressMaxByteSlots)) return false;
        std::vector<StressSolverFunction>& table = FunctionTable(kind);
        std::vector<bool>& read = functionRead_[kind - 1];
        table.assign(static_cast<std::size_t>(count), StressSolverFunction{});
        read.assign(static_cast<std::size_t>(count), false);
        const bool boundary = kind == kBoundaryFunction;
        long long last = 0;
        while (last < count) {
            if (!NextLine()) return false;
            StressFunctionHeader header;
            header.fitWeight = 0.0f;
            header.exponent = 1.5f;
            header.cycle = 0;
            const int got = ParseStressFunctionHeader(in_.TrimmedLine(), kind, header);
            if (got < (boundary ? 3 : 2) || !NextBlockNumber(header.number, count, last) ||
                !InRange(header.pointCount, 0, kMaxMeshFileRecords) ||
                !AllFinite({header.fitWeight, header.exponent}) ||
                (boundary && !InRange(header.boundaryKind, 1, kLargestBoundaryKind)))
                return Fail();
            StressSolverFunction& f = table[static_cast<std::size_t>(header.number - 1)];
            f.pointCount = static_cast<int>(header.pointCount);
            f.fitWeight = header.fitWeight;
            f.curveExponent = header.exponent;
            if (boundary) {
                f.boundaryKind = header.boundaryKind;
                f.cycle = header.cycle;
            }
            // A spring's constants are fitted in log10: an ordinate of 0 or below has no logarithm.
            const bool spring = boundary && IsSpringBoundaryKind(f.boundaryKind);
            if (!ReadFunctionPoints(f.points, header.pointCount, spring ? PositiveOrdinate : nullptr))
                return false;
            if (boundary) {
                f.endX = f.points.empty() ? 0.0f : f.points.back().x;
                // A function repeated beyond its end is taken modulo its end x.
                if (f.cycle != 0 && !(f.endX > 0)) return Fail();
            }
            read[static_cast<std::size_t>(header.number - 1)] = true;
        }
        EndBlocks(read);
        return true;
    }

    bool ReadNodes() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        p_.nodes.clear();
        vh::solvecore::ReserveForCount(p_.nodes, count, vh::solvecore::LeastLineBytes(kLeastNodeFields),
                                       fileBytes_);
        for (long long i = 1; i <= count; ++i) {
            if (!NextLine()) return false;
            StressNodeRow row;
            const char* text = in_.TrimmedLine();
            if (ParseStressNode(text, p_.version, row) < kLeastNodeFields ||
                !AllFinite({row.x, row.y, row.xAction, row.yAction}))
                return Fail();
            if (row.number != i)
                return InRange(row.number, 1, count) ? Fail(kMsgNodesNotInSequence, "") : Fail();
            if (row.xType > kLargestNodeCondition || row.yType > kLargestNodeCondition) {
                Fail(kMsgInvalidNodeBoundaryType, "");
                return Fail();
            }
            if (!StressNodeCodeIsWhole(text, p_.version) || row.xType < 0 || row.yType < 0 ||
                !InRange(row.fixedRotation, 0, 1))
                return Fail();
            StressSolverNode node;
            node.x = row.x;
            node.y = row.y;
            node.xType = static_cast<std::uint8_t>(row.xType);
            node.xFunction = static_cast<std::uint8_t>(row.xFunction);
            node.yType = static_cast<std::uint8_t>(row.yType);
            node.yFunction = static_cast<std::uint8_t>(row.yFunction);
            node.xValue = row.xType == 0 && row.xFunction == 0 ? 0.0f : row.xAction;
            node.yValue = row.yType == 0 && row.yFunction == 0 ? 0.0f : row.yAction;
            node.rotationType = static_cast<std::uint8_t>(row.fixedRotation);
            vh::solvecore::GrowTowards(p_.nodes, count);
            p_.nodes.push_back(node);
        }
        return true;
    }

    bool ReadElements() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        p_.elements.clear();
        vh::solvecore::ReserveForCount(p_.elements, count, vh::solvecore::LeastLineBytes(kLeastElementFields),
                                       fileBytes_);
        for (long long i = 1; i <= count; ++i) {
            if (!NextLine()) return false;
            StressElementRow row;
            if (ParseStressElement(in_.TrimmedLine(), row) < kLeastElementFields ||
                !std::isfinite(row.thickness))
                return Fail();
            if (row.number != i)
                return InRange(row.number, 1, count) ? Fail(kMsgElementsNotInSequence, "") : Fail();
            StressSolverElement e;
            e.thickness = row.thickness;
            std::copy(std::begin(row.nodes), std::end(row.nodes), std::begin(e.nodes));
            e.material = row.material;
            e.integrationOrder = row.integrationOrder;
            e.infinityX = row.xInfinity;
            e.infinityY = row.yInfinity;
            e.fillStep = row.fillStep;
            vh::solvecore::GrowTowards(p_.elements, count);
            p_.elements.push_back(e);
        }
        return true;
    }

    bool ReadWaterTable() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        p_.waterTable.clear();
        p_.maxNegativeHead = 0;
        if (count == 0) return true;
        if (!NextLine()) return false;
        StressWaterTableRow row;
        // A line without segments gives no water table to take pore pressures from.
        if (ParseStressWaterTable(in_.TrimmedLine(), row) != 3 ||
            !InRange(row.segmentCount, 1, kMaxMeshFileRecords) || !std::isfinite(row.maxNegativePressureHead))
            return Fail();
        p_.maxNegativeHead = row.maxNegativePressureHead;
        StartTable(p_.waterTable, row.segmentCount + 1);
        for (long long s = 0; s < row.segmentCount; ++s) {
            if (!NextLine()) return false;
            StressSegmentRow segment;
            if (ParseStressSegment(in_.TrimmedLine(), p_.version, s + 1, segment) != 4 ||
                !AllFinite({segment.x1, segment.y1, segment.x2, segment.y2}))
                return Fail();
            if (s == 0) p_.waterTable.push_back({segment.x1, segment.y1});
            p_.waterTable.push_back({segment.x2, segment.y2});
        }
        std::stable_sort(p_.waterTable.begin(), p_.waterTable.end(),
                         [](const WaterTablePoint& a, const WaterTablePoint& b) { return a.x < b.x; });
        return true;
    }

    bool ReadPressureEdges() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        StartTable(p_.pressureEdges, count);
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            StressPressureRow row;
            if (ParseStressPressure(in_.TrimmedLine(), row) != 9 || !AllFinite({row.action1, row.action2}))
                return Fail();
            if (row.node1 <= 0 || row.node2 <= 0) return Fail(kMsgPressureEdgeUndefined, "");
            if (row.pressureType > kLargestPressureType) return Fail(kMsgInvalidPressureType, "");
            if (row.pressureType < 0 || !InRange(row.function1, 0, kStressMaxByteSlots) ||
                !InRange(row.function2, 0, kStressMaxByteSlots))
                return Fail();
            StressSolverPressureEdge edge;
            edge.node1 = row.node1;
            edge.node2 = row.node2;
            edge.element1 = row.element1;
            edge.element2 = row.element2;
            edge.value1 = edge.current1 = row.action1;
            edge.value2 = edge.current2 = row.action2;
            edge.function1 = row.function1;
            edge.function2 = row.function2;
            edge.kind = static_cast<std::uint8_t>(row.pressureType);
            p_.pressureEdges.push_back(edge);
        }
        return true;
    }

    bool ReadBeams() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        StartTable(p_.beams, count);
        const long long nodes = p_.NodeCount(), elements = p_.ElementCount();
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            StressStructuralRow row;
            if (ParseStressStructural(in_.TrimmedLine(), row) != 8 ||
                !AllFinite({row.modulus, row.inertia, row.area}))
                return Fail();
            if (!InRange(row.node1, 1, nodes) || !InRange(row.node2, 1, nodes)) {
                Fail(kMsgBeamNodesInvalid, "");
                return Fail();
            }
            if (!InRange(row.element1, 1, elements) || !InRange(row.element2, 0, elements)) {
                Fail(kMsgBeamElementsUndefined, "");
                return Fail();
            }
            // A member of any other kind would get rotations and no stiffness to hold them.
            if (row.structuralType != kBendingMember) return Fail();
            StressSolverBeam beam;
            beam.node1 = row.node1;
            beam.node2 = row.node2;
            beam.element1 = row.element1;
            beam.element2 = row.element2;
            beam.kind = kBendingMember;
            const float nu = 0.0f;  // the file carries no Poisson's ratio for a member
            beam.ea = row.modulus * row.area;
            beam.ei = row.modulus * row.inertia;
            beam.ga = row.modulus * 0.5f / (nu + 1.0f) * row.area;
            if (row.inertia < kLeastInertia) {
                beam.kind = kBarMember;
                beam.ga = 0;
            }
            const StressSolverNode& a = p_.nodes[static_cast<std::size_t>(row.node1 - 1)];
            const StressSolverNode& b = p_.nodes[static_cast<std::size_t>(row.node2 - 1)];
            beam.length = static_cast<float>(
                std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y));
            beam.active = 1;
            p_.beams.push_back(beam);
        }
        sawStructural_ = true;
        return true;
    }

    bool ReadColours() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        long long last = 0;
        while (last < count) {
            if (!NextLine()) return false;
            StressColourRow row;
            if (ParseStressColour(in_.TrimmedLine(), row) != 4 || !NextBlockNumber(row.number, count, last))
                return Fail();
        }
        return true;
    }

    // The records the rows name, checked once every section is read (sections may come in any order): a
    // number past its table, or naming a record the file did not give, would index nothing or a zero record.
    bool Finish() {
        if (!p_.analysisRead) return Fail(kMsgInvalidProblemType, "");
        const long long nodes = p_.NodeCount(), elements = p_.ElementCount();
        const long long boundary = static_cast<long long>(p_.boundaryFunctions.size());
        for (const StressSolverNode& n : p_.nodes) {
            if (!NodeFunctionFits(n.xFunction, n.xType, true) ||
                !NodeFunctionFits(n.yFunction, n.yType, false))
                return Fail(kMsgReadError, FormatStressNode(NodeRowOf(n, &n - p_.nodes.data() + 1)));
        }
        for (std::size_t i = 0; i < p_.elements.size(); ++i) {
            const StressSolverElement& e = p_.elements[i];
            const bool materialRead = InRange(e.material, 1, static_cast<long long>(p_.materials.size())) &&
                                      materialRead_[static_cast<std::size_t>(e.material - 1)];
            if (!NodesInRange(e.nodes, nodes) || e.nodes[0] == 0 || e.nodes[1] == 0 || e.nodes[2] == 0 ||
                !materialRead || !ValidIntegrationOrder(e) || !InRange(e.infinityX, -1, 1) ||
                !InRange(e.infinityY, -1, 1))
                return Fail(kMsgReadError, FormatStressElement(ElementRowOf(e, static_cast<int>(i + 1))));
        }
        for (std::size_t m = 0; m < p_.materials.size(); ++m) {
            const StressSolverMaterial& material = p_.materials[m];
            if (!NamesReadFunction(p_.bFunctions, functionRead_[0], material.bFunction) ||
                !NamesReadFunction(p_.aFunctions, functionRead_[1], material.aFunction) ||
                !NamesReadFunction(p_.hFunctions, functionRead_[2], material.hFunction)) {
                StressMaterialRow row;
                row.number = static_cast<std::int32_t>(m + 1);
                row.model = material.model;
                row.parameterType = material.parameterType;
                row.bFunction = material.bFunction;
                row.aFunction = material.aFunction;
                row.hFunction = material.hFunction;
                row.verticalUnitLoad = material.verticalUnitLoad;
                row.ko = material.ko;
                row.horizontalUnitLoad = material.horizontalUnitLoad;
                return Fail(kMsgReadError, FormatStressMaterialHead(row));
            }
        }
        for (const StressSolverPressureEdge& edge : p_.pressureEdges) {
            if (!InRange(edge.node1, 1, nodes) || !InRange(edge.node2, 1, nodes) ||
                !InRange(edge.element1, 1, elements) || !InRange(edge.element2, 0, elements) ||
                !EdgeFunctionFits(edge.function1, boundary) || !EdgeFunctionFits(edge.function2, boundary))
                return Fail(kMsgReadError, FormatStressPressure(PressureRowOf(edge)));
        }
        if (p_.analysisType == kInsituCode) {
            for (StressSolverMaterial& m : p_.materials) m.parameterType = kEffectiveParameters;
        }
        for (std::size_t m = 0; m < p_.materials.size(); ++m) {
            if (materialRead_[m] && !PrepareStressMaterial(job_, static_cast<int>(m + 1))) return false;
        }
        if (p_.analysisType == kInsituCode) {
            if (p_.timeSteps.size() > 1) {
                p_.timeSteps.resize(1);
                job_.channel.ProgressNotice(kMsgOneTimeStepOnly);
            }
            p_.beams.clear();
        }
        SetMatrixFlags();
        if (!p_.beams.empty()) {
            if (!OrientBeamElements(job_)) return false;
            MarkBeamRotationNodes(p_);
        }
        if (!p_.pressureEdges.empty() && !p_.beams.empty()) MarkPressureEdgesOnBeams(p_);
        return true;
    }

    // A node's function gives a condition of its direction, of the node's type when it has one.
    bool NodeFunctionFits(int number, int type, bool x) const {
        if (number == 0) return true;
        if (!NamesReadFunction(p_.boundaryFunctions, functionRead_[3], number)) return false;
        const int kind = p_.boundaryFunctions[static_cast<std::size_t>(number - 1)].boundaryKind;
        if (!(x ? IsXBoundaryKind(kind) : IsYBoundaryKind(kind))) return false;
        return type == 0 || NodeTypeOfBoundaryKind(kind) == type;
    }
    bool EdgeFunctionFits(int number, long long count) const {
        if (number == 0) return true;
        return InRange(number, 1, count) && functionRead_[3][static_cast<std::size_t>(number - 1)] &&
               IsEdgeBoundaryKind(p_.boundaryFunctions[static_cast<std::size_t>(number - 1)].boundaryKind);
    }

    static StressNodeRow NodeRowOf(const StressSolverNode& n, long long number) {
        StressNodeRow row;
        row.number = static_cast<std::int32_t>(number);
        row.x = n.x;
        row.y = n.y;
        row.xAction = n.xValue;
        row.yAction = n.yValue;
        row.xType = n.xType;
        row.xFunction = n.xFunction;
        row.yType = n.yType;
        row.yFunction = n.yFunction;
        row.fixedRotation = n.rotationType;
        return row;
    }
    static StressElementRow ElementRowOf(const StressSolverElement& e, int number) {
        StressElementRow row;
        row.number = number;
        std::copy(std::begin(e.nodes), std::end(e.nodes), std::begin(row.nodes));
        row.material = e.material;
        row.integrationOrder = e.integrationOrder;
        row.thickness = e.thickness;
        row.xInfinity = e.infinityX;
        row.yInfinity = e.infinityY;
        row.fillStep = e.fillStep;
        return row;
    }
    static StressPressureRow PressureRowOf(const StressSolverPressureEdge& edge) {
        return {edge.node1,  edge.node2,     edge.element1, edge.element2, edge.kind,
                edge.value1, edge.function1, edge.value2,   edge.function2};
    }

    // Whether the global matrix may be kept symmetric, and which parameters the initial conditions are
    // checked for; the last element of a material of such parameters decides the mode.
    void SetMatrixFlags() {
        p_.symmetricMatrix = 1;
        p_.effectiveParameterMode = 0;
        if (p_.Consolidation()) {
            p_.symmetricMatrix = 0;
            return;
        }
        for (const StressSolverElement& e : p_.elements) {
            const StressSolverMaterial& m = p_.materials[static_cast<std::size_t>(e.material - 1)];
            if (m.model == kNoModel) continue;
            if (m.parameterType == kTotalParameters) p_.effectiveParameterMode = 2;
            if (m.parameterType == 3) {
                p_.effectiveParameterMode = 3;
                if (m.aFunction != 0) p_.symmetricMatrix = 0;
            }
        }
    }
};

}  // namespace

int OrientBeamElements(const StressJob& job) {
    StressProblem& p = job.problem;
    int result = 1;
    for (StressSolverBeam& beam : p.beams) {
        const StressSolverElement& e = p.elements[static_cast<std::size_t>(beam.element1 - 1)];
        const int corners = vh::fe::CornerCount(e.nodes);
        bool placed = false;
        for (int k = 0; k < corners && !placed; ++k) {
            const int first = e.nodes[k], second = e.nodes[(k + 1) % corners];
            if ((first == beam.node1 && second == beam.node2) ||
                (first == beam.node2 && second == beam.node1)) {
                beam.node1 = first;
                beam.node2 = second;
                beam.midsideNode = e.nodes[4 + k];
                placed = true;
            }
        }
        if (!placed) {
            job.Message(kMsgBeamNodesNotFound);
            beam.midsideNode = 0;
            result = 0;
        }
        beam.angle = GetMemberAngle(p, beam.node1, beam.node2);
    }
    return result;
}

void MarkBeamRotationNodes(StressProblem& problem) {
    for (const StressSolverBeam& beam : problem.beams) {
        if (beam.kind == 0 || beam.kind == kBarMember) continue;
        for (int node : {beam.node1, beam.node2, beam.midsideNode}) {
            if (node > 0) problem.nodes[static_cast<std::size_t>(node - 1)].rotationUnknown = 1;
        }
    }
}

void MarkPressureEdgesOnBeams(StressProblem& problem) {
    for (StressSolverPressureEdge& edge : problem.pressureEdges) {
        edge.alongBeam = 0;
        for (const StressSolverBeam& beam : problem.beams) {
            if ((beam.node1 == edge.node1 && beam.node2 == edge.node2) ||
                (beam.node1 == edge.node2 && beam.node2 == edge.node1)) {
                edge.alongBeam = 1;
                break;
            }
        }
    }
}

int ReadStressSolverDataFile(const StressJob& job) {
    StressProblem fresh;
    fresh.dataFilePath = job.problem.dataFilePath;
    LineInput input(kStressDataFileLineChars, nullptr, vh::framework::kLargeFileReadBytes);
    if (!input.Open(fresh.dataFilePath)) {
        job.Message(kMsgCannotOpenDataFile);
        return 0;
    }
    try {
        // The post-processing steps work on the job's problem: read into the fresh one through a job of
        // its own, which shares the run and the channel.
        StressJob reading(fresh, job.run, job.channel);
        // The file's size bounds the room its counts may claim ahead of the lines that back them.
        const vh::FileFingerprint stamp = vh::TakeFileStamp(fresh.dataFilePath);
        const int result = Reader(reading, fresh, input, stamp.valid ? stamp.size : 0).Read();
        input.Close();
        if (result == 1) job.problem = std::move(fresh);
        return result;
    } catch (const std::bad_alloc&) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
}

}  // namespace vh::stress
