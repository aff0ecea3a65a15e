/*
 * Converts between UUIDs, group ids, text keys and the byte layouts that cards exchange for
 * groups. Ids and member entries share one form, a tag byte followed by the UUID bytes, which lets
 * records, tables and infos be cut into pieces of kIdSize. The functions keep no state, and both
 * ends of each conversion must agree on the byte order set in uuidBytes.
 */
#include "GroupRecords.h"

#include "DeviceKey.h"

#include <QtEndian>

namespace GroupRecords {

// The first three fields are stored low byte first, so data1 0x11223344 becomes 44 33 22 11; the
// last eight bytes keep their order.
QByteArray uuidBytes(const QUuid &uuid)
{
    QByteArray bytes(kUuidSize, '\0');
    uchar *data = reinterpret_cast<uchar *>(bytes.data());
    qToLittleEndian<quint32>(uuid.data1, data);
    qToLittleEndian<quint16>(uuid.data2, data + 4);
    qToLittleEndian<quint16>(uuid.data3, data + 6);
    for (int i = 0; i < 8; ++i)
        data[8 + i] = uuid.data4[i];
    return bytes;
}

QByteArray newGroupId()
{
    return QByteArray(1, kGroupTag) + uuidBytes(QUuid::createUuid());
}

QByteArray memberEntry(const QUuid &itemUuid)
{
    return QByteArray(1, kMemberTag) + uuidBytes(itemUuid);
}

QString groupKey(const QByteArray &groupId)
{
    // The length-taking form: the QByteArray one stops at the first zero byte of the id.
    return QString::fromLatin1(groupId.constData(), groupId.size());
}

// Latin-1 maps each byte to one character, so this restores exactly the bytes that groupKey took
// in.
QByteArray groupIdOf(const QString &key)
{
    return key.toLatin1().left(kIdSize);
}

QString deviceKey(const QUuid &itemUuid)
{
    return QString::fromStdString(DeviceKey::make(itemUuid.data1, itemUuid.data2, itemUuid.data3));
}

// Covers data1 to data3, the same bytes cardKeyOfEntry takes from behind the tag, so a member
// entry finds its card in a map keyed by this.
QByteArray cardKey(const QUuid &itemUuid)
{
    return uuidBytes(itemUuid).left(8);
}

QByteArray cardKeyOfEntry(const QByteArray &entry)
{
    return entry.size() < 9 ? QByteArray() : entry.mid(1, 8);
}

QString deviceKeyOfEntry(const QByteArray &entry)
{
    if (entry.size() < 9)
        return {};
    const uchar *data = reinterpret_cast<const uchar *>(entry.constData()) + 1;
    return QString::fromStdString(DeviceKey::make(qFromLittleEndian<quint32>(data), qFromLittleEndian<quint16>(data + 4),
                                                  qFromLittleEndian<quint16>(data + 6)));
}

// Lays out the group id, the inline flag, the count, a zero byte, the count again and then the
// entries; 258 members give a count byte of 2.
QByteArray groupRecord(const QByteArray &groupId, bool inlineGroup, const QList<QByteArray> &members)
{
    const char count = char(members.size() & 0xFF);
    QByteArray record = groupId;
    record.append(char(inlineGroup ? 1 : 0)).append(count).append('\0').append(count);
    for (const QByteArray &member : members)
        record.append(member);
    return record;
}

QList<QByteArray> recordMembers(const QByteArray &record)
{
    // Every whole entry after the head: the count byte holds only the low eight bits.
    QList<QByteArray> members;
    for (int offset = kRecordHead; offset + kIdSize <= record.size(); offset += kIdSize)
        members.append(record.mid(offset, kIdSize));
    return members;
}

QByteArray infoRequest(const QByteArray &groupId)
{
    return groupId + QByteArray::fromHex("000a");
}

QList<QByteArray> tableIds(const QByteArray &table)
{
    QList<QByteArray> ids;
    if (table.size() <= 1)
        return ids;
    const int count = quint8(table.at(0));
    for (int i = 0; i < count; ++i) {
        QByteArray id = table.mid(1 + kIdSize * i, kIdSize);
        // An id cut short by the end of the table is filled with zeros, so each id has full length
        // when compared with others.
        id.append(QByteArray(kIdSize - id.size(), '\0'));
        ids.append(id);
    }
    return ids;
}

GroupInfo parseInfo(const QByteArray &info)
{
    GroupInfo parsed;
    if (info.size() < kInfoHead)
        return parsed;
    parsed.readable = true;
    parsed.inlineGroup = info.at(0) != 0;
    const int count = qint8(info.at(2));
    for (int k = 0; k < count; ++k) {
        // An entry that would run past the end stops the loop, leaving the whole entries before
        // it.
        const int offset = kInfoHead + kIdSize * k;
        if (offset + kIdSize > info.size())
            break;
        parsed.members.append(info.mid(offset, kIdSize));
    }
    return parsed;
}

} // namespace GroupRecords
