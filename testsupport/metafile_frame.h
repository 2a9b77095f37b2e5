#pragma once
// The frame of an enhanced metafile the programs copied or exported, for tests that check which area of
// the drawing it holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "platform/gdi/emf_reader.h"

namespace vh::test {

// The picture's width over its height; 0 when the file is refused (the test then fails on it).
inline double MetafileAspect(std::span<const std::uint8_t> metafile) {
    EnhancedMetafileInfo info;
    std::string fault;
    EXPECT_TRUE(ReadEnhancedMetafile(metafile, info, fault)) << fault;
    const double height = info.frame.bottom - info.frame.top;
    return height > 0 ? (info.frame.right - info.frame.left) / height : 0;
}

inline double MetafileAspect(const std::string& file) {
    return MetafileAspect(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
}

}  // namespace vh::test
