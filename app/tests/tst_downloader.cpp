#include "UpgradeTestServer.h"
#include "upgrade/DownloadeManager.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

class TestDownloader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void downloadsAndSkips();
    void failuresLeaveNoFile_data();
    void failuresLeaveNoFile();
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
    m_server->route("/pkg/alpha-beta.zip", UpgradeTestServer::answer(200, big));
    m_server->route("/pkg/gamma.bin", UpgradeTestServer::chunked("chunked body"));
    m_server->route("/pkg/have.zip", UpgradeTestServer::answer(200, "new"));
    QFile existing(m_dir->filePath("have.zip"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();

    QProgressBar alpha, beta, gamma, have;
    std::map<std::string, QProgressBar *> bars{{"alpha", &alpha}, {"beta", &beta}, {"gamma", &gamma}, {"have", &have}};
    DownloadeManager downloader;
    QSignalSpy finished(&downloader, &DownloadeManager::downloadFinished);
    const QStringList urls{m_server->url("/pkg/alpha-beta.zip"), m_server->url("/pkg/gamma.bin"),
                           m_server->url("/pkg/have.zip"), m_server->url("/pkg/alpha-beta.zip"),
                           m_server->url("/pkg/")};
    downloader.downloadFiles(urls, m_dir->path(), bars);
    QCOMPARE(finished.count(), 0); // nothing before the event loop runs
    QTRY_COMPARE(finished.count(), 2);

    QMap<QString, QVariantList> byUrl;
    for (const QVariantList &args : finished)
        byUrl[args.at(1).toString()] = args;
    QCOMPARE(byUrl.value(urls[0]).value(0).toString(), m_dir->filePath("alpha-beta.zip"));
    QVERIFY(byUrl.value(urls[0]).value(2).toBool());
    QVERIFY(byUrl.value(urls[1]).value(2).toBool());
    QCOMPARE(readFile(m_dir->filePath("alpha-beta.zip")), big);
    QCOMPARE(readFile(m_dir->filePath("gamma.bin")), QByteArray("chunked body"));
    QCOMPARE(readFile(m_dir->filePath("have.zip")), QByteArray("old"));
    QCOMPARE(m_server->hits("/pkg/alpha-beta.zip"), 1);
    QCOMPARE(m_server->hits("/pkg/have.zip"), 0);
    QCOMPARE(m_server->hits("/pkg/"), 0);

    // The key sorting last drives the bar; an existing file shows as complete.
    QCOMPARE(beta.maximum(), big.size());
    QCOMPARE(beta.value(), big.size());
    QCOMPARE(alpha.value(), -1);
    QCOMPARE(have.maximum(), 100);
    QCOMPARE(have.value(), 100);

    // Asked again, every file is already there: no request, no report.
    have.setValue(5);
    downloader.downloadFiles(urls, m_dir->path(), bars);
    QTRY_COMPARE(have.value(), 100); // the second round has run
    QCOMPARE(finished.count(), 2);
    QCOMPARE(m_server->hits("/pkg/alpha-beta.zip"), 1);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 3); // no temporary files left behind
}

void TestDownloader::failuresLeaveNoFile_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<bool>("cut");
    QTest::newRow("404") << UpgradeTestServer::answer(404, "<html>not found</html>") << false;
    QTest::newRow("500") << UpgradeTestServer::answer(500, "oops") << false;
    QTest::newRow("cut mid-body") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\npartial") << true;
}

void TestDownloader::failuresLeaveNoFile()
{
    QFETCH(QByteArray, raw);
    QFETCH(bool, cut);
    m_server->route("/f.zip", raw, cut);
    DownloadeManager downloader;
    QSignalSpy finished(&downloader, &DownloadeManager::downloadFinished);
    std::map<std::string, QProgressBar *> bars;
    downloader.downloadFiles({m_server->url("/f.zip")}, m_dir->path(), bars);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(2).toBool(), false);
    QCOMPARE(finished.at(0).at(0).toString(), m_dir->filePath("f.zip"));
    QVERIFY(QDir(m_dir->path()).isEmpty());

    // Nothing stale stands in the way of a retry.
    m_server->route("/f.zip", UpgradeTestServer::answer(200, "good"));
    downloader.downloadFiles({m_server->url("/f.zip")}, m_dir->path(), bars);
    QTRY_COMPARE(finished.count(), 2);
    QVERIFY(finished.at(1).at(2).toBool());
    QCOMPARE(readFile(m_dir->filePath("f.zip")), QByteArray("good"));
}

void TestDownloader::unsafeNameIsRefused()
{
    QTemporaryDir outer;
    const QString folder = outer.path() + "/downloads";
    QVERIFY(QDir().mkpath(folder));
    m_server->route("/a/..%2Fslash.zip", UpgradeTestServer::answer(200, "x"));
    m_server->route("/a/..%5Cback.zip", UpgradeTestServer::answer(200, "x"));
    DownloadeManager downloader;
    QSignalSpy finished(&downloader, &DownloadeManager::downloadFinished);
    std::map<std::string, QProgressBar *> bars;
    downloader.downloadFiles({m_server->url("/a/..%2Fslash.zip"), m_server->url("/a/..%5Cback.zip")}, folder, bars);
    QTRY_COMPARE(finished.count(), 2);
    QMap<QString, bool> success;
    for (const QVariantList &args : finished)
        success[args.at(1).toString()] = args.at(2).toBool();
    // An encoded slash still ends in a name inside the folder; a backslash name is refused outright.
    QCOMPARE(success.value(m_server->url("/a/..%2Fslash.zip")), true);
    QCOMPARE(readFile(folder + "/slash.zip"), QByteArray("x"));
    QCOMPARE(success.value(m_server->url("/a/..%5Cback.zip")), false);
    QCOMPARE(m_server->hits("/a/..%5Cback.zip"), 0);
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
