#pragma once
// Installs a message-box handler that records every box and gives a chosen answer; the test string
// table is made active for as long as it lives.
#include <string>
#include <vector>

#include "platform/base/message_box.h"
#include "platform/base/string_table.h"

extern const vh::StringTable g_testStringTable;

struct ShownMessage {
    std::string text;
    std::string caption;
    unsigned style;
};

class RecordingMessages {
  public:
    explicit RecordingMessages(int answer = IDOK) : answer(answer) {
        vh::SetActiveStringTable(&g_testStringTable);
        vh::SetLastSystemError(0);
        vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string& caption, unsigned style) {
                shown.push_back({text, caption, style});
                return this->answer;
            });
    }
    ~RecordingMessages() { vh::SetMessageBoxHandler(nullptr); }
    RecordingMessages(const RecordingMessages&) = delete;
    RecordingMessages& operator=(const RecordingMessages&) = delete;

    std::vector<ShownMessage> shown;
    int answer;
};
