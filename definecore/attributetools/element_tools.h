#pragma once
// Draw Element Properties (mode 4, dialog 3056) and Draw Infinite Elements (mode 7, dialog 3059): a
// modeless dialog beside the view holds what a click on an element or a dragged rectangle applies.
#include <functional>

#include "definecore/meshattributes/element_gestures.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int kModeElementProperties = 4;
constexpr int kModeInfiniteElements = 7;
constexpr int kElementPropertiesDialog = 3056;
constexpr int kInfiniteElementsDialog = 3059;

// The commands: end the tool when it is active; otherwise start it (elements shown; for infinite
// elements their symbols too) and open its dialog. Without a material Draw Element Properties only says
// so.
void ChooseElementPropertiesTool();
void ChooseInfiniteElementsTool();

vh::LRESULT ElementPropertiesDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                     vh::LPARAM lParam);
vh::LRESULT InfiniteElementsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                    vh::LPARAM lParam);

// Reads the four boxes and their values into the settings. False (settings unchanged) when the thickness
// is to be applied and its field does not hold a number above 0; the field then says so.
bool ReadElementPropertySettings(vh::Window* dialog);

// Registers modes 4 and 7 with their prompts, drag rectangles and release actions.
void RegisterElementTools();

// Registers a further tool of a product that acts as mode 4 does, on the element clicked or on every
// element inside a dragged rectangle (the stress product's fill and excavation): the press starts the
// band, the release hands the gesture to `apply`, and the tool's end closes its dialog.
void RegisterElementGestureTool(int mode, int prompt, std::function<void(const ElementGesture&)> apply);

}  // namespace vh::definecore
