#pragma once
// The scroll-bar notification code a Qt slider action stands for, as window procedures expect it.
#include <QAbstractSlider>

#include "platform/ui/messages.h"

namespace vh {

// `otherwise` for an action that has no code of its own.
inline unsigned ScrollCodeForSliderAction(int action, unsigned otherwise) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            return SB_LINEDOWN;
        case QAbstractSlider::SliderSingleStepSub:
            return SB_LINEUP;
        case QAbstractSlider::SliderPageStepAdd:
            return SB_PAGEDOWN;
        case QAbstractSlider::SliderPageStepSub:
            return SB_PAGEUP;
        case QAbstractSlider::SliderToMinimum:
            return SB_TOP;
        case QAbstractSlider::SliderToMaximum:
            return SB_BOTTOM;
        case QAbstractSlider::SliderMove:
            return SB_THUMBTRACK;
        default:
            return otherwise;
    }
}

}  // namespace vh
