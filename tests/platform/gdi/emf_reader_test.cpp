/*
 * Writes enhanced metafiles record by record and checks that they are read, played into a target
 * box or refused. Emf collects the records, and its Done closes the file and fills in the totals
 * that the header needs. SomeRecords is the well-formed example: one test follows its records to
 * the resulting drawing calls, and the refusal test patches copies of it. Offsets in those patches
 * are counted from the start of the file, where the first record after the header begins at 108.
 */
#include "platform/gdi/emf_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/recording_dc.h"
#include "testsupport/little_endian_bytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using vh::test::Put16;
using vh::test::Put32;

// An enhanced metafile written record by record. The reference device has 10 pixels per millimetre and
// the frame is 100 x 50 mm, so the frame is 1000 x 500 device pixels.
class Emf {
  public:
    // Writes the 108-byte header. The offsets patched later follow from this order: bounds at 8,
    // frame at 24, signature at 40, file size at 48, record count at 52, handle count at 56,
    // device pixels at 72 and millimetres at 80. Handle 0 is reserved, so the default of 4 leaves
    // room for objects 1 to 3.
    explicit Emf(std::uint32_t handles = 4) {
        Put32(b_, 1);
        Put32(b_, 108);
        // Bounds are in device pixels with the last pixel included, hence 999 and 499. The frame
        // is in hundredths of a millimetre, so 10000 is 100 mm.
        for (std::int32_t v : {0, 0, 999, 499, 0, 0, 10000, 5000}) Put32(b_, static_cast<std::uint32_t>(v));
        Put32(b_, 0x464D4520);
        Put32(b_, 0x10000);
        Put32(b_, 0);  // bytes, filled in by Done
        Put32(b_, 0);  // records, filled in by Done
        Put16(b_, handles);
        Put16(b_, 0);
        for (int i = 0; i < 3; ++i) Put32(b_, 0);
        for (std::uint32_t v : {1000u, 1000u, 100u, 100u}) Put32(b_, v);
        for (int i = 0; i < 3; ++i) Put32(b_, 0);
        Put32(b_, 100000);
        Put32(b_, 100000);
        // The header counts as a record itself.
        records_ = 1;
    }
    // A record of 32-bit values.
    Emf& Rec(std::uint32_t type, std::initializer_list<std::int64_t> values) {
        Bytes body;
        // The values are 64-bit so that negative coordinates and unsigned ones such as 0x80000005
        // fit the same list. The cast keeps the low 32 bits.
        for (std::int64_t v : values) Put32(body, static_cast<std::uint32_t>(v));
        return Raw(type, body);
    }
    Emf& Raw(std::uint32_t type, const Bytes& body) {
        Put32(b_, type);
        // The size includes the type and size fields, hence the 8. Nothing is padded here, so a
        // body must already be a multiple of four bytes long to make a valid record.
        Put32(b_, static_cast<std::uint32_t>(8 + body.size()));
        b_.insert(b_.end(), body.begin(), body.end());
        ++records_;
        return *this;
    }
    // Appends the 20-byte end record, then patches the totals into a copy. The end record stays in
    // b_, so a second call would add another one.
    Bytes Done() {
        Rec(14, {0, 16, 20});
        Bytes b = b_;
        Patch(b, 48, static_cast<std::uint32_t>(b.size()));
        Patch(b, 52, records_);
        return b;
    }
    // Overwrites four bytes, low byte first, with no range check: at + 4 must not exceed the size.
    // It is static so that tests can also damage finished files and record bodies.
    static void Patch(Bytes& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }

  private:
    Bytes b_;
    std::uint32_t records_ = 0;
};

// The extended font record: handle, height, escapement, weight and face.
Bytes FontBody(std::uint32_t handle, std::int32_t height, std::int32_t escapement, std::int32_t weight,
               const std::u16string& face) {
    Bytes b;
    // The fourth value after the handle repeats the escapement as the orientation, so text and
    // glyphs turn together.
    for (std::int32_t v : {static_cast<std::int32_t>(handle), height, 0, escapement, escapement, weight})
        Put32(b, static_cast<std::uint32_t>(v));
    for (int i = 0; i < 8; ++i) b.push_back(0);
    // The face takes a fixed 32 UTF-16 units. A shorter name is filled up with zeros.
    for (int i = 0; i < 32; ++i) Put16(b, i < static_cast<int>(face.size()) ? face[i] : 0);
    return b;
}

// A wide text record at (x, y).
Bytes TextBody(std::int32_t x, std::int32_t y, const std::u16string& text) {
    Bytes b;
    for (int i = 0; i < 4; ++i) Put32(b, 0);  // bounds
    Put32(b, 1);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, static_cast<std::uint32_t>(x));
    Put32(b, static_cast<std::uint32_t>(y));
    Put32(b, static_cast<std::uint32_t>(text.size()));
    // The fixed part is 8 bytes of type and size plus 68 bytes of body, so the string starts at
    // 76. The same count puts the number of characters at 44 and the spacing offset at 72, which
    // the refusal test patches.
    Put32(b, 76);  // the string's offset from the record's start
    Put32(b, 0);
    for (int i = 0; i < 4; ++i) Put32(b, 0);
    Put32(b, 0);  // no spacing
    // The text is padded to a multiple of four bytes: "abc" takes 6 bytes and gets 2 more, which
    // makes a record of 84.
    for (char16_t c : text) Put16(b, c);
    while (b.size() % 4 != 0) b.push_back(0);
    return b;
}

// Logical units of 2000 x 1000 over the frame: a dashed red pen, a line, a triangle without fill, a
// hatched rectangle and a turned bold text.
Bytes SomeRecords() {
    // Objects are created under handles 1 to 3 and take effect only once record 37 selects them.
    // Handles with the high bit set name stock objects and need no creating. Colours hold red in
    // the lowest byte, so 0x0000FF is red and 0xFF0000 blue.
    Emf emf;
    emf.Rec(17, {MM_ANISOTROPIC})
        .Rec(9, {2000, 1000})  // window extent
        .Rec(11, {1000, 500})  // viewport extent
        .Rec(38, {1, PS_DASH, 8, 0, 0x0000FF})
        .Rec(37, {1})
        .Rec(37, {0x80000005})  // the stock hollow brush
        .Rec(27, {0, 0})
        .Rec(54, {2000, 1000});
    Bytes polygon16;
    // The bounds and the point count stay 32 bits wide in this record. Only the coordinates are
    // 16-bit.
    for (int i = 0; i < 4; ++i) Put32(polygon16, 0);
    Put32(polygon16, 3);
    for (int v : {0, 0, 400, 0, 0, 200}) Put16(polygon16, static_cast<std::uint32_t>(v));
    emf.Raw(86, polygon16)
        .Rec(39, {2, BS_HATCHED, 0x00FF00, HS_CROSS})
        .Rec(37, {2})
        .Rec(43, {400, 200, 1200, 600})
        .Raw(82, FontBody(3, -80, 900, FW_BOLD, u"Arial"))
        .Rec(37, {3})
        .Rec(24, {0xFF0000})
        .Rec(18, {TRANSPARENT})
        .Raw(84, TextBody(800, 400, u"H\u00e9"))
        .Rec(52, {});  // palette realisation: not played
    return emf.Done();
}

TEST(EmfReader, ReadsTheHeader) {
    vh::EnhancedMetafileInfo info;
    std::string fault;
    ASSERT_TRUE(vh::ReadEnhancedMetafile(SomeRecords(), info, fault)) << fault;
    EXPECT_EQ(info.frame, (vh::Rect{0, 0, 10000, 5000}));
    EXPECT_EQ(info.bounds, (vh::Rect{0, 0, 999, 499}));
    EXPECT_EQ(info.device, (vh::Size{1000, 1000}));
    EXPECT_EQ(info.millimeters, (vh::Size{100, 100}));
}

TEST(EmfReader, PlaysTheRecordsIntoTheTargetBox) {
    vh::RecordingDc dc;
    dc.SetMapMode(MM_LOMETRIC);
    // A copy, taken after the mapping mode is set, so the comparison at the end covers that mode
    // too.
    const vh::DcState before = dc.State();
    std::string fault;
    // Half the frame's 1000 x 500 pixels, y up: logical (x, y) lands at (100 + x / 4, 2000 - y / 4).
    ASSERT_TRUE(vh::PlayEnhancedMetafile(dc, SomeRecords(), vh::Rect{100, 2000, 600, 1750}, fault)) << fault;
    const auto& calls = dc.Calls();
    // Moving the position, selecting objects and realising the palette add no calls, which leaves
    // the line, the polygon, the rectangle and the text.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, vh::DrawOp::Line);
    EXPECT_EQ(calls[0].points, (std::vector<vh::Point>{{100, 2000}, {600, 1750}}));
    // The pen width is scaled like the coordinates: 8 / 4 = 2.
    EXPECT_EQ(calls[0].state.pen, (vh::Pen{PS_DASH, 2, vh::Rgb(255, 0, 0)}));
    EXPECT_EQ(calls[1].op, vh::DrawOp::Polygon);
    EXPECT_EQ(calls[1].points, (std::vector<vh::Point>{{100, 2000}, {200, 2000}, {100, 1950}}));
    EXPECT_EQ(calls[1].state.brush.style, BS_NULL);
    EXPECT_EQ(calls[2].op, vh::DrawOp::Rectangle);
    // 400 and 1200 become 100 + 100 and 100 + 300, while 200 and 600 become 2000 - 50 and 2000 -
    // 150.
    EXPECT_EQ(calls[2].rect, (vh::Rect{200, 1950, 400, 1850}));
    EXPECT_EQ(calls[2].state.brush, (vh::Brush{BS_HATCHED, vh::Rgb(0, 255, 0), HS_CROSS, {}}));
    EXPECT_EQ(calls[3].op, vh::DrawOp::Text);
    // The record's UTF-16 text comes out as UTF-8, where the one unit 0x00E9 takes two bytes.
    EXPECT_EQ(calls[3].text, "H\xC3\xA9");
    EXPECT_EQ(calls[3].points, (std::vector<vh::Point>{{300, 1900}}));
    // -80 / 4. The negative sign survives the flipped y axis, as it tells how the height is
    // measured and not a direction.
    EXPECT_EQ(calls[3].state.font.height, -20);
    EXPECT_EQ(calls[3].state.font.weight, FW_BOLD);
    EXPECT_EQ(calls[3].state.font.faceName, "Arial");
    // Upward on the page the metafile's y runs the other way: the same turn as seen takes the other sign.
    EXPECT_EQ(calls[3].state.font.escapement, -900);
    EXPECT_EQ(calls[3].state.textColor, vh::Rgb(0, 0, 255));
    EXPECT_EQ(calls[3].state.bkMode, TRANSPARENT);
    // The context's own state comes back.
    EXPECT_EQ(dc.State().pen, before.pen);
    EXPECT_EQ(dc.State().brush, before.brush);
    EXPECT_EQ(dc.State().font, before.font);
    EXPECT_EQ(dc.State().mapping, before.mapping);
}

// Coordinates, extents and font sizes at the ends of their range play without overflowing anything, and
// what they draw is written again as metafiles the readers take.
TEST(EmfReader, ExtremeCoordinatesAndSizesStayInRange) {
    constexpr std::int64_t kLow = -2147483647 - 1;
    constexpr std::int64_t kHigh = 2147483647;
    Bytes image;
    // The 18 values take 72 bytes, which with the 8 of type and size puts the bitmap header at 80
    // and, after its 40 bytes, the bits at 120. The destination starts at the lowest coordinate
    // and has the largest extents.
    for (std::int64_t v : std::initializer_list<std::int64_t>{0, 0, 0, 0, kLow, kLow, 0, 0, 1, 1, 80, 40, 120,
                                                              4, 0, 0x00CC0020, kHigh, kHigh})
        Put32(image, static_cast<std::uint32_t>(v));
    for (std::uint32_t v : {40u, 1u, 1u}) Put32(image, v);
    Put16(image, 1);
    Put16(image, 24);
    // 12 bytes of sizes and 4 of planes and depth are written, so 24 more complete the 40-byte
    // header.
    image.resize(image.size() + 24, 0);
    // One 24-bit pixel takes 3 bytes, and the fourth pads the row.
    for (int i = 0; i < 4; ++i) image.push_back(0x40);
    // From kLow to kHigh is 2^32 - 1 units, more than a signed 32-bit difference can hold, so the
    // reader has to calculate in a wider type.
    const Bytes emf = Emf()
                          .Rec(27, {kLow, kLow})
                          .Rec(54, {kHigh, kHigh})
                          .Rec(43, {kLow, kLow, kHigh, kHigh})
                          .Raw(81, image)
                          .Raw(82, FontBody(1, -2147483647, 0, FW_NORMAL, u"Arial"))
                          .Rec(37, {1})
                          .Raw(84, TextBody(kHigh, kLow, u"far"))
                          .Done();
    vh::MetafileRecorder dc(vh::MetafileArea{0, 0, 1000, 500});
    std::string fault;
    ASSERT_TRUE(vh::PlayEnhancedMetafile(dc, emf, vh::Rect{0, 500, 1000, 0}, fault)) << fault;
    ASSERT_EQ(dc.Calls().size(), 4u);
    EXPECT_EQ(dc.Calls()[2].op, vh::DrawOp::Image);
    EXPECT_GT(dc.Calls()[2].rect.Width(), 0);
    // Still negative after scaling: a wrapped value could turn positive, and one rounded to 0
    // would ask for the default height.
    EXPECT_LT(dc.Calls()[3].state.font.height, 0);
    vh::EnhancedMetafileInfo info;
    EXPECT_TRUE(vh::ReadEnhancedMetafile(dc.EnhancedMetafile(), info, fault)) << fault;
}

TEST(EmfReader, RefusesMalformedFilesAndDrawsNothingFromThem) {
    const Bytes good = SomeRecords();
    auto with32 = [&](std::size_t at, std::uint32_t value) {
        Bytes b = good;
        Emf::Patch(b, at, value);
        return b;
    };
    // A line is put before the bad record, so a player that drew while still checking would leave
    // a call behind.
    auto withRecord = [](std::uint32_t type, std::initializer_list<std::int64_t> values,
                         std::uint32_t handles = 4) {
        Emf emf(handles);
        emf.Rec(27, {0, 0}).Rec(54, {10, 10});  // something it would draw
        emf.Rec(type, values);
        return emf.Done();
    };
    Bytes recordPastTheEnd = good;
    Emf::Patch(recordPastTheEnd, 108 + 4, 0x1000);  // the first record's size
    Bytes oddRecordSize = good;
    Emf::Patch(oddRecordSize, 108 + 4, 10);
    Bytes noEnd = good;
    // The end record is 20 bytes. The size in the header is lowered to match, so the file does not
    // also claim bytes it lacks.
    noEnd.resize(noEnd.size() - 20);
    Emf::Patch(noEnd, 48, static_cast<std::uint32_t>(noEnd.size()));
    Bytes textPastItsRecord = Emf().Raw(84, TextBody(0, 0, u"abc")).Done();
    Emf::Patch(textPastItsRecord, 108 + 44, 500);  // characters
    Bytes spacingPastItsRecord = Emf().Raw(84, TextBody(0, 0, u"abc")).Done();
    // Three characters need 12 bytes of spacing from 76 to 88, but the record ends at 84.
    Emf::Patch(spacingPastItsRecord, 108 + 72, 76);  // spacing array where the text is, 12 bytes short
    Bytes bitmapPastItsRecord;
    {
        Bytes body(72, 0);
        // Patch positions count from the body, while the offsets stored there count from the
        // record's start, 8 bytes earlier. The header would run from 72 to 112.
        Emf::Patch(body, 40, 72);  // the bitmap header's offset
        Emf::Patch(body, 44, 40);  // and size: past the record's 80 bytes
        bitmapPastItsRecord = Emf().Raw(81, body).Done();
    }
    Bytes bitmapLyingAboutItsSize;
    {
        Bytes body(72, 0);
        Emf::Patch(body, 40, 80);  // header at 80 (from the record's start), 40 bytes
        Emf::Patch(body, 44, 40);
        Emf::Patch(body, 48, 120);  // 4 bytes of bits
        Emf::Patch(body, 52, 4);
        Bytes info;
        for (std::uint32_t v : {40u, 100u, 100u}) Put32(info, v);  // 100 x 100 pixels ...
        Put16(info, 1);
        Put16(info, 24);  // ... at 24 bits need 30000 bytes
        info.resize(40, 0);
        body.insert(body.end(), info.begin(), info.end());
        for (int i = 0; i < 4; ++i) body.push_back(0);
        bitmapLyingAboutItsSize = Emf().Raw(81, body).Done();
    }
    Bytes polyPolygonCountsTooMany;
    {
        Bytes body;
        for (int i = 0; i < 4; ++i) Put32(body, 0);
        Put32(body, 2);  // two polygons
        Put32(body, 3);  // three points in all ...
        Put32(body, 3);
        Put32(body, 5);  // ... but they count eight
        for (int i = 0; i < 6; ++i) Put32(body, 0);
        polyPolygonCountsTooMany = Emf().Raw(8, body).Done();
    }
    Bytes deepSaves;
    {
        Emf emf;
        // Each record saves the state and none restores it, so the depth grows to 5000.
        for (int i = 0; i < 5000; ++i) emf.Rec(33, {});
        deepSaves = emf.Done();
    }
    // Two polypolygon cases aim at 32-bit arithmetic: the counts 0xFFFFFFFF and 3 add up to 2 when
    // the sum wraps, which would pass as no more than the 3 points stated. The transform case
    // holds 0x7FC00000, a floating-point NaN, which an ordinary range comparison may let through.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"no header record", with32(0, 2)},
        {"no signature", with32(40, 0)},
        {"header size beyond the file", with32(4, 0x100000)},
        {"header size not a multiple of four", with32(4, 110)},
        {"metafile size beyond the file", with32(48, static_cast<std::uint32_t>(good.size() + 4))},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 60)},
        {"reference device of no pixels", with32(72, 0)},
        {"reference device of no millimetres", with32(84, 0)},
        {"empty frame", with32(24 + 8, 0)},
        {"no object table", with32(56, 0)},
        {"a record's size beyond the metafile", recordPastTheEnd},
        {"a record's size not a multiple of four", oddRecordSize},
        {"no end record", noEnd},
        {"polygon count beyond its record", withRecord(3, {0, 0, 0, 0, 40, 1, 1})},
        {"16-bit polyline count beyond its record", withRecord(87, {0, 0, 0, 0, 3, 0})},
        {"polypolygon counts beyond its points", polyPolygonCountsTooMany},
        {"polypolygon of more polygons than it holds", withRecord(8, {0, 0, 0, 0, 0x40000000, 1})},
        {"16-bit polypolygon points beyond its record", withRecord(91, {0, 0, 0, 0, 1, 4, 4, 0})},
        {"polypolygon total beyond its record", withRecord(8, {0, 0, 0, 0, 1, 0xFFFFFFFF, 3})},
        {"polypolygon count near the 32-bit limit",
         withRecord(91, {0, 0, 0, 0, 2, 3, 0xFFFFFFFF, 3, 0, 0, 0, 0, 0, 0})},
        {"text length beyond its record", textPastItsRecord},
        {"text spacing beyond its record", spacingPastItsRecord},
        {"bitmap beyond its record", bitmapPastItsRecord},
        {"bitmap shorter than its header says", bitmapLyingAboutItsSize},
        {"selecting an object never made", withRecord(37, {3})},
        {"selecting past the object table", withRecord(37, {9})},
        {"creating an object past the table", withRecord(38, {4, 0, 1, 0, 0})},
        {"creating an object at the reserved index", withRecord(39, {0, 0, 0, 0})},
        {"deleting past the object table", withRecord(40, {70000})},
        {"rectangle short of its corners", withRecord(43, {1, 2})},
        {"pen short of its colour", withRecord(38, {1, 0, 1})},
        {"font short of its face", withRecord(82, {1, -12, 0, 0, 0, 400})},
        {"transform that is no number", withRecord(35, {0x7FC00000, 0, 0, 0x3F800000, 0, 0})},
        {"a second header", withRecord(1, {0, 0, 0, 0, 0, 0, 0, 0, 0x464D4520})},
        {"state saved past all reason", deepSaves},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        vh::EnhancedMetafileInfo info;
        std::string fault;
        EXPECT_FALSE(vh::ReadEnhancedMetafile(bytes, info, fault));
        EXPECT_FALSE(fault.empty());
        vh::RecordingDc dc;
        // Cleared so that the check below sees a message from playing and not the one left by
        // reading.
        fault.clear();
        EXPECT_FALSE(vh::PlayEnhancedMetafile(dc, bytes, vh::Rect{0, 100, 100, 0}, fault));
        EXPECT_FALSE(fault.empty());
        // Faults late in a file count as well, so the records have to be checked to the end before
        // the first one is drawn.
        EXPECT_TRUE(dc.Calls().empty());
    }
}

}  // namespace
