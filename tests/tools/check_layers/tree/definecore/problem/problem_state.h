// definecore/problem/problem_state.h
#pragma once

#include "framework/core/text.h"
