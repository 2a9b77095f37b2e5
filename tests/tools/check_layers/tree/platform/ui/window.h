// platform/ui/window.h
#pragma once

#include "platform/base/format.h"
