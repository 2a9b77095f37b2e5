// tests/definecore/product/geometryshaped/geometry_product.h
#pragma once

#include "definecore/app/define_app.h"
