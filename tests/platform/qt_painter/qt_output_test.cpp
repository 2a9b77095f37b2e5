// Printing and the clipboard on Qt's offscreen platform: a page printed to a PDF file, and a picture put
// on the clipboard drawn by the painter context.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/gdi/metafile_recorder.h"
#include "platform/qt/painter/qt_clipboard.h"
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
