// platform/qt/qt_window.h
#pragma once

#include <QWidget>

#include "platform/ui/window.h"
