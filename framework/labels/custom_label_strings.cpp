/*
 * Keeps the user's captions in a map laid over the string table and converts that map to and from
 * the lines of a drawing file's section. SetLabel compares against GetLabel, so both follow the
 * same precedence. The lines name captions by position, so the id table has to be installed before
 * anything is formatted or parsed.
 */
#include "framework/labels/custom_label_strings.h"

#include <cstdio>

#include "platform/base/format.h"
#include "platform/base/string_table.h"

namespace vh::framework {

CustomLabelStrings g_customLabelStrings;

int CustomLabelStrings::GetLabel(unsigned id, std::string& text) const {
    const auto found = texts_.find(id);
    if (found != texts_.end()) {
        text = found->second;
        return 1;
    }
    if (vh::FindString(static_cast<int>(id), text)) return 2;
    text.clear();
    return 0;
}

void CustomLabelStrings::SetLabel(unsigned id, std::string_view text) {
    if (id == 0) return;
    std::string current;
    GetLabel(id, current);
    if (current == text) return;
    std::string builtIn;
    const bool inTable = vh::FindString(static_cast<int>(id), builtIn);
    // Going back to the table's text erases the entry, so FormatSection no longer writes it.
    if (texts_.count(id) != 0 && inTable && builtIn == text) {
        texts_.erase(id);
        return;
    }
    texts_[id] = std::string(text);
}

const std::string& CustomLabelStrings::FormatSection() {
    section_.clear();
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        const auto found = ids_[i] != 0 ? texts_.find(ids_[i]) : texts_.end();
        if (found == texts_.end()) continue;
        vh::AppendFormat(section_, "%5d,%s\r\n", static_cast<int>(i + 1), found->second.c_str());
    }
    return section_;
}

// The text after the first comma is the caption, so "    3,A,B" gives ids_[2] the caption "A,B".
int CustomLabelStrings::ParseLine(const std::string& line) {
    int position = 0;
    if (std::sscanf(line.c_str(), "%d", &position) != 1) return -1;
    if (position <= 0) return 0;
    const std::size_t comma = line.find(',');
    if (position > PositionCount() || comma == std::string::npos) return -1;
    SetLabel(ids_[static_cast<std::size_t>(position - 1)], std::string_view(line).substr(comma + 1));
    return 1;
}

}  // namespace vh::framework
