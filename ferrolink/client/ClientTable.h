/*
 * Keeps one list of remote operations as macros, from which the client facade and the control
 * adapter can both be generated, so that names, types and failure values are written once. A user
 * passes the name of its own nine-parameter macro as OP; the list then expands to one OP call per
 * row, and the text OP yields becomes the code of that layer. The helpers at the end turn a row's
 * Arguments into facade parameters, adapter parameters or bare names. A call thus goes from the
 * adapter's types to the facade's and on to the proxy method, and its result returns through
 * Result to Out.
 */
#pragma once

#include <IAudioService.h>
#include <IBacklightService.h>
#include <IBaseControlSystem.h>
#include <IBlackScreenService.h>
#include <IBypassService.h>
#include <IChannelAliasService.h>
#include <IChannelService.h>
#include <IColortempService.h>
#include <IConnectionService.h>
#include <IConstrastService.h>
#include <IControlSystemBusiness.h>
#include <IDisplayAreaService.h>
#include <IEndPointService.h>
#include <IGammaService.h>
#include <ILockScreenService.h>
#include <ILowDelayService.h>
#include <IMaintainConditionConfig.h>
#include <IMaintainTimeConfig.h>
#include <IMaintaince.h>
#include <IModuleInfo.h>
#include <INetService.h>
#include <IOverclockingService.h>
#include <IPipService.h>
#include <IPowerService.h>
#include <IRatioService.h>
#include <IResolutionService.h>
#include <ISaturationService.h>
#include <IScenarioService.h>
#include <ISystemService.h>
#include <ITestModeService.h>
#include <IUpgradeManager.h>
#include <IVolumeService.h>
#include <IWindowService.h>

#include <boost/preprocessor/arithmetic/dec.hpp>
#include <boost/preprocessor/arithmetic/mul.hpp>
#include <boost/preprocessor/seq/for_each_i.hpp>
#include <boost/preprocessor/tuple/elem.hpp>
#include <boost/preprocessor/tuple/size.hpp>

// The bus operations of the client facade and the control adapter, one row each, in the order of the
// facade's interface:
//     OP(Shape, Out, Result, name, Service, method, Check, Failure, Arguments)
// Shape: how the adapter operation takes its out reference (ControlAdapter.h): OutFirst, OutLast
//        (after the arguments), OutFlag (first, then a bool& nobody reads), OutPending (first, holding
//        -1 from the start of the call until the result comes), NoOut, or Held (no bus call: the
//        operation only says whether the adapter holds a client facade).
// Out: the adapter's out type; Result: what the facade returns (the proxy's result converted to it).
// Service, method: the proxy and the proxy method the facade calls.
// Check: All (the service's isAllAlive first), None, or Guarded (All, and whatever the proxy call
//        raises is told on standard output as "<name> ERROR" before it fails the call).
// Failure: what the facade returns without calling when there is no endpoint or a check is false.
// Arguments: (void) or ((Type, name))... ; (AdapterType, name, FacadeType) where the two layers differ.
#define FERROLINK_CLIENT_OPERATIONS_BEFORE_TRANSFER(OP)                                                                               \
    OP(OutFirst, std::vector<std::string>, std::vector<std::string>, getColorTempList, IColortempService, getColortempList, All, {}, (void)) \
    OP(OutFirst, std::string, std::string, getCurrentTemp, IColortempService, getCurColortemp, All, {}, (void)) \
    OP(OutFirst, bool, bool, setColorTemp, IColortempService, setCurColortemp, All, false, ((std::string, colortemp))) \
    OP(OutFirst, bool, bool, setRgbGain, IColortempService, setRgbGain, All, false, ((EnumRgbType, type))((float, value))) \
    OP(OutLast, float, float, getRgbGain, IColortempService, getRgbGain, All, -1.0f, ((EnumRgbType, type))) \
    OP(OutFirst, float, float, getCurrentContrast, IConstrastService, getConstrast, All, 0.0f, (void)) \
    OP(OutFirst, bool, bool, setContrast, IConstrastService, setConstrast, All, false, ((float, ratio))) \
    OP(OutFirst, float, float, getBacklight, IBacklightService, getBacklight, All, 0.0f, (void)) \
    OP(OutFirst, bool, bool, setBacklight, IBacklightService, setBacklight, All, false, ((float, backlight))) \
    OP(OutFirst, float, float, getSaturation, ISaturationService, getSaturation, All, 0.0f, (void)) \
    OP(OutFirst, bool, bool, setSaturation, ISaturationService, setSaturation, All, false, ((float, saturation))) \
    OP(OutFirst, bool, bool, isFullRange, IBacklightService, isFullRange, All, false, (void)) \
    OP(OutFirst, bool, bool, setFullRange, IBacklightService, setFullRange, All, false, ((bool, fullRange))) \
    OP(OutFirst, std::vector<std::string>, std::vector<std::string>, getScreenModeOptionList, IScenarioService, getScenarioList, All, {}, (void)) \
    OP(OutFirst, std::string, std::string, getCurrentSceneMode, IScenarioService, getCurScenario, All, {}, (void)) \
    OP(OutFirst, bool, bool, setSceneMode, IScenarioService, setCurScenario, All, false, ((std::string, scenario))) \
    OP(OutFirst, std::vector<std::string>, std::vector<std::string>, getRatioOptionList, IRatioService, getRatioList, All, {}, (void)) \
    OP(OutFirst, std::string, std::string, getCurrentRatio, IRatioService, getCurRatio, All, {}, (void)) \
    OP(OutFirst, bool, bool, setRatio, IRatioService, setCurRatio, All, false, ((std::string, ratio))) \
    OP(OutFirst, std::vector<LevelConfigEntity>, std::vector<LevelConfigEntity>, getMaintainOptions, IMaintaince,      \
       getMaintainOptions, All, {}, (void))                                                                           \
    OP(OutFirst, LevelConfigEntity, LevelConfigEntity, getCurrentMaintainOption, IMaintaince,                         \
       getCurrentMaintainOption, All, LevelConfigEntity(), (void))                                                    \
    OP(OutFirst, bool, bool, setCurrentMaintainOption, IMaintaince, setCurrentMaintainOption, All, false,             \
       ((unsigned short, levelId)))                                                                                   \
    OP(OutFirst, unsigned short, EnumMaintainStatus, getCurrentMaintainStatus, IMaintaince, getCurrentMaintainStatus, \
       All, EnumMaintainStatus(0), (void))                                                                            \
    OP(OutFirst, bool, bool, setCurrentMaintainStatus, IMaintaince, setCurrentMaintainStatus, All, false,             \
       ((EnumMaintainStatus, status)))                                                                                \
    OP(OutFirst, std::vector<PipModeEntity>, std::vector<PipModeEntity>, allPipOptions, IPipService, allPipOptions,   \
       All, {}, (void))                                                                                               \
    OP(OutFirst, bool, bool, insertPipInfo, IPipService, insertPipInfo, All, false, ((PipModeEntity, pipModeInfo)))   \
    OP(OutFirst, bool, bool, deletePip, IPipService, deletePip, All, false, ((int, pipId)))                           \
    OP(OutFirst, bool, bool, insertWindow, IPipService, insertWindow, All, false,                                     \
       ((int, pipId))((WindowInfoEntity, windowInfo)))                                                                \
    OP(OutFirst, bool, bool, deleteWindow, IPipService, deleteWindow, All, false, ((int, pipId))((int, windowId)))    \
    OP(OutFirst, bool, bool, setPipAudioSource, IPipService, setPipAudioSource, All, false,                           \
       ((int, pipId))((int, channelId)))                                                                              \
    OP(OutLast, int, int, getPipAudioSource, IPipService, getPipAudioSource, All, 0, ((int, pipId)))                  \
    OP(OutFirst, std::vector<WindowInfoEntity>, std::vector<WindowInfoEntity>, allWindowList, IPipService,            \
       allWindowList, All, {}, ((int, pipId)))                                                                        \
    OP(OutFirst, bool, bool, setPipName, IPipService, setPipName, All, false, ((int, pipId))((std::string, name)))    \
    OP(OutFirst, std::string, std::string, getPipName, IPipService, getPipName, All, {}, ((int, pipId)))              \
    OP(OutFirst, bool, bool, setPipDeleteEnable, IPipService, setPipDeleteEnable, All, false,                         \
       ((int, pipId))((bool, enable)))                                                                                \
    OP(OutFirst, bool, bool, isPipDeleteEnable, IPipService, isPipDeleteEnable, All, false, ((int, pipId)))           \
    OP(OutFirst, bool, bool, setPipEditEnable, IPipService, setPipEditEnable, All, false,                             \
       ((int, pipId))((bool, enable)))                                                                                \
    OP(OutFirst, bool, bool, isPipEditEnable, IPipService, isPipEditEnable, All, false, ((int, pipId)))               \
    OP(OutFirst, std::vector<WindowInfoEntity>, std::vector<WindowInfoEntity>, getPipWindowList, IPipService,         \
       getPipWindowList, All, {}, ((int, pipId)))                                                                     \
    OP(OutFirst, WindowInfoEntity, WindowInfoEntity, getPipWindow, IPipService, getPipWindow, All, WindowInfoEntity(), \
       ((int, pipId))((int, windowId)))                                                                               \
    OP(OutFirst, bool, bool, setCurPip, IPipService, setCurPip, All, false, ((int, pipId)))                           \
    OP(OutFirst, PipModeEntity, PipModeEntity, getPipInfo, IPipService, getPipInfo, All, PipModeEntity(),             \
       ((int, pipId)))                                                                                                \
    OP(OutFirst, int, int, getCurPip, IPipService, getCurPip, All, 0, (void))                                         \
    OP(OutFirst, bool, bool, setSource, IAudioService, setSource, All, false, ((int, channelId))) \
    OP(OutPending, int, int, getSource, IAudioService, getSource, All, 0, (void)) \
    OP(OutFirst, bool, bool, updateVolume, IVolumeService, updateVolume, All, false, ((float, volume))) \
    OP(OutFirst, float, float, getCurrentVolume, IVolumeService, getCurrentVolume, All, 0.0f, (void)) \
    OP(OutFirst, bool, bool, setSendPointRegister, IBaseControlSystem, setSendPointRegister, All, false,              \
       ((int, startAddress))((ByteBufferEntity, buffer)))                                                             \
    OP(OutLast, ByteBufferEntity, ByteBufferEntity, getSendPointRegister, IBaseControlSystem, getSendPointRegister,   \
       All, ByteBufferEntity(), ((int, startAddress))((int, length)))                                                 \
    OP(OutFirst, bool, bool, write2SendPointRegisterBit, IBaseControlSystem, write2SendPointRegisterBit, All, false,  \
       ((int, startAddress))((int, bitPos))((unsigned char, data, int)))                                              \
    OP(OutLast, int, int, getSendPointRegisterBit, IBaseControlSystem, getSendPointRegisterBit, All, 0,               \
       ((int, startAddress))((int, bitPos)))                                                                          \
    OP(OutFirst, bool, bool, sendBuffer2SendPoint, IBaseControlSystem, sendBuffer2SendPoint, All, false,              \
       ((int, cmd))((ByteBufferEntity, buffer)))                                                                      \
    OP(OutLast, ByteBufferEntity, ByteBufferEntity, sendData2EndPoint, IBaseControlSystem, sendData2EndPoint, All,    \
       ByteBufferEntity(), ((RemoteParamsEntity, params)))                                                            \
    OP(OutLast, ByteBufferEntity, ByteBufferEntity, readDataFromSendPoint, IBaseControlSystem, readDataFromSendPoint, \
       All, ByteBufferEntity(), ((unsigned char, cmd))((int, startAddress))((int, length)))                           \
    OP(OutFirst, bool, bool, writeSpiRawData, IBaseControlSystem, writeSpiRawData, All, false,                        \
       ((ByteBufferEntity, buffer)))                                                                                  \
    OP(OutFirst, ByteBufferEntity, ByteBufferEntity, readSpiRawData, IBaseControlSystem, readSpiRawData, All,         \
       ByteBufferEntity(), ((ByteBufferEntity, buffer))((int, length)))                                               \
    OP(OutFirst, bool, bool, enableTestMode, ITestModeService, enableTestMode, All, false, ((EnumTestMode, teseMode))) \
    OP(OutFirst, EnumTestMode, EnumTestMode, getCurrentTestMode, ITestModeService, getCurrentTestMode, Guarded, EnumTestMode::EPTM_NORMAL, (void)) \
    OP(OutFirst, bool, bool, setSpeed, ITestModeService, setSpeed, All, false, ((int, speed))) \
    OP(OutFirst, int, int, getSpeed, ITestModeService, getSpeed, All, 0, (void)) \
    OP(OutLast, PortInfoEntity, PortInfoEntity, getPortInfoEntity, IEndPointService, getPortInfoEntity, All,          \
       PortInfoEntity(), ((int, lanIndex)))                                                                           \
    OP(OutFirst, std::vector<PortInfoEntity>, std::vector<PortInfoEntity>, getAllPortInfoEntityList,                  \
       IEndPointService, getAllPortInfoEntityList, All, {}, (void))                                                   \
    OP(OutFirst, std::vector<KeyMap>, std::vector<KeyMap>, getVersionInfo, ISystemService, getVersionInfo, All, {},   \
       (void))                                                                                                        \
    OP(OutFirst, DeviceInfoEntity, DeviceInfoEntity, getDeviceInfo, ISystemService, getDeviceInfo, All,               \
       DeviceInfoEntity(), (void))                                                                                    \
    OP(OutFirst, bool, bool, updateDeviceName, ISystemService, updateDeviceName, All, false,                          \
       ((std::string, deviceName)))                                                                                   \
    OP(OutFirst, bool, bool, updateDeviceId, ISystemService, updateDeviceId, All, false, ((std::string, deviceId)))   \
    OP(OutFirst, HotspotInfoEntity, HotspotInfoEntity, getHotspotInfo, INetService, getHotspotInfo, All,              \
       HotspotInfoEntity(), ((EnumWirelessBrand, wirelessBrand)))                                                     \
    OP(OutFirst, bool, bool, setHotspotInfo, INetService, setHotspotInfo, All, false, ((HotspotInfoEntity, info)))    \
    OP(OutFirst, std::vector<std::string>, std::vector<std::string>, getAllIface, INetService, getAllIface, All, {},  \
       (void))                                                                                                        \
    OP(OutFirst, IpInfoEntity, IpInfoEntity, getEthInfo, INetService, getEthInfo, All, IpInfoEntity(),                \
       ((std::string, iface)))                                                                                        \
    OP(OutFirst, bool, bool, setEthInfo, INetService, setEthInfo, All, false,                                         \
       ((std::string, iface))((IpInfoEntity, IpInfo)))                                                                \
    OP(OutFirst, bool, bool, connectWifi, INetService, connectWifi, All, false, ((WifiInfoEntity, wifiInfo)))         \
    OP(OutFirst, WifiInfoEntity, WifiInfoEntity, getConnectWifi, INetService, getConnectWifi, All, WifiInfoEntity(),  \
       (void))                                                                                                        \
    OP(OutFirst, std::string, std::string, getDeviceMac, INetService, getDeviceMac, All, {}, ((std::string, iface)))  \
    OP(OutFirst, bool, bool, shutdown, IPowerService, shutdown, All, false, (void))                                   \
    OP(OutFirst, bool, bool, reboot, IPowerService, reboot, All, false, ((std::string, reason)))                      \
    OP(OutFirst, EnumDeviceStatus, EnumDeviceStatus, getStatus, IPowerService, getStatus, All, EnumDeviceStatus(0),   \
       (void))                                                                                                        \
    OP(OutFirst, bool, bool, switchStatus, IPowerService, switchStatus, All, false, ((EnumDeviceStatus, status)))     \
    OP(OutFirst, long long, long long, getRtcTime, ISystemService, getRtcTime, All, -1, (void))                       \
    OP(OutFirst, bool, bool, updateRtcTime, ISystemService, updateRtcTime, All, false, ((long long, time)))           \
    OP(OutFirst, int, int, queryUpgradeNum, IUpgradeManager, queryUpgradeNum, All, -1, (void))                        \
    OP(OutFirst, std::string, std::string, getAndroidId, IUpgradeManager, getAndroidId, All, {}, (void))              \
    OP(NoOut, void, void, registerWorker, IUpgradeManager, registerWorker, All, void(), ((UpgradeVersionEntity, info)))

// The rows after dataTransfer, which the facade writes by hand.
#define FERROLINK_CLIENT_OPERATIONS_AFTER_TRANSFER(OP)                                                                \
    OP(OutFirst, bool, bool, setAlias, IChannelAliasService, setAlias, All, false,                                    \
       ((int, channelId))((std::string, name)))                                                                       \
    OP(OutLast, std::string, std::string, getAlias, IChannelAliasService, getAlias, All, {}, ((int, channelId)))      \
    OP(Held, std::vector<ChannelEntity>, std::vector<ChannelEntity>, getChannelList, IChannelService, getChannelList, \
       All, {}, (void))                                                                                               \
    OP(OutFirst, bool, bool, changeChannel, IChannelService, changeChannel, All, false,                               \
       ((int, channelId))((int, windowId)))                                                                           \
    OP(OutFirst, int, int, getChannel, IChannelService, getChannel, All, -1, ((int, windowId)))                       \
    OP(OutFirst, ChannelPic, ChannelPic, getChannelPic, IChannelService, getChannelPic, All, ChannelPic(),            \
       ((int, channelId))((int, width))((int, height)))                                                               \
    OP(OutFirst, std::vector<std::string>, std::vector<std::string>, getSupportGamma, IGammaService, getSupportGamma, All, {}, (void)) \
    OP(OutFirst, std::string, std::string, getCurrentGamma, IGammaService, getCurrentGamma, All, {}, (void)) \
    OP(OutFirst, bool, bool, enableGamma, IGammaService, enableGamma, All, false, ((std::string, gamma))) \
    OP(OutFirst, bool, bool, setData, IGammaService, setData, All, false, ((std::string, gamma))((ByteBufferEntity, data))) \
    OP(OutLast, ByteBufferEntity, ByteBufferEntity, getData, IGammaService, getData, All, ByteBufferEntity(), ((std::string, gamma))) \
    OP(OutFirst, bool, bool, enableBlackScreen, IBlackScreenService, enable, All, false, ((bool, enable))) \
    OP(OutFirst, bool, bool, isEnableBlackScreen, IBlackScreenService, isEnable, All, false, (void)) \
    OP(OutFirst, bool, bool, enableLockScreen, ILockScreenService, enable, All, false, ((bool, enable))) \
    OP(OutFirst, bool, bool, isEnableLockScreen, ILockScreenService, isEnable, All, false, (void)) \
    OP(OutFirst, bool, bool, enableLowDelay, ILowDelayService, enable, All, false, ((bool, enable))) \
    OP(OutFirst, bool, bool, isEnableLowDelay, ILowDelayService, isEnable, All, false, (void)) \
    OP(OutFirst, bool, bool, enableBypass, IBypassService, enable, All, false, ((bool, enable))) \
    OP(OutFirst, bool, bool, isEnableBypass, IBypassService, isEnable, All, false, (void)) \
    OP(OutFirst, bool, bool, setFrequencyOverclocking, IOverclockingService, setFrequency, All, false, ((int, frequency))) \
    OP(OutFirst, int, int, getFrequencyOverclocking, IOverclockingService, getFrequency, All, -1, (void)) \
    OP(OutFirst, bool, bool, enableOverclocking, IOverclockingService, enable, All, false, ((bool, enable))) \
    OP(OutFirst, bool, bool, isEnableOverclocking, IOverclockingService, isEnable, All, false, (void)) \
    OP(OutFirst, bool, bool, setArea, IDisplayAreaService, setArea, All, false, ((Resolution, resolution))((bool, isSave))) \
    OP(OutFirst, Resolution, Resolution, getArea, IDisplayAreaService, getArea, All, Resolution(), (void)) \
    OP(OutFirst, bool, bool, setEDID, IResolutionService, setEDID, All, false, ((ByteBufferEntity, info))((int, id))) \
    OP(OutFirst, ByteBufferEntity, ByteBufferEntity, getEDID, IResolutionService, getEDID, All, ByteBufferEntity(), ((int, id))) \
    OP(OutFirst, Resolution, Resolution, getResolution, IResolutionService, getResolution, All, Resolution(), (void)) \
    OP(OutFirst, bool, bool, setResolution, IResolutionService, setResolution, All, false, ((Resolution, buffer))) \
    OP(OutFirst, bool, bool, updateConnectionInfo, IConnectionService, updateConnectionInfo, All, false,              \
       ((FullConnectionInfoEntity, detail)))                                                                          \
    OP(OutFirst, FullConnectionInfoEntity, FullConnectionInfoEntity, getConnectionInfo, IConnectionService,           \
       getConnectionInfo, All, FullConnectionInfoEntity(), (void))                                                    \
    OP(OutFirst, bool, bool, updateBackUpInfo, IConnectionService, updateBackUpInfo, All, false,                      \
       ((BackUpInfoEntity, backUpInfo)))                                                                              \
    OP(OutFirst, BackUpInfoEntity, BackUpInfoEntity, getupdateBackUpInfo, IConnectionService, getupdateBackUpInfo,    \
       All, BackUpInfoEntity(), (void))                                                                               \
    OP(OutFirst, bool, bool, updateWindowInfo, IWindowService, update, All, false,                                    \
       ((int, windowId))((WindowInfoEntity, windowInfo)))                                                             \
    OP(OutFirst, bool, bool, setWindowSize, IWindowService, setSize, All, false,                                      \
       ((int, windowId))((float, width))((float, height)))                                                            \
    OP(OutFirst, bool, bool, setWindowPos, IWindowService, setPos, All, false,                                        \
       ((int, windowId))((float, x))((float, y)))                                                                     \
    OP(OutFirst, bool, bool, setTouchEnable, IWindowService, setTouchEnable, All, false,                              \
       ((int, windowId))((bool, enable)))                                                                             \
    OP(OutFirst, bool, bool, isTouchEnable, IWindowService, isTouchEnable, All, false,                                \
       ((int, windowId))((bool, enable)))                                                                             \
    OP(OutFirst, bool, bool, setEditSizeEnable, IWindowService, setEditSizeEnable, All, false,                        \
       ((int, windowId))((bool, enable)))                                                                             \
    OP(OutFirst, bool, bool, isEditSizeEnable, IWindowService, isEditSizeEnable, All, false, ((int, windowId)))       \
    OP(OutFirst, bool, bool, setZIndex, IWindowService, setZIndex, All, false,                                        \
       ((int, windowId))((short, zIndex, int)))                                                                       \
    OP(OutFirst, int, int, getZIndex, IWindowService, getZIndex, All, 0, ((int, windowId)))                           \
    OP(OutFirst, std::vector<ConditionConfigEntity>, std::vector<ConditionConfigEntity>, getConditionList,            \
       IMaintainConditionConfig, getConditionList, All, {}, ((int, levelId)))                                         \
    OP(OutFirst, bool, bool, setLevelConditionList, IMaintainConditionConfig, setLevelConditionList, All, false,      \
       ((int, levelId))((std::vector<ConditionConfigEntity>, conditionList)))                                         \
    OP(OutFirst, std::vector<TimeConfigEntity>, std::vector<TimeConfigEntity>, getTimeConfigList,                     \
       IMaintainTimeConfig, getTimeConfigList, All, {}, ((int, conditionId)))                                         \
    OP(OutFirst, bool, bool, updateTimeConfigs, IMaintainTimeConfig, updateTimeConfigs, All, false,                   \
       ((int, conditionId))((std::vector<TimeConfigEntity>, timeList)))                                               \
    OP(OutFirst, bool, bool, updateAmplifierData, IControlSystemBusiness, updateAmplifierData, All, false,            \
       ((ByteBufferEntity, buffer))((EnumAmplifierType, type)))                                                       \
    OP(OutFirst, ByteBufferEntity, ByteBufferEntity, getAmplifierData, IControlSystemBusiness, getAmplifierData, All, \
       ByteBufferEntity(), ((EnumAmplifierType, type)))                                                               \
    OP(OutFirst, LanErrorEntity, LanErrorEntity, getLanErrorData, IControlSystemBusiness, getLanErrorData, All,       \
       LanErrorEntity(), ((int, lanIndex)))                                                                           \
    OP(OutFirst, std::vector<LanErrorEntity>, std::vector<LanErrorEntity>, getAllLanErrorData,                        \
       IControlSystemBusiness, getAllLanErrorData, All, {}, (void))                                                   \
    OP(OutFirst, bool, bool, cleanErrorRatio, IControlSystemBusiness, cleanErrorRatio, All, false, ((bool, clean)))   \
    OP(Held, bool, bool, getErrorRatioStatus, IControlSystemBusiness, getErrorRatioStatus, All, false, (void))        \
    OP(OutFirst, bool, bool, enableCorrect, IControlSystemBusiness, enableCorrect, All, false, ((bool, enable)))      \
    OP(OutFirst, bool, bool, isCorrectStatusEnable, IControlSystemBusiness, isCorrectStatusEnable, All, false,        \
       (void))                                                                                                        \
    OP(OutFirst, bool, bool, enableFixGap, IControlSystemBusiness, enableFixGap, All, false, ((bool, enable)))        \
    OP(OutFirst, bool, bool, isFixGapEnable, IControlSystemBusiness, isFixGapEnable, All, false, (void))              \
    OP(OutFirst, bool, bool, writeEndPointChipParams, IControlSystemBusiness, writeEndPointChipParams, All, false,    \
       ((ByteBufferEntity, buffer))((int, lanIndex))((int, cardIndex)))                                               \
    OP(OutFirst, ByteBufferEntity, ByteBufferEntity, readEndPointChipParams, IControlSystemBusiness,                  \
       readEndPointChipParams, All, ByteBufferEntity(), ((int, lanIndex))((int, cardIndex)))                          \
    OP(OutFirst, std::vector<EndPointEntity>, std::vector<EndPointEntity>, getEndPointFullInfoList,                   \
       IControlSystemBusiness, getEndPointFullInfoList, All, {},                                                      \
       ((int, lanIndex))((int, lanCount))((int, cardIndex))((int, cardCount)))                                        \
    OP(OutFirst, std::vector<KeyMap>, std::vector<KeyMap>, getEndPointVersionInfo, IControlSystemBusiness,            \
       getEndPointVersionInfo, All, {}, (void))                                                                       \
    OP(OutFirst, bool, bool, enableEndPointTestMode, IControlSystemBusiness, enableEndPointTestMode, All, false,      \
       ((EnumTestMode, testMode)))                                                                                    \
    OP(OutFirst, EnumTestMode, EnumTestMode, getEndPointTestMode, IControlSystemBusiness, getEndPointTestMode, All,   \
       EnumTestMode(0), (void))                                                                                       \
    OP(OutFirst, bool, bool, enableCustomEndPointTestMode, IControlSystemBusiness, enableCustomEndPointTestMode, All, \
       false, ((EnumTestMode, testMode))((int, lanIndex))((int, cardIndex)))                                          \
    OP(OutFirst, EnumTestMode, EnumTestMode, getCustomEndPointTestMode, IControlSystemBusiness,                       \
       getCustomEndPointTestMode, All, EnumTestMode(0), ((int, lanIndex))((int, cardIndex)))                          \
    OP(OutFirst, int, int, getEndPointFlashCount, IControlSystemBusiness, getEndPointFlashCount, All, -1, (void))     \
    OP(OutFirst, bool, bool, saveEndPointParams, IControlSystemBusiness, saveEndPointParams, All, false,              \
       ((EnumSaveEndPointDataType, type)))                                                                            \
    OP(OutFirst, bool, bool, reloadEndPointParams, IControlSystemBusiness, reloadEndPointParams, All, false,          \
       ((EnumSaveEndPointDataType, type)))                                                                            \
    OP(OutFlag, std::string, std::string, getSendPointVersionInfo, IControlSystemBusiness, getSendPointVersionInfo,   \
       All, {}, (void))                                                                                               \
    OP(OutFlag, std::string, std::string, getSendPointOtaKey, IControlSystemBusiness, getSendPointOtaKey, All, {},    \
       (void))                                                                                                        \
    OP(OutFlag, std::string, std::string, getVersionName, IModuleInfo, getVersionName, None, {}, (void))              \
    OP(OutFlag, int, int, getVersionCode, IModuleInfo, getVersionCode, All, 0, (void))                                \
    OP(OutFlag, std::string, std::string, getOtaKey, IModuleInfo, getOtaKey, All, {}, (void))                         \
    OP(OutFlag, std::string, std::string, getDisplayName, IModuleInfo, getDisplayName, None, {}, (void))

// Joins both halves for a user to whom the place of dataTransfer does not matter; one that has to
// keep the interface order expands the halves separately, with dataTransfer between them. Nothing
// separates the rows, so OP must yield text that is complete by itself, with its own semicolon or
// body. A row is split into nine arguments at its top-level commas, and angle brackets and braces
// do not protect a comma: std::vector<std::string> and {} pass, but std::map<int, int> or {0, 1}
// would shift the columns after it. Parentheses do protect, as in ((int, pipId))((bool, enable)).
#define FERROLINK_CLIENT_OPERATIONS(OP)                                                                              \
    FERROLINK_CLIENT_OPERATIONS_BEFORE_TRANSFER(OP) FERROLINK_CLIENT_OPERATIONS_AFTER_TRANSFER(OP)

#ifdef Q_MOC_RUN
// moc reads the headers of every file that includes the client or the adapter and needs none of the
// operations: expanding the table took it seconds for each such file.
#undef FERROLINK_CLIENT_OPERATIONS_BEFORE_TRANSFER
#undef FERROLINK_CLIENT_OPERATIONS_AFTER_TRANSFER
// The halves are emptied rather than only undefined: without a definition, a use of the table
// would leave the half's name followed by (OP) in the text that moc has to parse. The #undef comes
// first because a macro may not be redefined with a different body while it is still defined. The
// parameter stays so that a use with one argument still matches. FERROLINK_CLIENT_OPERATIONS needs
// no change of its own, since the names in its body are expanded where it is used, and by then
// both yield nothing.
#define FERROLINK_CLIENT_OPERATIONS_BEFORE_TRANSFER(OP)
// With both halves empty, moc sees what a class spells out by hand but none of the rows. An
// operation that moc must know about, such as a signal, a slot or a Q_INVOKABLE method, therefore
// cannot come from the table: the compiler would see the function, but no meta-object code would
// be generated for it. If the table is ever cut into a further part, that part has to be emptied
// here as well, or moc expands its rows again.
#define FERROLINK_CLIENT_OPERATIONS_AFTER_TRANSFER(OP)
#endif

// Pieces of the rows' argument lists.
#define FERROLINK_CLIENT_ARG_ADAPTER_TYPE(arg) BOOST_PP_TUPLE_ELEM(0, arg)
// The name is element 1 in both forms of argument, because a differing facade type is added at the
// end and not beside the adapter's. Reading the name therefore needs no look at the tuple's size,
// while the facade type does: its index is 2 * (size - 2). A pair gives 2 * 0 = 0 and a triple 2 *
// 1 = 2, so (short, zIndex, int) is short for the adapter and int for the facade. Only sizes 2 and
// 3 fit this formula; four elements would ask for index 4, past the last index, 3.
#define FERROLINK_CLIENT_ARG_NAME(arg) BOOST_PP_TUPLE_ELEM(1, arg)
// Element 0 of a pair, element 2 of a triple.
#define FERROLINK_CLIENT_ARG_FACADE_TYPE(arg)                                                      \
    BOOST_PP_TUPLE_ELEM(BOOST_PP_MUL(2, BOOST_PP_DEC(BOOST_PP_DEC(BOOST_PP_TUPLE_SIZE(arg)))), arg)

// The comma leads, and BOOST_PP_COMMA_IF drops it at index 0, so the list cannot end in a comma.
// For setZIndex, with ((int, windowId))((short, zIndex, int)), index 0 gives "int windowId" and
// index 1 gives ", int zIndex", which the parentheses of the finished list turn into (int
// windowId, int zIndex). The type is copied just as the row spells it, with no const or reference
// added, so std::vector<ConditionConfigEntity> is a by-value parameter. Passing it by reference
// would mean changing the type in the row, which changes the adapter's parameter too unless the
// row uses a triple.
#define FERROLINK_CLIENT_FACADE_PARAMETER(i, arg)                                                  \
    BOOST_PP_COMMA_IF(i) FERROLINK_CLIENT_ARG_FACADE_TYPE(arg) FERROLINK_CLIENT_ARG_NAME(arg)
// Here the comma follows the name whatever the index, so the text is valid only when another
// parameter comes after it. The unused i stays so that this macro has the same (i, arg) form as
// the other two and can be handed to FERROLINK_PROXY_EACH_ARG in the same way. For
// write2SendPointRegisterBit the result is "int startAddress, int bitPos, unsigned char data,",
// while the facade takes data as int. Passing it on loses nothing, since an int holds the whole
// range of an unsigned char, and the same is true of the short zIndex.
#define FERROLINK_CLIENT_ADAPTER_PARAMETER(i, arg) FERROLINK_CLIENT_ARG_ADAPTER_TYPE(arg) FERROLINK_CLIENT_ARG_NAME(arg),
// Leaves out the types, so where the layers differ the conversion happens implicitly in the call
// that the names stand in. Parameter lists and calls walk the same sequence, so the first value a
// caller gives is the first one the proxy method gets. The compiler checks types but not names: if
// changeChannel listed windowId before channelId, both being int, it would still build and only
// mislead its callers. In a lambda's capture list a bare name copies the parameter, so the closure
// keeps its own value after the function has returned. A name must therefore be a plain
// identifier, used once in its row.
#define FERROLINK_CLIENT_NAME(i, arg) BOOST_PP_COMMA_IF(i) FERROLINK_CLIENT_ARG_NAME(arg)

// Has the form that BOOST_PP_SEQ_FOR_EACH_I calls, with r for Boost's own repetition state, data,
// the index and the element. Neither r nor data is needed here, hence the ~ passed as data. The
// element is not always a tuple: (void) is itself a sequence whose one element is the bare word
// void, so the loop runs once, not zero times, for a row without arguments, and void has no
// element 1 to take as a name. That is why the element goes through FERROLINK_PROXY_EACH_ARG,
// which receives the macro by name; the name is not expanded until parentheses follow it.
#define FERROLINK_CLIENT_FACADE_PARAMETER_STEP(r, data, i, arg)                                    \
    FERROLINK_PROXY_EACH_ARG(FERROLINK_CLIENT_FACADE_PARAMETER, i, arg)
// Only a row's Arguments come through here. The out reference that Shape calls for is not in the
// sequence, so the user of the list has to place it: before this text for OutFirst, after it for
// OutLast. For getAlias, an OutLast row, the step gives "int channelId," and the out reference can
// follow directly. A (void) row must leave no text at all, because a comma without a parameter
// before it would break the declaration.
#define FERROLINK_CLIENT_ADAPTER_PARAMETER_STEP(r, data, i, arg)                                   \
    FERROLINK_PROXY_EACH_ARG(FERROLINK_CLIENT_ADAPTER_PARAMETER, i, arg)
// For getEndPointFullInfoList the four steps together give "lanIndex, lanCount, cardIndex,
// cardCount". A (void) row has to leave nothing, since void is a type and cannot stand as an
// argument in a call or as a name in a capture list. The commas in the result are not inside
// parentheses, so a macro that receives the expanded names and hands them to a further macro would
// see several arguments; pass the Arguments sequence along instead and expand it last.
// FERROLINK_PROXY_EACH_ARG is looked up when a list is expanded, not when this line is read, so it
// must be defined by then.
#define FERROLINK_CLIENT_NAME_STEP(r, data, i, arg) FERROLINK_PROXY_EACH_ARG(FERROLINK_CLIENT_NAME, i, arg)

// (FacadeType name, ...) of the facade operation.
#define FERROLINK_CLIENT_FACADE_PARAMETERS(Arguments)                                              \
    (BOOST_PP_SEQ_FOR_EACH_I(FERROLINK_CLIENT_FACADE_PARAMETER_STEP, ~, Arguments))
// "AdapterType name," for each argument, to stand before the adapter's trailing parameters.
#define FERROLINK_CLIENT_ADAPTER_PARAMETERS(Arguments)                                             \
    BOOST_PP_SEQ_FOR_EACH_I(FERROLINK_CLIENT_ADAPTER_PARAMETER_STEP, ~, Arguments)
// name, ... : the arguments passed on (and the adapter's capture list).
#define FERROLINK_CLIENT_NAMES(Arguments) BOOST_PP_SEQ_FOR_EACH_I(FERROLINK_CLIENT_NAME_STEP, ~, Arguments)
