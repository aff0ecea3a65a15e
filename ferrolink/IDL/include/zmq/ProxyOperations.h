/*
 * Sorts proxy operations by the shape of their request body, one constexpr table for each shape
 * that several operations share. A row is found by both its fields together: "isEnable" stands
 * under five proxies, and IAudioServiceProxy has getSource in the first table and setSource in the
 * last. The array sizes are written by hand and must follow the rows: one row too many does not
 * compile, but one too few compiles and leaves an entry with two empty names at the end. The rows
 * of kEnableOperations are not in alphabetical order, so a binary search over them would miss
 * entries.
 */
#pragma once

#include <array>
#include <string_view>

// One operation of a service proxy, by the proxy's class name and the operation's name.
struct ProxyOperation
{
    // Holds the class name with its "Proxy" ending, whereas ServiceProxyBase::wireName() builds a
    // service name from an interface name, so the two are not interchangeable. Both fields are
    // views that own no text: the tables point at string literals, which last as long as the
    // program, but a row built from a temporary std::string would dangle.
    std::string_view proxy;
    // Compared byte for byte, so odd spellings such as "getupdateBackUpInfo" must stay exactly as
    // the caller writes them. The table a row stands in tells what the request carries, not what
    // the operation does: "shutdown" sits among the getters because it takes no argument either.
    // For an "enable" row the body {"enable": true} is nine bytes in MessagePack: 0x81 for a map
    // of one entry, 0xa6 and the six letters of the key, then 0xc3 for true.
    std::string_view operation;
};

// Operations whose request carries no argument: their body is the empty map, the one byte 0x80
// (written by ProxyEncoders::writeNoArguments).
inline constexpr std::array<ProxyOperation, 55> kNoArgumentOperations{{
    ProxyOperation{"IAudioServiceProxy", "getSource"},
    ProxyOperation{"IBacklightServiceProxy", "getBacklight"},
    ProxyOperation{"IBacklightServiceProxy", "isFullRange"},
    ProxyOperation{"IBlackScreenServiceProxy", "isEnable"},
    ProxyOperation{"IBypassServiceProxy", "isEnable"},
    ProxyOperation{"IChannelServiceProxy", "getChannelList"},
    ProxyOperation{"IColortempServiceProxy", "getColortempList"},
    ProxyOperation{"IColortempServiceProxy", "getCurColortemp"},
    ProxyOperation{"IConnectionServiceProxy", "getConnectionInfo"},
    ProxyOperation{"IConnectionServiceProxy", "getupdateBackUpInfo"},
    ProxyOperation{"IConstrastServiceProxy", "getConstrast"},
    ProxyOperation{"IControlSystemBusinessProxy", "getAllLanErrorData"},
    ProxyOperation{"IControlSystemBusinessProxy", "getEndPointFlashCount"},
    ProxyOperation{"IControlSystemBusinessProxy", "getEndPointTestMode"},
    ProxyOperation{"IControlSystemBusinessProxy", "getEndPointVersionInfo"},
    ProxyOperation{"IControlSystemBusinessProxy", "getErrorRatioStatus"},
    ProxyOperation{"IControlSystemBusinessProxy", "getSendPointOtaKey"},
    ProxyOperation{"IControlSystemBusinessProxy", "getSendPointVersionInfo"},
    ProxyOperation{"IControlSystemBusinessProxy", "isCorrectStatusEnable"},
    ProxyOperation{"IControlSystemBusinessProxy", "isFixGapEnable"},
    ProxyOperation{"IDisplayAreaServiceProxy", "getArea"},
    ProxyOperation{"IEndPointServiceProxy", "getAllPortInfoEntityList"},
    ProxyOperation{"IGammaServiceProxy", "getCurrentGamma"},
    ProxyOperation{"IGammaServiceProxy", "getSupportGamma"},
    ProxyOperation{"ILockScreenServiceProxy", "isEnable"},
    ProxyOperation{"ILowDelayServiceProxy", "isEnable"},
    ProxyOperation{"IMaintainceProxy", "getCurrentMaintainOption"},
    ProxyOperation{"IMaintainceProxy", "getCurrentMaintainStatus"},
    ProxyOperation{"IMaintainceProxy", "getMaintainOptions"},
    ProxyOperation{"IModuleInfoProxy", "getDisplayName"},
    ProxyOperation{"IModuleInfoProxy", "getOtaKey"},
    ProxyOperation{"IModuleInfoProxy", "getVersionCode"},
    ProxyOperation{"IModuleInfoProxy", "getVersionName"},
    ProxyOperation{"INetServiceProxy", "getAllIface"},
    ProxyOperation{"INetServiceProxy", "getConnectWifi"},
    ProxyOperation{"IOverclockingServiceProxy", "getFrequency"},
    ProxyOperation{"IOverclockingServiceProxy", "isEnable"},
    ProxyOperation{"IPipServiceProxy", "allPipOptions"},
    ProxyOperation{"IPipServiceProxy", "getCurPip"},
    ProxyOperation{"IPowerServiceProxy", "getStatus"},
    ProxyOperation{"IPowerServiceProxy", "shutdown"},
    ProxyOperation{"IRatioServiceProxy", "getCurRatio"},
    ProxyOperation{"IRatioServiceProxy", "getRatioList"},
    ProxyOperation{"IResolutionServiceProxy", "getResolution"},
    ProxyOperation{"ISaturationServiceProxy", "getSaturation"},
    ProxyOperation{"IScenarioServiceProxy", "getCurScenario"},
    ProxyOperation{"IScenarioServiceProxy", "getScenarioList"},
    ProxyOperation{"ISystemServiceProxy", "getDeviceInfo"},
    ProxyOperation{"ISystemServiceProxy", "getRtcTime"},
    ProxyOperation{"ISystemServiceProxy", "getVersionInfo"},
    ProxyOperation{"ITestModeServiceProxy", "getCurrentTestMode"},
    ProxyOperation{"ITestModeServiceProxy", "getSpeed"},
    ProxyOperation{"IUpgradeManagerProxy", "getAndroidId"},
    ProxyOperation{"IUpgradeManagerProxy", "queryUpgradeNum"},
    ProxyOperation{"IVolumeServiceProxy", "getCurrentVolume"},
}};

// Operations whose request is the one entry {"enable": bool} (ProxyEncoders::writeEnable).
inline constexpr std::array<ProxyOperation, 7> kEnableOperations{{
    ProxyOperation{"IBlackScreenServiceProxy", "enable"},
    ProxyOperation{"IBypassServiceProxy", "enable"},
    ProxyOperation{"ILockScreenServiceProxy", "enable"},
    ProxyOperation{"ILowDelayServiceProxy", "enable"},
    ProxyOperation{"IOverclockingServiceProxy", "enable"},
    ProxyOperation{"IControlSystemBusinessProxy", "enableCorrect"},
    ProxyOperation{"IControlSystemBusinessProxy", "enableFixGap"},
}};

// Operations whose request is the one entry {"channelId": int} (ProxyEncoders::writeChannelId).
inline constexpr std::array<ProxyOperation, 2> kChannelIdOperations{{
    ProxyOperation{"IAudioServiceProxy", "setSource"},
    ProxyOperation{"IChannelAliasServiceProxy", "getAlias"},
}};
