#pragma once

#include <QWidget>

#include "platform/ui/window.h"
