// A picture-in-picture call through the control adapter to a simulated bus device (the service's
// 19 alive probes, then the call itself), against the same 20 requests to a bare ROUTER that echoes
// them, in the same run. The device should cost at most 1.5 times the bare echo, and the call must
// fit the 1500 ms the programs give it.
//   build-bench/bench/bench_simbus --benchmark_counters_tabular=true
#include "BenchCheck.h"
#include "BenchLoopback.h"

#include <ControlAdapter.h>
#include <IPipService.h>
#include <SimBusDevice.h>
#include <SimWall.h>

#include "zmq/ZmqClient.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

namespace {

constexpr long long kCallTimeoutMs = 1500;
const ZbusBytes kEmptyMap{0x80};

// One bus card on a wall of its own.
QUuid loadBusCard()
{
    const QUuid card(QStringLiteral("{00000000-0000-4000-8000-000000000016}"));
    const QJsonObject description{
        {QStringLiteral("name"), QStringLiteral("bench")},
        {QStringLiteral("senderCards"),
         QJsonArray{QJsonObject{{QStringLiteral("internalUuid"), card.toString()},
                                {QStringLiteral("class"), 16},
                                {QStringLiteral("ip"), QStringLiteral("192.0.2.16")},
                                {QStringLiteral("deviceName"), QStringLiteral("Bench")}}}}};
    SimWall::instance().load(description);
    return card;
}

// The wire names the adapter's picture-in-picture call asks alive, in order, then the call.
std::vector<std::string> pipRequests()
{
    std::vector<std::string> names;
    for (const char *operation :
         {"allPipOptions", "allWindowList", "getCurPip", "setCurPip", "getPipInfo", "insertPipInfo", "deletePip",
          "setPipName", "getPipName", "setPipDeleteEnable", "isPipDeleteEnable", "setPipEditEnable", "isPipEditEnable",
          "getPipWindowList", "getPipWindow", "insertWindow", "deleteWindow", "setPipAudioSource", "getPipAudioSource"})
        names.push_back(std::string("::IPipService::") + operation);
    return names;
}

template<class Call>
void BM_AdapterPip(benchmark::State &state, Call call, const char *benchmark)
{
    SimBusDevice device(loadBusCard());
    requireWork(device.start(QStringLiteral("random")), benchmark, "the device did not start");
    ControlAdapter &adapter = ControlAdapter::getInstance();
    adapter.setRemoteIP(device.address().toStdString());
    int failed = 0;
    timeCalls(state, [&] { failed += !call(adapter); });
    requireWork(failed == 0, benchmark, "a call did not finish within 1500 ms");
}

void BM_AdapterGetCurPip(benchmark::State &state)
{
    BM_AdapterPip(state, [](ControlAdapter &adapter) {
        int current = 0;
        return adapter.getCurPip(current, true, kCallTimeoutMs) && current == 1;
    }, __func__);
}
BENCHMARK(BM_AdapterGetCurPip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AdapterAllPipOptions(benchmark::State &state)
{
    BM_AdapterPip(state, [](ControlAdapter &adapter) {
        std::vector<PipModeEntity> modes;
        return adapter.allPipOptions(modes, true, kCallTimeoutMs) && modes.size() == 5;
    }, __func__);
}
BENCHMARK(BM_AdapterAllPipOptions)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 20 requests, each on a fresh client as the adapter's are, to a ROUTER that echoes them.
// The echo has a context (and so an I/O thread) of its own, as the device has: both are devices.
void BM_BareRouterEcho20(benchmark::State &state)
{
    auto context = std::make_shared<zmq::context_t>();
    zmq::context_t deviceContext;
    LoopbackPeer echo(deviceContext, zmq::socket_type::router, "4502");
    const std::vector<std::string> probes = pipRequests();
    int failed = 0;
    timeCalls(state, [&] {
        for (const std::string &name : probes) {
            ZbusBytes reply;
            const ZbusBytes body(name.begin(), name.end());
            failed += !ZmqClient(context, echo.ip()).request("mmi.service", body, reply);
        }
        ZbusBytes reply;
        failed += !ZmqClient(context, echo.ip()).request("::IPipService::getCurPip", kEmptyMap, reply);
    });
    requireWork(failed == 0, __func__, "a request failed");
}
BENCHMARK(BM_BareRouterEcho20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBusBenchmarks(argc, argv);
}
