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
#include "solvecore/mesh_section_reader.h"
#include "transport/files/transport_data_layout.h"
#include "transport/solve/transport_messages.h"

using namespace vh::framework;
using vh::solvecore::AllFinite;

namespace vh::transport {

namespace {

constexpr float kLeastVersion = 4.0f;

bool ValidIntegrationOrder(const SolverElement& element) {
    const int order = element.integrationOrder;
    return element.nodes[3] == 0 ? (order == 1 || order == 3) : (order == 4 || order == 9);
}

// The boundary types a node may carry: 5 and 6 are read as none.
bool KnownBoundaryType(int type) {
    return InRange(type, 0, 9);
}

class Reader : public vh::solvecore::MeshSectionReader {
  public:
    Reader(const TransportJob& job, LineInput& in)
        : MeshSectionReader(job.channel, in, {kMsgCannotReadLine, kMsgEndOfFile, job.problem.dataFilePath}),
          job_(job),
          p_(job.problem) {}

    int Read() {
        if (!FindVersion()) return 0;
        for (;;) {
            const int got = in_.Next();
            if (got < 0) return 0;
            if (got == 0) return Fail(kMsgEndOfFile);
            TransportSection section;
            if (!FindTransportSection(in_.TrimmedLine(), section) || section == TransportSection::FileInfo ||
                section == TransportSection::MaterialColour || section == TransportSection::Time)
                return Fail();
            seen_.Note(section);
            if (!ReadSection(section)) return 0;
            if (section == TransportSection::Edge) return SectionsComplete() && CheckNumbersNamed() ? 1 : 0;
        }
    }

    // The CTIME table alone: 1 with the table read, or untouched when the file has none.
    int ReadTimeStepsOnly() {
        if (!FindVersion()) return 0;
        for (;;) {
            const int got = in_.Next();
            if (got < 0) return 0;
            if (got == 0) return 1;
            if (LineStartsWith(in_.TrimmedLine(), TransportKeyword(TransportSection::CTime)))
                return ReadTimeSteps() ? 1 : 0;
        }
    }

  private:
    const TransportJob& job_;
    TransportProblem& p_;
    float version_ = 0;
    TransportSectionsSeen seen_;

    // Every section the file's writer put before EDGE is there, in whatever order: a file without ELEMENT
    // would otherwise run as an empty mesh.
    bool SectionsComplete() {
        return MeshSectionReader::SectionsComplete(
            kTransportLayout, seen_, version_, [](TransportSection section) {
                return section == TransportSection::FileInfo || section == TransportSection::Edge ||
                       section == TransportSection::MaterialColour || section == TransportSection::Time;
            });
    }

    int FailWith(const std::string& row) {
        job_.Message(kMsgCannotReadLine, row + "\n" + p_.dataFilePath);
        return 0;
    }

    bool FindVersion() {
        return FindFileVersion(version_, kLeastVersion, ParseTransportFileInfo, kMsgIncompatibleVersion,
                               true);
    }

    bool ReadSection(TransportSection section) {
        switch (section) {
            case TransportSection::Title:
                return ReadTitle(p_.title, p_.comments, p_.date, p_.time);
            case TransportSection::Analysis:
                return ReadAnalysis();
            case TransportSection::Converge:
                return ReadConverge();
            case TransportSection::CTime:
                return ReadTimeSteps();
            case TransportSection::Material:
                return ReadMaterials();
            case TransportSection::DFunction:
                return ReadFunctions(p_.diffusionFunctions, kTransportDiffusionFunction);
            case TransportSection::SFunction:
                return ReadFunctions(p_.adsorptionFunctions, kTransportAdsorptionFunction);
            case TransportSection::BFunction:
                return ReadBoundaryFunctions();
            case TransportSection::Node:
                return ReadNodes();
            case TransportSection::Element:
                return ReadElements();
            case TransportSection::Pole:
                return ReadPole(p_.poleX, p_.poleY);
            case TransportSection::Particle:
                return ReadParticles();
            case TransportSection::Flux:
                return ReadFluxSections(p_.fluxSections);
            case TransportSection::Edge:
                return ReadEdges();
            default:
                return Fail();
        }
    }

    bool ReadAnalysis() {
        if (!NextLine()) return false;
        TransportAnalysisRow row;
        const int got = ParseTransportAnalysis(in_.TrimmedLine(), row);
        if (got < 6) row.timeIntegration = row.trackingDirection = 0;
        // A kind the engine has no analysis for would run nothing and call it done.
        if (got < 3 || !std::isfinite(row.unitWeightOfWater) || !InRange(row.kind, 0, 2) ||
            !InRange(row.view, kTwoDimensional, kPlanView))
            return Fail();
        p_.analysisKind = kAdvectionDispersion + row.kind;
        p_.view = row.view;
        p_.timeWeight = row.timeIntegration == 0 ? kBackwardDifference : kCentralDifference;
        p_.trackingDirection = row.trackingDirection == 1 ? kBackwardTracking : kForwardTracking;
        return true;
    }

    bool ReadConverge() {
        if (!NextLine()) return false;
        TransportConvergeRow row;
        // Without an iteration a step would save the previous step's concentrations as its own.
        if (ParseTransportConverge(in_.TrimmedLine(), row) != 2 || !std::isfinite(row.tolerancePercent) ||
            row.maxIterations < 1)
            return Fail();
        p_.maxIterations = row.maxIterations;
        p_.tolerancePercent = row.tolerancePercent;
        return true;
    }

    bool ReadTimeSteps() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        StartTable(p_.timeSteps, count);
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            TransportTimeRow row;
            row.save = 1;
            if (ParseTransportTimeRow(in_.TrimmedLine(), row) < 3 ||
                !AllFinite({row.increment, row.elapsedTime}))
                return Fail();
            p_.timeSteps.push_back({row.increment, row.elapsedTime, row.save});
        }
        return true;
    }

    bool ReadMaterials() {
        long long count = 0;
        if (!ReadCount(count, kTransportMaxByteSlots)) return false;
        p_.materials.assign(static_cast<std::size_t>(count), TransportMaterial{});
        while (count > 0) {
            if (!NextLine()) return false;
            TransportMaterialRow row;
            if (ParseTransportMaterial(in_.TrimmedLine(), row) != kTransportMaterialValues ||
                !InRange(row.number, 1, count) ||
                !AllFinite({row.longitudinalDispersivity, row.transverseDispersivity, row.halfLife,
                            row.dryDensity}) ||
                !InRange(row.diffusionFunction, 0, kTransportMaxByteSlots) ||
                !InRange(row.adsorptionFunction, 0, kTransportMaxByteSlots) || row.seepageFunction < 0 ||
                row.halfLife < 0)
                return Fail();
            if (p_.analysisKind != kParticleTracking && row.seepageFunction > 0 &&
                (row.longitudinalDispersivity == 0 || row.transverseDispersivity == 0))
                return Fail(kMsgZeroDispersivity);
            TransportMaterial& m = p_.materials[static_cast<std::size_t>(row.number - 1)];
            m.conductivityFunction = row.seepageFunction;
            m.longitudinal = row.longitudinalDispersivity;
            m.transverse = row.transverseDispersivity;
            m.decay = DecayConstant(row.halfLife);
            m.dryDensity = row.dryDensity;
            m.diffusionFunction = row.diffusionFunction;
            m.adsorptionFunction = row.adsorptionFunction;
            if (row.number == count) break;
        }
        return true;
    }

    // The description line and the points of a function whose header was read: at least two, which the
    // fit needs.
    bool ReadPoints(std::vector<SolverFunctionPoint>& points, long long count, bool logarithmic) {
        if (count < 2) return Fail();
        if (!ReadFunctionPoints(points, count)) return false;
        if (logarithmic)
            for (SolverFunctionPoint& point : points) point.y = std::max(point.y, 1e-30f);
        return true;
    }

    bool ReadFunctions(std::vector<SolverFunction>& table, int kind) {
        long long count = 0;
        if (!ReadCount(count, kTransportMaxByteSlots)) return false;
        table.assign(static_cast<std::size_t>(count), SolverFunction{});
        while (count > 0) {
            if (!NextLine()) return false;
            TransportFunctionHeader header;
            if (ParseTransportFunctionHeader(in_.TrimmedLine(), kind, header) != 4 ||
                !InRange(header.number, 1, count) || !InRange(header.pointCount, 0, kMaxMeshFileRecords) ||
                !AllFinite({header.fitWeight, header.exponent}))
                return Fail();
            SolverFunction& f = table[static_cast<std::size_t>(header.number - 1)];
            f.pointCount = header.pointCount;
            f.fitWeight = header.fitWeight;
            f.curveExponent = header.exponent;
            if (!ReadPoints(f.points, header.pointCount, kind == kTransportDiffusionFunction)) return false;
            if (header.number == count) break;
        }
        return true;
    }

    bool ReadBoundaryFunctions() {
        long long count = 0;
        if (!ReadCount(count, kTransportMaxByteSlots)) return false;
        p_.boundaryFunctions.assign(static_cast<std::size_t>(count), BoundaryFunction{});
        while (count > 0) {
            if (!NextLine()) return false;
            const std::string header_line = in_.Line();
            TransportFunctionHeader header;
            if (ParseTransportFunctionHeader(in_.TrimmedLine(), kTransportBoundaryFunction, header) < 6 ||
                !InRange(header.number, 1, count) || !InRange(header.pointCount, 0, kMaxMeshFileRecords) ||
                !AllFinite({header.fitWeight, header.exponent}))
                return Fail();
            BoundaryFunction& f = p_.boundaryFunctions[static_cast<std::size_t>(header.number - 1)];
            f.cycle = header.cycle;
            f.fitWeight = header.fitWeight;
            f.curveExponent = header.exponent;
            if (!ReadPoints(f.points, header.pointCount, false)) return false;
            // A cycle's length is its last x.
            if (!vh::numerics::IsValidFunctionCycle(f.cycle, f.EndAbscissa())) return FailWith(header_line);
            if (header.number == count) break;
        }
        return true;
    }

    bool ReadNodes() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        StartTable(p_.nodes, count);
        StartTable(p_.concentrations, count);
        for (long long i = 1; i <= count; ++i) {
            if (!NextLine()) return false;
            TransportNodeRow row;
            if (ParseTransportNode(in_.TrimmedLine(), version_, row) != kTransportNodeValues ||
                !AllFinite({row.x, row.y, row.z, row.boundaryValue, row.initialValue}) ||
                !KnownBoundaryType(row.boundaryType) ||
                !InRange(row.boundaryFunction, 0, kTransportLargestPackedFunction) ||
                !InRange(row.exitReview, kNoExitReview, kAdvectiveExit))
                return Fail();
            if (row.number != i) return Fail(kMsgNodesNotInSequence);
            TransportNode node;
            node.x = row.x;
            node.y = row.y;
            node.z = row.z;
            const int type = row.boundaryType == 5 || row.boundaryType == 6 ? kNoBoundary : row.boundaryType;
            if (row.boundaryType != 0) {
                node.boundaryKind = type;
                node.boundaryFunction = row.boundaryFunction;
                node.exitReview = row.exitReview;
                node.boundaryValue = row.boundaryValue;
                if (row.boundaryFunction == 0) {
                    node.storedValue = row.boundaryValue;
                    if (type == kSourceConcentration) node.sourceConcentration = row.boundaryValue;
                }
            }
            p_.nodes.push_back(node);
            const double start = row.initialType == 0 ? 0.0 : row.initialValue;
            p_.concentrations.push_back({start, start, 0});
        }
        return true;
    }

    bool ReadElements() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        if (count == 0) return Fail(kMsgAllElementsNull);
        StartTable(p_.elements, count);
        const long long nodes = p_.NodeCount();
        const long long materials = static_cast<long long>(p_.materials.size());
        bool anyActive = false;
        for (long long i = 1; i <= count; ++i) {
            if (!NextLine()) return false;
            TransportElementRow row;
            if (ParseTransportElement(in_.TrimmedLine(), row) < 12) return Fail();
            if (row.number != i) return Fail(kMsgElementsNotInSequence);
            const SolverElement element = vh::solvecore::ElementFromRow(row);
            if (!std::isfinite(row.thickness) || !NodesInRange(row.nodes, nodes) || row.nodes[0] == 0 ||
                row.nodes[1] == 0 || row.nodes[2] == 0 || !InRange(row.material, 1, materials) ||
                !ValidIntegrationOrder(element) || !InRange(row.xInfinity, -1, 1) ||
                !InRange(row.yInfinity, -1, 1))
                return Fail();
            anyActive = anyActive || p_.Active(element);
            p_.elements.push_back(element);
        }
        return anyActive || Fail(kMsgAllElementsNull);
    }

    bool ReadParticles() {
        long long count = 0;
        if (!ScanKeywordCount(in_.TrimmedLine(), count) || !InRange(count, 0, kMaxMeshFileRecords))
            return Fail(kMsgParticleData);
        std::vector<TransportParticle> read;
        std::vector<std::int32_t> numbers;
        StartTable(read, count);
        StartTable(numbers, count);
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            TransportParticleRecordRow row;
            if (ParseTransportParticleRecord(in_.TrimmedLine(), row) != kTransportParticleRecordValues ||
                !InRange(row.number, 1, count) || !AllFinite({row.x, row.y}) || row.element < 0)
                return Fail(kMsgParticleData);
            TransportParticle particle;
            particle.x = row.x;
            particle.y = row.y;
            particle.element = row.element;
            read.push_back(particle);
            numbers.push_back(row.number);
        }
        // A particle is the one its row names, whatever the rows' order; a number given twice leaves another
        // particle without a row.
        std::vector<TransportParticle> byNumber(read.size());
        std::vector<bool> placed(read.size(), false);
        for (std::size_t i = 0; i < read.size(); ++i) {
            const auto slot = static_cast<std::size_t>(numbers[i] - 1);
            if (placed[slot]) return Fail(kMsgParticleData);
            placed[slot] = true;
            byNumber[slot] = read[i];
        }
        p_.particles = std::move(byNumber);
        return true;
    }

    bool ReadEdges() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        StartTable(p_.edges, count);
        const long long nodes = p_.NodeCount(), elements = p_.ElementCount();
        const long long functions = static_cast<long long>(p_.boundaryFunctions.size());
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            TransportEdgeRow row;
            if (ParseTransportEdge(in_.TrimmedLine(), row) != kTransportEdgeValues ||
                !InRange(row.node1, 1, nodes) || !InRange(row.node2, 1, nodes) ||
                !InRange(row.element1, 1, elements) || !InRange(row.element2, 0, elements) ||
                !std::isfinite(row.value) || !InRange(row.boundaryFunction, 0, functions) ||
                !InRange(row.hasBoundary, 0, 1))
                return Fail();
            TransportEdge edge;
            edge.nodeA = row.node1;
            edge.nodeB = row.node2;
            edge.element1 = row.element1;
            edge.element2 = row.element2;
            edge.hasBoundary = row.hasBoundary;
            edge.value = row.value;
            edge.boundaryFunction = row.boundaryFunction;
            p_.edges.push_back(edge);
        }
        // A last row cut inside its line may still scan whole.
        return in_.LastLineEnded() || Fail();
    }

    // What the sections name of one another lies in its table, whichever order they came in: a
    // material's functions, a node's boundary function, a particle's element.
    bool CheckNumbersNamed() {
        const auto fits = [](int number, std::size_t size) {
            return InRange(number, 0, static_cast<long long>(size));
        };
        for (std::size_t m = 0; m < p_.materials.size(); ++m) {
            const TransportMaterial& material = p_.materials[m];
            if (!fits(material.diffusionFunction, p_.diffusionFunctions.size()) ||
                !fits(material.adsorptionFunction, p_.adsorptionFunctions.size())) {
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

int ReadTransportDataForSolver(const TransportJob& job) {
    TransportProblem& p = job.problem;
    LineInput input(kDataFileLineChars, nullptr, vh::framework::kLargeFileReadBytes);
    if (!input.Open(p.dataFilePath)) {
        job.Message(kMsgCannotOpenDataFile);
        return 0;
    }
    p.basePath = PathWithoutExtension(p.dataFilePath);
    try {
        const int result = Reader(job, input).Read();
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
        const int result = Reader(job, input).ReadTimeStepsOnly();
        input.Close();
        return result;
    } catch (const std::bad_alloc&) {
        job.Message(kMsgNoMemory);
        return 0;
    }
}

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
    const auto next = [&]() {
        const int got = in.Next();
        if (got == 0) fail(kMsgEndOfFile);
        return got == 1;
    };
    try {
        for (;;) {
            const int got = in.Next();
            if (got < 0) return 0;
            if (got == 0) return fail(kMsgIncompatibleSeepageVersion);
            if (LineStartsWith(in.TrimmedLine(), "FILEINFO")) break;
        }
        if (!next()) return 0;
        float version = 0;
        if (ParseFileInfoVersion(in.TrimmedLine(), version) != 1 || !std::isfinite(version))
            return fail(kMsgCannotReadLine);
        if (version < kLeastVersion) return fail(kMsgIncompatibleSeepageVersion);
        for (;;) {
            if (!next()) return 0;
            const char* line = in.TrimmedLine();
            long long count = 0;
            if (LineStartsWith(line, "ANALYSIS")) {
                if (!next()) return 0;
                MeshAnalysisHead head;
                if (ParseMeshAnalysisHead(in.TrimmedLine(), head) != 3 ||
                    !std::isfinite(head.unitWeightOfWater))
                    return fail(kMsgCannotReadLine);
                summary.analysisKind = head.kind;
                summary.view = head.view;
            } else if (LineStartsWith(line, "TIME")) {
                if (!ScanKeywordCount(line, count) || !InRange(count, 0, kMaxMeshFileRecords))
                    return fail(kMsgCannotReadLine);
                StartTable(summary.timeSteps, count);
                for (long long i = 0; i < count; ++i) {
                    if (!next()) return 0;
                    MeshTimeRow row;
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
                return 1;
            }
        }
    } catch (const std::bad_alloc&) {
        job.Message(kMsgNoMemory);
        return 0;
    }
}

int CheckSeepageCompatibility(const TransportJob& job) {
    const TransportProblem& p = job.problem;
    const SeepageSummary& s = p.seepage;
    int failure = 0;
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
