#pragma once
// Strova DEFINE's items of View / Preferences beside the shared ones: the stress problem's objects the view
// shows, with an element showing its number or its fill/excavation step but never both, and the load step
// the drawing shows.
#include <vector>

#include "definecore/problem/define_traits.h"
#include "platform/ui/messages.h"

namespace vh {
class Dialog;
}

namespace vh::stress {

std::vector<vh::definecore::PreferenceCheck> StressPreferenceChecks();
// As DefineTraits' hooks: -1 leaves the message to the shared dialog.
vh::LRESULT StressPreferencesMessage(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam);
void ApplyStressPreferences(vh::Dialog& dialog);

}  // namespace vh::stress
