/*
 * Checks WholeFile on a real folder, judging each call by what the disk holds afterwards as well
 * as by what the call returns. Both data-driven tests put known bytes in place, run one write,
 * then compare the file's bytes and the folder's full entry list. The success rows expect the new
 * contents under the one name. The failure rows provoke a fault, through a process-wide size limit
 * or an unsuitable path, and expect the folder as it stood just before the write.
 */
#include "FileFaults.h"
#include "WholeFile.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// 15 characters times 64 make 960 bytes, longer than the 110 new bytes written over them, so an
// overwrite in place that did not truncate would leave an old tail and show in the comparison.
const QByteArray kEarlier = QByteArray("earlier backup ").repeated(64);

QImage sample()
{
    // The largest channel values are 23 * 10 = 230, 15 * 15 = 225 and (23 + 15) * 5 = 190, so none
    // wraps past 255.
    QImage image(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 10, y * 15, (x + y) * 5));
    }
    return image;
}

} // namespace

// The programs' one way of writing a file: the earlier file is replaced only by a whole new one.
class tst_WholeFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void replacesWhole_data();
    void replacesWhole();
    void failureKeepsEarlierFile_data();
    void failureKeepsEarlierFile();

private:
    QString target() const { return m_dir->filePath(QStringLiteral("backup.bin")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_WholeFile::init()
{
    // Qt Test calls init() before every data row, so no row sees another's files; assigning the
    // new folder deletes the previous one with its contents.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_WholeFile::replacesWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("picture");
    QTest::newRow("bytes over an earlier file") << "backup.bin" << false;
    QTest::newRow("png by its suffix") << "pattern.png" << true;
    QTest::newRow("bmp by its suffix, in capitals") << "pattern.BMP" << true;
    // Accepted by the folder, though the name of a temporary file after it would not be.
    QTest::newRow("250-character name") << QString(246, QLatin1Char('l')) + QStringLiteral(".bin") << false;
}

// A picture holds exactly what QImage::save() writes to a path; bytes are the bytes given.
void tst_WholeFile::replacesWhole()
{
    QFETCH(QString, name);
    QFETCH(bool, picture);
    const QString path = m_dir->filePath(name);
    QVERIFY(FileFaults::putFile(path, kEarlier));

    QByteArray expected = QByteArray("new export\n").repeated(10);
    WholeFile file(path);
    if (picture) {
        // The reference keeps the suffix as the row spells it, so "pattern.BMP" is compared with
        // what save() makes of "reference.BMP".
        const QString reference = m_dir->filePath(QStringLiteral("reference.") + QFileInfo(name).suffix());
        QVERIFY(sample().save(reference));
        expected = FileFaults::fileBytes(reference);
        // The reference has to go before the final check, which accepts the row's own name as the
        // folder's single entry.
        QVERIFY(QFile::remove(reference));
        QVERIFY(file.writeImage(sample()));
    } else {
        QVERIFY(file.write(expected));
    }
    QCOMPARE(file.failure(), WholeFile::Failure::None);
    QVERIFY(file.errorString().isEmpty());
    QCOMPARE(FileFaults::fileBytes(path), expected);
    QCOMPARE(FileFaults::entries(m_dir->path()), QStringList{name});
}

void tst_WholeFile::failureKeepsEarlierFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("disk full part way") << "size limit" << int(WholeFile::Failure::Write)
                                        << "Export failed: the file could not be written whole.";
    QTest::newRow("picture full part way") << "size limit, picture" << int(WholeFile::Failure::Write)
                                           << "Export failed: the file could not be written whole.";
    QTest::newRow("name longer than the folder takes") << "long name" << int(WholeFile::Failure::Name)
                                                       << "Export failed: the file name is too long.";
    QTest::newRow("folder gone") << "missing folder" << int(WholeFile::Failure::Open) << "File open failed.";
    QTest::newRow("a pipe in the file's place") << "pipe" << int(WholeFile::Failure::Open) << "File open failed.";
    QTest::newRow("no picture format for the suffix") << "unknown format" << int(WholeFile::Failure::Format)
                                                      << "Export failed: pictures cannot be written in this format.";
}

// Whatever fails, the earlier file holds its bytes and nothing else is left in the folder.
void tst_WholeFile::failureKeepsEarlierFile()
{
    QFETCH(QString, fault);
    QFETCH(int, failure);
    QFETCH(QString, message);
    QVERIFY(FileFaults::putFile(target(), kEarlier));
    QString path = target();
    if (fault == QLatin1String("unknown format"))
        path = m_dir->filePath(QStringLiteral("backup.txt"));
    else if (fault == QLatin1String("missing folder"))
        path = m_dir->filePath(QStringLiteral("gone/backup.bin"));
    else if (fault == QLatin1String("pipe"))
        path = m_dir->filePath(QStringLiteral("pipe"));
    else if (fault == QLatin1String("long name"))
        path = m_dir->filePath(QString(300, QLatin1Char('l')));
    // False where the path cannot start out as an ordinary file: its folder is absent, its name is
    // too long, or a pipe takes its place.
    const bool earlierFile = fault != QLatin1String("missing folder") && fault != QLatin1String("pipe")
                             && fault != QLatin1String("long name");
    QVERIFY(!earlierFile || FileFaults::putFile(path, kEarlier));
    QVERIFY(fault != QLatin1String("pipe") || ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    // Taken after the set-up, so the pipe or backup.txt counts as already there and a leftover of
    // the write is the difference that would show.
    const QStringList before = FileFaults::entries(m_dir->path());

    WholeFile file(path);
    bool written = true;
    if (fault.startsWith(QLatin1String("size limit"))) {
        // 960 * 4 = 3840 bytes, far beyond the 100 allowed, so the write breaks off part way.
        const QByteArray bytes(int(kEarlier.size()) * 4, 'n');
        // Set after the earlier file's 960 bytes are down, which it would also have stopped, and
        // lifted at the end of this block, before the checks.
        FileFaults::SizeLimit limit(100);
        QVERIFY(limit.active());
        // The target ends in ".bin", which names no picture format, so "bmp" is given to get past
        // the format choice and reach the disk fault.
        written = fault.endsWith(QLatin1String("picture")) ? file.writeImage(sample(), "bmp") : file.write(bytes);
    } else if (fault == QLatin1String("missing folder") || fault == QLatin1String("pipe")
               || fault == QLatin1String("long name")) {
        written = file.write(QByteArray("new"));
    } else {
        written = file.writeImage(sample());
    }
    QVERIFY(!written);
    QCOMPARE(int(file.failure()), failure);
    QCOMPARE(file.errorString(), message);
    QVERIFY(!file.systemError().isEmpty());
    QCOMPARE(FileFaults::fileBytes(target()), kEarlier);
    // Opening a pipe to read waits for a writer, so reading that path back would hang the test.
    if (earlierFile)
        QCOMPARE(FileFaults::fileBytes(path), kEarlier);
    // Also catches a pipe that was replaced by an ordinary file, which the list of names alone
    // would not show.
    QCOMPARE(QFileInfo(path).isFile(), earlierFile);
    QCOMPARE(FileFaults::entries(m_dir->path()), before);
}

QTEST_GUILESS_MAIN(tst_WholeFile)
#include "tst_wholefile.moc"
