#pragma once
// The four mouse dispatchers of the drawing view and the ending of a mode. Points are device pixels of
// the view's client area.
#include <string>

#include "platform/gdi/geometry.h"

namespace vh::framework {

void OnViewMouseMove(unsigned keys, vh::Point device);
void OnViewLButtonDown(unsigned keys, vh::Point device);
void HandleViewLButtonUp(vh::Point device);
// Ends the current mode (choosing its command again, Esc, a right or middle click, focus loss, closing,
// a dialog command). Always followed by ReleaseModeCapture.
void EndCurrentMode(vh::Point device);
void ReleaseModeCapture();
// EndCurrentMode as the user's click or key in the view asks it; the tool's end can tell (ModeEndedInView)
// and go back to its dialog, where a command or the program's close only ends it.
void EndCurrentModeInView(vh::Point device);
bool ModeEndedInView();
// The pair, as every caller runs it.
void EndModeAndReleaseCapture();

// The pointer's world point as a view page point (g_pointerWorldRaw or g_pointerWorld).
vh::Point RawPointerPage();
vh::Point SnappedPointerPage();

// Rubber-band helpers on the view: every point of the band at p; the band moved to p and drawn (pen,
// shape); the band collapsed onto its anchor, which erases it; the band to p drawn for good, the next one
// starting at p (a corner of a line of sides picked one by one).
void StartBandAt(vh::Point p);
void MoveBandTo(vh::Point p, int pen, int shape);
void EraseBand(int pen, int shape);
void CommitBandTo(vh::Point p, int pen, int shape);

// The coordinate read-out of the status bar: "X: " and the significant digits of the value, then the
// unit mark of the engineering units ("m", "cm", "mm", "'", "\"").
std::string CoordinateText(const char* prefix, double value, int digits, int engineeringUnits);
// Writes g_pointerWorld into the X and Y panes.
void ShowPointerCoordinates();

// Status-bar panes of the frame, by index.
constexpr int kPaneMessage = 0;
constexpr int kPaneAnalysis = 1;
constexpr int kPaneX = 2;
constexpr int kPaneY = 3;

}  // namespace vh::framework
