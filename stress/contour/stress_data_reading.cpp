/*
 * Fills the tables the contour display draws from with the contents of a stress data file.
 * ReadStressDataForDisplay clears the stress tables, then runs a StressDataReader, which hands
 * itself to ReadStressData and takes each row through a callback into slot number - 1 of its
 * table. The side table comes from the elements, as soon as a pressure or member section needs it
 * or else after the last row. Once all rows are in, the elements are checked against nodes and
 * materials, and files with the older codes have their node conditions converted. A failed read
 * clears the tables again and gives back the offending line.
 */
#include "stress/contour/stress_data_reading.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <tuple>

#include "contourcore/datafile/result_data_sections.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/record_slots.h"
#include "stress/files/stress_data_reader.h"
#include "stress/files/stress_problem_codes.h"

using namespace vh::contourcore;
using vh::framework::InRange;

namespace vh::stress {

namespace {

// The node condition types of files before version 4: 3 a pressure, 4 a spring.
constexpr int kOldPressureCondition = 3;
constexpr int kOldSpringCondition = 4;

// What the display takes of the rows the shared reader gives it: the mesh, the materials, the boundary
// functions for the values shown at a step, and the sides with their pressures and members. The time steps
// are read when the steps are chosen, the water-table lines are the solver's.
class StressDataReader : public ResultDataSections, public StressDataSink {
  public:
    StressDataReader(ResultProblem& problem, StressResultTables& tables, std::uintmax_t fileBytes)
        : ResultDataSections(problem, FieldOf(problem).edges, fileBytes), t_(tables) {}

    int Read() {
        ResultDataLines lines(*this);
        float version = 0;
        const StressReadResult result = ReadStressData(lines, *this, StressDataReadRules{}, version);
        if (!result.Ok()) {
            failed_ = result.line.empty() ? std::string(Line()) : result.line;
            return 0;
        }
        t_.version = version_;
        // Runs even when a pressure or member section has already built the sides, because a node
        // or material section read after that point may have changed what the elements refer to.
        if (!CheckElements()) return 0;
        if (!sidesBuilt_ && !BuildSides()) return 0;
        // Needs the finished side table, since the old node pressures are moved onto sides.
        if (version_ < kStressCurrentCodesSince) ConvertOldNodeConditions();
        // True when no filled element has a material with a nonzero model. With material 1 of
        // model 0 and material 2 of model 3, a mesh using only material 1 gives true; one element
        // of material 2 makes it false. A file without elements gives true.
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
    // Analysis, Material and Node choose their codes by version_, so it has to be set before their
    // rows arrive; otherwise they work with kStressVersionWithoutFileInfo.
    bool FileVersion(float version) override {
        version_ = version;
        return true;
    }

    bool Title(const std::string (&lines)[4]) override {
        TakeTitle(lines);
        return true;
    }

    bool Analysis(const StressAnalysisRow& row, int) override {
        t_.analysisKind = StressResultAnalysis(row.type, version_);
        p_.analysisCode = t_.analysisKind;
        p_.analysisView = StressResultView(row.view);
        p_.unitWeightOfWater = row.unitWeightOfWater;
        // The flag comes from a different field of the row on each side of
        // kStressCurrentCodesSince, and any nonzero value becomes 1.
        t_.analysisFlag = version_ >= kStressCurrentCodesSince ? (row.adjustFill != 0 ? 1 : 0)
                                                               : (row.sortDirection != 0 ? 1 : 0);
        return true;
    }

    // Both tables get the same size, so one material number finds its slot in either.
    bool Materials(long long count) override {
        return Allocate(p_.materials, static_cast<std::size_t>(count)) &&
               Allocate(t_.materials, static_cast<std::size_t>(count));
    }
    bool MaterialHead(const StressMaterialRow& row) override {
        return row.model >= 0 && row.model <= kLargestModel &&
               InRange(row.bFunction, 0, kStressMaxByteSlots) &&
               InRange(row.aFunction, 0, kStressMaxByteSlots) &&
               InRange(row.hFunction, 0, kStressMaxByteSlots);
    }
    bool Material(const StressMaterialRow& read) override {
        StressMaterialRow row = read;
        // Earlier files' parameter types fold into two: 2 and 3 become 2, anything else becomes 1.
        // The folded value goes into both material tables.
        if (version_ < kStressCurrentCodesSince)
            row.parameterType = row.parameterType == 2 || row.parameterType == 3 ? 2 : 1;
        ResultMaterial& m = p_.materials[static_cast<std::size_t>(row.number - 1)];
        m = ResultMaterial{};
        // The nonzero number also marks the slot as filled: CheckElements refuses an element whose
        // material slot still holds 0.
        m.number = static_cast<std::uint8_t>(row.number);
        m.model = static_cast<std::uint8_t>(row.model);
        m.thirdCode = static_cast<std::uint8_t>(row.parameterType);
        m.reals[0] = row.verticalUnitLoad;
        m.reals[1] = row.ko;
        m.reals[2] = row.horizontalUnitLoad;
        m.colour = DefaultMaterialColour(row.number);
        t_.materials[static_cast<std::size_t>(row.number - 1)] = row;
        return true;
    }

    // The boundary functions are kept for the values shown at the chosen step.
    bool Functions(int kind, long long count) override {
        // Functions of other kinds are accepted without being stored, so that the read carries on
        // past them.
        if (kind != kBoundaryFunction) return true;
        return Allocate(t_.boundaryFunctions, static_cast<std::size_t>(count));
    }
    bool FunctionHeader(int kind, const StressFunctionHeader& header) override {
        if (!Fits(static_cast<int>(header.pointCount))) return false;
        if (kind != kBoundaryFunction) return true;
        // Remembered for the FunctionPoint calls that follow, which append to this function. The
        // pointer holds until Functions allocates the table again, so points must come after their
        // own header.
        function_ = &t_.boundaryFunctions[static_cast<std::size_t>(header.number - 1)];
        *function_ = StressBoundaryFunction{};
        function_->number = header.number;
        function_->kind = header.boundaryKind;
        function_->cycle = header.cycle;
        function_->exponent = header.exponent;
        return true;
    }
    bool FunctionPoint(int kind, float x, float y) override {
        // Points lie flat as x, y pairs: (0, 5) and (10, 7) are held as 0, 5, 10, 7.
        if (kind == kBoundaryFunction) function_->points.insert(function_->points.end(), {x, y});
        return true;
    }

    bool Nodes(long long count) override {
        return Fits(static_cast<int>(count)) && Allocate(p_.nodes, static_cast<std::size_t>(count)) &&
               Allocate(FieldOf(p_).nodeValues, static_cast<std::size_t>(count)) &&
               Allocate(t_.nodes, static_cast<std::size_t>(count));
    }
    bool Node(const StressNodeRow& row, const char*) override {
        // Earlier files number a spring 4, their 3 being a node pressure.
        const int largest = version_ < kStressCurrentCodesSince ? kOldSpringCondition : kLargestNodeCondition;
        if (row.xType > largest || row.yType > largest) return false;
        ResultNode& n = p_.nodes[static_cast<std::size_t>(row.number - 1)];
        n = ResultNode{};
        n.number = row.number;
        n.x = row.x;
        n.y = row.y;
        StressNodeConditions& c = t_.nodes[static_cast<std::size_t>(row.number - 1)];
        c.xValue = row.xAction;
        c.yValue = row.yAction;
        // Types go in as the file numbers them. In an earlier file 3 and 4 keep their old meaning
        // until ConvertOldNodeConditions runs after the whole read.
        c.xType = static_cast<std::uint8_t>(row.xType);
        c.yType = static_cast<std::uint8_t>(row.yType);
        c.xFunction = static_cast<std::uint8_t>(row.xFunction);
        c.yFunction = static_cast<std::uint8_t>(row.yFunction);
        c.fixedRotation = static_cast<std::uint8_t>(row.fixedRotation);
        return true;
    }

    bool Elements(long long count) override {
        if (!Fits(static_cast<int>(count)) || !Allocate(p_.elements, static_cast<std::size_t>(count)) ||
            !Allocate(t_.elements, static_cast<std::size_t>(count)) ||
            !Allocate(FieldOf(p_).regionOutlines, static_cast<std::size_t>(count)))
            return false;
        // The text of each element's row is kept because CheckElements runs long after the row was
        // read and must still be able to name the line that failed.
        elementLines_.assign(static_cast<std::size_t>(count), std::string());
        FieldOf(p_).infiniteElementCount = 0;
        // A side table built from earlier elements no longer matches, so the next use has to build
        // it again.
        sidesBuilt_ = false;
        return true;
    }
    bool Element(const StressElementRow& row, int read) override {
        TakeElement(row);
        // The fill step is taken only when read reaches 15; at 14 the element gets step 0.
        t_.elements[static_cast<std::size_t>(row.number - 1)].fillStep = read >= 15 ? row.fillStep : 0;
        elementLines_[static_cast<std::size_t>(row.number - 1)] = Line();
        return true;
    }

    bool Pole(long long flag, float x, float y) override {
        TakePole(flag, x, y);
        return true;
    }

    bool WaterTable(const StressWaterTableRow& row) override {
        // The count is capped before the cast, as a larger one could wrap to a small int and pass:
        // 4294967297 would turn into 1, but is tested here as 1073741824.
        return Fits(static_cast<int>(std::min<long long>(row.segmentCount, 1LL << 30)));
    }

    // The colours belong to the materials of the file: a count that differs is refused.
    bool Colours(long long count) override { return ColoursFit(count); }
    bool Colour(const StressColourRow& row) override { return TakeColour(row); }
    // Every element names nodes and a material of the file: checked once all sections are read, as the
    // sections may come in any order.
    bool CheckElements() {
        for (std::size_t i = 0; i < p_.elements.size(); ++i) {
            const ResultElement& e = p_.elements[i];
            if (e.number == 0) continue;
            // Material 0 means none and is allowed. With three materials in the file, an element
            // of material 4 is refused, and so is one of material 2 if that row never came.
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
        // The call may come in the middle of the read, from a pressure or member section, before
        // Read has made its own check.
        if (!CheckElements()) return false;
        std::vector<StressResultEdge> sides;
        try {
            // Four sides an element at most: a table grown side by side moved its sides at every doubling,
            // into memory faulted in afresh each time, on the way to a mesh's hundreds of thousands.
            sides.reserve(4 * p_.elements.size());
            for (const ResultElement& e : p_.elements) {
                if (e.number == 0) continue;
                // A zero fourth node marks a triangle. The modulo closes the ring, so corners 5,
                // 9, 2 give the sides 5-9, 2-9 and 2-5.
                const int corners = e.nodes[3] != 0 ? 4 : 3;
                for (int k = 0; k < corners; ++k) {
                    const int a = e.nodes[k], b = e.nodes[(k + 1) % corners];
                    StressResultEdge side;
                    // Smaller node first, so that two neighbours running along the side in
                    // opposite directions give the same pair and can be joined.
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
        // Handed over only after sorting has succeeded; a failure leaves the earlier side table as
        // it was.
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
                    // Side k has its middle node at place 4 + k; a 0 there means no middle node,
                    // and MergeOldNodePressures then works from the corners alone.
                    const int a = e.nodes[k], b = e.nodes[(k + 1) % corners], mid = e.nodes[4 + k];
                    int position = 0;
                    if (!FindStressEdgeByNodes(a, b, t_.edges, position)) continue;
                    StressEdgeFields& side = t_.edges[static_cast<std::size_t>(position)].side;
                    // A side between two elements comes up twice; what the first element gave it
                    // stands.
                    if (side.pressureType != kNoPressure) continue;
                    MergeOldNodePressures(side, a, b, mid);
                }
            }
        }
        for (StressNodeConditions& c : t_.nodes) {
            // The ties hold references, so the assignments below change the node itself. Pressures
            // are tested before springs, so a spring that has just taken its present number is not
            // mistaken for an old pressure.
            for (auto [type, value, function] :
                 {std::tie(c.xType, c.xValue, c.xFunction), std::tie(c.yType, c.yValue, c.yFunction)}) {
                if (type == kOldPressureCondition) type = kNoNodeCondition, value = 0, function = 0;
                if (type == kOldSpringCondition) type = kSpringCondition;
            }
        }
    }

    // Treats x and y separately, x into action1 and y into action2. A middle node with a pressure
    // in that direction decides the value; otherwise the corners are averaged. Corners of 10 and
    // 20 give 15, or 18 if the middle node has 18. Without a middle value the function is the
    // first corner's.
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
        // Pressure in one direction is enough; the other action then keeps the value it had.
        if (any) side.pressureType = kXYStress;
    }

    bool PressureRows(long long) override {
        // Set by the section's head, not by its rows, and it stops old node pressures from being
        // turned into side pressures.
        pressuresRead_ = true;
        return sidesBuilt_ || BuildSides();
    }
    bool Pressure(const StressPressureRow& row) override {
        // Checked before the narrowing to a byte below, where 256 would become 0.
        if (row.pressureType < 0 || row.pressureType > kLargestPressureType || row.function1 < 0 ||
            row.function1 > 255 || row.function2 < 0 || row.function2 > 255)
            return false;
        int position = 0;
        // A row whose nodes form no side of the mesh is passed over and does not fail the read.
        if (!FindStressEdgeByNodes(row.node1, row.node2, t_.edges, position)) return true;
        StressEdgeFields& side = t_.edges[static_cast<std::size_t>(position)].side;
        side.pressureType = static_cast<std::uint8_t>(row.pressureType);
        side.action1 = row.action1;
        side.action2 = row.action2;
        side.function1 = static_cast<std::uint8_t>(row.function1);
        side.function2 = static_cast<std::uint8_t>(row.function2);
        return true;
    }

    bool StructuralRows(long long) override { return sidesBuilt_ || BuildSides(); }
    bool Structural(const StressStructuralRow& row) override {
        if (row.structuralType < 0 || row.structuralType > 255) return false;
        int position = 0;
        if (!FindStressEdgeByNodes(row.node1, row.node2, t_.edges, position)) return true;
        StressEdgeFields& side = t_.edges[static_cast<std::size_t>(position)].side;
        side.structuralType = static_cast<std::uint8_t>(row.structuralType);
        side.modulus = row.modulus;
        side.inertia = row.inertia;
        side.area = row.area;
        // Rows that found no side have already returned and are not counted.
        ++t_.structuralEdgeCount;
        return true;
    }
    StressResultTables& t_;
    float version_ = kStressVersionWithoutFileInfo;
    StressBoundaryFunction* function_ = nullptr;
    bool sidesBuilt_ = false;
    bool pressuresRead_ = false;
    std::vector<std::string> elementLines_;
    std::string failed_;
};

}  // namespace

// File view 1 is two-dimensional; every other number is taken as axisymmetric.
std::int32_t StressResultView(int fileView) {
    return fileView == 1 ? kViewTwoDimensional : kViewAxisymmetric;
}

std::int32_t StressResultAnalysis(int fileType, float version) {
    if (fileType == kLoadDeformationCode) return kStressLoadDeformation;
    if (fileType == kInsituCode) return kStressInsitu;
    if (fileType == kVolumeChangeCode || fileType == kConsolidationCode) return kStressConsolidation;
    // A type outside the four known codes falls back by version: consolidation from
    // kStressCurrentCodesSince on, load-deformation before it.
    return version >= kStressCurrentCodesSince ? kStressConsolidation : kStressLoadDeformation;
}

// Resets everything except the displacement settings and the yield colour, which are copied out
// first and so carry over from one data file to the next.
void ClearStressDataTables(StressResultTables& tables) {
    const StressDisplacementSettings displacement = tables.displacement;
    const std::uint32_t yieldColour = tables.yieldColour;
    tables = StressResultTables{};
    tables.displacement = displacement;
    tables.yieldColour = yieldColour;
}

// Returns 1 when the file was read, 0 otherwise. cannotOpen may be null; when given, it separates
// a file that could not be opened, where failedLine stays empty, from one whose contents were
// refused.
int ReadStressDataForDisplay(ResultProblem& problem, StressResultTables& tables, const std::string& path,
                             std::string& failedLine, bool* cannotOpen) {
    failedLine.clear();
    if (cannotOpen) *cannotOpen = false;
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    // Comes before the open, so the previous problem's stress tables are gone even if the new file
    // cannot be opened.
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
    // The reader's own line comes first, since it covers failures found after the last row, such
    // as an element naming an absent node.
    failedLine = reader.OwnFailedLine().empty() ? std::string(reader.FailedLine()) : reader.OwnFailedLine();
    // The elements and their outlines go together with the stress tables, whose entries run
    // parallel to them, so no half-read mesh is left behind.
    problem.elements.clear();
    FieldOf(problem).regionOutlines.clear();
    ClearStressDataTables(tables);
    return 0;
}

}  // namespace vh::stress
