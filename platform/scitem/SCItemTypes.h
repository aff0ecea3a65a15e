#pragma once

#include <QMetaType>
#include <QString>
#include <QUuid>

namespace VDL {
namespace SCItem {

// Network record of a sender card; the IP text comes first.
struct tagNetInfo
{
    QString strIP;
    quint16 port = 0;
    QString strMac;
};

// What detection reports of a card that came online or went offline.
typedef struct tagDetectItemInfo
{
    QUuid internalUuid;
    QString hostName;        // "ip:port"
    int senderCardClass = 0;
    int senderCardStatus = 0;
    QString deviceName;
} SDetectItemInfo;

} // namespace SCItem
} // namespace VDL

Q_DECLARE_METATYPE(VDL::SCItem::tagNetInfo)
Q_DECLARE_METATYPE(VDL::SCItem::tagDetectItemInfo)
