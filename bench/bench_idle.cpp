// Idle processor use of the main program against an empty QMainWindow left open as long. Both
// children start side by side (so a load change meets both alike) on the offscreen platform with
// private folders, bring their windows up, settle, and are then left alone; their user and system
// time over the measured span is read from /proc. The main program's child is the start-up
// benchmark's: linked as the program is, in user mode, no card.
//   build-bench/bench/bench_idle [--seconds 300] [--settle 15] [--trace-timers]
// Pin it as the start-up benchmark (taskset -c 0,1): the children inherit the cores. With
// --trace-timers the main program's child writes what wakes it every 30 s.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// User plus system time of a process so far, in seconds; negative when it cannot be read.
double processorSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The command name (second field) may hold spaces: the fields after it start past its ')'.
    const int close = line.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // Fields 14 and 15 of the line (utime, stime) are 11 and 12 here, counted from the state.
    if (fields.size() < 13)
        return -1;
    bool userOk = false;
    bool systemOk = false;
    const double ticks = fields.at(11).toDouble(&userOk) + fields.at(12).toDouble(&systemOk);
    if (!userOk || !systemOk)
        return -1;
    return ticks / double(sysconf(_SC_CLK_TCK));
}

struct Child
{
    const char *label;
    std::unique_ptr<QTemporaryDir> home = std::make_unique<QTemporaryDir>();
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    double atStart = 0;
    double atEnd = 0;
};

void start(Child &child, const QString &program, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(QString::fromLatin1(variable), child.home->path());
    child.process->setProcessEnvironment(environment);
    child.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.process->start(program, arguments);
    if (!child.process->waitForStarted(30000)) {
        std::fprintf(stderr, "%s did not start: %s\n", child.label, qPrintable(child.process->errorString()));
        std::exit(1);
    }
}

// Waits for the child to say that its window is up and usable.
void waitUntilUsable(Child &child)
{
    QByteArray said;
    while (!said.contains("usable\n")) {
        if (!child.process->waitForReadyRead(120000)) {
            std::fprintf(stderr, "%s did not bring its window up\n", child.label);
            std::exit(1);
        }
        said += child.process->readAllStandardOutput();
    }
}

int optionValue(const QStringList &arguments, const QString &name, int fallback)
{
    const int at = arguments.indexOf(name);
    if (at < 0 || at + 1 >= arguments.size())
        return fallback;
    bool ok = false;
    const int value = arguments.at(at + 1).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int seconds = optionValue(arguments, QStringLiteral("--seconds"), 300);
    const int settle = optionValue(arguments, QStringLiteral("--settle"), 15);
    const QDir folder(QCoreApplication::applicationDirPath());

    Child empty{"empty QMainWindow"};
    Child program{"main program"};
    QStringList programArguments{QStringLiteral("--idle")};
    if (arguments.contains(QStringLiteral("--trace-timers")))
        programArguments << QStringLiteral("--trace-timers");
    start(empty, folder.filePath(QStringLiteral("startup_empty")), {QStringLiteral("--idle")});
    start(program, folder.filePath(QStringLiteral("startup_shell")), programArguments);

    // Start-up and the pages built after the first paint are not idle time: the settling starts once
    // both windows are up.
    for (Child *child : {&empty, &program})
        waitUntilUsable(*child);
    QThread::sleep(static_cast<unsigned long>(settle));
    for (Child *child : {&empty, &program})
        child->atStart = processorSeconds(child->process->processId());
    QElapsedTimer span;
    span.start();
    QThread::sleep(static_cast<unsigned long>(seconds));
    const double elapsed = double(span.nsecsElapsed()) / 1e9;
    for (Child *child : {&empty, &program})
        child->atEnd = processorSeconds(child->process->processId());

    int failed = 0;
    for (Child *child : {&empty, &program}) {
        if (child->process->state() != QProcess::Running || child->atStart < 0 || child->atEnd < 0) {
            std::fprintf(stderr, "%s ended or could not be read during the run\n", child->label);
            ++failed;
        }
        child->process->terminate();
        if (!child->process->waitForFinished(10000))
            child->process->kill();
        child->process->waitForFinished(10000);
    }
    if (failed)
        return 1;

    const double emptyShare = (empty.atEnd - empty.atStart) / elapsed * 100;
    const double programShare = (program.atEnd - program.atStart) / elapsed * 100;
    std::printf("idle over %.0f s after %d s settling (%% of one core)\n", elapsed, settle);
    std::printf("  %-20s %7.3f %%  (%.2f s)\n", empty.label, emptyShare, empty.atEnd - empty.atStart);
    std::printf("  %-20s %7.3f %%  (%.2f s)\n", program.label, programShare, program.atEnd - program.atStart);
    if (emptyShare > 0)
        std::printf("  ratio                %7.2f x\n", programShare / emptyShare);
    else
        std::printf("  ratio                  n/a (the empty window used no measurable time)\n");
    return 0;
}
