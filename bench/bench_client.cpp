// What the control adapter adds to every bus operation: a worker thread started, waited for, joined
// and its result stored. setCurServiceName makes no bus request, so the timed call is all there is;
// the same facade operation called directly is the baseline.
//   build-bench/bench/bench_client
#include "BenchCheck.h"

#include <ControlAdapter.h>
#include <ZBusClient.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_AdapterTimedCall(benchmark::State &state)
{
    ControlAdapter &adapter = ControlAdapter::getInstance();
    std::string name;
    bool flag = false;
    int failed = 0;
    for (auto _ : state) {
        const bool done = adapter.setCurServiceName(name, flag, true, 1500);
        benchmark::DoNotOptimize(done);
        failed += !done;
    }
    requireWork(failed == 0, __func__, "a call did not finish");
}
BENCHMARK(BM_AdapterTimedCall)->UseRealTime();

void BM_FacadeDirectCall(benchmark::State &state)
{
    ZBusClient client;
    std::string name = "bench";
    std::string set;
    for (auto _ : state) {
        set = client.setCurServiceName(name);
        benchmark::DoNotOptimize(set);
    }
    requireWork(set == "bench", __func__, "the call did not set the name");
}
BENCHMARK(BM_FacadeDirectCall);

} // namespace

BENCHMARK_MAIN();
