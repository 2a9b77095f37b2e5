#pragma once
// Key codes between Qt and the programs' virtual keys.
#include <Qt>

namespace vh {

// The virtual key of a Qt key, 0 when the programs have none for it.
unsigned VirtualKeyFromQt(int qtKey);
// The Qt key of a virtual key, 0 when there is none.
int QtKeyFromVirtualKey(unsigned virtualKey);
// kModCtrl, kModShift, kModAlt of the Qt modifiers.
unsigned ModifiersFromQt(Qt::KeyboardModifiers modifiers);

}  // namespace vh
