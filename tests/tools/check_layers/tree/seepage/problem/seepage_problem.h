// seepage/problem/seepage_problem.h
#pragma once

#include "seepage/files/record_layout.h"
