// Links only the update client and the bus library, as the bus test program does.
#include "UpgradeManager.h"
#include "UpgradeManagerDlg.h"
#include "testUpgradeManager.h"

#include "MessageBoxAnswerer.h"
#include "ZbusTestSupport.h"

#include <ZBusService.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <thread>

namespace {

// Object names of the row frames, in form order. Each must end in "Frame":
// rowsFollowThePackageList strips that word and adds "Name", "Desc" or "RadioBtn" to find the
// row's other widgets.
const char *const kFrames[] = {"SendCardFrame", "HDMIFrame", "ReceiveCardFrame", "DistributeCardFrame",
                               "ReceiveCardMCUFrame", "AndroidSystemFrame"};

// QVERIFY and QCOMPARE return only from this helper. A failed write marks the test as failed, yet
// the caller runs on with whatever is on disk.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray packageFile(const QList<QJsonObject> &packages)
{
    QJsonArray array;
    for (const QJsonObject &p : packages)
        array.append(p);
    return QJsonDocument(array).toJson();
}

// Size and MD5 are computed from the content, so a file written with the same bytes matches its
// announcement. Without content the size is 0 and the MD5 is that of no bytes, which will do where
// only the labels are checked.
QJsonObject package(const QString &key, const QString &program, const QString &path = QString(),
                    const QByteArray &content = QByteArray())
{
    return QJsonObject{{"otaKey", key},
                       {"programName", program},
                       {"filePath", path},
                       {"fileSize", content.size()},
                       {"fileMd5", QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex())}};
}

// The registration a device program sends, packed by python3-msgpack; empty when it is missing.
QByteArray registration(const QString &infoLiteral)
{
    // The literal is pasted into the Python source as it is, so it must be a valid Python
    // expression. The packed bytes travel as hex because they could not pass unchanged through a
    // text stream.
    QProcess python;
    python.start(QStringLiteral(TEST_PYTHON3),
                 {QStringLiteral("-c"),
                  QStringLiteral("import msgpack,sys; sys.stdout.write(msgpack.packb({'info': %1}).hex())").arg(infoLiteral)});
    // waitForFinished() is also false when the interpreter cannot start, and a failed import of
    // msgpack gives a non-zero exit code. Both end in an empty array, which registrationFromTheBus
    // turns into a skip.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return QByteArray();
    return QByteArray::fromHex(python.readAllStandardOutput());
}

// Run as a process of its own: a device's registration arrives on a bus thread after the
// application object, and the update manager with it, are gone (as at the test program's exit).
int lateRegistration(int argc, char *argv[])
{
    {
        // The inner scope matters: the application object is destroyed at its closing brace,
        // before the thread below starts.
        QCoreApplication app(argc, argv);
        UpgradeManager::instance();
    }
    UpgradeVersionEntity info;
    info.setOtaKey("late-key");
    info.setProgramName("Hdmi");
    // The thread holds a reference to info, so it has to be joined before this function returns.
    std::thread bus([&info] { testUpgradeManager().registerWorker(info); });
    bus.join();
    return 0;
}

} // namespace

// The upgrade dialog over the update client: rows found by the key configuration's program names,
// filled from the package file, registrations over the bus, and the replaceable row and Ok actions.
class tst_UpgradeDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void form();
    void rowsFollowThePackageList_data();
    void rowsFollowThePackageList();
    void noKeyConfiguration();
    void rowAction();
    void rowChecksWhatWasAnnounced_data();
    void rowChecksWhatWasAnnounced();
    void okAndCancel();
    void registrationFromTheBus();
    void registrationAfterTheApplication();

private:
    // Gives null for an unknown name. form() checks for that with every name in kFrames; the other
    // tests use the result directly.
    static QWidget *frame(UpgradeManagerDlg &dialog, const char *name)
    {
        return dialog.findChild<QWidget *>(QLatin1String(name));
    }
    // A missing label comes back as a marker text instead of a crash, so the failing comparison
    // names the widget that was not found.
    static QString label(UpgradeManagerDlg &dialog, const QString &name)
    {
        auto *l = dialog.findChild<QLabel *>(name);
        return l ? l->text() : QStringLiteral("<no %1>").arg(name);
    }
    QString m_downloads;
};

void tst_UpgradeDialog::initTestCase()
{
    // The folder is emptied once per run, so no file left by an earlier run can pass for a
    // package. rowAction depends on this for missing.bin, which it announces but never writes.
    m_downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QDir(m_downloads).removeRecursively();
    QDir().mkpath(m_downloads);
}

// Runs before each test function and each data row. This restores the configuration that
// noKeyConfiguration deletes and removes the package file, so a test that writes none starts with
// its rows disabled.
void tst_UpgradeDialog::init()
{
    // Key order: a1 .. a7, then "b-card" whose name "Card" lands on the sender-card row.
    write(UpgradeJsonHelper::keyConfigFilePath(), R"({"keyProgramNameMap": {
        "a1": "SendCard", "a2": "HDMI", "a3": "ReceiveCard", "a4": "DistributeCard", "a5": "ReceiveCardMCU",
        "a6": "AndroidSystem", "b-card": "Card"},
        "keyMap": {"dev-hdmi": "a2"}})");
    QFile::remove(UpgradeJsonHelper::packageFilePath());
}

void tst_UpgradeDialog::form()
{
    // The braces are needed: with parentheses this line would declare a function. The argument is
    // the bus address, empty where a test uses no bus.
    UpgradeManagerDlg dialog{QString()};
    QCOMPARE(dialog.objectName(), QStringLiteral("Form"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(dialog.size(), QSize(800, 360));
    QVERIFY(dialog.isWindow());
    for (const char *name : kFrames)
        QVERIFY2(frame(dialog, name) && !frame(dialog, name)->isEnabled(), name);
    // Each entry is "object name|button text". section() splits it, so "OKBtn|Ok" looks up OKBtn
    // and expects the text Ok.
    const QStringList buttons{"CheckUpgradBtn|CheckUpgrade", "DownLoadBtn|DownLoad", "CancelBtn|Cancel", "OKBtn|Ok"};
    for (const QString &entry : buttons) {
        auto *button = dialog.findChild<QPushButton *>(entry.section('|', 0, 0));
        QVERIFY2(button && button->text() == entry.section('|', 1), qPrintable(entry));
    }
    // The bars' names follow no common pattern, so they are spelled out instead of being built
    // from the row names.
    for (const char *bar : {"ReceiveCardMCUDescUpgradeProgressBar", "AndroidSystemDescUpgradeProgressBar",
                            "SendCardUpgradeProgressBar", "DistributeCardProgressBar"})
        QVERIFY2(dialog.findChild<QProgressBar *>(QLatin1String(bar)), bar);
    QCOMPARE(label(dialog, "ReceiveCardMCUName"), QStringLiteral("ReceiveCardMCU"));
}

void tst_UpgradeDialog::rowsFollowThePackageList_data()
{
    QTest::addColumn<QList<QJsonObject>>("packages");
    QTest::addColumn<QStringList>("rows"); // "frame|name label|desc label" of each enabled row, in form order
    // The key picks the row and the package fills it: a1 maps to "SendCard", so SendCardFrame is
    // enabled and shows the package's programName and filePath.
    QTest::newRow("every key its own row")
        << QList<QJsonObject>{package("a1", "FpgaSendCard", "/d/s.bin"), package("a3", "FpgaReceiveCard", "/d/r.bin"),
                              package("a5", "McuRceiveCard", "/d/m.bin"), package("a6", "AndroidFirmware", "/d/a.bin")}
        << QStringList{"SendCardFrame|FpgaSendCard|/d/s.bin", "ReceiveCardFrame|FpgaReceiveCard|/d/r.bin",
                       "ReceiveCardMCUFrame|McuRceiveCard|/d/m.bin", "AndroidSystemFrame|AndroidFirmware|/d/a.bin"};
    // b-card stands first in the file and still wins, because the rows are filled in key order: a1
    // writes "First", then b-card overwrites it with "Second".
    QTest::newRow("two keys on one row: the later key shows")
        << QList<QJsonObject>{package("b-card", "Second", "/d/2.bin"), package("a1", "First", "/d/1.bin")}
        << QStringList{"SendCardFrame|Second|/d/2.bin"};
    // zz is not in the key configuration, so no frame is enabled for it, but the package still
    // counts in packageList().
    QTest::newRow("a key without a row changes nothing")
        << QList<QJsonObject>{package("zz", "Stray", "/d/z.bin"), package("a2", "Hdmi", "/d/h.bin")}
        << QStringList{"HDMIFrame|Hdmi|/d/h.bin"};
}

void tst_UpgradeDialog::rowsFollowThePackageList()
{
    QFETCH(QList<QJsonObject>, packages);
    QFETCH(QStringList, rows);
    // Has to be written before the dialog is built, since the dialog fills its rows while it is
    // constructed.
    write(UpgradeJsonHelper::packageFilePath(), packageFile(packages));
    UpgradeManagerDlg dialog{QString()};

    QStringList shown;
    for (const char *name : kFrames) {
        QWidget *row = frame(dialog, name);
        if (!row->isEnabled())
            continue;
        const QString stem = QString::fromLatin1(name).remove(QStringLiteral("Frame"));
        shown << QStringLiteral("%1|%2|%3").arg(name, label(dialog, stem + "Name"), label(dialog, stem + "Desc"));
        QCOMPARE(dialog.findChild<QLabel *>(stem + "Desc")->toolTip(), label(dialog, stem + "Desc"));
        QVERIFY(dialog.findChild<QRadioButton *>(stem + "RadioBtn")->isChecked());
    }
    // Comparing the whole list also shows that no other row was enabled.
    QCOMPARE(shown, rows);
    // Counts packages, not rows: with two keys on one row there are two packages and one enabled
    // frame.
    QCOMPARE(dialog.packageList().size(), size_t(packages.size()));

    // A refresh without the packages keeps the rows as they were.
    write(UpgradeJsonHelper::packageFilePath(), "[]");
    // The slot reads the file again, so the list becomes empty, but it does not disable rows that
    // were filled before.
    dialog.slot_UpdateUpgradeInfo();
    QVERIFY(dialog.packageList().empty());
    for (const QString &row : rows)
        QVERIFY(frame(dialog, qPrintable(row.section('|', 0, 0)))->isEnabled());
}

void tst_UpgradeDialog::noKeyConfiguration()
{
    // Without the configuration key a1 leads to no row. The package is still loaded, hence the
    // list size of 1 below.
    QFile::remove(UpgradeJsonHelper::keyConfigFilePath());
    write(UpgradeJsonHelper::packageFilePath(), packageFile({package("a1", "FpgaSendCard", "/d/s.bin")}));
    UpgradeManagerDlg dialog{QString()};
    for (const char *name : kFrames)
        QVERIFY2(!frame(dialog, name)->isEnabled(), name);
    QCOMPARE(dialog.packageList().size(), size_t(1));
}

void tst_UpgradeDialog::rowAction()
{
    const QByteArray content("VER:H1.3.0\nfirmware");
    const QString good = m_downloads + "/hdmi.bin";
    const QString damaged = m_downloads + "/android.bin";
    write(good, content);
    write(damaged, content);
    // All three announcements carry the size and MD5 of the same content. The HDMI file stays
    // intact, the Android file is changed further down, and the receiving-card file does not
    // exist.
    write(UpgradeJsonHelper::packageFilePath(),
          packageFile({package("a2", "Hdmi", good, content), package("a6", "AndroidFirmware", damaged, content),
                       package("a3", "FpgaReceiveCard", m_downloads + "/missing.bin", content)}));
    UpgradeManagerDlg dialog{QString()};
    MessageBoxAnswerer boxes;

    // Unset, a row does nothing.
    dialog.findChild<QPushButton *>("btnHDMI")->click();
    QVERIFY(boxes.seen.isEmpty());

    QStringList handed;
    // The type is written in hexadecimal without a prefix, so 0xF001 becomes "f001". package()
    // sets no type, which means the number comes from the row and not from the package file.
    dialog.setRowUpgradeAction(
        [&handed](quint16 type, const QString &path) { handed << QStringLiteral("%1 %2").arg(type, 0, 16).arg(path); });
    dialog.findChild<QPushButton *>("btnHDMI")->click();
    QCOMPARE(handed, QStringList{"f001 " + good});

    // A damaged and a missing file go nowhere.
    write(damaged, content + "!");
    const QString tip = "Tip|The package file is missing or damaged, please download it again.";
    int tips = 0;
    for (const char *button : {"btnAndroidSystem", "btnReceiveCard"}) {
        // The Android file was changed after the dialog was built, so the refusal shows that the
        // file is checked at the click and not when the row is filled.
        dialog.findChild<QPushButton *>(QLatin1String(button))->click();
        ++tips;
        // Polls because the box may appear only after click() has returned.
        QTRY_COMPARE(boxes.seen.size(), tips);
        QCOMPARE(boxes.seen.last(), tip);
    }
    // Still the one entry from the HDMI click.
    QCOMPARE(handed.size(), 1);
}

void tst_UpgradeDialog::rowChecksWhatWasAnnounced_data()
{
    QTest::addColumn<bool>("md5Announced");
    QTest::addColumn<bool>("sizeAnnounced");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<bool>("handed");
    QTest::addColumn<bool>("downloaded"); // the program's own download left the file
    const QByteArray content("VER:H1.3.0\nfirmware");
    QTest::newRow("both, intact") << true << true << content << true << false;
    // Only the last byte differs, so both are 19 bytes long and the MD5 alone can tell them apart.
    QTest::newRow("both, other bytes of the same size") << true << true << QByteArray("VER:H1.3.0\nfirmwarX") << false << false;
    QTest::newRow("no MD5, the size matches") << false << true << content << true << false;
    // 20 bytes on disk against 19 announced. Without an MD5 the size decides.
    QTest::newRow("no MD5, another size") << false << true << content + "!" << false << false;
    QTest::newRow("no size, the MD5 matches") << true << false << content << true << false;
    QTest::newRow("no size, another MD5") << true << false << content + "!" << false << false;
    // The mark matches the bytes on disk, but an announced MD5 takes precedence over it.
    QTest::newRow("marked as downloaded, not the announced MD5")
        << true << true << QByteArray("VER:H1.3.0\nfirmwarX") << false << true;
    // Nothing announced to check by: only the file the program downloaded goes, never one that
    // merely carries the package's name.
    QTest::newRow("neither, downloaded by the program") << false << false << content + "!" << true << true;
    // Same bytes as in the row above. Only the missing download mark makes the difference.
    QTest::newRow("neither, a file of the user's under the name") << false << false << content + "!" << false << false;
    QTest::newRow("neither, downloaded, then replaced") << false << false << QByteArray("the user's") << false << true;
    QTest::newRow("neither, no file") << false << false << QByteArray() << false << false;
}

void tst_UpgradeDialog::rowChecksWhatWasAnnounced()
{
    QFETCH(bool, md5Announced);
    QFETCH(bool, sizeAnnounced);
    QFETCH(QByteArray, onDisk);
    QFETCH(bool, handed);
    QFETCH(bool, downloaded);
    const QString path = m_downloads + "/announced.bin";
    // All data rows share this path, so the file of the row before must go. An empty onDisk then
    // means that no file exists.
    QFile::remove(path);
    if (!onDisk.isEmpty())
        write(path, onDisk);
    // Announces the original content whatever is on disk. An empty MD5 and a size of 0 stand for
    // "not announced".
    QJsonObject announced = package("a2", "Hdmi", path, "VER:H1.3.0\nfirmware");
    if (!md5Announced)
        announced.insert("fileMd5", QString());
    if (!sizeAnnounced)
        announced.insert("fileSize", 0);
    if (downloaded) {
        // The mark is the MD5 of what the download brought. In the replaced case that differs from
        // the bytes on disk, so the mark no longer fits the file; in the other marked cases it
        // does.
        const QByteArray arrived = onDisk == "the user's" ? QByteArray("VER:H1.3.0\nfirmware!") : onDisk;
        announced.insert("downloadedMd5",
                         QString::fromLatin1(QCryptographicHash::hash(arrived, QCryptographicHash::Md5).toHex()));
    }
    write(UpgradeJsonHelper::packageFilePath(), packageFile({announced}));
    UpgradeManagerDlg dialog{QString()};
    MessageBoxAnswerer boxes;
    QStringList paths;
    dialog.setRowUpgradeAction([&paths](quint16, const QString &file) { paths << file; });

    dialog.findChild<QPushButton *>("btnHDMI")->click();
    if (handed) {
        // Compared without waiting, because the action runs inside click().
        QCOMPARE(paths, QStringList{path});
    } else {
        QTRY_COMPARE(boxes.seen, QStringList{"Tip|The package file is missing or damaged, please download it again."});
        QCOMPARE(boxes.warned, boxes.seen);
        QVERIFY(paths.isEmpty());
    }
}

void tst_UpgradeDialog::okAndCancel()
{
    UpgradeManagerDlg dialog{QString()};
    dialog.show();
    // With no action set, Ok just hides the dialog, as Cancel does.
    dialog.findChild<QPushButton *>("OKBtn")->click();
    QVERIFY(!dialog.isVisible());
    dialog.show();
    dialog.findChild<QPushButton *>("CancelBtn")->click();
    QVERIFY(!dialog.isVisible());

    int oks = 0;
    // An action replaces the hiding: the dialog stays visible after Ok, and closing it is up to
    // the action.
    dialog.setOkAction([&oks] { ++oks; });
    dialog.show();
    dialog.findChild<QPushButton *>("OKBtn")->click();
    QCOMPARE(oks, 1);
    QVERIFY(dialog.isVisible());
}

// Follows one registration all the way: the dialog offers its worker, the worker reports ready to
// the broker, the broker sends it a packed request, and the manager saves the package list, from
// which the row is filled.
void tst_UpgradeDialog::registrationFromTheBus()
{
    // The configuration written by init() maps dev-hdmi to a2, and a2 to the HDMI row.
    const QByteArray body = registration(
        "{'type': 0, 'otaKey': 'dev-hdmi', 'versionName': '1.2', 'versionCode': '12', 'platform': 'android_rom', "
        "'programName': 'Hdmi'}");
    if (body.isEmpty())
        QSKIP("needs " TEST_PYTHON3 " with python3-msgpack");
    ZbusPeer broker(QStringLiteral("worker-peer"));
    START_PEER(broker);
    // A broker that stays silent makes the worker link again every two seconds, and a request sent
    // while it does is lost: this one beats, as a device's broker does.
    broker.command({{"heartbeat", true}});
    UpgradeManagerDlg dialog(QString::fromStdString(broker.address()));
    // The dialog's owner says how its workers reach the bus; here straight to the broker of the address.
    QString offeredAt;
    // QVERIFY returns from the lambda only. If the address is refused, no worker is registered and
    // the wait for the ready message below fails instead.
    dialog.setRegistryOffer([&offeredAt](const QString &address, UpgradeManagerDlg::Registration registration) {
        offeredAt = address;
        ZBusService service;
        QVERIFY(service.setRemoteIP(address.toStdString()));
        service.registerWorker(std::move(registration));
    });
    StdoutCapture out;

    dialog.on_CheckUpgradBtn_clicked();
    QCOMPARE(offeredAt, QString::fromStdString(broker.address()));
    // Builds a filter for worker messages by their command, the third frame. The size is checked
    // first because at() must not go past the end, and the command is captured by value because
    // the filter outlives the argument.
    const auto workerSent = [](const QByteArray &command) {
        return [command](const QJsonObject &event) {
            const QList<QByteArray> frames = ZbusPeer::frames(event);
            return event.value(QLatin1String("event")) == QLatin1String("worker") && frames.size() >= 3
                   && frames.at(2) == command;
        };
    };
    // In the Majordomo worker protocol (MDPW01) command 1 is ready, 2 a request and 3 a reply.
    const auto ready = broker.next(workerSent(QByteArray("\x01", 1)));
    QVERIFY(ready);
    QCOMPARE(ZbusPeer::frames(*ready).value(3), QByteArray("::IUpgradeManager::registerWorker"));
    // Being ready on the bus is not a registration, so the row is still disabled.
    QVERIFY(!frame(dialog, "HDMIFrame")->isEnabled());

    // A request's frames in order: empty, protocol, command, client address, empty, body.
    broker.command({{"send", ZbusPeer::hexFrames({"", "MDPW01", QByteArray("\x02", 1), "device-1", "", body})}});
    // By the time of the reply the worker has handled the request, so its output can be checked at
    // once. The row is polled for, as it changes later, on the manager's side.
    QVERIFY(broker.next(workerSent(QByteArray("\x03", 1))));
    QVERIFY(out.contains("SERVICE - registerWorker!!!!!\nType:0\notaKey:dev-hdmi\nversionName:1.2\nversionCode:12\n"
                         "platform:android_rom\nprogramName:Hdmi\n"));
    // The registration reaches the row through the package file.
    QTRY_VERIFY(frame(dialog, "HDMIFrame")->isEnabled());
    QCOMPARE(label(dialog, "HDMIName"), QStringLiteral("Hdmi"));
    // The entry is stored under the mapped key a2, not dev-hdmi, and its version is not the 12
    // that the device sent.
    QCOMPARE(dialog.packageList().at("a2").versionCode, QByteArray("0.0.9"));

    testUpgradeManager worker;
    QCOMPARE(worker.queryUpgradeNum(), 3);
    QCOMPARE(worker.getAndroidId(), std::string());
    QVERIFY(out.contains("SERVICE - queryUpgradeNum!!!!!\n"));
    QVERIFY(out.contains("SERVICE - getAndroidId!!!!!\n"));
}

void tst_UpgradeDialog::registrationAfterTheApplication()
{
    // Reaching a freed manager is caught by the address sanitizer of the test builds.
    QProcess late;
    late.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--late-registration")});
    QVERIFY(late.waitForFinished(60000));
    const QByteArray errors = late.readAllStandardError();
    // Checked before the exit status so that a sanitizer report ends up in the failure message.
    QVERIFY2(!errors.contains("AddressSanitizer"), errors.constData());
    QCOMPARE(late.exitStatus(), QProcess::NormalExit);
    QCOMPARE(late.exitCode(), 0);
    // Shows that the late call really ran and the clean exit did not come from skipping it.
    QVERIFY(late.readAllStandardOutput().contains("SERVICE - registerWorker!!!!!"));
}

int main(int argc, char *argv[])
{
    // Must come before the QApplication below: lateRegistration() creates an application object of
    // its own, and a process may have only one at a time.
    if (argc > 1 && qstrcmp(argv[1], "--late-registration") == 0)
        return lateRegistration(argc, argv);
    QApplication app(argc, argv);
    // Makes font sizes in pixels independent of the screen's real resolution.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_UpgradeDialog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_upgradedialog.moc"
