#pragma once
// What choosing an item does: its program starts on its own, or the desktop's opener shows its document.
#include "setup/launcher/launcher_items.h"

namespace vh::setup {

// Starts the item's program without arguments, or the opener with the document's path as its one
// argument; never through a shell. Exit starts nothing. True when something started; otherwise false,
// and standard error says what could not be started and why (the window stays as it is).
bool RunItemCommand(const LauncherItem& item, const ItemPlaces& places);

}  // namespace vh::setup
