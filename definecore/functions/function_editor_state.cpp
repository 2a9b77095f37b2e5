/*
 * Holds the single editor state that the dialogs and the point list share, resets it for a
 * function, and converts y between the shown value and the one the curve is fitted in.
 */
#include "definecore/functions/function_editor_state.h"

#include <cmath>
#include <cstdlib>

#include "platform/base/format.h"

namespace vh::definecore {

namespace {

constexpr float kNewFunctionExponent = 1.5f;

}  // namespace

FunctionEditorState& FunctionEditor() {
    static FunctionEditorState state;
    return state;
}

void ResetFunctionEditor(int kind, int number) {
    FunctionEditorState& e = FunctionEditor();
    // Drops the editor window and the callbacks too, so set them afterwards.
    e = FunctionEditorState{};
    e.kind = kind;
    e.number = number;
    e.fitWeight.Show(0);
    e.exponent.Show(kNewFunctionExponent);
}

float ShownY(float workingY) {
    if (FunctionEditor().yAxisKind != kLogAxis) return workingY;
    return static_cast<float>(std::pow(10.0, static_cast<double>(workingY)));
}

float WorkingY(float shownY) {
    if (FunctionEditor().yAxisKind != kLogAxis) return shownY;
    // One way for y <= 0: -5 gives 0, and ShownY turns that into 1.
    return shownY > 0 ? static_cast<float>(std::log10(static_cast<double>(shownY))) : 0.0f;
}

float RoundThroughText(double value) {
    return std::strtof(vh::Format("%11.4e", value).c_str(), nullptr);
}

}  // namespace vh::definecore
