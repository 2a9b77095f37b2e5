#pragma once
// Infinite elements and their pole. A quadrilateral with an x- or y-infinity direction is brought into
// the node order the solvers expect (the infinite sides meet at corner 1) and given all four mid-side
// nodes; the pole exists exactly while infinite elements do. The product keeps the pole with its other
// settings (the data file holds it) and binds it here.
#include <cstdint>

#include "platform/gdi/geometry.h"

namespace vh::definecore {

// Where the product keeps the pole: the count (0: no pole; set to the number of infinite elements when
// the pole comes into being, only its being above 0 means anything) and the world point.
struct PoleStorage {
    std::int32_t* count = nullptr;
    float* x = nullptr;
    float* y = nullptr;
};
// Null members leave the module's own storage in place.
void BindPoleStorage(PoleStorage storage);
bool PoleExists();
float PoleX();
float PoleY();
// The stored count and point as they stand, and putting them back as they stood (nothing is repainted).
struct PoleValues {
    std::int32_t count = 0;
    float x = 0;
    float y = 0;
};
PoleValues GetPoleValues();
void SetPoleValues(const PoleValues& values);

// The Draw Infinite Elements choices: 0 "(none)", 1 "Positive", 2 "Negative".
struct InfiniteElementSettings {
    int xChoice = 0;
    int yChoice = 0;
    bool resetPole = false;
};
extern InfiniteElementSettings g_infiniteElementSettings;

// Element index: 0-based slot of the element table.
// A quadrilateral takes the chosen directions and is oriented and completed: 1 when it became an
// oriented infinite element; 0 for a triangle (unchanged) or when it could not be oriented (directions
// cleared).
int SetElementInfinity(int elementIndex);
// Rotates the corners (and the mid-side nodes with them) so that the infinite sides meet at corner 1.
// 1 for a quadrilateral with a direction (also when no rotation was needed), 0 otherwise.
int OrientInfiniteElement(int elementIndex);
// Fills every empty mid-side slot of an infinite quadrilateral with the node at the side's midpoint, an
// existing one or a new one; a node between two corners of one boundary type takes that boundary. 1 when
// all four are present, 0 for another element or when a node could not be added.
int AddInfiniteElementMidsideNodes(int elementIndex);
// Creates the pole at the centre of the nodes' extents with the first infinite element and removes it
// with the last; otherwise an existing pole stays where it is.
void UpdateInfiniteElementPole();
// The pole becomes the point; the old and the new symbol areas are repainted.
void MovePole(double x, double y);

// The pole symbol's rectangles; each false (rectangle untouched) while there is no pole.
bool GetPoleSymbolRect(vh::Rect* page);
bool GetPoleDeviceRect(vh::Rect* device);  // grown by one pixel on every side
bool GetPoleWorldRect(float* xMin, float* yMin, float* xMax, float* yMax);
// A point inside the pole's world rectangle (bounds included) becomes the pole and the cursor moves onto
// it: 1; otherwise 0.
int SnapToPole(double* x, double* y);

}  // namespace vh::definecore
