/*
 * Trims quotes from paths, composes messages from string-table texts and integers, and reads the
 * elapsed time out of result files. The caption id is shared by the whole program, so it has to be
 * set before a message is shown or the default one appears. The time comparison rests on the
 * reader, which opens and closes the file on each call.
 */
#include "framework/core/shared_routines.h"

#include <cmath>

#include "framework/core/line_input.h"
#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"

namespace vh::framework {

namespace {

constexpr std::size_t kMaxComposedPart = 189;
constexpr std::size_t kMaxCaption = 94;
constexpr int kResultLineLength = 95;  // lines of at most 94 characters and the terminating zero
int g_captionId = 1191;

std::string PartText(int id) {
    if (id == 0) return {};
    std::string text = vh::LoadResString(id);
    if (text.size() > kMaxComposedPart) text.resize(kMaxComposedPart);
    return text;
}

// " %*d %f" of the step line: an integer to skip, then the elapsed time.
bool ScanElapsedTime(const char* line, float& elapsed) {
    const char* p = line;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    if (*p == '+' || *p == '-') ++p;
    // The step number needs at least one digit but its value is dropped: " 3 1.5E+02" passes over
    // the 3 and gives 150.
    if (*p < '0' || *p > '9') return false;
    while (*p >= '0' && *p <= '9') ++p;
    const char* end = nullptr;
    const double value = vh::ParseDouble(p, &end);
    if (end == p) return false;
    elapsed = static_cast<float>(value);
    return true;
}

}  // namespace

void StripQuotes(std::string& path) {
    if (!path.empty() && path.back() == '"') path.pop_back();
    // Emptiness is tested again because a path of a single quote is already empty after the line
    // above.
    if (!path.empty() && path.front() == '"') path.erase(0, 1);
}

void SetComposedMessageCaptionId(int stringId) {
    g_captionId = stringId;
}

std::string ComposeMessageText(int firstId, int firstNumber, int secondId, int secondNumber, int thirdId) {
    std::string text = PartText(firstId);
    // The second number is tested first, and when it is not 0 both numbers are printed, even a
    // first number of 0. With texts A, B and C, the numbers 3 and 7 give "A3B7C", 3 and 0 give
    // "A3BC", and 0 and 0 give "ABC".
    if (secondNumber != 0) {
        text += vh::Format("%d", firstNumber) + PartText(secondId) + vh::Format("%d", secondNumber);
    } else if (firstNumber != 0) {
        text += vh::Format("%d", firstNumber) + PartText(secondId);
    } else {
        text += PartText(secondId);
    }
    return text + PartText(thirdId);
}

int ShowComposedMessage(vh::Window* owner, int firstId, int firstNumber, int secondId, int secondNumber,
                        int thirdId, unsigned style) {
    const std::string text = ComposeMessageText(firstId, firstNumber, secondId, secondNumber, thirdId);
    std::string caption = vh::LoadResString(g_captionId);
    if (caption.size() > kMaxCaption) caption.resize(kMaxCaption);
    vh::MessageBeep();
    return vh::ShowMessageBox(owner, text, caption, style);
}

int ReadResultFileTime(const std::string& path, float& elapsedTime, std::string& line) {
    line.clear();
    // A FIFO or a device in the place of a result file is none: the list of steps never waits on it.
    const int error = vh::LastSystemError();
    const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{false, kLargestLineFileBytes});
    // Puts back the system error saved before the open, so that probing for a file does not change
    // what the caller sees there.
    vh::SetLastSystemError(error);
    if (fd < 0) return -1;
    int result = 0;
    {
        FileReader reader(fd);
        char text[kResultLineLength] = {};
        int read = 1;
        // Stops early when a line cannot be read. In a file of three lines, `line` is left with
        // the third and the result stays 0.
        for (int i = 0; i < 5 && read == 1; ++i) {
            read = ReadFileLine(reader, text, kResultLineLength, 0);
            if (read == 1) line = text;
        }
        float elapsed = 0;
        if (read == 1 && ScanElapsedTime(text, elapsed) && std::isfinite(elapsed)) {
            elapsedTime = elapsed;
            result = 1;
        }
        ReleaseFileReader(reader);
    }
    // The inner block ends the reader's life before the descriptor it reads from is closed.
    vh::CloseFile(fd);
    return result;
}

int ResultFileMatchesTime(const std::string& path, float elapsedTime) {
    float elapsed = 0;
    std::string line;
    const int read = ReadResultFileTime(path, elapsed, line);
    if (read < 0) return -1;
    // The count is tested first because `elapsed` keeps its starting 0 when no time was found,
    // which would otherwise match a step at time 0.
    return read == 1 && elapsed == elapsedTime ? 1 : 0;
}

}  // namespace vh::framework
