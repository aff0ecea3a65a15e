// The coefficient holder over a one-layer 1920 x 1080 head-form file: its load (registers, segment
// table, contents, form flag, layers unfolded into one array) and its write (one segment through the
// library) against the library's plain read and write of the same file.
//   build-bench/bench/bench_bindata --benchmark_counters_tabular=true
#include "calibration/bindata/CBinPixelData.h"

#include "BenchCheck.h"

#include <CorrectDataReader.h>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Each pixel has a 22-byte record: 4 bytes that the check below skips, then 18 it compares. The
// layer is 1920 * 1080 * 22 = 45,619,200 bytes.
constexpr std::size_t kLayerBytes = std::size_t(kWidth) * kHeight * 22;
const CorrectRect kRect(0, 0, kWidth, kHeight);

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// The folder is made on the first call and removed with its files when the static is destroyed at
// exit, so each run starts without files from the last.
QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString sourceFile()
{
    return workDir().filePath(QStringLiteral("screen.bin"));
}

std::vector<std::uint8_t> layerRecords()
{
    std::vector<std::uint8_t> records(kLayerBytes);
    // The cast keeps the low 8 bits, so i * 131 alone would repeat every 256 bytes; the shifted
    // term moves the pattern on by one every 4096. Byte 0 is 0 and byte 4096 is 1.
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = std::uint8_t(i * 131 + (i >> 12));
    return records;
}

// Both library calls return 0 on success, and the file is written only if the set-up succeeded.
bool writeSource()
{
    CorrectDataReader writer;
    return writer.initScreenInfo(kRect, {CorrectCoefType::Full}, 1) == 0
           && writer.writeCorrectFile(sourceFile().toStdString(), kRect, {{CorrectCoefType::Full, layerRecords()}}) == 0;
}

// The records a load or read gave hold the coefficients of the layer written (the holder writes
// each record's own position into its first four bytes).
bool isSourceLayer(const char *data, std::size_t size)
{
    // Built once, on the first check. The benchmarks check after their timed loops, so this cost
    // stays out of the figures.
    static const std::vector<std::uint8_t> layer = layerRecords();
    // With sizes equal, and the layer a whole number of 22-byte records, the last comparison ends
    // exactly at the end of both buffers.
    if (size != layer.size())
        return false;
    for (std::size_t at = 0; at < size; at += 22) {
        if (std::memcmp(data + at + 4, layer.data() + at + 4, 18) != 0)
            return false;
    }
    return true;
}

void BM_HolderLoad(benchmark::State &state)
{
    QByteArray loaded;
    for (auto _ : state) {
        // A new holder each time, so no iteration starts with data loaded by the one before;
        // building and destroying it is timed too.
        CBinPixelData data;
        loaded = data.ReadCorrectDataFromFile(sourceFile());
        benchmark::DoNotOptimize(loaded);
    }
    // Only the last iteration's result is compared.
    requireWork(isSourceLayer(loaded.constData(), std::size_t(loaded.size())), __func__,
                "the holder did not load the layer written");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kLayerBytes));
}

void BM_LibraryRead(benchmark::State &state)
{
    int failed = 0;
    std::vector<CorrectData> data;
    for (auto _ : state) {
        CorrectDataReader reader;
        CorrectRect rect;
        std::vector<CorrectCoefType> types;
        failed += reader.readFileSegmentInfo(sourceFile().toStdString(), rect, types) != 0;
        // One empty element per type found in the segment table, which also drops the previous
        // iteration's contents before the read.
        data.assign(types.size(), CorrectData());
        failed += reader.readFileContent(sourceFile().toStdString(), rect, data, std::string()) != 0;
        benchmark::DoNotOptimize(data);
    }
    // The order matters: data[0] is touched only once the element count is known to be 1.
    requireWork(failed == 0 && data.size() == 1
                    && isSourceLayer(reinterpret_cast<const char *>(data[0].data.data()), data[0].data.size()),
                __func__, "the library did not read the layer written");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kLayerBytes));
}

void BM_HolderWrite(benchmark::State &state)
{
    // The load happens once, outside the timed loop, which then measures writes alone.
    CBinPixelData data;
    const QByteArray screen = data.ReadCorrectDataFromFile(sourceFile());
    const QString target = workDir().filePath(QStringLiteral("holder.bin"));
    int failed = 0;
    for (auto _ : state)
        failed += !data.WriteCorrectDataFromFile(target, screen);
    requireWork(failed == 0, __func__, "a write failed");
    // A second holder reads the file back, so the check rests on what reached the file and not on
    // the state of the one that wrote it.
    CBinPixelData check;
    const QByteArray written = check.ReadCorrectDataFromFile(target);
    requireWork(isSourceLayer(written.constData(), std::size_t(written.size())), __func__,
                "the file written does not hold the layer");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kLayerBytes));
}

void BM_LibraryWrite(benchmark::State &state)
{
    const std::vector<CorrectData> data{{CorrectCoefType::Full, layerRecords()}};
    const std::string target = workDir().filePath(QStringLiteral("library.bin")).toStdString();
    int failed = 0;
    for (auto _ : state) {
        CorrectDataReader writer;
        // The || gives one bool, so an iteration adds at most 1, and a failed set-up skips the
        // write.
        failed += writer.initScreenInfo(kRect, {CorrectCoefType::Full}, 1) != 0
                  || writer.writeCorrectFile(target, kRect, data) != 0;
    }
    requireWork(failed == 0, __func__, "a write failed");
    CBinPixelData check;
    const QByteArray written = check.ReadCorrectDataFromFile(QString::fromStdString(target));
    requireWork(isSourceLayer(written.constData(), std::size_t(written.size())), __func__,
                "the file written does not hold the layer");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kLayerBytes));
}

} // namespace

// Real time sets the rates here, so time spent waiting for the disk counts, which CPU time would
// leave out.
BENCHMARK(BM_HolderLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LibraryRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HolderWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LibraryWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The holder keeps plain copies in the documents folder when it has a "Correct" folder: the
    // benchmark runs with a home of its own, where there is none.
    if (!workDir().isValid())
        return 1;
    qputenv("HOME", workDir().path().toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", workDir().filePath(QStringLiteral("Documents")).toUtf8());
    qInstallMessageHandler(quiet);
    // Must come before the benchmarks run: both reads and the holder's write start from this file.
    if (!writeSource())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
