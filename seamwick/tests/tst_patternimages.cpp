/*
 * Checks the static image builders of PatternImages and the ordering of the rectangle-keyed map
 * that feeds one of them. The image tests ask a builder for a small image and compare single
 * pixels with colours worked out by hand, so sizes and coordinates belong together and must be
 * changed together. Only the picture test touches the disk, and its data rows share one temporary
 * directory.
 */
#include "PatternImages.h"

#include <QtTest>

namespace {

QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

class tst_PatternImages : public QObject
{
    Q_OBJECT
private slots:
    void keysOrderByTopLeftBottomRight();
    void basePatternRunsAcrossRows();
    void patchImage();
    void picture_data();
    void picture();
    void unusableSizeGivesNullImage();

private:
    QTemporaryDir m_dir;
};

void tst_PatternImages::keysOrderByTopLeftBottomRight()
{
    // Same top and left: the smaller bottom comes first even with the larger right edge.
    const QRect shortWide(0, 0, 50, 2);
    const QRect tallNarrow(0, 0, 5, 9);
    QVERIFY(RectKey(shortWide) < RectKey(tallNarrow));
    // The reverse direction matters too: a map takes two keys as equal when neither is less than
    // the other.
    QVERIFY(!(RectKey(tallNarrow) < RectKey(shortWide)));
    // Top decides before left.
    QVERIFY(RectKey(QRect(100, 0, 1, 1)) < RectKey(QRect(0, 1, 1, 1)));

    RectValueMap map;
    map.insert(tallNarrow, "b");
    map.insert(shortWide, "a");
    map.insert(QRect(0, 0, 50, 2), "c");   // equal rectangle: replaces
    QCOMPARE(map.size(), 2);
    QCOMPARE(map.firstKey().rect, shortWide);
    QCOMPARE(map.first(), QByteArray("c"));
}

void tst_PatternImages::basePatternRunsAcrossRows()
{
    const QImage image = PatternImages::buildBasePattern(QSize(7, 3));
    QCOMPARE(image.format(), QImage::Format_RGB888);
    const QList<QColor> group{QColor(85, 85, 85), QColor(170, 170, 170), QColor(0, 0, 0),
                              QColor(204, 204, 204), QColor(144, 197, 90)};
    QCOMPARE(at(image, 0, 0), group[0]);
    QCOMPARE(at(image, 6, 0), group[1]);
    QCOMPARE(at(image, 0, 1), group[2]);   // pixel 7 of the sequence
    // The sequence carries on over row ends instead of restarting: k = 13 is x 6, y 1 and expects
    // group[3].
    for (int k = 0; k < 20; ++k)
        QCOMPARE(at(image, k % 7, k / 7), group[k % 5]);
}

void tst_PatternImages::patchImage()
{
    RectValueMap patches;
    patches.insert(QRect(0, 0, 4, 4), QByteArray("\x10\x20\x30", 3));
    // This covers 2 to 5 on both axes and the first patch 0 to 3, so (3, 3) lies in both and shows
    // which was drawn last.
    patches.insert(QRect(2, 2, 4, 4), QByteArray("\xFF\x00\x00", 3));    // later key, drawn over the first
    patches.insert(QRect(6, 0, 2, 2), QByteArray());                     // no value: stays black
    // The explicit length is needed because the value starts with a zero byte, at which a plain C
    // string would end.
    patches.insert(QRect(8, 8, 100, 100), QByteArray("\x00\xFF\x00", 3)); // reaches past the image
    patches.insert(QRect(0, 8, 2, 2), QByteArray("\x40", 1));            // one byte: red only
    const QImage image = PatternImages::buildPatchImage(QSize(10, 10), patches);

    QCOMPARE(at(image, 0, 0), QColor(0x10, 0x20, 0x30));
    QCOMPARE(at(image, 3, 3), QColor(255, 0, 0));
    QCOMPARE(at(image, 6, 0), QColor(Qt::black));
    QCOMPARE(at(image, 9, 9), QColor(0, 255, 0));
    // No patch covers this pixel, so it shows the background.
    QCOMPARE(at(image, 7, 7), QColor(Qt::black));
    QCOMPARE(at(image, 1, 9), QColor(0x40, 0, 0));
}

void tst_PatternImages::picture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readable");
    QTest::newRow("picture") << "two.png" << true;
    QTest::newRow("no path") << "" << false;
    QTest::newRow("missing file") << "missing.png" << false;
    QTest::newRow("not an image") << "text.png" << false;
}

// A picture is stretched to exactly the window's image, nearest pixel; without one, grey 200.
void tst_PatternImages::picture()
{
    // Runs once per data row and writes both files again each time, so no row depends on another.
    QFETCH(QString, name);
    QFETCH(bool, readable);
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixelColor(0, 0, QColor(255, 0, 0));
    source.setPixelColor(1, 0, QColor(0, 0, 255));
    QVERIFY(source.save(m_dir.filePath("two.png")));
    QFile text(m_dir.filePath("text.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    // An empty name has to become a null path here, since filePath("") would give the directory
    // itself.
    const QString path = name.isEmpty() ? QString() : m_dir.filePath(name);
    // Five RGB888 pixels take 15 bytes, but QImage aligns each row to 16. Code that packed rows
    // tightly would drift by one byte per row, which is why the last row is checked below.
    const QImage image = PatternImages::loadPicture(QSize(5, 3), path);   // odd width: rows are padded
    QCOMPARE(image.size(), QSize(5, 3));
    QCOMPARE(image.format(), QImage::Format_RGB888);
    if (readable) {
        QCOMPARE(at(image, 0, 2), QColor(255, 0, 0));
        QCOMPARE(at(image, 4, 2), QColor(0, 0, 255));
    } else {
        for (int y = 0; y < 3; ++y)
            QCOMPARE(at(image, 4, y), QColor(200, 200, 200));
    }
}

void tst_PatternImages::unusableSizeGivesNullImage()
{
    QVERIFY(PatternImages::buildBasePattern(QSize(0, 10)).isNull());
    QVERIFY(PatternImages::buildPatchImage(QSize(-3, 4), {}).isNull());
    // A default QSize is invalid (-1 by -1), and then not even the grey fallback is produced.
    QVERIFY(PatternImages::loadPicture(QSize(), QString()).isNull());
}

// QImage needs no GUI application, so a core application is enough. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_PatternImages)
#include "tst_patternimages.moc"
