#include "VDLAbstractSCItem.h"

#include "SimDeviceCall.h"
#include "VDLSCItemManager.h"

namespace VDL {
namespace SCItem {

VDLAbstractSCItem::VDLAbstractSCItem(VDLSCItemManager *manager, const SimCardIdentity &identity)
    : m_manager(manager), m_internalUuid(identity.internalUuid), m_snapshot(std::make_unique<SimCardIdentity>(identity))
{
}

VDLAbstractSCItem::~VDLAbstractSCItem() = default;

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

QString VDLAbstractSCItem::deviceName() const
{
    return identity().deviceName;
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
    const SimCardIdentity id = identity();
    return id.renamable && id.status == 3;
}

bool VDLAbstractSCItem::renameConditionB() const
{
    const SimCardIdentity id = identity();
    return id.renamable && id.status == 2;
}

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
    if (result == DAPI::ER_Success) {
        QMutexLocker lock(&m_mutex);
        m_subCard = subCard;
    }
    return result;
}

QList<VDLAbstractSCItem *> VDLAbstractSCItem::inlineGroupItemList() const
{
    QList<VDLAbstractSCItem *> members;
    if (!getGroupMainControl())
        return members;
    const auto items = m_manager->getAllItemList();
    for (VDLAbstractSCItem *item : items) {
        if (item != this && item->getInInlineGroup())
            members.append(item);
    }
    return members;
}

} // namespace SCItem
} // namespace VDL
