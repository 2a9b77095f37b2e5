#pragma once
// The free texts of a drawing: a numbered table of text labels, each a multi-line text (or a label
// object whose text is built on demand) at a world point with its own font and size, and the settings
// the Sketch Text tool places next.
#include <cstdint>
#include <string>

#include "framework/document/problem_table.h"
#include "framework/sketchtext/label_object.h"
#include "platform/gdi/gdi_types.h"

namespace vh::framework {

constexpr int kPlainTextKind = 0;
constexpr float kDefaultTextSize = -12;  // 12 points, character height

struct TextLabel {
    std::int32_t number = 0;
    float x = 0;  // world anchor
    float y = 0;
    float size = 0;  // points, negated: a character height
    // Face and style; escapement and orientation both 0 (horizontal) or both -900 (vertical). The height
    // is recomputed from size and zoom whenever the text is drawn.
    vh::LogFont font;
    std::int32_t kind = kPlainTextKind;  // otherwise the kind of the label object
    OwnedLabelObject labelObject;        // set when kind is not 0
    std::string text;                    // kind 0: lines separated by CR LF (LF CR, lone CR or LF accepted)
    std::uint8_t selected = 0;
};

// What the next Sketch Text click places.
struct CurrentTextSettings {
    float size = kDefaultTextSize;
    vh::LogFont font;
    std::string text;
    std::int32_t kind = kPlainTextKind;
    LabelObject* object = nullptr;  // not owned: the dialog's own project label or the label being changed
};

struct SketchTextState {
    ProblemTable<TextLabel> labels{kMaxDrawingRecordNumber};
    CurrentTextSettings current;
};

extern SketchTextState g_sketchText;
extern ProblemTable<TextLabel>& g_textLabels;
extern CurrentTextSettings& g_currentText;

// Empties the table, destroying the labels' objects.
void ResetTextLabels();

// Size -12, the font a copy of the view font, an empty text, no object.
void ResetCurrentTextSettings(const vh::LogFont& viewFont);

// The text a label shows and saves from: its object's save text, or its own text.
std::string TextLabelSaveText(TextLabel& label);

}  // namespace vh::framework
