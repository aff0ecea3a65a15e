// Video inputs of the HDMI chip and the picture size the card loads.
#include "DAPI.h"

#include "DapiInternal.h"

namespace DAPI {

using namespace Internal;

namespace {

// A side must be at least 1 and fit an unsigned 16-bit number: 1 and 65535 pass, while 0, -1 and
// 65536 do not. A default QSize has both sides at -1, so an unset size is refused too.
bool validSide(int side)
{
    return side >= 1 && side <= 65535;
}

} // namespace

QList<UI::tagHdmiSourceInfo> SourceList()
{
    return currentFact(QList<UI::tagHdmiSourceInfo>(), [](const SimSenderCard &card) { return card.sources; });
}

EResult ReadHDIMIDisplayArea(UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    return readAndKeep(SimOp::ReadHDIMIDisplayArea, {int(channel), sync, timeoutMs}, &KeptAnswers::displayArea,
                       [](const SimSenderCard &card, QSize &area) {
                           // The chip is checked before the area is assigned, so a card without an
                           // HDMI chip answers not supported and area stays untouched.
                           if (card.hdmiChipType == UI::EHDMIChipType_None)
                               return ER_NotSupported;
                           area = card.hdmi.displayArea;
                           return ER_Success;
                       });
}

QSize GetHDIMIDisplayArea()
{
    return keptAnswer(&KeptAnswers::displayArea);
}

EResult WriteHDIMIDisplayArea(const QSize &size, UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    return writeCurrent(SimOp::WriteHDIMIDisplayArea, {size, int(channel), sync, timeoutMs}, [&](SimSenderCard &card) {
        if (card.hdmiChipType == UI::EHDMIChipType_None)
            return ER_NotSupported;
        // Both sides are checked before the size is stored, so 1920 x 0 changes nothing on the
        // card.
        if (!validSide(size.width()) || !validSide(size.height()))
            return ER_InvalidParam;
        card.hdmi.displayArea = size;
        return ER_Success;
    });
}

} // namespace DAPI
