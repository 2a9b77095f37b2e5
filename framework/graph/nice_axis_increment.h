#pragma once
// Round axis ranges: an increment of 1, 2 or 5 times a power of ten that divides a range widened as little
// as possible into a number of divisions within the given bounds.
namespace vh::framework {

// 1 with the new range, increment and count; -1 (count and increment 0) for an empty or reversed range
// or bad counts. Increments of 1 or more are preferred to smaller ones; with wholeNumbers an increment
// below 1 becomes 1.
int NiceAxisIncrement(int* count, int minCount, int maxCount, double low, double high, double* newLow,
                      double* newHigh, double* increment, int wholeNumbers);

}  // namespace vh::framework
