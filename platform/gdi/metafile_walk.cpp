/*
 * Turns a recorded drawing into calls on a MetafileEncoder, in picture units. WalkDrawing gives
 * each recorded call to a Walker, which works out the map from the call's logical units to the
 * picture, brings clipping and attributes up to date, and then emits the shape with the objects it
 * needs, held to the fit's bounds. The Walker remembers what it has already emitted, so unchanged
 * state costs no records. ReachOf is a separate pass that uses the same conversion to base units,
 * before any fit, and reports the drawing's extremes.
 */
#include "platform/gdi/metafile_walk.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace vh {

namespace {

// picture = a * logical + b along each axis.
struct Affine {
    double ax = 1;
    double bx = 0;
    double ay = 1;
    double by = 0;
    double X(double x) const { return ax * x + bx; }
    double Y(double y) const { return ay * y + by; }
};

// From a call's logical units to the recording's base units, through the device pixels both share.
Affine ToBase(const Mapping& m, const Mapping& base) {
    // Equal mappings give the exact identity, with no rounding error from a trip through pixels.
    if (m == base) return Affine{};
    auto axis = [](double wo, double we, double vo, double ve, double bwo, double bwe, double bvo,
                   double bve) {
        // With all origins zero, 2 pixels per unit here and 5 base units per pixel give a factor
        // of 10; a window origin of 3 then gives an offset of -30, so logical 3 lands on 0. The
        // call's window extent and the base's viewport extent must not be zero.
        const double toDevice = ve / we;
        const double fromDevice = bwe / bve;
        return std::pair{toDevice * fromDevice, ((-wo) * toDevice + vo - bvo) * fromDevice + bwo};
    };
    Affine a;
    std::tie(a.ax, a.bx) = axis(m.windowOrg.x, m.windowExt.cx, m.viewportOrg.x, m.viewportExt.cx,
                                base.windowOrg.x, base.windowExt.cx, base.viewportOrg.x, base.viewportExt.cx);
    std::tie(a.ay, a.by) = axis(m.windowOrg.y, m.windowExt.cy, m.viewportOrg.y, m.viewportExt.cy,
                                base.windowOrg.y, base.windowExt.cy, base.viewportOrg.y, base.viewportExt.cy);
    return a;
}

// The offset is in base units, so it is taken off before scaling. With ax 2, bx 100, offset 40 and
// scale 0.5 the result is 1 * x + 30: x = 10 lies at 120 in base units and at 40 in the picture.
Affine Fitted(const Affine& a, const PictureFit& fit) {
    return Affine{a.ax * fit.scale, (a.bx - fit.offsetX) * fit.scale, a.ay * fit.scale,
                  (a.by - fit.offsetY) * fit.scale};
}

// Points stay fractional until they have been cut to the bounds, and are rounded last.
struct DPoint {
    double x = 0;
    double y = 0;
};

// Liang-Barsky: the part of the segment inside the square [low, high]^2, if any.
bool ClipSegment(DPoint& a, DPoint& b, double low, double high) {
    // The kept part runs from t0 to t1 as fractions of the segment; each edge can only narrow it.
    double t0 = 0;
    double t1 = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // p is the speed towards the outside of an edge and q the room left before it. A negative p
    // enters and raises t0, a positive p leaves and lowers t1, and zero runs parallel and passes
    // if it is not outside. From x = -5 to 5 with low 0, p = -10 and q = -5 give t0 = 0.5, which
    // is x = 0.
    auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!edge(-dx, a.x - low) || !edge(dx, high - a.x) || !edge(-dy, a.y - low) || !edge(dy, high - a.y))
        return false;
    // Both new ends are reckoned from the old start, so it is copied before a is overwritten.
    const DPoint from = a;
    a = DPoint{from.x + t0 * dx, from.y + t0 * dy};
    b = DPoint{from.x + t1 * dx, from.y + t1 * dy};
    return true;
}

// Sutherland-Hodgman against the square [low, high]^2.
std::vector<DPoint> ClipPolygon(std::vector<DPoint> poly, double low, double high) {
    // One pass for each side, in the order low x, high x, low y, high y, each working on what the
    // last one left. An empty result ends the loop early.
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
        auto inside = [&](const DPoint& p) {
            switch (edge) {
                case 0:
                    return p.x >= low;
                case 1:
                    return p.x <= high;
                case 2:
                    return p.y >= low;
                default:
                    return p.y <= high;
            }
        };
        // Called only for two points on opposite sides of the bound, so the divisor is not zero.
        auto cross = [&](const DPoint& p, const DPoint& q) {
            const double bound = edge == 0 || edge == 2 ? low : high;
            const double t = edge < 2 ? (bound - p.x) / (q.x - p.x) : (bound - p.y) / (q.y - p.y);
            return DPoint{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
        };
        std::vector<DPoint> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const DPoint& p = poly[i];
            // The index wraps round, so the closing edge from the last point to the first is cut
            // too.
            const DPoint& q = poly[(i + 1) % poly.size()];
            if (inside(p)) {
                out.push_back(p);
                if (!inside(q)) out.push_back(cross(p, q));
            } else if (inside(q)) {
                out.push_back(cross(p, q));
            }
        }
        poly = std::move(out);
    }
    return poly;
}

// Keeps now_ equal to what the encoder has been told, so that each call emits just the
// differences. Begin must come first, then Call for each recorded call in order, then End.
class Walker {
  public:
    Walker(const Mapping& base, const PictureFit& fit, MetafileEncoder& encoder)
        : base_(base), fit_(fit), enc_(encoder) {}

    // States the defaults of Emitted outright, so that now_ is true of the records from the start.
    // Pens, brushes and fonts wait until something needs them.
    void Begin() {
        enc_.SetTextColor(now_.text);
        enc_.SetBkColor(now_.bk);
        enc_.SetBkMode(now_.bkMode);
        enc_.SetRop2(now_.rop2);
        enc_.SetPolyFillMode(now_.polyFill);
        enc_.SetTextAlign(now_.align);
    }

    void Call(const DrawCall& call, const std::vector<int>* advances);

    // Gives the last SaveDc its RestoreDc when the drawing ends while clipped.
    void End() {
        if (now_.clipped) Unclip();
    }

    // The most slots in use at one moment, not the number of objects created: slots are reused.
    int MostSlots() const { return mostSlots_; }

  private:
    // What the encoded records have set so far.
    struct Emitted {
        // -1 means that no such object has been created yet; the pen, brush and font below count
        // only once their slot is set.
        int penSlot = -1;
        int brushSlot = -1;
        int fontSlot = -1;
        Pen pen;
        Brush brush;
        LogFont font;
        ColorRef text = 0;
        ColorRef bk = Rgb(255, 255, 255);
        int bkMode = OPAQUE;
        int rop2 = R2_COPYPEN;
        int polyFill = ALTERNATE;
        unsigned align = TA_LEFT | TA_TOP;
        bool clipped = false;
        // In picture units, and meaningful only while clipped is true.
        Rect clip;
    };

    DPoint At(Point p) const { return DPoint{a_.X(p.x), a_.Y(p.y)}; }
    // The clamp comes before the rounding, so a far-off value cannot overflow the int as long as
    // the fit's bounds fit one. Lengths such as pen widths pass through here as well as
    // coordinates.
    int Round(double v) const { return static_cast<int>(std::llround(std::clamp(v, fit_.low, fit_.high))); }
    Point Rounded(const DPoint& p) const { return Point{Round(p.x), Round(p.y)}; }
    bool Inside(const DPoint& p) const {
        return p.x >= fit_.low && p.x <= fit_.high && p.y >= fit_.low && p.y <= fit_.high;
    }
    // A box's corners in picture units; false when it lies wholly outside the bounds.
    bool Box(const Rect& r, Rect& out) const {
        // Either corner may be the greater, since the map can flip an axis, hence the min and max.
        // A box partly outside passes, with its corners clamped to the bounds.
        const DPoint a = At(Point{r.left, r.top});
        const DPoint b = At(Point{r.right, r.bottom});
        if (std::max(a.x, b.x) < fit_.low || std::min(a.x, b.x) > fit_.high ||
            std::max(a.y, b.y) < fit_.low || std::min(a.y, b.y) > fit_.high)
            return false;
        out = Rect{Round(a.x), Round(a.y), Round(b.x), Round(b.y)};
        return true;
    }

    // Takes the lowest free slot, as a Windows metafile's player does when it numbers created
    // objects: with 0, 1 and 2 in use and 1 released, the next object gets 1. The slot number is
    // worked out before push_back, which invalidates the iterator.
    int Allocate() {
        auto free = std::find(used_.begin(), used_.end(), false);
        const int slot = static_cast<int>(free - used_.begin());
        if (free == used_.end())
            used_.push_back(true);
        else
            *free = true;
        mostSlots_ = std::max(mostSlots_, static_cast<int>(std::count(used_.begin(), used_.end(), true)));
        return slot;
    }
    // Deletes an object no longer selected, unless the saved state around a clipping still holds it.
    void Release(int slot) {
        // A negative slot means there was no earlier object to delete.
        if (slot < 0) return;
        // A kept slot stays marked as used, so no new object can take its number before Unclip
        // selects it again.
        if (now_.clipped && (slot == saved_.penSlot || slot == saved_.brushSlot || slot == saved_.fontSlot))
            return;
        enc_.DeleteObject(slot);
        used_[static_cast<std::size_t>(slot)] = false;
    }

    // The new pen is created and selected before the old one is released, so a selected object is
    // not deleted. A change therefore needs one slot more for a moment, and with pens alone the
    // slots go 0, 1, 0, 1. SyncBrush and SyncFont work the same way.
    void SyncPen(const Pen& pen) {
        if (now_.penSlot >= 0 && now_.pen == pen) return;
        const int old = now_.penSlot;
        now_.penSlot = Allocate();
        now_.pen = pen;
        enc_.CreatePen(now_.penSlot, pen);
        enc_.SelectObject(now_.penSlot);
        Release(old);
    }
    void SyncBrush(const Brush& brush) {
        if (now_.brushSlot >= 0 && now_.brush == brush) return;
        const int old = now_.brushSlot;
        now_.brushSlot = Allocate();
        now_.brush = brush;
        enc_.CreateBrush(now_.brushSlot, brush);
        enc_.SelectObject(now_.brushSlot);
        Release(old);
    }
    void SyncFont(const LogFont& font) {
        if (now_.fontSlot >= 0 && now_.font == font) return;
        const int old = now_.fontSlot;
        now_.fontSlot = Allocate();
        now_.font = font;
        enc_.CreateFont(now_.fontSlot, font);
        enc_.SelectObject(now_.fontSlot);
        Release(old);
    }
    void SyncAttributes(const DcState& s) {
        // now_ holds colours after PlainColor, so the comparison must convert as well.
        if (now_.text != PlainColor(s.textColor)) enc_.SetTextColor(now_.text = PlainColor(s.textColor));
        if (now_.bk != PlainColor(s.bkColor)) enc_.SetBkColor(now_.bk = PlainColor(s.bkColor));
        if (now_.bkMode != s.bkMode) enc_.SetBkMode(now_.bkMode = s.bkMode);
        if (now_.rop2 != s.rop2) enc_.SetRop2(now_.rop2 = s.rop2);
        if (now_.polyFill != s.polyFillMode) enc_.SetPolyFillMode(now_.polyFill = s.polyFillMode);
        // Each text is emitted with its own position; with TA_UPDATECP set, a player would ignore
        // that and use the current position.
        const unsigned align = s.textAlign & ~TA_UPDATECP;
        if (now_.align != align) enc_.SetTextAlign(now_.align = align);
    }
    Pen ScaledPen(const DcState& s) const {
        Pen pen = s.pen;
        pen.color = PlainColor(pen.color);
        // Width 0 stays 0, GDI's thinnest line at any scale. Other widths are kept from shrinking
        // to that: 3 at a scale of 0.1 rounds to 0 and becomes 1.
        if (pen.width != 0) pen.width = std::max(1, Round(std::abs(a_.ax) * pen.width));
        return pen;
    }
    Brush PlainBrush(const Brush& from, const DcState& s) const {
        Brush brush = from;
        // An 8 x 8 pattern is an on-screen nicety (list focus marks): its ink stands for it.
        if (brush.style == BS_PATTERN) brush = Brush{BS_SOLID, s.textColor, HS_HORIZONTAL, {}};
        brush.color = PlainColor(brush.color);
        return brush;
    }
    LogFont ScaledFont(const DcState& s) const {
        LogFont font = s.font;
        // The factor is absolute, so the height keeps its sign, by which GDI tells character
        // height from cell height. A width of 0, the font's own proportions, stays 0.
        font.height = Round(std::abs(a_.ay) * font.height);
        font.width = Round(std::abs(a_.ax) * font.width);
        // A turn shows mirrored where the y axis runs the other way.
        if (a_.ay < 0) {
            font.escapement = -font.escapement;
            font.orientation = -font.orientation;
        }
        return font;
    }
    void SyncClip(const DcState& s);
    void Clip(const Rect& rect);
    void Unclip();
    void Shapes(const DrawCall& call);
    void Lines(const std::vector<Point>& points);
    // A polygon's points in picture units, cut off at the picture's limits, appended to out; returns how many
    // were appended, none when fewer than two are left.
    int FitPolygon(std::vector<Point>::const_iterator from, std::vector<Point>::const_iterator to,
                   std::vector<Point>& out) const;

    Mapping base_;
    PictureFit fit_;
    MetafileEncoder& enc_;
    // Set anew by Call for each recorded call; At, Box and the scaling helpers all depend on it.
    Affine a_;
    Emitted now_;
    // The state as it was at SaveDc, valid only while now_.clipped is true.
    Emitted saved_;
    // Indexed by slot: true while an object occupies it.
    std::vector<bool> used_;
    int mostSlots_ = 0;
};

void Walker::SyncClip(const DcState& s) {
    if (!s.clipped) {
        if (now_.clipped) Unclip();
        return;
    }
    // The clipping is kept in the recording's device pixels: to base units, then to the picture's.
    const Rect& d = s.clipRect;
    // With origins at 0, 254 units over 96 pixels, no offset and a scale of 1, pixel 48 becomes
    // 127.
    auto x = [&](int v) {
        const double b =
            (v - base_.viewportOrg.x) * static_cast<double>(base_.windowExt.cx) / base_.viewportExt.cx +
            base_.windowOrg.x;
        return Round((b - fit_.offsetX) * fit_.scale);
    };
    auto y = [&](int v) {
        const double b =
            (v - base_.viewportOrg.y) * static_cast<double>(base_.windowExt.cy) / base_.viewportExt.cy +
            base_.windowOrg.y;
        return Round((b - fit_.offsetY) * fit_.scale);
    };
    const Rect rect{x(d.left), y(d.top), x(d.right), y(d.bottom)};
    // A run of calls under the same clipping shares one saved state.
    if (now_.clipped && now_.clip == rect) return;
    // IntersectClipRect can only narrow, so the old clipping is undone before a different one is
    // set.
    if (now_.clipped) Unclip();
    Clip(rect);
}

void Walker::Clip(const Rect& rect) {
    // Every object exists before the state is saved, so that the restore has them to select again.
    if (now_.penSlot < 0) SyncPen(BlackPen());
    if (now_.brushSlot < 0) SyncBrush(WhiteBrush());
    if (now_.fontSlot < 0) SyncFont(SystemFont());
    enc_.SaveDc();
    // Copied between SaveDc and the clipping, so that it matches what RestoreDc brings back, with
    // clipped still false.
    saved_ = now_;
    enc_.IntersectClipRect(rect);
    now_.clipped = true;
    now_.clip = rect;
}

void Walker::Unclip() {
    // Swaps back an object replaced during the clipping. If the pen was in slot 0 and is now in
    // slot 3, 0 is selected, then 3 is deleted and freed. The kept slots are real ones, because
    // Clip creates any object that is absent.
    auto back = [&](int current, int kept) {
        if (current == kept) return;
        enc_.SelectObject(kept);
        enc_.DeleteObject(current);
        used_[static_cast<std::size_t>(current)] = false;
    };
    back(now_.penSlot, saved_.penSlot);
    back(now_.brushSlot, saved_.brushSlot);
    back(now_.fontSlot, saved_.fontSlot);
    enc_.RestoreDc();
    // The restore also undoes colours and modes set during the clipping, so the record of them
    // goes back too; the next SyncAttributes emits whatever differs again.
    now_ = saved_;
    now_.clipped = false;
}

int Walker::FitPolygon(std::vector<Point>::const_iterator from, std::vector<Point>::const_iterator to,
                       std::vector<Point>& out) const {
    // Cut while still fractional and rounded afterwards. On a return of 0, out is left as it was,
    // which PolyPolygon relies on to keep its points and counts in step.
    std::vector<DPoint> poly;
    for (auto p = from; p != to; ++p) poly.push_back(At(*p));
    poly = ClipPolygon(std::move(poly), fit_.low, fit_.high);
    if (poly.size() < 2) return 0;
    for (const DPoint& p : poly) out.push_back(Rounded(p));
    return static_cast<int>(poly.size());
}

// Cuts each segment on its own and joins them again while one starts where the last ended. With
// bounds 0 to 10, the line (0,0) (20,0) (20,5) (0,5) gives two pieces: the first ends at (10,0),
// the middle segment drops out, and the next starts at (10,5). Fewer than two points emit nothing.
void Walker::Lines(const std::vector<Point>& points) {
    std::vector<Point> run;
    for (std::size_t i = 1; i < points.size(); ++i) {
        DPoint a = At(points[i - 1]);
        DPoint b = At(points[i]);
        if (!ClipSegment(a, b, fit_.low, fit_.high)) continue;
        const Point from = Rounded(a);
        if (run.empty() || run.back() != from) {
            if (run.size() >= 2) enc_.Polyline(run);
            run = {from};
        }
        run.push_back(Rounded(b));
    }
    if (run.size() >= 2) enc_.Polyline(run);
}

// Expects a_, the clipping and the attributes to be set for this call already. Objects are
// synchronised before the shape is tested against the bounds, so a shape that drops out can still
// leave a pen or brush selected for the next.
void Walker::Shapes(const DrawCall& call) {
    const DcState& s = call.state;
    Rect box;
    switch (call.op) {
        case DrawOp::Line: {
            SyncPen(ScaledPen(s));
            DPoint a = At(call.points[0]);
            DPoint b = At(call.points[1]);
            if (ClipSegment(a, b, fit_.low, fit_.high)) enc_.Line(Rounded(a), Rounded(b));
            return;
        }
        case DrawOp::Polyline:
            SyncPen(ScaledPen(s));
            Lines(call.points);
            return;
        case DrawOp::Polygon: {
            SyncPen(ScaledPen(s));
            SyncBrush(PlainBrush(s.brush, s));
            std::vector<Point> points;
            if (FitPolygon(call.points.begin(), call.points.end(), points) > 0) enc_.Polygon(points);
            return;
        }
        case DrawOp::PolyPolygon: {
            SyncPen(ScaledPen(s));
            SyncBrush(PlainBrush(s.brush, s));
            std::vector<Point> points;
            std::vector<int> counts;
            auto from = call.points.begin();
            // The polygons lie end to end in call.points, so from moves on by the recorded count
            // even when a polygon is dropped, while counts takes the number of points left after
            // cutting.
            for (int n : call.counts) {
                const auto to = from + n;
                if (const int kept = FitPolygon(from, to, points); kept > 0) counts.push_back(kept);
                from = to;
            }
            if (!counts.empty()) enc_.PolyPolygon(points, counts);
            return;
        }
        case DrawOp::Rectangle:
        case DrawOp::FillRect:
            if (call.op == DrawOp::Rectangle) {
                SyncPen(ScaledPen(s));
                SyncBrush(PlainBrush(s.brush, s));
            } else {
                // A fill has no outline and uses the brush given with the call, not the selected
                // one; the null pen lets it go out as a plain rectangle.
                SyncPen(NullPen());
                SyncBrush(PlainBrush(call.brush, s));
            }
            if (Box(call.rect, box)) enc_.Rectangle(box);
            return;
        case DrawOp::Ellipse:
            SyncPen(ScaledPen(s));
            SyncBrush(PlainBrush(s.brush, s));
            if (Box(call.rect, box)) enc_.Ellipse(box);
            return;
        case DrawOp::Arc:
        case DrawOp::Pie:
            SyncPen(ScaledPen(s));
            // An arc encloses no area, so just the pie needs the brush.
            if (call.op == DrawOp::Pie) SyncBrush(PlainBrush(s.brush, s));
            if (!Box(call.rect, box)) return;
            if (call.op == DrawOp::Arc)
                enc_.Arc(box, Rounded(At(call.points[0])), Rounded(At(call.points[1])));
            else
                enc_.Pie(box, Rounded(At(call.points[0])), Rounded(At(call.points[1])));
            return;
        default:
            return;
    }
}

void Walker::Call(const DrawCall& call, const std::vector<int>* advances) {
    if (call.op == DrawOp::FocusRect) return;  // the screen's focus feedback is no part of a picture
    // Comes first because everything below converts through a_.
    a_ = Fitted(ToBase(call.state.mapping, base_), fit_);
    // Clipping goes before the attributes: Unclip puts back older colours and modes, which
    // SyncAttributes then corrects for this call.
    SyncClip(call.state);
    SyncAttributes(call.state);
    switch (call.op) {
        case DrawOp::Pixel: {
            const DPoint p = At(call.points[0]);
            // A pixel outside is dropped, since clamping it would draw a dot on the border.
            if (Inside(p)) enc_.Pixel(Rounded(p), PlainColor(call.color));
            return;
        }
        case DrawOp::Text: {
            const DPoint p = At(call.points[0]);
            // The starting point decides for the whole text, and is tested before a font is
            // created for it.
            if (!Inside(p)) return;
            SyncFont(ScaledFont(call.state));
            std::vector<int> scaled;
            // Without advances the list stays empty. Otherwise each one is scaled by the x factor:
            // 20 at a scale of 0.5 becomes 10.
            if (advances != nullptr)
                for (int advance : *advances) scaled.push_back(Round(std::abs(a_.ax) * advance));
            enc_.Text(Rounded(p), call.text, scaled);
            return;
        }
        case DrawOp::Image: {
            Rect box;
            if (Box(call.rect, box)) enc_.Image(box, call.image);
            return;
        }
        default:
            Shapes(call);
    }
}

}  // namespace

// Measures the points and boxes themselves: pen widths, the length of a text and any clipping in
// force are not taken into account.
Reach ReachOf(const RecordedDrawing& drawing) {
    Reach r;
    auto add = [&](const Affine& a, Point p) {
        const double x = a.X(p.x);
        const double y = a.Y(p.y);
        r.minX = std::min(r.minX, x);
        r.maxX = std::max(r.maxX, x);
        r.minY = std::min(r.minY, y);
        r.maxY = std::max(r.maxY, y);
    };
    DrawCall call;
    for (std::size_t i = 0; i < drawing.recording.CallCount(); ++i) {
        drawing.recording.CallAt(i, call);
        // Skipped here as in Walker::Call, so that a focus mark cannot stretch the reach of a
        // picture it does not appear in.
        if (call.op == DrawOp::FocusRect) continue;
        const Affine a = ToBase(call.state.mapping, drawing.base);
        for (Point p : call.points) add(a, p);
        // These calls are measured by their points alone. The others add two opposite corners of
        // their box, which is enough because each axis is mapped separately.
        if (call.op != DrawOp::Line && call.op != DrawOp::Polyline && call.op != DrawOp::Polygon &&
            call.op != DrawOp::PolyPolygon && call.op != DrawOp::Pixel && call.op != DrawOp::Text) {
            add(a, Point{call.rect.left, call.rect.top});
            add(a, Point{call.rect.right, call.rect.bottom});
        }
    }
    return r;
}

int WalkDrawing(const RecordedDrawing& drawing, const PictureFit& fit, MetafileEncoder& encoder) {
    Walker walker(drawing.base, fit, encoder);
    walker.Begin();
    DrawCall call;
    for (std::size_t i = 0; i < drawing.recording.CallCount(); ++i) {
        drawing.recording.CallAt(i, call);
        // The call index is the key under which the recorder stored the advances; a call without
        // an entry passes null.
        const auto found = drawing.advances.find(i);
        walker.Call(call, found == drawing.advances.end() ? nullptr : &found->second);
    }
    walker.End();
    return walker.MostSlots();
}

}  // namespace vh
