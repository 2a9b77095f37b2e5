/*
 * Reads a transport data file, or a seepage data file that starts or updates a transport problem,
 * into a copy that replaces the caller's problem only on success. A transport file goes through
 * the shared reader, which calls the sink methods section by section; a seepage file is walked
 * here line by line, each keyword leading to its Read method. Both ways fill the same tables and
 * end in Finish. Finish checks the references between tables, builds the side list and only then
 * applies what needs sides: the edge rows or the sides remembered from before an update.
 */
#include "transport/define/datafile/transport_data_reader.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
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
#include "transport/files/transport_data_reader.h"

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

// Shows an information box and leaves the result to the caller: the seepage version check stops
// after it, while the notice about earlier functions lets the load succeed.
void ShowInformation(int textId) {
    vh::MessageBeep();
    vh::ShowMessageBox(vh::framework::MessageOwner(), vh::LoadResString(textId),
                       vh::LoadResString(kTransportProgramCaption), MB_OK | MB_ICONASTERISK);
}

// An EDGE row with its line, to be matched against the sides of the mesh once the whole file is in.
struct EdgeRowRead {
    TransportEdgeRow row;
    // Kept because line_ has moved on to the end of the file by the time the row is matched; a
    // refused row puts this text back so that the message shows the right line.
    std::string line;
};

// One object reads one file. As a sink it is called by the shared reader, and an override that
// returns false refuses the file; for a seepage file Read drives the private Read methods instead.
// State such as the saw flags and version_ carries over from one section to the next.
class TransportDataReader : public TransportDataSink {
  public:
    // The line is the caller's own string, so whatever it holds at a failure is what the caller
    // can show. The hooks are kept by reference and must outlive the reader.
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
        if (Own()) return ReadOwnFile();
        // Taken before anything is read, because Finish rebuilds the side list and the old sides
        // could not be found afterwards.
        if (type_ == TransportOpenType::UpdateFromSeepage) RememberSides();
        bool firstLine = true;
        for (;;) {
            // A negative result is a failure to read and refuses the file; 0 is the ordinary end
            // of the file.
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
            // The section readers' true and false arrive here as 1 and 0. Anything but 1 ends the
            // reading at once, and -1 is passed on as it is.
            const int read = ReadSection(section, text.c_str());
            if (read != 1) return read;
        }
        return Finish() ? 1 : 0;
    }

  private:
    // ---- A transport data file, through the shared reader ------------------------------------------------

    // Any file of the product, FILEINFO or not, its sections in any order, lines of no section passed
    // over, every section its version writes there.
    int ReadOwnFile() {
        // A file is of the earliest layout until its FILEINFO says otherwise.
        version_ = kTransportVersionWithoutFileInfo;
        // The shared reader draws its lines through input_, so line_ stays the current line, which
        // Edge copies and a failure message shows.
        vh::framework::DataFileInputLines lines(input_);
        float version = 0;
        const TransportReadResult result = ReadTransportData(lines, *this, TransportDataReadRules{}, version);
        version_ = version;
        if (!result.Ok()) return 0;
        return Finish() ? 1 : 0;
    }

    // Stored at once and not just at the end, because Node and TakeAnalysis choose their layout by
    // the version while the rows are still coming in.
    bool FileVersion(float version) override {
        version_ = version;
        return true;
    }
    // Noted so that Finish can ask whether the sections the file's version requires were all
    // there.
    bool Section(TransportSection section) override {
        seen_.Note(section);
        return true;
    }
    bool Title(const std::string (&lines)[4]) override {
        TakeTitleSection(lines, p_.project);
        return true;
    }
    bool Analysis(const TransportAnalysisRow& row, int) override { return TakeAnalysis(row); }
    bool Converge(const TransportConvergeRow& row, int read) override {
        if (read != 2) return false;
        s_.convergence = {row.maxIterations, row.tolerancePercent};
        return true;
    }

    // TIME is the seepage problem's, CTIME the transport problem's; the values a short line lacks keep
    // the problem's.
    bool TimeLine(TransportSection section, const TransportTimeLine& line, int read) override {
        // Remembered for the rows that follow, since EndOwnSteps runs after the last of them and
        // must know which of the two problems they belong to.
        ownSeepageSteps_ = section == TransportSection::Time;
        const TimeStepGeneration& own =
            ownSeepageSteps_ ? s_.seepageTimeStepGeneration : s_.timeStepGeneration;
        const float reals[4] = {own.startingTime, own.initialIncrement, own.maxIncrement,
                                own.expansionFactor};
        const std::int32_t counts[3] = {own.stepCount, own.startSavingAt, own.saveMultiplesOf};
        TransportTimeLine head = line;
        float* headReals[4] = {&head.startTime, &head.initialIncrement, &head.maxIncrement,
                               &head.expansionFactor};
        std::int32_t* headCounts[3] = {&head.stepCount, &head.startSavingAt, &head.saveMultiplesOf};
        for (int k = 0; k < 4; ++k) {
            // The number read includes the row count at the head of the line, so value k was given
            // when read is at least 2 + k. With read 3 the starting time and initial increment
            // come from the line, and the other two reals and all three counts from the problem.
            if (read < 2 + k) *headReals[k] = reals[k];
        }
        for (int k = 0; k < 3; ++k) {
            if (read < 6 + k) *headCounts[k] = counts[k];
        }
        ownGeneration_ = {head.startTime, head.initialIncrement, head.maxIncrement,   head.expansionFactor,
                          head.stepCount, head.startSavingAt,    head.saveMultiplesOf};
        ownSteps_.clear();
        StartTable(ownSteps_, line.count);
        // With no rows to follow TimeRow is not called, so the empty table has to be handed over
        // here.
        if (line.count == 0) EndOwnSteps();
        ownStepsLeft_ = line.count;
        return true;
    }
    bool TimeRow(TransportSection, const TransportTimeRow& row) override {
        // Only a save flag of exactly 1 marks the step as saved; any other number is stored as 0.
        ownSteps_.push_back({row.increment, row.elapsedTime, row.save == 1 ? 1 : 0});
        if (--ownStepsLeft_ == 0) EndOwnSteps();
        return true;
    }
    // Puts the generation settings and the rows into the problem together, once the last row is
    // in: TIME into the seepage settings, CTIME into the transport settings and the mesh tables.
    // The clear afterwards gives the moved-from vector a definite empty state for a further
    // section.
    void EndOwnSteps() {
        if (ownSeepageSteps_) {
            s_.seepageTimeStepGeneration = ownGeneration_;
            s_.seepageTimeSteps = std::move(ownSteps_);
        } else {
            s_.timeStepGeneration = ownGeneration_;
            MeshOf(p_.tables).timeSteps = std::move(ownSteps_);
        }
        ownSteps_.clear();
    }

    bool Materials(long long count) override {
        StartTable(part_.materials.Slots(), count);
        sawMaterials_ = true;
        return true;
    }
    bool Material(const TransportMaterialRow& read, int values) override {
        TransportMaterialRow row = read;
        // Older files had no seepage function: the diffusion function stood for it.
        if (values == kTransportMaterialValues - 1) row.seepageFunction = row.diffusionFunction;
        if (!InRange(row.seepageFunction, 0, kTransportMaxByteSlots)) return false;
        TransportMaterialRecord& m = SlotFor(part_.materials.Slots(), row.number);
        // The record starts from the program's new material, so whatever the row does not carry,
        // such as the colour, has its starting value until a colour row sets it.
        m = NewTransportMaterial(row.number);
        m.seepageFunction = static_cast<std::uint8_t>(row.seepageFunction);
        m.diffusionFunction = static_cast<std::uint8_t>(row.diffusionFunction);
        m.adsorptionFunction = static_cast<std::uint8_t>(row.adsorptionFunction);
        m.longitudinalDispersivity = row.longitudinalDispersivity;
        m.transverseDispersivity = row.transverseDispersivity;
        m.halfLife = row.halfLife;
        m.dryDensity = row.dryDensity;
        return true;
    }

    bool Functions(int kind, long long count) override {
        // Kinds count from 1 and tables from 0. The helper is bound to the table of one kind, and
        // a new section replaces it; the header, description, point and end calls all rely on this
        // call having come first.
        functions_.emplace(p_.tables.functions[kind - 1]);
        return functions_->Start(kind, count);
    }
    bool FunctionHeader(int, const TransportFunctionHeader& header, int, const char*) override {
        return functions_->Header(header);
    }
    bool FunctionDescription(int, const std::string& text) override {
        functions_->Description(text);
        return true;
    }
    bool FunctionPoint(int, float x, float y) override { return functions_->Point(x, y); }
    bool FunctionEnd(int) override {
        functions_->End();
        return true;
    }

    bool Nodes(long long count) override {
        StartTable(MeshOf(p_.tables).nodes.Slots(), count);
        sawNodes_ = true;
        return true;
    }
    // Every field of a row is read, or the row refuses the file: a boundary code of letters would drop the
    // node's boundary, a number of letters the node.
    bool Node(const TransportNodeRow& read, int values) override {
        const bool current = version_ >= kTransportCurrentRowsSince;
        // The count has to match exactly the layout of the version known at this point, so the
        // version must have been announced before the nodes are read.
        if (values != (current ? kTransportNodeValues : kTransportOlderNodeValues)) return false;
        TransportNodeRow row = read;
        // The three codes are narrowed to bytes in OwnNode, so they are held to their ranges
        // before that.
        if (!InRange(row.boundaryType, 0, kTransportLargestBoundaryType) ||
            !InRange(row.exitReview, 0, kTransportLargestExitReview) ||
            !InRange(row.initialType, 0, kTransportLargestInitialType))
            return false;
        SlotFor(MeshOf(p_.tables).nodes.Slots(), row.number) = OwnNode(row);
        return true;
    }

    bool Elements(long long count) override {
        StartTable(MeshOf(p_.tables).elements.Slots(), count);
        sawElements_ = true;
        // Element adds to this count row by row, so the previous problem's count must not remain
        // in it.
        s_.infiniteElementCount = 0;
        return true;
    }
    bool Element(const TransportElementRow& row, int) override {
        // A reference is held to its table if that table has been read, and otherwise only to the
        // largest number possible. With 5 materials read, material 6 is refused here; if the
        // elements come before the materials, 6 passes here and is left to CrossReferencesHold.
        // Material 0 is accepted.
        if (!InRange(row.material, 0, sawMaterials_ ? part_.materials.Count() : kTransportMaxByteSlots) ||
            !NodesInRange(row.nodes, sawNodes_ ? MeshOf(p_.tables).nodes.Count() : kMaxMeshFileRecords))
            return false;
        SlotFor(MeshOf(p_.tables).elements.Slots(), row.number) = ElementOf(row);
        if (row.xInfinity != 0 || row.yInfinity != 0) ++s_.infiniteElementCount;
        return true;
    }

    bool Pole(long long flag, float x, float y) override {
        // A flag below 1 discards the coordinates: flag 0 with 3 and 4 stores a pole of 0, 0.
        s_.pole.x = flag >= 1 ? x : 0.0f;
        s_.pole.y = flag >= 1 ? y : 0.0f;
        return true;
    }

    // Particles lie in elements: a section before them is passed over. Rows stand in their numbers'
    // order.
    bool Particles(long long count) override {
        ownParticles_ = sawElements_;
        if (ownParticles_) StartTable(part_.particles.Slots(), count);
        return true;
    }
    bool Particle(const TransportParticleRecordRow& row) override {
        // Rows of a section that is passed over are still accepted, since refusing one would
        // refuse the whole file.
        if (!ownParticles_) return true;
        std::vector<TransportParticleRecord>& slots = part_.particles.Slots();
        // Numbers must run without a gap: with 4 particles held only number 5 is accepted, so a
        // particle's number is its index plus one. The element can be checked in full because the
        // elements are known to have been read.
        if (row.number != static_cast<std::int32_t>(slots.size()) + 1 ||
            !InRange(row.element, 1, MeshOf(p_.tables).elements.Count()))
            return false;
        slots.push_back({row.number, row.element, row.x, row.y, 0});
        return true;
    }
    // The particles of a group lying in no element of the mesh are dropped.
    bool ParticleGroups(const TransportParticleGroupsLine&) override {
        ownParticles_ = sawElements_;
        // Swapping with a fresh vector empties the table and gives up its storage, so the
        // numbering in ParticlePoint starts again from 1.
        if (ownParticles_) std::vector<TransportParticleRecord>().swap(part_.particles.Slots());
        return true;
    }
    bool ParticleGroup(const TransportParticleGroupRow& row) override {
        // An element of 0 marks a group to be dropped: ParticlePoint then stores nothing but still
        // returns true, so the file is not refused.
        groupElement_ =
            ownParticles_ && InRange(row.element, 1, MeshOf(p_.tables).elements.Count()) ? row.element : 0;
        return true;
    }
    bool ParticlePoint(float x, float y) override {
        std::vector<TransportParticleRecord>& slots = part_.particles.Slots();
        if (groupElement_ != 0) {
            // Numbers run on across the groups and count only the particles kept: after a group of
            // 3 in the mesh and a group of 2 outside it, the next particle kept is number 4.
            slots.push_back({static_cast<std::int32_t>(slots.size() + 1), groupElement_, x, y, 0});
            // One kept particle makes the problem a particle tracking one; if every point was
            // dropped, the kind stays as it was.
            s_.transportKind = kTransportParticleTracking;
        }
        return true;
    }

    bool FluxSections(long long count) override {
        StartTable(MeshOf(p_.tables).fluxSections.Slots(), count);
        return true;
    }
    bool FluxSection(std::int32_t number, long long segments) override {
        FluxSectionRecord& f = SlotFor(MeshOf(p_.tables).fluxSections.Slots(), number);
        f = FluxSectionRecord{};
        f.number = number;
        StartTable(f.segments, segments);
        // The pointer leads into the section table for the segment rows that follow. The next
        // section may move that table, so the pointer is set anew for each section and must not be
        // kept beyond it.
        flux_ = &f;
        return true;
    }
    bool FluxSegment(const TransportSegmentRow& row) override {
        flux_->segments.push_back({row.x1, row.y1, row.x2, row.y2});
        return true;
    }

    bool Edges(long long) override {
        edgeRows_.clear();
        // Set even when the section has no rows: Finish builds the side list differently for a
        // file with an EDGE section than for one without it.
        sawEdges_ = true;
        return true;
    }
    bool Edge(const TransportEdgeRow& row) override {
        edgeRows_.push_back({row, line_});
        return true;
    }

    // Colours for more materials than the file has match none of them; the writer gives every material
    // in use its row, in the materials' order.
    bool Colours(long long count) override {
        // Without rows or without materials the section has nothing to colour, and Colour then
        // passes its rows over.
        ownColours_ = count > 0 && part_.materials.Count() > 0;
        lastColour_ = 0;
        return count <= part_.materials.Count();
    }
    bool Colour(const TransportColourRow& row) override {
        if (!ownColours_) return true;
        if (row.number > part_.materials.Count()) return false;
        // A row may jump only over unused slots. With materials 1, 2 and 4 in use, rows 1, 2, 4
        // pass because slot 3 is empty, while row 4 straight after row 1 is refused at material 2.
        for (int skipped = lastColour_ + 1; skipped < row.number; ++skipped) {
            if (part_.materials.Slot(skipped).number != 0) return false;
        }
        part_.materials.Slot(row.number).colour = TransportColourWord(row);
        lastColour_ = row.number;
        return true;
    }

    // Read sends an own file to the shared reader at its start, so ReadSection and the methods it
    // calls run for seepage files only.
    bool Own() const { return type_ == TransportOpenType::OwnFile; }
    bool New() const { return type_ == TransportOpenType::NewFromSeepage; }
    bool Update() const { return type_ == TransportOpenType::UpdateFromSeepage; }

    // Reads one section of a seepage file from its keyword line. An update answers 1 at once for
    // sections in which the transport problem keeps its own data, such as the title, time steps
    // and flux sections; Read then passes their rows over as lines that begin no section.
    int ReadSection(TransportSection section, const char* keyword) {
        switch (section) {
            case TransportSection::FileInfo:
                return input_.Require() && ParseTransportFileInfo(input_.c_str(), version_) == 1;
            case TransportSection::Title:
                if (Update()) return 1;
                // Judged when the title is met, by the version known by then; a file that has
                // given no FILEINFO before it counts as the version without one. The result -1
                // says that the user has been told, so no message about a line follows.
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
            // A seepage file's functions and sides are no transport problem's.
            case TransportSection::DFunction:
            case TransportSection::SFunction:
            case TransportSection::BFunction:
            case TransportSection::Edge:
                return 1;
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
            case TransportSection::MaterialColour:
                return Update() || ReadMaterialColours(keyword);
        }
        return 1;
    }

    // TIME is the seepage problem's; for a new problem it is the transport problem's too.
    bool ReadTimeSteps(const char* keyword, bool seepage) {
        TimeStepGeneration& own = seepage ? s_.seepageTimeStepGeneration : s_.timeStepGeneration;
        // The head starts from the problem's values, so a short line changes only what it gives;
        // the count alone is required.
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
            // Step, increment and elapsed time must be there, and the steps must be numbered 1, 2,
            // 3 and so on without a gap.
            if (!input_.Require() || ParseTransportTimeRow(input_.c_str(), row) < 3 || row.step != i + 1)
                return false;
            steps.push_back({row.increment, row.elapsedTime, row.save == 1 ? 1 : 0});
        }
        const TimeStepGeneration g{head.startTime,       head.initialIncrement, head.maxIncrement,
                                   head.expansionFactor, head.stepCount,        head.startSavingAt,
                                   head.saveMultiplesOf};
        if (seepage) {
            s_.seepageTimeStepGeneration = g;
            // Copied and not moved, because for a new problem the same rows are moved into the
            // transport table just below.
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
        // These two are set beforehand so that a row that ends early leaves usable values behind;
        // fewer than three values refuse the file.
        row.unitWeightOfWater = s_.unitWeightOfWater;
        row.trackingDirection = 0;  // a missing tracking direction is forward
        if (ParseTransportAnalysis(input_.c_str(), row) < 3) return false;
        return TakeAnalysis(row);
    }

    // Takes the row for both ways of reading. In an own file the kind is the transport problem's;
    // in a seepage file it describes the seepage analysis and is stored apart.
    bool TakeAnalysis(const TransportAnalysisRow& row) {
        // No setting of the program is another view: a save would turn a damaged one into Plan.
        if (!InRange(row.view, 1, 3)) return false;
        s_.analysisView = TransportViewOfCode(row.view);
        s_.unitWeightOfWater = row.unitWeightOfWater;
        if (Own()) {
            // The kind is taken from the row only from this version on; with an older file the
            // problem keeps the kind it had.
            if (version_ >= kTransportCurrentRowsSince) {
                if (!InRange(row.kind, 0, 2)) return false;
                s_.transportKind = TransportKindOfCode(row.kind);
            }
            // Only code 1 chooses central difference, and below only code 1 chooses backward
            // tracking. Any other number falls to backward difference and forward tracking and
            // does not refuse the file.
            s_.timeIntegration =
                row.timeIntegration == 1 ? kTransportCentralDifference : kTransportBackwardDifference;
            s_.trackingDirection =
                row.trackingDirection == 1 ? kTransportTrackBackward : kTransportTrackForward;
        } else {
            s_.seepageAnalysisKind = row.kind;
            // Density dependence is the one seepage kind that also decides the transport kind;
            // after any other the transport kind stays as it is.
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
        // Elements store their material in a byte, so the number of materials is held to what a
        // byte can name.
        if (!ScanKeywordCount(keyword, count) || !InRange(count, 0, kTransportMaxByteSlots)) return false;
        std::vector<TransportMaterialRecord>& slots = part_.materials.Slots();
        // An update keeps the transport properties and colours of the materials that stay.
        if (Update())
            slots.resize(static_cast<std::size_t>(count));
        else
            StartTable(slots, count);
        sawMaterials_ = true;
        int last = 0;
        // The section ends at the row whose number equals the count, not after that many rows.
        // With count 5 the rows 1, 3, 5 are complete and leave slots 2 and 4 unused. A last row
        // with a lower number would make the next line be read as another material.
        while (count > 0) {
            if (!input_.Require()) return false;
            TransportMaterialRow row;
            // The seepage row's number and conductivity function.
            if (ParseTransportMaterial(input_.c_str(), row) < 2) return false;
            // The parser fills the fields in the order of a transport row, so the second value of
            // a seepage row lands in diffusionFunction and is moved to the seepage function here.
            row.seepageFunction = row.diffusionFunction;
            if (!InRange(row.number, last + 1, count) ||
                !InRange(row.seepageFunction, 0, kTransportMaxByteSlots) ||
                !InRange(row.diffusionFunction, 0, kTransportMaxByteSlots) ||
                !InRange(row.adsorptionFunction, 0, kTransportMaxByteSlots))
                return false;
            TransportMaterialRecord& m = SlotFor(slots, row.number);
            // In an update a slot already in use goes on with its record and only gets its seepage
            // function replaced. An empty slot, or any slot of a new problem, starts as a new
            // material.
            if (m.number == 0 || !Update()) m = NewTransportMaterial(row.number);
            m.seepageFunction = static_cast<std::uint8_t>(row.seepageFunction);
            last = row.number;
            if (row.number == count) break;
        }
        return true;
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
            if (!ReadSeepageNode(n, concentration)) return false;
            // A row numbered 0 is passed over and does not count among the records read.
            if (n.number == 0) continue;
            // Numbers must rise, stay within the count and agree with how many records have been
            // read; this is settled before the number is used to reach a slot.
            if (!InRange(n.number, last + 1, count) || !RecordNumberFitsRecordsRead(n.number, ++recordsRead))
                return false;
            NodeRecord& slot = SlotFor(slots, n.number);
            if (keptNodes_) {
                // Only the number and the coordinates are written; assigning the whole record
                // would wipe the transport fields that are to be kept.
                slot.number = n.number;
                slot.x = n.x;
                slot.y = n.y;
                slot.z = n.z;
            } else {
                slot = n;
            }
            // Concentrations are set aside and not written to the node, because the user is asked
            // about them only in Finish. A value of 0 is not noted, so such a node gets no
            // condition from it.
            if (concentration != 0.0f) concentrations_.emplace_back(n.number, concentration);
            last = n.number;
            if (n.number == count) break;
        }
        return true;
    }

    // A node of the problem from its row.
    static NodeRecord OwnNode(TransportNodeRow row) {
        // The older exits are nodal mass fluxes of 0 with their review.
        if (row.boundaryType == kTransportOlderExitNoDispersion ||
            row.boundaryType == kTransportOlderExitDispersion) {
            row.exitReview = row.boundaryType == kTransportOlderExitNoDispersion ? kTransportExitNoDispersion
                                                                                 : kTransportExitDispersion;
            // Overwritten only after the review above has been derived from the older code, which
            // is lost from here on.
            row.boundaryType = kTransportNodalMassFlux;
            row.boundaryValue = 0.0f;
        }
        NodeRecord n;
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
        return n;
    }

    bool ReadSeepageNode(NodeRecord& n, float& concentration) {
        vh::framework::SeepageNodeRow row;
        // Rows carry a concentration only from this version on. An older row gives 0, which
        // ReadNodes takes as nothing to offer.
        const bool current = version_ >= vh::framework::kSeepageNodeConcentrationSince;
        const int read = vh::framework::ParseSeepageNodeRow(input_.c_str(), version_, row);
        // The number and three finite coordinates are the least a node needs; an infinite or
        // undefined coordinate refuses the file.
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
            // The number is checked as for nodes. The integration order and the infinity values go
            // into one-byte fields in ElementOf, so they are held to their ranges first, and
            // material and nodes to whatever tables have been read so far.
            if (!InRange(row.number, last + 1, count) ||
                !RecordNumberFitsRecordsRead(row.number, ++recordsRead) ||
                !InRange(row.material, 0, sawMaterials_ ? part_.materials.Count() : kTransportMaxByteSlots) ||
                !InRange(row.integrationOrder, 0, 255) || !InRange(row.xInfinity, -1, 1) ||
                !InRange(row.yInfinity, -1, 1) ||
                !NodesInRange(row.nodes, sawNodes_ ? MeshOf(p_.tables).nodes.Count() : kMaxMeshFileRecords))
                return false;
            SlotFor(slots, row.number) = ElementOf(row);
            last = row.number;
            if (row.number == count) break;
        }
        // Counted over the finished table and not row by row as in Element; unused slots have
        // number 0 and are left out.
        int infinite = 0;
        for (const ElementRecord& e : slots)
            infinite += e.number != 0 && (e.xInfinity != 0 || e.yInfinity != 0);
        s_.infiniteElementCount = infinite;
        return true;
    }

    // Both ways of reading build their element records here. The record starts from its defaults,
    // and the narrowing casts do no checking, so range checks belong before the call.
    static ElementRecord ElementOf(const TransportElementRow& row) {
        ElementRecord e;
        e.number = row.number;
        std::copy(std::begin(row.nodes), std::end(row.nodes), e.nodes);
        e.material = static_cast<std::uint8_t>(row.material);
        e.integrationOrder = static_cast<std::uint8_t>(row.integrationOrder);
        e.thickness = row.thickness;
        e.xInfinity = static_cast<std::int8_t>(row.xInfinity);
        e.yInfinity = static_cast<std::int8_t>(row.yInfinity);
        return e;
    }

    bool ReadParticles(const char* keyword) {
        // Particles lie in elements: a section before them is passed over.
        if (!sawElements_) return true;
        std::vector<TransportParticleRecord>& slots = part_.particles.Slots();
        const long long elementCount = MeshOf(p_.tables).elements.Count();
        // Versions above 3 give one row per particle with its element; a file of version 3 or
        // below gives groups, each with one element and its points.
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
        // As with materials, the section ends at the group whose number equals the group count, so
        // group numbers may have gaps but must rise.
        while (head.groupCount > 0) {
            TransportParticleGroupRow group;
            // The particle count is held to the room that is left: with 10 particles stored, a
            // group may bring at most the record limit less 10. This keeps the running total, and
            // so the particle numbers, within the limit.
            if (!input_.Require() ||
                ParseTransportParticleGroup(input_.c_str(), group) != kTransportParticleGroupValues ||
                !InRange(group.number, last + 1, head.groupCount) ||
                !InRange(group.particleCount, 0, kMaxMeshFileRecords - static_cast<long long>(slots.size())))
                return false;
            // The points of a group outside the mesh are still read one by one, since otherwise
            // the first of them would be taken for the next group's line.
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

    bool ReadMaterialColours(const char* keyword) {
        return ReadMaterialColourSection(input_, keyword, kTransportMaxByteSlots, part_.materials);
    }

    // Sections in an unusual order may have replaced a table after the records that refer to it.
    bool CrossReferencesHold() const {
        // Elements are checked again here against the complete tables, because while they were
        // read a table still to come could be checked only against its largest size.
        if (!ElementReferencesHold(p_, part_.materials.Count())) return false;
        const int boundaryCount = p_.tables.functions[kTransportBoundaryFunction - 1].Count();
        for (const NodeRecord& n : MeshOf(p_.tables).nodes.Slots()) {
            // Unused slots are left out and function 0 passes; a node that names function 4 when
            // the table has 3 refuses the file.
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
            // The sides are copied whole, so their value and boundary function survive the
            // rebuilding of the list.
            if (ScalarFields(e).hasBoundary != 0) oldSides_.push_back(e);
        }
    }

    // A side of a given pair on the mesh's side list, or nullptr.
    EdgeRecord* SideOf(int a, int b) {
        // The pointer leads into the side list and holds only until that list is built again, so
        // this is of use only after Finish has built it.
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
        // Both neighbours of the side are looked at, since either may name the mid-side node; a
        // number with no element behind it is skipped. A node named by both is listed twice and
        // ends with the same type.
        for (const std::int32_t number : {side.element1, side.element2}) {
            const ElementRecord* e = MeshOf(p_.tables).elements.Find(number);
            if (e == nullptr) continue;
            // A fourth node of 0 marks a triangle, so its sides close after the third corner.
            const int corners = e->nodes[3] != 0 ? 4 : 3;
            for (int k = 0; k < corners; ++k) {
                const std::int32_t a = e->nodes[k], b = e->nodes[(k + 1) % corners];
                // Side k runs from corner k to the next one, the last closing on the first, and
                // its mid-side node stands at 4 + k. In a triangle 7, 9, 12, 0, 20, 21, 22 the
                // side 9-12 is k = 1 and its mid-side node is 21. Smaller and larger number are
                // compared because neighbouring elements may run along a side in opposite
                // directions.
                if (std::min(a, b) == side.node1 && std::max(a, b) == side.node2 && e->nodes[4 + k] != 0)
                    shown.push_back(e->nodes[4 + k]);
            }
        }
        for (const std::int32_t number : shown) {
            NodeRecord* n = MeshOf(p_.tables).nodes.Find(number);
            if (n == nullptr) continue;
            KeepOnlyUnitFluxType(rules, ScalarFields(*n));
            // Set after the other conditions have been dealt with, so that the unit mass flux is
            // what the node ends up with.
            ScalarFields(*n).boundaryType = kTransportUnitMassFlux;
        }
    }

    // An update rebuilds the sides from the nodes, whose qm outside a plan view carries nothing: the qm of
    // each side the new mesh still has is kept, by its node pair.
    void KeepRememberedSides() {
        // Where the nodes themselves carry the unit flux, there is nothing to put back on the
        // sides.
        if (TransportUnitFluxSides(p_).onNodes) return;
        for (const EdgeRecord& old : oldSides_) {
            // Sides are matched by node numbers alone, not by position, so the lookup depends on
            // the numbering of the new mesh.
            EdgeRecord* side = SideOf(old.node1, old.node2);
            if (side == nullptr) {
                // A side that is gone does not fail the update; its node pair goes into the report
                // so that the caller can tell the user.
                if (report_ != nullptr) report_->droppedSides.emplace_back(old.node1, old.node2);
                continue;
            }
            const ScalarEdgeFields& from = ScalarFields(old);
            ScalarEdgeFields& to = ScalarFields(*side);
            to.value = from.value;
            to.boundaryFunction = from.boundaryFunction;
            to.hasBoundary = 1;
            // The rebuilt side's nodes must show the flux as well, so they are set together with
            // it.
            ShowUnitFlux(*side);
        }
    }

    // Each EDGE row goes to the side of its two nodes; a row for a side the mesh does not have is refused.
    bool ApplyEdgeRows() {
        for (const EdgeRowRead& read : edgeRows_) {
            EdgeRecord* side = SideOf(read.row.node1, read.row.node2);
            // The smaller node must come first: a row for 5 and 8 is accepted, one for 8 and 5 is
            // refused even if the side exists.
            if (side == nullptr || read.row.node1 >= read.row.node2) {
                // The row's own text goes back into the shared line, so the message names this row
                // and not the last line of the file.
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
            // A node whose function is not in the table keeps the type its row gave.
            const FunctionRecord* function = functions.Find(ScalarFields(n).boundaryFunction);
            if (function != nullptr) ScalarFields(n).boundaryType = function->boundaryType;
        }
    }

    // Decides only whether the notice about earlier functions is worth showing; a table may have
    // slots and still hold no function, so the numbers are looked at.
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
        // The question is put once, and only if some node has a concentration other than 0; the
        // hook learns whether this is an update. Without a hook the concentrations are left out.
        if (!hooks_.useSeepageConcentrations || !hooks_.useSeepageConcentrations(Update())) return;
        for (const auto& [number, concentration] : concentrations_) {
            NodeRecord* n = MeshOf(p_.tables).nodes.Find(number);
            if (n == nullptr) continue;
            // Replaces the type and value the node had, including those kept through an update;
            // the node's boundary function is not touched.
            ScalarFields(*n).boundaryType = kTransportConcentration;
            ScalarFields(*n).boundaryValue = concentration;
        }
    }

    // A file cut off anywhere, inside a line too, is refused: its problem would be saved over the file
    // without what it lost.
    bool Finish() {
        if (!input_.LastLineEnded()) return false;
        // An own file must have the sections its version calls for; a seepage file needs only its
        // nodes and elements, the rest staying as the problem or a new record has it.
        if (Own() ? !seen_.Complete(version_) : !(sawNodes_ && sawElements_)) return false;
        if (!CrossReferencesHold()) return false;
        // Comes after the reference check and before the sides are built, because the types set
        // here are part of the node data the side list may be made from.
        if (Own() && version_ < kTransportDescriptionsSince) TakeTypesFromBoundaryFunctions();
        OfferConcentrations();
        // Built once the nodes have their final conditions and before anything looks up a side,
        // since SideOf searches this list. A negative result refuses the file.
        if (BuildTransportEdgeList(p_, true, !sawEdges_, false) < 0) return false;
        if (sawEdges_ && !ApplyEdgeRows()) return false;
        if (Update()) {
            KeepRememberedSides();
            // Particles name their element by number and the update has replaced the elements, so
            // they are placed again on the new mesh.
            RelocateParticles(p_);
        }
        // Shown last, when no check can refuse the file any more, so the notice does not appear
        // for a problem that is not taken over.
        if (Own() && version_ < kTransportDescriptionsSince && HasAnyFunction())
            ShowInformation(kTransportEarlierFunctionsMessage);
        return true;
    }

    FileReader& file_;
    std::string& line_;
    DataFileInput input_;
    ProblemState& p_;
    TransportTables& part_;
    // Bound to part_.settings, so part_ must stay declared before it: members are initialised in
    // the order of their declaration.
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
    // Also decides whether particles can be taken at all, since their section is passed over until
    // the elements are in.
    bool sawElements_ = false;
    bool sawMaterials_ = false;
    bool sawEdges_ = false;
    bool keptNodes_ = false;
    // A transport data file's own sections as the shared reader gives them.
    bool ownSeepageSteps_ = false;
    TimeStepGeneration ownGeneration_;
    std::vector<TimeStepRecord> ownSteps_;
    long long ownStepsLeft_ = 0;
    std::optional<TransportFunctionTable> functions_;
    bool ownParticles_ = false;
    std::int32_t groupElement_ = 0;
    FluxSectionRecord* flux_ = nullptr;
    bool ownColours_ = false;
    int lastColour_ = 0;
};

}  // namespace

// Runs one reader over the file and hands its work over only for a result of 1; results 0 and -1
// leave both the problem and the report as they were.
int ReadTransportProblemData(FileReader& file, std::string& line, ProblemState& problem,
                             TransportOpenType type, const TransportReadHooks& hooks,
                             TransportReadReport* report) {
    try {
        // Read into a copy, so that a refused file leaves the problem as it was.
        ProblemState read = problem;
        // The reader fills a report of its own, so sides dropped while reading a file that is then
        // refused do not reach the caller.
        TransportReadReport made;
        const int result = TransportDataReader(file, line, read, type, hooks, &made).Read();
        if (result != 1) return result;
        problem = std::move(read);
        if (report != nullptr) *report = std::move(made);
        return 1;
    } catch (const std::bad_alloc&) {
        // Running out of memory counts as a failed read. Reading works on the copy, so an
        // allocation that fails on the way does not leave the caller with half-filled tables.
        vh::framework::ReportNotEnoughMemory();
        return 0;
    }
}

}  // namespace vh::transport
