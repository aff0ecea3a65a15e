#pragma once

#include "DAPITypes.h"
#include "SCItemTypes.h"
#include "scitem_export.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QUuid>

#include <memory>

struct SimCardIdentity;

namespace VDL {
namespace SCItem {

class VDLSCItemManager;

// One detected sender card. Items belong to the item manager and live as long as it does, also
// after their card is gone: a card that went away keeps answering with what was last seen of it.
class SCITEM_EXPORT VDLAbstractSCItem
{
public:
    virtual ~VDLAbstractSCItem();
    VDLAbstractSCItem(const VDLAbstractSCItem &) = delete;
    VDLAbstractSCItem &operator=(const VDLAbstractSCItem &) = delete;

    QUuid internalUuid() const { return m_internalUuid; }
    QUuid itemUuid() const;
    QString hostName() const;     // "ip:port"
    tagNetInfo netInfo() const;
    int communType() const;
    int senderCardClass() const;  // 9 and 16 are network-attached cards
    int senderCardStatus() const; // 0 offline, 1 stand-by, 2 Android online, 3 online
    // Pixels one port, and one sub-port, of the card can drive.
    int portLoadCapacity() const;
    int subPortLoadCapacity() const;
    bool isUsing() const;

    DAPI::UI::ESENDBakeupType getSendBakeType() const;
    void setSendBakeupType(DAPI::UI::ESENDBakeupType type);
    bool getInInlineGroup() const;
    void setInInlineGroup(bool inGroup);
    bool getGroupMainControl() const;
    void setGroupMainControl(bool mainControl);

    QString deviceName() const;
    QString deviceTypeText() const;
    bool keepsShownName() const;
    // Either one lets the user rename the card: an online card, or an Android card online.
    bool renameConditionA() const;
    bool renameConditionB() const;

    // Reads whether the card is a sub-card; isSubCard() gives the role last read or written.
    int readMasterRole(bool sync, int timeoutMs);
    bool isSubCard() const;
    int writeMasterRole(bool subCard, bool sync, int timeoutMs);

    // For the main control of an inline group: the other cards of the group; otherwise empty.
    QList<VDLAbstractSCItem *> inlineGroupItemList() const;

private:
    friend class VDLSCItemManager;
    VDLAbstractSCItem(VDLSCItemManager *manager, const SimCardIdentity &identity);

    // The card's identity as the wall has it now, or as it was last seen.
    SimCardIdentity identity() const;
    void setSnapshot(const SimCardIdentity &identity);
    template <typename F>
    void changeIdentity(F &&change);

    VDLSCItemManager *m_manager;
    const QUuid m_internalUuid;
    mutable QMutex m_mutex;
    std::unique_ptr<SimCardIdentity> m_snapshot;
    bool m_subCard = false;
};

} // namespace SCItem
} // namespace VDL
