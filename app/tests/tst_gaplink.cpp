/*
 * Tests GapData links and the Client beneath them, from the values sent to the pattern shown and
 * the picture saved. A default link works directly on the single BlinkDialog of the process, while
 * a link made with Link::SeparateProgram talks over a local TCP socket to a window made by
 * PatternProgram. Both ends of that socket live in this process, so an answer arrives only while
 * the event loop runs, which is why those checks use the QTRY macros. In the separate case
 * geometry, screen type and values are sent before a picture is asked for, and the file path or a
 * failure comes back as the answer.
 */
#include "gap/Client.h"
#include "gap/GapData.h"

#include "BlinkDialog.h"
#include "FileFaults.h"
#include "GapProtocol.h"
#include "PatternProgram.h"
#include "Server.h"

#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// The first three tests act on the same BlinkDialog::instance(), so none of them starts with a
// fresh window. A new test should send the geometry, screen type and values it relies on.
class tst_GapLink : public QObject
{
    Q_OBJECT

private slots:
    void linksShareTheOneWindow();
    void gapValuesPassReportsReadyAndSavedImageShowsThem();
    void sendersReachTheWindow();
    void clientSendsCommandsAndTurnsAnswersIntoSignals();
    void pictureThroughTheSeparateProgram();
    void pictureNotPlacedWholeKeepsTheEarlierExport();
};

void tst_GapLink::linksShareTheOneWindow()
{
    GapData first;
    GapData second;
    QVERIFY(!first.isExternalProgram());
    QVERIFY(!first.client());

    // An answer of the one window reaches every link.
    BlinkDialog *window = BlinkDialog::instance();
    QVector<QRect> lines{QRect(4, 0, 1, 10)};
    QVector<QByteArray> values{QByteArray("\x10\x20\x30", 3)};
    first.sendUpdateLineList(lines, values);
    QVector<QRect> asked{QRect(4, 0, 1, 10), QRect(50, 50, 1, 1)};
    window->slot_GetVecData(asked);
    for (GapData *link : {&first, &second}) {
        // vecRect repeats both rectangles asked for, while vecRgb has one entry for the one that
        // was pushed. The two lists can therefore differ in length, and an index into one need not
        // fit the other.
        QCOMPARE(link->vecRect(), asked);
        QCOMPARE(link->vecRgb(), values);  // the rectangle it does not hold is left out
    }
    // Destroying a link leaves the window to the others.
    {
        GapData passing;
    }
    QCOMPARE(BlinkDialog::instance(), window);
    QVector<QRect> one{QRect(4, 0, 1, 10)};
    // This asks for one rectangle where the last request had two, so a result left over from
    // before cannot pass for a new answer.
    window->slot_GetVecData(one);
    QCOMPARE(second.vecRect(), one);
}

void tst_GapLink::gapValuesPassReportsReadyAndSavedImageShowsThem()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    GapData link;
    QSignalSpy ready(&link, &GapData::signal_RequestGapData);
    link.sendRectGeometry(QRect(0, 0, 40, 20));
    link.sendScreenType(eScreenGapValues);
    // The three rectangles form one seam in column 10: its first pixel at y 0, its run over y 1 to
    // 8 and its last pixel at y 9. The bytes are red, green and blue, so 0x32 is grey 50, 0x3c
    // 0x00 0x00 is red 60 and 0x00 0x00 0x46 is blue 70.
    link.sendPushVecRect({QRect(10, 0, 1, 1), QRect(10, 1, 1, 8), QRect(10, 9, 1, 1)},
                         {QByteArray("\x32\x32\x32", 3), QByteArray("\x3c\x00\x00", 3), QByteArray("\x00\x00\x46", 3)});
    // The true must be there as soon as the push returns. The false that ends the pass comes
    // later, so only that one is waited for.
    QVERIFY(!ready.isEmpty());
    QCOMPARE(ready.first().first().toBool(), true);
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 2, 10000);
    QCOMPARE(ready.last().first().toBool(), false);

    const QString path = dir.filePath("gap.png");
    link.sendGetFilePath(path);
    QCOMPARE(link.filePath(), path);
    const QImage image(path);
    QCOMPARE(image.size(), QSize(40, 20));
    QCOMPARE(image.pixelColor(10, 0), QColor(50, 50, 50));
    QCOMPARE(image.pixelColor(10, 5), QColor(60, 0, 0));
    QCOMPARE(image.pixelColor(10, 9), QColor(0, 0, 70));
    // The neighbouring column stays black, which shows that the seam is painted one pixel wide.
    QCOMPARE(image.pixelColor(11, 5), QColor(Qt::black));
}

void tst_GapLink::sendersReachTheWindow()
{
    GapData link;
    BlinkDialog *window = BlinkDialog::instance();
    link.sendRectGeometry(QRect(5, 6, 30, 12));
    QCOMPARE(window->windowRect(), QRect(5, 6, 30, 12));
    QCOMPARE(window->imageRect().size(), QSize(30, 12));
    link.sendScreenType(eScreenBlinkSeams);
    link.sendScreenDisplay(true);
    QTRY_VERIFY(window->isVisible());
    link.sendScreenDisplay(false);
    QVERIFY(!window->isVisible());
}

void tst_GapLink::clientSendsCommandsAndTurnsAnswersIntoSignals()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    Client client;
    client.setPort(server.serverPort());
    client.Connect(true);
    QVERIFY(client.isConnected());
    // The connection may already be queued by now, and waiting would then be for a second one that
    // never comes.
    if (!server.hasPendingConnections())
        QVERIFY(server.waitForNewConnection(10000));
    QTcpSocket *peer = server.nextPendingConnection();
    QVERIFY(peer);

    const QByteArray command = GapProtocol::encode(GapProtocol::kTimeMsec, 500);
    // The first four bytes give the name's length, 0x10 or 16 bytes: the eight letters of TimeMsec
    // at two bytes each. The last four hold the value, 0x1f4 or 500, which makes 24 bytes in all.
    QCOMPARE(command.toHex(), QByteArray("0000001000540069006d0065004d007300650063000001f4"));
    client.Send_Data(command);
    QTRY_COMPARE(peer->bytesAvailable(), qint64(command.size()));
    QCOMPARE(peer->readAll(), command);

    QList<QPair<QVector<QRect>, QVector<QByteArray>>> vec;
    QStringList path;
    // The test object is the context of both lambdas, so the disconnect at the end can find and
    // remove them.
    connect(&client, &Client::signal_SendVecData, this,
            [&](QVector<QRect> &r, QVector<QByteArray> &v) { vec.append({r, v}); });
    connect(&client, &Client::signal_SendGetFilePath, this, [&](QString &p) { path << p; });
    QSignalSpy ready(&client, &Client::signal_RequestGapData);
    const QVector<QRect> rects{QRect(10, 20, 4, 1)};
    const QVector<QByteArray> values{QByteArray("\x80\x80\x80", 3)};
    // Two answers in one write and a third split in two: every one arrives, once.
    const QByteArray split = GapProtocol::encode(GapProtocol::kGetFilePath, QStringLiteral("/tmp/x.png"));
    // Seven bytes of the third answer go along: with the layout checked above, its length field
    // and three bytes of its name. The client has to keep them until the rest comes.
    peer->write(GapProtocol::encode(GapProtocol::kSendVecRect, rects, values) +
                GapProtocol::encode(GapProtocol::kRequestGapData, true) + split.left(7));
    peer->flush();
    // Waiting here makes sure the client has handled the first write before the remainder is sent,
    // so the two parts cannot arrive as one.
    QTRY_COMPARE(ready.size(), 1);
    peer->write(split.mid(7));
    QTRY_COMPARE(path.size(), 1);
    QCOMPARE(vec.size(), 1);
    QCOMPARE(vec.first().first, rects);
    QCOMPARE(vec.first().second, values);
    QCOMPARE(ready.first().first().toBool(), true);
    QCOMPARE(path.first(), QStringLiteral("/tmp/x.png"));

    // Connecting again does not double the answers.
    client.Connect(true);
    QVERIFY(client.isConnected());
    if (!server.hasPendingConnections())
        QVERIFY(server.waitForNewConnection(10000));
    peer = server.nextPendingConnection();
    peer->write(GapProtocol::encode(GapProtocol::kRequestGapData, false));
    QTRY_COMPARE(ready.size(), 2);
    QCOMPARE(ready.last().first().toBool(), false);
    // A doubled signal could still be queued, so pending events are run before the count is
    // checked again.
    QCoreApplication::processEvents();
    QCOMPARE(ready.size(), 2);

    client.Connect(false);
    QTRY_VERIFY(!client.isConnected());
    // The lambdas hold references to vec and path, which are destroyed before the client because
    // they were declared after it.
    disconnect(&client, nullptr, this, nullptr);
}

// The separate program writes the picture only into its own folder; the link puts it, whole, where
// the user asked, over an earlier export there.
void tst_GapLink::pictureThroughTheSeparateProgram()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Port 0 lets the system pick a free port, which is read back from the server before the link
    // connects.
    const std::unique_ptr<BlinkDialog> program =
        PatternProgram::create(QPoint(0, 0), QHostAddress(QHostAddress::LocalHost), 0);
    GapData link(GapData::Link::SeparateProgram);
    QVERIFY(link.client());
    link.client()->setPort(PatternProgram::server(program.get())->serverPort());
    link.connectServer(true);
    QVERIFY(link.client()->isConnected());
    link.sendRectGeometry(QRect(0, 0, 40, 20));
    link.sendTimeMsec(60000);
    link.sendScreenType(eScreenGapValues);
    link.sendPushVecRect({QRect(10, 0, 1, 1)}, {QByteArray("\x32\x32\x32", 3)});

    const QString path = dir.filePath("gap.png");
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier export");
    earlier.close();
    link.sendGetFilePath(path);
    QTRY_COMPARE(link.filePath(), path);
    const QImage image(path);
    QCOMPARE(image.size(), QSize(40, 20));
    QCOMPARE(image.pixelColor(10, 0), QColor(50, 50, 50));
    QCOMPARE(image.pixelColor(11, 0), QColor(Qt::black));
    // The folder holds just the finished picture, so no temporary file from placing it is left
    // behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"gap.png"});
    QVERIFY(QDir(GapProtocol::pictureFolder()).entryList(QDir::Files).isEmpty()); // taken from there
}

// The separate program has written the picture; the disk fills while the link puts it at the user's
// path: the earlier export stays and the page hears of the failure.
void tst_GapLink::pictureNotPlacedWholeKeepsTheEarlierExport()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::unique_ptr<BlinkDialog> program =
        PatternProgram::create(QPoint(0, 0), QHostAddress(QHostAddress::LocalHost), 0);
    GapData link(GapData::Link::SeparateProgram);
    link.client()->setPort(PatternProgram::server(program.get())->serverPort());
    link.connectServer(true);
    QVERIFY(link.client()->isConnected());
    link.sendRectGeometry(QRect(0, 0, 40, 20));
    link.sendTimeMsec(60000);
    link.sendScreenType(eScreenGapValues);
    link.sendPushVecRect({QRect(10, 0, 1, 1)}, {QByteArray("\x32\x32\x32", 3)});

    const QString path = dir.filePath("gap.png");
    const QByteArray earlier = "an earlier export";
    QVERIFY(FileFaults::putFile(path, earlier));
    std::optional<FileFaults::SizeLimit> full;
    // The limit starts when the program reports the path, so writing its own copy is not affected
    // and only the link's placing of the picture runs into it.
    connect(program.get(), &BlinkDialog::signal_SendGetFilePath, this, [&full] { full.emplace(8); });
    QSignalSpy failed(&link, &GapData::signal_SaveImageFailed);
    link.sendGetFilePath(path);
    // Either outcome ends the wait, so a picture placed by mistake does not hold the test until
    // the timeout.
    QTRY_VERIFY(!failed.isEmpty() || link.filePath() == path);
    // The limit is lifted before the results are checked, so that it covers no more than the
    // placing.
    full.reset();
    QCOMPARE(failed.at(0).at(0).toString(), path);
    QVERIFY(link.filePath() != path);
    QCOMPARE(FileFaults::fileBytes(path), earlier);
    QCOMPARE(FileFaults::entries(dir.path()), QStringList{"gap.png"});
    QVERIFY(QDir(GapProtocol::pictureFolder()).entryList(QDir::Files).isEmpty());
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(tst_GapLink)
#include "tst_gaplink.moc"
