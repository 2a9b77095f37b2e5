// contourcore/results/step_reads.h
#pragma once

#include "framework/core/text.h"
