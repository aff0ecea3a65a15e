/*
 * Checks how a delimited text file becomes the gray and channel table, through LoadRadData and the
 * read-only views. The cases write their content into a temporary folder, load it and compare the
 * result code together with the samples left in the table, because some failures keep the earlier
 * lines and others drop them. Further tests cover unreadable paths, a process locale with a
 * decimal comma, repeated loads into one object, and copies. The last test goes through the public
 * classes up to a coefficient calculation.
 */
#include "FineGrayRaw.h"
#include "FineGrayRawImp.h"
#include "Grevalin.h"
#include "GrevalinResult.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>

namespace {

// One line of an instrument export: 16 fields, gray in field 0 and the channels in 5, 10 and 15;
// the fields between hold numbers that must not be read.
QByteArray exportLine(const QByteArray &gray, const QByteArray &c1, const QByteArray &c2, const QByteArray &c3,
                      char delim = '\t')
{
    QList<QByteArray> fields;
    // Filler is 900 plus the field index, so a value taken from the wrong column names its source:
    // 901 means field 1 was read.
    for (int i = 0; i < 16; ++i)
        fields << QByteArray::number(900 + i);
    fields[0] = gray;
    fields[5] = c1;
    fields[10] = c2;
    fields[15] = c3;
    return fields.join(delim) + '\n';
}

// QCOMPARE needs the same type on both sides, and the data rows store their expected samples as
// QList.
QList<float> toList(const std::vector<float> &v)
{
    return QList<float>(v.begin(), v.end());
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the rows for its
// namesake, which then runs once per row.
class tst_FineGrayRaw : public QObject
{
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void unreadableFile_data();
    void unreadableFile();
    void independentOfProcessLocale();
    void loadReplacesTable();
    void publicCopiesOwnTheirTable();

private:
    QString writeFile(const QByteArray &content);
    QTemporaryDir m_dir;
    int m_fileCount = 0;
};

QString tst_FineGrayRaw::writeFile(const QByteArray &content)
{
    // The counter gives every call its own file, so a path stays loadable after later calls;
    // loadReplacesTable loads its first file twice.
    const QString path = m_dir.filePath(QStringLiteral("rad%1.txt").arg(++m_fileCount));
    QFile file(path);
    // Opened without the Text flag, so the LF and CRLF bytes of a row reach the file unchanged.
    // The file is closed when this function returns, before the caller can load it.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_FineGrayRaw::load_data()
{
    // Values are streamed into a row in this column order and with exactly these types, which is
    // why the enum results are cast to int.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<char>("delim");
    QTest::addColumn<QList<int>>("cols");
    QTest::addColumn<int>("headerLines");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<float>>("gray");
    QTest::addColumn<QList<float>>("channel3");

    const QByteArray header = "Instrument export\nGray\tX\tY\n";
    // Channel 3 differs from the other channels in both lines, so the expected c01 also shows that
    // field 15 was the one read.
    const QByteArray twoLines = exportLine("0", "0.1", "0.2", "0.3") + exportLine("1", "1.1", "1.2", "1.3");
    const QList<float> g01{0, 1};
    const QList<float> c01{0.3f, 1.3f};

    QTest::newRow("default columns") << header + twoLines << '\t' << QList<int>{} << 2 << 0 << g01 << c01;
    // If these three indexes were used, gray would come from field 1 and read 901 instead of 0.
    QTest::newRow("three columns given: defaults")
        << header + twoLines << '\t' << QList<int>{1, 2, 3} << 2 << 0 << g01 << c01;
    QTest::newRow("five columns given: defaults")
        << header + twoLines << '\t' << QList<int>{1, 2, 3, 4, 6} << 2 << 0 << g01 << c01;
    // Field 3 holds a letter and is not selected, so it must not refuse the line.
    QTest::newRow("four columns chosen")
        << QByteArray("h\n7;1;2;c;2.5\n8;1;2;c;3.5\n") << ';' << QList<int>{0, 1, 2, 4} << 1 << 0
        << QList<float>{7, 8} << QList<float>{2.5f, 3.5f};
    // The carriage return stays behind the last field, here the selected channel 3, and must count
    // as white space.
    QTest::newRow("CRLF line ends and no final line end")
        << QByteArray("h\r\n2,0,0,4.5\r\n3,0,0,5.5") << ',' << QList<int>{0, 1, 2, 3} << 1 << 0
        << QList<float>{2, 3} << QList<float>{4.5f, 5.5f};
    // A line holding nothing, or just a carriage return, is passed over instead of being reported
    // as a missing column.
    QTest::newRow("empty lines skipped")
        << header + "\n" + exportLine("0", "0.1", "0.2", "0.3") + "\n\r\n" + exportLine("1", "1.1", "1.2", "1.3")
        << '\t' << QList<int>{} << 2 << 0 << g01 << c01;
    QTest::newRow("gray truncated toward zero")
        << exportLine("4.9", "0", "0", "1") + exportLine("5.2", "0", "0", "2") << '\t' << QList<int>{} << 0 << 0
        << QList<float>{4, 5} << QList<float>{1, 2};

    // Header: each read attempt counts, whether or not it delivered a line.
    const QByteArray fiveLines = "a\nb\nc\nd\ne\n";
    // These rows fix the limit at two header lines more than the file has lines: five lines allow
    // 7 and an empty file allows 2, while 8 and 3 fail.
    QTest::newRow("5 lines, 8 header lines") << fiveLines << '\t' << QList<int>{} << 8 << int(LED::kRadHeaderTooShort)
                                             << QList<float>{} << QList<float>{};
    QTest::newRow("5 lines, 7 header lines")
        << fiveLines << '\t' << QList<int>{} << 7 << 0 << QList<float>{} << QList<float>{};
    QTest::newRow("empty file, 1 header line")
        << QByteArray() << '\t' << QList<int>{} << 1 << 0 << QList<float>{} << QList<float>{};
    QTest::newRow("empty file, 2 header lines")
        << QByteArray() << '\t' << QList<int>{} << 2 << 0 << QList<float>{} << QList<float>{};
    QTest::newRow("empty file, 3 header lines") << QByteArray() << '\t' << QList<int>{} << 3
                                                << int(LED::kRadHeaderTooShort) << QList<float>{} << QList<float>{};

    // Fields: wholly decimal numbers, white space around them, a sign, a fraction and an exponent;
    // empty fields between delimiters; a trailing delimiter adds no field.
    QTest::newRow("decimal forms")
        << QByteArray("  3.5 ;-.25;+1.;\t2e1 \n") << ';' << QList<int>{0, 1, 2, 3} << 0 << 0 << QList<float>{3}
        << QList<float>{20};
    // The third line has three fields, so default column 5 does not exist. The two samples before
    // it stay, and the good line after it is not loaded.
    QTest::newRow("short line keeps earlier samples")
        << twoLines + "2\t1\t2\n" + exportLine("3", "0", "0", "0") << '\t' << QList<int>{} << 0
        << int(LED::kRadColumnMissing) << g01 << c01;
    // The line has fields 0 to 2. Were an empty fourth field counted, the result would be
    // kRadNumberInvalid.
    QTest::newRow("trailing delimiter is no field")
        << QByteArray("1;2;3;\n") << ';' << QList<int>{0, 1, 2, 3} << 0 << int(LED::kRadColumnMissing)
        << QList<float>{} << QList<float>{};
    QTest::newRow("negative column index")
        << twoLines << '\t' << QList<int>{0, -1, 2, 3} << 0 << int(LED::kRadColumnMissing) << QList<float>{}
        << QList<float>{};

    // Gray levels: compared with the truncated level of the line before.
    QTest::newRow("3.7 then 3.2 accepted")
        << exportLine("3.7", "0", "0", "1") + exportLine("3.2", "0", "0", "2") << '\t' << QList<int>{} << 0 << 0
        << QList<float>{3, 3} << QList<float>{1, 2};
    // 2.9 is below the stored level 3, while 3.2 in the row above is not, although it is below the
    // original 3.7.
    QTest::newRow("3.7 then 2.9 refused")
        << exportLine("3.7", "0", "0", "1") + exportLine("2.9", "0", "0", "2") << '\t' << QList<int>{} << 0
        << int(LED::kRadGrayDecreasing) << QList<float>{3} << QList<float>{1};
    // Truncation would turn -0.5 into 0, so the sign has to be judged before the value is
    // truncated.
    QTest::newRow("negative first gray")
        << exportLine("-0.5", "0", "0", "1") << '\t' << QList<int>{} << 0 << int(LED::kRadGrayDecreasing)
        << QList<float>{} << QList<float>{};

    // Fields that are no decimal number, and numbers no sample can hold, refuse the whole file.
    const auto refused = [&](const char *name, const QByteArray &content, char delim = '\t',
                             const QList<int> &cols = QList<int>{}) {
        // Expecting empty lists in every such row checks that nothing stays loaded, whatever came
        // before the bad field.
        QTest::newRow(name) << content << delim << cols << 0 << int(LED::kRadNumberInvalid) << QList<float>{}
                            << QList<float>{};
    };
    // A parser that stops at the first odd character would read 0 here, and one that knows
    // hexadecimal would read 16.
    refused("hexadecimal numbers", "0x10,0x1A,5,7\n", ',', {0, 1, 2, 3});
    // The two good lines in front are dropped as well, unlike in the row with the short line.
    refused("number before letters", twoLines + exportLine("2", "12abc", "0", "0"));
    refused("letters only", exportLine("0", "0", "abc", "0"));
    // Neighbouring delimiters enclose an empty field. If they were merged, the line would have
    // three fields and give kRadColumnMissing instead.
    refused("empty field", "1;;2;3\n", ';', {0, 1, 2, 3});
    refused("blank field", exportLine("0", " ", "0", "0"));
    // Skipping a leading plus must not let the minus behind it pass as the sign of the number.
    refused("two signs", exportLine("+-1", "0", "0", "0"));
    // The delimiter is a tab, so 12,5 arrives as one field and must not be read as 12.
    refused("comma decimal", exportLine("0", "0", "0", "12,5"));
    QTest::newRow("nan reading") << twoLines + exportLine("2", "nan", "0", "0") << '\t' << QList<int>{} << 0
                                 << int(LED::kRadNumberInvalid) << QList<float>{} << QList<float>{};
    QTest::newRow("infinite reading") << exportLine("0", "0", "-inf", "0") << '\t' << QList<int>{} << 0
                                      << int(LED::kRadNumberInvalid) << QList<float>{} << QList<float>{};
    // The largest finite float is about 3.4e38.
    QTest::newRow("reading beyond float") << exportLine("0", "0", "0", "1e39") << '\t' << QList<int>{} << 0
                                          << int(LED::kRadNumberInvalid) << QList<float>{} << QList<float>{};
    // 3e9 fits a float but not a 32-bit int, whose largest value is 2147483647; gray levels are
    // held to both ranges.
    QTest::newRow("gray beyond int") << exportLine("3e9", "0", "0", "1") << '\t' << QList<int>{} << 0
                                     << int(LED::kRadNumberInvalid) << QList<float>{} << QList<float>{};
}

void tst_FineGrayRaw::load()
{
    QFETCH(QByteArray, content);
    QFETCH(char, delim);
    QFETCH(QList<int>, cols);
    QFETCH(int, headerLines);
    QFETCH(int, result);
    QFETCH(QList<float>, gray);
    QFETCH(QList<float>, channel3);

    LED::FineGrayRawImp raw;
    QCOMPARE(raw.LoadRadData(writeFile(content).toStdString(), delim, std::vector<int>(cols.begin(), cols.end()),
                             headerLines),
             result);
    QCOMPARE(toList(raw.grayLevels()), gray);
    QCOMPARE(toList(raw.channel(2)), channel3);
    // Channels 1 and 2 are checked for length alone. All lists must stay equally long even after a
    // failed load, since the calculation refuses a channel that differs from the gray list.
    QCOMPARE(raw.channel(0).size(), raw.grayLevels().size());
    QCOMPARE(raw.channel(1).size(), raw.grayLevels().size());
    QCOMPARE(raw.num_sample(), gray.size());
    QCOMPARE(raw.max_gray_scale(), gray.isEmpty() ? -1 : int(gray.last()));
}

void tst_FineGrayRaw::unreadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("headerLines");
    // No call creates this name, because writeFile names its files rad1.txt, rad2.txt and so on.
    QTest::newRow("missing file") << "absent.txt" << 0;
    // On some platforms a folder opens like a file and fails at the first read. Both header counts
    // must still report an open failure, not an empty table or a short header.
    QTest::newRow("folder, no header") << "folder" << 0;
    QTest::newRow("folder, two header lines") << "folder" << 2;
}

void tst_FineGrayRaw::unreadableFile()
{
    QFETCH(QString, name);
    QFETCH(int, headerLines);
    // mkpath also succeeds when the folder exists already, so every row can call it.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));
    LED::FineGrayRawImp raw;
    // One known sample is loaded first, so that the failed load below has something it could
    // wrongly clear.
    QCOMPARE(raw.LoadRadData(writeFile(exportLine("0", "0", "0", "1")).toStdString(), '\t', {}, 0), 0);
    QCOMPARE(raw.LoadRadData(m_dir.filePath(name).toStdString(), '\t', {}, headerLines),
             int(LED::kRadFileOpenFailed));
    // What was loaded before stays.
    QCOMPARE(toList(raw.channel(2)), QList<float>{1});
    QCOMPARE(raw.num_sample(), 1);
}

void tst_FineGrayRaw::independentOfProcessLocale()
{
    // Copied into a string because the returned buffer may be overwritten by the next setlocale
    // call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // French is tried just when German is missing. A failed call changes nothing, so the skip
    // needs no restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        QSKIP("no locale with a decimal comma (de_DE.UTF-8 or fr_FR.UTF-8) is installed");
    LED::FineGrayRawImp raw;
    const int result = raw.LoadRadData(writeFile(exportLine("1.5", "0.25", "0", "12.5")).toStdString(), '\t', {}, 0);
    // Restored before the comparisons, since a failing QCOMPARE leaves the function at once and
    // later tests would run in the wrong locale.
    std::setlocale(LC_ALL, previous.c_str());
    QCOMPARE(result, 0);
    // A parser following the locale would stop at the point and deliver 0 here and 12 below.
    QCOMPARE(raw.channel(0).front(), 0.25f);
    QCOMPARE(raw.channel(2).front(), 12.5f);
}

void tst_FineGrayRaw::loadReplacesTable()
{
    LED::FineGrayRawImp raw;
    const std::string first = writeFile(exportLine("0", "0", "0", "1") + exportLine("5", "0", "0", "2")).toStdString();
    const std::string second = writeFile(exportLine("2", "0", "0", "3")).toStdString();
    QCOMPARE(raw.LoadRadData(first, '\t', {}, 0), 0);
    // The second file's table replaces the first's; nothing of the first is computed with.
    QCOMPARE(raw.LoadRadData(second, '\t', {}, 0), 0);
    // Appending would give 0, 5, 2. Keeping the old last level 5 for the order check would refuse
    // this file, as 2 lies below it.
    QCOMPARE(toList(raw.grayLevels()), (QList<float>{2}));
    QCOMPARE(toList(raw.channel(2)), (QList<float>{3}));
    QCOMPARE(raw.num_sample(), 1);
    QCOMPARE(raw.max_gray_scale(), 2);
    // A file refused for a field that is no number leaves nothing to compute with.
    const std::string refused = writeFile(exportLine("6", "0", "0", "4") + exportLine("7", "0x1A", "0", "5")).toStdString();
    // The first line is valid and the second is not, so neither gray 6 nor the 2 of the previous
    // load may remain.
    QCOMPARE(raw.LoadRadData(refused, '\t', {}, 0), int(LED::kRadNumberInvalid));
    QVERIFY(raw.grayLevels().empty());
    QCOMPARE(raw.num_sample(), 0);
    QCOMPARE(raw.max_gray_scale(), -1);

    // A refused load must not block the next one on the same object.
    QCOMPARE(raw.LoadRadData(first, '\t', {}, 0), 0);
    LED::FineGrayRawImp copy(raw);
    LED::FineGrayRawImp assigned;
    assigned = raw;
    QCOMPARE(toList(copy.channel(2)), (QList<float>{1, 2}));
    QCOMPARE(assigned.num_sample(), 2);
}

// Shows by the calculation's result that a copied or assigned table is separate from its source.
void tst_FineGrayRaw::publicCopiesOwnTheirTable()
{
    // Samples 0..2 are too few for level 2; the copy loads 0..4, enough for it.
    QByteArray content;
    for (int g = 0; g <= 2; ++g)
        content += exportLine(QByteArray::number(g), QByteArray::number(g), QByteArray::number(g), QByteArray::number(g));
    LED::FineGrayRaw raw;
    QCOMPARE(raw.LoadRadData(writeFile(content).toStdString(), '\t', {}, 0), 0);
    LED::FineGrayRaw copy(raw);
    for (int g = 3; g <= 4; ++g)
        content += exportLine(QByteArray::number(g), QByteArray::number(g), QByteArray::number(g), QByteArray::number(g));
    // Loads five lines into the copy. If both objects shared one table, raw would now reach gray 4
    // and the first calculation below would succeed.
    QCOMPARE(copy.LoadRadData(writeFile(content).toStdString(), '\t', {}, 0), 0);

    LED::Grevalin grevalin;
    std::vector<std::vector<float>> coefs;
    // Level 2 needs gray 3, and raw still ends at 2.
    QCOMPARE(grevalin.CalcFineGrayCoef(raw, coefs, 2, {}), int(LED::kGrayRangeTooShort));
    QCOMPARE(grevalin.CalcFineGrayCoef(copy, coefs, 2, {}), 0);
    // Assignment must bring over the larger table, so the call that failed before now succeeds.
    raw = copy;
    QCOMPARE(grevalin.CalcFineGrayCoef(raw, coefs, 2, {}), 0);
}

// Runs with a QCoreApplication, so no display is needed. The moc include must follow the class,
// because the generated code uses its definition.
QTEST_GUILESS_MAIN(tst_FineGrayRaw)
#include "tst_finegrayraw.moc"
