// Split screen, picture ratio, audio and outputs of the HDMI chip, and its reset.
#include "DAPI.h"

#include "DapiInternal.h"

namespace DAPI {

using namespace Internal;

namespace {

constexpr int kWindowCount = 4;
constexpr quint8 kHdmi1 = UI::EInputSource_HDMI1;

bool hasChip(const SimSenderCard &card)
{
    return card.hdmiChipType != UI::EHDMIChipType_None;
}

bool knownMode(int mode)
{
    switch (mode) {
    case UI::EMultiScreenMode_Full:
    case UI::EMultiScreenMode_Dual:
    case UI::EMultiScreenMode_Triple:
    case UI::EMultiScreenMode_Quad:
    case UI::EMultiScreenMode_Custom:
        return true;
    default:
        return false;
    }
}

// A read of one value of the card's HDMI settings, kept for its Get operation.
template <typename T>
EResult readSetting(SimOp op, const QVariantList &args, T KeptAnswers::*slot, T SimHdmiSettings::*field)
{
    return readAndKeep(op, args, slot, [field](const SimSenderCard &card, T &value) {
        if (!hasChip(card))
            return ER_NotSupported;
        value = card.hdmi.*field;
        return ER_Success;
    });
}

// A write to the card's HDMI settings; change(SimHdmiSettings &) returns the result.
template <typename F>
EResult writeSetting(SimOp op, const QVariantList &args, F &&change)
{
    return writeCurrent(op, args, [&](SimSenderCard &card) {
        if (!hasChip(card))
            return ER_NotSupported;
        return EResult(change(card.hdmi));
    });
}

} // namespace

EResult ReadHDMIMultiScreenMode(bool sync, int timeoutMs)
{
    return readSetting(SimOp::ReadHDMIMultiScreenMode, {sync, timeoutMs}, &KeptAnswers::multiScreenMode,
                       &SimHdmiSettings::multiScreenMode);
}

UI::EMultiScreenMode GetHDMIMultiScreenMode()
{
    return UI::EMultiScreenMode(keptAnswer(&KeptAnswers::multiScreenMode));
}

EResult WriteHDMIMultiScreenMode(UI::EMultiScreenMode mode, bool sync, int timeoutMs)
{
    return writeSetting(SimOp::WriteHDMIMultiScreenMode, {int(mode), sync, timeoutMs}, [mode](SimHdmiSettings &hdmi) {
        if (!knownMode(mode))
            return ER_InvalidParam;
        hdmi.multiScreenMode = mode;
        return ER_Success;
    });
}

EResult ReadHDMIMultiScreenInputSource(UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    return readSetting(SimOp::ReadHDMIMultiScreenInputSource, {int(channel), sync, timeoutMs},
                       &KeptAnswers::windowSources, &SimHdmiSettings::windowSources);
}

QByteArray GetHDMIMultiScreenInputSource(UI::EHDMIChannel)
{
    return keptAnswer(&KeptAnswers::windowSources);
}

EResult WriteHDMIMultiScreenInputSource(UI::EInputSource source, quint8 window, bool sync, int timeoutMs)
{
    return writeSetting(SimOp::WriteHDMIMultiScreenInputSource, {int(source), window, sync, timeoutMs},
                        [&](SimHdmiSettings &hdmi) {
                            if (source >= UI::kInputSourceCount || window < 1 || window > kWindowCount)
                                return ER_InvalidParam;
                            // A card that answered fewer windows fills the others with HDMI1.
                            if (hdmi.windowSources.size() < window)
                                hdmi.windowSources.append(QByteArray(window - hdmi.windowSources.size(), char(kHdmi1)));
                            hdmi.windowSources[window - 1] = char(source);
                            return ER_Success;
                        });
}

EResult ReadHDMIImageRatio(bool sync, int timeoutMs)
{
    return readSetting(SimOp::ReadHDMIImageRatio, {sync, timeoutMs}, &KeptAnswers::imageRatio, &SimHdmiSettings::imageRatio);
}

UI::EImageRatio GetHDMIImageRatio()
{
    return UI::EImageRatio(keptAnswer(&KeptAnswers::imageRatio));
}

EResult WriteHDMIImageRatio(UI::EImageRatio ratio, bool sync, int timeoutMs)
{
    return writeSetting(SimOp::WriteHDMIImageRatio, {int(ratio), sync, timeoutMs}, [ratio](SimHdmiSettings &hdmi) {
        if (ratio > UI::EImageRatio_16_9)
            return ER_InvalidParam;
        hdmi.imageRatio = ratio;
        return ER_Success;
    });
}

EResult ReadHDIMIAudioSrc(UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    return readSetting(SimOp::ReadHDIMIAudioSrc, {int(channel), sync, timeoutMs}, &KeptAnswers::audioSource,
                       &SimHdmiSettings::audioSource);
}

quint8 GetHDIMIAudioSrc()
{
    return keptAnswer(&KeptAnswers::audioSource);
}

EResult WriteHDIMIAudioSrc(quint8 window, UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    return writeSetting(SimOp::WriteHDIMIAudioSrc, {window, int(channel), sync, timeoutMs}, [window](SimHdmiSettings &hdmi) {
        if (window >= kWindowCount)
            return ER_InvalidParam;
        hdmi.audioSource = window;
        return ER_Success;
    });
}

EResult ReadHDMIOutputSource(UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    return readSetting(SimOp::ReadHDMIOutputSource, {int(channel), sync, timeoutMs}, &KeptAnswers::outputSources,
                       &SimHdmiSettings::outputSources);
}

QByteArray GetHDMIOutputSource()
{
    return keptAnswer(&KeptAnswers::outputSources);
}

EResult WriteHDMIOutputSource(UI::EOutputSource hdmiOut2, UI::EOutputSource hdmiOut1, UI::EOutputSource dpOut,
                              UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    const QVariantList args{int(hdmiOut2), int(hdmiOut1), int(dpOut), int(channel), sync, timeoutMs};
    return writeSetting(SimOp::WriteHDMIOutputSource, args, [&](SimHdmiSettings &hdmi) {
        for (UI::EOutputSource output : {hdmiOut2, hdmiOut1, dpOut}) {
            if (output > UI::EOutputSource_SameScreen)
                return ER_InvalidParam;
        }
        const char outputs[] = {char(hdmiOut2), char(hdmiOut1), char(dpOut)};
        hdmi.outputSources = QByteArray(outputs, int(sizeof outputs));
        return ER_Success;
    });
}

EResult ReadHDIMIWindowShowStatus(UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    return readSetting(SimOp::ReadHDIMIWindowShowStatus, {int(channel), sync, timeoutMs}, &KeptAnswers::windowShowStatus,
                       &SimHdmiSettings::windowShowStatus);
}

quint8 GetHDIMIWindowShowStatus()
{
    return keptAnswer(&KeptAnswers::windowShowStatus);
}

EResult ReadHDMIScreenParaSupportStatus(bool sync, int timeoutMs)
{
    return readAndKeep(SimOp::ReadHDMIScreenParaSupportStatus, {sync, timeoutMs}, &KeptAnswers::screenParaSupport,
                       [](const SimSenderCard &card, QByteArray &status) {
                           if (!hasChip(card))
                               return ER_NotSupported;
                           status = card.screenParaSupport;
                           return ER_Success;
                       });
}

QByteArray GetHDMIScreenParaSupportStatus()
{
    return keptAnswer(&KeptAnswers::screenParaSupport);
}

EResult ResetHDMISetting(bool sync, int timeoutMs)
{
    return writeCurrent(SimOp::ResetHDMISetting, {sync, timeoutMs}, [](SimSenderCard &card) {
        if (!hasChip(card))
            return ER_NotSupported;
        card.hdmi = card.hdmiDescribed;
        return ER_Success;
    });
}

EResult SetHDMIUserMode(quint16 id, bool sync, int timeoutMs)
{
    return writeSetting(SimOp::SetHDMIUserMode, {id, sync, timeoutMs}, [id](SimHdmiSettings &hdmi) {
        hdmi.userModeInUse = id;
        return ER_Success;
    });
}

} // namespace DAPI
