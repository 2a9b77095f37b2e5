#pragma once
// Out of memory on demand: a test program that links failing_allocation.cpp lets the given number of
// allocations succeed and then fails the next one (once).

void FailAllocationAfter(int successfulAllocations);
