#pragma once

// Fixtures of the coefficient-holder tests: screens of recognisable pixel records, correction files
// written by the correction-data library itself (head form) or as raw records (old form), and an
// independent read-back through the library.

#include "CorrectDataReader.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QtEndian>

#include <vector>

namespace binkit {

constexpr int kRecord = 22;

inline quint16 entry(const QByteArray &records, int index, int matrixEntry)
{
    return qFromLittleEndian<quint16>(records.constData() + index * kRecord + 4 + 2 * matrixEntry);
}

inline void setEntry(QByteArray &records, int index, int matrixEntry, quint16 value)
{
    qToLittleEndian<quint16>(value, records.data() + index * kRecord + 4 + 2 * matrixEntry);
}

inline QPoint position(const QByteArray &records, int index)
{
    const auto *bytes = reinterpret_cast<const uchar *>(records.constData() + index * kRecord);
    return {bytes[1] * 256 + bytes[3], bytes[0] * 256 + bytes[2]};
}

// One layer of w x h records in row order: positions (x, y), and matrices that tell where the record
// came from even after its position has been rewritten: m01 = x, m02 = y, m10 = layer.
inline QByteArray screen(QSize size, int layer = 0)
{
    QByteArray records(size.width() * size.height() * kRecord, '\0');
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int i = y * size.width() + x;
            char *record = records.data() + i * kRecord;
            record[0] = char(y / 256);
            record[1] = char(x / 256);
            record[2] = char(y % 256);
            record[3] = char(x % 256);
            const quint16 values[9] = {quint16(0x8000 + layer), quint16(x), quint16(y), quint16(layer),
                                       quint16(0x4000 + x), 7, 9, 11, quint16(0x2000 + y)};
            for (int e = 0; e < 9; ++e)
                setEntry(records, i, e, values[e]);
        }
    }
    return records;
}

inline QByteArray screens(QSize size, int layers)
{
    QByteArray all;
    for (int layer = 0; layer < layers; ++layer)
        all += screen(size, layer);
    return all;
}

// The whole-screen place a record came from, from its matrix.
inline QPoint origin(const QByteArray &records, int index)
{
    return {entry(records, index, 1), entry(records, index, 2)};
}

// A head-form file written by the library: one segment per type, layer k = screen(size, k).
// m00Base: the m00 of layer k's records is m00Base + k, so that files of one form hold other data.
inline bool writeHeadFile(const QString &path, QSize size, const std::vector<CorrectCoefType> &types,
                          const std::vector<uchar> &registers = {}, quint16 m00Base = 0x8000)
{
    CorrectDataReader writer;
    const CorrectRect rect(0, 0, size.width(), size.height());
    if (writer.initScreenInfo(rect, types, 1) != 0)
        return false;
    if (!registers.empty() && writer.setRegValue(registers) != 0)
        return false;
    std::vector<CorrectData> data;
    for (std::size_t k = 0; k < types.size(); ++k) {
        QByteArray layer = screen(size, int(k));
        for (int i = 0; m00Base != 0x8000 && i < size.width() * size.height(); ++i)
            setEntry(layer, i, 0, quint16(m00Base + k));
        data.push_back({types[k], std::vector<std::uint8_t>(layer.cbegin(), layer.cend())});
    }
    return writer.writeCorrectFile(path.toStdString(), rect, data) == 0;
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the library reads from a file, independent of the holder under test.
struct ReadBack
{
    bool ok = false;
    int encrypted = -1;
    CorrectRect rect{0, 0, 0, 0};
    std::vector<CorrectCoefType> types;
    QList<QByteArray> layers;
    std::vector<uchar> registers;
};

inline ReadBack readBack(const QString &path)
{
    ReadBack back;
    CorrectDataReader reader;
    const std::string file = path.toStdString();
    reader.getRegValue(file, back.registers);
    if (reader.readFileSegmentInfo(file, back.rect, back.types) != 0)
        return back;
    std::vector<CorrectData> data(back.types.size());
    for (std::size_t k = 0; k < data.size(); ++k)
        data[k].coefType = back.types[k];
    if (reader.readFileContent(file, back.rect, data, std::string()) != 0 || reader.getFileIsEncrypt(file, back.encrypted) != 0)
        return back;
    for (const CorrectData &element : data)
        back.layers.append(QByteArray(reinterpret_cast<const char *>(element.data.data()), int(element.data.size())));
    back.ok = true;
    return back;
}

} // namespace binkit
