#pragma once
// What a drawing of a slope result shows, and what it is drawn for: the drawing reads these and no
// program-wide switch, so the view, printing and the metafiles each say what they want.
namespace vh::slope {

// The view items, as the View Preferences bar and the drawing file keep them.
struct SlopeDrawItems {
    bool points = false;
    bool lines = true;
    bool numbers = false;  // point and line numbers
    bool mesh = false;
    bool soilColours = true;
    bool centres = true;        // limit markers, slip centres, the axis, the displayed centre, block points
    bool surfaceColour = true;  // the sliding mass filled
    bool slices = true;
    bool contours = true;
    bool allFactors = false;  // every centre's factor of safety (with the centres)
    bool porePressure = true;
    bool lineLoads = true;
    bool anchorLoads = true;
    bool pressureLines = true;
    bool pressureShading = true;
    bool crackLine = true;
    bool crackShading = true;
    bool sketch = true;
    bool axes = true;
    bool pictures = true;
};

struct SlopeDrawTarget {
    int pageFlag = 1;  // 1 the view (scroll position applied), 0 printing and the metafiles
    // A Windows metafile has no pixels and no colours of its own: it is clipped to the area, counted a
    // colour device, and its positions are not rounded to device pixels.
    bool windowsMetafile = false;
    bool highlightSoils = false;  // a soil chosen by View Soil Properties or Sketch Text is hatched
    int selectedSlice = 0;        // the slice chosen in View Slice Forces (1-based), 0 none
};

}  // namespace vh::slope
