#include "FileFaults.h"
#include "UpgradeTestServer.h"
#include "upgrade/DownloadeManager.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QCryptographicHash>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(UpgradeTestServer::Delivery)

class TestDownloader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void downloadsAndSkips();
    void announcedFileRules();
    void failuresLeaveNoFile_data();
    void failuresLeaveNoFile();
    void fullDiskKeepsEarlierPackage_data();
    void fullDiskKeepsEarlierPackage();
    void unsafeNameIsRefused_data();
    void unsafeNameIsRefused();
    void unknownReply();

private:
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    std::unique_ptr<UpgradeTestServer> m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDownloader::init()
{
    m_server = std::make_unique<UpgradeTestServer>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestDownloader::downloadsAndSkips()
{
    const QByteArray big(200000, 'p');
    const auto md5 = [](const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex(); };
    m_server->route("/pkg/alpha-beta.zip", UpgradeTestServer::answer(200, big));
    m_server->route("/pkg/gamma.bin", UpgradeTestServer::chunked("chunked body"));
    m_server->route("/pkg/have.zip", UpgradeTestServer::answer(200, "new"));
    m_server->route("/pkg/same.zip", UpgradeTestServer::answer(200, "same"));
    const auto place = [this](const char *name, const QByteArray &bytes) {
        QFile file(m_dir->filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    place("have.zip", "old"); // a file of the user's under the announced name: it stays
    place("same.zip", "same"); // a package written earlier, what the service announced: already downloaded

    QProgressBar alpha, beta, gamma, have, same;
    std::map<std::string, QProgressBar *> bars{
        {"alpha", &alpha}, {"beta", &beta}, {"gamma", &gamma}, {"have", &have}, {"same", &same}};
    DownloadeManager downloader;
    const QStringList urls{m_server->url("/pkg/alpha-beta.zip"), m_server->url("/pkg/gamma.bin"),
                           m_server->url("/pkg/have.zip"), m_server->url("/pkg/alpha-beta.zip"),
                           m_server->url("/pkg/same.zip")};
    downloader.announce(urls[2], QStringLiteral("have.zip"), 3, md5("new"));
    downloader.announce(urls[4], QStringLiteral("same.zip"), 4, md5("same"));
    downloader.setPackageFiles({m_dir->filePath("same.zip")});
    QSignalSpy finished(&downloader, &DownloadeManager::downloadFinished);
    downloader.downloadFiles(urls, m_dir->path(), bars);
    QCOMPARE(finished.count(), 0); // nothing before the event loop runs
    QTRY_COMPARE(finished.count(), 3);

    QMap<QString, QVariantList> byUrl;
    for (const QVariantList &args : finished)
        byUrl[args.at(1).toString()] = args;
    QCOMPARE(byUrl.value(urls[0]).value(0).toString(), m_dir->filePath("alpha-beta.zip"));
    QVERIFY(byUrl.value(urls[0]).value(2).toBool());
    QVERIFY(byUrl.value(urls[1]).value(2).toBool());
    QCOMPARE(byUrl.value(urls[2]).value(0).toString(), m_dir->filePath("1-have.zip"));
    QVERIFY(byUrl.value(urls[2]).value(2).toBool());
    QCOMPARE(readFile(m_dir->filePath("alpha-beta.zip")), big);
    QCOMPARE(readFile(m_dir->filePath("gamma.bin")), QByteArray("chunked body"));
    QCOMPARE(readFile(m_dir->filePath("have.zip")), QByteArray("old"));
    QCOMPARE(readFile(m_dir->filePath("1-have.zip")), QByteArray("new"));
    QCOMPARE(m_server->hits("/pkg/alpha-beta.zip"), 1);
    QCOMPARE(m_server->hits("/pkg/have.zip"), 1);
    QCOMPARE(m_server->hits("/pkg/same.zip"), 0);

    // The key sorting last drives the bar; a file that is what was announced shows as complete.
    QCOMPARE(beta.maximum(), big.size());
    QCOMPARE(beta.value(), big.size());
    QCOMPARE(alpha.value(), -1);
    QCOMPARE(same.maximum(), 100);
    QCOMPARE(same.value(), 100);

    // Asked again, every file is what was announced: no request, no report.
    have.setValue(5);
    downloader.downloadFiles(urls, m_dir->path(), bars);
    QTRY_COMPARE(have.value(), 100); // the second round has run
    QCOMPARE(finished.count(), 3);
    QCOMPARE(m_server->hits("/pkg/alpha-beta.zip"), 1);
    QCOMPARE(m_server->hits("/pkg/have.zip"), 1);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 5); // no temporary files left behind
}

void TestDownloader::announcedFileRules()
{
    // Two packages whose addresses end alike each get their own file; a download that is not what
    // was announced leaves the stale file as it was; a URL that names no file is refused.
    const auto md5 = [](const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex(); };
    m_server->route("/r/firmware.bin", UpgradeTestServer::answer(200, "receiving"));
    m_server->route("/h/firmware.bin", UpgradeTestServer::answer(200, "hdmi"));
    m_server->route("/s/sendcard.bin", UpgradeTestServer::answer(200, "tampered"));
    QFile stale(m_dir->filePath("sendcard.bin"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    stale.close();
    DownloadeManager downloader;
    const QStringList urls{m_server->url("/r/firmware.bin"), m_server->url("/h/firmware.bin"),
                           m_server->url("/s/sendcard.bin"), m_server->url("/pkg/")};
    downloader.announce(urls[0], QStringLiteral("firmware.bin"), 9, md5("receiving"));
    downloader.announce(urls[1], QStringLiteral("1-firmware.bin"), 4, md5("hdmi"));
    downloader.announce(urls[2], QStringLiteral("sendcard.bin"), 8, md5("sendcard"));
    QSignalSpy finished(&downloader, &DownloadeManager::downloadFinished);
    std::map<std::string, QProgressBar *> bars;
    downloader.downloadFiles(urls, m_dir->path(), bars);
    QTRY_COMPARE(finished.count(), 4);
    QMap<QString, bool> success;
    for (const QVariantList &args : finished)
        success[args.at(1).toString()] = args.at(2).toBool();
    QCOMPARE(success, (QMap<QString, bool>{{urls[0], true}, {urls[1], true}, {urls[2], false}, {urls[3], false}}));
    QCOMPARE(readFile(m_dir->filePath("firmware.bin")), QByteArray("receiving"));
    QCOMPARE(readFile(m_dir->filePath("1-firmware.bin")), QByteArray("hdmi"));
    QCOMPARE(readFile(m_dir->filePath("sendcard.bin")), QByteArray("old"));
    QCOMPARE(m_server->hits("/pkg/"), 0);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 3);
}

// Each row: the answer, how it is delivered, the size announced for the package (0: none; a package
// announced without a size may have 1 MiB here) and the transfer time-out.
void TestDownloader::failuresLeaveNoFile_data()
{
    using Delivery = UpgradeTestServer::Delivery;
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<Delivery>("delivery");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<int>("timeoutMs");
    const int stall = 500; // so that a stalled transfer gives up within the wait below
    const int never = 600000;
    QTest::newRow("404") << UpgradeTestServer::answer(404, "<html>not found</html>") << Delivery::Whole << qint64(0)
                         << stall;
    QTest::newRow("500") << UpgradeTestServer::answer(500, "oops") << Delivery::Whole << qint64(0) << stall;
    QTest::newRow("cut mid-body") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\npartial")
                                  << Delivery::ThenClose << qint64(0) << stall;
    // The link stays open and nothing more comes.
    QTest::newRow("stalls mid-body")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + QByteArray(1000, 's'))
        << Delivery::Whole << qint64(0) << stall;
    // Refused as soon as the answer says or shows it is larger, never after a transfer time-out.
    QTest::newRow("Content-Length beyond the announced size")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n" + QByteArray(1024, 'c'))
        << Delivery::Whole << qint64(1024) << never;
    const QByteArray endless("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
    QTest::newRow("chunked body beyond the announced size") << endless << Delivery::Endless << qint64(1024) << never;
    QTest::newRow("chunked body beyond the cap, no size announced")
        << endless << Delivery::Endless << qint64(0) << never;
}

void TestDownloader::failuresLeaveNoFile()
{
    QFETCH(QByteArray, raw);
    QFETCH(UpgradeTestServer::Delivery, delivery);
    QFETCH(qint64, announced);
    QFETCH(int, timeoutMs);
    m_server->route("/f.zip", raw, delivery);
    DownloadeManager downloader;
    downloader.setTransferTimeout(timeoutMs);
    downloader.setUnannouncedSizeLimit(1024 * 1024);
    if (announced > 0)
        downloader.announce(m_server->url("/f.zip"), QStringLiteral("f.zip"), announced, QByteArray());
    QSignalSpy finished(&downloader, &DownloadeManager::downloadFinished);
    std::map<std::string, QProgressBar *> bars;
    downloader.downloadFiles({m_server->url("/f.zip")}, m_dir->path(), bars);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(2).toBool(), false);
    QCOMPARE(finished.at(0).at(0).toString(), m_dir->filePath("f.zip"));
    QVERIFY(QDir(m_dir->path()).isEmpty());
    if (delivery == UpgradeTestServer::Delivery::Endless)
        QTRY_VERIFY(m_server->cutShort("/f.zip"));

    // Nothing stale stands in the way of a retry: the URL is asked again.
    downloader.setTransferTimeout(30000);
    downloader.forgetAnnouncements();
    m_server->route("/f.zip", UpgradeTestServer::answer(200, "good"));
    downloader.downloadFiles({m_server->url("/f.zip")}, m_dir->path(), bars);
    QTRY_COMPARE(m_server->hits("/f.zip"), 2);
    QTRY_COMPARE(finished.count(), 2);
    QVERIFY(finished.at(1).at(2).toBool());
    QCOMPARE(readFile(m_dir->filePath("f.zip")), QByteArray("good"));
}

// A disk that fills while a package is written must leave the earlier package as it was, report
// the download failed and leave no temporary file: whether the bytes still sat in the file's buffer
// (small packages) or went straight to the file and stopped part way (pieces past its buffer).
void TestDownloader::fullDiskKeepsEarlierPackage_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    QTest::newRow("10,000 under 4,096") << 10000 << 4096;
    QTest::newRow("40,000 under 39,999") << 40000 << 39999;
    QTest::newRow("100,000 under 60,000") << 100000 << 60000;
}

void TestDownloader::fullDiskKeepsEarlierPackage()
{
    QFETCH(int, size);
    QFETCH(int, limit);
    QByteArray package(size, 'n');
    for (int i = 0; i < size; i += 97)
        package[i] = char('a' + i % 23);
    m_server->route("/pkg/fw.bin", UpgradeTestServer::answer(200, package));
    const QString path = m_dir->filePath("fw.bin");
    QVERIFY(FileFaults::putFile(path, "an earlier package"));
    DownloadeManager downloader;
    downloader.announce(m_server->url("/pkg/fw.bin"), QStringLiteral("fw.bin"), package.size(),
                        QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex());
    downloader.setPackageFiles({path});
    QSignalSpy finished(&downloader, &DownloadeManager::downloadFinished);
    std::map<std::string, QProgressBar *> bars;
    {
        const FileFaults::SizeLimit sizeLimit{rlim_t(limit)};
        QVERIFY(sizeLimit.active());
        downloader.downloadFiles({m_server->url("/pkg/fw.bin")}, m_dir->path(), bars);
        QTRY_COMPARE(finished.count(), 1);
    }
    QCOMPARE(finished.at(0).at(2).toBool(), false);
    QCOMPARE(readFile(path), QByteArray("an earlier package"));
    QCOMPARE(FileFaults::entries(m_dir->path()), QStringList{"fw.bin"});
}

void TestDownloader::unsafeNameIsRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("announced");   // the file name the update service gave; empty: none
    QTest::addColumn<QString>("written");     // the file the package lands in; empty: refused unasked
    // An encoded slash still ends in a name inside the folder; a backslash name is refused outright.
    QTest::newRow("encoded slash") << "/a/..%2Fslash.zip" << "" << "slash.zip";
    QTest::newRow("encoded backslash") << "/a/..%5Cback.zip" << "" << "";
    // The system cuts a name at a zero character: "evil" would be written in place of "evil<0>.zip".
    QTest::newRow("encoded zero character") << "/a/evil%00.zip" << "" << "";
    // "." names the folder itself.
    QTest::newRow("announced dot") << "/a/dot.zip" << "." << "";
}

void TestDownloader::unsafeNameIsRefused()
{
    QFETCH(QString, address);
    QFETCH(QString, announced);
    QFETCH(QString, written);
    QTemporaryDir outer;
    const QString folder = outer.path() + "/downloads";
    QVERIFY(QDir().mkpath(folder));
    m_server->route(address, UpgradeTestServer::answer(200, "x"));
    DownloadeManager downloader;
    if (!announced.isEmpty())
        downloader.announce(m_server->url(address), announced, 1,
                            QCryptographicHash::hash("x", QCryptographicHash::Md5).toHex());
    QSignalSpy finished(&downloader, &DownloadeManager::downloadFinished);
    std::map<std::string, QProgressBar *> bars;
    downloader.downloadFiles({m_server->url(address)}, folder, bars);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(2).toBool(), !written.isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::Files), written.isEmpty() ? QStringList() : QStringList{written});
    if (!written.isEmpty())
        QCOMPARE(readFile(folder + "/" + written), QByteArray("x"));
    else
        QCOMPARE(m_server->hits(address), 0);
    QCOMPARE(QDir(outer.path()).entryList(QDir::Files).size(), 0);
}

void TestDownloader::unknownReply()
{
    m_server->route("/x", UpgradeTestServer::answer(200, "x"));
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(m_server->url("/x"))));
    QSignalSpy done(reply, &QNetworkReply::finished);
    QVERIFY(done.wait());
    DownloadeManager downloader;
    QSignalSpy finished(&downloader, &DownloadeManager::downloadFinished);
    emit downloader.fileDownloaded(reply);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0), (QVariantList{QString(), QString(), false}));
    delete reply;
}

QTEST_MAIN(TestDownloader)
#include "tst_downloader.moc"
