// Printing and the clipboard on Qt's offscreen platform: a page printed to a PDF file, and a picture put
// on the clipboard drawn by the painter context.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdi/metafile_recorder.h"
#include "platform/qt/painter/qt_clipboard.h"
#include "platform/qt/painter/qt_painter_dc.h"
#include "platform/qt/painter/qt_print.h"
#include "tests/platform/qt_painter/offscreen_application.h"

namespace {

class QtOutput : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { qt_painter_test::EnsureOffscreenApplication(); }
};

TEST_F(QtOutput, PrintsPagesToAFile) {
    std::string folder = testing::TempDir() + "qtprint_XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    vh::PrintJobSettings settings;
    settings.document = "Convergence - dam.wnd";
    settings.outputFile = folder + "/graph.pdf";
    settings.orientation = vh::kPrintLandscape;
    auto job = vh::MakeQtPrintService()->StartDocument(settings);
    ASSERT_NE(job, nullptr);
    const vh::DeviceInfo page = job->Page();
    EXPECT_LE(page.dpiX, 300);
    EXPECT_GT(page.widthPixels, page.heightPixels);  // landscape
    for (int i = 0; i < 2; ++i) {
        vh::DeviceContext* dc = job->StartPage();
        ASSERT_NE(dc, nullptr);
        dc->Rectangle(10, 10, page.widthPixels / 2, page.heightPixels / 2);
        dc->TextOut(20, 20, "Iteration");
        ASSERT_TRUE(job->EndPage());
    }
    ASSERT_TRUE(job->EndDocument());
    std::ifstream in(settings.outputFile, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);  // both pages
    // The pages hold shapes and text in a font, not a picture of each page: the text can be found and
    // the lines stay sharp at any size, and the file stays small.
    EXPECT_NE(pdf.find("/Font"), std::string::npos);
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);
    EXPECT_LT(pdf.size(), 100000u);
    std::filesystem::remove_all(folder);
}

// Without a paper chosen the PDF writer prints on letter, as a print without a display does; a paper
// chosen in the print dialog is the one printed on.
TEST_F(QtOutput, PrintsOnThePaperChosenAndOnLetterWithoutAChoice) {
    struct Case {
        double widthMm, heightMm;
        double widthInches, heightInches;
    };
    const Case cases[] = {{0, 0, 8.5, 11}, {210, 297, 210 / 25.4, 297 / 25.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widthMm);
        vh::PrintJobSettings settings;
        settings.outputFile = testing::TempDir() + "paper.pdf";
        settings.paperWidthMm = c.widthMm;
        settings.paperHeightMm = c.heightMm;
        vh::PrinterPage page;
        ASSERT_TRUE(vh::MakeQtPrintService()->MeasurePage(settings, page));
        EXPECT_NEAR(static_cast<double>(page.paper.cx) / page.printable.dpiX, c.widthInches, 0.02);
        EXPECT_NEAR(static_cast<double>(page.paper.cy) / page.printable.dpiY, c.heightInches, 0.02);
    }
}

// A dashed hairline drawn on a printer's page keeps the dashes it shows on the screen (four pixels of a
// 96-dot inch on, two off) instead of shrinking to the printer's dots and printing as a solid line. The
// page of 300 dots to the inch is drawn on a device of 1200, as a print job draws it.
TEST_F(QtOutput, ADashedHairlineKeepsItsDashesOnAPrintedPage) {
    QImage device(1200, 40, QImage::Format_RGB32);
    device.fill(Qt::white);
    QPainter painter(&device);
    painter.scale(4, 4);
    {
        vh::QtPainterDc dc(painter, vh::DeviceInfo{300, 10, 300, 300});
        dc.SelectPen(vh::Pen{PS_DASH, 0, vh::Rgb(0, 0, 0)});
        dc.MoveTo(0, 5);
        dc.LineTo(300, 5);
    }
    painter.end();
    // The ink and the gaps along the line's middle row, from its first dash on.
    int row = 0, most = 0;
    for (int y = 0; y < device.height(); ++y) {
        int ink = 0;
        for (int x = 0; x < device.width(); ++x) ink += qGray(device.pixel(x, y)) < 128;
        if (ink > most) most = ink, row = y;
    }
    std::vector<int> runs;
    bool inked = false;
    for (int x = 0; x < device.width(); ++x) {
        const bool here = qGray(device.pixel(x, row)) < 128;
        if (runs.empty() && !here) continue;
        if (runs.empty() || here != inked) runs.push_back(0);
        inked = here;
        ++runs.back();
    }
    ASSERT_GE(runs.size(), 3u);
    const double dotsPerScreenPixel = 1200.0 / 96;
    EXPECT_NEAR(runs[0], 4 * dotsPerScreenPixel, 2 * dotsPerScreenPixel);
    EXPECT_NEAR(runs[1], 2 * dotsPerScreenPixel, dotsPerScreenPixel);
}

// Fills that meet, drawn without an outline as shaded elements are, leave no light seam where a page's
// viewer smooths their edges: the shapes recorded as vectors, as on paper, and played back smoothed.
TEST_F(QtOutput, FillsThatMeetLeaveNoSeamOnAPrintedPage) {
    constexpr int kSide = 200;
    constexpr int kGrey = 96;
    QPicture shapes;
    {
        QPainter painter(&shapes);
        vh::QtPainterDc dc(painter, vh::DeviceInfo{kSide, kSide, 96, 96});
        dc.SelectPen(vh::Pen{PS_NULL, 0, vh::Rgb(0, 0, 0)});
        dc.SelectBrush(vh::Brush{BS_SOLID, vh::Rgb(kGrey, kGrey, kGrey), HS_HORIZONTAL, {}});
        const vh::Point lower[] = {{0, 0}, {kSide, 0}, {0, kSide}};
        const vh::Point upper[] = {{kSide, 0}, {kSide, kSide}, {0, kSide}};
        dc.Polygon(lower, 3);
        dc.Polygon(upper, 3);
    }
    QImage page(kSide, kSide, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter viewer(&page);
    viewer.setRenderHint(QPainter::Antialiasing);
    shapes.play(&viewer);
    viewer.end();
    // Along the shared edge, away from the corners, every pixel is as dark as the fill.
    int lightest = 0;
    for (int x = 10; x < kSide - 10; ++x)
        for (int y = kSide - x - 1; y <= kSide - x + 1; ++y)
            lightest = std::max(lightest, qGray(page.pixel(x, y)));
    EXPECT_LE(lightest, kGrey + 8);
}

TEST_F(QtOutput, PutsThePaintedPictureOnTheClipboard) {
    auto clipboard = vh::MakeQtClipboard();
    ASSERT_TRUE(clipboard->PutPicture(40, 30, [](vh::DeviceContext& dc) {
        dc.SelectPen(vh::NullPen());
        dc.SelectBrush(vh::Brush{BS_SOLID, vh::Rgb(255, 0, 0), 0, {}});
        dc.Rectangle(0, 0, 20, 30);
    }));
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(40, 30));
    EXPECT_EQ(copied.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(copied.pixel(30, 5) & 0xFFFFFF, 0xFFFFFFu);

    ASSERT_TRUE(clipboard->PutText("+1.0000E+002"));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "+1.0000E+002");
}

// A copy of a drawing offers both metafiles as they are, and an image and an SVG picture of it.
TEST_F(QtOutput, PutsACopysMetafilesAndItsRenderingsOnTheClipboard) {
    // 50 x 20 mm, the left half filled red.
    vh::MetafileRecorder drawing(vh::MetafileArea{0, 0, 500, 200});
    drawing.FillRect(vh::Rect{0, 200, 250, 0}, vh::Brush{BS_SOLID, vh::Rgb(255, 0, 0), 0, {}});
    drawing.TextOut(300, 100, "a < b");
    const vh::MetafilePicture copy{drawing.EnhancedMetafile(), drawing.PlaceableMetafile()};
    auto clipboard = vh::MakeQtClipboard();
    ASSERT_TRUE(clipboard->PutMetafiles(copy));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray emf = data->data("image/x-emf");
    EXPECT_EQ(std::vector<std::uint8_t>(emf.begin(), emf.end()), copy.enhanced);
    const QByteArray wmf = data->data("image/x-wmf");
    EXPECT_EQ(std::vector<std::uint8_t>(wmf.begin(), wmf.end()), copy.placeable);
    const std::string svg = data->data("image/svg+xml").toStdString();
    EXPECT_NE(svg.find("width=\"50mm\" height=\"20mm\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("fill=\"#ff0000\""), std::string::npos);
    EXPECT_NE(svg.find("a &lt; b"), std::string::npos);
    // The image at twice the screen's resolution: 50 mm are 378 pixels.
    const QImage image = qvariant_cast<QImage>(data->imageData());
    ASSERT_EQ(image.size(), QSize(378, 151));
    EXPECT_EQ(image.pixel(40, 75) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(360, 10) & 0xFFFFFF, 0xFFFFFFu);

    vh::MetafilePicture broken = copy;
    broken.enhanced.resize(20);
    EXPECT_FALSE(clipboard->PutMetafiles(broken));
}

}  // namespace
