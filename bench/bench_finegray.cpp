// Fine-grayscale coefficients on a realistic measurement: one sample per gray level from black up to
// `samples` - 1, a gamma-2.2 curve with a little noise per channel, 16-field tab-separated lines.
#include "BenchCheck.h"
#include "FineGrayRaw.h"
#include "Grevalin.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// Writes the measurement to a temporary file and removes it when destroyed, so it must outlive
// every load from path(). At least two samples are needed, since the curve divides by samples - 1.
class ExportFile
{
public:
    explicit ExportFile(int samples)
    {
        char name[] = "/tmp/bench_finegray_XXXXXX";
        // Fills in the X characters in place, hence the writable array. The descriptor is closed
        // at once because the stream opens the file by name.
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        m_path = name;
        // A fixed seed gives the same file for the same sample count on every run.
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> noise(-0.01, 0.01);
        std::ofstream out(m_path);
        out << "Spectroradiometer export\nGray\tdata\n";
        for (int g = 0; g < samples; ++g) {
            for (int field = 0; field < 16; ++field) {
                if (field > 0)
                    out << '\t';
                // Field 0 is the gray level, fields 5, 10 and 15 are the measured channels, and
                // the rest are constant filler. The noise scales the curve, so black has none and
                // reads 0.01, 0.02 and 0.03, while the top level reads about 500 within one
                // percent.
                if (field == 0)
                    out << g;
                else if (field % 5 == 0)
                    out << 500.0 * std::pow(double(g) / (samples - 1), 2.2) * (1.0 + noise(rng)) + 0.002 * field;
                else
                    out << 1000 + field;
            }
            out << '\n';
        }
    }
    ~ExportFile() { std::remove(m_path.c_str()); }
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

void BM_LoadRadData(benchmark::State &state)
{
    const ExportFile file(int(state.range(0)));
    int failed = 0;
    for (auto _ : state) {
        // A new object each round, so no load starts from the data of the one before.
        LED::FineGrayRaw raw;
        const int result = raw.LoadRadData(file.path(), '\t', {}, 2);
        benchmark::DoNotOptimize(result);
        failed += result != 0;
    }
    requireWork(failed == 0, __func__, "the export was not loaded");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadRadData)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);

// Arguments: samples in the file, level the coefficients are computed up to.
void BM_CalcFineGrayCoef(benchmark::State &state)
{
    const ExportFile file(int(state.range(0)));
    LED::FineGrayRaw raw;
    requireWork(raw.LoadRadData(file.path(), '\t', {}, 2) == 0, __func__, "the export was not loaded");
    LED::Grevalin grevalin;
    std::vector<std::vector<float>> coefs;
    int failed = 0;
    for (auto _ : state) {
        failed += grevalin.CalcFineGrayCoef(raw, coefs, int(state.range(1)), {0.9f}) != 0;
        benchmark::DoNotOptimize(coefs.data());
    }
    requireWork(failed == 0 && !coefs.empty() && !coefs.front().empty(), __func__, "no coefficients were computed");
    // Three channels for each level: 765 items per round at level 255.
    state.SetItemsProcessed(state.iterations() * 3 * state.range(1));
}
BENCHMARK(BM_CalcFineGrayCoef)
    ->Args({258, 255})
    ->Args({1024, 255})
    ->Args({1024, 1021})
    ->Args({4096, 1023})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
