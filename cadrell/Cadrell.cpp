#include "Cadrell.h"

#include "core/SegmentLayout.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

#include <cmath>
#include <cstring>

namespace {

constexpr int kFields = 11;
// Every tile is one file; a name list longer than this is a mistake, not a screen.
constexpr qint64 kMaxTiles = 1 << 20;

void logLine(const QString &text)
{
    qDebug().noquote() << text;
}

// One text line to a 22-byte record; false when a field is not a number or a fraction outside 0 ... 1.
bool parseRecordLine(const QStringList &fields, std::uint8_t *record)
{
    std::memset(record, 0, cadrell::kRecordSize);
    bool xOk = false;
    bool yOk = false;
    const qlonglong x = fields[0].trimmed().toLongLong(&xOk);
    const qlonglong y = fields[1].trimmed().toLongLong(&yOk);
    if (!xOk || !yOk)
        return false;
    cadrell::setRecordPosition(record, x, y);
    for (int k = 0; k < 9; ++k) {
        bool ok = false;
        const float fraction = fields[k + 2].trimmed().toFloat(&ok);
        // Refused rather than clamped: a calibration value out of range is a broken table, not a rounding.
        if (!ok || !(fraction >= 0.0f && fraction <= 1.0f))
            return false;
        const auto value = std::uint16_t(std::floor(fraction * 65535.0f + 0.5f));
        std::memcpy(record + cadrell::kMatrixOffset + 2 * k, &value, 2);
    }
    return true;
}

} // namespace

QString Cadrell::readLastLine(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logLine(QStringLiteral("Failed to open txt file"));
        return {};
    }
    QTextStream in(&file);
    QString last;
    while (!in.atEnd())
        last = in.readLine();
    return last;
}

int Cadrell::txtToBinSTD(QString textPath, QString filePath, int mode)
{
    if (!textPath.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
        logLine(QStringLiteral("Invalid file format"));
        return -1;
    }
    const QStringList lastFields = readLastLine(textPath).split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (lastFields.size() != kFields) {
        logLine(QStringLiteral("lastLine Invalid data"));
        return -1;
    }
    bool widthOk = false;
    bool heightOk = false;
    const int width = lastFields[0].trimmed().toInt(&widthOk);
    const int height = lastFields[1].trimmed().toInt(&heightOk);
    if (!widthOk || !heightOk || width < 1 || height < 1 || width > cadrell::kMaxScreenSide
        || height > cadrell::kMaxScreenSide) {
        logLine(QStringLiteral("Invalid data"));
        return -1;
    }
    QFile file(textPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logLine(QStringLiteral("Failed to open txt file"));
        return -1;
    }
    try {
        // The whole table is parsed before the screen in memory is replaced.
        const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
        cadrell::Bytes records;
        QTextStream in(&file);
        std::uint64_t line = 0;
        for (; !in.atEnd(); ++line) {
            const QStringList fields = in.readLine().split(QLatin1Char(','), Qt::KeepEmptyParts);
            if (line >= pixels) {
                logLine(QStringLiteral("More lines than the %1 x %2 pixels of the screen").arg(width).arg(height));
                return -1;
            }
            records.resize(std::size_t(line + 1) * cadrell::kRecordSize);
            if (fields.size() != kFields
                || !parseRecordLine(fields, records.data() + std::size_t(line) * cadrell::kRecordSize)) {
                logLine(QStringLiteral("Invalid data format in line %1").arg(line));
                return -1;
            }
            // Line i holds pixel i in row order; a line for another pixel would give its coefficients to this one.
            const qlonglong wantX = qlonglong(line % std::uint64_t(width)) + 1;
            const qlonglong wantY = qlonglong(line / std::uint64_t(width)) + 1;
            const qlonglong x = fields[0].trimmed().toLongLong();
            const qlonglong y = fields[1].trimmed().toLongLong();
            if (x != wantX || y != wantY) {
                logLine(QStringLiteral("Line %1 names pixel (%2, %3), not (%4, %5)")
                            .arg(line)
                            .arg(x)
                            .arg(y)
                            .arg(wantX)
                            .arg(wantY));
                return -1;
            }
        }
        file.close();
        // Every pixel has its line: a shorter table is incomplete (its missing pixels would be sent as
        // black), and a last line alone must not make the screen's memory out of a few bytes.
        if (line < pixels) {
            logLine(QStringLiteral("Fewer lines than the %1 x %2 pixels of the screen").arg(width).arg(height));
            return -1;
        }
        if (records.size() > std::size_t(std::numeric_limits<int>::max())) {
            logLine(QStringLiteral("Invalid data"));
            return -1;
        }
        const QRect screen(0, 0, width, height);
        if (initResolution(screen) != 0)
            return -1;
        QByteArray block(reinterpret_cast<const char *>(records.data()), int(records.size()));
        records = {};
        if (setBlockData(screen, block) != 0)
            return -1;
        return writeFile(filePath, screen, mode);
    } catch (const std::exception &error) {
        logLine(QStringLiteral("txtToBinSTD failed: %1").arg(QString::fromLocal8Bit(error.what())));
        return -1;
    }
}

int Cadrell::splitScreenData(const QString &, QSize tile, QStringList &outFileList, int mode)
{
    const QSize screen = getResolution();
    if (tile.width() < 1 || tile.height() < 1) {
        logLine(QStringLiteral("Invalid tile size %1 x %2").arg(tile.width()).arg(tile.height()));
        return -1;
    }
    if (screen.width() < tile.width() || screen.height() < tile.height())
        return -1;
    const qint64 rows = screen.height() / tile.height();
    const qint64 cols = screen.width() / tile.width();
    const qint64 count = rows * cols;
    if (count > kMaxTiles) {
        logLine(QStringLiteral("Too many tiles: %1").arg(count));
        return -1;
    }
    const bool defaultNames = outFileList.isEmpty();
    if (defaultNames) {
        logLine(QStringLiteral("生成默认文件名列表"));
        for (qint64 i = 0; i < rows; ++i) {
            for (qint64 j = 0; j < cols; ++j)
                outFileList.append(QString::number(j * rows + i + 1) + QStringLiteral(".bin"));
        }
    }
    if (outFileList.size() != count) {
        logLine(QStringLiteral("outFileList.size() %1").arg(outFileList.size()));
        logLine(QStringLiteral("文件名列表数量给不匹配！ %1").arg(count));
        return -1;
    }
    if (mode != 0 && mode != 1)
        return 0;
    // The default names carry no folder: the tiles would go into whatever the working directory
    // is, over files of the same names there. The caller gets the names and chooses the place.
    if (defaultNames) {
        logLine(QStringLiteral("Default tile names have no folder: no tile written"));
        return -1;
    }
    for (int m = 0; m < int(count); ++m) {
        const QRect rect(int(m % cols) * tile.width(), int(m / cols) * tile.height(), tile.width(), tile.height());
        logLine(QStringLiteral("计算当前拆分区域rect %1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()));
        logLine(QStringLiteral("保存当前拆分文件 ") + outFileList[m]);
        const int result = writeFile(outFileList[m], rect, mode);
        if (result != 0)
            return result;
    }
    return 0;
}

int Cadrell::ReadScreenData(QString, int, QSize)
{
    return 0;
}

int Cadrell::ScreenSplit(QString, QSize)
{
    return 0;
}

int Cadrell::TileSplit(QString, QRect, QSize)
{
    return 0;
}

int Cadrell::mergeFile(QStringList &, QVector<QRect> &, QVector<int> &, QString &)
{
    return 0;
}

int Cadrell::splitFile(QString, QStringList &, QVector<QRect> &)
{
    return 0;
}
