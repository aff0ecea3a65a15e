// The program end to end against the simulated bus device's runner and the local update service,
// processes of their own: the check enables the rows of the programs the device registers, the
// download fills their bars with checked package files, a row's "Upgrade" sends nothing, and "Ok"
// gives every program of the device its package and tells the user so.
#include "HobrelTesting.h"

#include "MessageBoxAnswerer.h"
#include "UpgradeManagerDlg.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace HobrelTesting;

namespace {

// A helper process that prints "READY <where>" once it serves, and ends when its standard input
// closes: the runner on a random loopback address, or the update service on a free port.
class ReadyProcess
{
public:
    bool start(const QString &program, const QStringList &arguments, QString *failure)
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(program, arguments);
        if (!m_process.waitForStarted(30000)) {
            *failure = program + QStringLiteral(" did not start: ") + m_process.errorString();
            return false;
        }
        QByteArray line;
        while (!line.endsWith('\n') && m_process.waitForReadyRead(30000))
            line += m_process.readLine();
        if (!line.startsWith("READY ")) {
            *failure = program + QStringLiteral(": ") + QString::fromLocal8Bit(line + m_process.readAllStandardError());
            return false;
        }
        m_ready = QString::fromLatin1(line.mid(6).trimmed());
        return true;
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000))
            m_process.kill();
    }
    ~ReadyProcess()
    {
        stop();
        m_process.waitForFinished(30000);
    }
    // What the READY line named.
    QString ready() const { return m_ready; }

private:
    QProcess m_process;
    QString m_ready;
};

QStringList logNames(const QString &path)
{
    QFile file(path);
    QStringList names;
    if (!file.open(QIODevice::ReadOnly))
        return names;
    while (!file.atEnd()) {
        const QJsonObject entry = QJsonDocument::fromJson(file.readLine()).object();
        names << entry.value(QStringLiteral("name")).toString();
    }
    return names;
}

} // namespace

class tst_HobrelRunner : public QObject
{
    Q_OBJECT

private slots:
    void checkDownloadAndSend();
    void refusedTestAddress();
};

void tst_HobrelRunner::checkDownloadAndSend()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString state = dir.filePath(QStringLiteral("state.json"));
    const QString requestLog = dir.filePath(QStringLiteral("requests.jsonl"));
    const QString wall = dir.filePath(QStringLiteral("wall.json"));
    QCOMPARE(QProcess::execute(QStringLiteral(TEST_PYTHON3), {QStringLiteral(HOBREL_SCRIPTS "/hobrel-demo-wall.py"), wall}), 0);
    ReadyProcess runner;
    QString failure;
    QVERIFY2(runner.start(QStringLiteral(SIMBUSDEVICE_PATH),
                          {QStringLiteral("random"), QStringLiteral("--wall"), wall, QStringLiteral("--state"), state,
                           QStringLiteral("--log"), requestLog},
                          &failure),
             qPrintable(failure));
    // The update service offers one package to every program, each under an address of its key.
    const QByteArray offered = "VER:D2.0\n" + content(150000, 3);
    const QString offeredFile = dir.filePath(QStringLiteral("hobrel-package.bin"));
    writeFile(offeredFile, offered);
    ReadyProcess service;
    QVERIFY2(service.start(QStringLiteral(TEST_PYTHON3),
                           {QStringLiteral(HOBREL_SCRIPTS "/hobrel-update-service.py"), offeredFile}, &failure),
             qPrintable(failure));

    QFile::remove(UpgradeJsonHelper::packageFilePath());
    QFile::remove(UpgradeJsonHelper::keyConfigFilePath());
    QDir().mkpath(QFileInfo(UpgradeJsonHelper::keyConfigFilePath()).absolutePath());
    QVERIFY(QFile::copy(QStringLiteral(SIMBUS_KEY_CONFIG), UpgradeJsonHelper::keyConfigFilePath()));
    // A file already in the download folder counts as downloaded: start from none.
    const QString downloads = QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).value(0);
    QVERIFY(!downloads.isEmpty());
    QDir(downloads).removeRecursively();
    QVERIFY(QDir().mkpath(downloads));
    writeSettings(runner.ready(), QStringLiteral("127.0.0.1:") + service.ready());

    std::unique_ptr<UpgradeManagerDlg> window = Hobrel::createWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QList<QFrame *> rows;
    for (QFrame *frame : window->findChildren<QFrame *>()) {
        if (frame->findChild<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly))
            rows << frame;
    }
    QCOMPARE(rows.size(), 6);
    for (QFrame *row : rows)
        QVERIFY(!row->isEnabled());
    const auto rowChild = [](QFrame *row, const char *suffix) {
        return row->objectName().replace(QLatin1String("Frame"), QLatin1String(suffix));
    };

    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("CheckUpgradBtn")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(rows.cbegin(), rows.cend(), [](QFrame *row) { return row->isEnabled(); }), 15000);
    // The window says what it is and which device it tests; each row's program is named whole.
    QCOMPARE(window->windowTitle(), QStringLiteral("Bus test program: %1").arg(Hobrel::testAddress()));
    QStringList names;
    for (QFrame *row : rows) {
        const QLabel *name = row->findChild<QLabel *>(rowChild(row, "Name"));
        // The names arrive with the answers; the row's layout gives them their room in a later turn.
        QTRY_VERIFY2(name->fontMetrics().horizontalAdvance(name->text()) <= name->contentsRect().width(), qPrintable(name->text()));
        names << name->text();
    }
    names.sort();
    QCOMPARE(names, (QStringList{"AndroidFirmware", "FpgaDistributeCard", "FpgaReceiveCard", "FpgaSendCard", "Hdmi",
                                 "McuRceiveCard"}));

    // "DownLoad" fills every row's download bar and shows the file each program's package landed in,
    // whole and with the MD5 the service announced; the upgrade bars are not this program's.
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("DownLoadBtn")), Qt::LeftButton);
    QStringList expectedPaths;
    for (const auto &entry : window->packageList())
        expectedPaths << downloads + QLatin1Char('/') + QString::fromLatin1(entry.first) + QStringLiteral("-hobrel-package.bin");
    expectedPaths.sort();
    const auto shownPaths = [&] {
        QStringList paths;
        for (QFrame *row : rows)
            paths << row->findChild<QLabel *>(rowChild(row, "Desc"))->text();
        paths.sort();
        return paths;
    };
    QTRY_COMPARE_WITH_TIMEOUT(shownPaths(), expectedPaths, 30000);
    for (QFrame *row : rows) {
        const QProgressBar *bar = row->findChild<QProgressBar *>(rowChild(row, "ProgressBar"));
        QTRY_COMPARE(bar->maximum(), offered.size());
        QTRY_COMPARE(bar->value(), offered.size());
        for (const QProgressBar *other : row->findChildren<QProgressBar *>()) {
            if (other != bar)
                QCOMPARE(other->value(), 0);
        }
    }
    for (const auto &entry : window->packageList()) {
        QCOMPARE(entry.second.fileMd5, md5(offered));
        QFile landed(QString::fromUtf8(entry.second.filePath));
        QVERIFY2(landed.open(QIODevice::ReadOnly), entry.second.filePath.constData());
        QCOMPARE(md5(landed.readAll()), md5(offered));
    }

    // A row's button does nothing in this program.
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnDistributeCard")), Qt::LeftButton);
    QVERIFY(!logNames(requestLog).join(QLatin1Char(' ')).contains(QLatin1String("dataTransfer")));

    // "Ok" sends every downloaded package to the program it was made for, by priority, and says so.
    MessageBoxAnswerer answerer;
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    runner.stop();
    QCOMPARE(answerer.seen, QStringList{QStringLiteral("Packages sent|FpgaSendCard: sent\nHdmi: sent\nFpgaReceiveCard: "
                                                       "sent\nFpgaDistributeCard: sent\nMcuRceiveCard: sent\n"
                                                       "AndroidFirmware: sent")});
    // Each of the six programs took the package whole.
    QFile saved(state);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QStringList installed;
    const std::function<void(const QJsonValue &)> find = [&](const QJsonValue &value) {
        if (value.isArray()) {
            for (const QJsonValue &item : value.toArray())
                find(item);
        } else if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (it.key() == QLatin1String("installedMd5")) {
                    const QJsonObject programs = it.value().toObject();
                    for (auto program = programs.begin(); program != programs.end(); ++program) {
                        if (program.value().toString().toLatin1() == md5(offered))
                            installed << program.key();
                    }
                } else {
                    find(it.value());
                }
            }
        }
    };
    find(QJsonDocument::fromJson(saved.readAll()).object());
    installed.sort();
    QCOMPARE(installed, (QStringList{"AndroidFirmware", "FpgaDistributeCard", "FpgaReceiveCard", "FpgaSendCard", "Hdmi",
                                     "McuRceiveCard"}));
}

// A test address that is not one opens no window that would talk to another device: the user is told.
void tst_HobrelRunner::refusedTestAddress()
{
    writeSettings(QStringLiteral("192.168.1.300"));
    MessageBoxAnswerer answerer;
    const std::unique_ptr<UpgradeManagerDlg> window = Hobrel::createWindow();
    QVERIFY(!window);
    QCOMPARE(answerer.seen.size(), 1);
    QVERIFY2(answerer.seen.first().contains(QLatin1String("\"192.168.1.300\"")), qPrintable(answerer.seen.first()));
    QVERIFY2(answerer.seen.first().contains(QDir::toNativeSeparators(Hobrel::settingsFilePath())),
             qPrintable(answerer.seen.first()));
}

QTEST_MAIN(tst_HobrelRunner)
#include "tst_hobrelrunner.moc"
