#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

// The byte forms of device groups that cross the device boundary, and the keys under which the
// program files groups and devices. Groups live in the sender cards: every card keeps a table of
// group ids and, per group, an inline flag and its member entries.
namespace GroupRecords {

constexpr int kUuidSize = 16;
constexpr int kIdSize = 17;          // group id and member entry: a tag byte, then uuid bytes
constexpr int kRecordHead = 21;      // id, inline flag, count, 0x00, count
constexpr int kInfoHead = 5;         // inline flag, -, count, -, -
constexpr char kGroupTag = char(0xC2);
constexpr char kMemberTag = char(0xC1);

// The uuid in the memory order of a GUID: Data1, Data2 and Data3 little-endian, Data4 as it stands.
QByteArray uuidBytes(const QUuid &uuid);
// A new group id: 0xC2 and the bytes of a fresh uuid.
QByteArray newGroupId();
// 0xC1 and the bytes of the card's item uuid.
QByteArray memberEntry(const QUuid &itemUuid);

// A group id as the key the program files the group under (one Latin-1 character per byte), and
// back (the first 17 bytes).
QString groupKey(const QByteArray &groupId);
QByteArray groupIdOf(const QString &key);

// Data1, Data2 and Data3 of the uuid in decimal, one after the other.
QString deviceKey(const QUuid &itemUuid);
// The same key from the uuid bytes of a member entry (bytes 1 to 8); empty for an entry shorter
// than that.
QString deviceKeyOfEntry(const QByteArray &entry);

// The key the program finds a member's card under: Data1, Data2 and Data3 as the uuid bytes hold
// them (bytes 1 to 8 of a member entry); empty for an entry shorter than that. Unlike the decimal
// text above, two cards' ids never give one key unless those fields are equal.
QByteArray cardKey(const QUuid &itemUuid);
QByteArray cardKeyOfEntry(const QByteArray &entry);

// What a card is sent when a group is made or edited: id, inline flag, the count (low eight bits),
// 0x00, the count again, the member entries in order.
QByteArray groupRecord(const QByteArray &groupId, bool inlineGroup, const QList<QByteArray> &members);
// The member entries of a group record; none past the record's end.
QList<QByteArray> recordMembers(const QByteArray &record);
// What asks a card for the info of one group: the id, 0x00, 0x0A.
QByteArray infoRequest(const QByteArray &groupId);

// The group ids of a table: the unsigned count byte, then id i at 1 + 17 x i; bytes the table does
// not hold count as 0x00. A table of one byte or less holds no group.
QList<QByteArray> tableIds(const QByteArray &table);

struct GroupInfo
{
    bool readable = false;           // five bytes at least
    bool inlineGroup = false;
    QList<QByteArray> members;       // 17-byte entries; none past the end of the info
};
// Byte 0 not 0: inline; byte 2 the signed member count (0 or less: none); entries from byte 5.
GroupInfo parseInfo(const QByteArray &info);

} // namespace GroupRecords
