/*
 * Decides whether an element takes part in contouring: its material is looked up first, and an
 * element without one is refused before any flag is read.
 */
#include "contourcore/fieldcontours/element_regions.h"

namespace vh::contourcore {

bool IsInfiniteResultElement(const ResultElement& element) {
    return element.xInfinity != 0 || element.yInfinity != 0;
}

const ResultMaterial* ElementMaterial(const ResultElement& element,
                                      const std::vector<ResultMaterial>& materials) {
    // Material numbers count from 1, so with 3 materials the numbers 1 to 3 give slots 0 to 2,
    // while 0 and 4 give nullptr.
    if (element.material < 1 || element.material > materials.size()) return nullptr;
    return &materials[element.material - 1];
}

bool IsElementContoured(const ResultElement& element, const std::vector<ResultMaterial>& materials,
                        bool infiniteElementsShown) {
    const ResultMaterial* material = ElementMaterial(element, materials);
    if (material == nullptr || material->hidden != 0 || material->model == 0 || element.absent != 0)
        return false;
    return infiniteElementsShown || !IsInfiniteResultElement(element);
}

}  // namespace vh::contourcore
