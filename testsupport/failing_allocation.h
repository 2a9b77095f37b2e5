#pragma once
// Out of memory on demand: a test program that links vh_failing_allocation lets the given number of
// allocations succeed and then fails the next one (once).

void FailAllocationAfter(int successfulAllocations);
