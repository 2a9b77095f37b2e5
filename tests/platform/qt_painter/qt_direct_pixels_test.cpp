// Fills, frames and numbers the painter context writes straight into the pixels must come out exactly as
// the painter draws them: each scene is drawn twice, once through the painter alone, and the two images
// compared pixel for pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "platform/qt/painter/qt_painter_dc.h"
#include "tests/platform/qt_painter/offscreen_application.h"

namespace {

// Scenes derive most positions from these two, but the clip rectangles and several sizes are plain
// numbers chosen to fit inside 240 by 180. A smaller image would leave those clips cutting
// nothing.
constexpr int kWidth = 240;
constexpr int kHeight = 180;

// Shared harness for the tests below. A test hands a scene to PixelsDiffering, which runs it on
// two fresh images, and expects a count of zero. The painter's own drawing is the reference, so no
// expected images are stored and fonts or platform may vary.
class DirectPixels : public ::testing::Test {
  protected:
    // Runs once per suite, and DirectNumbers inherits it as a second suite, so it relies on
    // EnsureOffscreenApplication returning early when an application already exists.
    static void SetUpTestSuite() { qt_painter_test::EnsureOffscreenApplication(); }

    // The number of pixels in which the scene drawn with direct pixels differs from the painter's.
    static int PixelsDiffering(const std::function<void(vh::DeviceContext&, std::mt19937&)>& scene) {
        // Index 0 is drawn by the painter alone and index 1 with direct pixels. RGB32 carries no
        // alpha, so the comparison sees colour only.
        QImage images[2] = {QImage(kWidth, kHeight, QImage::Format_RGB32),
                            QImage(kWidth, kHeight, QImage::Format_RGB32)};
        for (int direct = 0; direct < 2; ++direct) {
            // A new QImage holds uninitialised pixels. Without this fill the two images could
            // differ where the scene draws nothing.
            images[direct].fill(Qt::white);
            // The context lives for one pass only: no pen, clipping or mapping carries over to the
            // second pass, and it is destroyed before the images are read.
            vh::QtPainterDc dc(images[direct]);
            dc.SetDirectPixels(direct != 0);
            // The same seed on each pass makes both draw identical shapes. A scene must take all
            // its variation from this generator and keep no state between calls, or the images
            // differ for reasons unrelated to drawing.
            std::mt19937 random(7);
            scene(dc, random);
        }
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) differing += images[0].pixel(x, y) != images[1].pixel(x, y);
        return differing;
    }
};

// Both ends are included, and low must not exceed high, which the standard distribution leaves
// undefined. A new distribution for each call carries nothing from one number to the next.
int Between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// C++ does not fix the order in which the three arguments are evaluated, so which channel gets
// which number depends on the compiler. Both passes run the same compiled code, so they still
// agree.
vh::ColorRef AnyColour(std::mt19937& random) {
    return vh::Rgb(Between(random, 0, 255), Between(random, 0, 255), Between(random, 0, 255));
}

// Stripes of colour under the shapes, so that a blend against white alone cannot hide a fault.
void Background(vh::DeviceContext& dc, std::mt19937& random) {
    // 240 / 12 gives 20 stripes, the last from 228 to 240. The coordinates are meant as pixels, so
    // scenes call this before they change the mapping.
    for (int x = 0; x < kWidth; x += 12)
        dc.FillRect(vh::Rect{x, 0, x + 12, kHeight},
                    vh::Brush{BS_SOLID, AnyColour(random), HS_HORIZONTAL, {}});
}

// A clip rectangle that cuts some shapes, for part of the scene.
void MaybeClip(vh::DeviceContext& dc, std::mt19937& random, int i) {
    // Counted from i = 0, the clip is cleared at 0, 50, 100 and so on, and set at 25, 125 and so
    // on. Shapes 25 to 49 of each hundred are therefore clipped, a quarter of them. Clearing first
    // matters because intersecting can only shrink the region.
    if (i % 50 == 0) dc.SelectClipRect(nullptr);
    if (i % 100 == 25) dc.IntersectClipRect(30, 20, 200, 150);
    (void)random;
}

TEST_F(DirectPixels, PolygonFillsAndOutlinesMatchThePainter) {
    const int differing = PixelsDiffering([](vh::DeviceContext& dc, std::mt19937& random) {
        Background(dc, random);
        for (int i = 0; i < 600; ++i) {
            MaybeClip(dc, random, i);
            // The corners come in random order, so the sides often cross, and that is where the
            // two fill modes give different interiors.
            const int count = Between(random, 3, 8);
            // small shapes like a mesh's elements, larger ones, and some reaching past the image
            const int size = i % 3 == 0 ? 6 : i % 3 == 1 ? 30 : 120;
            const int x = Between(random, -20, kWidth - 10);
            const int y = Between(random, -20, kHeight - 10);
            std::vector<vh::Point> points;
            for (int k = 0; k < count; ++k)
                points.push_back(vh::Point{x + Between(random, 0, size), y + Between(random, 0, size)});
            // The choices run on different remainders of i, so sizes (3), pens (4) and brushes (7)
            // meet in every combination within 84 turns. The fill mode is tied to the pen: even i
            // gives WINDING with the null or the wide pen, odd i gives ALTERNATE with the other
            // two.
            dc.SetPolyFillMode(i % 2 == 0 ? WINDING : ALTERNATE);
            const int pen = i % 4;
            dc.SelectPen(pen == 0   ? vh::NullPen()
                         : pen == 1 ? vh::Pen{PS_SOLID, 0, AnyColour(random)}
                         : pen == 2 ? vh::Pen{PS_SOLID, 3, AnyColour(random)}
                                    : vh::Pen{PS_DASH, 1, AnyColour(random)});
            const int brush = i % 7;
            dc.SelectBrush(brush == 0   ? vh::NullBrush()
                           : brush == 1 ? vh::Brush{BS_HATCHED, AnyColour(random), HS_CROSS, {}}
                                        : vh::Brush{BS_SOLID, AnyColour(random), HS_HORIZONTAL, {}});
            // R2_NOTXORPEN combines the pen with what is already there, so its result depends on
            // the stripes and on earlier shapes. It applies to 21 of the 600 polygons. Setting the
            // mode on every turn keeps it from leaking into the next shape.
            dc.SetROP2(i % 29 == 0 ? R2_NOTXORPEN : R2_COPYPEN);
            dc.Polygon(points.data(), count);
        }
    });
    EXPECT_EQ(differing, 0);
}

TEST_F(DirectPixels, RectanglesMatchThePainter) {
    const int differing = PixelsDiffering([](vh::DeviceContext& dc, std::mt19937& random) {
        Background(dc, random);
        for (int i = 0; i < 800; ++i) {
            MaybeClip(dc, random, i);
            // A left of 240 starts just past the last column, so some rectangles touch no pixel at
            // all, while -10 lets others enter from outside.
            const int left = Between(random, -10, kWidth);
            const int top = Between(random, -10, kHeight);
            // empty, one pixel, node squares and larger; corners given in either order
            const int width = Between(random, 0, i % 5 == 0 ? 60 : 7);
            const int height = Between(random, 0, i % 5 == 0 ? 60 : 7);
            const int pen = i % 4;
            dc.SelectPen(pen == 0
                             ? vh::NullPen()
                             : vh::Pen{pen == 3 ? PS_DOT : PS_SOLID, pen == 2 ? 4 : 1, AnyColour(random)});
            const int brush = i % 6;
            dc.SelectBrush(brush == 0   ? vh::NullBrush()
                           : brush == 1 ? vh::Brush{BS_HATCHED, AnyColour(random), HS_BDIAGONAL, {}}
                                        : vh::Brush{BS_SOLID, AnyColour(random), HS_HORIZONTAL, {}});
            // R2_NOT inverts the destination and ignores the pen and brush colours. A pixel
            // touched twice returns to its old value, so an overlap of frame and fill would show.
            dc.SetROP2(i % 31 == 0 ? R2_NOT : R2_COPYPEN);
            if (i % 2 == 0)
                dc.Rectangle(left, top, left + width, top + height);
            else
                dc.Rectangle(left + width, top + height, left, top);
        }
    });
    EXPECT_EQ(differing, 0);
}

// Numbers are blended four or eight pixels at a time, as the processor allows: both ways must match.
class DirectNumbers : public DirectPixels, public ::testing::WithParamInterface<bool> {
  protected:
    // The switch is static and outlives the test, so it is put back on here, which also happens
    // after a failed expectation.
    void TearDown() override { vh::NumberGlyphs::AllowWideBlending(true); }
};

TEST_P(DirectNumbers, NumbersMatchThePainter) {
    // Set before either image is drawn, so it covers the whole comparison: false holds the
    // blending to the narrow way, true permits the wide one.
    vh::NumberGlyphs::AllowWideBlending(GetParam());
    const int differing = PixelsDiffering([](vh::DeviceContext& dc, std::mt19937& random) {
        Background(dc, random);
        const unsigned aligns[] = {TA_LEFT | TA_TOP, TA_CENTER | TA_TOP, TA_RIGHT | TA_BASELINE,
                                   TA_LEFT | TA_BOTTOM};
        // Sixteen characters, indexed 0 to 15, with the digits first. Every third string draws
        // from all of them and the rest stop at index 9, digits only. The bounds 15 and 9 below
        // must follow any change here.
        const char characters[] = "0123456789-+.eE ";
        for (int i = 0; i < 400; ++i) {
            MaybeClip(dc, random, i);
            // Ten fonts, each kept for 40 strings. For example i = 40 gives bold Times New Roman,
            // i = 80 italic Arial, and i = 280 Times New Roman at height 60, both bold and italic.
            if (i % 40 == 0) {
                vh::LogFont font;
                font.faceName = i % 80 == 0 ? "Arial" : "Times New Roman";
                // small to large, and one the painter draws without blending straight into the pixels
                font.height = i == 120 ? -44 : i == 280 ? -60 : -Between(random, 7, 24);
                font.weight = i % 120 == 40 ? FW_BOLD : FW_NORMAL;
                font.italic = i % 200 == 80 ? 1 : 0;
                dc.SelectFont(font);
            }
            std::string number;
            const int length = Between(random, 1, 9);
            for (int k = 0; k < length; ++k) number += characters[Between(random, 0, i % 3 == 0 ? 15 : 9)];
            dc.SetTextColor(i % 4 == 0   ? vh::Rgb(0, 0, 0)
                            : i % 4 == 1 ? vh::Rgb(0, 0, 255)
                                         : AnyColour(random));
            dc.SetTextAlign(aligns[i % 4]);
            // Opaque mode also paints the box behind the characters. It applies to 24 of the 400
            // strings, and setting it each time returns the others to transparent.
            dc.SetBkMode(i % 17 == 0 ? OPAQUE : TRANSPARENT);
            dc.TextOut(Between(random, -20, kWidth), Between(random, -10, kHeight + 10), number);
        }
    });
    EXPECT_EQ(differing, 0);
}

// Bool() yields false and true, so each DirectNumbers test runs once for each way of blending.
INSTANTIATE_TEST_SUITE_P(FourOrEightAtOnce, DirectNumbers, ::testing::Bool());

// One-pixel outlines and open lines written directly follow the painter's stroker at every corner and end:
// the scenes cover each direction and slope a side can take, ends that the mapping puts on half pixels,
// shapes the clipping cuts or the image edge stops (those go to the painter), sides that turn straight back
// and lines that end where they began.
TEST_F(DirectPixels, OutlinesAndLinesMatchThePainter) {
    using Scene = std::function<void(vh::DeviceContext&, std::mt19937&)>;
    // Captured by reference in outline, so the loop at the end of the test can switch every scene
    // between closed outlines and open lines without rebuilding the table.
    bool closed = true;
    auto outline = [&closed](vh::DeviceContext& dc, std::vector<vh::Point> points, vh::ColorRef colour) {
        dc.SelectPen(vh::Pen{PS_SOLID, 1, colour});
        if (closed)
            dc.Polygon(points.data(), static_cast<int>(points.size()));
        else
            dc.Polyline(points.data(), static_cast<int>(points.size()));
    };
    const vh::Point centre{kWidth / 2, kHeight / 2};
    const struct {
        const char* name;
        Scene scene;
    } scenes[] = {
        {"every octant, lines and thin triangles",
         [&](vh::DeviceContext& dc, std::mt19937& random) {
             // Steps of 5.625 degrees, eight to an octant. At k = 8, exactly 45 degrees, 80 * cos
             // rounds to 57, so the end is (177, 147). With a radius of 80 around (120, 90)
             // everything stays inside the image.
             for (int k = 0; k < 64; ++k) {
                 const double angle = k * 3.14159265358979 / 32;
                 const vh::Point end{centre.x + static_cast<int>(std::lround(80 * std::cos(angle))),
                                     centre.y + static_cast<int>(std::lround(80 * std::sin(angle)))};
                 // With two points the closed form goes out and straight back along the same side,
                 // while the open form is a single line.
                 outline(dc, {centre, end}, AnyColour(random));
                 outline(dc, {centre, end, vh::Point{end.x + 1, end.y + 2}}, AnyColour(random));
             }
         }},
        {"slopes next to 45 degrees",
         [&](vh::DeviceContext& dc, std::mt19937& random) {
             // Shapes sit on a grid of ten columns and four rows. For k = 7 and d = 1 the side
             // runs from (166, 5) to (174, 14), 8 across and 9 down, just steeper than 45 degrees;
             // d = 0 is exactly diagonal. The second call leans the other way. All of it stays
             // inside the image, so neither edge nor clipping interferes.
             for (int k = 1; k < 40; ++k) {
                 const int x = 5 + (k % 10) * 23, y = 5 + (k / 10) * 43;
                 for (int d = -1; d <= 1; ++d) {
                     outline(dc, {{x, y}, {x + k % 20 + 1, y + k % 20 + 1 + d}, {x, y + 2 * (k % 20)}},
                             AnyColour(random));
                     outline(dc, {{x + 20, y}, {x + 20 - k % 20 - 1 - d, y + k % 20 + 1}}, AnyColour(random));
                 }
             }
         }},
        {"ends on half pixels",
         [&](vh::DeviceContext& dc, std::mt19937& random) {
             // The mode comes first because GDI ignores extents in modes with fixed scales. Two
             // units make one pixel with y upwards: x = 4 maps to (4 + 3) / 2 = 3.5, and every
             // even x lands on a half pixel in the same way.
             dc.SetMapMode(MM_ANISOTROPIC);
             dc.SetWindowExt(2, 2);
             dc.SetViewportExt(1, -1);
             dc.SetWindowOrg(-3, 5);
             for (int i = 0; i < 300; ++i) {
                 std::vector<vh::Point> points;
                 const int x = Between(random, 0, 2 * kWidth - 40), y = -Between(random, 0, 2 * kHeight - 40);
                 // The number of points is drawn once, in the initialiser, and k counts down.
                 // Drawing it in the condition would compare against a new number on every turn.
                 for (int k = Between(random, 2, 5); k > 0; --k)
                     points.push_back(vh::Point{x + Between(random, 0, 39), y - Between(random, 0, 39)});
                 outline(dc, points, AnyColour(random));
             }
         }},
        {"cut by the clipping or the image edge",
         [&](vh::DeviceContext& dc, std::mt19937& random) {
             for (int i = 0; i < 400; ++i) {
                 MaybeClip(dc, random, i);
                 std::vector<vh::Point> points;
                 const int x = Between(random, -15, kWidth - 5), y = Between(random, -15, kHeight - 5);
                 for (int k = Between(random, 3, 6); k > 0; --k)
                     points.push_back(vh::Point{x + Between(random, 0, 25), y + Between(random, 0, 25)});
                 outline(dc, points, AnyColour(random));
             }
         }},
        {"long sides across the image",
         [&](vh::DeviceContext& dc, std::mt19937& random) {
             for (int i = 0; i < 60; ++i) {
                 // One corner on each edge, in order round the image. The limits stop at 239 and
                 // 179, so sides reach the outermost pixels without leaving the image.
                 const vh::Point a{Between(random, 0, kWidth - 1), 0},
                     b{kWidth - 1, Between(random, 0, kHeight - 1)};
                 const vh::Point c{Between(random, 0, kWidth - 1), kHeight - 1},
                     d{0, Between(random, 0, kHeight - 1)};
                 outline(dc, {a, b, c, d}, AnyColour(random));
             }
         }},
        {"sides turning straight back and repeated points",
         [&](vh::DeviceContext& dc, std::mt19937& random) {
             for (int i = 0; i < 1500; ++i) {
                 std::vector<vh::Point> points;
                 const int x = Between(random, 0, kWidth - 12), y = Between(random, 0, kHeight - 12);
                 // On even k, once two points exist, an earlier point is repeated: the last one
                 // gives a side of no length, the one before it a side that turns straight back.
                 // Starting from k = 6, the points at 4 and 2 are repeats and the others new.
                 for (int k = Between(random, 2, 7); k > 0; --k)
                     points.push_back(
                         k % 2 == 0 && points.size() > 1
                             ? points[static_cast<std::size_t>(
                                   Between(random, 0, static_cast<int>(points.size()) - 1))]
                             : vh::Point{x + Between(random, 0, 11), y + Between(random, 0, 11)});
                 outline(dc, points, AnyColour(random));
             }
         }},
        {"long paths of short steps",
         [&](vh::DeviceContext& dc, std::mt19937& random) {
             for (int i = 0; i < 40; ++i) {
                 std::vector<vh::Point> points{
                     {Between(random, 10, kWidth - 10), Between(random, 10, kHeight - 10)}};
                 for (int k = 0; k < 200; ++k) {
                     // The reference is used only to build the new point, before push_back may
                     // move the storage, and is taken afresh on each step. Steps of -2 to 3 in x
                     // drift slowly to the right, and the clamp keeps the path inside the image.
                     const vh::Point& p = points.back();
                     points.push_back(vh::Point{std::clamp(p.x + Between(random, -2, 3), 0, kWidth - 1),
                                                std::clamp(p.y + Between(random, -2, 2), 0, kHeight - 1)});
                 }
                 outline(dc, points, AnyColour(random));
             }
         }},
    };
    // Seven scenes in two forms make fourteen comparisons. Each has fresh contexts, so the mapping
    // set by one scene does not reach the next.
    for (const bool outlines : {true, false}) {
        closed = outlines;
        for (const auto& [name, scene] : scenes) {
            const int differing = PixelsDiffering([&](vh::DeviceContext& dc, std::mt19937& random) {
                Background(dc, random);
                // With no fill, closed shapes leave only their outline, and a wrong pixel cannot
                // be hidden under a later polygon's interior.
                dc.SelectBrush(vh::NullBrush());
                scene(dc, random);
            });
            EXPECT_EQ(differing, 0) << name << (closed ? ", outlines" : ", open lines");
        }
    }
}

// Shapes beside the clipping and the image edges, with pens up to several pixels wide: those skipped as
// lying wholly outside must be the ones the painter leaves no pixel of.
TEST_F(DirectPixels, ShapesBesideTheClippingMatchThePainter) {
    const int differing = PixelsDiffering([](vh::DeviceContext& dc, std::mt19937& random) {
        Background(dc, random);
        for (int i = 0; i < 600; ++i) {
            // Clipping is off for the first hundred shapes of every two hundred and on for the
            // second, so both the clip and the image edges get shapes beside them.
            if (i % 200 == 0) dc.SelectClipRect(nullptr);
            if (i % 200 == 100) dc.IntersectClipRect(60, 40, 180, 140);
            // A shape may lie outside while its pen does not: with x = -23 and size 20 the right
            // side is at -3, yet a pen 9 wide reaches about 4 pixels further and can mark column 0
            // or 1.
            const int x = Between(random, -30, kWidth + 10), y = Between(random, -30, kHeight + 10);
            const int size = Between(random, 1, 20);
            dc.SelectPen(i % 3 == 0 ? vh::NullPen()
                                    : vh::Pen{PS_SOLID, Between(random, 0, 9), AnyColour(random)});
            dc.SelectBrush(i % 4 == 0 ? vh::Brush{BS_HATCHED, AnyColour(random), HS_CROSS, {}}
                                      : vh::Brush{BS_SOLID, AnyColour(random), HS_HORIZONTAL, {}});
            if (i % 2 == 0) {
                dc.Ellipse(x, y, x + size, y + size);
            } else {
                // A sliver up to 20 long and 2 high. At so sharp a tip a wide pen may reach
                // further than half its width, depending on the join, which tests the margin used
                // for skipping.
                const vh::Point sharp[] = {{x, y}, {x + size, y + 1}, {x, y + 2}};
                dc.Polygon(sharp, 3);
            }
        }
    });
    EXPECT_EQ(differing, 0);
}

// Points land on the same pixels whatever the mapping, including values that fall on a half pixel.
TEST_F(DirectPixels, PointsLandWhereTheMappingPutsThem) {
    struct Mapping {
        int mode;
        vh::Size window;
        vh::Size viewport;
        vh::Point origin;
    };
    // In the last mapping, x goes to (x - 100) * 5 / -3, so three units to the right move five
    // pixels to the left. In the second, x = 0 goes to 7 / 2 = 3.5.
    const Mapping mappings[] = {
        {MM_LOMETRIC, {}, {}, {-40, 300}},                       // the view's 0.1 mm, y up
        {MM_ANISOTROPIC, {2, 2}, {1, -1}, {-7, 5}},              // every other unit on a half pixel
        {MM_ANISOTROPIC, {254, 300}, {96, -100}, {1234, -987}},  // unlike scales, y up
        {MM_ANISOTROPIC, {-3, 7}, {5, 2}, {100, 0}},             // x mirrored
    };
    for (const Mapping& mapping : mappings) {
        const int differing = PixelsDiffering([&](vh::DeviceContext& dc, std::mt19937& random) {
            Background(dc, random);
            dc.SetMapMode(mapping.mode);
            // The metric mode has its own fixed scale, so its empty extents are not passed on.
            if (mapping.mode == MM_ANISOTROPIC) {
                dc.SetWindowExt(mapping.window.cx, mapping.window.cy);
                dc.SetViewportExt(mapping.viewport.cx, mapping.viewport.cy);
            }
            dc.SetWindowOrg(mapping.origin.x, mapping.origin.y);
            // a margin beyond the image, where device coordinates are negative
            const vh::Rect all = dc.DPtoLP(vh::Rect{-20, -20, kWidth + 20, kHeight + 20});
            dc.SelectPen(vh::NullPen());
            for (int i = 0; i < 400; ++i) {
                // Where y points up or x is mirrored, the converted corners can come out in
                // reverse order, and Between needs the lower bound first.
                const int x = Between(random, std::min(all.left, all.right), std::max(all.left, all.right));
                const int y = Between(random, std::min(all.top, all.bottom), std::max(all.top, all.bottom));
                const int size = Between(random, 1, 9);
                dc.SelectBrush(vh::Brush{BS_SOLID, AnyColour(random), HS_HORIZONTAL, {}});
                dc.Rectangle(x, y, x + size, y + size);
                const vh::Point triangle[] = {{x, y}, {x + 3 * size, y}, {x, y + 2 * size}};
                dc.Polygon(triangle, 3);
                dc.SetTextColor(AnyColour(random));
                dc.SetBkMode(TRANSPARENT);
                dc.TextOut(x, y, std::to_string(i));
            }
        });
        // Three of the mappings share a mode, so the window extents are printed to tell which one
        // failed.
        EXPECT_EQ(differing, 0) << "mapping mode " << mapping.mode << ", window " << mapping.window.cx
                                << " x " << mapping.window.cy;
    }
}

}  // namespace
