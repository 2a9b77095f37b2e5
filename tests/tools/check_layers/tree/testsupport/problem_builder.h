#pragma once

#include "seepage/problem/seepage_problem.h"
