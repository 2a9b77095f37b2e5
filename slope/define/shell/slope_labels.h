#pragma once
// The labels of the slope DEFINE program: the captions a user may rename, the project label's eleven
// fields, and the soil-property label with the Soil tab of Sketch Text.
namespace vh::slope {

void InstallSlopeDefineLabels();

}  // namespace vh::slope
