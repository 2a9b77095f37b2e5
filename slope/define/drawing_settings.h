#pragma once
// The drawing of a slope problem opened without a drawing file of its own.
namespace vh::slope {

struct SlopeProblem;

// The built-in view font, then page and scale fitted to the problem's points and imported mesh nodes,
// with the engineering units its unit weight of water suggests. 1, or 0 when it has neither (the page
// stays as the reset left it).
int GenerateSlopeDrawingSettings(const SlopeProblem& problem);

}  // namespace vh::slope
