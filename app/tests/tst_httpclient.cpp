#include "UpgradeTestServer.h"
#include "upgrade/CHttpClient.h"

#include <QtTest>

using Answer = QPair<QString, QByteArray>;
Q_DECLARE_METATYPE(Answer)

class TestHttpClient : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void sameUrlInsideTheSlotIsDropped();
};

// Each row: routes as path -> raw answer (a leading '!' cuts the connection after it), the path asked,
// and the answers expected as (path, body).
void TestHttpClient::answers_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QList<QByteArray>>("raws");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QList<QByteArray>>("bodies");

    const auto A = &UpgradeTestServer::answer;
    QTest::newRow("200") << QStringList{"/a"} << QList<QByteArray>{A(200, R"({"hasUpdate":true})", {})}
                         << "/a" << QList<QByteArray>{R"({"hasUpdate":true})"};
    QTest::newRow("404 keeps its body") << QStringList{} << QList<QByteArray>{} << "/missing"
                                        << QList<QByteArray>{"no such path"};
    QTest::newRow("302 then 200") << QStringList{"/a", "/b"}
                                  << QList<QByteArray>{A(302, "", "Location: /b\r\n"), A(200, "final", {})}
                                  << "/a" << QList<QByteArray>{"final"};
    QTest::newRow("two redirects")
        << QStringList{"/a", "/b", "/c"}
        << QList<QByteArray>{A(301, "", "Location: /b\r\n"), A(302, "", "Location: /c\r\n"), A(200, "end", {})}
        << "/a" << QList<QByteArray>{"end"};
    QTest::newRow("redirect to itself") << QStringList{"/a"} << QList<QByteArray>{A(302, "", "Location: /a\r\n")}
                                        << "/a" << QList<QByteArray>{};
    QTest::newRow("301 without Location") << QStringList{"/a"} << QList<QByteArray>{A(301, "", {})} << "/a"
                                          << QList<QByteArray>{};
    QTest::newRow("chunked answer keeps its body")
        << QStringList{"/a"} << QList<QByteArray>{UpgradeTestServer::chunked("chunky")} << "/a"
        << QList<QByteArray>{"chunky"};
    QTest::newRow("connection cut mid-body")
        << QStringList{"/a"} << QList<QByteArray>{"!HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"has"} << "/a"
        << QList<QByteArray>{"{\"has"};
}

void TestHttpClient::answers()
{
    QFETCH(QStringList, paths);
    QFETCH(QList<QByteArray>, raws);
    QFETCH(QString, asked);
    QFETCH(QList<QByteArray>, bodies);

    UpgradeTestServer server;
    for (int i = 0; i < paths.size(); ++i) {
        const bool cut = raws[i].startsWith('!');
        server.route(paths[i], cut ? raws[i].mid(1) : raws[i], cut);
    }
    CHttpClient client;
    QList<Answer> got;
    connect(&client, &CHttpClient::httpGetRspReady, this,
            [&got](const QString &url, const QByteArray &data) { got.append({url, data}); });

    client.get(server.url(asked)); // returns only after the answer was handled
    QCOMPARE(got.size(), bodies.size());
    for (int i = 0; i < bodies.size(); ++i) {
        QCOMPARE(got[i].first, server.url(asked));
        QCOMPARE(got[i].second, bodies[i]);
    }
    QCOMPARE(server.hits(asked), 1);

    // Once finished the URL can be asked again.
    client.get(server.url(asked));
    QCOMPARE(server.hits(asked), 2);
}

void TestHttpClient::sameUrlInsideTheSlotIsDropped()
{
    UpgradeTestServer server;
    server.route("/a", UpgradeTestServer::answer(200, "x"));
    CHttpClient client;
    int answers = 0;
    connect(&client, &CHttpClient::httpGetRspReady, this, [&](const QString &url, const QByteArray &) {
        ++answers;
        client.get(url); // still in flight: dropped
    });
    client.get(server.url("/a"));
    QCOMPARE(answers, 1);
    QCOMPARE(server.hits("/a"), 1);
}

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
