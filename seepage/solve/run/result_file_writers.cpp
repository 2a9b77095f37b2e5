#include "seepage/solve/run/result_file_writers.h"

#include "platform/base/fixed_row.h"
#include "platform/base/format.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/run/result_file_names.h"
#include "seepage/solve/run/solver_text_output.h"

namespace vh::seepage {

namespace {

struct FileMessages {
    int cannotOpen;
    int cannotClose;
};
constexpr FileMessages kFluxFile = {1026, 1039};

// Title lines, the step line and the blank line the readers skip to reach the column titles.
bool WriteHeader(SolverTextOutput& out, int step, const char* blankLine) {
    const SolverProblem& p = g_solverProblem;
    for (const std::string* line :
         {&p.projectTitle, &p.projectComments, &p.lastSavedDate, &p.lastSavedTime}) {
        if (!out.Line(*line)) return false;
    }
    const double elapsed = SeepageStepElapsedTime(step);
    return out.Line(vh::Format("%d   %+12.4E  = Step Number, Elapsed time", step, elapsed)) &&
           out.Line(blankLine);
}

bool WriteTitles(SolverTextOutput& out, const char* title, int ruleLength) {
    return out.Line(title) && out.Line(std::string(ruleLength, '='));
}

// "%5d%5d%+15.6E%+15.6E%+15.6E%+15.6E": the velocity and material rows.
std::string_view GaussPointRow(vh::FixedRow& row, int element, int point, double a, double b, double c,
                               double d) {
    row.Clear().Integer(element, 5).Integer(point, 5);
    row.Exponent(a, 15, 6, true).Exponent(b, 15, 6, true).Exponent(c, 15, 6, true).Exponent(d, 15, 6, true);
    return row.View();
}

bool WriteHeadRows(SolverTextOutput& out) {
    const SolverProblem& p = g_solverProblem;
    const std::vector<float>& q = g_seepageRun.rightHandSide;
    // "%5d %+14.6E %+14.6E %+14.6E "
    vh::FixedRow row;
    for (int i = 0; i < p.NodeCount(); ++i) {
        const NodeHeadRecord& r = p.nodeHeads[i];
        const double flux = static_cast<std::size_t>(i) < q.size() ? q[i] : 0.0f;
        row.Clear().Integer(i + 1, 5).Text(" ").Exponent(r.head, 14, 6, true).Text(" ");
        row.Exponent(flux, 14, 6, true).Text(" ").Exponent(r.cumulativeVolume, 14, 6, true).Text(" ");
        if (!out.Line(row.View())) return false;
    }
    return true;
}

bool WriteVelocityRows(SolverTextOutput& out) {
    const SolverProblem& p = g_solverProblem;
    const SeepageRunState& run = g_seepageRun;
    std::size_t next = 0;
    vh::FixedRow row;
    for (int e = 0; e < p.ElementCount(); ++e) {
        for (int g = 0; g < p.elements[e].integrationOrder && next < run.velocities.size(); ++g, ++next) {
            const GaussPointVelocityRecord& v = run.velocities[next];
            if (!out.Line(GaussPointRow(row, v.element, v.point, v.vx, v.vy, v.gx, v.gy))) return false;
        }
    }
    return true;
}

bool WriteMaterialRows(SolverTextOutput& out) {
    const SolverProblem& p = g_solverProblem;
    vh::FixedRow row;
    for (int e = 0; e < p.ElementCount(); ++e) {
        for (int g = 0; g < p.elements[e].integrationOrder; ++g) {
            const double conductivity = GaussStateValue(e, 0, g);
            const double pressure = GaussStateValue(e, 1, g);
            const double waterContent = GaussStateValue(e, 2, g);
            const double slope = GaussStateValue(e, 3, g);
            if (!out.Line(GaussPointRow(row, e + 1, g + 1, pressure, conductivity, slope, waterContent)))
                return false;
        }
    }
    return true;
}

bool WriteFluxSummaries(SolverTextOutput& out) {
    for (std::size_t k = 0; k < g_solverProblem.fluxSectionTotals.size(); ++k) {
        const FluxSectionTotals& s = g_solverProblem.fluxSectionTotals[k];
        double seepage = s.seepage, storage = s.storage, gravity = s.gravity;
        double total = s.seepage + s.storage + s.gravity;
        // A section's summary is read as the amount passing it, whichever way it was drawn.
        if (total < 0) {
            total = -total, seepage = -seepage, storage = -storage, gravity = -gravity;
        }
        if (!out.Line(vh::Format("Section %5d :  %12.4E %13.4E %13.4E %13.4E", static_cast<int>(k + 1), total,
                                 seepage, storage, gravity)) ||
            !out.Line("  ")) {
            return false;
        }
    }
    return true;
}

bool WriteFluxElementRows(SolverTextOutput& out) {
    vh::FixedRow row;
    for (std::size_t k = 0; k < g_solverProblem.fluxSectionTotals.size(); ++k) {
        for (const FluxSegment& segment : g_solverProblem.fluxSectionTotals[k].segments) {
            const double seepage = segment.seepage, storage = segment.storage, gravity = segment.gravity;
            const double total = segment.seepage + segment.storage + segment.gravity;
            // "%4d %8d %+15.4E %+13.4E %+13.4E %+13.4E"
            row.Clear().Integer(static_cast<int>(k + 1), 4).Text(" ").Integer(segment.element, 8).Text(" ");
            row.Exponent(total, 15, 4, true).Text(" ").Exponent(seepage, 13, 4, true).Text(" ");
            row.Exponent(storage, 13, 4, true).Text(" ").Exponent(gravity, 13, 4, true);
            if (!out.Line(row.View())) return false;
        }
    }
    return true;
}

// The head, velocity and material files: the header, one table's column titles and rule, its rows.
struct TableFile {
    FileMessages messages;
    const char* titles;
    int ruleLength;
    bool (*writeRows)(SolverTextOutput&);
};
constexpr TableFile kHeadFile = {
    {1021, 1035}, "Node#  Head           Flux(Q)        Sum_Volume", 50, WriteHeadRows};
constexpr TableFile kVelocityFile = {{1022, 1036},
                                     "Elem# Pnt#  Velocity X     Velocity Y     Gradient X     Gradient Y ",
                                     70,
                                     WriteVelocityRows};
constexpr TableFile kMaterialFile = {{1023, 1037},
                                     "Elem# Pnt#  Pressure       Conductivity   Slope of W/C   WaterContent",
                                     70,
                                     WriteMaterialRows};

int WriteTableFile(const TableFile& file, const std::string& path, int step) {
    SolverTextOutput out(file.messages.cannotOpen, file.messages.cannotClose);
    if (!out.Create(path)) return 0;
    if (!WriteHeader(out, step, "   ") || !WriteTitles(out, file.titles, file.ruleLength) ||
        !file.writeRows(out)) {
        return 0;
    }
    return out.Finish() ? 1 : 0;
}

}  // namespace

float SeepageStepElapsedTime(int step) {
    const std::vector<TimeStepRecord>& steps = g_solverProblem.timeSteps;
    if (step < 1 || static_cast<std::size_t>(step) > steps.size()) return 0.0f;
    return steps[step - 1].elapsedTime;
}

int WriteSeepageHeadFileTo(const std::string& path, int step) {
    return WriteTableFile(kHeadFile, path, step);
}

int WriteSeepageHeadFile() {
    const int step = g_seepageRun.currentStep;
    return WriteSeepageHeadFileTo(SeepageResultFileName('h', step), step);
}

int WriteSeepageVelocityFile() {
    const int step = g_seepageRun.currentStep;
    return WriteTableFile(kVelocityFile, SeepageResultFileName('v', step), step);
}

int WriteSeepageMaterialFile() {
    const int step = g_seepageRun.currentStep;
    return WriteTableFile(kMaterialFile, SeepageResultFileName('m', step), step);
}

int WriteSeepageFluxFile() {
    const int step = g_seepageRun.currentStep;
    SolverTextOutput out(kFluxFile.cannotOpen, kFluxFile.cannotClose);
    if (!out.Create(SeepageResultFileName('f', step))) return 0;
    if (!WriteHeader(out, step, "  ") ||
        !WriteTitles(out, "Flux Summary Data:   Total       Seepage       Storage       Gravity", 71) ||
        !out.Line("  ") || !WriteFluxSummaries(out) ||
        !WriteTitles(out, "Section  Element     Total       Seepage       Storage       Gravity", 71) ||
        !WriteFluxElementRows(out)) {
        return 0;
    }
    return out.Finish() ? 1 : 0;
}

}  // namespace vh::seepage
