#pragma once
// The graph as a picture on the clipboard.

namespace vh::definecore {

// The graph at the window's size as metafiles, in colour, without the selection's markers. False when
// the clipboard took nothing.
bool CopyGraphToClipboard();

}  // namespace vh::definecore
