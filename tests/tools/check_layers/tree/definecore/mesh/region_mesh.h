// definecore/mesh/region_mesh.h
#pragma once

#include "definecore/problem/problem_state.h"
