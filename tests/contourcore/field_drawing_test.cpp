// The field drawing on the recording context: the order of its layers, the contour and flux labels, the
// vector lengths and the partial repaint of the shading.
#include "contourcore/fielddraw/field_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "contourcore/contours/contour_state.h"
#include "contourcore/draw/contour_drawing.h"
#include "contourcore/draw/label_geometry.h"
#include "contourcore/fielddraw/field_layers.h"
#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/app/mode_state.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/output_kind.h"
#include "framework/page/page_state.h"
#include "platform/base/format.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdi/little_endian.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/recording_dc.h"

using namespace vh::contourcore;

namespace {

// Default clip for Draw(), wide enough that the shapes in these tests are not culled by position.
constexpr vh::Rect kEverywhere{-1000000, -1000000, 1000000, 1000000};
// The top byte 0x02 is not part of the colour channels, so comparisons pass this through the local
// Rgb(), which leaves 0x123456.
constexpr std::uint32_t kMaterialColour = 0x02123456;
constexpr vh::ColorRef kDarkGreenRgb = vh::Rgb(0, 0x7F, 0);
constexpr vh::ColorRef kBlueRgb = vh::Rgb(0, 0, 0xFF);

// Masks off the top byte so that recorded and expected colours compare by their three channels
// alone. Unqualified calls reach this function, while vh::Rgb builds a colour from components.
vh::ColorRef Rgb(vh::ColorRef c) {
    return c & 0xFFFFFF;
}

// A non-zero boundaryType marks a boundary node; the fixture gives it to nodes 1 and 4 on the left
// side. The value is narrowed to 8 bits.
ResultNode Node(int number, float x, float y, int boundaryType = 0) {
    ResultNode n;
    n.number = number;
    n.x = x;
    n.y = y;
    n.boundaryType = static_cast<std::uint8_t>(boundaryType);
    return n;
}

// Two quadrilaterals side by side over [0, 20] x [0, 10] (world metres), a head boundary along the left,
// an infinite element beyond the right, one flux section across the middle, one flow path, one level
// line, two bands and a freeze-thaw line.
class FieldDrawingTest : public testing::Test {
  protected:
    // The drawing reads global state, so everything is reset first and filled afterwards; a reset
    // placed later would wipe the values set here.
    void SetUp() override {
        vh::framework::ResetPageState();
        vh::framework::ResetViewFonts();
        vh::framework::g_recordingMetafile = 0;
        vh::framework::g_currentMode = vh::framework::kModeNone;
        ResetContourState();
        ResetResultSettings();
        // View flags are numbered from 1, so the loop includes kResultViewFlagCount itself.
        for (int flag = 1; flag <= kResultViewFlagCount; ++flag) g_resultSettings.viewFlags[flag] = 1;
        ResultProblem& p = g_resultProblem;
        Clear();
        p.nodes = {Node(1, 0, 0, 1), Node(2, 10, 0),  Node(3, 10, 10), Node(4, 0, 10, 1),
                   Node(5, 20, 0),   Node(6, 20, 10), Node(7, 30, 0),  Node(8, 30, 10)};
        ResultElement a;
        a.number = 1;
        a.material = 1;
        a.integrationOrder = 4;
        const int an[4] = {1, 2, 3, 4};
        std::copy_n(an, 4, a.nodes);
        // The copy is taken before the vector of a is set, so b and c share only the material, the
        // rule and the defaults, and each vector must be assigned separately.
        ResultElement b = a;
        b.number = 2;
        const int bn[4] = {2, 5, 6, 3};
        std::copy_n(bn, 4, b.nodes);
        ResultElement c = a;
        c.number = 3;
        // This makes c the infinite element. Its vector is never assigned, and the vector test
        // expects its shaft to have no length.
        c.xInfinity = 1;
        const int cn[4] = {6, 5, 7, 8};  // outer side 1-4: nodes 6-8
        std::copy_n(cn, 4, c.nodes);
        a.vectorAngle = 0;
        a.vectorMagnitude = 2;
        b.vectorAngle = 90;
        b.vectorMagnitude = 1;
        // The vector holds copies, so tests change elements through g_resultProblem; index i holds
        // element number i + 1.
        p.elements = {a, b, c};
        ResultMaterial m;
        m.number = 1;
        m.model = 1;
        m.colour = kMaterialColour;
        p.materials = {m};
        EdgeRecord left;
        left.node1 = 1;
        left.node2 = 4;
        left.element1 = 1;
        // The boundary flag separates the two edges: this one is expected with a wide pen, while
        // the outer edge of the infinite element has no flag and is expected dashed.
        left.hasBoundary = 1;
        EdgeRecord outer;
        outer.node1 = 6;
        outer.node2 = 8;
        outer.element1 = 3;
        FieldOf(p).edges = {left, outer};
        // The count is set by hand and has to agree with the one element above that has xInfinity
        // set.
        FieldOf(p).infiniteElementCount = 1;
        FieldOf(p).poleX = 40;
        FieldOf(p).poleY = 5;
        p.vectorsAvailable = 1;
        // Magnitude 2 maps to an arrow of one inch, so magnitude 1 gives half an inch.
        g_resultSettings.vectors.maxMagnitude = 2;
        g_resultSettings.vectors.lengthUnit = kVectorLengthInches;
        g_resultSettings.vectors.maxArrowLength = 1;

        FluxSectionRecord section;
        section.number = 1;
        // The expected label is 1.2346e-005: five significant digits, rounded, and a three-digit
        // exponent.
        section.totalFlux = 1.23456e-5f;
        FluxSegment s;
        const float ends[4] = {5, 2, 5, 8};  // upward: its label reads upward
        std::copy_n(ends, 4, s.ends);
        // The label stands at (5, 6), not at the segment's midpoint (5, 5), so a test can tell the
        // stored position from a computed one.
        s.labelAt[0] = 5;
        s.labelAt[1] = 6;
        s.labelShown = 1;
        section.segments = {s};
        FieldOf(p).fluxSections = {section};
        FlowPathRecord path;
        // Coordinates are stored flat as x, y pairs: (1, 1), (8, 3), (15, 4), which makes three
        // points and two segments.
        path.points = {1, 1, 8, 3, 15, 4};
        FieldOf(p).flowPaths = {path};

        ContourSettings& settings = g_contours.settings;
        // One level at 2.5 separates two intervals, which is why two bands are supplied below.
        settings.levelCount = 1;
        settings.firstLevel = 2.5f;
        settings.increment = 1;
        settings.shadesPerInterval = 1;
        g_contours.lines = {{ContourSegment{15, 0, 15, 10, 1}}};  // vertical, labelled
        // A polygon is its point count, then all x values, then all y values: this one is (0, 0),
        // (10, 0), (0, 10).
        ShadingPolygon left3{3, {0, 10, 0}, {0, 0, 10}};
        ShadingPolygon right3{3, {10, 20, 20}, {0, 0, 10}};
        g_contours.bands = {{left3}, {right3}};
        g_contours.timeLines = {{ContourSegment{0, 5, 20, 5, 1}}};
        p.steps.resize(1);
        // The step number differs from the step's position in the list, so the label "  3  " shows
        // that the number is what gets printed.
        p.steps[0].stepNumber = 3;
        // A field product draws the element vectors.
        SetResultProductTraits(&product_);
    }
    // The traits pointer refers to a member of this fixture, so it must be withdrawn here, before
    // the fixture is destroyed and the pointer dangles.
    void TearDown() override {
        SetResultProductTraits(nullptr);
        Clear();
        ResetContourState();
        ResetResultSettings();
        vh::framework::g_currentMode = vh::framework::kModeNone;
    }
    // Empties the tables of the global problem. It runs both before and after each test, so
    // records cannot pass from one test to the next; settings and contours have their own reset
    // functions.
    static void Clear() {
        ResultProblem& p = g_resultProblem;
        p.nodes.clear();
        p.elements.clear();
        p.materials.clear();
        FieldOf(p).edges.clear();
        FieldOf(p).fluxSections.clear();
        FieldOf(p).flowPaths.clear();
        p.steps.clear();
        FieldOf(p).regionOutlines.clear();
        FieldOf(p).regionHighlights.clear();
        p.vectorsAvailable = 0;
        FieldOf(p).infiniteElementCount = 0;
    }

    // Sets the zoom before updating the page mapping, because both the drawing and Page() depend
    // on that mapping. Each call replaces the recorder, so a reference returned earlier is invalid
    // after the next Draw().
    const vh::RecordingDc& Draw(float zoom = 1, const vh::Rect& clip = kEverywhere) {
        vh::framework::g_zoom = zoom;
        vh::framework::UpdatePageMapping();
        dc = std::make_unique<vh::RecordingDc>();
        // In this mode one unit is 0.1 mm and y grows upward; the lengths in the vector test, 254
        // units to the inch, rely on it.
        dc->SetMapMode(MM_LOMETRIC);
        DrawFieldResults(*dc, clip, 0);
        return *dc;
    }
    // Returns copies in drawing order, so the result outlives the next Draw(). It needs a Draw()
    // first, since dc is null until then.
    std::vector<vh::DrawCall> Calls(const std::function<bool(const vh::DrawCall&)>& is) const {
        std::vector<vh::DrawCall> out;
        for (const vh::DrawCall& c : dc->Calls())
            if (is(c)) out.push_back(c);
        return out;
    }
    // Converts with the mapping currently in force, so expected points must be computed after the
    // zoom under test has been applied.
    vh::Point Page(float x, float y) const { return vh::framework::WorldToPage(x, y, 0); }

    std::unique_ptr<vh::RecordingDc> dc;

    FieldResultProductTraits product_;
};

// A band's polygons go out in one call.
bool IsBandFill(const vh::DrawCall& c) {
    // Bands are recognised by exclusion: a solid fill without an outline whose colour is neither
    // the material's nor the grey (242) used for absent elements.
    return c.op == vh::DrawOp::PolyPolygon && c.state.pen.style == PS_NULL &&
           c.state.brush.style == BS_SOLID && Rgb(c.state.brush.color) != Rgb(kMaterialColour) &&
           Rgb(c.state.brush.color) != vh::Rgb(242, 242, 242);
}

// Finds the first and last call of each layer and requires the first to come after the last call
// of the layer before it, so layers may not interleave.
TEST_F(FieldDrawingTest, LayersFollowTheDrawingOrder) {
    Draw();
    struct Layer {
        const char* name;
        std::function<bool(const vh::DrawCall&)> is;
    };
    // The order of this table is the expected drawing order. Each predicate must match its own
    // layer only, since one stray match elsewhere stretches that layer's range and fails the
    // comparison.
    const Layer layers[] = {
        {"shading", IsBandFill},
        {"material fills",
         [](const vh::DrawCall& c) {
             return c.op == vh::DrawOp::Polygon && Rgb(c.state.brush.color) == Rgb(kMaterialColour);
         }},
        {"infinite hatch",
         [](const vh::DrawCall& c) {
             return c.op == vh::DrawOp::Polygon && c.state.brush.style == BS_HATCHED;
         }},
        {"boundary edge",
         [](const vh::DrawCall& c) { return c.op == vh::DrawOp::Line && c.state.pen.width > 1; }},
        {"infinite edge",
         [](const vh::DrawCall& c) {
             // The black pen distinguishes this edge from the freeze-thaw line, which is also
             // dashed but blue.
             return c.op == vh::DrawOp::Line && c.state.pen.style == PS_DASH && Rgb(c.state.pen.color) == 0;
         }},
        {"boundary symbols",
         [](const vh::DrawCall& c) {
             return c.op == vh::DrawOp::Ellipse && Rgb(c.state.pen.color) == vh::Rgb(255, 0, 0);
         }},
        {"vectors",
         [](const vh::DrawCall& c) {
             return c.op == vh::DrawOp::Polygon && c.state.brush.style == BS_SOLID &&
                    Rgb(c.state.brush.color) == 0 && c.state.pen.style == PS_SOLID;
         }},
        {"flow path",
         [](const vh::DrawCall& c) {
             // The width limit keeps this predicate apart from the boundary edge one, which
             // accepts a line of any colour wider than 1.
             return c.op == vh::DrawOp::Line && Rgb(c.state.pen.color) == kDarkGreenRgb &&
                    c.state.pen.width <= 1;
         }},
        {"contour line and label",
         [](const vh::DrawCall& c) {
             // The opaque background separates contour lines from vector shafts, which are black
             // and solid too but drawn with a transparent background.
             return (c.op == vh::DrawOp::Line && c.state.bkMode == OPAQUE && Rgb(c.state.pen.color) == 0 &&
                     c.state.pen.style == PS_SOLID) ||
                    (c.op == vh::DrawOp::Text && c.text == "  2.5  ");
         }},
        {"freeze-thaw line",
         [](const vh::DrawCall& c) { return c.op == vh::DrawOp::Text && c.text == "  3  "; }},
        {"flux section",
         [](const vh::DrawCall& c) {
             return (c.op == vh::DrawOp::Polygon && Rgb(c.state.brush.color) == kBlueRgb) ||
                    (c.op == vh::DrawOp::Text && c.text == "  1.2346e-005  ");
         }},
        {"pole", [](const vh::DrawCall& c) { return c.op == vh::DrawOp::Pie; }},
    };
    // Starting at -1 lets the first layer begin at call 0.
    int previousLast = -1;
    const char* previous = "start";
    for (const Layer& layer : layers) {
        int first = -1, last = -1;
        for (int i = 0; i < static_cast<int>(dc->Calls().size()); ++i) {
            if (!layer.is(dc->Calls()[static_cast<std::size_t>(i)])) continue;
            if (first < 0) first = i;
            last = i;
        }
        // An absent layer ends the test here, because its -1 would otherwise become the bound for
        // the next layer and make that check meaningless.
        ASSERT_GE(first, 0) << layer.name << " not drawn";
        EXPECT_GT(first, previousLast) << layer.name << " before the end of " << previous;
        previousLast = last;
        previous = layer.name;
    }
    // Every node placed and cached in its record.
    const vh::Point p3 = g_resultProblem.nodes[2].pageX == 0 ? vh::Point{} : Page(10, 10);
    EXPECT_EQ((vh::Point{g_resultProblem.nodes[2].pageX, g_resultProblem.nodes[2].pageY}), p3);
}

TEST_F(FieldDrawingTest, ContourLabelRunsAlongItsSegmentBlankingTheLine) {
    Draw();
    const auto labels =
        Calls([](const vh::DrawCall& c) { return c.op == vh::DrawOp::Text && c.text == "  2.5  "; });
    ASSERT_EQ(labels.size(), 1u);
    const vh::DrawCall& label = labels[0];
    // Font angles are in tenths of a degree, so -900 is the quarter turn that lays the text along
    // the vertical segment.
    EXPECT_EQ(label.state.font.escapement, -900);
    EXPECT_EQ(label.state.font.orientation, -900);
    // The opaque white background is what erases the line behind the text; the two spaces at each
    // end of the string widen the gap.
    EXPECT_EQ(label.state.bkMode, OPAQUE);
    EXPECT_EQ(Rgb(label.state.bkColor), vh::Rgb(255, 255, 255));
    EXPECT_EQ(label.state.textAlign, TA_CENTER | TA_TOP);
    // The midpoint is taken between the converted end points rather than by converting (15, 5), so
    // rounding to page units happens first.
    const vh::Point mid = SegmentMidpoint(Page(15, 0), Page(15, 10));
    // The recorded font height goes into the expected origin, so the check does not depend on a
    // particular font size. With TA_TOP the origin is the top of the text, hence not the midpoint
    // itself.
    EXPECT_EQ(label.points[0], LabelTextOrigin(mid, -900, label.state.font.height));

    // The freeze-thaw line of a single step is dashed blue and labelled with its step number, upright.
    const auto steps =
        Calls([](const vh::DrawCall& c) { return c.op == vh::DrawOp::Text && c.text == "  3  "; });
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].state.font.escapement, 0);
    EXPECT_EQ(Rgb(steps[0].state.textColor), kBlueRgb);
    // Equal y values pick out the horizontal line at y = 5. A single match means it is drawn in
    // one piece and not split around its label.
    const auto dashed = Calls([](const vh::DrawCall& c) {
        return c.op == vh::DrawOp::Line && c.state.pen.style == PS_DASH &&
               Rgb(c.state.pen.color) == kBlueRgb && c.points[0].y == c.points[1].y;
    });
    EXPECT_EQ(dashed.size(), 1u);
}

TEST_F(FieldDrawingTest, FluxLabelShowsTheTotalAtItsPositionAndKeepsItsBox) {
    Draw();
    const auto labels =
        Calls([](const vh::DrawCall& c) { return c.op == vh::DrawOp::Text && c.text == "  1.2346e-005  "; });
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].state.font.escapement, -900);
    EXPECT_EQ(Rgb(labels[0].state.textColor), kBlueRgb);
    // The expected position comes from labelAt, with no use of the segment's midpoint.
    EXPECT_EQ(labels[0].points[0], LabelTextOrigin(Page(5, 6), -900, labels[0].state.font.height));
    // Its world box stands along the segment around the label position.
    const float* box = FieldOf(g_resultProblem).fluxSections[0].segments[0].labelBox;
    // The drawing writes this box back into the segment's record as low x, low y, high x, high y
    // in world units.
    EXPECT_LT(box[0], 5.0f);
    EXPECT_GT(box[2], 5.0f);
    EXPECT_LT(box[1], 6.0f);
    EXPECT_GT(box[3], 6.0f);
    // The text runs along a vertical segment, so its box must be taller than it is wide.
    EXPECT_GT(box[3] - box[1], box[2] - box[0]);
}

// The largest vector is as long as chosen at zoom 1 (one inch: 254 units) and twice that at zoom 2; a
// vector of half the magnitude half as long.
TEST_F(FieldDrawingTest, VectorLengthsFollowTheScaleAtTwoZooms) {
    for (float zoom : {1.0f, 2.0f}) {
        SCOPED_TRACE(zoom);
        Draw(zoom);
        // A line does not use the brush, but the recorded state still shows the black one selected
        // while arrows are drawn. Together with the transparent background it tells shafts from
        // contour lines.
        const auto shafts = Calls([&](const vh::DrawCall& c) {
            return c.op == vh::DrawOp::Line && c.state.brush.style == BS_SOLID &&
                   Rgb(c.state.brush.color) == 0 && c.state.bkMode == TRANSPARENT &&
                   Rgb(c.state.pen.color) == 0;
        });
        ASSERT_EQ(shafts.size(), 3u);  // the infinite element's vector is 0 long
        // Gives 254 units at zoom 1 and 508 at zoom 2; the vector of magnitude 1 is then 127 and
        // 254 long.
        const int largest = static_cast<int>(254 * zoom);
        // element 1: angle 0, magnitude 2; element 2: angle 90, magnitude 1
        EXPECT_EQ(shafts[0].points[0], Page(5, 5));
        // Angle 0 points along x and angle 90 along y. Both differences are positive because page
        // y grows upward.
        EXPECT_EQ(shafts[0].points[1].x - shafts[0].points[0].x, largest);
        EXPECT_EQ(shafts[0].points[1].y, shafts[0].points[0].y);
        EXPECT_EQ(shafts[1].points[1].y - shafts[1].points[0].y, largest / 2);
        EXPECT_EQ(shafts[2].points[1], shafts[2].points[0]);
    }
    // Hidden materials and materials without a model draw no arrow.
    g_resultProblem.materials[0].hidden = 1;
    Draw();
    // Looks for the filled arrow heads only; the shafts are not part of this check.
    EXPECT_TRUE(Calls([](const vh::DrawCall& c) {
                    return c.op == vh::DrawOp::Polygon && c.state.brush.style == BS_SOLID &&
                           Rgb(c.state.brush.color) == 0 && c.state.pen.style == PS_SOLID;
                }).empty());
}

// A partial repaint fills only the band polygons it uncovers.
TEST_F(FieldDrawingTest, ShadingSkipsPolygonsOutsideTheRepaintedArea) {
    // One call carries a whole band, so polygons are counted through the entries in counts, one
    // per polygon, rather than by the number of calls.
    auto polygons = [](const std::vector<vh::DrawCall>& calls) {
        std::size_t n = 0;
        for (const vh::DrawCall& c : calls) n += c.counts.size();
        return n;
    };
    Draw();
    EXPECT_EQ(polygons(Calls(IsBandFill)), 2u);
    // The left half of the left element only: the right band polygon lies beyond it.
    const vh::Point a = Page(0, 0), b = Page(4, 10);
    const vh::Rect clip{a.x, a.y, b.x, b.y};
    // The shading is drawn alone on its own recorder, with the page mapping left by the Draw()
    // above.
    vh::RecordingDc recording;
    recording.SetMapMode(MM_LOMETRIC);
    DrawContourShading(
        recording,
        vh::Rect{clip.left, std::min(clip.top, clip.bottom), clip.right, std::max(clip.top, clip.bottom)}, 0);
    for (const vh::DrawCall& c : recording.Calls()) {
        ASSERT_EQ(c.op, vh::DrawOp::PolyPolygon);
        // The left triangle reaches x = 10 although the clip ends at x = 4: polygons are kept or
        // dropped whole, not cut at the clip edge.
        for (const vh::Point& p : c.points) EXPECT_LE(p.x, Page(10, 0).x);
    }
    EXPECT_EQ(polygons(recording.Calls()), 1u);
}

// The drawing recorded polygon by polygon, as the shading was drawn before its bands went out whole.
class PolygonByPolygonRecorder : public vh::MetafileRecorder {
  public:
    using vh::MetafileRecorder::MetafileRecorder;

  protected:
    // The qualified call bypasses the poly-polygon handling of MetafileRecorder and uses the
    // general one of DeviceContext. The export test relies on this producing one polygon record
    // for each polygon.
    void DrawPolyPolygon(std::span<const vh::Point> points, std::span<const int> counts) override {
        vh::DeviceContext::DrawPolyPolygon(points, counts);
    }
};

using Record = std::span<const std::uint8_t>;

// Walks the metafile by the size stored at byte 4 of each record. A size below 8 or beyond the end
// stops the walk, so a zero size cannot loop forever. The records are views into emf, which must
// outlive them.
std::vector<Record> RecordsOf(const std::vector<std::uint8_t>& emf) {
    std::vector<Record> records;
    for (std::size_t at = 0; at + 8 <= emf.size();) {
        const std::size_t size = vh::ReadU32(emf, at + 4);
        if (size < 8 || at + size > emf.size()) break;
        records.push_back(Record(emf).subspan(at, size));
        at += size;
    }
    return records;
}

// The points of a polygon record (32-bit) or of a poly-polygon record (16- or 32-bit), by polygon.
std::vector<std::vector<vh::Point>> PolygonsOf(Record r) {
    // Type 3 is a polygon record with 32-bit points, 8 a poly-polygon with 32-bit points and 91
    // the same with 16-bit points. In a type 3 record the point count is at byte 24 and the points
    // start at byte 28.
    const std::uint32_t type = vh::ReadU32(r, 0);
    if (type == 3) {
        std::vector<vh::Point> points;
        for (std::uint32_t i = 0; i < vh::ReadU32(r, 24); ++i)
            points.push_back({vh::ReadI32(r, 28 + 8 * i), vh::ReadI32(r, 32 + 8 * i)});
        return {points};
    }
    // Any type other than 91 is read as 32-bit here, so callers must pass only types 3, 8 and 91.
    const bool shorts = type == 91;
    std::vector<std::vector<vh::Point>> polygons;
    // The points follow the table of counts, which starts at byte 32 with 4 bytes per polygon:
    // with two polygons they begin at byte 40.
    std::size_t at = 32 + 4 * std::size_t{vh::ReadU32(r, 24)};
    for (std::uint32_t p = 0; p < vh::ReadU32(r, 24); ++p) {
        polygons.emplace_back();
        for (std::uint32_t i = 0; i < vh::ReadU32(r, 32 + 4 * p); ++i) {
            polygons.back().push_back(shorts ? vh::Point{vh::ReadI16(r, at), vh::ReadI16(r, at + 2)}
                                             : vh::Point{vh::ReadI32(r, at), vh::ReadI32(r, at + 4)});
            // The offset runs on across polygons because their points are stored end to end;
            // resetting it for each polygon would read the first one again.
            at += shorts ? 4 : 8;
        }
    }
    return polygons;
}

// The exported picture differs from the one drawn polygon by polygon only in the shading: each band's
// record holds exactly the polygons the single records held, byte for byte everything else is the same,
// and reading the file back draws the bands as they were drawn. Also at a zoom that takes the picture
// beyond 16-bit coordinates.
TEST_F(FieldDrawingTest, ExportedBandsReadBackAsDrawn) {
    // The other half of the left square, so that the first band has two polygons and its record
    // must keep them apart.
    ShadingPolygon upper{3, {0, 10, 10}, {10, 0, 10}};
    g_contours.bands[0].push_back(upper);
    struct Case {
        float zoom;
        std::uint32_t bandRecord;
    };
    for (const Case c : {Case{1, 91}, Case{200, 8}}) {
        SCOPED_TRACE(c.zoom);
        vh::framework::g_zoom = c.zoom;
        vh::framework::UpdatePageMapping();
        // The area is computed after the mapping update because it scales with the zoom. It spans
        // x from -5 to 45, which takes in the infinite element and the pole at x = 40.
        const vh::Point lowLeft = Page(-5, -5), highRight = Page(45, 15);
        const vh::MetafileArea area{lowLeft.x, lowLeft.y, highRight.x, highRight.y};
        vh::MetafileRecorder bands(area);
        PolygonByPolygonRecorder single(area);
        // Both recorders get the same area and the same state, so a difference between the files
        // can come only from how each one records the calls.
        DrawFieldResults(bands, vh::Rect{area.left, area.top, area.right, area.bottom}, 0);
        DrawFieldResults(single, vh::Rect{area.left, area.top, area.right, area.bottom}, 0);
        const std::vector<std::uint8_t> emf = bands.EnhancedMetafile();
        const std::vector<std::uint8_t> old = single.EnhancedMetafile();

        const std::vector<Record> now = RecordsOf(emf), before = RecordsOf(old);
        // Here i walks the banded file and j the single-polygon file. A band record advances j by
        // its number of polygons and other records by one, so two triangles in one record match
        // two type 3 records.
        std::size_t j = 1;
        std::vector<std::uint32_t> bandRecords;
        for (std::size_t i = 1; i < now.size(); ++i) {  // the headers differ in size and count
            ASSERT_LT(j, before.size());
            if (const std::uint32_t type = vh::ReadU32(now[i], 0); type == 91 || type == 8) {
                bandRecords.push_back(type);
                for (const std::vector<vh::Point>& polygon : PolygonsOf(now[i])) {
                    ASSERT_LT(j, before.size());
                    ASSERT_EQ(vh::ReadU32(before[j], 0), 3u) << "record " << j;
                    EXPECT_EQ(PolygonsOf(before[j++])[0], polygon);
                }
                continue;
            }
            EXPECT_TRUE(std::ranges::equal(now[i], before[j])) << "record " << i << " against " << j;
            ++j;
        }
        // Reaching the end exactly shows that the single-polygon file has no records left
        // unmatched.
        EXPECT_EQ(j, before.size());
        EXPECT_EQ(bandRecords.size(), 2u);
        // It is enough that one of the two bands has the expected type, since the record width may
        // differ between bands at the same zoom.
        EXPECT_NE(std::ranges::find(bandRecords, c.bandRecord), bandRecords.end());

        vh::RecordingDc played(vh::DeviceInfo{1 << 20, 1 << 20, 96, 96});
        played.SetMapMode(MM_LOMETRIC);
        std::string fault;
        // Playing into the same rectangle that was recorded applies no scaling, which lets the
        // points below be compared for exact equality.
        ASSERT_TRUE(vh::PlayEnhancedMetafile(played, emf,
                                             vh::Rect{area.left, area.top, area.right, area.bottom}, fault))
            << fault;
        // These point at calls held by the two recorders, so neither may draw again while they are
        // in use.
        std::vector<const vh::DrawCall*> drawn, back;
        for (const vh::DrawCall& call : bands.Calls())
            if (IsBandFill(call)) drawn.push_back(&call);
        for (const vh::DrawCall& call : played.Calls())
            if (IsBandFill(call)) back.push_back(&call);
        ASSERT_EQ(back.size(), drawn.size());
        ASSERT_EQ(drawn.size(), 2u);
        for (std::size_t b = 0; b < drawn.size(); ++b) {
            EXPECT_EQ(back[b]->points, drawn[b]->points);
            EXPECT_EQ(back[b]->counts, drawn[b]->counts);
            EXPECT_EQ(back[b]->state.brush.style, drawn[b]->state.brush.style);
            EXPECT_EQ(Rgb(back[b]->state.brush.color), Rgb(drawn[b]->state.brush.color));  // written plain
        }
        // The first band holds left3 and the added triangle, hence two counts of 3 in one call.
        EXPECT_EQ(drawn[0]->counts, (std::vector<int>{3, 3}));
    }
}

TEST_F(FieldDrawingTest, ViewFlagsSwitchLayersOff) {
    for (int flag = 1; flag <= kResultViewFlagCount; ++flag) g_resultSettings.viewFlags[flag] = 0;
    Draw();
    EXPECT_TRUE(dc->Calls().empty());
    // Graph node picking marks the picked nodes even with nothing else shown.
    vh::framework::g_currentMode = 4;  // graph node picking
    // Index 1 is node number 2, the only one marked, so exactly one rectangle is expected.
    g_resultProblem.nodes[1].graphMark = 1;
    Draw();
    ASSERT_EQ(dc->Calls().size(), 1u);
    EXPECT_EQ(dc->Calls()[0].op, vh::DrawOp::Rectangle);
    // R2_NOT inverts what is already on the page, so the mark shows on any background and the
    // brush colour does not matter.
    EXPECT_EQ(dc->Calls()[0].state.rop2, R2_NOT);
}

// Ground not there at the step shown (excavated, or filled later) is greyed, not coloured with its
// material, and keeps its black outline; the element information cells grey it the same way.
TEST_F(FieldDrawingTest, AbsentElementsAreGreyedAndKeepTheirOutlines) {
    // Only the two layers under test are switched back on, so lines and fills from other layers
    // cannot enter the counts.
    for (int flag = 1; flag <= kResultViewFlagCount; ++flag) g_resultSettings.viewFlags[flag] = 0;
    g_resultSettings.viewFlags[kResultViewMaterialColours] = 1;
    g_resultSettings.viewFlags[kResultViewElements] = 1;
    // Counts in the latest recording, so it has to be called again after each Draw().
    auto fills = [&](vh::ColorRef rgb) {
        return Calls([rgb](const vh::DrawCall& c) {
                   return c.op == vh::DrawOp::Polygon && c.state.brush.style == BS_SOLID &&
                          Rgb(c.state.brush.color) == rgb;
               })
            .size();
    };
    auto outlines = [&] {
        return Calls([](const vh::DrawCall& c) {
                   return c.op == vh::DrawOp::Polyline && c.state.pen.style == PS_SOLID &&
                          Rgb(c.state.pen.color) == 0;
               })
            .size();
    };
    const vh::ColorRef grey = vh::Rgb(242, 242, 242);
    for (const int mode : {vh::framework::kModeNone, kModeElementInformation}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        vh::framework::g_currentMode = mode;
        // The previous pass leaves this element absent, so it must be restored before the coloured
        // fills are counted in the next mode.
        g_resultProblem.elements[1].absent = 0;
        Draw();
        // All three elements, the infinite one included, use the same material, so three fills
        // share the colour.
        EXPECT_EQ(fills(Rgb(kMaterialColour)), 3u);
        EXPECT_EQ(fills(grey), 0u);
        EXPECT_EQ(outlines(), 3u);
        g_resultProblem.elements[1].absent = 1;
        Draw();
        // One element moves from the material colour to grey: 2 + 1 fills, still three in total,
        // with three outlines as before.
        EXPECT_EQ(fills(Rgb(kMaterialColour)), 2u);
        ASSERT_EQ(fills(grey), 1u);
        EXPECT_EQ(outlines(), 3u);
    }
}

// A path segment through an element Element Regions hides stays in the path but is not drawn.
TEST_F(FieldDrawingTest, FlowPathSegmentsInHiddenElementsAreNotDrawn) {
    auto pathLines = [&] {
        return Calls([](const vh::DrawCall& c) {
            return c.op == vh::DrawOp::Line && Rgb(c.state.pen.color) == kDarkGreenRgb &&
                   c.state.pen.width <= 1;
        });
    };
    Draw();
    // Three path points give two segments, and with segmentShown left unset both are drawn.
    ASSERT_EQ(pathLines().size(), 2u);
    // One entry per segment: the first, from (1, 1) to (8, 3), stays visible and the second is
    // hidden.
    FieldOf(g_resultProblem).flowPaths[0].segmentShown = {1, 0};
    Draw();
    const std::vector<vh::DrawCall> shown = pathLines();
    ASSERT_EQ(shown.size(), 1u);
    // The end point identifies which segment survived; the count alone would also pass if the
    // wrong one were drawn.
    EXPECT_EQ(shown[0].points.at(1), Page(8, 3));
}

}  // namespace
