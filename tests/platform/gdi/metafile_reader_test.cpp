/*
 * Builds small placeable metafiles byte by byte and checks that the reader reports their header,
 * plays their records into a target box and refuses malformed ones. The records are written first,
 * then wrapped in a 22-byte placeable header, an 18-byte metafile header and an end record. The
 * refusal test spoils either the bytes of a good file or a single record, so its fixed offsets
 * depend on this layout.
 */
#include "platform/gdi/metafile_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/gdi/recording_dc.h"
#include "testsupport/little_endian_bytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using vh::test::Put16;
using vh::test::Put32;

// One record: its size in words, its function and its parameter words.
void Record(Bytes& b, int function, std::initializer_list<int> params) {
    // The size counts its own two words and the function word, so a record without parameters is 3
    // words long.
    Put32(b, static_cast<std::uint32_t>(3 + params.size()));
    Put16(b, function);
    for (int p : params) Put16(b, p);
}

// A placeable metafile of box (0, 0, 1000, 500) at 254 units per inch around the records given.
Bytes Placeable(const Bytes& records, int objects = 2) {
    Bytes b;
    Put32(b, 0x9AC6CDD7u);
    Put16(b, 0);
    for (int v : {0, 0, 1000, 500, 254}) Put16(b, v);
    Put32(b, 0);
    Put16(b, 0);  // checksum: not checked by the reader
    Bytes meta;
    Put16(meta, 1);
    Put16(meta, 9);
    Put16(meta, 0x300);
    // The size in words covers this 9-word header, the records and the 3-word end record: the 59
    // words of SomeRecords give 71.
    Put32(meta, static_cast<std::uint32_t>(9 + records.size() / 2 + 3));
    Put16(meta, objects);
    // The longest record's size is left at 0, and the reader must still accept the file.
    Put32(meta, 0);
    Put16(meta, 0);
    meta.insert(meta.end(), records.begin(), records.end());
    Record(meta, 0, {});
    b.insert(b.end(), meta.begin(), meta.end());
    return b;
}

// Window (0, 0) to (1000, 500); a red pen, a line, a triangle, a rectangle and a text.
Bytes SomeRecords() {
    Bytes r;
    Record(r, 0x020B, {0, 0});                           // window origin y, x
    Record(r, 0x020C, {500, 1000});                      // window extent y, x
    // The first object made takes slot 0, which is the index the next record selects.
    Record(r, 0x02FA, {0, 3, 0, 0x00FF, 0});             // pen: solid, width 3, red
    Record(r, 0x012D, {0});                              // select it
    Record(r, 0x0214, {0, 0});                           // move to (0, 0)
    Record(r, 0x0213, {500, 1000});                      // line to (1000, 500)
    // The count comes first, then the points as x, y pairs, unlike the y before x of the records
    // above: (0, 0), (100, 0), (0, 50).
    Record(r, 0x0324, {3, 0, 0, 100, 0, 0, 50});         // triangle
    Record(r, 0x041B, {400, 300, 200, 100});             // rectangle left 100 top 200 right 300 bottom 400
    // The length is in bytes, the characters are packed two to a word with the first in the low
    // byte, and the position follows them.
    Record(r, 0x0521, {2, 'H' | ('i' << 8), 250, 500});  // "Hi" at (500, 250)
    Record(r, 0x0035, {});                               // palette realisation: not played
    return r;
}

TEST(MetafileReader, ReadsThePlaceableHeader) {
    vh::PlaceableMetafileInfo info;
    std::string fault;
    ASSERT_TRUE(vh::ReadPlaceableMetafile(Placeable(SomeRecords()), info, fault)) << fault;
    EXPECT_EQ(info.box, (vh::Rect{0, 0, 1000, 500}));
    EXPECT_EQ(info.unitsPerInch, 254);
}

TEST(MetafileReader, PlaysTheRecordsIntoTheTargetBox) {
    vh::RecordingDc dc;
    dc.SetMapMode(MM_LOMETRIC);
    std::string fault;
    // Half size, y up: the window's top (y 0) lands at 2000, its bottom (y 500) at 1750.
    ASSERT_TRUE(
        vh::PlayPlaceableMetafile(dc, Placeable(SomeRecords()), vh::Rect{100, 2000, 600, 1750}, fault))
        << fault;
    const auto& calls = dc.Calls();
    // Only the line, triangle, rectangle and text draw; the window, pen, select and move records
    // just change state.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, vh::DrawOp::Line);
    EXPECT_EQ(calls[0].points, (std::vector<vh::Point>{{100, 2000}, {600, 1750}}));
    EXPECT_EQ(calls[0].state.pen.color, vh::Rgb(255, 0, 0));
    // The pen keeps its width of 3 although the coordinates are halved.
    EXPECT_EQ(calls[0].state.pen.width, 3);
    EXPECT_EQ(calls[1].op, vh::DrawOp::Polygon);
    EXPECT_EQ(calls[1].points, (std::vector<vh::Point>{{100, 2000}, {150, 2000}, {100, 1975}}));
    EXPECT_EQ(calls[2].op, vh::DrawOp::Rectangle);
    // Each x becomes 100 + x / 2 and each y 2000 - y / 2, so top 200 lands at 1900 and bottom 400
    // at 1800.
    EXPECT_EQ(calls[2].rect, (vh::Rect{150, 1900, 250, 1800}));
    EXPECT_EQ(calls[3].op, vh::DrawOp::Text);
    EXPECT_EQ(calls[3].text, "Hi");
    EXPECT_EQ(calls[3].points, (std::vector<vh::Point>{{350, 1875}}));
    // The context's own state comes back.
    EXPECT_EQ(dc.State().pen, vh::BlackPen());
}

TEST(MetafileReader, RefusesMalformedFilesAndDrawsNothingFromThem) {
    const Bytes good = Placeable(SomeRecords());
    auto with16 = [&](std::size_t at, int value) {
        // Patches a copy, low byte first, so the good file stays intact for the other cases.
        Bytes b = good;
        b[at] = static_cast<std::uint8_t>(value);
        b[at + 1] = static_cast<std::uint8_t>(value >> 8);
        return b;
    };
    Bytes longPolygon;
    // Claims 40 points but holds two.
    Record(longPolygon, 0x0324, {40, 0, 0, 1, 1});
    Bytes longPolyPolygon;
    // Two polygons of 1 and 9 points need ten points; only one follows.
    Record(longPolyPolygon, 0x0538, {2, 1, 9, 0, 0});
    Bytes longText;
    Record(longText, 0x0521, {30, 0x4141, 0, 0});
    Bytes badSelect;
    Record(badSelect, 0x012D, {5});
    // Three objects are made and none deleted, against the two that the header allows by default.
    Bytes tooManyObjects;
    Record(tooManyObjects, 0x02FC, {0, 0, 0, 0});
    Record(tooManyObjects, 0x02FC, {0, 0, 0, 0});
    Record(tooManyObjects, 0x02FC, {0, 0, 0, 0});
    Bytes deletedThenSelected;
    Record(deletedThenSelected, 0x02FC, {0, 0, 0, 0});
    Record(deletedThenSelected, 0x01F0, {0});
    Record(deletedThenSelected, 0x012D, {0});
    Bytes shortRectangle;
    Record(shortRectangle, 0x041B, {1, 2});
    Bytes noEnd = good;
    // These 6 bytes are the 3-word end record.
    noEnd.resize(noEnd.size() - 6);
    Bytes recordPastTheEnd = Placeable(SomeRecords());
    // Turns the size of 5 words into 255, more than the 71 words of the whole metafile.
    recordPastTheEnd[22 + 18] = 0xFF;  // the first record's size
    Bytes sizeBeyondFile = with16(22 + 6, 0x7FFF);
    // Offsets count from the start of the file: 10 is the box's right edge, 14 the units per inch,
    // 22 the start of the metafile header and 24 its size in words.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"no placeable key", with16(0, 0)},
        {"zero units per inch", with16(14, 0)},
        {"empty box", with16(10, 0)},
        {"not a metafile header", with16(22, 7)},
        {"header size not nine words", with16(24, 12)},
        {"metafile size beyond the file", sizeBeyondFile},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 30)},
        {"a record's size beyond the metafile", recordPastTheEnd},
        {"no end record", noEnd},
        {"polygon count beyond its record", Placeable(longPolygon)},
        {"polypolygon count beyond its record", Placeable(longPolyPolygon)},
        {"text length beyond its record", Placeable(longText)},
        {"selecting an object never made", Placeable(badSelect)},
        {"more objects than the header allows", Placeable(tooManyObjects)},
        {"selecting a deleted object", Placeable(deletedThenSelected)},
        {"rectangle short of its corners", Placeable(shortRectangle)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        vh::PlaceableMetafileInfo info;
        std::string fault;
        EXPECT_FALSE(vh::ReadPlaceableMetafile(bytes, info, fault));
        EXPECT_FALSE(fault.empty());
        vh::RecordingDc dc;
        // Cleared so that the next check proves the player sets a message of its own.
        fault.clear();
        EXPECT_FALSE(vh::PlayPlaceableMetafile(dc, bytes, vh::Rect{0, 100, 100, 0}, fault));
        EXPECT_FALSE(fault.empty());
        // A refused file must leave no calls at all, so a fault has to be found before the first
        // record is drawn.
        EXPECT_TRUE(dc.Calls().empty());
    }
}

}  // namespace
