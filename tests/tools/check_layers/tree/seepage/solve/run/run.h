// seepage/solve/run/run.h
#pragma once

#include "seepage/solve/engine/engine.h"
#include "solvecore/shell/panel.h"
