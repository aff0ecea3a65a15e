/*
 * Runs CHttpClient against a test server inside the same process and checks the URL, body and
 * status that httpGetRspReady delivers. A table of raw answers feeds one test body, which
 * registers the routes, asks once, compares the collected signals and the server's request count,
 * then asks the same URL again. Because get() returns only after the answer was handled, results
 * are compared straight after the call without waiting. Two further tests cover a request repeated
 * from inside the slot and the redirect rule.
 */
#include "UpgradeTestServer.h"
#include "upgrade/CHttpClient.h"

#include <QtTest>

struct Answer
{
    QString url;
    QByteArray data;
    int status;
};

class TestHttpClient : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void sameUrlInsideTheSlotIsDropped();
    void redirectNeverLeavesHttps();
};

// Each row: routes as path -> raw answer (a leading '!' cuts the connection after it), the path asked,
// the bodies expected and the status they come with (0: no whole answer arrived), the requests that
// reach the server and the warning logged, if any.
void TestHttpClient::answers_data()
{
    // raws[i] is served at paths[i], so the two lists of a row need the same length.
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QList<QByteArray>>("raws");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QList<QByteArray>>("bodies");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("requests");
    // Used as a regular expression, so .* covers the part of the message that a row leaves open.
    QTest::addColumn<QString>("warning");

    const auto A = &UpgradeTestServer::answer;
    QTest::newRow("200") << QStringList{"/a"} << QList<QByteArray>{A(200, R"({"hasUpdate":true})", {})}
                         << "/a" << QList<QByteArray>{R"({"hasUpdate":true})"} << 200 << 1 << QString();
    // No route is registered, so the server's own 404 comes back; an HTTP error is delivered like
    // any other answer.
    QTest::newRow("404 keeps its body and status") << QStringList{} << QList<QByteArray>{} << "/missing"
                                        << QList<QByteArray>{"no such path"} << 404 << 1 << QString();
    QTest::newRow("302 then 200") << QStringList{"/a", "/b"}
                                  << QList<QByteArray>{A(302, "", "Location: /b\r\n"), A(200, "final", {})}
                                  << "/a" << QList<QByteArray>{"final"} << 200 << 2 << QString();
    QTest::newRow("two redirects")
        << QStringList{"/a", "/b", "/c"}
        << QList<QByteArray>{A(301, "", "Location: /b\r\n"), A(302, "", "Location: /c\r\n"), A(200, "end", {})}
        << "/a" << QList<QByteArray>{"end"} << 200 << 3 << QString();
    // An empty list of bodies means that no signal is expected at all, while a list holding one
    // empty body means one signal without data. Here the target is the URL still being asked, so
    // nothing is emitted and the server sees one request.
    QTest::newRow("redirect to itself") << QStringList{"/a"} << QList<QByteArray>{A(302, "", "Location: /a\r\n")}
                                        << "/a" << QList<QByteArray>{} << 0 << 1 << QString();
    QTest::newRow("301 without Location") << QStringList{"/a"} << QList<QByteArray>{A(301, "", {})} << "/a"
                                          << QList<QByteArray>{} << 0 << 1 << QString();
    QTest::newRow("chunked answer keeps its body")
        << QStringList{"/a"} << QList<QByteArray>{UpgradeTestServer::chunked("chunky")} << "/a"
        << QList<QByteArray>{"chunky"} << 200 << 1 << QString();
    // The header promises 100 bytes and 5 arrive. They are still delivered, and status 0 instead
    // of 200 marks them as incomplete.
    QTest::newRow("connection cut mid-body")
        << QStringList{"/a"} << QList<QByteArray>{"!HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"has"} << "/a"
        << QList<QByteArray>{"{\"has"} << 0 << 1 << QString();

    // A service that keeps redirecting, or sends the client elsewhere than HTTP, gets no answer taken.
    QStringList hops;
    QList<QByteArray> hopAnswers;
    // Seven routes: /hop0 to /hop5 redirect and only /hop6 answers 200. The 6 requests expected
    // are those for /hop0 to /hop5, so five redirects are followed and the sixth is refused.
    for (int i = 0; i <= 6; ++i) {
        hops << QStringLiteral("/hop%1").arg(i);
        hopAnswers << (i < 6 ? A(302, "", "Location: /hop" + QByteArray::number(i + 1) + "\r\n") : A(200, "end", {}));
    }
    QTest::newRow("six redirects") << hops << hopAnswers << "/hop0" << QList<QByteArray>{QByteArray()} << 0 << 6
                                   << "too many redirects";
    QTest::newRow("redirect to a file: URL")
        << QStringList{"/a"} << QList<QByteArray>{A(302, "", "Location: file:///etc/passwd\r\n")} << "/a"
        << QList<QByteArray>{QByteArray()} << 0 << 1 << "redirect to .* refused";
    // The answers are small JSON objects; anything far larger is not one, whatever its length says.
    const QByteArray huge(2 * 1024 * 1024, ' ');
    QTest::newRow("answer beyond the cap, by its length") << QStringList{"/a"} << QList<QByteArray>{A(200, huge, {})}
                                                          << "/a" << QList<QByteArray>{QByteArray()} << 0 << 1
                                                          << "answer .* beyond";
    QTest::newRow("answer beyond the cap, chunked")
        << QStringList{"/a"} << QList<QByteArray>{UpgradeTestServer::chunked(huge)} << "/a"
        << QList<QByteArray>{QByteArray()} << 0 << 1 << "answer .* beyond";
}

void TestHttpClient::answers()
{
    QFETCH(QStringList, paths);
    QFETCH(QList<QByteArray>, raws);
    QFETCH(QString, asked);
    QFETCH(QList<QByteArray>, bodies);
    QFETCH(int, status);
    QFETCH(int, requests);
    QFETCH(QString, warning);

    UpgradeTestServer server;
    for (int i = 0; i < paths.size(); ++i) {
        // The mark is meant for the test alone and is taken off before the server gets the answer.
        const bool cut = raws[i].startsWith('!');
        server.route(paths[i], cut ? raws[i].mid(1) : raws[i], cut);
    }
    CHttpClient client;
    QList<Answer> got;
    connect(&client, &CHttpClient::httpGetRspReady, this,
            [&got](const QString &url, const QByteArray &data, int status) { got.append({url, data, status}); });

    // ignoreMessage() also fails the test when the message never comes, so it proves the warning.
    // It covers one message, hence the repeat before the second request.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    client.get(server.url(asked)); // returns only after the answer was handled
    QCOMPARE(server.targets().size(), requests);
    QCOMPARE(got.size(), bodies.size());
    for (int i = 0; i < bodies.size(); ++i) {
        // The URL reported is the one asked, not the redirect's target: in "302 then 200" it is /a
        // although the body came from /b.
        QCOMPARE(got[i].url, server.url(asked));
        QCOMPARE(got[i].data, bodies[i]);
        QCOMPARE(got[i].status, status);
    }
    QCOMPARE(server.hits(asked), 1);

    // Once finished the URL can be asked again.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    client.get(server.url(asked));
    // A URL left marked as in flight after a failed answer would keep this count at 1.
    QCOMPARE(server.hits(asked), 2);
}

// The slot runs inside the outer get(), so the inner call meets a URL that is not finished yet.
// Were it sent, each answer would ask again without end.
void TestHttpClient::sameUrlInsideTheSlotIsDropped()
{
    UpgradeTestServer server;
    server.route("/a", UpgradeTestServer::answer(200, "x"));
    CHttpClient client;
    int answers = 0;
    connect(&client, &CHttpClient::httpGetRspReady, this, [&](const QString &url, const QByteArray &, int) {
        ++answers;
        client.get(url); // still in flight: dropped
    });
    client.get(server.url("/a"));
    QCOMPARE(answers, 1);
    QCOMPARE(server.hits("/a"), 1);
}

// No TLS service runs in the tests, so the rule is asked directly.
void TestHttpClient::redirectNeverLeavesHttps()
{
    const QUrl secure("https://updates.example.com/a");
    // An empty string means that the redirect is allowed. Another https host passes, and so does
    // the step up from http.
    QVERIFY(CHttpClient::redirectRefusal(secure, QUrl("http://updates.example.com/b"), 0).contains("leave https"));
    QVERIFY(CHttpClient::redirectRefusal(secure, QUrl("https://mirror.example.com/b"), 0).isEmpty());
    QVERIFY(CHttpClient::redirectRefusal(QUrl("http://updates.example.com/a"), secure, 0).isEmpty());
}

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
