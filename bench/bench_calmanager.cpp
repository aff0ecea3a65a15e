// The batch send's conversion step over a whole 1920 x 1080 wall of 128 x 128 cabinets (15 x 9
// cabinets, the bottom row 56 pixels high), each block holding one layer of correction records:
// every block on the global thread pool as the send does it, against the same blocks converted
// one after another on this thread. Run:
//   build-bench/bench/bench_calmanager --benchmark_counters_tabular=true
#include "calibration/convert/CorrectType.h"
#include "calibration/manager/CorrectDataHelperManger.h"

#include "BenchCheck.h"
#include "BinPixelTestKit.h"
#include "VDLConnection.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kCabinet = 128;

// The wall, loaded once: one chain per row of cabinets.
struct Wall
{
    Wall()
    {
        VDLConnection connection;
        connection.setModuleWidth(kCabinet);
        connection.setModuleHeight(kCabinet);
        for (int row = 0; row * kCabinet < kHeight; ++row) {
            const int height = qMin(kCabinet, kHeight - row * kCabinet);
            VDLSPort port(quint8(row), QRectF(0, row * kCabinet, kWidth, height));
            for (int column = 0; column * kCabinet < kWidth; ++column)
                port.addModule(VDLSModule(short(column), QRectF(column * kCabinet, 0, kCabinet, height)));
            connection.addPort(port);
        }
        manager.initFromConnection(&connection);
        manager.blockEntries(helpers);
        for (CorrectDataHelper *helper : qAsConst(helpers)) {
            const QSize size = helper->convertRect().size();
            const QString path = dir.filePath(QStringLiteral("%1x%2.bin").arg(size.width()).arg(size.height()));
            if (!QFile::exists(path))
                binkit::writeHeadFile(path, size, {CorrectCoefType(1)});
            helper->setConvertFilePath(path);
        }
    }

    QTemporaryDir dir;
    CorrectManger::CorrectDataHelperManger manager;
    QList<CorrectDataHelper *> helpers;
};

Wall &wall()
{
    static Wall instance;
    return instance;
}

// Every block converted into device data.
bool allConverted(const QList<CorrectSendResult> &results)
{
    return results.size() == wall().helpers.size()
           && std::all_of(results.cbegin(), results.cend(),
                          [](const CorrectSendResult &result) { return result.first && !result.second.isEmpty(); });
}

void report(benchmark::State &state)
{
    const double pixels = double(kWidth) * kHeight;
    state.counters["blocks"] = double(wall().helpers.size());
    state.counters["pixels/s"] = benchmark::Counter(double(state.iterations()) * pixels, benchmark::Counter::kIsRate);
    state.counters["threads"] = QThreadPool::globalInstance()->maxThreadCount();
}

void BM_ConvertWallConcurrently(benchmark::State &state)
{
    const int type = int(state.range(0));
    setCurrentCorrectType(type);
    QList<CorrectSendResult> results;
    for (auto _ : state) {
        results = CorrectManger::CorrectDataHelperManger::convertBlocks(wall().helpers);
        benchmark::DoNotOptimize(results);
    }
    requireWork(allConverted(results), __func__, "a block was not converted");
    report(state);
}
BENCHMARK(BM_ConvertWallConcurrently)->Arg(CorrectType_8P)->Arg(CorrectType_DC_Lum)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConvertWallOneByOne(benchmark::State &state)
{
    const int type = int(state.range(0));
    setCurrentCorrectType(type);
    QList<CorrectSendResult> results;
    for (auto _ : state) {
        results.clear();
        for (CorrectDataHelper *helper : qAsConst(wall().helpers))
            results.append(convertForSend(helper));
        benchmark::DoNotOptimize(results);
    }
    requireWork(allConverted(results), __func__, "a block was not converted");
    report(state);
}
BENCHMARK(BM_ConvertWallOneByOne)->Arg(CorrectType_8P)->Arg(CorrectType_DC_Lum)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The loads and conversions log each block; the figures are about the work, not the log.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    wall();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
