#pragma once
// Which elements take part in contouring and in the drawing of results: those of a shown material that
// has a model and that are there at the step shown, and infinite elements only while Element Regions shows
// them.
#include <vector>

#include "contourcore/problem/result_records.h"

namespace vh::contourcore {

bool IsInfiniteResultElement(const ResultElement& element);

// The element's material (its number names a slot of the table) or nullptr.
const ResultMaterial* ElementMaterial(const ResultElement& element,
                                      const std::vector<ResultMaterial>& materials);

bool IsElementContoured(const ResultElement& element, const std::vector<ResultMaterial>& materials,
                        bool infiniteElementsShown);

}  // namespace vh::contourcore
