#pragma once
// Where the launcher finds what it offers, in a built or an installed suite.
#include <string>

#include "setup/launcher/launcher_items.h"

namespace vh::setup {

// The folder of the suite's documents below an installation prefix (and below the build tree's program
// folder, where the build copies them).
constexpr const char* kDocumentsFolder = "share/doc/varnholt-office/";

// Programs are found as the programs find their companions: beside the launcher (an installed suite keeps
// all its programs in one folder), in the build tree's sibling program folder, then on PATH. The
// documents lie in kDocumentsFolder of the folder above the launcher's; the opener is xdg-open.
ItemPlaces SuitePlaces();

// The documents folder of a launcher in the folder given (with its trailing '/'); empty for a folder
// without a parent.
std::string DocumentsFolderOf(const std::string& launcherFolder);

}  // namespace vh::setup
