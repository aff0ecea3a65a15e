// Rendering the calibration coefficients of a 1920 x 1080 wall into its picture: the whole image on
// loading (limiting mode), one rate step over the whole wall and over one 128 x 128 cabinet, a
// channel switch (plain mode), and the merge of a five-layer set.
#include "calibration/coefimage/Miravafacotry.h"

#include "BenchCheck.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// The product is taken in 64 bits and gives 2,073,600 pixels; sizes and offsets derived from it
// stay 64-bit until they are narrowed on purpose.
constexpr qint64 kPixels = qint64(kWidth) * kHeight;

// One layer of plausible records: diagonal near 0xCCCC, small cross terms, a few outliers.
QByteArray wallLayer(unsigned seed)
{
    // The fixed seed makes repeated runs of one build work on the same records, so their timings
    // can be compared.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> main(40000, 60000);
    std::uniform_int_distribution<int> assist(0, 9000);
    // The size narrows to int for QByteArray, so a layer has to stay below 2 GiB.
    QByteArray data(int(kPixels * qint64(coefimage::kRecordSize)), Qt::Uninitialized);
    auto *p = reinterpret_cast<std::uint8_t *>(data.data());
    for (qint64 n = 0; n < kPixels; ++n, p += coefimage::kRecordSize) {
        const int x = int(n % kWidth);
        const int y = int(n / kWidth);
        // The position is stored with both high bytes first, row before column: the last pixel, x
        // = 1919 (0x077F) and y = 1079 (0x0437), gives 04 07 37 7F.
        p[0] = std::uint8_t(y >> 8);
        p[1] = std::uint8_t(x >> 8);
        p[2] = std::uint8_t(y);
        p[3] = std::uint8_t(x);
        // Entries run row by row through a 3 x 3 matrix, so indices 0, 4 and 8 are the diagonal
        // and take the large values.
        for (int i = 0; i < coefimage::kMatrixEntries; ++i)
            coefimage::setEntry(p, i, std::uint16_t(i % 4 == 0 ? main(random) : assist(random)));
    }
    return data;
}

const QByteArray &wall()
{
    // Built on the first call and shared by the benchmarks after it, which only read it.
    static const QByteArray data = wallLayer(7);
    return data;
}

// A rendered wall for the benchmarks that time later changes. The renderer gets the image by
// address and later calls name no image, so the image is declared first and outlives it.
struct Loaded
{
    QImage image{kWidth, kHeight, QImage::Format_ARGB32};
    Miravafacotry renderer;
    explicit Loaded(int channel)
    {
        requireWork(renderer.initCoeffData(wall(), &image, 2.2f, channel, 255, 0) == 0, "Loaded",
                    "the wall was not rendered");
    }
};

void BM_LoadWall(benchmark::State &state)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    // Starting from alpha 0 lets the check after the loop tell a rendered last pixel, alpha 255,
    // from an untouched one.
    image.fill(Qt::transparent);
    int failed = 0;
    for (auto _ : state) {
        // A new renderer each pass makes every load a first load; its construction and destruction
        // are timed too.
        Miravafacotry renderer;
        const int result = renderer.initCoeffData(wall(), &image, 2.2f, 3, 255, 0);
        benchmark::DoNotOptimize(result);
        failed += result != 0;
    }
    requireWork(failed == 0 && qAlpha(image.pixel(kWidth - 1, kHeight - 1)) == 255, __func__,
                "the wall was not rendered");
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_LoadWall)->Unit(benchmark::kMillisecond);

void BM_RateStepWall(benchmark::State &state)
{
    Loaded loaded(int(state.range(0)));
    const QRectF all(0, 0, kWidth, kHeight);
    double step = 1.0;
    int failed = 0;
    for (auto _ : state) {
        // The rate climbs by 0.01 to just above 1.1, then drops to 0.95, so no call repeats the
        // rate of the one before.
        step = step > 1.1 ? 0.95 : step + 0.01;
        // Of the nine rates only the first, fifth and ninth, the diagonal, change.
        const int result = loaded.renderer.renderRect(all, step, 1, 1, 1, step, 1, 1, 1, step, false);
        benchmark::DoNotOptimize(result);
        failed += result != 0;
    }
    requireWork(failed == 0, __func__, "a step was refused");
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_RateStepWall)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_RateStepCabinet(benchmark::State &state)
{
    Loaded loaded(3);
    // Lies wholly inside the wall, so all 128 x 128 pixels counted below belong to it.
    const QRectF cabinet(896, 448, 128, 128);
    double step = 1.0;
    int failed = 0;
    for (auto _ : state) {
        step = step > 1.1 ? 0.95 : step + 0.01;
        const int result = loaded.renderer.renderRect(cabinet, step, 1, 1, 1, step, 1, 1, 1, step, false);
        benchmark::DoNotOptimize(result);
        failed += result != 0;
    }
    requireWork(failed == 0, __func__, "a step was refused");
    state.SetItemsProcessed(state.iterations() * 128 * 128);
}
BENCHMARK(BM_RateStepCabinet)->Unit(benchmark::kMicrosecond);

void BM_SwitchChannel(benchmark::State &state)
{
    Loaded loaded(3);
    // A switch to the channel shown renders nothing: each one goes to the next channel.
    int channel = 3;
    int failed = 0;
    for (auto _ : state) {
        // Cycles 3, 0, 1, 2, 3.
        channel = (channel + 1) % 4;
        const int result = loaded.renderer.setDisplayChannel(channel);
        benchmark::DoNotOptimize(result);
        failed += result != 0;
    }
    requireWork(failed == 0, __func__, "a switch was refused");
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_SwitchChannel)->Unit(benchmark::kMillisecond);

void BM_MergeLayers(benchmark::State &state)
{
    // Another seed than the shared wall's: the positions agree but the entries differ, so the
    // check can tell the two inputs apart.
    const QByteArray wallPlane = wallLayer(3);
    std::vector<std::uint8_t> merged(size_t(kPixels) * coefimage::kRecordSize);
    for (auto _ : state) {
        coefimage::mergeLayers(reinterpret_cast<const std::uint8_t *>(wallPlane.constData()),
                            reinterpret_cast<const std::uint8_t *>(wall().constData()), merged.data(),
                            size_t(kPixels));
        benchmark::ClobberMemory();
    }
    // The last pixel's record: layer 4's position, and its entry (0, 1) scaled by layer 3's (1, 1).
    const qint64 last = (kPixels - 1) * qint64(coefimage::kRecordSize);
    const auto *plane = reinterpret_cast<const std::uint8_t *>(wallPlane.constData()) + last;
    const auto *colour = reinterpret_cast<const std::uint8_t *>(wall().constData()) + last;
    const std::uint8_t *record = merged.data() + last;
    // Integer division truncates: entries 9000 and 50000 give 450,000,000 / 65535 = 6866. The
    // largest product, 65535 squared, still fits 32 unsigned bits.
    requireWork(std::equal(colour, colour + coefimage::kMatrixOffset, record)
                    && coefimage::entryAt(record, 1)
                           == std::uint16_t(std::uint32_t(coefimage::entryAt(colour, 1)) * coefimage::entryAt(plane, 4)
                                            / 65535),
                __func__, "the layers were not merged");
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_MergeLayers)->Unit(benchmark::kMillisecond);

} // namespace

// The stock main is enough, as QImage needs no application object.
BENCHMARK_MAIN();
