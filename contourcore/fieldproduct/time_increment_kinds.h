#pragma once
// The kinds of step files a product's runs may write (a transport run's concentrations or its particle
// paths), offered side by side on the radio buttons of Time Increments. A product whose runs write one
// kind offers none: the dialog then lists the problem's own result stem.
#include <string>
#include <vector>

namespace vh::contourcore {

struct TimeIncrementKind {
    std::string stem;  // of the kind's primary step files (".c")
    // One step is viewed at a time, shown with every step before it; no value is contoured across steps.
    bool oneIncrement = false;
};

struct TimeIncrementKinds {
    std::vector<TimeIncrementKind> kinds;  // in the order of their buttons
    int inForce = 0;                       // the kind shown now
    float valueToContour = 0;              // the value several steps of a kind are contoured at
    int noFilesMessage = 0;                // no kind has a step to view
    int oneIncrementMessage = 0;           // several steps chosen of a one-increment kind
    // A product whose dialog has the reference combo names its first row ("(none)") and the refusal of a
    // reference after the first step viewed.
    int referenceNoneString = 0;
    int referenceAfterFirstMessage = 0;
};

}  // namespace vh::contourcore
