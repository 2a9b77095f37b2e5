#include "thermal/solve/thermal_result_files.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <vector>

#include "fe/element_geometry.h"
#include "fe/interpolation.h"
#include "fe/matrix_ops.h"
#include "framework/core/data_file_name.h"
#include "platform/base/fixed_row.h"
#include "solvecore/held_output_files.h"
#include "solvecore/ordered_rows.h"
#include "solvecore/result_housekeeping.h"
#include "thermal/files/thermal_result_writers.h"
#include "thermal/solve/thermal_element_matrices.h"
#include "thermal/solve/thermal_flux_sections.h"
#include "thermal/solve/thermal_messages.h"

namespace vh::thermal {

namespace {

constexpr char kStepLetters[] = "tgrj";

vh::solvecore::OutputFileMessages MessagesOf(ThermalResultKind kind) {
    switch (kind) {
        case ThermalResultKind::Gradient:
            return {kMsgCannotOpenGradientFile, kMsgCannotCloseGradientFile, kMsgCannotWriteToBuffer};
        case ThermalResultKind::Material:
            return {kMsgCannotOpenMaterialFile, kMsgCannotCloseMaterialFile, kMsgCannotWriteToBuffer};
        case ThermalResultKind::Flux:
            return {kMsgCannotOpenHeatFluxFile, kMsgCannotCloseHeatFluxFile, kMsgCannotWriteToBuffer};
        case ThermalResultKind::Temperature:
        case ThermalResultKind::InitialTemperature:
            break;
    }
    return {kMsgCannotOpenTemperatureFile, kMsgCannotCloseTemperatureFile, kMsgCannotWriteToBuffer};
}

ThermalResultHeader HeaderOf(const ThermalProblem& p, int step) {
    ThermalResultHeader header;
    header.title = p.title;
    header.comments = p.comments;
    header.savedDate = p.date;
    header.savedTime = p.time;
    header.step = step;
    header.elapsedTime = ThermalStepElapsedTime(p, step);
    return header;
}

// A step's files written whole under their temporary names, put in place together.
using HeldFiles = vh::solvecore::HeldOutputFiles;

// Writes one file whole: created beside its place and put there only when every line and the close went
// through — at once, or with `held` when the other files of its step are complete too.
template <class WriteBody>
int WriteWhole(const ThermalJob& job, ThermalResultKind kind, const std::string& path, WriteBody body,
               HeldFiles* held = nullptr) {
    if (held) return held->Write(path, MessagesOf(kind), body);
    return vh::solvecore::WriteWholeOutputFile(job.channel, path, MessagesOf(kind), body) ? 1 : 0;
}

bool WriteHead(ResultLineSink& out, const ThermalProblem& p, int step, ThermalResultKind kind) {
    for (const std::string& line : ThermalResultHeadLines(HeaderOf(p, step), kind)) {
        if (!out.Line(line)) return false;
    }
    return true;
}

// The rows of items 0 .. count - 1 (nodes or elements), made on several threads a range at a time and
// written in the items' order: each item's rows read the solved state alone. A run stopped meanwhile fails
// the next line written.
template <class AddItemRows>
bool WriteItemRows(const ThermalJob& job, ResultLineSink& out, int count, AddItemRows addItemRows) {
    return vh::solvecore::WriteItemRowsInOrder(out, count, addItemRows, job.run.resultRows);
}

std::string StepFile(const ThermalJob& job, ThermalResultKind kind) {
    return ThermalStepFileName(job.problem.dataFilePath, ThermalResultLetter(kind), job.run.currentStep);
}

// The unit flux -D B T and the gradient -B T at every point of element e, from the current temperatures
// and the conductivities the last iteration recorded: both point down the temperature gradient.
int GradientRows(const ThermalJob& job, int e, ThermalPointRow* rows) {
    const ThermalProblem& p = job.problem;
    const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
    const int count = element.integrationOrder;
    for (int g = 0; g < count; ++g) rows[g] = ThermalPointRow{e + 1, g + 1, {}};
    if (!p.Active(element)) return count;
    if (!job.Active()) return -1;
    float temperatures[8] = {};
    for (int slot = 0; slot < 8; ++slot) {
        const int node = element.nodes[slot];
        if (node > 0) temperatures[slot] = p.temperatures[static_cast<std::size_t>(node - 1)].current;
    }
    float coordinates[16];
    GetThermalElementCoordinates(job, e, coordinates);
    vh::fe::IntegrationPoint table[vh::fe::kMaxIntegrationPoints];
    vh::fe::GetIntegrationPoints(table, count);
    for (int g = 0; g < count; ++g) {
        vh::fe::PointGeometry point;
        vh::fe::ComputePointGeometry(ElementViewOf(element), coordinates, table[g].s, table[g].t, point);
        float b[16];
        vh::fe::ComputeGlobalShapeDerivatives(b, point.jInverse, point.dN);
        float d[4], db[16];
        StoredConductivityTensor(job, e, g, d);
        vh::fe::MultiplyMatrices(db, d, b, 2, 2, 8);
        float gradient[2], flux[2];
        vh::fe::MultiplyMatrixVector(gradient, b, temperatures, 2, 8);
        vh::fe::MultiplyMatrixVector(flux, db, temperatures, 2, 8);
        float* v = rows[g].values;
        v[0] = -flux[0];
        v[1] = -flux[1];
        v[2] = -gradient[0];
        v[3] = -gradient[1];
    }
    return count;
}

int MaterialRows(const ThermalJob& job, int e, ThermalPointRow* rows) {
    const int count = job.problem.elements[static_cast<std::size_t>(e)].integrationOrder;
    for (int g = 0; g < count; ++g) {
        rows[g] = ThermalPointRow{e + 1, g + 1, {}};
        float* v = rows[g].values;
        v[0] = job.PointValue(e, kPointTemperature, g);
        v[1] = job.PointValue(e, kPointConductivity, g);
        v[2] = job.PointValue(e, kPointUnfrozenSlope, g);
        v[3] = job.PointValue(e, kPointUnfrozenWater, g);
        v[4] = job.PointValue(e, kPointHeatCapacity, g);
    }
    return count;
}

}  // namespace

float ThermalStepElapsedTime(const ThermalProblem& problem, int step) {
    if (step < 1 || static_cast<std::size_t>(step) > problem.timeSteps.size()) return 0.0f;
    return problem.timeSteps[static_cast<std::size_t>(step - 1)].elapsedTime;
}

namespace {

int WriteTemperatureFile(const ThermalJob& job, const std::string& path, int step, HeldFiles* held) {
    const ThermalProblem& p = job.problem;
    return WriteWhole(
        job, ThermalResultKind::Temperature, path,
        [&](ResultLineSink& out) {
            if (!WriteHead(out, p, step, ThermalResultKind::Temperature)) return false;
            const std::vector<float>& q = job.run.rightHandSide;
            return WriteItemRows(
                job, out, p.NodeCount(), [&](int i, vh::FixedRow& row, vh::solvecore::RowBlock& block) {
                    const std::size_t at = static_cast<std::size_t>(i);
                    const float flux = at < q.size() ? q[at] : 0.0f;
                    block.Add(ThermalTemperatureRow(row, i + 1, p.temperatures[at].current, flux));
                });
        },
        held);
}

// The gradient file or the material file: each element's rows from its points. An element whose rows
// could not be made (the run was stopped) leaves the file incomplete, and it is not kept.
template <class PointRows>
int WritePointFile(const ThermalJob& job, ThermalResultKind kind, PointRows pointRows, HeldFiles* held) {
    const ThermalProblem& p = job.problem;
    return WriteWhole(
        job, kind, StepFile(job, kind),
        [&](ResultLineSink& out) {
            if (!WriteHead(out, p, job.run.currentStep, kind)) return false;
            std::atomic<bool> incomplete{false};
            return WriteItemRows(job, out, p.ElementCount(),
                                 [&](int e, vh::FixedRow& row, vh::solvecore::RowBlock& block) {
                                     ThermalPointRow rows[kMaxThermalElementPoints];
                                     const int count = pointRows(job, e, rows);
                                     if (count < 0) incomplete.store(true);
                                     for (int g = 0; g < count; ++g) {
                                         const ThermalPointRow& r = rows[g];
                                         const float* v = r.values;
                                         if (kind == ThermalResultKind::Material) {
                                             const ThermalPointState state{v[0], v[1], v[2], v[3], v[4]};
                                             block.Add(ThermalMaterialRow(row, r.element, r.point, state));
                                         } else {
                                             block.Add(ThermalGradientRow(row, r.element, r.point, v[0], v[1],
                                                                          v[2], v[3]));
                                         }
                                     }
                                 }) &&
                   !incomplete.load();
        },
        held);
}

int WriteGradientFile(const ThermalJob& job, HeldFiles* held) {
    return WritePointFile(job, ThermalResultKind::Gradient, GradientRows, held);
}

int WriteMaterialFile(const ThermalJob& job, HeldFiles* held) {
    return WritePointFile(job, ThermalResultKind::Material, MaterialRows, held);
}

int WriteHeatFluxFile(const ThermalJob& job, HeldFiles* held) {
    const ThermalProblem& p = job.problem;
    if (p.fluxSections.empty()) return 1;
    if (!ComputeFluxSectionFluxes(job)) return 0;
    std::vector<ThermalSectionSums> sections;
    try {
        for (const ThermalFluxTally& tally : job.run.fluxTallies) {
            ThermalSectionSums& sums = sections.emplace_back();
            sums.heatFlux = tally.heatFlux;
            sums.storage = tally.storage;
            for (const ThermalFluxCrossing& c : tally.crossings)
                sums.crossings.push_back({c.element, c.heatFlux, c.storage});
        }
    } catch (const std::bad_alloc&) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
    return WriteWhole(
        job, ThermalResultKind::Flux, StepFile(job, ThermalResultKind::Flux),
        [&](ResultLineSink& out) {
            return WriteThermalFluxFile(out, HeaderOf(p, job.run.currentStep), sections);
        },
        held);
}

}  // namespace

int WriteThermalTemperatureFileTo(const ThermalJob& job, const std::string& path, int step) {
    return WriteTemperatureFile(job, path, step, nullptr);
}

int WriteThermalStepFiles(const ThermalJob& job) {
    const int step = job.run.currentStep;
    auto temperature = [](const ThermalJob& j, HeldFiles* held) {
        return WriteTemperatureFile(j, StepFile(j, ThermalResultKind::Temperature), j.run.currentStep, held);
    };
    using Writer = int (*)(const ThermalJob&, HeldFiles*);
    const Writer steady[] = {temperature, WriteGradientFile, WriteHeatFluxFile, WriteMaterialFile};
    const Writer transient[] = {WriteGradientFile, WriteHeatFluxFile, temperature, WriteMaterialFile};
    HeldFiles held(job.channel);
    // A file that fails leaves the step's files as they were: those written so far go with `held`.
    for (const Writer write : job.Transient() ? transient : steady) {
        if (write(job, &held) == 0) return 0;
    }
    if (held.Commit()) return 1;
    // Some of the step's files are in place already: a step is shown whole or not at all.
    vh::solvecore::RemoveStepFiles(job.problem.basePath, kStepLetters, step);
    return 0;
}

int WriteThermalInitialFiles(const ThermalJob& job) {
    const ThermalProblem& p = job.problem;
    const ThermalRunState& run = job.run;
    if (run.startStep > 1 && vh::framework::IsFileOfProblem(run.initialTemperatureFile, p.dataFilePath))
        return 1;
    std::vector<float> temperatures;
    try {
        temperatures.reserve(p.temperatures.size());
        for (const NodeTemperature& t : p.temperatures) temperatures.push_back(t.current);
    } catch (const std::bad_alloc&) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
    const int previous = run.startStep > 1 ? run.startStep - 1 : 0;
    const std::string tin = ThermalInitialFileName(p.dataFilePath, 't');
    if (!WriteWhole(job, ThermalResultKind::InitialTemperature, tin, [&](ResultLineSink& out) {
            // The heat flux a start from a saved step read with its temperatures; none from the data file.
            const std::span<const float> held = run.initialFilesState != 0
                                                    ? std::span<const float>(run.rightHandSide)
                                                    : std::span<const float>();
            return WriteThermalInitialTemperatureFile(out, HeaderOf(p, previous), temperatures, held);
        }))
        return 0;
    if (run.initialFilesState != 1 && run.initialFilesState != 2) return 1;
    int dot = 0, length = 0;
    if (!vh::framework::FindFileExtension(run.initialTemperatureFile, dot, length, kMsgInvalidDataFileName,
                                          nullptr)) {
        job.Message(kMsgInvalidDataFileName);
        return 0;
    }
    if (dot >= length) return 1;  // no letter to replace
    for (const char letter : {'r', 'g', 'j'}) {
        std::string companion = run.initialTemperatureFile;
        companion[static_cast<std::size_t>(dot)] = letter;
        const std::string existing = vh::solvecore::ExistingRegularFile(companion);
        // The run goes on without a copy: the display then lacks that quantity at the start.
        if (!existing.empty())
            vh::solvecore::CopyWholeFile(existing, ThermalInitialFileName(p.dataFilePath, letter));
    }
    return 1;
}

int DeleteOldThermalOutputs(const ThermalJob& job) {
    const ThermalProblem& p = job.problem;
    int dot = 0, length = 0;
    if (!vh::framework::FindFileExtension(p.dataFilePath, dot, length, kMsgInvalidDataFileName, nullptr)) {
        job.Message(kMsgInvalidDataFileName);
        return 0;
    }
    const bool steady = !job.Transient();
    const std::string kept = vh::solvecore::DeleteEarlierOutputs(
        p.dataFilePath.substr(0, static_cast<std::size_t>(dot - 1)),
        {kStepLetters, job.run.startStep, steady, steady}, kStrDeletingOldOutputs,
        [&job](std::string_view line) { job.channel.PanelLine(line); });
    if (kept.empty()) return 1;
    // An earlier run's step left beside the new results would be shown as this run's.
    job.Message(kMsgCannotDeleteOldOutput, kept);
    return 0;
}

void RemoveOutputsOfFailedThermalRun(const ThermalJob& job) {
    const ThermalProblem& p = job.problem;
    const ThermalRunState& run = job.run;
    // The steps from the start step on were deleted when the run began and a step that fails takes its
    // files with it: a temperature file of those steps is a step this run saved, which the initial state
    // and the convergence file go with.
    if (job.Transient()) {
        for (int step = std::max(1, run.startStep); step <= run.currentStep; ++step)
            if (vh::solvecore::OutputExists(ThermalStepFileName(p.dataFilePath, 't', step))) return;
        // A restart from a saved step of this problem kept the initial state of the run that saved it.
        if (!(run.startStep > 1 &&
              vh::framework::IsFileOfProblem(run.initialTemperatureFile, p.dataFilePath)))
            vh::solvecore::RemoveInitialStateFiles(p.basePath, kStepLetters);
    }
    // Only a convergence file this run made is its own; the one it replaced is put back.
    if (run.convergenceFile.Created() && !job.run.earlierConvergenceFile.Restore())
        vh::solvecore::RemoveOutput(run.convergenceFile.Path());
}

int ThermalResultFiles::Write(const ThermalJob& job) {
    return WriteThermalStepFiles(job);
}

}  // namespace vh::thermal
