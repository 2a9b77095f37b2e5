/*
 * Reads the stress data file into a fresh problem, checks it and prepares it for the solver. The
 * shared file reader drives the work: it calls a sink once per section and row, and the sink
 * copies the fields into the problem's tables. References between records are for the most part
 * checked after the last section, followed by the preparation of materials, matrix flags and
 * structural members, each step relying on the checks before it. Only a problem that passes all of
 * this replaces the job's own; after a failure the job keeps the problem it had.
 */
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
#include "numerics/boundary_function.h"
#include "platform/base/file_fingerprint.h"
#include "platform/base/format.h"
#include "solvecore/data_file_steps.h"
#include "solvecore/table_reservation.h"
#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_data_reader.h"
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

// Whether function `number` of `table` was read (0 names none).
bool NamesReadFunction(const std::vector<StressSolverFunction>& table, const std::vector<bool>& read,
                       int number) {
    // The range is tested first, as it guards the index into `read`.
    return number == 0 || (InRange(number, 1, static_cast<long long>(table.size())) &&
                           read[static_cast<std::size_t>(number - 1)]);
}

// What the solver takes of the rows the shared reader gives it, with its own messages; the records the
// rows name are checked once the whole file is in.
class Reader : public StressDataSink {
  public:
    Reader(const StressJob& job, StressProblem& p, std::uint64_t fileBytes)
        : job_(job), p_(p), fileBytes_(fileBytes) {}

    // Reads the file and, when it holds a problem, prepares it. 1, or 0 after the program's message.
    int Read(vh::framework::LineInput& in) {
        vh::framework::LineInputLines lines(in);
        float version = 0;
        // The sink's overrides below run inside this call; Finish runs only when the whole file
        // was read without a failure.
        const StressReadResult result = ReadStressData(lines, *this, ReadRules(), version);
        switch (result.failure) {
            case StressReadFailure::None:
                return Finish();
            case StressReadFailure::CannotRead:
            case StressReadFailure::MissingSection:
                return Fail(kMsgReadError, result.line);
            case StressReadFailure::NotStressData:
                return Fail(kMsgNotStressDataFile, "");
            case StressReadFailure::OlderVersion:
                return Fail(kMsgIncompatibleVersion, "");
            case StressReadFailure::NodesNotInSequence:
                return Fail(kMsgNodesNotInSequence, "");
            case StressReadFailure::ElementsNotInSequence:
                return Fail(kMsgElementsNotInSequence, "");
            // No message is added for these two; Refuse, for one, has given its own before it
            // calls Told.
            case StressReadFailure::ReadError:
            case StressReadFailure::Told:
                return 0;
        }
        return 0;
    }

  private:
    const StressJob& job_;
    StressProblem& p_;
    std::uint64_t fileBytes_ = 0;
    // The tables are sized from the section's count and filled with default records, so a record
    // the file left out looks like any other; only these flags tell them apart.
    std::vector<bool> materialRead_;
    // Indexed by function kind less 1: B, A, H and then the boundary functions, the order in which
    // Finish uses them.
    std::vector<bool> functionRead_[4];
    // The function whose points are being read, set by FunctionHeader and used by FunctionPoint
    // and FunctionEnd. It points into a table that Functions has already given its full size, so
    // it stays valid while the points come in.
    StressSolverFunction* function_ = nullptr;
    bool waterTableRead_ = false;

    // The solver takes files of the current layout only, FILEINFO first; its sections in any order, each
    // keyword a whole word, the file ending in one of them; nodes and elements numbered 1, 2, 3 ...
    static StressDataReadRules ReadRules() {
        StressDataReadRules rules;
        rules.fileInfoFirst = true;
        rules.leastVersion = kLeastVersion;
        rules.wholeWordKeywords = true;
        rules.readLoad = false;
        rules.rowsInSequence = true;
        rules.keywordAfterUnreadSlots = true;
        rules.endsInKnownSection = true;
        return rules;
    }

    int Fail(int id, std::string_view text) {
        job_.Message(id, text);
        return 0;
    }
    // The message, and the read stops without another.
    bool Refuse(int id, std::string_view text = {}) {
        job_.Message(id, text);
        Told();
        return false;
    }

    bool FileVersion(float version) override {
        p_.version = version;
        return true;
    }

    bool Title(const std::string (&lines)[4]) override {
        std::string* fields[4] = {&p_.title, &p_.comments, &p_.date, &p_.time};
        for (int i = 0; i < 4; ++i) {
            // A line of blanks only has no first character: npos must not reach substr, which
            // would throw, so such a line becomes an empty text.
            const std::size_t first = lines[i].find_first_not_of(' ');
            *fields[i] = vh::solvecore::TitleSectionText(i, first == std::string::npos
                                                                ? std::string_view()
                                                                : std::string_view(lines[i]).substr(first));
        }
        return true;
    }

    bool Analysis(const StressAnalysisRow& read, int count) override {
        StressAnalysisRow row = read;
        // A row with fewer than six fields has no fill setting, and the adjustment is then on.
        if (count < 6) row.adjustFill = 1;
        // Finish refuses a file in which this was never set, since the analysis type and the unit
        // scale would be missing.
        p_.analysisRead = 1;
        if (row.type != kLoadDeformationCode && row.type != kInsituCode && row.type != kConsolidationCode)
            return Refuse(kMsgInvalidProblemType);
        p_.analysisType = row.type;
        p_.view = row.view;
        p_.unitWeightWater = row.unitWeightOfWater;
        p_.adjustFill = static_cast<std::uint8_t>(row.adjustFill != 0);
        // The unit system is not named in the row but found from the unit weight of water. An
        // unknown weight has to stop the read, because the scale, and with it the yield tolerance
        // of a tenth of the scale, is taken from the system.
        const int system = FindStressUnitSystem(row.unitWeightOfWater);
        if (system == 0)
            return Refuse(kMsgUnknownUnitSystem,
                          vh::Format(" (%g).", static_cast<double>(row.unitWeightOfWater)));
        p_.unitScale = GetStressUnitScale(system);
        p_.yieldTolerance = 0.1f * p_.unitScale;
        return true;
    }

    bool Converge(long long code, const StressConvergeRow& row, int read) override {
        // Any code other than the two named here checks the displacements alone:
        // kUnbalancedLoadNormOnly gives 0 and 1, kBothNorms 1 and 1, the rest 1 and 0.
        p_.displacementCheck = code == kUnbalancedLoadNormOnly ? 0 : 1;
        p_.loadCheck = code == kUnbalancedLoadNormOnly || code == kBothNorms ? 1 : 0;
        p_.maxIterations = row.maxIterations;
        // `read` is the number of fields the row held; a tolerance it did not reach takes the
        // default given here, not the row's content.
        p_.displacementTolerance = read >= 2 ? row.displacementTolerance : 1.0f;
        p_.loadTolerance = read >= 3 ? row.unbalancedLoadTolerance : 0.0f;
        return true;
    }

    bool TimeLine(const StressTimeLine& line) override {
        StartTable(p_.timeSteps, line.count);
        return true;
    }
    bool TimeRow(const StressTimeRow& row) override {
        p_.timeSteps.push_back({row.increment, row.elapsedTime, row.save});
        return true;
    }

    bool Materials(long long count) override {
        // Sized at once so that rows can be stored by their number in whatever order they come.
        p_.materials.assign(static_cast<std::size_t>(count), StressSolverMaterial{});
        materialRead_.assign(static_cast<std::size_t>(count), false);
        return true;
    }
    bool MaterialHead(const StressMaterialRow& row) override {
        // Only the range is checked here. Whether a number names a function that was read has to
        // wait for Finish, as the function sections may come later.
        return InRange(row.bFunction, 0, kStressMaxByteSlots) &&
               InRange(row.aFunction, 0, kStressMaxByteSlots) &&
               InRange(row.hFunction, 0, kStressMaxByteSlots);
    }
    bool Material(const StressMaterialRow& row) override {
        StressSolverMaterial& m = p_.materials[static_cast<std::size_t>(row.number - 1)];
        m.verticalUnitLoad = row.verticalUnitLoad;
        m.ko = row.ko;
        m.horizontalUnitLoad = row.horizontalUnitLoad;
        // The row interleaves the two sets: parameters[4] is p[2] and parameters[5] is q[2]. Seven
        // values go to p and six to q.
        for (int i = 0; i < 7; ++i) m.p[i] = row.parameters[2 * i];
        for (int i = 0; i < 6; ++i) m.q[i] = row.parameters[2 * i + 1];
        m.model = row.model;
        m.parameterType = row.parameterType;
        m.bFunction = row.bFunction;
        m.aFunction = row.aFunction;
        m.hFunction = row.hFunction;
        materialRead_[static_cast<std::size_t>(row.number - 1)] = true;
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
            // Any kind not listed above is taken as a boundary function, so a new kind needs a
            // case here and a place in functionRead_.
            default:
                return p_.boundaryFunctions;
        }
    }

    bool Functions(int kind, long long count) override {
        FunctionTable(kind).assign(static_cast<std::size_t>(count), StressSolverFunction{});
        functionRead_[kind - 1].assign(static_cast<std::size_t>(count), false);
        return true;
    }
    bool FunctionHeader(int kind, const StressFunctionHeader& header) override {
        const bool boundary = kind == kBoundaryFunction;
        if (boundary && !InRange(header.boundaryKind, 1, kLargestBoundaryKind)) return false;
        StressSolverFunction& f = FunctionTable(kind)[static_cast<std::size_t>(header.number - 1)];
        f.pointCount = static_cast<int>(header.pointCount);
        f.fitWeight = header.fitWeight;
        f.curveExponent = header.exponent;
        if (boundary) {
            // Kind and cycle are kept for boundary functions only. The kind has to be set before
            // the points arrive, because FunctionPoint tests it for each of them.
            f.boundaryKind = header.boundaryKind;
            f.cycle = header.cycle;
        }
        StartTable(f.points, header.pointCount);
        function_ = &f;
        functionRead_[kind - 1][static_cast<std::size_t>(header.number - 1)] = true;
        return true;
    }
    bool FunctionPoint(int kind, float x, float y) override {
        // A spring's constants are fitted in log10: an ordinate of 0 or below has no logarithm.
        if (kind == kBoundaryFunction && IsSpringBoundaryKind(function_->boundaryKind) && !(y > 0))
            return false;
        function_->points.push_back({x, y});
        return true;
    }
    bool FunctionEnd(int kind) override {
        if (kind != kBoundaryFunction) return true;
        StressSolverFunction& f = *function_;
        // The end is the x of the last point read, not the largest x; without points it is 0.
        f.endX = f.points.empty() ? 0.0f : f.points.back().x;
        // A function repeated beyond its end is taken modulo its end x.
        return vh::numerics::IsValidFunctionCycle(f.cycle, f.endX);
    }

    bool Nodes(long long count) override {
        p_.nodes.clear();
        // The count is only a claim made by the file, so the room set aside also depends on the
        // file's size and the shortest line a node can have. Node grows the table further as lines
        // really arrive.
        vh::solvecore::ReserveForCount(p_.nodes, count, vh::solvecore::LeastLineBytes(kLeastNodeFields),
                                       fileBytes_);
        nodeCount_ = count;
        return true;
    }
    bool Node(const StressNodeRow& row, const char*) override {
        if (row.xType > kLargestNodeCondition || row.yType > kLargestNodeCondition) {
            job_.Message(kMsgInvalidNodeBoundaryType);
            return false;
        }
        StressSolverNode node;
        node.x = row.x;
        node.y = row.y;
        node.xType = static_cast<std::uint8_t>(row.xType);
        node.xFunction = static_cast<std::uint8_t>(row.xFunction);
        node.yType = static_cast<std::uint8_t>(row.yType);
        node.yFunction = static_cast<std::uint8_t>(row.yFunction);
        // An action counts only with a type or a function beside it: type 0, function 0 and action
        // 5 store 0, while the same action with function 2 keeps the 5.
        node.xValue = row.xType == 0 && row.xFunction == 0 ? 0.0f : row.xAction;
        node.yValue = row.yType == 0 && row.yFunction == 0 ? 0.0f : row.yAction;
        node.rotationType = static_cast<std::uint8_t>(row.fixedRotation);
        // Done before the append so that the table grows with the announced count in view.
        vh::solvecore::GrowTowards(p_.nodes, nodeCount_);
        p_.nodes.push_back(node);
        return true;
    }

    bool Elements(long long count) override {
        p_.elements.clear();
        vh::solvecore::ReserveForCount(p_.elements, count, vh::solvecore::LeastLineBytes(kLeastElementFields),
                                       fileBytes_);
        elementCount_ = count;
        return true;
    }
    // Node and material numbers are stored as read, because the records they name may not be in
    // yet; Finish checks them.
    bool Element(const StressElementRow& row, int) override {
        StressSolverElement e;
        e.thickness = row.thickness;
        std::copy(std::begin(row.nodes), std::end(row.nodes), std::begin(e.nodes));
        e.material = row.material;
        e.integrationOrder = row.integrationOrder;
        e.infinityX = row.xInfinity;
        e.infinityY = row.yInfinity;
        e.fillStep = row.fillStep;
        vh::solvecore::GrowTowards(p_.elements, elementCount_);
        p_.elements.push_back(e);
        return true;
    }

    bool Pole(long long, float x, float y) override {
        p_.poleX = x;
        p_.poleY = y;
        return true;
    }

    // The solver takes the first water-table line; the others are read and passed over.
    bool WaterTables(long long) override {
        // Everything from an earlier water-table section is dropped, so a later section starts
        // anew and its first line is the one taken.
        p_.waterTable.clear();
        p_.maxNegativeHead = 0;
        waterTableRead_ = false;
        return true;
    }
    bool WaterTable(const StressWaterTableRow& row) override {
        // Returning true lets the reader go on through the further lines without storing them.
        if (waterTableRead_) return true;
        // A line without segments gives no water table to take pore pressures from.
        if (row.segmentCount < 1) return false;
        p_.maxNegativeHead = row.maxNegativePressureHead;
        waterTableSegments_ = row.segmentCount;
        // A line of n segments has n + 1 points.
        StartTable(p_.waterTable, row.segmentCount + 1);
        return true;
    }
    bool WaterTableSegment(long long index, const StressSegmentRow& segment) override {
        if (waterTableRead_) return true;
        // The first segment gives both its ends and each later one only its second: three segments
        // make four points. A later segment's start is not stored or compared with the end before
        // it.
        if (index == 1) p_.waterTable.push_back({segment.x1, segment.y1});
        p_.waterTable.push_back({segment.x2, segment.y2});
        if (index == waterTableSegments_) EndWaterTable();
        return true;
    }
    void EndWaterTable() {
        waterTableRead_ = true;
        // The points are left in ascending x. The stable sort keeps points of equal x in file
        // order, so a vertical step in the line keeps its direction.
        std::stable_sort(p_.waterTable.begin(), p_.waterTable.end(),
                         [](const WaterTablePoint& a, const WaterTablePoint& b) { return a.x < b.x; });
    }

    bool PressureRows(long long count) override {
        StartTable(p_.pressureEdges, count);
        return true;
    }
    bool Pressure(const StressPressureRow& row) override {
        // The first two cases have messages of their own, so they are tested before the plain
        // refusal that follows. Upper limits of the nodes, the elements and the functions wait for
        // Finish.
        if (row.node1 <= 0 || row.node2 <= 0) return Refuse(kMsgPressureEdgeUndefined);
        if (row.pressureType > kLargestPressureType) return Refuse(kMsgInvalidPressureType);
        if (row.pressureType < 0 || !InRange(row.function1, 0, kStressMaxByteSlots) ||
            !InRange(row.function2, 0, kStressMaxByteSlots))
            return false;
        StressSolverPressureEdge edge;
        edge.node1 = row.node1;
        edge.node2 = row.node2;
        edge.element1 = row.element1;
        edge.element2 = row.element2;
        // The current values start equal to the values of the file.
        edge.value1 = edge.current1 = row.action1;
        edge.value2 = edge.current2 = row.action2;
        edge.function1 = row.function1;
        edge.function2 = row.function2;
        edge.kind = static_cast<std::uint8_t>(row.pressureType);
        p_.pressureEdges.push_back(edge);
        return true;
    }

    bool StructuralRows(long long count) override {
        StartTable(p_.beams, count);
        return true;
    }
    bool Structural(const StressStructuralRow& row) override {
        // These are the counts read so far. The member's length is taken from its nodes'
        // coordinates below, so nodes and elements must already be in the tables when a member row
        // arrives.
        const long long nodes = p_.NodeCount(), elements = p_.ElementCount();
        if (!InRange(row.node1, 1, nodes) || !InRange(row.node2, 1, nodes)) {
            job_.Message(kMsgBeamNodesInvalid);
            return false;
        }
        // The first element is required, as OrientBeamElements looks for the member on its edges;
        // the second may be 0.
        if (!InRange(row.element1, 1, elements) || !InRange(row.element2, 0, elements)) {
            job_.Message(kMsgBeamElementsUndefined);
            return false;
        }
        // A member of any other kind would get rotations and no stiffness to hold them.
        if (row.structuralType != kBendingMember) return false;
        StressSolverBeam beam;
        beam.node1 = row.node1;
        beam.node2 = row.node2;
        beam.element1 = row.element1;
        beam.element2 = row.element2;
        beam.kind = kBendingMember;
        const float nu = 0.0f;  // the file carries no Poisson's ratio for a member
        beam.ea = row.modulus * row.area;
        beam.ei = row.modulus * row.inertia;
        // This is E / (2 (1 + nu)) times the area, which with nu = 0 is half of ea: a modulus of
        // 200 and an area of 0.5 give ea = 100 and ga = 50.
        beam.ga = row.modulus * 0.5f / (nu + 1.0f) * row.area;
        // A bar carries axial force only. Its kind also keeps MarkBeamRotationNodes from giving
        // its nodes a rotation that nothing would hold.
        if (row.inertia < kLeastInertia) {
            beam.kind = kBarMember;
            beam.ga = 0;
        }
        const StressSolverNode& a = p_.nodes[static_cast<std::size_t>(row.node1 - 1)];
        const StressSolverNode& b = p_.nodes[static_cast<std::size_t>(row.node2 - 1)];
        // The coordinates are widened before they are subtracted, so the difference is not rounded
        // to float first.
        beam.length =
            static_cast<float>(std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y));
        beam.active = 1;
        p_.beams.push_back(beam);
        return true;
    }

    long long nodeCount_ = 0, elementCount_ = 0, waterTableSegments_ = 0;
    // The records the rows name, checked once every section is read (sections may come in any order): a
    // number past its table, or naming a record the file did not give, would index nothing or a zero record.
    bool Finish() {
        if (!p_.analysisRead) return Fail(kMsgInvalidProblemType, "");
        const long long nodes = p_.NodeCount(), elements = p_.ElementCount();
        const long long boundary = static_cast<long long>(p_.boundaryFunctions.size());
        for (const StressSolverNode& n : p_.nodes) {
            // A node's function must exist and fit before the solver uses its number as an index;
            // on failure the node is written back as a file row, so that the message shows the
            // record at fault.
            if (!NodeFunctionFits(n.xFunction, n.xType, true) ||
                !NodeFunctionFits(n.yFunction, n.yType, false))
                return Fail(kMsgReadError, FormatStressNode(NodeRowOf(n, &n - p_.nodes.data() + 1)));
        }
        for (std::size_t i = 0; i < p_.elements.size(); ++i) {
            const StressSolverElement& e = p_.elements[i];
            const bool materialRead = InRange(e.material, 1, static_cast<long long>(p_.materials.size())) &&
                                      materialRead_[static_cast<std::size_t>(e.material - 1)];
            // The first three slots must name nodes, as an element has at least three corners.
            if (!NodesInRange(e.nodes, nodes) || e.nodes[0] == 0 || e.nodes[1] == 0 || e.nodes[2] == 0 ||
                !materialRead)
                return Fail(kMsgReadError, FormatStressElement(ElementRowOf(e, static_cast<int>(i + 1))));
        }
        for (std::size_t m = 0; m < p_.materials.size(); ++m) {
            const StressSolverMaterial& material = p_.materials[m];
            // The indices 0, 1 and 2 must go with the B, A and H tables in this order.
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
            // As with members, the first element beside an edge is required and the second may be
            // 0.
            if (!InRange(edge.node1, 1, nodes) || !InRange(edge.node2, 1, nodes) ||
                !InRange(edge.element1, 1, elements) || !InRange(edge.element2, 0, elements) ||
                !EdgeFunctionFits(edge.function1, boundary) || !EdgeFunctionFits(edge.function2, boundary))
                return Fail(kMsgReadError, FormatStressPressure(PressureRowOf(edge)));
        }
        if (p_.analysisType == kInsituCode) {
            // Has to come before SetMatrixFlags, which reads the parameter types.
            for (StressSolverMaterial& m : p_.materials) m.parameterType = kEffectiveParameters;
        }
        for (std::size_t m = 0; m < p_.materials.size(); ++m) {
            // Default records are skipped: no element can name them after the check above.
            // PrepareStressMaterial takes the number counted from 1 and no message is added here
            // when it fails.
            if (materialRead_[m] && !PrepareStressMaterial(job_, static_cast<int>(m + 1))) return false;
        }
        if (p_.analysisType == kInsituCode) {
            if (p_.timeSteps.size() > 1) {
                // An in-situ run keeps its first time step only, and the user is told. It has no
                // members either; dropping them here makes the member steps below pass over by
                // themselves.
                p_.timeSteps.resize(1);
                job_.channel.ProgressNotice(kMsgOneTimeStepOnly);
            }
            p_.beams.clear();
        }
        // Follows the element check, because it uses each element's material number as an index.
        SetMatrixFlags();
        if (!p_.beams.empty()) {
            // Comes before the rotations are marked, since it finds the midside node that is
            // marked along with the two ends.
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
        // The function must act in the direction it is used for. A node with type 0 then takes any
        // kind of that direction, one with a type only the kind that matches it.
        if (!(x ? IsXBoundaryKind(kind) : IsYBoundaryKind(kind))) return false;
        return type == 0 || NodeTypeOfBoundaryKind(kind) == type;
    }
    bool EdgeFunctionFits(int number, long long count) const {
        if (number == 0) return true;
        // `count` is the size of the boundary table, and functionRead_[3] has the same length, so
        // one range test guards both indices.
        return InRange(number, 1, count) && functionRead_[3][static_cast<std::size_t>(number - 1)] &&
               IsEdgeBoundaryKind(p_.boundaryFunctions[static_cast<std::size_t>(number - 1)].boundaryKind);
    }

    // This and the next two turn a stored record back into a row for the message in Finish. They
    // give the stored values, so an action the reader set to 0 shows as 0.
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
        // The values are given by position, so their order must follow the members of
        // StressPressureRow.
        return {edge.node1,  edge.node2,     edge.element1, edge.element2, edge.kind,
                edge.value1, edge.function1, edge.value2,   edge.function2};
    }

    // Whether the global matrix may be kept symmetric, and which parameters the initial conditions are
    // checked for; the last element of a material of such parameters decides the mode.
    void SetMatrixFlags() {
        p_.symmetricMatrix = 1;
        p_.effectiveParameterMode = 0;
        if (p_.Consolidation()) {
            // A consolidation run returns before any material is looked at, which leaves the
            // parameter mode at 0.
            p_.symmetricMatrix = 0;
            return;
        }
        for (const StressSolverElement& e : p_.elements) {
            const StressSolverMaterial& m = p_.materials[static_cast<std::size_t>(e.material - 1)];
            // An element without a model has no influence on the flags, whatever its material's
            // parameter type.
            if (m.model == kNoModel) continue;
            if (m.parameterType == kTotalParameters) p_.effectiveParameterMode = 2;
            if (m.parameterType == 3) {
                p_.effectiveParameterMode = 3;
                // One such element is enough: symmetricMatrix is not set back to 1 later in the
                // loop, while the mode may still be overwritten by a later element.
                if (m.aFunction != 0) p_.symmetricMatrix = 0;
            }
        }
    }
};

}  // namespace

// Looks for each member among the corner-to-corner edges of its first element, in either
// direction, and then gives its ends the element's order. element1 must be a valid number. 1, or 0
// when at least one member lies on no edge of its element.
int OrientBeamElements(const StressJob& job) {
    StressProblem& p = job.problem;
    int result = 1;
    for (StressSolverBeam& beam : p.beams) {
        const StressSolverElement& e = p.elements[static_cast<std::size_t>(beam.element1 - 1)];
        const int corners = vh::fe::CornerCount(e.nodes);
        bool placed = false;
        for (int k = 0; k < corners && !placed; ++k) {
            // The remainder closes the ring: with four corners, k = 3 pairs nodes[3] with
            // nodes[0].
            const int first = e.nodes[k], second = e.nodes[(k + 1) % corners];
            if ((first == beam.node1 && second == beam.node2) ||
                (first == beam.node2 && second == beam.node1)) {
                beam.node1 = first;
                beam.node2 = second;
                // The midside node of edge k is in slot 4 + k for triangles too, so a triangle's
                // last edge, k = 2, has nodes[6]. It is 0 where the edge has none.
                beam.midsideNode = e.nodes[4 + k];
                placed = true;
            }
        }
        // The loop goes on, so every member that cannot be placed gets its message before the
        // caller sees the 0.
        if (!placed) {
            job.Message(kMsgBeamNodesNotFound);
            beam.midsideNode = 0;
            result = 0;
        }
        // Taken after the ends may have changed places, because the angle depends on which of them
        // comes first.
        beam.angle = GetMemberAngle(p, beam.node1, beam.node2);
    }
    return result;
}

void MarkBeamRotationNodes(StressProblem& problem) {
    for (const StressSolverBeam& beam : problem.beams) {
        // Bars, and members whose kind is 0, take no bending and add no rotation unknowns.
        if (beam.kind == 0 || beam.kind == kBarMember) continue;
        for (int node : {beam.node1, beam.node2, beam.midsideNode}) {
            // A member without a midside node has 0 there, which names no node. Marks are only set
            // here, not cleared.
            if (node > 0) problem.nodes[static_cast<std::size_t>(node - 1)].rotationUnknown = 1;
        }
    }
}

void MarkPressureEdgesOnBeams(StressProblem& problem) {
    for (StressSolverPressureEdge& edge : problem.pressureEdges) {
        // Cleared first, so the marks are right again when the routine runs a second time on
        // changed members.
        edge.alongBeam = 0;
        for (const StressSolverBeam& beam : problem.beams) {
            // The two ends may stand in either order, since OrientBeamElements can have turned the
            // member round.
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
    // The path is the one thing carried over; the move at the end replaces the whole problem and
    // would otherwise lose it.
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
        const int result = Reader(reading, fresh, stamp.valid ? stamp.size : 0).Read(input);
        input.Close();
        // The only place where the job's problem changes. A read that fails, or runs out of memory
        // part of the way, discards `fresh` and leaves the earlier problem whole.
        if (result == 1) job.problem = std::move(fresh);
        return result;
    } catch (const std::bad_alloc&) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
}

}  // namespace vh::stress
