#pragma once
// The DEFINE programs build on the framework: what moved down into it so that the CONTOUR programs share
// it keeps, for the DEFINE code, the names it had here.
namespace vh::framework {}

namespace vh::definecore {
using namespace vh::framework;
}  // namespace vh::definecore
