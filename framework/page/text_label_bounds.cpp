#include "framework/page/text_label_bounds.h"

namespace vh::framework {

int TextLabelFontHeight(float size) {
    // 254 / 72: points to 0.1 mm
    return static_cast<int>(std::trunc(static_cast<double>(size) * g_zoom * 3.5277777777777777));
}

}  // namespace vh::framework
