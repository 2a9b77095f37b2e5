// tools/strtab/strtab.cpp
#include "platform/base/format.h"
