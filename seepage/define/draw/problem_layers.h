#pragma once
// The layers of the seepage problem's drawing, each drawn over the ones before it.
#include "framework/view/drawing_pass.h"

namespace vh::seepage {

using vh::framework::DrawingPass;
using vh::framework::kBlack;
using vh::framework::kBlue;
using vh::framework::kDarkGreen;
using vh::framework::kHatchGrey;
using vh::framework::kLightGrey;
using vh::framework::kRed;
using vh::framework::kWhite;
using vh::framework::RoundedQuotient;
using vh::framework::SymbolSizes;

// Elements: material fills, infinite-element hatching, outlines and numbers.
void DrawElementLayer(DrawingPass& pass);
// Element sides: unit-flux boundaries and the far sides of infinite elements.
void DrawEdgeLayer(DrawingPass& pass);
// The outline of the region Draw Multiple Elements is picking.
void DrawRegionOutline(DrawingPass& pass);
// Node symbols by boundary type, plain node squares, node numbers.
void DrawNodeLayer(DrawingPass& pass);
// Flux sections (dashed, an arrow head at the end of every segment) and the initial water table.
void DrawFluxSectionLayer(DrawingPass& pass);
void DrawWaterTableLayer(DrawingPass& pass);

}  // namespace vh::seepage
