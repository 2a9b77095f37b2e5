#pragma once

#include "platform/qt/qt_window.h"
#include "seepage/define/commands.h"
