#pragma once
// Message boxes answered as a user pressing Enter would (with their default button), their texts kept in
// the order they were shown.
#include <string>
#include <vector>

#include "platform/base/message_box.h"

namespace vh::test {

// Installs the handler that appends to `texts`; returns the handler it replaces.
inline vh::MessageBoxHandler KeepMessageBoxTexts(std::vector<std::string>& texts) {
    return vh::SetMessageBoxHandler(
        [&texts](vh::Window*, const std::string& text, const std::string&, unsigned style) {
            texts.push_back(text);
            return vh::DefaultMessageBoxAnswer(style);
        });
}

}  // namespace vh::test
