// The minimum port bandwidth of the sender cards in use.
#include "DAPI.h"

#include "DapiInternal.h"
#include "VDLAbstractSCItem.h"

namespace DAPI {

using namespace Internal;

EResult setMinPortBandwidth(quint16 width, bool allSenders)
{
    QList<QUuid> targets;
    if (allSenders) {
        for (const VDL::SCItem::VDLAbstractSCItem *item : items()->getUsingItemList())
            targets.append(item->internalUuid());
    } else {
        targets.append(currentCard());
    }
    return libraryCall(SimOp::setMinPortBandwidth, {width, allSenders}, [&] {
        return SimWall::instance().write([&](SimWallModel &model) {
            // Every card is written; the first card that could not be reached gives the result.
            quint16 result = targets.isEmpty() ? quint16(ER_NoDevice) : quint16(ER_Success);
            for (const QUuid &uuid : qAsConst(targets)) {
                const quint16 written = SimDeviceCall::onCard(model, uuid, [width](SimSenderCard &card) {
                    card.minPortBandwidth = width;
                    return ER_Success;
                });
                if (result == ER_Success)
                    result = written;
            }
            return result;
        });
    });
}

} // namespace DAPI
