// One Majordomo client request through a loopback broker against a raw ZeroMQ REQ/REP round trip
// with the same socket lifecycle (a fresh REQ socket per call). Reports median and p99 per call.
//   build-bench/bench/bench_transport --benchmark_counters_tabular=true
#include "BenchCheck.h"
#include "BenchLoopback.h"

#include "zmq/ZmqClient.h"

#include <memory>

namespace {

const ZbusBytes kBody{0x81, 0xa6, 'e', 'n', 'a', 'b', 'l', 'e', 0xc3};

void BM_ZmqClientRequest(benchmark::State &state)
{
    auto context = std::make_shared<zmq::context_t>();
    LoopbackPeer broker(*context, zmq::socket_type::router, "4502");
    ZmqClient client(context, broker.ip());
    int failed = 0;
    ZbusBytes reply;
    timeCalls(state, [&] {
        reply.clear();
        failed += !client.request("::ILowDelayService::enable", kBody, reply);
    });
    // The broker answers with the request's last frame.
    requireWork(failed == 0 && reply == kBody, __func__, "a request failed");
}
BENCHMARK(BM_ZmqClientRequest)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RawReqRepFreshSocket(benchmark::State &state)
{
    zmq::context_t context;
    LoopbackPeer server(context, zmq::socket_type::rep, "*");
    int failed = 0;
    timeCalls(state, [&] {
        zmq::socket_t socket(context, zmq::socket_type::req);
        socket.set(zmq::sockopt::rcvtimeo, 5000);
        socket.set(zmq::sockopt::linger, 0);
        socket.connect(server.endpoint());
        (void)socket.send(zmq::buffer(kBody), zmq::send_flags::none);
        zmq::message_t reply;
        failed += !socket.recv(reply) || reply.size() != kBody.size();
    });
    requireWork(failed == 0, __func__, "a round trip failed");
}
BENCHMARK(BM_RawReqRepFreshSocket)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBusBenchmarks(argc, argv);
}
