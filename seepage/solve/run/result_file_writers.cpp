/*
 * Writes a step's result files from the solved state in the job. Each public writer picks a kind,
 * a path and a row function and hands them to WriteResultFile, which opens the output, writes the
 * common head, lets the row function add its lines through the sink and closes. Head, velocity and
 * material rows go through WriteItemRows, while flux rows are written one after another. Nodal
 * fluxes, section totals and the integration points' state are only read here, so the drivers must
 * bring them up to date first.
 */
#include "seepage/solve/run/result_file_writers.h"

#include "fe/interpolation.h"
#include "platform/base/fixed_row.h"
#include "seepage/files/result_file_layouts.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/engine/velocities.h"
#include "seepage/solve/run/result_file_names.h"
#include "seepage/solve/run/solver_text_output.h"
#include "solvecore/ordered_rows.h"

namespace vh::seepage {

namespace {

// The solver's output file as the layouts' line sink.
class OutputSink : public ResultLineSink {
  public:
    explicit OutputSink(SolverTextOutput& out) : out_(out) {}
    bool Line(std::string_view text) override { return out_.Line(text); }

  private:
    // Held by reference: the output must outlive the sink, as it does in WriteResultFile.
    SolverTextOutput& out_;
};

bool WriteHead(const SolverProblem& p, ResultLineSink& out, int step, SeepageResultKind kind) {
    SeepageResultHeader header;
    header.title = p.projectTitle;
    header.comments = p.projectComments;
    header.savedDate = p.lastSavedDate;
    header.savedTime = p.lastSavedTime;
    header.step = step;
    // Taken from the step passed in, not from the run's current step, so the head stays consistent
    // with the file being written.
    header.elapsedTime = SeepageStepElapsedTime(p, step);
    return WriteSeepageResultHead(out, header, kind);
}

// The rows of items 0 .. count - 1 (nodes or elements), made on several threads a range at a time and
// written in the items' order: each item's rows read the solved state alone.
template <class AddItemRows>
bool WriteItemRows(const SeepageJob& job, ResultLineSink& out, int count, AddItemRows addItemRows) {
    // Both captures are references to this call's arguments, so the function object must not be
    // kept beyond it.
    auto addRows = [&job, &addItemRows](int i, vh::FixedRow& row, vh::solvecore::RowBlock& block) {
        addItemRows(job, i, row, block);
    };
    return vh::solvecore::WriteItemRowsInOrder(out, count, addRows, job.run.resultRows);
}

bool WriteHeadRows(const SeepageJob& job, ResultLineSink& out) {
    return WriteItemRows(job, out, job.problem.NodeCount(),
                         [](const SeepageJob& j, int i, vh::FixedRow& row, vh::solvecore::RowBlock& block) {
                             const NodeHeadRecord& r = j.problem.nodeHeads[i];
                             const std::vector<float>& q = j.run.rightHandSide;
                             // The right-hand-side array holds nodal fluxes only once
                             // ComputeNodalFluxes has filled it. A node beyond the array's end is
                             // written with a flux of 0.
                             const double flux = static_cast<std::size_t>(i) < q.size() ? q[i] : 0.0f;
                             // Nodes count from 0 here and from 1 in the file: index 0 gives row
                             // number 1.
                             block.Add(SeepageHeadRow(row, i + 1, r.head, flux, r.cumulativeVolume));
                         });
}

// The rows of the elements' integration points, element after element.
template <class AddElementRows>
bool WriteElementRows(const SeepageJob& job, ResultLineSink& out, AddElementRows addElementRows) {
    return WriteItemRows(job, out, job.problem.ElementCount(), addElementRows);
}

bool WriteVelocityRows(const SeepageJob& job, ResultLineSink& out, ElementVelocitySource source) {
    return WriteElementRows(
        job, out, [source](const SeepageJob& j, int e, vh::FixedRow& row, vh::solvecore::RowBlock& block) {
            // The array has room for the largest number of integration points; a source must not
            // fill in more records than that.
            GaussPointVelocityRecord records[vh::fe::kMaxIntegrationPoints];
            const int count = source(j, e, records);
            for (int g = 0; g < count; ++g) {
                const GaussPointVelocityRecord& v = records[g];
                // Element and point numbers are written as the record states them, with nothing
                // added, so a source has to fill them in as the file shows them.
                block.Add(SeepageGaussPointRow(row, v.element, v.point, v.vx, v.vy, v.gx, v.gy));
            }
        });
}

bool WriteMaterialRows(const SeepageJob& job, ResultLineSink& out) {
    return WriteElementRows(
        job, out, [](const SeepageJob& j, int e, vh::FixedRow& row, vh::solvecore::RowBlock& block) {
            // The integration order serves as the element's number of points.
            for (int g = 0; g < j.problem.elements[e].integrationOrder; ++g) {
                // The third argument picks the value: 0 conductivity, 1 pressure, 2 water content,
                // 3 slope. The row takes them in another order, pressure first and water content
                // last, so keep the names and the indices in step.
                const double conductivity = GaussStateValue(j, e, 0, g);
                const double pressure = GaussStateValue(j, e, 1, g);
                const double waterContent = GaussStateValue(j, e, 2, g);
                const double slope = GaussStateValue(j, e, 3, g);
                block.Add(
                    SeepageGaussPointRow(row, e + 1, g + 1, pressure, conductivity, slope, waterContent));
            }
        });
}

// Goes through the sections twice: first the summaries of all of them, then, below one set of
// titles, the rows of their segments. Two sections with 3 and 2 segments give two summaries and
// five rows, numbered 1, 1, 1, 2, 2. Without sections only the titles are written.
bool WriteFluxRows(const SeepageJob& job, ResultLineSink& out) {
    const std::vector<FluxSectionTotals>& sections = job.problem.fluxSectionTotals;
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const FluxSectionTotals& s = sections[k];
        if (!WriteSeepageFluxSummary(out, static_cast<int>(k + 1), s.seepage, s.storage, s.gravity))
            return false;
    }
    if (!WriteSeepageFluxElementTitles(out)) return false;
    vh::FixedRow row;
    for (std::size_t k = 0; k < sections.size(); ++k) {
        for (const FluxSegment& segment : sections[k].segments) {
            if (!out.Line(SeepageFluxElementRow(row, static_cast<int>(k + 1), segment.element,
                                                segment.seepage, segment.storage, segment.gravity))) {
                return false;
            }
        }
    }
    return true;
}

// The output is created before the head is written, and the rows come last. A failure at any stage
// gives 0, and so does a failed Finish, so 1 means that the file was also closed properly.
template <class WriteRows>
int WriteResultFile(const SeepageJob& job, SeepageResultKind kind, const std::string& path, int step,
                    WriteRows writeRows) {
    const SeepageResultMessages messages = SeepageResultFileMessages(kind);
    SolverTextOutput out(job.channel, messages.cannotOpen, messages.cannotClose);
    if (!out.Create(path)) return 0;
    OutputSink sink(out);
    if (!WriteHead(job.problem, sink, step, kind) || !writeRows(job, sink)) return 0;
    return out.Finish() ? 1 : 0;
}

}  // namespace

float SeepageStepElapsedTime(const SolverProblem& problem, int step) {
    const std::vector<TimeStepRecord>& steps = problem.timeSteps;
    // Steps count from 1, so step 3 reads entry 2. Testing for less than 1 first keeps a negative
    // step from turning into a huge unsigned index; a step beyond the table gives 0 as well.
    if (step < 1 || static_cast<std::size_t>(step) > steps.size()) return 0.0f;
    return steps[step - 1].elapsedTime;
}

// Path and step are independent: the initial-state file has a name without a step, yet its head
// states one.
int WriteSeepageHeadFileTo(const SeepageJob& job, const std::string& path, int step) {
    return WriteResultFile(job, SeepageResultKind::Head, path, step, WriteHeadRows);
}

int WriteSeepageHeadFile(const SeepageJob& job) {
    const int step = job.run.currentStep;
    // The same step goes into the name and the head, which keeps the two in agreement.
    return WriteSeepageHeadFileTo(job, SeepageResultFileName(job.problem, 'h', step), step);
}

int WriteSeepageVelocityFile(const SeepageJob& job) {
    return WriteSeepageVelocityFileFrom(job, ComputeElementVelocities);
}

// The source is captured by value and passed down to the row function, which calls it once per
// element, possibly from several threads, so it must not rely on shared changeable state.
int WriteSeepageVelocityFileFrom(const SeepageJob& job, ElementVelocitySource source) {
    const int step = job.run.currentStep;
    return WriteResultFile(
        job, SeepageResultKind::Velocity, SeepageResultFileName(job.problem, 'v', step), step,
        [source](const SeepageJob& j, ResultLineSink& out) { return WriteVelocityRows(j, out, source); });
}

// The rows show the integration points' state as it stands, so it must have been computed from the
// step's final heads before this call.
int WriteSeepageMaterialFile(const SeepageJob& job) {
    const int step = job.run.currentStep;
    return WriteResultFile(job, SeepageResultKind::Material, SeepageResultFileName(job.problem, 'm', step),
                           step, WriteMaterialRows);
}

// ComputeFluxSectionFluxes has to run first, since the totals and segments are written as found.
int WriteSeepageFluxFile(const SeepageJob& job) {
    const int step = job.run.currentStep;
    return WriteResultFile(job, SeepageResultKind::Flux, SeepageResultFileName(job.problem, 'f', step), step,
                           WriteFluxRows);
}

}  // namespace vh::seepage
