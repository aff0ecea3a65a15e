/*
 * Checks that changes made on the default wall outlive the process that made them. The executable
 * plays two roles, chosen by an environment variable: without it main() runs the Qt test, and with
 * it main() runs one DAPI session and prints what it saw. The test starts itself twice as a child
 * with the same data directory, first writing and then only reading, and searches the printed
 * lines for the expected values.
 */
#include "DAPI.h"
#include "SimWall.h"
#include "VDLAbstractSCItem.h"
#include "VDLSCItemManager.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cstdio>

namespace {

// Its presence selects the child role and its value the mode: "write" changes name and brightness,
// while other values only read.
const char *const kChildMode = "DEFAULTWALL_CHILD";

// A program's session on the default wall, as the main program goes through it: detection, connect,
// a write, disconnect and shut-down. Prints what it saw on its standard output.
int runChild(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    using VDL::SCItem::VDLSCItemManager;
    VDLSCItemManager *manager = VDLSCItemManager::getInstance();
    QTextStream out(stdout);
    // One loop serves all three waits and is entered again after each request. It relies on the
    // signals arriving while it runs, since quit() has no effect on a loop that has not started.
    QEventLoop loop;
    QObject::connect(manager, &VDLSCItemManager::sig_DetectComplit, &loop, &QEventLoop::quit);
    QObject::connect(manager, &VDLSCItemManager::sig_ConnectItem, &loop, &QEventLoop::quit);
    QObject::connect(manager, &VDLSCItemManager::sig_DisConnectItem, &loop, &QEventLoop::quit);

    DAPI::StartDetectServer(1000, 30000, 2);
    loop.exec();
    const QList<VDL::SCItem::VDLAbstractSCItem *> cards = DAPI::GetAllItemList();
    out << "cards " << cards.size() << '\n';
    for (VDL::SCItem::VDLAbstractSCItem *card : cards)
        out << "card " << card->senderCardClass() << ' ' << card->hostName() << ' ' << card->deviceName() << '\n';
    // The non-zero exit code makes runSession() return an empty text, so the parent's checks fail.
    if (cards.isEmpty())
        return 1;

    DAPI::ConnectItemByInternalUuid(cards.first()->internalUuid());
    loop.exec();
    DAPI::StopCurrentUsingItemDetectServer(false, 30000);
    if (qEnvironmentVariable(kChildMode) == QLatin1String("write")) {
        out << "write " << DAPI::WriteDeviceName(QStringLiteral("Renamed_A"), true, 2000) << ' '
            << DAPI::WriteBrightness(33, true, 2000, false) << '\n';
    }
    // In the "read" session nothing was written, so this read has to bring the brightness from the
    // card before the getter is printed.
    DAPI::ReadBrightness(true, 2000);
    out << "brightness " << DAPI::GetBrightness() << '\n';
    DAPI::StartCurrentUsingItemDetectServer(false, 30000);
    DAPI::DisconnectItemByInternalUuid(cards.first()->internalUuid());
    loop.exec();
    DAPI::QuitDetectCoolingTime(cards.first()->internalUuid());

    DAPI::ReadyExit();
    // Polls for at most 150 rounds of 20 ms, about 3 seconds, with events still processed. On
    // running out it prints "exit 0", which the parent's check for "exit 1" rejects.
    for (int round = 0; round < 150 && DAPI::CanExit() == 0; ++round)
        QTest::qWait(20);
    out << "exit " << DAPI::CanExit() << '\n';
    return 0;
}

} // namespace

// The program's default wall: the demo wall, whose changes a second start sees.
class tst_DefaultWall : public QObject
{
    Q_OBJECT

private slots:
    void secondStartSeesWhatTheFirstWrote();

private:
    QString runSession(const QString &mode, const QString &dataHome);
};

QString tst_DefaultWall::runSession(const QString &mode, const QString &dataHome)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildMode), mode);
    // Moves the child's data location into the given directory, so both sessions share one state
    // and the user's own data stays out of it.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    // An inherited description must not reach the child, which is meant to run on the default
    // wall.
    environment.remove(QString::fromLatin1(SimWall::kDescriptionVariable));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
        qWarning() << child.readAllStandardError();
        return {};
    }
    return QString::fromLocal8Bit(child.readAllStandardOutput());
}

void tst_DefaultWall::secondStartSeesWhatTheFirstWrote()
{
    QTemporaryDir dataHome;
    const QString first = runSession(QStringLiteral("write"), dataHome.path());
    // The newline in the pattern keeps "cards 3" from matching a longer number such as "cards 30".
    QVERIFY2(first.contains(QStringLiteral("cards 3\n")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("card 2 192.0.2.10:5200 DemoSender_A\n")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("card 16 192.0.2.16:4502 DemoController_C\n")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("write 1 1\n")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("brightness 33\n")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("exit 1\n")), qPrintable(first));
    // Parent and child are the same executable and so share the application name, which lets the
    // parent work out the child's path.
    const QString state = dataHome.filePath(QStringLiteral("%1/simwall/state.json").arg(QCoreApplication::applicationName()));
    QVERIFY2(QFileInfo::exists(state), qPrintable(state));

    const QString second = runSession(QStringLiteral("read"), dataHome.path());
    QVERIFY2(second.contains(QStringLiteral("card 2 192.0.2.10:5200 Renamed_A\n")), qPrintable(second));
    QVERIFY2(second.contains(QStringLiteral("brightness 33\n")), qPrintable(second));
}

int main(int argc, char **argv)
{
    // Decided before an application object exists, because runChild() creates its own and a
    // process may hold only one.
    if (qEnvironmentVariableIsSet(kChildMode))
        return runChild(argc, argv);
    QCoreApplication application(argc, argv);
    tst_DefaultWall test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_defaultwall.moc"
