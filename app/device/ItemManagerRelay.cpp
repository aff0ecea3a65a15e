#include "ItemManagerRelay.h"

#include "VDLSCItemManager.h"

using VDL::SCItem::VDLSCItemManager;

ItemManagerRelay *ItemManagerRelay::instance()
{
    VDLSCItemManager *manager = VDLSCItemManager::getInstance(nullptr);
    if (!manager)
        return nullptr;
    // A child of the manager: a manager made anew gets a relay of its own.
    auto *relay = manager->findChild<ItemManagerRelay *>(QString(), Qt::FindDirectChildrenOnly);
    return relay ? relay : new ItemManagerRelay(manager);
}

ItemManagerRelay::ItemManagerRelay(VDLSCItemManager *manager)
    : QObject(manager)
{
    // Queued: the detection thread only posts, and the pages hear of it on the GUI thread.
    const Qt::ConnectionType queued = Qt::QueuedConnection;
    connect(manager, &VDLSCItemManager::sig_StartDetect, this, &ItemManagerRelay::sig_StartDetect, queued);
    connect(manager, &VDLSCItemManager::sig_DetectComplit, this, &ItemManagerRelay::sig_DetectComplit, queued);
    connect(manager, &VDLSCItemManager::sig_SenderCardOnline, this, &ItemManagerRelay::sig_SenderCardOnline, queued);
    connect(manager, &VDLSCItemManager::sig_SenderCardOffline, this, &ItemManagerRelay::sig_SenderCardOffline, queued);
    connect(manager, &VDLSCItemManager::sig_ConnectItem, this, &ItemManagerRelay::sig_ConnectItem, queued);
    connect(manager, &VDLSCItemManager::sig_DisConnectItem, this, &ItemManagerRelay::sig_DisConnectItem, queued);
}
