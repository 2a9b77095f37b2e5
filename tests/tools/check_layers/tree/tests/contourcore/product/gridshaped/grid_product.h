// tests/contourcore/product/gridshaped/grid_product.h
#pragma once

#include "contourcore/contours/levels.h"
