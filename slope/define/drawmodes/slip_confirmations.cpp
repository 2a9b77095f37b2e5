/*
 * Asks the user, in modal boxes owned by the view window, whether an unusual slip definition is
 * really meant. Both functions build their text from string resources, change nothing themselves
 * and return the answer for the caller to act on.
 */
#include "slope/define/drawmodes/slip_confirmations.h"

#include <string>

#include "framework/app/app_windows.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"

namespace vh::slope {

namespace {

constexpr int kModeSlipGrid = 102;
constexpr int kGridCaption = 1093;
constexpr int kGridText = 1094;
constexpr int kBlockCaption = 1098;
constexpr int kBlockText = 1099;
constexpr int kRadiusCaption = 1114;
constexpr int kRadiusText = 1115;
constexpr int kRadiusDivisions = 1116;
constexpr int kRadiusLines = 1117;

}  // namespace

bool ConfirmSinglePointGridOrBlock(int currentMode) {
    const bool grid = currentMode == kModeSlipGrid;
    // Closing the box with Esc counts as Cancel and gives false.
    return vh::ShowMessageBox(vh::framework::g_viewWindow, vh::LoadResString(grid ? kGridText : kBlockText),
                              vh::LoadResString(grid ? kGridCaption : kBlockCaption),
                              MB_OKCANCEL | MB_ICONASTERISK) == IDOK;
}

bool ConfirmRadiusDivisions(int divisions) {
    // The numbers are joined directly to the resource strings, which must therefore bring their
    // own spaces. Dividing a side into n parts takes n + 1 lines, so 4 divisions are announced
    // with 5 lines.
    const std::string text = vh::LoadResString(kRadiusText) + std::to_string(divisions) +
                             vh::LoadResString(kRadiusDivisions) + std::to_string(divisions + 1) +
                             vh::LoadResString(kRadiusLines);
    return vh::ShowMessageBox(vh::framework::g_viewWindow, text, vh::LoadResString(kRadiusCaption),
                              MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

}  // namespace vh::slope
