// tests/seepage/files/record_layout_test.cpp
#include "seepage/files/record_layout.h"

#include "testsupport/problem_builder.h"
