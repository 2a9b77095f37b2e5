/*
 * Writes the result files of a step or of the initial state from the run's arrays. Both public
 * functions build one Writer, have it check that the arrays cover the mesh, then pass it each kind
 * of file in turn, a header first and the rows after it. The files are held back in a
 * HeldOutputFiles until Commit puts them in place. A failure before Commit returns at once, while
 * a failed Commit is followed by removing the files of the set.
 */
#include "stress/solve/stress_result_files.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <vector>

#include "fe/equation_numbering.h"
#include "framework/core/data_file_name.h"
#include "platform/base/fixed_row.h"
#include "solvecore/held_output_files.h"
#include "solvecore/ordered_rows.h"
#include "solvecore/result_housekeeping.h"
#include "stress/solve/stress_member_direction.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_result_housekeeping.h"

namespace vh::stress {

using vh::framework::ResultLineSink;

namespace {

constexpr int kElasticModel = 1, kAnisotropicModel = 2, kSlipModel = 8;

// The three messages are for opening, closing and writing, in that order. ElementState leaves the
// switch and takes the last return, so the function has a result for every value of the
// enumeration.
vh::solvecore::OutputFileMessages MessagesOf(StressResultKind kind) {
    switch (kind) {
        case StressResultKind::Displacement:
            return {kMsgCannotOpenDisplacementFile, kMsgCloseDisplacementFileError, kMsgCannotWriteToBuffer};
        case StressResultKind::Stress:
            return {kMsgCannotOpenStressFile, kMsgCloseResultFileError, kMsgCannotWriteToBuffer};
        case StressResultKind::Strain:
            return {kMsgCannotOpenStrainFile, kMsgCloseResultFileError, kMsgCannotWriteToBuffer};
        case StressResultKind::PorePressure:
            return {kMsgCannotOpenPorePressureFile, kMsgCloseResultFileError, kMsgCannotWriteToBuffer};
        case StressResultKind::ElementState:
            break;
    }
    return {kMsgCannotOpenStateFile, kMsgCloseResultFileError, kMsgCannotWriteToBuffer};
}

// The initial-state set's own message for a kind whose file could not be written.
int InitialFailureMessage(StressResultKind kind) {
    switch (kind) {
        case StressResultKind::Displacement:
            return kMsgErrorWritingDisplacementFile;
        case StressResultKind::Stress:
            return kMsgErrorWritingStressFile;
        case StressResultKind::Strain:
            return kMsgErrorWritingStrainFile;
        case StressResultKind::PorePressure:
            return kMsgErrorWritingPorePressureFile;
        case StressResultKind::ElementState:
            break;
    }
    return kMsgErrorWritingStateFile;
}

// What one file of a set shows: the step of its header and whether it is an initial-state file.
struct FileOf {
    StressResultKind kind;
    int step;
    bool initial;
};

// Keeps references to the job and the values, so it must not outlive either. The row functions
// index the arrays without checks of their own, so ValuesCover has to succeed before the first
// Write.
class Writer {
  public:
    Writer(const StressJob& job, const StressResultValues& values)
        : job_(job), p_(job.problem), a_(job.run.points), v_(values) {}

    // The values are the run's own: a table shorter than the mesh wants is a fault of the run, never a
    // file with rows of another point.
    bool ValuesCover() const {
        const StressPointArrays& a = job_.run.points;
        // A negative count is taken as 0 before the cast, which would otherwise turn it into a
        // huge unsigned number.
        const std::size_t points = static_cast<std::size_t>(std::max(v_.layout.gaussPointCount, 0));
        const std::size_t equations = static_cast<std::size_t>(std::max(job_.run.equationCount, 0));
        // The table of first points must be long enough before the loop reads it by element.
        if (v_.layout.firstGaussPoint.size() < p_.elements.size()) return false;
        for (std::size_t e = 0; e < p_.elements.size(); ++e) {
            const int first = v_.layout.firstGaussPoint[e];
            // The last point of each element must exist too: a first point of 10 with 4 points
            // needs at least 14 points in the run.
            if (first < 0 || static_cast<std::size_t>(first + p_.elements[e].integrationOrder) > points)
                return false;
        }
        return job_.run.numbering.nodes.size() >= p_.nodes.size() &&
               job_.run.totalDisplacement.size() >= equations && v_.reactions.size() >= equations &&
               a.stress.size() >= 4 * points && a.strain.size() >= 4 * points &&
               a.porePressure.size() >= points && a.excessPorePressure.size() >= points &&
               a.savedPorePressure.size() >= points && a.yieldState.size() >= points &&
               a.state1.size() >= points && a.state2.size() >= points &&
               a.maxPrincipalDifference.size() >= points;
    }

    // The header goes out before the body, and the first line that is refused ends both. The
    // result is that of the held file, which is not yet under its final name when this returns.
    bool Write(vh::solvecore::HeldOutputFiles& files, const FileOf& file, const std::string& path) {
        return files.Write(path, MessagesOf(file.kind),
                           [&](ResultLineSink& out) { return Head(out, file) && Body(out, file); });
    }

  private:
    bool Head(ResultLineSink& out, const FileOf& file) const {
        StressResultHeader header{{p_.title, p_.comments, p_.date, p_.time}};
        header.step = file.step;
        header.elapsedTime = StressStepElapsedTime(p_, file.step);
        for (const std::string& line : StressResultHeadLines(header, file.kind, file.initial)) {
            if (!out.Line(line)) return false;
        }
        return true;
    }

    // Stress and strain share one row layout and differ only in the array handed on. ElementState
    // leaves the switch for the last return, as in MessagesOf.
    bool Body(ResultLineSink& out, const FileOf& file) {
        switch (file.kind) {
            case StressResultKind::Displacement:
                return Displacements(out);
            case StressResultKind::Stress:
                return Tensors(out, a_.stress);
            case StressResultKind::Strain:
                return Tensors(out, a_.strain);
            case StressResultKind::PorePressure:
                // The initial pore pressures are the saved ones when the initial state is written.
                return PorePressures(out, file.initial ? a_.savedPorePressure : a_.porePressure);
            case StressResultKind::ElementState:
                break;
        }
        return States(out);
    }

    // addRows receives a 0-based item, a row to format in and the block its finished lines are
    // added to. One item may add several lines, as an element does for its points.
    template <class AddRows>
    bool Rows(ResultLineSink& out, int count, AddRows addRows) {
        return vh::solvecore::WriteItemRowsInOrder(out, count, addRows, blocks_);
    }

    // Every element's points in table order, active or not.
    template <class AddPoint>
    bool PointRows(ResultLineSink& out, AddPoint addPoint) {
        return Rows(out, p_.ElementCount(), [&](int e, vh::FixedRow& row, vh::solvecore::RowBlock& block) {
            const StressSolverElement& element = p_.elements[static_cast<std::size_t>(e)];
            const int first = v_.layout.firstGaussPoint[static_cast<std::size_t>(e)];
            // Element and point numbers are shown from 1 while the array index stays 0-based. For
            // the element at index 2 whose first point is 8, the second point is labelled 3 and 2
            // and read at index 9.
            for (int g = 0; g < element.integrationOrder; ++g)
                block.Add(addPoint(row, element, e + 1, g + 1, static_cast<std::size_t>(first + g)));
        });
    }

    bool Tensors(ResultLineSink& out, std::span<const float> values) {
        return PointRows(out,
                         [&](vh::FixedRow& row, const StressSolverElement&, int e, int g, std::size_t at) {
                             // Tensors lie as four consecutive floats per point, so point 9 uses
                             // floats 36 to 39.
                             const float* t = values.data() + 4 * at;
                             return vh::framework::FormatPointTensorRow(row, e, g, t[0], t[1], t[2], t[3]);
                         });
    }

    bool PorePressures(ResultLineSink& out, std::span<const float> pressures) {
        return PointRows(out,
                         [&](vh::FixedRow& row, const StressSolverElement&, int e, int g, std::size_t at) {
                             // The excess pressure comes from the run's current array in both
                             // kinds of file; only the first pressure column switches to the saved
                             // values.
                             return vh::framework::FormatPointPorePressureRow(row, e, g, pressures[at],
                                                                              a_.excessPorePressure[at]);
                         });
    }

    bool States(ResultLineSink& out) {
        return PointRows(
            out, [&](vh::FixedRow& row, const StressSolverElement& element, int e, int g, std::size_t at) {
                // Material numbers are 1-based. The material is looked up for inactive elements as
                // well, since their points have rows too.
                const StressSolverMaterial& m = p_.materials[static_cast<std::size_t>(element.material - 1)];
                StressPointStateRow r{e,
                                      g,
                                      m.model,
                                      a_.yieldState[at],
                                      a_.state1[at],
                                      a_.state2[at],
                                      a_.maxPrincipalDifference[at]};
                // The elastic models and the slip surface keep no state: their constants are shown.
                if (m.model == kElasticModel || m.model == kAnisotropicModel || m.model == kSlipModel) {
                    // Only the two state columns are replaced; the yield state and the greatest
                    // principal difference still come from the point.
                    r.state1 = m.q[0];
                    r.state2 = m.p[0];
                }
                return FormatStressPointStateRow(row, r);
            });
    }

    // Chooses the force shown for one direction of a node. Type 1 shows the reaction of its
    // equation, or 0 without an equation; types 2 and 3 show the node's own force. Any other type
    // shows that force only on a loaded pressure edge: a node of type 0 with a force of 12 shows
    // 12 on such an edge and 0 elsewhere.
    float Force(std::uint8_t type, int equation, float field, bool onLoadedEdge) const {
        switch (type) {
            case 1:
                return equation >= 0 ? v_.reactions[static_cast<std::size_t>(equation)] : 0.0f;
            case 2:
            case 3:
                return field;
            default:
                return onLoadedEdge ? field : 0.0f;
        }
    }

    // The file has three sections in a fixed order: a row per node, the pressure edges under their
    // own heading, then the structural members under theirs. Both headings are written even when
    // the section has no rows.
    bool Displacements(ResultLineSink& out) {
        const vh::fe::EquationNumbering& numbering = job_.run.numbering;
        if (!Rows(out, p_.NodeCount(), [&](int i, vh::FixedRow& row, vh::solvecore::RowBlock& block) {
                const StressSolverNode& n = p_.nodes[static_cast<std::size_t>(i)];
                const vh::fe::NodeDofRecord& dof = numbering.nodes[static_cast<std::size_t>(i)];
                const auto at = [&](int field) {
                    // A negative equation number means that the node has no such unknown, and its
                    // displacement is shown as 0.
                    const int eq = dof.equation[field];
                    return eq >= 0 ? job_.run.totalDisplacement[static_cast<std::size_t>(eq)] : 0.0f;
                };
                StressNodeResultRow r;
                r.node = i + 1;
                r.displacementX = at(vh::fe::kFieldX);
                r.displacementY = at(vh::fe::kFieldY);
                r.forceX =
                    Force(n.xType, dof.equation[vh::fe::kFieldX], n.xForce, n.onLoadedPressureEdge != 0);
                r.forceY =
                    Force(n.yType, dof.equation[vh::fe::kFieldY], n.yForce, n.onLoadedPressureEdge != 0);
                // A rotation of 0 can be a real result, so this flag tells the formatter whether
                // the node has a rotation equation at all.
                r.hasRotation = dof.equation[vh::fe::kFieldRotation] >= 0;
                r.rotation = at(vh::fe::kFieldRotation);
                r.moment = n.moment;
                block.Add(FormatStressNodeResultRow(row, r));
            }))
            return false;
        for (const std::string& line :
             StressPressureBoundaryHeadLines(static_cast<int>(p_.pressureEdges.size()))) {
            if (!out.Line(line)) return false;
        }
        vh::FixedRow row;
        for (const StressSolverPressureEdge& edge : p_.pressureEdges) {
            const StressPressureEdgeRow r{edge.node1, edge.node2, edge.kind, edge.current1, edge.current2};
            if (!out.Line(FormatStressPressureEdgeRow(row, r))) return false;
        }
        for (const std::string& line : StressStructuralHeadLines()) {
            if (!out.Line(line)) return false;
        }
        for (std::size_t b = 0; b < p_.beams.size(); ++b) {
            const StressSolverBeam& beam = p_.beams[b];
            // The direction depends only on the member's angle, so it is found once and serves all
            // its nodes.
            const MemberDirection d = MemberDirectionOf(beam.angle);
            const int slots[3] = {beam.node1, beam.node2, beam.midsideNode};
            for (int k = 0; k < 3; ++k) {
                // A member without a midside node has 0 in that slot and gets two rows instead of
                // three.
                if (slots[k] <= 0) continue;
                const float* f = beam.endForces2[k];
                StressBeamNodeRow r{static_cast<std::int32_t>(b + 1), slots[k]};
                // The end forces are stored along X and Y. The row shows them both ways: resolved
                // into axial and shear along the member, and as they are stored.
                ResolveMemberForce(d, f[0], f[1], r.axial, r.shear);
                r.moment = f[2];
                r.forceX = f[0];
                r.forceY = f[1];
                if (!out.Line(FormatStressBeamNodeRow(row, r))) return false;
            }
        }
        return true;
    }

    const StressJob& job_;
    const StressProblem& p_;
    const StressPointArrays& a_;
    const StressResultValues& v_;
    // Shared by all Rows calls of this writer, so its files have to be written one after another.
    vh::solvecore::RowBlocks blocks_;
};

// Used both when an allocation fails and when the run's arrays do not cover the mesh; the caller
// returns its 0 unchanged.
int Fail(const StressJob& job) {
    job.Message(kMsgInsufficientMemory);
    return 0;
}

}  // namespace

// Steps count from 1, so step 3 reads entry 2 of the table. A step beyond the table gives 0 as
// well, without reading past its end.
float StressStepElapsedTime(const StressProblem& problem, int step) {
    if (step < 1 || static_cast<std::size_t>(step) > problem.timeSteps.size()) return 0.0f;
    return problem.timeSteps[static_cast<std::size_t>(step - 1)].elapsedTime;
}

// Each file is written in full before the next is begun, and the first failure returns before
// Commit. Only a Commit that fails reaches the removal at the end, which goes by the step number
// and the result letters.
int WriteStressStepFiles(const StressJob& job, const StressResultValues& values, StressFileOrder order) {
    using enum StressResultKind;
    static constexpr StressResultKind kSteps[] = {Displacement, Stress, Strain, PorePressure, ElementState};
    static constexpr StressResultKind kInSitu[] = {Stress, PorePressure, Displacement, Strain, ElementState};
    const int step = job.run.currentStep;
    try {
        Writer writer(job, values);
        if (!writer.ValuesCover()) return Fail(job);
        vh::solvecore::HeldOutputFiles files(job.channel);
        for (const StressResultKind kind : order == StressFileOrder::InSitu ? kInSitu : kSteps) {
            // The file name functions are given the base with its dot, which PathWithoutExtension
            // has dropped; RemoveStepFiles below is given the base without it.
            const std::string path = StressStepFileName(
                vh::framework::PathWithoutExtension(job.problem.dataFilePath) + ".", kind, step);
            if (!writer.Write(files, {kind, step, false}, path)) return 0;
        }
        if (files.Commit()) return 1;
    } catch (const std::bad_alloc&) {
        return Fail(job);
    }
    // Some of the step's files are in place already: a step is shown whole or not at all.
    vh::solvecore::RemoveStepFiles(vh::framework::PathWithoutExtension(job.problem.dataFilePath),
                                   kStressResultLetters, step);
    return 0;
}

// Writes the kinds in the caller's order and commits them together. The initial state belongs to
// the step before the start step, and its header carries that step's number and elapsed time.
int WriteStressInitialFiles(const StressJob& job, const StressResultValues& values,
                            const StressInitialSources& sources, std::span<const StressResultKind> kinds) {
    const StressProblem& p = job.problem;
    // A run from step 1 gives step 0, whose elapsed time is 0; a restart from step 5 gives step 4.
    // A start step below 1 is held at 0.
    const int step = std::max(job.run.startStep - 1, 0);
    // The return type is spelled out because a lambda would otherwise deduce a plain string and
    // copy the name.
    const auto sourceOf = [&](StressResultKind kind) -> const std::string& {
        switch (kind) {
            case StressResultKind::Displacement:
                return sources.displacement;
            case StressResultKind::Stress:
                return sources.stress;
            case StressResultKind::Strain:
                return sources.strain;
            case StressResultKind::PorePressure:
                return sources.porePressure;
            case StressResultKind::ElementState:
                break;
        }
        return sources.state;
    };
    const std::string base = vh::framework::PathWithoutExtension(p.dataFilePath) + ".";
    try {
        Writer writer(job, values);
        if (!writer.ValuesCover()) return Fail(job);
        vh::solvecore::HeldOutputFiles files(job.channel);
        // Holds only the paths this call writes. A kind that is skipped below never enters the
        // list, so the removal after a failed Commit leaves its earlier file alone.
        std::vector<std::string> written;
        // A run from step 1 writes every kind asked for, even one read from this problem's own
        // file; the skip applies only to other start steps.
        for (const StressResultKind kind : kinds) {
            // A restart from this problem's own saved step keeps the initial state of the run that saved it.
            if (job.run.startStep != 1 && IsOwnStressResultFile(p, sourceOf(kind))) continue;
            written.push_back(StressInitialFileName(base, kind));
            if (!writer.Write(files, {kind, step, true}, written.back())) {
                // Names the kind that failed. Nothing has been committed at this point, so there
                // is nothing to remove.
                job.Message(InitialFailureMessage(kind));
                return 0;
            }
        }
        if (files.Commit()) return 1;
        // Some are in place: a set of which a part is this run's and a part an earlier run's is no state.
        for (const std::string& path : written) vh::solvecore::RemoveOutput(path);
    } catch (const std::bad_alloc&) {
        return Fail(job);
    }
    return 0;
}

}  // namespace vh::stress
