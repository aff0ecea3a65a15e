#pragma once

#include "simwall_export.h"

#include <QString>

#include <optional>

// Every operation of the closed libraries that reaches a card of the simulated wall. One line here
// gives an operation its name in the call log and its fault hook; the stand-in call, its part of
// the model and its tests do the rest.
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
    /* connection and calibration */            \
    X(ReadConnection)                           \
    X(WriteCalibrationDataSave)                 \
    X(WriteCalibrationDataErase)                \
    X(WriteCalibrationDataReload)               \
    X(WriteLowGrayCalibrationDataSave)          \
    X(WriteLowGrayCalibrationDataErase)         \
    X(WriteLowGrayCalibrationDataReload)        \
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
    X(SendTimeToTriggerBrightnessCtrlStrategy)

enum class SimOp {
#define SIM_OP_ENUMERATOR(name) name,
    SIM_OPERATIONS(SIM_OP_ENUMERATOR)
#undef SIM_OP_ENUMERATOR
};

SIMWALL_EXPORT QString simOpName(SimOp op);
SIMWALL_EXPORT std::optional<SimOp> simOpFromName(const QString &name);
