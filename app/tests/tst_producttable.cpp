/*
 * Writes small product tables to a temporary file, loads them through DataManager and compares the
 * resulting map from product name to cabinet width and height. loadFile() returns true when at
 * least one product was found and false otherwise, also for a file that cannot be opened. Log
 * messages are part of what is tested: they are announced before the load, and Qt Test fails a row
 * whose announced message never comes. The last test runs the same loader over the table that
 * ships with the program.
 */
#include "ProjectClient/DataManager.h"

#include <QTemporaryDir>
#include <QtTest>

// The product table: one product per line, each with a positive cabinet width and height.
class tst_ProductTable : public QObject
{
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void missingFile();
    void shippedPath();
    void shippedTable();
};

using Products = QMap<QString, QPair<int, int>>;
// The alias is needed: the macro would split the written-out type at its commas.
Q_DECLARE_METATYPE(Products)

void tst_ProductTable::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Products>("expected");
    QTest::addColumn<QStringList>("skipped");   // lines logged as not a product
    QTest::newRow("two products") << QByteArray("P10,320,160\nP3.9,500,500\n")
                                  << Products{{"P10", {320, 160}}, {"P3.9", {500, 500}}} << QStringList();
    QTest::newRow("a last line without a break is loaded")
        << QByteArray("P10,320,160\nP6,192,192") << Products{{"P10", {320, 160}}, {"P6", {192, 192}}} << QStringList();
    // The header has three fields like a product, so it is caught by its sizes not being numbers
    // and is logged like any bad size.
    QTest::newRow("a header is no product") << QByteArray("name,width,height\nP10,320,160\n")
                                            << Products{{"P10", {320, 160}}} << QStringList{"name,width,height"};
    QTest::newRow("the later of two names wins") << QByteArray("P10,320,160\nP10,640,320\n")
                                                  << Products{{"P10", {640, 320}}} << QStringList();
    // Lines with fewer than three fields are dropped without a message, while a fourth field is
    // ignored and the product kept.
    QTest::newRow("short and blank lines are skipped")
        << QByteArray("P10,320\n\nP6,192,192,extra\nP8\n") << Products{{"P6", {192, 192}}} << QStringList();
    // Each size must be a decimal number above 0, so text, 0x10, 0 and -192 all fail. The good
    // line after them must still be loaded.
    QTest::newRow("a size that is not a positive number skips its line")
        << QByteArray("P4,abc,160\nP5,0x10,160\nP6,192,0\nP7,-192,192\nP8,256,128\n") << Products{{"P8", {256, 128}}}
        << QStringList{"P4,abc,160", "P5,0x10,160", "P6,192,0", "P7,-192,192"};
    // The carriage return must not stay attached to the height, or "160" would not read as a
    // number.
    QTest::newRow("CRLF lines") << QByteArray("P10,320,160\r\n") << Products{{"P10", {320, 160}}} << QStringList();
    QTest::newRow("empty file") << QByteArray() << Products{} << QStringList();
    // A zero byte is no end of the file: the lines after it are read.
    QTest::newRow("a zero byte between lines") << QByteArray("P10,320,160\n\0\nP6,192,192\n", 25)
                                               << Products{{"P10", {320, 160}}, {"P6", {192, 192}}} << QStringList();
}

void tst_ProductTable::load()
{
    QFETCH(QByteArray, content);
    QFETCH(Products, expected);
    QFETCH(QStringList, skipped);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("proInfo.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing writes the buffered bytes out, so the manager sees the whole file.
    file.close();

    DataManager manager;
    // Messages have to be announced before the load that logs them.
    for (const QString &line : qAsConst(skipped))
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("product table: no cabinet size in \"%1\", line skipped").arg(line)));
    // Without a single product the loader logs this line, the same one a missing file causes.
    if (expected.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, "file data get failed");
    QCOMPARE(manager.loadFile(path), !expected.isEmpty());
    QCOMPARE(manager.products(), expected);
    QCOMPARE(manager.products().keys(), expected.keys());  // ascending by name
}

void tst_ProductTable::missingFile()
{
    DataManager manager;
    QTest::ignoreMessage(QtDebugMsg, "file data get failed");
    QVERIFY(!manager.loadFile(QStringLiteral("/nonexistent/proInfo.csv")));
    QVERIFY(manager.products().isEmpty());
    // The pages offer each product as item data.
    using Size = QPair<int, int>;
    const Size size(320, 160);
    // A size must survive the way through a QVariant unchanged, or a page would read back another
    // cabinet.
    QCOMPARE(QVariant::fromValue(size).value<Size>(), size);
}

void tst_ProductTable::shippedPath()
{
    // The path starts at the program's own directory, so the working directory does not matter.
    QCOMPARE(DataManager::productTablePath(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/Parameter/ProInfo/proInfo.csv"));
}

void tst_ProductTable::shippedTable()
{
    // Every line of the table the program ships is a product with a cabinet size.
    DataManager manager;
    // TEST_SOURCE_DIR is a string literal set by the build; joined with the rest it reaches the
    // table in the source tree, not an installed copy.
    QVERIFY(manager.loadFile(QStringLiteral(TEST_SOURCE_DIR "/../../resources/Parameter/ProInfo/proInfo.csv")));
    // Adding a product to the shipped table or removing one means changing this number.
    QCOMPARE(manager.products().size(), 5);
    for (const QPair<int, int> &size : manager.products())
        QVERIFY(size.first > 0 && size.second > 0);
}

// Needs no widgets, but the application object has to exist for applicationDirPath().
QTEST_GUILESS_MAIN(tst_ProductTable)
#include "tst_producttable.moc"
