#include "transport/contour/transport_data_reading.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "contourcore/datafile/result_data_sections.h"
#include "contourcore/edgelist/result_edge_list.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "transport/files/transport_data_layout.h"
#include "transport/files/transport_data_reader.h"

using namespace vh::contourcore;

namespace vh::transport {

namespace {

// What the display takes of the rows the shared reader gives it: the mesh with its materials' flow-model
// codes, the time steps, the particle count, the pole, the flux sections, the sides with their edge
// boundaries and the material colours. Every table is sized by the file: no count outgrows what the file
// can hold.
class DataReader : public ResultDataSections, public TransportDataSink {
  public:
    DataReader(ResultProblem& problem, TransportDisplay& display, std::uintmax_t fileBytes)
        : ResultDataSections(problem, FieldOf(problem).edges, fileBytes), display_(display) {}

    // 1 at the end of the file, 0 on a failure.
    int Read() {
        ResultDataLines lines(*this);
        const TransportReadResult result = ReadTransportData(lines, *this, ReadRules(), version_);
        if (!result.Ok()) {
            failed_ = result.line.empty() ? std::string(Line()) : result.line;
            return 0;
        }
        display_.version = version_;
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
    // The line a failed read is shown with.
    std::string FailedRow() const { return failed_.empty() ? std::string(FailedLine()) : failed_; }

  private:
    // Any file of the product, FILEINFO or not, its sections in any order with lines of no section passed
    // over; a section the display has no use for may be missing.
    static TransportDataReadRules ReadRules() {
        TransportDataReadRules rules;
        rules.sectionsComplete = false;
        return rules;
    }

    bool Title(const std::string (&lines)[4]) override {
        TakeTitle(lines);
        return true;
    }

    bool Analysis(const TransportAnalysisRow& row, int) override {
        // The display shows every transport run as a transient one.
        p_.analysisCode = kAnalysisTransient;
        p_.analysisView = TransportResultView(row.view);
        p_.unitWeightOfWater = row.unitWeightOfWater;
        display_.analysis = {row.kind, row.timeIntegration, row.trackingDirection};
        return true;
    }

    // The transport steps are CTIME's; a seepage file's TIME section is passed over.
    bool TimeLine(TransportSection section, const TransportTimeLine& line, int) override {
        if (section != TransportSection::CTime) return true;
        if (!Fits(static_cast<int>(line.count)) ||
            !Allocate(FieldOf(p_).timeSteps, static_cast<std::size_t>(line.count)))
            return false;
        step_ = 0;
        timeStepsRead_ = true;
        return true;
    }
    bool TimeRow(TransportSection section, const TransportTimeRow& row) override {
        if (section != TransportSection::CTime) return true;
        FieldOf(p_).timeSteps[step_++] =
            TimeStepRecord{row.increment, row.elapsedTime, row.save == 1 ? 1 : 0};
        return true;
    }

    bool Materials(long long count) override {
        return Allocate(p_.materials, static_cast<std::size_t>(count)) &&
               Allocate(display_.materials, static_cast<std::size_t>(count));
    }
    bool Material(const TransportMaterialRow& read, int values) override {
        TransportMaterialRow row = read;
        // A row without its flow-model code takes the diffusion function's number in its place.
        if (values < kTransportMaterialValues) row.seepageFunction = row.diffusionFunction;
        const std::size_t slot = static_cast<std::size_t>(row.number - 1);
        ResultMaterial& m = p_.materials[slot];
        m = ResultMaterial{};
        m.number = static_cast<std::uint8_t>(row.number);
        m.model = static_cast<std::uint8_t>(row.seepageFunction);
        m.colour = DefaultMaterialColour(row.number);
        display_.materials[slot] = {row.longitudinalDispersivity,
                                    row.transverseDispersivity,
                                    row.halfLife,
                                    row.dryDensity,
                                    static_cast<std::uint8_t>(row.diffusionFunction),
                                    static_cast<std::uint8_t>(row.adsorptionFunction)};
        return true;
    }

    bool FunctionHeader(int, const TransportFunctionHeader& header, int, const char*) override {
        return Fits(static_cast<int>(header.pointCount));
    }

    bool Nodes(long long count) override {
        return Fits(static_cast<int>(count)) && Allocate(p_.nodes, static_cast<std::size_t>(count)) &&
               Allocate(FieldOf(p_).nodeValues, static_cast<std::size_t>(count));
    }
    bool Node(const TransportNodeRow& row, int) override {
        ResultNode& n = p_.nodes[static_cast<std::size_t>(row.number - 1)];
        n = ResultNode{};
        n.number = row.number;
        n.x = row.x, n.y = row.y, n.z = row.z;
        n.boundaryValue = row.boundaryValue;
        n.boundaryType = static_cast<std::uint8_t>(row.boundaryType);
        n.boundaryFunction = static_cast<std::uint8_t>(row.boundaryFunction);
        n.modifierFunction = static_cast<std::uint8_t>(row.exitReview);
        return true;
    }

    bool Elements(long long count) override {
        if (!Fits(static_cast<int>(count)) || !Allocate(p_.elements, static_cast<std::size_t>(count)))
            return false;
        FieldOf(p_).infiniteElementCount = 0;
        return true;
    }
    // An element names nodes and a material the file gave before it, as the DEFINE program writes them.
    bool Element(const TransportElementRow& row, int) override {
        for (const std::int32_t node : row.nodes) {
            if (node > 0 && (static_cast<std::size_t>(node) > p_.nodes.size() ||
                             p_.nodes[static_cast<std::size_t>(node - 1)].number == 0))
                return false;
        }
        if (static_cast<std::size_t>(row.material) > p_.materials.size() ||
            (row.material > 0 && p_.materials[static_cast<std::size_t>(row.material - 1)].number == 0))
            return false;
        TakeElement(row);
        return true;
    }

    bool Pole(long long flag, float x, float y) override {
        TakePole(flag, x, y);
        return true;
    }

    // The particles' rows are read whole, but their paths come from the step files.
    bool Particles(long long count) override {
        if (!Fits(static_cast<int>(count))) return false;
        display_.particleCount = static_cast<int>(count);
        return true;
    }
    bool ParticleGroups(const TransportParticleGroupsLine& line) override {
        if (!Fits(static_cast<int>(line.particleCount))) return false;
        display_.particleCount = static_cast<int>(line.particleCount);
        return true;
    }

    bool FluxSections(long long count) override {
        return Fits(static_cast<int>(count)) &&
               Allocate(FieldOf(p_).fluxSections, static_cast<std::size_t>(count));
    }
    bool FluxSection(std::int32_t number, long long segments) override {
        if (!Fits(static_cast<int>(segments))) return false;
        flux_ = &FieldOf(p_).fluxSections[static_cast<std::size_t>(number - 1)];
        flux_->number = number;
        segment_ = 0;
        return Allocate(flux_->segments, static_cast<std::size_t>(segments));
    }
    bool FluxSegment(const TransportSegmentRow& row) override {
        contourcore::FluxSegment& segment = flux_->segments[segment_++];
        float* e = segment.ends;
        e[0] = row.x1;
        e[1] = row.y1;
        e[2] = row.x2;
        e[3] = row.y2;
        std::copy(e, e + 4, segment.savedEnds);
        return true;
    }

    // The DEFINE program writes every side with its qm value, function and whether it carries a boundary.
    bool Edges(long long count) override {
        if (!Fits(static_cast<int>(count))) return false;
        edgeSection_ = true;
        ResultEdgeBuildOptions options;
        options.rebuild = true;
        options.planView = p_.analysisView == kViewPlan;
        return BuildEdges(options);
    }
    bool Edge(const TransportEdgeRow& row) override {
        int position = 0;
        if (FindEdgeByNodes(row.node1, row.node2, edges_, position) != 1) return true;
        EdgeRecord& edge = edges_[static_cast<std::size_t>(position)];
        edge.value = row.value;
        edge.boundaryFunction = static_cast<std::uint8_t>(row.boundaryFunction);
        edge.hasBoundary = static_cast<std::uint8_t>(row.hasBoundary);
        return true;
    }

    // An older file's sides with a qm boundary, on the sides of the elements read before them.
    bool EdgeBoundaries(long long count) override {
        if (!Fits(static_cast<int>(count))) return false;
        ResultEdgeBuildOptions options;
        options.rebuild = true;
        return BuildEdges(options);
    }
    bool EdgeBoundary(const vh::framework::MeshEdgeBoundaryRow& row) override {
        int position = 0;
        if (FindEdgeByNodes(row.node1, row.node2, edges_, position) != 1) return true;
        EdgeRecord& edge = edges_[static_cast<std::size_t>(position)];
        edge.value = row.value;
        edge.boundaryFunction = static_cast<std::uint8_t>(row.boundaryFunction);
        edge.modifierFunction = static_cast<std::uint8_t>(row.modifierFunction);
        edge.hasBoundary = 1;
        return true;
    }

    // The colours belong to the materials of the file: a count that differs is refused.
    bool Colours(long long count) override { return ColoursFit(count); }
    bool Colour(const TransportColourRow& row) override { return TakeColour(row); }

    TransportDisplay& display_;
    float version_ = kTransportVersionWithoutFileInfo;
    FluxSectionRecord* flux_ = nullptr;
    std::size_t segment_ = 0;
    std::size_t step_ = 0;
    bool edgeSection_ = false;
    bool timeStepsRead_ = false;
    std::string failed_;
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
    failedLine = reader.FailedRow();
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
