/*
 * Fills the transport problem from its data file and takes from the seepage file the few facts
 * that show whether the two belong together. The shared reader parses the transport file and hands
 * each section and row to a sink, which stores it or returns false to stop the read. Counts arrive
 * ahead of their rows, so tables are prepared first and then filled. Numbers that may name a later
 * section are checked once the read is over. The compatibility check compares the results of both
 * reads, so it has to come after them.
 */
#include "transport/solve/transport_data_reader.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "framework/core/data_file_input.h"
#include "framework/core/data_file_name.h"
#include "framework/core/line_input.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/mesh_section_rows.h"
#include "framework/core/record_slots.h"
#include "numerics/boundary_function.h"
#include "solvecore/data_file_steps.h"
#include "transport/files/transport_data_layout.h"
#include "transport/files/transport_data_reader.h"
#include "transport/solve/transport_messages.h"

using namespace vh::framework;
using vh::solvecore::AllFinite;

namespace vh::transport {

namespace {

constexpr float kLeastVersion = 4.0f;

// A fourth corner of 0 marks a triangle, which takes order 1 or 3; a quadrilateral takes 4 or 9.
// Any other order makes the element row unreadable.
bool ValidIntegrationOrder(const SolverElement& element) {
    const int order = element.integrationOrder;
    return element.nodes[3] == 0 ? (order == 1 || order == 3) : (order == 4 || order == 9);
}

// What the solver takes of the rows the shared reader gives it, and what it refuses beyond the layout: a
// value the engine cannot take, or a number naming a record the file does not hold.
class Reader : public TransportDataSink {
  public:
    // The rows go into `problem`: the job's, or a scratch one for the time steps alone.
    Reader(const TransportJob& job, LineInput& in, TransportProblem& problem)
        : job_(job), p_(problem), in_(in) {}

    // Reading without failure is not enough for a 1: the numbers that sections use for one another
    // are checked afterwards, and that check shows its own message.
    int Read() {
        vh::framework::LineInputLines lines(in_);
        float version = 0;
        const TransportReadResult result = ReadTransportData(lines, *this, ReadRules(), version);
        if (!result.Ok()) return Failed(result);
        return CheckNumbersNamed() ? 1 : 0;
    }

    // The CTIME table alone: 1 with the table read, or untouched when the file has none. The rest of the
    // file up to EDGE is read into the scratch problem all the same: a damaged file is told here as the
    // full read would tell it.
    int ReadTimeStepsOnly() {
        // The same rules as the full read, but a file that ends before EDGE is accepted. The check
        // of numbers between sections is not made here either.
        TransportDataReadRules rules = ReadRules();
        rules.endSectionRequired = false;
        rules.sectionsComplete = false;
        vh::framework::LineInputLines lines(in_);
        float version = 0;
        const TransportReadResult result = ReadTransportData(lines, *this, rules, version);
        if (!result.Ok()) return Failed(result);
        // The job's table is replaced only when a CTIME section was met. One with a count of 0 was
        // met too, and so leaves the job with an empty table.
        if (timeStepsRead_) job_.problem.timeSteps = std::move(p_.timeSteps);
        return 1;
    }

  private:
    const TransportJob& job_;
    TransportProblem& p_;
    LineInput& in_;
    // Set when the section begins and not by its rows, so that an empty table can be told from an
    // absent one.
    bool timeStepsRead_ = false;
    // The count announced by the section, kept so that Element can recognise the last row.
    long long elementCount_ = 0;
    // Where the next function row goes: Functions chooses the table, FunctionHeader the function
    // in it, and FunctionPoint appends there. The tables get their full size before any pointer
    // into them is taken, so the pointers stay valid while the rows are read.
    std::vector<SolverFunction>* functions_ = nullptr;
    SolverFunction* function_ = nullptr;
    BoundaryFunction* boundary_ = nullptr;
    // A wrong cycle shows only after the function's last point, when the header row is no longer
    // the current line. It is kept here for the message.
    std::string headerLine_;
    bool anyActive_ = false;

    // FILEINFO of the current layout first, then only known sections, in any order, up to EDGE, which ends
    // the read; nodes and elements numbered 1, 2, 3 ...
    static TransportDataReadRules ReadRules() {
        TransportDataReadRules rules;
        rules.versionFirst = true;
        rules.leastVersion = kLeastVersion;
        rules.onlySections = true;
        rules.endsAtSection = true;
        rules.endAt = TransportSection::Edge;
        rules.endSectionRequired = true;
        rules.rowsInSequence = true;
        return rules;
    }

    // Shows the one message that belongs to the failure and returns 0. Told adds nothing, because
    // the sink has already shown its own message; a section that is absent is reported like an
    // early end of file.
    int Failed(const TransportReadResult& result) {
        switch (result.failure) {
            case TransportReadFailure::None:
                return 1;
            case TransportReadFailure::CannotRead:
                return FailWith(result.line);
            case TransportReadFailure::EndOfFile:
            case TransportReadFailure::MissingSection:
                return Fail(kMsgEndOfFile);
            case TransportReadFailure::OlderVersion:
                return Fail(kMsgIncompatibleVersion);
            case TransportReadFailure::NodesNotInSequence:
                return Fail(kMsgNodesNotInSequence);
            case TransportReadFailure::ElementsNotInSequence:
                return Fail(kMsgElementsNotInSequence);
            case TransportReadFailure::ParticleData:
                return Fail(kMsgParticleData);
            case TransportReadFailure::ReadError:
            case TransportReadFailure::Told:
                return 0;
        }
        return 0;
    }

    // Returns 0 so that a caller can fail in one statement; in a function returning bool the 0
    // becomes false.
    int Fail(int id) {
        job_.Message(id);
        return 0;
    }
    int FailWith(const std::string& row) {
        // The path comes from the job's problem and not from p_, which may be the scratch problem
        // and has no path set.
        job_.Message(kMsgCannotReadLine, row + "\n" + job_.problem.dataFilePath);
        return 0;
    }
    // The message, and the read stops without another.
    bool Refuse(int id) {
        job_.Message(id);
        Told();
        return false;
    }

    // The sections the solver reads up to EDGE: the colours and a seepage file's time steps are no part
    // of a transport problem to solve, nor is a second FILEINFO.
    bool Section(TransportSection section) override {
        if (section == TransportSection::CTime) timeStepsRead_ = true;
        return section != TransportSection::FileInfo && section != TransportSection::MaterialColour &&
               section != TransportSection::Time;
    }

    bool Title(const std::string (&lines)[4]) override {
        std::string* fields[4] = {&p_.title, &p_.comments, &p_.date, &p_.time};
        for (int i = 0; i < 4; ++i) {
            // A line of blanks gives npos, and substr would throw on that position, so such a line
            // is passed on as an empty view.
            const std::size_t first = lines[i].find_first_not_of(" \t");
            *fields[i] = vh::solvecore::TitleSectionText(i, first == std::string::npos
                                                                ? std::string_view()
                                                                : std::string_view(lines[i]).substr(first));
        }
        return true;
    }

    bool Analysis(const TransportAnalysisRow& read, int got) override {
        TransportAnalysisRow row = read;
        // A row with fewer than six values falls back to backward difference and forward tracking,
        // whatever the parsed row holds in those two fields.
        if (got < 6) row.timeIntegration = row.trackingDirection = 0;
        // A kind the engine has no analysis for would run nothing and call it done.
        if (!InRange(row.kind, 0, 2) || !InRange(row.view, kTwoDimensional, kPlanView)) return false;
        // The file counts the kinds from 0, so the three analysis constants must stay consecutive
        // from kAdvectionDispersion on.
        p_.analysisKind = kAdvectionDispersion + row.kind;
        p_.view = row.view;
        // The two settings treat other numbers differently: a 2 gives central difference here, but
        // forward tracking below, where only 1 means backward.
        p_.timeWeight = row.timeIntegration == 0 ? kBackwardDifference : kCentralDifference;
        p_.trackingDirection = row.trackingDirection == 1 ? kBackwardTracking : kForwardTracking;
        return true;
    }

    bool Converge(const TransportConvergeRow& row, int read) override {
        // Without an iteration a step would save the previous step's concentrations as its own.
        if (read != 2 || row.maxIterations < 1) return false;
        p_.maxIterations = row.maxIterations;
        p_.tolerancePercent = row.tolerancePercent;
        return true;
    }

    bool TimeLine(TransportSection section, const TransportTimeLine& line, int) override {
        if (section == TransportSection::CTime) StartTable(p_.timeSteps, line.count);
        return true;
    }
    bool TimeRow(TransportSection section, const TransportTimeRow& row) override {
        if (section == TransportSection::CTime)
            p_.timeSteps.push_back({row.increment, row.elapsedTime, row.save});
        return true;
    }

    bool Materials(long long count) override {
        // All materials exist with default values before the first row, and each row is stored by
        // its number, so the order of the rows does not matter.
        p_.materials.assign(static_cast<std::size_t>(count), TransportMaterial{});
        return true;
    }
    bool Material(const TransportMaterialRow& row, int read) override {
        // A negative half-life is refused before it can reach DecayConstant below.
        if (read != kTransportMaterialValues || row.halfLife < 0) return false;
        // One zero is enough to refuse: 5 along the flow and 0 across it fails. Particle tracking
        // accepts zeros, and so does a material whose seepageFunction is not above 0.
        if (p_.analysisKind != kParticleTracking && row.seepageFunction > 0 &&
            (row.longitudinalDispersivity == 0 || row.transverseDispersivity == 0))
            return Refuse(kMsgZeroDispersivity);
        TransportMaterial& m = p_.materials[static_cast<std::size_t>(row.number - 1)];
        m.conductivityFunction = row.seepageFunction;
        m.longitudinal = row.longitudinalDispersivity;
        m.transverse = row.transverseDispersivity;
        m.decay = DecayConstant(row.halfLife);
        m.dryDensity = row.dryDensity;
        m.diffusionFunction = row.diffusionFunction;
        m.adsorptionFunction = row.adsorptionFunction;
        return true;
    }

    bool Functions(int kind, long long count) override {
        // Boundary functions have a table type of their own, with a cycle. The other two kinds
        // share one type, so only the choice of table has to be remembered for their headers.
        if (kind == kTransportBoundaryFunction) {
            p_.boundaryFunctions.assign(static_cast<std::size_t>(count), BoundaryFunction{});
            return true;
        }
        functions_ = kind == kTransportDiffusionFunction ? &p_.diffusionFunctions : &p_.adsorptionFunctions;
        functions_->assign(static_cast<std::size_t>(count), SolverFunction{});
        return true;
    }
    // At least two points, which the fit needs.
    bool FunctionHeader(int kind, const TransportFunctionHeader& header, int read,
                        const char* text) override {
        const std::size_t slot = static_cast<std::size_t>(header.number - 1);
        if (header.pointCount < 2) return false;
        if (kind == kTransportBoundaryFunction) {
            // A boundary function's header needs six values, the other kinds exactly four; a row
            // with fewer is refused as unreadable.
            if (read != 6) return false;
            boundary_ = &p_.boundaryFunctions[slot];
            boundary_->cycle = header.cycle;
            boundary_->fitWeight = header.fitWeight;
            boundary_->curveExponent = header.exponent;
            StartTable(boundary_->points, header.pointCount);
            headerLine_ = text;
            return true;
        }
        if (read != 4) return false;
        function_ = &(*functions_)[slot];
        function_->pointCount = header.pointCount;
        function_->fitWeight = header.fitWeight;
        function_->curveExponent = header.exponent;
        StartTable(function_->points, header.pointCount);
        return true;
    }
    // A diffusion y of 0 or below is raised to 1e-30, whose log10 is -30, because the logarithm of
    // 0 is not finite. Adsorption and boundary points are stored as they stand.
    bool FunctionPoint(int kind, float x, float y) override {
        if (kind == kTransportBoundaryFunction) {
            boundary_->points.push_back({x, y});
            return true;
        }
        // Diffusion is fitted in log10.
        function_->points.push_back({x, kind == kTransportDiffusionFunction ? std::max(y, 1e-30f) : y});
        return true;
    }
    bool FunctionEnd(int kind) override {
        // The other kinds have no cycle to check. This has to wait for the end of the function,
        // since EndAbscissa needs the last point: points up to x = 365 make a cycle of length 365.
        if (kind != kTransportBoundaryFunction) return true;
        // A cycle's length is its last x.
        if (vh::numerics::IsValidFunctionCycle(boundary_->cycle, boundary_->EndAbscissa())) return true;
        FailWith(headerLine_);
        // Without this, the false below would bring a second message after the one just shown.
        Told();
        return false;
    }

    bool Nodes(long long count) override {
        // Nodes and concentrations run in parallel: index i in both belongs to node i + 1. Node
        // must therefore append to both or to neither, which is why it refuses a row before
        // storing anything.
        StartTable(p_.nodes, count);
        StartTable(p_.concentrations, count);
        return true;
    }
    bool Node(const TransportNodeRow& row, int read) override {
        if (read != kTransportNodeValues || !InRange(row.exitReview, kNoExitReview, kAdvectiveExit))
            return false;
        TransportNode node;
        node.x = row.x;
        node.y = row.y;
        node.z = row.z;
        // The boundary types 5 and 6 are read as none.
        const int type = row.boundaryType == 5 || row.boundaryType == 6 ? kNoBoundary : row.boundaryType;
        // With type 0 the boundary fields keep their defaults, whatever else the row holds.
        if (row.boundaryType != 0) {
            node.boundaryKind = type;
            node.boundaryFunction = row.boundaryFunction;
            node.exitReview = row.exitReview;
            node.boundaryValue = row.boundaryValue;
            // A fixed value is kept apart from boundaryValue, which every update overwrites; the
            // update starts again from storedValue, or from sourceConcentration for a source. With
            // a function there is nothing fixed to keep.
            if (row.boundaryFunction == 0) {
                node.storedValue = row.boundaryValue;
                if (type == kSourceConcentration) node.sourceConcentration = row.boundaryValue;
            }
        }
        p_.nodes.push_back(node);
        // An initial type of 0 starts the node at 0 and ignores the value in the row. With another
        // type and 12.5 the entry becomes 12.5, 12.5 and a mass of 0.
        const double start = row.initialType == 0 ? 0.0 : row.initialValue;
        p_.concentrations.push_back({start, start, 0});
        return true;
    }

    bool Elements(long long count) override {
        // A mesh without elements gets the same message as one whose elements are all inactive:
        // neither leaves anything to solve.
        if (count == 0) return Refuse(kMsgAllElementsNull);
        StartTable(p_.elements, count);
        elementCount_ = count;
        anyActive_ = false;
        return true;
    }
    bool Element(const TransportElementRow& row, int) override {
        const SolverElement element = vh::solvecore::ElementFromRow(row);
        // The numbers are tested against the tables as they stand now, so the materials and nodes
        // have to be read before the elements. A material number of 0 is refused, as materials
        // count from 1.
        if (!NodesInRange(row.nodes, p_.NodeCount()) ||
            !InRange(row.material, 1, static_cast<long long>(p_.materials.size())) ||
            !ValidIntegrationOrder(element))
            return false;
        anyActive_ = anyActive_ || p_.Active(element);
        p_.elements.push_back(element);
        // Only the last row can settle that no element is active. With 100 elements the test takes
        // effect at the 100th, and one active element anywhere before it is enough to pass.
        if (p_.ElementCount() == elementCount_ && !anyActive_) return Refuse(kMsgAllElementsNull);
        return true;
    }

    bool Pole(long long flag, float x, float y) override {
        // A flag below 1 puts the pole at the origin, even if the row gives coordinates.
        p_.poleX = flag >= 1 ? x : 0.0f;
        p_.poleY = flag >= 1 ? y : 0.0f;
        return true;
    }

    // A particle is the one its row names, whatever the rows' order.
    bool Particles(long long count) override {
        p_.particles.assign(static_cast<std::size_t>(count), TransportParticle{});
        return true;
    }
    bool Particle(const TransportParticleRecordRow& row) override {
        TransportParticle& particle = p_.particles[static_cast<std::size_t>(row.number - 1)];
        particle.x = row.x;
        particle.y = row.y;
        // Not checked here, because the elements may come later in the file; CheckNumbersNamed
        // does it at the end.
        particle.element = row.element;
        return true;
    }

    bool FluxSections(long long count) override {
        StartTable(p_.fluxSections, count);
        return true;
    }
    bool FluxSection(std::int32_t number, long long segments) override {
        flux_ = &SlotFor(p_.fluxSections, number);
        StartTable(flux_->lines, segments);
        return true;
    }
    bool FluxSegment(const TransportSegmentRow& row) override {
        flux_->lines.push_back({row.x1, row.y1, row.x2, row.y2});
        return true;
    }

    bool Edges(long long count) override {
        StartTable(p_.edges, count);
        return true;
    }
    bool Edge(const TransportEdgeRow& row) override {
        const long long nodes = p_.NodeCount(), elements = p_.ElementCount();
        // EDGE ends the read, so the tables it refers to are already filled and the upper limits
        // can be tested at once. FindEdgeMidsideNodes later requires a first element of at least
        // 1.
        if (row.node1 > nodes || row.node2 > nodes || row.element1 > elements || row.element2 > elements ||
            row.boundaryFunction > static_cast<long long>(p_.boundaryFunctions.size()))
            return false;
        TransportEdge edge;
        edge.nodeA = row.node1;
        edge.nodeB = row.node2;
        edge.element1 = row.element1;
        edge.element2 = row.element2;
        edge.hasBoundary = row.hasBoundary;
        edge.value = row.value;
        edge.boundaryFunction = row.boundaryFunction;
        p_.edges.push_back(edge);
        return true;
    }

    // The flux section being read. FluxSection sets it and FluxSegment appends to it, so a
    // section's own row must come before its segments.
    decltype(TransportProblem::fluxSections)::value_type* flux_ = nullptr;

    // What the sections name of one another lies in its table, whichever order they came in: a
    // material's functions, a node's boundary function, a particle's element.
    bool CheckNumbersNamed() {
        // A 0 passes, as it names no record. With a table of 3 the numbers 0 to 3 fit and 4 is
        // refused.
        const auto fits = [](int number, std::size_t size) {
            return InRange(number, 0, static_cast<long long>(size));
        };
        for (std::size_t m = 0; m < p_.materials.size(); ++m) {
            const TransportMaterial& material = p_.materials[m];
            if (!fits(material.diffusionFunction, p_.diffusionFunctions.size()) ||
                !fits(material.adsorptionFunction, p_.adsorptionFunctions.size())) {
                // The line itself has long been passed by now, so a row is built again from the
                // stored material to show the user which one is meant.
                TransportMaterialRow row;
                row.number = static_cast<std::int32_t>(m + 1);
                row.diffusionFunction = material.diffusionFunction;
                row.adsorptionFunction = material.adsorptionFunction;
                row.longitudinalDispersivity = material.longitudinal;
                row.transverseDispersivity = material.transverse;
                row.dryDensity = material.dryDensity;
                row.seepageFunction = material.conductivityFunction;
                return FailWith(FormatTransportMaterial(row));
            }
        }
        for (std::size_t i = 0; i < p_.nodes.size(); ++i) {
            if (!fits(p_.nodes[i].boundaryFunction, p_.boundaryFunctions.size())) {
                TransportNodeRow row;
                row.number = static_cast<std::int32_t>(i + 1);
                row.x = p_.nodes[i].x;
                row.y = p_.nodes[i].y;
                row.boundaryValue = p_.nodes[i].boundaryValue;
                row.boundaryType = p_.nodes[i].boundaryKind;
                row.boundaryFunction = p_.nodes[i].boundaryFunction;
                row.exitReview = p_.nodes[i].exitReview;
                return FailWith(FormatTransportNode(row));
            }
        }
        for (std::size_t i = 0; i < p_.particles.size(); ++i) {
            if (!fits(p_.particles[i].element, p_.elements.size())) return Fail(kMsgParticleData);
        }
        return true;
    }
};

}  // namespace

// Rows go straight into the job's problem, so after a 0 it may be partly filled and must not be
// solved.
int ReadTransportDataForSolver(const TransportJob& job) {
    TransportProblem& p = job.problem;
    LineInput input(kDataFileLineChars, nullptr, vh::framework::kLargeFileReadBytes);
    if (!input.Open(p.dataFilePath)) {
        job.Message(kMsgCannotOpenDataFile);
        return 0;
    }
    p.basePath = PathWithoutExtension(p.dataFilePath);
    // Table sizes come from counts in the file, so a very large count can exhaust memory; that
    // ends in a message and a 0 instead of an exception leaving the function.
    try {
        const int result = Reader(job, input, p).Read();
        input.Close();
        return result;
    } catch (const std::bad_alloc&) {
        job.Message(kMsgNoMemory);
        return 0;
    }
}

int ReadTransportTimeSteps(const TransportJob& job) {
    LineInput input(kDataFileLineChars);
    if (!input.Open(job.problem.dataFilePath)) {
        job.Message(kMsgCannotOpenDataFile);
        return 0;
    }
    try {
        // Takes all the other sections and is dropped at the end, so the job's nodes, elements and
        // materials stay as they were.
        TransportProblem scratch;
        const int result = Reader(job, input, scratch).ReadTimeStepsOnly();
        input.Close();
        return result;
    } catch (const std::bad_alloc&) {
        job.Message(kMsgNoMemory);
        return 0;
    }
}

// Works in two passes over one stream: forward to FILEINFO for the version, then from keyword to
// keyword until ELEMENT. Lines that start with none of the keywords, such as the rows of the
// nodes, are passed over. The summary keeps its earlier values for a section that does not come
// before ELEMENT.
int ReadSeepageDataSummary(const TransportJob& job, const std::string& seepagePath) {
    SeepageSummary& summary = job.problem.seepage;
    LineInput in(kDataFileLineChars, nullptr, vh::framework::kLargeFileReadBytes);
    if (!in.Open(seepagePath)) {
        job.Message(kMsgCannotOpenSeepageFile);
        return 0;
    }
    // The transport data file's message serves this file too: the file is named after the line.
    const auto fail = [&](int id) {
        job.Message(id,
                    id == kMsgCannotReadLine ? std::string(in.Line()) + "\n" + seepagePath : std::string());
        return 0;
    };
    // True only when a line was read. The end of the file is reported here, so callers just return
    // 0; a negative result ends the read without a message from this function.
    const auto next = [&]() {
        const int got = in.Next();
        if (got == 0) fail(kMsgEndOfFile);
        return got == 1;
    };
    try {
        for (;;) {
            const int got = in.Next();
            if (got < 0) return 0;
            // A file that ends without a FILEINFO line is told as one of an incompatible version,
            // not as one cut short.
            if (got == 0) return fail(kMsgIncompatibleSeepageVersion);
            if (LineStartsWith(in.TrimmedLine(), "FILEINFO")) break;
        }
        if (!next()) return 0;
        float version = 0;
        // The test for a finite number has to come first: a NaN compares false with everything and
        // would pass the version test below.
        if (ParseFileInfoVersion(in.TrimmedLine(), version) != 1 || !std::isfinite(version))
            return fail(kMsgCannotReadLine);
        if (version < kLeastVersion) return fail(kMsgIncompatibleSeepageVersion);
        for (;;) {
            if (!next()) return 0;
            const char* line = in.TrimmedLine();
            long long count = 0;
            // ANALYSIS has its values on the following line, while TIME, NODE and ELEMENT carry a
            // count on the keyword line itself.
            if (LineStartsWith(line, "ANALYSIS")) {
                if (!next()) return 0;
                MeshAnalysisHead head;
                if (ParseMeshAnalysisHead(in.TrimmedLine(), head) != 3 ||
                    !std::isfinite(head.unitWeightOfWater))
                    return fail(kMsgCannotReadLine);
                summary.analysisKind = head.kind;
                summary.view = head.view;
            } else if (LineStartsWith(line, "TIME")) {
                // The count is limited before the table is prepared from it, so a damaged number
                // cannot ask for an absurd size.
                if (!ScanKeywordCount(line, count) || !InRange(count, 0, kMaxMeshFileRecords))
                    return fail(kMsgCannotReadLine);
                StartTable(summary.timeSteps, count);
                for (long long i = 0; i < count; ++i) {
                    if (!next()) return 0;
                    MeshTimeRow row;
                    // All four values must be there, though only three are kept. Reading the rows
                    // here also keeps them from being searched for keywords.
                    if (ParseMeshTimeRow(in.TrimmedLine(), row) != 4 ||
                        !AllFinite({row.increment, row.elapsedTime}))
                        return fail(kMsgCannotReadLine);
                    summary.timeSteps.push_back({row.increment, row.elapsedTime, row.save});
                }
            } else if (LineStartsWith(line, "NODE")) {
                if (!ScanKeywordCount(line, count) || count < 0) return fail(kMsgCannotReadLine);
                summary.nodeCount = count;
            } else if (LineStartsWith(line, "ELEMENT")) {
                if (!ScanKeywordCount(line, count) || count < 0) return fail(kMsgCannotReadLine);
                summary.elementCount = count;
                // The element count is the last fact needed, so the rest of the file is left
                // unread.
                return 1;
            }
        }
    } catch (const std::bad_alloc&) {
        job.Message(kMsgNoMemory);
        return 0;
    }
}

// Needs the transport data and the seepage summary already read into the job; it changes neither.
int CheckSeepageCompatibility(const TransportJob& job) {
    const TransportProblem& p = job.problem;
    const SeepageSummary& s = p.seepage;
    int failure = 0;
    // The first mismatch decides the message, and the tests after it are not made. The density
    // test compares two yes-or-no answers: density on both sides or on neither passes, on one side
    // alone fails. Backward tracking is accepted only over steady seepage.
    if (s.nodeCount != p.NodeCount())
        failure = kMsgNodeCountsDiffer;
    else if (s.elementCount != p.ElementCount())
        failure = kMsgElementCountsDiffer;
    else if ((p.analysisKind == kDensityDependent) != (s.analysisKind == kDensitySeepage))
        failure = kMsgDensityOnBothSides;
    else if (s.view != p.view)
        failure = kMsgViewsDiffer;
    else if (p.trackingDirection == kBackwardTracking && s.analysisKind != kSteadySeepage)
        failure = kMsgBackwardTrackingTransient;
    if (failure) job.Message(failure);
    return failure ? 0 : 1;
}

}  // namespace vh::transport
