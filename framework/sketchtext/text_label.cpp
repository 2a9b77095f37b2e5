/*
 * Holds the label table and the current text settings in one state object, with references bound
 * to its parts, and resets each separately.
 */
#include "framework/sketchtext/text_label.h"

namespace vh::framework {

SketchTextState g_sketchText;
ProblemTable<TextLabel>& g_textLabels = g_sketchText.labels;
CurrentTextSettings& g_currentText = g_sketchText.current;

void ResetTextLabels() {
    g_textLabels.Clear();
}

void ResetCurrentTextSettings(const vh::LogFont& viewFont) {
    g_currentText = CurrentTextSettings{};
    g_currentText.font = viewFont;
}

std::string TextLabelSaveText(TextLabel& label) {
    // Takes the object's save text, where drawing takes GetText.
    if (label.kind != kPlainTextKind && label.labelObject) return label.labelObject->GetSaveText();
    return label.text;
}

}  // namespace vh::framework
