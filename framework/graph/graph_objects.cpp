/*
 * Keeps a numbered table of objects that hold lines or texts and name their parent, and draws them
 * by layer on a device context. One object at a time is current: opening selects it, the calls for
 * items, style, layer and box act on it, and closing returns to its parent. Objects created while
 * another is open become its children, and layer changes, boxes and deletion follow that tree.
 * Deletion works only when no object is open. Texts are measured and placed through a replaceable
 * surface, so the same objects can be drawn with another page mapping.
 */
#include "framework/graph/graph_objects.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "framework/core/messages.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/palette/palette.h"

namespace vh::framework {

GraphObjectTable g_graphObjects;

namespace {

constexpr int kNotEnoughMemoryMessage = 1869;
constexpr int kMonochromeBrush = 2;

GraphObjectTable& T() {
    return g_graphObjects;
}

// A slot is in use only while its record carries its own index; 0 stands for no object. The range
// is tested first, so the vector is not read outside its records.
bool IsUsed(int number) {
    return number >= 1 && number <= T().count && T().records[static_cast<size_t>(number)].number == number;
}

GraphObject& Record(int number) {
    return T().records[static_cast<size_t>(number)];
}

GraphObject* Current() {
    return IsUsed(T().current) ? &Record(T().current) : nullptr;
}

GraphSurface DrawingSurface(vh::LogFont font) {
    GraphSurface s;
    s.worldToPage = [](float x, float y, int flag) { return WorldToPage(x, y, flag); };
    s.pageToWorld = [](int px, int py, double* x, double* y, int flag) { PageToWorld(px, py, x, y, flag); };
    s.fontSizeMode = 0;
    s.measuringDc = [] { return ViewConversionDc(true); };
    s.textFont = std::move(font);
    return s;
}

void Merge(GraphBox& into, const GraphBox& other) {
    // An empty box is skipped, since its coordinates would otherwise stretch the union.
    if (other.Empty()) return;
    if (into.Empty()) {
        into = other;
        return;
    }
    into.xMin = std::min(into.xMin, other.xMin);
    into.xMax = std::max(into.xMax, other.xMax);
    into.yMin = std::min(into.yMin, other.yMin);
    into.yMax = std::max(into.yMax, other.yMax);
}

GraphBox Normalised(float x1, float y1, float x2, float y2) {
    return GraphBox{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

bool IsVertical(float angle) {
    // The remainder keeps the sign of the angle, so the absolute value lets -90 and 450 count as
    // vertical too.
    const double a = std::fabs(std::fmod(static_cast<double>(angle), 360.0));
    return a == 90 || a == 270;
}

// A vertical text reads upwards and ends at its anchor, which is its top right corner as written, the tops
// of its letters to the left: it lies below and right of (x, y).
GraphBox TextBox(const GraphText& t) {
    const GraphTextSize size = MeasureGraphText(t.text, t.height);
    const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    if (IsVertical(t.angle)) return GraphBox{t.x, t.x + h, t.y - w, t.y};
    return GraphBox{t.x, t.x + w, t.y, t.y + h};
}

GraphBox ItemsBox(const GraphObject& object) {
    GraphBox box;
    // The first item's box is taken whole, so the coordinates of the default box never enter the
    // union.
    bool first = true;
    auto take = [&](const GraphBox& b) {
        if (first) {
            box = b;
            first = false;
        } else {
            box.xMin = std::min(box.xMin, b.xMin);
            box.xMax = std::max(box.xMax, b.xMax);
            box.yMin = std::min(box.yMin, b.yMin);
            box.yMax = std::max(box.yMax, b.yMax);
        }
    };
    for (const GraphLine& l : object.lines) take(Normalised(l.x1, l.y1, l.x2, l.y2));
    for (const GraphText& t : object.texts) take(TextBox(t));
    return box;
}

// Starts from the stored box and adds those of all descendants, so the result can only grow. To
// let a box shrink, it must first be reset from its items, as ComputeGraphObjectBox does.
GraphBox SubtreeBox(int number) {
    GraphBox box = Record(number).box;
    for (int i = 1; i <= T().count; ++i)
        if (IsUsed(i) && Record(i).parent == number && i != number) Merge(box, SubtreeBox(i));
    return box;
}

void SetLayerOfSubtree(int number, int layer) {
    Record(number).layer = layer;
    for (int i = 1; i <= T().count; ++i)
        if (IsUsed(i) && Record(i).parent == number && i != number) SetLayerOfSubtree(i, layer);
}

void DeleteSubtree(int number) {
    // Children go first, while their parent number still leads to them. The default record written
    // afterwards frees the slot for CreateGraphObject.
    for (int i = 1; i <= T().count; ++i)
        if (IsUsed(i) && Record(i).parent == number && i != number) DeleteSubtree(i);
    Record(number) = GraphObject{};
}

bool Overlaps(const GraphBox& a, const GraphBox& b) {
    // Shared edges count, so a level or upright line, whose box has no height or width, can still
    // meet the clip box.
    return a.xMin <= b.xMax && b.xMin <= a.xMax && a.yMin <= b.yMax && b.yMin <= a.yMax;
}

vh::LogFont FontFor(const GraphText& t, int flag) {
    const GraphSurface& s = T().surface;
    vh::LogFont font = s.textFont;
    // The page height of the letters is found by converting two points that lie one text height
    // apart. In size mode 1 the smaller of the vertical and horizontal results is used: 12 and 9
    // give 9.
    const vh::Point origin = s.worldToPage(t.x, t.y, flag);
    const vh::Point up = s.worldToPage(t.x, t.y + t.height, flag);
    const vh::Point across = s.worldToPage(t.x + t.height, t.y, flag);
    int height = std::abs(up.y - origin.y);
    if (s.fontSizeMode == 1) height = std::min(height, std::abs(across.x - origin.x));
    font.height = height;
    font.width = 0;
    font.weight = FW_NORMAL;
    // The font takes its angle in tenths of a degree, here with the sign turned: 90 becomes -900.
    const int tenths = -10 * static_cast<int>(std::lround(t.angle));
    font.escapement = tenths;
    font.orientation = tenths;
    return font;
}

// The one colour index the objects' styles use; a style names a drawing pen directly.
int TextColourIndex(int style) {
    // Style 0 shares index 2 with drawing without colours; higher styles stop at the last drawing
    // colour.
    return style == 0 ? 2 : std::min(style, kDrawingColourCount - 1);
}

}  // namespace

void InitGraphObjects() {
    GraphObjectTable& t = T();
    if (!t.initialised) {
        t.records.clear();
        t.count = 0;
        t.current = 0;
        t.initialised = true;
    }
    // The surface is renewed on every call, even when the records are kept, and only its text font
    // is carried over.
    t.surface = DrawingSurface(std::move(t.surface.textFont));
}

void ResetGraphObjects() {
    GraphObjectTable& t = T();
    // Cleared first, because DeleteGraphObject refuses while an object is open.
    t.current = 0;
    // Deleting a parent frees its children as well, so each slot is checked again when its turn
    // comes.
    for (int i = 1; i <= t.count; ++i)
        if (IsUsed(i)) {
            int number = i;
            DeleteGraphObject(&number);
        }
    t.records.clear();
    t.count = 0;
    t.initialised = false;
    InitGraphObjects();
}

void SetGraphSurface(GraphSurface surface) {
    T().surface = std::move(surface);
}

void SetGraphTextFont(const vh::LogFont& font) {
    T().surface.textFont = font;
}

int CreateGraphObject(int kind, int coordinates, int capacity) {
    GraphObjectTable& t = T();
    int number = 0;
    // The lowest free slot is used again, so a number kept after its object was deleted may later
    // name a different one.
    for (int i = 1; i <= t.count; ++i)
        if (t.records[static_cast<size_t>(i)].number == -1) {
            number = i;
            break;
        }
    try {
        if (number == 0) {
            // Slot 0 stays unused, hence the 2: the first object makes two records and gets number
            // 1. The count rises only after the resize has succeeded, so a failure leaves the
            // table as it was.
            t.records.resize(static_cast<size_t>(t.count) + 2);
            number = ++t.count;
        }
    } catch (const std::bad_alloc&) {
        ShowResourceMessage(MessageOwner(), kNotEnoughMemoryMessage);
        return -1;
    }
    // Fetched after the resize, which may move the records and would leave an earlier pointer
    // dangling.
    const GraphObject* parent = Current();
    GraphObject object;
    object.number = number;
    object.layer = parent ? parent->layer : kGraphLayerDrawing;
    object.style = parent ? parent->style : 0;
    object.coordinates = coordinates;
    object.kind = kind;
    object.parent = parent ? parent->number : 0;
    // Items are held as they come; the capacity only limits them, so a large one costs nothing.
    if (capacity > 0 && kind >= 1 && kind <= 5) object.capacity = capacity;
    Record(number) = std::move(object);
    return number;
}

int OpenGraphObject(int number) {
    if (!IsUsed(number)) return -1;
    GraphObject& object = Record(number);
    // While an object is open only its direct children can be opened; with none open any object
    // can.
    if (T().current != 0 && object.parent != T().current) return -1;
    T().current = number;
    object.isOpen = 1;
    return 1;
}

int CloseGraphObject(int number) {
    if (number == 0 || number != T().current || !IsUsed(number)) return -1;
    GraphObject& object = Record(number);
    object.isOpen = 0;
    // The parent becomes current again, or 0 for a top-level object, so nested objects are closed
    // from the innermost outwards.
    T().current = object.parent;
    return 1;
}

int DeleteGraphObject(int* number) {
    // Refused while an object is open, as the current number could otherwise be left naming a
    // freed slot.
    if (!number || T().current != 0 || !IsUsed(*number)) return -1;
    DeleteSubtree(*number);
    *number = -1;
    return 1;
}

void SetGraphObjectLayer(int layer) {
    if (Current()) SetLayerOfSubtree(T().current, layer);
}

void SetGraphObjectStyle(int style) {
    if (GraphObject* object = Current()) object->style = std::abs(style) % kGraphStyleCount;
}

// Gives 1 when the item is refused, because the object is of another kind or full. With no object
// open the line is dropped and the result is 0, as after success.
int AddLineItem(float x1, float y1, float x2, float y2) {
    GraphObject* object = Current();
    if (!object) return 0;
    if (object->kind != kGraphLineSegments || object->ItemCount() >= object->capacity) return 1;
    object->lines.push_back(GraphLine{x1, y1, x2, y2});
    return 0;
}

int AddTextItem(float x, float y, float angle, float height, int font, std::string_view text) {
    GraphObject* object = Current();
    if (!object) return 0;
    if (object->kind != kGraphTexts || object->ItemCount() >= object->capacity) return 1;
    object->texts.push_back(GraphText{x, y, std::string(text), font, height, angle});
    return 0;
}

void ComputeGraphObjectBox(double margin) {
    GraphObject* object = Current();
    if (!object) return;
    // Resetting to the object's own items drops the old extent and any earlier margin before the
    // children's boxes are merged in.
    object->box = ItemsBox(*object);
    object->box = SubtreeBox(object->number);
    GraphBox& b = object->box;
    // The same amount goes on all four sides: a box of 10 by 4 with a margin of 0.25 grows by 1 on
    // each.
    const float grow = static_cast<float>(margin * std::min(b.xMax - b.xMin, b.yMax - b.yMin));
    if (!b.Empty()) {
        b.xMin -= grow;
        b.xMax += grow;
        b.yMin -= grow;
        b.yMax += grow;
    }
    // Carries the change up to the ancestors. Their boxes are only merged here, so an ancestor
    // does not shrink until it is computed itself.
    for (int i = 1; i <= T().count; ++i)
        if (IsUsed(i)) Record(i).box = SubtreeBox(i);
}

void DrawGraphObjects(vh::DeviceContext& dc, int layer, const GraphBox& clip, int /*symbolSize*/,
                      int colourMode, int flag) {
    GraphObjectTable& t = T();
    if (t.count == 0) return;
    const bool colour = colourMode >= 2;
    vh::Pen pen = DrawingPen(0);
    // pen and textColour mirror what is selected in the device context, so a new selection is made
    // only when an object needs another one.
    vh::ColorRef textColour = g_paletteColours.drawing[2];
    const vh::Pen oldPen = dc.SelectPen(pen);
    const vh::Brush oldBrush = dc.SelectBrush(FixedBrush(kMonochromeBrush));
    dc.SetTextColor(textColour);
    // Runs from the highest slot down, so lower numbers are drawn later and lie on top.
    for (int i = t.count; i >= 1; --i) {
        if (!IsUsed(i)) continue;
        const GraphObject& object = Record(i);
        // The stored box decides, so it has to be brought up to date after items are added.
        if (!object.visible || object.layer != layer || !Overlaps(object.box, clip)) continue;
        const vh::Pen wantPen = DrawingPen(colour ? object.style : 0);
        if (!(wantPen == pen)) {
            pen = wantPen;
            dc.SelectPen(pen);
        }
        for (const GraphLine& l : object.lines) {
            const vh::Point a = t.surface.worldToPage(l.x1, l.y1, flag);
            const vh::Point b = t.surface.worldToPage(l.x2, l.y2, flag);
            dc.MoveTo(a.x, a.y);
            dc.LineTo(b.x, b.y);
        }
        if (object.texts.empty()) continue;
        const vh::ColorRef wantColour =
            colour ? g_paletteColours.drawing[TextColourIndex(object.style)] : g_paletteColours.drawing[2];
        if (wantColour != textColour) {
            textColour = wantColour;
            dc.SetTextColor(textColour);
        }
        for (const GraphText& text : object.texts) {
            const vh::LogFont old = dc.SelectFont(FontFor(text, flag));
            // The alignment must agree with TextBox: a vertical text hangs from its top right
            // corner as written, a level one stands on the bottom of its letters.
            const unsigned oldAlign =
                dc.SetTextAlign(IsVertical(text.angle) ? (TA_RIGHT | TA_TOP) : TA_BOTTOM);
            const vh::Point at = t.surface.worldToPage(text.x, text.y, flag);
            dc.TextOut(at.x, at.y, text.text);
            dc.SetTextAlign(oldAlign);
            dc.SelectFont(old);
        }
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

bool GraphLayerExtent(int layer, GraphBox& box) {
    box = GraphBox{};
    for (int i = 1; i <= T().count; ++i)
        if (IsUsed(i) && Record(i).visible && Record(i).layer == layer) Merge(box, Record(i).box);
    return !box.Empty();
}

// The pointer leads into the record vector, so it must not be kept across CreateGraphObject, which
// may move the records.
const GraphObject* FindGraphObject(int number) {
    return IsUsed(number) ? &Record(number) : nullptr;
}

GraphTextSize MeasureGraphText(std::string_view text, double height) {
    GraphSurface& s = T().surface;
    if (!s.measuringDc || !s.worldToPage || !s.pageToWorld) return {};
    std::unique_ptr<vh::DeviceContext> dc = s.measuringDc();
    if (!dc) return {};
    // Measured at angle 0, so the result is the size of level text and callers swap the sides for
    // vertical text.
    GraphText probe{0, 0, std::string(text), 0, static_cast<float>(height), 0};
    dc->SelectFont(FontFor(probe, 1));
    const vh::Size extent = dc->GetTextExtent(text);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Taking the difference of two converted points cancels the page origin; the absolute values
    // allow for axes that run in opposite directions on page and world.
    s.pageToWorld(0, 0, &x0, &y0, 1);
    s.pageToWorld(extent.cx, extent.cy, &x1, &y1, 1);
    return GraphTextSize{std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

}  // namespace vh::framework
