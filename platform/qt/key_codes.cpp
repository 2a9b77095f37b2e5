/*
 * Translates key codes and modifier flags between Qt and the programs' virtual keys: letters,
 * digits and F1 to F12 are computed, while both directions search one shared table for the rest,
 * so a pair added there serves both.
 */
#include "platform/qt/key_codes.h"

#include "platform/ui/messages.h"
#include "platform/ui/ui_resources.h"

namespace vh {

namespace {

struct KeyPair {
    int qt;
    unsigned vk;
};

// Order matters where a code appears twice, since the first match wins: Return and Enter both
// become VK_RETURN, but VK_RETURN goes back to Key_Return because that pair comes first.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},      {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},  {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Escape, VK_ESCAPE},  {Qt::Key_Left, VK_LEFT},    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},  {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},        {Qt::Key_Home, VK_HOME},
};

}  // namespace

unsigned VirtualKeyFromQt(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return static_cast<unsigned>(qtKey);  // the same codes as the virtual keys
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VK_F1 + static_cast<unsigned>(qtKey - Qt::Key_F1);
    for (const KeyPair& k : kKeys) {
        if (k.qt == qtKey) return k.vk;
    }
    return 0;
}

int QtKeyFromVirtualKey(unsigned vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<int>(vk);
    // Covers the same twelve keys as the other direction: VK_F1 + 4 gives Key_F1 + 4, which is F5.
    if (vk >= VK_F1 && vk < VK_F1 + 12) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
    for (const KeyPair& k : kKeys) {
        if (k.vk == vk) return k.qt;
    }
    return 0;
}

unsigned ModifiersFromQt(Qt::KeyboardModifiers modifiers) {
    unsigned m = 0;
    if (modifiers & Qt::ControlModifier) m |= kModCtrl;
    if (modifiers & Qt::ShiftModifier) m |= kModShift;
    if (modifiers & Qt::AltModifier) m |= kModAlt;
    return m;
}

}  // namespace vh
