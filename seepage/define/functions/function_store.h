#pragma once
// The seepage function editor's OK: the edited function stored in its table (its users re-typed when a
// boundary function changed type), or deleted when its list was emptied and nothing names it.
#include <string>

namespace vh::seepage {

// What the editor dialog holds beside the points.
struct EditedFunctionFields {
    std::string description;
    int boundaryType = 0;  // boundary functions
    int cycle = 0;
};

// The function of FunctionEditor() with pointCount points read from its list (0 or at least 2). 1 when
// the editor may close (stored, deleted, or nothing to delete), 0 when it stays open: a point refused, the
// user cancelled a re-typing that removes boundary conditions, the function is in use, or memory ran out.
// The table is never left without the function that stood there unless it was stored anew or deleted.
int StoreEditedFunction(int pointCount, const EditedFunctionFields& fields);

}  // namespace vh::seepage
