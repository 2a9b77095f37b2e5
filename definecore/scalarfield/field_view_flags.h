#pragma once
// What a scalar-field product's DEFINE drawing shows: the fourteen flags its drawing file and default
// settings store, numbered from 1 in their order. Flag 12 shows the product's own layer (the water table,
// the initial conditions). The product owns the flags' values (slot 0 unused, so that flag n lives in slot
// n) and hands these tables of them to the shared tools through its DEFINE traits.
#include <cstdint>

#include "definecore/problem/define_traits.h"
#include "framework/app/view_flag_table.h"
#include "framework/drawingfile/drawing_view_flags.h"

namespace vh::definecore::fieldview {

constexpr int kViewFlagCount = 14;
constexpr int kViewNodes = 1;
constexpr int kViewElements = 2;
constexpr int kViewNodeNumbers = 3;
constexpr int kViewElementNumbers = 4;
constexpr int kViewFluxSections = 5;
constexpr int kViewSketchObjects = 6;
constexpr int kViewAxes = 7;
constexpr int kViewNodeNumberStep = 8;
constexpr int kViewElementNumberStep = 9;
constexpr int kViewMaterialColours = 10;
constexpr int kViewInfiniteElements = 11;
constexpr int kViewProductLayer = 12;
constexpr int kViewBoundaryConditions = 13;
constexpr int kViewPictures = 14;

}  // namespace vh::definecore::fieldview

namespace vh::definecore {

// `flags` holds fieldview::kViewFlagCount + 1 values.
vh::framework::ViewFlagTable FieldViewFlagTable(std::int32_t* flags);
vh::framework::DrawingViewFlags FieldDrawingFileViewFlags(std::int32_t* flags);

// Which of them show the objects of the shared DEFINE tools.
DefineViewFlagNumbers FieldViewFlagNumbers();

}  // namespace vh::definecore
