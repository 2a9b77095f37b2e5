/*
 * Grows the box in logical units first, so the margin scales with the view, then maps it to device
 * pixels and swaps whichever edges the mapping reversed.
 */
#include "contourcore/labels/label_device_rect.h"

#include <utility>

#include "framework/page/view_surface.h"

namespace vh::contourcore {

vh::Rect LabelDeviceRect(const vh::Rect& box, int grow) {
    const vh::Rect grown{box.left - grow, box.top - grow, box.right + grow, box.bottom + grow};
    vh::Rect device = vh::framework::ViewConversionDc(true)->LPtoDP(grown);
    if (device.top > device.bottom) std::swap(device.top, device.bottom);
    if (device.left > device.right) std::swap(device.left, device.right);
    return device;
}

}  // namespace vh::contourcore
