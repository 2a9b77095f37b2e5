#pragma once
// How many allocations the benchmark program has made so far: its operator new counts them.

long long AllocationCount();
