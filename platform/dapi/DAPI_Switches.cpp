// The correction, gap and HDMI bypass switches of the sender card in use.
#include "DAPI.h"

#include "DapiInternal.h"

namespace DAPI {

using namespace Internal;

namespace {

// A switch read: the state byte, kept for its Get operation; empty on failure.
QByteArray readCardSwitch(SimOp op, bool sync, int timeoutMs, quint8 KeptAnswers::*slot, bool SimSenderCard::*state)
{
    // Same pattern as a settings switch, but the pointer names a bool of SimSenderCard itself and
    // not of its settings. That is why the correction and gap switches need helpers of their own.
    quint8 read = 0;
    const EResult result = readAndKeep(op, {sync, timeoutMs}, slot,
                                       [state](const SimSenderCard &card, quint8 &value) {
                                           value = card.*state ? 1 : 0;
                                           return ER_Success;
                                       },
                                       &read);
    // One byte, 0 or 1, on success. An empty array means failure, so callers must test for empty
    // before they look at the first byte.
    return result == ER_Success ? QByteArray(1, char(read)) : QByteArray();
}

EResult writeCardSwitch(SimOp op, quint8 on, bool sync, int timeoutMs, bool SimSenderCard::*state)
{
    return writeCurrent(op, {on, sync, timeoutMs}, [&](SimSenderCard &card) {
        // Every nonzero byte means on: a written 2 is stored as true and read back as 1.
        card.*state = on != 0;
        return ER_Success;
    });
}

} // namespace

EResult ReadHDMIByPassStatus(bool sync, int timeoutMs)
{
    return readAndKeep(SimOp::ReadHDMIByPassStatus, {sync, timeoutMs}, &KeptAnswers::hdmiByPass,
                       [](const SimSenderCard &card, quint8 &value) {
                           // Without an HDMI chip there is nothing to bypass, so the read fails
                           // instead of giving 0, which would look like a bypass that is off. The
                           // check comes before value is set.
                           if (card.hdmiChipType == UI::EHDMIChipType_None)
                               return ER_NotSupported;
                           value = card.hdmiByPass ? 1 : 0;
                           return ER_Success;
                       });
}

quint8 GetHDMIByPassStatus()
{
    // Since ReadHDMIByPassStatus returns a result code only, this is where the state itself is
    // picked up after a success.
    return keptAnswer(&KeptAnswers::hdmiByPass);
}

QByteArray ReadSCCorrectionSwitch(bool sync, int timeoutMs)
{
    // The slot and the card field have to belong together; a wrong slot would put this state into
    // the answer of another Get function.
    return readCardSwitch(SimOp::ReadSCCorrectionSwitch, sync, timeoutMs, &KeptAnswers::correctionSwitch,
                      &SimSenderCard::correctionSwitch);
}

quint8 GetSCCorrectionSwitch()
{
    return keptAnswer(&KeptAnswers::correctionSwitch);
}

EResult WriteSCCorrectionSwitch(quint8 on, bool sync, int timeoutMs)
{
    // Changes the card's field only; GetSCCorrectionSwitch follows after the next successful read.
    return writeCardSwitch(SimOp::WriteSCCorrectionSwitch, on, sync, timeoutMs, &SimSenderCard::correctionSwitch);
}

QByteArray ReadSCGapSwitch(bool sync, int timeoutMs)
{
    return readCardSwitch(SimOp::ReadSCGapSwitch, sync, timeoutMs, &KeptAnswers::gapSwitch, &SimSenderCard::gapSwitch);
}

quint8 GetSCGapSwitch()
{
    return keptAnswer(&KeptAnswers::gapSwitch);
}

EResult WriteSCGapSwitch(quint8 on, bool sync, int timeoutMs)
{
    // Uses the same field as ReadSCGapSwitch, so the written state is what the next read finds.
    return writeCardSwitch(SimOp::WriteSCGapSwitch, on, sync, timeoutMs, &SimSenderCard::gapSwitch);
}

} // namespace DAPI
