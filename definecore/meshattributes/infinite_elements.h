#pragma once
// The pole of the infinite elements and the Draw Infinite Elements choices. The pole exists exactly while
// infinite elements do (infinite_element_orientation.h orients the elements and keeps the pole with
// them). The product keeps the pole with its other settings (the data file holds it) and binds it here.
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

// A new problem: the choices as the tool starts them.
void ResetInfiniteElementSettings();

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
