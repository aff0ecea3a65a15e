// The program end to end against the simulated bus device's runner, a process of its own: the check
// enables the rows of the programs the device registers, a row's "Upgrade" sends nothing, and "Ok"
// gives the device new versions under the program names the transfer uses.
#include "HobrelTesting.h"

#include "UpgradeManagerDlg.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace HobrelTesting;

namespace {

// The runner on a random loopback address; it ends when its standard input closes.
class Runner
{
public:
    bool start(const QStringList &arguments, QString *failure)
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral(SIMBUSDEVICE_PATH), QStringList{QStringLiteral("random")} + arguments);
        if (!m_process.waitForStarted(30000)) {
            *failure = QStringLiteral("simbusdevice did not start: ") + m_process.errorString();
            return false;
        }
        QByteArray line;
        while (!line.endsWith('\n') && m_process.waitForReadyRead(30000))
            line += m_process.readLine();
        if (!line.startsWith("READY ")) {
            *failure = QStringLiteral("simbusdevice: ") + QString::fromLocal8Bit(line + m_process.readAllStandardError());
            return false;
        }
        m_address = QString::fromLatin1(line.mid(6).trimmed());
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
    ~Runner()
    {
        stop();
        m_process.waitForFinished(30000);
    }
    QString address() const { return m_address; }

private:
    QProcess m_process;
    QString m_address;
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
    void checkAndSend();
};

void tst_HobrelRunner::checkAndSend()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString state = dir.filePath(QStringLiteral("state.json"));
    const QString requestLog = dir.filePath(QStringLiteral("requests.jsonl"));
    Runner runner;
    QString failure;
    QVERIFY2(runner.start({QStringLiteral("--state"), state, QStringLiteral("--log"), requestLog}, &failure),
             qPrintable(failure));

    QFile::remove(UpgradeJsonHelper::packageFilePath());
    QFile::remove(UpgradeJsonHelper::keyConfigFilePath());
    QDir().mkpath(QFileInfo(UpgradeJsonHelper::keyConfigFilePath()).absolutePath());
    QVERIFY(QFile::copy(QStringLiteral(SIMBUS_KEY_CONFIG), UpgradeJsonHelper::keyConfigFilePath()));
    writeSettings(runner.address());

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

    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("CheckUpgradBtn")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(rows.cbegin(), rows.cend(), [](QFrame *row) { return row->isEnabled(); }), 15000);
    QStringList names;
    for (QFrame *row : rows)
        names << row->findChild<QLabel *>(row->objectName().replace(QLatin1String("Frame"), QLatin1String("Name")))->text();
    names.sort();
    QCOMPARE(names, (QStringList{"AndroidFirmware", "FpgaDistributeCard", "FpgaReceiveCard", "FpgaSendCard", "Hdmi",
                                 "McuRceiveCard"}));

    // Packages for the distribute card (type 4) and the receiving card's MCU (type 7), the others
    // without a file. Type 4 goes as "McuRceiveCard" and type 7 as "Hdmi".
    OtaPackageList packages = window->packageList();
    QCOMPARE(packages.size(), std::size_t(6));
    for (auto &entry : packages) {
        OtaPackageInfo &info = entry.second;
        if (info.type != 4 && info.type != 7)
            continue;
        const QByteArray bytes = info.type == 4 ? "VER:M7.7\n" + content(9000) : "VER:H8.8\n" + content(5000);
        const QString file = dir.filePath(QString::fromLatin1(info.otaKey) + QStringLiteral(".bin"));
        writeFile(file, bytes);
        info.filePath = file.toUtf8();
        info.fileMd5 = md5(bytes);
        info.fileSize = bytes.size();
    }
    writePackageList(packages);
    window->slot_UpdateUpgradeInfo();

    // A row's button does nothing in this program.
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnDistributeCard")), Qt::LeftButton);
    QVERIFY(!logNames(requestLog).join(QLatin1Char(' ')).contains(QLatin1String("dataTransfer")));

    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    runner.stop();

    QStringList transfers = logNames(requestLog).filter(QStringLiteral("dataTransfer"));
    transfers.removeDuplicates();
    QCOMPARE(transfers, (QStringList{"MCU_RECEIVE_CARD::IUpgradeWorker::dataTransfer",
                                     "FIRMWARE::IUpgradeWorker::dataTransfer"}));
    QFile saved(state);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    QVERIFY2(text.contains("M7.7") && text.contains("H8.8"), text.left(4000).constData());
}

QTEST_MAIN(tst_HobrelRunner)
#include "tst_hobrelrunner.moc"
