/*
 * Runs a Server on the loopback address and talks to it through real TCP sockets: a test writes
 * encoded commands, the server emits signals, and Recorder turns these into text to compare with
 * text made by the same call(). The server lives in the test's thread, so it needs a QTRY macro,
 * QSignalSpy::wait() or processEvents() to run the event loop. init() makes a new server for each
 * test and data row; tests of the whole program discard it and use the one PatternProgram creates.
 * Spies and expected log messages must be in place before the bytes are handled.
 */
#include "BottomImage.h"
#include "PatternProgram.h"
#include "Server.h"

#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTranslator>

using namespace GapProtocol;

namespace {

// Borrows QDebug's output, so one template covers numbers, flags, rectangles, strings and vectors
// of them. The text only has to be the same on both sides of a comparison, apart from the test
// that spells out the start of a QVector.
template<typename T>
QString describe(const T &value)
{
    QString text;
    QDebug(&text).nospace() << value;
    return text;
}

// Builds the text for one call: call("FPGAShowImage", true, 200) gives "FPGAShowImage(true, 200)",
// and without arguments the brackets stay empty, as in "PopVecData()".
template<typename... Args>
QString call(const char *name, const Args &...args)
{
    QStringList parts;
    if constexpr (sizeof...(Args) > 0)
        (parts << ... << describe(args));
    // Both markers are filled in one pass, so a percent sign inside the arguments' text is not
    // taken for a marker.
    return QStringLiteral("%1(%2)").arg(QLatin1String(name), parts.join(QStringLiteral(", ")));
}

// Every command signal of a server, recorded as text in order of arrival.
class Recorder
{
public:
    QStringList calls;

    // The connections belong to the server, while the lambdas point to this Recorder. It must
    // therefore stay in place, uncopied, for as long as the server can still emit commands.
    explicit Recorder(Server &s)
    {
        QObject::connect(&s, &Server::signal_SendRectBackGround, &s, [this](QRect &r) { add(call("RectBackGround", r)); });
        QObject::connect(&s, &Server::signal_SendRectGeometry, &s, [this](QRect &r) { add(call("RectGeometry", r)); });
        QObject::connect(&s, &Server::signal_SendFilePath, &s, [this](QString &p) { add(call("FilePath", p)); });
        QObject::connect(&s, &Server::signal_SendPushVecRect, &s,
                         [this](QVector<QRect> &r, QVector<QByteArray> &v) { add(call("PushVecRect", r, v)); });
        QObject::connect(&s, &Server::signal_SendUpdateLineList, &s,
                         [this](QVector<QRect> &r, QVector<QByteArray> &v) { add(call("UpdateLineList", r, v)); });
        QObject::connect(&s, &Server::signal_SendPushRect, &s,
                         [this](QRect &r, QByteArray &v) { add(call("PushRect", r, v)); });
        QObject::connect(&s, &Server::signal_SendPopVecData, &s, [this] { add(call("PopVecData")); });
        QObject::connect(&s, &Server::signal_SendPopRect, &s, [this](QRect &r) { add(call("PopRect", r)); });
        QObject::connect(&s, &Server::signal_SendScreenDisplay, &s, [this](bool b) { add(call("ScreenDisplay", b)); });
        QObject::connect(&s, &Server::signal_SendTimeMsec, &s, [this](int n) { add(call("TimeMsec", n)); });
        QObject::connect(&s, &Server::signal_SendImageMsec, &s, [this](int n) { add(call("ImageMsec", n)); });
        QObject::connect(&s, &Server::signal_SendFPGAShowImage, &s,
                         [this](bool b, int n) { add(call("FPGAShowImage", b, n)); });
        QObject::connect(&s, &Server::signal_SendBlinkTimes, &s, [this](int n) { add(call("BlinkTimes", n)); });
        // The enums are recorded as plain numbers, so a row that sends 3 can expect
        // "ScreenType(3)".
        QObject::connect(&s, &Server::signal_ScreenType, &s, [this](EScreenType t) { add(call("ScreenType", int(t))); });
        QObject::connect(&s, &Server::signal_DataType, &s, [this](EDataType t) { add(call("DataType", int(t))); });
        QObject::connect(&s, &Server::signal_GetFilePath, &s, [this](const QString &p) { add(call("GetFilePath", p)); });
        QObject::connect(&s, &Server::signal_GetVecData, &s, [this](QVector<QRect> &r) { add(call("GetVecData", r)); });
        QObject::connect(&s, &Server::signal_GetUpdateGapData, &s,
                         [this](QVector<QRect> &r) { add(call("GetUpdateGapData", r)); });
        QObject::connect(&s, &Server::signal_RequestGapData, &s, [this] { add(call("RequestGapData")); });
    }

private:
    void add(const QString &text) { calls << text; }
};

// The system completes a TCP connection before the server object has accepted it, so clientCount()
// can lag behind a successful return. Tests that depend on the count wait for it. A failed
// connection is only logged, and the socket is returned unconnected.
std::unique_ptr<QTcpSocket> connectTo(const Server &server)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, server.serverPort());
    if (!socket->waitForConnected(10000))
        qWarning() << "no connection:" << socket->errorString();
    return socket;
}

// A missing file gives a marker instead of empty bytes, so it cannot pass for an existing empty
// file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A picture of the user's outside the program's folder.
QString userPicture(const QTemporaryDir &dir)
{
    // The picture disappears together with the QTemporaryDir, which the caller has to keep alive
    // until its last check.
    QImage holiday(640, 480, QImage::Format_RGB888);
    holiday.fill(QColor(30, 120, 200));
    const QString path = dir.filePath(QStringLiteral("holiday.png"));
    holiday.save(path);
    return path;
}

const QVector<QRect> kRects{QRect(0, 0, 4, 4), QRect(8, 2, 16, 1)};
// One value for two rectangles: the counts differ on purpose of the data, and the rows using both
// expect the server to pass them on unchanged.
const QVector<QByteArray> kValues{QByteArray("\x10\x20\x30", 3)};

} // namespace

class tst_GapServer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandsBecomeSignals_data();
    void commandsBecomeSignals();
    void messagesArriveInAnyPieces();
    void brokenInputIsDroppedAndLogged_data();
    void brokenInputIsDroppedAndLogged();
    void truncatedMessageIsDropped();
    void answersReachEveryClient();
    void clientsBeyondTheLimitAreRefused();
    void busyPortIsLogged();
    void picturesOnlyIntoTheProgramsFolder_data();
    void picturesOnlyIntoTheProgramsFolder();
    void independentPeerDrivesTheProgram();
    void catalogueOfTheMainProgramsLanguage_data();
    void catalogueOfTheMainProgramsLanguage();

private:
    std::unique_ptr<Server> m_server;
};

void tst_GapServer::init()
{
    // Port 0 lets the system pick a free port, so tests never depend on a fixed one being
    // available; connectTo() asks the server which it got.
    m_server = std::make_unique<Server>(QHostAddress(QHostAddress::LocalHost), 0);
    m_server->Listen(true);
    QVERIFY(m_server->isListening());
}

void tst_GapServer::cleanup()
{
    // Does nothing if the test has already discarded the server to run the whole program.
    m_server.reset();
}

// Each row pairs the bytes of one command with the text Recorder should produce. Most arguments
// come out as they went in; the rows whose expected text differs from what was sent show where the
// server converts something.
void tst_GapServer::commandsBecomeSignals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    const QRect r(10, 20, 4, 1);
    QTest::newRow("RectBackGround") << encode(kRectBackGround, r) << call("RectBackGround", r);
    QTest::newRow("RectGeometry") << encode(kRectGeometry, r) << call("RectGeometry", r);
    QTest::newRow("FilePath") << encode(kFilePath, QStringLiteral("D:/缝隙.png")) << call("FilePath", QStringLiteral("D:/缝隙.png"));
    QTest::newRow("PushVecRect") << encode(kPushVecRect, kRects, kValues) << call("PushVecRect", kRects, kValues);
    QTest::newRow("PushRect") << encode(kPushRect, r, kValues[0]) << call("PushRect", r, kValues[0]);
    QTest::newRow("PopVecData") << encode(kPopVecData) << call("PopVecData");
    QTest::newRow("PopRect") << encode(kPopRect, r) << call("PopRect", r);
    QByteArray displayTwo = encode(kScreenDisplay, false);
    // encode() writes a bool as 0 or 1, so the 2 is put into the last byte by hand; the signal
    // must still carry true.
    displayTwo[displayTwo.size() - 1] = 2;
    QTest::newRow("ScreenDisplay byte 2 is true") << displayTwo << call("ScreenDisplay", true);
    QTest::newRow("TimeMsec") << encode(kTimeMsec, 500) << call("TimeMsec", 500);
    QTest::newRow("ImageMsec") << encode(kImageMsec, 250) << call("ImageMsec", 250);
    // The level can change on the way to the signal: 150 comes out as 200, while 230 in the next
    // row stays 230, so low levels are raised but higher ones are not pulled down to 200.
    QTest::newRow("FPGAShowImage level 150 raised") << encode(kFPGAShowImage, true, 150) << call("FPGAShowImage", true, 200);
    QTest::newRow("FPGAShowImage level 230 kept") << encode(kFPGAShowImage, false, 230) << call("FPGAShowImage", false, 230);
    QTest::newRow("BlinkTimes") << encode(kBlinkTimes, 6) << call("BlinkTimes", 6);
    QTest::newRow("GetVecData") << encode(kGetVecData, kRects) << call("GetVecData", kRects);
    QTest::newRow("ScreenType") << encode(kScreenType, 3) << call("ScreenType", 3);
    QTest::newRow("DataType") << encode(kDataType, 2) << call("DataType", 2);
    // The client sends a bare file name and the signal carries a full path: "out.bmp" becomes
    // pictureFolder() followed by "/out.bmp".
    QTest::newRow("GetFilePath names a picture in the program's folder")
        << encode(kGetFilePath, QStringLiteral("out.bmp")) << call("GetFilePath", pictureFolder() + QStringLiteral("/out.bmp"));
    QTest::newRow("UpdateLineList") << encode(kUpdateLineList, kRects, kValues) << call("UpdateLineList", kRects, kValues);
    QTest::newRow("GetUpdateGapData") << encode(kGetUpdateGapData, kRects) << call("GetUpdateGapData", kRects);
    QTest::newRow("RequestGapData") << encode(kRequestGapData) << call("RequestGapData");
}

void tst_GapServer::commandsBecomeSignals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    // Connected before the client exists, so no signal can be missed. The whole list is compared,
    // so a wrong or additional signal ahead of the expected one fails the row too.
    Recorder recorder(*m_server);
    auto client = connectTo(*m_server);
    client->write(bytes);
    client->flush();
    QTRY_COMPARE(recorder.calls, QStringList{expected});
}

// Commands written back to back, or cut into small pieces, are each carried out once, in order.
void tst_GapServer::messagesArriveInAnyPieces()
{
    Recorder recorder(*m_server);
    auto client = connectTo(*m_server);
    // Three messages in a single write: the server has to go on decoding after the first instead
    // of waiting for new bytes to arrive.
    const QByteArray together = encode(kRectGeometry, QRect(0, 0, 640, 480)) + encode(kTimeMsec, 500)
                                + encode(kPushVecRect, kRects, kValues);
    client->write(together);
    client->flush();
    const QStringList expected{call("RectGeometry", QRect(0, 0, 640, 480)), call("TimeMsec", 500),
                               call("PushVecRect", kRects, kValues)};
    QTRY_COMPARE(recorder.calls, expected);

    recorder.calls.clear();
    // 20000 rectangles of 16 bytes and 20000 values of 4+3 bytes make about 460 kB, which takes 66
    // pieces of 7001 bytes.
    const QByteArray big = encode(kUpdateLineList, QVector<QRect>(20000, QRect(1, 2, 3, 4)),
                                  QVector<QByteArray>(20000, QByteArray(3, char(128))));
    // 7001 is a multiple of neither 16 nor 7, so the cuts fall at changing places inside
    // rectangles and values. Running the event loop after each piece lets the server see the
    // message while it is still unfinished.
    for (int at = 0; at < big.size(); at += 7001) {
        client->write(big.mid(at, 7001));
        client->flush();
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(recorder.calls.size(), 1);
    // Only the beginning is compared, since the full text lists all 20000 rectangles and values.
    QVERIFY(recorder.calls.first().startsWith("UpdateLineList(QVector(QRect(1,2 3x4)"));
}

void tst_GapServer::brokenInputIsDroppedAndLogged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown name") << encode(QStringLiteral("FormatDisk")) << "unknown command";
    QTest::newRow("name in other letter case") << encode(QStringLiteral("timeMsec"), 5) << "unknown command";
    // The first four bytes are read as a name length of 0xEEEEEEEE. That is even, so the message
    // is refused for its size and not for an odd byte count.
    QTest::newRow("garbage") << QByteArray(64, '\xEE') << "longer than";
    // Only the name and the rectangle count are sent; the count alone must be enough for a
    // refusal, without waiting for rectangles.
    QTest::newRow("huge vector") << encode(kPushVecRect).append(QByteArray::fromHex("7FFFFFFF")) << "exceeds the limit";
}

// Nothing is carried out, a warning names the peer and the reason, and the connection still works.
void tst_GapServer::brokenInputIsDroppedAndLogged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    Recorder recorder(*m_server);
    QSignalSpy dropped(m_server.get(), &Server::messageDropped);
    auto client = connectTo(*m_server);
    // ignoreMessage() also fails the test if the warning never comes, so this checks the log text.
    // The reason is escaped because it becomes part of a regular expression.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Gap pattern server: dropped input from 127\\.0\\.0\\.1:\\d+: .*"
                                                          + QRegularExpression::escape(reason)));
    client->write(bytes);
    client->flush();
    // Nothing runs the event loop between the write and this wait, so the signal cannot be emitted
    // too early to be noticed.
    QVERIFY(dropped.wait(10000));
    QVERIFY(dropped.first().first().toString().contains(reason));
    QVERIFY(recorder.calls.isEmpty());

    // Sent on the same socket, so it only arrives if the server neither closed the connection nor
    // kept any of the broken bytes.
    client->write(encode(kBlinkTimes, 2));
    QTRY_COMPARE(recorder.calls, QStringList{call("BlinkTimes", 2)});
    QCOMPARE(m_server->clientCount(), 1);
}

// The start of a message whose rest never comes is dropped, after a wait or when the client goes,
// and is never carried out with made-up fields.
void tst_GapServer::truncatedMessageIsDropped()
{
    Recorder recorder(*m_server);
    QSignalSpy dropped(m_server.get(), &Server::messageDropped);
    m_server->setIncompleteTimeout(20);
    auto client = connectTo(*m_server);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("truncated message"));
    // Of the number 000001F4 only 0000 is sent. Filling up the missing bytes with zeros would give
    // TimeMsec(0), which the empty list of calls rules out.
    client->write(encode(kTimeMsec, 500).chopped(2));
    QVERIFY(dropped.wait(10000));
    QVERIFY(dropped.last().first().toString().startsWith("truncated message"));
    QVERIFY(recorder.calls.isEmpty());

    // If the old fragment were still buffered, the first two bytes of this message, 0000, would
    // complete it as TimeMsec(0) and the rest would be misread.
    client->write(encode(kTimeMsec, 500));
    QTRY_COMPARE(recorder.calls, QStringList{call("TimeMsec", 500)});

    // The timeout is now far longer than the test takes, so only the disconnect can cause the
    // second drop.
    m_server->setIncompleteTimeout(60000);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("truncated message"));
    client->write(encode(kRectGeometry, QRect(1, 1, 5, 5)).left(30));
    client->flush();
    // The fragment has to leave the client and reach the server before the connection closes,
    // otherwise there would be nothing to drop.
    QTRY_VERIFY(!client->bytesToWrite());
    QCoreApplication::processEvents();
    client->disconnectFromHost();
    QTRY_COMPARE(m_server->clientCount(), 0);
    QTRY_COMPARE(dropped.size(), 2);
    // The one call is the complete TimeMsec from before; the cut rectangle added none.
    QCOMPARE(recorder.calls.size(), 1);
}

void tst_GapServer::answersReachEveryClient()
{
    auto first = connectTo(*m_server);
    auto second = connectTo(*m_server);
    // An answer goes to the clients accepted so far, so both must be counted before sending.
    QTRY_COMPARE(m_server->clientCount(), 2);
    const QByteArray answer = encode(kRequestGapData, true);
    m_server->Send_Data(answer);
    QTRY_COMPARE(first->bytesAvailable(), qint64(answer.size()));
    QTRY_COMPARE(second->bytesAvailable(), qint64(answer.size()));
    QCOMPARE(first->readAll(), answer);
    // Empties the second socket, so the byte counts checked below belong to the later sends alone.
    second->readAll();

    first->disconnectFromHost();
    // Once the server has noticed the departure, sending must still serve the client that remains.
    QTRY_COMPARE(m_server->clientCount(), 1);
    m_server->Send_Data(answer);
    QTRY_COMPARE(second->bytesAvailable(), qint64(answer.size()));
    QCOMPARE(second->readAll(), answer);
    m_server->Send_Data(QByteArray());   // nothing to send: nothing sent
    // Gives a stray byte the chance to arrive; without it the check for zero could pass too early.
    QCoreApplication::processEvents();
    QCOMPARE(second->bytesAvailable(), qint64(0));
}

void tst_GapServer::clientsBeyondTheLimitAreRefused()
{
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < Server::kMaxClients; ++i)
        clients.push_back(connectTo(*m_server));
    QTRY_COMPARE(m_server->clientCount(), Server::kMaxClients);
    // The expected text contains the number 16, so it has to change together with kMaxClients.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused 127\\.0\\.0\\.1:\\d+, already 16 clients"));
    // This connection is first established by the system and then closed by the server, so the
    // refusal shows as a return to the unconnected state and not as a failed connect.
    auto extra = connectTo(*m_server);
    QTRY_COMPARE(extra->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(m_server->clientCount(), Server::kMaxClients);
}

void tst_GapServer::busyPortIsLogged()
{
    // Takes the port the first server really got, since that one was asked for port 0.
    Server second(QHostAddress(QHostAddress::LocalHost), m_server->serverPort());
    // Listen() is expected to log two messages, this debug text and the warning below; the test
    // fails if either is absent.
    QTest::ignoreMessage(QtDebugMsg, "错误");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot listen on 127\\.0\\.0\\.1 port \\d+"));
    second.Listen(true);
    QVERIFY(!second.isListening());
}

void tst_GapServer::picturesOnlyIntoTheProgramsFolder_data()
{
    QTest::addColumn<QString>("name");    // "%1": the user's picture outside the program's folder
    QTest::addColumn<QString>("refusal"); // empty: written into the program's folder
    // The picture's path is not known while the rows are built, because its temporary directory is
    // created in the test itself; the marker is replaced there.
    QTest::newRow("a picture of the user's") << "%1" << "not a plain file name";
    QTest::newRow("out of the folder") << "../holiday.png" << "not a plain file name";
    QTest::newRow("not a picture") << "autostart.desktop" << "not a picture name";
    QTest::newRow("a file the program did not write") << "planted.png" << "did not write";
    QTest::newRow("a plain name") << "gap.png" << QString();
}

// Any program on this machine may connect: the gap picture goes only under a plain name into the
// program's own folder, never over a file it did not write there; a refusal is logged with the peer.
void tst_GapServer::picturesOnlyIntoTheProgramsFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    QTemporaryDir elsewhere;
    const QString holiday = userPicture(elsewhere);
    const QByteArray holidayBytes = readFile(holiday);
    const QString folder = pictureFolder();
    // Starts from an empty folder, because the test ends by comparing the complete list of files
    // in it. Pictures from earlier rows would spoil that.
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    // Stands for a file that happens to lie in the folder but was not written by the program; it
    // must survive every row unchanged.
    QFile planted(folder + QStringLiteral("/planted.png"));
    QVERIFY(planted.open(QIODevice::WriteOnly));
    planted.write("the user's");
    planted.close();
    name.replace(QStringLiteral("%1"), holiday);

    // The whole program brings its own server, so the one from init() is not needed.
    m_server.reset();
    const std::unique_ptr<BlinkDialog> window =
        PatternProgram::create(QPoint(0, 0), QHostAddress(QHostAddress::LocalHost), 0);
    // The window is declared before the spy and the client and so outlives them; this pointer is
    // only used while the window exists.
    Server *server = PatternProgram::server(window.get());
    QSignalSpy dropped(server, &Server::messageDropped);
    auto client = connectTo(*server);
    const QByteArray ask = encode(kGetFilePath, name);
    if (refusal.isEmpty()) {
        // Asked twice: the program may write over its own picture.
        for (int i = 1; i <= 2; ++i) {
            client->write(ask);
            QTRY_COMPARE(client->bytesAvailable(), qint64(ask.size()));
            QCOMPARE(client->readAll(), ask); // the answer names the picture as asked
        }
        // 100 by 100 is the size the window has at the start, as no command has changed it here.
        QCOMPARE(QImage(folder + QLatin1Char('/') + name).size(), QSize(100, 100));
    } else {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Gap pattern server: dropped input from 127\\.0\\.0\\.1:\\d+: GetFilePath .* refused: .*"
                                                + QRegularExpression::escape(refusal)));
        client->write(ask);
        QVERIFY(dropped.wait(10000));
        // The refusal has been reported by now; another turn of the event loop would bring in an
        // answer, if one had been sent by mistake.
        QCoreApplication::processEvents();
        QCOMPARE(client->bytesAvailable(), qint64(0));
    }
    QCOMPARE(readFile(holiday), holidayBytes);
    QCOMPARE(readFile(planted.fileName()), QByteArray("the user's"));
    QStringList expected{QStringLiteral("planted.png")};
    if (refusal.isEmpty())
        expected.prepend(name);
    // entryList() sorts by name, which is why "gap.png" was put in front of "planted.png".
    QCOMPARE(QDir(folder).entryList(QDir::Files), expected);
    QVERIFY(!QFile::exists(folder + QStringLiteral("/../holiday.png")));
}

// A client written in Python with struct alone drives the whole program: back-to-back commands,
// a pattern on screen, values read back, the ready state reported unasked and on request.
void tst_GapServer::independentPeerDrivesTheProgram()
{
    if (!QFileInfo::exists(TEST_PYTHON3))
        QSKIP("python3 (" TEST_PYTHON3 ") is not installed");
    m_server.reset();
    const std::unique_ptr<BlinkDialog> window =
        PatternProgram::create(QPoint(0, 0), QHostAddress(QHostAddress::LocalHost), 0);
    Server *server = PatternProgram::server(window.get());
    QVERIFY(server && server->isListening());
    QCOMPARE(window->geometry(), QRect(0, 0, 100, 100));

    QTemporaryDir elsewhere;
    const QString holiday = userPicture(elsewhere);
    const QByteArray holidayBytes = readFile(holiday);
    // A picture from an earlier run must not satisfy the check for peer.png at the end.
    QFile::remove(pictureFolder() + QStringLiteral("/peer.png"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("dropped input from 127\\.0\\.0\\.1:\\d+: GetFilePath .* refused"));

    // QSignalSpy can only record an argument whose type is registered, and finished() carries an
    // ExitStatus.
    qRegisterMetaType<QProcess::ExitStatus>();
    QProcess peer;
    peer.start(TEST_PYTHON3,
               {QStringLiteral(TEST_SOURCE_DIR "/gap_peer.py"), QString::number(server->serverPort()), holiday});
    QVERIFY(peer.waitForStarted(10000));
    QSignalSpy finished(&peer, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    // The server needs this thread's event loop to answer the script. wait() keeps it running,
    // whereas QProcess::waitForFinished() would block it and leave the script without answers.
    QVERIFY(finished.wait(60000));
    // What the script wrote to standard error becomes the failure message.
    QVERIFY2(peer.exitCode() == 0, peer.readAllStandardError().constData());

    const QJsonArray got = QJsonDocument::fromJson(peer.readAllStandardOutput()).array();
    QCOMPARE(got.size(), 5);
    QCOMPARE(got[0].toObject()["name"].toString(), QStringLiteral("RequestGapData"));
    QCOMPARE(got[0].toObject()["flag"].toBool(), true);

    const QJsonObject values = got[1].toObject();
    QCOMPARE(values["name"].toString(), QStringLiteral("SendVecRect"));
    // Rectangles are reported as corners, so 8, 0, 11, 3 is a 4 by 4 patch at x = 8. Three
    // rectangles come with two values, so the lists must not be read as pairs of equal number.
    QCOMPARE(values["rects"].toArray(), (QJsonArray{QJsonArray{8, 0, 11, 3}, QJsonArray{0, 0, 3, 3}, QJsonArray{99, 99, 99, 99}}));
    QCOMPARE(values["values"].toArray(), (QJsonArray{"000000", "102030"}));

    const QJsonObject lines = got[2].toObject();
    QCOMPARE(lines["name"].toString(), QStringLiteral("GetUpdateGapData"));
    QCOMPARE(lines["rects"].toArray().size(), 2);
    QCOMPARE(lines["values"].toArray(), (QJsonArray{"010203"}));

    QCOMPARE(got[3].toObject()["name"].toString(), QStringLiteral("RequestGapData"));
    QCOMPARE(got[3].toObject()["flag"].toBool(), true);

    // The picture asked for outside the program's folder was refused; the one by plain name is there.
    QCOMPARE(got[4].toObject()["name"].toString(), QStringLiteral("GetFilePath"));
    QCOMPARE(got[4].toObject()["text"].toString(), QStringLiteral("peer.png"));
    QCOMPARE(readFile(holiday), holidayBytes);
    // The picture has the window's size after the client's rectangle was applied, not the initial
    // 100 by 100.
    QCOMPARE(QImage(pictureFolder() + QStringLiteral("/peer.png")).size(), QSize(64, 32));

    // The window took the client's rectangle and shows the patches over the grey window.
    QCOMPARE(window->geometry(), QRect(10, 20, 64, 32));
    QCOMPARE(window->bottomImage()->geometry(), QRect(10, 20, 64, 32));
    QVERIFY(window->isVisible());
    QVERIFY(window->bottomImage()->isVisible());
    const QImage shown = window->grab().toImage();
    // Pixel (1, 1) lies in the patch 0, 0 to 3, 3 and (9, 1) in the patch 8, 0 to 11, 3, so the
    // screen must agree with the values 102030 and 000000 read back above.
    QCOMPARE(shown.pixelColor(1, 1), QColor(0x10, 0x20, 0x30));
    QCOMPARE(shown.pixelColor(9, 1), QColor(Qt::black));
    // (30, 30) is inside the 64 by 32 window but outside both patches, so the plain grey has to be
    // there.
    QCOMPARE(window->bottomImage()->grab().toImage().pixelColor(30, 30), QColor(200, 200, 200));
}

void tst_GapServer::catalogueOfTheMainProgramsLanguage_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("hide");
    QTest::newRow("simplified Chinese") << QByteArray("[UIParam]\nLastLanguage=zh_CN\n") << QStringLiteral("隐藏");
    QTest::newRow("traditional Chinese") << QByteArray("[UIParam]\nLastLanguage=zh_TW\n") << QStringLiteral("隱藏");
    QTest::newRow("English") << QByteArray("[UIParam]\nLastLanguage=en\n") << QStringLiteral("Hide");
    // The test runs with LANGUAGE=en_US: a language without a catalogue, or none saved, gives English.
    QTest::newRow("no catalogue") << QByteArray("[UIParam]\nLastLanguage=fr\n") << QStringLiteral("Hide");
    QTest::newRow("no settings") << QByteArray() << QStringLiteral("Hide");
}

// The separate program shows the pattern window in the language the main program shows, from the
// main program's catalogues.
void tst_GapServer::catalogueOfTheMainProgramsLanguage()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, hide);
    QTemporaryDir folder;
    const QString settingsFile = folder.filePath(QStringLiteral("main.ini"));
    // With empty settings no file is written at all, so this row tests a missing settings file and
    // not an empty one.
    if (!settings.isEmpty()) {
        QFile file(settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settings);
    }
    // Deleting a QTranslator also removes it from the application, so each row starts without the
    // previous row's catalogue.
    const std::unique_ptr<QTranslator> translator(
        PatternProgram::installCatalogue(*qApp, settingsFile, QStringLiteral(CATALOGUE_DIR)));
    QVERIFY(translator);
    // Translations are looked up by class name as well as by text, so the same word has to be
    // checked for both windows.
    QCOMPARE(QCoreApplication::translate("BlinkDialog", "Hide"), hide);
    QCOMPARE(QCoreApplication::translate("BottomImage", "Hide"), hide);
}

// The pattern window is a widget and needs a full QApplication, which this macro creates when the
// widgets module is in use.
QTEST_MAIN(tst_GapServer)
#include "tst_gapserver.moc"
