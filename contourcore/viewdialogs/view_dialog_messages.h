#pragma once
// Messages the CONTOUR view dialogs share.
namespace vh::contourcore {

constexpr int kMsgDataNotReal = 1051;           // "Data value must be a valid floating point number."
constexpr int kMsgNoMaterialsToContour = 1267;  // "No materials available to contour."

}  // namespace vh::contourcore
