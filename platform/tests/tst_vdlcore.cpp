/*
 * Checks the core classes without a wall or a device: application folders and names, number and
 * board code conversions, the byte layout of a status record, and the cabling of a wall as read
 * from JSON and CSV files. The connection tests build on sampleConnection(), while bad input is
 * written with writeFile() and read back through the class under test. A port byte identifies a
 * chain in both file formats: in the cases here its low five bits are the port index and its upper
 * three the sub-port index, both from 0.
 */
#include "DAPITypes.h"
#include "VDLConnection.h"
#include "VDLFileTransferChecker.h"
#include "VDLUIHelper.h"
#include "VDL_CSVConnection.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

class tst_VdlCore : public QObject
{
    Q_OBJECT

private slots:
    void folders();
    void appName_data();
    void appName();
    void decimalToBCD_data();
    void decimalToBCD();
    void pcbCategory_data();
    void pcbCategory();
    void statusRecordLayout();
    void connectionFileRoundTrip();
    void baseInfo_data();
    void baseInfo();
    void connectionFileRefusesBadInput_data();
    void connectionFileRefusesBadInput();
    void connectionPorts();
    void connectionLoadArea_data();
    void connectionLoadArea();
    void csvReadsDiagramFile();
    void csvRefusesBadFile_data();
    void csvRefusesBadFile();

private:
    QString writeFile(const QByteArray &content);
    VDLConnection sampleConnection();

    QTemporaryDir m_dir;
};

// The counter gives each call a new file, so a test can write a good file and then a bad one
// without overwriting the first. An empty path means that opening or writing failed.
QString tst_VdlCore::writeFile(const QByteArray &content)
{
    static int counter = 0;
    const QString path = m_dir.filePath(QStringLiteral("file%1").arg(++counter));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

VDLConnection tst_VdlCore::sampleConnection()
{
    VDLConnection connection;
    connection.setRow(2);
    connection.setCol(3);
    connection.setModuleWidth(128);
    connection.setModuleHeight(64);
    connection.setSCBackUpEnabled(true, true);
    QMap<int, int> backups{{4, 0}};
    connection.setSCBackUpList(backups);
    connection.subPortExist = true;
    connection.portPlacement = 1;
    // Port byte 0x20 is port index 0 with sub-port index 1: 1 shifted left by five, plus 0.
    VDLSPort port(0x20, QRectF(0, 0, 384, 64));
    port.setBackupEnable(true);
    port.setSrcBackupPort(4);
    // Three cabinets, 128 wide, fill the port's 384: they start at 0, 128 and 256. The round trip
    // checks the last of them.
    for (short i = 0; i < 3; ++i)
        port.addModule(VDLSModule(i, QRectF(i * 128, 0, 128, 64)));
    connection.addPort(port);
    // A port without cabinets and with a fractional width, so the file has to keep both an empty
    // chain and a half pixel.
    connection.addPort(VDLSPort(1, QRectF(0, 64, 128.5, 64)));
    // One area for each port index: index 0 has a size, index 1 is empty. The port rectangle
    // checks depend on this difference.
    QVector<QRectF> areas{QRectF(0, 0, 768, 2160), QRectF()};
    connection.SetPortRectVec(areas);
    return connection;
}

void tst_VdlCore::folders()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString name = VDLUIHelper::appName();
    QCOMPARE(VDLUIHelper::appConfigDataLocation(), config + QLatin1Char('/') + name);
    QCOMPARE(VDLUIHelper::appDataLocation(), data + QLatin1Char('/') + name);
    QCOMPARE(VDLUIHelper::appLogDataLocation(), data + QLatin1Char('/') + name + QStringLiteral("/log"));
    QVERIFY(VDLUIHelper::appDocumentsPath().endsWith(QLatin1Char('/') + name));
    // The paths must exist as well as be right, so callers can write into these folders without
    // creating them.
    for (const QString &folder : {VDLUIHelper::appConfigDataLocation(), VDLUIHelper::appDataLocation(),
                                  VDLUIHelper::appLogDataLocation(), VDLUIHelper::appDocumentsPath()})
        QVERIFY2(QDir(folder).exists(), qPrintable(folder));
    QCOMPARE(VDLUIHelper::appPath(), QCoreApplication::applicationDirPath());
    QCOMPARE(VDLUIHelper::appLocalsLocation(), QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
    QCOMPARE(VDLUIHelper::appDocLocation(), QCoreApplication::applicationDirPath() + QStringLiteral("/doc"));

    VDLUIHelper::setAppVersion(QStringLiteral("0.0.0"), false);
    QCOMPARE(VDLUIHelper::appVersion(), QStringLiteral("0.0.0"));
    VDLUIHelper::setEnableCommunicatLog(true);
    QVERIFY(VDLUIHelper::isCommunicatLogEnabled());
    VDLUIHelper::setEnableCommunicatLog(false);
    QVERIFY(!VDLUIHelper::isCommunicatLogEnabled());
}

void tst_VdlCore::appName_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "VeltraQorinV2" << "VeltraQorinV2";
    // Each of the four characters, slash, backslash, blank and colon, becomes one underscore.
    QTest::newRow("separators and blanks") << "a/b\\c d:e" << "a_b_c_d_e";
    // One letter gives one underscore, although it takes two bytes in UTF-8: the replacement
    // counts characters.
    QTest::newRow("non-ASCII letters") << QStringLiteral("Ümlaut") << "_mlaut";
    // The name is appended to the base folders as a path component, where two dots would mean the
    // parent folder. Such a name is replaced by a fixed one, while a single blank merely becomes
    // an underscore.
    QTest::newRow("dots only") << ".." << "VeltraQorin";
    QTest::newRow("blank") << " " << "_";
}

void tst_VdlCore::appName()
{
    QFETCH(QString, application);
    QFETCH(QString, expected);
    const QString previous = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(application);
    const QString name = VDLUIHelper::appName();
    // The application name is shared by the whole process. It is restored before the comparison
    // because a failing QCOMPARE leaves the function at once.
    QCoreApplication::setApplicationName(previous);
    QCOMPARE(name, expected);
}

// Every decimal digit takes four bits, so the hexadecimal form reads like the decimal number: 2026
// becomes 0x2026. Eight digits fill the 32 bits exactly; a negative number gives 0.
void tst_VdlCore::decimalToBCD_data()
{
    QTest::addColumn<int>("decimal");
    QTest::addColumn<quint32>("bcd");
    QTest::newRow("year") << 2026 << quint32(0x2026);
    QTest::newRow("two digits") << 59 << quint32(0x59);
    QTest::newRow("one digit") << 7 << quint32(0x07);
    QTest::newRow("zero") << 0 << quint32(0);
    QTest::newRow("negative") << -5 << quint32(0);
    QTest::newRow("eight digits") << 12345678 << quint32(0x12345678);
}

void tst_VdlCore::decimalToBCD()
{
    QFETCH(int, decimal);
    QFETCH(quint32, bcd);
    QCOMPARE(VDLUIHelper::decimalToBCD(decimal), bcd);
}

// The code is the first two bytes, low byte first: 34 12 is 0x1234, and an unknown code is shown
// as PCB_1234. The block must be exactly eight bytes long; one byte less or more gives an empty
// category, as does code 0 whatever the other bytes hold.
void tst_VdlCore::pcbCategory_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("category");
    QTest::newRow("known code") << QByteArray::fromHex("5800010002000300") << "T58DualRec";
    QTest::newRow("cards that report their chain") << QByteArray::fromHex("4200010000000000") << "K42";
    QTest::newRow("unknown code") << QByteArray::fromHex("3412000000000000") << "PCB_1234";
    QTest::newRow("code 0") << QByteArray::fromHex("0000ffffffffffff") << "";
    QTest::newRow("seven bytes") << QByteArray::fromHex("58000100020003") << "";
    QTest::newRow("nine bytes") << QByteArray::fromHex("580001000200030000") << "";
}

void tst_VdlCore::pcbCategory()
{
    QFETCH(QByteArray, block);
    QFETCH(QString, category);
    QCOMPARE(VDLFileTransferChecker::pcbCategory(block), category);
}

// Fixes the record's size and the offset of the fields it sets, since the struct is viewed as raw
// bytes. Reordering members or changing their width would shift later fields and fail here.
void tst_VdlCore::statusRecordLayout()
{
    VDL::RC::tagRCStatusInfo record;
    // Clears padding as well as members, so that every byte copied out below has a known value.
    std::memset(static_cast<void *>(&record), 0, sizeof record);
    record.portIndex = 3;
    // Four different bytes make the order visible: 0x01020304 must appear as 04 03 02 01, low byte
    // first.
    record.packetsReceived = 0x01020304;
    record.packetsTotal = 0xA0B0C0D0;
    record.pcbBlock[0] = 0x58;
    record.protocolCode = 2;
    record.versionForm = 1;
    QByteArray bytes(reinterpret_cast<const char *>(&record), sizeof record);
    QCOMPARE(bytes.size(), 64);
    QCOMPARE(quint8(bytes.at(2)), quint8(3));
    QCOMPARE(bytes.mid(4, 4), QByteArray::fromHex("04030201"));
    QCOMPARE(bytes.mid(12, 4), QByteArray::fromHex("d0c0b0a0"));
    QCOMPARE(quint8(bytes.at(16)), quint8(0x58));
    QCOMPARE(quint8(bytes.at(41)), quint8(2));
    QCOMPARE(quint8(bytes.at(56)), quint8(1));
}

void tst_VdlCore::connectionFileRoundTrip()
{
    const VDLConnection written = sampleConnection();
    const QString path = m_dir.filePath(QStringLiteral("wall.json"));
    QVERIFY(written.saveJsonAs(path, VDLJsonHelper::Indented));

    VDLConnection read;
    QVERIFY2(read.readJsonFromFile(path, 0), qPrintable(read.lastError()));
    QVERIFY(read == written);
    // Checked on its own besides the comparison above, so that an equality operator passing over
    // the cabinets would not hide their loss.
    QCOMPARE(read.portList().first().moduleList().at(2).rect(), QRectF(256, 0, 128, 64));
    QCOMPARE(read.SCBackUpList().value(4), 0);
    QVERIFY(read.isBackUpSC());

    // Saving does not succeed where the folders are missing, and the caller learns it from the
    // return value.
    QVERIFY(!written.saveJsonAs(m_dir.filePath(QStringLiteral("missing/folder/wall.json")), 0));
}

// The problem is a part of the expected error text, for most rows the path to the offending value,
// such as ports[0].rect. An empty problem is contained in any text, so the first row checks only
// that the file is refused.
void tst_VdlCore::connectionFileRefusesBadInput_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    QTest::newRow("not JSON") << QByteArray("{ports: ") << "";
    QTest::newRow("an array") << QByteArray("[1, 2]") << "not a JSON object";
    QTest::newRow("rect of three numbers") << QByteArray(R"({"ports": [{"portByte": 0, "rect": [0, 0, 10]}]})")
                                           << "ports[0].rect";
    QTest::newRow("negative width") << QByteArray(R"({"ports": [{"portByte": 0, "rect": [0, 0, -1, 5]}]})")
                                    << "ports[0].rect";
    QTest::newRow("port byte out of range") << QByteArray(R"({"ports": [{"portByte": 300}]})") << "ports[0].portByte";
    // 0xFF addresses every port: no chain is cabled from it.
    QTest::newRow("port byte of every port") << QByteArray(R"({"ports": [{"portByte": 255}]})") << "ports[0].portByte";
    QTest::newRow("row as text") << QByteArray(R"({"row": "2"})") << "row";
    QTest::newRow("module index not whole")
        << QByteArray(R"({"ports": [{"portByte": 1, "modules": [{"index": 1.5}]}]})") << "ports[0].modules[0].index";
}

void tst_VdlCore::connectionFileRefusesBadInput()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    const QString path = writeFile(content);
    QVERIFY(!path.isEmpty());
    // Starts from a filled connection so that a partial change would show: a refused file has to
    // leave everything as it was, including the values read before the bad one.
    VDLConnection connection = sampleConnection();
    QVERIFY(!connection.readJsonFromFile(path, 0));
    QVERIFY2(connection.lastError().contains(problem), qPrintable(connection.lastError()));
    QVERIFY(connection == sampleConnection());
}

void tst_VdlCore::connectionPorts()
{
    VDLConnection connection = sampleConnection();
    // A port byte can be listed once. The second 0x20 is refused, and the three cabinets of the
    // first remain.
    QVERIFY(!connection.addPort(VDLSPort(0x20, QRectF())));
    QCOMPARE(connection.portList().size(), 2);
    QCOMPARE(connection.port(0x20).moduleList().size(), 3);
    // Asking for a port byte that is not listed adds it, so the list grows from two to three. Use
    // port() with care where a mere look-up is meant.
    connection.port(5).addModule(VDLSModule(0, QRectF(0, 0, 1, 1)));
    QCOMPARE(connection.portList().size(), 3);

    QVERIFY(connection.isConnectedPort(0));   // through its sub-port 1
    QVERIFY(!connection.isConnectedPort(1));  // listed, but no cabinets
    QVERIFY(connection.isConnectedPort(5));
    QCOMPARE(connection.PortRect(0), QRectF(0, 0, 768, 2160));  // the area vector wins
    QCOMPARE(connection.PortRect(1), QRectF(0, 64, 128.5, 64)); // no entry: its ports' union
    // Lengthens the area vector from two entries to four.
    connection.PortAreaAdjust(4);
    QCOMPARE(connection.portRectVec().size(), 4);

    VDLConnection grid;
    VDLSPort port(0, QRectF(0, 0, 256, 128));
    // The cabinet without a size comes first on purpose: the module size must come from the next
    // one, 128 by 64.
    port.addModule(VDLSModule(0, QRectF(0, 0, 0, 0)));
    port.addModule(VDLSModule(1, QRectF(0, 0, 128, 64)));
    grid.addPort(port);
    grid.addPort(VDLSPort(1, QRectF(256, 0, 100, 128)));
    grid.calculateBaseInfo();
    // The screen is the union of both ports: 256 + 100 = 356 wide and 128 high. At 128 a column,
    // 356 is about 2.8, which counts as 3 columns; 128 / 64 gives 2 rows.
    QCOMPARE(grid.getScreenRect(), QRectF(0, 0, 356, 128));
    QCOMPARE(int(grid.moduleWidth()), 128);
    QCOMPARE(int(grid.moduleHeight()), 64);
    QCOMPARE(grid.col(), 3);
    QCOMPARE(grid.row(), 2);

    connection.resetJsonData();
    QVERIFY(connection.portList().isEmpty());
    QVERIFY(connection.portRectVec().isEmpty());
}

void tst_VdlCore::baseInfo_data()
{
    QTest::addColumn<QList<QRectF>>("modules");
    QTest::addColumn<QList<int>>("expected"); // module width, height, columns, rows
    QTest::newRow("first sized cabinet") << QList<QRectF>{QRectF(0, 0, 0, 5), QRectF(128, 0, 128, 64)}
                                         << QList<int>{128, 64, 2, 1};
    // The first cabinet is too wide for 16 bits, so the size comes from the second, 160 by 160.
    // The first still widens the wall: 1000000160 / 160 would be 6250001 columns, which is held at
    // 65535.
    QTest::newRow("cabinet beyond 16 bits is passed over")
        << QList<QRectF>{QRectF(0, 0, 1000000160, 160), QRectF(0, 0, 160, 160)} << QList<int>{160, 160, 65535, 1};
    // The wall ends at -400 in both directions, and the counts stop at 0 and do not turn negative.
    QTest::newRow("wall left of the origin") << QList<QRectF>{QRectF(-500, -500, 100, 100)} << QList<int>{100, 100, 0, 0};
}

// Cabinet size, columns and rows from a connection's cabinets, within what a connection file holds.
void tst_VdlCore::baseInfo()
{
    QFETCH(QList<QRectF>, modules);
    QFETCH(QList<int>, expected);
    VDLConnection connection;
    QRectF area;
    for (const QRectF &module : modules)
        area = area.isNull() ? module : area.united(module);
    VDLSPort port(0, area);
    for (int i = 0; i < modules.size(); ++i)
        port.addModule(VDLSModule(i, modules[i]));
    connection.addPort(port);
    connection.calculateBaseInfo();
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    QCOMPARE((QList<int>{connection.moduleWidth(), connection.moduleHeight(), connection.col(), connection.row()}),
             expected);
}

// Without sub-ports 1024 x 640 = 655360 pixels fit, and one more row, 656384, does not. With
// sub-ports that same load is accepted, while 4096 x 1281 = 5246976 is refused; 4096 x 1280 would
// be eight times 655360.
void tst_VdlCore::connectionLoadArea_data()
{
    QTest::addColumn<bool>("subPort");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("fits");
    QTest::newRow("fits") << false << QSizeF(1024, 640) << true;
    QTest::newRow("one row too many") << false << QSizeF(1024, 641) << false;
    // Sides are cut to whole pixels before multiplying: 1024.9 x 640.9 is about 656858 and would
    // be too much, but it counts as 1024 x 640.
    QTest::newRow("fractions dropped") << false << QSizeF(1024.9, 640.9) << true;
    QTest::newRow("sub-ports carry more") << true << QSizeF(1024, 641) << true;
    QTest::newRow("sub-ports, too large") << true << QSizeF(4096, 1281) << false;
    // No integer type holds this side, and C++ leaves such a conversion undefined, so the size has
    // to be judged while it is still a floating-point number.
    QTest::newRow("side beyond any integer") << false << QSizeF(5.12333e41, 128) << false;
}

void tst_VdlCore::connectionLoadArea()
{
    QFETCH(bool, subPort);
    QFETCH(QSizeF, size);
    QFETCH(bool, fits);
    VDLConnection connection;
    connection.subPortExist = subPort;
    QCOMPARE(connection.checkPortLoadArea({VDLSPort(0, QRectF(QPointF(0, 0), size))}), fits);
}

void tst_VdlCore::csvReadsDiagramFile()
{
    // Two chains as the diagram writes them, lines of port 2 first and out of place order, one with
    // a CR LF line end; port 1 uses its second sub-port.
    const QString path = writeFile("2,0,2,128,64,128,64\r\n"
                                   "2,0,1,0,64,128,64\n"
                                   "1,2,1,0,0,128,64\n"
                                   "1,2,2,128,0,128,64\n"
                                   "\n");
    VDL_CSVConnection csv;
    QVERIFY2(csv.ReadCSVContent(path.toStdString()), qPrintable(csv.errorString()));

    QJsonObject info;
    // Both values come from the extent of all chains together: 256 / 128 gives 2 columns and 128 /
    // 64 gives 2 rows.
    csv.getCSVConnectionModuleBaseInfo_Json(info);
    QCOMPARE(info, (QJsonObject{{"col", 2}, {"row", 2}, {"width", 128}, {"height", 64}}));

    QMap<int, QJsonArray> chains;
    csv.getCSVContentList_Json(chains);
    // The file counts ports and sub-ports from 1, the port byte from 0. Port 2 without a sub-port
    // becomes 1; port 1 with sub-port 2 becomes 0x20.
    QCOMPARE(chains.keys(), (QList<int>{1, 0x20}));
    const QJsonArray port2 = chains.value(1);
    QCOMPARE(port2.size(), 2);
    // Place 1 comes first although its line is the second in the file: the place column sets the
    // order in the chain and does not appear in the object itself.
    QCOMPARE(port2.at(0).toObject(), (QJsonObject{{"xInScreen", 0}, {"yInScreen", 64}, {"width", 128}, {"height", 64},
                                                  {"portIndex", 1}, {"subportIndex", 0}}));
    QCOMPARE(port2.at(1).toObject().value("xInScreen").toInt(), 128);
    const QJsonArray port1 = chains.value(0x20);
    QCOMPARE(port1.at(0).toObject().value("portIndex").toInt(), 0);
    QCOMPARE(port1.at(0).toObject().value("subportIndex").toInt(), 1);
}

void tst_VdlCore::csvRefusesBadFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("six values") << QByteArray("1,0,1,0,0,128\n");
    QTest::newRow("eight values") << QByteArray("1,0,1,0,0,128,64,1\n");
    QTest::newRow("not a number") << QByteArray("1,0,x,0,0,128,64\n");
    // Ports are counted from 1 in the file, so 0 names none, whereas 0 is valid in the sub-port
    // column.
    QTest::newRow("port 0") << QByteArray("0,0,1,0,0,128,64\n");
    QTest::newRow("negative width") << QByteArray("1,0,1,0,0,-128,64\n");
    QTest::newRow("place twice") << QByteArray("1,0,1,0,0,128,64\n1,0,1,128,0,128,64\n");
    // Port 32's sub-port 8 would be the port byte 0xFF, which addresses every port.
    QTest::newRow("port 32, sub-port 8") << QByteArray("32,8,1,0,0,128,64\n");
    // Blank lines are skipped, so this file parses without a bad line and is refused because
    // nothing is left.
    QTest::newRow("no cabinet") << QByteArray("\n\n");
    // Sub-port 0 (none) and sub-port 1 would be the same port byte: two chains would become one.
    QTest::newRow("sub-ports 0 and 1 of a port")
        << QByteArray("1,0,1,0,0,128,64\n1,0,2,128,0,128,64\n1,1,3,0,64,128,64\n");
    // The same clash with the sub-ports the other way round and another port's line ahead of them,
    // so the check may not depend on the order of the lines.
    QTest::newRow("sub-ports 1 and 0 of a port") << QByteArray("2,0,1,0,64,128,64\n1,1,1,0,0,128,64\n1,0,2,128,0,128,64\n");
}

void tst_VdlCore::csvRefusesBadFile()
{
    QFETCH(QByteArray, content);
    VDL_CSVConnection csv;
    // A good file is read first, so the empty results below show that a refused file also clears
    // what an earlier one had left. This differs from VDLConnection, which keeps its content after
    // a failed read.
    QVERIFY(csv.ReadCSVContent(writeFile("1,0,1,0,0,128,64\n").toStdString()));
    QVERIFY(!csv.ReadCSVContent(writeFile(content).toStdString()));
    QVERIFY(!csv.errorString().isEmpty());
    QMap<int, QJsonArray> chains;
    QJsonObject info;
    csv.getCSVContentList_Json(chains);
    csv.getCSVConnectionModuleBaseInfo_Json(info);
    QVERIFY(chains.isEmpty());
    QVERIFY(info.isEmpty());
    QVERIFY(!csv.ReadCSVContent(m_dir.filePath(QStringLiteral("absent.csv")).toStdString()));
}

// A QCoreApplication is enough here, but it is needed: the folder test uses applicationDirPath,
// which depends on it.
QTEST_GUILESS_MAIN(tst_VdlCore)
#include "tst_vdlcore.moc"
