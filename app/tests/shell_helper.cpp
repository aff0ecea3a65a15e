// A small program for the start-up tests that need real processes: a single-instance copy, a
// program that reports how it was started, a program that crashes, the start's heap reserve, and
// the main program itself, told to restart through its standard input.

#include "ProjectClient/CrashHandler.h"
#include "main/Program.h"
#include "main/QtSingleApplication.h"
#include "main/StartUp.h"
#include "shell/ICore.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include <unistd.h>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

int runInstance(int argc, char *argv[])
{
    QtSingleApplication app(QString::fromLocal8Bit(argv[2]), argc, argv);
    if (app.isRunning()) {
        if (app.sendMessage(QStringLiteral("raise_window_noop"), 4000)) {
            say(QStringLiteral("delivered"));
            return 0;
        }
        // "end" answers the question about a copy that does not answer with "Yes"; "late" answers it
        // "Yes" once a line comes on the standard input; anything else "No".
        const bool late = argc > 3 && qstrcmp(argv[3], "late") == 0;
        const bool endIt = late || (argc > 3 && qstrcmp(argv[3], "end") == 0);
        int ended = 0;
        const auto ask = [endIt, late] {
            say(QStringLiteral("asked"));
            char buffer[64] = {};
            if (late && ::read(STDIN_FILENO, buffer, sizeof(buffer) - 1) < 0)
                return false;
            return endIt;
        };
        const auto answersNow = [&app] { return app.sendMessage(QStringLiteral("raise_window_noop"), 4000); };
        if (!endSilentCopyIfAsked(QCoreApplication::applicationFilePath(), ask, answersNow, &ended, 2000)) {
            say(QStringLiteral("left running"));
            return 0;
        }
        say(QStringLiteral("ended %1, took over %2").arg(ended).arg(app.takeOverInstance(5000)));
    }
    // "hidden" keeps the activation window hidden while another window is shown, as the main
    // window is while the start window stands for the program.
    const bool activationHidden = argc > 3 && qstrcmp(argv[3], "hidden") == 0;
    QWidget window;
    window.setWindowTitle(QStringLiteral("instance"));
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    QWidget &shown = activationHidden ? other : window;
    shown.showMinimized();
    app.setActivationWindow(&window, true);
    QObject::connect(&app, &QtSingleApplication::messageReceived, &window, [&shown](const QString &message) {
        say(QStringLiteral("message %1 minimized=%2").arg(message).arg(shown.isMinimized()));
    });
    // "release" on the standard input gives up the lock, as before a restart.
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, &app, [&app, &commands] {
        char buffer[64] = {};
        const ssize_t size = ::read(STDIN_FILENO, buffer, sizeof(buffer) - 1);
        if (size <= 0) {
            commands.setEnabled(false);
            return;
        }
        if (QByteArray(buffer).trimmed() == "release") {
            app.releaseInstanceLock();
            say(QStringLiteral("released"));
        }
    });
    say(QStringLiteral("ready"));
    // "busy" holds the GUI thread right after start, as a long synchronous wait does, until a line
    // comes on the standard input.
    if (argc > 3 && qstrcmp(argv[3], "busy") == 0) {
        QTimer::singleShot(0, &app, [] {
            char buffer[64] = {};
            if (::read(STDIN_FILENO, buffer, sizeof(buffer) - 1) >= 0)
                say(QStringLiteral("awake"));
        });
    }
    return app.exec();
}

int report(int argc, char *argv[])
{
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    QTextStream out(&file);
    out << "cwd=" << QDir::currentPath() << "\n";
    out << "args=" << (argc - 3) << "\n";
    return 0;
}

int crash(char *argv[])
{
    if (!CrashHandler::install(QString::fromLocal8Bit(argv[2]), QStringLiteral("0badc0de"), QString::fromLocal8Bit(argv[3])))
        return 2;
    if (qstrcmp(argv[4], "segv") == 0)
        std::raise(SIGSEGV);
    std::abort();
}

// Where a block of the window's backing store's size lands, and what the heap looks like, with the
// start's reserve and once the start is over: one "key value" line each.
// hugePageSetting names a file standing in for the system's huge-page setting (null: the system's).
int heap(const char *hugePageSetting)
{
    const auto heapFlags = [] {
        QFile maps(QStringLiteral("/proc/self/smaps"));
        if (!maps.open(QIODevice::ReadOnly))
            return QString();
        const QRegularExpression mapping(QStringLiteral("^[0-9a-f]+-[0-9a-f]+ "));
        bool inHeap = false;
        QStringList flags;
        for (const QByteArray &line : maps.readAll().split('\n')) {
            if (mapping.match(QString::fromLatin1(line)).hasMatch())
                inHeap = line.endsWith("[heap]");
            if (inHeap && line.startsWith("VmFlags:"))
                flags << QString::fromLatin1(line.mid(8).simplified());
        }
        return flags.join(QLatin1Char('|'));
    };
    const auto inHeap = [](const void *block) {
        const auto at = reinterpret_cast<std::uintptr_t>(block);
        return at < reinterpret_cast<std::uintptr_t>(sbrk(0));
    };
    const auto top = [] { return reinterpret_cast<std::uintptr_t>(sbrk(0)); };
    // Nothing else allocates between the measures: a block left above the store would hold it.
    const std::uintptr_t before = top();
    const std::function<void()> usual = hugePageSetting ? reserveStartUpHeap(hugePageSetting) : reserveStartUpHeap();
    const std::uintptr_t reserved = top();
    void *volatile store = std::malloc(std::size_t(3) << 20);
    const bool storeInHeap = inHeap(store);
    std::free(store);
    const QString reserveFlags = heapFlags();
    usual();
    const std::uintptr_t kept = top();
    // The allocator's own rule for large blocks holds on: once a block of the program's larger
    // work is freed, the next of its size comes from the heap, not freshly mapped.
    constexpr std::size_t kLarge = std::size_t(24) << 20;
    void *volatile large = std::malloc(kLarge);
    std::free(large);
    large = std::malloc(kLarge);
    const bool largeInHeapOnceFreed = inHeap(large);
    std::free(large);
    store = std::malloc(std::size_t(3) << 20);
    std::free(store);
    // A block of that size wanted again (a window resized, a picture decoded once more).
    store = std::malloc(std::size_t(3) << 20);
    const bool storeAgainInHeap = inHeap(store);
    std::free(store);
    say(QStringLiteral("grown %1").arg((reserved - before) >> 20));
    say(QStringLiteral("store in heap %1").arg(storeInHeap));
    say(QStringLiteral("reserve flags %1").arg(reserveFlags));
    say(QStringLiteral("kept after %1").arg((kept - before) >> 20));
    say(QStringLiteral("large block in heap once freed %1").arg(largeInHeapOnceFreed));
    say(QStringLiteral("store again in heap %1").arg(storeAgainInHeap));
    say(QStringLiteral("flags after %1").arg(heapFlags()));
    return 0;
}

// "program" runs the main program; "restart" on the standard input restarts it as the language
// menu does, and the new copy runs "program" again. Each copy logs to "copy-<pid>.log" in the folder
// that SHELL_HELPER_LOGS names.
int runProgramCopy(int argc, char *argv[])
{
    const QString logs = qEnvironmentVariable("SHELL_HELPER_LOGS");
    if (!logs.isEmpty()) {
        const QByteArray log = QFile::encodeName(QStringLiteral("%1/copy-%2.log").arg(logs).arg(::getpid()));
        if (!std::freopen(log.constData(), "a", stdout) || !std::freopen(log.constData(), "a", stderr))
            return 2;
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
    }
    std::unique_ptr<QSocketNotifier> commands;
    ProgramHooks hooks;
    hooks.restartArguments << QStringLiteral("program");
    hooks.whenUp = [&commands] {
        commands = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QSocketNotifier *notifier = commands.get();
        QObject::connect(notifier, &QSocketNotifier::activated, qApp, [notifier] {
            char buffer[64] = {};
            const ssize_t size = ::read(STDIN_FILENO, buffer, sizeof(buffer) - 1);
            if (size <= 0) {
                notifier->setEnabled(false);
                return;
            }
            if (QByteArray(buffer).trimmed() == "restart")
                Core::ICore::restartApplication();
        });
    };
    return runProgram(argc, argv, hooks);
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "instance" && argc > 2)
        return runInstance(argc, argv);
    // "report <file>" counts its own further arguments; the restart passes none.
    if (mode == "report" && argc > 2)
        return report(argc, argv);
    if (mode == "crash" && argc > 4)
        return crash(argv);
    if (mode == "program")
        return runProgramCopy(argc, argv);
    if (mode == "heap")
        return heap(argc > 2 ? argv[2] : nullptr);
    return 64;
}
