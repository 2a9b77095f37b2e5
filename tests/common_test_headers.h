// The headers nearly every test source parses, precompiled once for all the test programs of a sanitizer
// build (cmake/Varnholt.cmake): parsed again in each of its few hundred batches they were about a third of
// that build's test compiling. Nothing else belongs here; a test still includes what it uses.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
