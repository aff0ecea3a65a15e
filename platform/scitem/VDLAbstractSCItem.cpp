/*
 * Answers questions about one sender card and runs operations on it. Most getters take their field
 * from identity(), which reads the live card from SimWall and falls back to the last snapshot; the
 * identity setters go through changeIdentity(), which alters both. Device operations hand
 * SimDeviceCall a function that works on the card and returns a result code; what a read fetched
 * is then stored under m_mutex for a later getter. The manager calls into items while holding its
 * own lock, so an item must not call the manager with m_mutex held.
 */
#include "VDLAbstractSCItem.h"

#include "SimDeviceCall.h"
#include "VDLSCItemManager.h"

namespace VDL {
namespace SCItem {

// The snapshot is filled from the start, so identity() has an answer even when the wall no longer
// has the card.
VDLAbstractSCItem::VDLAbstractSCItem(VDLSCItemManager *manager, const SimCardIdentity &identity)
    : m_manager(manager), m_internalUuid(identity.internalUuid), m_snapshot(std::make_unique<SimCardIdentity>(identity))
{
}

VDLAbstractSCItem::~VDLAbstractSCItem() = default;

// Looks the card up by m_internalUuid; a hit also refreshes the snapshot, so calling a getter
// keeps the fallback current. The wall read ends before m_mutex is taken, which keeps the two from
// nesting. The result is a copy and does not follow later changes of the card.
SimCardIdentity VDLAbstractSCItem::identity() const
{
    const auto live = SimWall::instance().read([this](const SimWallModel &model) -> std::optional<SimCardIdentity> {
        const SimSenderCard *card = model.card(m_internalUuid);
        return card ? std::optional<SimCardIdentity>(card->identity) : std::nullopt;
    });
    QMutexLocker lock(&m_mutex);
    if (live)
        *m_snapshot = *live;
    return *m_snapshot;
}

void VDLAbstractSCItem::setSnapshot(const SimCardIdentity &identity)
{
    QMutexLocker lock(&m_mutex);
    *m_snapshot = identity;
}

// The change runs on the live card, if the wall has it, and then again on the snapshot, so it must
// have the same effect both times and must not move anything out of its captures. For a card that
// is gone only the snapshot changes, and the getters then return that value.
template <typename F>
void VDLAbstractSCItem::changeIdentity(F &&change)
{
    SimWall::instance().write([&](SimWallModel &model) {
        if (SimSenderCard *card = model.card(m_internalUuid))
            change(card->identity);
    });
    QMutexLocker lock(&m_mutex);
    change(*m_snapshot);
}

QUuid VDLAbstractSCItem::itemUuid() const
{
    return identity().itemUuid;
}

QString VDLAbstractSCItem::hostName() const
{
    return identity().hostName();
}

tagNetInfo VDLAbstractSCItem::netInfo() const
{
    // One copy serves the three fields, so address, port and MAC belong to the same moment.
    const SimCardIdentity id = identity();
    return tagNetInfo{id.ip, id.port, id.mac};
}

int VDLAbstractSCItem::communType() const
{
    return identity().communType;
}

int VDLAbstractSCItem::senderCardClass() const
{
    return identity().senderCardClass;
}

int VDLAbstractSCItem::portLoadCapacity() const
{
    return identity().portLoadCapacity;
}

int VDLAbstractSCItem::subPortLoadCapacity() const
{
    return identity().subPortLoadCapacity;
}

int VDLAbstractSCItem::senderCardStatus() const
{
    return identity().status;
}

bool VDLAbstractSCItem::isUsing() const
{
    return m_manager->isUsing(m_internalUuid);
}

DAPI::UI::ESENDBakeupType VDLAbstractSCItem::getSendBakeType() const
{
    return DAPI::UI::ESENDBakeupType(identity().backupType);
}

void VDLAbstractSCItem::setSendBakeupType(DAPI::UI::ESENDBakeupType type)
{
    changeIdentity([type](SimCardIdentity &id) { id.backupType = type; });
}

bool VDLAbstractSCItem::getInInlineGroup() const
{
    return identity().inInlineGroup;
}

void VDLAbstractSCItem::setInInlineGroup(bool inGroup)
{
    changeIdentity([inGroup](SimCardIdentity &id) { id.inInlineGroup = inGroup; });
}

bool VDLAbstractSCItem::getGroupMainControl() const
{
    return identity().groupMainControl;
}

void VDLAbstractSCItem::setGroupMainControl(bool mainControl)
{
    changeIdentity([mainControl](SimCardIdentity &id) { id.groupMainControl = mainControl; });
}

QString VDLAbstractSCItem::deviceTypeText() const
{
    return identity().deviceTypeText;
}

bool VDLAbstractSCItem::keepsShownName() const
{
    return identity().keepsShownName;
}

bool VDLAbstractSCItem::renameConditionA() const
{
    // Both fields come from one copy; two getter calls could fall on either side of a status
    // change.
    const SimCardIdentity id = identity();
    return id.renamable && id.status == 3;
}

bool VDLAbstractSCItem::renameConditionB() const
{
    // Differs from renameConditionA() in the status alone, so for one identity at most one of the
    // two holds.
    const SimCardIdentity id = identity();
    return id.renamable && id.status == 2;
}

// The role is gathered in a local and stored only on ER_Success. A failed read therefore leaves
// isSubCard() with the previous role, unlike the group reads, which clear what they held.
int VDLAbstractSCItem::readMasterRole(bool sync, int timeoutMs)
{
    bool subCard = false;
    const quint16 result = SimDeviceCall::read(SimOp::ReadMasterRole, {sync, timeoutMs}, m_internalUuid,
                                               [&subCard](const SimSenderCard &card) {
                                                   subCard = card.identity.subCard;
                                                   return DAPI::ER_Success;
                                               });
    if (result == DAPI::ER_Success) {
        QMutexLocker lock(&m_mutex);
        m_subCard = subCard;
    }
    return result;
}

// False until a first successful readMasterRole() or writeMasterRole(); it does not ask the card.
bool VDLAbstractSCItem::isSubCard() const
{
    QMutexLocker lock(&m_mutex);
    return m_subCard;
}

int VDLAbstractSCItem::writeMasterRole(bool subCard, bool sync, int timeoutMs)
{
    const quint16 result = SimDeviceCall::write(SimOp::WriteMasterRole, {subCard, sync, timeoutMs}, m_internalUuid,
                                                [subCard](SimSenderCard &card) {
                                                    card.identity.subCard = subCard;
                                                    return DAPI::ER_Success;
                                                });
    // The held role follows only after the card has taken the new one, so isSubCard() does not run
    // ahead of it.
    if (result == DAPI::ER_Success) {
        QMutexLocker lock(&m_mutex);
        m_subCard = subCard;
    }
    return result;
}

// Goes by the flags of the items, not by a group id: if this item is the main control and, of the
// others B and C, only B has inInlineGroup set, the result is B. The pointers still belong to the
// manager.
QList<VDLAbstractSCItem *> VDLAbstractSCItem::inlineGroupItemList() const
{
    QList<VDLAbstractSCItem *> members;
    if (!getGroupMainControl())
        return members;
    // This is a copy of the list, so the manager's lock is free again while the items are asked.
    const auto items = m_manager->getAllItemList();
    for (VDLAbstractSCItem *item : items) {
        if (item != this && item->getInInlineGroup())
            members.append(item);
    }
    return members;
}

// Operations on the item's own card ---------------------------------------------------------------

namespace {

using DAPI::ER_InvalidParam;
using DAPI::ER_Success;

// -1 passes as the mark for a channel to leave alone, so -1 to 255 are accepted while -2 and 256
// are refused.
bool isGain(int gain)
{
    return gain >= -1 && gain <= 255;
}

// What an item holds from its last reads, handed out as an operation of its own.
template <typename T, typename F>
T held(SimOp op, QMutex &mutex, F &&take)
{
    // take() runs under the item's mutex and yields a copy, so a later read on another thread
    // cannot change what the caller holds. A result other than ER_Success gives an empty T, which
    // looks the same as nothing read yet.
    T value{};
    const quint16 result = SimDeviceCall::logged(op, {}, [&] {
        QMutexLocker lock(&mutex);
        value = take();
        return ER_Success;
    });
    return result == ER_Success ? value : T{};
}

} // namespace

QString VDLAbstractSCItem::modelName() const
{
    QString model;
    const quint16 result = SimDeviceCall::logged(SimOp::ItemModelName, {}, [&] {
        // Asks the wall directly and not through identity(), so there is no last seen value to
        // fall back on: a card missing from the wall gives an empty name.
        model = SimWall::instance().read([this](const SimWallModel &wall) {
            const SimSenderCard *card = wall.card(m_internalUuid);
            return card ? card->model : QString();
        });
        return ER_Success;
    });
    return result == ER_Success ? model : QString();
}

quint16 VDLAbstractSCItem::setBrightness(int brightness, bool sync, int timeoutMs, bool save)
{
    return SimDeviceCall::write(SimOp::ItemSetBrightness, {brightness, sync, timeoutMs, save}, m_internalUuid,
                                [brightness](SimSenderCard &card) {
                                    // The range is checked inside the function given to
                                    // SimDeviceCall, so a refusal becomes the result of the
                                    // operation. 100 is stored; 101 or -1 returns ER_InvalidParam
                                    // before the card is touched.
                                    if (brightness < 0 || brightness > 100)
                                        return ER_InvalidParam;
                                    card.brightness = brightness;
                                    return ER_Success;
                                });
}

quint16 VDLAbstractSCItem::setContrast(quint8 contrast, bool sync, int timeoutMs, bool save)
{
    return SimDeviceCall::write(SimOp::ItemSetContrast, {contrast, sync, timeoutMs, save}, m_internalUuid,
                                [contrast](SimSenderCard &card) {
                                    // A quint8 cannot be negative, so the upper bound is the only
                                    // one to test: 100 passes, 101 does not.
                                    if (contrast > 100)
                                        return ER_InvalidParam;
                                    card.contrast = contrast;
                                    return ER_Success;
                                });
}

quint16 VDLAbstractSCItem::setColourTemperature(quint8 code, bool sync, int timeoutMs, bool save)
{
    return SimDeviceCall::write(SimOp::ItemSetColourTemperature, {code, sync, timeoutMs, save}, m_internalUuid,
                                [code](SimSenderCard &card) {
                                    // Codes 0 and 5 are refused here, before the card's own setter
                                    // is called.
                                    if (code < 1 || code > 4)
                                        return ER_InvalidParam;
                                    card.setColourTemperature(code);
                                    return ER_Success;
                                });
}

quint16 VDLAbstractSCItem::setRGBGain(int red, int green, int blue, bool sync, int timeoutMs)
{
    return SimDeviceCall::write(SimOp::ItemSetRGBGain, {red, green, blue, sync, timeoutMs}, m_internalUuid,
                                [=](SimSenderCard &card) {
                                    // The three gains are checked before one is stored, so a bad
                                    // value cannot leave the card half changed: red 10, green 300,
                                    // blue 20 changes nothing.
                                    if (!isGain(red) || !isGain(green) || !isGain(blue))
                                        return ER_InvalidParam;
                                    // The pairs hold pointers into the card, so writing through
                                    // gain sets its field. Red 255, green -1, blue 0 sets red and
                                    // blue and keeps the green gain.
                                    for (auto [gain, value] : {std::pair(&card.gainRed, red),
                                                               std::pair(&card.gainGreen, green),
                                                               std::pair(&card.gainBlue, blue)}) {
                                        if (value >= 0)
                                            *gain = value;
                                    }
                                    return ER_Success;
                                });
}

QString VDLAbstractSCItem::deviceName() const
{
    QString name;
    const quint16 result = SimDeviceCall::logged(SimOp::ItemDeviceName, {}, [&] {
        // Taken from identity(), so unlike modelName() it still gives the last seen name once the
        // wall has lost the card.
        name = identity().deviceName;
        return ER_Success;
    });
    return result == ER_Success ? name : QString();
}

quint16 VDLAbstractSCItem::readGroupTable(bool sync, int timeoutMs)
{
    QByteArray table;
    const quint16 result = SimDeviceCall::read(SimOp::ItemReadGroupTable, {sync, timeoutMs}, m_internalUuid,
                                               [&table](const SimSenderCard &card) {
                                                   table = card.groupTable();
                                                   return ER_Success;
                                               });
    // Locked only after the device call has returned, so groupTable() on another thread need not
    // wait for it. A failed read replaces the old table with an empty one.
    QMutexLocker lock(&m_mutex);
    m_groupTable = result == ER_Success ? table : QByteArray();
    return result;
}

QByteArray VDLAbstractSCItem::groupTable() const
{
    return held<QByteArray>(SimOp::ItemGroupTable, m_mutex, [this] { return m_groupTable; });
}

quint16 VDLAbstractSCItem::requestGroupInfo(const QByteArray &request, bool sync, int timeoutMs)
{
    QByteArray info;
    const quint16 result = SimDeviceCall::read(SimOp::ItemRequestGroupInfo, {request, sync, timeoutMs}, m_internalUuid,
                                               [&](const SimSenderCard &card) {
                                                   // The length must match exactly, but only the
                                                   // leading kGroupIdSize bytes choose the group; the
                                                   // bytes after them are not looked at.
                                                   if (request.size() != SimSenderCard::kGroupInfoRequestSize)
                                                       return ER_InvalidParam;
                                                   info = card.groupInfo(request.left(SimSenderCard::kGroupIdSize));
                                                   // Empty info counts as a failure, so ER_Success
                                                   // means that groupInfo() has something to give.
                                                   return info.isEmpty() ? ER_InvalidParam : ER_Success;
                                               });
    QMutexLocker lock(&m_mutex);
    // If group A was read and a request for group B then fails, the info of A is cleared and
    // cannot be taken for that of B.
    m_groupInfo = result == ER_Success ? info : QByteArray();
    return result;
}

QByteArray VDLAbstractSCItem::groupInfo() const
{
    return held<QByteArray>(SimOp::ItemGroupInfo, m_mutex, [this] { return m_groupInfo; });
}

// storeGroup() judges the record, and its refusal becomes ER_InvalidParam. The held table and info
// stay as last read: call readGroupTable() or requestGroupInfo() again to see the new group.
quint16 VDLAbstractSCItem::writeGroup(const QByteArray &record, bool sync, int timeoutMs)
{
    return SimDeviceCall::write(SimOp::ItemWriteGroup, {record, sync, timeoutMs}, m_internalUuid,
                                [&record](SimSenderCard &card) {
                                    return card.storeGroup(record) ? ER_Success : ER_InvalidParam;
                                });
}

// As with writeGroup(), groupTable() goes on giving the old table until the next readGroupTable().
quint16 VDLAbstractSCItem::deleteGroup(const QByteArray &groupId, bool sync, int timeoutMs)
{
    return SimDeviceCall::write(SimOp::ItemDeleteGroup, {groupId, sync, timeoutMs}, m_internalUuid,
                                [&groupId](SimSenderCard &card) {
                                    return card.removeGroup(groupId) ? ER_Success : ER_InvalidParam;
                                });
}

quint16 VDLAbstractSCItem::writeRegister(quint8 address, quint8 value, bool sync, int timeoutMs)
{
    return SimDeviceCall::write(SimOp::ItemWriteRegister, {address, value, sync, timeoutMs}, m_internalUuid,
                                [=](SimSenderCard &card) {
                                    // An address present in groupRegisters is one the card has.
                                    // Without this test operator[] would add a missing address,
                                    // and the card would seem to have that register from then on.
                                    if (!card.groupRegisters.contains(address))
                                        return DAPI::ER_NotSupported;
                                    // Changes the card alone; registerValues() shows the new value
                                    // only after readRegister().
                                    card.groupRegisters[address] = value;
                                    return ER_Success;
                                });
}

quint16 VDLAbstractSCItem::readRegister(quint8 address, bool sync, int timeoutMs)
{
    quint8 value = 0;
    const quint16 result = SimDeviceCall::read(SimOp::ItemReadRegister, {address, sync, timeoutMs}, m_internalUuid,
                                               [&](const SimSenderCard &card) {
                                                   if (!card.groupRegisters.contains(address))
                                                       return DAPI::ER_NotSupported;
                                                   value = card.groupRegisters.value(address);
                                                   return ER_Success;
                                               });
    QMutexLocker lock(&m_mutex);
    // Only this address is touched: with 209 and 210 held, a failed read of 210 removes 210 and
    // leaves 209 in the map.
    if (result == ER_Success)
        m_registerValues.insert(address, value);
    else
        m_registerValues.remove(address);
    return result;
}

QMap<quint8, quint8> VDLAbstractSCItem::registerValues() const
{
    return held<QMap<quint8, quint8>>(SimOp::ItemRegisterValues, m_mutex, [this] { return m_registerValues; });
}

} // namespace SCItem
} // namespace VDL
