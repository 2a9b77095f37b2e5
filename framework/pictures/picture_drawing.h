#pragma once
// Drawing the pictures of the list onto any device context set to 0.1 mm units (y up): the view's
// paint, printing and the metafile copies. Pictures before the drawing's marker are drawn before the
// problem, pictures after it on top of the problem.
#include "platform/gdi/device_context.h"

namespace vh::framework {

// `clip` is the area in logical units; `viewForm` as the conversions take it (1 the view, 0 print and
// metafiles). Only placed pictures whose page rectangle meets the clip rectangle are drawn.
void DrawPicturesBehind(vh::DeviceContext& dc, const vh::Rect& clip, int viewForm);
void DrawPicturesInFront(vh::DeviceContext& dc, const vh::Rect& clip, int viewForm);

// The inverted frame around every picture selected in the Modify Pictures dialog (drawing it twice
// removes it), and the Scale Picture tool's reference points A and B once they are clicked.
void DrawPictureSelectionFrames(vh::DeviceContext& dc, int viewForm);
void DrawPictureScalePoints(vh::DeviceContext& dc, int viewForm);

// Has the view draw the pictures again (nothing without a view).
void InvalidateAllPictures();

}  // namespace vh::framework
