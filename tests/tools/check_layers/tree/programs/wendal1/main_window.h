// programs/wendal1/main_window.h
#pragma once

#include "platform/qt/qt_window.h"
#include "seepage/define/commands.h"
