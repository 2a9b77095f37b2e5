// framework/core/text.h
#pragma once

#include "platform/base/format.h"
