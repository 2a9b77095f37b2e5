#include "platform/gdi/metafile_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/emf_reader.h"
#include "platform/gdi/metafile_reader.h"
#include "testsupport/little_endian_bytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using vh::test::I16;
using vh::test::I32;
using vh::test::U16;
using vh::test::U32;

// The example area: 100 mm by 70 mm, lying off the page origin.
constexpr vh::MetafileArea kArea{100, 200, 1100, 900};

vh::LogFont Font(int height, int escapement) {
    vh::LogFont font;
    font.height = height;
    font.escapement = escapement;
    font.orientation = escapement;
    font.weight = FW_BOLD;
    font.faceName = "Arial";
    return font;
}

// Something of every kind the drawing makes, with pens, brushes and fonts changing inside and outside a
// clipping, so that the objects' lifetimes around a saved state are exercised.
void DrawSample(vh::DeviceContext& dc) {
    dc.SelectPen(vh::Pen{PS_SOLID, 5, vh::Rgb(200, 0, 0)});
    dc.MoveTo(150, 850);
    dc.LineTo(1050, 250);
    const vh::Point outline[] = {{200, 800}, {400, 800}, {300, 600}, {250, 650}};
    dc.Polyline(outline, 4);
    dc.SetPolyFillMode(WINDING);
    dc.SelectBrush(vh::Brush{BS_HATCHED, vh::Rgb(0, 0, 160), HS_DIAGCROSS, {}});
    dc.Polygon(outline, 3);
    dc.IntersectClipRect(kArea.left + 50, kArea.top - 50, kArea.right - 50, kArea.bottom + 50);
    dc.SelectPen(vh::Pen{PS_DASH, 0, vh::Rgb(0, 128, 0)});
    dc.SelectBrush(vh::Brush{BS_SOLID, vh::Rgb(255, 255, 0), HS_HORIZONTAL, {}});
    dc.Rectangle(500, 700, 700, 500);
    dc.Ellipse(700, 700, 900, 600);
    dc.SelectClipRect(nullptr);
    dc.Arc(300, 500, 500, 300, 500, 400, 300, 400);
    dc.SelectPen(vh::Pen{PS_SOLID, 2, 0});
    dc.Pie(600, 500, 800, 300, 800, 400, 700, 500);
    dc.SetPixel(1000, 800, vh::Rgb(1, 2, 3));
    dc.FillRect(vh::Rect{900, 400, 1000, 300}, vh::Brush{BS_SOLID, vh::Rgb(10, 20, 30), HS_HORIZONTAL, {}});
    dc.SelectFont(Font(-40, 900));
    dc.SetTextColor(vh::Rgb(0, 0, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_CENTER | TA_BASELINE);
    // An e acute, a euro sign and an en dash: placeable metafiles hold them as code page 1252 bytes.
    dc.TextOut(600, 250, "Dam \xC3\xA9 \xE2\x82\xAC \xE2\x80\x93");
}

vh::PixelImage Checker() {
    vh::PixelImage image;
    image.width = 3;
    image.height = 2;
    image.pixels = {vh::Rgb(255, 0, 0), vh::Rgb(0, 255, 0),     vh::Rgb(0, 0, 255),
                    vh::Rgb(0, 0, 0),   vh::Rgb(255, 255, 255), vh::Rgb(9, 8, 7)};
    return image;
}

// A context in the area's units, as the recorder starts, large enough to hold the whole area.
struct ReadingDc : vh::RecordingDc {
    ReadingDc() : vh::RecordingDc(vh::DeviceInfo{2000, 2000, 96, 96}) {
        SetMapMode(MM_LOMETRIC);
        SetWindowOrg(kArea.left, kArea.top);
    }
};

constexpr vh::Rect kTarget{kArea.left, kArea.top, kArea.right, kArea.bottom};

// What a call should look like after the trip through a metafile: a filled rectangle comes back as a
// rectangle drawn without a pen in the fill's brush.
vh::DrawCall AsPlayedBack(vh::DrawCall call) {
    if (call.op == vh::DrawOp::FillRect) {
        call.op = vh::DrawOp::Rectangle;
        call.state.pen = vh::NullPen();
        call.state.brush = call.brush;
    }
    return call;
}

// clipping: whether the reader plays the clipping records.
void ExpectSameCalls(const std::vector<vh::DrawCall>& drawn, const std::vector<vh::DrawCall>& played,
                     bool clipping) {
    ASSERT_EQ(played.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i));
        const vh::DrawCall want = AsPlayedBack(drawn[i]);
        const vh::DrawCall& got = played[i];
        EXPECT_EQ(got.op, want.op);
        EXPECT_EQ(got.points, want.points);
        if (want.op != vh::DrawOp::Line && want.op != vh::DrawOp::Polyline &&
            want.op != vh::DrawOp::Polygon && want.op != vh::DrawOp::Text && want.op != vh::DrawOp::Pixel) {
            EXPECT_EQ(got.rect, want.rect);
        }
        if (want.op != vh::DrawOp::Text && want.op != vh::DrawOp::Pixel && want.op != vh::DrawOp::Image) {
            EXPECT_EQ(got.state.pen, want.state.pen);
        }
        if (want.op == vh::DrawOp::Polygon || want.op == vh::DrawOp::Rectangle ||
            want.op == vh::DrawOp::Ellipse || want.op == vh::DrawOp::Pie) {
            EXPECT_EQ(got.state.brush, want.state.brush);
        }
        if (want.op == vh::DrawOp::Polygon) {
            EXPECT_EQ(got.state.polyFillMode, want.state.polyFillMode);
        }
        if (clipping) {
            EXPECT_EQ(got.state.clipped, want.state.clipped);
            if (want.state.clipped) {
                EXPECT_EQ(got.state.clipRect, want.state.clipRect);
            }
        }
        EXPECT_EQ(got.color, want.color);
        EXPECT_EQ(got.text, want.text);
        if (want.op == vh::DrawOp::Text) {
            EXPECT_EQ(got.state.font, want.state.font);
            EXPECT_EQ(got.state.textColor, want.state.textColor);
            EXPECT_EQ(got.state.bkMode, want.state.bkMode);
            EXPECT_EQ(got.state.textAlign, want.state.textAlign);
        }
        EXPECT_EQ(got.image.pixels, want.image.pixels);
    }
}

TEST(MetafileRecorder, PlaceableFileCarriesTheHeaderBoxUnitsAndChecksum) {
    vh::MetafileRecorder dc(kArea);
    DrawSample(dc);
    const Bytes wmf = dc.PlaceableMetafile();
    ASSERT_GT(wmf.size(), 22u + 18u);
    const unsigned header[] = {0xCDD7, 0x9AC6, 0, 100, 200, 1100, 900, 254, 0, 0, 0x508B};
    for (std::size_t i = 0; i < std::size(header); ++i) EXPECT_EQ(U16(wmf, 2 * i), header[i]) << "word " << i;
    // The metafile's own header: in memory, nine words, version 3, its size in words, the objects it needs
    // at once and its longest record.
    const std::size_t meta = 22;
    EXPECT_EQ(U16(wmf, meta + 0), 1u);
    EXPECT_EQ(U16(wmf, meta + 2), 9u);
    EXPECT_EQ(U16(wmf, meta + 4), 0x300u);
    EXPECT_EQ(U32(wmf, meta + 6) * 2, wmf.size() - meta);
    std::size_t longest = 0;
    std::size_t at = meta + 18;
    unsigned function = 1;
    std::vector<unsigned> functions;
    while (function != 0) {
        ASSERT_LE(at + 6, wmf.size());
        const std::size_t words = U32(wmf, at);
        function = U16(wmf, at + 4);
        functions.push_back(function);
        longest = std::max(longest, words);
        at += 2 * words;
    }
    EXPECT_EQ(at, wmf.size());
    EXPECT_EQ(U32(wmf, meta + 12), longest);
    EXPECT_GE(U16(wmf, meta + 10), 3u);  // pen, brush and font live together
    // The window: origin at the top-left corner, extent upward.
    ASSERT_GE(functions.size(), 2u);
    EXPECT_EQ(functions[0], 0x020Bu);
    EXPECT_EQ(I16(wmf, meta + 18 + 6), 900);
    EXPECT_EQ(I16(wmf, meta + 18 + 8), 100);
    EXPECT_EQ(functions[1], 0x020Cu);
    EXPECT_EQ(I16(wmf, meta + 28 + 6), -700);
    EXPECT_EQ(I16(wmf, meta + 28 + 8), 1000);
}

TEST(MetafileRecorder, EnhancedFileCarriesTheFrameAndItsCounts) {
    vh::MetafileRecorder dc(kArea);
    DrawSample(dc);
    const Bytes emf = dc.EnhancedMetafile();
    ASSERT_GT(emf.size(), 108u);
    EXPECT_EQ(U32(emf, 0), 1u);
    EXPECT_EQ(U32(emf, 4), 108u);
    // Bounds in the reference screen's pixels (96 per inch), frame in 0.01 mm.
    EXPECT_EQ((std::vector<int>{I32(emf, 8), I32(emf, 12), I32(emf, 16), I32(emf, 20)}),
              (std::vector<int>{0, 0, 377, 264}));
    EXPECT_EQ((std::vector<int>{I32(emf, 24), I32(emf, 28), I32(emf, 32), I32(emf, 36)}),
              (std::vector<int>{0, 0, 10000, 7000}));
    EXPECT_EQ(U32(emf, 40), 0x464D4520u);
    EXPECT_EQ(U32(emf, 44), 0x10000u);
    EXPECT_EQ(U32(emf, 48), emf.size());
    // Device 1920 x 1440 pixels, 508 x 381 mm: 96 per inch both ways.
    EXPECT_EQ((std::vector<int>{I32(emf, 72), I32(emf, 76), I32(emf, 80), I32(emf, 84)}),
              (std::vector<int>{1920, 1440, 508, 381}));
    std::uint32_t records = 0;
    std::uint32_t handles = 0;
    std::vector<std::uint32_t> types;
    for (std::size_t at = 0; at < emf.size(); at += U32(emf, at + 4)) {
        ASSERT_EQ(U32(emf, at + 4) % 4, 0u);
        types.push_back(U32(emf, at));
        if (types.back() == 38 || types.back() == 39 || types.back() == 82)
            handles = std::max(handles, U32(emf, at + 8));
        ++records;
    }
    EXPECT_EQ(U32(emf, 52), records);
    EXPECT_EQ(U16(emf, 56), handles + 1);
    EXPECT_EQ(types.back(), 14u);
    // 0.1 mm units with the window origin at the area's top-left corner.
    EXPECT_EQ(types[1], 17u);
    EXPECT_EQ(U32(emf, 108 + 8), static_cast<std::uint32_t>(MM_LOMETRIC));
    EXPECT_EQ(types[2], 10u);
    EXPECT_EQ(I32(emf, 120 + 8), 100);
    EXPECT_EQ(I32(emf, 120 + 12), 900);
}

TEST(MetafileRecorder, BothFilesReadBackIntoTheSameDrawingCalls) {
    vh::MetafileRecorder recorder(kArea);
    DrawSample(recorder);
    recorder.StretchImage(150, 400, 90, -60, Checker());
    ReadingDc drawn;
    DrawSample(drawn);
    drawn.StretchImage(150, 400, 90, -60, Checker());

    std::string fault;
    ReadingDc fromEmf;
    ASSERT_TRUE(vh::PlayEnhancedMetafile(fromEmf, recorder.EnhancedMetafile(), kTarget, fault)) << fault;
    {
        SCOPED_TRACE("enhanced metafile");
        ExpectSameCalls(drawn.Calls(), fromEmf.Calls(), true);
    }
    // The placeable reader leaves bitmaps and clipping out, as it always has on devices other than the
    // screen.
    std::vector<vh::DrawCall> withoutImage = drawn.Calls();
    withoutImage.pop_back();
    ReadingDc fromWmf;
    ASSERT_TRUE(vh::PlayPlaceableMetafile(fromWmf, recorder.PlaceableMetafile(), kTarget, fault)) << fault;
    {
        SCOPED_TRACE("placeable metafile");
        ExpectSameCalls(withoutImage, fromWmf.Calls(), false);
    }
}

// At a high zoom the drawing reaches far past 16 bits: the Windows metafile is scaled about the area so
// that every coordinate fits, the box says so, and the picture keeps its shape; the enhanced metafile
// keeps the full coordinates.
TEST(MetafileRecorder, HighZoomIsScaledToFitSixteenBits) {
    const vh::MetafileArea area{-100000, -50000, 300000, 150000};
    vh::MetafileRecorder dc(area);
    dc.SelectPen(vh::Pen{PS_SOLID, 400, 0});
    dc.MoveTo(area.left, area.bottom);
    dc.LineTo(area.right, area.top);
    const vh::Point triangle[] = {{0, 0}, {200000, 0}, {100000, 120000}};
    dc.Polygon(triangle, 3);
    dc.SelectFont(Font(-4000, 0));
    dc.TextOut(100000, 50000, "centre");

    const Bytes wmf = dc.PlaceableMetafile();
    const int left = I16(wmf, 6), bottom = I16(wmf, 8), right = I16(wmf, 10), top = I16(wmf, 12);
    EXPECT_EQ(U16(wmf, 14), 254u);
    EXPECT_GT(right - left, 30000);  // the range is used, not squeezed
    EXPECT_NEAR(static_cast<double>(right - left) / (top - bottom), 2.0, 0.001);
    unsigned checksum = 0;
    for (std::size_t i = 0; i < 10; ++i) checksum ^= U16(wmf, 2 * i);
    EXPECT_EQ(U16(wmf, 20), checksum);

    const vh::Rect target{area.left, area.top, area.right, area.bottom};
    vh::RecordingDc played(vh::DeviceInfo{20000, 20000, 96, 96});
    played.SetMapMode(MM_LOMETRIC);
    std::string fault;
    ASSERT_TRUE(vh::PlayPlaceableMetafile(played, wmf, target, fault)) << fault;
    ASSERT_EQ(played.Calls().size(), 3u);
    // One 16-bit unit is 400000 / (right - left), about 12.2 units of the drawing.
    const double unit = 400000.0 / (right - left);
    auto near = [&](vh::Point got, vh::Point want) {
        EXPECT_LE(std::abs(got.x - want.x), unit) << got.x << " for " << want.x;
        EXPECT_LE(std::abs(got.y - want.y), unit) << got.y << " for " << want.y;
    };
    near(played.Calls()[0].points[0], vh::Point{area.left, area.bottom});
    near(played.Calls()[0].points[1], vh::Point{area.right, area.top});
    for (int i = 0; i < 3; ++i) near(played.Calls()[1].points[i], triangle[i]);
    near(played.Calls()[2].points[0], vh::Point{100000, 50000});
    EXPECT_NEAR(played.Calls()[2].state.font.height, -4000, unit);

    vh::RecordingDc exact(vh::DeviceInfo{20000, 20000, 96, 96});
    exact.SetMapMode(MM_LOMETRIC);
    ASSERT_TRUE(vh::PlayEnhancedMetafile(exact, dc.EnhancedMetafile(), target, fault)) << fault;
    ASSERT_EQ(exact.Calls().size(), 3u);
    EXPECT_EQ(exact.Calls()[0].points,
              (std::vector<vh::Point>{{area.left, area.bottom}, {area.right, area.top}}));
    EXPECT_EQ(exact.Calls()[1].points, (std::vector<vh::Point>(std::begin(triangle), std::end(triangle))));
}

// The record types of an enhanced metafile, in order.
std::vector<std::uint32_t> RecordTypes(const Bytes& emf) {
    std::vector<std::uint32_t> types;
    for (std::size_t at = 0; at + 8 <= emf.size() && U32(emf, at + 4) > 0; at += U32(emf, at + 4))
        types.push_back(U32(emf, at));
    return types;
}

// A set of polygons sharing a brush goes out as one record, in 16-bit points when they all fit and in
// 32-bit ones otherwise, and comes back from the file as drawn; the placeable metafile holds them one by one.
TEST(MetafileRecorder, PolyPolygonsReadBackAsDrawn) {
    constexpr std::uint32_t kPolygonType = 3, kPolyPolygonType = 8, kPolyPolygon16Type = 91;
    struct Case {
        const char* name;
        vh::MetafileArea area;
        std::vector<vh::Point> points;
        std::uint32_t type;
    };
    const Case cases[] = {
        {"16-bit",
         kArea,
         {{200, 800},
          {400, 800},
          {300, 600},
          {400, 800},
          {600, 800},
          {600, 600},
          {500, 500},
          {300, 300},
          {350, 300},
          {300, 350}},
         kPolyPolygon16Type},
        {"32-bit",
         {-100000, -50000, 300000, 150000},
         {{0, 0},
          {200000, 0},
          {100000, 120000},
          {200000, 0},
          {250000, 0},
          {250000, 100000},
          {220000, 90000},
          {-90000, -40000},
          {-80000, -40000},
          {-90000, -30000}},
         kPolyPolygonType},
    };
    const int counts[] = {3, 4, 3};
    const vh::Brush brush{BS_SOLID, vh::Rgb(30, 140, 200), HS_HORIZONTAL, {}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vh::MetafileRecorder dc(c.area);
        dc.SelectPen(vh::NullPen());
        dc.SelectBrush(brush);
        dc.PolyPolygon(c.points.data(), counts, 3);
        const Bytes emf = dc.EnhancedMetafile();
        const std::vector<std::uint32_t> types = RecordTypes(emf);
        EXPECT_EQ(std::count(types.begin(), types.end(), c.type), 1);
        EXPECT_EQ(std::count(types.begin(), types.end(), kPolygonType), 0);

        const vh::Rect target{c.area.left, c.area.top, c.area.right, c.area.bottom};
        vh::RecordingDc played(vh::DeviceInfo{20000, 20000, 96, 96});
        played.SetMapMode(MM_LOMETRIC);
        std::string fault;
        ASSERT_TRUE(vh::PlayEnhancedMetafile(played, emf, target, fault)) << fault;
        ASSERT_EQ(played.Calls().size(), 1u);
        const vh::DrawCall& got = played.Calls()[0];
        EXPECT_EQ(got.op, vh::DrawOp::PolyPolygon);
        EXPECT_EQ(got.points, c.points);
        EXPECT_EQ(got.counts, (std::vector<int>{3, 4, 3}));
        EXPECT_EQ(got.state.brush, brush);
        EXPECT_EQ(got.state.pen.style, PS_NULL);
        EXPECT_EQ(got.state.polyFillMode, ALTERNATE);
    }
    // The placeable metafile of the 16-bit case: one poly-polygon record of the three.
    vh::MetafileRecorder dc(kArea);
    dc.SelectBrush(brush);
    dc.PolyPolygon(cases[0].points.data(), counts, 3);
    ReadingDc played;
    std::string fault;
    ASSERT_TRUE(vh::PlayPlaceableMetafile(played, dc.PlaceableMetafile(), kTarget, fault)) << fault;
    ASSERT_EQ(played.Calls().size(), 1u);
    const vh::DrawCall& call = played.Calls()[0];
    EXPECT_EQ(call.op, vh::DrawOp::PolyPolygon);
    EXPECT_EQ(call.state.brush, brush);
    EXPECT_EQ(call.counts, (std::vector<int>{3, 4, 3}));
    EXPECT_EQ(call.points, cases[0].points);
}

// A band of a large mesh goes out in records of a bounded size that together draw it all; polygons of
// fewer than two points are left out as Polygon leaves them out.
TEST(MetafileRecorder, LargePolyPolygonsAreSplitIntoBoundedRecords) {
    vh::MetafileRecorder dc(kArea);
    std::vector<vh::Point> points;
    std::vector<int> counts;
    for (int i = 0; i < 70000; ++i) {
        const int x = 100 + i % 1000, y = 200 + i / 1000 * 10;
        points.insert(points.end(), {{x, y}, {x + 1, y}, {x, y + 10}});
        counts.push_back(3);
    }
    points.push_back(vh::Point{5, 5});
    counts.push_back(1);
    dc.PolyPolygon(points.data(), counts.data(), static_cast<int>(counts.size()));
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].counts.size(), 70000u);
    points.pop_back();

    const Bytes emf = dc.EnhancedMetafile();
    std::size_t records = 0;
    for (std::size_t at = 0; at < emf.size(); at += U32(emf, at + 4)) {
        if (U32(emf, at) != 91) continue;
        ++records;
        EXPECT_LE(U32(emf, at + 28), 65536u);  // points in the record
    }
    EXPECT_EQ(records, 4u);
    vh::RecordingDc played(vh::DeviceInfo{2000, 2000, 96, 96});
    played.SetMapMode(MM_LOMETRIC);
    std::string fault;
    ASSERT_TRUE(vh::PlayEnhancedMetafile(played, emf, kTarget, fault)) << fault;
    std::vector<vh::Point> back;
    std::size_t polygons = 0;
    for (const vh::DrawCall& call : played.Calls()) {
        ASSERT_EQ(call.op, vh::DrawOp::PolyPolygon);
        back.insert(back.end(), call.points.begin(), call.points.end());
        polygons += call.counts.size();
    }
    EXPECT_EQ(polygons, 70000u);
    EXPECT_EQ(back, points);

    // The placeable metafile likewise: poly-polygon records of at most 65535 points, read back whole.
    const Bytes wmf = dc.PlaceableMetafile();
    std::size_t wmfRecords = 0;
    for (std::size_t at = 22 + 18; at + 6 <= wmf.size() && U32(wmf, at) >= 3; at += 2 * U32(wmf, at)) {
        if (U16(wmf, at + 4) != 0x0538) continue;
        ++wmfRecords;
        std::size_t total = 0;
        for (unsigned i = 0; i < U16(wmf, at + 6); ++i) total += U16(wmf, at + 8 + 2 * i);
        EXPECT_LE(total, 65535u);
    }
    EXPECT_EQ(wmfRecords, 4u);
    ReadingDc wmfPlayed;
    ASSERT_TRUE(vh::PlayPlaceableMetafile(wmfPlayed, wmf, kTarget, fault)) << fault;
    back.clear();
    polygons = 0;
    for (const vh::DrawCall& call : wmfPlayed.Calls()) {
        ASSERT_EQ(call.op, vh::DrawOp::PolyPolygon);
        back.insert(back.end(), call.points.begin(), call.points.end());
        polygons += call.counts.size();
    }
    EXPECT_EQ(polygons, 70000u);
    EXPECT_EQ(back, points);
}

// Whatever the area, the window the metafile sets is the header's box, and a line across the area comes
// back across it: also when the corners are 16-bit but the width is not.
TEST(MetafileRecorder, TheWindowIsTheBoxForAnyArea) {
    const vh::MetafileArea areas[] = {
        kArea, {-20000, -100, 20000, 100}, {-100000, -50000, 300000, 150000}, {30000, 30000, 32767, 32767}};
    for (const vh::MetafileArea& area : areas) {
        SCOPED_TRACE(std::to_string(area.left) + ", " + std::to_string(area.bottom) + ", " +
                     std::to_string(area.right) + ", " + std::to_string(area.top));
        vh::MetafileRecorder dc(area);
        dc.MoveTo(area.left, area.bottom);
        dc.LineTo(area.right, area.top);
        const Bytes wmf = dc.PlaceableMetafile();
        const int left = I16(wmf, 6), bottom = I16(wmf, 8), right = I16(wmf, 10), top = I16(wmf, 12);
        ASSERT_EQ(U16(wmf, 22 + 18 + 4), 0x020Bu);
        EXPECT_EQ(I16(wmf, 22 + 18 + 6), top);
        EXPECT_EQ(I16(wmf, 22 + 18 + 8), left);
        ASSERT_EQ(U16(wmf, 22 + 28 + 4), 0x020Cu);
        EXPECT_EQ(I16(wmf, 22 + 28 + 6), -(top - bottom));
        EXPECT_EQ(I16(wmf, 22 + 28 + 8), right - left);
        vh::RecordingDc played(vh::DeviceInfo{20000, 20000, 96, 96});
        played.SetMapMode(MM_LOMETRIC);
        std::string fault;
        ASSERT_TRUE(vh::PlayPlaceableMetafile(played, wmf,
                                              vh::Rect{area.left, area.top, area.right, area.bottom}, fault))
            << fault;
        ASSERT_EQ(played.Calls().size(), 1u);
        const double unit = static_cast<double>(area.Width()) / (right - left);
        EXPECT_NEAR(played.Calls()[0].points[0].x, area.left, unit);
        EXPECT_NEAR(played.Calls()[0].points[0].y, area.bottom, unit);
        EXPECT_NEAR(played.Calls()[0].points[1].x, area.right, unit);
        EXPECT_NEAR(played.Calls()[0].points[1].y, area.top, unit);
    }
}

// What reaches far beyond the 16-bit range is cut off there, along its own line, so that the part
// within the picture keeps its direction.
TEST(MetafileRecorder, FarReachingLinesAreCutAlongThemselves) {
    const vh::MetafileArea area{100000, 100000, 101000, 100500};
    vh::MetafileRecorder dc(area);
    const vh::Point line[] = {{100000, 100000}, {5000000, 2550000}};
    dc.Polyline(line, 2);
    const vh::Point far[] = {{-9000000, -9000000}, {-9000100, -9000000}, {-9000000, -9000100}};
    dc.Polygon(far, 3);  // wholly outside: left out
    const Bytes wmf = dc.PlaceableMetafile();
    vh::RecordingDc played(vh::DeviceInfo{20000, 20000, 96, 96});
    played.SetMapMode(MM_LOMETRIC);
    std::string fault;
    ASSERT_TRUE(
        vh::PlayPlaceableMetafile(played, wmf, vh::Rect{area.left, area.top, area.right, area.bottom}, fault))
        << fault;
    ASSERT_EQ(played.Calls().size(), 1u);
    const std::vector<vh::Point>& got = played.Calls()[0].points;
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], line[0]);
    EXPECT_GT(got[1].x, area.right);
    EXPECT_NEAR(static_cast<double>(got[1].y - got[0].y) / (got[1].x - got[0].x), 0.5, 0.001);
}

}  // namespace
