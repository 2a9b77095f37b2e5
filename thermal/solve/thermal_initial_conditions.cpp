/*
 * Picks the saved step a thermal run starts from and loads it into the job. Choosing a start step
 * or a file sets two paths in the run state, and UpdateInitialFilesState reduces them to
 * initialFilesState, which the later calls branch on. CheckThermalStartFiles tests that number,
 * and ReadThermalInitialConditions uses it to decide how much to read: the tables are sized, then
 * filled from the temperature file, then from the material file. Whoever changes a path must
 * therefore refresh the state as well.
 */
#include "thermal/solve/thermal_initial_conditions.h"

#include <cmath>
#include <new>
#include <vector>

#include "fe/gauss_point_offsets.h"
#include "framework/core/finite_values.h"
#include "solvecore/initial_condition_files.h"
#include "solvecore/initial_condition_reader.h"
#include "solvecore/result_housekeeping.h"
#include "thermal/files/thermal_result_layouts.h"
#include "thermal/files/thermal_result_readers.h"
#include "thermal/solve/thermal_messages.h"
#include "thermal/solve/thermal_result_files.h"

namespace vh::thermal {

namespace {

using vh::framework::AllFinite;
using vh::solvecore::InitialConditionReader;

constexpr vh::solvecore::InitialFileMessages kInitialTemperatureFile{
    kMsgFileDoesNotExist, kMsgCannotOpenInitialFile, kMsgCannotReadInitialFile, kMsgInitialMeshMismatch};
constexpr vh::solvecore::InitialFileMessages kInitialMaterialFile{
    kMsgFileDoesNotExist, kMsgCannotOpenMaterialFile, kMsgCannotReadMaterialFile, kMsgInitialMeshMismatch};

// The tables the initial files fill, sized for the problem before the run's set-up keeps them.
bool SizeStartTables(const ThermalJob& job) {
    const ThermalProblem& p = job.problem;
    ThermalRunState& run = job.run;
    try {
        run.rightHandSide.assign(p.nodes.size(), 0.0f);
        // A false result is thrown as bad_alloc so that it ends in the same message and return as
        // a failed assign.
        if (!vh::fe::ComputeGaussPointOffsets(p.elements, run.gaussOffsets, run.gaussPointTotal))
            throw std::bad_alloc();
        // PointValue indexes this table by kGaussQuantities * offset + q * n + g, so it needs
        // kGaussQuantities floats for every Gauss point. ReadMaterialFile replaces the
        // conductivities alone; the other quantities keep these zeros.
        run.gaussState.assign(kGaussQuantities * static_cast<std::size_t>(run.gaussPointTotal), 0.0f);
    } catch (const std::bad_alloc&) {
        job.Message(kMsgInsufficientMemory);
        return false;
    }
    return true;
}

// Rows may come in any order. Each number must lie in 1..n and be new, so n accepted rows cover
// every node: with n = 3, rows 2, 3, 1 pass, while 2, 3, 2 is refused at the third.
bool ReadTemperatureFile(const ThermalJob& job) {
    ThermalProblem& p = job.problem;
    InitialConditionReader file(job.channel, kInitialTemperatureFile, false);
    if (!file.Open(job.run.initialTemperatureFile)) return false;
    const int n = p.NodeCount();
    std::vector<bool> seen(static_cast<std::size_t>(n), false);
    for (int row = 0; row < n; ++row) {
        if (!file.NextRow()) return false;
        ThermalTemperatureRowValues values;
        // A row without its heat flux holds none at the start.
        if (ParseThermalTemperatureRow(file.Line(), values) < 2) return file.CannotRead();
        const int number = values.node;
        const float temperature = values.temperature, flux = values.heatFlux;
        if (!AllFinite({temperature, flux})) return file.CannotRead();
        // Each node once: a row naming another mesh's node, or one named twice, is not this mesh's file.
        if (number < 1 || number > n || seen[static_cast<std::size_t>(number - 1)])
            return file.MeshMismatch();
        seen[static_cast<std::size_t>(number - 1)] = true;
        NodeTemperature& t = p.temperatures[static_cast<std::size_t>(number - 1)];
        t.current = t.previous = temperature;
        job.run.rightHandSide[static_cast<std::size_t>(number - 1)] = flux;
    }
    return file.CheckNoLargerRow(n);
}

// Rows must follow element order, integrationOrder rows to each element, and the point is taken
// from the row's place. If element 1 has 4 points and element 2 has 9, rows 1 to 4 must name
// element 1 and rows 5 to 13 element 2.
bool ReadMaterialFile(const ThermalJob& job) {
    const ThermalProblem& p = job.problem;
    InitialConditionReader file(job.channel, kInitialMaterialFile, true);
    if (!file.Open(job.run.initialMaterialFile)) return false;
    for (int e = 0; e < p.ElementCount(); ++e) {
        for (int g = 0; g < p.elements[static_cast<std::size_t>(e)].integrationOrder; ++g) {
            if (!file.NextRow()) return false;
            ThermalPointRow row;
            // The four fields needed are the element, the point and the first two values, which
            // MaterialRows writes as temperature and conductivity; a row without the later columns
            // is accepted.
            if (ParseThermalPointRow(file.Line(), row) < 4 || !AllFinite({row.values[0], row.values[1]}))
                return file.CannotRead();
            if (row.element != e + 1) return file.MeshMismatch();
            job.PointValue(e, kPointConductivity, g) = row.values[1];
        }
    }
    return file.CheckNoLargerRow(p.ElementCount());
}

std::string ExistingFile(const std::string& path) {
    return vh::solvecore::ExistingRegularFile(path);
}

}  // namespace

void SetDefaultStartStep(const ThermalJob& job) {
    ThermalRunState& run = job.run;
    run.initialTemperatureFile.clear();
    run.initialMaterialFile.clear();
    run.initialFilesState = 0;
    run.startStep = job.Transient() ? 1 : 0;
    // Clamped at 0: a transient start at 1 gives 0, and a steady start at 0 would otherwise give
    // -1.
    run.currentStep = run.startStep - 1 < 0 ? 0 : run.startStep - 1;
}

// For start step 5 this looks for the t and r files of step 4. A result of 0 need not stop the
// run: with the temperature file alone the state is 1, which CheckThermalStartFiles accepts.
int FindThermalInitialFiles(const ThermalJob& job) {
    ThermalRunState& run = job.run;
    run.initialTemperatureFile.clear();
    run.initialMaterialFile.clear();
    const int previous = run.startStep - 1;
    if (previous <= 0) {
        run.initialFilesState = 0;
        return 1;
    }
    const std::string& data = job.problem.dataFilePath;
    run.initialTemperatureFile = ExistingFile(ThermalStepFileName(data, 't', previous));
    run.initialMaterialFile = ExistingFile(ThermalStepFileName(data, 'r', previous));
    UpdateInitialFilesState(run);
    return !run.initialTemperatureFile.empty() && !run.initialMaterialFile.empty() ? 1 : 0;
}

int SetThermalStartStep(const ThermalJob& job, int step) {
    // Stored before the search, which takes the step from the run state.
    job.run.startStep = step;
    job.run.currentStep = step - 1 < 0 ? 0 : step - 1;
    return FindThermalInitialFiles(job);
}

// Asks the disk again, so a file deleted since it was chosen no longer counts. The result concerns
// the material file alone: it can be true while the state is 0 for want of temperatures.
bool UpdateInitialFilesState(ThermalRunState& run) {
    const bool material = !run.initialMaterialFile.empty() && !ExistingFile(run.initialMaterialFile).empty();
    if (run.initialTemperatureFile.empty() || ExistingFile(run.initialTemperatureFile).empty()) {
        run.initialFilesState = 0;
    } else {
        run.initialFilesState = material ? 2 : 1;
    }
    return material;
}

int ThermalInitialFileRefusal(const ThermalJob& job, const std::string& temperatureFile) {
    const ThermalProblem& p = job.problem;
    std::vector<float> elapsed;
    // Entry k holds the elapsed time of step k + 1.
    for (const TimeStepRecord& step : p.timeSteps) elapsed.push_back(step.elapsedTime);
    return vh::solvecore::InitialFileRefusalMessage(vh::solvecore::ParseInitialConditionsFileName(
        temperatureFile, p.dataFilePath, 't', job.run.startStep, elapsed));
}

void ChooseThermalInitialFile(const ThermalJob& job, const std::string& temperatureFile) {
    ThermalRunState& run = job.run;
    run.initialTemperatureFile = temperatureFile;
    const std::string material =
        vh::solvecore::CompanionOfResultFile(temperatureFile, job.problem.dataFilePath, 'r');
    run.initialMaterialFile = material.empty() ? std::string() : ExistingFile(material);
    UpdateInitialFilesState(run);
}

int CheckThermalStartFiles(const ThermalJob& job) {
    const ThermalRunState& run = job.run;
    // A start at step 1 or a steady run needs no saved step. The stored state is trusted here
    // without another look at the disk.
    if (!job.Transient() || run.startStep <= 1 || run.initialFilesState != 0) return 1;
    // Without the step before it, a restart would begin from the data file's temperatures of time 0 and
    // give a later step results that are not its own.
    const std::string missing = run.initialTemperatureFile.empty()
                                    ? ThermalStepFileName(job.problem.dataFilePath, 't', run.startStep - 1)
                                    : run.initialTemperatureFile;
    job.Message(kMsgFileDoesNotExist, "\n" + missing);
    return 0;
}

int ReadThermalInitialConditions(const ThermalJob& job) {
    ThermalRunState& run = job.run;
    if (run.initialFilesState != 1 && run.initialFilesState != 2) return 1;
    // Sizing comes first because the temperature reader writes each flux straight into
    // rightHandSide by node index.
    if (!SizeStartTables(job) || !ReadTemperatureFile(job)) return 0;
    const int previous = run.startStep - 1 < 0 ? 0 : run.startStep - 1;
    run.currentStep = previous;
    // Starting at step 5 writes step 4 under this problem's own name, even when the temperatures
    // came from another problem's file. The reader is local to ReadTemperatureFile and gone by
    // now, so the path written may be the one just read.
    if (!WriteThermalTemperatureFileTo(job, ThermalStepFileName(job.problem.dataFilePath, 't', previous),
                                       previous))
        return 0;
    if (run.initialFilesState == 1) return 1;
    return ReadMaterialFile(job) ? 1 : 0;
}

}  // namespace vh::thermal
