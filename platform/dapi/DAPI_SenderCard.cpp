// The sender card's own switches, output settings and test patterns.
#include "DAPI.h"

#include "DapiInternal.h"
#include "SimBusState.h"

#include <QtEndian>

namespace DAPI {

using namespace Internal;

namespace {

// A one-byte value of the card in use: read(card) gives it, write(card, value) stores it and answers
// the result (ER_InvalidParam for a value the card does not take).
template <typename Read>
QByteArray readByte(SimOp op, bool sync, int timeoutMs, quint8 KeptAnswers::*slot, Read read)
{
    // readAndKeep fills both the kept slot and this local copy, so the byte returned here and the
    // one the Get function gives later come from the same read.
    quint8 value = 0;
    const EResult result = readAndKeep(op, {sync, timeoutMs}, slot,
                                       [&read](const SimSenderCard &card, quint8 &out) {
                                           // The cast lets one helper serve both kinds of field: a
                                           // bool becomes 0 or 1, a byte passes unchanged.
                                           out = quint8(read(card));
                                           return ER_Success;
                                       },
                                       &value);
    // The length tells failure from a zero value: a switch that is off gives one byte 0, a failed
    // read gives no bytes.
    return result == ER_Success ? QByteArray(1, char(value)) : QByteArray();
}

// Counterpart of readByte. The callable both checks and stores the value, and its result becomes
// the result of the command, so it must check before it stores.
template <typename Write>
EResult writeByte(SimOp op, quint8 value, bool sync, int timeoutMs, Write write)
{
    return writeCurrent(op, {value, sync, timeoutMs}, [&](SimSenderCard &card) { return write(card, value); });
}

// An on/off switch kept in the card's settings.
QByteArray readSwitch(SimOp op, bool sync, int timeoutMs, quint8 KeptAnswers::*slot, bool SimSenderSettings::*state)
{
    // The member pointer is captured by value and names the field in SimSenderSettings;
    // writeSwitch must be given the same one for a write to show up in the next read.
    return readByte(op, sync, timeoutMs, slot, [state](const SimSenderCard &card) { return card.settings.*state; });
}

EResult writeSwitch(SimOp op, quint8 on, bool sync, int timeoutMs, bool SimSenderSettings::*state)
{
    return writeByte(op, on, sync, timeoutMs, [state](SimSenderCard &card, quint8 value) {
        // Any value but 0 turns the switch on, so after writing 5 a read gives 1.
        card.settings.*state = value != 0;
        return ER_Success;
    });
}

// A switch that a bus card keeps with its bus services, so that both ways of reaching the card agree.
template <typename BusKey>
QByteArray readSharedSwitch(SimOp op, bool sync, int timeoutMs, quint8 KeptAnswers::*slot, bool SimSenderSettings::*state)
{
    // The source is chosen at each read from the identity of the card: a bus card gives the state
    // under BusKey, another card its own settings field. The settings field of a bus card is not
    // looked at here.
    return readByte(op, sync, timeoutMs, slot, [state](const SimSenderCard &card) {
        return card.identity.isBus() ? SimBusState::get<BusKey>(card) : card.settings.*state;
    });
}

template <typename BusKey>
EResult writeSharedSwitch(SimOp op, quint8 on, bool sync, int timeoutMs, bool SimSenderSettings::*state)
{
    // The branch must mirror the one in readSharedSwitch. If a bus card were written to its
    // settings field instead, the next read would still give the old state from SimBusState.
    return writeByte(op, on, sync, timeoutMs, [state](SimSenderCard &card, quint8 value) {
        if (card.identity.isBus())
            SimBusState::set<BusKey>(card, value != 0);
        else
            card.settings.*state = value != 0;
        // Both branches accept every byte, so the lambda itself refuses nothing.
        return ER_Success;
    });
}

} // namespace

QByteArray ReadSCScreenBlack(bool sync, int timeoutMs)
{
    // The bus key and the settings field must describe the same switch here and in
    // WriteSCScreenBlack, since which of the two is used depends on the card.
    return readSharedSwitch<SimBusState::BlackScreen>(SimOp::ReadSCScreenBlack, sync, timeoutMs, &KeptAnswers::screenBlack,
                                                      &SimSenderSettings::screenBlack);
}

quint8 GetSCScreenBlack()
{
    // Does not ask the card: the answer is as old as the last successful read, and a write alone
    // goes to the card, not to this slot.
    return keptAnswer(&KeptAnswers::screenBlack);
}

EResult WriteSCScreenBlack(quint8 on, bool sync, int timeoutMs)
{
    return writeSharedSwitch<SimBusState::BlackScreen>(SimOp::WriteSCScreenBlack, on, sync, timeoutMs,
                                                       &SimSenderSettings::screenBlack);
}

QByteArray ReadSCScreenLock(bool sync, int timeoutMs)
{
    // Works as the black-screen read, with the LockScreen key for bus cards and screenLock for the
    // others.
    return readSharedSwitch<SimBusState::LockScreen>(SimOp::ReadSCScreenLock, sync, timeoutMs, &KeptAnswers::screenLock,
                                                     &SimSenderSettings::screenLock);
}

quint8 GetSCScreenLock()
{
    return keptAnswer(&KeptAnswers::screenLock);
}

EResult WriteSCScreenLock(quint8 on, bool sync, int timeoutMs)
{
    return writeSharedSwitch<SimBusState::LockScreen>(SimOp::WriteSCScreenLock, on, sync, timeoutMs,
                                                      &SimSenderSettings::screenLock);
}

QByteArray ReadSCLowDelay(bool sync, int timeoutMs)
{
    // The low-delay state is shared with the bus services as well, so it goes through
    // readSharedSwitch and not readSwitch.
    return readSharedSwitch<SimBusState::LowDelay>(SimOp::ReadSCLowDelay, sync, timeoutMs, &KeptAnswers::lowDelay,
                                                   &SimSenderSettings::lowDelay);
}

quint8 GetSCLowDelay()
{
    return keptAnswer(&KeptAnswers::lowDelay);
}

EResult WriteSCLowDelay(quint8 on, bool sync, int timeoutMs)
{
    return writeSharedSwitch<SimBusState::LowDelay>(SimOp::WriteSCLowDelay, on, sync, timeoutMs,
                                                    &SimSenderSettings::lowDelay);
}

QByteArray ReadSCSpreadSpectrumSwitch(bool sync, int timeoutMs)
{
    // This switch has no bus key: bus cards and other cards alike keep it in their settings.
    return readSwitch(SimOp::ReadSCSpreadSpectrumSwitch, sync, timeoutMs, &KeptAnswers::spreadSpectrum,
                      &SimSenderSettings::spreadSpectrum);
}

quint8 GetSCSpreadSpectrumSwitch()
{
    return keptAnswer(&KeptAnswers::spreadSpectrum);
}

EResult WriteSCSpreadSpectrumSwitch(quint8 on, bool sync, int timeoutMs)
{
    return writeSwitch(SimOp::WriteSCSpreadSpectrumSwitch, on, sync, timeoutMs, &SimSenderSettings::spreadSpectrum);
}

QByteArray ReadSCProtocolType(bool sync, int timeoutMs)
{
    // The protocol type is a byte in the settings, not a bool, hence readByte with its own lambda
    // instead of readSwitch.
    return readByte(SimOp::ReadSCProtocolType, sync, timeoutMs, &KeptAnswers::protocolType,
                    [](const SimSenderCard &card) { return card.settings.protocolType; });
}

quint8 GetSCProtocolType()
{
    return keptAnswer(&KeptAnswers::protocolType);
}

EResult WriteSCProtocolType(quint8 on, bool sync, int timeoutMs)
{
    return writeByte(SimOp::WriteSCProtocolType, on, sync, timeoutMs, [](SimSenderCard &card, quint8 value) {
        // Folded to 0 or 1 before it is stored, so a written 3 is read back as 1.
        card.settings.protocolType = value != 0 ? 1 : 0;
        return ER_Success;
    });
}

QByteArray ReadSC10BitSource(bool sync, int timeoutMs)
{
    // Taken from the card itself and not from its settings; it has a read and a Get operation here
    // but no write.
    return readByte(SimOp::ReadSC10BitSource, sync, timeoutMs, &KeptAnswers::tenBitSource,
                    [](const SimSenderCard &card) { return card.tenBitSource; });
}

quint8 GetSC10BitSource()
{
    return keptAnswer(&KeptAnswers::tenBitSource);
}

QByteArray ReadSCErrorBitRateStatisticalSwitch(bool sync, int timeoutMs)
{
    // Like the 10-bit flag, this state belongs to the card object and is only read here.
    return readByte(SimOp::ReadSCErrorBitRateStatisticalSwitch, sync, timeoutMs, &KeptAnswers::errorStatisticsSwitch,
                    [](const SimSenderCard &card) { return card.errorStatisticsSwitch; });
}

quint8 GetSCErrorBitRateStatisticalSwitch()
{
    return keptAnswer(&KeptAnswers::errorStatisticsSwitch);
}

EResult ReadSCMasterSwitch(bool sync, int timeoutMs)
{
    // Answers the result code instead of a byte array, so the caller fetches the value with
    // GetSCMasterSwitch after a success. It calls readAndKeep without a local copy for that
    // reason.
    return readAndKeep(SimOp::ReadSCMasterSwitch, {sync, timeoutMs}, &KeptAnswers::masterSwitch,
                       [](const SimSenderCard &card, quint8 &value) {
                           value = card.settings.masterSwitch;
                           return ER_Success;
                       });
}

quint8 GetSCMasterSwitch()
{
    return keptAnswer(&KeptAnswers::masterSwitch);
}

EResult WriteSCMasterSwitch(quint8 value, bool sync, int timeoutMs)
{
    return writeByte(SimOp::WriteSCMasterSwitch, value, sync, timeoutMs, [](SimSenderCard &card, quint8 written) {
        // Kept as a number but limited to 0 and 1; a written 255 is stored as 1.
        card.settings.masterSwitch = written != 0 ? 1 : 0;
        return ER_Success;
    });
}

QByteArray ReadSCNT68400Resolution(bool sync, int timeoutMs)
{
    return readByte(SimOp::ReadSCNT68400Resolution, sync, timeoutMs, &KeptAnswers::nt68400Resolution,
                    [](const SimSenderCard &card) { return card.settings.nt68400Resolution; });
}

quint8 GetSCNT68400Resolution()
{
    return keptAnswer(&KeptAnswers::nt68400Resolution);
}

EResult WriteSCNT68400Resolution(quint8 value, bool sync, int timeoutMs)
{
    return writeByte(SimOp::WriteSCNT68400Resolution, value, sync, timeoutMs, [](SimSenderCard &card, quint8 written) {
        // Values above 1 are refused, not folded to 1 as for the switches: writing 2 gives
        // ER_InvalidParam and leaves the stored value as it was.
        if (written > 1)
            return ER_InvalidParam;
        card.settings.nt68400Resolution = written;
        return ER_Success;
    });
}

QByteArray ReadSCZoomMode(bool sync, int timeoutMs)
{
    // The zoom switch and the zoom size are separate settings; writing one does not change the
    // other.
    return readSwitch(SimOp::ReadSCZoomMode, sync, timeoutMs, &KeptAnswers::zoomMode, &SimSenderSettings::zoomMode);
}

quint8 GetSCZoomMode()
{
    return keptAnswer(&KeptAnswers::zoomMode);
}

EResult WriteSCZoomMode(quint8 on, bool sync, int timeoutMs)
{
    return writeSwitch(SimOp::WriteSCZoomMode, on, sync, timeoutMs, &SimSenderSettings::zoomMode);
}

QByteArray ReadSCZoomSize(bool sync, int timeoutMs)
{
    QSize size;
    // Does the work of readByte for a QSize: the size goes to the kept slot and to the local copy,
    // from which the reply bytes are built.
    const EResult result = readAndKeep(SimOp::ReadSCZoomSize, {sync, timeoutMs}, &KeptAnswers::zoomSize,
                                       [](const SimSenderCard &card, QSize &value) {
                                           value = card.settings.zoomSize;
                                           return ER_Success;
                                       },
                                       &size);
    if (result != ER_Success)
        return QByteArray();
    // Four bytes, width first, each number with its low byte first. 1920 x 1080 is 0x0780 and
    // 0x0438, so the reply is 80 07 38 04.
    QByteArray reply(4, '\0');
    qToLittleEndian(quint16(size.width()), reply.data());
    qToLittleEndian(quint16(size.height()), reply.data() + 2);
    return reply;
}

QSize GetSCZoomSize()
{
    // Gives the size as a QSize, while the read function returns the same size packed in bytes.
    return keptAnswer(&KeptAnswers::zoomSize);
}

EResult WriteSCZoomSize(const QSize &size, bool sync, int timeoutMs)
{
    return writeCurrent(SimOp::WriteSCZoomSize, {size, sync, timeoutMs}, [&size](SimSenderCard &card) {
        // Each side has to fit the 16 bits it gets in the reply of ReadSCZoomSize; 65536 would
        // come back as 0 there. A default-constructed QSize is -1 x -1 and is refused, while 0 is
        // accepted.
        if (size.width() < 0 || size.width() > 65535 || size.height() < 0 || size.height() > 65535)
            return ER_InvalidParam;
        card.settings.zoomSize = size;
        return ER_Success;
    });
}

QByteArray ReadSCSelfTestMode(bool sync, int timeoutMs)
{
    // The mode is kept as its plain code; GetSCSelfTestMode turns the kept code back into the
    // enum.
    return readByte(SimOp::ReadSCSelfTestMode, sync, timeoutMs, &KeptAnswers::selfTestMode,
                    [](const SimSenderCard &card) { return card.settings.selfTestMode; });
}

UI::EPictureTestMode GetSCSelfTestMode()
{
    // The cast checks nothing. The codes stored by WriteSCSelfTestMode have already passed
    // isPictureTestMode.
    return UI::EPictureTestMode(keptAnswer(&KeptAnswers::selfTestMode));
}

EResult WriteSCSelfTestMode(UI::EPictureTestMode mode, bool sync, int timeoutMs)
{
    return writeByte(SimOp::WriteSCSelfTestMode, quint8(mode), sync, timeoutMs, [](SimSenderCard &card, quint8 code) {
        // Asks isPictureTestMode rather than comparing with a highest code; an unknown code leaves
        // the running mode unchanged.
        if (!UI::isPictureTestMode(code))
            return ER_InvalidParam;
        card.settings.selfTestMode = code;
        return ER_Success;
    });
}

QByteArray ReadSCSelfTestModeSpeed(bool sync, int timeoutMs)
{
    // The speed is kept apart from the mode, so it can be read and set whichever pattern is
    // selected.
    return readByte(SimOp::ReadSCSelfTestModeSpeed, sync, timeoutMs, &KeptAnswers::selfTestSpeed,
                    [](const SimSenderCard &card) { return card.settings.selfTestSpeed; });
}

UI::EPictureTestModeSpeed GetSCSelfTestModeSpeed()
{
    return UI::EPictureTestModeSpeed(keptAnswer(&KeptAnswers::selfTestSpeed));
}

EResult WriteSCSelfTestModeSpeed(UI::EPictureTestModeSpeed speed, bool sync, int timeoutMs)
{
    return writeByte(SimOp::WriteSCSelfTestModeSpeed, quint8(speed), sync, timeoutMs, [](SimSenderCard &card, quint8 value) {
        // Speeds are checked against the highest enum value only, since the byte cannot be
        // negative; one step above EPictureTestModeSpeed_7 is refused.
        if (value > UI::EPictureTestModeSpeed_7)
            return ER_InvalidParam;
        card.settings.selfTestSpeed = value;
        return ER_Success;
    });
}

EResult WriteDCSelfTestMode(bool on, UI::EDCPictureTestMode mode, const quint16 (&values)[3], bool sync, int timeoutMs)
{
    // The three values are listed one by one, as an array cannot be put into a QVariantList as it
    // is.
    const QVariantList args{on, quint8(mode), values[0], values[1], values[2], sync, timeoutMs};
    return writeCurrent(SimOp::WriteDCSelfTestMode, args, [&](SimSenderCard &card) {
        // Checked before anything is stored, so a refused call changes none of the fields. The
        // check applies even when on is false, so switching the pattern off needs a valid mode
        // too.
        if (quint8(mode) > UI::EDCPictureTestMode_Slash)
            return ER_InvalidParam;
        // The state, the mode and the values are stored together; switching off also replaces the
        // mode and the values with those passed.
        card.settings.dcSelfTestOn = on;
        card.settings.dcSelfTestMode = quint8(mode);
        card.settings.dcSelfTestValues = {values[0], values[1], values[2]};
        return ER_Success;
    });
}

EResult ReadDCSelfTestMode(bool &on, UI::EDCPictureTestMode &mode, quint16 (&values)[3], bool sync, int timeoutMs)
{
    // The settings are copied whole inside the callback, so the state, the mode and the three
    // values come from one read. The call uses readCurrent without a slot: the answer goes to the
    // caller's references and not to a Get function.
    SimSenderSettings read;
    const EResult result = readCurrent(SimOp::ReadDCSelfTestMode, {sync, timeoutMs}, [&read](const SimSenderCard &card) {
        read = card.settings;
        return ER_Success;
    });
    // On failure the function returns before the references are assigned, so the caller's
    // variables keep what they held.
    if (result != ER_Success)
        return result;
    on = read.dcSelfTestOn;
    mode = UI::EDCPictureTestMode(read.dcSelfTestMode);
    // The bound is the array length in the signature and matches the three values stored by
    // WriteDCSelfTestMode.
    for (size_t i = 0; i < 3; ++i)
        values[i] = read.dcSelfTestValues[i];
    return result;
}

} // namespace DAPI
