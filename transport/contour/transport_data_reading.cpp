#include "transport/contour/transport_data_reading.h"

#include <climits>
#include <filesystem>
#include <utility>

#include "contourcore/datafile/result_data_sections.h"
#include "contourcore/edgelist/result_edge_list.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "transport/files/transport_data_layout.h"

using namespace vh::contourcore;

namespace vh::transport {

namespace {

class DataReader : public ResultDataSections {
  public:
    DataReader(ResultProblem& problem, TransportDisplay& display, std::uintmax_t fileBytes)
        : ResultDataSections(problem, FieldOf(problem).edges, fileBytes), display_(display) {}

    // 1 at the end of the file, 0 on a failure.
    int Read() {
        const int read = ReadSections([this](const char* line) { return ReadOwnSection(line); });
        if (read != 1) return 0;
        display_.version = Version();
        if (!EdgesBuilt()) {
            // Without edge rows the sides take the qm boundaries of their end nodes.
            ResultEdgeBuildOptions options;
            options.rebuild = true;
            options.takeBoundaries = !edgeSection_;
            options.planView = p_.analysisView == kViewPlan;
            if (!BuildEdges(options)) return 0;
        }
        return 1;
    }

    // Whether the file gave its time steps (a CTIME section).
    bool TimeStepsRead() const { return timeStepsRead_; }

  private:
    // A section reader moves the input on: `line` is not looked at after one has run.
    bool ReadOwnSection(const char* line) {
        TransportSection section;
        if (!FindTransportSection(line, section)) return true;
        switch (section) {
            case TransportSection::Analysis:
                return ReadAnalysis();
            case TransportSection::CTime:
                return ReadTimeSteps(line);
            case TransportSection::Material:
                return ReadMaterials(line);
            case TransportSection::Node:
                return ReadNodes(line);
            case TransportSection::Particle:
                return ReadParticleCount(line);
            case TransportSection::Edge:
                return ReadEdges(line);
            default:
                return true;
        }
    }

    bool ReadAnalysis() {
        TransportAnalysisRow row;
        if (!NextLine() || ParseTransportAnalysis(Line(), row) < 3) return false;
        // The display shows every transport run as a transient one.
        p_.analysisCode = kAnalysisTransient;
        p_.analysisView = TransportResultView(row.view);
        p_.unitWeightOfWater = row.unitWeightOfWater;
        display_.analysis = {row.kind, row.timeIntegration, row.trackingDirection};
        return true;
    }

    bool ReadTimeSteps(const char* line) {
        TransportTimeLine head;
        if (ParseTransportTimeLine(line, head) < 1 || head.count < 0 || head.count > INT_MAX ||
            !Fits(static_cast<int>(head.count))) {
            return false;
        }
        const std::size_t count = static_cast<std::size_t>(head.count);
        if (!Allocate(FieldOf(p_).timeSteps, count)) return false;
        for (std::size_t i = 0; i < count; ++i) {
            TransportTimeRow row;
            row.save = 1;  // a row without its flag is saved
            if (!NextLine() || ParseTransportTimeRow(Line(), row) < 3) return false;
            FieldOf(p_).timeSteps[i] = TimeStepRecord{row.increment, row.elapsedTime, row.save == 1 ? 1 : 0};
        }
        timeStepsRead_ = true;
        return true;
    }

    bool ReadMaterials(const char* line) {
        int count = 0;
        if (!Count(line, count) || count > kTransportMaxByteSlots) return false;
        if (!Allocate(p_.materials, static_cast<std::size_t>(count)) ||
            !Allocate(display_.materials, static_cast<std::size_t>(count))) {
            return false;
        }
        for (int number = 0; number != count;) {
            TransportMaterialRow row;
            if (!NextLine()) return false;
            const int read = ParseTransportMaterial(Line(), row);
            number = row.number;
            if (read < kTransportMaterialValues - 1 || number < 1 || number > count ||
                row.diffusionFunction < 0 || row.diffusionFunction > kTransportMaxByteSlots ||
                row.adsorptionFunction < 0 || row.adsorptionFunction > kTransportMaxByteSlots) {
                return false;
            }
            // A row without its flow-model code takes the diffusion function's number in its place.
            if (read < kTransportMaterialValues) row.seepageFunction = row.diffusionFunction;
            if (row.seepageFunction < 0 || row.seepageFunction > kTransportMaxByteSlots) return false;
            ResultMaterial& m = p_.materials[number - 1];
            m = ResultMaterial{};
            m.number = static_cast<std::uint8_t>(number);
            m.model = static_cast<std::uint8_t>(row.seepageFunction);
            m.colour = DefaultMaterialColour(number);
            display_.materials[number - 1] = {row.longitudinalDispersivity,
                                              row.transverseDispersivity,
                                              row.halfLife,
                                              row.dryDensity,
                                              static_cast<std::uint8_t>(row.diffusionFunction),
                                              static_cast<std::uint8_t>(row.adsorptionFunction)};
        }
        return true;
    }

    bool ReadNodes(const char* line) {
        int count = 0;
        if (!Count(line, count)) return false;
        if (!Allocate(p_.nodes, static_cast<std::size_t>(count)) ||
            !Allocate(FieldOf(p_).nodeValues, static_cast<std::size_t>(count))) {
            return false;
        }
        // The exit review follows the boundary type and function from version 4 on.
        const int required = Version() >= kTransportCurrentRowsSince ? 8 : 7;
        for (int number = 0; number != count;) {
            TransportNodeRow row;
            if (!NextLine()) return false;
            const int read = ParseTransportNode(Line(), Version(), row);
            number = row.number;
            if (read < required || number < 0 || number > count || row.boundaryType < 0 ||
                row.boundaryType > 9 || row.boundaryFunction < 0 ||
                row.boundaryFunction > kTransportLargestPackedFunction || row.exitReview < 0 ||
                row.exitReview > 9) {
                return false;
            }
            if (number == 0) continue;
            ResultNode& n = p_.nodes[number - 1];
            n = ResultNode{};
            n.number = number;
            n.x = row.x, n.y = row.y, n.z = row.z;
            n.boundaryValue = row.boundaryValue;
            n.boundaryType = static_cast<std::uint8_t>(row.boundaryType);
            n.boundaryFunction = static_cast<std::uint8_t>(row.boundaryFunction);
            n.modifierFunction = static_cast<std::uint8_t>(row.exitReview);
        }
        return true;
    }

    // The particles' rows are passed over: their paths come from the step files.
    bool ReadParticleCount(const char* line) {
        if (Version() >= kTransportCurrentRowsSince) {
            int count = 0;
            if (!Count(line, count)) return false;
            display_.particleCount = count;
            return true;
        }
        TransportParticleGroupsLine groups;
        if (ParseTransportParticleGroupsLine(line, groups) != 2 || groups.particleCount < 0 ||
            groups.particleCount > INT_MAX || !Fits(static_cast<int>(groups.particleCount))) {
            return false;
        }
        display_.particleCount = static_cast<int>(groups.particleCount);
        return true;
    }

    // The DEFINE program writes every side with its qm value, function and whether it carries a boundary.
    bool ReadEdges(const char* line) {
        int count = 0;
        if (!Count(line, count)) return false;
        edgeSection_ = true;
        ResultEdgeBuildOptions options;
        options.rebuild = true;
        options.planView = p_.analysisView == kViewPlan;
        if (!BuildEdges(options)) return false;
        for (int read = 0; read < count; ++read) {
            TransportEdgeRow row;
            if (!NextLine() || ParseTransportEdge(Line(), row) != kTransportEdgeValues ||
                row.boundaryFunction < 0 || row.boundaryFunction > kTransportMaxByteSlots) {
                return false;
            }
            int position = 0;
            if (FindEdgeByNodes(row.node1, row.node2, edges_, position) != 1) continue;
            EdgeRecord& edge = edges_[static_cast<std::size_t>(position)];
            edge.value = row.value;
            edge.boundaryFunction = static_cast<std::uint8_t>(row.boundaryFunction);
            edge.hasBoundary = row.hasBoundary != 0 ? 1 : 0;
        }
        return true;
    }

    TransportDisplay& display_;
    bool edgeSection_ = false;
    bool timeStepsRead_ = false;
};

}  // namespace

std::int32_t TransportResultView(int fileView) {
    return fileView == 1 ? kViewTwoDimensional : fileView == 2 ? kViewAxisymmetric : kViewPlan;
}

namespace {

// The whole file into `problem` through `reader`; 1, or 0 with the line that failed (empty when the file
// cannot be opened or memory ran short), the problem then holding no element that names a record.
int ReadWholeFile(DataReader& reader, ResultProblem& problem, const std::string& path, bool sized,
                  std::string& failedLine) {
    if (!sized || !reader.Open(path)) return 0;
    if (reader.Read() == 1) return 1;
    failedLine = reader.FailedLine();
    // A section read after the elements (a node table replaced) may have left them naming records no
    // longer there; the program discards a refused file, and nothing of it is left to name anything.
    problem.elements.clear();
    FieldOf(problem).edges.clear();
    return 0;
}

}  // namespace

int ReadTransportDataForDisplay(ResultProblem& problem, TransportDisplay& display, const std::string& path,
                                std::string& failedLine) {
    failedLine.clear();
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    display.materials.clear();
    display.particleCount = 0;
    display.version = 2.0f;
    FieldOf(problem).timeSteps.clear();
    DataReader reader(problem, display, error ? 0 : bytes);
    return ReadWholeFile(reader, problem, path, !error, failedLine);
}

int ReadTransportTimeSteps(ResultProblem& problem, const std::string& path, std::string& failedLine) {
    failedLine.clear();
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    FieldOf(problem).timeSteps.clear();
    // The file is read whole, once: a damaged one is told as the data file it is, before any step file
    // beside it is looked for. What the steps need is then taken from it.
    ResultProblem whole;
    TransportDisplay scratch;
    DataReader reader(whole, scratch, error ? 0 : bytes);
    if (!ReadWholeFile(reader, whole, path, !error, failedLine)) return 0;
    // A file without time steps is no transport data file.
    if (!reader.TimeStepsRead()) {
        failedLine = reader.Line();
        return 0;
    }
    problem.analysisCode = whole.analysisCode;
    problem.analysisView = whole.analysisView;
    problem.unitWeightOfWater = whole.unitWeightOfWater;
    FieldOf(problem).timeSteps = std::move(FieldOf(whole).timeSteps);
    return 1;
}

}  // namespace vh::transport
