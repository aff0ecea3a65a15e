// Start-up of the main program against an empty QMainWindow started the same way: each iteration
// starts a child program that builds its window, waits until the window is exposed and ends at
// once. Each child is its own executable and links only what it needs (the main program's child
// links what the program links), both run on the offscreen platform with private folders. The
// main program also starts with a page replaced by a bare stand-in, which gives that page's share
// of the start-up, and the empty window also starts with the main program's other libraries loaded,
// without and with the bus library, which gives the share of loading the bus stack.
//   build-bench/bench/bench_startup --benchmark_counters_tabular=true --benchmark_repetitions=5
// With VELTRAQORIN_STARTUP_CLOCK set, each start of the main program writes its phases to standard
// error, timed from its spawn.

#include "BenchCheck.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <ctime>

namespace {

QString s_folder;

void runChild(benchmark::State &state, const char *benchmark, const char *program,
              const QStringList &arguments = QStringList())
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(variable), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    const QString path = QDir(s_folder).filePath(QString::fromLatin1(program));
    const QString clockVariable = QStringLiteral("VELTRAQORIN_STARTUP_CLOCK");
    const bool phaseClock = environment.contains(clockVariable);
    const auto run = [&] {
        QProcess child;
        if (phaseClock) {
            // The monotonic clock at the spawn, in microseconds: the child times its phases from it.
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            environment.insert(clockVariable, QString::number(qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000));
        }
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(path, arguments);
        const bool shown = child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        child.readAllStandardOutput();
        return shown;
    };
    // One untimed start first: the measure is the everyday start, not the very first one of an
    // installation (which writes the settings file and hashes the default password).
    requireWork(run(), benchmark, "the child did not start its window");
    int failed = 0;
    for (auto _ : state)
        failed += !run();
    requireWork(failed == 0, benchmark, "the child did not start its window");
}

void BM_StartEmptyMainWindow(benchmark::State &state)
{
    runChild(state, __func__, "startup_empty");
}

// The empty window in a program that also loads the main program's other shared libraries, and the
// same with the bus library (libzmq and its dependencies with it): the difference is what loading
// the bus stack adds to the main program's start.
void BM_StartEmptyWithProgramLibraries(benchmark::State &state)
{
    runChild(state, __func__, "startup_empty_libs");
}

void BM_StartEmptyWithProgramLibrariesAndBus(benchmark::State &state)
{
    runChild(state, __func__, "startup_empty_libs_bus");
}

void BM_StartMainProgram(benchmark::State &state)
{
    runChild(state, __func__, "startup_shell");
}

// The screen page's share, the one page built before the window shows: the same program with its
// stand-in in place of the page.
void BM_StartWithScreenStandIn(benchmark::State &state)
{
    runChild(state, __func__, "startup_shell", {QStringLiteral("--stand-in"), QStringLiteral("PageMCScreen")});
}

BENCHMARK(BM_StartEmptyMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_StartEmptyWithProgramLibraries)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_StartEmptyWithProgramLibrariesAndBus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_StartMainProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_StartWithScreenStandIn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    {
        QCoreApplication app(argc, argv);
        s_folder = QCoreApplication::applicationDirPath();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
