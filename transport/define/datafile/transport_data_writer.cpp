/*
 * Turns a problem held in memory into the text of a transport data file. Two checks go over the
 * tables first and can refuse the problem with a message before a line is put. After that the
 * section writers run in a fixed order, each copying its records into plain row structures, having
 * the layout functions format them and handing the lines to one shared output. Results are chained
 * with &&, so the first line that cannot be put ends the whole run and the caller gets 0.
 */
#include "transport/define/datafile/transport_data_writer.h"

#include <string>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/record_numbers_ahead.h"
#include "definecore/scalarfield/field_data_sections.h"
#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "platform/base/format.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/define/problem/transport_tables.h"
#include "transport/files/transport_data_layout.h"

using namespace vh::definecore;
using vh::framework::FileWriter;

namespace vh::transport {

namespace {

// Used by WriteMesh and by both checks, so the row that is tested is the very row that is written.
// A field added here reaches all three at once.
TransportNodeRow NodeRowOf(const NodeRecord& n) {
    const ScalarNodeFields& b = ScalarFields(n);
    TransportNodeRow row;
    row.number = n.number;
    row.x = n.x;
    row.y = n.y;
    row.z = n.z;
    row.boundaryValue = b.boundaryValue;
    row.boundaryType = b.boundaryType;
    row.boundaryFunction = b.boundaryFunction;
    row.exitReview = ExitReview(n);
    row.initialType = InitialConditionType(n);
    row.initialValue = InitialConcentration(n);
    return row;
}

// All eight node entries are copied as they stand, whatever the shape of the element. Like
// NodeRowOf, this serves both the writing and the check in RecordNumbersFit.
TransportElementRow ElementRowOf(const ElementRecord& e) {
    TransportElementRow row;
    row.number = e.number;
    for (int k = 0; k < 8; ++k) row.nodes[k] = e.nodes[k];
    row.material = e.material;
    row.integrationOrder = e.integrationOrder;
    row.thickness = e.thickness;
    row.xInfinity = e.xInfinity;
    row.yInfinity = e.yInfinity;
    return row;
}

// A particle is written when it lies in an element; the rows are numbered on from 1.
bool IsWrittenParticle(const TransportParticleRecord& p) {
    // WriteParticles uses this one test for its count and for its rows, which keeps the two in
    // step.
    return p.number != 0 && p.element != 0;
}

// The && chain also sets the order of the lines: operands are evaluated from left to right, so
// each keyword line goes out just before the data it announces, and nothing follows a line that
// failed.
bool WriteHeader(FieldDataOutput& out, const ProblemState& problem, const TransportSettings& s) {
    const vh::framework::ProjectIdentification& project = problem.project;
    TransportAnalysisRow analysis;
    analysis.kind = TransportKindCode(s.transportKind);
    analysis.view = TransportViewCode(s.analysisView);
    analysis.unitWeightOfWater = s.unitWeightOfWater;
    // The file holds a 0 or 1 flag here: any setting other than central difference is written as
    // 0, and on the next line any direction other than backward is too.
    analysis.timeIntegration = s.timeIntegration == kTransportCentralDifference ? 1 : 0;
    analysis.trackingDirection = s.trackingDirection == kTransportTrackBackward ? 1 : 0;
    return out.Put(TransportKeywordOnlyLine(TransportSection::FileInfo)) &&
           out.Put(FormatTransportFileInfo(kTransportDataFileVersion)) &&
           out.Put(TransportKeywordOnlyLine(TransportSection::Title)) &&
           WriteTitleLines(out, project, kTransportTitleWidth, kTransportDateWidth) &&
           out.Put(TransportKeywordOnlyLine(TransportSection::Analysis)) &&
           out.Put(FormatTransportAnalysis(analysis)) &&
           out.Put(TransportKeywordOnlyLine(TransportSection::Converge)) &&
           out.Put(FormatTransportConverge({s.convergence.maxIterations, s.convergence.tolerancePercent}));
}

// The rows come from the stored steps and are not generated again from the settings. The first
// line carries both: the size of the stored table, which announces the rows, and the generation
// settings beside it, with their own step count.
bool WriteTimeSteps(FieldDataOutput& out, const ProblemState& problem, const TransportSettings& s) {
    const TimeStepGeneration& g = s.timeStepGeneration;
    const std::vector<TimeStepRecord>& steps = MeshOf(problem.tables).timeSteps;
    if (!out.Put(FormatTransportTimeLine({static_cast<long long>(steps.size()), g.startingTime,
                                          g.initialIncrement, g.maxIncrement, g.expansionFactor, g.stepCount,
                                          g.startSavingAt, g.saveMultiplesOf})))
        return false;
    return WriteTimeStepRows(out, steps);
}

// The number on the keyword line is LastUsedNumber of the slots, not the size of the slot table.
// WriteMaterialColours takes the same number from the same slots, so the two sections announce
// equal counts.
bool WriteMaterials(FieldDataOutput& out, const TransportTables& part) {
    const std::vector<TransportMaterialRecord>& slots = part.materials.Slots();
    return WriteRecordRows(
        out, TransportKeywordLine(TransportSection::Material, LastUsedNumber(slots)), slots,
        [](const TransportMaterialRecord& m) {
            return FormatTransportMaterial({m.number, m.diffusionFunction, m.adsorptionFunction,
                                            m.longitudinalDispersivity, m.transverseDispersivity, m.halfLife,
                                            m.dryDensity, m.seepageFunction});
        });
}

bool WriteFunctions(FieldDataOutput& out, const ProblemState& problem) {
    // Kinds count from 1 and the tables from 0, hence kind - 1 in both lookups. The kind constants
    // must stay consecutive and in the order of both arrays, or functions would land under another
    // kind's keyword. A kind without functions still gets its keyword line.
    for (int kind = kTransportDiffusionFunction; kind <= kTransportBoundaryFunction; ++kind) {
        const std::vector<FunctionRecord>& slots = problem.tables.functions[kind - 1].Slots();
        if (!out.Put(TransportKeywordLine(kTransportFunctionSections[kind - 1], LastUsedNumber(slots))))
            return false;
        for (const FunctionRecord& f : slots) {
            // Number 0 marks an unused slot, which has no row.
            if (f.number == 0) continue;
            TransportFunctionHeader header;
            header.number = f.number;
            header.pointCount = f.PointCount();
            header.boundaryKind = f.boundaryType;
            header.fitWeight = f.fitWeight;
            header.exponent = f.exponent;
            header.cycle = f.cycle;
            // The header gives the point count ahead of the function's own lines, so the two must
            // follow each other directly.
            if (!out.Put(FormatTransportFunctionHeader(kind, header)) || !WriteFunctionLines(out, f))
                return false;
        }
    }
    return true;
}

bool WriteMesh(FieldDataOutput& out, const ProblemState& problem, const TransportSettings& s) {
    const std::vector<NodeRecord>& nodes = MeshOf(problem.tables).nodes.Slots();
    const std::vector<ElementRecord>& elements = MeshOf(problem.tables).elements.Slots();
    // Settled once and used twice below, for the 1 or 0 on the pole keyword line and for
    // WritePoleSection, so that both agree on whether a pole is present.
    const bool hasPole = HasInfiniteElements(problem);
    return WriteRecordRows(out, TransportKeywordLine(TransportSection::Node, LastUsedNumber(nodes)), nodes,
                           [](const NodeRecord& n) { return FormatTransportNode(NodeRowOf(n)); }) &&
           WriteRecordRows(out, TransportKeywordLine(TransportSection::Element, LastUsedNumber(elements)),
                           elements,
                           [](const ElementRecord& e) { return FormatTransportElement(ElementRowOf(e)); }) &&
           WritePoleSection(out, TransportKeywordLine(TransportSection::Pole, hasPole ? 1 : 0), hasPole,
                            s.pole.x, s.pole.y);
}

// Takes two passes because the count stands before the rows. Written particles are renumbered
// without gaps: if particles 1, 2 and 3 exist and 2 lies in no element, the count is 2 and
// particle 3 is saved as number 2. The stored records keep their own numbers.
bool WriteParticles(FieldDataOutput& out, const TransportTables& part) {
    int count = 0;
    for (const TransportParticleRecord& p : part.particles.Slots()) count += IsWrittenParticle(p) ? 1 : 0;
    if (!out.Put(TransportKeywordLine(TransportSection::Particle, count))) return false;
    int number = 0;
    for (const TransportParticleRecord& p : part.particles.Slots()) {
        // The increment sits behind the && on purpose: a particle that is passed over never
        // reaches it and so uses up no number.
        if (IsWrittenParticle(p) && !out.Put(FormatTransportParticleRecord({++number, p.x, p.y, p.element})))
            return false;
    }
    return true;
}

bool WriteFluxSections(FieldDataOutput& out, const ProblemState& problem) {
    const std::vector<FluxSectionRecord>& slots = MeshOf(problem.tables).fluxSections.Slots();
    // The full qualification picks the shared function of the same name, which takes the keyword
    // line and the slots, rather than this one.
    return vh::definecore::WriteFluxSections(
        out, TransportKeywordLine(TransportSection::Flux, LastUsedNumber(slots)), slots);
}

bool WriteEdges(FieldDataOutput& out, const ProblemState& problem) {
    const std::vector<EdgeRecord>& edges = MeshOf(problem.tables).edges;
    // Edges are a plain list without numbered slots, so the size of the list is the exact count of
    // rows below.
    if (!out.Put(TransportKeywordLine(TransportSection::Edge, static_cast<long long>(edges.size()))))
        return false;
    for (const EdgeRecord& e : edges) {
        const ScalarEdgeFields& q = ScalarFields(e);
        // The boundary flag is brought to 0 or 1, whatever non-zero value the record holds.
        if (!out.Put(FormatTransportEdge({e.node1, e.node2, e.element1, e.element2, q.value,
                                          q.boundaryFunction, q.hasBoundary != 0 ? 1 : 0})))
            return false;
    }
    return true;
}

// A reader refuses colours for more materials than the file has, so this section must keep drawing
// on the same slots as WriteMaterials.
bool WriteMaterialColours(FieldDataOutput& out, const TransportTables& part) {
    const std::vector<TransportMaterialRecord>& slots = part.materials.Slots();
    return WriteRecordRows(out, TransportKeywordLine(TransportSection::MaterialColour, LastUsedNumber(slots)),
                           slots, [](const TransportMaterialRecord& m) {
                               return FormatTransportColour(TransportColourOf(m.number, m.colour));
                           });
}

// A node row gives the boundary function two digits: a larger one would come back as another type,
// function and review.
bool NodeFunctionNumbersFit(const ProblemState& problem) {
    for (const NodeRecord& n : MeshOf(problem.tables).nodes.Slots()) {
        // Unused slots are passed over because their contents are never written. Two digits hold
        // function numbers up to 99.
        if (n.number == 0 || TransportNodeRowFits(NodeRowOf(n))) continue;
        vh::framework::ShowFormattedWarning(vh::framework::MessageOwner(),
                                            kTransportFunctionNumberTooLargeMessage, n.number,
                                            static_cast<int>(ScalarFields(n).boundaryFunction));
        // Stops at the first node that does not fit, so the user gets one message, naming that
        // node and its function, and not one for each.
        return false;
    }
    return true;
}

// Every count and record number is one the readers take back, so that a file saved always reopens.
bool RecordNumbersFit(const ProblemState& problem, const TransportTables& part) {
    // Holds the first offending line in the form it would have in the file; empty means nothing
    // has been found yet. Each later check first looks whether it is still empty, so an earlier
    // finding is never overwritten and the message shows just one line.
    std::string line;
    const long long steps = static_cast<long long>(MeshOf(problem.tables).timeSteps.size());
    if (steps > kMaxMeshFileRecords) line = TransportKeywordLine(TransportSection::CTime, steps);
    const long long edges = static_cast<long long>(MeshOf(problem.tables).edges.size());
    if (line.empty() && edges > kMaxMeshFileRecords)
        line = TransportKeywordLine(TransportSection::Edge, edges);
    // Counts all slots, including particles that will not be written. That is never less than the
    // count WriteParticles puts, so passing here keeps the written count within the limit too.
    const long long particles = static_cast<long long>(part.particles.Slots().size());
    if (line.empty() && particles > kMaxMeshFileRecords)
        line = TransportKeywordLine(TransportSection::Particle, particles);
    for (const auto& table : problem.tables.functions) {
        for (const FunctionRecord& f : table.Slots()) {
            // The loops run on after a finding, but the test on the empty line keeps them from
            // replacing it. The line built here serves only the message and shows the function
            // number and its point count.
            if (line.empty() && f.number != 0 && f.PointCount() > kMaxMeshFileRecords)
                line = vh::Format(" %5d %5d", static_cast<int>(f.number), f.PointCount());
        }
    }
    for (const FluxSectionRecord& f : MeshOf(problem.tables).fluxSections.Slots()) {
        if (line.empty() && f.number != 0 && f.SegmentCount() > kMaxMeshFileRecords)
            line = FormatTransportFluxSection(f.number, f.SegmentCount());
    }
    // Nodes, elements and flux sections are tested by record number rather than by count. The
    // formatter handed over builds the row to show for a record that is refused.
    if (line.empty())
        line = LineOfRecordTooFarAhead(MeshOf(problem.tables).nodes.Slots(),
                                       [](const NodeRecord& n) { return FormatTransportNode(NodeRowOf(n)); });
    if (line.empty())
        line = LineOfRecordTooFarAhead(MeshOf(problem.tables).elements.Slots(), [](const ElementRecord& e) {
            return FormatTransportElement(ElementRowOf(e));
        });
    if (line.empty())
        line = LineOfRecordTooFarAhead(MeshOf(problem.tables).fluxSections.Slots(),
                                       [](const FluxSectionRecord& f) {
                                           return FormatTransportFluxSection(f.number, f.SegmentCount());
                                       });
    if (line.empty()) return true;
    vh::framework::ShowResourceMessageWithText(vh::framework::MessageOwner(),
                                               kTransportNumbersTooLargeMessage, line);
    return false;
}

}  // namespace

// Returns 1 when every line was put, otherwise 0. After a 0 from the checks nothing has been put;
// after a 0 from a section writer, the lines before the failure have already gone to the output.
int WriteTransportDataFile(FileWriter& file, const ProblemState& problem) {
    const TransportTables* part = FindTransportPart(problem);
    // A problem without a transport part is still written, with a default-constructed set of
    // tables in its place. That fallback has to live as long as the function, because `own` and
    // the settings are references into it.
    const TransportTables fallback;
    const TransportTables& own = part != nullptr ? *part : fallback;
    // Must stay ahead of the writing, so that a problem refused for its numbers leaves no
    // half-written sections behind.
    if (!NodeFunctionNumbersFit(problem) || !RecordNumbersFit(problem, own)) return 0;
    FieldDataOutput out(file, kTransportNumbersTooLargeMessage);
    const TransportSettings& s = own.settings;
    const bool written =
        WriteHeader(out, problem, s) && WriteTimeSteps(out, problem, s) && WriteMaterials(out, own) &&
        WriteFunctions(out, problem) && WriteMesh(out, problem, s) && WriteParticles(out, own) &&
        WriteFluxSections(out, problem) && WriteEdges(out, problem) && WriteMaterialColours(out, own);
    return written ? 1 : 0;
}

}  // namespace vh::transport
