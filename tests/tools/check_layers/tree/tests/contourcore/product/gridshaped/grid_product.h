#pragma once

#include "contourcore/contours/levels.h"
