// contourcore/contours/levels.h
#pragma once

#include "framework/core/text.h"
