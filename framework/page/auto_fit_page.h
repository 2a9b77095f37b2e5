#pragma once
// Auto-Fit Page: after objects were moved or scaled (or a picture placed), the page follows them.

namespace vh::framework {

// When the world box (x min, y min, x max, y max) reaches past the page, the page widens on that side,
// or slides when only one side along an axis is passed, so far that the box and every shown object fit
// with 4 % of their extent to spare. 1 after changing the page; 0 when the box lies on the page or
// nothing is shown. The scroll position stays and the view is repainted.
int AutoFitPageToObjects(const float box[4]);

}  // namespace vh::framework
