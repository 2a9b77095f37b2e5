#pragma once
// The zoom commands of the view's tool bars and the zoom history that Zoom Out walks back through.
#include <cstdint>
#include <functional>

namespace vh::framework {

// Command ids of the DEFINE programs' view tools.
constexpr int kCmdSnapGrid = 257;
constexpr int kCmdZoomIn = 259;
constexpr int kCmdZoomObjects = 260;
constexpr int kCmdZoomOut = 261;
constexpr int kCmdZoomPage = 262;
constexpr int kCmdZoom100 = 263;

// The same tools under a program's own command ids (the CONTOUR programs number them differently).
struct ZoomCommandIds {
    int snapGrid = kCmdSnapGrid;
    int zoomIn = kCmdZoomIn;
    int zoomObjects = kCmdZoomObjects;
    int zoomOut = kCmdZoomOut;
    int zoomPage = kCmdZoomPage;
    int zoom100 = kCmdZoom100;
};

constexpr int kZoomHistorySlots = 20;  // slot 0 is never written

struct ZoomHistory {
    float zoomInRect[4] = {0, 0, 0, 0};  // world x1, y1, x2, y2, filled by the Zoom In tool
    std::int32_t index = 0;
    float zoom[kZoomHistorySlots] = {};
    float centreX[kZoomHistorySlots] = {};
    float centreY[kZoomHistorySlots] = {};
};

extern ZoomHistory g_zoomHistory;

// Every new or opened problem starts with an empty history.
void ResetZoomHistory();

// Zoom In (259, on the history's zoom-in rectangle), Zoom Objects (260), Zoom Page (262), zoom 100 %
// (263). Nothing happens for a view of no size or, for 260, when nothing is visible.
void ApplyZoom(int commandId);

// Applies history slot c when c > 0.
void RestoreZoomHistory();

// Snap Grid, Zoom Objects, Zoom Out, Zoom Page and zoom 100 %: 1 when the command is one of these.
// Zoom In starts the view's zoom tool, which calls ApplyZoom(kCmdZoomIn) with its rectangle.
int HandleZoomCommand(int commandId, const ZoomCommandIds& ids = ZoomCommandIds{});

// The world box of everything the view shows. The drawing registers what takes part: the collector
// widens box (x min, y min, x max, y max) by every visible object.
using ObjectsExtentsCollector = std::function<void(float box[4])>;
void SetObjectsExtentsCollector(ObjectsExtentsCollector collector);

// 1 and the box widened by 20 logical units at the current zoom, or 0 when nothing visible exists.
int GetObjectsExtents(float out[4]);

}  // namespace vh::framework
