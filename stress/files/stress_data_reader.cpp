/*
 * Reads a stress data file in one pass, handing each row to a sink as soon as it is checked.
 * Read() looks for section keywords line by line, and ReadSection picks the method that takes that
 * section's rows from the same line source. The file's version is shared by all of them and
 * decides which fields a row must have, so a FILEINFO section affects only the sections after it.
 * The first failure ends the read and is kept in the result; the sink may by then hold part of a
 * refused file. Which sections are missing is judged only after the last line.
 */
#include "stress/files/stress_data_reader.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "framework/core/finite_values.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/record_slots.h"
#include "framework/core/row_fields.h"
#include "platform/base/number_parse.h"
#include "stress/files/stress_problem_codes.h"

namespace vh::stress {

namespace {

using vh::framework::AllFinite;
using vh::framework::InRange;
using vh::framework::kMaxMeshFileRecords;
using vh::framework::RecordNumberFitsRecordsRead;

using vh::framework::SkipRowBlanks;

// The base class supplies the line and block handling and calls back into the overrides here for
// what is particular to this format: function headers, row numbers, element rows and the end of
// the file inside a section.
class Reader : public vh::framework::DataFileReader<StressReadFailure, StressDataSink> {
  public:
    Reader(vh::framework::DataFileLines& lines, StressDataSink& sink, const StressDataReadRules& rules)
        : DataFileReader(lines, sink), rules_(rules) {}

    StressReadResult Read() {
        if (rules_.fileInfoFirst && !FileInfoFirst()) return result_;
        // knownLast and afterSection describe the last line or section met, anySection the whole
        // file. keywordNext is stricter than afterSection: it refuses the next line whatever it
        // holds, unless it is a keyword.
        bool knownLast = false, anySection = false, afterSection = false, keywordNext = false;
        // With fileInfoFirst the version is already read, so first starts false and the loop must
        // not set it back to the earliest layout.
        for (bool first = !rules_.fileInfoFirst;; first = false) {
            const int got = in_.Next();
            if (got < 0) return Failed(StressReadFailure::ReadError);
            if (got == 0) break;
            if (first) version_ = kStressVersionWithoutFileInfo;
            const char* text = SkipRowBlanks(in_.Line());
            StressSection section;
            if (!FindSection(text, section)) {
                // A row after a section's last one is a row the section did not take: a line doubled moved
                // the rest down, or a count is too small. Other lines (a section of another program's)
                // are passed over.
                if (keywordNext || (afterSection && StressLineStartsRow(text)))
                    return Failed(StressReadFailure::CannotRead);
                // Clearing this lets the rows of a foreign section through: its heading is passed
                // over here, and the numbered rows below it are then no longer taken for rows left
                // over from a known section.
                afterSection = false;
                knownLast = false;
                continue;
            }
            anySection = knownLast = afterSection = true;
            // Cleared for each section, so that a gap in an earlier section's numbering does not
            // demand a keyword after this one.
            blockPassedOver_ = false;
            seen_.Note(section);
            if (!ReadSection(section, text)) return result_;
            keywordNext = rules_.keywordAfterUnreadSlots && blockPassedOver_;
        }
        // knownLast is still false here when the last line met outside a section was no keyword,
        // as with a foreign section at the end of the file.
        if (!anySection || (rules_.endsInKnownSection && !knownLast))
            return Failed(StressReadFailure::NotStressData);
        // A last row cut inside its line may still scan whole.
        if (!in_.LastLineEnded()) return Failed(StressReadFailure::CannotRead);
        // Only sections that the file's own version writes are required, so an early file is not
        // refused for lacking later ones. With several missing, the first in the layout's order is
        // told.
        for (const auto& s : kStressLayout.sections) {
            if (version_ >= s.keyword.writtenSince && !seen_.Saw(s.section) &&
                !(rules_.fileInfoFirst && s.section == StressSection::FileInfo)) {
                result_.failure = StressReadFailure::MissingSection;
                // No line of the file is at fault here, so the result carries the missing keyword
                // in place of one.
                result_.line = s.keyword.text;
                return result_;
            }
        }
        return result_;
    }

    float Version() const { return version_; }

    // The blocks of a function section whose keyword line gave `count`, for a file of `version`.
    StressReadResult FunctionSection(int kind, long long count, float version) {
        // Must be set before the blocks are read: it decides whether each block has a description
        // line.
        version_ = version;
        return DataFileReader::FunctionSection(kind, count, kStressMaxByteSlots,
                                               version_ >= kStressDescriptionsSince);
    }

  private:
    // Held by reference, so the caller's rules must outlive the reader.
    const StressDataReadRules& rules_;
    StressSectionsSeen seen_;
    float version_ = kStressDataFileVersion;

    // These two failures concern the file as a whole, so no single line is named for them.
    bool NamesLine(StressReadFailure failure) const override {
        return failure != StressReadFailure::NotStressData && failure != StressReadFailure::OlderVersion;
    }
    // The end of the file inside a section refuses it at the last line.
    bool EndInsideSection() override { return Fail(); }

    bool FindSection(const char* text, StressSection& section) const {
        if (!FindStressSection(text, section)) return false;
        // FILEINFO was taken by FileInfoFirst(). A second one counts as a line of no section, its
        // version row is passed over with it, and the version read first stands.
        if (rules_.fileInfoFirst && section == StressSection::FileInfo) return false;
        if (!rules_.readLoad && section == StressSection::Load) return false;
        if (!rules_.wholeWordKeywords) return true;
        // The keyword has matched, so its length gives the place of the character after it. A
        // carriage return is accepted for lines that end in CR LF.
        const char after = text[std::strlen(StressKeyword(section))];
        return after == '\0' || after == ' ' || after == '\t' || after == '\r';
    }

    // FILEINFO as the first line, with the version on the next.
    bool FileInfoFirst() {
        const int got = in_.Next();
        if (got < 0) return Fail(StressReadFailure::ReadError);
        StressSection section;
        // Asks FindStressSection directly, because FindSection refuses FILEINFO under the very
        // rule that brings the reader here.
        if (got == 0 || !FindStressSection(Text(), section) || section != StressSection::FileInfo) {
            // A file that starts with TITLE is a stress data file from before FILEINFO was
            // written, so the user is told of an old version and not of a foreign file.
            const bool older =
                got == 1 && FindStressSection(Text(), section) && section == StressSection::Title;
            return Fail(older ? StressReadFailure::OlderVersion : StressReadFailure::NotStressData);
        }
        const int next = in_.Next();
        if (next < 0) return Fail(StressReadFailure::ReadError);
        // Ending right after FILEINFO is told as no stress data file, not as a section cut short.
        if (next == 0) return Fail(StressReadFailure::NotStressData);
        if (!ReadVersion()) return false;
        // The sink has already been given the version at this point, even when it is refused here.
        if (version_ < rules_.leastVersion) return Fail(StressReadFailure::OlderVersion);
        seen_.Note(StressSection::FileInfo);
        return true;
    }

    // Zero, negative and non-finite versions are refused, since later comparisons with version_
    // choose the layout of the rows.
    bool ReadVersion() {
        float version = 0;
        if (ParseStressFileInfo(Text(), version) != 1 || !std::isfinite(version) || !(version > 0.0f))
            return Fail();
        version_ = version;
        return Take(sink_.FileVersion(version));
    }

    // The keyword points into the current line. The methods here take their counts and values from
    // it before they ask for the next line.
    bool ReadSection(StressSection section, const char* keyword) {
        switch (section) {
            case StressSection::FileInfo:
                return NextLine() && ReadVersion();
            case StressSection::Title:
                return ReadTitle();
            case StressSection::Analysis:
                return ReadAnalysis();
            case StressSection::Converge:
                return ReadConverge(keyword);
            case StressSection::Load:
                return ReadLoad();
            case StressSection::Time:
                return ReadTime(keyword);
            case StressSection::Material:
                return ReadMaterials(keyword);
            case StressSection::BCFunction:
                return ReadFunctions(keyword, kBCoefficientFunction);
            case StressSection::ACFunction:
                return ReadFunctions(keyword, kACoefficientFunction);
            case StressSection::HFunction:
                return ReadFunctions(keyword, kHModulusFunction);
            case StressSection::BFunction:
                return ReadFunctions(keyword, kBoundaryFunction);
            case StressSection::Node:
                return ReadNodes(keyword);
            case StressSection::Element:
                return ReadElements(keyword, kStressMaxByteSlots);
            case StressSection::Pole:
                return ReadPole(keyword);
            case StressSection::WaterTable:
                return ReadWaterTables(keyword);
            case StressSection::PressureBoundary:
                return ReadPressures(keyword);
            case StressSection::Structural:
                return ReadStructural(keyword);
            case StressSection::MaterialColour:
                return ReadColours(keyword, kStressMaxByteSlots);
        }
        return Fail();
    }

    bool ReadAnalysis() {
        if (!NextLine()) return false;
        StressAnalysisRow row;
        const int read = ParseStressAnalysis(Text(), version_, row);
        // Three values are the least a row may have. The number read goes to the sink, which can
        // tell from it whether later values were present.
        if (read < 3 || !AllFinite({row.unitWeightOfWater, row.firstElevation, row.secondElevation}))
            return Fail();
        return Take(sink_.Analysis(row, read));
    }

    bool ReadConverge(const char* keyword) {
        long long code = -1;
        // Set again after a failed scan, so the sink gets -1 whatever the scan left behind.
        if (!vh::framework::ScanKeywordCount(keyword, code)) code = -1;
        if (!NextLine()) return false;
        // Start values for the fields a short row lacks, as one value is enough. A limit of 0
        // iterations is accepted, a negative one is not.
        StressConvergeRow row{1, 1.0f, 1.0f};
        const int read = ParseStressConverge(Text(), row);
        if (read < 1 || row.maxIterations < 0 ||
            !AllFinite({row.displacementTolerance, row.unbalancedLoadTolerance}))
            return Fail();
        return Take(sink_.Converge(code, row, read));
    }

    bool ReadLoad() {
        if (!NextLine()) return false;
        StressLoadLine line;
        const int read = ParseStressLoadLine(Text(), line);
        if (read < 1 || line.count > kMaxMeshFileRecords || !sink_.LoadLine(line, read)) return Fail();
        // A count below 1 still means one step. With three values on the line each step has its
        // own row: a count of 0 then reads one row, numbered 1. With fewer values no rows follow:
        // a count of 4 gives the sink steps 1 to 4, each with save flag 1.
        const long long count = line.count < 1 ? 1 : line.count;
        for (long long i = 1; i <= count; ++i) {
            std::int32_t save = 1;
            if (read == 3) {
                std::int32_t step = 0;
                if (!NextLine() || ParseStressLoadRow(Text(), step, save) != 2 || step != i) return Fail();
            }
            if (!sink_.LoadStep(i, save)) return Fail();
        }
        return true;
    }

    bool ReadTime(const char* keyword) {
        StressTimeLine line;
        // The time settings stand on the keyword line itself, and only the steps have rows of
        // their own. A count of 0 is allowed and reads none.
        if (ParseStressTimeLine(keyword, line) < 1 || !InRange(line.count, 0, kMaxMeshFileRecords) ||
            !AllFinite({line.startTime, line.initialIncrement, line.maxIncrement, line.expansionFactor}) ||
            !sink_.TimeLine(line))
            return Fail();
        for (long long i = 1; i <= line.count; ++i) {
            if (!NextLine()) return false;
            StressTimeRow row;
            row.save = 1;  // a row without its flag is saved
            // Step, increment and elapsed time are required, the save flag is not. Steps must be
            // numbered 1, 2, 3 without gaps.
            if (ParseStressTimeRow(Text(), row) < 3 || row.step != i ||
                !AllFinite({row.increment, row.elapsedTime}))
                return Fail();
            if (!Take(sink_.TimeRow(row))) return false;
        }
        return true;
    }

    bool ReadMaterials(const char* keyword) {
        long long count = 0;
        if (!Count(keyword, kStressMaxByteSlots, count) || !Take(sink_.Materials(count))) return false;
        // The loop runs until the number last read reaches the count, not for count rounds: with a
        // count of 5, materials 1, 3 and 5 end it after three blocks.
        for (long long last = 0; last < count;) {
            if (!NextLine()) return false;
            StressMaterialRow row;
            // The sink sees the head before the next two lines are read, so a refusal names the
            // material's first line.
            if (ParseStressMaterialHead(Text(), row) < kStressLeastMaterialHeadFields ||
                !NextBlock(row.number, count, last) ||
                !AllFinite({row.verticalUnitLoad, row.ko, row.horizontalUnitLoad}) ||
                !sink_.MaterialHead(row))
                return Fail();
            if (!NextLine()) return false;
            if (ParseStressMaterialOddParameters(Text(), row) < kStressLeastOddParameters) return Fail();
            if (!NextLine()) return false;
            if (ParseStressMaterialEvenParameters(Text(), row) < kStressLeastEvenParameters) return Fail();
            // Checked once both parameter lines are in, since each fills only its half of the
            // array.
            for (const float value : row.parameters) {
                if (!std::isfinite(value)) return Fail();
            }
            if (!Take(sink_.Material(row))) return false;
        }
        return true;
    }

    bool ReadFunctions(const char* keyword, int kind) {
        long long count = 0;
        // The base class walks the blocks and calls ReadFunctionHeader for each one.
        return Count(keyword, kStressMaxByteSlots, count) &&
               ReadFunctionBlocks(kind, count, version_ >= kStressDescriptionsSince);
    }

    bool ReadFunctionHeader(int kind, long long count, long long& last, long long& points) override {
        StressFunctionHeader header;
        // These values stand when the header leaves the fields out: a boundary function needs
        // three fields, the other kinds two.
        header.fitWeight = 0.0f;
        header.exponent = 1.5f;
        header.cycle = 0;
        if (ParseStressFunctionHeader(Text(), kind, header) < (kind == kBoundaryFunction ? 3 : 2) ||
            !NextBlock(header.number, count, last) || !InRange(header.pointCount, 0, kMaxMeshFileRecords) ||
            !AllFinite({header.fitWeight, header.exponent}) || !sink_.FunctionHeader(kind, header))
            return false;
        // Set only for an accepted header; it tells the caller how many point rows to read.
        points = header.pointCount;
        return true;
    }

    // A node or element row's number; in sequence, a number within the count out of its place is told as
    // such, another one is a row that cannot be read.
    bool RowNumber(long long number, long long i, long long count, long long& last, long long& read,
                   StressReadFailure outOfSequence, bool& skip) override {
        // With a count of 10 and row 4 due, a 5 is told as out of sequence, while a 0 or a 12 is a
        // row that cannot be read.
        return NodeOrElementNumber(number, i, count, rules_.rowsInSequence, last, read,
                                   InRange(number, 1, count) ? outOfSequence : StressReadFailure::CannotRead,
                                   skip);
    }

    bool ReadNodes(const char* keyword) {
        long long count = 0;
        if (!Count(keyword, kMaxMeshFileRecords, count) || !Take(sink_.Nodes(count))) return false;
        // The number of fields must match exactly, so a row written for the other layout is
        // refused instead of being read with its fields shifted.
        const int fields = version_ >= kStressCurrentCodesSince ? 10 : 9;
        long long last = 0, read = 0;
        // i counts the rows and is the number due when rows must be in sequence; last follows the
        // numbers themselves and ends the loop.
        for (long long i = 1; last < count; ++i) {
            if (!NextLine()) return false;
            StressNodeRow row;
            const char* text = Text();
            // The code read by position and whole: a type of letters would drop the node's condition, a
            // function of three digits shift the digits after it into other fields.
            if (ParseStressNode(text, version_, row) != fields || !StressNodeCodeIsWhole(text, version_) ||
                !AllFinite({row.x, row.y, row.xAction, row.yAction}))
                return Fail();
            bool skip = false;
            if (!RowNumber(row.number, i, count, last, read, StressReadFailure::NodesNotInSequence, skip))
                return false;
            // A row passed over must still parse whole, but its condition types are not
            // range-checked and the sink never gets it.
            if (skip) continue;
            if (row.xType < 0 || row.yType < 0 || !InRange(row.fixedRotation, 0, 1)) return Fail();
            if (!Take(sink_.Node(row, text))) return false;
        }
        return true;
    }

    int ReadElementRow(StressElementRow& row) override {
        // Rows of earlier files lack the fill step, the earliest the infinity directions too.
        const int read = ParseStressElement(Text(), row);
        // The field count is returned because the sink needs it to tell which fields an older row
        // lacks; -1 refuses the row.
        return StressElementRowComplete(read, version_) && std::isfinite(row.thickness) ? read : -1;
    }

    bool ReadWaterTables(const char* keyword) {
        long long count = 0;
        if (!Count(keyword, kMaxMeshFileRecords, count) || !Take(sink_.WaterTables(count))) return false;
        long long last = 0, read = 0;
        while (last < count) {
            if (!NextLine()) return false;
            StressWaterTableRow row;
            // The number must fit both the count and the rows read so far, this one included. The
            // sink gets the water table before its segments, so it can prepare for segmentCount of
            // them.
            if (ParseStressWaterTable(Text(), row) != 3 || !NextBlock(row.number, count, last) ||
                !RecordNumberFitsRecordsRead(row.number, ++read) ||
                !InRange(row.segmentCount, 0, kMaxMeshFileRecords) ||
                !std::isfinite(row.maxNegativePressureHead) || !sink_.WaterTable(row))
                return Fail();
            for (long long s = 1; s <= row.segmentCount; ++s) {
                if (!NextLine()) return false;
                StressSegmentRow segment;
                if (ParseStressSegment(Text(), version_, s, segment) != 4 ||
                    !AllFinite({segment.x1, segment.y1, segment.x2, segment.y2}) ||
                    !sink_.WaterTableSegment(s, segment))
                    return Fail();
            }
        }
        return true;
    }

    bool ReadPressures(const char* keyword) {
        long long count = 0;
        if (!Count(keyword, kMaxMeshFileRecords, count) || !Take(sink_.PressureRows(count))) return false;
        // These rows have no number to check, so the count alone bounds them. If it is too large,
        // the next keyword line fails to give nine fields; if too small, Read() finds a row left
        // over.
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            StressPressureRow row;
            if (ParseStressPressure(Text(), row) != 9 || !AllFinite({row.action1, row.action2}))
                return Fail();
            if (!Take(sink_.Pressure(row))) return false;
        }
        return true;
    }

    bool ReadStructural(const char* keyword) {
        long long count = 0;
        if (!Count(keyword, kMaxMeshFileRecords, count) || !Take(sink_.StructuralRows(count))) return false;
        // Bounded by the count alone, as the pressure rows are, with eight fields to a row.
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            StressStructuralRow row;
            if (ParseStressStructural(Text(), row) != 8 || !AllFinite({row.modulus, row.inertia, row.area}))
                return Fail();
            if (!Take(sink_.Structural(row))) return false;
        }
        return true;
    }
};

}  // namespace

StressReadResult ReadStressFunctionBlocks(vh::framework::DataFileLines& lines, StressDataSink& sink, int kind,
                                          long long count, float version) {
    // A named local, because the reader keeps a reference to it while the blocks are read.
    const StressDataReadRules rules;
    return Reader(lines, sink, rules).FunctionSection(kind, count, version);
}

StressReadResult ReadStressData(vh::framework::DataFileLines& lines, StressDataSink& sink,
                                const StressDataReadRules& rules, float& version) {
    Reader reader(lines, sink, rules);
    StressReadResult result = reader.Read();
    // Set after a failed read too. If the read failed before a version was settled, this is the
    // reader's start value, so check the result first.
    version = reader.Version();
    return result;
}

}  // namespace vh::stress
