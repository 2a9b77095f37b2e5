#pragma once
// The one modeless tool dialog beside the view (g_modelessDialog) ends with its tool.

namespace vh::definecore {

// Closes the open tool dialog, if any, and forgets it.
void CloseToolDialog();

}  // namespace vh::definecore
