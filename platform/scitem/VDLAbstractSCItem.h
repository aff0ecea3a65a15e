#pragma once

#include "DAPITypes.h"
#include "SCItemTypes.h"
#include "scitem_export.h"

#include <QByteArray>
#include <QList>
#include <QMap>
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

    // Operations on this item's own card (never the card in use), in the order of the library's
    // table. Results are DAPI::EResult codes; a card that does not answer makes them return
    // ER_Timeout at once. The group table, group info and register values are what the last read
    // of this item fetched: a failed read leaves them empty, never holding another group's info.
    virtual QString modelName() const;
    // Brightness 0 to 100, contrast 0 to 100, colour temperature 1 normal, 2 warm, 3 cool, 4 user;
    // save also keeps the value in the card's flash.
    virtual quint16 setBrightness(int brightness, bool sync, int timeoutMs, bool save);
    virtual quint16 setContrast(quint8 contrast, bool sync, int timeoutMs, bool save);
    virtual quint16 setColourTemperature(quint8 code, bool sync, int timeoutMs, bool save);
    // Gains 0 to 255; -1 leaves that channel as it is.
    virtual quint16 setRGBGain(int red, int green, int blue, bool sync, int timeoutMs);
    virtual QString deviceName() const;
    // Device groups: the table is the count byte, then the 17-byte group ids; an info request is a
    // group id, 0x00, 0x0A; the info is the inline flag, 0, the member count, 0, 0 and the 17-byte
    // member entries; a group record is the id, the inline flag, the count, 0, the count and the
    // member entries.
    virtual quint16 readGroupTable(bool sync, int timeoutMs);
    virtual QByteArray groupTable() const;
    virtual quint16 requestGroupInfo(const QByteArray &request, bool sync, int timeoutMs);
    virtual QByteArray groupInfo() const;
    virtual quint16 writeGroup(const QByteArray &record, bool sync, int timeoutMs);
    virtual quint16 deleteGroup(const QByteArray &groupId, bool sync, int timeoutMs);
    // One-byte registers (209 to 211 mark the master of an inline group, on the cards that have
    // them); a read collects the value into registerValues, a failed read drops the address.
    virtual quint16 writeRegister(quint8 address, quint8 value, bool sync, int timeoutMs);
    virtual quint16 readRegister(quint8 address, bool sync, int timeoutMs);
    virtual QMap<quint8, quint8> registerValues() const;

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
    QByteArray m_groupTable;
    QByteArray m_groupInfo;
    QMap<quint8, quint8> m_registerValues;
};

} // namespace SCItem
} // namespace VDL
