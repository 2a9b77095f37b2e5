#pragma once
// The kinds of object Modify Objects selects, as bit values: a set of kinds is their sum. The sketch
// kinds always travel together.
namespace vh::framework {

constexpr int kKindNode = 1;
constexpr int kKindElement = 2;
constexpr int kKindSketchLine = 16;
constexpr int kKindSketchCircle = 32;
constexpr int kKindSketchArc = 64;
constexpr int kKindTextLabel = 128;
constexpr int kKindSketch = kKindSketchLine | kKindSketchCircle | kKindSketchArc | kKindTextLabel;  // 240
constexpr int kKindAxes = 256;
constexpr int kKindFluxSection = 512;
constexpr int kKindWaterTable = 1024;
constexpr int kKindParticle = 2048;
constexpr int kKindPole = 4096;
constexpr int kKindPicture = 8192;
constexpr int kAllKinds = -1;

// Whether the set holds the kind (-1 holds every kind).
constexpr bool HasKind(int kinds, int kind) {
    return (kinds & kind) != 0;
}

}  // namespace vh::framework

namespace vh::framework {

// The mouse mode of Modify Objects in every DEFINE program.
constexpr int kModeModifyObjects = 2;

}  // namespace vh::framework
