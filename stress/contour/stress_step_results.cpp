/*
 * Loads a step's results from text files into the node values, side loads and yield marks, and can
 * also load unaveraged point values for a block of elements. LoadStressStep marks which elements
 * are present, reads the wanted files, subtracts those of a reference step if one is set (the
 * state file excepted), and then derives the displacement scale. Presence must be marked first,
 * because the point readers use it to choose contributing elements and to notice missing ones.
 * Point values are gathered per element, averaged at the nodes and written once their whole file
 * is accepted.
 */
#include "stress/contour/stress_step_results.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "contourcore/fieldcontours/element_regions.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/results/node_value_averaging.h"
#include "contourcore/vectors/vector_scale.h"
#include "framework/core/point_result_rows.h"
#include "framework/core/step_result_input.h"
#include "platform/base/paths.h"
#include "stress/files/stress_result_layouts.h"

using namespace vh::contourcore;
using vh::framework::StepResultInput;

namespace vh::stress {

namespace {

// The longest result row, the displacement file's with rotation and moment, and room to spare.
constexpr int kStressResultLineChars = 132;

constexpr double kDegreesPerRadian = 57.29577951307855;

// A carriage return counts as blank, so an empty line in a file with CR LF line ends is still
// recognised. An empty string is blank too.
bool IsBlank(const char* text) {
    for (; *text != '\0'; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\r') return false;
    }
    return true;
}

const ResultMaterial* MaterialOf(const ResultProblem& problem, const ResultElement& element) {
    return ElementMaterial(element, problem.materials);
}

// Whether the element's values count in pass `pass`: present at that pass's step (and at the step shown,
// for the reference), of a material that is not hidden.
bool Contributes(const ResultProblem& problem, const StressResultTables& tables, std::size_t slot, int pass) {
    if (slot >= tables.elements.size()) return false;
    const StressElementState& state = tables.elements[slot];
    // The reference pass needs presence at both steps. An element present only at the reference
    // would otherwise enter the subtraction at nodes it shares with elements that are still there.
    if (state.active == 0 || (pass == 1 && state.activeAtReference == 0)) return false;
    const ResultMaterial* material = MaterialOf(problem, problem.elements[slot]);
    return material != nullptr && material->hidden == 0;
}

// For pass 0 `step` is an index into the step table and is turned into a step number. The
// reference is already held as a step number and needs no lookup.
int PassStep(const ResultProblem& problem, int step, int pass) {
    return pass == 0 ? problem.steps[static_cast<std::size_t>(step)].stepNumber : problem.referenceStep;
}

// The rows of a point file after its rule, gathered element by element. Each group names an element of the
// table after the one before, its points numbered from 1 up to the element's integration order, all of
// them; every element present at the pass has its group (a file of another mesh, or one cut short, is
// refused where that shows). A blank line ends the rows. parse(text, element, point, values): false for
// a line that is no row. take(slot, points).
template <typename Parse, typename Take>
bool ReadPointGroups(StepResultInput& in, const ResultProblem& problem, const StressResultTables& tables,
                     int pass, Parse parse, Take take) {
    // While `element` is 0 no group is open. Groups must come in rising element order, so
    // remembering the last number is enough to catch repeats and steps backwards.
    int lastElement = 0;
    ElementPointValues points;
    int element = 0;
    // A group can be judged only once the next one starts or the rows end. With an integration
    // order of 4, a group of three rows fails the read and is not handed to take, though the
    // groups before it already were.
    const auto endGroup = [&]() {
        if (element == 0) return true;
        const std::size_t slot = static_cast<std::size_t>(element - 1);
        if (points.pointCount != problem.elements[slot].integrationOrder) return false;
        take(slot, points);
        return true;
    };
    // The elements between two groups (or after the last) that the solver must have written.
    const auto noneMissed = [&](int from, int to) {
        // Both bounds are exclusive: from 3 to 7 looks at elements 4, 5 and 6. Empty slots and
        // elements not active at the pass may be left out of the file.
        for (int n = from + 1; n < to; ++n) {
            const std::size_t slot = static_cast<std::size_t>(n - 1);
            if (problem.elements[slot].number != 0 && tables.elements[slot].active != 0 &&
                (pass == 0 || tables.elements[slot].activeAtReference != 0))
                return false;
        }
        return true;
    };
    for (;;) {
        const int got = in.Next();
        if (got < 0) return false;
        // The end of the file and a blank line both close the last group. The check for missed
        // elements then runs to one past the table's end, so that elements left out at the tail
        // are noticed as well.
        if (got == 0 || IsBlank(in.Line())) {
            if (got == 1 && !in.LastLineEnded()) return false;
            if (got == 0 && !in.LastLineEnded()) return false;
            return endGroup() && noneMissed(element, static_cast<int>(problem.elements.size()) + 1);
        }
        if (!in.LastLineEnded()) return false;
        int rowElement = 0, rowPoint = 0;
        float values[kMaxPointQuantities] = {};
        if (!parse(in.Line(), rowElement, rowPoint, values)) return false;
        if (rowElement != element) {
            if (!endGroup()) return false;
            // As lastElement starts at 0, the first comparison also turns away 0 and negative
            // numbers, and together with the upper bound it keeps the slot lookup after it inside
            // the table. A new group must also begin at point 1.
            if (rowElement <= lastElement || rowElement > static_cast<int>(problem.elements.size()) ||
                problem.elements[static_cast<std::size_t>(rowElement - 1)].number != rowElement ||
                !noneMissed(element, rowElement) || rowPoint != 1)
                return false;
            element = lastElement = rowElement;
            points = ElementPointValues{};
        } else if (rowPoint != points.pointCount + 1 || points.pointCount >= kMaxElementPoints) {
            // Points must follow one another without a gap, and the bound is tested before the row
            // is stored below, so the columns of `points` are never overrun.
            return false;
        }
        // Until it is raised on the next line, pointCount is the zero-based column of this row.
        // Quantities the parser did not set are stored as 0.
        for (int q = 0; q < kMaxPointQuantities; ++q) points.values[q][points.pointCount] = values[q];
        ++points.pointCount;
    }
}

bool OpenThroughRule(StepResultInput& in, const std::string& path, int file, StepLoadOutcome& outcome) {
    if (!in.Open(path)) return FailStepLoad(outcome, file, path, true, "") != 0;
    if (!in.SkipThroughRule()) {
        // Set before the failure is recorded, which marks a file that stops before its rule
        // differently from one with an unusable row.
        outcome.endedEarly = true;
        return FailStepLoad(outcome, file, path, false, in.Line()) != 0;
    }
    return true;
}

// Means of `quantities` averaged values to the node words: set in pass 0, subtracted in pass 1.
void ApplyMeans(ResultProblem& problem, const NodeValueAverager& averager, int quantities, const int* words,
                int pass) {
    std::vector<ResultNodeValues>& nodeValues = FieldOf(problem).nodeValues;
    for (std::size_t i = 0; i < problem.nodes.size() && i < nodeValues.size(); ++i) {
        if (problem.nodes[i].number == 0) continue;
        for (int q = 0; q < quantities; ++q) {
            float mean = 0;
            // When a node has no mean its words stay as they are: as the load's reset left them in
            // pass 0, and at the step's own value in pass 1. Otherwise a mean of 120 in pass 0 and
            // 100 in pass 1 leaves 20.
            if (!averager.Mean(i, q, mean)) break;
            float& word = nodeValues[i].values[words[q]];
            word = pass == 0 ? mean : word - mean;
        }
    }
}

bool AddGroup(const ResultProblem& problem, NodeValueAverager& averager, std::size_t slot,
              const ElementPointValues& points) {
    const ResultElement& element = problem.elements[slot];
    // The node numbers are checked against the table before the averager gets the element. A false
    // return makes the caller refuse the whole file.
    if (!ElementNodesInTable(element, problem.nodes.size())) return false;
    averager.AddElement(element, problem.nodes, points);
    return true;
}

}  // namespace

std::string StressResultPath(const std::string& dataPath, StressResultKind kind, int step) {
    const std::size_t slash = dataPath.find_last_of('/');
    const std::size_t dot = dataPath.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/model" has no extension and gives an
    // empty path, while "run/model.dat" gives the base "run/model." with its dot kept. Callers
    // take an empty path as no file to read.
    if (dot == std::string::npos || dot == 0 || (slash != std::string::npos && dot < slash)) return "";
    const std::string base = dataPath.substr(0, dot + 1);
    // Step -1 asks for the initial state's file; 0 and other negative steps have none.
    if (step == -1) return StressInitialFileName(base, kind);
    if (step < 1) return "";
    return StressStepFileName(base, kind, step);
}

void MarkStressElementActivity(ResultProblem& problem, StressResultTables& tables, int step, int pass) {
    for (std::size_t i = 0; i < problem.elements.size() && i < tables.elements.size(); ++i) {
        ResultElement& e = problem.elements[i];
        const ResultMaterial* material = MaterialOf(problem, e);
        // Kept apart from `present` because the two marks differ: an element in place whose
        // material has no model is inactive but not absent.
        const bool filled = IsStressElementPresentAtStep(tables.elements[i].fillStep, step);
        const bool present =
            e.number != 0 && material != nullptr && material->number != 0 && material->model != 0 && filled;
        (pass == 0 ? tables.elements[i].active : tables.elements[i].activeAtReference) = present ? 1 : 0;
        // Only the shown step decides this mark. Setting it in pass 1 as well would replace it
        // with the element's state at the reference.
        if (pass == 0) e.absent = e.number != 0 && !filled ? 1 : 0;
    }
}

int ReadStressDisplacementFile(ResultProblem& problem, StressResultTables& tables, const std::string& path,
                               int pass, StepLoadOutcome& outcome) {
    StepResultInput in(kStressResultLineChars);
    if (!OpenThroughRule(in, path, kStressDisplacementFile, outcome)) return 0;
    const auto fail = [&]() {
        return FailStepLoad(outcome, kStressDisplacementFile, path, false, in.Line());
    };
    const int count = static_cast<int>(problem.nodes.size());
    std::vector<ResultNodeValues>& nodeValues = FieldOf(problem).nodeValues;
    int last = 0;
    // The row of the last table slot ends this loop, not a blank line: with 120 nodes, reading
    // stops after node 120, and a file that ends before it is refused. An empty node table reads
    // no rows.
    while (last != count) {
        if (in.Next() != 1 || !in.LastLineEnded()) return fail();
        StressNodeResultRow row;
        if (!ParseStressNodeResultRow(in.Line(), row)) return fail();
        // A row that parses with node 0 carries no result and is passed over without touching the
        // order check.
        if (row.node == 0) continue;
        if (row.node <= last || row.node > count ||
            problem.nodes[static_cast<std::size_t>(row.node - 1)].number == 0)
            return fail();
        last = row.node;
        float* w = nodeValues[static_cast<std::size_t>(row.node - 1)].values;
        // This array and `words` run in parallel, entry k of one going to word k of the other, so
        // a change of order has to be made in both.
        const float file[6] = {row.displacementX, row.displacementY, row.forceX,
                               row.forceY,        row.rotation,      row.moment};
        const int words[6] = {kWordDisplacementX, kWordDisplacementY, kWordForceX,
                              kWordForceY,        kWordRotation,      kWordMoment};
        for (int k = 0; k < 6; ++k) w[words[k]] = pass == 0 ? file[k] : w[words[k]] - file[k];
    }
    // The pressure edges of the step.
    if (!in.SkipThroughRule()) return 1;
    // The sections after the node rows are optional: running out of lines between them is a
    // success, while a bad row among the announced pressure rows fails the file.
    if (in.Next() != 1) return 1;
    int edges = 0;
    if (ParseStressPressureBoundaryLine(in.Line(), edges)) {
        for (int i = 0; i < edges; ++i) {
            StressPressureEdgeRow row;
            if (in.Next() != 1 || !in.LastLineEnded() || !ParseStressPressureEdgeRow(in.Line(), row))
                return fail();
            int position = 0;
            // The row has already been consumed, so skipping a side that is not in the table keeps
            // the count of remaining rows right.
            if (!FindStressEdgeByNodes(row.node1, row.node2, tables.edges, position)) continue;
            StressEdgeFields& side = tables.edges[static_cast<std::size_t>(position)].side;
            side.action1 = pass == 0 ? row.value1 : side.action1 - row.value1;
            side.action2 = pass == 0 ? row.value2 : side.action2 - row.value2;
        }
    }
    // The members' forces, a group of rows per member: its end nodes and, for a member with a mid-side
    // node, a third row.
    if (!in.SkipThroughRule()) return 1;
    // One row is read ahead here, because a member's third row can be told from the next member's
    // first only by reading it. At the top of the loop `first` holds the row that may open a
    // group.
    StressBeamNodeRow first, second, third;
    int got = in.Next();
    bool haveFirst = got == 1 && ParseStressBeamNodeRow(in.Line(), first);
    while (haveFirst && first.beam > 0) {
        if (in.Next() != 1 || !ParseStressBeamNodeRow(in.Line(), second)) break;
        // A member with a single row is dropped, and the row just read becomes the first of the
        // next group.
        if (second.beam != first.beam) {
            first = second;
            continue;
        }
        int position = 0;
        // Only a fresh first row is read here. If the skipped member has a third row, that row
        // becomes `first`, fails to match the next member's row and is dropped by the test above.
        if (!FindStressEdgeByNodes(first.node, second.node, tables.edges, position)) {
            got = in.Next();
            haveFirst = got == 1 && ParseStressBeamNodeRow(in.Line(), first);
            continue;
        }
        StressResultEdge& edge = tables.edges[static_cast<std::size_t>(position)];
        // Without a third row, the first half takes the first row's forces and the second half has
        // none.
        float shear[2] = {first.shear, 0.0f}, axial[2] = {first.axial, 0.0f};
        got = in.Next();
        const bool haveThird = got == 1 && ParseStressBeamNodeRow(in.Line(), third);
        // With a third row, the second half is the sum of the two: an axial force of 40 in the
        // first row and -15 in the third gives halves of 40 and 25.
        if (haveThird && third.beam == first.beam) {
            axial[1] = first.axial + third.axial;
            shear[1] = first.shear + third.shear;
            got = in.Next();
            haveFirst = got == 1 && ParseStressBeamNodeRow(in.Line(), first);
        } else {
            // The row read ahead already belongs to what follows, so it is moved into `first` and
            // no further line is read. Reading another would lose it.
            haveFirst = haveThird;
            if (haveThird) first = third;
        }
        for (int h = 0; h < 2; ++h) {
            edge.shearForce[h] = pass == 0 ? shear[h] : edge.shearForce[h] - shear[h];
            edge.axialForce[h] = pass == 0 ? axial[h] : edge.axialForce[h] - axial[h];
        }
    }
    return 1;
}

int ReadStressTensorFileToNodes(ResultProblem& problem, StressResultTables& tables, const std::string& path,
                                int step, int pass, int file, StepLoadOutcome& outcome) {
    StepResultInput in(kStressResultLineChars);
    if (!in.Open(path)) return FailStepLoad(outcome, file, path, true, "");
    float elapsed = 0;
    if (!in.ReadStepLine(elapsed) || !in.SkipThroughRule()) {
        outcome.endedEarly = true;
        return FailStepLoad(outcome, file, path, false, in.Line());
    }
    // Only pass 0 stores the time; the reference file would otherwise overwrite the shown step's
    // time with its own.
    if (pass == 0 && step >= 0 && static_cast<std::size_t>(step) < problem.steps.size())
        problem.steps[static_cast<std::size_t>(step)].elapsedTime = elapsed;
    NodeValueAverager averager;
    if (!averager.Start(problem.nodes.size(), 4)) return FailStepLoad(outcome, file, path, false, "");
    // The callback cannot stop the reading, so a group whose nodes are not in the table is
    // remembered here and refuses the file afterwards.
    bool nodesHeld = true;
    const bool read = ReadPointGroups(
        in, problem, tables, pass,
        [](const char* text, int& element, int& point, float* values) {
            vh::framework::PointTensorRow row;
            if (!vh::framework::ParsePointTensorRow(text, row)) return false;
            element = row.element, point = row.point;
            values[0] = row.x, values[1] = row.y, values[2] = row.z, values[3] = row.xy;
            return true;
        },
        [&](std::size_t slot, const ElementPointValues& points) {
            // Each group is read and checked, but a hidden or inactive element is left out of the
            // averages without counting as an error.
            if (Contributes(problem, tables, slot, pass) && !AddGroup(problem, averager, slot, points))
                nodesHeld = false;
        });
    // This test comes before ApplyMeans so that a refused file leaves the node values as they
    // were.
    if (!read || !nodesHeld) return FailStepLoad(outcome, file, path, false, in.Line());
    static constexpr int kStressWords[4] = {kWordSx, kWordSy, kWordSz, kWordTxy};
    static constexpr int kStrainWords[4] = {kWordStrainX, kWordStrainY, kWordStrainZ, kWordStrainXY};
    // The word lists follow the order in which the parser fills its values: x, y, z, xy. The
    // stress and strain files share this reader and differ only in where the means go.
    ApplyMeans(problem, averager, 4, file == kStressStressFile ? kStressWords : kStrainWords, pass);
    return 1;
}

int ReadStressPorePressureFileToNodes(ResultProblem& problem, StressResultTables& tables,
                                      const std::string& path, int pass, StepLoadOutcome& outcome) {
    // Unlike the tensor reader, this one goes straight to the rule, so it takes no step line and
    // leaves the elapsed time alone.
    StepResultInput in(kStressResultLineChars);
    if (!OpenThroughRule(in, path, kStressPorePressureFile, outcome)) return 0;
    NodeValueAverager averager;
    if (!averager.Start(problem.nodes.size(), 1))
        return FailStepLoad(outcome, kStressPorePressureFile, path, false, "");
    bool nodesHeld = true;
    const bool read = ReadPointGroups(
        in, problem, tables, pass,
        [](const char* text, int& element, int& point, float* values) {
            vh::framework::PointPorePressureRow row;
            if (!vh::framework::ParsePointPorePressureRow(text, row)) return false;
            element = row.element, point = row.point;
            values[0] = row.pressure;
            return true;
        },
        [&](std::size_t slot, const ElementPointValues& points) {
            if (Contributes(problem, tables, slot, pass) && !AddGroup(problem, averager, slot, points))
                nodesHeld = false;
        });
    if (!read || !nodesHeld) return FailStepLoad(outcome, kStressPorePressureFile, path, false, in.Line());
    static constexpr int kWords[1] = {kWordPorePressure};
    ApplyMeans(problem, averager, 1, kWords, pass);
    return 1;
}

namespace {

// The region each point's yield mark goes to, by the element's number of points.
void StoreYieldFlags(StressElementState& state, const ElementPointValues& points, bool contributes) {
    // Entry r is the index of the point whose mark fills region r. Region 2 takes point index 3
    // and region 3 takes index 2, so the last two are swapped.
    static constexpr int kFourPoints[4] = {0, 1, 3, 2};
    // Read the same way: region 1 takes point index 4, region 2 index 1 and region 8, the last,
    // index 2.
    static constexpr int kNinePoints[9] = {0, 4, 1, 7, 8, 5, 3, 6, 2};
    // Cleared before anything else, so that marks from an earlier step do not survive on an
    // element that no longer contributes or that fills fewer regions.
    std::memset(state.yielded, 0, sizeof state.yielded);
    if (!contributes) return;
    const auto yielded = [&](int point) {
        // Quantity 4 holds the row's yield number as a float, put there by the parser of the state
        // file. A 3 counts as yielded, a 2 does not.
        return static_cast<std::uint8_t>(points.values[4][point] >= 3 ? 1 : 0);
    };
    // One and three points map straight to their regions. A count other than 1, 3, 4 or 9 leaves
    // the marks cleared.
    switch (points.pointCount) {
        case 1:
        case 3:
            for (int p = 0; p < points.pointCount; ++p) state.yielded[p] = yielded(p);
            break;
        case 4:
            for (int r = 0; r < 4; ++r) state.yielded[r] = yielded(kFourPoints[r]);
            break;
        case 9:
            for (int r = 0; r < 9; ++r) state.yielded[r] = yielded(kNinePoints[r]);
            break;
        default:
            break;
    }
}

}  // namespace

int ReadStressStateFileToNodes(ResultProblem& problem, StressResultTables& tables, const std::string& path,
                               StepLoadOutcome& outcome) {
    StepResultInput in(kStressResultLineChars);
    if (!OpenThroughRule(in, path, kStressStateFile, outcome)) return 0;
    NodeValueAverager averager;
    if (!averager.Start(problem.nodes.size(), 5))
        return FailStepLoad(outcome, kStressStateFile, path, false, "");
    bool nodesHeld = true;
    const bool read = ReadPointGroups(
        in, problem, tables, 0,
        [](const char* text, int& element, int& point, float* values) {
            StressPointStateRow row;
            if (!ParseStressPointStateRow(text, row)) return false;
            element = row.element, point = row.point;
            values[0] = row.state1, values[1] = row.state2, values[2] = row.maxDeviator;
            values[3] = static_cast<float>(row.model);
            values[4] = static_cast<float>(row.yield);
            return true;
        },
        [&](std::size_t slot, const ElementPointValues& points) {
            const bool contributes = Contributes(problem, tables, slot, 0);
            // Called before the return below so that an element that does not contribute still
            // gets its old marks cleared.
            StoreYieldFlags(tables.elements[slot], points, contributes);
            // Past this point the material is known to exist, since Contributes has tested it, and
            // its model can be read without another null test.
            if (!contributes) return;
            // Each property the model reports; the others add zeros, so that at a node shared with
            // elements of another model the property is averaged with them.
            const int model = MaterialOf(problem, problem.elements[slot])->model;
            ElementPointValues values;
            values.pointCount = points.pointCount;
            for (int p = 0; p < points.pointCount; ++p) {
                // The two state columns are sorted into slots by model. For codes from
                // kLinearElastic to kElasticPlastic the first goes to slot 0 and the second to
                // slot 3, which kWords below turns into Poisson's ratio and tangent modulus.
                if (model >= kLinearElastic && model <= kElasticPlastic) {
                    values.values[0][p] = points.values[0][p];
                    values.values[3][p] = points.values[1][p];
                } else if (model == kStrainSoftening) {
                    values.values[1][p] = points.values[0][p];
                } else if (model == kCamClay || model == kModifiedCamClay) {
                    values.values[2][p] = points.values[0][p];
                }
                // The deviator column is taken whatever the model, so it stands outside the chain
                // above.
                values.values[4][p] = points.values[2][p];
            }
            if (!AddGroup(problem, averager, slot, values)) nodesHeld = false;
        });
    if (!read || !nodesHeld) return FailStepLoad(outcome, kStressStateFile, path, false, in.Line());
    static constexpr int kWords[5] = {kWordPoissonsRatio, kWordUndrainedStrength, kWordVoidRatio,
                                      kWordTangentModulus, kWordDeviator};
    ApplyMeans(problem, averager, 5, kWords, 0);
    return 1;
}

void UpdateStressDisplacementScale(ResultProblem& problem, StressResultTables& tables, double horizontalScale,
                                   double verticalScale) {
    // Starts below any magnitude, so the first used node is taken even when it did not move. It
    // stays negative only when no node gave a value, and the maximum then becomes 0.
    double largest = -3.4028234663852886e38, largestX = 0, largestY = 0;
    // Stretches the vertical component so that the angle is the one seen on paper. Scales of 200
    // and 100 give a ratio of 2, and a displacement of (1, 1) then points at about 63.4 degrees
    // instead of 45. A vertical scale of 0 falls back to 1.
    const double ratio = verticalScale != 0 ? horizontalScale / verticalScale : 1.0;
    std::vector<ResultNodeValues>& nodeValues = FieldOf(problem).nodeValues;
    for (std::size_t i = 0; i < problem.nodes.size() && i < nodeValues.size(); ++i) {
        if (problem.nodes[i].number == 0) continue;
        float* w = nodeValues[i].values;
        const double dx = w[kWordDisplacementX], dy = w[kWordDisplacementY];
        const double magnitude = std::sqrt(dx * dx + dy * dy);
        // Taken from components that already have the reference subtracted, so it is the length of
        // the difference: (3, 4) at the step and (3, 0) at the reference give 4, not 5 - 3 = 2.
        w[kWordDisplacementMagnitude] = static_cast<float>(magnitude);
        w[kWordDisplacementAngle] = static_cast<float>(std::atan2(ratio * dy, dx) * kDegreesPerRadian);
        if (magnitude > largest) largest = magnitude, largestX = dx, largestY = dy;
    }
    StressDisplacementSettings& d = tables.displacement;
    d.maxDisplacement = largest < 0 ? 0 : largest;
    d.largestX = largestX;
    d.largestY = largestY;
    const NaturalVectorLength natural = NaturalLengthOf(largestX, largestY);
    // The target is brought to millimetres, so 0.5 inches becomes 12.7, and is then rounded to a
    // thousandth of a millimetre.
    double target = d.lengthUnit == kVectorLengthInches ? d.maxLength * 25.4 : d.maxLength;
    target = std::round(target * 1000.0) / 1000.0;
    d.magnification = VectorMagnification(target, natural.millimetres);
}

int LoadStressStep(ResultProblem& problem, StressResultTables& tables, int step, int flags,
                   double horizontalScale, double verticalScale, StepLoadOutcome& outcome) {
    // An index outside the step table returns 0 with nothing recorded in `outcome`.
    if (step < 0 || static_cast<std::size_t>(step) >= problem.steps.size()) return 0;
    // Only the step index is compared. After a change of reference step, or to read other kinds of
    // file, loadedStep has to be reset before calling, or the old values stay.
    if (step == FieldOf(problem).loadedStep) return 1;
    try {
        // Every node word starts afresh, and each element gets a state slot. The point readers
        // index the states by element slot without a bounds test, so this must come before any
        // file is read.
        FieldOf(problem).nodeValues.assign(problem.nodes.size(), ResultNodeValues{});
        tables.elements.resize(problem.elements.size());
    } catch (const std::bad_alloc&) {
        return FailStepLoad(outcome, kStressDisplacementFile, "", false, "");
    }
    // The side table outlives the step, and a file sets forces only on the sides it names. Without
    // this, other sides would keep the forces of the step loaded before.
    for (StressResultEdge& edge : tables.edges) {
        edge.shearForce[0] = edge.shearForce[1] = edge.axialForce[0] = edge.axialForce[1] = 0;
    }
    // The old step's values are gone from here on. The -1 remains after a failed read, so the next
    // call loads again instead of returning early.
    FieldOf(problem).loadedStep = -1;
    FieldOf(problem).stepFilesRead = 0;
    const int passes = problem.referenceStep == kNoReferenceStep ? 1 : 2;
    // Both passes are marked before the first file, because the files are read kind by kind and
    // the reference pass tests both marks.
    for (int pass = 0; pass < passes; ++pass)
        MarkStressElementActivity(problem, tables, PassStep(problem, step, pass), pass);
    // Drops the marks left by a reference step that was set for an earlier load.
    if (passes == 1) {
        for (StressElementState& state : tables.elements) state.activeAtReference = 0;
    }
    const std::string& dataPath = tables.dataPath;
    struct Kind {
        int file;
        StressResultKind kind;
    };
    static constexpr Kind kKinds[] = {{kStressDisplacementFile, StressResultKind::Displacement},
                                      {kStressStressFile, StressResultKind::Stress},
                                      {kStressStrainFile, StressResultKind::Strain},
                                      {kStressPorePressureFile, StressResultKind::PorePressure},
                                      {kStressStateFile, StressResultKind::ElementState}};
    for (const Kind& kind : kKinds) {
        // The file codes are used as bits: `flags` selects the kinds wanted, and stepFilesRead
        // collects those read for the shown step.
        if ((flags & kind.file) == 0) continue;
        for (int pass = 0; pass < (kind.file == kStressStateFile ? 1 : passes); ++pass) {
            const std::string name = StressResultPath(dataPath, kind.kind, PassStep(problem, step, pass));
            const std::string path = name.empty() ? std::string() : vh::FindExistingPath(name);
            // A file that is not found is no failure: its kind is left out and the others still
            // load.
            if (path.empty()) continue;
            int read = 0;
            switch (kind.file) {
                case kStressDisplacementFile:
                    read = ReadStressDisplacementFile(problem, tables, path, pass, outcome);
                    break;
                case kStressStressFile:
                case kStressStrainFile:
                    read = ReadStressTensorFileToNodes(problem, tables, path, step, pass, kind.file, outcome);
                    break;
                case kStressPorePressureFile:
                    read = ReadStressPorePressureFileToNodes(problem, tables, path, pass, outcome);
                    break;
                default:
                    read = ReadStressStateFileToNodes(problem, tables, path, outcome);
                    break;
            }
            // Kinds read before the failing one have already changed the node values; loadedStep
            // at -1 is what marks them as incomplete.
            if (!read) return 0;
            if (pass == 0) FieldOf(problem).stepFilesRead |= kind.file;
        }
    }
    // Needs the displacements after any subtraction, so it follows the file loop. The step is
    // recorded as loaded only after it.
    UpdateStressDisplacementScale(problem, tables, horizontalScale, verticalScale);
    FieldOf(problem).loadedStep = step;
    return 1;
}

namespace {

// The rows of a point file for the elements of the block, into the block's quantities `first`... (pass 1
// subtracting).
template <typename Parse>
int ReadBlockFile(const ResultProblem& problem, GaussPointBlock& block, const std::string& path, int file,
                  int pass, int firstQuantity, int quantities, Parse parse, StepLoadOutcome& outcome) {
    // Values go into the block as they are read, so a failure midway leaves it partly filled, and
    // clearing it is left to the caller.
    StepResultInput in(kStressResultLineChars);
    if (!OpenThroughRule(in, path, file, outcome)) return 0;
    int element = 0, lastElement = 0, point = 0;
    for (;;) {
        const int got = in.Next();
        if (got < 0) return FailStepLoad(outcome, file, path, false, in.Line());
        // The rows may simply end here: unlike the node readers, this one does not compare point
        // counts with the integration order or look for missed elements.
        if (got == 0 || IsBlank(in.Line())) return 1;
        int rowElement = 0, rowPoint = 0;
        float values[kMaxPointQuantities] = {};
        if (!in.LastLineEnded() || !parse(in.Line(), rowElement, rowPoint, values))
            return FailStepLoad(outcome, file, path, false, in.Line());
        if (rowElement != element) {
            if (rowElement <= lastElement || rowElement > static_cast<int>(problem.elements.size()) ||
                rowPoint != 1)
                return FailStepLoad(outcome, file, path, false, in.Line());
            element = lastElement = rowElement;
            point = 0;
        } else if (rowPoint != point + 1 || point >= kGaussBlockPoints) {
            return FailStepLoad(outcome, file, path, false, in.Line());
        }
        point = rowPoint;
        const int slot = rowElement - 1;
        // Element numbers rise, so nothing after this can belong to the block. With slots 100 to
        // 199 held, the row of element 201 (slot 200) ends the reading.
        if (slot > block.Last()) return 1;
        // Rows ahead of the block have still passed the checks on order and point number; they are
        // just not stored.
        if (!block.Holds(slot)) continue;
        for (int q = 0; q < quantities; ++q) {
            // Points count from 1 in the file and from 0 in the block.
            float& stored = block.At(slot, firstQuantity + q, rowPoint - 1);
            stored = pass == 0 ? values[q] : stored - values[q];
        }
    }
}

}  // namespace

int LoadStressGaussPointBlock(ResultProblem& problem, const StressResultTables& tables,
                              GaussPointBlock& block, int e, StepLoadOutcome& outcome) {
    // An element in the held block costs no file access; the files are read again only when a call
    // leaves that block.
    if (block.Holds(e)) return 1;
    // The block belongs to a problem with exactly one step, as pass 0 below reads steps[0]. Any
    // other count, or an element outside the table, returns 0 with `outcome` untouched.
    if (problem.steps.size() != 1 || e < 0 || static_cast<std::size_t>(e) >= problem.elements.size())
        return 0;
    int first = 0, last = 0;
    ChooseGaussPointBlock(e, static_cast<int>(problem.elements.size()), first, last);
    if (!block.Allocate(first, last, kStressGaussQuantities))
        return FailStepLoad(outcome, kStressStressFile, "", false, "");
    // The parsers set values from index 0 up, and ReadBlockFile adds that index to the first
    // quantity it is given. The block constants that follow kGaussSx and kGaussStrainX must
    // therefore stay consecutive, in the order x, y, z, xy.
    const auto tensor = [](const char* text, int& element, int& point, float* values) {
        vh::framework::PointTensorRow row;
        if (!vh::framework::ParsePointTensorRow(text, row)) return false;
        element = row.element, point = row.point;
        values[0] = row.x, values[1] = row.y, values[2] = row.z, values[3] = row.xy;
        return true;
    };
    const auto pressure = [](const char* text, int& element, int& point, float* values) {
        vh::framework::PointPorePressureRow row;
        if (!vh::framework::ParsePointPorePressureRow(text, row)) return false;
        element = row.element, point = row.point;
        values[0] = row.pressure;
        return true;
    };
    const auto state = [](const char* text, int& element, int& point, float* values) {
        StressPointStateRow row;
        if (!ParseStressPointStateRow(text, row)) return false;
        element = row.element, point = row.point;
        values[0] = row.state1, values[1] = row.state2, values[2] = row.maxDeviator;
        return true;
    };
    const int passes = problem.referenceStep == kNoReferenceStep ? 1 : 2;
    // Pass 0 must finish a quantity before pass 1 reaches it, since pass 1 subtracts from the
    // stored value.
    for (int pass = 0; pass < passes; ++pass) {
        const int stepNumber = pass == 0 ? problem.steps[0].stepNumber : problem.referenceStep;
        const auto path = [&](StressResultKind kind) {
            // An empty result stands for no such file, and the chain below then skips that read
            // without failing.
            const std::string name = StressResultPath(tables.dataPath, kind, stepNumber);
            return name.empty() ? std::string() : vh::FindExistingPath(name);
        };
        const std::string stress = path(StressResultKind::Stress), strain = path(StressResultKind::Strain),
                          pore = path(StressResultKind::PorePressure),
                          states = path(StressResultKind::ElementState);
        // The stress and strain files begin with their step line before the rule.
        if ((!stress.empty() &&
             !ReadBlockFile(problem, block, stress, kStressStressFile, pass, kGaussSx, 4, tensor, outcome)) ||
            (!strain.empty() && !ReadBlockFile(problem, block, strain, kStressStrainFile, pass, kGaussStrainX,
                                               4, tensor, outcome)) ||
            (!pore.empty() && !ReadBlockFile(problem, block, pore, kStressPorePressureFile, pass,
                                             kGaussPorePressure, 1, pressure, outcome)) ||
            (pass == 0 && !states.empty() &&
             !ReadBlockFile(problem, block, states, kStressStateFile, pass, kGaussState1, 3, state,
                            outcome))) {
            // Drops the partly filled block, so that the test at the top does not take it for a
            // loaded one on the next call.
            block.Clear();
            return 0;
        }
    }
    return 1;
}

}  // namespace vh::stress
