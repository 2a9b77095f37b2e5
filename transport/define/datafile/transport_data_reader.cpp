#include "transport/define/datafile/transport_data_reader.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/title_section.h"
#include "definecore/scalarfield/field_data_sections.h"
#include "framework/core/data_file_input.h"
#include "framework/core/finite_values.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/messages.h"
#include "framework/core/record_slots.h"
#include "framework/core/text_file.h"
#include "framework/edgelist/edge_search.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "transport/define/datafile/transport_function_section.h"
#include "transport/define/problem/transport_edge_list.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/define/problem/transport_particles.h"
#include "transport/define/problem/transport_tables.h"
#include "transport/files/transport_data_layout.h"

using namespace vh::definecore;
using vh::framework::AllFinite;
using vh::framework::DataFileInput;
using vh::framework::FileReader;
using vh::framework::InRange;
using vh::framework::NodesInRange;
using vh::framework::ProblemTable;
using vh::framework::SlotFor;
using vh::framework::StartTable;
using vh::framework::TrimLeadingBlanks;

namespace vh::transport {

namespace {

// Particles were given in groups of one element up to version 3.
constexpr float kParticleRowsAbove = 3.0f;

void ShowInformation(int textId) {
    vh::MessageBeep();
    vh::ShowMessageBox(vh::framework::MessageOwner(), vh::LoadResString(textId),
                       vh::LoadResString(kTransportProgramCaption), MB_OK | MB_ICONASTERISK);
}

// An EDGE row with its line, to be matched against the sides of the mesh once the whole file is in.
struct EdgeRowRead {
    TransportEdgeRow row;
    std::string line;
};

class TransportDataReader {
  public:
    TransportDataReader(FileReader& file, std::string& line, ProblemState& problem, TransportOpenType type,
                        const TransportReadHooks& hooks, TransportReadReport* report)
        : file_(file),
          line_(line),
          input_(file, line),
          p_(problem),
          part_(TransportPart(problem)),
          s_(part_.settings),
          type_(type),
          hooks_(hooks),
          report_(report) {}

    // 1, 0 or -1 as ReadTransportProblemData.
    int Read() {
        if (type_ == TransportOpenType::UpdateFromSeepage) RememberSides();
        bool firstLine = true;
        for (;;) {
            const int result = input_.Next();
            if (result < 0) return 0;
            if (result == 0) break;
            // An empty file would be of the program's own version; any other file is old until it says
            // otherwise.
            if (firstLine) version_ = kTransportVersionWithoutFileInfo;
            firstLine = false;
            const std::string text(TrimLeadingBlanks(line_));
            TransportSection section;
            if (!FindTransportSection(text, section)) continue;
            seen_.Note(section);
            const int read = ReadSection(section, text.c_str());
            if (read != 1) return read;
        }
        return Finish() ? 1 : 0;
    }

  private:
    bool Own() const { return type_ == TransportOpenType::OwnFile; }
    bool New() const { return type_ == TransportOpenType::NewFromSeepage; }
    bool Update() const { return type_ == TransportOpenType::UpdateFromSeepage; }

    int ReadSection(TransportSection section, const char* keyword) {
        switch (section) {
            case TransportSection::FileInfo:
                return input_.Require() && ParseTransportFileInfo(input_.c_str(), version_) == 1;
            case TransportSection::Title:
                if (Update()) return 1;
                if (New() && version_ < kTransportCurrentRowsSince) {
                    ShowInformation(kTransportEarlierSeepageMessage);
                    return -1;
                }
                return ReadTitleSection(input_, p_.project);
            case TransportSection::Time:
                return Update() || ReadTimeSteps(keyword, true);
            case TransportSection::CTime:
                return Update() || ReadTimeSteps(keyword, false);
            case TransportSection::Analysis:
                return ReadAnalysis();
            case TransportSection::Converge:
                return Update() || ReadConvergence();
            case TransportSection::Material:
                return ReadMaterials(keyword);
            case TransportSection::DFunction:
                return !Own() || ReadFunctions(keyword, kTransportDiffusionFunction);
            case TransportSection::SFunction:
                return !Own() || ReadFunctions(keyword, kTransportAdsorptionFunction);
            case TransportSection::BFunction:
                return !Own() || ReadFunctions(keyword, kTransportBoundaryFunction);
            case TransportSection::Node:
                return ReadNodes(keyword);
            case TransportSection::Element:
                return ReadElements(keyword);
            case TransportSection::Pole:
                return ReadPoleSection(input_, keyword, s_.pole.x, s_.pole.y);
            case TransportSection::Particle:
                return ReadParticles(keyword);
            case TransportSection::Flux:
                return Update() ||
                       vh::definecore::ReadFluxSections(input_, keyword, MeshOf(p_.tables).fluxSections);
            case TransportSection::Edge:
                return !Own() || ReadEdges(keyword);
            case TransportSection::MaterialColour:
                return Update() || ReadMaterialColours(keyword);
        }
        return 1;
    }

    // TIME is the seepage problem's; for a new problem it is the transport problem's too.
    bool ReadTimeSteps(const char* keyword, bool seepage) {
        TimeStepGeneration& own = seepage ? s_.seepageTimeStepGeneration : s_.timeStepGeneration;
        TransportTimeLine head{0,
                               own.startingTime,
                               own.initialIncrement,
                               own.maxIncrement,
                               own.expansionFactor,
                               own.stepCount,
                               own.startSavingAt,
                               own.saveMultiplesOf};
        if (ParseTransportTimeLine(keyword, head) < 1 || !InRange(head.count, 0, kMaxMeshFileRecords))
            return false;
        std::vector<TimeStepRecord> steps;
        StartTable(steps, head.count);
        for (long long i = 0; i < head.count; ++i) {
            TransportTimeRow row;
            row.save = 1;  // a row without its flag is saved
            if (!input_.Require() || ParseTransportTimeRow(input_.c_str(), row) < 3 || row.step != i + 1)
                return false;
            steps.push_back({row.increment, row.elapsedTime, row.save == 1 ? 1 : 0});
        }
        const TimeStepGeneration g{head.startTime,       head.initialIncrement, head.maxIncrement,
                                   head.expansionFactor, head.stepCount,        head.startSavingAt,
                                   head.saveMultiplesOf};
        if (seepage) {
            s_.seepageTimeStepGeneration = g;
            s_.seepageTimeSteps = steps;
        }
        if (!seepage || New()) {
            s_.timeStepGeneration = g;
            MeshOf(p_.tables).timeSteps = std::move(steps);
        }
        return true;
    }

    bool ReadAnalysis() {
        if (!input_.Require()) return false;
        TransportAnalysisRow row;
        row.unitWeightOfWater = s_.unitWeightOfWater;
        row.trackingDirection = 0;  // a missing tracking direction is forward
        if (ParseTransportAnalysis(input_.c_str(), row) < 3) return false;
        // No setting of the program is another view: a save would turn a damaged one into Plan.
        if (!InRange(row.view, 1, 3)) return false;
        s_.analysisView = TransportViewOfCode(row.view);
        s_.unitWeightOfWater = row.unitWeightOfWater;
        if (Own()) {
            if (version_ >= kTransportCurrentRowsSince) {
                if (!InRange(row.kind, 0, 2)) return false;
                s_.transportKind = TransportKindOfCode(row.kind);
            }
            s_.timeIntegration =
                row.timeIntegration == 1 ? kTransportCentralDifference : kTransportBackwardDifference;
            s_.trackingDirection =
                row.trackingDirection == 1 ? kTransportTrackBackward : kTransportTrackForward;
        } else {
            s_.seepageAnalysisKind = row.kind;
            if (row.kind == kSeepageDensityDependentKind) s_.transportKind = kTransportDensityDependent;
        }
        return true;
    }

    bool ReadConvergence() {
        TransportConvergeRow row;
        if (!input_.Require() || ParseTransportConverge(input_.c_str(), row) != 2) return false;
        s_.convergence = {row.maxIterations, row.tolerancePercent};
        return true;
    }

    bool ReadMaterials(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kTransportMaxByteSlots)) return false;
        std::vector<TransportMaterialRecord>& slots = part_.materials.Slots();
        // An update keeps the transport properties and colours of the materials that stay.
        if (Update())
            slots.resize(static_cast<std::size_t>(count));
        else
            StartTable(slots, count);
        sawMaterials_ = true;
        int last = 0;
        while (count > 0) {
            if (!input_.Require()) return false;
            TransportMaterialRow row;
            if (Own()) {
                const int read = ParseTransportMaterial(input_.c_str(), row);
                if (read < kTransportMaterialValues - 1) return false;
                // Older files had no seepage function: the diffusion function stood for it.
                if (read == kTransportMaterialValues - 1) row.seepageFunction = row.diffusionFunction;
            } else {
                // The seepage row's number and conductivity function.
                if (ParseTransportMaterial(input_.c_str(), row) < 2) return false;
                row.seepageFunction = row.diffusionFunction;
            }
            if (!InRange(row.number, last + 1, count) ||
                !InRange(row.seepageFunction, 0, kTransportMaxByteSlots) ||
                !InRange(row.diffusionFunction, 0, kTransportMaxByteSlots) ||
                !InRange(row.adsorptionFunction, 0, kTransportMaxByteSlots))
                return false;
            TransportMaterialRecord& m = SlotFor(slots, row.number);
            if (m.number == 0 || !Update()) m = NewTransportMaterial(row.number);
            m.seepageFunction = static_cast<std::uint8_t>(row.seepageFunction);
            if (Own()) {
                m.diffusionFunction = static_cast<std::uint8_t>(row.diffusionFunction);
                m.adsorptionFunction = static_cast<std::uint8_t>(row.adsorptionFunction);
                m.longitudinalDispersivity = row.longitudinalDispersivity;
                m.transverseDispersivity = row.transverseDispersivity;
                m.halfLife = row.halfLife;
                m.dryDensity = row.dryDensity;
            }
            last = row.number;
            if (row.number == count) break;
        }
        return true;
    }

    bool ReadFunctions(const char* keyword, int kind) {
        long long count = 0;
        ProblemTable<FunctionRecord>& table = p_.tables.functions[kind - 1];
        if (!ScanKeywordCount(keyword, count) ||
            !InRange(count, 0, std::min(table.MaxSlots(), kTransportMaxByteSlots)))
            return false;
        return ReadTransportFunctionSection(file_, line_, kind, table, static_cast<int>(count), version_) ==
               1;
    }

    bool ReadNodes(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxMeshFileRecords)) return false;
        std::vector<NodeRecord>& slots = MeshOf(p_.tables).nodes.Slots();
        // An update onto a mesh of as many nodes keeps every transport field of the nodes.
        keptNodes_ = Update() && count == static_cast<long long>(slots.size());
        if (!keptNodes_) StartTable(slots, count);
        sawNodes_ = true;
        long long recordsRead = 0;
        int last = 0;
        while (count > 0) {
            if (!input_.Require()) return false;
            NodeRecord n;
            float concentration = 0.0f;
            if (Own()) {
                if (!ReadOwnNode(n)) return false;
            } else if (!ReadSeepageNode(n, concentration)) {
                return false;
            }
            if (n.number == 0) continue;
            if (!InRange(n.number, last + 1, count) || !RecordNumberFitsRecordsRead(n.number, ++recordsRead))
                return false;
            NodeRecord& slot = SlotFor(slots, n.number);
            if (keptNodes_) {
                slot.number = n.number;
                slot.x = n.x;
                slot.y = n.y;
                slot.z = n.z;
            } else {
                slot = n;
            }
            if (concentration != 0.0f) concentrations_.emplace_back(n.number, concentration);
            last = n.number;
            if (n.number == count) break;
        }
        return true;
    }

    // Every field of a row is read, or the row refuses the file: a boundary code of letters would drop the
    // node's boundary, a number of letters the node.
    bool ReadOwnNode(NodeRecord& n) {
        TransportNodeRow row;
        const bool current = version_ >= kTransportCurrentRowsSince;
        if (ParseTransportNode(input_.c_str(), version_, row) !=
            (current ? kTransportNodeValues : kTransportOlderNodeValues))
            return false;
        if (!InRange(row.boundaryType, 0, kTransportLargestBoundaryType) ||
            !InRange(row.exitReview, 0, kTransportLargestExitReview) ||
            !InRange(row.initialType, 0, kTransportLargestInitialType))
            return false;
        // The older exits are nodal mass fluxes of 0 with their review.
        if (row.boundaryType == kTransportOlderExitNoDispersion ||
            row.boundaryType == kTransportOlderExitDispersion) {
            row.exitReview = row.boundaryType == kTransportOlderExitNoDispersion ? kTransportExitNoDispersion
                                                                                 : kTransportExitDispersion;
            row.boundaryType = kTransportNodalMassFlux;
            row.boundaryValue = 0.0f;
        }
        n.number = row.number;
        n.x = row.x;
        n.y = row.y;
        n.z = row.z;
        ScalarNodeFields& fields = ScalarFields(n);
        fields.boundaryValue = row.boundaryValue;
        fields.boundaryType = static_cast<std::uint8_t>(row.boundaryType);
        fields.boundaryFunction = static_cast<std::uint8_t>(row.boundaryFunction);
        ExitReview(n) = static_cast<std::uint8_t>(row.exitReview);
        InitialConditionType(n) = static_cast<std::uint8_t>(row.initialType);
        InitialConcentration(n) = row.initialValue;
        return true;
    }

    bool ReadSeepageNode(NodeRecord& n, float& concentration) {
        vh::framework::SeepageNodeRow row;
        const bool current = version_ >= vh::framework::kSeepageNodeConcentrationSince;
        const int read = vh::framework::ParseSeepageNodeRow(input_.c_str(), version_, row);
        if (read < 4 || !AllFinite({row.x, row.y, row.z})) return false;
        if (current && (read < 10 || !std::isfinite(row.concentration))) return false;
        n.number = row.number;
        n.x = row.x;
        n.y = row.y;
        n.z = row.z;
        concentration = current ? row.concentration : 0.0f;
        return true;
    }

    bool ReadElements(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxMeshFileRecords)) return false;
        std::vector<ElementRecord>& slots = MeshOf(p_.tables).elements.Slots();
        StartTable(slots, count);
        sawElements_ = true;
        long long recordsRead = 0;
        int last = 0;
        while (count > 0) {
            if (!input_.Require()) return false;
            TransportElementRow row;
            // The infinity values may be missing; everything before them is read.
            if (ParseTransportElement(input_.c_str(), row) < 12) return false;
            if (row.number == 0) continue;
            if (!InRange(row.number, last + 1, count) ||
                !RecordNumberFitsRecordsRead(row.number, ++recordsRead) ||
                !InRange(row.material, 0, sawMaterials_ ? part_.materials.Count() : kTransportMaxByteSlots) ||
                !InRange(row.integrationOrder, 0, 255) || !InRange(row.xInfinity, -1, 1) ||
                !InRange(row.yInfinity, -1, 1) ||
                !NodesInRange(row.nodes, sawNodes_ ? MeshOf(p_.tables).nodes.Count() : kMaxMeshFileRecords))
                return false;
            ElementRecord e;
            e.number = row.number;
            std::copy(std::begin(row.nodes), std::end(row.nodes), e.nodes);
            e.material = static_cast<std::uint8_t>(row.material);
            e.integrationOrder = static_cast<std::uint8_t>(row.integrationOrder);
            e.thickness = row.thickness;
            e.xInfinity = static_cast<std::int8_t>(row.xInfinity);
            e.yInfinity = static_cast<std::int8_t>(row.yInfinity);
            SlotFor(slots, row.number) = e;
            last = row.number;
            if (row.number == count) break;
        }
        int infinite = 0;
        for (const ElementRecord& e : slots)
            infinite += e.number != 0 && (e.xInfinity != 0 || e.yInfinity != 0);
        s_.infiniteElementCount = infinite;
        return true;
    }

    bool ReadParticles(const char* keyword) {
        // Particles lie in elements: a section before them is passed over.
        if (!sawElements_) return true;
        std::vector<TransportParticleRecord>& slots = part_.particles.Slots();
        const long long elementCount = MeshOf(p_.tables).elements.Count();
        if (version_ > kParticleRowsAbove) {
            long long count = 0;
            if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxMeshFileRecords)) return false;
            StartTable(slots, count);
            for (long long i = 0; i < count; ++i) {
                TransportParticleRecordRow row;
                if (!input_.Require() || ParseTransportParticleRecord(input_.c_str(), row) != 4 ||
                    row.number != i + 1 || !InRange(row.element, 1, elementCount))
                    return false;
                slots.push_back({row.number, row.element, row.x, row.y, 0});
            }
            return true;
        }
        TransportParticleGroupsLine head;
        if (ParseTransportParticleGroupsLine(keyword, head) < 1 ||
            !InRange(head.groupCount, 0, kMaxMeshFileRecords))
            return false;
        std::vector<TransportParticleRecord>().swap(slots);
        int last = 0;
        while (head.groupCount > 0) {
            TransportParticleGroupRow group;
            if (!input_.Require() ||
                ParseTransportParticleGroup(input_.c_str(), group) != kTransportParticleGroupValues ||
                !InRange(group.number, last + 1, head.groupCount) ||
                !InRange(group.particleCount, 0, kMaxMeshFileRecords - static_cast<long long>(slots.size())))
                return false;
            const bool inMesh = InRange(group.element, 1, elementCount);
            for (long long i = 0; i < group.particleCount; ++i) {
                float x = 0.0f, y = 0.0f;
                if (!input_.Require() || ParseTransportParticlePoint(input_.c_str(), x, y) != 2) return false;
                if (inMesh)
                    slots.push_back({static_cast<std::int32_t>(slots.size() + 1), group.element, x, y, 0});
            }
            last = group.number;
            if (group.number == head.groupCount) break;
        }
        if (!slots.empty()) s_.transportKind = kTransportParticleTracking;
        return true;
    }

    bool ReadEdges(const char* keyword) {
        long long count = 0;
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kMaxMeshFileRecords)) return false;
        edgeRows_.clear();
        for (long long i = 0; i < count; ++i) {
            TransportEdgeRow row;
            if (!input_.Require() || ParseTransportEdge(input_.c_str(), row) != kTransportEdgeValues ||
                !InRange(row.boundaryFunction, 0, kTransportMaxByteSlots))
                return false;
            edgeRows_.push_back({row, line_});
        }
        sawEdges_ = true;
        return true;
    }

    bool ReadMaterialColours(const char* keyword) {
        return ReadMaterialColourSection(input_, keyword, kTransportMaxByteSlots, part_.materials);
    }

    // Sections in an unusual order may have replaced a table after the records that refer to it.
    bool CrossReferencesHold() const {
        if (!ElementReferencesHold(p_, part_.materials.Count())) return false;
        const int boundaryCount = p_.tables.functions[kTransportBoundaryFunction - 1].Count();
        for (const NodeRecord& n : MeshOf(p_.tables).nodes.Slots()) {
            if (n.number != 0 && ScalarFields(n).boundaryFunction > boundaryCount) return false;
        }
        for (const TransportParticleRecord& particle : part_.particles.Slots()) {
            if (particle.number != 0 && particle.element > MeshOf(p_.tables).elements.Count()) return false;
        }
        return true;
    }

    // The qm sides of the problem before an update, by their node pairs.
    void RememberSides() {
        for (const EdgeRecord& e : MeshOf(p_.tables).edges) {
            if (ScalarFields(e).hasBoundary != 0) oldSides_.push_back(e);
        }
    }

    // A side of a given pair on the mesh's side list, or nullptr.
    EdgeRecord* SideOf(int a, int b) {
        int position = 0;
        std::vector<EdgeRecord>& edges = MeshOf(p_.tables).edges;
        if (!vh::framework::FindEdgeByNodes(a, b, edges.data(), static_cast<int>(edges.size()), position))
            return nullptr;
        return &edges[static_cast<std::size_t>(position)];
    }

    // The nodes of a qm side show it: its ends and its mid-side nodes take qm with nothing else.
    void ShowUnitFlux(const EdgeRecord& side) {
        const UnitFluxSides rules = TransportUnitFluxSides(p_);
        std::vector<std::int32_t> shown = {side.node1, side.node2};
        for (const std::int32_t number : {side.element1, side.element2}) {
            const ElementRecord* e = MeshOf(p_.tables).elements.Find(number);
            if (e == nullptr) continue;
            const int corners = e->nodes[3] != 0 ? 4 : 3;
            for (int k = 0; k < corners; ++k) {
                const std::int32_t a = e->nodes[k], b = e->nodes[(k + 1) % corners];
                if (std::min(a, b) == side.node1 && std::max(a, b) == side.node2 && e->nodes[4 + k] != 0)
                    shown.push_back(e->nodes[4 + k]);
            }
        }
        for (const std::int32_t number : shown) {
            NodeRecord* n = MeshOf(p_.tables).nodes.Find(number);
            if (n == nullptr) continue;
            KeepOnlyUnitFluxType(rules, ScalarFields(*n));
            ScalarFields(*n).boundaryType = kTransportUnitMassFlux;
        }
    }

    // An update rebuilds the sides from the nodes, whose qm outside a plan view carries nothing: the qm of
    // each side the new mesh still has is kept, by its node pair.
    void KeepRememberedSides() {
        if (TransportUnitFluxSides(p_).onNodes) return;
        for (const EdgeRecord& old : oldSides_) {
            EdgeRecord* side = SideOf(old.node1, old.node2);
            if (side == nullptr) {
                if (report_ != nullptr) report_->droppedSides.emplace_back(old.node1, old.node2);
                continue;
            }
            const ScalarEdgeFields& from = ScalarFields(old);
            ScalarEdgeFields& to = ScalarFields(*side);
            to.value = from.value;
            to.boundaryFunction = from.boundaryFunction;
            to.hasBoundary = 1;
            ShowUnitFlux(*side);
        }
    }

    // Each EDGE row goes to the side of its two nodes; a row for a side the mesh does not have is refused.
    bool ApplyEdgeRows() {
        for (const EdgeRowRead& read : edgeRows_) {
            EdgeRecord* side = SideOf(read.row.node1, read.row.node2);
            if (side == nullptr || read.row.node1 >= read.row.node2) {
                line_ = read.line;
                return false;
            }
            ScalarEdgeFields& q = ScalarFields(*side);
            q.value = read.row.value;
            q.boundaryFunction = static_cast<std::uint8_t>(read.row.boundaryFunction);
            q.hasBoundary = read.row.hasBoundary != 0 ? 1 : 0;
        }
        return true;
    }

    // Files before version 3 kept the boundary type with the boundary function only.
    void TakeTypesFromBoundaryFunctions() {
        const ProblemTable<FunctionRecord>& functions = p_.tables.functions[kTransportBoundaryFunction - 1];
        for (NodeRecord& n : MeshOf(p_.tables).nodes.Slots()) {
            if (n.number == 0) continue;
            const FunctionRecord* function = functions.Find(ScalarFields(n).boundaryFunction);
            if (function != nullptr) ScalarFields(n).boundaryType = function->boundaryType;
        }
    }

    bool HasAnyFunction() const {
        for (const ProblemTable<FunctionRecord>& table : p_.tables.functions) {
            for (const FunctionRecord& f : table.Slots()) {
                if (f.number != 0) return true;
            }
        }
        return false;
    }

    // The seepage problem's concentrations become "C" conditions when the user wants them.
    void OfferConcentrations() {
        if (concentrations_.empty()) return;
        if (!hooks_.useSeepageConcentrations || !hooks_.useSeepageConcentrations(Update())) return;
        for (const auto& [number, concentration] : concentrations_) {
            NodeRecord* n = MeshOf(p_.tables).nodes.Find(number);
            if (n == nullptr) continue;
            ScalarFields(*n).boundaryType = kTransportConcentration;
            ScalarFields(*n).boundaryValue = concentration;
        }
    }

    // A file cut off anywhere, inside a line too, is refused: its problem would be saved over the file
    // without what it lost.
    bool Finish() {
        if (!input_.LastLineEnded()) return false;
        if (Own() ? !seen_.Complete(version_) : !(sawNodes_ && sawElements_)) return false;
        if (!CrossReferencesHold()) return false;
        if (Own() && version_ < kTransportDescriptionsSince) TakeTypesFromBoundaryFunctions();
        OfferConcentrations();
        if (BuildTransportEdgeList(p_, true, !sawEdges_, false) < 0) return false;
        if (sawEdges_ && !ApplyEdgeRows()) return false;
        if (Update()) {
            KeepRememberedSides();
            RelocateParticles(p_);
        }
        if (Own() && version_ < kTransportDescriptionsSince && HasAnyFunction())
            ShowInformation(kTransportEarlierFunctionsMessage);
        return true;
    }

    FileReader& file_;
    std::string& line_;
    DataFileInput input_;
    ProblemState& p_;
    TransportTables& part_;
    TransportSettings& s_;
    TransportOpenType type_;
    const TransportReadHooks& hooks_;
    TransportReadReport* report_;
    float version_ = kTransportDataFileVersion;
    TransportSectionsSeen seen_;
    std::vector<EdgeRowRead> edgeRows_;
    std::vector<EdgeRecord> oldSides_;
    std::vector<std::pair<int, float>> concentrations_;
    // Sections come in any order: an element is held to the tables read before it here, to the others once
    // the whole file is in.
    bool sawNodes_ = false;
    bool sawElements_ = false;
    bool sawMaterials_ = false;
    bool sawEdges_ = false;
    bool keptNodes_ = false;
};

}  // namespace

int ReadTransportProblemData(FileReader& file, std::string& line, ProblemState& problem,
                             TransportOpenType type, const TransportReadHooks& hooks,
                             TransportReadReport* report) {
    try {
        // Read into a copy, so that a refused file leaves the problem as it was.
        ProblemState read = problem;
        TransportReadReport made;
        const int result = TransportDataReader(file, line, read, type, hooks, &made).Read();
        if (result != 1) return result;
        problem = std::move(read);
        if (report != nullptr) *report = std::move(made);
        return 1;
    } catch (const std::bad_alloc&) {
        vh::framework::ReportNotEnoughMemory();
        return 0;
    }
}

}  // namespace vh::transport
