#pragma once
// The seepage layers of the problem's drawing; the layers every field product draws alike are
// definecore/scalarfield/field_drawing_layers.h.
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

// Node symbols by boundary type, plain node squares, node numbers.
void DrawNodeLayer(DrawingPass& pass);

}  // namespace vh::seepage
