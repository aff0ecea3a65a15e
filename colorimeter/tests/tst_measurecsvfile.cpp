/*
 * Reads back the day's file to check the header and rows that MeasureCsvFile writes, and checks
 * that appendRow reports a folder it cannot create. init clears the documents folder before each
 * test, so every case starts without a table. Everything in that folder is deleted, so run this
 * only where the documents location is disposable.
 */
#include "MeasureCsvFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

class tst_MeasureCsvFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void rowsOfADay();
    void unwritableFolder();

private:
    QString documentsFolder() const;
    QString todaysFile() const;
};

QString tst_MeasureCsvFile::documentsFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString tst_MeasureCsvFile::todaysFile() const
{
    // Spelled out instead of taken from filePath(), so that a changed folder, prefix or date
    // format there fails the test.
    return documentsFolder() + QStringLiteral("/LumroaDC/color_gamut_measurement//PR_740%1.csv")
                                   .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

void tst_MeasureCsvFile::init()
{
    // Removes a plain file left in the folder's place by an interrupted unwritableFolder; the next
    // line handles a real folder.
    QFile::remove(documentsFolder());
    QDir(documentsFolder()).removeRecursively();
}

void tst_MeasureCsvFile::rowsOfADay()
{
    MeasureCsvFile csv;
    csv.setCell(1, QStringLiteral("M1"));
    csv.setCell(2, QStringLiteral("12.5"));
    csv.setCell(3, QStringLiteral("0.3127"));
    csv.setCell(4, QStringLiteral("0.3290"));
    csv.setCell(5, QStringLiteral("ignored"));
    csv.setCell(-1, QStringLiteral("ignored"));
    QVERIFY(csv.appendRow());
    // A new writer on the same day appends to the same file, without a second header; cells not set
    // again repeat.
    MeasureCsvFile later;
    later.setCell(1, QStringLiteral("M1"));
    QVERIFY(later.appendRow());
    csv.setCell(2, QStringLiteral("13"));
    QVERIFY(csv.appendRow());

    QFile file(todaysFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // One header and three rows, each ending in a line feed, split into four lines and an empty
    // remainder.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QByteArray("Time,Send,L,Cx,Cy,\r"));
    // The middle row comes from the second writer, whose last three cells were never set: they are
    // empty and have no tab.
    const QByteArray rows[3] = {",M1\t,12.5\t,0.3127\t,0.3290\t,\r", ",M1\t,,,,\r", ",M1\t,13\t,0.3127\t,0.3290\t,\r"};
    for (int i = 0; i < 3; ++i) {
        const QByteArray &line = lines[i + 1];
        // The time varies, so it is only checked for its format; the comparison starts at the
        // comma after it.
        const int firstComma = line.indexOf(',');
        QVERIFY(QDateTime::fromString(QString::fromLatin1(line.left(firstComma)), QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                    .isValid());
        QCOMPARE(line.mid(firstComma), rows[i]);
    }
    QCOMPARE(lines[4], QByteArray());
}

void tst_MeasureCsvFile::unwritableFolder()
{
    // The documents folder is a file: the row is dropped and reported.
    QVERIFY(QDir().mkpath(QFileInfo(documentsFolder()).path()));
    QFile blocker(documentsFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MeasureCsvFile csv;
    csv.setCell(1, QStringLiteral("M1"));
    // mkpath cannot create folders beneath a plain file, so appendRow returns before opening
    // anything.
    QVERIFY(!csv.appendRow());
    QVERIFY(QFile::remove(documentsFolder()));
}

QTEST_GUILESS_MAIN(tst_MeasureCsvFile)
#include "tst_measurecsvfile.moc"
