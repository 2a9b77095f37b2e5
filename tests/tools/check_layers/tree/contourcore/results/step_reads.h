#pragma once

#include "framework/core/text.h"
