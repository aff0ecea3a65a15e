// Start-up of the main program against an empty QMainWindow started the same way: each iteration
// starts this program again as a child process, which builds either window, waits until it is
// exposed and ends at once. Both children run on the offscreen platform with private folders.
//   build-bench/bench/bench_startup --benchmark_counters_tabular=true

#include "ProjectClient/ProjectClient.h"
#include "main/QtSingleApplication.h"
#include "shell/MainWindow.h"

#include <SimWall.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kEmptyChild[] = "--child-empty";
const char kShellChild[] = "--child-shell";

QString s_self;

// Handles events until the window is on the screen, then ends the process without tearing down:
// the measure is the way up, not the way out.
[[noreturn]] void exitWhenExposed(QWidget &window)
{
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    std::fflush(stdout);
    std::_Exit(0);
}

int runEmpty(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1280, 650);
    exitWhenExposed(window);
}

// The steps of the program's main() up to the shown window (without its one-second pause and the
// self-update library, which this build does not have).
int runShell(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QtSingleApplication app(QStringLiteral("Lumora3-bench-%1").arg(QCoreApplication::applicationPid()), argc, argv);
    ProjectClient::instance()->init(app);
    auto *window = new Core::Internal::MainWindow;
    window->enterUserMode();
    exitWhenExposed(*window);
}

void runChild(benchmark::State &state, const char *mode)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(variable), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(s_self, {QString::fromLatin1(mode)});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            state.SkipWithError("the child did not start its window");
            break;
        }
        child.readAllStandardOutput();
    }
}

void BM_StartEmptyMainWindow(benchmark::State &state)
{
    runChild(state, kEmptyChild);
}

void BM_StartMainProgram(benchmark::State &state)
{
    runChild(state, kShellChild);
}

BENCHMARK(BM_StartEmptyMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_StartMainProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], kEmptyChild) == 0)
        return runEmpty(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], kShellChild) == 0)
        return runShell(argc, argv);
    {
        QCoreApplication app(argc, argv);
        s_self = QCoreApplication::applicationFilePath();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
