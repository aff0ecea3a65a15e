// A 100 MiB package (and a 16 MiB one) through the bus test program's TransferTestHelper::sendFile to the simulated bus
// device's runner (a process of its own), at 64 KiB and 1 MiB chunks, against the same chunks sent
// as raw ZmqClient requests to the same runner in the same run. sendFile reads, hashes and encodes
// the file as it goes; the raw requests are encoded beforehand. The goal: at most 1.5 times the raw
// requests. Each iteration sends a package of its own content, since the device refuses a package it
// has installed already.
//   build-bench/bench/bench_hobrel --benchmark_counters_tabular=true
#include "BenchCheck.h"
#include "BenchLoopback.h"

#include <TransferTestHelper.h>

#include <ControlAdapter.h>
#include <TransferPackageEntity.h>

#include "zmq/ProxyEncoders.h"
#include "zmq/ZmqClient.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

namespace {

constexpr qint64 kLargestPackage = qint64(100) << 20;
const char kService[] = "FPGA_SEND_CARD::IUpgradeWorker::dataTransfer";

// The runner, started once for the whole run; it ends when its standard input closes.
class Runner
{
public:
    static Runner &instance()
    {
        static Runner runner;
        return runner;
    }
    bool ready() const { return !m_address.empty(); }
    const std::string &address() const { return m_address; }
    ~Runner()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000))
            m_process.kill();
    }

private:
    Runner()
    {
        m_process.start(QStringLiteral(SIMBUSDEVICE_PATH), {QStringLiteral("random")});
        QByteArray line;
        while (m_process.waitForStarted(30000) && !line.endsWith('\n') && m_process.waitForReadyRead(30000))
            line += m_process.readLine();
        if (line.startsWith("READY "))
            m_address = line.mid(6).trimmed().toStdString();
    }

    QProcess m_process;
    std::string m_address;
};

// The content of one package: the same pseudo-random bytes each time, the first eight the round.
QByteArray packageBytes(qint64 size, qint64 round)
{
    static const QByteArray base = [] {
        QByteArray bytes(int(kLargestPackage), Qt::Uninitialized);
        quint32 x = 2463534242u;
        for (char &c : bytes) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = char(x);
        }
        return bytes;
    }();
    QByteArray bytes = base.left(int(size));
    std::memcpy(bytes.data(), &round, sizeof round);
    return bytes;
}

qint64 nextRound()
{
    static qint64 round = 0;
    return ++round;
}

// Chunk size, package size in MiB: the 100 MiB package, and one small enough for a sanitized
// device to verify within the 1500 ms the last chunk's answer may take.
void packageSizes(benchmark::internal::Benchmark *benchmark)
{
    for (const int mib : {100, 16})
        for (const int chunk : {64 << 10, 1 << 20})
            benchmark->Args({chunk, mib});
}

ZbusBytes chunkBody(const QByteArray &whole, const std::string &totalMd5, qint64 offset, int chunkSize)
{
    const QByteArray bytes = whole.mid(int(offset), chunkSize);
    TransferPackageEntity chunk;
    chunk.setTotalMd5(totalMd5);
    chunk.setTotalSize(whole.size());
    chunk.setPackageOffset(offset);
    chunk.setPackageMd5(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString());
    chunk.setPackageSize(bytes.size());
    chunk.setPackageData(TransferTestHelper::toCharVector(bytes));
    chunk.setProgramName("FpgaSendCard");
    goodform::object arguments;
    arguments.emplace("pkg", ferrolink::record::direct(chunk));
    return ProxyEncoders::encodeArguments(arguments);
}

// Times send(prepare(package)) for a fresh package per iteration; only send is timed.
template<class Prepare, class Send>
void timePackages(benchmark::State &state, Prepare prepare, Send send, const char *benchmark)
{
    const qint64 size = state.range(1) << 20;
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        auto prepared = prepare(packageBytes(size, nextRound()));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const bool accepted = send(prepared);
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        requireWork(accepted, benchmark, "the package was not accepted");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
    reportLatency(state, samples);
}

void BM_SendFile(benchmark::State &state)
{
    Runner &runner = Runner::instance();
    QTemporaryDir folder;
    requireWork(runner.ready() && folder.isValid(), __func__, "the runner did not start");
    ControlAdapter::getInstance().setRemoteIP(runner.address());
    OtaPackageInfo package;
    package.type = 2;
    package.packageSize = int(state.range(0));
    package.filePath = folder.filePath(QStringLiteral("package.bin")).toUtf8();
    timePackages(
        state,
        [&](const QByteArray &bytes) {
            QFile file(QString::fromUtf8(package.filePath));
            return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
        },
        [&](bool written) { return written && TransferTestHelper::instance()->sendFile(package); }, __func__);
}
BENCHMARK(BM_SendFile)->Apply(packageSizes)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawChunkRequests(benchmark::State &state)
{
    Runner &runner = Runner::instance();
    requireWork(runner.ready(), __func__, "the runner did not start");
    auto context = std::make_shared<zmq::context_t>();
    const int chunkSize = int(state.range(0));
    timePackages(
        state,
        [&](const QByteArray &whole) {
            const std::string totalMd5 = QCryptographicHash::hash(whole, QCryptographicHash::Md5).toHex().toStdString();
            std::vector<ZbusBytes> bodies;
            for (qint64 offset = 0; offset < whole.size(); offset += chunkSize)
                bodies.push_back(chunkBody(whole, totalMd5, offset, chunkSize));
            return bodies;
        },
        [&](const std::vector<ZbusBytes> &bodies) {
            for (const ZbusBytes &body : bodies) {
                ZbusBytes reply;
                // Each request on a fresh client, as the adapter's are.
                if (!ZmqClient(context, runner.address()).request(kService, body, reply)
                    || std::string(reply.begin(), reply.end()).find("SUCCESS") == std::string::npos)
                    return false;
            }
            return true;
        },
        __func__);
}
BENCHMARK(BM_RawChunkRequests)->Apply(packageSizes)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runBusBenchmarks(argc, argv);
}
