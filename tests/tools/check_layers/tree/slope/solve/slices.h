#pragma once

#include "solvecore/shell/panel.h"
