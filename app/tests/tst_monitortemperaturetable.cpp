// The ADC temperature table of the classic receiving cards: line parsing, loading and lookups.
#include "monitor/monitoring/MCMonitorTemperatureTable.h"

#include "SimModel.h"
#include "VDLUIHelper.h"

#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

// Runs an ADC temperature table through its three uses: parsing one line, loading a file and
// turning a raw byte into degrees. The parse and lookup tests take their rows from the matching
// _data slot, and those that load invented tables first put the bytes into a numbered file in a
// temporary directory. A lookup multiplies the raw byte by 16 and returns the value of the first
// range, in order of low end, that contains this key, or -1 when none does. The last test uses the
// shipped table instead and checks it against the simulator's reverse conversion.
Q_DECLARE_METATYPE(MCMonitorTemperatureEntry)

class tst_MonitorTemperatureTable : public QObject
{
    Q_OBJECT

private slots:
    void parseLine_data();
    void parseLine();
    void lookup_data();
    void lookup();
    void failedLoadKeepsEntries_data();
    void failedLoadKeepsEntries();
    void shippedTableCoversTheRoom();

private:
    QString write(const QByteArray &content);

    QTemporaryDir m_dir;
    int m_files = 0;
};

QString tst_MonitorTemperatureTable::write(const QByteArray &content)
{
    // The counter gives every call its own file name, so a second table in the same test does not
    // overwrite the first.
    const QString path = m_dir.filePath(QStringLiteral("table%1.txt").arg(++m_files));
    QFile file(path);
    // A plain QVERIFY does not fit here because it returns without a value; qFatal ends the run
    // instead of letting a test load half a table.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_MonitorTemperatureTable::parseLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("value");

    QTest::newRow("worked") << QByteArray("[400..415]:25;") << true << 400 << 415 << 25;
    QTest::newRow("LF") << QByteArray("[400..415]:25;\n") << true << 400 << 415 << 25;
    QTest::newRow("CR LF") << QByteArray("[0..15]:-40;\r\n") << true << 0 << 15 << -40;
    QTest::newRow("blanks around digits") << QByteArray("[ 16 .. 31 ]: -39 ;\n") << true << 16 << 31 << -39;
    QTest::newRow("no semicolon: value to the end") << QByteArray("[400..415]:25\n") << true << 400 << 415 << 25;
    // A field that is no number refuses its line: read as 0 it would give readings a wrong
    // temperature.
    QTest::newRow("value not a number") << QByteArray("[400..415]:2S;") << false << -7 << -7 << -7;
    QTest::newRow("low end not a number") << QByteArray("[4OO..415]:25;") << false << -7 << -7 << -7;
    // 4294967296 is 2^32, which would become 0 if it were cut down to 32 bits, so it has to be
    // refused like text.
    QTest::newRow("beyond 32 bits") << QByteArray("[4294967296..415]:25;") << false << -7 << -7 << -7;
    QTest::newRow("empty value") << QByteArray("[400..415]:;") << false << -7 << -7 << -7;
    QTest::newRow("int32 limits") << QByteArray("[-2147483648..2147483647]:1;") << true << INT_MIN << INT_MAX << 1;
    QTest::newRow("no dots") << QByteArray("[400]:25;") << false << -7 << -7 << -7;
    QTest::newRow("no colon") << QByteArray("[400..415]25;") << false << -7 << -7 << -7;
    // A line counts as an entry if it starts with [ or ends with ;, so the leading x does no harm
    // here. The next row has a blank in front and a line feed at the end, meets neither condition
    // and is refused.
    QTest::newRow("ends with ; only") << QByteArray("x[400..415]:25;") << true << 400 << 415 << 25;
    QTest::newRow("neither [ first nor ; last") << QByteArray(" [400..415]:25;\n") << false << -7 << -7 << -7;
    QTest::newRow("empty") << QByteArray() << false << -7 << -7 << -7;
}

void tst_MonitorTemperatureTable::parseLine()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, accepted);
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(int, value);

    // The -7 values are a marker: refused rows expect them back, which shows that a failed parse
    // leaves the caller's entry untouched.
    MCMonitorTemperatureEntry entry{-7, -7, -7};
    QCOMPARE(MCMonitorTemperatureTable::parseLine(line, entry), accepted);
    QCOMPARE(entry.lo, lo);
    QCOMPARE(entry.hi, hi);
    QCOMPARE(entry.value, value);
}

void tst_MonitorTemperatureTable::lookup_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("celsius");
    QTest::addColumn<int>("entries");

    const QByteArray cold("heading\r\n[0..15]:-40;\r\n[16..31]:-39;\r\n");
    QTest::newRow("raw 0") << cold << 0 << -40 << 2;
    QTest::newRow("raw 1 = key 16") << cold << 1 << -39 << 2;
    // Key 32 lies just past 31, the last value covered, and gives the -1 that stands for no range.
    QTest::newRow("raw 2 = key 32, no range") << cold << 2 << -1 << 2;
    const QByteArray unsorted("[100..200]:5;\n[50..150]:4;\n");
    // Key 7 x 16 = 112 lies in both ranges. Sorted by low end, 50..150 comes first and gives 4; in
    // file order the answer would be 5.
    QTest::newRow("sorted by lo: key 112") << unsorted << 7 << 4 << 2;
    QTest::newRow("sorted by lo: key 160") << unsorted << 10 << 5 << 2;
    QTest::newRow("blank before [ is skipped") << QByteArray(" [0..15]:-40;\n[16..31]:-39;\n") << 0 << -1 << 1;
    // A file with text but no entry still loads and leaves an empty table, unlike the file of zero
    // bytes in failedLoadKeepsEntries.
    QTest::newRow("only text: empty table") << QByteArray("no entries here\n;\n") << 0 << -1 << 0;
    QTest::newRow("last line without line end") << QByteArray("[0..15]:1;\n[4080..4080]:99;") << 255 << 99 << 2;
    // Raw 1 gives key 16 and raw 2 gives key 32, so no raw value can reach 17..31.
    QTest::newRow("narrow range between multiples of 16") << QByteArray("[17..31]:3;\n") << 1 << -1 << 1;
    QTest::newRow("range ends at the key") << QByteArray("[1..16]:3;\n") << 1 << 3 << 1;
    // Raw 25 gives key 400. Were 4OO read as 0, the range 0..415 would sort first and the lookup
    // would give 70 instead of 25.
    QTest::newRow("a bad field refuses its line, the others load")
        << QByteArray("[4OO..415]:70;\n[400..415]:25;\n") << 25 << 25 << 1;
}

void tst_MonitorTemperatureTable::lookup()
{
    QFETCH(QByteArray, file);
    QFETCH(int, raw);
    QFETCH(int, celsius);
    QFETCH(int, entries);

    MCMonitorTemperatureTable table;
    // A table that has not been loaded answers -1 for any of the raw values, so a lookup needs no
    // load before it.
    QCOMPARE(table.lookup(raw), -1);
    QVERIFY(table.load(write(file)));
    QCOMPARE(table.entries().size(), entries);
    QCOMPARE(table.lookup(raw), celsius);
    for (int i = 1; i < table.entries().size(); ++i)
        QVERIFY(table.entries().at(i - 1).lo <= table.entries().at(i).lo);
}

void tst_MonitorTemperatureTable::failedLoadKeepsEntries_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing file") << false;
    QTest::newRow("empty file") << true;
}

void tst_MonitorTemperatureTable::failedLoadKeepsEntries()
{
    QFETCH(bool, exists);
    MCMonitorTemperatureTable table;
    QVERIFY(table.load(write("[0..15]:21;\n")));

    // Both cases must fail on a table that already holds one entry, so the checks below can tell
    // whether the old entry survived.
    const QString path = exists ? write(QByteArray()) : m_dir.filePath(QStringLiteral("absent.txt"));
    QVERIFY(!table.load(path));
    QCOMPARE(table.entries().size(), 1);
    QCOMPARE(table.lookup(0), 21);
}

void tst_MonitorTemperatureTable::shippedTableCoversTheRoom()
{
    // The program's own table, as it ships beside the program.
    const QString path = QStringLiteral(SHIPPED_PARAMETER_DIR "/")
                         + VDLUIHelper::appMonitorTemperatureTableFileName();
    // The file's presence depends on the build, so its absence skips the test and does not fail
    // it.
    if (!QFile::exists(path))
        QSKIP("the shipped table is not beside the program in this build");
    MCMonitorTemperatureTable table;
    QVERIFY(table.load(path));
    QVERIFY(table.entries().size() > 200);
    // Half scale on a divider of equal resistors is 25 degrees; colder reads higher.
    QCOMPARE(table.lookup(128), 25);
    QVERIFY(table.lookup(200) < 0);
    QVERIFY(table.lookup(40) > 60);
    // A simulated card described with a temperature reports the raw byte this table turns back
    // into that temperature (whole degrees, the reading's resolution).
    for (const double celsius : {-20.0, 0.0, 25.0, 35.0, 38.5, 41.0, 60.0}) {
        // The simulator turns degrees into a raw byte and the table turns it back. The result is
        // whole degrees, so 38.5 can come back as 38 or 39 and still pass the limit of one degree.
        const int shown = table.lookup(SimReceivingCard::rawMonitorTemperature(QString::number(celsius)));
        QVERIFY2(qAbs(shown - celsius) <= 1.0, qPrintable(QStringLiteral("%1 shows %2").arg(celsius).arg(shown)));
    }
}

QTEST_MAIN(tst_MonitorTemperatureTable)
#include "tst_monitortemperaturetable.moc"
