// definecore/app/define_app.h
#pragma once

#include "definecore/problem/problem_state.h"
#include "platform/ui/window.h"
