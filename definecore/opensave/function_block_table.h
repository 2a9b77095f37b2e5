#pragma once
// A function section's blocks as a DEFINE program reads them into its function table: each header starts
// a function, its description is trimmed, and at its end the function goes to its slot. What a product
// checks of a header and of the points, and the boundary kinds it knows, its own table adds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "definecore/problem/records.h"
#include "framework/core/data_file_input.h"
#include "framework/core/record_slots.h"
#include "framework/document/problem_table.h"

namespace vh::definecore {

class FunctionBlockTable {
  public:
    void Description(const std::string& text) {
        SetFunctionDescription(function_, vh::framework::TrimBlanks(text));
    }
    // The function read goes to its slot.
    void End() {
        const int number = function_.number;
        vh::framework::SlotFor(table_.Slots(), number) = std::move(function_);
    }

  protected:
    explicit FunctionBlockTable(vh::framework::ProblemTable<FunctionRecord>& table) : table_(table) {}

    // A new function of a header's number, fit weight and exponent, with room made for its points.
    void StartFunction(int number, float fitWeight, float exponent, long long pointCount) {
        function_ = FunctionRecord{};
        function_.number = static_cast<std::uint8_t>(number);
        function_.fitWeight = fitWeight;
        function_.exponent = exponent;
        function_.points.reserve(static_cast<std::size_t>(std::min<long long>(pointCount, 4096)));
    }

    vh::framework::ProblemTable<FunctionRecord>& table_;
    FunctionRecord function_;
};

}  // namespace vh::definecore
