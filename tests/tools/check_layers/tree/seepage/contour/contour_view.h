// seepage/contour/contour_view.h
#pragma once

#include "contourcore/contours/levels.h"
#include "seepage/files/record_layout.h"
