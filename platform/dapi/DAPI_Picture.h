#pragma once

#include "DAPITypes.h"
#include "dapi_export.h"

#include <QList>
#include <QString>

// The device-control calls of the video input's picture; the rest are in DAPI.h, whose conventions
// they share: they address the card in use, a Read operation keeps its answer for the Get operation
// of the same name, and a failed read keeps the previous answer.
namespace DAPI {

// Picture of the video input (DAPI_Picture.cpp). Contrast, saturation and volume run 0 to 100, the
// red, green and blue gains 0 to 255 (-1 leaves a gain as it is); colour-temperature codes are 1
// normal, 2 warm, 3 cool, 4 user gains. A classic card also posts the contrast (0xC216), saturation
// (0xC258) and colour-temperature (0xC21A) replies of its reads; the reply's colour code of a class-1
// or class-3 card gives warm and cool the other way round (3 warm, 2 cool). Saturation is answered
// only by cards that have it (ER_NotSupported otherwise). The volume has one channel, 0.
DAPI_EXPORT EResult WriteHDMIImageContrast(int contrast, bool sync, int timeoutMs, bool save);
DAPI_EXPORT EResult ReadHDMIImageContrast(bool sync, int timeoutMs);
DAPI_EXPORT int GetHDMIImageContrast();
DAPI_EXPORT EResult WriteHDMIImageSaturation(int saturation, bool sync, int timeoutMs, bool save);
DAPI_EXPORT EResult ReadHDMIImageSaturation(bool sync, int timeoutMs);
DAPI_EXPORT int GetHDMIImageSaturation();
DAPI_EXPORT EResult WriteHDIMIAudioVolume(int volume, UI::EHDMIChannel channel, bool sync, int timeoutMs);
DAPI_EXPORT EResult ReadHDIMIAudioVolume(UI::EHDMIChannel channel, bool sync, int timeoutMs);
DAPI_EXPORT int GetHDIMIAudioVolume();
DAPI_EXPORT EResult WriteHDMIImageColorTtemperature(quint8 code, bool sync, int timeoutMs, bool save);
DAPI_EXPORT EResult ReadHDMIImageColorTtemperature(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetHDMIImageColorTtemperature();
DAPI_EXPORT EResult WriteHDMIRGBGain(int red, int green, int blue, bool sync, int timeoutMs);
DAPI_EXPORT EResult ReadHDMIRGBGain(bool sync, int timeoutMs);
// Red, green and blue as the card answered them (a card may answer another number of values).
DAPI_EXPORT QList<int> GetHDMIRGBGain();
// The input source in use, a code of the card's source list (SourceList); a code the list lacks is
// refused with ER_InvalidParam.
DAPI_EXPORT EResult WriteHDMIInputSource(UI::EInputSource source, bool sync, int timeoutMs);
DAPI_EXPORT EResult ReadHDMIInputSource(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetHDMIInputSource();
// The card's text on the signal it receives (e.g. "1920x1080@60Hz"), empty without one.
DAPI_EXPORT EResult ReadHDMIInputSignalInfo(bool sync, int timeoutMs);
DAPI_EXPORT QString GetHDMIInputSignalInfo();
// Brightness range of the receiving cards: 0 restricted (a minimum brightness is kept), 1 complete.
// Cards without the setting answer ER_NotSupported.
DAPI_EXPORT EResult ReadBrightnessRange(bool sync, int timeoutMs);
DAPI_EXPORT quint8 GetBrightnessRange();
DAPI_EXPORT EResult writeBrightnessRange(quint8 range, bool sync, int timeoutMs);

} // namespace DAPI
