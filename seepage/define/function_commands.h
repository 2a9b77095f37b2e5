#pragma once
// KeyIn / Material Properties and KeyIn / Functions (conductivity, water content, boundary, modifier).

namespace vh::seepage {

// Runs the command when it is one of them; false otherwise.
bool RouteFunctionCommand(int commandId);

}  // namespace vh::seepage
