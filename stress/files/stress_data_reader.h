#pragma once
// The stress data file (.stv) read once for every program that reads it: the sections found by their
// keywords, every row taken by its position after its keyword line, matched by its number, parsed whole
// and held to the layout (counts and numbers in range, reals finite, the fields its version writes, no row
// left over after a section, no file cut off). What a program keeps of each row and what it refuses beyond
// the layout, its sink decides; where the programs take the layout differently, their rules say.
#include <cstdint>
#include <string>

#include "framework/core/data_file_reader.h"
#include "stress/files/stress_data_layout.h"

namespace vh::stress {

// Where the programs read the file differently.
struct StressDataReadRules {
    // The file starts with FILEINFO, of this version or later (the solver takes only files of the current
    // layout); without it a file is of the earliest layout until FILEINFO says otherwise.
    bool fileInfoFirst = false;
    float leastVersion = 0.0f;
    // A keyword is taken only as a whole word: "NODES" starts no section.
    bool wholeWordKeywords = false;
    // The LOAD section of earlier files is read; without it its keyword line starts no section.
    bool readLoad = true;
    // Node and element rows are numbered 1, 2, 3 ... without gaps; otherwise rising to the count, a row
    // numbered 0 passed over.
    bool rowsInSequence = false;
    // A section of numbered blocks that ended with a slot unread is followed by a keyword: a block out of
    // order would otherwise be passed over.
    bool keywordAfterUnreadSlots = false;
    // The file ends in a section the reader knows: a line of no section after the last one makes it no
    // stress data file.
    bool endsInKnownSection = false;
};

// Why a read failed.
enum class StressReadFailure {
    None,
    ReadError,              // the file could not be read (told by the line reader)
    CannotRead,             // the line in StressReadResult::line
    NotStressData,          // no stress data file: no section at all, or (fileInfoFirst) another start
    OlderVersion,           // before rules.leastVersion, or without FILEINFO where it must start the file
    NodesNotInSequence,     // rowsInSequence: a node row of another number within the count
    ElementsNotInSequence,  // the same of an element row
    MissingSection,         // a section the file's version writes is not there: line holds its keyword
    Told,                   // the sink told the user why
};

using StressReadResult = vh::framework::DataReadResult<StressReadFailure>;

// What a program takes of the rows. Each call gets a row the layout allows; false refuses the file at the
// line being read (after Told() when the sink has told the user why). Counts come before their rows.
class StressDataSink : public vh::framework::DataFileSink {
  public:
    virtual bool FileVersion(float /*version*/) { return true; }
    // The four lines of TITLE as they stand.
    virtual bool Title(const std::string (&/*lines*/)[4]) { return true; }
    // The ANALYSIS row and the count of its values read (at least 3).
    virtual bool Analysis(const StressAnalysisRow& /*row*/, int /*read*/) { return true; }
    // CONVERGE's norm code (-1 when the keyword line gives none) and its row, `read` values of it.
    virtual bool Converge(long long /*code*/, const StressConvergeRow& /*row*/, int /*read*/) { return true; }
    // An earlier file's load steps: the line after LOAD and `read` values of it, then each step's save
    // flag (1 for every step when the line held fewer than three values).
    virtual bool LoadLine(const StressLoadLine& /*line*/, int /*read*/) { return true; }
    virtual bool LoadStep(long long /*step*/, std::int32_t /*save*/) { return true; }
    virtual bool TimeLine(const StressTimeLine& /*line*/) { return true; }
    // A TIME row, its save flag 1 when the row has none.
    virtual bool TimeRow(const StressTimeRow& /*row*/) { return true; }
    virtual bool Materials(long long /*count*/) { return true; }
    // A material's first line (the line being read), then the material with its three lines; the values
    // a short line lacks are 0.
    virtual bool MaterialHead(const StressMaterialRow& /*row*/) { return true; }
    virtual bool Material(const StressMaterialRow& /*row*/) { return true; }
    // Kind 1 B-Coefficient, 2 A-Coefficient, 3 H-Modulus, 4 boundary.
    virtual bool Functions(int /*kind*/, long long /*count*/) { return true; }
    virtual bool FunctionHeader(int /*kind*/, const StressFunctionHeader& /*header*/) { return true; }
    // The description line as it stands (empty before version 3, which wrote none).
    virtual bool FunctionDescription(int /*kind*/, const std::string& /*text*/) { return true; }
    virtual bool FunctionPoint(int /*kind*/, float /*x*/, float /*y*/) { return true; }
    // After the function's last point.
    virtual bool FunctionEnd(int /*kind*/) { return true; }
    virtual bool Nodes(long long /*count*/) { return true; }
    // A node row with its code whole; `text` is the row's line.
    virtual bool Node(const StressNodeRow& /*row*/, const char* /*text*/) { return true; }
    virtual bool Elements(long long /*count*/) { return true; }
    // An element row of `read` fields (as its version writes them; those missing are 0).
    virtual bool Element(const StressElementRow& /*row*/, int /*read*/) { return true; }
    // POLE's flag, and with a flag of 1 or more its point (else 0, 0).
    virtual bool Pole(long long /*flag*/, float /*x*/, float /*y*/) { return true; }
    virtual bool WaterTables(long long /*count*/) { return true; }
    virtual bool WaterTable(const StressWaterTableRow& /*row*/) { return true; }
    // Segment `index` (from 1) of the water-table line read last.
    virtual bool WaterTableSegment(long long /*index*/, const StressSegmentRow& /*row*/) { return true; }
    virtual bool PressureRows(long long /*count*/) { return true; }
    virtual bool Pressure(const StressPressureRow& /*row*/) { return true; }
    virtual bool StructuralRows(long long /*count*/) { return true; }
    virtual bool Structural(const StressStructuralRow& /*row*/) { return true; }
    virtual bool Colours(long long /*count*/) { return true; }
    virtual bool Colour(const StressColourRow& /*row*/) { return true; }
};

// Reads the file through `lines` into `sink` by `rules`. `version` receives the file's version (the
// earliest layout's without FILEINFO).
StressReadResult ReadStressData(vh::framework::DataFileLines& lines, StressDataSink& sink,
                                const StressDataReadRules& rules, float& version);

// The blocks of a function section alone, its keyword line read and giving `count` (the functions
// imported from another file): each block as ReadStressData reads it from a file of `version`.
StressReadResult ReadStressFunctionBlocks(vh::framework::DataFileLines& lines, StressDataSink& sink, int kind,
                                          long long count, float version);

}  // namespace vh::stress
