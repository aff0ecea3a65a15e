#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>

#include <array>

// Builders for correction pixel records and the python reference packer, shared by the converter tests.
namespace CorrectRecordKit {

using Matrix = std::array<quint16, 9>;

inline QByteArray record(int x, int y, const Matrix &m)
{
    QByteArray bytes(22, '\0');
    bytes[0] = char(y >> 8);
    bytes[1] = char(x >> 8);
    bytes[2] = char(y);
    bytes[3] = char(x);
    for (int i = 0; i < 9; ++i) {
        bytes[4 + 2 * i] = char(m[std::size_t(i)]);
        bytes[5 + 2 * i] = char(m[std::size_t(i)] >> 8);
    }
    return bytes;
}

inline Matrix diagonal(quint16 r, quint16 g, quint16 b, quint16 other = 0)
{
    return {r, other, other, other, g, other, other, other, b};
}

// A block of width x height records of the same matrix, positions in row order.
inline QByteArray block(int width, int height, const Matrix &m)
{
    QByteArray bytes;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bytes += record(x, y, m);
    return bytes;
}

inline QByteArray randomBlock(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Matrix m;
            for (auto &entry : m) {
                // Mix the full range with values around the clamps and field edges.
                static const quint16 edges[] = {0, 3, 7, 8, 9, 0x1FF8, 0x1FF9, 0x2000, 0x7FFF, 0x8000, 0xFFFF};
                entry = random.bounded(4) == 0 ? edges[random.bounded(int(sizeof edges / sizeof *edges))]
                                               : quint16(random.bounded(0x10000));
            }
            bytes += record(x, y, m);
        }
    }
    return bytes;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QString referenceScript()
{
    return QStringLiteral(TEST_SOURCE_DIR "/correct_layout_reference.py");
}

// Runs the reference script with input on stdin; empty on failure, with the reason in *error.
inline QByteArray runReference(const QStringList &arguments, const QByteArray &input, QString *error)
{
    QProcess process;
    process.start(QStringLiteral(TEST_PYTHON3), QStringList{referenceScript()} + arguments);
    if (!process.waitForStarted()) {
        *error = process.errorString();
        return {};
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        *error = QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    return process.readAllStandardOutput();
}

} // namespace CorrectRecordKit
