/*
 * Construction puts a string table and a message box handler in place, and destruction hands the
 * earlier handler back but leaves no string table active. Because of that, two of these objects
 * should not overlap: the end of the inner one takes the table away from the outer one.
 */
#pragma once
// Records the texts of the message boxes shown while it lives, with a string table holding the texts
// the table, edge-list and spline code show.
#include <string>
#include <vector>

#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "testsupport/message_box_texts.h"

class RecordedMessages {
  public:
    RecordedMessages() {
        vh::SetActiveStringTable(&kTable);
        previous_ = vh::test::KeepMessageBoxTexts(texts);
    }
    ~RecordedMessages() {
        vh::SetMessageBoxHandler(previous_);
        vh::SetActiveStringTable(nullptr);
    }
    // A copy would set the handler back and clear the table a second time when it ended.
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    std::vector<std::string> texts;

  private:
    static constexpr vh::StringEntry kEntries[] = {
        {1032, "*.wnd"},
        {1033, ".wn2"},
        {1081, "Functions must contain at least two data points."},
        {1085, "Cannot access memory handle."},
        {1117, "Invalid function -- cannot fit data to a smooth spline."},
        {1138, "Insufficient available memory."},
        {1173, "Invalid functions.\nVerify data file with Wendal DEFINE."},
        {1259, "Functions must contain at least two data points."},
        {1272, "Function is invalid."},
        {1691, "Invalid function -- cannot fit data to a smooth spline."},
        {1869, "Not enough memory available."},
    };
    // The count is taken from the array, so an entry can be added without changing a number here.
    static constexpr vh::StringTable kTable = {"wendal1", kEntries, sizeof kEntries / sizeof kEntries[0]};
    vh::MessageBoxHandler previous_;
};
