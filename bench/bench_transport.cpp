// One Majordomo client request through a loopback broker against a raw ZeroMQ REQ/REP round trip
// with the same socket lifecycle (a fresh REQ socket per call). Reports median and p99 per call.
//   build-bench/bench/bench_transport --benchmark_counters_tabular=true
#include "zmq/ZmqClient.h"

#include <QtGlobal>

#include <benchmark/benchmark.h>
#include <zmq.hpp>
#include <zmq_addon.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// A replying socket on its own thread: ROUTER echoing Majordomo client frames, or REP echoing.
class LoopbackPeer
{
public:
    LoopbackPeer(zmq::context_t &context, zmq::socket_type type, const std::string &port)
        : m_socket(context, type)
    {
        m_socket.set(zmq::sockopt::linger, 0);
        std::mt19937 random(std::random_device{}());
        std::uniform_int_distribution<int> octet(1, 254);
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_ip = "127." + std::to_string(octet(random)) + "." + std::to_string(octet(random)) + "."
                   + std::to_string(octet(random));
            try {
                m_socket.bind("tcp://" + m_ip + ":" + port);
                break;
            } catch (const zmq::error_t &) {
            }
        }
        m_endpoint = m_socket.get(zmq::sockopt::last_endpoint);
        m_thread = std::thread([this] { run(); });
    }
    ~LoopbackPeer()
    {
        m_stop = true;
        m_thread.join();
    }
    const std::string &ip() const { return m_ip; }
    const std::string &endpoint() const { return m_endpoint; }

private:
    void run()
    {
        zmq::pollitem_t item{m_socket.handle(), 0, ZMQ_POLLIN, 0};
        while (!m_stop) {
            zmq::poll(&item, 1, std::chrono::milliseconds(100));
            if (!(item.revents & ZMQ_POLLIN))
                continue;
            std::vector<zmq::message_t> frames;
            (void)zmq::recv_multipart(m_socket, std::back_inserter(frames));
            zmq::send_multipart(m_socket, frames);
        }
    }

    zmq::socket_t m_socket;
    std::string m_ip;
    std::string m_endpoint;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

void reportLatency(benchmark::State &state, std::vector<double> &microseconds)
{
    if (microseconds.empty())
        return;
    std::sort(microseconds.begin(), microseconds.end());
    state.counters["median_us"] = microseconds[microseconds.size() / 2];
    state.counters["p99_us"] = microseconds[std::min(microseconds.size() - 1, microseconds.size() * 99 / 100)];
}

template<class Call>
void timeCalls(benchmark::State &state, Call &&call)
{
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        call();
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    reportLatency(state, samples);
}

const ZbusBytes kBody{0x81, 0xa6, 'e', 'n', 'a', 'b', 'l', 'e', 0xc3};

void BM_ZmqClientRequest(benchmark::State &state)
{
    auto context = std::make_shared<zmq::context_t>();
    LoopbackPeer broker(*context, zmq::socket_type::router, "4502");
    ZmqClient client(context, broker.ip());
    timeCalls(state, [&] {
        ZbusBytes reply;
        if (!client.request("::ILowDelayService::enable", kBody, reply))
            state.SkipWithError("request failed");
    });
}
BENCHMARK(BM_ZmqClientRequest)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RawReqRepFreshSocket(benchmark::State &state)
{
    zmq::context_t context;
    LoopbackPeer server(context, zmq::socket_type::rep, "*");
    timeCalls(state, [&] {
        zmq::socket_t socket(context, zmq::socket_type::req);
        socket.set(zmq::sockopt::rcvtimeo, 5000);
        socket.set(zmq::sockopt::linger, 0);
        socket.connect(server.endpoint());
        (void)socket.send(zmq::buffer(kBody), zmq::send_flags::none);
        zmq::message_t reply;
        if (!socket.recv(reply))
            state.SkipWithError("round trip failed");
    });
}
BENCHMARK(BM_RawReqRepFreshSocket)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The client traces every call to the Qt debug stream; keep it out of the measurement's output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
