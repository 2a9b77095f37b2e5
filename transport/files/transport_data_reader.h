#pragma once
// The transport data file (.mrn) read once for every program that reads it: the sections found by their
// keywords, every row taken by its position after its keyword line, matched by its number, parsed whole
// and held to the layout (counts and numbers in range, reals finite, no row left over after a section, no
// file cut off). What a program keeps of each row and what it refuses beyond the layout, its sink decides;
// where the programs take the layout differently, their rules say.
#include <cstdint>
#include <string>

#include "framework/core/data_file_reader.h"
#include "framework/core/mesh_section_rows.h"
#include "transport/files/transport_data_layout.h"

namespace vh::transport {

// Where the programs read the file differently.
struct TransportDataReadRules {
    // The version is looked for before anything else: the lines before FILEINFO are passed over (bytes that
    // are no text refuse the file), a file without it or before `leastVersion` is of an older version.
    // Otherwise a file is of the earliest layout until FILEINFO says otherwise.
    bool versionFirst = false;
    float leastVersion = 0.0f;
    // Every line between the sections starts one: a line of no section refuses the file. Otherwise such
    // lines are passed over, but for a row after a section's last one.
    bool onlySections = false;
    // The read ends after this section (kept in endAt); without it the file is read to its end.
    bool endsAtSection = false;
    TransportSection endAt = TransportSection::Edge;
    // A file that ends before endAt's section is cut off; otherwise such a file is read whole.
    bool endSectionRequired = false;
    // Node and element rows are numbered 1, 2, 3 ... without gaps; otherwise rising to the count, a row
    // numbered 0 passed over.
    bool rowsInSequence = false;
    // Every section the file's version writes (up to endAt's, when the read ends there) must be there.
    bool sectionsComplete = true;
};

// Why a read failed.
enum class TransportReadFailure {
    None,
    ReadError,              // the file could not be read (told by the line reader)
    CannotRead,             // the line in TransportReadResult::line
    EndOfFile,              // the file ends inside a section, or before the section the read ends at
    OlderVersion,           // versionFirst: without FILEINFO, or before rules.leastVersion
    NodesNotInSequence,     // rowsInSequence: a node row of another number
    ElementsNotInSequence,  // the same of an element row
    ParticleData,           // a PARTICLE section that cannot be read: line holds the line
    MissingSection,         // a section the file's version writes is not there: line holds its keyword
    Told,                   // the sink told the user why
};

using TransportReadResult = vh::framework::DataReadResult<TransportReadFailure>;

// What a program takes of the rows. Each call gets a row the layout allows; false refuses the file at the
// line being read (after Told() when the sink has told the user why). Counts come before their rows.
class TransportDataSink : public vh::framework::DataFileSink {
  public:
    virtual bool FileVersion(float /*version*/) { return true; }
    // A keyword line of `section`, before its rows.
    virtual bool Section(TransportSection /*section*/) { return true; }
    // The four lines of TITLE as they stand.
    virtual bool Title(const std::string (&/*lines*/)[4]) { return true; }
    // The ANALYSIS row and the count of its values read (at least 3).
    virtual bool Analysis(const TransportAnalysisRow& /*row*/, int /*read*/) { return true; }
    // The CONVERGE row and the count of its values read (at least 1).
    virtual bool Converge(const TransportConvergeRow& /*row*/, int /*read*/) { return true; }
    // The time line of CTIME (or of the seepage file's TIME, `section` telling which) with the count of its
    // values read, then its rows, a row's save flag 1 when the row has none.
    virtual bool TimeLine(TransportSection /*section*/, const TransportTimeLine& /*line*/, int /*read*/) {
        return true;
    }
    virtual bool TimeRow(TransportSection /*section*/, const TransportTimeRow& /*row*/) { return true; }
    virtual bool Materials(long long /*count*/) { return true; }
    // A material row of `read` values (7 or 8).
    virtual bool Material(const TransportMaterialRow& /*row*/, int /*read*/) { return true; }
    // Kind 1 diffusion, 2 adsorption, 3 boundary.
    virtual bool Functions(int /*kind*/, long long /*count*/) { return true; }
    // A function's header row of `read` values; `text` is the row's line.
    virtual bool FunctionHeader(int /*kind*/, const TransportFunctionHeader& /*header*/, int /*read*/,
                                const char* /*text*/) {
        return true;
    }
    // The description line as it stands (empty before version 3, which wrote none).
    virtual bool FunctionDescription(int /*kind*/, const std::string& /*text*/) { return true; }
    virtual bool FunctionPoint(int /*kind*/, float /*x*/, float /*y*/) { return true; }
    // After the function's last point.
    virtual bool FunctionEnd(int /*kind*/) { return true; }
    virtual bool Nodes(long long /*count*/) { return true; }
    // A node row of `read` values in the order of the current layout (at least 8, 7 before version 4).
    virtual bool Node(const TransportNodeRow& /*row*/, int /*read*/) { return true; }
    virtual bool Elements(long long /*count*/) { return true; }
    // An element row of `read` values (12 or 14).
    virtual bool Element(const TransportElementRow& /*row*/, int /*read*/) { return true; }
    // POLE's flag, and with a flag of 1 or more its point (else 0, 0).
    virtual bool Pole(long long /*flag*/, float /*x*/, float /*y*/) { return true; }
    // PARTICLE of version 4 on: the count, then each row (numbered 1 to the count, each number once, in
    // any order).
    virtual bool Particles(long long /*count*/) { return true; }
    virtual bool Particle(const TransportParticleRecordRow& /*row*/) { return true; }
    // PARTICLE before version 4: the keyword line's groups (and particles, which the line may lack), then
    // each group, numbered rising to the count, with its points.
    virtual bool ParticleGroups(const TransportParticleGroupsLine& /*line*/) { return true; }
    virtual bool ParticleGroup(const TransportParticleGroupRow& /*row*/) { return true; }
    virtual bool ParticlePoint(float /*x*/, float /*y*/) { return true; }
    // FLUX: the count, each section's row (numbered rising to the count) and its segments.
    virtual bool FluxSections(long long /*count*/) { return true; }
    virtual bool FluxSection(std::int32_t /*number*/, long long /*segments*/) { return true; }
    virtual bool FluxSegment(const TransportSegmentRow& /*row*/) { return true; }
    virtual bool Edges(long long /*count*/) { return true; }
    virtual bool Edge(const TransportEdgeRow& /*row*/) { return true; }
    // The qBOUNDARY section of an older file, whose sides EDGE now gives (a section of no program's
    // layout but the seepage file's, read where the rules pass other lines over): the count, then each
    // side's row.
    virtual bool EdgeBoundaries(long long /*count*/) { return true; }
    virtual bool EdgeBoundary(const vh::framework::MeshEdgeBoundaryRow& /*row*/) { return true; }
    virtual bool Colours(long long /*count*/) { return true; }
    virtual bool Colour(const TransportColourRow& /*row*/) { return true; }
};

// Reads the file through `lines` into `sink` by `rules`. `version` receives the file's version (the
// earliest layout's without FILEINFO). `endReached` (when given) tells whether the read met the section
// it ends at.
TransportReadResult ReadTransportData(vh::framework::DataFileLines& lines, TransportDataSink& sink,
                                      const TransportDataReadRules& rules, float& version,
                                      bool* endReached = nullptr);

// The blocks of a function section alone, its keyword line read and giving `count` (the functions
// imported from another file): each block as ReadTransportData reads it from a file of `version`.
TransportReadResult ReadTransportFunctionBlocks(vh::framework::DataFileLines& lines, TransportDataSink& sink,
                                                int kind, long long count, float version);

}  // namespace vh::transport
