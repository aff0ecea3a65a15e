// Picture of the video input: contrast, saturation, volume, colour temperature and gains, the
// input source and its signal, and the brightness range of the receiving cards.
#include "DAPI_Picture.h"
#include "DAPI.h"

#include "DapiInternal.h"
#include "VDLPackageInteCtrl.h"

namespace DAPI {

using namespace Internal;

namespace {

constexpr int kMaxPercent = 100;
constexpr int kMaxGain = 255;
constexpr quint8 kUserColourCode = 4;

bool percent(int value)
{
    return value >= 0 && value <= kMaxPercent;
}

// -1 leaves the gain as it is.
bool gainOrKeep(int value)
{
    // The range is -1 to 255; -2 and 256 are refused.
    return value >= -1 && value <= kMaxGain;
}

// Writes a value of the card in use that must be in range: outside it the call is refused without
// reaching the card.
template <typename F>
EResult writeChecked(SimOp op, const QVariantList &args, bool valid, F &&apply)
{
    // valid is worked out by the caller from the arguments alone. What depends on the card, such
    // as hasSaturation, cannot be tested here and is left to apply.
    if (!valid)
        return libraryCall(op, args, [] { return ER_InvalidParam; });
    return writeCurrent(op, args, std::forward<F>(apply));
}

// The colour code as a card of this class puts it in its reply: classes 1 and 3 swap warm and cool.
quint8 replyColourCode(const SimSenderCard &card)
{
    const int cardClass = card.identity.senderCardClass;
    const quint8 code = card.colourTemperature;
    // On classes 1 and 3 a stored 2 is sent as 3 and a stored 3 as 2; 1 and 4 pass unchanged. The
    // swap concerns the reply only, and the card keeps its own code.
    if (cardClass == 1 || cardClass == 3) {
        if (code == 2)
            return 3;
        if (code == 3)
            return 2;
    }
    return code;
}

} // namespace

EResult WriteHDMIImageContrast(int contrast, bool sync, int timeoutMs, bool save)
{
    return writeChecked(SimOp::WriteHDMIImageContrast, {contrast, sync, timeoutMs, save}, percent(contrast),
                        [&](SimSenderCard &card) {
                            card.contrast = contrast;
                            return ER_Success;
                        });
}

EResult ReadHDMIImageContrast(bool sync, int timeoutMs)
{
    return readAndKeep(SimOp::ReadHDMIImageContrast, {sync, timeoutMs}, &KeptAnswers::contrast,
                       [](const SimSenderCard &card, int &contrast) {
                           contrast = card.contrast;
                           // One value leaves in two ways: the reference fills the kept answer for
                           // GetHDMIImageContrast, and the packet carries the same value narrowed
                           // to one byte.
                           postClassicReply(card, VDLPackageInteCtrl_ReadVideoSourceContrast::make(quint8(contrast)));
                           return ER_Success;
                       });
}

int GetHDMIImageContrast()
{
    return keptAnswer(&KeptAnswers::contrast);
}

EResult WriteHDMIImageSaturation(int saturation, bool sync, int timeoutMs, bool save)
{
    return writeChecked(SimOp::WriteHDMIImageSaturation, {saturation, sync, timeoutMs, save}, percent(saturation),
                        [&](SimSenderCard &card) {
                            // The range was checked before the call got here, so a bad value gives
                            // an invalid parameter even on a card without saturation, and a good
                            // one gives not supported.
                            if (!card.hasSaturation)
                                return ER_NotSupported;
                            card.saturation = saturation;
                            return ER_Success;
                        });
}

EResult ReadHDMIImageSaturation(bool sync, int timeoutMs)
{
    return readAndKeep(SimOp::ReadHDMIImageSaturation, {sync, timeoutMs}, &KeptAnswers::saturation,
                       [](const SimSenderCard &card, int &saturation) {
                           // Leaving before the assignment also means no reply packet is posted
                           // for a card without saturation.
                           if (!card.hasSaturation)
                               return ER_NotSupported;
                           saturation = card.saturation;
                           postClassicReply(card, VDLPackageInteCtrl_ReadVideoSourceSaturation::make(quint8(saturation)));
                           return ER_Success;
                       });
}

int GetHDMIImageSaturation()
{
    return keptAnswer(&KeptAnswers::saturation);
}

EResult WriteHDIMIAudioVolume(int volume, UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    // The volume belongs to the output channel; another channel is refused before the card is
    // reached, just like a volume outside 0 to 100.
    return writeChecked(SimOp::WriteHDIMIAudioVolume, {volume, int(channel), sync, timeoutMs},
                        percent(volume) && channel == UI::EHDMIChannel_Output, [&](SimSenderCard &card) {
                            card.volume = volume;
                            return ER_Success;
                        });
}

EResult ReadHDIMIAudioVolume(UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    // Built once because two paths use it: the refusal below and the read itself.
    const QVariantList args{int(channel), sync, timeoutMs};
    // Tested outside readAndKeep, so a wrong channel does not reach the card.
    if (channel != UI::EHDMIChannel_Output)
        return libraryCall(SimOp::ReadHDIMIAudioVolume, args, [] { return ER_InvalidParam; });
    return readAndKeep(SimOp::ReadHDIMIAudioVolume, args, &KeptAnswers::volume, [](const SimSenderCard &card, int &volume) {
        volume = card.volume;
        return ER_Success;
    });
}

int GetHDIMIAudioVolume()
{
    return keptAnswer(&KeptAnswers::volume);
}

EResult WriteHDMIImageColorTtemperature(quint8 code, bool sync, int timeoutMs, bool save)
{
    // Codes run from 1 to 4; 0 and 5 are refused before the card is reached.
    return writeChecked(SimOp::WriteHDMIImageColorTtemperature, {code, sync, timeoutMs, save},
                        code >= 1 && code <= kUserColourCode, [&](SimSenderCard &card) {
                            card.setColourTemperature(code);
                            return ER_Success;
                        });
}

EResult ReadHDMIImageColorTtemperature(bool sync, int timeoutMs)
{
    return readAndKeep(SimOp::ReadHDMIImageColorTtemperature, {sync, timeoutMs}, &KeptAnswers::colourTemperature,
                       [](const SimSenderCard &card, quint8 &code) {
                           code = card.colourTemperature;
                           // The two outputs can differ: a class 1 card storing 2 gives 2 to
                           // GetHDMIImageColorTtemperature but 3 in the reply packet. Passing code
                           // to the packet would lose the swap.
                           postClassicReply(card, VDLPackageInteCtrl_ReadVideoSourceColortemperature::make(replyColourCode(card)));
                           return ER_Success;
                       });
}

quint8 GetHDMIImageColorTtemperature()
{
    return keptAnswer(&KeptAnswers::colourTemperature);
}

EResult WriteHDMIRGBGain(int red, int green, int blue, bool sync, int timeoutMs)
{
    // One bad gain refuses the whole call, so no channel is set while another fails.
    return writeChecked(SimOp::WriteHDMIRGBGain, {red, green, blue, sync, timeoutMs},
                        gainOrKeep(red) && gainOrKeep(green) && gainOrKeep(blue), [&](SimSenderCard &card) {
                            // 0 is a real gain and is written; -1 is the one negative value that
                            // gets here, and it skips its channel. Red 100, green -1, blue 0 sets
                            // red and blue and keeps green.
                            if (red >= 0)
                                card.gainRed = red;
                            if (green >= 0)
                                card.gainGreen = green;
                            if (blue >= 0)
                                card.gainBlue = blue;
                            return ER_Success;
                        });
}

EResult ReadHDMIRGBGain(bool sync, int timeoutMs)
{
    return readAndKeep(SimOp::ReadHDMIRGBGain, {sync, timeoutMs}, &KeptAnswers::rgbGains,
                       [](const SimSenderCard &card, QList<int> &gains) {
                           // gainAnswer, when it holds something, replaces the three gains as the
                           // answer, so a read then does not show what WriteHDMIRGBGain stored.
                           // When it is empty, the gains are answered in the order red, green,
                           // blue.
                           gains = card.gainAnswer.isEmpty() ? QList<int>{card.gainRed, card.gainGreen, card.gainBlue}
                                                             : card.gainAnswer;
                           return ER_Success;
                       });
}

QList<int> GetHDMIRGBGain()
{
    return keptAnswer(&KeptAnswers::rgbGains);
}

EResult WriteHDMIInputSource(UI::EInputSource source, bool sync, int timeoutMs)
{
    // Writes directly, without writeChecked, because which sources are valid depends on the card's
    // own list.
    return writeCurrent(SimOp::WriteHDMIInputSource, {int(source), sync, timeoutMs}, [&](SimSenderCard &card) {
        // qAsConst keeps the loop from detaching the shared Qt list, as the card is not const
        // here.
        for (const UI::tagHdmiSourceInfo &entry : qAsConst(card.sources)) {
            if (entry.source == source) {
                // Stored only when the source is in the card's list, the one SourceList returns.
                // An empty list therefore refuses every source.
                card.inputSource = quint8(source);
                return ER_Success;
            }
        }
        return ER_InvalidParam;
    });
}

EResult ReadHDMIInputSource(bool sync, int timeoutMs)
{
    return readAndKeep(SimOp::ReadHDMIInputSource, {sync, timeoutMs}, &KeptAnswers::inputSource,
                       [](const SimSenderCard &card, quint8 &source) {
                           source = card.inputSource;
                           return ER_Success;
                       });
}

quint8 GetHDMIInputSource()
{
    return keptAnswer(&KeptAnswers::inputSource);
}

EResult ReadHDMIInputSignalInfo(bool sync, int timeoutMs)
{
    return readAndKeep(SimOp::ReadHDMIInputSignalInfo, {sync, timeoutMs}, &KeptAnswers::inputSignal,
                       [](const SimSenderCard &card, QString &text) {
                           text = card.inputSignal;
                           return ER_Success;
                       });
}

QString GetHDMIInputSignalInfo()
{
    return keptAnswer(&KeptAnswers::inputSignal);
}

EResult ReadBrightnessRange(bool sync, int timeoutMs)
{
    return readAndKeep(SimOp::ReadBrightnessRange, {sync, timeoutMs}, &KeptAnswers::brightnessRange,
                       [](const SimSenderCard &card, quint8 &range) {
                           // Without a brightness range the field is not copied, and the answer is
                           // not supported.
                           if (!card.hasBrightnessRange)
                               return ER_NotSupported;
                           range = card.brightnessRange;
                           return ER_Success;
                       });
}

quint8 GetBrightnessRange()
{
    return keptAnswer(&KeptAnswers::brightnessRange);
}

EResult writeBrightnessRange(quint8 range, bool sync, int timeoutMs)
{
    // range is unsigned, so this lets through 0 and 1 only. hasBrightnessRange comes second: 2 is
    // an invalid parameter on every card, while 1 is not supported on a card without the range.
    return writeChecked(SimOp::writeBrightnessRange, {range, sync, timeoutMs}, range <= 1, [&](SimSenderCard &card) {
        if (!card.hasBrightnessRange)
            return ER_NotSupported;
        card.brightnessRange = range;
        return ER_Success;
    });
}

} // namespace DAPI
