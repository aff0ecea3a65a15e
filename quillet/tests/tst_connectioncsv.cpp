/*
 * Checks both directions of the connection CSV: connectionSaveAsCSV() is compared byte by byte,
 * and creatConnectionByCSVFile() is fed JSON objects and its scene inspected. A line holds port,
 * sub-port, number in the chain, x, y, width and height. Ports and sub-ports count from 1 in the
 * file and from 0 in the scene, where one key joins them: the port in the low five bits, the
 * sub-port above. parseCsv() links the two directions for roundTrip(), which writes a diagram,
 * loads it and writes it again.
 */
#include "Arrow.h"
#include "ConnectionDiagramScene.h"
#include "DiagramTestSupport.h"
#include "FileFaults.h"
#include "ModuleItem.h"

#include <QGraphicsView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace DiagramTest;

// The connection CSV file the diagram writes, and rebuilding the diagram from a parsed connection.
class tst_ConnectionCsv : public QObject
{
    Q_OBJECT

private slots:
    // Whether sub-ports exist is a static flag of ModuleItem, shared by all diagrams, so a test
    // that sets it would otherwise affect the next one.
    void init();
    void golden_data();
    void golden();
    void chainOrder();
    void emptyDiagram();
    void unopenablePath();
    void replacesOldFile();
    void loadOneChain();
    void loadMasksPorts();
    void loadMergesArrays();
    void loadSignals();
    void loadEmpty();
    void loadBadValues();
    void roundTrip_data();
    void roundTrip();

private:
    // A file that cannot be opened reads like an empty one. Where the difference matters, as in
    // emptyDiagram(), the caller checks that the file exists too.
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // One cabinet as the loader takes it, with port and sub-port counted from 0.
    static QJsonObject cabinet(double x, double y, double w, double h, int port, int subport)
    {
        return QJsonObject{{"xInScreen", x}, {"yInScreen", y}, {"width", w},           {"height", h},
                           {"portIndex", port}, {"subportIndex", subport}};
    }
    // Columns come first here, while setModuleHeightAll() takes rows first. Width and height are
    // those of one cabinet, not of the wall.
    static QJsonObject grid(int col, int row, int width, int height)
    {
        return QJsonObject{{"col", col}, {"row", row}, {"width", width}, {"height", height}};
    }
    // What a connection reader makes of our file: one array per port byte, in file order.
    static QMap<int, QJsonArray> parseCsv(const QByteArray &text, bool subports)
    {
        QMap<int, QJsonArray> chains;
        for (const QByteArray &line : text.split('\n')) {
            // Each line ends with a newline, so the split leaves an empty piece at the end.
            if (line.isEmpty())
                continue;
            const QList<QByteArray> v = line.split(',');
            // The file counts from 1. A line with port 1 and sub-port 2 becomes 0 and 1, and its
            // key 0 | (1 << 5), which is 0x20. The third field is not used: the order of the lines
            // already gives the place in the chain.
            const int port = v[0].toInt() - 1;
            const int subport = subports ? v[1].toInt() - 1 : 0;
            chains[port | (subport << 5)].append(
                cabinet(v[3].toDouble(), v[4].toDouble(), v[5].toDouble(), v[6].toDouble(), port, subport));
        }
        return chains;
    }

    // Shared by all tests, so each test writes under file names of its own.
    QTemporaryDir m_dir;
};

void tst_ConnectionCsv::init()
{
    ModuleItem::SetExistSubport(false);
}

void tst_ConnectionCsv::golden_data()
{
    QTest::addColumn<bool>("subports");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("sub-ports on") << true << QByteArray("1,1,1,0,0,100,50\n1,1,2,100,0,100,50\n");
    // Without sub-ports the second column is 0, which sets it apart from the first sub-port,
    // written as 1.
    QTest::newRow("sub-ports off") << false << QByteArray("1,0,1,0,0,100,50\n1,0,2,100,0,100,50\n");
}

void tst_ConnectionCsv::golden()
{
    QFETCH(bool, subports);
    QFETCH(QByteArray, expected);
    ConnectionDiagramScene scene;
    scene.setSubportExist(subports);
    scene.addItemConnection(addCabinet(scene, QRectF(0, 0, 100, 50)));
    scene.addItemConnection(addCabinet(scene, QRectF(100, 0, 100, 50)));
    const QString path = m_dir.filePath(QStringLiteral("golden.csv"));
    QVERIFY(scene.connectionSaveAsCSV(path));
    QCOMPARE(readAll(path), expected);
}

void tst_ConnectionCsv::chainOrder()
{
    ConnectionDiagramScene scene;
    ModuleItem *a = addCabinet(scene, QRectF(0, 0, 100, 50));
    // Coordinates are written as the nearest whole numbers: 10.7, 50.2, 99.6 and 50.4 come out as
    // 11, 50, 100 and 50.
    ModuleItem *b = addCabinet(scene, QRectF(10.7, 50.2, 99.6, 50.4));
    ModuleItem *c = addCabinet(scene, QRectF(200, 0, 100, 50));
    addCabinet(scene, QRectF(300, 0, 100, 50));   // on no port: not written
    // 0x21 is port 1 on sub-port 1, written as 2,2.
    scene.setOperatPortAndSubport(0x21);
    scene.addItemConnection(a);
    scene.setOperatPortAndSubport(0x02);
    // c is connected before b, so it gets number 1 although it was added to the scene later.
    scene.addItemConnection(c);
    scene.addItemConnection(b);
    scene.setOperatPortAndSubport(0x05);
    scene.addItemConnection(addCabinet(scene, QRectF(400, 0, 100, 50)));
    scene.revokeModuleItem();   // leaves no chain 0x05
    scene.m_connectItems.insert(0x07, {});   // an empty chain writes nothing
    const QString path = m_dir.filePath(QStringLiteral("order.csv"));
    QVERIFY(scene.connectionSaveAsCSV(path));
    // The chains come in the order of their keys, 0x02 before 0x21, although 0x21 was connected
    // first.
    QCOMPARE(readAll(path), QByteArray("3,1,1,200,0,100,50\n3,1,2,11,50,100,50\n2,2,1,0,0,100,50\n"));
}

void tst_ConnectionCsv::emptyDiagram()
{
    ConnectionDiagramScene scene;
    // Four cabinets, none of them connected. Saving still succeeds and leaves an empty file.
    scene.setModuleHeightAll(2, 2, 10, 10);
    const QString path = m_dir.filePath(QStringLiteral("empty.csv"));
    QVERIFY(scene.connectionSaveAsCSV(path));
    QVERIFY(QFile::exists(path));
    QCOMPARE(readAll(path), QByteArray());
}

void tst_ConnectionCsv::unopenablePath()
{
    ConnectionDiagramScene scene;
    scene.addItemConnection(addCabinet(scene, QRectF(0, 0, 100, 50)));
    QVERIFY(!scene.connectionSaveAsCSV(m_dir.filePath(QStringLiteral("missing/folder/x.csv"))));
    // Saving does not create the folders of a path that does not exist.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("missing"))));
    // A folder in the way is left as it was.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("taken")));
    QVERIFY(!scene.connectionSaveAsCSV(m_dir.filePath(QStringLiteral("taken"))));
    QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("taken"))).isDir());
}

void tst_ConnectionCsv::replacesOldFile()
{
    const QString path = m_dir.filePath(QStringLiteral("old.csv"));
    {
        // The inner scope closes the file, so the old bytes are on disk before the scene writes.
        // They are more than the new content, so a leftover tail would show in the comparison.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(500, 'x'));
    }
    ConnectionDiagramScene scene;
    scene.addItemConnection(addCabinet(scene, QRectF(0, 0, 100, 50)));
    QVERIFY(scene.connectionSaveAsCSV(path));
    QCOMPARE(readAll(path), QByteArray("1,1,1,0,0,100,50\n"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("old.csv*")}, QDir::Files | QDir::Hidden).size(), 1);

    // The disk fills part way: the file keeps what it held.
    const QStringList before = FileFaults::entries(m_dir.path());
    scene.addItemConnection(addCabinet(scene, QRectF(100, 0, 100, 50)));
    {
        // The two lines to write come to 36 bytes, so a limit of 8 stops the write midway. The
        // scope lifts the limit again before the folder and the file are examined.
        const FileFaults::SizeLimit limit(8);
        QVERIFY(limit.active());
        QVERIFY(!scene.connectionSaveAsCSV(path));
    }
    QCOMPARE(readAll(path), QByteArray("1,1,1,0,0,100,50\n"));
    QCOMPARE(FileFaults::entries(m_dir.path()), before);
}

void tst_ConnectionCsv::loadOneChain()
{
    ConnectionDiagramScene scene;
    QSignalSpy changed(&scene, &ConnectionDiagramScene::sig_connectionChanged);
    const QJsonArray chain{cabinet(0, 0, 100, 50, 1, 0), cabinet(100, 0, 100, 50, 1, 0),
                           cabinet(200, 0, 100, 50, 1, 0)};
    // The array is stored under 0, but its cabinets name port 1 and the chain ends up under 0x01:
    // the cabinet's own port decides, not the key of the map.
    QVERIFY(scene.creatConnectionByCSVFile(grid(3, 1, 100, 50), {{0, chain}}));
    QCOMPARE(scene.m_connectItems.keys(), QList<ushort>{0x01});
    const QList<ModuleItem *> items = scene.m_connectItems.value(0x01);
    QCOMPARE(items, scene.m_moduleItems);
    QCOMPARE(items.size(), 3);
    // The place in the chain follows from the order in the array: the first, the last, and
    // whatever lies between.
    const ModuleItem::Order orders[] = {ModuleItem::First, ModuleItem::Middle, ModuleItem::Last};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(items[i]->isOrder(orders[i]));
        QCOMPARE(items[i]->moduleIndex(), i);
        QCOMPARE(items[i]->port(), 1);
        QCOMPARE(items[i]->rect(), QRectF(100 * i, 0, 100, 50));
        QCOMPARE(items[i]->zValue(), 1.0);
    }
    int arrows = 0;
    for (QGraphicsItem *item : scene.items())
        arrows += item->type() == Arrow::Type;
    // One arrow between each two neighbours, so three cabinets make two.
    QCOMPARE(arrows, 2);
    QCOMPARE(scene.operatPort(), 1);
    // The whole load is announced once, not cabinet by cabinet.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(scene.columnCount(), 3);
    QCOMPARE(scene.rowCount(), 1);
    QCOMPARE(scene.moduleWidth(), 100);
    QCOMPARE(scene.moduleHeight(), 50);
}

void tst_ConnectionCsv::loadMasksPorts()
{
    ConnectionDiagramScene scene;
    // Port 33 is 100001 in binary and keeps its low five bits, 1. Sub-port 9 is 1001 and keeps its
    // low three bits, also 1. Together they give the key 0x21.
    QVERIFY(scene.creatConnectionByCSVFile(grid(1, 1, 10, 10),
                                           {{0, QJsonArray{cabinet(0, 0, 10, 10, 33, 9)}}}));
    ModuleItem *item = scene.m_moduleItems.first();
    QCOMPARE(item->port(), 1);
    QCOMPARE(item->subport(), 1);
    QCOMPARE(scene.m_connectItems.keys(), QList<ushort>{0x21});
    QCOMPARE(scene.operatPort(), 1);
    QCOMPARE(scene.m_operatSubport, 1);
}

void tst_ConnectionCsv::loadMergesArrays()
{
    ConnectionDiagramScene scene;
    // A QMap is walked by ascending key, so array 2 is read before array 7, and port 0 collects x
    // = 0, 100 and then 200 from both.
    const QMap<int, QJsonArray> chains{
        {7, QJsonArray{cabinet(200, 0, 10, 10, 0, 0), cabinet(300, 0, 10, 10, 2, 0)}},
        {2, QJsonArray{cabinet(0, 0, 10, 10, 0, 0), cabinet(100, 0, 10, 10, 0, 0)}}};
    QVERIFY(scene.creatConnectionByCSVFile(grid(4, 1, 10, 10), chains));
    const QList<ModuleItem *> port0 = scene.m_connectItems.value(0);
    QCOMPARE(port0.size(), 3);
    QCOMPARE(port0[0]->rect().x(), 0.0);
    QCOMPARE(port0[1]->rect().x(), 100.0);
    QCOMPARE(port0[2]->rect().x(), 200.0);
    QVERIFY(port0[2]->isOrder(ModuleItem::Last));
    QCOMPARE(scene.m_connectItems.value(2).size(), 1);
    // The port to operate on ends up as that of the last cabinet read, the one at x = 300 on port
    // 2.
    QCOMPARE(scene.operatPort(), 2);
    QCOMPARE(scene.m_moduleItems.size(), 4);
}

void tst_ConnectionCsv::loadSignals()
{
    ConnectionDiagramScene scene;
    // Two views on one scene, so the fit is announced twice, once for each.
    QGraphicsView first(&scene);
    QGraphicsView second(&scene);
    // Over a wall of another grid: the chains are announced once the file's grid is stored.
    scene.setModuleHeightAll(3, 4, 128, 64);
    QStringList order;
    connect(&scene, &ConnectionDiagramScene::sig_AfterFitInView, this, [&order] { order << "fit"; });
    // Notes the grid as it is when the signal arrives. Had the file's grid been stored later, this
    // would read 3 4 128 64, the old wall, instead of 1 2 256 256.
    connect(&scene, &ConnectionDiagramScene::sig_connectionChanged, this, [&order, &scene] {
        order << QStringLiteral("connection %1 %2 %3 %4").arg(scene.rowCount()).arg(scene.columnCount())
                     .arg(scene.moduleWidth()).arg(scene.moduleHeight());
    });
    connect(&scene, &ConnectionDiagramScene::sig_connectionSettingChanged, this, [&order] { order << "setting"; });
    QVERIFY(scene.creatConnectionByCSVFile(grid(2, 1, 256, 256),
                                           {{0, QJsonArray{cabinet(0, 0, 256, 256, 0, 0), cabinet(256, 0, 256, 256, 0, 0)}}}));
    QCOMPARE(order, (QStringList{"fit", "fit", "setting", "connection 1 2 256 256"}));

    // Arrays without cabinets: the count of connected cabinets did not change.
    order.clear();
    scene.clearModuleItem();
    // An empty array still counts as content: the load goes on and succeeds, unlike with the empty
    // map in loadEmpty().
    QVERIFY(scene.creatConnectionByCSVFile(grid(1, 1, 10, 10), {{0, QJsonArray{}}}));
    QCOMPARE(order, (QStringList{"fit", "fit", "setting"}));
}

void tst_ConnectionCsv::loadEmpty()
{
    ConnectionDiagramScene scene;
    scene.setModuleHeightAll(2, 3, 100, 50);
    scene.addItemConnection(scene.m_moduleItems.first());
    QSignalSpy setting(&scene, &ConnectionDiagramScene::sig_connectionSettingChanged);
    QTest::ignoreMessage(QtDebugMsg, "The Connection is nullptr.");
    // Without any array the load is refused, but only after the old cabinets and chains are
    // cleared. The grid given here is not taken over, so 2 rows and 3 columns remain.
    QVERIFY(!scene.creatConnectionByCSVFile(grid(9, 9, 9, 9), {}));
    QVERIFY(scene.m_moduleItems.isEmpty());
    QVERIFY(scene.m_connectItems.isEmpty());
    QVERIFY(scene.items().isEmpty());
    QCOMPARE(scene.rowCount(), 2);
    QCOMPARE(scene.columnCount(), 3);
    QCOMPARE(setting.count(), 0);
}

void tst_ConnectionCsv::loadBadValues()
{
    ConnectionDiagramScene scene;
    // Nothing in the array is skipped: even the number and the text become cabinets, which makes
    // six. Absent values and values of the wrong type read as 0.
    const QJsonArray chain{QJsonObject{},
                           QJsonObject{{"xInScreen", "12"}, {"width", QJsonValue::Null}, {"portIndex", "3"}},
                           QJsonObject{{"xInScreen", -40}, {"yInScreen", 5.5}, {"width", -10}, {"height", 0},
                                       {"portIndex", -1}, {"subportIndex", -1}},
                           QJsonObject{{"portIndex", 1e12}, {"subportIndex", 2.9}, {"width", 1e9}},
                           QJsonValue(42),
                           QJsonValue("text")};
    const QJsonObject info{{"col", "many"}, {"row", -3}, {"height", 1e15}};
    QVERIFY(scene.creatConnectionByCSVFile(info, {{0, chain}}));
    QCOMPARE(scene.m_moduleItems.size(), 6);
    QCOMPARE(scene.m_moduleItems[0]->rect(), QRectF(0, 0, 0, 0));
    QCOMPARE(scene.m_moduleItems[1]->rect(), QRectF(0, 0, 0, 0));
    QCOMPARE(scene.m_moduleItems[1]->port(), 0);
    // The negative width is kept as it is, not swapped or cut to zero.
    QCOMPARE(scene.m_moduleItems[2]->relativeRect(), QRectF(0, 0, -10, 0));
    // All bits of -1 are set, so the low five give port 31 and the low three give sub-port 7.
    QCOMPARE(scene.m_moduleItems[2]->port(), 31);
    QCOMPARE(scene.m_moduleItems[2]->subport(), 7);
    QCOMPARE(scene.m_moduleItems[3]->port(), 0);
    // 2.9 is cut down to 2, not rounded to 3.
    QCOMPARE(scene.m_moduleItems[3]->subport(), 2);
    QCOMPARE(scene.columnCount(), 0);
    // A negative count of rows is stored unchanged, while the text for the columns and the height
    // of 1e15 give 0.
    QCOMPARE(scene.rowCount(), -3);
    QCOMPARE(scene.moduleWidth(), 0);
    QCOMPARE(scene.moduleHeight(), 0);

    // Painting and writing such a diagram still work.
    QImage image(200, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    // No picture is compared: the point is that painting gets through zero and negative sizes.
    scene.render(&painter);
    QVERIFY(scene.connectionSaveAsCSV(m_dir.filePath(QStringLiteral("bad.csv"))));
}

void tst_ConnectionCsv::roundTrip_data()
{
    // The diagram that loads the file: with sub-ports, or without them as an import of a connection
    // without sub-ports leaves it (the file's sub-ports must survive the next export all the same).
    QTest::addColumn<bool>("loadedSubports");
    // The writing diagram's flag: clear, as a wiring read or imported without it leaves the
    // diagram, while its chains sit on sub-ports all the same.
    QTest::addColumn<bool>("writtenSubports");
    QTest::newRow("sub-ports on") << true << true;
    QTest::newRow("sub-ports off before the load") << false << true;
    QTest::newRow("sub-ports off while written") << true << false;
}

void tst_ConnectionCsv::roundTrip()
{
    QFETCH(bool, loadedSubports);
    QFETCH(bool, writtenSubports);
    ConnectionDiagramScene scene;
    scene.setSubportExist(true);
    scene.setModuleHeightAll(3, 4, 120, 80);
    const QList<ModuleItem *> c = scene.m_moduleItems;
    scene.setOperatPortAndSubport(0x01);
    // Deliberately not in index order, so the chain can only come back right if the order of
    // connecting is what the file keeps.
    for (int i : {0, 1, 2, 5, 4, 3})
        scene.addItemConnection(c[i]);
    // 0x20 is port 0 on sub-port 1, a different chain from port 0 alone.
    scene.setOperatPortAndSubport(0x20);
    for (int i : {6, 7, 8})
        scene.addItemConnection(c[i]);
    scene.setOperatPortAndSubport(0x03);
    scene.addItemConnection(c[11]);
    // The file holds whole numbers, here 1000 and 21. The loaded cabinet therefore sits slightly
    // elsewhere, but writing it again gives the same line.
    c[11]->setRect(QRectF(1000.4, 20.6, 120, 80));
    // Set only after the chains exist, so clearing the flag does not move them to other keys.
    scene.setSubportExist(writtenSubports);

    const QString first = m_dir.filePath(QStringLiteral("first.csv"));
    QVERIFY(scene.connectionSaveAsCSV(first));
    const QByteArray written = readAll(first);
    // Chains of six, three and one cabinets make ten lines. The two unconnected cabinets are not
    // among them.
    QCOMPARE(written.count('\n'), 10);

    ConnectionDiagramScene loaded;
    loaded.setSubportExist(loadedSubports);
    // Read with sub-ports in every row: the file must carry them even when the writing diagram's
    // flag was clear.
    QVERIFY(loaded.creatConnectionByCSVFile(grid(4, 3, 120, 80), parseCsv(written, true)));
    // The whole diagram is on sub-ports: every chain reads and paints as its own sub-port.
    QVERIFY(ModuleItem::m_sExistSubport);
    QMap<int, QString> labels;
    for (auto it = loaded.m_connectItems.cbegin(); it != loaded.m_connectItems.cend(); ++it)
        labels.insert(it.key(), it.value().first()->labelText());
    // A label shows port, sub-port and number, all counted from 1: the key 0x20 is port 0 on
    // sub-port 1 and reads 1-2-1.
    QCOMPARE(labels, (QMap<int, QString>{{0x01, " 2-1-1"}, {0x03, " 4-1-1"}, {0x20, " 1-2-1"}}));
    const QString second = m_dir.filePath(QStringLiteral("second.csv"));
    QVERIFY(loaded.connectionSaveAsCSV(second));
    QCOMPARE(readAll(second), written);
}

QTEST_MAIN(tst_ConnectionCsv)
#include "tst_connectioncsv.moc"
