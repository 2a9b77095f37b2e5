/*
 * Turns recorded draw calls into text and compares two such texts. DumpCall picks, by the call's
 * operation, the parts of the recorded state worth printing and passes them to the small
 * formatters; DumpCalls puts each result on its own line, and ExpectSameLines walks two texts in
 * step. The wording is a format that expectations are matched against exactly, so changing a word
 * or a space here changes the outcome of those comparisons.
 */
#include "tests/seepage/define/draw/call_dump.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/base/format.h"

namespace {

// Only the three colour bytes are printed, red first; higher bits are dropped, so 0x020000FF gives
// FF0000.
std::string Colour(vh::ColorRef c) {
    return vh::Format("%02X%02X%02X", vh::RedOf(c), vh::GreenOf(c), vh::BlueOf(c));
}

const char* PenStyle(int style) {
    switch (style) {
        case PS_SOLID:
            return "solid";
        case PS_DASH:
            return "dash";
        case PS_DOT:
            return "dot";
        case PS_NULL:
            return "null";
        default:
            return "other";
    }
}

std::string Pen(const vh::Pen& pen) {
    // A null pen draws nothing, so its width and colour are left out and cannot cause a
    // difference.
    if (pen.style == PS_NULL) return "pen null";
    return vh::Format("pen %s %d %s", PenStyle(pen.style), pen.width, Colour(pen.color).c_str());
}

std::string Brush(const vh::Brush& brush) {
    switch (brush.style) {
        case BS_NULL:
            return "brush null";
        case BS_HATCHED: {
            const char* hatch = brush.hatch == HS_HORIZONTAL ? "horizontal"
                                : brush.hatch == HS_VERTICAL ? "vertical"
                                : brush.hatch == HS_CROSS    ? "cross"
                                                             : "other";
            return vh::Format("brush hatch %s %s", hatch, Colour(brush.color).c_str());
        }
        default:
            return vh::Format("brush solid %s", Colour(brush.color).c_str());
    }
}

std::string Points(const std::vector<vh::Point>& points) {
    std::string out;
    for (const vh::Point& p : points) out += vh::Format("(%d,%d)", p.x, p.y);
    return out;
}

std::string Box(const vh::Rect& r) {
    return vh::Format("[%d,%d %d,%d]", r.left, r.top, r.right, r.bottom);
}

std::string Align(unsigned align) {
    // Alignment values overlap in their bits (TA_CENTER is 6, TA_RIGHT is 2), so each direction is
    // masked out and compared whole; a bit test for right would also match centre. Left and top
    // are zero and are what remains when nothing matches.
    const unsigned h = align & TA_HORIZONTAL_MASK;
    const unsigned v = align & TA_VERTICAL_MASK;
    return std::string(h == TA_CENTER  ? "centre"
                       : h == TA_RIGHT ? "right"
                                       : "left") +
           "-" +
           (v == TA_BOTTOM     ? "bottom"
            : v == TA_BASELINE ? "baseline"
                               : "top");
}

}  // namespace

std::string DumpCall(const vh::DrawCall& c) {
    const vh::DcState& s = c.state;
    // Printed for lines and text only, where an opaque background fills the gaps of a broken pen
    // or the area behind the letters.
    const std::string bk = s.bkMode == OPAQUE ? " opaque" : "";
    switch (c.op) {
        case vh::DrawOp::Line:
            return "line " + Points(c.points) + " " + Pen(s.pen) + bk;
        case vh::DrawOp::Polygon:
            return "polygon " + Points(c.points) + " " + Pen(s.pen) + " " + Brush(s.brush);
        case vh::DrawOp::Rectangle:
            return "rectangle " + Box(c.rect) + " " + Pen(s.pen) + " " + Brush(s.brush);
        case vh::DrawOp::Ellipse:
            return "ellipse " + Box(c.rect) + " " + Pen(s.pen) + " " + Brush(s.brush);
        case vh::DrawOp::Pie:
            return "pie " + Box(c.rect) + " " + Points(c.points) + " " + Pen(s.pen) + " " + Brush(s.brush);
        case vh::DrawOp::Text:
            return vh::Format("text \"%s\" %s %s font %d %s %s", c.text.c_str(), Points(c.points).c_str(),
                              Align(s.textAlign).c_str(), s.font.height, s.font.faceName.c_str(),
                              Colour(s.textColor).c_str()) +
                   (s.bkMode == OPAQUE ? " opaque" : "");
        // Operations without a case, such as images, still take one line, so the count and order
        // of calls are compared though their details are not.
        default:
            return "other";
    }
}

std::string DumpCalls(const std::vector<vh::DrawCall>& calls) {
    std::string out;
    for (const vh::DrawCall& c : calls) out += DumpCall(c) + "\n";
    return out;
}

void ExpectSameLines(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected), a(actual);
    std::string le, la;
    int line = 0;
    for (;;) {
        ++line;
        const bool moreE = static_cast<bool>(std::getline(e, le));
        const bool moreA = static_cast<bool>(std::getline(a, la));
        if (!moreE && !moreA) return;
        // The flags are needed beside the strings: a failed getline can leave the previous line in
        // place. Comparing "a" with "a\na", the second round may find "a" on both sides, and only
        // moreE shows that one text has ended.
        if (!moreE || !moreA || le != la) {
            ADD_FAILURE() << "line " << line << "\n  expected: " << (moreE ? le : "(end)")
                          << "\n  actual:   " << (moreA ? la : "(end)") << "\n--- whole drawing ---\n"
                          << actual;
            return;
        }
    }
}
