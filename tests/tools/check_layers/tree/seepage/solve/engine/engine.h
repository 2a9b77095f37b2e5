// seepage/solve/engine/engine.h
#pragma once

#include "seepage/files/record_layout.h"
