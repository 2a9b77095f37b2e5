#include "seepage/files/record_layout.h"

#include "testsupport/problem_builder.h"
