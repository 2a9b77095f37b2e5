#include "platform/base/format.h"
