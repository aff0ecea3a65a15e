// What one gap adjustment costs the pattern program on a 4K wall: decoding the seams a client sends
// and building the two images of a pattern. 4K of 64-pixel boards is 60 x 34 boards; each has four
// seam rectangles, about 8,000 in all.
#include "BenchCheck.h"
#include "GapProtocol.h"
#include "PatternImages.h"

#include <benchmark/benchmark.h>

namespace {

const QSize k4K(3840, 2160);
constexpr int kBoard = 64;

RectValueMap wallSeams()
{
    RectValueMap seams;
    for (int y = 0; y < k4K.height(); y += kBoard) {
        for (int x = 0; x < k4K.width(); x += kBoard) {
            const QByteArray value(3, char(128 + (x + y) % 64));
            seams.insert(QRect(x, y, kBoard, 2), value);
            seams.insert(QRect(x, y + kBoard - 2, kBoard, 2), value);
            seams.insert(QRect(x, y, 2, kBoard), value);
            seams.insert(QRect(x + kBoard - 2, y, 2, kBoard), value);
        }
    }
    return seams;
}

void BM_BasePattern(benchmark::State &state)
{
    QImage pattern;
    for (auto _ : state) {
        pattern = PatternImages::buildBasePattern(k4K);
        benchmark::DoNotOptimize(pattern);
    }
    requireWork(pattern.size() == k4K && pattern.pixel(0, 0) != pattern.pixel(1, 0), __func__,
                "no pattern was built");
    state.SetBytesProcessed(state.iterations() * k4K.width() * k4K.height() * 3);
}
BENCHMARK(BM_BasePattern)->Unit(benchmark::kMillisecond);

void BM_PatchImage(benchmark::State &state)
{
    const RectValueMap seams = wallSeams();
    QImage patches;
    for (auto _ : state) {
        patches = PatternImages::buildPatchImage(k4K, seams);
        benchmark::DoNotOptimize(patches);
    }
    // The top seam of the first board in its value, the middle of that board black.
    requireWork(patches.size() == k4K && qRed(patches.pixel(kBoard / 2, 0)) == 128
                    && patches.pixel(kBoard / 2, kBoard / 2) == qRgb(0, 0, 0),
                __func__, "the seams were not painted");
    state.counters["rects"] = double(seams.size());
}
BENCHMARK(BM_PatchImage)->Unit(benchmark::kMillisecond);

void BM_DecodePushVecRect(benchmark::State &state)
{
    const RectValueMap seams = wallSeams();
    QVector<QRect> rects;
    QVector<QByteArray> values;
    for (auto it = seams.constBegin(); it != seams.constEnd(); ++it) {
        rects << it.key().rect;
        values << it.value();
    }
    const QByteArray bytes = GapProtocol::encode(GapProtocol::kPushVecRect, rects, values);
    int decoded = 0;
    GapProtocol::Message message;
    for (auto _ : state) {
        GapProtocol::MessageReader reader(GapProtocol::Direction::ToProgram);
        // Arrives in 64 KiB reads, as a local socket delivers it.
        message = GapProtocol::Message();
        QString error;
        for (int at = 0; at < bytes.size(); at += 65536) {
            reader.append(bytes.mid(at, 65536));
            decoded += reader.next(&message, &error) == GapProtocol::MessageReader::Status::Message;
        }
        benchmark::DoNotOptimize(message);
    }
    requireWork(decoded == int(state.iterations()) && message.rects == rects && message.values == values, __func__,
                "the message was not decoded whole");
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["message_bytes"] = double(bytes.size());
}
BENCHMARK(BM_DecodePushVecRect)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
