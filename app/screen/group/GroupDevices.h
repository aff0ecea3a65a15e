#pragma once

#include "device/CardHandle.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The device half of device groups: which cards may be driven as masters, reading the groups back
// from every detected card, writing a group to all of them and deleting it from all of them. Cards
// are visited in the library's order and reached through their handles, whether they are in use
// or not; every call blocks until the card answers; writes and deletions tell which cards did not
// take them.
namespace GroupDevices {

constexpr int kItemTimeoutMs = 1000;
constexpr quint8 kMasterRegisters[] = {209, 210, 211};

// A card as the user knows it: its name and IP address.
QString cardName(const CardHandle &card);
// The names of these cards, each once, in order, separated by commas.
QString cardNames(const QList<CardHandle> &cards);

// The cards that may be driven as group masters (every bus card, and each classic card whose
// register-value map holds anything once the master registers were read), by member entry; and
// every detected card by its card key.
struct ControlList
{
    QList<QByteArray> entries;
    QMap<QByteArray, CardHandle> devices;

    bool contains(const QByteArray &entry) const { return entries.contains(entry); }
};
ControlList buildControlList();

struct Member
{
    QByteArray entry;
    CardHandle card;                 // null: the card is not detected
    bool mainControl = false;        // its main-control flag as the member was handled
};

struct Group
{
    QString key;
    QString name;
    bool inlineGroup = false;
    QList<Member> members;           // as the info lists them, detected or not
    bool problem = false;            // a second master, or inline with no master and no detected member
};

// What a scan found: the visible groups in the order they became visible, the detected members of
// each (the first list filed stays), the inline groups without a master (once per time it was
// found) and with more than one, and the last group that was marked with a problem.
struct Scan
{
    QList<Group> groups;
    QMap<QString, QList<CardHandle>> members;
    QStringList noMaster;
    QStringList multiMaster;
    QString lastProblem;
};
// Reads the groups of every card (a card whose table equals one already read is skipped) and sets
// the cards' in-inline-group and main-control flags afresh. A group is named "Group" and its index in the
// card's table plus one, unless names holds a name for it; a visible group's name goes into names.
Scan scan(const ControlList &controls, QMap<QString, QString> &names);

// Writes the record to every detected card; for an inline group first the master registers of the
// group's members: 1 on the master card, 0 on the others. The master is the card itself, not its
// address, which may have changed, or be another card's, by the time the group is written; a null
// handle names no card. Cards outside the group keep theirs, which may mark them master of another
// group. Returns the cards that did not take the record, or refused a master register they have
// (a card without them refuses them as not supported).
QList<CardHandle> writeGroup(const QByteArray &record, bool inlineGroup, const CardHandle &master);

// Clears both group flags of every detected card and deletes the group from it. Returns the cards
// that may still hold it: those that did not take the deletion, unless their table shows the group
// gone (a card that never held it refuses to delete it).
QList<CardHandle> deleteGroup(const QString &groupKey);

} // namespace GroupDevices
