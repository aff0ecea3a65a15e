// Rendering the calibration coefficients of a 1920 x 1080 wall into its picture: the whole image on
// loading (limiting mode), one rate step over the whole wall and over one 128 x 128 cabinet, a
// channel switch (plain mode), and the merge of a five-layer set.
#include "calibration/coefimage/Miravafacotry.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <random>

namespace {
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr qint64 kPixels = qint64(kWidth) * kHeight;

// One layer of plausible records: diagonal near 0xCCCC, small cross terms, a few outliers.
QByteArray wallLayer(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> main(40000, 60000);
    std::uniform_int_distribution<int> assist(0, 9000);
    QByteArray data(int(kPixels * qint64(coefimage::kRecordSize)), Qt::Uninitialized);
    auto *p = reinterpret_cast<std::uint8_t *>(data.data());
    for (qint64 n = 0; n < kPixels; ++n, p += coefimage::kRecordSize) {
        const int x = int(n % kWidth);
        const int y = int(n / kWidth);
        p[0] = std::uint8_t(y >> 8);
        p[1] = std::uint8_t(x >> 8);
        p[2] = std::uint8_t(y);
        p[3] = std::uint8_t(x);
        for (int i = 0; i < coefimage::kMatrixEntries; ++i)
            coefimage::setEntry(p, i, std::uint16_t(i % 4 == 0 ? main(random) : assist(random)));
    }
    return data;
}

const QByteArray &wall()
{
    static const QByteArray data = wallLayer(7);
    return data;
}

struct Loaded
{
    QImage image{kWidth, kHeight, QImage::Format_ARGB32};
    Miravafacotry renderer;
    explicit Loaded(int channel) { renderer.initCoeffData(wall(), &image, 2.2f, channel, 255, 0); }
};

void BM_LoadWall(benchmark::State &state)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    for (auto _ : state) {
        Miravafacotry renderer;
        benchmark::DoNotOptimize(renderer.initCoeffData(wall(), &image, 2.2f, 3, 255, 0));
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_LoadWall)->Unit(benchmark::kMillisecond);

void BM_RateStepWall(benchmark::State &state)
{
    Loaded loaded(int(state.range(0)));
    const QRectF all(0, 0, kWidth, kHeight);
    double step = 1.0;
    for (auto _ : state) {
        step = step > 1.1 ? 0.95 : step + 0.01;
        benchmark::DoNotOptimize(loaded.renderer.renderRect(all, step, 1, 1, 1, step, 1, 1, 1, step, false));
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_RateStepWall)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_RateStepCabinet(benchmark::State &state)
{
    Loaded loaded(3);
    const QRectF cabinet(896, 448, 128, 128);
    double step = 1.0;
    for (auto _ : state) {
        step = step > 1.1 ? 0.95 : step + 0.01;
        benchmark::DoNotOptimize(loaded.renderer.renderRect(cabinet, step, 1, 1, 1, step, 1, 1, 1, step, false));
    }
    state.SetItemsProcessed(state.iterations() * 128 * 128);
}
BENCHMARK(BM_RateStepCabinet)->Unit(benchmark::kMicrosecond);

void BM_SwitchChannel(benchmark::State &state)
{
    Loaded loaded(3);
    int channel = 0;
    for (auto _ : state) {
        channel = (channel + 1) % 4;
        benchmark::DoNotOptimize(loaded.renderer.setDisplayChannel(channel));
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_SwitchChannel)->Unit(benchmark::kMillisecond);

void BM_MergeLayers(benchmark::State &state)
{
    const QByteArray plane = wallLayer(3);
    std::vector<std::uint8_t> merged(size_t(kPixels) * coefimage::kRecordSize);
    for (auto _ : state) {
        coefimage::mergeLayers(reinterpret_cast<const std::uint8_t *>(plane.constData()),
                            reinterpret_cast<const std::uint8_t *>(wall().constData()), merged.data(),
                            size_t(kPixels));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_MergeLayers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
