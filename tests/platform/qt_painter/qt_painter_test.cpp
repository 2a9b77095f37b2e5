#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>

#include "platform/gdi/font_service.h"
#include "platform/qt/backing_image.h"
#include "platform/qt/painter/install_painter.h"
#include "platform/qt/painter/qt_painter_dc.h"
#include "platform/qt/qt_backend.h"
#include "platform/ui/backend.h"
#include "platform/ui/window.h"
#include "tests/platform/qt_painter/offscreen_application.h"

namespace {

class QtPainter : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { qt_painter_test::EnsureOffscreenApplication(); }

    QtPainter() : image(400, 300, QImage::Format_RGB32) { image.fill(Qt::white); }

    // The view's preparation: 0.1 mm units, y up, the window's top at logical y = top.
    static void Prepare(vh::DeviceContext& dc, int top) {
        dc.SetMapMode(MM_LOMETRIC);
        dc.SetWindowOrg(0, top);
    }

    QRgb At(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }

    QImage image;
};

TEST_F(QtPainter, FilledRectangleLandsWhereTheMappingSays) {
    vh::QtPainterDc dc(image);
    Prepare(dc, 0);
    dc.SelectPen(vh::NullPen());
    dc.SelectBrush(vh::Brush{BS_SOLID, 0x020000FF, 0, {}});  // palette-relative red
    dc.Rectangle(254, -254, 508, -508);                      // one inch square, one inch in
    EXPECT_EQ(At(100, 100), 0xFF0000u);
    EXPECT_EQ(At(96, 96), 0xFF0000u);
    EXPECT_EQ(At(95, 100), 0xFFFFFFu);
    EXPECT_EQ(At(192, 100), 0xFFFFFFu);  // the right edge is outside
}

TEST_F(QtPainter, InvertedFeedbackDrawnTwiceLeavesNoTrace) {
    vh::QtPainterDc paint(image);
    Prepare(paint, 0);
    paint.SelectBrush(vh::Brush{BS_SOLID, vh::Rgb(0, 128, 0), 0, {}});
    paint.Rectangle(0, 0, 500, -500);
    QImage before = image.copy();

    // a fresh context outside the paint, as the rubber band uses
    vh::QtPainterDc feedback(image);
    Prepare(feedback, 0);
    feedback.SetROP2(R2_NOT);
    feedback.SelectPen(vh::Pen{PS_DOT, 0, 0});
    vh::Point band[] = {{20, -20}, {700, -20}, {700, -400}, {20, -400}, {20, -20}};
    feedback.Polyline(band, 5);
    EXPECT_NE(image, before);
    EXPECT_EQ(At(100, 8), 0xFF7FFFu);  // dark green inverted
    feedback.Polyline(band, 5);
    EXPECT_EQ(image, before);

    feedback.DrawFocusRect(vh::Rect{30, -30, 600, -300});
    EXPECT_NE(image, before);
    feedback.DrawFocusRect(vh::Rect{30, -30, 600, -300});
    EXPECT_EQ(image, before);
}

TEST_F(QtPainter, ArcRunsCounterClockwiseOnTheScreen) {
    vh::QtPainterDc dc(image);
    Prepare(dc, 0);
    dc.SelectPen(vh::Pen{PS_SOLID, 8, 0});  // 3 pixels wide
    // centre (200, 150) pixels = (529, -397) logical, radius 50 pixels = 132 logical;
    // from the right (0 degrees) to the top (90 degrees)
    dc.Arc(397, -265, 661, -529, 661, -397, 529, -265);
    EXPECT_EQ(At(235, 115), 0x000000u);  // 45 degrees, up and right
    EXPECT_EQ(At(165, 185), 0xFFFFFFu);  // 225 degrees is not on it
    EXPECT_EQ(At(235, 185), 0xFFFFFFu);  // 315 degrees is not on it
}

TEST_F(QtPainter, ClippingAndPixels) {
    vh::QtPainterDc dc(image);
    dc.IntersectClipRect(0, 0, 50, 50);
    dc.SelectPen(vh::NullPen());
    dc.SelectBrush(vh::BlackBrush());
    dc.Rectangle(0, 0, 100, 100);
    dc.SetPixel(60, 60, vh::Rgb(255, 0, 0));
    EXPECT_EQ(At(49, 49), 0x000000u);
    EXPECT_EQ(At(50, 20), 0xFFFFFFu);
    EXPECT_EQ(At(60, 60), 0xFFFFFFu);
    dc.SelectClipRect(nullptr);
    dc.SetPixel(60, 60, vh::Rgb(255, 0, 0));
    dc.SetPixel(-5, 500, vh::Rgb(255, 0, 0));  // outside the image: ignored
    EXPECT_EQ(At(60, 60), 0xFF0000u);
}

TEST_F(QtPainter, VerticalTextRunsDownTheScreen) {
    vh::QtPainterDc dc(image);
    vh::LogFont font;
    font.faceName = "Arial";
    font.height = -20;  // pixels: the context maps one to one
    font.escapement = font.orientation = -900;
    dc.SelectFont(font);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(200, 20, "HHHHHH");
    auto darkIn = [&](int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += At(x, y) != 0xFFFFFFu ? 1 : 0;
        return n;
    };
    EXPECT_GT(darkIn(170, 60, 200, 100), 20);  // below the start, left of it (the tops face right)
    EXPECT_EQ(darkIn(0, 0, 400, 15), 0);       // nothing above the start
    EXPECT_EQ(darkIn(205, 0, 400, 300), 0);    // nothing right of it
}

// In 0.1 mm units, where y grows upward, the turn shows mirrored: -900 reads upward with the tops of the
// characters to the left, so that a bottom-aligned vertical line lies left of its start and above it.
TEST_F(QtPainter, VerticalTextInPageUnitsReadsUpward) {
    vh::QtPainterDc dc(image);
    Prepare(dc, 0);
    vh::LogFont font;
    font.faceName = "Arial";
    font.height = -50;  // 19 pixels
    font.escapement = font.orientation = -900;
    dc.SelectFont(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_BOTTOM | TA_LEFT);
    dc.TextOut(529, -529, "HHHHHH");  // pixel (200, 200)
    auto darkIn = [&](int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += At(x, y) != 0xFFFFFFu ? 1 : 0;
        return n;
    };
    EXPECT_GT(darkIn(178, 120, 200, 198), 20);  // above the start, left of it
    EXPECT_EQ(darkIn(0, 205, 400, 300), 0);     // nothing below the start
    EXPECT_EQ(darkIn(203, 0, 400, 300), 0);     // nothing right of it
}

// Scalable faces give widths per character, which add up to the text's advance; the stock system font
// stands for a face without them.
TEST_F(QtPainter, ScalableFontsReportCharacterWidths) {
    vh::QtPainterDc dc(image);
    Prepare(dc, 0);
    vh::LogFont font;
    font.faceName = "Arial";
    font.height = -100;
    dc.SelectFont(font);
    std::vector<vh::AbcWidth> widths;
    ASSERT_TRUE(dc.GetCharAbcWidths("Wj", widths));
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_GT(widths[0].b, 0);
    EXPECT_NEAR(widths[0].a + widths[0].b + widths[0].c, dc.GetTextExtent("W").cx, 3);
    font.faceName = "System";
    dc.SelectFont(font);
    EXPECT_FALSE(dc.GetCharAbcWidths("W", widths));
    EXPECT_TRUE(widths.empty());
}

// A context that only measures measures with the screen's fonts once the painter is installed.
TEST_F(QtPainter, AMeasuringContextMeasuresAsThePainterDraws) {
    vh::InstallQtPainter();
    auto measure = vh::CreateMeasuringDc(vh::DeviceInfo{400, 300, 96, 96});
    vh::QtPainterDc dc(image);
    Prepare(dc, 0);
    Prepare(*measure, 0);
    vh::LogFont font;
    font.faceName = "Arial";
    font.height = -42;
    font.italic = 1;
    dc.SelectFont(font);
    measure->SelectFont(font);
    EXPECT_EQ(measure->GetTextExtent("Seepage face"), dc.GetTextExtent("Seepage face"));
    EXPECT_EQ(measure->GetTextMetrics().height, dc.GetTextMetrics().height);
    std::vector<vh::AbcWidth> measured, drawn;
    ASSERT_TRUE(measure->GetCharAbcWidths("fj", measured));
    ASSERT_TRUE(dc.GetCharAbcWidths("fj", drawn));
    EXPECT_EQ(measured, drawn);
    vh::SetFontService(nullptr);
}

TEST_F(QtPainter, PatternBrushTakesTextAndBackgroundColours) {
    vh::QtPainterDc dc(image);
    vh::Brush pattern;
    pattern.style = BS_PATTERN;
    pattern.pattern = {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};  // one bit, top-left
    dc.SetTextColor(vh::Rgb(255, 0, 0));
    dc.SetBkColor(vh::Rgb(0, 0, 255));
    dc.FillRect(vh::Rect{0, 0, 16, 16}, pattern);
    EXPECT_EQ(At(0, 0), 0x0000FFu);  // a 1 bit: background colour
    EXPECT_EQ(At(8, 8), 0x0000FFu);  // the pattern repeats every 8 pixels
    EXPECT_EQ(At(1, 0), 0xFF0000u);  // a 0 bit: text colour
    EXPECT_EQ(At(0, 1), 0xFF0000u);
    EXPECT_EQ(At(16, 0), 0xFFFFFFu);  // the right edge is outside
}

TEST_F(QtPainter, ArialTextIsDrawnWithLiberationSans) {
    vh::QtPainterDc dc(image);
    Prepare(dc, 0);
    vh::LogFont font;
    font.faceName = "Arial";
    font.height = -100;  // 10 mm characters, 38 pixels
    dc.SelectFont(font);
    EXPECT_EQ(QFontInfo(dc.DeviceFont(font)).family(), "Liberation Sans");
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOut(100, -100, "HH");
    // the top-left of the first H's stem sits just below and right of the reference point (38, 38)
    int dark = 0;
    for (int y = 38; y < 80; ++y)
        for (int x = 38; x < 120; ++x) dark += At(x, y) == 0 ? 1 : 0;
    EXPECT_GT(dark, 100);
    for (int x = 0; x < 400; ++x) EXPECT_EQ(At(x, 30), 0xFFFFFFu) << x;  // nothing above the top
    vh::Size extent = dc.GetTextExtent("HH");
    EXPECT_GT(extent.cx, 100);
    EXPECT_NEAR(dc.GetTextMetrics().ascent, 100, 15);
}

// A window of the Qt backend paints through the installed painter into its backing image, and feedback
// drawn outside the paint lands in the same image.
TEST_F(QtPainter, WindowsPaintAndInvertThroughTheBackingImage) {
    static int argc = 1;
    static char name[] = "vh_qt_painter_tests";
    static char* argv[] = {name, nullptr};
    vh::StartUi();
    vh::InstallBackend(vh::MakeQtBackend(argc, argv));
    vh::InstallQtPainter();
    int paints = 0;
    vh::Window* window = vh::CreateWindow(
        1, nullptr,
        [&](vh::Window& self, unsigned message, vh::WPARAM w, vh::LPARAM l) -> vh::LRESULT {
            if (message == WM_PAINT) {
                auto* info = reinterpret_cast<vh::PaintInfo*>(l);
                if (info->dc) {
                    ++paints;
                    Prepare(*info->dc, 0);
                    info->dc->SelectPen(vh::NullPen());
                    info->dc->SelectBrush(vh::Brush{BS_SOLID, 0x02FF0000, 0, {}});  // blue
                    info->dc->Rectangle(0, 0, 254, -254);
                }
                return 0;
            }
            return vh::DefWindowProc(self, message, w, l);
        },
        vh::Rect{10, 10, 410, 310});
    vh::ShowWindow(window, true);
    QApplication::processEvents();
    vh::InvalidateRect(window);
    vh::UpdateWindow(window);
    QImage* backing = vh::BackingImage(*window);
    ASSERT_NE(backing, nullptr);
    ASSERT_GT(paints, 0);
    EXPECT_EQ(backing->pixel(50, 50) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(backing->pixel(150, 50) & 0xFFFFFF, 0xFFFFFFu);

    auto band = [](vh::DeviceContext& dc) {
        dc.SetROP2(R2_NOT);
        dc.MoveTo(5, 60);  // device pixels: a fresh context maps one to one
        dc.LineTo(200, 60);
    };
    vh::WithWindowDC(window, band);
    EXPECT_EQ(backing->pixel(50, 60) & 0xFFFFFF, 0xFFFF00u);   // blue inverted
    EXPECT_EQ(backing->pixel(150, 60) & 0xFFFFFF, 0x000000u);  // white inverted
    vh::WithWindowDC(window, band);
    EXPECT_EQ(backing->pixel(50, 60) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(backing->pixel(150, 60) & 0xFFFFFF, 0xFFFFFFu);
    vh::ShutdownUi();
}

}  // namespace
