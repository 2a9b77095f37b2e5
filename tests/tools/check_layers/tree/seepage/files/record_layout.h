// seepage/files/record_layout.h
#pragma once

#include "framework/core/text.h"
