#pragma once

#include "definecore/problem/problem_state.h"
