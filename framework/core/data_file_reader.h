#pragma once
// What the data-file readers of the products built on it (the stress and transport files) share: the
// outcome of a read, the sink's word that it told the user why it refused the file, and the steps the
// sections both files write alike are read with. A product's reader derives from DataFileReader and keeps
// its own sections and rules; `Failure` is the product's enum of why a read fails (holding at least None,
// ReadError, CannotRead, ElementsNotInSequence and Told), `Sink` what its programs take of the rows (a
// DataFileSink with Title, Functions, FunctionDescription, FunctionPoint, FunctionEnd, Elements, Element,
// Pole, Colours and Colour).
#include <cmath>
#include <string>

#include "framework/core/data_file_lines.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/mesh_section_rows.h"
#include "framework/core/record_slots.h"
#include "framework/core/row_fields.h"
#include "platform/base/number_parse.h"

namespace vh::framework {

template <typename Failure>
struct DataReadResult {
    Failure failure = Failure::None;
    std::string line;
    bool Ok() const { return failure == Failure::None; }
};

// What a program takes of a data file's rows derives from this: each call gets a row the layout allows,
// false refusing the file at the line being read (after Told() when the sink has told the user why).
class DataFileSink {
  public:
    virtual ~DataFileSink() = default;

    // Called by a sink that has told the user why it refuses the file.
    void Told() { told_ = true; }
    bool WasTold() const { return told_; }

  private:
    bool told_ = false;
};

inline const char* SkipRowBlanks(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    return text;
}

template <typename Failure, typename Sink>
class DataFileReader {
  public:
    virtual ~DataFileReader() = default;

  protected:
    DataFileReader(DataFileLines& lines, Sink& sink) : in_(lines), sink_(sink) {}

    // Whether a failure names the line being read: those of the file as a whole name none.
    virtual bool NamesLine(Failure failure) const = 0;
    // The end of the file where a section needs another line: false, the read's failure set.
    virtual bool EndInsideSection() = 0;
    // A function block's header row, the line being read: its points' count, and the block's number
    // taken by NextBlock. False refuses the row.
    virtual bool ReadFunctionHeader(int kind, long long count, long long& last, long long& points) = 0;
    // An ELEMENT row, the line being read, as the file's version writes it: the count of its fields, or -1
    // for a row the version does not hold whole.
    virtual int ReadElementRow(MeshElementRow& row) = 0;
    // A node or element row's number by the product's rules (NodeOrElementNumber): false, the read's
    // failure set, for a number the rules refuse.
    virtual bool RowNumber(long long number, long long i, long long count, long long& last, long long& read,
                           Failure outOfSequence, bool& skip) = 0;

    DataReadResult<Failure> Failed(Failure failure) {
        result_.failure = failure;
        if (NamesLine(failure)) result_.line = in_.Line();
        return result_;
    }
    // A row refused: as the sink told the user, or at the row's line.
    bool Fail() {
        Failed(sink_.WasTold() ? Failure::Told : rowFailure_);
        return false;
    }
    bool Fail(Failure failure) {
        Failed(failure);
        return false;
    }
    // The sink's word on a row: false refuses the file at the row's line.
    bool Take(bool taken) { return taken || Fail(); }
    // The next line a section needs.
    bool NextLine() {
        const int got = in_.Next();
        if (got < 0) return Fail(Failure::ReadError);
        return got == 1 || EndInsideSection();
    }
    const char* Text() const { return SkipRowBlanks(in_.Line()); }

    // The count of a keyword line, the line holding nothing after it.
    bool Count(const char* keyword, long long most, long long& count) {
        return (ScanKeywordCount(keyword, count) && vh::ScannedFieldsWhole(keyword, "%*s %lld", 1) &&
                InRange(count, 0, most)) ||
               Fail();
    }

    // The number of the next block of a section read up to the block numbered with its count: above the
    // one before, at most the count. A number passed over is noted in blockPassedOver_.
    bool NextBlock(long long number, long long count, long long& last) {
        if (!InRange(number, last + 1, count)) return false;
        if (number != last + 1) blockPassedOver_ = true;
        last = number;
        return true;
    }

    // A node or element row's number: 1, 2, 3 ... in sequence (another number failing as `outOfSequence`),
    // or rising to the count with rows numbered 0 passed over. `skip` is set for such a row.
    bool NodeOrElementNumber(long long number, long long i, long long count, bool inSequence, long long& last,
                             long long& read, Failure outOfSequence, bool& skip) {
        skip = false;
        if (inSequence) {
            if (number == i) {
                last = number;
                return true;
            }
            return Fail(outOfSequence);
        }
        if (number == 0) {
            skip = true;
            return true;
        }
        if (!NextBlock(number, count, last) || !RecordNumberFitsRecordsRead(number, ++read)) return Fail();
        return true;
    }

    // A row of a point, the line being read: "x y", both finite, nothing after them.
    bool PointRow(float& x, float& y) const {
        return WholeRowFields(Text(), "%f %f", ParseMeshRealPair(Text(), x, y)) == 2 && std::isfinite(x) &&
               std::isfinite(y);
    }

    // ELEMENT: each row numbered as RowNumber takes it, its references in their ranges (a material of at
    // most `mostMaterial`).
    bool ReadElements(const char* keyword, long long mostMaterial) {
        long long count = 0;
        if (!Count(keyword, kMaxMeshFileRecords, count) || !Take(sink_.Elements(count))) return false;
        long long last = 0, recordsRead = 0;
        for (long long i = 1; last < count; ++i) {
            if (!NextLine()) return false;
            MeshElementRow row;
            const int read = ReadElementRow(row);
            if (read < 0) return Fail();
            bool skip = false;
            if (!RowNumber(row.number, i, count, last, recordsRead, Failure::ElementsNotInSequence, skip))
                return false;
            if (skip) continue;
            if (!MeshElementRowInRange(row, mostMaterial)) return Fail();
            if (!Take(sink_.Element(row, read))) return false;
        }
        return true;
    }

    bool ReadTitle() {
        std::string lines[4];
        for (std::string& line : lines) {
            if (!NextLine()) return false;
            line = in_.Line();
        }
        return Take(sink_.Title(lines));
    }

    // The blocks of a function section whose keyword line gave `count`: each a header row, from
    // `withDescriptions` on a description line, and its points.
    bool ReadFunctionBlocks(int kind, long long count, bool withDescriptions) {
        if (!Take(sink_.Functions(kind, count))) return false;
        for (long long last = 0; last < count;) {
            long long points = 0;
            if (!NextLine()) return false;
            if (!ReadFunctionHeader(kind, count, last, points)) return Fail();
            if (withDescriptions) {
                if (!NextLine()) return false;
                if (!Take(sink_.FunctionDescription(kind, in_.Line()))) return false;
            }
            for (long long i = 0; i < points; ++i) {
                if (!NextLine()) return false;
                float x = 0, y = 0;
                if (!PointRow(x, y) || !sink_.FunctionPoint(kind, x, y)) return Fail();
            }
            if (!Take(sink_.FunctionEnd(kind))) return false;
        }
        return true;
    }

    // A function section alone, its keyword line read and giving `count` (of at most `most`).
    DataReadResult<Failure> FunctionSection(int kind, long long count, long long most,
                                            bool withDescriptions) {
        if (!InRange(count, 0, most) || !ReadFunctionBlocks(kind, count, withDescriptions)) {
            if (result_.Ok()) Failed(Failure::CannotRead);
        }
        return result_;
    }

    // POLE: its flag, and with a flag of 1 or more its point on the next line.
    bool ReadPole(const char* keyword) {
        long long flag = 0;
        if (!Count(keyword, kMaxMeshFileRecords, flag)) return false;
        float x = 0, y = 0;
        if (flag >= 1) {
            if (!NextLine()) return false;
            if (!PointRow(x, y)) return Fail();
        }
        return Take(sink_.Pole(flag, x, y));
    }

    // MATERIAL COLOUR: the colour of each material, numbered rising to the count.
    bool ReadColours(const char* keyword, long long most) {
        long long count = 0;
        if (!Count(keyword, most, count) || !Take(sink_.Colours(count))) return false;
        for (long long last = 0; last < count;) {
            if (!NextLine()) return false;
            MeshColourRow row;
            if (WholeRowFields(Text(), "%d %d %d %d", ParseMeshColourRow(Text(), row)) != 4 ||
                !NextBlock(row.number, count, last))
                return Fail();
            if (!Take(sink_.Colour(row))) return false;
        }
        return true;
    }

    DataFileLines& in_;
    Sink& sink_;
    DataReadResult<Failure> result_;
    // The failure a row that cannot be read gives.
    Failure rowFailure_ = Failure::CannotRead;
    bool blockPassedOver_ = false;
};

}  // namespace vh::framework
