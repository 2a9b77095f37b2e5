#pragma once
// Splits a line of an interface resource file into words and quoted texts.
#include <string>
#include <vector>

namespace vh {

struct ResourceToken {
    std::string text;
    bool quoted = false;
};

// False with a reason for an unterminated quote or a bad escape. '#' outside quotes starts a comment.
// Escapes inside quotes: \" \\ \n \t.
bool SplitResourceLine(const std::string& line, std::vector<ResourceToken>& tokens, std::string& error);

// A whole number in [minimum, maximum]; false for anything else (signs, junk, overflow).
bool ParseBoundedInt(const std::string& text, int minimum, int maximum, int& value);

}  // namespace vh
