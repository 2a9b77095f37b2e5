#pragma once
// Thermal problems for the engine's tests: a data file written row by row through the file's own row
// writers, read by the solver's reader, and a run of it on a channel that records what the run reports.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/mesh_file_rows.h"
#include "framework/core/mesh_section_rows.h"
#include "thermal/files/thermal_data_layout.h"
#include "thermal/solve/thermal_data_reader.h"
#include "thermal/solve/thermal_job.h"
#include "thermal/solve/thermal_result_files.h"

namespace vh::thermal::test {

using Points = std::vector<std::pair<float, float>>;

struct KldMaterial {
    int conductivityFunction = 1;
    int unfrozenFunction = 0;
    float frozenCapacity = 0;
    float unfrozenCapacity = 0;
    float waterContent = 0;
};

// What a test problem's file holds.
struct KldProblem {
    ThermalAnalysisRow analysis{kSteadyState, kTwoDimensional, 0.0f, 1, 0.0f, 0};
    ThermalConvergeRow converge{50, 1e-4f, 10};
    std::vector<std::pair<float, float>> steps;  // increment, elapsed time
    std::vector<KldMaterial> materials;
    std::vector<Points> conductivity, unfrozen, modifiers;
    std::vector<std::pair<int, Points>> boundary;  // boundary type and points
    std::vector<ThermalNodeRow> nodes;
    std::vector<vh::framework::MeshElementRow> elements;
    std::vector<vh::framework::MeshEdgeBoundaryRow> edges;
    std::vector<std::vector<ThermalSegmentRow>> fluxSections;  // each its segments in drawing order

    // The file as the DEFINE program writes it, through its row writers.
    std::string Text() const;

    // A strip of 4-node quadrilaterals between the x positions given, `height` high: nodes 2i + 1 below and
    // 2i + 2 above at xs[i]; every node starts at `initial`.
    void MeshStrip(const std::vector<float>& xs, float height, float initial = 0.0f, int initialType = 1);
    // Fixes the temperature of both nodes at xs[i].
    void FixColumn(int i, float temperature);
    // A unit flux q on the end edge of the strip at xs[i] (i the first or the last position).
    void FluxOnEnd(int i, float q);
};

// The x positions from 0 to `length`: `count` intervals whose widths grow by `ratio` from the first.
std::vector<float> GradedPositions(float length, int count, float ratio);

// A channel that records the run's reports.
class RecordingChannel : public ThermalRunChannel {
  public:
    RecordingChannel() { active.store(true); }
    void ShowMessage(int id, std::string_view extra) override {
        messages.push_back({id, std::string(extra)});
    }
    void PanelLine(std::string_view line) override {
        panel.emplace_back(line);
        if (onPanelLine) onPanelLine(*this, line);
    }
    void StepNotConverged(int step, int) override { notConverged.push_back(step); }

    std::vector<std::pair<int, std::string>> messages;
    std::vector<std::string> panel;
    std::vector<int> notConverged;
    // What a test does when a line reaches the panel (it may press Halt or Stop).
    std::function<void(RecordingChannel&, std::string_view)> onPanelLine;
};

// One problem and its run, the file written into the test's own folder.
class ThermalTestRun {
  public:
    // Writes `text` as the data file and reads it; 1 or 0 as the reader.
    int Read(const std::string& text);
    // Reads and fits the problem and runs the driver its analysis asks for; the driver's result.
    int Solve(const KldProblem& problem);
    // As Start does: reads the problem, prepares the start from `startStep` (its default initial files)
    // and runs the analysis, writing the result files of the saved steps (through `files` unless the test
    // gave the job its own); -1 when the start was refused, else the driver's result.
    int Start(const KldProblem& problem, int startStep = 1);
    // The path of a file beside the data file.
    std::string File(const std::string& name) const { return folder + "/" + name; }

    ThermalProblem problem;
    ThermalRunState run;
    RecordingChannel channel;
    ThermalResultFiles files;
    ThermalJob job{problem, run, channel};
    std::string folder;
};

}  // namespace vh::thermal::test
