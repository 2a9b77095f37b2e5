// testsupport/problem_builder.h
#pragma once

#include "seepage/problem/seepage_problem.h"
