#include "UpgradeTestServer.h"
#include "upgrade/UpgradeManager.h"

#include <QCryptographicHash>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTcpServer>
#include <QtTest>

class TestUpgradeManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void registrationsBuildAndSaveTheList();
    void checkAndDownload();
    void failedAnswersChangeNothing_data();
    void failedAnswersChangeNothing();
    void aFailedAnswerKeepsItsFile();
    void secondCheckDuringACheck();
    void aFileNamedButNeverDownloadedStaysTheUsers();
    void nothingAnnouncedTakesOnlyItsDownload();
    void downloadKeepsItsAnnouncement_data();
    void downloadKeepsItsAnnouncement();
    void nothingAnnouncedReplacesItsOwnDownload();
    void damagedPackageFileLosesNothing_data();
    void damagedPackageFileLosesNothing();
    void macAddressFormat();
    void serviceAddress_data();
    void serviceAddress();

private:
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static OtaWorkerInfo worker(const QByteArray &key, const QByteArray &name, const QByteArray &platform)
    {
        OtaWorkerInfo w;
        w.type = 7;
        w.otaKey = key;
        w.programName = name;
        w.platform = platform;
        w.versionCode = "9.9.9";
        return w;
    }
    // The path and query the manager asks the service with for one package.
    static QString query(const QByteArray &key, const QByteArray &version, const QByteArray &platform)
    {
        return QStringLiteral("/api/v1/update?appKey=%1&versionCode=%2&platform=%3&policyId=&deviceMac=%4")
            .arg(QString::fromUtf8(key), QString::fromUtf8(version), QString::fromUtf8(platform),
                 UpgradeManager::localMacAddress());
    }
    UpgradeManager *m = nullptr;
};

void TestUpgradeManager::initTestCase()
{
    // The private home outlives a run: start from no package file and no downloads.
    QFile::remove(UpgradeJsonHelper::packageFilePath());
    QDir(QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).value(0)).removeRecursively();
    m = UpgradeManager::instance();
    QCOMPARE(UpgradeManager::instance(), m);
    QVERIFY(m->packageFilePath().endsWith("/1.json"));
    write(m->keyConfigFilePath(), R"({"keyMap":{"devA":"svcA","devB":"svcB","devC":"svcC","devD":"svcD"},
        "priorityMap":{"svcA":2},"sizeMap":{"svcA":4096},"keyProgramNameMap":{"svcA":"Player"}})");
    m->loadKeyConfig();
    QCOMPARE(m->getOtaKeyConfig().keyProgramNameMap.at("svcA"), QByteArray("Player"));
}

void TestUpgradeManager::registrationsBuildAndSaveTheList()
{
    QSignalSpy saved(m, &UpgradeManager::signal_UpdateUpgradeInfo);
    m->addWorker(worker("devA", "FpgaReceiveCard", "android_app"));
    m->addWorker(worker("devA", "Other", "android_app")); // first registration stays
    m->addWorker(worker("devB", "fpgaReceiveCard", "in_app_update"));
    m->addWorker(worker("devC", "Box", "no_such_platform"));
    m->addWorker(worker("devD", "Win", "windows_app"));
    QCOMPARE(saved.count(), 5);

    OtaPackageList &list = m->loadPackageList();
    QCOMPARE(list.size(), size_t(4));
    const OtaPackageInfo &a = list.at("svcA");
    QCOMPARE(a.programName, QByteArray("FpgaReceiveCard"));
    QCOMPARE(a.versionCode, QByteArray("0.0.2"));
    QCOMPARE(a.priority, 2);
    QCOMPARE(a.packageSize, 4096);
    QCOMPARE(a.updateFailTimes, 5);
    QCOMPARE(a.type, 7);
    QCOMPARE(list.at("svcB").versionCode, QByteArray("0.0.9"));
    QCOMPARE(a.deviceMac, UpgradeManager::localMacAddress().toUtf8());

    // Registrations from another thread land on the manager's thread.
    QThread other;
    other.start();
    QMetaObject::invokeMethod(&other, [this] { m->addWorker(worker("devE", "Late", "android_rom")); });
    QTRY_COMPARE(saved.count(), 6);
    other.quit();
    other.wait();
}

void TestUpgradeManager::checkAndDownload()
{
    UpgradeTestServer server;
    const auto md5Of = [](const QByteArray &bytes) {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
    };
    const QByteArray package(5000, 'z');
    const QByteArray md5 = md5Of(package);
    // The sender card's new package under the name of an older one already downloaded; two programs'
    // packages whose addresses end alike.
    const QByteArray receiving = "receiving-card image";
    const QByteArray hdmi = "hdmi image";
    server.route("/s/2.0/sendcard.bin", UpgradeTestServer::answer(200, package));
    server.route("/r/firmware.bin", UpgradeTestServer::answer(200, receiving));
    server.route("/h/firmware.bin", UpgradeTestServer::answer(200, hdmi));
    server.route("/files/svcB.bin", UpgradeTestServer::answer(200, "tampered"));
    const QString folder = QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).value(0);
    const QByteArray older = "an older sender-card package";
    write(folder + "/sendcard.bin", older);
    // A file of the user's under the name both firmware packages' addresses end in.
    write(folder + "/firmware.bin", "my notes");

    const auto announcement = [&server](const char *path, const QByteArray &md5, int size, const char *more) {
        return QStringLiteral(R"({"hasUpdate":true,"downloadUrl":"%1","fileMd5":"%2","fileSize":%3%4})")
            .arg(server.url(QLatin1String(path)), QString::fromLatin1(md5))
            .arg(size)
            .arg(QLatin1String(more))
            .toUtf8();
    };
    server.route(query("svcA", "0.0.2", "android_app"),
                 UpgradeTestServer::answer(200, announcement("/s/2.0/sendcard.bin", md5, package.size(),
                                                             R"(,"updateDesc":"new A","policyId":"p1")")));
    server.route(query("svcD", "0.0.9", "windows_app"),
                 UpgradeTestServer::answer(200, announcement("/r/firmware.bin", md5Of(receiving), receiving.size(), "")));
    server.route(query("", "0.0.9", "android_rom"),
                 UpgradeTestServer::answer(200, announcement("/h/firmware.bin", md5Of(hdmi), hdmi.size(), "")));
    // Every other query: an announcement whose file does not match it.
    server.route("/api/v1/update",
                 UpgradeTestServer::answer(200, announcement("/files/svcB.bin", md5, 0, R"(,"versionDesc":"new B")")));
    OtaPackageList &list = m->loadPackageList();
    // Downloaded as svcA's package, as its entry was announced.
    list.at("svcA").filePath = (folder + "/sendcard.bin").toUtf8();
    list.at("svcA").fileMd5 = md5Of(older);
    list.at("svcA").fileSize = older.size();
    list.at("svcB").priorityId = "keep";
    list.at("svcD").versionDesc = "known";
    list.at("svcD").hasUpdate = true;

    m->setServiceHost(QStringLiteral("127.0.0.1:%1").arg(QUrl(server.url("/")).port()));
    m->checkForUpdates();
    // One query per package, in key order (the late program has no service key: ""), one after the other.
    QCOMPARE(server.targets().size(), 5);
    QVERIFY(server.targets().at(0).startsWith("/api/v1/update?appKey=&versionCode=0.0.9&platform=android_rom"));
    QVERIFY(server.targets().at(1).startsWith("/api/v1/update?appKey=svcA&versionCode=0.0.2&platform=android_app"
                                              "&policyId=&deviceMac="));

    QCOMPARE(list.at("svcA").hasUpdate, true);
    QCOMPARE(list.at("svcA").priorityId, QByteArray("p1"));
    QCOMPARE(list.at("svcA").versionDesc, QByteArray("new A"));
    QCOMPARE(list.at("svcA").filePath, (folder + "/sendcard.bin").toUtf8());
    QCOMPARE(list.at("svcB").versionDesc, QByteArray("new B"));
    QCOMPARE(list.at("svcB").priorityId, QByteArray("keep")); // in_app_update carries no policy
    QCOMPARE(list.at("svcC").hasUpdate, false);               // platform word unknown: untouched
    QCOMPARE(list.at("svcD").versionDesc, QByteArray()); // the answer replaces what was known
    QVERIFY(list.at("svcD").filePath != list.at("").filePath);
    // And a file of the user's that takes a package's name after the check stays too.
    const QString letter = QString::fromUtf8(list.at("svcD").filePath);
    write(letter, "a letter");

    // Two rounds, as the user may press "DownLoad" twice; the dialog reloads the list after every
    // save (a registration may come in between), and what the check announced must still hold.
    QSignalSpy saved(m, &UpgradeManager::signal_UpdateUpgradeInfo);
    std::map<std::string, QProgressBar *> bars;
    for (int round = 1; round <= 2; ++round) {
        m->savePackageList();
        m->loadPackageList();
        saved.clear();
        m->downloadPackages(bars);
        // Several entries name svcB.bin; it is fetched once. Each finished download saves the list.
        if (round == 1)
            QTRY_COMPARE(saved.count(), 4);
    }
    QTRY_COMPARE(server.hits("/files/svcB.bin"), 2); // the second round has run: svcB.bin never matched
    QCOMPARE(server.hits("/s/2.0/sendcard.bin"), 1);
    QCOMPARE(server.hits("/r/firmware.bin"), 1);
    QCOMPARE(server.hits("/h/firmware.bin"), 1);
    QTRY_COMPARE(saved.count(), 1);
    for (const QByteArray key : {"svcA", "svcD", ""}) {
        const OtaPackageInfo &entry = m->loadPackageList().at(key);
        const QString path = QString::fromUtf8(entry.filePath);
        QVERIFY2(UpgradeManager::matchesAnnouncement(QFileInfo(path).size(), UpgradeManager::fileMd5(path),
                                                     entry.fileSize, entry.fileMd5),
                 entry.filePath.constData());
    }
    QVERIFY(!QFile::exists(folder + "/svcB.bin")); // not what was announced: never kept
    QCOMPARE(read(folder + "/firmware.bin"), QByteArray("my notes"));
    QCOMPARE(read(letter), QByteArray("a letter"));
    for (const auto &entry : m->loadPackageList()) {
        const QString path = QString::fromUtf8(entry.second.filePath);
        QVERIFY2(path != folder + "/firmware.bin" && path != letter, qPrintable(path));
    }
}

void TestUpgradeManager::failedAnswersChangeNothing_data()
{
    QTest::addColumn<QByteArray>("raw"); // empty: nothing listens at the service's address
    const QByteArray maintenance = R"({"code":503,"message":"maintenance"})";
    QTest::newRow("garbled 200") << UpgradeTestServer::answer(200, "{\"hasUpd");
    QTest::newRow("503 with a JSON body") << UpgradeTestServer::answer(503, maintenance);
    QTest::newRow("404 with a JSON body") << UpgradeTestServer::answer(404, R"({"code":404,"message":"no such app"})");
    QTest::newRow("connection refused") << QByteArray();
}

void TestUpgradeManager::failedAnswersChangeNothing()
{
    // A package announced, downloaded and saved: a later check that gets no sound answer leaves
    // every entry as it was, in memory and in the next save, and the package stays acceptable.
    QFETCH(QByteArray, raw);
    UpgradeTestServer server;
    const QByteArray package(5000, 'z');
    const QByteArray md5 = QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex();
    const QString sound = QStringLiteral(R"({"hasUpdate":true,"downloadUrl":"%1","fileMd5":"%2","fileSize":5000,
        "updateDesc":"new A","versionDesc":"new A","policyId":"p1"})").arg(server.url("/s/2.0/sendcard.bin"),
                                                                         QString::fromLatin1(md5));
    server.route("/api/v1/update", UpgradeTestServer::answer(200, sound.toUtf8()));
    const QString servicePort = QString::number(QUrl(server.url("/")).port());
    m->setServiceHost(QStringLiteral("127.0.0.1:") + servicePort);
    m->checkForUpdates();
    // Saved, and reloaded as the dialog does after every save.
    m->savePackageList();
    const QString path = QString::fromUtf8(m->loadPackageList().at("svcA").filePath);
    m->savePackageList();
    QCOMPARE(UpgradeManager::fileMd5(path), md5); // downloaded by the test above
    const auto fileBytes = [this] {
        QFile file(m->packageFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = fileBytes();

    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const QString refusingPort = QString::number(closed.serverPort());
    closed.close();
    server.route("/api/v1/update", raw);
    m->setServiceHost(QStringLiteral("127.0.0.1:") + (raw.isEmpty() ? refusingPort : servicePort));
    const int asked = server.targets().size();
    m->checkForUpdates();
    QCOMPARE(server.targets().size() - asked, raw.isEmpty() ? 0 : 5);
    m->savePackageList();
    QCOMPARE(fileBytes(), before);

    const OtaPackageInfo &kept = m->loadPackageList().at("svcA");
    QCOMPARE(kept.hasUpdate, true);
    QCOMPARE(kept.fileMd5, md5);
    QVERIFY(UpgradeManager::matchesAnnouncement(QFileInfo(path).size(), UpgradeManager::fileMd5(path), kept.fileSize,
                                                kept.fileMd5));
}

void TestUpgradeManager::aFailedAnswerKeepsItsFile()
{
    // Two programs' packages whose addresses end alike; at the next check one query fails, and
    // that entry keeps its file: the other package's file must not take its name.
    UpgradeTestServer server;
    const auto announcement = [&server](const char *path, const char *md5) {
        return UpgradeTestServer::answer(
            200, QStringLiteral(R"({"hasUpdate":true,"downloadUrl":"%1","fileMd5":"%2","fileSize":1})")
                     .arg(server.url(QLatin1String(path)), QLatin1String(md5))
                     .toUtf8());
    };
    server.route(query("", "0.0.9", "android_rom"), announcement("/h2/pkg.bin", "0cc175b9c0f1b6a831c399e269772661"));
    server.route(query("svcD", "0.0.9", "windows_app"), announcement("/r2/pkg.bin", "92eb5ffee6ae2fec3ad71c777531578f"));
    m->setServiceHost(QStringLiteral("127.0.0.1:%1").arg(QUrl(server.url("/")).port()));
    OtaPackageList &list = m->loadPackageList();
    m->checkForUpdates();
    const QByteArray kept = list.at("").filePath;
    QVERIFY(kept.endsWith("pkg.bin"));
    QVERIFY(list.at("svcD").filePath.endsWith("pkg.bin"));
    QVERIFY(list.at("svcD").filePath != kept);

    server.route(query("", "0.0.9", "android_rom"), UpgradeTestServer::answer(503, "{}"));
    m->checkForUpdates();
    QCOMPARE(list.at("").filePath, kept);
    QVERIFY2(list.at("svcD").filePath != kept, kept.constData());
}

void TestUpgradeManager::secondCheckDuringACheck()
{
    // "DownLoad" pressed again while the first query still waits: every package keeps its own answer.
    UpgradeTestServer server;
    OtaPackageList &list = m->loadPackageList();
    for (const auto &entry : list) {
        const OtaPackageInfo &p = entry.second;
        const QByteArray desc = "for " + p.otaKey;
        server.route(query(p.otaKey, p.versionCode, p.platform), UpgradeTestServer::answer(200, R"({"hasUpdate":false,"updateDesc":")" + desc
                                                               + R"(","versionDesc":")" + desc + R"("})"));
    }
    m->setServiceHost(QStringLiteral("127.0.0.1:%1").arg(QUrl(server.url("/")).port()));
    QTimer::singleShot(0, m, [this] { m->checkForUpdates(); });
    m->checkForUpdates();
    for (const QByteArray key : {"", "svcA", "svcB", "svcD"})
        QCOMPARE(list.at(key).versionDesc, "for " + key);
}

void TestUpgradeManager::aFileNamedButNeverDownloadedStaysTheUsers()
{
    // The list names a package's file from the answer on, before anything is downloaded. A file the
    // user saves under that name afterwards is the user's at the next check all the same.
    UpgradeTestServer server;
    const QByteArray package = "the new player";
    const QString announced = QStringLiteral(R"({"hasUpdate":%1,"downloadUrl":"%2","fileMd5":"%3","fileSize":%4})");
    const auto answer = [&](bool hasUpdate) {
        return UpgradeTestServer::answer(
            200, announced.arg(hasUpdate ? "true" : "false", server.url("/n/notes.pdf"),
                               QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex()))
                     .arg(package.size())
                     .toUtf8());
    };
    server.route("/n/notes.pdf", UpgradeTestServer::answer(200, package));
    server.route(query("svcA", "0.0.2", "android_app"), answer(false));
    m->setServiceHost(QStringLiteral("127.0.0.1:%1").arg(QUrl(server.url("/")).port()));
    m->checkForUpdates();
    m->savePackageList(); // as the next registration does
    const QString folder = QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).value(0);
    QCOMPARE(QString::fromUtf8(m->loadPackageList().at("svcA").filePath), folder + "/notes.pdf");
    write(folder + "/notes.pdf", "my notes");

    server.route(query("svcA", "0.0.2", "android_app"), answer(true));
    m->checkForUpdates();
    QSignalSpy saved(m, &UpgradeManager::signal_UpdateUpgradeInfo);
    std::map<std::string, QProgressBar *> bars;
    m->downloadPackages(bars);
    QTRY_COMPARE(saved.count(), 1);
    QCOMPARE(server.hits("/n/notes.pdf"), 1);
    QCOMPARE(read(folder + "/notes.pdf"), QByteArray("my notes"));
    QCOMPARE(read(QString::fromUtf8(m->loadPackageList().at("svcA").filePath)), package);
}

void TestUpgradeManager::nothingAnnouncedTakesOnlyItsDownload()
{
    // Announced without MD5 and size: the download fails, then the user saves a file of their own
    // under the package's name. Only what a later download brings is the package.
    UpgradeTestServer server;
    const QByteArray package = "sender card firmware";
    server.route(query("svcA", "0.0.2", "android_app"),
                 UpgradeTestServer::answer(
                     200, QStringLiteral(R"({"hasUpdate":true,"downloadUrl":"%1"})").arg(server.url("/f/wallcard.bin")).toUtf8()));
    m->setServiceHost(QStringLiteral("127.0.0.1:%1").arg(QUrl(server.url("/")).port()));
    m->checkForUpdates();
    QSignalSpy saved(m, &UpgradeManager::signal_UpdateUpgradeInfo);
    std::map<std::string, QProgressBar *> bars;
    m->downloadPackages(bars);
    QTRY_COMPARE(saved.count(), 1);
    const QString folder = QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).value(0);
    const QString named = folder + "/wallcard.bin";
    QCOMPARE(QString::fromUtf8(m->loadPackageList().at("svcA").filePath), named);
    write(named, "firmware of another wall, kept by the user");
    QVERIFY(!UpgradeManager::isDownloadedPackage(m->loadPackageList().at("svcA"), named));

    server.route("/f/wallcard.bin", UpgradeTestServer::answer(200, package));
    m->checkForUpdates();
    m->downloadPackages(bars);
    QTRY_COMPARE(saved.count(), 2);
    const OtaPackageInfo &downloaded = m->loadPackageList().at("svcA");
    const QString arrived = QString::fromUtf8(downloaded.filePath);
    QVERIFY(arrived != named);
    QCOMPARE(read(arrived), package);
    QVERIFY(UpgradeManager::isDownloadedPackage(downloaded, arrived));
    QVERIFY(!UpgradeManager::isDownloadedPackage(downloaded, named));
    QCOMPARE(read(named), QByteArray("firmware of another wall, kept by the user"));
}

void TestUpgradeManager::downloadKeepsItsAnnouncement_data()
{
    QTest::addColumn<bool>("lateAnswer");  // else the second check is answered with 503
    QTest::addColumn<bool>("announcedBytes");  // what completes the package is the announced one
    QTest::newRow("second check while the package comes, service answers 503") << false << false;
    QTest::newRow("second check while the package comes, service answers the same late") << true << false;
    QTest::newRow("second check while the package comes, the announced package completes it") << false << true;
}

void TestUpgradeManager::downloadKeepsItsAnnouncement()
{
    // A package announced with MD5 and size comes; "DownLoad" is pressed again while it does.
    QFETCH(bool, lateAnswer);
    QFETCH(bool, announcedBytes);
    m->addWorker(worker("devA", "FpgaReceiveCard", "android_app"));
    QByteArray package(200000, '\0');
    for (int i = 0; i < package.size(); ++i)
        package[i] = char(i * 7 + i / 251);
    QByteArray other = package;
    for (int i = 0; i < 16; ++i)
        other[150000 + i] = char(~other.at(150000 + i));
    const QByteArray md5 = QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex();
    UpgradeTestServer server;
    const QByteArray announcement = UpgradeTestServer::answer(
        200, QStringLiteral(R"({"hasUpdate":true,"downloadUrl":"%1","fileMd5":"%2","fileSize":%3})")
                 .arg(server.url("/h/fw.bin"), QString::fromLatin1(md5))
                 .arg(package.size())
                 .toUtf8());
    const QString check = query("svcA", "0.0.2", "android_app");
    server.route(check, announcement);
    const QByteArray head = "HTTP/1.1 200 X\r\nContent-Length: " + QByteArray::number(package.size()) + "\r\n\r\n";
    server.route("/h/fw.bin", head + package.left(100000), UpgradeTestServer::Delivery::Held);
    m->setServiceHost(QStringLiteral("127.0.0.1:%1").arg(QUrl(server.url("/")).port()));
    const QString folder = QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).value(0);
    const QString named = folder + "/fw.bin";
    write(named, "an earlier file of the user's");

    std::map<std::string, QProgressBar *> bars;
    m->checkForUpdates();
    // Saved, and reloaded as the dialog does after every save.
    m->savePackageList();
    const QString target = QString::fromUtf8(m->loadPackageList().at("svcA").filePath);
    QVERIFY(!target.isEmpty() && target != named);
    QSignalSpy saved(m, &UpgradeManager::signal_UpdateUpgradeInfo);
    m->downloadPackages(bars);
    QTRY_COMPARE(server.hits("/h/fw.bin"), 1);

    const QByteArray rest = (announcedBytes ? package : other).mid(100000);
    if (lateAnswer) {
        // The same answer, once the rest of the package has come.
        server.route(check, QByteArray(), UpgradeTestServer::Delivery::Held);
        QTimer::singleShot(0, &server, [&] { server.release("/h/fw.bin", rest); });
        connect(m, &UpgradeManager::signal_UpdateUpgradeInfo, &server, [&] {
            server.release(check, announcement);
        });
        m->checkForUpdates();
    } else {
        server.route(check, UpgradeTestServer::answer(503, "busy"));
        m->checkForUpdates();
        server.release("/h/fw.bin", rest);
    }
    m->downloadPackages(bars);
    QTRY_COMPARE(saved.count(), 1);
    QCOMPARE(server.hits("/h/fw.bin"), 1);
    const OtaPackageInfo &entry = m->loadPackageList().at("svcA");
    QCOMPARE(read(target), announcedBytes ? package : QByteArray("<missing>"));
    QCOMPARE(entry.downloadedMd5, announcedBytes ? md5 : QByteArray());
    QCOMPARE(UpgradeManager::isDownloadedPackage(entry, target), announcedBytes);
    QCOMPARE(QString::fromUtf8(entry.filePath), target);
    QCOMPARE(read(named), QByteArray("an earlier file of the user's"));
    QFile::remove(target);
    QFile::remove(named);
}

void TestUpgradeManager::nothingAnnouncedReplacesItsOwnDownload()
{
    // Announced without MD5 and size, downloaded, and announced again at the same address: the
    // program's own file stays the package, and what the address brings next replaces it there.
    UpgradeTestServer server;
    server.route(query("svcA", "0.0.2", "android_app"),
                 UpgradeTestServer::answer(
                     200, QStringLiteral(R"({"hasUpdate":true,"downloadUrl":"%1"})").arg(server.url("/g/player.bin")).toUtf8()));
    server.route("/g/player.bin", UpgradeTestServer::answer(200, "player 1"));
    m->setServiceHost(QStringLiteral("127.0.0.1:%1").arg(QUrl(server.url("/")).port()));
    const QString folder = QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).value(0);
    const QString named = folder + "/player.bin";
    QSignalSpy saved(m, &UpgradeManager::signal_UpdateUpgradeInfo);
    std::map<std::string, QProgressBar *> bars;
    m->checkForUpdates();
    m->downloadPackages(bars);
    QTRY_COMPARE(saved.count(), 1);
    QCOMPARE(QString::fromUtf8(m->loadPackageList().at("svcA").filePath), named);
    QCOMPARE(read(named), QByteArray("player 1"));

    m->checkForUpdates();
    QCOMPARE(QString::fromUtf8(m->loadPackageList().at("svcA").filePath), named);
    QVERIFY(UpgradeManager::isDownloadedPackage(m->loadPackageList().at("svcA"), named));

    server.route("/g/player.bin", UpgradeTestServer::answer(200, "player 2"));
    m->downloadPackages(bars);
    QTRY_COMPARE(server.hits("/g/player.bin"), 2);
    QTRY_COMPARE(saved.count(), 2);
    QCOMPARE(QString::fromUtf8(m->loadPackageList().at("svcA").filePath), named);
    QCOMPARE(read(named), QByteArray("player 2"));
    QVERIFY(UpgradeManager::isDownloadedPackage(m->loadPackageList().at("svcA"), named));
    QCOMPARE(QDir(folder).entryList({"*player.bin"}, QDir::Files), QStringList{"player.bin"});
}

void TestUpgradeManager::damagedPackageFileLosesNothing_data()
{
    // What stands at the package file's place, which is a name users give their own files too.
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("a damaged list") << QByteArray("[{\"otaKey\": ");
    QTest::newRow("a user's JSON object")
        << QByteArray(R"({"trip":"Lisbon","days":["2027-03-01","2027-03-09"],"budget":1800})");
    QTest::newRow("a user's JSON array of other records")
        << QByteArray(R"([{"name":"Ana","phone":"555-0101"},{"name":"Rui","phone":"555-0102"}])");
    QTest::newRow("a text file") << QByteArray("call the installer on Monday\n");
    QTest::newRow("a user's JSON array of texts") << QByteArray(R"(["bread","olives","coffee"])");
    QTest::newRow("a user's JSON array of numbers") << QByteArray("[1800, 2400, 950]");
    QTest::newRow("a user's JSON array of rows")
        << QByteArray(R"([["Ana Ruiz","+351 555 0101"],["Bo Lin","+46 555 0202"]])");
}

void TestUpgradeManager::damagedPackageFileLosesNothing()
{
    QFETCH(QByteArray, content);
    OtaPackageList before = m->loadPackageList();
    QVERIFY(!before.empty());
    write(m->packageFilePath(), content);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("package file .* not loaded"));
    QCOMPARE(m->loadPackageList(), before);

    // A registration keeps its list for the run, but neither replaces the file nor reads from it.
    m->addWorker(worker("devF", "Late", "android_rom"));
    QCOMPARE(read(m->packageFilePath()), content);
    const OtaPackageList &after = m->loadPackageList();
    for (const auto &entry : before)
        QVERIFY(after.count(entry.first) == 1);
    // Every entry is a registration's; none comes from the user's records.
    for (const auto &entry : after)
        QVERIFY(!entry.second.programName.isEmpty());
    QCOMPARE(read(m->packageFilePath()), content);

    // Without the file the program writes its own list again.
    QFile::remove(m->packageFilePath());
    m->savePackageList();
    QCOMPARE(m->loadPackageList().size(), after.size());
    QFile::remove(m->packageFilePath());
    QCOMPARE(m->loadPackageList().size(), size_t(0));
    for (auto &entry : before)
        m->loadPackageList().emplace(entry.first, entry.second);
    m->savePackageList();
}

void TestUpgradeManager::macAddressFormat()
{
    const QString mac = UpgradeManager::localMacAddress();
    QVERIFY2(mac.isEmpty() || QRegularExpression("^[0-9A-F]{2}(-[0-9A-F]{2})+$").match(mac).hasMatch(),
             qPrintable(mac));
}

// Plain http only for a service on this computer or where the setting names it.
void TestUpgradeManager::serviceAddress_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("base");
    QTest::newRow("this computer") << "127.0.0.1:8080" << "http://127.0.0.1:8080";
    QTest::newRow("localhost") << "localhost:81" << "http://localhost:81";
    QTest::newRow("IPv6 loopback") << "[::1]:81" << "http://[::1]:81";
    QTest::newRow("a server by name") << "updates.example.com" << "https://updates.example.com";
    QTest::newRow("a server by address") << "10.1.2.3:8443" << "https://10.1.2.3:8443";
    QTest::newRow("http named") << "http://updates.example.com/" << "http://updates.example.com";
    QTest::newRow("https named") << "https://127.0.0.1:9443" << "https://127.0.0.1:9443";
}

void TestUpgradeManager::serviceAddress()
{
    QFETCH(QString, host);
    QFETCH(QString, base);
    QCOMPARE(UpgradeManager::serviceBaseUrl(host), base);
}

QTEST_MAIN(TestUpgradeManager)
#include "tst_upgrademanager.moc"
