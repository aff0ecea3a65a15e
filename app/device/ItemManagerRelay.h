#pragma once

#include "SCItemTypes.h"

#include <QObject>
#include <QUuid>

namespace VDL {
namespace SCItem {
class VDLSCItemManager;
}
} // namespace VDL

// The item manager's signals as the setup guide's pages hear them. The manager emits from its
// detection thread; this relay, on the GUI thread, is linked to it once and goes with it, after its
// detection thread has ended. The pages link to the relay only, so their links are made and dropped
// on their own thread and never while the detection thread delivers through them.
class ItemManagerRelay : public QObject
{
    Q_OBJECT
public:
    // The relay of the manager now alive (made on first use); null without a manager.
    static ItemManagerRelay *instance();

signals:
    void sig_StartDetect();
    void sig_DetectComplit();
    void sig_SenderCardOnline(VDL::SCItem::tagDetectItemInfo info);
    void sig_SenderCardOffline(VDL::SCItem::tagDetectItemInfo info);
    void sig_ConnectItem(QUuid internalUuid);
    void sig_DisConnectItem(QUuid internalUuid);

private:
    explicit ItemManagerRelay(VDL::SCItem::VDLSCItemManager *manager);
};
