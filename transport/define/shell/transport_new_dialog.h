#pragma once
// File/New of the transport program: a new problem with the default settings, or one made on the mesh of
// a seepage file imported lately or browsed for.
#include "platform/ui/dialog.h"

namespace vh::transport {

constexpr int kTransportNewDialog = 3100;
constexpr int kTransportNewList = 3100;
constexpr int kTransportNewBrowse = 3;

// Results of the New dialog: Cancel 0, "(none)" 1, k + 2 for entry k of the recent-import list, Browse -1.
constexpr int kTransportNewCancelled = 0;
constexpr int kTransportNewEmpty = 1;
constexpr int kTransportNewFirstImport = 2;
constexpr int kTransportNewBrowsed = -1;

vh::LRESULT TransportNewDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// The whole command: a modified problem is offered for saving first.
void RunTransportNewCommand(vh::Window* owner);

}  // namespace vh::transport
