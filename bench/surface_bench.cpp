#include <benchmark/benchmark.h>

#include "platform/surface.h"

BENCHMARK_MAIN();
