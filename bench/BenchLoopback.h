#pragma once

// What the bus benchmarks share: a replying socket on a random loopback address, on its own thread,
// and per-call latency figures (median and p99) beside Google Benchmark's mean.

#include <QtGlobal>

#include <benchmark/benchmark.h>
#include <zmq.hpp>
#include <zmq_addon.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

// A ROUTER echoing Majordomo client frames, or a REP echoing; with a reply body, the last frame of
// each answer is that body instead of the request's.
class LoopbackPeer
{
public:
    LoopbackPeer(zmq::context_t &context, zmq::socket_type type, const std::string &port,
                 std::optional<std::string> replyBody = std::nullopt)
        : m_socket(context, type)
        , m_replyBody(std::move(replyBody))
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
            if (m_replyBody && !frames.empty())
                frames.back() = zmq::message_t(m_replyBody->data(), m_replyBody->size());
            zmq::send_multipart(m_socket, frames);
        }
    }

    zmq::socket_t m_socket;
    std::optional<std::string> m_replyBody;
    std::string m_ip;
    std::string m_endpoint;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

inline void reportLatency(benchmark::State &state, std::vector<double> &microseconds)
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

// main() of a bus benchmark. The client traces every call to the Qt debug stream; that stays out of
// the measurement's output.
inline int runBusBenchmarks(int argc, char **argv)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
