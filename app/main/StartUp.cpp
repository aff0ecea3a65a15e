#include "StartUp.h"

#include "QtSingleApplication.h"

#include "device/DeviceLibrary.h"
#include "shell/AfterFirstPaint.h"
#include "shell/ProgressMessageWnd.h"

#include <Skyload.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <csignal>
#include <system_error>

#include <fontconfig/fontconfig.h>

#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr int kStartTimeoutMs = 30000;
constexpr int kWaitRoundMs = 5000;
constexpr int kPauseBetweenRoundsMs = 2000;
constexpr int kPollMs = 50;

bool runs(const QString &procRoot, qint64 pid, const QString &executablePath)
{
    // A zombie or a process gone no longer resolves its executable.
    return QFileInfo(QStringLiteral("%1/%2/exe").arg(procRoot).arg(pid)).canonicalFilePath() == executablePath;
}

// The system's huge-page setting reads "always [madvise] never" with the one in force bracketed.
// Only under "madvise" does a mark make a difference that its removal can undo.
bool hugePagesOnlyWhereMarked(const char *settingPath)
{
    char setting[128] = {};
    FILE *file = std::fopen(settingPath, "re");
    if (!file)
        return false;
    const std::size_t read = std::fread(setting, 1, sizeof(setting) - 1, file);
    std::fclose(file);
    setting[read] = '\0';
    return std::strstr(setting, "[madvise]") != nullptr;
}

} // namespace

std::future<void> readFontConfigurationAhead()
{
    // The list of the system's fonts needs the application's platform, which is made with the
    // application object.
    const bool listFonts = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    try {
        // Fontconfig keeps one configuration per process; a read Qt starts meanwhile is redundant,
        // never wrong. The font database that Qt fills from it at the first text is process-wide
        // and guarded by Qt's own lock: filled here, the window's first text finds it filled.
        return std::async(std::launch::async, [listFonts] {
            FcInit();
            if (listFonts)
                QFontDatabase fonts;
        });
    } catch (const std::system_error &) {
        return {};
    }
}

void parseStyleSheetAhead()
{
    const auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application || application->styleSheet().isEmpty())
        return;
    // A widget never shown, polished: the style styles it by the application's sheet.
    QWidget probe;
    probe.ensurePolished();
}

std::function<void()> reserveStartUpHeap(const char *hugePageSetting)
{
#ifdef __GLIBC__
    // Just below the largest threshold the allocator's own rule goes to (32 MB on 64-bit systems).
    constexpr std::size_t kReserve = (std::size_t(32) << 20) - (std::size_t(64) << 10);
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

    // No mallopt() here: setting any of the allocator's thresholds fixes them all for the rest of
    // the process, and every large block of the program's work would then be mapped and faulted in
    // afresh. The allocator's own rule is used instead: a freed block that was mapped on its own
    // raises the threshold for taking blocks from the heap to its size, and the threshold for
    // trimming the heap's free top to twice that.
    void *volatile raise = malloc(kReserve);
    free(raise);
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // The heap grows by the reserve in one step, so that the allocator writes its bookkeeping at
    // the reserve's two ends only, not into the pages to be marked; freed, the reserve is the
    // heap's free top.
    constexpr std::size_t kGrowth = kReserve - (std::size_t(64) << 10);
    void *volatile grow = malloc(kGrowth);
    free(grow);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t start = (before + kHugePage - 1) & ~(kHugePage - 1);
    const bool marked = before != std::uintptr_t(-1) && end >= before + kGrowth && end > start
        && hugePagesOnlyWhereMarked(hugePageSetting)
        && madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE) == 0;
    return [marked, start, end] {
        // Later growth of the heap is in small pages again, as without the reserve.
        if (marked)
            madvise(reinterpret_cast<void *>(start), end - start, MADV_NOHUGEPAGE);
        malloc_trim(0);
    };
#else
    (void)hugePageSetting;
    return [] {};
#endif
}

QList<qint64> findOtherInstances(const QString &procRoot, const QString &executablePath, uint uid, qint64 selfPid)
{
    QList<qint64> found;
    const QString target = QFileInfo(executablePath).canonicalFilePath();
    if (target.isEmpty())
        return found;
    const QStringList entries = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || pid <= 0 || pid == selfPid)
            continue;
        const QFileInfo process(procRoot + QLatin1Char('/') + entry);
        if (process.ownerId() != uid)
            continue;
        if (runs(procRoot, pid, target))
            found << pid;
    }
    return found;
}

int killOtherInstances(const QString &executablePath, int graceMs)
{
    const QString procRoot = QStringLiteral("/proc");
    const QString target = QFileInfo(executablePath).canonicalFilePath();
    const QList<qint64> others = findOtherInstances(procRoot, target, ::getuid(), qint64(::getpid()));
    for (const qint64 pid : others) {
        qInfo() << "ending the copy that does not answer, pid" << pid;
        ::kill(pid_t(pid), SIGTERM);
    }
    // A stopped copy never acts on SIGTERM; whatever still runs after the grace period is killed.
    QElapsedTimer clock;
    clock.start();
    QList<qint64> left = others;
    while (!left.isEmpty() && clock.elapsed() < graceMs) {
        QThread::msleep(kPollMs);
        left.erase(std::remove_if(left.begin(), left.end(),
                                  [&](qint64 pid) { return !runs(procRoot, pid, target); }),
                   left.end());
    }
    for (const qint64 pid : left)
        ::kill(pid_t(pid), SIGKILL);
    return others.size();
}

bool endSilentCopyIfAsked(const QString &executablePath, const std::function<bool()> &userAgrees,
                          const std::function<bool()> &answersNow, int *ended, int graceMs)
{
    if (!userAgrees()) {
        qInfo() << "the running copy does not answer; it is left running";
        return false;
    }
    // The question may stand for long: a copy that answers by the time of "Yes" was only busy, and
    // may hold new work.
    if (answersNow()) {
        qInfo() << "the running copy answers again; it is left running";
        return false;
    }
    const int count = killOtherInstances(executablePath, graceMs);
    if (ended)
        *ended = count;
    return true;
}

bool askToEndSilentCopy()
{
    QMessageBox box(QMessageBox::Question, QObject::tr("Tips"),
                    QObject::tr("The program is already running but does not answer: it may be busy. Ending it "
                                "loses the work not saved in it. End it and start anew?"),
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool restartDetached(const QString &programPath, const QString &workingDirectory, qint64 *pid,
                     const QStringList &arguments)
{
    return QProcess::startDetached(programPath, arguments, workingDirectory, pid);
}

bool showRestartSignUntilUp(qint64 pid, const QString &programPath, const std::function<bool()> &answered,
                            int timeoutMs, std::unique_ptr<QWidget> sign)
{
    bool up = false;
    // The detached copy is no child of this one: it runs while its process id still runs the program
    // (not once it has ended, unreaped, or its id went to another process).
    const QString procRoot = QStringLiteral("/proc");
    const QString target = QFileInfo(programPath).canonicalFilePath();
    const auto running = [&] { return pid > 0 && !target.isEmpty() && runs(procRoot, pid, target); };
    if (!sign)
        sign.reset(ProgressMessageWnd::createRestartSign());
    keepSignUntil(
        std::move(sign), [&] { return (up = answered()) || !running(); }, timeoutMs);
    return up;
}

bool runExternalUpgrade(const std::function<void()> &requestQuit)
{
    const QString commandLine = qApp->property("upgradePath").toString();
    if (commandLine.isEmpty())
        return false;
    if (auto *single = qobject_cast<QtSingleApplication *>(qApp))
        single->releaseInstanceLock();

    QStringList arguments = QProcess::splitCommand(commandLine);
    const QString program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    const QFileInfo file(program);
    QProcess process;
    bool started = false;
    // Only an existing program named by its full path is started; nothing is handed to a shell.
    if (file.isAbsolute() && file.isFile() && file.isExecutable()) {
        process.setProgram(program);
        process.setArguments(arguments);
        process.start(QIODevice::ReadWrite);
        started = process.waitForStarted(kStartTimeoutMs);
    } else {
        qWarning() << "upgrade program refused:" << program;
    }
    if (started) {
        while (!process.waitForFinished(kWaitRoundMs)) {
            if (process.state() == QProcess::NotRunning)
                break;
            QThread::msleep(kPauseBetweenRoundsMs);
        }
        process.kill();
        requestQuit();
        return true;
    }
    process.kill();
    // The quit comes after the message: once asked to quit, no event loop would show the box.
    QMessageBox::critical(nullptr, QObject::tr("Error"),
                          QObject::tr("Failed to start %1, please run the program manually...").arg(file.completeBaseName()),
                          QMessageBox::Ok);
    QDesktopServices::openUrl(QUrl::fromLocalFile(QCoreApplication::applicationDirPath()));
    requestQuit();
    return false;
}

void handOverToUpgrade(QWidget *mainWindow)
{
    if (!qApp->property("upgrade").toBool())
        return;
    DeviceLibrary::CancelUpgrade();
    if (mainWindow)
        mainWindow->hide();
    Skyload::preQuit();
    runExternalUpgrade();
}

void showThen(QWidget *window, std::function<void()> work, int delayMs)
{
    runAfterFirstPaint(window, std::move(work), delayMs);
    window->show();
}

bool showBusyUntil(const QString &text, const std::function<bool()> &done, int timeoutMs)
{
    return keepSignUntil(std::unique_ptr<QWidget>(ProgressMessageWnd::createBusy(nullptr, text)), done, timeoutMs);
}

bool keepSignUntil(std::unique_ptr<QWidget> sign, const std::function<bool()> &done, int timeoutMs)
{
    if (sign)
        sign->show();
    const QDeadlineTimer deadline(timeoutMs);
    // Events are handled while waiting for the next check, which comes once per poll, not at once.
    QEventLoop pause;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, &pause, &QEventLoop::quit);
    poll.start();
    for (;;) {
        pause.exec(QEventLoop::ExcludeUserInputEvents);
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
    }
}
