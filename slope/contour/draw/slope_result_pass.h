#pragma once
// One pass of the slope result drawing: the context, the area, the symbol sizes of the zoom on this
// device, whether it shows colours, and the page positions rounded to its pixels. The model and the slip
// results draw through it.
#include <vector>

#include "framework/view/drawing_pass.h"
#include "platform/gdi/device_context.h"
#include "slope/contour/draw/slope_draw_items.h"
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

// Palette-relative colours of the drawing beyond the framework's.
constexpr vh::ColorRef kSlidingMassGreen = 0x0200FF00;
constexpr vh::ColorRef kSlidingMassGrey = 0x027F7F7F;
constexpr vh::ColorRef kLightYellow = 0x0280FFFF;
constexpr vh::ColorRef kMeshGrey = 0x02808080;
constexpr vh::Pen kThinBlackPen{PS_SOLID, 0, vh::framework::kBlack};
constexpr vh::Brush kHollowBrush{BS_NULL, vh::framework::kBlack, HS_HORIZONTAL, {}};

// The symbol half-sizes in logical units: s of markers and arrows, d of point squares and centre dots,
// each at least two device pixels.
struct SlopeSymbolSize {
    int sx = 5, sy = 5;
    int dx = 4, dy = 4;
};
SlopeSymbolSize ComputeResultSymbolSize(float zoom, const vh::DeviceContext& mapping, bool windowsMetafile);

class SlopeResultPass {
  public:
    // Text is measured in `measuring`: the context itself, or the view's screen for a Windows metafile.
    SlopeResultPass(vh::framework::DrawingPass& pass, vh::DeviceContext& measuring,
                    SlopeResultProblem& problem, const SlopeDrawItems& items, const SlopeDrawTarget& target);

    vh::DeviceContext& Dc() { return pass_.Dc(); }
    vh::DeviceContext& Measuring() { return measuring_; }
    vh::framework::DrawingPass& Pass() { return pass_; }
    const vh::Rect& Clip() const { return pass_.Clip(); }
    SlopeResultProblem& Problem() { return problem_; }
    const SlopeDrawItems& Items() const { return items_; }
    const SlopeDrawTarget& Target() const { return target_; }
    const SlopeSymbolSize& Size() const { return size_; }
    bool Colour() const { return !pass_.TwoColour(); }
    // The colour on a colour device, else black.
    vh::ColorRef Coloured(vh::ColorRef colour) const { return pass_.Coloured(colour); }

    // A world point on the page, on a whole device pixel except in a Windows metafile.
    vh::Point Page(float x, float y) const;
    // Whether a box of page points, widened by `margin`, meets the area drawn.
    bool BoxMeets(const std::vector<vh::Point>& points, int margin = 1) const;

    void UseSolid(vh::ColorRef colour) { pass_.UseSolid(colour, colour); }
    void UsePen(const vh::Pen& pen) { pass_.UsePen(pen); }
    void UseBrush(const vh::Brush& brush) { pass_.UseBrush(brush); }

  private:
    vh::framework::DrawingPass& pass_;
    vh::DeviceContext& measuring_;
    SlopeResultProblem& problem_;
    const SlopeDrawItems& items_;
    const SlopeDrawTarget& target_;
    SlopeSymbolSize size_;
};

// Step 9 of the pass: limit markers, factor contours and their labels, slip centres, the axis, the
// displayed slip surface and the block points.
void DrawSlipResults(SlopeResultPass& pass);

}  // namespace vh::slope
