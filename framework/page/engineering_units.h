#pragma once

namespace vh::framework {

// Engineering (world) units codes, as the drawing file, the data files and the dialogs store them.

constexpr int kUnitsMetres = 1;
constexpr int kUnitsCentimetres = 2;
constexpr int kUnitsMillimetres = 3;
constexpr int kUnitsFeet = 4;
constexpr int kUnitsInches = 5;

}  // namespace vh::framework
