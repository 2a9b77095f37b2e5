#pragma once
// The rows of the time-step list of KeyIn Time Increments: "%5d" step number, then increment, elapsed time
// and the save flag ("Yes" or "No"), separated by tabs. The list keeps them sorted by their text, which is
// step order while the numbers fit their five places.
#include <string>
#include <vector>

#include "definecore/problem/records.h"

namespace vh {
class Control;
}

namespace vh::definecore {

// The most steps the list keeps in order, and so the most the dialog generates or stores.
constexpr int kMaxTimeSteps = 99999;

struct TimeStepRow {
    int number = 0;
    float increment = 0;
    float elapsedTime = 0;
    std::string flag;
};

std::string FormatTimeStepRow(const TimeStepRow& row);
// False when the text does not begin with a number, an increment and an elapsed time.
bool ParseTimeStepRow(const std::string& text, TimeStepRow& row);

// The flag texts of the rows.
struct SaveFlagTexts {
    std::string yes;
    std::string no;
};

// Fills the list with the generated steps (see TimeStepGeneration); maxIncrement 0 for none. The count is
// the caller's to check (1 to kMaxTimeSteps).
void GenerateTimeStepRows(vh::Control& list, const TimeStepGeneration& settings, float maxIncrement,
                          const SaveFlagTexts& flags);

// Renumbers the rows from `first` to the end and adds up their elapsed times: from the row before (its
// number and time) or, from row 0, from step 1 at the starting time. Nothing for a row outside the list.
void RenumberTimeStepRows(vh::Control& list, int first, double startingTime);

// The table the rows give: increment and elapsed time of each, the save flag from its text (a text that
// is neither flag keeps the flag of the old record in that place, none for a new record).
std::vector<TimeStepRecord> TimeStepsFromRows(const vh::Control& list, const std::vector<TimeStepRecord>& old,
                                              const SaveFlagTexts& flags);

// One row per step of the table.
void FillTimeStepRows(vh::Control& list, const std::vector<TimeStepRecord>& steps,
                      const SaveFlagTexts& flags);

}  // namespace vh::definecore
