/*
 * Reads a transport data file line by line and hands the rows that pass its checks to a
 * TransportDataSink. Reader::Read settles the version, matches lines to section keywords and lets
 * ReadSection call the method for that section, which takes a count from the keyword line where
 * there is one, then parses, range-checks and passes on the rows. The version decides which row
 * forms and sections are expected, so it has to be known before the rows that depend on it. The
 * base class DataFileReader holds the lines, the sink and the result, and calls back into Reader
 * through the overrides. The first refusal, by a check or by the sink, ends the read.
 * ReadTransportFunctionBlocks enters at the function blocks alone, with the count and version
 * given by its caller.
 */
#include "transport/files/transport_data_reader.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/mesh_file_rows.h"
#include "framework/core/mesh_section_rows.h"
#include "framework/core/record_slots.h"
#include "framework/core/row_fields.h"
#include "framework/core/text_line_check.h"

namespace vh::transport {

namespace {

using vh::framework::InRange;
using vh::framework::SkipRowBlanks;

// The values read when the row holds them whole and nothing after them, else a refusal. The layout's
// parsers scan the front of a row: the DEFINE program's import of a seepage file reads the other
// product's rows with them.
int Whole(const char* text, const char* format, int read) {
    // Callers write the parser call as the `read` argument, so the row struct is already filled
    // when this check runs. The format has to list the same fields in the same order as that
    // parser, and a struct whose row is refused here must not reach the sink.
    return vh::framework::WholeRowFields(text, format, read);
}

// A node row of `read` values (as the layout's parser counts them) held whole: the values before the
// packed token, the token of the digits its fields took (a digit lost or added would move the fields after
// it), and of a current row the initial value after it, nothing more. A row short of the token's fields
// is left to the reader's count.
int WholeNode(const char* text, bool current, int read) {
    // Words in front of the packed token: the number and four reals in a current row, the number
    // and five reals in an older one.
    const std::size_t before = current ? 5 : 6;
    // The low count goes back unchanged because ReadNodes compares it with its own minimum and
    // refuses the row there.
    if (read < (current ? 8 : kTransportOlderNodeValues)) return read;
    std::vector<std::string> words;
    for (const char* p = text;;) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
        if (*p == '\0') break;
        const char* start = p;
        while (*p != '\0' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') ++p;
        // The row is split by hand because a scan alone hides how long the token is: "%1d%2d"
        // reads both 15 and 105 as 1 and 5.
        words.emplace_back(start, static_cast<std::size_t>(p - start));
    }
    // An earlier writer's "%1d%2d" gave a function below 10 a blank before it.
    if (!current && words.size() == before + 2 && words[before].size() == 1 && words.back().size() == 1) {
        // Joining restores one token for the digit count below: an older row ending in "1 5"
        // becomes "15", which still scans as 1 and 5. Current rows are left alone, since their
        // last word may be the initial value.
        words[before] += words.back();
        words.pop_back();
    }
    // The parser's full count means it also read the word after the token, so a current row then
    // needs 5 + 1 + 1 = 7 words, and 6 otherwise.
    const bool withValue = current && read == kTransportNodeValues;
    if (words.size() != before + 1 + (withValue ? 1 : 0)) return vh::framework::kRowNotWhole;
    std::string front;
    // The leading words are joined again without the token, so that their format can be checked
    // without the packed digits running into it.
    for (std::size_t i = 0; i < before; ++i) front += " " + words[i];
    if (!vh::ScannedFieldsWhole(front.c_str(), current ? "%d %f %f %f %f" : "%d %f %f %f %f %f",
                                static_cast<int>(before)))
        return vh::framework::kRowNotWhole;
    // Only plain digits may count towards the token's length: "-105" has four characters, yet its
    // sign would take the place of a field's digit.
    for (const char c : words[before]) {
        if (c < '0' || c > '9') return vh::framework::kRowNotWhole;
    }
    const std::size_t digits = words[before].size();
    // A current row read as 8 values has a token of four digits, such as 1052, and one read
    // further has five. An older token has two or three digits, as its function may be written
    // with one or two.
    const bool fits = current ? digits == (read == 8 ? 4u : 5u) : digits >= 2 && digits <= 3;
    if (!fits || (withValue && !vh::ScannedFieldsWhole(words.back().c_str(), "%f", 1)))
        return vh::framework::kRowNotWhole;
    // The parser's own count is returned, not the number of words, because the sink is told how
    // many values the row gave.
    return read;
}

// The keyword of an older file's qBOUNDARY section, a whole word.
bool StartsEdgeBoundaries(const char* text) {
    const std::string_view keyword = vh::framework::kEdgeBoundarySection.text;
    const std::string_view line = text;
    // The keyword has to end the line or be followed by a blank or tab, so a longer word that
    // merely begins with it is not taken for the section. The size is tested first, which keeps
    // the index inside the line.
    return line.starts_with(keyword) &&
           (line.size() == keyword.size() || line[keyword.size()] == ' ' || line[keyword.size()] == '\t');
}

// One Reader serves one read: its version, the sections seen and the result build up over the call
// and are not reset. Its overrides supply the transport rows and rules to the section loops of the
// base class.
class Reader : public vh::framework::DataFileReader<TransportReadFailure, TransportDataSink> {
  public:
    Reader(vh::framework::DataFileLines& lines, TransportDataSink& sink, const TransportDataReadRules& rules)
        : DataFileReader(lines, sink), rules_(rules) {}

    TransportReadResult Read() {
        if (rules_.versionFirst) {
            if (!FindVersion()) return result_;
        } else {
            // Sections ahead of FILEINFO are then read in the earliest layout. ReadVersion
            // replaces this value when FILEINFO turns up, and the sections after it follow the new
            // version.
            version_ = kTransportVersionWithoutFileInfo;
        }
        // True from the end of a section until a line that does not look like a row. While it is
        // true, a line that looks like a row is refused: with a NODE count of 10, an eleventh node
        // row stops the read here instead of being passed over.
        bool afterSection = false;
        for (;;) {
            const int got = in_.Next();
            if (got < 0) return Failed(TransportReadFailure::ReadError);
            if (got == 0) break;
            // `text` points into the current line, so the section methods here take what they need
            // from the keyword line before they ask for the next one.
            const char* text = SkipRowBlanks(in_.Line());
            TransportSection section;
            // Tested before the layout's own keywords and not noted in seen_, so an older file's
            // qBOUNDARY section plays no part in the check for complete sections.
            if (!rules_.onlySections && StartsEdgeBoundaries(text)) {
                if (!ReadEdgeBoundaries(text)) return result_;
                afterSection = true;
                continue;
            }
            if (!FindTransportSection(text, section)) {
                // A row after a section's last one is a row the section did not take: a line doubled moved
                // the rest down, or a count is too small. Other lines are passed over where the rules allow.
                if (rules_.onlySections || (afterSection && vh::framework::StartsLikeRow(text)))
                    return Failed(TransportReadFailure::CannotRead);
                // Once another kind of line, such as a heading, has come between, later lines that
                // look like rows are passed over too.
                afterSection = false;
                continue;
            }
            afterSection = true;
            // The sink hears of the section before its rows, and again if the same keyword comes
            // twice, so it can refuse a section it does not want or has already had.
            if (!Take(sink_.Section(section))) return result_;
            seen_.Note(section);
            if (!ReadSection(section, text)) return result_;
            if (rules_.endsAtSection && section == rules_.endAt) {
                // Set only after the whole section has been read, so a failure inside it leaves
                // EndReached() false.
                endReached_ = true;
                break;
            }
        }
        if (rules_.endsAtSection && rules_.endSectionRequired && !endReached_)
            return Failed(TransportReadFailure::EndOfFile);
        // A last row cut inside its line may still scan whole.
        if (!in_.LastLineEnded()) return Failed(TransportReadFailure::CannotRead);
        // A read that was to end at a section but did not meet it skips this check. Without
        // endSectionRequired, such a file is accepted with whatever sections it has.
        if (rules_.sectionsComplete && (!rules_.endsAtSection || endReached_)) {
            for (const auto& s : kTransportLayout.sections) {
                // FILEINFO may be absent, which just means the earliest layout. Sections
                // introduced after the file's version cannot be expected in it.
                if (s.section == TransportSection::FileInfo || version_ < s.keyword.writtenSince) continue;
                // The sections after the one the read ends at are not looked for.
                if (rules_.endsAtSection && static_cast<int>(s.section) > static_cast<int>(rules_.endAt))
                    continue;
                if (!seen_.Saw(s.section)) {
                    // The result is filled by hand because the keyword that was looked for has to
                    // be reported, not the last line read.
                    result_.failure = TransportReadFailure::MissingSection;
                    result_.line = s.keyword.text;
                    return result_;
                }
            }
        }
        return result_;
    }

    float Version() const { return version_; }
    bool EndReached() const { return endReached_; }

    // The blocks of a function section whose keyword line gave `count`, for a file of `version`.
    TransportReadResult FunctionSection(int kind, long long count, float version) {
        // Stored so that Version() and any code reading version_ agree with the blocks about to be
        // read.
        version_ = version;
        // The last argument tells whether the blocks carry description lines. ReadFunctions works
        // it out in the same way, so imported blocks and those of a whole file are read alike.
        return DataFileReader::FunctionSection(kind, count, kTransportMaxByteSlots,
                                               version_ >= kTransportDescriptionsSince);
    }

  private:
    // Held by reference, so the caller's rules have to outlive the Reader.
    const TransportDataReadRules& rules_;
    // Filled by FindVersion and Read as keywords are met, and looked at once the lines are done.
    TransportSectionsSeen seen_;
    // Stands until Read, ReadVersion or FunctionSection sets a version. When FindVersion fails
    // before it has read one, this is the value Version() gives.
    float version_ = kTransportDataFileVersion;
    bool endReached_ = false;

    bool NamesLine(TransportReadFailure failure) const override {
        // These two failures are about the file as a whole, so no single line explains them.
        return failure != TransportReadFailure::OlderVersion && failure != TransportReadFailure::EndOfFile;
    }
    // The end of the file inside a section cuts the section off.
    bool EndInsideSection() override { return Fail(TransportReadFailure::EndOfFile); }

    // FILEINFO, the lines before it passed over, with the version on the next line.
    bool FindVersion() {
        // Other sections ahead of FILEINFO are passed over here as well, with their rows, and do
        // not reach the sink.
        for (;;) {
            const int got = in_.Next();
            if (got < 0) return Fail(TransportReadFailure::ReadError);
            // Bytes that are no text are no data file of any version.
            if (got == 1 && !vh::framework::IsTextLine(in_.Line()))
                return Fail(TransportReadFailure::CannotRead);
            if (got == 0) return Fail(TransportReadFailure::OlderVersion);
            TransportSection section;
            if (FindTransportSection(Text(), section) && section == TransportSection::FileInfo) break;
        }
        if (!NextLine() || !ReadVersion()) return false;
        // The sink has already been given the version by ReadVersion at this point. With a least
        // version of 4, a file of version 3 ends here as OlderVersion, while the default of 0 lets
        // through any version ReadVersion accepts.
        if (version_ < rules_.leastVersion) return Fail(TransportReadFailure::OlderVersion);
        // The main loop starts after this section, so it is noted here.
        seen_.Note(TransportSection::FileInfo);
        return true;
    }

    bool ReadVersion() {
        float version = 0;
        // The first word is skipped and not counted, hence a single value. The negated comparison
        // refuses zero, negative numbers and also NaN, for which `version <= 0.0f` would be false.
        if (Whole(Text(), "%*s %f", ParseTransportFileInfo(Text(), version)) != 1 || !(version > 0.0f))
            return Fail();
        version_ = version;
        return Take(sink_.FileVersion(version));
    }

    bool ReadSection(TransportSection section, const char* keyword) {
        switch (section) {
            case TransportSection::FileInfo:
                // A FILEINFO met in the main loop changes version_ for the sections after it, not
                // for those already read.
                return NextLine() && ReadVersion();
            case TransportSection::Title:
                return ReadTitle();
            case TransportSection::Analysis:
                return ReadAnalysis();
            case TransportSection::Converge:
                return ReadConverge();
            case TransportSection::CTime:
            case TransportSection::Time:
                return ReadTime(section, keyword);
            case TransportSection::Material:
                return ReadMaterials(keyword);
            case TransportSection::DFunction:
                return ReadFunctions(keyword, kTransportDiffusionFunction);
            case TransportSection::SFunction:
                return ReadFunctions(keyword, kTransportAdsorptionFunction);
            case TransportSection::BFunction:
                return ReadFunctions(keyword, kTransportBoundaryFunction);
            case TransportSection::Node:
                return ReadNodes(keyword);
            case TransportSection::Element:
                return ReadElements(keyword, kTransportMaxByteSlots);
            case TransportSection::Pole:
                return ReadPole(keyword);
            case TransportSection::Particle:
                return ReadParticles(keyword);
            case TransportSection::Flux:
                return ReadFlux(keyword);
            case TransportSection::Edge:
                return ReadEdges(keyword);
            case TransportSection::MaterialColour:
                return ReadColours(keyword, kTransportMaxByteSlots);
        }
        // There is no default label, so a compiler can warn about an enumerator without a case. A
        // value outside the enum ends here.
        return Fail();
    }

    bool ReadAnalysis() {
        if (!NextLine()) return false;
        TransportAnalysisRow row;
        // The last three values may be absent, so the count goes to the sink with the row to tell
        // which members were really read.
        const int read = Whole(Text(), "%d %d %f %d %d %d", ParseTransportAnalysis(Text(), row));
        if (read < 3) return Fail();
        return Take(sink_.Analysis(row, read));
    }

    bool ReadConverge() {
        if (!NextLine()) return false;
        TransportConvergeRow row;
        const int read = Whole(Text(), "%d %f", ParseTransportConverge(Text(), row));
        if (read < 1) return Fail();
        return Take(sink_.Converge(row, read));
    }

    bool ReadTime(TransportSection section, const char* keyword) {
        TransportTimeLine line;
        const int read =
            Whole(keyword, "%*s %lld %f %f %f %f %d %d %d", ParseTransportTimeLine(keyword, line));
        // The count is checked before the sink sees the line, so a sink may size its storage by
        // it. Zero is allowed and reads no rows.
        if (read < 1 || !InRange(line.count, 0, kMaxMeshFileRecords) || !sink_.TimeLine(section, line, read))
            return Fail();
        for (long long i = 1; i <= line.count; ++i) {
            if (!NextLine()) return false;
            TransportTimeRow row;
            row.save = 1;  // a row without its flag is saved
            // Rows have to be numbered 1, 2, 3 and so on: with a count of 3, a second row numbered
            // 3 is refused, and so is a repeated 1.
            if (Whole(Text(), "%d %f %f %d", ParseTransportTimeRow(Text(), row)) < 3 || row.step != i)
                return Fail();
            if (!Take(sink_.TimeRow(section, row))) return false;
        }
        return true;
    }

    bool ReadMaterials(const char* keyword) {
        long long count = 0;
        if (!Count(keyword, kTransportMaxByteSlots, count) || !Take(sink_.Materials(count))) return false;
        // The loop follows the row numbers, not the number of rows. NextBlock moves `last` on, and
        // the row numbered `count` ends the loop; a count of 0 reads nothing.
        for (long long last = 0; last < count;) {
            if (!NextLine()) return false;
            TransportMaterialRow row;
            const int read = Whole(Text(), "%d %d %d %f %f %f %f %d", ParseTransportMaterial(Text(), row));
            // The seepage function is checked only when all eight values were read, because a row
            // of seven does not give it. The checks cover the range of function numbers alone, not
            // whether a function of that number is in the file.
            if (read < kTransportMaterialValues - 1 || !NextBlock(row.number, count, last) ||
                !InRange(row.diffusionFunction, 0, kTransportMaxByteSlots) ||
                !InRange(row.adsorptionFunction, 0, kTransportMaxByteSlots) ||
                (read == kTransportMaterialValues &&
                 !InRange(row.seepageFunction, 0, kTransportMaxByteSlots)))
                return Fail();
            if (!Take(sink_.Material(row, read))) return false;
        }
        return true;
    }

    bool ReadFunctions(const char* keyword, int kind) {
        long long count = 0;
        return Count(keyword, kTransportMaxByteSlots, count) &&
               ReadFunctionBlocks(kind, count, version_ >= kTransportDescriptionsSince);
    }

    bool ReadFunctionHeader(int kind, long long count, long long& last, long long& points) override {
        // A boundary function's header has one more whole number before its reals, so both the
        // format and the least count of values (3 against 2) depend on the kind.
        const bool boundary = kind == kTransportBoundaryFunction;
        TransportFunctionHeader header;
        const int read = Whole(Text(), boundary ? "%d %d %d %f %f %d" : "%d %d %f %f",
                               ParseTransportFunctionHeader(Text(), kind, header));
        if (read < (boundary ? 3 : 2) || !NextBlock(header.number, count, last) ||
            !InRange(header.pointCount, 0, kMaxMeshFileRecords) ||
            !sink_.FunctionHeader(kind, header, read, in_.Line()))
            return false;
        // Tells the base class how many point rows to read after this header. It is set only once
        // the header has passed every check and the sink has accepted it.
        points = header.pointCount;
        return true;
    }

    // A node or element row's number, where in sequence another number telling `outOfSequence`.
    bool RowNumber(long long number, long long i, long long count, long long& last, long long& read,
                   TransportReadFailure outOfSequence, bool& skip) override {
        // Nodes and elements share this rule and differ only in the failure reported. `i` matters
        // for rows in sequence, `last` and `read` for rising numbers, and `skip` comes back true
        // for a row to be passed over.
        return NodeOrElementNumber(number, i, count, rules_.rowsInSequence, last, read, outOfSequence, skip);
    }

    bool ReadNodes(const char* keyword) {
        long long count = 0;
        if (!Count(keyword, kMaxMeshFileRecords, count) || !Take(sink_.Nodes(count))) return false;
        // Rows of earlier files end with the boundary type and function, current ones carry the exit
        // review (and the initial condition) after them.
        const int least = version_ >= kTransportCurrentRowsSince ? 8 : kTransportOlderNodeValues;
        long long last = 0, read = 0;
        // `i` counts every row fetched, including those skipped, while the loop ends when `last`
        // reaches the count.
        for (long long i = 1; last < count; ++i) {
            if (!NextLine()) return false;
            TransportNodeRow row;
            const bool current = version_ >= kTransportCurrentRowsSince;
            const int values = WholeNode(Text(), current, ParseTransportNode(Text(), version_, row));
            // A row that is not whole arrives here as kRowNotWhole, so that constant has to stay
            // below both minimums.
            if (values < least) return Fail();
            bool skip = false;
            if (!RowNumber(row.number, i, count, last, read, TransportReadFailure::NodesNotInSequence, skip))
                return false;
            // A skipped row has to be whole, but its types and function are not checked and the
            // sink does not see it.
            if (skip) continue;
            if (!InRange(row.boundaryType, 0, 9) ||
                !InRange(row.boundaryFunction, 0, kTransportLargestPackedFunction) ||
                !InRange(row.exitReview, 0, 9) || !InRange(row.initialType, 0, 9))
                return Fail();
            if (!Take(sink_.Node(row, values))) return false;
        }
        return true;
    }

    int ReadElementRow(TransportElementRow& row) override {
        // Rows of the earliest files lack the infinity directions.
        const int read =
            Whole(Text(), "%d %d %d %d %d %d %d %d %d %d %d %f %d %d %d", ParseTransportElement(Text(), row));
        // A row of 13 values fits neither form and becomes -1, as does any other count.
        return read == 12 || read == 14 ? read : -1;
    }

    bool ReadParticles(const char* keyword) {
        // Fail() called without an argument reports rowFailure_, so both particle layouts can use
        // the common helpers and still give ParticleData. It is put back on success and failure
        // alike, because later sections use the same Reader.
        rowFailure_ = TransportReadFailure::ParticleData;
        const bool read = version_ >= kTransportCurrentRowsSince ? ReadParticleRecords(keyword)
                                                                 : ReadParticleGroups(keyword);
        rowFailure_ = TransportReadFailure::CannotRead;
        return read;
    }

    // One row a particle, matched by its number: a number given twice leaves another particle without one.
    bool ReadParticleRecords(const char* keyword) {
        long long count = 0;
        if (!Count(keyword, kMaxMeshFileRecords, count) || !Take(sink_.Particles(count))) return false;
        // Sized only after Count has limited the count, so a huge number in the file cannot ask
        // for a huge allocation.
        std::vector<bool> placed(static_cast<std::size_t>(count), false);
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            TransportParticleRecordRow row;
            // The number's range has to be tested before `placed` is indexed with it. With a count
            // of 3 and rows numbered 2, 3, 2, the third row finds placed[1] already set and is
            // refused.
            if (Whole(Text(), "%d %f %f %d", ParseTransportParticleRecord(Text(), row)) !=
                    kTransportParticleRecordValues ||
                !InRange(row.number, 1, count) || placed[static_cast<std::size_t>(row.number - 1)] ||
                !InRange(row.element, 0, kMaxMeshFileRecords))
                return Fail();
            placed[static_cast<std::size_t>(row.number - 1)] = true;
            if (!Take(sink_.Particle(row))) return false;
        }
        return true;
    }

    // Groups numbered rising to their count, their particles adding up to the keyword line's count where
    // the line gives one.
    bool ReadParticleGroups(const char* keyword) {
        TransportParticleGroupsLine line;
        const int read = Whole(keyword, "%*s %lld %lld", ParseTransportParticleGroupsLine(keyword, line));
        if (read < 1 || !InRange(line.groupCount, 0, kMaxMeshFileRecords) ||
            (read == 2 && !InRange(line.particleCount, 0, kMaxMeshFileRecords)) ||
            !sink_.ParticleGroups(line))
            return Fail();
        // Particles the groups may still hold. Without a total on the keyword line, the general
        // record limit caps the sum instead.
        long long left = read == 2 ? line.particleCount : kMaxMeshFileRecords;
        for (long long last = 0; last < line.groupCount;) {
            if (!NextLine()) return false;
            TransportParticleGroupRow row;
            // The sink is called last in the condition, so it sees only groups that passed the
            // other tests. Limiting the group's count to `left` keeps `left` from going negative:
            // with a total of 5, groups of 3 and 3 are refused at the second row.
            if (Whole(Text(), "%d %d %lld", ParseTransportParticleGroup(Text(), row)) !=
                    kTransportParticleGroupValues ||
                !NextBlock(row.number, line.groupCount, last) ||
                !InRange(row.element, 0, kMaxMeshFileRecords) || !InRange(row.particleCount, 0, left) ||
                !sink_.ParticleGroup(row))
                return Fail();
            left -= row.particleCount;
            for (long long i = 0; i < row.particleCount; ++i) {
                if (!NextLine()) return false;
                float x = 0, y = 0;
                if (Whole(Text(), "%f %f", ParseTransportParticlePoint(Text(), x, y)) != 2 ||
                    !sink_.ParticlePoint(x, y))
                    return Fail();
            }
        }
        // Groups may also fall short of the total: with 5 announced, groups of 3 and 1 leave 1
        // over and the section is refused.
        return read < 2 || left == 0 || Fail();
    }

    bool ReadFlux(const char* keyword) {
        long long count = 0;
        if (!Count(keyword, kMaxMeshFileRecords, count) || !Take(sink_.FluxSections(count))) return false;
        long long last = 0, read = 0;
        while (last < count) {
            if (!NextLine()) return false;
            std::int32_t number = 0;
            long long segments = 0;
            // `read` goes up only after the number has passed NextBlock, and an earlier failure
            // leaves the method, so it equals the count of section rows met. The number is held
            // against it as well as against `count`.
            if (Whole(Text(), "%d %lld", ParseTransportFluxSection(Text(), number, segments)) != 2 ||
                !NextBlock(number, count, last) ||
                !vh::framework::RecordNumberFitsRecordsRead(number, ++read) ||
                !InRange(segments, 0, kMaxMeshFileRecords) || !sink_.FluxSection(number, segments))
                return Fail();
            for (long long s = 0; s < segments; ++s) {
                if (!NextLine()) return false;
                std::int32_t owner = 0;
                TransportSegmentRow row;
                // Each segment row repeats its section's number.
                if (Whole(Text(), "%d %f %f %f %f", ParseTransportNumberedSegment(Text(), owner, row)) != 5 ||
                    owner != number || !sink_.FluxSegment(row))
                    return Fail();
            }
        }
        return true;
    }

    bool ReadEdges(const char* keyword) {
        long long count = 0;
        if (!Count(keyword, kMaxMeshFileRecords, count) || !Take(sink_.Edges(count))) return false;
        // Edge rows carry no number of their own, so exactly `count` rows are taken in file order.
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            TransportEdgeRow row;
            // The second element may be 0, but the first may not.
            if (Whole(Text(), "%d %d %d %d %f %d %d", ParseTransportEdge(Text(), row)) !=
                    kTransportEdgeValues ||
                !InRange(row.node1, 1, kMaxMeshFileRecords) || !InRange(row.node2, 1, kMaxMeshFileRecords) ||
                !InRange(row.element1, 1, kMaxMeshFileRecords) ||
                !InRange(row.element2, 0, kMaxMeshFileRecords) ||
                !InRange(row.boundaryFunction, 0, kTransportMaxByteSlots) || !InRange(row.hasBoundary, 0, 1))
                return Fail();
            if (!Take(sink_.Edge(row))) return false;
        }
        return true;
    }

    bool ReadEdgeBoundaries(const char* keyword) {
        long long count = 0;
        if (!Count(keyword, kMaxMeshFileRecords, count) || !Take(sink_.EdgeBoundaries(count))) return false;
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            vh::framework::MeshEdgeBoundaryRow row;
            // Parsed in a statement of its own so that row.value is filled before the finite test.
            // The C scanning functions accept words such as "nan" and "inf" as reals, which is
            // what that test keeps out.
            const int read = vh::framework::ParseMeshEdgeBoundaryRow(Text(), row);
            if (Whole(Text(), "%d %d %d %d %f %d %d", read) != 7 || !std::isfinite(row.value) ||
                !InRange(row.node1, 1, kMaxMeshFileRecords) || !InRange(row.node2, 1, kMaxMeshFileRecords) ||
                !InRange(row.element1, 0, kMaxMeshFileRecords) ||
                !InRange(row.element2, 0, kMaxMeshFileRecords) ||
                !InRange(row.boundaryFunction, 0, kTransportMaxByteSlots) ||
                !InRange(row.modifierFunction, 0, kTransportMaxByteSlots))
                return Fail();
            if (!Take(sink_.EdgeBoundary(row))) return false;
        }
        return true;
    }
};

}  // namespace

TransportReadResult ReadTransportFunctionBlocks(vh::framework::DataFileLines& lines, TransportDataSink& sink,
                                                int kind, long long count, float version) {
    // The default rules are enough because this path does not go through Read(). They live until
    // the return expression is done, which the Reader's reference needs.
    const TransportDataReadRules rules;
    return Reader(lines, sink, rules).FunctionSection(kind, count, version);
}

// The version and the end flag are written whatever the result, so a caller can use them to
// explain a failure.
TransportReadResult ReadTransportData(vh::framework::DataFileLines& lines, TransportDataSink& sink,
                                      const TransportDataReadRules& rules, float& version, bool* endReached) {
    Reader reader(lines, sink, rules);
    TransportReadResult result = reader.Read();
    version = reader.Version();
    if (endReached) *endReached = reader.EndReached();
    return result;
}

}  // namespace vh::transport
