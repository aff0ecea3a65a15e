// One service proxy call end to end (request map, encoding, the Majordomo request on a fresh socket,
// decoding the reply into a typed record) against the raw Majordomo round trip of the same bytes on
// the same socket lifecycle, and the proxy's own work without the network. Median and p99 per call.
//   build-bench/bench/bench_proxies --benchmark_counters_tabular=true
#include "BenchCheck.h"
#include "BenchLoopback.h"

#include "zmq/Endpoint.h"
#include "zmq/ZmqEndpoint.h"

#include <IPipService.h>

#include <array>
#include <memory>
#include <string>

namespace {

// The reply of getPipInfo: a mode with two windows, as the device sends it.
std::string pipInfoReply()
{
    PipModeEntity mode;
    mode.setId(4);
    mode.setName("Meeting");
    mode.setAlias("room 2");
    std::vector<WindowInfoEntity> windows(2);
    for (int i = 0; i < 2; ++i) {
        windows[i].setId(i + 1);
        windows[i].setWidth(960.0f);
        windows[i].setHeight(540.0f);
        windows[i].setChannelId(i);
    }
    mode.setWindowInfoList(windows);
    goodform::object reply;
    reply.emplace("_return_", ferrolink::record::direct(mode));
    std::vector<char> body;
    goodform::write(body, reply);
    return std::string(body.begin(), body.end());
}

// Answers every call at once with a fixed body: the proxy's work without the network.
class FixedEndpoint : public Endpoint
{
public:
    explicit FixedEndpoint(const std::string &reply)
        : m_reply(reply.begin(), reply.end())
    {
    }
    bool call(const std::string &, const ZbusBytes &, ZbusBytes &reply) override
    {
        reply = m_reply;
        return true;
    }
    bool registerService(const std::string &, ZbusServiceHandler) override { return false; }

private:
    ZbusBytes m_reply;
};

void BM_ProxyGetPipInfo(benchmark::State &state)
{
    auto context = std::make_shared<zmq::context_t>();
    LoopbackPeer broker(*context, zmq::socket_type::router, "4502", pipInfoReply());
    ZmqEndpoint endpoint(context, std::string());
    endpoint.setAddress(broker.ip());
    int failed = 0;
    timeCalls(state, [&] { failed += IPipServiceProxy(&endpoint).getPipInfo(4).getWindowInfoList().size() != 2; });
    requireWork(failed == 0, __func__, "a call failed");
}
BENCHMARK(BM_ProxyGetPipInfo)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RawMajordomoRoundTrip(benchmark::State &state)
{
    zmq::context_t context;
    LoopbackPeer broker(context, zmq::socket_type::router, "4502", pipInfoReply());
    std::stringstream body;
    IPipServiceProxy::asyncConvertMsg_getPipInfo(body, 4);
    const std::string request = body.str();
    const std::string service = "::IPipService::getPipInfo";
    const std::string address = "tcp://" + broker.ip() + ":4502";
    int failed = 0;
    timeCalls(state, [&] {
        zmq::socket_t socket(context, zmq::socket_type::req);
        socket.set(zmq::sockopt::rcvtimeo, 5000);
        socket.set(zmq::sockopt::linger, 0);
        socket.connect(address);
        const std::array<zmq::const_buffer, 3> frames{zmq::str_buffer("MDPC01"), zmq::buffer(service),
                                                      zmq::buffer(request)};
        (void)zmq::send_multipart(socket, frames);
        std::vector<zmq::message_t> reply;
        failed += !zmq::recv_multipart(socket, std::back_inserter(reply)) || reply.size() != 3;
    });
    requireWork(failed == 0, __func__, "a round trip failed");
}
BENCHMARK(BM_RawMajordomoRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ProxyGetPipInfoWithoutNetwork(benchmark::State &state)
{
    FixedEndpoint endpoint(pipInfoReply());
    PipModeEntity mode;
    for (auto _ : state) {
        mode = IPipServiceProxy(&endpoint).getPipInfo(4);
        benchmark::DoNotOptimize(mode);
    }
    requireWork(mode.getWindowInfoList().size() == 2, __func__, "the reply was not decoded");
}
BENCHMARK(BM_ProxyGetPipInfoWithoutNetwork)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runBusBenchmarks(argc, argv);
}
