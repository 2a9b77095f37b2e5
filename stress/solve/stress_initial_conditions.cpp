/*
 * Fills a run's arrays with its starting state, read from saved result files, and then writes that
 * state out as the run's own initial files. The entry point at the end first checks that the named
 * files meet the problem's needs, then reads displacements, stresses, strains, states and pore
 * pressures in that order, each through its own reader with its own messages. The per-point files
 * share one row placer, which turns element and point numbers into an index of the flat point
 * arrays. The order matters: the stress and state readers both set the largest principal
 * difference, and the later one wins. The first failure or a stop ends everything with 0.
 */
#include "stress/solve/stress_initial_conditions.h"

#include <array>
#include <vector>

#include "fe/equation_numbering.h"
#include "fe/interpolation.h"
#include "framework/core/point_result_rows.h"
#include "framework/core/seepage_result_rows.h"
#include "solvecore/initial_condition_reader.h"
#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/files/stress_result_layouts.h"
#include "stress/solve/stress_insitu.h"
#include "stress/solve/stress_point_state.h"
#include "stress/solve/stress_update.h"

namespace vh::stress {

namespace {

using vh::solvecore::InitialConditionReader;
using vh::solvecore::InitialFileMessages;

constexpr int kMsgReadError = 2246;  // "Error in reading input file at or after the line:\r"

// The last number is the same in all six sets, so a mismatch is reported alike whichever file it
// is found in; the other three differ from file to file.
constexpr InitialFileMessages kDisplacementMessages{2095, 2024, 2245, kMsgInitialFileMismatch};
constexpr InitialFileMessages kStressMessages{2098, 2031, 2249, kMsgInitialFileMismatch};
constexpr InitialFileMessages kStrainMessages{2097, 2030, 2248, kMsgInitialFileMismatch};
constexpr InitialFileMessages kStateMessages{2096, 2029, 2247, kMsgInitialFileMismatch};
constexpr InitialFileMessages kPorePressureMessages{2092, 2025, 2241, kMsgInitialFileMismatch};
constexpr InitialFileMessages kHeadMessages{2091, 2020, 2240, kMsgInitialFileMismatch};

// Rows of the per-point files are placed by their element and point numbers: every element's rows in
// table order, each of its points exactly once, else the file is of another mesh.
class PointRows {
  public:
    // Holds references only, so the job, the layout and the reader must outlive it; the readers
    // below keep all of them alive for the whole call.
    PointRows(const StressJob& job, const StressEquationLayout& layout, InitialConditionReader& in)
        : job_(job), layout_(layout), in_(in) {}

    // Reads every row; `parse` reads a row (false: it cannot be read) and gives its element and point;
    // `store` takes the row at its point's index.
    template <class Row, class Parse, class Store>
    bool Read(Parse parse, Store store) {
        const StressProblem& p = job_.problem;
        for (int e = 0; e < p.ElementCount(); ++e) {
            const int order = p.elements[static_cast<std::size_t>(e)].integrationOrder;
            const int first = layout_.firstGaussPoint[static_cast<std::size_t>(e)];
            // Starts afresh for each element and has room for 9 points, so an integration order
            // above 9 would index past its end.
            std::array<bool, 9> seen{};
            for (int j = 0; j < order; ++j) {
                // The stop test runs before each row, so a long file can be abandoned midway; rows
                // stored by then stay in the arrays.
                if (!job_.Active() || !in_.NextRow()) return false;
                Row row;
                if (!parse(in_.Line(), row)) return in_.CannotRead();
                // The range tests must come before the look into `seen`, which the point number
                // indexes. With `order` rows, all in range and none repeated, every point of the
                // element is filled without a further check.
                if (row.element != e + 1 || row.point < 1 || row.point > order ||
                    seen[static_cast<std::size_t>(row.point - 1)])
                    return in_.MeshMismatch();
                seen[static_cast<std::size_t>(row.point - 1)] = true;
                // Points count from 1 in the file and from 0 in the arrays: with a first index of
                // 12, the row of point 3 is stored at 12 + 3 - 1 = 14.
                store(static_cast<std::size_t>(first + row.point - 1), row);
            }
        }
        // All the expected rows can be there although the file goes on with more elements, so what
        // follows is checked against the element count.
        return in_.CheckNoLargerRow(p.ElementCount());
    }

  private:
    const StressJob& job_;
    const StressEquationLayout& layout_;
    InitialConditionReader& in_;
};

// Reads lines up to the next rule; 1 at the rule, 0 at the end of the file, -1 after the read error.
int SkipToRule(const StressJob& job, InitialConditionReader& in) {
    for (;;) {
        const int got = in.NextLine();
        if (got == 0) return 0;
        if (got < 0) {
            job.Message(kMsgReadError, in.Line());
            return -1;
        }
        // The rule is left as the current line, so the caller's next read gives the line after it.
        if (in.AtRule()) return 1;
    }
}

// The beam rows: each member's node slots in order, the slot's own node on each row. A run that took no
// member into its analysis (an in-situ run) heads the section and writes no row: its members start
// unloaded.
bool ReadBeamRows(const StressJob& job, InitialConditionReader& in) {
    // Cleared at the first slot in use over all the members, not once per member: only the very
    // first beam row may be absent.
    bool first = true;
    for (StressSolverBeam& beam : job.problem.beams) {
        const int slots[3] = {beam.node1, beam.node2, beam.midsideNode};
        for (int k = 0; k < 3; ++k) {
            // An unused slot has no row in the file. `k` still counts it, so the forces stay with
            // the right slot, the midside node's at index 2 for instance.
            if (slots[k] <= 0) continue;
            if (first) {
                first = false;
                const int got = in.NextRowOrEnd();
                // The end of the file here means a section without rows, which counts as success
                // and leaves the members' forces as they were; a negative result is a failure.
                if (got <= 0) return got == 0;
            } else if (!in.NextRow()) {
                return false;
            }
            StressBeamNodeRow row;
            if (!ParseStressBeamNodeRow(in.Line(), row)) return in.CannotRead();
            // Rows are matched by position, not searched for, so the same nodes in another order
            // are refused as well.
            if (row.node != slots[k]) return in.MeshMismatch();
            beam.axialForce[k] = row.axial;
            beam.shearForce[k] = row.shear;
            beam.endForces2[k][0] = row.forceX;
            beam.endForces2[k][1] = row.forceY;
            beam.endForces2[k][2] = row.moment;
        }
    }
    return true;
}

// Node rows must come in the order 1, 2, 3 and so on, unlike the head file's. The totals go into
// the run's displacement vector by equation number, the forces into the problem's nodes.
bool ReadDisplacements(const StressJob& job, const std::string& path) {
    InitialConditionReader in(job.channel, kDisplacementMessages, true);
    if (!in.Open(path)) return false;
    StressProblem& p = job.problem;
    StressRunState& run = job.run;
    // Gives null for a negative equation number or one beyond the vector, so the file's
    // displacement for such a freedom is dropped instead of being written out of bounds.
    const auto at = [&](int equation) -> float* {
        return equation >= 0 && static_cast<std::size_t>(equation) < run.totalDisplacement.size()
                   ? &run.totalDisplacement[static_cast<std::size_t>(equation)]
                   : nullptr;
    };
    for (int n = 0; n < p.NodeCount(); ++n) {
        if (!job.Active() || !in.NextRow()) return false;
        StressNodeResultRow row;
        if (!ParseStressNodeResultRow(in.Line(), row) || row.node != n + 1) return in.CannotRead();
        const vh::fe::NodeDofRecord& equations = run.numbering.nodes[static_cast<std::size_t>(n)];
        StressSolverNode& node = p.nodes[static_cast<std::size_t>(n)];
        if (float* x = at(equations.equation[vh::fe::kFieldX])) *x = row.displacementX;
        if (float* y = at(equations.equation[vh::fe::kFieldY])) *y = row.displacementY;
        node.xForce = row.forceX;
        node.yForce = row.forceY;
        // The moment is taken over only where the node has a rotation equation; the two forces
        // above are stored for every node.
        if (float* r = at(equations.equation[vh::fe::kFieldRotation])) {
            *r = row.rotation;
            node.moment = row.moment;
        }
    }
    if (!in.CheckNoLargerRow(p.NodeCount())) return false;
    // The pressure edges and the members follow, each after its rule; a file without them is whole.
    int got = SkipToRule(job, in);
    // The end of the file (0) is success and a read error (-1) is failure, so the result cannot
    // simply be passed on.
    if (got <= 0) return got == 0;
    if (in.NextLine() != 1) return in.CannotRead();
    int edges = 0;
    // When the line is not a pressure boundary heading, `edges` stays 0 and reading goes on to the
    // next rule.
    if (ParseStressPressureBoundaryLine(in.Line(), edges)) {
        for (int i = 0; i < edges; ++i) {
            StressPressureEdgeRow row;
            if (!in.NextRow()) return false;
            // The edge rows are parsed only to check them and to move past them; their values are
            // not kept.
            if (!ParseStressPressureEdgeRow(in.Line(), row)) return in.CannotRead();
        }
    }
    // Without members in the problem, whatever else the file holds is left unread.
    if (p.beams.empty()) return true;
    got = SkipToRule(job, in);
    if (got <= 0) return got == 0;
    return ReadBeamRows(job, in);
}

// Serves both tensor files, which share a row layout: `stresses` picks the target array and
// whether the principal difference is derived as well.
bool ReadTensors(const StressJob& job, const StressEquationLayout& layout, const std::string& path,
                 const InitialFileMessages& messages, bool stresses) {
    InitialConditionReader in(job.channel, messages, true);
    if (!in.Open(path)) return false;
    StressPointArrays& a = job.run.points;
    std::vector<float>& target = stresses ? a.stress : a.strain;
    PointRows rows(job, layout, in);
    return rows.Read<vh::framework::PointTensorRow>(
        [](const char* line, vh::framework::PointTensorRow& row) {
            return vh::framework::ParsePointTensorRow(line, row);
        },
        [&](std::size_t i, const vh::framework::PointTensorRow& row) {
            const float values[4] = {row.x, row.y, row.z, row.xy};
            // Four floats per point in the order x, y, z, xy: point index 5 fills entries 20 to
            // 23.
            for (int c = 0; c < 4; ++c) target[4 * i + static_cast<std::size_t>(c)] = values[c];
            if (!stresses) return;
            float s1 = 0, s3 = 0;
            ComputePrincipalStresses(values, s1, s3);
            // Gives the point a largest difference that fits its stress when no state file
            // follows; a state file read later replaces it.
            a.maxPrincipalDifference[i] = s1 - s3;
        });
}

// Must run after the stresses are read, because the largest deviator saved in the file has to
// replace the one derived from the current stress.
bool ReadStates(const StressJob& job, const StressEquationLayout& layout, const std::string& path) {
    InitialConditionReader in(job.channel, kStateMessages, true);
    if (!in.Open(path)) return false;
    StressPointArrays& a = job.run.points;
    PointRows rows(job, layout, in);
    return rows.Read<StressPointStateRow>(
        [](const char* line, StressPointStateRow& row) { return ParseStressPointStateRow(line, row); },
        [&](std::size_t i, const StressPointStateRow& row) {
            a.yieldState[i] = row.yield;
            a.state1[i] = row.state1;
            a.state2[i] = row.state2;
            a.maxPrincipalDifference[i] = row.maxDeviator;
        });
}

bool ReadPorePressures(const StressJob& job, const StressEquationLayout& layout, const std::string& path) {
    InitialConditionReader in(job.channel, kPorePressureMessages, true);
    if (!in.Open(path)) return false;
    StressPointArrays& a = job.run.points;
    const bool consolidation = job.problem.analysisType == kConsolidationCode;
    PointRows rows(job, layout, in);
    return rows.Read<vh::framework::PointPorePressureRow>(
        [](const char* line, vh::framework::PointPorePressureRow& row) {
            return vh::framework::ParsePointPorePressureRow(line, row);
        },
        [&](std::size_t i, const vh::framework::PointPorePressureRow& row) {
            // Both arrays take the same value, by assignment, whereas pressures from heads are
            // added to what is there.
            a.savedPorePressure[i] = row.pressure;
            a.porePressure[i] = row.pressure;
            // A consolidation run goes on from the excess pressures the file's step left to dissipate.
            if (consolidation) a.excessPorePressure[i] = row.excessPressure;
        });
}

// A seepage run's heads, one row per node in any order, each node exactly once.
bool ReadHeads(const StressJob& job, const std::string& path, std::vector<float>& heads) {
    InitialConditionReader in(job.channel, kHeadMessages, true);
    if (!in.Open(path)) return false;
    const int nodes = job.problem.NodeCount();
    heads.assign(static_cast<std::size_t>(nodes), 0.0f);
    std::vector<bool> seen(static_cast<std::size_t>(nodes), false);
    for (int i = 0; i < nodes; ++i) {
        if (!job.Active() || !in.NextRow()) return false;
        vh::framework::SeepageHeadRowValues row;
        // The tests run left to right, so the node number is known to be in range before it
        // indexes `seen`. Infinite and NaN heads are refused here, as they would spread to every
        // point of the elements around the node. A bad or repeated node counts as unreadable, not
        // as another mesh.
        if (vh::framework::ParseSeepageHeadRow(in.Line(), row) < 2 || !std::isfinite(row.head) ||
            row.node < 1 || row.node > nodes || seen[static_cast<std::size_t>(row.node - 1)])
            return in.CannotRead();
        seen[static_cast<std::size_t>(row.node - 1)] = true;
        heads[static_cast<std::size_t>(row.node - 1)] = row.head;
    }
    // As many distinct nodes as the problem has were read, so no head is left at its initial 0.
    return in.CheckNoLargerRow(nodes);
}

// The pore pressure of every point of the active elements from the nodes' heads: (h - y) gamma_w through
// the element's shape functions, added to what the points hold.
void AddNodalHeadPorePressures(const StressJob& job, const StressEquationLayout& layout,
                               const std::vector<float>& heads) {
    const StressProblem& p = job.problem;
    StressPointArrays& a = job.run.points;
    for (std::size_t e = 0; e < p.elements.size(); ++e) {
        const StressSolverElement& element = p.elements[e];
        const int material = element.material;
        // Elements that are switched off, have no valid material or have a material of model 0
        // keep their pore pressures unchanged.
        if (element.state <= 0 || material < 1 || material > static_cast<int>(p.materials.size()) ||
            p.materials[static_cast<std::size_t>(material - 1)].model == 0)
            continue;
        // An empty node slot keeps pressure 0 and so adds nothing to the sums at the points.
        double pressure[8] = {};
        for (int k = 0; k < 8; ++k) {
            const int n = element.nodes[k];
            if (n <= 0 || n > p.NodeCount()) continue;
            const std::size_t i = static_cast<std::size_t>(n - 1);
            // Positive below the head and negative above it: with a unit weight of 9.81, a head of
            // 12 at y = 10 gives 19.62, and a head of 8 gives -19.62.
            pressure[k] = (static_cast<double>(heads[i]) - p.nodes[i].y) * p.unitWeightWater;
        }
        // Room for 9 points, the same limit on the integration order as in the per-point reader.
        vh::fe::DoubleIntegrationPoint rule[9];
        vh::fe::GetIntegrationPoints(rule, element.integrationOrder);
        for (int g = 0; g < element.integrationOrder; ++g) {
            double shape[8];
            vh::fe::ComputeShapeFunctions(shape, rule[g].s, rule[g].t, element.nodes);
            double value = 0;
            for (int k = 0; k < 8; ++k) value += shape[k] * pressure[k];
            const std::size_t i = static_cast<std::size_t>(layout.firstGaussPoint[e] + g);
            a.savedPorePressure[i] += static_cast<float>(value);
            a.porePressure[i] += static_cast<float>(value);
        }
    }
}

// What the problem's materials and loads need of the initial files.
bool CheckNeeds(const StressJob& job, const StressInitialConditionFiles& files) {
    // Looks only at which file names are given and opens nothing, so a refusal leaves the run's
    // arrays untouched.
    const StressProblem& p = job.problem;
    if (files.stress.empty()) {
        for (const StressSolverElement& element : p.elements) {
            const int material = element.material;
            if (material < 1 || material > static_cast<int>(p.materials.size())) continue;
            const int model = p.materials[static_cast<std::size_t>(material - 1)].model;
            if (model == kCamClay || model == kModifiedCamClay) {
                job.Message(kMsgCriticalStateNeedsStresses);
                return false;
            }
        }
        // Counts any removed element, whatever its material; a stress file lifts both this
        // condition and the one on the critical-state models.
        if (job.run.counts.removed > 0) {
            job.Message(kMsgExcavationNeedsStresses);
            return false;
        }
    }
    // Needs stresses together with either pore pressures or heads: stress and head files pass, a
    // stress file alone does not. An initial water table does not count here, though it could
    // supply the pressures later.
    if (p.analysisType == kLoadDeformationCode && p.effectiveParameterMode == 3 &&
        ((files.porePressure.empty() && files.head.empty()) || files.stress.empty())) {
        job.Message(kMsgUndrainedNeedsPwpAndStresses);
        return false;
    }
    return true;
}

}  // namespace

int ReadStressInitialConditions(const StressJob& job, StressRunWork& work,
                                const StressInitialConditionFiles& files, StressInitialPorePressure& source) {
    // Both outputs are reset before the first return, so the caller never sees the sources of an
    // earlier start.
    source = StressInitialPorePressure::None;
    work.initialFiles = StressInitialSources();
    if (!job.Active()) return 0;
    // An in-situ run succeeds at once and ignores the files, even when some are named.
    if (job.problem.analysisType == kInsituCode) return 1;
    if (!CheckNeeds(job, files)) return 0;
    const StressEquationLayout& layout = work.layout;
    int read = 0;
    // `read` counts the sources used; only whether it is zero matters at the end. A failure in a
    // later file returns 0 with the earlier files' values already in the arrays.
    if (!files.displacement.empty()) {
        if (!job.Active() || !ReadDisplacements(job, files.displacement)) return 0;
        ++read;
    }
    if (!files.stress.empty()) {
        // The slip elements' stresses are interpolated once the whole stress file is in, and a
        // failure there fails the start too.
        if (!job.Active() || !ReadTensors(job, layout, files.stress, kStressMessages, true) ||
            !InterpolateSlipElementStresses(job, layout))
            return 0;
        ++read;
    }
    if (!files.strain.empty()) {
        if (!job.Active() || !ReadTensors(job, layout, files.strain, kStrainMessages, false)) return 0;
        ++read;
    }
    if (!files.state.empty()) {
        if (!job.Active() || !ReadStates(job, layout, files.state)) return 0;
        ++read;
    }
    // One source only, in fixed precedence: the pore-pressure file, then the heads, then the water
    // table. A head file named beside a pore-pressure file is not read.
    if (!files.porePressure.empty()) {
        source = StressInitialPorePressure::File;
        if (!job.Active() || !ReadPorePressures(job, layout, files.porePressure)) return 0;
        ++read;
    } else if (!files.head.empty()) {
        source = StressInitialPorePressure::Heads;
        std::vector<float> heads;
        if (!job.Active() || !ReadHeads(job, files.head, heads)) return 0;
        AddNodalHeadPorePressures(job, layout, heads);
        ++read;
    } else if (!job.problem.waterTable.empty()) {
        source = StressInitialPorePressure::WaterTable;
        if (!ComputeWaterTablePorePressures(job, layout)) return 0;
        // The water table is no file but still changes the starting state, so it raises a count of
        // 0 to 1 and the initial files get written; a count of 2 stays 2.
        read = std::max(read, 1);
    }
    // The head file's name is not recorded; `source` alone tells that heads were used.
    work.initialFiles = {files.displacement, files.stress,       files.strain,
                         files.state,        files.porePressure, source};
    // With nothing read the start still succeeds, and no initial files are written.
    if (read == 0) return 1;
    // The initial-state files hold what the run starts from: the set is written whole.
    std::vector<float> noReactions(static_cast<std::size_t>(std::max(job.run.equationCount, 0)), 0.0f);
    // All five kinds are written even when a single file was read; the others then hold what the
    // arrays already contained.
    static constexpr StressResultKind kAll[] = {StressResultKind::Displacement, StressResultKind::Stress,
                                                StressResultKind::Strain, StressResultKind::PorePressure,
                                                StressResultKind::ElementState};
    // The reactions passed on are zeros, one per equation. The result of the write becomes the
    // result of the whole start.
    return WriteStressInitialFiles(job, {layout, noReactions}, work.initialFiles, kAll);
}

}  // namespace vh::stress
