#pragma once

#include "seepage/files/record_layout.h"
