// solvecore/shell/panel.h
#pragma once

#include "platform/ui/window.h"
