#pragma once
// Three small routines the solvers share with the CONTOUR programs: the quotes around a path from the
// command line, a message box composed of string-table texts and integers, and whether a per-step result
// file still holds the elapsed time of a time step.
#include <string>

namespace vh {
class Window;
}

namespace vh::framework {

// Removes a trailing double quote, then a leading one: one pair of surrounding quotes goes.
void StripQuotes(std::string& path);

// The string id of the program's name that captions the composed messages ("Wendal SOLVE" is 1191).
void SetComposedMessageCaptionId(int stringId);

// The text of ShowComposedMessage: the three texts (each at most 189 characters, id 0 empty) joined with
// the integers in decimal; an integer of 0 is left out, and the second only shows with the first.
std::string ComposeMessageText(int firstId, int firstNumber, int secondId, int secondNumber, int thirdId);

// Beeps and shows the composed text with the style (icon and buttons); returns the button pressed.
int ShowComposedMessage(vh::Window* owner, int firstId, int firstNumber, int secondId, int secondNumber,
                        int thirdId, unsigned style);

// The elapsed time the fifth line of a result file states (" %*d %f"): 1 when it states a finite one, 0
// when it states none or the file has fewer lines (`line` holds the last line read), -1 when the file
// cannot be opened or is no regular file.
int ReadResultFileTime(const std::string& path, float& elapsedTime, std::string& line);

// 1 when the fifth line of the result file states exactly this elapsed time (" %*d %f"), 0 when it states
// another one, none, or the file has fewer lines; -1 when the file cannot be opened or is no regular file.
int ResultFileMatchesTime(const std::string& path, float elapsedTime);

}  // namespace vh::framework
