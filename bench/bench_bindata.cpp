// The coefficient holder over a one-layer 1920 x 1080 head-form file: its load (registers, segment
// table, contents, form flag, layers unfolded into one array) and its write (one segment through the
// library) against the library's plain read and write of the same file.
//   build-bench/bench/bench_bindata --benchmark_counters_tabular=true
#include "calibration/bindata/CBinPixelData.h"

#include <CorrectDataReader.h>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr std::size_t kLayerBytes = std::size_t(kWidth) * kHeight * 22;
const CorrectRect kRect(0, 0, kWidth, kHeight);

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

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
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = std::uint8_t(i * 131 + (i >> 12));
    return records;
}

bool writeSource()
{
    CorrectDataReader writer;
    return writer.initScreenInfo(kRect, {CorrectCoefType::Full}, 1) == 0
           && writer.writeCorrectFile(sourceFile().toStdString(), kRect, {{CorrectCoefType::Full, layerRecords()}}) == 0;
}

void BM_HolderLoad(benchmark::State &state)
{
    for (auto _ : state) {
        CBinPixelData data;
        benchmark::DoNotOptimize(data.ReadCorrectDataFromFile(sourceFile()));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kLayerBytes));
}

void BM_LibraryRead(benchmark::State &state)
{
    for (auto _ : state) {
        CorrectDataReader reader;
        CorrectRect rect;
        std::vector<CorrectCoefType> types;
        reader.readFileSegmentInfo(sourceFile().toStdString(), rect, types);
        std::vector<CorrectData> data(types.size());
        reader.readFileContent(sourceFile().toStdString(), rect, data, std::string());
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kLayerBytes));
}

void BM_HolderWrite(benchmark::State &state)
{
    CBinPixelData data;
    const QByteArray screen = data.ReadCorrectDataFromFile(sourceFile());
    const QString target = workDir().filePath(QStringLiteral("holder.bin"));
    for (auto _ : state) {
        if (!data.WriteCorrectDataFromFile(target, screen))
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kLayerBytes));
}

void BM_LibraryWrite(benchmark::State &state)
{
    const std::vector<CorrectData> data{{CorrectCoefType::Full, layerRecords()}};
    const std::string target = workDir().filePath(QStringLiteral("library.bin")).toStdString();
    for (auto _ : state) {
        CorrectDataReader writer;
        if (writer.initScreenInfo(kRect, {CorrectCoefType::Full}, 1) != 0 || writer.writeCorrectFile(target, kRect, data) != 0)
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kLayerBytes));
}

} // namespace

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
    if (!writeSource())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
