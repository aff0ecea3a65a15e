/*
 * Checks the two converters between a connection diagram and a connection object,
 * sceneToConnection and connectionToScene. Most tests describe a diagram as a Wall, put it on
 * m_scene with draw() and compare the ports, areas or messages that come out; others start from a
 * hand-made connection and look at the cabinets drawn. Port bytes carry the port in the low five
 * bits and the sub-port above them, so 0x22 is port 2, sub-port 1. The overload question is a
 * modal message box, so tests that reach it must arrange an answer before calling the converter.
 * The round trips at the end run both converters in turn and, for the last one, a sender card as
 * well.
 */
#include "ConnectionTestKit.h"

#include "connection/ConnectionConverter.h"

#include <QGraphicsView>
#include <QSignalSpy>
#include <QTest>

using namespace ConnectionTest;
using Manager = VDL::SCItem::VDLSCItemManager;

// Columns of a data table pass through QVariant, so their types must be known to the meta-type
// system before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(QList<VDLSPort>)

using BackupMap = QMap<int, int>;
using Chains = QMap<int, QList<QRectF>>;
using Fields = QMap<int, QStringList>;
// The aliases keep the comma of the map types out of macro arguments, where the preprocessor would
// split the type in two; QFETCH needs them for the same reason.
Q_DECLARE_METATYPE(Chains)
Q_DECLARE_METATYPE(Fields)

// The two converters between the connection diagram and the connection object: what each writes,
// the load check with its question, and round trips in both directions.
class tst_ConnectionConvert : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sceneToConnectionPorts_data();
    void sceneToConnectionPorts();
    void subPortAreas_data();
    void subPortAreas();
    void loadCheck_data();
    void loadCheck();
    void declinedChainStopsTheConversion();
    void diagramEmptiedDuringTheQuestion();
    void capacityOfTheCardInUse();
    void connectionToSceneDraws_data();
    void connectionToSceneDraws();
    void connectionToSceneSignals();
    void nullConnection();
    void diagramRoundTrip_data();
    void diagramRoundTrip();
    void wallRoundTrip_data();
    void wallRoundTrip();

private:
    // Replaced by init before each data row, so cabinets, backup pairs and the port count set by
    // one row do not reach the next.
    std::unique_ptr<ConnectionDiagramScene> m_scene;
};

namespace {

// Ports in port-byte order: a backup port is written right after its source, wherever it was read.
QList<VDLSPort> byByte(QList<VDLSPort> ports)
{
    // The list is taken by value, so the caller's order stays untouched. Equal bytes would come
    // out in no fixed order, so a comparison relies on each port byte occurring once.
    std::sort(ports.begin(), ports.end(), [](const VDLSPort &a, const VDLSPort &b) { return a.portByte < b.portByte; });
    return ports;
}

} // namespace

// Qt Test runs this before every test function and every data row. With no card in use the load
// check falls back on its default capacities, which the numbers in loadCheck depend on.
void tst_ConnectionConvert::init()
{
    QVERIFY(loadWall({}, 0));
    m_scene = std::make_unique<ConnectionDiagramScene>();
}

// Each expected port gives its byte, its rectangle in the diagram, its cabinets relative to that
// rectangle and their indexes, then whether it is a backup and its source port. A source port of
// 255 means that no backup is involved.
void tst_ConnectionConvert::sceneToConnectionPorts_data()
{
    QTest::addColumn<Wall>("wall");
    QTest::addColumn<QList<VDLSPort>>("ports");
    QTest::addColumn<bool>("scBackup");
    QTest::addColumn<bool>("backupCard");

    const QList<QRectF> relative3 = row(0, 0, 3);
    const QList<int> up3{0, 1, 2};
    const QList<int> down3{2, 1, 0};
    Wall one;
    one.chains = {{0, row(0, 0, 3)}};
    QTest::newRow("one chain") << one << QList<VDLSPort>{port(0, QRectF(0, 0, 384, 64), relative3, up3)} << false << false;

    Wall two;
    // The cabinets at y 64 are expected as a port rectangle at y 64 with cabinets at y 0 inside
    // it, because positions are stored relative to the port's corner.
    two.chains = {{3, row(0, 64, 2)}, {1, row(0, 0, 2)}};
    QTest::newRow("ports in port order") << two
                                         << QList<VDLSPort>{port(1, QRectF(0, 0, 256, 64), row(0, 0, 2), {0, 1}),
                                                            port(3, QRectF(0, 64, 256, 64), row(0, 0, 2), {0, 1})}
                                         << false << false;

    Wall sub;
    sub.subPorts = true;
    // 0x02 and 0x22 are sub-ports 0 and 1 of the same port 2. They stay two separate ports of the
    // connection.
    sub.chains = {{0x22, row(256, 0, 2)}, {0x02, row(0, 0, 2)}};
    QTest::newRow("sub-ports") << sub
                               << QList<VDLSPort>{port(0x02, QRectF(0, 0, 256, 64), row(0, 0, 2), {0, 1}),
                                                  port(0x22, QRectF(256, 0, 256, 64), row(0, 0, 2), {0, 1})}
                               << false << false;

    // Chain of a snake: the order of the chain, not of the grid, gives the indexes.
    Wall snake;
    snake.chains = {{0, {QRectF(128, 64, 128, 64), QRectF(0, 64, 128, 64), QRectF(0, 0, 128, 64)}}};
    // The port rectangle is the box around the whole chain: 256 by 128, although no cabinet lies
    // at (128, 0). Index 0 belongs to the cabinet at the lower right, where the chain starts.
    QTest::newRow("chain order") << snake
                                 << QList<VDLSPort>{port(0, QRectF(0, 0, 256, 128),
                                                         {QRectF(128, 64, 128, 64), QRectF(0, 64, 128, 64), QRectF(0, 0, 128, 64)}, up3)}
                                 << false << false;

    Wall internal;
    internal.backupType = 1;
    // The key is the backup port and the value its source. Port 4 therefore repeats the rectangle
    // and cabinets of port 0 with the indexes reversed, as the backup feeds the chain from its far
    // end. The source itself is marked with its own number 0, while the unprotected port 1 keeps
    // 255.
    internal.backupMap = {{4, 0}};
    internal.chains = {{0, row(0, 0, 3)}, {1, row(0, 64, 3)}};
    QTest::newRow("internal backup") << internal
                                     << QList<VDLSPort>{port(0, QRectF(0, 0, 384, 64), relative3, up3, false, 0),
                                                        port(4, QRectF(0, 0, 384, 64), relative3, down3, true, 0),
                                                        port(1, QRectF(0, 64, 384, 64), relative3, up3, false, 255)}
                                     << false << false;

    // With two cards the pair 4 to 0 is kept only in the card's backup list: no port 4 is written
    // here, yet port 0 is still marked as a source.
    Wall master = internal;
    master.backupType = 3;
    QTest::newRow("master card") << master
                                 << QList<VDLSPort>{port(0, QRectF(0, 0, 384, 64), relative3, up3, false, 0),
                                                    port(1, QRectF(0, 64, 384, 64), relative3, up3, false, 255)}
                                 << true << false;

    Wall backupCard;
    backupCard.backupType = 2;
    backupCard.backupMap = {{4, 0}, {5, 1}};
    // Chain 0 is a source port, so on the backup card it is written as its backup, port 4. Chain 5
    // is already a backup port and keeps its number, and chain 2 has no pair and stays an ordinary
    // port. All three have reversed indexes, and the ports follow the order of the chains, giving
    // 4, 2, 5.
    backupCard.chains = {{0, row(0, 0, 3)}, {2, row(0, 128, 3)}, {5, row(0, 64, 3)}};
    QTest::newRow("backup card") << backupCard
                                 << QList<VDLSPort>{port(4, QRectF(0, 0, 384, 64), relative3, down3, true, 0),
                                                    port(2, QRectF(0, 128, 384, 64), relative3, down3, false, 255),
                                                    port(5, QRectF(0, 64, 384, 64), relative3, down3, true, 1)}
                                 << true << true;
}

void tst_ConnectionConvert::sceneToConnectionPorts()
{
    QFETCH(Wall, wall);
    QFETCH(QList<VDLSPort>, ports);
    QFETCH(bool, scBackup);
    QFETCH(bool, backupCard);
    // The grid is set here for all rows, so the tables need only name chains and backup data. It
    // is checked again below in the connection's row, column and module sizes.
    wall.rows = 3;
    wall.cols = 4;
    wall.cabinetWidth = 128;
    wall.cabinetHeight = 64;
    draw(*m_scene, wall);

    VDLConnection connection;
    connection.addPort(VDLSPort(9, QRectF(0, 0, 1, 1))); // replaced, never kept
    // The load check is active but stays quiet: the longest chain has 3 cabinets of 128 by 64,
    // 24576 pixels, far below the default capacity.
    QVERIFY(sceneToConnection(m_scene.get(), &connection, false, Manager::getInstance(nullptr)));
    QCOMPARE(connection.portList(), ports);
    QCOMPARE(connection.row(), 3);
    QCOMPARE(connection.col(), 4);
    QCOMPARE(int(connection.moduleWidth()), 128);
    QCOMPARE(int(connection.moduleHeight()), 64);
    QCOMPARE(connection.SCBackUpEnabled(), scBackup);
    QCOMPARE(connection.isBackUpSC(), backupCard);
    QCOMPARE(connection.SCBackUpList(), wall.backupMap);
    QCOMPARE(connection.subPortExist, wall.subPorts);
    // No port count was set on this scene and the result holds 20 areas, whether or not sub-ports
    // are in use; subPortAreas sets a count of 4 and gets 4.
    QCOMPARE(connection.portRectVec().size(), 20);
}

void tst_ConnectionConvert::subPortAreas_data()
{
    QTest::addColumn<Wall>("wall");
    QTest::addColumn<QVector<QRectF>>("areas");

    Wall two;
    two.subPorts = true;
    // 0x00 and 0x20 both belong to port 0, so their chains merge into 512 by 64, which is then
    // raised to the least area of 768 by 2160. Port 1 is 1024 wide already and only its height
    // grows. Ports 2 and 3 have no chain and get the least area at the origin.
    two.chains = {{0x00, row(0, 0, 2)}, {0x20, row(256, 0, 2)}, {0x01, row(0, 2200, 8, 128, 128)}};
    QTest::newRow("sub-ports of one port merged")
        << two << QVector<QRectF>{QRectF(0, 0, 768, 2160), QRectF(0, 2200, 1024, 2160), QRectF(0, 0, 768, 2160), QRectF(0, 0, 768, 2160)};

    Wall tall;
    tall.subPorts = true;
    // 900 by 3000 exceeds the least area both ways and is kept along with its x of 100. Port 7
    // lies outside the four ports and must not write past the end of the list.
    tall.chains = {{0x01, {QRectF(100, 0, 900, 3000)}}, {0x07, row(0, 0, 1)}};
    QTest::newRow("large area kept, port beyond the count skipped")
        << tall << QVector<QRectF>{QRectF(0, 0, 768, 2160), QRectF(100, 0, 900, 3000), QRectF(0, 0, 768, 2160), QRectF(0, 0, 768, 2160)};

    Wall low;
    low.subPorts = true;
    // Cabinets 108 pixels high lower the least height from 2160 to 1081, also for the ports
    // without a chain. Thirty cabinets of 128 give the width of 3840.
    low.chains = {{0x00, row(0, 0, 2, 128, 108)}, {0x01, row(0, 108, 30, 128, 108)}};
    QTest::newRow("108-pixel cabinets")
        << low << QVector<QRectF>{QRectF(0, 0, 768, 1081), QRectF(0, 108, 3840, 1081), QRectF(0, 0, 768, 1081), QRectF(0, 0, 768, 1081)};

    // The braces follow the order of Wall's fields: chains, backup type, backup map, sub-ports,
    // rows, columns, cabinet width and height. Even with no chain every port gets an area.
    QTest::newRow("empty diagram") << Wall{{}, 0, {}, true, 0, 0, 0, 0} << QVector<QRectF>(4, QRectF(0, 0, 768, 2160));

    // On the backup card the backup ports are not part of the card's output areas.
    Wall backupCard;
    backupCard.subPorts = true;
    backupCard.backupType = 2;
    backupCard.backupMap = {{0x01, 0x00}};
    // Chain 0 is written as backup port 1, so its position at y 3000 shows up neither in area 0
    // nor in area 1. Port 2 has no pair and counts as usual, 1024 wide.
    backupCard.chains = {{0x00, row(0, 3000, 8)}, {0x02, row(0, 0, 8)}};
    QTest::newRow("backup card") << backupCard
                                 << QVector<QRectF>{QRectF(0, 0, 768, 2160), QRectF(0, 0, 768, 2160), QRectF(0, 0, 1024, 2160),
                                                    QRectF(0, 0, 768, 2160)};
}

void tst_ConnectionConvert::subPortAreas()
{
    QFETCH(Wall, wall);
    QFETCH(QVector<QRectF>, areas);
    draw(*m_scene, wall);
    // The count decides the length of the area list, so it has to be set before the conversion.
    m_scene->setMaxPortCount(4);
    VDLConnection connection;
    QVERIFY(sceneToConnection(m_scene.get(), &connection, true, Manager::getInstance(nullptr)));
    QCOMPARE(connection.portRectVec(), areas);
}

// Without a card the capacity is 0xA0000, or 655360 pixels, for a port and 0x500000, or 5242880,
// for a sub-port. 1024 by 640 and 2048 by 2560 meet these exactly and are accepted; one more row
// of pixels brings the question.
void tst_ConnectionConvert::loadCheck_data()
{
    QTest::addColumn<bool>("subPorts");
    QTest::addColumn<QRectF>("cabinet");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<QString>("question");

    // The question counts from one: port byte 0x02 is named '3', and 0x22 is named '3' with subnet
    // '2'.
    const QString port = QStringLiteral("Does the network port '3' beyond the range, is there any?");
    const QString subPort = QStringLiteral("Does the network port '3' subnet '2' beyond the range, is there any?");
    QTest::newRow("at the limit") << false << QRectF(0, 0, 1024, 640) << false << QString();
    QTest::newRow("over the limit") << false << QRectF(0, 0, 1024, 641) << false << port;
    QTest::newRow("forced") << false << QRectF(0, 0, 4096, 4096) << true << QString();
    QTest::newRow("sub-port at its limit") << true << QRectF(0, 0, 2048, 2560) << false << QString();
    QTest::newRow("sub-port over its limit") << true << QRectF(0, 0, 2048, 2561) << false << subPort;
}

void tst_ConnectionConvert::loadCheck()
{
    QFETCH(bool, subPorts);
    QFETCH(QRectF, cabinet);
    QFETCH(bool, forced);
    QFETCH(QString, question);
    Wall wall;
    wall.subPorts = subPorts;
    wall.chains = {{subPorts ? 0x22 : 0x02, {cabinet}}};
    draw(*m_scene, wall);

    // Both answers run on the same diagram with a new connection each. In the rows without a
    // question the answer must make no difference.
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        MessageBoxAnswerer answerer(answer);
        VDLConnection connection;
        const bool accepted = sceneToConnection(m_scene.get(), &connection, forced, Manager::getInstance(nullptr));
        // The list is compared even when no question is expected, so an unwanted box fails the
        // test instead of being answered unnoticed.
        QCOMPARE(answerer.texts, question.isEmpty() ? QStringList() : QStringList{question});
        if (!question.isEmpty())
            QCOMPARE(answerer.titles, QStringList{QStringLiteral("Question")});
        QCOMPARE(accepted, question.isEmpty() || answer == QMessageBox::Yes);
        // The port is in the list even after No, because it is added before its load is judged.
        QCOMPARE(connection.portList().size(), 1);
    }
}

void tst_ConnectionConvert::declinedChainStopsTheConversion()
{
    Wall wall;
    // Only the middle chain is too large, with 2048 by 2048 or 4194304 pixels against 655360. The
    // small chain after it shows whether the conversion really stops.
    wall.chains = {{0, row(0, 0, 2)}, {1, {QRectF(0, 64, 2048, 2048)}}, {2, row(0, 2112, 2)}};
    draw(*m_scene, wall);
    MessageBoxAnswerer answerer(QMessageBox::No);
    VDLConnection connection;
    QVERIFY(!sceneToConnection(m_scene.get(), &connection, false, Manager::getInstance(nullptr)));
    QCOMPARE(answerer.texts.size(), 1);
    // The chains before the declined one stay; the declined port is there without cabinets.
    const QList<VDLSPort> ports = connection.portList();
    // A false result therefore leaves a partly filled connection: port 0 complete, port 1 empty
    // and port 2 absent. A caller must not use it as a finished wiring.
    QCOMPARE(ports.size(), 2);
    QCOMPARE(ports.at(0).moduleList().size(), 2);
    QCOMPARE(int(ports.at(1).portByte), 1);
    QVERIFY(ports.at(1).moduleList().isEmpty());
}

void tst_ConnectionConvert::diagramEmptiedDuringTheQuestion()
{
    // While the overload question is open the card goes and the diagram is emptied; then Yes.
    Wall wall;
    wall.chains = {{0, {QRectF(0, 0, 2048, 2048)}}, {1, row(0, 2048, 2)}};
    draw(*m_scene, wall);
    QStringList asked;
    // The zero timer cannot fire until an event loop runs, which happens inside the modal
    // question. That lets this code change the diagram while the converter is still in the middle
    // of its work.
    QTimer::singleShot(0, this, [this, &asked] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked.append(box->text());
        // The diagram has to be emptied before the click, since the click ends the question and
        // lets the converter go on.
        m_scene->resetSceneView();
        box->button(QMessageBox::Yes)->click();
    });
    VDLConnection connection;
    // Yes alone is not enough: the cabinets being converted are gone, so the converter must notice
    // this and return false rather than go on with them.
    QVERIFY(!sceneToConnection(m_scene.get(), &connection, false, Manager::getInstance(nullptr)));
    QCOMPARE(asked.size(), 1);
    QVERIFY(m_scene->m_moduleItems.isEmpty());
}

void tst_ConnectionConvert::capacityOfTheCardInUse()
{
    QJsonObject card = senderCard(1, VDLConnection());
    card.insert(QStringLiteral("portLoadCapacity"), 20000);
    card.insert(QStringLiteral("subPortLoadCapacity"), 5000);
    QVERIFY(loadWall({card}));
    // Zero is neither capacity, so the values checked below must have been set by the call.
    int portCapacity = 0;
    int subPortCapacity = 0;
    QVERIFY(portLoadCapacity(m_scene.get(), portCapacity, subPortCapacity, Manager::getInstance(nullptr)));
    QCOMPARE(portCapacity, 20000);
    QCOMPARE(subPortCapacity, 5000);

    Wall wall;
    // Against this card's 20000 pixels, 200 by 100 is exactly full and passes, while 200 by 101
    // makes 20200 and brings the question for the second port. Both would fit the default
    // capacity, so the question proves that the card's own value is used.
    wall.chains = {{0, {QRectF(0, 0, 200, 100)}}, {1, {QRectF(0, 100, 200, 101)}}};
    draw(*m_scene, wall);
    MessageBoxAnswerer answerer(QMessageBox::Yes);
    VDLConnection connection;
    QVERIFY(sceneToConnection(m_scene.get(), &connection, false, Manager::getInstance(nullptr)));
    QCOMPARE(answerer.texts, QStringList{QStringLiteral("Does the network port '2' beyond the range, is there any?")});

    // Two cards in use: the capacity is that of the card the wiring goes to, the one in use unless
    // another is named.
    QJsonObject larger = senderCard(2, VDLConnection());
    larger.insert(QStringLiteral("portLoadCapacity"), 40000);
    QVERIFY(loadWall({larger, card}, 2));
    // Card 1 is made the one in use although the larger card stands first in the list, so taking
    // simply the first card would give 40000 instead of 20000.
    QVERIFY(connectCard(cardUuid(1)));
    QVERIFY(portLoadCapacity(m_scene.get(), portCapacity, subPortCapacity, Manager::getInstance(nullptr)));
    QCOMPARE(portCapacity, 20000);
    QVERIFY(portLoadCapacity(m_scene.get(), portCapacity, subPortCapacity, Manager::getInstance(nullptr), cardUuid(2)));
    QCOMPARE(portCapacity, 40000);

    // With no card in use the call returns false but still fills in both defaults, so a caller may
    // go on with the numbers. The sub-port default depends on the scene: it equals the port's
    // 0xA0000 without sub-ports and is 0x500000 with them.
    QVERIFY(loadWall({card}, 0));
    m_scene->m_subportExist = false;
    QVERIFY(!portLoadCapacity(m_scene.get(), portCapacity, subPortCapacity, Manager::getInstance(nullptr)));
    QCOMPARE(portCapacity, 0xA0000);
    QCOMPARE(subPortCapacity, 0xA0000);
    m_scene->m_subportExist = true;
    QVERIFY(!portLoadCapacity(m_scene.get(), portCapacity, subPortCapacity, Manager::getInstance(nullptr)));
    QCOMPARE(subPortCapacity, 0x500000);
}

void tst_ConnectionConvert::connectionToSceneDraws_data()
{
    QTest::addColumn<QList<VDLSPort>>("ports");
    QTest::addColumn<bool>("scBackup");
    QTest::addColumn<bool>("backupCard");
    QTest::addColumn<int>("backupType");
    QTest::addColumn<BackupMap>("backupMap");
    // Per drawn port byte: cabinet rectangles in chain order, and per cabinet (backup port,
    // backup enabled, backup info shown) as "port/enabled/shown".
    QTest::addColumn<Chains>("chains");
    QTest::addColumn<Fields>("backupFields");

    const QList<QRectF> rel = row(0, 0, 2);
    // The port's corner (256, 128) is added to each cabinet, so (10, 0) is drawn at (266, 128).
    // The stored indexes 7 and 3 do not reorder the chain: the list order counts, and the cabinets
    // are numbered 0 and 1 again.
    QTest::newRow("offset by the port")
        << QList<VDLSPort>{port(0x22, QRectF(256, 128, 256, 64), {QRectF(10, 0, 128, 64), QRectF(138, 0, 118, 64)}, {7, 3})}
        << false << false << 0 << QMap<int, int>()
        << QMap<int, QList<QRectF>>{{0x22, {QRectF(266, 128, 128, 64), QRectF(394, 128, 118, 64)}}}
        << QMap<int, QStringList>{{0x22, {"255/0/0", "255/0/0"}}};

    const VDLSPort source = port(0, QRectF(0, 0, 256, 64), rel, {0, 1}, false, 0);
    const VDLSPort backup4 = port(4, QRectF(0, 0, 256, 64), rel, {1, 0}, true, 0);
    const VDLSPort backup6 = port(6, QRectF(0, 0, 256, 64), rel, {1, 0}, true, 0);
    // An internal backup runs over the cabinets of its source, so it gets no chain of its own. It
    // appears only as the backup port on the cabinets of port 0.
    const QMap<int, QList<QRectF>> sourceDrawn{{0, row(0, 0, 2)}};
    QTest::newRow("internal backup after its source")
        << QList<VDLSPort>{source, backup4} << false << false << 1 << QMap<int, int>{{4, 0}} << sourceDrawn
        << QMap<int, QStringList>{{0, {"4/0/1", "4/0/1"}}};
    // Here the backup arrives before the cabinets it belongs to are drawn, so it has to be kept
    // until its source comes. The result must match the row above.
    QTest::newRow("internal backup before its source")
        << QList<VDLSPort>{backup4, source} << false << false << 1 << QMap<int, int>{{4, 0}} << sourceDrawn
        << QMap<int, QStringList>{{0, {"4/0/1", "4/0/1"}}};
    // A cabinet can name only one protecting port, while the backup map keeps both pairs.
    QTest::newRow("two backups after the source: the last shows")
        << QList<VDLSPort>{source, backup6, backup4} << false << false << 1 << QMap<int, int>{{4, 0}, {6, 0}} << sourceDrawn
        << QMap<int, QStringList>{{0, {"4/0/1", "4/0/1"}}};
    QTest::newRow("two backups before the source: the smaller shows")
        << QList<VDLSPort>{backup6, backup4, source} << false << false << 1 << QMap<int, int>{{4, 0}, {6, 0}} << sourceDrawn
        << QMap<int, QStringList>{{0, {"4/0/1", "4/0/1"}}};
    // Between two cards the backup port is not drawn, and the cabinets show no backup information.
    // Their backup port of 0 is the source number stored in port 0.
    QTest::newRow("master card")
        << QList<VDLSPort>{source, backup4} << true << false << 3 << QMap<int, int>{{4, 0}} << sourceDrawn
        << QMap<int, QStringList>{{0, {"0/0/0", "0/0/0"}}};
    // On the backup card port 4 is drawn as a chain of its own over the same rectangles. Its
    // cabinets have backup enabled and carry 0, the port they protect.
    QTest::newRow("backup card")
        << QList<VDLSPort>{source, backup4} << true << true << 2 << QMap<int, int>{{4, 0}}
        << QMap<int, QList<QRectF>>{{0, row(0, 0, 2)}, {4, row(0, 0, 2)}}
        << QMap<int, QStringList>{{0, {"0/0/0", "0/0/0"}}, {4, {"0/1/0", "0/1/0"}}};
}

void tst_ConnectionConvert::connectionToSceneDraws()
{
    QFETCH(QList<VDLSPort>, ports);
    QFETCH(bool, scBackup);
    QFETCH(bool, backupCard);
    QFETCH(int, backupType);
    QFETCH(BackupMap, backupMap);
    QFETCH(Chains, chains);
    QFETCH(Fields, backupFields);

    // Something is already drawn, with a backup pair of its own. Any cabinet or pair left over
    // from it would show up in the comparisons below.
    Wall previous;
    previous.chains = {{1, row(0, 500, 4)}};
    previous.backupMap = {{9, 1}};
    draw(*m_scene, previous);

    VDLConnection connection;
    connection.setSCBackUpEnabled(scBackup, backupCard);
    connection.subPortExist = true;
    for (const VDLSPort &p : ports)
        connection.addPort(p);
    // The converter takes a pointer it could write through; this copy proves that drawing leaves
    // the connection unchanged.
    const VDLConnection given = connection;
    QVERIFY(connectionToScene(m_scene.get(), &connection));
    QVERIFY(connection == given);

    QCOMPARE(chainsOf(*m_scene), chains);
    QCOMPARE(int(m_scene->backupType()), backupType);
    QCOMPARE(m_scene->IsBackUpSC(), backupCard);
    QCOMPARE(m_scene->portBackupList(), backupMap);
    // The backup list is the connection's, never the one the diagram held before.
    QCOMPARE(m_scene->backupInfoList(), given.SCBackUpList());
    QVERIFY(m_scene->m_subportExist);
    QMap<int, QStringList> fields;
    const QMap<ushort, QList<ModuleItem *>> items = m_scene->GetAllConnectModuleItem();
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        for (int i = 0; i < it.value().size(); ++i) {
            const ModuleItem *item = it.value().at(i);
            // The label names the protecting port only while the backup information shows.
            const bool shown = item->labelText().contains(QLatin1Char('|'));
            fields[it.key()].append(QStringLiteral("%1/%2/%3").arg(item->backupPort()).arg(int(item->isBackupEnabled())).arg(int(shown)));
            QCOMPARE(item->moduleIndex(), i);
            // The port byte is split here: 0x22 gives port 2 from the low five bits and sub-port 1
            // from the bits above.
            QCOMPARE(item->port(), it.key() & 0x1f);
            QCOMPARE(item->subport(), it.key() >> 5);
            QCOMPARE(item->order(), i == 0 ? ModuleItem::First : i + 1 == it.value().size() ? ModuleItem::Last : ModuleItem::Middle);
            QCOMPARE(item->zValue(), 1.0);
        }
    }
    QCOMPARE(fields, backupFields);
}

void tst_ConnectionConvert::connectionToSceneSignals()
{
    QGraphicsView view(m_scene.get());
    QSignalSpy operatPort(m_scene.get(), &ConnectionDiagramScene::sig_operatPortChanged);
    QSignalSpy fitted(m_scene.get(), &ConnectionDiagramScene::sig_AfterFitInView);
    QSignalSpy setting(m_scene.get(), &ConnectionDiagramScene::sig_connectionSettingChanged);
    QSignalSpy changed(m_scene.get(), &ConnectionDiagramScene::sig_connectionChanged);
    m_scene->setOperatPortAndSubport(0x23);

    // A connection without ports still carries a grid. It must reach the scene and announce new
    // settings, but with no cabinets drawn there is no change of the connection to signal.
    VDLConnection empty;
    empty.setRow(5);
    empty.setCol(6);
    empty.setModuleWidth(160);
    empty.setModuleHeight(90);
    QVERIFY(connectionToScene(m_scene.get(), &empty));
    QVERIFY(m_scene->m_moduleItems.isEmpty());
    QCOMPARE(m_scene->rowCount(), 5);
    QCOMPARE(m_scene->columnCount(), 6);
    QCOMPARE(m_scene->moduleWidth(), 160);
    QCOMPARE(m_scene->moduleHeight(), 90);
    // takeFirst removes the record, so the check after the second conversion reads the next
    // signal. With no port to select, the port chosen before, 0x23, stays in force.
    QCOMPARE(operatPort.takeFirst().at(0).toInt(), 0x23);
    QCOMPARE(fitted.size(), 1);
    QCOMPARE(setting.size(), 1);
    QCOMPARE(changed.size(), 0);

    VDLConnection wired;
    wired.addPort(port(0x01, QRectF(0, 0, 256, 64), row(0, 0, 2), {0, 1}));
    wired.addPort(port(0x42, QRectF(0, 64, 256, 64), row(0, 0, 2), {0, 1}));
    QVERIFY(connectionToScene(m_scene.get(), &wired));
    // 0x42, port 2 with sub-port 2, is the last port of the connection and becomes the one being
    // operated on.
    QCOMPARE(operatPort.takeFirst().at(0).toInt(), 0x42);
    // The spies go on counting from the first conversion, so 2 means one more signal. The
    // connection change is signalled once for the whole diagram, not once for each of the four
    // cabinets.
    QCOMPARE(fitted.size(), 2);
    QCOMPARE(setting.size(), 2);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_scene->m_moduleItems.size(), 4);
    // Numbered for the correction view once every cabinet is in place.
    QVERIFY(m_scene->m_moduleItems.first()->correctIndex() >= 0);
}

void tst_ConnectionConvert::nullConnection()
{
    Wall wall;
    wall.chains = {{0, row(0, 0, 2)}};
    draw(*m_scene, wall);
    QSignalSpy setting(m_scene.get(), &ConnectionDiagramScene::sig_connectionSettingChanged);
    // The expected message has to be announced before the call that logs it, and Qt Test fails the
    // test if it never comes. Each announcement covers one message, hence the second one below.
    QTest::ignoreMessage(QtDebugMsg, "The Connection is nullptr.");
    QVERIFY(!connectionToScene(m_scene.get(), nullptr));
    QTest::ignoreMessage(QtDebugMsg, "The Connection is nullptr.");
    QVERIFY(!sceneToConnection(m_scene.get(), nullptr, true, Manager::getInstance(nullptr)));
    // A null connection must be refused before the diagram is cleared, so the chain drawn above is
    // still there and no signal went out.
    QCOMPARE(chainsOf(*m_scene), chainsOf(wall));
    QCOMPARE(setting.size(), 0);
}

void tst_ConnectionConvert::diagramRoundTrip_data()
{
    QTest::addColumn<Wall>("wall");

    Wall plain{{{0, row(0, 0, 4)}, {1, row(0, 64, 4)}, {2, {QRectF(384, 128, 128, 64), QRectF(256, 128, 128, 64)}}}, 0, {}, false, 3, 4, 128, 64};
    QTest::newRow("ports") << plain;
    // 0x00 and 0x20 share port 0, and 0x41 is sub-port 2 of port 1.
    Wall sub{{{0x00, row(0, 0, 2)}, {0x20, row(256, 0, 2)}, {0x41, row(0, 64, 4)}}, 0, {}, true, 2, 4, 128, 64};
    QTest::newRow("sub-ports") << sub;
    Wall internal{{{0, row(0, 0, 3)}, {1, row(0, 64, 3)}}, 1, {{4, 0}, {5, 1}}, false, 2, 3, 128, 64};
    QTest::newRow("internal backup") << internal;
    Wall partial{{{0, row(0, 0, 3)}, {1, row(0, 64, 3)}}, 1, {{4, 0}}, false, 2, 3, 128, 64};
    QTest::newRow("one port backed up") << partial;
    // Between two cards the pairs travel in the card's backup list, which a read gives back.
    Wall master{{{0, row(0, 0, 3)}, {1, row(0, 64, 3)}}, 3, {{4, 0}}, false, 2, 3, 128, 64};
    QTest::newRow("master card of a pair") << master;
    // The chains already bear the backup ports 4 and 5. Under the source ports 0 and 1 they would
    // be renumbered when written, and the diagram read back could not match.
    Wall backupCard{{{4, row(0, 0, 3)}, {5, row(0, 64, 3)}}, 2, {{4, 0}, {5, 1}}, false, 2, 3, 128, 64};
    QTest::newRow("backup card of a pair") << backupCard;
    // The cabinets differ from the 100 by 50 grid, so each rectangle must survive by itself
    // instead of being rebuilt from the grid.
    Wall uneven{{{3, {QRectF(0, 0, 100, 50), QRectF(100, 0, 60, 50), QRectF(100, 50, 60, 70)}}}, 0, {}, false, 2, 2, 100, 50};
    QTest::newRow("cabinets of several sizes") << uneven;
    QTest::newRow("empty") << Wall{{}, 0, {}, false, 4, 4, 64, 64};
}

void tst_ConnectionConvert::diagramRoundTrip()
{
    QFETCH(Wall, wall);
    draw(*m_scene, wall);
    VDLConnection connection;
    // Forced, so that no load question can open and wait for an answer in these rows.
    QVERIFY(sceneToConnection(m_scene.get(), &connection, true, Manager::getInstance(nullptr)));

    // A second, empty scene ensures that everything compared below came through the connection and
    // not from the first diagram.
    ConnectionDiagramScene back;
    QVERIFY(connectionToScene(&back, &connection));
    QCOMPARE(chainsOf(back), chainsOf(wall));
    QCOMPARE(int(back.backupType()), wall.backupType);
    QCOMPARE(back.portBackupList(), wall.backupMap);
    QCOMPARE(back.m_subportExist, wall.subPorts);
    QCOMPARE(back.rowCount(), wall.rows);
    QCOMPARE(back.columnCount(), wall.cols);
    QCOMPARE(back.moduleWidth(), wall.cabinetWidth);
    QCOMPARE(back.moduleHeight(), wall.cabinetHeight);

    // And once more, with nothing handed back by hand: the second connection is the first.
    VDLConnection again;
    QVERIFY(sceneToConnection(&back, &again, true, Manager::getInstance(nullptr)));
    QVERIFY(again == connection);
}

void tst_ConnectionConvert::wallRoundTrip_data()
{
    QTest::addColumn<QJsonObject>("wiring");

    VDLConnection plain;
    plain.setRow(2);
    plain.setCol(3);
    plain.setModuleWidth(128);
    plain.setModuleHeight(64);
    plain.addPort(port(0, QRectF(0, 0, 384, 64), row(0, 0, 3), {0, 1, 2}));
    // Port 1 runs from right to left: its first cabinet is the rightmost one, at x 256.
    plain.addPort(port(1, QRectF(0, 64, 384, 64), {QRectF(256, 0, 128, 64), QRectF(128, 0, 128, 64), QRectF(0, 0, 128, 64)}, {0, 1, 2}));
    QTest::newRow("two chains") << plain.toJson();

    VDLConnection internal = plain;
    internal.addPort(port(4, QRectF(0, 0, 384, 64), row(0, 0, 3), {2, 1, 0}, true, 0));
    // A port that has an internal backup is written with its own number as source. Setting it here
    // makes the stored wiring equal to what the converter will produce.
    internal.port(0).setSrcBackupPort(0);
    QTest::newRow("internal backup") << internal.toJson();

    VDLConnection sub;
    sub.setRow(1);
    sub.setCol(4);
    sub.setModuleWidth(128);
    sub.setModuleHeight(64);
    sub.subPortExist = true;
    sub.addPort(port(0x00, QRectF(0, 0, 256, 64), row(0, 0, 2), {0, 1}));
    sub.addPort(port(0x20, QRectF(256, 0, 256, 64), row(0, 0, 2), {0, 1}));
    QTest::newRow("sub-ports") << sub.toJson();
}

void tst_ConnectionConvert::wallRoundTrip()
{
    QFETCH(QJsonObject, wiring);
    VDLConnection stored;
    QVERIFY(stored.fromJson(wiring, nullptr));
    // The wiring is placed in a card, so the test passes through the card's reading and writing as
    // well as through both converters.
    QVERIFY(loadWall({senderCard(1, stored)}));

    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    QVERIFY(connectionToScene(m_scene.get(), DAPI::GetConnection()));
    VDLConnection written;
    QVERIFY(sceneToConnection(m_scene.get(), &written, false, Manager::getInstance(nullptr)));
    // The stored list has port 4 last, after port 1, while the converter writes it directly after
    // port 0. Sorting both sides keeps this difference in order from failing the test.
    QCOMPARE(byByte(written.portList()), byByte(stored.portList()));
    QCOMPARE(written.row(), stored.row());
    QCOMPARE(written.col(), stored.col());
    QCOMPARE(written.moduleWidth(), stored.moduleWidth());
    QCOMPARE(written.moduleHeight(), stored.moduleHeight());
    QCOMPARE(written.subPortExist, stored.subPortExist);

    // Sent back, the card holds what was read.
    QCOMPARE(DAPI::WriteConnection(&written, true, 5000), DAPI::ER_Success);
    // This reads what card 1 itself holds now, so an error in sending shows even when the
    // converted wiring was right.
    QCOMPARE(byByte(cardWiring(1).portList()), byByte(stored.portList()));
}

// The main function creates an application object before the tests run, which the scenes, the view
// and the message boxes need.
QTEST_MAIN(tst_ConnectionConvert)
#include "tst_connectionconvert.moc"
