// seepage/define/commands.h
#pragma once

#include "definecore/app/define_app.h"
#include "seepage/files/record_layout.h"
#include "seepage/problem/seepage_problem.h"
