#pragma once

namespace vh::definecore {

// Starting a problem from nothing. The steps that belong to modules above the tables (view settings, the
// drawing tools, the drawing's objects) are installed by the program's start-up; the product's own part
// of the reset comes through the active product traits.

// 1 when the new empty problem stands, 0 after a message: when memory for the new tables ran out or the
// drawing could not be released the previous problem stays whole, after a later failing step an empty
// problem stands.
int NewProblem(int freeFirst, int useUserDefaults);

// Empties every problem table. 1, or 0 when the drawing's objects could not be released (the tables are
// then untouched).
int FreeProblemTables();

// Steps of the reset owned by other DEFINE modules; a step left empty is skipped. Steps that return int
// return 1 on success and 0 after showing their message.
struct ProblemResetSteps {
    void (*resetWorkingState)() = nullptr;                    // mouse mode, zoom, the tools' transient state
    int (*resetViewSettings)(int useUserDefaults) = nullptr;  // page, scale, units, view flags, fonts
    int (*engineeringUnits)() = nullptr;       // 1 m, 2 cm, 3 mm, 4 ft, 5 in; metres when empty
    void (*resetToolDefaults)() = nullptr;     // remembered settings of the drawing tools
    int (*allocateWorkingBlocks)() = nullptr;  // zoom history, function editor and graph
    int (*startPictureList)() = nullptr;       // the picture list with its separator entry
    void (*initPrintSettings)() = nullptr;     // first reset of the program run only
    int (*freeDrawingObjects)() = nullptr;     // graph objects, texts, sketches, pictures
};

void SetProblemResetSteps(const ProblemResetSteps& steps);

}  // namespace vh::definecore
