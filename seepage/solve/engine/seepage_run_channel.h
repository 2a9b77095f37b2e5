#pragma once
// The one object through which a seepage run and whoever drives it (the program's windows, a coupling
// master, a test) meet: the messages, the panel lines and graph points the calculation reports, and the
// flags both threads read and write. Each run has its own, handed to the engine in its job; everything
// the calculation thread touches of the interface goes through it.
#include "solvecore/field_run_channel.h"

namespace vh::seepage {

class SeepageRunChannel : public vh::solvecore::FieldRunChannel {};

}  // namespace vh::seepage
