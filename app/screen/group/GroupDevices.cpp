/*
 * Reads, writes and deletes device groups by talking to the detected cards one after another,
 * while GroupRecords translates between ids, member entries and raw bytes. buildControlList has to
 * run before scan, which resolves group members through its device map and recognises masters by
 * its entry list. scan walks the cards' tables, and a GroupReader files each group's info in one
 * shared Scan, setting flags on the card handles along the way. writeGroup and deleteGroup change
 * the cards but no Scan, so their effect shows only after another scan.
 */
#include "GroupDevices.h"

#include "GroupRecords.h"

namespace GroupDevices {

QString cardName(const CardHandle &card)
{
    // Both values go in with one arg call; chained calls would also fill a marker such as %1 that
    // came with the device name.
    return QStringLiteral("%1 (%2)").arg(card.deviceName(), card.address());
}

QString cardNames(const QList<CardHandle> &cards)
{
    QStringList names;
    for (const CardHandle &card : cards)
        names.append(cardName(card));
    names.removeDuplicates();
    return names.join(QStringLiteral(", "));
}

ControlList buildControlList()
{
    ControlList list;
    for (const CardHandle &card : CardHandle::detected()) {
        const QUuid uuid = card.itemUuid();
        // Filed before the master test, so that scan can also resolve members that cannot be
        // masters.
        list.devices.insert(GroupRecords::cardKey(uuid), card);
        // The read results are ignored: what counts is whether registerValues holds anything
        // afterwards, so the reads must come before the test below.
        for (quint8 address : kMasterRegisters)
            card.readRegister(address, true, kItemTimeoutMs);
        const bool qualifies = card.isBus() || !card.registerValues().isEmpty();
        const QByteArray entry = GroupRecords::memberEntry(uuid);
        if (qualifies && !list.entries.contains(entry))
            list.entries.append(entry);
    }
    return list;
}

namespace {

// One group id of one card's table: asks the card for the group's info and files what it holds.
class GroupReader
{
public:
    GroupReader(const ControlList &controls, QMap<QString, QString> &names, Scan &scan)
        : m_controls(controls), m_names(names), m_scan(scan)
    {
    }

    // Handles one id at position index of the card's table. The first reading of a group makes it
    // visible at its first member; a later reading, from another card's differing table, adds no
    // row but still sets the members' flags and can still report missing or multiple masters.
    void read(const CardHandle &card, const QByteArray &groupId, int index)
    {
        const QString key = GroupRecords::groupKey(groupId);
        const QString name = m_names.contains(key) ? m_names.value(key) : QStringLiteral("Group%1").arg(index + 1);
        card.requestGroupInfo(GroupRecords::infoRequest(groupId), true, kItemTimeoutMs);
        const GroupRecords::GroupInfo info = GroupRecords::parseInfo(card.groupInfo());
        if (!info.readable)
            return;

        Group group{key, name, info.inlineGroup, {}, false};
        // An index and not a reference, since appending to the groups may move them in memory.
        int row = -1;  // this reading's row among the visible groups; -1 while it has none
        bool masterFound = false;
        QList<CardHandle> detected;
        for (const QByteArray &entry : info.members) {
            Member member{entry, m_controls.devices.value(GroupRecords::cardKeyOfEntry(entry)), false};
            if (const CardHandle &memberCard = member.card; !memberCard.isNull()) {
                memberCard.setInInlineGroup(info.inlineGroup);
                if (info.inlineGroup) {
                    if (m_controls.contains(entry)) {
                        // Every member in the control list counts as a master, so with masters A
                        // and B the group is reported when B is reached, and both keep the flag.
                        if (masterFound) {
                            if (!m_scan.multiMaster.contains(key))
                                m_scan.multiMaster.append(key);
                            markProblem(row, key);
                        }
                        memberCard.setGroupMainControl(true);
                        masterFound = true;
                    } else {
                        memberCard.setGroupMainControl(false);
                    }
                }
                // Taken now because the flag lives on the card, and a group read later may change
                // it.
                member.mainControl = memberCard.groupMainControl();
                detected.append(memberCard);
            }
            if (row >= 0) {
                m_scan.groups[row].members.append(member);
            } else {
                // The first member travels in with the group copy, and members after it go
                // straight to the row. If the group was already visible, row stays -1 and they
                // collect in the local copy, which is dropped.
                group.members.append(member);
                if (!visible(key)) {
                    m_scan.groups.append(group);
                    row = m_scan.groups.size() - 1;
                    m_names.insert(key, name);
                }
            }
        }
        // Tests the listed members, not the detected ones: a group whose members are all
        // undetected files an empty list, which later readings do not replace.
        if (!m_scan.members.contains(key) && !info.members.isEmpty())
            m_scan.members.insert(key, detected);
        // A group with some detected members but no master is listed here without being marked as
        // a problem.
        if (info.inlineGroup && !masterFound) {
            m_scan.noMaster.append(key);
            if (detected.isEmpty())
                markProblem(row, key);
        }
    }

private:
    bool visible(const QString &key) const
    {
        for (const Group &group : qAsConst(m_scan.groups)) {
            if (group.key == key)
                return true;
        }
        return false;
    }

    // Only a row that is shown carries the mark.
    void markProblem(int row, const QString &key)
    {
        if (row < 0)
            return;
        m_scan.groups[row].problem = true;
        m_scan.lastProblem = key;
    }

    const ControlList &m_controls;
    QMap<QString, QString> &m_names;
    Scan &m_scan;
};

} // namespace

Scan scan(const ControlList &controls, QMap<QString, QString> &names)
{
    Scan result;
    GroupReader reader(controls, names, result);
    QList<QByteArray> handledTables;
    // The flags are cleared in a loop of their own because reading one card's groups sets flags on
    // other cards; clearing inside the reading loop would wipe what earlier readings had set.
    const QList<CardHandle> cards = CardHandle::detected();
    // The flags tell the groups the cards hold now: a card that left its inline group (edited or
    // deleted elsewhere) is no longer its master.
    for (const CardHandle &card : cards) {
        card.setGroupMainControl(false);
        card.setInInlineGroup(false);
    }
    for (const CardHandle &card : cards) {
        if (card.readGroupTable(true, kItemTimeoutMs) != DAPI::ER_Success)
            continue;
        const QByteArray table = card.groupTable();
        if (handledTables.contains(table))
            continue;
        handledTables.append(table);
        // The position in this table supplies the default name, so the id at i = 0 becomes
        // "Group1" unless names already knows its key.
        const QList<QByteArray> ids = GroupRecords::tableIds(table);
        for (int i = 0; i < ids.size(); ++i)
            reader.read(card, ids.at(i), i);
    }
    return result;
}

QList<CardHandle> writeGroup(const QByteArray &record, bool inlineGroup, const CardHandle &master)
{
    const QList<QByteArray> members = GroupRecords::recordMembers(record);
    QList<CardHandle> missed;
    for (const CardHandle &card : CardHandle::detected()) {
        // Stays true for cards outside the group and for groups that are not inline, whose
        // registers are not touched.
        bool marked = true;
        if (inlineGroup && members.contains(GroupRecords::memberEntry(card.itemUuid()))) {
            const bool isMaster = !master.isNull() && card == master;
            for (quint8 address : kMasterRegisters) {
                // A card without the master registers refuses them as not supported and may still
                // belong to the group; any other refusal leaves it unknown whether it is master.
                const DAPI::EResult result = card.writeRegister(address, isMaster ? 1 : 0, true, kItemTimeoutMs);
                if (result != DAPI::ER_Success && result != DAPI::ER_NotSupported)
                    marked = false;
            }
        }
        // The record is written even after a refused register, because writeGroup stands left of
        // the ||; such a card is reported although it may now hold the group.
        if (card.writeGroup(record, true, kItemTimeoutMs) != DAPI::ER_Success || !marked)
            missed.append(card);
    }
    return missed;
}

QList<CardHandle> deleteGroup(const QString &groupKey)
{
    const QByteArray groupId = GroupRecords::groupIdOf(groupKey);
    QList<CardHandle> kept;
    for (const CardHandle &card : CardHandle::detected()) {
        // The card's flags stay: they may come from another group it masters, and the next scan
        // sets them afresh from the groups the cards still hold.
        if (card.deleteGroup(groupId, true, kItemTimeoutMs) == DAPI::ER_Success)
            continue;
        // The table is read again before groupTable is used. If that read fails too, nothing shows
        // the group gone and the card counts as keeping it.
        if (card.readGroupTable(true, kItemTimeoutMs) == DAPI::ER_Success
            && !GroupRecords::tableIds(card.groupTable()).contains(groupId))
            continue;
        kept.append(card);
    }
    return kept;
}

} // namespace GroupDevices
