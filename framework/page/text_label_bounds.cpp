#include "framework/page/text_label_bounds.h"

namespace vh::framework {

int TextLabelFontHeight(float size) {
    // 254 / 72: points to 0.1 mm
    return static_cast<int>(std::trunc(static_cast<double>(size) * g_zoom * 3.5277777777777777));
}

void WorldBoxToCorner(float x, float y, vh::Point corner, int viewForm, float box[4]) {
    double cx = 0;
    double cy = 0;
    PageToWorld(corner.x, corner.y, &cx, &cy, viewForm);
    float fx = static_cast<float>(cx);
    float fy = static_cast<float>(cy);
    box[0] = std::min(x, fx);
    box[1] = std::min(y, fy);
    box[2] = std::max(x, fx);
    box[3] = std::max(y, fy);
}

}  // namespace vh::framework
