// Converting one port block of 256 x 256 correction pixel records (22 bytes each) into the device
// layouts, against the floor of any single pass: a plain copy of the same records. Run:
//   build-bench/bench/bench_convert --benchmark_counters_tabular=true
// and once more with --start-up-heap, which first leaves the allocator as the main program leaves
// it once its window is up (the start's heap reserve made and given back): its large blocks must
// cost the same in both runs.
#include "calibration/convert/CorrectDataConvert.h"
#include "calibration/convert/CorrectLayout.h"
#include "calibration/convert/CorrectType.h"

#include "main/StartUp.h"

#include "BenchCheck.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kSide = 256;
constexpr std::size_t kPixels = std::size_t(kSide) * kSide;

QByteArray makeRecords()
{
    QByteArray records(int(kPixels * correctlayout::kRecordBytes), Qt::Uninitialized);
    std::uint32_t state = 12345;
    for (char &byte : records) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    return records;
}

// The records of makeRecords() packed into the layout of the type.
QByteArray packed(int code)
{
    const correctlayout::TypeInfo &layout = *correctlayout::typeInfo(code);
    const QByteArray records = makeRecords();
    QByteArray out(int(kPixels * std::size_t(layout.bytesPerPixel)), Qt::Uninitialized);
    layout.packRecords(reinterpret_cast<const std::uint8_t *>(records.constData()), kPixels,
                       reinterpret_cast<std::uint8_t *>(out.data()));
    return out;
}

void reportBytes(benchmark::State &state)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kPixels * correctlayout::kRecordBytes));
    state.counters["pixels/s"] = benchmark::Counter(double(state.iterations()) * kPixels, benchmark::Counter::kIsRate);
}

// The floor: one pass reading every record once and writing once, into a buffer allocated per run
// as the converters allocate theirs.
void BM_CopyRecords(benchmark::State &state)
{
    const QByteArray records = makeRecords();
    QByteArray last;
    for (auto _ : state) {
        QByteArray copy(records.size(), Qt::Uninitialized);
        std::memcpy(copy.data(), records.constData(), std::size_t(records.size()));
        benchmark::DoNotOptimize(copy.data());
        // Kept until the next round frees it, as the copy itself would have been freed.
        last = copy;
    }
    requireWork(last == records, __func__, "the copy is not the records");
    reportBytes(state);
}
BENCHMARK(BM_CopyRecords)->Unit(benchmark::kMicrosecond);

// The whole converter call as a send makes it: handed-over records, length check, output array.
void BM_ConvertBlock(benchmark::State &state)
{
    const int code = int(state.range(0));
    std::unique_ptr<ICorrectDataConvert> converter;
    switch (code) {
    case CorrectType_ALL: converter = std::make_unique<CorrectDataConvert_ALL>(); break;
    case CorrectType_CH: converter = std::make_unique<CorrectDataConvert_CH>(); break;
    default: converter = std::make_unique<CorrectDataConvert_8P>(); break;
    }
    converter->setConvertRect(QRect(0, 0, kSide, kSide));
    converter->setSourceData(makeRecords());
    state.SetLabel(correctlayout::typeInfo(code)->name);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QByteArray converted;
    for (auto _ : state) {
        converted = converter->convertFile();
        benchmark::DoNotOptimize(converted);
    }
    qInstallMessageHandler(nullptr);
    requireWork(converted == packed(code), __func__, "the block was not converted into its layout");
    reportBytes(state);
}
BENCHMARK(BM_ConvertBlock)->Arg(CorrectType_8P)->Arg(CorrectType_ALL)->Arg(CorrectType_CH)->Unit(benchmark::kMicrosecond);

// The packing loop alone, into a buffer allocated once.
void BM_PackRecords(benchmark::State &state)
{
    const correctlayout::TypeInfo &layout = *correctlayout::typeInfo(int(state.range(0)));
    const QByteArray records = makeRecords();
    std::vector<std::uint8_t> out(kPixels * std::size_t(layout.bytesPerPixel));
    state.SetLabel(layout.name);
    std::fill(out.begin(), out.end(), std::uint8_t(0));
    for (auto _ : state) {
        layout.packRecords(reinterpret_cast<const std::uint8_t *>(records.constData()), kPixels, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    const QByteArray expected = packed(int(state.range(0)));
    requireWork(std::equal(out.begin(), out.end(), reinterpret_cast<const std::uint8_t *>(expected.constData())),
                __func__, "the records were not packed");
    reportBytes(state);
}
BENCHMARK(BM_PackRecords)->Arg(CorrectType_8P)->Arg(CorrectType_ALL)->Arg(CorrectType_CH)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    char **const end = argv + argc;
    char **const startUpHeap = std::find_if(argv + 1, end, [](const char *argument) {
        return std::strcmp(argument, "--start-up-heap") == 0;
    });
    if (startUpHeap != end) {
        std::rotate(startUpHeap, startUpHeap + 1, end);
        --argc;
        reserveStartUpHeap()();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
