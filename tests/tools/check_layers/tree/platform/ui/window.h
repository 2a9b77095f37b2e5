#pragma once

#include "platform/base/format.h"
