#pragma once

#include "CorrectDataReader.h"

#include <QStringList>
#include <QVector>

// The library's own reader class, with the extras that turn a coefficient text table into a file and cut
// a whole screen into tile files. Both work on the record screen of CorrectDataReader.
class CADRELL_EXPORT Cadrell : public CorrectDataReader
{
public:
    Cadrell() = default;
    ~Cadrell() override = default;

    // Text table (".txt", one line "x,y,m00,m01,...,m22" for each pixel in row order, fractions 0 ... 1;
    // the last line names the screen's size, and a table with fewer lines is refused) to a file of
    // `mode` 0 (old form) or 1 (head form).
    int txtToBinSTD(QString textPath, QString filePath, int mode);
    // Writes the record screen as tiles of `tile` size, row by row, to outFileList. An empty list is
    // filled with "n.bin" names, numbered down the columns, and nothing is written (-1 for modes 0
    // and 1): those names have no folder.
    int splitScreenData(const QString &unused, QSize tile, QStringList &outFileList, int mode);
    QString readLastLine(QString path);

    // Entry points kept for the library's interface; they do nothing.
    int ReadScreenData(QString, int, QSize);
    int ScreenSplit(QString, QSize);
    int TileSplit(QString, QRect, QSize);
    int mergeFile(QStringList &, QVector<QRect> &, QVector<int> &, QString &);
    int splitFile(QString, QStringList &, QVector<QRect> &);
};
