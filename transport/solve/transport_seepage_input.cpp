/*
 * Brings seepage results into a transport run: picks the saved seepage step that serves a
 * transport time, reads its velocity, material and head files, and stores their values in the
 * run's tables and on the nodes. Rows are accepted only in the order of the mesh, each naming the
 * element, point or node expected next. The contributing lengths are worked out last, because they
 * depend on the water fluxes the head file has just supplied. The run's tables must already be
 * sized for the mesh before a load.
 */
#include "transport/solve/transport_seepage_input.h"

#include <cmath>
#include <new>

#include "fe/boundary_weights.h"
#include "fe/element_view.h"
#include "framework/core/data_file_name.h"
#include "framework/core/file_helpers.h"
#include "framework/core/seepage_result_rows.h"
#include "framework/core/step_result_input.h"
#include "platform/base/number_parse.h"
#include "solvecore/result_file_names.h"
#include "transport/solve/transport_messages.h"

using namespace vh::framework;

namespace vh::transport {

// Step numbers run from 1 and unsaved steps are passed over. With times 10, 20 and 30 of which 20
// is not saved, time 4 gives step 1 up to 10, time 15 gives step 3 up to 30, and time 30 or later
// gives step 3 for good. On false, neither output is set.
bool SelectSeepageStep(const SeepageSummary& seepage, float t, int& step, float& flowTime) {
    if (seepage.analysisKind != kTransientSeepage) {
        step = 0;
        flowTime = 1e30f;
        return true;
    }
    int first = 0, last = 0;
    for (std::size_t i = 0; i < seepage.timeSteps.size(); ++i) {
        if (seepage.timeSteps[i].saveFlag != 1) continue;
        if (first == 0) first = static_cast<int>(i + 1);
        last = static_cast<int>(i + 1);
    }
    if (first == 0) return false;
    const float firstTime = seepage.timeSteps[static_cast<std::size_t>(first - 1)].elapsedTime;
    const float lastTime = seepage.timeSteps[static_cast<std::size_t>(last - 1)].elapsedTime;
    // A lone saved step serves all times, even those before it, so the flow time is put out of
    // reach and no further load is asked for.
    if (first == last || t >= lastTime) {
        step = last;
        flowTime = 1e30f;
        return true;
    }
    if (t <= firstTime) {
        step = first;
        flowTime = firstTime;
        return true;
    }
    for (int s = first; s <= last; ++s) {
        const TimeStepRecord& record = seepage.timeSteps[static_cast<std::size_t>(s - 1)];
        if (record.saveFlag == 1 && record.elapsedTime >= t) {
            step = s;
            flowTime = record.elapsedTime;
            return true;
        }
    }
    step = last;
    flowTime = 1e30f;
    return true;
}

void ComputeContributingLengths(const TransportJob& job) {
    TransportProblem& p = job.problem;
    // The lengths are sums over element sides, so they start from zero at each load; otherwise a
    // second seepage step would add to the first.
    for (TransportNode& node : p.nodes) node.contributingLength = 0;
    const auto carries = [&](int node) {
        return std::fabs(p.nodes[static_cast<std::size_t>(node - 1)].waterFlux) >= 1e-20f;
    };
    for (const SolverElement& element : p.elements) {
        const int corners = vh::fe::CornerCount(element.nodes);
        for (int k = 0; k < corners; ++k) {
            const int a = element.nodes[k], b = element.nodes[(k + 1) % corners];
            // The flux test looks at the two corners only. A mid-side node between them receives
            // its share whatever its own flux, and a side with one dry corner adds nothing to
            // either end.
            if (!carries(a) || !carries(b)) continue;
            TransportNode& na = p.nodes[static_cast<std::size_t>(a - 1)];
            TransportNode& nb = p.nodes[static_cast<std::size_t>(b - 1)];
            // Entries from 4 on hold the mid-side nodes in the order of the sides, and 0 means a
            // straight two-node side. On a triangle the sides are 0-1, 1-2 and 2-0, the last
            // closed by the remainder, with mid-side nodes at entries 4, 5 and 6.
            const int mid = element.nodes[4 + k];
            const vh::fe::EdgeWeights w = vh::fe::ComputeEdgeWeights(
                na.x, na.y, nb.x, nb.y, element.thickness, mid != 0, p.view == kAxisymmetric);
            na.contributingLength += w.a;
            nb.contributingLength += w.b;
            if (mid != 0) p.nodes[static_cast<std::size_t>(mid - 1)].contributingLength += w.mid;
        }
    }
}

namespace {

// The letter decides where a point file's values are stored, so it must agree with the table the
// file holds.
struct SeepageFileKind {
    char letter;
    SeepageTableKind table;
    int cannotOpen;
    int cannotRead;
};
constexpr SeepageFileKind kVelocityFile{'v', SeepageTableKind::Velocity, kMsgCannotOpenVelocityFile,
                                        kMsgCannotReadVelocityFile};
constexpr SeepageFileKind kMaterialFile{'m', SeepageTableKind::Material, kMsgCannotOpenMaterialFile,
                                        kMsgCannotReadMaterialFile};
constexpr SeepageFileKind kHeadFile{'h', SeepageTableKind::Head, kMsgCannotOpenHeadFile,
                                    kMsgCannotReadHeadFile};

// One seepage result file, opened through its table: 0 after a message, else 1 with the rows next.
class SeepageFile {
  public:
    // The job and the kind are held by reference and must outlive the reader. Calls go in order:
    // open, one call per expected row, then the check of the end.
    SeepageFile(const TransportJob& job, const SeepageFileKind& kind) : job_(job), kind_(kind) {}

    bool Open(const std::string& path) {
        path_ = path;
        if (!vh::framework::FileExists(path.c_str())) return Say(kMsgFileDoesNotExist, "\n" + path);
        if (!in_.Open(path)) return Say(kind_.cannotOpen, {});
        // The titles are compared with those of the expected table, so a file of another kind is
        // turned away before a row is parsed.
        if (!in_.SkipThroughRule() || !IsSeepageTableTitles(in_.Titles(), kind_.table)) return Refuse();
        return true;
    }
    bool NextRow() { return in_.Next() == 1 || Refuse(); }
    const char* Line() const { return in_.Line(); }
    // The line, then the file it stands in: the message names the kind only, and the step is the file's.
    bool Refuse() { return Say(kind_.cannotRead, std::string(in_.Line()) + "\n" + path_); }
    // After the last row: the file ends, or a line follows that names no further record of the table.
    bool End(long long count) {
        // A last line without its line end may have been cut short in a number, and 1.25 cut to
        // 1.2 would still parse, so the file is refused.
        if (!in_.LastLineEnded()) return Refuse();
        const int got = in_.Next();
        if (got < 0) return false;
        if (got == 0) return true;
        long long number = 0;
        // A leading number above the count means the file belongs to a larger mesh: after 100
        // nodes, a line starting with 101 is refused, while a line that starts with no number ends
        // the table.
        if (vh::ScanNumbers(in_.Line(), "%lld", &number) == 1 && number > count) return Refuse();
        return true;
    }

  private:
    bool Say(int id, const std::string& extra) {
        job_.Message(id, extra);
        return false;
    }
    const TransportJob& job_;
    const SeepageFileKind& kind_;
    // Wendal2 wrote the file, but a failure to read it is this program's to tell.
    StepResultInput in_{StepResultInput::ProgramTexts{}};
    std::string path_;
};

// The velocity or material file: one row per integration point, elements in order, each row naming its
// own element and point.
bool ReadPointFile(const TransportJob& job, const std::string& path, const SeepageFileKind& kind) {
    SeepageFile file(job, kind);
    if (!file.Open(path)) return false;
    TransportRunState& run = job.run;
    const TransportProblem& p = job.problem;
    for (int e = 0; e < p.ElementCount(); ++e) {
        // The integration order serves here as the number of points, and so of rows, for the
        // element.
        const int n = p.elements[static_cast<std::size_t>(e)].integrationOrder;
        for (int g = 0; g < n; ++g) {
            if (!file.NextRow()) return false;
            SeepageGaussPointValues row;
            // A whole row gives six items: element, point and four values. All four must be
            // finite, even those that are not stored, and the numbers must match the loop, which
            // catches a skipped, repeated or reordered row.
            if (ParseSeepageGaussPointRow(file.Line(), row) != 6 || row.element != e + 1 ||
                row.point != g + 1 || !std::isfinite(row.values[0]) || !std::isfinite(row.values[1]) ||
                !std::isfinite(row.values[2]) || !std::isfinite(row.values[3]))
                return file.Refuse();
            if (kind.letter == 'v') {
                job.PointValue(run.velocity, 2, e, 0, g) = row.values[0];
                job.PointValue(run.velocity, 2, e, 1, g) = row.values[1];
            } else {
                // From a material row the fourth value is kept as the water content and the first
                // as the pressure, the latter only when the run has a pressure table.
                job.PointValue(run.waterContent, 1, e, 0, g) = row.values[3];
                if (!run.pressure.empty()) job.PointValue(run.pressure, 1, e, 0, g) = row.values[0];
            }
        }
    }
    return file.End(p.ElementCount());
}

bool ReadHeadFile(const TransportJob& job, const std::string& path) {
    SeepageFile file(job, kHeadFile);
    if (!file.Open(path)) return false;
    TransportProblem& p = job.problem;
    for (int i = 1; i <= p.NodeCount(); ++i) {
        if (!file.NextRow()) return false;
        SeepageHeadRowValues row;
        const int got = ParseSeepageHeadRow(file.Line(), row);
        if (!SeepageHeadRowWhole(got) || row.node != i || !std::isfinite(row.head) ||
            (got == 4 && !std::isfinite(row.flux)))
            return file.Refuse();
        TransportNode& node = p.nodes[static_cast<std::size_t>(i - 1)];
        node.totalHead = row.head;
        // A row may come without a flux; the node then gets zero, which clears the flux of an
        // earlier load and keeps its sides out of the contributing lengths.
        node.waterFlux = got == 4 ? row.flux : 0.0f;
    }
    return file.End(p.NodeCount());
}

}  // namespace

// Values go into the run as the rows are read, so a refusal part of the way leaves the tables
// mixed and the caller must end the run on 0. The step number is recorded only after all three
// files have been read.
int SeepageResultFiles::Load(const TransportJob& job, float t, float& flowTime) {
    int step = 0;
    if (!SelectSeepageStep(job.problem.seepage, t, step, flowTime)) {
        job.Message(kMsgFileDoesNotExist, "\n" + seepageDataPath_);
        return 0;
    }
    const std::string base = PathWithoutExtension(seepageDataPath_);
    try {
        if (!ReadPointFile(job, vh::solvecore::ResultFileName(base, 'v', step), kVelocityFile) ||
            !ReadPointFile(job, vh::solvecore::ResultFileName(base, 'm', step), kMaterialFile) ||
            !ReadHeadFile(job, vh::solvecore::ResultFileName(base, 'h', step)))
            return 0;
    } catch (const std::bad_alloc&) {
        job.Message(kMsgNoMemory);
        return 0;
    }
    ComputeContributingLengths(job);
    step_ = step;
    return 1;
}

int CheckSeepageStepsSaved(const TransportJob& job, const std::string& seepageDataPath) {
    int step = 0;
    float flowTime = 0;
    // Whether any step is saved does not depend on the time asked for, so time 0 serves and the
    // step and flow time found are dropped. Asking before the run gives the same message that a
    // load would give at its first step.
    if (SelectSeepageStep(job.problem.seepage, 0, step, flowTime)) return 1;
    job.Message(kMsgFileDoesNotExist, "\n" + seepageDataPath);
    return 0;
}

}  // namespace vh::transport
