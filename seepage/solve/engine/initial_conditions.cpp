/*
 * Fills the starting heads of a run from the data file or from result files of an earlier run,
 * chosen by initialConditionKind. The file readers check each row against the mesh before storing
 * it, and a failure ends the set-up with 0, leaving whatever was already stored. Current and
 * previous head are set together, so the first step starts with no head change. The run's tables
 * must already be sized by PrepareRunTables, because the readers write into the right-hand side
 * and the integration-point state by index.
 */
#include "seepage/solve/engine/initial_conditions.h"

#include <algorithm>
#include <new>

#include "seepage/files/result_file_readers.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/gauss_points.h"
#include "seepage/solve/engine/solver_problem.h"
#include "solvecore/initial_condition_reader.h"

namespace vh::seepage {

namespace {

constexpr int kFileDoesNotExist = 1075;
constexpr int kCannotOpenInitialFile = 1024;
constexpr int kCannotOpenMaterialFile = 1023;
constexpr int kCannotReadInitialFile = 1152;
constexpr int kCannotReadMaterialFile = 1151;
constexpr int kMeshMismatch = 1137;

// The two message sets differ only in the cannot-open and cannot-read numbers, so one reader class
// can serve both kinds of file and still name the right one.
constexpr vh::solvecore::InitialFileMessages kInitialFile{kFileDoesNotExist, kCannotOpenInitialFile,
                                                          kCannotReadInitialFile, kMeshMismatch};
constexpr vh::solvecore::InitialFileMessages kMaterialFile{kFileDoesNotExist, kCannotOpenMaterialFile,
                                                           kCannotReadMaterialFile, kMeshMismatch};

// Values stored in run.initialSource. They are a separate numbering from initialConditionKind:
// kinds 1 and 2 store 5, kinds 3 and 4 store 4.
enum InitialSource { kFromPorePressures = 4, kFromHeadFile = 5, kFromWaterTable = 6 };

using ResultFileReader = vh::solvecore::InitialConditionReader;

// Without a usable water table each node starts at its own elevation, which is zero pressure head,
// and initialSource is left as it was. The water table is passed over in plan view and for
// steady-state analyses.
int FromDataFile(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    const bool useWaterTable = !p.waterTable.empty() && p.view != kPlanView && p.analysisType != kSteadyState;
    if (useWaterTable) job.run.initialSource = kFromWaterTable;
    for (int i = 0; i < p.NodeCount(); ++i) {
        const SolverNode& node = p.nodes[i];
        float head = NodeElevation(job.problem, node);
        if (useWaterTable) {
            float waterTable = 0;
            if (!InterpolateWaterTable(job, node.x, waterTable)) return 0;
            // The pressure head is limited from below by maxNegativePressureHead. With the water
            // table at 4 and a limit of -2, a node at y = 10 gets 10 + max(-6, -2) = 8, while a
            // node at y = 3 gets 3 + max(1, -2) = 4.
            head = node.y + std::max(waterTable - node.y, p.maxNegativePressureHead);
        }
        p.nodeHeads[i].head = p.nodeHeads[i].previousHead = head;
    }
    return 1;
}

// Expects one row per node. Values are stored by the node number in the row, not by the row's
// position, so the rows may come in any order.
bool ReadHeadFile(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    SeepageRunState& run = job.run;
    run.initialSource = kFromHeadFile;
    ResultFileReader file(job.channel, kInitialFile, false);
    if (!file.Open(run.initialHeadFile)) return false;
    const int n = p.NodeCount();
    for (int row = 0; row < n; ++row) {
        if (!file.NextRow()) return false;
        SeepageHeadRowValues values;
        // Two fields, the node number and the head, are the least a row must give.
        if (ParseSeepageHeadRow(file.Line(), values) < 2) return file.CannotRead();
        const int number = values.node;
        // Node numbers in the file count from 1. This test must come before the writes below,
        // which index three tables with number - 1.
        if (number < 1 || number > n) return file.MeshMismatch();
        p.nodeHeads[number - 1].head = p.nodeHeads[number - 1].previousHead = values.head;
        run.rightHandSide[number - 1] = values.flux;
        // The earlier volume is carried on only when useSumVolume is set; otherwise accumulation
        // starts again from 0.
        p.nodeHeads[number - 1].cumulativeVolume = run.useSumVolume ? values.volume : 0;
    }
    return file.CheckNoLargerRow(n);
}

// Reads the rows of every element's integration points ("element point values..." in element order),
// handing each row's line and position to `take`.
template <typename TakeRow>
bool ReadPointRows(const SeepageJob& job, ResultFileReader& file, TakeRow take) {
    const SolverProblem& p = job.problem;
    for (int e = 0; e < p.ElementCount(); ++e) {
        // integrationOrder is used as the number of points of the element. Two elements with 4 and
        // 3 points take 7 rows: positions 0 to 3 of element 0, then 0 to 2 of element 1.
        for (int row = 0; row < p.elements[e].integrationOrder; ++row) {
            if (!file.NextRow() || !take(e, row)) return false;
        }
    }
    // The count given here is of elements, not rows, because these rows begin with an element
    // number.
    return file.CheckNoLargerRow(p.ElementCount());
}

// Puts the conductivities of an earlier run into plane 0 of the integration-point state. The point
// is taken from the row's position within its element; only the element number is compared with
// the mesh.
bool ReadMaterialFile(const SeepageJob& job) {
    SeepageRunState& run = job.run;
    ResultFileReader file(job.channel, kMaterialFile, true);
    if (!file.Open(run.initialKFromFile)) return false;
    return ReadPointRows(job, file, [&](int e, int row) {
        SeepageGaussPointValues values;
        if (ParseSeepageGaussPointRow(file.Line(), values) < 4) return file.CannotRead();
        const int element = values.element;
        // The conductivity is the second value after the element and point numbers, which is why
        // fewer than four parsed fields is a failure. The test for a positive value is written
        // negated so that a NaN is refused too.
        const float conductivity = values.values[1];
        if (element != e + 1) return file.MeshMismatch();
        // The first iteration takes log10 of it: a conductivity of 0 or less would poison the run.
        if (!(conductivity > 0)) return file.CannotRead();
        GaussStateValue(job, e, 0, row) = conductivity;
        return true;
    });
}

// Reads pressures at the integration points, averages them to the nodes and turns them into heads.
// The nodal heads are not touched until the whole file has been read and averaged.
bool ReadPorePressures(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    SeepageRunState& run = job.run;
    run.initialSource = kFromPorePressures;
    std::vector<float> nodal;
    try {
        // This is where the point table gets its size; PrepareRunTables leaves it empty.
        // AverageGaussValuesToNodes is called after it has been filled.
        run.gaussPointValues.assign(run.gaussPointTotal, 0.0f);
        nodal.assign(p.nodes.size(), 0.0f);
    } catch (const std::bad_alloc&) {
        ReportSeepageMessage(job, 1138);
        return false;
    }
    ResultFileReader file(job.channel, kInitialFile, true);
    if (!file.Open(run.initialPwpFile)) return false;
    const bool read = ReadPointRows(job, file, [&](int e, int) {
        // Gauss-point rows: element, point, then the pore pressure.
        SeepageGaussPointValues values;
        if (ParseSeepageGaussPointRow(file.Line(), values) < 3) return file.CannotRead();
        const int element = values.element, point = values.point;
        const float pressure = values.values[0];
        if (element != e + 1 || point < 1 || point > p.elements[e].integrationOrder) {
            return file.MeshMismatch();
        }
        // Point numbers count from 1 within the element. With an offset of 9, point 2 is stored at
        // index 10.
        run.gaussPointValues[run.gaussOffsets[e] + point - 1] = pressure;
        return true;
    });
    if (!read || !AverageGaussValuesToNodes(job, nodal.data())) return false;
    // For kind 4 the pressure heads are added to the heads just read from the head file; for kind
    // 3 they replace the heads, with the elevation added.
    const bool addToHeads = run.initialConditionKind == 4;
    for (int i = 0; i < p.NodeCount(); ++i) {
        // Pressure divided by the unit weight of water is a head. For example 19.62 / 9.81 = 2, so
        // under kind 3 a node at elevation 5 starts at head 7.
        const float pressureHead = nodal[i] / p.unitWeightOfWater;
        NodeHeadRecord& heads = p.nodeHeads[i];
        if (addToHeads) {
            heads.head += pressureHead;
            heads.previousHead += pressureHead;
        } else {
            heads.head = heads.previousHead = pressureHead + NodeElevation(job.problem, p.nodes[i]);
        }
    }
    return true;
}

}  // namespace

int SetInitialConditions(const SeepageJob& job) {
    SeepageRunState& run = job.run;
    // One equation per node.
    run.equationCount = job.problem.NodeCount();
    switch (run.initialConditionKind) {
        case 1:
            return ReadHeadFile(job) ? 1 : 0;
        case 2:
            return ReadHeadFile(job) && ReadMaterialFile(job) ? 1 : 0;
        case 3:
            return ReadPorePressures(job) ? 1 : 0;
        case 4:
            // The head file must be read first: ReadPorePressures adds to the heads it finds, and
            // its initialSource is the one that remains.
            return ReadHeadFile(job) && ReadPorePressures(job) ? 1 : 0;
        default:
            // Kind 0 comes here, and so does any value other than 1 to 4.
            return FromDataFile(job);
    }
}

}  // namespace vh::seepage
