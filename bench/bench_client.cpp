// What the control adapter adds to every bus operation: a worker thread started, waited for, joined
// and its result stored. setCurServiceName makes no bus request, so the timed call is all there is;
// the same facade operation called directly is the baseline.
//   build-bench/bench/bench_client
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
    for (auto _ : state) {
        const bool done = adapter.setCurServiceName(name, flag, true, 1500);
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(BM_AdapterTimedCall)->UseRealTime();

void BM_FacadeDirectCall(benchmark::State &state)
{
    ZBusClient client;
    std::string name;
    for (auto _ : state)
        benchmark::DoNotOptimize(client.setCurServiceName(name));
}
BENCHMARK(BM_FacadeDirectCall);

} // namespace

BENCHMARK_MAIN();
