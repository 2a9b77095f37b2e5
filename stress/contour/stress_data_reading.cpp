#include "stress/contour/stress_data_reading.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <tuple>

#include "contourcore/datafile/result_data_sections.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "framework/core/finite_values.h"
#include "framework/core/mesh_file_rows.h"
#include "stress/files/stress_problem_codes.h"

using namespace vh::contourcore;
using vh::framework::AllFinite;

namespace vh::stress {

namespace {

// The node condition types of files before version 4: 3 a pressure, 4 a spring.
constexpr int kOldPressureCondition = 3;
constexpr int kOldSpringCondition = 4;

class StressDataReader : public ResultDataSections {
  public:
    StressDataReader(ResultProblem& problem, StressResultTables& tables, std::uintmax_t fileBytes)
        : ResultDataSections(problem, FieldOf(problem).edges, fileBytes), t_(tables) {}

    int Read() {
        for (;;) {
            const int got = Next();
            if (got < 0) return 0;
            if (got == 0) break;
            const char* line = SkipBlanks(Line());
            StressSection section;
            if (!FindStressSection(line, section)) continue;
            anySection_ = true;
            seen_.Note(section);
            if (!ReadSection(section, line)) return 0;
        }
        // A file without every section its writer wrote was cut off, whatever it read so far.
        if (!anySection_ || !LastLineEnded() || !seen_.Complete(Version())) return 0;
        t_.version = Version();
        if (!CheckElements()) return 0;
        if (!sidesBuilt_ && !BuildSides()) return 0;
        if (Version() < kStressCurrentCodesSince) ConvertOldNodeConditions();
        t_.noMaterialModel =
            std::none_of(p_.elements.begin(), p_.elements.end(), [&](const ResultElement& e) {
                const ResultMaterial* m = e.material >= 1 && e.material <= p_.materials.size()
                                              ? &p_.materials[e.material - 1]
                                              : nullptr;
                return e.number > 0 && m != nullptr && m->number != 0 && m->model != 0;
            });
        return 1;
    }

    const std::string& OwnFailedLine() const { return failed_; }

  private:
    bool ReadSection(StressSection section, const char* line) {
        switch (section) {
            case StressSection::FileInfo:
            case StressSection::Title:
            case StressSection::Pole:
            case StressSection::MaterialColour: {
                // The colours belong to the materials of the file: the shared reader refuses a count that
                // differs.
                bool handled = false;
                return ReadSharedSection(line, handled);
            }
            case StressSection::Analysis:
                return ReadAnalysis();
            case StressSection::Material:
                return ReadMaterials(line);
            case StressSection::BCFunction:
            case StressSection::ACFunction:
            case StressSection::HFunction:
                return ReadFunctions(line, false);
            case StressSection::BFunction:
                return ReadFunctions(line, true);
            case StressSection::Node:
                return ReadNodes(line);
            case StressSection::Element:
                return ReadElements(line);
            case StressSection::PressureBoundary:
                return ReadPressures(line);
            case StressSection::Structural:
                return ReadStructural(line);
            case StressSection::WaterTable:
                return SkipWaterTables(line);
            case StressSection::Time:
            case StressSection::Load:
            case StressSection::Converge:
                return true;  // the time steps are read when the steps are chosen; their rows are numbers
        }
        return true;
    }

    // Rows numbered after the one before, at most the count; 0 rows are skipped. False for a row out of
    // that order.
    static bool NextNumber(int number, int count, int& last) {
        if (number <= last || number > count) return false;
        last = number;
        return true;
    }

    bool ReadAnalysis() {
        if (!NextLine()) return false;
        StressAnalysisRow row;
        const int got = ParseStressAnalysis(Line(), Version(), row);
        if (got < 3 || !AllFinite({row.unitWeightOfWater})) return false;
        t_.analysisKind = StressResultAnalysis(row.type, Version());
        p_.analysisCode = t_.analysisKind;
        p_.analysisView = StressResultView(row.view);
        p_.unitWeightOfWater = row.unitWeightOfWater;
        t_.analysisFlag = Version() >= kStressCurrentCodesSince ? (row.adjustFill != 0 ? 1 : 0)
                                                                : (row.sortDirection != 0 ? 1 : 0);
        return true;
    }

    bool ReadMaterials(const char* line) {
        int count = 0;
        if (!Count(line, count) || count > kStressMaxByteSlots) return false;
        if (!Allocate(p_.materials, static_cast<std::size_t>(count)) ||
            !Allocate(t_.materials, static_cast<std::size_t>(count)))
            return false;
        int last = 0;
        while (last != count) {
            StressMaterialRow row;
            if (!NextLine() || ParseStressMaterialHead(Line(), row) < 9 ||
                !NextNumber(row.number, count, last) || row.model < 0 || row.model > kLargestModel ||
                row.bFunction < 0 || row.bFunction > 255 || row.aFunction < 0 || row.aFunction > 255 ||
                row.hFunction < 0 || row.hFunction > 255 ||
                !AllFinite({row.verticalUnitLoad, row.ko, row.horizontalUnitLoad}))
                return false;
            if (!NextLine() || ParseStressMaterialOddParameters(Line(), row) != 7) return false;
            if (!NextLine() || ParseStressMaterialEvenParameters(Line(), row) != 6) return false;
            for (const float value : row.parameters) {
                if (!std::isfinite(value)) return false;
            }
            if (Version() < kStressCurrentCodesSince)
                row.parameterType = row.parameterType == 2 || row.parameterType == 3 ? 2 : 1;
            ResultMaterial& m = p_.materials[static_cast<std::size_t>(row.number - 1)];
            m = ResultMaterial{};
            m.number = static_cast<std::uint8_t>(row.number);
            m.model = static_cast<std::uint8_t>(row.model);
            m.thirdCode = static_cast<std::uint8_t>(row.parameterType);
            m.reals[0] = row.verticalUnitLoad;
            m.reals[1] = row.ko;
            m.reals[2] = row.horizontalUnitLoad;
            m.colour = DefaultMaterialColour(row.number);
            t_.materials[static_cast<std::size_t>(row.number - 1)] = row;
        }
        return true;
    }

    // A function section read by its counts: a description beginning with a keyword is no section. The
    // boundary functions are kept for the values shown at the chosen step.
    bool ReadFunctions(const char* line, bool keep) {
        int count = 0;
        if (!Count(line, count) || count > kStressMaxByteSlots) return false;
        const int kind = keep ? kBoundaryFunction : kBCoefficientFunction;
        std::vector<StressBoundaryFunction> table;
        if (keep && !Allocate(table, static_cast<std::size_t>(count))) return false;
        int last = 0;
        while (last != count) {
            StressFunctionHeader header;
            if (!NextLine() || ParseStressFunctionHeader(Line(), kind, header) < (keep ? 3 : 2) ||
                !NextNumber(header.number, count, last) ||
                !Fits(static_cast<int>(std::min<long long>(header.pointCount, 1LL << 30))) ||
                header.pointCount < 0)
                return false;
            if (Version() >= kStressDescriptionsSince && !NextLine()) return false;
            StressBoundaryFunction function;
            function.number = header.number;
            function.kind = header.boundaryKind;
            function.cycle = header.cycle;
            function.exponent = header.exponent;
            for (long long i = 0; i < header.pointCount; ++i) {
                float x = 0, y = 0;
                if (!NextLine() || ParseStressFunctionPoint(Line(), x, y) != 2 || !AllFinite({x, y}))
                    return false;
                if (keep) function.points.insert(function.points.end(), {x, y});
            }
            if (keep) table[static_cast<std::size_t>(header.number - 1)] = std::move(function);
        }
        if (keep) t_.boundaryFunctions = std::move(table);
        return true;
    }

    bool ReadNodes(const char* line) {
        int count = 0;
        if (!Count(line, count)) return false;
        if (!Allocate(p_.nodes, static_cast<std::size_t>(count)) ||
            !Allocate(FieldOf(p_).nodeValues, static_cast<std::size_t>(count)) ||
            !Allocate(t_.nodes, static_cast<std::size_t>(count)))
            return false;
        int last = 0;
        while (last != count) {
            if (!NextLine()) return false;
            StressNodeRow row;
            const char* text = SkipBlanks(Line());
            const int read = ParseStressNode(text, Version(), row);
            if (read >= 1 && row.number == 0) continue;
            // Earlier files number a spring 4, their 3 being a node pressure.
            const int largest =
                Version() < kStressCurrentCodesSince ? kOldSpringCondition : kLargestNodeCondition;
            if (read < 9 || !NextNumber(row.number, count, last) || !StressNodeCodeIsWhole(text, Version()) ||
                !AllFinite({row.x, row.y, row.xAction, row.yAction}) || row.xType < 0 ||
                row.xType > largest || row.yType < 0 || row.yType > largest || row.fixedRotation < 0 ||
                row.fixedRotation > 1)
                return false;
            ResultNode& n = p_.nodes[static_cast<std::size_t>(row.number - 1)];
            n = ResultNode{};
            n.number = row.number;
            n.x = row.x;
            n.y = row.y;
            StressNodeConditions& c = t_.nodes[static_cast<std::size_t>(row.number - 1)];
            c.xValue = row.xAction;
            c.yValue = row.yAction;
            c.xType = static_cast<std::uint8_t>(row.xType);
            c.yType = static_cast<std::uint8_t>(row.yType);
            c.xFunction = static_cast<std::uint8_t>(row.xFunction);
            c.yFunction = static_cast<std::uint8_t>(row.yFunction);
            c.fixedRotation = static_cast<std::uint8_t>(row.fixedRotation);
        }
        return true;
    }

    bool ReadElements(const char* line) {
        int count = 0;
        if (!Count(line, count)) return false;
        if (!Allocate(p_.elements, static_cast<std::size_t>(count)) ||
            !Allocate(t_.elements, static_cast<std::size_t>(count)) ||
            !Allocate(FieldOf(p_).regionOutlines, static_cast<std::size_t>(count)))
            return false;
        elementLines_.assign(static_cast<std::size_t>(count), std::string());
        std::int32_t& infiniteElements = FieldOf(p_).infiniteElementCount;
        infiniteElements = 0;
        int last = 0;
        while (last != count) {
            if (!NextLine()) return false;
            StressElementRow row;
            const int read = ParseStressElement(Line(), row);
            if (read >= 1 && row.number == 0) continue;
            if (read < 14 || !NextNumber(row.number, count, last) || !std::isfinite(row.thickness))
                return false;
            const int order = row.integrationOrder;
            if (order != 1 && order != 3 && order != 4 && order != 9) return false;
            if (row.xInfinity < -1 || row.xInfinity > 1 || row.yInfinity < -1 || row.yInfinity > 1)
                return false;
            if (row.material < 0 || row.material > 255 ||
                std::any_of(row.nodes, row.nodes + 8, [](int node) { return node < 0; }) ||
                std::any_of(row.nodes, row.nodes + 3, [](int node) { return node == 0; }))
                return false;
            ResultElement& e = p_.elements[static_cast<std::size_t>(row.number - 1)];
            e = ResultElement{};
            e.number = row.number;
            std::copy(row.nodes, row.nodes + 8, e.nodes);
            e.material = static_cast<std::uint8_t>(row.material);
            e.integrationOrder = static_cast<std::uint8_t>(order);
            e.xInfinity = static_cast<std::int8_t>(row.xInfinity);
            e.yInfinity = static_cast<std::int8_t>(row.yInfinity);
            if (e.xInfinity != 0 || e.yInfinity != 0) ++infiniteElements;
            t_.elements[static_cast<std::size_t>(row.number - 1)].fillStep = read >= 15 ? row.fillStep : 0;
            elementLines_[static_cast<std::size_t>(row.number - 1)] = Line();
        }
        sidesBuilt_ = false;
        return true;
    }

    // Every element names nodes and a material of the file: checked once all sections are read, as the
    // sections may come in any order.
    bool CheckElements() {
        for (std::size_t i = 0; i < p_.elements.size(); ++i) {
            const ResultElement& e = p_.elements[i];
            if (e.number == 0) continue;
            bool holds = e.material <= p_.materials.size() &&
                         (e.material == 0 || p_.materials[e.material - 1].number != 0);
            for (const std::int32_t node : e.nodes) {
                if (node > 0 && (static_cast<std::size_t>(node) > p_.nodes.size() ||
                                 p_.nodes[static_cast<std::size_t>(node) - 1].number == 0))
                    holds = false;
            }
            if (!holds) {
                failed_ = i < elementLines_.size() ? elementLines_[i] : std::string();
                return false;
            }
        }
        return true;
    }

    // The side table from the elements, once: a side met twice joins its two elements.
    bool BuildSides() {
        if (!CheckElements()) return false;
        std::vector<StressResultEdge> sides;
        try {
            // Four sides an element at most: a table grown side by side moved its sides at every doubling,
            // into memory faulted in afresh each time, on the way to a mesh's hundreds of thousands.
            sides.reserve(4 * p_.elements.size());
            for (const ResultElement& e : p_.elements) {
                if (e.number == 0) continue;
                const int corners = e.nodes[3] != 0 ? 4 : 3;
                for (int k = 0; k < corners; ++k) {
                    const int a = e.nodes[k], b = e.nodes[(k + 1) % corners];
                    StressResultEdge side;
                    side.node1 = std::min(a, b);
                    side.node2 = std::max(a, b);
                    side.element1 = e.number;
                    sides.push_back(side);
                }
            }
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (SortStressResultEdgeList(sides, p_.elements, true) < 0) return false;
        t_.edges = std::move(sides);
        sidesBuilt_ = true;
        return true;
    }

    // The node pressures of an earlier file (type 3) become the x-y stress of each side whose two corners
    // both have them, unless the file gave its sides' pressures; then every node pressure is cleared and
    // the springs (type 4) take their present number.
    void ConvertOldNodeConditions() {
        if (!pressuresRead_) {
            for (const ResultElement& e : p_.elements) {
                if (e.number == 0) continue;
                const int corners = e.nodes[3] != 0 ? 4 : 3;
                for (int k = 0; k < corners; ++k) {
                    const int a = e.nodes[k], b = e.nodes[(k + 1) % corners], mid = e.nodes[4 + k];
                    int position = 0;
                    if (!FindStressEdgeByNodes(a, b, t_.edges, position)) continue;
                    StressEdgeFields& side = t_.edges[static_cast<std::size_t>(position)].side;
                    if (side.pressureType != kNoPressure) continue;
                    MergeOldNodePressures(side, a, b, mid);
                }
            }
        }
        for (StressNodeConditions& c : t_.nodes) {
            for (auto [type, value, function] :
                 {std::tie(c.xType, c.xValue, c.xFunction), std::tie(c.yType, c.yValue, c.yFunction)}) {
                if (type == kOldPressureCondition) type = kNoNodeCondition, value = 0, function = 0;
                if (type == kOldSpringCondition) type = kSpringCondition;
            }
        }
    }

    void MergeOldNodePressures(StressEdgeFields& side, int a, int b, int mid) {
        const auto at = [&](int n) -> const StressNodeConditions* {
            return n >= 1 && static_cast<std::size_t>(n) <= t_.nodes.size()
                       ? &t_.nodes[static_cast<std::size_t>(n - 1)]
                       : nullptr;
        };
        const StressNodeConditions *end1 = at(a), *end2 = at(b), *middle = at(mid);
        if (!end1 || !end2) return;
        bool any = false;
        if (end1->xType == kOldPressureCondition && end2->xType == kOldPressureCondition) {
            const bool fromMid = middle && middle->xType == kOldPressureCondition;
            side.action1 = fromMid ? middle->xValue : (end1->xValue + end2->xValue) / 2;
            side.function1 = fromMid ? middle->xFunction : end1->xFunction;
            any = true;
        }
        if (end1->yType == kOldPressureCondition && end2->yType == kOldPressureCondition) {
            const bool fromMid = middle && middle->yType == kOldPressureCondition;
            side.action2 = fromMid ? middle->yValue : (end1->yValue + end2->yValue) / 2;
            side.function2 = fromMid ? middle->yFunction : end1->yFunction;
            any = true;
        }
        if (any) side.pressureType = kXYStress;
    }

    bool ReadPressures(const char* line) {
        pressuresRead_ = true;
        int count = 0;
        if (!Count(line, count) || (!sidesBuilt_ && !BuildSides())) return false;
        for (int i = 0; i < count; ++i) {
            StressPressureRow row;
            if (!NextLine() || ParseStressPressure(Line(), row) != 9 ||
                !AllFinite({row.action1, row.action2}) || row.pressureType < 0 ||
                row.pressureType > kLargestPressureType || row.function1 < 0 || row.function1 > 255 ||
                row.function2 < 0 || row.function2 > 255)
                return false;
            int position = 0;
            if (!FindStressEdgeByNodes(row.node1, row.node2, t_.edges, position)) continue;
            StressEdgeFields& side = t_.edges[static_cast<std::size_t>(position)].side;
            side.pressureType = static_cast<std::uint8_t>(row.pressureType);
            side.action1 = row.action1;
            side.action2 = row.action2;
            side.function1 = static_cast<std::uint8_t>(row.function1);
            side.function2 = static_cast<std::uint8_t>(row.function2);
        }
        return true;
    }

    bool ReadStructural(const char* line) {
        int count = 0;
        if (!Count(line, count) || (!sidesBuilt_ && !BuildSides())) return false;
        for (int i = 0; i < count; ++i) {
            StressStructuralRow row;
            if (!NextLine() || ParseStressStructural(Line(), row) != 8 ||
                !AllFinite({row.modulus, row.inertia, row.area}) || row.structuralType < 0 ||
                row.structuralType > 255)
                return false;
            int position = 0;
            if (!FindStressEdgeByNodes(row.node1, row.node2, t_.edges, position)) continue;
            StressEdgeFields& side = t_.edges[static_cast<std::size_t>(position)].side;
            side.structuralType = static_cast<std::uint8_t>(row.structuralType);
            side.modulus = row.modulus;
            side.inertia = row.inertia;
            side.area = row.area;
            ++t_.structuralEdgeCount;
        }
        return true;
    }

    // The water-table lines are the solver's; their rows are read by their counts so none is taken for a
    // section.
    bool SkipWaterTables(const char* line) {
        int count = 0;
        if (!Count(line, count)) return false;
        for (int i = 0; i < count; ++i) {
            StressWaterTableRow row;
            if (!NextLine() || ParseStressWaterTable(Line(), row) != 3 || row.segmentCount < 0 ||
                !Fits(static_cast<int>(std::min<long long>(row.segmentCount, 1LL << 30))))
                return false;
            for (long long s = 0; s < row.segmentCount; ++s) {
                if (!NextLine()) return false;
            }
        }
        return true;
    }

    StressResultTables& t_;
    bool anySection_ = false;
    StressSectionsSeen seen_;
    bool sidesBuilt_ = false;
    bool pressuresRead_ = false;
    std::vector<std::string> elementLines_;
    std::string failed_;
};

}  // namespace

std::int32_t StressResultView(int fileView) {
    return fileView == 1 ? kViewTwoDimensional : kViewAxisymmetric;
}

std::int32_t StressResultAnalysis(int fileType, float version) {
    if (fileType == kLoadDeformationCode) return kStressLoadDeformation;
    if (fileType == kInsituCode) return kStressInsitu;
    if (fileType == kVolumeChangeCode || fileType == kConsolidationCode) return kStressConsolidation;
    return version >= kStressCurrentCodesSince ? kStressConsolidation : kStressLoadDeformation;
}

void ClearStressDataTables(StressResultTables& tables) {
    const StressDisplacementSettings displacement = tables.displacement;
    const std::uint32_t yieldColour = tables.yieldColour;
    tables = StressResultTables{};
    tables.displacement = displacement;
    tables.yieldColour = yieldColour;
}

int ReadStressDataForDisplay(ResultProblem& problem, StressResultTables& tables, const std::string& path,
                             std::string& failedLine, bool* cannotOpen) {
    failedLine.clear();
    if (cannotOpen) *cannotOpen = false;
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    ClearStressDataTables(tables);
    StressDataReader reader(problem, tables, error ? 0 : bytes);
    if (error || !reader.Open(path)) {
        if (cannotOpen) *cannotOpen = true;
        return 0;
    }
    if (reader.Read() == 1) {
        tables.dataPath = path;
        return 1;
    }
    failedLine = reader.OwnFailedLine().empty() ? std::string(reader.FailedLine()) : reader.OwnFailedLine();
    problem.elements.clear();
    FieldOf(problem).regionOutlines.clear();
    ClearStressDataTables(tables);
    return 0;
}

}  // namespace vh::stress
