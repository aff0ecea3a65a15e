#include "ProjectClient/CrashHandler.h"
#include "main/QtSingleApplication.h"
#include "main/StartUp.h"
#include "shell/AbstractWidget.h"
#include "shell/MainWindow.h"
#include "shell/ProgressMessageWnd.h"

#include <SimBusDevice.h>
#include <SimWall.h>
#include <Skyload.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDesktopServices>
#include <QJsonArray>
#include <QLabel>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Since the program's start, as near as the test sees it: the initialisation of its statics.
const QElapsedTimer kSinceStart = [] {
    QElapsedTimer clock;
    clock.start();
    return clock;
}();

// What is left of this program's time, less a margin for a failure's report and clean-up: the
// limit CTest gives it (as QTEST_FUNCTION_TIMEOUT, counted from the program's start) or QtTest's
// five minutes. A start of a copy, on a loaded machine, may take far longer than on a quiet one: a
// wait for one gives up only then, not on a fixed time that such a start can exceed.
int untilTheLimit()
{
    constexpr qint64 kMarginMs = 20000;
    bool given = false;
    const qint64 limit = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &given);
    const qint64 left = (given && limit > 0 ? limit : 300000) - kMarginMs - kSinceStart.elapsed();
    return int(qMax<qint64>(left, 1));
}

// Runs `onHide` when the watched widget is hidden.
class WatchHide : public QObject
{
public:
    WatchHide(QWidget *widget, std::function<void()> onHide)
        : m_onHide(std::move(onHide))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_onHide();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onHide;
};

} // namespace

// Start-up beyond the program: one copy per user with real processes, ending a hung copy, the
// restart, crash dumps, and the hand-over to the upgrade program.
class tst_StartUp : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void secondCopyRaisesTheFirst_data();
    void secondCopyRaisesTheFirst();
    void hungCopyIsEnded();
    void busyCopyIsNotEnded_data();
    void busyCopyIsNotEnded();
    void releasedLockLetsANewCopyRun();
    void otherInstancesInAProcTree();
    void restartDetached();
    void crashLeavesOneDump_data();
    void crashLeavesOneDump();
    void dumpName();
    void startUpHeapIsGivenBack_data();
    void startUpHeapIsGivenBack();
    void styleSheetParsedAhead_data();
    void styleSheetParsedAhead();
    void upgradeProgramRuns();
    void upgradeProgramRefused_data();
    void upgradeProgramRefused();
    void realProgramRunsOnce();
    void restartReleasesTheDevices();
    void restartSignBeforeTheWindowHides();
    void noUpgradeWithoutProperty();
    void workAfterShowWaitsForThePaint();
    void workAfterShowNotOnceTheLoopEnded();
    void busySignUntilDone();

public slots:
    void openUrl(const QUrl &url) { m_opened << url; }

private:
    QProcess *startInstance(const QString &id, const QString &variant = QString());
    static bool waitForLine(QProcess *process, const QByteArray &start, QByteArray *line = nullptr);
    // True once the running copy of that id confirms a message, as a later copy sends it.
    static bool answers(const QString &id, int timeoutMs);

    QList<QProcess *> m_processes;
    // Copies started detached by a restart, ended at cleanup.
    QList<qint64> m_detached;
    QList<QUrl> m_opened;
};

QProcess *tst_StartUp::startInstance(const QString &id, const QString &variant)
{
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    QStringList arguments{QStringLiteral("instance"), id};
    if (!variant.isEmpty())
        arguments << variant;
    process->start(QStringLiteral(SHELL_HELPER), arguments);
    m_processes << process;
    return process;
}

bool tst_StartUp::waitForLine(QProcess *process, const QByteArray &start, QByteArray *line)
{
    // Waits in the event loop, so that the ends of other helper processes are collected meanwhile.
    for (;;) {
        while (process->canReadLine()) {
            const QByteArray read = process->readLine().trimmed();
            if (read.startsWith(start)) {
                if (line)
                    *line = read;
                return true;
            }
        }
        if (process->state() == QProcess::NotRunning)
            return false;
        QSignalSpy more(process, &QProcess::readyReadStandardOutput);
        if (!more.wait(untilTheLimit()) && !process->canReadLine())
            return false;
    }
}

bool tst_StartUp::answers(const QString &id, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(QtSingleApplication::serverName(id));
        if (socket.waitForConnected(int(deadline.remainingTime()))) {
            QByteArray block;
            QDataStream out(&block, QIODevice::WriteOnly);
            out << QStringLiteral("raise_window_noop");
            socket.write(block);
            if (socket.waitForBytesWritten(int(deadline.remainingTime()))
                && socket.waitForReadyRead(int(deadline.remainingTime())))
                return true;
        }
        QTest::qWait(100);
    }
    return false;
}

void tst_StartUp::cleanup()
{
    for (QProcess *process : qAsConst(m_processes)) {
        if (process->state() != QProcess::NotRunning) {
            ::kill(pid_t(process->processId()), SIGCONT);
            process->kill();
            process->waitForFinished(10000);
        }
        delete process;
    }
    m_processes.clear();
    for (const qint64 pid : qAsConst(m_detached))
        ::kill(pid_t(pid), SIGKILL);
    m_detached.clear();
    qApp->setProperty("upgradePath", QVariant());
    qApp->setProperty("upgrade", QVariant());
    qApp->setStyleSheet(QString());
}

void tst_StartUp::secondCopyRaisesTheFirst_data()
{
    QTest::addColumn<QString>("variant");
    QTest::newRow("its window shown") << QString();
    // As in professional mode, where the start window stands for the hidden main window.
    QTest::newRow("its window hidden, another one shown") << QStringLiteral("hidden");
}

void tst_StartUp::secondCopyRaisesTheFirst()
{
    QFETCH(QString, variant);
    const QString id = QStringLiteral("raise-%1").arg(QCoreApplication::applicationPid());
    QProcess *first = startInstance(id, variant);
    QVERIFY(waitForLine(first, "ready"));

    QProcess *second = startInstance(id);
    QVERIFY(second->waitForFinished(untilTheLimit()));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(second->readAllStandardOutput().contains("delivered"));

    QByteArray line;
    QVERIFY(waitForLine(first, "message", &line));
    QCOMPARE(line, QByteArray("message raise_window_noop minimized=0"));
    QCOMPARE(first->state(), QProcess::Running);
}

void tst_StartUp::hungCopyIsEnded()
{
    const QString id = QStringLiteral("hung-%1").arg(QCoreApplication::applicationPid());
    QProcess *first = startInstance(id);
    QVERIFY(waitForLine(first, "ready"));
    ::kill(pid_t(first->processId()), SIGSTOP);

    // Ended only once the user says so.
    QProcess *second = startInstance(id, QStringLiteral("end"));
    QVERIFY(waitForLine(second, "asked"));
    QByteArray line;
    QVERIFY(waitForLine(second, "ended", &line));
    QCOMPARE(line, QByteArray("ended 1, took over 1"));
    QVERIFY(waitForLine(second, "ready"));
    QTRY_COMPARE_WITH_TIMEOUT(first->state(), QProcess::NotRunning, 20000);
    QCOMPARE(first->exitStatus(), QProcess::CrashExit);

    // The new copy is the running one now.
    QProcess *third = startInstance(id);
    QVERIFY(third->waitForFinished(untilTheLimit()));
    QCOMPARE(third->exitCode(), 0);
    QVERIFY(waitForLine(second, "message"));
}

void tst_StartUp::busyCopyIsNotEnded_data()
{
    QTest::addColumn<QString>("answer"); // how the second start answers its question
    QTest::newRow("No") << QStringLiteral("keep");
    // The question stands while the running copy comes back and answers again.
    QTest::newRow("Yes once the copy answers again") << QStringLiteral("late");
}

void tst_StartUp::busyCopyIsNotEnded()
{
    // A copy whose GUI thread is held for longer than a second start waits answers late: the second
    // start asks, and ends by itself and leaves the running copy as it is on "No", or when the copy
    // answers by the time of the user's "Yes".
    QFETCH(QString, answer);
    const QString id = QStringLiteral("busy-%1-%2").arg(QCoreApplication::applicationPid()).arg(answer);
    QProcess *first = startInstance(id, QStringLiteral("busy"));
    QVERIFY(waitForLine(first, "ready"));

    QProcess *second = startInstance(id, answer);
    QVERIFY(waitForLine(second, "asked"));
    if (answer == QLatin1String("late")) {
        first->write("go\n");
        QVERIFY(waitForLine(first, "awake"));
        QVERIFY(answers(id, untilTheLimit()));
        second->write("yes\n");
    }
    QVERIFY(waitForLine(second, "left running"));
    // It may have ended already while its line was awaited.
    QVERIFY(second->state() == QProcess::NotRunning || second->waitForFinished(untilTheLimit()));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
    if (answer != QLatin1String("late")) {
        first->write("go\n");
        QVERIFY(waitForLine(first, "awake"));
    }
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(answers(id, untilTheLimit()));
    QCOMPARE(first->state(), QProcess::Running);
}

void tst_StartUp::releasedLockLetsANewCopyRun()
{
    const QString id = QStringLiteral("release-%1").arg(QCoreApplication::applicationPid());
    QProcess *first = startInstance(id);
    QVERIFY(waitForLine(first, "ready"));
    QVERIFY(QFile::exists(QtSingleApplication::lockFilePath(id)));
    // As before a restart: the running copy gives up its lock and goes on until it ends.
    first->write("release\n");
    QVERIFY(waitForLine(first, "released"));
    QVERIFY(!QFile::exists(QtSingleApplication::lockFilePath(id)));
    QProcess *next = startInstance(id);
    QVERIFY(waitForLine(next, "ready"));
    QCOMPARE(first->state(), QProcess::Running);

    // A copy that died holds nothing either.
    next->kill();
    QVERIFY(next->waitForFinished(10000));
    QProcess *after = startInstance(id);
    QVERIFY(waitForLine(after, "ready"));
}

void tst_StartUp::otherInstancesInAProcTree()
{
    QTemporaryDir proc;
    const QString program = proc.filePath(QStringLiteral("VeltraQorinV2"));
    const QString otherCase = proc.filePath(QStringLiteral("veltraqorinv2"));
    for (const QString &path : {program, otherCase}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const auto addProcess = [&proc](int pid, const QString &exe) {
        QVERIFY(QDir(proc.path()).mkdir(QString::number(pid)));
        QVERIFY(QFile::link(exe, proc.filePath(QStringLiteral("%1/exe").arg(pid))));
    };
    addProcess(100, program);
    addProcess(200, otherCase);  // differs in letter case only
    addProcess(300, program);    // ourselves
    addProcess(400, proc.filePath(QStringLiteral("gone")));
    QVERIFY(QDir(proc.path()).mkdir(QStringLiteral("self")));  // not a process number
    const QList<qint64> found = findOtherInstances(proc.path(), program, ::getuid(), 300);
    QCOMPARE(found, QList<qint64>({100}));
    QVERIFY(findOtherInstances(proc.path(), program, ::getuid() + 1, 300).isEmpty());
}

void tst_StartUp::restartDetached()
{
    QTemporaryDir dir;
    const QString reportFile = dir.filePath(QStringLiteral("report.txt"));
    // The restart passes no arguments; the helper needs its file, so a wrapper would hide that:
    // start the helper the way the restart does, with the working directory of the first start.
    QVERIFY(QProcess::startDetached(QStringLiteral(SHELL_HELPER), {QStringLiteral("report"), reportFile}, dir.path()));
    QVERIFY(QTest::qWaitFor([&reportFile] { return QFileInfo(reportFile).size() > 0; }, untilTheLimit()));
    QFile report(reportFile);
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    QVERIFY2(text.contains("cwd=" + QFile::encodeName(QDir(dir.path()).canonicalPath())), text.constData());
    QVERIFY(text.contains("args=0"));
    // And the restart itself: a program that cannot start is reported, not retried.
    QVERIFY(!::restartDetached(dir.filePath(QStringLiteral("missing-program")), dir.path()));
}

void tst_StartUp::crashLeavesOneDump_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("abort") << "abort";
    QTest::newRow("segmentation fault") << "segv";
}

void tst_StartUp::crashLeavesOneDump()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString dumps = dir.filePath(QStringLiteral("dump"));
    const QString marker = dir.filePath(QStringLiteral("crash-pending"));
    QProcess crashing;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The address sanitizer would take the segmentation fault first.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("handle_segv=0:handle_abort=0:detect_leaks=0"));
    crashing.setProcessEnvironment(env);
    crashing.start(QStringLiteral(SHELL_HELPER), {QStringLiteral("crash"), dumps, marker, how});
    QVERIFY(crashing.waitForFinished(untilTheLimit()));
    QCOMPARE(crashing.exitStatus(), QProcess::CrashExit);

    const QStringList files = QDir(dumps).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^assit_\\d{17}_0badc0de\\.dmp$")).match(files.first()).hasMatch(),
             qPrintable(files.first()));
    // The stamp is local time to the millisecond, close to now.
    const QDateTime stamp = QDateTime::fromString(files.first().mid(6, 17), QStringLiteral("yyyyMMddhhmmsszzz"));
    QVERIFY(stamp.isValid());
    QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 600);

    QFile dump(QDir(dumps).filePath(files.first()));
    QVERIFY(dump.open(QIODevice::ReadOnly));
    const QByteArray text = dump.readAll();
    QVERIFY(text.contains(how == QLatin1String("abort") ? "signal: 6 SIGABRT" : "signal: 11 SIGSEGV"));
    QVERIFY(text.contains("backtrace:\n"));
    QVERIFY(text.count('\n') > 6);

    // The next start hears of it once.
    QCOMPARE(CrashHandler::takePendingReport(marker), dump.fileName());
    QCOMPARE(CrashHandler::takePendingReport(marker), QString());
}

void tst_StartUp::dumpName()
{
    const QDateTime time(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
    QCOMPARE(CrashHandler::dumpFileName(time, QStringLiteral("4fd216eb")), QStringLiteral("assit_20260304050607089_4fd216eb.dmp"));
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    // A dump folder that cannot be made leaves the handler out.
    QVERIFY(!CrashHandler::install(dir.filePath(QStringLiteral("file/dump")), QStringLiteral("0"), dir.filePath("m")));
}

// The start's heap reserve, in a process of its own (it changes the allocator's settings): the
// window's backing store comes from the reserve, marked for large pages; once the usual settings
// are back, the reserve is returned, the heap is no longer marked, and the allocator still raises
// its threshold for large blocks as they are freed (fixed, every large block of the program's work
// would be mapped and faulted in afresh).
void tst_StartUp::startUpHeapIsGivenBack_data()
{
    // The system's huge-page setting, as its file reads (empty: this machine's own).
    QTest::addColumn<QByteArray>("setting");
    QTest::newRow("this system") << QByteArray();
    QTest::newRow("madvise") << QByteArray("always [madvise] never\n");
    // Large pages without a mark: the range is neither marked nor barred from them afterwards.
    QTest::newRow("always") << QByteArray("[always] madvise never\n");
    QTest::newRow("never") << QByteArray("always madvise [never]\n");
}

void tst_StartUp::startUpHeapIsGivenBack()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    QSKIP("the sanitizers' allocator stands in for glibc's");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    QSKIP("the sanitizers' allocator stands in for glibc's");
#endif
#endif
    QFETCH(QByteArray, setting);
    const QString systemSetting = QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled");
    QStringList arguments{QStringLiteral("heap")};
    QTemporaryDir dir;
    if (!setting.isEmpty()) {
        QFile file(dir.filePath(QStringLiteral("enabled")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(setting) == setting.size());
        arguments << file.fileName();
    } else {
        QFile file(systemSetting);
        if (file.open(QIODevice::ReadOnly))
            setting = file.readAll();
    }
    QProcess helper;
    helper.start(QStringLiteral(SHELL_HELPER), arguments);
    QVERIFY(helper.waitForFinished(untilTheLimit()));
    QCOMPARE(helper.exitCode(), 0);
    QMap<QString, QString> facts;
    QString reserveFlags;
    QString flagsAfter;
    for (const QByteArray &read : helper.readAllStandardOutput().split('\n')) {
        const QString line = QString::fromLatin1(read);
        if (line.startsWith(QLatin1String("reserve flags ")))
            reserveFlags = line.mid(14);
        else if (line.startsWith(QLatin1String("flags after ")))
            flagsAfter = line.mid(12);
        else if (const int space = line.lastIndexOf(QLatin1Char(' ')); space > 0)
            facts.insert(line.left(space), line.mid(space + 1));
    }
    QVERIFY2(facts.value(QStringLiteral("grown")).toInt() >= 31, qPrintable(facts.value(QStringLiteral("grown"))));
    QCOMPARE(facts.value(QStringLiteral("store in heap")), QStringLiteral("1"));
    QCOMPARE(facts.value(QStringLiteral("kept after")), QStringLiteral("0"));
    QCOMPARE(facts.value(QStringLiteral("large block in heap once freed")), QStringLiteral("1"));
    // As the allocator's own adjustment does once such a block has been freed, a block of that size
    // wanted again comes from the heap, not from fresh pages of its own each time.
    QCOMPARE(facts.value(QStringLiteral("store again in heap")), QStringLiteral("1"));
    QVERIFY2(!flagsAfter.contains(QLatin1String(" hg")), qPrintable(flagsAfter));
    const bool marks = setting.contains("[madvise]");
    if (!marks) {
        QVERIFY2(!flagsAfter.contains(QLatin1String(" nh")), qPrintable(flagsAfter));
        QVERIFY2(!reserveFlags.contains(QLatin1String(" hg")), qPrintable(reserveFlags));
    }
    if (!QFileInfo::exists(systemSetting))
        QSKIP("this kernel has no transparent huge pages");
    if (marks)
        QVERIFY2(reserveFlags.contains(QLatin1String(" hg")), qPrintable(reserveFlags));
}

void tst_StartUp::styleSheetParsedAhead_data()
{
    // The application's sheet when parsed ahead, and the one set after that (null: none set).
    QTest::addColumn<QString>("ahead");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QColor>("text");
    const QString red = QStringLiteral("QLabel#aheadProbe { color: #c01020; }");
    const QString blue = QStringLiteral("QLabel#aheadProbe { color: #1020c0; }");
    QTest::newRow("the sheet parsed ahead") << red << QString() << QColor(0xc0, 0x10, 0x20);
    QTest::newRow("another sheet set after it") << red << blue << QColor(0x10, 0x20, 0xc0);
    QTest::newRow("the sheet taken away after it") << red << QStringLiteral("") << QColor();
    QTest::newRow("no sheet") << QString() << QString() << QColor();
}

void tst_StartUp::styleSheetParsedAhead()
{
    QFETCH(QString, ahead);
    QFETCH(QString, after);
    QFETCH(QColor, text);
    qApp->setStyleSheet(ahead);
    parseStyleSheetAhead();
    if (!after.isNull())
        qApp->setStyleSheet(after);
    QLabel label;
    label.setObjectName(QStringLiteral("aheadProbe"));
    label.ensurePolished();
    // Without a rule for it the label keeps the application's own text colour.
    const QColor expected = text.isValid() ? text : QApplication::palette(&label).color(QPalette::WindowText);
    QCOMPARE(label.palette().color(QPalette::WindowText), expected);
}

void tst_StartUp::upgradeProgramRuns()
{
    QTemporaryDir dir;
    const QString reportFile = dir.filePath(QStringLiteral("report with space.txt"));
    // A command line with a quoted argument: split into program and arguments, no shell involved.
    qApp->setProperty("upgradePath", QStringLiteral("\"%1\" report \"%2\" --silent").arg(QStringLiteral(SHELL_HELPER), reportFile));
    int quits = 0;
    QVERIFY(runExternalUpgrade([&quits] { ++quits; }));
    QCOMPARE(quits, 1);
    QFile report(reportFile);
    QVERIFY(report.open(QIODevice::ReadOnly));
    QVERIFY(report.readAll().contains("args=1"));
}

void tst_StartUp::upgradeProgramRefused_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("named");
    QTest::newRow("missing program") << "/nonexistent/LumoraUpdater --update" << "LumoraUpdater";
    QTest::newRow("relative name") << "maintenancetool --script=x" << "maintenancetool";
    QTest::newRow("shell syntax is no program") << "/bin/true; rm -rf /tmp/x" << "true;";
}

void tst_StartUp::upgradeProgramRefused()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, named);
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
    m_opened.clear();
    qApp->setProperty("upgradePath", commandLine);
    QString shown;
    QTimer::singleShot(0, this, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box) {
            shown = box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        }
    });
    int quits = 0;
    QVERIFY(!runExternalUpgrade([&quits] { ++quits; }));
    QCOMPARE(quits, 1);  // the program still ends, after the message
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(shown, QStringLiteral("Error|Failed to start %1, please run the program manually...").arg(named));
    QCOMPARE(m_opened, QList<QUrl>({QUrl::fromLocalFile(QCoreApplication::applicationDirPath())}));
}

void tst_StartUp::realProgramRunsOnce()
{
    // The program itself, in this test's private folders: a second start hands over and ends.
    QProcess first;
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QStringLiteral(PROGRAM), QStringList());
    QByteArray line;
    QVERIFY(waitForLine(&first, "[Info   ]", &line));
    QVERIFY(QTest::qWaitFor([] { return QFile::exists(QtSingleApplication::lockFilePath(QStringLiteral("Lumora3"))); },
                            untilTheLimit()));
    // The second copy gives a silent first copy 4 s before it asks whether to end it as hung: it
    // starts once the first copy is up and answers, however long its start took on this machine.
    QVERIFY(answers(QStringLiteral("Lumora3"), untilTheLimit()));

    QProcess second;
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(PROGRAM), QStringList());
    // Its own start may take as long on a loaded machine.
    const bool ended = second.waitForFinished(untilTheLimit());
    const QByteArray said = second.readAll();
    QVERIFY2(ended, said.right(2000).constData());
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(said.contains("this is already running"), "the second copy did not find the first");
    QCOMPARE(first.state(), QProcess::Running);
    first.terminate();
    QVERIFY(first.waitForFinished(untilTheLimit()));
}

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool running(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0;
}

} // namespace

void tst_StartUp::restartReleasesTheDevices()
{
    // The program (run by the helper, which restarts as itself) on the demo wall, whose bus card's
    // simulated device answers on a loopback address of this test's own: one free now, not one that
    // a run of this test in another build tree may hold meanwhile.
    QTemporaryDir logs;
    QVERIFY(logs.isValid());
    QString address;
    {
        SimBusDevice probe{QUuid()};
        QString problem;
        QVERIFY2(probe.start(QStringLiteral("random"), &problem), qPrintable(problem));
        address = probe.address();
    }
    QJsonObject wall = SimWall::demoDescription();
    QJsonArray cards = wall.value(QStringLiteral("senderCards")).toArray();
    for (int i = 0; i < cards.size(); ++i) {
        QJsonObject card = cards.at(i).toObject();
        if (card.contains(QStringLiteral("busAddress")))
            card.insert(QStringLiteral("busAddress"), address);
        cards.replace(i, card);
    }
    wall.insert(QStringLiteral("senderCards"), cards);
    const QString description = logs.filePath(QStringLiteral("wall.json"));
    {
        QFile file(description);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(wall).toJson());
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SIMWALL_DESCRIPTION"), description);
    environment.insert(QStringLiteral("SHELL_HELPER_LOGS"), logs.path());
    // The copy tells of its bus card once, whether its device answers or could not start: a copy
    // that tells why it has none fails the test at once.
    const QByteArray told = "bus card DemoController_C";
    const QByteArray answered = told + " is answered by its simulated device on " + address.toLatin1();
    const auto logOf = [&logs](qint64 pid) { return readAll(logs.filePath(QStringLiteral("copy-%1.log").arg(pid))); };
    // What the copy told of its bus card, which a whole log would push past what a failure shows.
    const auto toldOf = [&](qint64 pid) {
        QByteArrayList lines;
        for (const QByteArray &line : logOf(pid).split('\n')) {
            if (line.contains(told))
                lines.append(line);
        }
        return lines.join('\n');
    };

    auto *first = new QProcess(this);
    m_processes << first;
    first->setProcessEnvironment(environment);
    first->start(QStringLiteral(SHELL_HELPER), {QStringLiteral("program")});
    QVERIFY(first->waitForStarted(untilTheLimit()));
    const qint64 firstPid = first->processId();
    QVERIFY(QTest::qWaitFor([&] { return logOf(firstPid).contains(told); }, untilTheLimit()));
    QVERIFY2(logOf(firstPid).contains(answered), toldOf(firstPid).constData());
    QVERIFY(answers(QStringLiteral("Lumora3"), untilTheLimit()));

    // Restarted as the language menu does: the old copy ends once the new one answers.
    first->write("restart\n");
    QVERIFY(first->waitForFinished(untilTheLimit()));
    QCOMPARE(first->exitStatus(), QProcess::NormalExit);
    const QStringList copies = QDir(logs.path()).entryList({QStringLiteral("copy-*.log")});
    QCOMPARE(copies.size(), 2);
    qint64 newPid = 0;
    for (const QString &copy : copies) {
        const qint64 pid = copy.mid(5, copy.size() - 9).toLongLong();
        if (pid != firstPid)
            newPid = pid;
    }
    QVERIFY(newPid > 0);
    m_detached << newPid;
    QVERIFY(running(newPid));
    QVERIFY(answers(QStringLiteral("Lumora3"), untilTheLimit()));
    // The new copy's bus card has its simulated device, which the old copy let go of first.
    QVERIFY(QTest::qWaitFor([&] { return logOf(newPid).contains(told); }, untilTheLimit()));
    QVERIFY2(logOf(newPid).contains(answered), toldOf(newPid).constData());

    ::kill(pid_t(newPid), SIGTERM);
    QVERIFY(QTest::qWaitFor([newPid] { return !running(newPid); }, untilTheLimit()));
}

void tst_StartUp::restartSignBeforeTheWindowHides()
{
    // Nothing of the program is off screen meanwhile: the sign is up before the window hides, and
    // start-up keeps it until the new copy answers.
    const auto signShown = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
            return window->isVisible() && qobject_cast<const ProgressMessageWnd *>(window);
        });
    };
    Core::Internal::MainWindow::Parts parts = Core::Internal::MainWindow::Parts::program();
    parts.createPage = [](const QByteArray &, QWidget *) -> AbstractWidget * { return nullptr; };
    int quits = 0;
    parts.quit = [&quits] { ++quits; };
    Core::Internal::MainWindow window(parts);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bool signAtHide = false;
    WatchHide watch(&window, [&] { signAtHide = signShown(); });

    window.requestRestart();
    QTRY_VERIFY(window.isHidden());
    QVERIFY(signAtHide);
    QCOMPARE(quits, 1);
    std::unique_ptr<QWidget> sign = window.takeRestartSign();
    QVERIFY(sign && sign->isVisible());
    qApp->setProperty("restart", QVariant());
}

void tst_StartUp::noUpgradeWithoutProperty()
{
    int quits = 0;
    QVERIFY(!runExternalUpgrade([&quits] { ++quits; }));
    QCOMPARE(quits, 0);
    // The hand-over does nothing unless the library set "upgrade".
    QWidget window;
    window.show();
    qApp->setProperty("upgradePath", QStringLiteral("/nonexistent/x"));
    handOverToUpgrade(&window);
    QVERIFY(window.isVisible());
    QCOMPARE(Skyload::preQuitCount(), 0);

    // With it, the window goes and the library is told before the upgrade program starts.
    qApp->setProperty("upgrade", true);
    qApp->setProperty("upgradePath", QVariant());
    handOverToUpgrade(&window);
    QVERIFY(!window.isVisible());
    QCOMPARE(Skyload::preQuitCount(), 1);
}

namespace {

// Notes the paints of the widget it watches and the events posted to itself, in order.
class OrderLog : public QObject
{
public:
    QStringList entries;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !entries.contains(QLatin1String("paint")))
            entries << QStringLiteral("paint");
        return QObject::eventFilter(watched, event);
    }

    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        entries << QStringLiteral("posted");
        return true;
    }
};

// Ends the event loop at the first paint of the widget it watches.
class QuitOnPaint : public QObject
{
public:
    bool painted = false;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            QCoreApplication::quit();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void tst_StartUp::workAfterShowWaitsForThePaint()
{
    // The window paints before the rest of start-up runs, and it answers meanwhile: an event
    // posted right after the show is handled first.
    QWidget window;
    window.resize(200, 100);
    OrderLog log;
    window.installEventFilter(&log);
    showThen(&window, [&log] { log.entries << QStringLiteral("work"); });
    QCoreApplication::postEvent(&log, new QEvent(QEvent::User));
    QTRY_VERIFY(log.entries.contains(QLatin1String("work")));
    const int work = log.entries.indexOf(QStringLiteral("work"));
    QVERIFY2(log.entries.indexOf(QStringLiteral("paint")) >= 0 && log.entries.indexOf(QStringLiteral("paint")) < work,
             qPrintable(log.entries.join(QLatin1Char(','))));
    QVERIFY2(log.entries.indexOf(QStringLiteral("posted")) >= 0 && log.entries.indexOf(QStringLiteral("posted")) < work,
             qPrintable(log.entries.join(QLatin1Char(','))));
}

void tst_StartUp::workAfterShowNotOnceTheLoopEnded()
{
    // A restart asked, or the window closed, before the rest of start-up is due: the event loop ends,
    // and the old copy's wait for the new one handles events with the window still there. The rest of
    // start-up (the update check, the crash report) is not done by a copy on its way out.
    QWidget window;
    window.resize(200, 100);
    bool ran = false;
    showThen(&window, [&ran] { ran = true; });
    QuitOnPaint quitter;
    window.installEventFilter(&quitter);
    QCoreApplication::exec();
    QVERIFY(quitter.painted);
    // Due after the delayed work would have been: once it has run, the work had its turn.
    bool later = false;
    QTimer::singleShot(kAfterShowMs, &window, [&later] { later = true; });
    QTRY_VERIFY(later);
    QVERIFY(!ran);
}

void tst_StartUp::busySignUntilDone()
{
    // The restart's wait for the new copy: a sign is up for as long as it waits, and goes after.
    const auto signShown = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
            return window->isVisible() && qobject_cast<const ProgressMessageWnd *>(window);
        });
    };
    int asked = 0;
    bool shownWhileWaiting = true;
    QVERIFY(showBusyUntil(
        QStringLiteral("Restarting..."),
        [&] {
            shownWhileWaiting = shownWhileWaiting && signShown();
            return ++asked == 3;
        },
        60000));
    QCOMPARE(asked, 3);
    QVERIFY(shownWhileWaiting);
    QVERIFY(!signShown());

    // Between its checks it waits for events, it does not spin: at most one check each 25 ms.
    asked = 0;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!showBusyUntil(QStringLiteral("Restarting..."), [&asked] { return ++asked < 0; }, 500));
    QVERIFY2(asked <= clock.elapsed() / 25 + 1, qPrintable(QString::number(asked)));

    // A new copy that ends before it answers takes the sign down with it, long before the limit.
    QTemporaryDir folder;
    qint64 copy = 0;
    QVERIFY(::restartDetached(QStringLiteral("/bin/false"), folder.path(), &copy));
    QVERIFY(copy > 0);
    asked = 0;
    QVERIFY(!showRestartSignUntilUp(
        copy, QStringLiteral("/bin/false"), [&asked] { return ++asked < 0; }, 24 * 3600 * 1000));
    QVERIFY(asked > 0);
    QVERIFY(!signShown());

    // Nor does a copy that has ended but is not reaped yet (here this test is its parent), or a
    // process id the copy no longer holds (taken by another program): each is asked once.
    QVERIFY(::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0);
    qint64 ended = 0;
    QVERIFY(::restartDetached(QStringLiteral("/bin/true"), folder.path(), &ended));
    siginfo_t exited{};
    QVERIFY(::waitid(P_PID, id_t(ended), &exited, WEXITED | WNOWAIT) == 0);
    const struct {
        qint64 pid;
        QString program;
    } gone[] = {{ended, QStringLiteral("/bin/true")}, {qint64(::getpid()), QStringLiteral("/bin/true")}};
    for (const auto &copyGone : gone) {
        asked = 0;
        QVERIFY(!showRestartSignUntilUp(copyGone.pid, copyGone.program, [&asked] { return ++asked < 0; }, 2000));
        QCOMPARE(asked, 1);
    }
    ::waitpid(pid_t(ended), nullptr, 0);
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

QTEST_MAIN(tst_StartUp)
#include "tst_startup.moc"
