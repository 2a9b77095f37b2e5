#pragma once
// The slope program's mouse modes that its commands start, with their prompts and the view flags that
// show their objects.
namespace vh::slope {

constexpr int kModeSketchText = 6;
constexpr int kModeModifyText = 18;
constexpr int kModePlacePicture = 25;
constexpr int kModeScalePicture = 26;
constexpr int kModeScalePictureReady = 27;
constexpr int kModeSketchLines = 108;
constexpr int kModeSketchCircles = 109;
constexpr int kModeSketchArcs = 110;
constexpr int kModeModifyPictures = 116;

struct SlopeProblem;

// Registers the tools of the modes over the problem.
void RegisterSlopeModes(SlopeProblem& problem);
// The mode a command starts; 0 when it starts none.
int SlopeModeOfCommand(int commandId);
// A mode's command: chosen again it ends the mode; else the mode starts with its view flags on. False
// for a command of no mode.
bool ChooseSlopeModeCommand(int commandId);

}  // namespace vh::slope
