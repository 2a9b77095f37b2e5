/*
 * Keeps one shared set of graph texts, built on first use, which installing replaces whole.
 */
#include "contourcore/graph/graph_texts.h"

#include <utility>

namespace vh::contourcore {
namespace {

GraphTexts& Texts() {
    static GraphTexts texts;
    return texts;
}

}  // namespace

void SetGraphTexts(GraphTexts texts) {
    Texts() = std::move(texts);
}

const GraphTexts& ProductGraphTexts() {
    return Texts();
}

}  // namespace vh::contourcore
