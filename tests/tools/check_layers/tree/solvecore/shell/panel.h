#pragma once

#include "platform/ui/window.h"
