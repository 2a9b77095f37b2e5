#include "platform/gdi/svg_dc.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/metafile_renderings.h"

namespace {

bool Has(const std::string& svg, const std::string& part) {
    return svg.find(part) != std::string::npos;
}

TEST(SvgDc, WritesEachShapeInDevicePixels) {
    vh::SvgDc dc(vh::DeviceInfo{200, 100, 96, 96});
    dc.SelectPen(vh::Pen{PS_DASH, 3, vh::Rgb(255, 0, 0)});
    dc.MoveTo(10, 20);
    dc.LineTo(30, 40);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectBrush(vh::Brush{BS_HATCHED, vh::Rgb(0, 0, 255), HS_CROSS, {}});
    const vh::Point triangle[] = {{0, 0}, {50, 0}, {0, 50}};
    dc.Polygon(triangle, 3);
    dc.IntersectClipRect(5, 5, 60, 60);
    dc.Ellipse(0, 0, 40, 20);
    dc.SelectClipRect(nullptr);
    // A quarter from the right (3 o'clock) counter-clockwise as seen to the top (12 o'clock).
    dc.Arc(0, 0, 100, 100, 100, 50, 50, 0);
    vh::LogFont font;
    font.height = -12;
    font.escapement = 900;
    font.faceName = "Arial";
    dc.SelectFont(font);
    dc.TextOut(100, 80, "x < y & \"z\"");
    const std::string svg = dc.Document();
    EXPECT_TRUE(Has(svg, "width=\"52.92mm\" height=\"26.46mm\" viewBox=\"0 0 200 100\"")) << svg;
    EXPECT_TRUE(Has(svg,
                    "<line x1=\"10\" y1=\"20\" x2=\"30\" y2=\"40\" stroke=\"#ff0000\" stroke-width=\"3\" "
                    "stroke-dasharray=\"18,6\""));
    // The hatch without its background: the brush is drawn in transparent mode.
    EXPECT_TRUE(Has(svg,
                    "<pattern id=\"h1\" patternUnits=\"userSpaceOnUse\" width=\"8\" height=\"8\"><path "
                    "d=\"M0 4H8M4 0V8\" stroke=\"#0000ff\""));
    EXPECT_TRUE(Has(svg, "<polygon points=\"0,0 50,0 0,50\" fill-rule=\"evenodd\""));
    EXPECT_TRUE(Has(svg, "fill=\"url(#h1)\""));
    EXPECT_TRUE(
        Has(svg, "<clipPath id=\"c1\"><rect x=\"5\" y=\"5\" width=\"55\" height=\"55\"/></clipPath>"));
    EXPECT_TRUE(Has(svg, "<ellipse cx=\"20\" cy=\"10\" rx=\"20\" ry=\"10\""));
    EXPECT_TRUE(Has(svg, "clip-path=\"url(#c1)\"/>\n<path"));  // the ellipse clipped, the arc not
    EXPECT_TRUE(Has(svg, "<path d=\"M100 50 A50 50 0 0 0 85.36 14.64 A50 50 0 0 0 50 0\""));
    EXPECT_TRUE(Has(svg, "transform=\"rotate(-90 100 80)\""));
    EXPECT_TRUE(Has(svg, ">x &lt; y &amp; &quot;z&quot;</text>"));
}

TEST(SvgDc, RendersAnEnhancedMetafileAtItsFrameSize) {
    vh::MetafileRecorder drawing(vh::MetafileArea{0, 0, 254, 127});  // one inch by half an inch
    drawing.Rectangle(0, 127, 127, 0);
    const std::string svg = vh::EnhancedMetafileSvg(drawing.EnhancedMetafile());
    EXPECT_TRUE(Has(svg, "width=\"25.4mm\" height=\"12.7mm\" viewBox=\"0 0 600 300\"")) << svg;
    EXPECT_TRUE(Has(svg, "<rect x=\"0\" y=\"0\" width=\"300\" height=\"300\"")) << svg;
    EXPECT_TRUE(vh::EnhancedMetafileSvg(std::vector<std::uint8_t>(40, 0)).empty());
}

// A set of polygons is one group carrying the pen, brush, fill rule and clipping once; each polygon in
// it keeps its own points, so each is filled on its own as when drawn one by one. A set played from an
// enhanced metafile arrives the same way.
TEST(SvgDc, WritesASetOfPolygonsAsOneGroup) {
    vh::SvgDc dc(vh::DeviceInfo{200, 100, 96, 96});
    dc.SelectPen(vh::Pen{PS_NULL, 0, 0});
    dc.SelectBrush(vh::Brush{BS_SOLID, vh::Rgb(0, 128, 255), HS_HORIZONTAL, {}});
    dc.IntersectClipRect(0, 0, 150, 90);
    const vh::Point points[] = {{0, 0}, {10, 0}, {0, 10}, {20, 20}, {30, 20}, {30, 30}, {20, 30}};
    const int counts[] = {3, 4};
    dc.PolyPolygon(points, counts, 2);
    const std::string svg = dc.Document();
    EXPECT_TRUE(
        Has(svg,
            "<g stroke=\"none\" fill=\"#0080ff\" fill-rule=\"evenodd\" clip-path=\"url(#c1)\">\n"
            "<polygon points=\"0,0 10,0 0,10\"/>\n<polygon points=\"20,20 30,20 30,30 20,30\"/>\n</g>"))
        << svg;

    vh::MetafileRecorder drawing(vh::MetafileArea{0, 0, 254, 254});
    drawing.SelectBrush(vh::Brush{BS_SOLID, vh::Rgb(255, 0, 0), HS_HORIZONTAL, {}});
    const vh::Point inches[] = {{0, 254}, {127, 254}, {0, 127}, {127, 127}, {254, 127}, {254, 0}};
    const int pair[] = {3, 3};
    drawing.PolyPolygon(inches, pair, 2);
    const std::string played = vh::EnhancedMetafileSvg(drawing.EnhancedMetafile());
    const std::size_t group = played.find("fill=\"#ff0000\" fill-rule=");
    ASSERT_NE(group, std::string::npos) << played;
    const std::size_t end = played.find("</g>", group);
    ASSERT_NE(end, std::string::npos);
    const std::string inside = played.substr(group, end - group);
    std::size_t polygons = 0;
    for (std::size_t at = inside.find("<polygon"); at != std::string::npos;
         at = inside.find("<polygon", at + 1))
        ++polygons;
    EXPECT_EQ(polygons, 2u) << played;
}

}  // namespace
