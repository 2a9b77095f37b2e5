#pragma once
// What every function editor shows alike when it opens: the kind's headings and graph captions, the
// function's number and the value-at-zero field, the stored function's description, fit parameters and
// points, and the fit bars and graph after. A product's editor adds its own controls (type, options,
// estimate) between them.
#include "definecore/problem/records.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

// The texts of a function kind (string ids): the point list's column headings, which the graph's axes take
// as titles, the graph's y caption where it differs from the heading, the editor's title; and how the
// graph continues the curve at its start and end.
struct FunctionKindTexts {
    int xHeading, yHeading;
    int graphYCaption;
    int title;
    int startMarker, endMarker;
};

// The value-at-zero field of a kind: shown under a label of its own, hidden, or left as the template has it.
constexpr int kValueAtZeroHidden = -1;
constexpr int kValueAtZeroAsTemplate = 0;

// The kind's captions and markers into the editor's state; the headings, the function's number, the list's
// tab stops and the value-at-zero field (a label's string id, or one of the two above) into the editor.
void ShowFunctionKind(vh::Dialog& editor, const FunctionKindTexts& texts, int valueAtZero);

// The stored function into the editor: description, fit weight and exponent, its points as the list's rows
// and, with two or more, as the working points.
void ShowStoredFunction(vh::Dialog& editor, const FunctionRecord& function);

// The fit bars as the state holds them.
void ShowFitBars(vh::Dialog& editor);

}  // namespace vh::definecore
