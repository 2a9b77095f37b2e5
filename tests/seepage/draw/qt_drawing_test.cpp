// The bundled examples drawn into a Qt backing image, as the view shows them. Each picture is also left in
// the test's working folder (the build tree) for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "definecore/problem/problem_state.h"
#include "framework/page/page_state.h"
#include "platform/qt/painter/qt_painter_dc.h"
#include "seepage/datafile/seepage_data_file.h"
#include "seepage/draw/seepage_drawing.h"
#include "tests/seepage/draw/drawing_test_support.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

class QtDrawing : public SeepageDrawingTest {
  protected:
    // The application goes with the suite: destroyed among the program's static objects it would outlive
    // the cache of hatch patterns it cleans up.
    static void SetUpTestSuite() {
        if (QApplication::instance()) return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "vh_seepage_draw_qt_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete app_;
        app_ = nullptr;
    }
    static QApplication* app_;

    // Loads the example and draws it with its objects filling most of the image.
    void DrawExample(const std::string& path, const std::string& picture) {
        ASSERT_EQ(LoadSeepageDataFile(path), 1) << path;
        g_zoom = 1;
        UpdatePageMapping();
        // The mesh with a margin: a water table may reach far beyond it.
        float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
        for (const NodeRecord& n : g_nodes.Slots()) {
            if (n.number == 0) continue;
            box[0] = std::min(box[0], n.x), box[1] = std::min(box[1], n.y);
            box[2] = std::max(box[2], n.x), box[3] = std::max(box[3], n.y);
        }
        const float margin = 0.1f * std::max(box[2] - box[0], box[3] - box[1]);
        box[0] -= margin, box[1] -= margin, box[2] += margin, box[3] += margin;
        const vh::Point low = WorldToPage(box[0], box[1], 0), high = WorldToPage(box[2], box[3], 0);
        const double logicalPerPixel = 254.0 / 96.0;
        g_zoom = static_cast<float>(std::floor(
            100 * std::min(kWidth * logicalPerPixel / (high.x - low.x), kHeight * logicalPerPixel / (high.y - low.y))) /
            100);
        UpdatePageMapping();
        const vh::Point a = WorldToPage(box[0], box[1], 0), b = WorldToPage(box[2], box[3], 0);
        image = QImage(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        vh::QtPainterDc dc(image);
        dc.SetMapMode(MM_LOMETRIC);
        // the objects' box in the middle of the image
        dc.SetWindowOrg((a.x + b.x) / 2 - static_cast<int>(kWidth * logicalPerPixel / 2),
                        (a.y + b.y) / 2 + static_cast<int>(kHeight * logicalPerPixel / 2));
        const vh::Rect all = dc.DPtoLP(vh::Rect{0, 0, kWidth, kHeight});
        vh::seepage::DrawSeepageProblem(dc, all, 0);
        mapping = dc.State().mapping;
        image.save(QString::fromStdString(picture));
        device = std::make_unique<vh::QtPainterDc>(image);
        device->SetMapMode(MM_LOMETRIC);
        device->SetWindowOrg(mapping.windowOrg.x, mapping.windowOrg.y);
    }

    // The pixel at a world point.
    QRgb At(float x, float y) const {
        const vh::Point p = device->LPtoDP(WorldToPage(x, y, 0));
        return image.pixel(p.x, p.y) & 0xFFFFFF;
    }

    QImage image;
    vh::Mapping mapping;
    std::unique_ptr<vh::QtPainterDc> device;
};

QApplication* QtDrawing::app_ = nullptr;

TEST_F(QtDrawing, TheDamShowsItsMaterialAndItsHeadNodes) {
    DrawExample(VH_FIXTURES "/../../examples/seepage/dam.wnd", "seepage_example_dam.png");
    EXPECT_EQ(At(0.3f, 2.7f), 0xFFFF80u);  // material 1, inside element 3 away from its lines
    EXPECT_EQ(At(0.0f, 5.0f), 0xFF0000u);  // node 6 on the reservoir side: a red head circle
    EXPECT_EQ(At(1.0f, 5.0f), 0x000000u);  // node 17: a black node square
}

TEST_F(QtDrawing, TheDrainageColumnShowsItsMaterial) {
    DrawExample(VH_FIXTURES "/../../examples/seepage/drainage.wnd", "seepage_example_drainage.png");
    EXPECT_EQ(At(0.75f, 0.05f), 0xFFFF80u);  // the bottom element, between the numbers
}

TEST_F(QtDrawing, TheFixtureShowsNullElementsGrey) {
    DrawExample(VH_FIXTURES "/seepage/draw_every_kind.wnd", "seepage_every_kind.png");
    EXPECT_EQ(At(7.0f, 1.0f), 0xF2F2F2u);  // element 3, a null element: light grey
    EXPECT_EQ(At(4.5f, 2.5f), 0xFFFF80u);  // element 2 of material 1
}

}  // namespace
