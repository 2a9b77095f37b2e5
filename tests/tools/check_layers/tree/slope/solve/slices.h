// slope/solve/slices.h
#pragma once

#include "solvecore/shell/panel.h"
