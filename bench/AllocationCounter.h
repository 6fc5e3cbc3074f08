#pragma once
// Heap allocations made by this process so far: the benchmark binary replaces
// the global operator new so that a frame's allocations can be counted.
namespace flail::bench {
long long allocationCount();
}
