// Split screen, picture ratio, audio and outputs of the HDMI chip, its reset, and the user modes
// (custom layouts) the card stores.
#include "DAPI.h"

#include "DapiInternal.h"

namespace DAPI {

using namespace Internal;

namespace {

// Windows are numbered 1 to 4 in the calls that place or feed a single window, and as the keys of
// hdmiWindows; the audio window and the bytes of windowSources count from 0.
constexpr int kWindowCount = 4;
constexpr quint8 kHdmi1 = UI::EInputSource_HDMI1;

// Comes first in the card operations below, ahead of the argument checks, so a card without the
// chip answers not supported even when the arguments are wrong as well.
bool hasChip(const SimSenderCard &card)
{
    return card.hdmiChipType != UI::EHDMIChipType_None;
}

// Takes an int so that both the enum of WriteHDMIMultiScreenMode and the raw quint8 of
// WriteUserModeInfo can be checked. Modes are matched one by one rather than by range, so a new
// enumerator is refused until it is listed here.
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
    // slot and field are pointers to members of the same type T, so a kept answer and a setting
    // whose types differ do not compile together. The lambda holds field by value and copies the
    // setting out only when the chip is there.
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
        // The cast gives this return the same type as the one above, which a lambda without a
        // declared return type needs. change gets the card's own settings by reference, so a
        // callback must finish its checks before it assigns anything.
        return EResult(change(card.hdmi));
    });
}

bool validSources(const QByteArray &sources)
{
    if (sources.size() != kWindowCount)
        return false;
    for (char source : sources) {
        // char can be signed: without the cast a byte such as 0xF0 would compare as -16 and pass
        // the test.
        if (quint8(source) >= UI::kInputSourceCount)
            return false;
    }
    return true;
}

// One bit for each window: (1 << 4) - 1 is 15, so 0 to 15 are valid and 16 is the first value
// refused.
constexpr quint8 kAllWindowBits = (1u << kWindowCount) - 1;

// The answer of a Get operation on the stored mode of that id; fallback for an id not stored.
template <typename T, typename F>
T userModeAnswer(quint16 id, T fallback, F &&take)
{
    return kept([&](const KeptAnswers &answers) {
        for (const SimUserMode &mode : answers.userModes.modes) {
            // take may return another type than T, as windows.size() gives an int where the
            // fallback is a quint16. The conversion makes both returns agree.
            if (mode.id == id)
                return T(take(mode));
        }
        return fallback;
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
                            // Worked case: with one stored byte and window 3, two HDMI1 bytes are
                            // added, the size becomes 3, and the byte at index 2 takes the source.
                            // Window 2 stays at HDMI1, and no byte is made for window 4.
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
        // The length is given because a source may be 0, and a QByteArray built from a bare char
        // pointer would stop at that byte.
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
    // Goes to readAndKeep directly: the status lies on the card itself rather than in its HDMI
    // settings, which is where readSetting looks, so the chip check is repeated here.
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
        // Replaces the settings as one block, so the display area, the window sources and the user
        // mode in use go back together. The stored user modes and the window positions in
        // hdmiWindows are kept outside this block and survive a reset.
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

EResult ReadHDMIAllUserModeList(bool sync, int timeoutMs)
{
    return readAndKeep(SimOp::ReadHDMIAllUserModeList, {sync, timeoutMs}, &KeptAnswers::userModes,
                       [](const SimSenderCard &card, UserModeList &list) {
                           if (!hasChip(card))
                               return ER_NotSupported;
                           // The list and the id in use are taken in one read, so the Get
                           // operations below on user modes answer from the same moment.
                           list.modes = card.userModes;
                           list.inUse = card.hdmi.userModeInUse;
                           return ER_Success;
                       });
}

QByteArray GetHDMIAllUserModeList()
{
    const UserModeList list = keptAnswer(&KeptAnswers::userModes);
    // Layout: the number of modes in one byte, the id in use in two, then one record after
    // another. With no stored mode the answer is just these 3 bytes. A mode with two windows and a
    // 5-byte name adds 3 + 24 + 1 + 5 = 33 bytes, 36 in all.
    QByteArray bytes(1, char(list.modes.size()));
    // Low byte first: 0x1234 is written as 0x34, 0x12, whatever the byte order of the machine.
    const auto appendU16 = [&bytes](quint16 value) {
        bytes.append(char(value & 0xff));
        bytes.append(char(value >> 8));
    };
    appendU16(list.inUse);
    for (const SimUserMode &mode : list.modes) {
        bytes.append(char(mode.id));
        bytes.append(char(mode.audio));
        bytes.append(char(mode.windows.size()));
        for (const QVector<quint16> &window : mode.windows) {
            // Each window takes six values, 12 bytes. value(i) gives 0 past the end of a short
            // vector, so the record keeps its length.
            for (int i = 0; i < 6; ++i)
                appendU16(window.value(i));
        }
        // The length goes into a single byte, so the name is cut to 255 bytes first; otherwise
        // length and text would disagree.
        const QByteArray name = mode.name.left(255);
        bytes.append(char(name.size()));
        bytes.append(name);
    }
    return bytes;
}

quint8 GetAllUserModeListCount()
{
    return quint8(keptAnswer(&KeptAnswers::userModes).modes.size());
}

quint8 GetUserModeID(int index)
{
    const QVector<SimUserMode> modes = keptAnswer(&KeptAnswers::userModes).modes;
    // index counts from 0 in list order. 0 is also the answer for an index outside the list,
    // including any index into an empty one.
    return index >= 0 && index < modes.size() ? modes.at(index).id : 0;
}

QByteArray GetUserModeUserName(quint16 id)
{
    return userModeAnswer(id, QByteArray(), [](const SimUserMode &mode) { return mode.name; });
}

quint16 GetUserModeInuseID()
{
    return keptAnswer(&KeptAnswers::userModes).inUse;
}

quint16 GetUserModemScreenCount(quint16 id)
{
    return userModeAnswer(id, quint16(0), [](const SimUserMode &mode) { return mode.windows.size(); });
}

QList<quint16> GetUserModemScreenInfo(quint16 id, int index)
{
    return userModeAnswer(id, QList<quint16>(), [index](const SimUserMode &mode) {
        // An index outside the windows and an unknown id both give an empty list, so a caller
        // cannot tell the two apart.
        return index >= 0 && index < mode.windows.size() ? mode.windows.at(index).toList() : QList<quint16>();
    });
}

quint8 GetUserModevolume(quint16 id)
{
    return userModeAnswer(id, quint8(0), [](const SimUserMode &mode) { return mode.audio; });
}

EResult SaveHDMIUserMode(const QByteArray &record, bool sync, int timeoutMs)
{
    return writeCurrent(SimOp::SaveHDMIUserMode, {record, sync, timeoutMs}, [&](SimSenderCard &card) {
        if (!hasChip(card))
            return ER_NotSupported;
        return card.storeUserMode(record) ? ER_Success : ER_InvalidParam;
    });
}

EResult DelHDMIUserMode(quint16 id, bool sync, int timeoutMs)
{
    return writeCurrent(SimOp::DelHDMIUserMode, {id, sync, timeoutMs}, [&](SimSenderCard &card) {
        if (!hasChip(card))
            return ER_NotSupported;
        return card.removeUserMode(id) ? ER_Success : ER_InvalidParam;
    });
}

EResult ReadAllHDMIAdvanceData_PIP(UI::EHDMIChannel channel, quint8 window, bool sync, int timeoutMs)
{
    // Filled by the lambda and copied to the kept answers afterwards, because one read fills two
    // slots and readAndKeep takes one.
    SimHdmiWindow placed;
    const EResult result = readCurrent(SimOp::ReadAllHDMIAdvanceData_PIP, {int(channel), window, sync, timeoutMs},
                                       [&](const SimSenderCard &card) {
                                           if (!hasChip(card))
                                               return ER_NotSupported;
                                           if (window < 1 || window > kWindowCount)
                                               return ER_InvalidParam;
                                           placed = card.hdmiWindows.value(window);
                                           return ER_Success;
                                       });
    // A failed read leaves the position and size of the last good one in place.
    if (result == ER_Success) {
        kept([&](KeptAnswers &answers) {
            answers.windowPos = placed.pos;
            // A default QSize is -1 x -1; callers get 0 x 0 instead for a window without a valid
            // size.
            answers.windowSize = placed.size.isValid() ? placed.size : QSize(0, 0);
        });
    }
    return result;
}

EResult WriteUserModeInfo(quint8 mode, const QByteArray &sources, quint8 showBits, quint8 audio, const QPoint &pos,
                          const QSize &size, UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    const QVariantList args{mode, sources, showBits, audio, pos, size, int(channel), sync, timeoutMs};
    return writeCurrent(SimOp::WriteUserModeInfo, args, [&](SimSenderCard &card) {
        if (!hasChip(card))
            return ER_NotSupported;
        if (!knownMode(mode) || !validSources(sources) || showBits > kAllWindowBits || audio >= kWindowCount)
            return ER_InvalidParam;
        card.hdmi.multiScreenMode = mode;
        card.hdmi.windowSources = sources;
        card.hdmi.windowShowStatus = showBits;
        card.hdmi.audioSource = audio;
        // Position and size belong to window 1 only. An empty size, with a side of 0 or less,
        // means the place of window 1 is left alone, pos included.
        if (!size.isEmpty()) {
            card.hdmiWindows[1].pos = pos;
            card.hdmiWindows[1].size = size;
        }
        return ER_Success;
    });
}

EResult WriteUserModeWindowInfo(const QList<QRect> &windows, UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    QVariantList rects;
    for (const QRect &rect : windows)
        rects.append(rect);
    return writeCurrent(SimOp::WriteUserModeWindowInfo, {rects, int(channel), sync, timeoutMs}, [&](SimSenderCard &card) {
        if (!hasChip(card))
            return ER_NotSupported;
        if (windows.size() != kWindowCount)
            return ER_InvalidParam;
        for (int i = 0; i < kWindowCount; ++i) {
            const QRect &rect = windows.at(i);
            // An empty rectangle keeps the place of its window, so a caller can move window 3
            // alone by passing empty ones for the other three.
            if (rect.isEmpty())
                continue;
            // List position 0 is window 1. QRect(10, 20, 300, 200) at list position 2 stores the
            // point (10, 20) and the size 300 x 200 for window 3.
            card.hdmiWindows[i + 1].pos = rect.topLeft();
            card.hdmiWindows[i + 1].size = rect.size();
        }
        return ER_Success;
    });
}

EResult WriteHDIMIWindowShowStatus(quint8 showBits, UI::EHDMIChannel channel, bool sync, int timeoutMs)
{
    return writeSetting(SimOp::WriteHDIMIWindowShowStatus, {showBits, int(channel), sync, timeoutMs},
                        [showBits](SimHdmiSettings &hdmi) {
                            if (showBits > kAllWindowBits)
                                return ER_InvalidParam;
                            hdmi.windowShowStatus = showBits;
                            return ER_Success;
                        });
}

EResult WriteHDMIMultiScreenInputSourceList(const QByteArray &sources, bool sync, int timeoutMs)
{
    return writeSetting(SimOp::WriteHDMIMultiScreenInputSourceList, {sources, sync, timeoutMs},
                        [&sources](SimHdmiSettings &hdmi) {
                            if (!validSources(sources))
                                return ER_InvalidParam;
                            hdmi.windowSources = sources;
                            return ER_Success;
                        });
}

} // namespace DAPI
