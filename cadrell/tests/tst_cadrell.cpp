// The library class's extras: coefficient text tables to files, and cutting a screen into tile files.

#include "CadrellTestSupport.h"

#include <Cadrell.h>

#include <QDir>
#include <QTemporaryDir>

// Each test builds its own Cadrell objects, but all share one temporary folder, so output names
// differ between tests wherever a leftover file could hide a failure.
class tst_Cadrell : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void textTableMatchesReference();
    void textTableHeadForm();
    void identityLine();
    void textTableRefusals_data();
    void textTableRefusals();
    void readLastLine();
    void defaultTileNames();
    void tileCountMismatch();
    void splitsIntoFiles();
    void emptyEntryPoints();

private:
    // Returns the full path, or an empty string when the file could not be written.
    QString writeText(const QString &name, const QByteArray &content);
    QTemporaryDir m_dir;
};

namespace {

// A 3 x 2 table with fractions that need rounding, halves included.
const QByteArray kTable = "1,1,1,0,0,0,1,0,0,0,1\n"
                          "2,1,0.5,0.25,0.125,0.1,0.2,0.3,0.333333,0.999,0.0000076\n"
                          "3,1,0.75,0.000007629,0,0,0.5,0,0,0,0.5\n"
                          "1,2,0.9,0.8,0.7,0.6,0.5,0.4,0.3,0.2,0.1\n"
                          "2,2,1.0,1.0,1.0,1.0,1.0,1.0,1.0,1.0,1.0\n"
                          "3,2,0.123456,0.654321,0.0001,0.9999,0.5,0.5,0.5,0.25,0.75\n";

// Converts the table with a separate script, so the expected records do not come from the code
// under test. A failed script gives an empty array.
QByteArray tableRecords(const QString &tablePath)
{
    QProcess process;
    process.start(QStringLiteral(TEST_PYTHON3), {QStringLiteral(TEST_SOURCE_DIR "/txt_to_bin.py"), tablePath});
    process.waitForFinished(60000);
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}

} // namespace

void tst_Cadrell::initTestCase()
{
    // Every file the tests write goes below this folder, so nothing else is worth running without
    // it.
    QVERIFY(m_dir.isValid());
}

QString tst_Cadrell::writeText(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    return testsupport::writeAll(path, content) ? path : QString();
}

void tst_Cadrell::textTableMatchesReference()
{
    if (!testsupport::haveTools())
        QSKIP("python3 or openssl missing");
    const QString table = writeText(QStringLiteral("table.txt"), kTable);
    const QString out = m_dir.filePath(QStringLiteral("table.bin"));
    Cadrell cadrell;
    QCOMPARE(cadrell.txtToBinSTD(table, out, 0), 0);
    const QByteArray expected = tableRecords(table);
    // Checked before the contents: a failed script would otherwise let two empty arrays compare
    // equal.
    QCOMPARE(expected.size(), 6 * 22);
    QCOMPARE(testsupport::readAll(out), expected);
    // The table names no size of its own; the 3 x 2 comes from its last line, which starts with
    // "3,2".
    QCOMPARE(cadrell.getResolution(), QSize(3, 2));
}

void tst_Cadrell::textTableHeadForm()
{
    if (!testsupport::haveTools())
        QSKIP("python3 or openssl missing");
    // The upper-case name also checks that the extension is accepted regardless of case.
    const QString table = writeText(QStringLiteral("TABLE.TXT"), kTable);
    const QString out = m_dir.filePath(QStringLiteral("table1.bin"));
    Cadrell cadrell;
    QCOMPARE(cadrell.txtToBinSTD(table, out, 1), 0);
    // Six records are 132 bytes, which the cipher's 16-byte blocks round up to 144, after a head
    // of 512.
    QCOMPARE(testsupport::readAll(out).size(), 512 + 144);
    const QJsonObject parsed = testsupport::parseFile(out);
    // Once deciphered, the data part must hold the same records that the old form stores directly.
    QCOMPARE(QByteArray::fromHex(parsed.value("plain").toString().toLatin1()), tableRecords(table));
    QCOMPARE(parsed.value("width").toInt(), 3);
}

void tst_Cadrell::identityLine()
{
    // The line has no newline at its end and must still be read whole.
    const QString table = writeText(QStringLiteral("one.txt"), "1,1,1,0,0,0,1,0,0,0,1");
    const QString out = m_dir.filePath(QStringLiteral("one.bin"));
    Cadrell cadrell;
    QCOMPARE(cadrell.txtToBinSTD(table, out, 0), 0);
    // Pixel (1, 1) of the table becomes position (0, 0) in the record. After those 4 bytes come
    // three matrix rows of 6 bytes, with 1 stored as 0xFFFF and 0 as 0.
    QCOMPARE(testsupport::readAll(out),
             QByteArray::fromHex("00000000" "ffff00000000" "0000ffff0000" "00000000ffff"));
}

// Each row gives a file name, its content and one log line that must appear word for word.
void tst_Cadrell::textTableRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("log");
    // The table itself is valid here, so only the extension can cause the refusal.
    QTest::newRow("csv") << "table.csv" << kTable << "Invalid file format";
    // The last line settles the screen size and is checked first, hence its own message. This row
    // and the next lie one field either side of the 11 required.
    QTest::newRow("last line of 10 fields") << "t.txt" << QByteArray("1,1,1,0,0,0,1,0,0,0") << "lastLine Invalid data";
    QTest::newRow("last line of 12 fields") << "t.txt" << QByteArray("1,1,1,0,0,0,1,0,0,0,1,0") << "lastLine Invalid data";
    // The field count is right, but a last line of "0,1" means a screen 0 pixels wide.
    QTest::newRow("no pixels") << "t.txt" << QByteArray("0,1,1,0,0,0,1,0,0,0,1") << "Invalid data";
    // The last line promises a single pixel, yet two lines are present.
    QTest::newRow("more lines than pixels") << "t.txt" << QByteArray("1,1,1,0,0,0,1,0,0,0,1\n1,1,1,0,0,0,1,0,0,0,1")
                                            << "More lines than the 1 x 1 pixels of the screen";
    // A last line alone names a pixel other than the first.
    QTest::newRow("fewer lines than pixels") << "t.txt" << QByteArray("651,31202,1,0,0,0,1,0,0,0,1")
                                             << "Line 0 names pixel (651, 31202), not (1, 1)";
    // The last line is valid here, so the size is settled and the fault is found in the pass over
    // the lines, which the log counts from 0.
    QTest::newRow("short line") << "t.txt" << QByteArray("1,1,1,0\n2,1,1,0,0,0,1,0,0,0,1")
                                << "Invalid data format in line 0";
    QTest::newRow("not a number") << "t.txt" << QByteArray("1,1,1,0,0,0,x,0,0,0,1\n2,1,1,0,0,0,1,0,0,0,1")
                                  << "Invalid data format in line 0";
    // The faulty line is also the last one: its field count passes the first check, and its value
    // is caught only when the lines are converted.
    QTest::newRow("fraction above 1") << "t.txt" << QByteArray("1,1,1,0,0,0,1,0,0,0,1\n2,1,1.5,0,0,0,1,0,0,0,1")
                                      << "Invalid data format in line 1";
    QTest::newRow("negative fraction") << "t.txt" << QByteArray("1,1,-0.1,0,0,0,1,0,0,0,1\n2,1,1,0,0,0,1,0,0,0,1")
                                       << "Invalid data format in line 0";
    // All four pixels of a 2 x 2 screen are present, but the first two lines are swapped; order
    // matters, not just completeness.
    QTest::newRow("lines out of row order")
        << "t.txt"
        << QByteArray("2,1,0.1,0,0,0,1,0,0,0,1\n1,1,0.2,0,0,0,1,0,0,0,1\n1,2,1,0,0,0,1,0,0,0,1\n2,2,1,0,0,0,1,0,0,0,1")
        << "Line 0 names pixel (2, 1), not (1, 1)";
}

void tst_Cadrell::textTableRefusals()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, log);
    const QString table = writeText(name, content);
    const QString out = m_dir.filePath(QStringLiteral("refused.bin"));
    Cadrell cadrell;
    // Loads a screen first, so the test can show that a refused table leaves the one in memory as
    // it was.
    QCOMPARE(cadrell.initResolution(QRect(0, 0, 2, 2)), 0);
    const QByteArray before = cadrell.getScreenData();
    // Started after the set-up, so lines logged by initResolution cannot satisfy the check.
    LogCapture capture;
    QCOMPARE(cadrell.txtToBinSTD(table, out, 0), -1);
    QVERIFY2(capture.has(log), qPrintable(capture.lines().join('\n')));
    QCOMPARE(cadrell.getScreenData(), before);
    // All rows share this output name, so a file left by any row would make the later ones fail
    // too.
    QVERIFY(!QFile::exists(out));
}

void tst_Cadrell::readLastLine()
{
    Cadrell cadrell;
    // The newline at the end does not count as an empty last line.
    QCOMPARE(cadrell.readLastLine(writeText(QStringLiteral("lines.txt"), "a\nb\r\nlast\n")), QStringLiteral("last"));
    QCOMPARE(cadrell.readLastLine(writeText(QStringLiteral("empty.txt"), "")), QString());
    LogCapture log;
    // A missing file returns the same empty string as an empty one; only the log line tells them
    // apart.
    QCOMPARE(cadrell.readLastLine(m_dir.filePath(QStringLiteral("missing.txt"))), QString());
    QVERIFY(log.has(QStringLiteral("Failed to open txt file")));
}

void tst_Cadrell::defaultTileNames()
{
    Cadrell cadrell;
    QCOMPARE(cadrell.initResolution(QRect(0, 0, 8, 4)), 0);
    QStringList names;
    // Mode 2 writes nothing: only the names are made.
    QCOMPARE(cadrell.splitScreenData(QString(), QSize(2, 2), names, 2), 0);
    // Eight tiles fit, four across and two down. Listed row by row, these are the numbers obtained
    // by counting down each column: 1 and 2 in the first, 3 and 4 in the second.
    QCOMPARE(names, (QStringList{"1.bin", "3.bin", "5.bin", "7.bin", "2.bin", "4.bin", "6.bin", "8.bin"}));

    Cadrell wide;
    QCOMPARE(wide.initResolution(QRect(0, 0, 100, 1)), 0);
    QStringList columns;
    // Only three tiles of 30 fit into 100 columns; the remaining 10 get no tile and no name.
    QCOMPARE(wide.splitScreenData(QString(), QSize(30, 1), columns, 2), 0);
    QCOMPARE(columns, (QStringList{"1.bin", "2.bin", "3.bin"}));
    QStringList unchanged;
    // A tile wider than the screen and, below, one of zero width are refused before any name is
    // added.
    QCOMPARE(wide.splitScreenData(QString(), QSize(101, 1), unchanged, 2), -1);
    QCOMPARE(wide.splitScreenData(QString(), QSize(0, 1), unchanged, 2), -1);
    QVERIFY(unchanged.isEmpty());

    // Default names have no folder: written, the tiles would land in the working directory,
    // over whatever files of those names it holds.
    struct WorkingDirectory
    {
        const QString before = QDir::currentPath();
        // Restored in the destructor because a failing QVERIFY returns from the test early, and
        // later tests would otherwise run in the wrong folder.
        ~WorkingDirectory() { QDir::setCurrent(before); }
    } restore;
    // Any tile written by mistake would land in the temporary folder, where the checks below can
    // see it.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY(testsupport::writeAll(m_dir.filePath(QStringLiteral("1.bin")), "mine"));
    // Modes 0 and 1 both write files, unlike mode 2 above, so both must refuse default names.
    for (const int mode : {0, 1}) {
        QStringList made;
        QCOMPARE(cadrell.splitScreenData(QString(), QSize(2, 2), made, mode), -1);
        // The names are still handed back although the call fails.
        QCOMPARE(made.size(), 8);
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("3.bin"))));
        // The file that was there before must keep its content, not merely still exist.
        QCOMPARE(testsupport::readAll(m_dir.filePath(QStringLiteral("1.bin"))), QByteArray("mine"));
    }
}

void tst_Cadrell::tileCountMismatch()
{
    Cadrell cadrell;
    QCOMPARE(cadrell.initResolution(QRect(0, 0, 9, 1)), 0);
    // A 9 x 1 screen cut into 3 x 1 tiles needs three names, and only one is given.
    QStringList names{m_dir.filePath(QStringLiteral("only.bin"))};
    LogCapture log;
    QCOMPARE(cadrell.splitScreenData(QString(), QSize(3, 1), names, 0), -1);
    // The log gives the number of names received, then the number needed.
    QVERIFY(log.has(QStringLiteral("outFileList.size() 1")));
    QVERIFY(log.has(QStringLiteral("文件名列表数量给不匹配！ 3")));
    QVERIFY(!QFile::exists(names.first()));
}

void tst_Cadrell::splitsIntoFiles()
{
    Cadrell cadrell;
    // Two 2 x 2 tiles fit into 5 x 2; the fifth column is left out.
    QCOMPARE(cadrell.initResolution(QRect(0, 0, 5, 2)), 0);
    // Two whole records, position bytes included, so the checks below can tell whether the split
    // rewrites positions.
    QByteArray right(22 * 2, 'R');
    // Covers the top row of the second tile, columns 2 and 3 of the screen.
    QCOMPARE(cadrell.setBlockData(QRect(2, 0, 2, 1), right), 0);
    QStringList names;
    for (const char *name : {"a.bin", "b.bin"})
        names << m_dir.filePath(QLatin1String(name));
    QCOMPARE(cadrell.splitScreenData(QString(), QSize(2, 2), names, 0), 0);
    const QByteArray second = testsupport::readAll(names[1]);
    QCOMPARE(second.size(), 4 * 22);
    // Bytes 4 to 21 of the first record are its matrix and arrive unchanged.
    QCOMPARE(second.mid(4, 18), QByteArray(18, 'R'));
    QCOMPARE(second.mid(0, 4), QByteArray(4, '\0'));        // positions from the tile's corner
    // The second record is column 1, row 0 of the tile, although it was column 3 on the screen.
    QCOMPARE(second.mid(22, 4), QByteArray("\0\0\0\x01", 4));
    QCOMPARE(testsupport::readAll(names[0]).size(), 4 * 22);

    QCOMPARE(cadrell.splitScreenData(QString(), QSize(2, 2), names, 1), 0);
    // Four records are 88 bytes, enciphered to 96, after the 512-byte head. The same two names are
    // reused, so the old-form files are replaced.
    QCOMPARE(testsupport::readAll(names[1]).size(), 512 + 96);

    // A head-form file of pixel records is a record screen again once read.
    Cadrell records;
    QCOMPARE(records.initByReadFile(names[1]), 0);
    const QStringList columns{m_dir.filePath(QStringLiteral("c1.bin")), m_dir.filePath(QStringLiteral("c2.bin"))};
    QStringList tiles = columns;
    QCOMPARE(records.splitScreenData(QString(), QSize(1, 2), tiles, 0), 0);
    // The first column starts with the record filled above, so the matrix has come through
    // enciphering, reading and a second split.
    QCOMPARE(testsupport::readAll(columns[0]).mid(4, 18), QByteArray(18, 'R'));

    // Segments of 18 bytes a pixel are no records: nothing is cut from them.
    CorrectDataReader writer;
    const CorrectRect screen(0, 0, 2, 2);
    const std::vector<CorrectCoefType> types(2, CorrectCoefType::Full);
    QCOMPARE(writer.initScreenInfo(screen, types, 1), 0);
    std::vector<CorrectData> layers;
    for (int k = 0; k < 2; ++k)
        layers.push_back({CorrectCoefType::Full, testsupport::pattern(18 * 4, k + 1)});
    const QString segmentedFile = m_dir.filePath(QStringLiteral("segmented.bin"));
    QCOMPARE(writer.writeCorrectFile(segmentedFile.toStdString(), screen, layers), 0);
    Cadrell segmented;
    QCOMPARE(segmented.initByReadFile(segmentedFile), 0);
    LogCapture log;
    // Two names for two tiles, so the count is right and only the storage form can cause the
    // refusal.
    QStringList refused{m_dir.filePath(QStringLiteral("s1.bin")), m_dir.filePath(QStringLiteral("s2.bin"))};
    QCOMPARE(segmented.splitScreenData(QString(), QSize(1, 2), refused, 0), -1);
    QVERIFY2(log.has(QStringLiteral("The screen in memory is held in segments, not as pixel records")),
             qPrintable(log.lines().join('\n')));
    QVERIFY(!QFile::exists(refused[0]));
    QByteArray block("kept");
    QCOMPARE(segmented.getBlockData(QRect(0, 0, 1, 1), block), -1);
    // A failed read must leave the caller's array alone, not clear it.
    QCOMPARE(block, QByteArray("kept"));
    QCOMPARE(segmented.setBlockData(QRect(0, 0, 1, 1), block), -1);
    // After all the refusals, the screen in memory still equals the plain data read afresh from
    // the file.
    QCOMPARE(segmented.getScreenData(), segmented.readRawData(segmentedFile));
}

// Only the return value for empty arguments is checked here: each of these calls must give 0.
void tst_Cadrell::emptyEntryPoints()
{
    Cadrell cadrell;
    QStringList list;
    QVector<QRect> rects;
    QVector<int> numbers;
    QString text;
    QCOMPARE(cadrell.ReadScreenData(QString(), 0, QSize()), 0);
    QCOMPARE(cadrell.ScreenSplit(QString(), QSize()), 0);
    QCOMPARE(cadrell.TileSplit(QString(), QRect(), QSize()), 0);
    QCOMPARE(cadrell.mergeFile(list, rects, numbers, text), 0);
    QCOMPARE(cadrell.splitFile(QString(), list, rects), 0);
}

// Runs without a GUI application, so the tests need no display.
QTEST_GUILESS_MAIN(tst_Cadrell)
#include "tst_cadrell.moc"
