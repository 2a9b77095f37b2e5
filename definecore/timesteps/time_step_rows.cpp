/*
 * Converts between time-step records and the text rows of a list box, which are the only store for
 * steps while they are edited. Rows are generated from settings or filled from a table, renumbered
 * after an edit and finally read back into records. Every route goes through FormatTimeStepRow or
 * ParseTimeStepRow, so the two must agree on the order of the columns, and real values keep five
 * significant digits.
 */
#include "definecore/timesteps/time_step_rows.h"

#include <cstdio>

#include "platform/base/format.h"
#include "platform/ui/control.h"

namespace vh::definecore {

// The padding makes text order match step order: "    2" sorts before "   10" because a space
// precedes a digit. A sixth digit would break this, as "100000" sorts before "99999".
std::string FormatTimeStepRow(const TimeStepRow& row) {
    return vh::Format("%5d\t%1.5g\t%1.5g\t%s", row.number, static_cast<double>(row.increment),
                      static_cast<double>(row.elapsedTime), row.flag.c_str());
}

bool ParseTimeStepRow(const std::string& text, TimeStepRow& row) {
    char flag[32] = {};
    // The flag is read up to the next white space and limited to 31 characters, which leaves room
    // for the terminator.
    const int read =
        std::sscanf(text.c_str(), "%d %f %f %31s", &row.number, &row.increment, &row.elapsedTime, flag);
    // A missing flag is accepted and gives an empty text.
    if (read < 3) return false;
    row.flag = flag;
    return true;
}

// Start time 0, first increment 1, factor 2 and maximum 3 give increments 1, 2, 3, 3 and times 1,
// 3, 6, 9. The first increment is not held to the maximum.
void GenerateTimeStepRows(vh::Control& list, const TimeStepGeneration& settings, float maxIncrement,
                          const SaveFlagTexts& flags) {
    list.SetRedraw(false);
    list.ResetContent();
    const int start = settings.startSavingAt;
    const int multiple = settings.saveMultiplesOf;
    float increment = settings.initialIncrement;
    float elapsed = settings.startingTime + increment;
    for (int k = 1; k <= settings.stepCount; ++k) {
        // Saving starts at step start and repeats every multiple steps: start 2 and multiple 3
        // save steps 2, 5, 8. The multiple must not be 0.
        const bool saved = k >= start && k % multiple == start % multiple;
        list.AddString(FormatTimeStepRow({k, increment, elapsed, saved ? flags.yes : flags.no}));
        increment *= settings.expansionFactor;
        if (maxIncrement > 0 && increment > maxIncrement) increment = maxIncrement;
        elapsed += increment;
    }
    list.SetRedraw(true);
}

void RenumberTimeStepRows(vh::Control& list, int first, double startingTime) {
    if (first < 0 || first >= list.Count()) return;
    // For row 0 this made-up step 0 at the starting time stands in for the row before, so
    // numbering begins at 1.
    TimeStepRow previous{0, 0, static_cast<float>(startingTime), {}};
    if (first > 0 && !ParseTimeStepRow(list.RowText(first - 1), previous)) return;
    int number = previous.number + 1;
    float elapsed = previous.elapsedTime;
    list.SetRedraw(false);
    for (int r = first; r < list.Count(); ++r) {
        TimeStepRow row;
        // An unreadable row stays as it is and uses up neither a number nor any time.
        if (!ParseTimeStepRow(list.RowText(r), row)) continue;
        elapsed += row.increment;
        row.number = number++;
        row.elapsedTime = elapsed;
        list.ReplaceString(r, FormatTimeStepRow(row));
    }
    list.SetRedraw(true);
}

std::vector<TimeStepRecord> TimeStepsFromRows(const vh::Control& list, const std::vector<TimeStepRecord>& old,
                                              const SaveFlagTexts& flags) {
    std::vector<TimeStepRecord> steps(static_cast<std::size_t>(list.Count()));
    for (int r = 0; r < list.Count(); ++r) {
        TimeStepRecord& step = steps[r];
        // Starting from the old record in the same position keeps whatever a row does not show.
        if (r < static_cast<int>(old.size())) step = old[r];
        TimeStepRow row;
        if (!ParseTimeStepRow(list.RowText(r), row)) continue;
        step.increment = row.increment;
        step.elapsedTime = row.elapsedTime;
        if (row.flag == flags.yes) step.save = 1;
        if (row.flag == flags.no) step.save = 0;
    }
    return steps;
}

void FillTimeStepRows(vh::Control& list, const std::vector<TimeStepRecord>& steps,
                      const SaveFlagTexts& flags) {
    list.SetRedraw(false);
    list.ResetContent();
    int number = 1;
    for (const TimeStepRecord& step : steps)
        list.AddString(FormatTimeStepRow(
            {number++, step.increment, step.elapsedTime, step.save ? flags.yes : flags.no}));
    list.SetRedraw(true);
}

}  // namespace vh::definecore
