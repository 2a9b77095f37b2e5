#pragma once
// Draw Element Properties and Draw Infinite Elements act on the element clicked or on every element lying
// wholly inside a dragged rectangle. The gestures' effects on the element table live here; the tools'
// dialogs and mouse handling read the settings from their dialogs and call them.
#include <vector>

#include "definecore/meshattributes/element_properties.h"
#include "definecore/problem/records.h"

namespace vh::definecore {

// A press and release at most this many page units (2 mm) apart in x and in y make a click.
constexpr int kClickTolerancePage = 20;

// The press and release of a gesture (world points), and whether it was a rectangle drag.
struct ElementGesture {
    double pressX = 0;
    double pressY = 0;
    double releaseX = 0;
    double releaseY = 0;
    bool rectangle = false;
};

// The 0-based slots the gesture acts on. Press and release in one element: that element for a click,
// none for a drag. Otherwise every element in use whose corner nodes all lie inside the rectangle the two
// points span, bounds included.
std::vector<int> ElementsOfGesture(const ElementGesture& gesture);

// Applies the switched-on properties to the element; a triangle takes only the triangle order, a
// quadrilateral only the quadrilateral order.
void ApplyPropertiesToElement(ElementRecord& element, const ElementPropertySettings& settings);

// The number of elements changed (0 when no switch is on). Marks the problem modified when above 0.
int ApplyElementPropertiesGesture(const ElementGesture& gesture);

// With directions chosen each element of the gesture is made infinite (SetElementInfinity); without,
// each loses its directions. Afterwards the pole follows. The number of elements changed.
int SelectInfiniteElementsGesture(const ElementGesture& gesture);

}  // namespace vh::definecore
