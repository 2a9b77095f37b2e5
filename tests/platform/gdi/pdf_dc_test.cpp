#include "platform/gdi/pdf_dc.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "platform/gdi/call_playback.h"
#include "platform/gdi/playing_dc.h"
#include "platform/gdi/recording_dc.h"

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A letter-size page at 300 dots per inch, as the recorded prints have it.
const vh::DeviceInfo kLetterPage{2550, 3300, 300, 300};

vh::LogFont FontOf(int height, const char* face, int escapement = 0) {
    vh::LogFont font;
    font.height = height;
    font.faceName = face;
    font.escapement = escapement;
    return font;
}

// Something of every kind the drawings use, on the context given.
void DrawPdfSample(vh::DeviceContext& dc) {
    dc.SetMapMode(MM_LOMETRIC);  // 0.1 mm, y up
    dc.SetWindowOrg(0, 2000);
    dc.SelectPen(vh::Pen{PS_DASH, 5, vh::Rgb(200, 0, 0)});
    dc.MoveTo(100, 100);
    dc.LineTo(900, 300);
    dc.SelectPen(vh::Pen{PS_SOLID, 0, 0});
    dc.SelectBrush(vh::Brush{BS_HATCHED, vh::Rgb(0, 0, 255), HS_DIAGCROSS, {}});
    dc.Rectangle(100, 1900, 600, 1400);
    dc.SelectBrush(vh::Brush{BS_SOLID, vh::Rgb(0, 160, 0), HS_HORIZONTAL, {}});
    const vh::Point ring[] = {{1000, 1900}, {1800, 1900}, {1800, 1100}, {1000, 1100},
                              {1200, 1700}, {1600, 1700}, {1600, 1300}, {1200, 1300}};
    const int counts[] = {4, 4};
    dc.PolyPolygon(ring, counts, 2);
    dc.IntersectClipRect(100, 1000, 700, 400);
    dc.Ellipse(100, 1000, 700, 400);
    dc.Arc(100, 1000, 700, 400, 700, 700, 400, 1000);
    dc.SelectClipRect(nullptr);
    dc.SelectFont(FontOf(-50, "Arial"));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_CENTER | TA_BASELINE);
    dc.TextOut(1000, 800, "20\u00b0C Caf\u00e9 (x\\y)");
    dc.SelectFont(FontOf(-40, "Courier New", -900));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOut(1900, 1800, "Turned");
    dc.SetBkColor(vh::Rgb(255, 255, 0));
    dc.FillRect(vh::Rect{1000, 300, 1200, 100},
                vh::Brush{BS_PATTERN, 0, HS_HORIZONTAL, {0x80, 0, 0, 0, 0, 0, 0, 0}});
    vh::PixelImage image{2, 1, {vh::Rgb(255, 0, 0), vh::Rgb(0, 0, 255)}};
    dc.StretchImage(100, 300, 200, -100, image);
}

// The number after `key` in the text, from `from` on.
long NumberAfter(const std::string& text, const std::string& key, std::size_t from = 0) {
    const std::size_t at = text.find(key, from);
    return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + key.size(), nullptr, 10);
}

TEST(PdfDc, WritesAFileWhoseTableFindsEachObjectAndItsPages) {
    vh::PdfDc dc(kLetterPage);
    DrawPdfSample(dc);
    dc.NewPage();
    dc.Rectangle(10, 10, 100, 100);
    EXPECT_EQ(dc.PageCount(), 2);
    const std::string pdf = dc.Document();

    ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
    ASSERT_TRUE(pdf.ends_with("%%EOF\n"));
    const long xref = NumberAfter(pdf, "startxref\n", pdf.rfind("startxref"));
    ASSERT_GT(xref, 0);
    ASSERT_EQ(pdf.compare(static_cast<std::size_t>(xref), 5, "xref\n"), 0);
    const long size = NumberAfter(pdf, "/Size ");
    ASSERT_EQ(NumberAfter(pdf, "xref\n0 ", static_cast<std::size_t>(xref)), size);
    // Entries of exactly 20 bytes after the line of the free entry; each offset starts its object.
    std::size_t entry = pdf.find("0000000000 65535 f \n", static_cast<std::size_t>(xref));
    ASSERT_NE(entry, std::string::npos);
    for (long object = 1; object < size; ++object) {
        entry += 20;
        const std::string line = pdf.substr(entry, 20);
        ASSERT_TRUE(line.ends_with(" 00000 n \n")) << line;
        const std::size_t offset = std::stoul(line.substr(0, 10));
        EXPECT_EQ(pdf.compare(offset, std::to_string(object).size() + 7, std::to_string(object) + " 0 obj\n"),
                  0)
            << "object " << object;
    }
    EXPECT_TRUE(Contains(pdf, "/Type /Pages /Kids ["));
    EXPECT_TRUE(Contains(pdf, "/Count 2 >>"));
    EXPECT_TRUE(Contains(pdf, "/MediaBox [0 0 612 792]"));
    // Each stream's length is that of its data.
    const std::regex stream(R"(/Length (\d+) >>\nstream\n)");
    int streams = 0;
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), stream); it != std::sregex_iterator(); ++it) {
        const std::size_t data = static_cast<std::size_t>(it->position() + it->length());
        const std::size_t length = std::stoul((*it)[1]);
        EXPECT_EQ(pdf.compare(data + length, 10, "\nendstream"), 0);
        ++streams;
    }
    EXPECT_GE(streams, 4);  // two pages, the hatch, the picture
    // Nothing that changes from run to run.
    EXPECT_FALSE(Contains(pdf, "/CreationDate"));
    EXPECT_FALSE(Contains(pdf, "/ID"));
    vh::PdfDc again(kLetterPage);
    DrawPdfSample(again);
    again.NewPage();
    again.Rectangle(10, 10, 100, 100);
    EXPECT_EQ(again.Document(), pdf);
}

// Text goes in the WinAnsi bytes of the code page, in the standard face its requested face maps to.
TEST(PdfDc, TextTakesTheCodePageAndAStandardFace) {
    struct Case {
        vh::LogFont font;
        const char* face;
    };
    vh::LogFont bold = FontOf(-20, "Arial");
    bold.weight = FW_BOLD;
    vh::LogFont courierItalic = FontOf(-20, "Courier New");
    courierItalic.italic = 1;
    vh::LogFont fixedPitch = FontOf(-20, "Some Face");
    fixedPitch.pitchAndFamily = 1;
    const Case cases[] = {
        {FontOf(-20, "Arial"), "Helvetica"},
        {bold, "Helvetica-Bold"},
        {courierItalic, "Courier-Oblique"},
        {fixedPitch, "Courier"},
        {FontOf(-20, "Times New Roman"), "Helvetica"},
    };
    for (const Case& c : cases) {
        vh::PdfDc dc(kLetterPage);
        dc.SelectFont(c.font);
        dc.TextOut(10, 10, "20\u00b0C Caf\u00e9 \u20ac (a\\b) \u03b1");
        const std::string pdf = dc.Document();
        EXPECT_TRUE(Contains(pdf, std::string("/BaseFont /") + c.face + " /Encoding /WinAnsiEncoding"))
            << c.face;
        EXPECT_TRUE(Contains(pdf, R"((20\260C Caf\351 \200 \(a\\b\) ?) Tj)")) << pdf;
    }
}

// The reference point moves by the text's width and the cell's ascent along the turned text; y up
// mirrors the turn, so -90 degrees there reads upward as +90 does where y runs down.
TEST(PdfDc, TurnedTextAlignsAlongItsOwnDirection) {
    struct Case {
        int mapMode;
        int escapement;
        unsigned align;
        const char* matrix;  // the text matrix and the start of the baseline, in device pixels
    };
    // 30 pixels em: "Hi" is (722 + 222) / 1000 * 30 = 28.32 wide; the ascent is 0.905 * 30 = 27.15.
    const Case cases[] = {
        {MM_TEXT, 0, TA_LEFT | TA_TOP, "30 0 0 -30 100 227.15 Tm"},
        {MM_TEXT, 0, TA_RIGHT | TA_BASELINE, "30 0 0 -30 71.68 200 Tm"},
        {MM_TEXT, 900, TA_LEFT | TA_BASELINE, "0 -30 -30 0 100 200 Tm"},
        {MM_TEXT, 900, TA_CENTER | TA_TOP, "0 -30 -30 0 127.15 214.16 Tm"},
        {MM_TEXT, 1800, TA_LEFT | TA_BASELINE, "-30 0 0 30 100 200 Tm"},
    };
    for (const Case& c : cases) {
        vh::PdfDc dc(kLetterPage);
        dc.SelectFont(FontOf(-30, "Arial", c.escapement));
        dc.SetTextAlign(c.align);
        dc.TextOut(100, 200, "Hi");
        EXPECT_TRUE(Contains(dc.Document(), c.matrix)) << c.matrix << "\n" << dc.Document();
    }
    vh::PdfDc up(kLetterPage);
    up.SetMapMode(MM_ANISOTROPIC);
    up.SetWindowExt(1, -1);
    up.SetViewportExt(1, 1);
    up.SelectFont(FontOf(-30, "Arial", -900));
    up.SetTextAlign(TA_BASELINE);
    up.TextOut(100, -200, "Hi");
    EXPECT_TRUE(Contains(up.Document(), "0 -30 -30 0 100 200 Tm"));
}

// A ring is one path of two closed parts, so that the alternate mode leaves its hole empty; the winding
// mode fills it where both run the same way.
TEST(PdfDc, APolyPolygonIsOnePathFilledByTheFillMode) {
    for (const int mode : {ALTERNATE, WINDING}) {
        vh::PdfDc dc(kLetterPage);
        dc.SetPolyFillMode(mode);
        dc.SelectBrush(vh::Brush{BS_SOLID, vh::Rgb(0, 255, 0), HS_HORIZONTAL, {}});
        const vh::Point ring[] = {{0, 0}, {90, 0}, {90, 90}, {0, 90}, {30, 30}, {60, 30}, {60, 60}, {30, 60}};
        const int counts[] = {4, 4};
        dc.PolyPolygon(ring, counts, 2);
        EXPECT_TRUE(Contains(dc.Document(),
                             "0 0 m\n90 0 l\n90 90 l\n0 90 l\nh\n30 30 m\n60 30 l\n60 60 l\n30 60 l\nh\n" +
                                 std::string(mode == ALTERNATE ? "B*\n" : "B\n")))
            << dc.Document();
    }
}

TEST(PdfDc, PensBrushesAndClippingBecomeTheirOperators) {
    vh::PdfDc dc(kLetterPage);
    DrawPdfSample(dc);
    const std::string pdf = dc.Document();
    // 5 x 0.1 mm at 300 dpi is 5.91 pixels; the dash in units of that width.
    EXPECT_TRUE(Contains(pdf, "5.91 w [23.62 11.81] 0 d\n")) << pdf;
    EXPECT_TRUE(Contains(pdf, "0 0 0 RG\n1 w [] 0 d\n"));  // the pen of no width: one pixel of the page
    EXPECT_TRUE(Contains(pdf, "/Pattern cs /P1 scn\n"));
    EXPECT_TRUE(Contains(pdf, "-1 7 m 7 -1 l S\n-1 -1 m 7 7 l S\n"));  // both diagonals of the cross
    EXPECT_TRUE(Contains(pdf, "/PatternType 1 /PaintType 1"));
    // The pattern brush's one set bit, top left, in the background colour over the text colour.
    EXPECT_TRUE(Contains(pdf, "0 0 0 rg 0 0 6 6 re f\n1 1 0 rg\n0 5.25 0.75 0.75 re\nf\n"));
    EXPECT_TRUE(Contains(pdf, "/Pattern cs /P2 scn\n"));
    EXPECT_TRUE(Contains(pdf, "q\n118 1181 709 709 re\nW n\n"));  // the clipping rectangle in device pixels
    EXPECT_TRUE(Contains(pdf, "/Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB"));
    EXPECT_TRUE(Contains(pdf, std::string("\xff\x00\x00\x00\x00\xff", 6)));  // its samples as RGB
}

// The colour or pen set for a shape is set again where something came between: a hatch fill, or a
// clipping block, which takes what was set inside it along when it closes.
TEST(PdfDc, AColourOrPenIsSetAgainAfterWhatUndidIt) {
    const vh::Brush red{BS_SOLID, vh::Rgb(255, 0, 0), HS_HORIZONTAL, {}};
    const vh::Point triangle[] = {{0, 0}, {50, 0}, {0, 50}};
    struct Case {
        const char* name;
        void (*between)(vh::DeviceContext&);
        const char* operatorWritten;
        std::size_t times;
    };
    const Case cases[] = {
        {"nothing", [](vh::DeviceContext&) {}, "1 0 0 rg\n", 1},
        {"a hatch fill",
         [](vh::DeviceContext& dc) {
             dc.SelectBrush(vh::Brush{BS_HATCHED, vh::Rgb(0, 0, 255), HS_CROSS, {}});
             dc.Rectangle(0, 0, 10, 10);
         },
         "1 0 0 rg\n", 2},
        {"a clipping", [](vh::DeviceContext& dc) { dc.IntersectClipRect(0, 0, 100, 100); }, "1 0 0 rg\n", 2},
        {"a clipping, for the pen", [](vh::DeviceContext& dc) { dc.IntersectClipRect(0, 0, 100, 100); },
         "0 0 0 RG\n", 2},
    };
    for (const Case& c : cases) {
        vh::PdfDc dc(kLetterPage);
        dc.SelectBrush(red);
        dc.Polygon(triangle, 3);
        c.between(dc);
        dc.SelectBrush(red);
        dc.Polygon(triangle, 3);
        const std::string pdf = dc.Document();
        std::size_t times = 0;
        for (std::size_t at = pdf.find(c.operatorWritten); at != std::string::npos;
             at = pdf.find(c.operatorWritten, at + 1))
            ++times;
        EXPECT_EQ(times, c.times) << c.name << "\n" << pdf;
    }
}

// A page of a large drawing is deflated; a reader inflating it finds every shape drawn on it.
TEST(PdfDc, ALargePageIsWrittenDeflated) {
    vh::PdfDc dc(kLetterPage);
    dc.SelectPen(vh::Pen{PS_NULL, 0, 0});
    dc.SelectBrush(vh::Brush{BS_SOLID, vh::Rgb(0, 128, 255), HS_HORIZONTAL, {}});
    const int shapes = 100000;
    for (int i = 0; i < shapes; ++i) {
        const vh::Point quad[] = {{i % 2000, i / 50}, {i % 2000 + 3, i / 50}, {i % 2000 + 3, i / 50 + 2}};
        dc.Polygon(quad, 3);
    }
    const std::string pdf = dc.Document();
    const std::regex stream(R"(/Filter /FlateDecode /Length (\d+) >>\nstream\n)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(pdf, found, stream));
    const std::size_t data = static_cast<std::size_t>(found.position() + found.length());
    const std::size_t length = std::stoul(found[1]);
    ASSERT_EQ(pdf.compare(data + length, 10, "\nendstream"), 0);
    EXPECT_LT(length, 1u << 20);
    std::string content(8u << 20, '\0');
    uLongf size = content.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(content.data()), &size,
                         reinterpret_cast<const Bytef*>(pdf.data() + data), length),
              Z_OK);
    content.resize(size);
    EXPECT_TRUE(content.starts_with("q ")) << content.substr(0, 80);
    EXPECT_TRUE(content.ends_with("f*\nQ\n"));
    std::size_t filled = 0;
    for (std::size_t at = content.find("h\nf*\n"); at != std::string::npos;
         at = content.find("h\nf*\n", at + 1))
        ++filled;
    EXPECT_EQ(filled, static_cast<std::size_t>(shapes));
    EXPECT_TRUE(content.find("0 0 m\n3 0 l\n3 2 l\nh\nf*\n") != std::string::npos);

    // The page is deflated as it is drawn: making the document ends no stream that drawing goes on with.
    EXPECT_EQ(dc.Document(), pdf);
    const vh::Point more[] = {{7, 7}, {9, 7}, {9, 9}};
    dc.Polygon(more, 3);
    const std::string longer = dc.Document();
    ASSERT_TRUE(std::regex_search(longer, found, stream));
    const std::size_t longerData = static_cast<std::size_t>(found.position() + found.length());
    content.assign(8u << 20, '\0');
    size = content.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(content.data()), &size,
                         reinterpret_cast<const Bytef*>(longer.data() + longerData), std::stoul(found[1])),
              Z_OK);
    content.resize(size);
    EXPECT_TRUE(content.ends_with("f*\n7 7 m\n9 7 l\n9 9 l\nh\nf*\nQ\n"))
        << content.substr(content.size() - 80);
}

// Each large page is deflated while the next is drawn: every page's stream holds its own shapes in order.
TEST(PdfDc, LargePagesOneAfterAnotherKeepTheirOwnDrawing) {
    vh::PdfDc dc(kLetterPage);
    dc.SelectPen(vh::Pen{PS_SOLID, 1, vh::Rgb(0, 0, 0)});
    const int lines = 60000;
    for (int page = 0; page < 3; ++page) {
        if (page > 0) dc.NewPage();
        for (int i = 0; i < lines; ++i) {
            dc.MoveTo(i % 1000, page);
            dc.LineTo(i % 1000 + 1, i / 1000);
        }
    }
    const std::string pdf = dc.Document();
    const std::regex stream(R"(/Filter /FlateDecode /Length (\d+) >>\nstream\n)");
    int page = 0;
    for (auto at = std::sregex_iterator(pdf.begin(), pdf.end(), stream); at != std::sregex_iterator(); ++at) {
        SCOPED_TRACE(page);
        std::string content(16u << 20, '\0');
        uLongf size = content.size();
        const std::size_t data = static_cast<std::size_t>(at->position() + at->length());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(content.data()), &size,
                             reinterpret_cast<const Bytef*>(pdf.data() + data), std::stoul((*at)[1])),
                  Z_OK);
        content.resize(size);
        const std::string first = "0 " + std::to_string(page) + " m\n1 0 l\nS\n";
        const std::string last = "999 " + std::to_string(page) + " m\n1000 59 l\nS\nQ\n";
        // The first line follows the pen set for the page.
        EXPECT_EQ(content.find(first), content.find(" d\n") + 3) << content.substr(0, 200);
        EXPECT_TRUE(content.ends_with(last)) << content.substr(content.size() - 80);
        std::size_t strokes = 0;
        for (std::size_t s = content.find("S\n"); s != std::string::npos; s = content.find("S\n", s + 1))
            ++strokes;
        EXPECT_EQ(strokes, static_cast<std::size_t>(lines));
        ++page;
    }
    EXPECT_EQ(page, 3);
}

// A recording played on the PDF context, or each call played there as it is made, writes what drawing
// there directly writes.
TEST(PdfDc, PlayingARecordingDrawsTheSame) {
    vh::RecordingDc recording(kLetterPage);
    DrawPdfSample(recording);
    vh::PdfDc played(kLetterPage);
    vh::PlayCalls(recording.Calls(), played);
    vh::PdfDc direct(kLetterPage);
    DrawPdfSample(direct);
    EXPECT_EQ(played.Document(), direct.Document());

    vh::PdfDc passedOn(kLetterPage);
    vh::PlayingDc playing(kLetterPage, passedOn);
    DrawPdfSample(playing);
    EXPECT_TRUE(playing.Calls().empty());
    EXPECT_EQ(passedOn.Document(), played.Document());
}

TEST(PdfDc, MeasuresTextWithTheFacesWidths) {
    vh::PdfDc dc(kLetterPage);
    dc.SelectFont(FontOf(-100, "Arial"));
    EXPECT_EQ(dc.GetTextExtent("Hi").cx, 94);  // (722 + 222) / 10
    EXPECT_EQ(dc.GetTextMetrics().ascent, 91);
    dc.SelectFont(FontOf(-100, "Courier New"));
    EXPECT_EQ(dc.GetTextExtent("Hi").cx, 120);
}

}  // namespace
