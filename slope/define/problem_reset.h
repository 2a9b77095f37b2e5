#pragma once
// A new slope problem in the DEFINE program: the drawing (page, view settings, fonts, axes, texts,
// sketch objects and pictures) through the DEFINE core's reset, then the slope tables and settings for
// the engineering units the drawing's reset leaves.
namespace vh::slope {

struct SlopeProblem;

// 1 when the new, untitled problem stands; 0 after the message of the step that failed (the open that
// asked for it then stops). The slope tables are emptied in either case.
int ResetSlopeProblem(SlopeProblem& problem, int useUserDefaults);

}  // namespace vh::slope
