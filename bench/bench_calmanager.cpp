// The batch send's conversion step over a whole 1920 x 1080 wall of 128 x 128 cabinets (15 x 9
// cabinets, the bottom row 56 pixels high), each block holding one layer of correction records:
// every block on the global thread pool as the send does it, against the same blocks converted
// one after another on this thread. And the memory the cards' documents hold: one card's document
// with a wall's worth of data, then three cards' documents, each holding as much, in the same run.
// Goal: three at most 1.5x one. Run:
//   build-bench/bench/bench_calmanager --benchmark_counters_tabular=true
#include "calibration/convert/CorrectType.h"
#include "calibration/manager/CorrectDataHelperManger.h"

#include "BenchCheck.h"
#include "BinPixelTestKit.h"
#include "CorrectHelperTestKit.h"
#include "TestWall.h"
#include "VDLConnection.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kCabinet = 128;

// The wall's wiring: one chain per row of cabinets.
void buildWall(VDLConnection &connection)
{
    connection.setModuleWidth(kCabinet);
    connection.setModuleHeight(kCabinet);
    for (int row = 0; row * kCabinet < kHeight; ++row) {
        const int height = qMin(kCabinet, kHeight - row * kCabinet);
        VDLSPort port(quint8(row), QRectF(0, row * kCabinet, kWidth, height));
        for (int column = 0; column * kCabinet < kWidth; ++column)
            port.addModule(VDLSModule(short(column), QRectF(column * kCabinet, 0, kCabinet, height)));
        connection.addPort(port);
    }
}

// Loads every block of the manager from a file of its size, written into `dir` on first use;
// false when one was refused.
bool loadBlocks(const QTemporaryDir &dir, const QList<CorrectDataHelper *> &helpers)
{
    bool loaded = true;
    for (CorrectDataHelper *helper : helpers) {
        const QSize size = helper->convertRect().size();
        const QString path = dir.filePath(QStringLiteral("%1x%2.bin").arg(size.width()).arg(size.height()));
        if (!QFile::exists(path))
            binkit::writeHeadFile(path, size, {CorrectCoefType(1)});
        loaded = helper->setConvertFilePath(path) && loaded;
    }
    return loaded;
}

// The wall, loaded once.
struct Wall
{
    Wall()
    {
        VDLConnection connection;
        buildWall(connection);
        manager.initFromConnection(&connection);
        manager.blockEntries(helpers);
        loadBlocks(dir, helpers);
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

// The heap in use (small blocks and mapped ones; the loads run on this thread, in the main arena)
// and the process's resident size, in bytes.
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

double residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

// Card `index`'s document built from the wall, every block loaded and its first board's rate set
// (work not exported, as a user leaves it); false when a step failed.
bool fillDocument(int index, const QTemporaryDir &dir)
{
    const CardHandle card = CardHandle::of(TestWall::uuidOf(index));
    if (card.isNull())
        return false;
    CorrectManger::CorrectDataHelperManger *document = CorrectManger::documentOf(card);
    VDLConnection connection;
    buildWall(connection);
    if (!document->initFromConnection(&connection))
        return false;
    QList<CorrectDataHelper *> helpers;
    document->blockEntries(helpers);
    if (helpers.isEmpty() || !loadBlocks(dir, helpers))
        return false;
    return std::all_of(helpers.cbegin(), helpers.cend(),
                       [](CorrectDataHelper *helper) { return helperkit::adjustWork(*helper); });
}

// The turn of a page's event loop after a document was asked for: the documents not shown let
// their data go.
void pageTurn()
{
    QCoreApplication::processEvents();
}

// Three sender cards seen, card 1 in use; card 1's document filled, then cards 2 and 3's (each as a
// page shows it), then card 1's shown again. The counters are the bytes the documents added to the
// heap and to the resident size, and the ratio of three documents to one.
void BM_DocumentsHeld(benchmark::State &state)
{
    static const bool seen = TestWall::loadAndConnect(
        TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(2, 2), TestWall::senderCard(3, 2)}));
    requireWork(seen, __func__, "the three cards were not seen");
    QTemporaryDir dir;
    bool filled = false;
    double one = 0, three = 0, residentOne = 0, residentThree = 0;
    for (auto _ : state) {
        CorrectManger::clearDocuments();
        malloc_trim(0);
        const double heapBefore = heapBytes();
        const double residentBefore = residentBytes();
        filled = fillDocument(1, dir);
        pageTurn();
        one = heapBytes() - heapBefore;
        residentOne = residentBytes() - residentBefore;
        filled = filled && fillDocument(2, dir);
        pageTurn();
        filled = filled && fillDocument(3, dir);
        pageTurn();
        CorrectManger::documentOf(CardHandle::of(TestWall::uuidOf(1)));
        pageTurn();
        malloc_trim(0);
        three = heapBytes() - heapBefore;
        residentThree = residentBytes() - residentBefore;
    }
    CorrectManger::clearDocuments();
    requireWork(filled && one > 0, __func__, "a card's document was not filled");
    state.counters["one_MB"] = one / 1e6;
    state.counters["three_MB"] = three / 1e6;
    state.counters["three/one"] = three / one;
    state.counters["rss_one_MB"] = residentOne / 1e6;
    state.counters["rss_three_MB"] = residentThree / 1e6;
    state.counters["rss_three/one"] = residentOne > 0 ? residentThree / residentOne : 0;
}
BENCHMARK(BM_DocumentsHeld)->Iterations(1)->Unit(benchmark::kMillisecond);

// One card turn on a wall of data: cards 2 and 3's documents filled (card 1 in use), each turn shows
// the other one (its data back from its file, every block's records read) and lets the one shown
// before go.
void BM_CardTurn(benchmark::State &state)
{
    static const bool seen = TestWall::loadAndConnect(
        TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(2, 2), TestWall::senderCard(3, 2)}));
    requireWork(seen, __func__, "the three cards were not seen");
    QTemporaryDir dir;
    CorrectManger::clearDocuments();
    bool filled = fillDocument(2, dir) && fillDocument(3, dir);
    pageTurn();
    qint64 read = 0;
    int shown = 2;
    for (auto _ : state) {
        shown = shown == 2 ? 3 : 2;
        CorrectManger::CorrectDataHelperManger *document =
            CorrectManger::documentOf(CardHandle::of(TestWall::uuidOf(shown)));
        QList<CorrectDataHelper *> helpers;
        document->blockEntries(helpers);
        for (const CorrectDataHelper *helper : qAsConst(helpers))
            read += helper->workingData().size();
        pageTurn();
        filled = filled && !document->holdsDataAway();
    }
    CorrectManger::clearDocuments();
    requireWork(filled && read > 0, __func__, "a document's data did not come back");
}
BENCHMARK(BM_CardTurn)->Iterations(6)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The simulated wall and the cards' work files live under the program's data folders: test ones.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // The documents not shown keep their data in files here.
    QTemporaryDir workFolder;
    CorrectManger::WorkFiles::setFolder(workFolder.path());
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
