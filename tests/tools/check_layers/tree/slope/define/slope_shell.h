// slope/define/slope_shell.h
#pragma once

#include "definecore/app/define_app.h"
