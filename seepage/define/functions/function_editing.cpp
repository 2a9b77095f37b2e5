/*
 * Finds seepage's part of the shared editor state, making a fresh one when the slot is empty or
 * holds another type.
 */
#include "seepage/define/functions/function_editing.h"

#include <memory>

namespace vh::seepage {

SeepageFunctionEditing& SeepageFunctionEditor() {
    std::unique_ptr<vh::definecore::FunctionEditorFields>& part =
        vh::definecore::FunctionEditor().productFields;
    if (auto* own = dynamic_cast<SeepageFunctionEditing*>(part.get())) return *own;
    auto made = std::make_unique<SeepageFunctionEditing>();
    // Taken before the move, which leaves made empty; the object itself stays where it is.
    SeepageFunctionEditing& own = *made;
    part = std::move(made);
    return own;
}

}  // namespace vh::seepage
