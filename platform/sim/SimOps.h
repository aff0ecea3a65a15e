#pragma once

#include "simwall_export.h"

#include <QString>

#include <optional>

// Every operation of the closed libraries that reaches a card of the simulated wall. One line here
// gives an operation its name in the call log and its fault hook. The rest of an operation:
// - the state it reads or writes, as a field of SimSenderCard or SimReceivingCard (SimModel.h),
//   with its key in SimWallJson.cpp so that it is described and saved;
// - the call in the stand-in (DAPI_*.cpp), through writeCurrent / readAndKeep (DapiInternal.h),
//   which apply the injected failure, reach the card in use and log the call; a Read operation
//   keeps its answer in a KeptAnswers slot for its Get operation, and a classic card's reply that a
//   page shows is posted with postClassicReply;
// - its tests: the round trip, an injected failure, and the reply or thread where there is one.
#define SIM_OPERATIONS(X)                       \
    /* detection and cards in use */            \
    X(StartDetectServer)                        \
    X(StoptDetectServer)                        \
    X(QuitDetectServer)                         \
    X(DetectCard)                               \
    X(StopCurrentUsingItemDetectServer)         \
    X(StartCurrentUsingItemDetectServer)        \
    X(QuitDetectCoolingTime)                    \
    X(SetUsingItemByInternalUuid)               \
    X(ConnectItemByInternalUuid)                \
    X(DisconnectItemByInternalUuid)             \
    X(SetRemoteIP)                              \
    X(ReadyExit3rd)                             \
    X(ReadyExit)                                \
    X(ReadMasterRole)                           \
    X(WriteMasterRole)                          \
    /* brightness and registers */              \
    X(WriteBrightness)                          \
    X(ReadBrightness)                           \
    X(WriteSCFPGARegister)                      \
    X(ReadSCFPGARegister)                       \
    X(WriteRCFPGARegister)                      \
    X(ReadRCFPGARegister)                       \
    X(ReadRCStatusInfo)                         \
    X(ReadRCMonitorInfo3rd)                     \
    /* HDMI windows */                          \
    X(WriteHDIMIWindowSize)                     \
    X(ReadHDIMIWindowSize)                      \
    X(SaveHDIMIWindowSize)                      \
    X(WriteHDIMIWindowPos)                      \
    X(ReadHDIMIWindowPos)                       \
    X(SaveHDIMIWindowPos)                       \
    X(WriteHDMIByPassStatus)                    \
    /* HDMI timing and EDID */                  \
    X(ReadHDIMIAdvanceScreenPara)               \
    X(WriteHDIMIAdvanceScreenPara)              \
    X(GetEDIDData)                              \
    X(writeHDMIEDID)                            \
    X(writeFacTest_UpdateEDID)                  \
    X(writeEDIDStr)                             \
    /* HDMI chip: display area, split screen, outputs */ \
    X(ReadHDIMIDisplayArea)                     \
    X(WriteHDIMIDisplayArea)                    \
    X(ReadHDMIMultiScreenMode)                  \
    X(WriteHDMIMultiScreenMode)                 \
    X(ReadHDMIMultiScreenInputSource)           \
    X(WriteHDMIMultiScreenInputSource)          \
    X(ReadHDMIImageRatio)                       \
    X(WriteHDMIImageRatio)                      \
    X(ReadHDIMIAudioSrc)                        \
    X(WriteHDIMIAudioSrc)                       \
    X(ReadHDMIOutputSource)                     \
    X(WriteHDMIOutputSource)                    \
    X(ReadHDIMIWindowShowStatus)                \
    X(ReadHDMIScreenParaSupportStatus)          \
    X(ResetHDMISetting)                         \
    X(SetHDMIUserMode)                          \
    /* HDMI chip: stored user modes and custom layouts */ \
    X(ReadHDMIAllUserModeList)                  \
    X(SaveHDMIUserMode)                         \
    X(DelHDMIUserMode)                          \
    X(ReadAllHDMIAdvanceData_PIP)               \
    X(WriteUserModeInfo)                        \
    X(WriteUserModeWindowInfo)                  \
    X(WriteHDIMIWindowShowStatus)               \
    X(WriteHDMIMultiScreenInputSourceList)      \
    /* picture of the video input */            \
    X(WriteHDMIImageContrast)                   \
    X(ReadHDMIImageContrast)                    \
    X(WriteHDMIImageSaturation)                 \
    X(ReadHDMIImageSaturation)                  \
    X(WriteHDIMIAudioVolume)                    \
    X(ReadHDIMIAudioVolume)                     \
    X(WriteHDMIImageColorTtemperature)          \
    X(ReadHDMIImageColorTtemperature)           \
    X(WriteHDMIRGBGain)                         \
    X(ReadHDMIRGBGain)                          \
    X(WriteHDMIInputSource)                     \
    X(ReadHDMIInputSource)                      \
    X(ReadHDMIInputSignalInfo)                  \
    X(ReadBrightnessRange)                      \
    X(writeBrightnessRange)                     \
    /* correction, gap and bypass switches */   \
    X(ReadSCCorrectionSwitch)                   \
    X(WriteSCCorrectionSwitch)                  \
    X(ReadSCGapSwitch)                          \
    X(WriteSCGapSwitch)                         \
    X(ReadHDMIByPassStatus)                     \
    /* connection and calibration */            \
    X(ReadConnection)                           \
    X(WriteConnection)                          \
    X(setMinPortBandwidth)                      \
    X(WriteCalibrationDataSave)                 \
    X(WriteCalibrationDataErase)                \
    X(WriteCalibrationDataReload)               \
    X(WriteLowGrayCalibrationDataSave)          \
    X(WriteLowGrayCalibrationDataErase)         \
    X(WriteLowGrayCalibrationDataReload)        \
    X(WriteGapDataSave)                         \
    X(WriteGapDataReload)                       \
    X(WriteGaryDataAutoErase)                   \
    X(WriteGaryDataSave)                        \
    X(WriteGaryDataErase)                       \
    X(WriteGaryDataReload)                      \
    /* upgrades */                              \
    X(UpgradeFile)                              \
    X(UpgradeTransfer)                          \
    X(CancelUpgrade)                            \
    /* identity */                              \
    X(WriteDeviceName)                          \
    X(ReadDeviceIPInfo)                         \
    X(WriteDeviceIPInfo)                        \
    X(ReadHotspotInfo)                          \
    X(WriteHotspotInfo)                         \
    X(SendTimeToTriggerBrightnessCtrlStrategy) \
    /* brightness strategies */                 \
    X(WriteAutoVideoSourceBrightnessCtrlStrategy) \
    X(ReadAutoVideoSourceBrightnessCtrlStrategy) \
    X(DeleteAutoVideoSourceBrightnessCtrlStrategy) \
    /* gamma */                                 \
    X(WriteSC10BitSource)                       \
    X(WriteSC24BitGammaSwitch)                  \
    X(ReadSC24BitGammaSwitch)                   \
    /* monitoring */                            \
    X(ReadRCMonitorInfo)                        \
    X(WriteSCErrorBitRateStatisticalSwitch)     \
    /* the sender card's own switches and test patterns */ \
    X(ReadSCScreenBlack)                        \
    X(WriteSCScreenBlack)                       \
    X(ReadSCScreenLock)                         \
    X(WriteSCScreenLock)                        \
    X(ReadSCSpreadSpectrumSwitch)               \
    X(WriteSCSpreadSpectrumSwitch)              \
    X(ReadSCLowDelay)                           \
    X(WriteSCLowDelay)                          \
    X(ReadSCProtocolType)                       \
    X(WriteSCProtocolType)                      \
    X(ReadSC10BitSource)                        \
    X(ReadSCErrorBitRateStatisticalSwitch)      \
    X(ReadSCMasterSwitch)                       \
    X(WriteSCMasterSwitch)                      \
    X(ReadSCNT68400Resolution)                  \
    X(WriteSCNT68400Resolution)                 \
    X(ReadSCZoomMode)                           \
    X(WriteSCZoomMode)                          \
    X(ReadSCZoomSize)                           \
    X(WriteSCZoomSize)                          \
    X(ReadSCSelfTestMode)                       \
    X(WriteSCSelfTestMode)                      \
    X(ReadSCSelfTestModeSpeed)                  \
    X(WriteSCSelfTestModeSpeed)                 \
    X(ReadDCSelfTestMode)                       \
    X(WriteDCSelfTestMode)                      \
    /* chip versions */                         \
    X(ReadMCUAppVersion)                        \
    X(ReadMCUBootVersion)                       \
    X(ReadSCFPGAVersion)                        \
    X(ReadAndroidVersion)                       \
    X(ReadHDMIVersion)                          \
    /* receiving-card parameter blocks */       \
    X(ReadModuleParam)                          \
    X(WriteModuleParam)                         \
    X(ReadDriveICParam)                         \
    X(WriteDriveICParam)                        \
    X(ReadDecodingICParam)                      \
    X(WriteDecodingICParam)                     \
    X(WriteSaveRCParam)                         \
    /* sender-card items: each reaches its own card, not the card in use */ \
    X(ItemModelName)                            \
    X(ItemSetBrightness)                        \
    X(ItemSetContrast)                          \
    X(ItemSetColourTemperature)                 \
    X(ItemSetRGBGain)                           \
    X(ItemDeviceName)                           \
    X(ItemReadGroupTable)                       \
    X(ItemGroupTable)                           \
    X(ItemRequestGroupInfo)                     \
    X(ItemGroupInfo)                            \
    X(ItemWriteGroup)                           \
    X(ItemDeleteGroup)                          \
    X(ItemWriteRegister)                        \
    X(ItemReadRegister)                         \
    X(ItemRegisterValues)

enum class SimOp {
#define SIM_OP_ENUMERATOR(name) name,
    SIM_OPERATIONS(SIM_OP_ENUMERATOR)
#undef SIM_OP_ENUMERATOR
};

SIMWALL_EXPORT QString simOpName(SimOp op);
SIMWALL_EXPORT std::optional<SimOp> simOpFromName(const QString &name);
