#pragma once
// A small retained scene shared by the drawings and the plot windows: a table of graph objects, each a
// list of line segments or texts in the coordinates of the surface it was built on, arranged in a tree,
// with a style, a layer and a bounding box. Layer 1 is the drawing's sketched axes, layer 2 a plot window.
// Records are numbered from 1; a record whose number is -1 is a free slot.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/device_context.h"

namespace vh::framework {

constexpr int kGraphLineSegments = 2;
constexpr int kGraphTexts = 3;
constexpr int kGraphLayerDrawing = 1;
constexpr int kGraphLayerPlotWindow = 2;
constexpr int kGraphSurfaceCoordinates = 1;
constexpr int kGraphStyleCount = 11;

struct GraphBox {
    float xMin = 0;
    float xMax = 0;
    float yMin = 0;
    float yMax = 0;
    bool Empty() const { return xMin == 0 && xMax == 0 && yMin == 0 && yMax == 0; }
};

struct GraphLine {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
};

struct GraphText {
    float x = 0;
    float y = 0;
    std::string text;
    std::int32_t font = 0;  // kept, not used for drawing: every text takes the drawing's text font
    float height = 0;       // surface units
    float angle = 0;        // degrees, 0 or 90
};

struct GraphObject {
    std::int32_t number = -1;
    std::int32_t layer = kGraphLayerDrawing;
    std::int32_t coordinates = kGraphSurfaceCoordinates;
    std::int32_t kind = 0;
    std::int32_t capacity = 0;
    std::int32_t visible = 1;
    std::int32_t style = 0;
    std::int32_t parent = 0;
    GraphBox box;
    std::int32_t framed = 0;
    std::int32_t isOpen = 0;
    std::vector<GraphLine> lines;  // kind 2
    std::vector<GraphText> texts;  // kind 3

    int ItemCount() const { return static_cast<int>(kind == kGraphTexts ? texts.size() : lines.size()); }
};

// The surface the objects are built on and drawn to: its transforms (world or plot coordinates to page
// units and back, with the caller's flag), how text heights become font heights (0: the vertical page
// length of the height, the drawing; 1: the smaller of both page lengths, a plot window), the context
// texts are measured on, and the font every text is drawn with.
struct GraphSurface {
    std::function<vh::Point(float x, float y, int flag)> worldToPage;
    std::function<void(int px, int py, double* x, double* y, int flag)> pageToWorld;
    int fontSizeMode = 0;
    std::function<std::unique_ptr<vh::DeviceContext>()> measuringDc;
    vh::LogFont textFont;
};

struct GraphObjectTable {
    std::vector<GraphObject> records;  // slot 0 unused; count + 1 slots once anything was made
    int count = 0;
    int current = 0;
    bool initialised = false;
    GraphSurface surface;
};

extern GraphObjectTable g_graphObjects;

// The drawing's transforms and font-size mode 0; the first time (or after a reset) an empty table.
void InitGraphObjects();
// Deletes every object and starts again with InitGraphObjects.
void ResetGraphObjects();
// A plot window builds and draws through its own surface; the drawing's comes back with InitGraphObjects.
void SetGraphSurface(GraphSurface surface);
// The font the texts are drawn and measured with (the drawing's text font).
void SetGraphTextFont(const vh::LogFont& font);

// A child of the current object (which stays current): its number, or -1 after "Not enough memory".
int CreateGraphObject(int kind, int coordinates, int capacity);
// 1, or -1 for a number that is not a used child of the current object (any object when none is).
int OpenGraphObject(int number);
// 1 when number is the current object (its parent becomes current), else -1.
int CloseGraphObject(int number);
// 1 and *number set to -1, or -1 while an object is open or for a number that is not used.
int DeleteGraphObject(int* number);
// The current object and all its descendants.
void SetGraphObjectLayer(int layer);
void SetGraphObjectStyle(int style);
// 0 when appended or when nothing is current; 1 when the current object is of the other kind or full.
int AddLineItem(float x1, float y1, float x2, float y2);
int AddTextItem(float x, float y, float angle, float height, int font, std::string_view text);
// The current object's box from its items and descendants, widened on every side by margin times the
// smaller of its width and height; then every object's box merged with its descendants'.
void ComputeGraphObjectBox(double margin);

// Draws the visible objects of the layer whose boxes meet the clip box (surface coordinates), from the
// highest number down. colourMode below 2 is monochrome. flag is passed to the surface's transforms.
void DrawGraphObjects(vh::DeviceContext& dc, int layer, const GraphBox& clip, int symbolSize, int colourMode,
                      int flag);

// The merged boxes of the used, visible objects of a layer; false when there are none.
bool GraphLayerExtent(int layer, GraphBox& box);

// A used record, or null.
const GraphObject* FindGraphObject(int number);

// Text measuring in surface units with the surface's font at a height (surface units).
struct GraphTextSize {
    double width = 0;
    double height = 0;
};
GraphTextSize MeasureGraphText(std::string_view text, double height);

}  // namespace vh::framework
