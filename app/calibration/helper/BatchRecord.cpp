/*
 * Converts batch records to and from their register bytes and searches decoded ones for a board's
 * slot or an empty one. Encoding and decoding share one field order: four rectangle fields, then
 * nine gains.
 */
#include "BatchRecord.h"

#include <QtEndian>

namespace {

constexpr int kFields = 4 + 9;

// A plain cast would wrap: 65536 would become 0 and -1 would become 65535.
quint16 clampedField(int value)
{
    return quint16(qBound(0, value, 65535));
}

} // namespace

QByteArray BatchRecord::encode() const
{
    std::array<quint16, kFields> fields{clampedField(rect.x()), clampedField(rect.y()), clampedField(rect.width()),
                                        clampedField(rect.height())};
    std::copy(gains.cbegin(), gains.cend(), fields.begin() + 4);
    // May start uninitialized because the 13 fields of two bytes fill all 26.
    QByteArray bytes(kSize, Qt::Uninitialized);
    for (int i = 0; i < kFields; ++i)
        qToLittleEndian<quint16>(fields[std::size_t(i)], bytes.data() + 2 * i);
    return bytes;
}

QVector<BatchRecord> BatchRecord::decodeBlock(const QByteArray &block)
{
    QVector<BatchRecord> records;
    // Whole division drops a cut-off record: 60 bytes give two records.
    const int count = qMin(kSlots, block.size() / kSize);
    for (int n = 0; n < count; ++n) {
        const char *at = block.constData() + n * kSize;
        const auto field = [at](int i) { return qFromLittleEndian<quint16>(at + 2 * i); };
        BatchRecord record;
        record.rect = QRect(field(0), field(1), field(2), field(3));
        for (int i = 0; i < 9; ++i)
            record.gains[std::size_t(i)] = field(4 + i);
        records.append(record);
    }
    return records;
}

int BatchRecord::matchingSlot(const QVector<BatchRecord> &records, const QRect &rect)
{
    // A record of no area is an empty slot (a cleared card holds zeros), never a board's.
    for (int n = 0; n < records.size(); ++n) {
        if (records.at(n).namesBoard() && records.at(n).rect == rect)
            return n;
    }
    return -1;
}

// Only records passed in are looked at, so an empty list gives -1 just as a full card does.
int BatchRecord::freeSlot(const QVector<BatchRecord> &records)
{
    for (int n = 0; n < records.size(); ++n) {
        if (!records.at(n).namesBoard())
            return n;
    }
    return -1;
}
