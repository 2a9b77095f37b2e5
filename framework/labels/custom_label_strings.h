#pragma once
// The captions a user has changed for the labels of a drawing (the project label's field titles and
// separator, and the product's own label texts). Only captions that differ from the string table are
// kept; the drawing file names each by its position in the product's table of customisable labels.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vh::framework {

class CustomLabelStrings {
  public:
    // The string ids of the customisable labels in their positions (from 1); 0 marks a position
    // without a label. Each product installs its own table.
    void SetCustomisableIds(std::vector<unsigned> ids) { ids_ = std::move(ids); }
    int PositionCount() const { return static_cast<int>(ids_.size()); }

    // 1 with the user's text, 2 with the string table's text, 0 (text empty) when neither has the id.
    int GetLabel(unsigned id, std::string& text) const;
    // Keeps text as the user's caption of id, or forgets the user's caption when text is the string
    // table's again. Nothing for id 0 or when text is what GetLabel gives now.
    void SetLabel(unsigned id, std::string_view text);

    // One line "%5d,%s" per customised label, by position, each ended by CR LF.
    const std::string& FormatSection();

    // A line of the section: 1 when read, 0 when its position is 0 or below (ignored), -1 when the
    // line has no position, names a position beyond the table or lacks its comma.
    int ParseLine(const std::string& line);

    // Forgets every user caption.
    void Clear() { texts_.clear(); }

    friend bool operator==(const CustomLabelStrings&, const CustomLabelStrings&) = default;

  private:
    std::vector<unsigned> ids_;
    std::unordered_map<unsigned, std::string> texts_;
    std::string section_;
};

extern CustomLabelStrings g_customLabelStrings;

}  // namespace vh::framework
