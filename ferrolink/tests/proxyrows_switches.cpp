/*
 * Adds the test rows for five services that share an on/off switch, plus frequency control and the
 * screen test patterns. A template writes the same five switch rows for each service, so they
 * differ only in proxy type and wire name. The pattern rows come from one table of names, whose
 * positions serve as enum values in both directions. After them come the replies that must fail
 * and the rows for speed.
 */
#include "PictureProxyRows.h"

#include <IBlackScreenService.h>
#include <IBypassService.h>
#include <ILockScreenService.h>
#include <ILowDelayService.h>
#include <IOverclockingService.h>
#include <ITestModeService.h>

namespace {

// The switch every on/off service shares (overclocking too), under the service's own wire names.
template<class Proxy>
void addOnOffRows(const QByteArray &serviceName)
{
    // Gives the prefix of the wire name: "IBypassService" leads to "::IBypassService::enable". The
    // proxy type and this text are separate inputs, and the compiler cannot notice when they do
    // not belong together.
    const QByteArray service = "::" + serviceName + "::";
    PROXY_ROW(serviceName + " enable(true)", Proxy, enable(true), asyncConvertMsg_enable(out, true))
        << service + "enable" << "{enable:bool=true}" << kYes << "true";
    // Tried for every service, since the strict reading of bools has to hold for each proxy.
    PROXY_ROW(serviceName + " enable(false): the integer 1 is no bool", Proxy, enable(false),
              asyncConvertMsg_enable(out, false))
        << service + "enable" << "{enable:bool=false}" << "{'_return_': 1}" << "no result";
    PROXY_ROW(serviceName + " isEnable", Proxy, isEnable(), asyncConvertMsg_isEnable(out))
        << service + "isEnable" << "{}" << kYes << "true";
    // A true value under another key is ignored; only _return_ counts.
    PROXY_ROW(serviceName + " isEnable: another key only", Proxy, isEnable(), asyncConvertMsg_isEnable(out))
        << service + "isEnable" << "{}" << "{'result': True}" << "no result";
    // A failed call must not read as switched off, so false would be wrong here.
    PROXY_ROW(serviceName + " isEnable: failed call", Proxy, isEnable(), asyncConvertMsg_isEnable(out))
        << service + "isEnable" << "{}" << "refuse" << "no result";
}

// The test patterns' wire names, written out here so that the table in the library is checked
// against them, not against itself.
const char *const kTestModes[] = {
    "EPTM_RED",          "EPTM_GREEN",          "EPTM_BLUE",           "EPTM_WHITE",           "EPTM_YELLOW",
    "EPTM_PURPLE",       "EPTM_CYAN",           "EPTM_BLACK",          "EPTM_LEFT_SLASH",      "EPTM_RIGHT_SLASH",
    "EPTM_HORIZONTAL_SLASH", "EPTM_VERTICAL_SLASH", "EPTM_GRADIENT_RED", "EPTM_GRADIENT_GREEN", "EPTM_GRADIENT_BLUE",
    "EPTM_GRADIENT_WHITE", "EPTM_NORMAL",
};

} // namespace

// Overclocking gets the common rows first and its own frequency rows after them.
void addSwitchRows()
{
    addOnOffRows<IBlackScreenServiceProxy>("IBlackScreenService");
    addOnOffRows<IBypassServiceProxy>("IBypassService");
    addOnOffRows<ILockScreenServiceProxy>("ILockScreenService");
    addOnOffRows<ILowDelayServiceProxy>("ILowDelayService");
    addOnOffRows<IOverclockingServiceProxy>("IOverclockingService");

    const QByteArray overclocking = "::IOverclockingService::";
    const QByteArray testMode = "::ITestModeService::";
    PROXY_ROW("setFrequency", IOverclockingServiceProxy, setFrequency(60), asyncConvertMsg_setFrequency(out, 60))
        << overclocking + "setFrequency" << "{frequency:i32=60}" << kYes << "true";
    PROXY_ROW("getFrequency", IOverclockingServiceProxy, getFrequency(), asyncConvertMsg_getFrequency(out))
        << overclocking + "getFrequency" << "{}" << "{'_return_': 5}" << "5";
    // An empty reply gives no result and not a frequency of 0.
    PROXY_ROW("getFrequency: empty reply", IOverclockingServiceProxy, getFrequency(), asyncConvertMsg_getFrequency(out))
        << overclocking + "getFrequency" << "{}" << "" << "no result";

    // Every pattern both ways: sent under "teseMode" as its name, and its name read back as the value.
    for (int mode = 0; mode < int(std::size(kTestModes)); ++mode) {
        // The position in kTestModes is the enum value, so the table's order matters: index 7 is
        // EPTM_BLACK, and its name must come back as enum:7. Moving or inserting a name shifts the
        // expected value of all names after it.
        const QString name = QLatin1String(kTestModes[mode]);
        PROXY_ROW(QByteArray("enableTestMode ") + kTestModes[mode], ITestModeServiceProxy,
                  enableTestMode(EnumTestMode(mode)), asyncConvertMsg_enableTestMode(out, EnumTestMode(mode)))
            << testMode + "enableTestMode" << "{teseMode:str=\"" + name + "\"}" << kYes << "true";
        PROXY_ROW(QByteArray("getCurrentTestMode ") + kTestModes[mode], ITestModeServiceProxy, getCurrentTestMode(),
                  asyncConvertMsg_getCurrentTestMode(out))
            << testMode + "getCurrentTestMode" << "{}" << "{'_return_': '" + name + "'}"
            << QStringLiteral("enum:%1").arg(mode);
    }
    // The table has 17 names with the values 0 to 16, so 17 is the first value without one. It is
    // sent as an empty text, and the False reply then gives false.
    PROXY_ROW("enableTestMode: a value outside the table", ITestModeServiceProxy, enableTestMode(EnumTestMode(17)),
              asyncConvertMsg_enableTestMode(out, EnumTestMode(17)))
        << testMode + "enableTestMode" << "{teseMode:str=\"\"}" << kNo << "false";

    // Any answer that is not a name of the table fails, a missing one included; no answer at all too.
    const char *const invalid = "Invalid string for EnumTestMode";
    // Matching is exact in case and spacing, and numbers do not count: 16 is refused although it
    // is the value of EPTM_NORMAL. A good name under another key or in a bare list fails too. Only
    // the refused call ends in "no result", because there is no reply whose text could be judged.
    PROXY_REPLY_ROWS("getCurrentTestMode fails", ITestModeServiceProxy, getCurrentTestMode(),
                     asyncConvertMsg_getCurrentTestMode(out), testMode + "getCurrentTestMode", "{}",
                     ({{"{'_return_': 'eptm_normal'}", invalid},
                       {"{'_return_': 'EPTM_NORMAL '}", invalid},
                       {"{'_return_': ''}", invalid},
                       {"{'_return_': 16}", invalid},
                       {"{'other': 'EPTM_NORMAL'}", invalid},
                       {"['EPTM_NORMAL']", invalid},
                       {"", invalid},
                       {"refuse", "no result"}}));

    PROXY_ROW("setSpeed: int 32 for a small value", ITestModeServiceProxy, setSpeed(5),
              asyncConvertMsg_setSpeed(out, 5))
        << testMode + "setSpeed" << "{speed:i32=5}" << kYes << "true";
    // Negative speeds go out unchanged, and the getter below has to bring one back with its sign.
    PROXY_ROW("setSpeed: negative", ITestModeServiceProxy, setSpeed(-1), asyncConvertMsg_setSpeed(out, -1))
        << testMode + "setSpeed" << "{speed:i32=-1}" << kYes << "true";
    PROXY_ROW("getSpeed", ITestModeServiceProxy, getSpeed(), asyncConvertMsg_getSpeed(out))
        << testMode + "getSpeed" << "{}" << "{'_return_': -3}" << "-3";
}

// The first four services offer nothing but the switch; the other two also list the methods that
// have rows of their own above.
void addSwitchAlive()
{
    ALIVE_ROW(IBlackScreenServiceProxy, "IBlackScreenService", {"enable", "isEnable"});
    ALIVE_ROW(IBypassServiceProxy, "IBypassService", {"enable", "isEnable"});
    ALIVE_ROW(ILockScreenServiceProxy, "ILockScreenService", {"enable", "isEnable"});
    ALIVE_ROW(ILowDelayServiceProxy, "ILowDelayService", {"enable", "isEnable"});
    ALIVE_ROW(IOverclockingServiceProxy, "IOverclockingService",
              {"setFrequency", "getFrequency", "enable", "isEnable"});
    ALIVE_ROW(ITestModeServiceProxy, "ITestModeService",
              {"enableTestMode", "getCurrentTestMode", "setSpeed", "getSpeed"});
}
