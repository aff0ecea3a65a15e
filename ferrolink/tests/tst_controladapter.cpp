/*
 * Drives ControlAdapter calls against two scripted devices and compares whether a call completed,
 * what its out reference holds and which requests the device saw. A call that checks its service
 * first probes a list of methods in order: one that is not alive gives a failure value with the
 * call completed, while an unusable reply fails the call. operations() runs a table of such calls;
 * the other tests cover observers, time-outs, call order, the address, unInit() and the name
 * prefix. The adapter is shared, so a test that changes the address, scale or prefix has to
 * restore it.
 */
#include "ClientTesting.h"

#include <ChannelPic.h>
#include <Resolution.h>
#include <FullConnectionInfoEntity.h>
#include <LevelConfigEntity.h>
#include <PipModeEntity.h>

#include <limits>

using Operation = std::function<QString(ControlAdapter &)>;
// Needed so that Qt Test can hold an Operation in a data column and hand it back through QFETCH.
Q_DECLARE_METATYPE(Operation)

namespace {

// Puts completion and out value into one text, for example "true 0" or "false 42". The blank is
// added in either case, so a call without an out value reads "true " with a trailing blank.
QString result(bool finished, const QString &out)
{
    return (finished ? QStringLiteral("true ") : QStringLiteral("false ")) + out;
}

// The order here is the order in which the adapter has to probe, and the number passed to probes()
// is a position in the list: 0 stops at allPipOptions, 18 at getPipAudioSource, the last one.
// Without a number all methods answer as alive. The lists below work the same way.
const QList<QByteArray> kPip{"allPipOptions", "allWindowList", "getCurPip", "setCurPip", "getPipInfo",
                             "insertPipInfo", "deletePip", "setPipName", "getPipName", "setPipDeleteEnable",
                             "isPipDeleteEnable", "setPipEditEnable", "isPipEditEnable", "getPipWindowList",
                             "getPipWindow", "insertWindow", "deleteWindow", "setPipAudioSource",
                             "getPipAudioSource"};
const QList<QByteArray> kWindow{"update", "setSize", "setPos", "setTouchEnable", "isTouchEnable",
                                "setEditSizeEnable", "isEditSizeEnable", "setZIndex", "getZIndex"};
const QList<QByteArray> kChannel{"getChannelList", "changeChannel", "getChannel", "getChannelPic"};
const QList<QByteArray> kAlias{"setAlias", "getAlias"};
const QList<QByteArray> kBase{"setSendPointRegister", "getSendPointRegister", "write2SendPointRegisterBit",
                              "getSendPointRegisterBit", "sendBuffer2SendPoint", "sendData2EndPoint",
                              "readDataFromSendPoint", "writeSpiRawData", "readSpiRawData"};
// Shorter than the service: enableCorrect, getEndPointTestMode and others are called after these
// two checks without being probed themselves.
const QList<QByteArray> kBusiness{"getSendPointVersionInfo", "getSendPointOtaKey"};
const QList<QByteArray> kEndPoint{"getAllPortInfoEntityList", "getPortInfoEntity"};
const QList<QByteArray> kConnection{"updateConnectionInfo", "getConnectionInfo", "updateBackUpInfo",
                                    "getupdateBackUpInfo"};
const QList<QByteArray> kNet{"getHotspotInfo", "setHotspotInfo", "getAllIface", "getEthInfo",
                             "setEthInfo", "connectWifi", "getConnectWifi", "getDeviceMac"};
const QList<QByteArray> kSystem{"getVersionInfo", "getDeviceInfo", "updateDeviceName", "updateDeviceId",
                                "getRtcTime", "updateRtcTime"};
const QList<QByteArray> kPower{"shutdown", "reboot", "getStatus", "switchStatus"};
// getVersionName and getDisplayName are sent without these probes, while getOtaKey and
// getVersionCode go through them.
const QList<QByteArray> kModule{"getVersionName", "getVersionCode", "getOtaKey", "getDisplayName"};
const QList<QByteArray> kUpgrade{"registerWorker", "queryUpgradeNum", "getAndroidId"};
const QList<QByteArray> kMaintain{"getMaintainOptions", "getCurrentMaintainOption", "setCurrentMaintainOption",
                                  "getCurrentMaintainStatus", "setCurrentMaintainStatus"};
const QList<QByteArray> kConditions{"getConditionList", "setLevelConditionList"};
const QList<QByteArray> kTimes{"getTimeConfigList", "updateTimeConfigs"};

const QList<QByteArray> kColortemp{"getColortempList", "setCurColortemp", "getCurColortemp", "setRgbGain",
                                   "getRgbGain"};
// setConstrast and IConstrastService are the spellings the requests carry; the adapter's own
// methods say Contrast.
const QList<QByteArray> kConstrast{"setConstrast", "getConstrast"};
const QList<QByteArray> kBacklight{"setBacklight", "setBacklightWithUi", "getBacklight", "isFullRange",
                                   "setFullRange"};
const QList<QByteArray> kScenario{"getScenarioList", "setCurScenario", "getCurScenario"};
// setSource comes first, so even getSource starts by probing setSource.
const QList<QByteArray> kAudio{"setSource", "getSource"};
const QList<QByteArray> kTestMode{"enableTestMode", "getCurrentTestMode", "setSpeed", "getSpeed"};
const QList<QByteArray> kGamma{"getSupportGamma", "getCurrentGamma", "enableGamma", "setData", "getData"};
// Shared by the black screen and bypass services, which are probed for the same two methods.
const QList<QByteArray> kOnOff{"enable", "isEnable"};
const QList<QByteArray> kOverclocking{"setFrequency", "getFrequency", "enable", "isEnable"};
const QList<QByteArray> kDisplayArea{"setArea", "getArea"};
const QList<QByteArray> kResolution{"setEDID", "getEDID", "getResolution", "setResolution"};

// Long enough for a call of many probes on a busy machine; calls that are answered end at once.
constexpr long long kWait = 60000;

Resolution resolution(int width, int height, int frequency)
{
    Resolution value;
    value.setWidth(width);
    value.setHeight(height);
    value.setFrequency(frequency);
    return value;
}

// OPERATION_ROW(row name, exchange, result, statements using `adapter` that return the result text)
#define OPERATION_ROW(name, exchange, expected, ...)                                               \
    QTest::newRow(name) << Operation([](ControlAdapter & adapter) -> QString { __VA_ARGS__ })      \
                        << (exchange) << QString(expected)

} // namespace

// The control adapter and the client facade behind it, against a python3-zmq device scripted request
// by request. The adapter and the transport are the process's singletons: test functions run in
// order and share them.
class tst_ControlAdapter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void singleton();
    void moduleObservers();
    void operations_data();
    void operations();
    void timeOutSendsNoMore();
    void hugeTimeOutWaits_data();
    void hugeTimeOutWaits();
    void deviceAddress_data();
    void deviceAddress();
    void notInitialised();
    void serviceNamePrefix();
    void dataTransferPrefix_data();
    void dataTransferPrefix();

private:
    AdapterDevice m_other; // a second card's device
    AdapterDevice m_device; // the device the transport addresses
};

// Qt Test runs this before the other slots. Both devices are members, so they serve the whole run.
void tst_ControlAdapter::initTestCase()
{
    START_PEER(m_other);
    START_PEER(m_device);
}

// Both operations complete without any request to the device: the list keeps its two elements and
// the flag stays false, so their true says nothing about the device.
void tst_ControlAdapter::singleton()
{
    ControlAdapter &adapter = ControlAdapter::getInstance();
    QCOMPARE(&ControlAdapter::getInstance(), &adapter);
    bool held = false;
    QVERIFY(adapter.getErrorRatioStatus(held, true, kWait));
    QCOMPARE(held, false);
    std::vector<ChannelEntity> channels(2);
    QVERIFY(adapter.getChannelList(channels, true, kWait));
    QCOMPARE(channels.size(), std::size_t(2));
    QCOMPARE(m_device.received(), QStringList());
}

// A message goes to one observer: while first is registered under key 0, later under key 5 gets
// nothing, and it takes over once first is removed. The observers live on the stack and the
// adapter outlives them, so the registered ones are removed before the function ends; second was
// not registered because its key was taken.
void tst_ControlAdapter::moduleObservers()
{
    ControlAdapter &adapter = ControlAdapter::getInstance();
    RecordingService first;
    RecordingService second;
    RecordingService later;
    MsgBody message;
    message.name = "topic";

    adapter.update(&message); // nobody registered
    adapter.registerModuleObserver(0, &first);
    adapter.registerModuleObserver(0, &second); // the key keeps its observer
    adapter.registerModuleObserver(5, &later);
    adapter.update(nullptr);
    adapter.update(&message);
    // One topic after two updates: the null message reached nobody, and the real one reached first
    // alone.
    QCOMPARE(first.topics(), QStringList{"topic"});
    QCOMPARE(second.topics(), QStringList());
    QCOMPARE(later.topics(), QStringList());

    adapter.removeModuleObserver(0, &second); // not the registered one
    adapter.update(&message);
    // The removal with the wrong pointer changed nothing, so first received a second message; key
    // and observer both have to match.
    QCOMPARE(first.topics().size(), 2);
    adapter.removeModuleObserver(0, &first);
    adapter.update(&message);
    QCOMPARE(later.topics(), QStringList{"topic"});
    adapter.removeModuleObserver(5, &later);
    adapter.update(&message);
    QCOMPARE(later.topics().size(), 1);
    // No observer is left, so this shows just that the call returns.
    adapter.notifyModule(&message);
}

// Each row holds a lambda that makes one adapter call and returns the text to compare. Out
// variables start with a recognisable value such as 42 or "old": where the call has to write, an
// untouched reference shows, and where it has to fail, the start value must survive. The exchange
// both scripts the replies and lists the requests expected.
void tst_ControlAdapter::operations_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<QString>("result");

    // Services that are not alive: the first probe fails, nothing else is sent, the out reference
    // gets the failure result and the call still completes.
    OPERATION_ROW("getCurPip, pip not alive", Exchange().probes("IPipService", kPip, 0), "true 0",
                  int out = 42; const bool done = adapter.getCurPip(out, true, kWait); return result(done, dump(out)););
    OPERATION_ROW("getPipAudioSource, pip not alive", Exchange().probes("IPipService", kPip, 0), "true 0",
                  int out = 42; const bool done = adapter.getPipAudioSource(1, out, true, kWait); return result(done, dump(out)););
    // The record is replaced as a whole: the old name and both windows are gone.
    OPERATION_ROW("getPipInfo, pip not alive", Exchange().probes("IPipService", kPip, 0), "true \"\" \"\" 0",
                  PipModeEntity out; out.setName("old"); out.setWindowInfoList(std::vector<WindowInfoEntity>(2));
                  const bool done = adapter.getPipInfo(out, 3, true, kWait);
                  return result(done, dump(out.getName()) + ' ' + dump(out.getAlias()) + ' '
                                          + QString::number(out.getWindowInfoList().size())););
    // One missing method out of nineteen blocks the call, even though it is not the one being
    // called; the setCurPip request itself is not sent.
    OPERATION_ROW("setCurPip when one pip method is missing", Exchange().probes("IPipService", kPip, 18), "true false",
                  bool out = true; const bool done = adapter.setCurPip(out, 2, true, kWait); return result(done, dump(out)););
    OPERATION_ROW("getZIndex, window not alive", Exchange().probes("IWindowService", kWindow, 0), "true 0",
                  int out = 42; const bool done = adapter.getZIndex(out, 1, true, kWait); return result(done, dump(out)););
    // The failure value depends on the operation: -1 here, 0 for getCurPip and getZIndex.
    OPERATION_ROW("getChannel without getChannelPic", Exchange().probes("IChannelService", kChannel, 3), "true -1",
                  int out = 42; const bool done = adapter.getChannel(out, 1, true, kWait); return result(done, dump(out)););
    OPERATION_ROW("getAlias, alias not alive", Exchange().probes("IChannelAliasService", kAlias, 1), "true \"\"",
                  std::string out = "old"; const bool done = adapter.getAlias(1, out, true, kWait); return result(done, dump(out)););
    // readSpiRawData is the last probe, so eight are answered as alive before the ninth stops the
    // call. The three old bytes are cleared, not kept as if they were register content.
    OPERATION_ROW("getSendPointRegister without readSpiRawData", Exchange().probes("IBaseControlSystem", kBase, 8),
                  "true 0", ByteBufferEntity out = byteBuffer("abc", 3);
                  const bool done = adapter.getSendPointRegister(16, 3, out, true, kWait);
                  return result(done, QString::number(out.getData().size())););
    OPERATION_ROW("getSendPointRegisterBit, base not alive", Exchange().probes("IBaseControlSystem", kBase, 0),
                  "true 0", int out = 42;
                  const bool done = adapter.getSendPointRegisterBit(16, 2, out, true, kWait); return result(done, dump(out)););
    // Gated by the business probes although it is no member of that list itself.
    OPERATION_ROW("getEndPointFlashCount, business not alive",
                  Exchange().probes("IControlSystemBusiness", kBusiness, 1), "true -1",
                  int out = 42; const bool done = adapter.getEndPointFlashCount(out, true, kWait); return result(done, dump(out)););
    // The text is reset but the flag is not written; together with the getOtaKey row, where it
    // stays false, neither value can be a default.
    OPERATION_ROW("getSendPointVersionInfo keeps its flag", Exchange().probes("IControlSystemBusiness", kBusiness, 0),
                  "true \"\" true", std::string out = "old"; bool flag = true;
                  const bool done = adapter.getSendPointVersionInfo(out, flag, true, kWait);
                  return result(done, dump(out) + ' ' + dump(flag)););
    OPERATION_ROW("getPortInfoEntity, end point not alive", Exchange().probes("IEndPointService", kEndPoint, 0),
                  "true 0", PortInfoEntity out; out.setCards(std::vector<EndPointInfoEntity>(1));
                  const bool done = adapter.getPortInfoEntity(1, out, true, kWait);
                  return result(done, QString::number(out.getCards().size())););
    // The failure result is an empty record, so the one old detail entry has to disappear.
    OPERATION_ROW("getConnectionInfo, connection not alive", Exchange().probes("IConnectionService", kConnection, 0),
                  "true 0 \"\"", FullConnectionInfoEntity out; out.setDetailInfos(std::vector<ConnectionInfoEntity>(1));
                  const bool done = adapter.getConnectionInfo(out, true, kWait);
                  return result(done, QString::number(out.getDetailInfos().size()) + ' '
                                          + dump(out.getBackUpInfo().getUuid())););
    OPERATION_ROW("getDeviceMac, first network check fails", Exchange().probes("INetService", kNet, 0), "true \"\"",
                  std::string out = "old"; const bool done = adapter.getDeviceMac(out, "eth0", true, kWait); return result(done, dump(out)););
    // dump() marks the type in its text: LL for a long long here, f for a float in the getRgbGain
    // row. updateRtcTime is the last of the six probes.
    OPERATION_ROW("getRtcTime, system not alive", Exchange().probes("ISystemService", kSystem, 5), "true -1LL",
                  long long out = 42; const bool done = adapter.getRtcTime(out, true, kWait); return result(done, dump(out)););
    // 0 is SLEEP in the table of tst_busenums.cpp, so this value alone does not tell a sleeping
    // device from a power service that is not alive.
    OPERATION_ROW("getStatus, power not alive", Exchange().probes("IPowerService", kPower, 0), "true 0",
                  EnumDeviceStatus out = EnumDeviceStatus(2);
                  const bool done = adapter.getStatus(out, true, kWait); return result(done, QString::number(int(out))););
    OPERATION_ROW("getOtaKey without getDisplayName", Exchange().probes("IModuleInfo", kModule, 3), "true \"\" false",
                  std::string out = "old"; bool flag = false;
                  const bool done = adapter.getOtaKey(out, flag, true, kWait);
                  return result(done, dump(out) + ' ' + dump(flag)););
    OPERATION_ROW("getVersionCode, module not alive", Exchange().probes("IModuleInfo", kModule, 0), "true 0 true",
                  int out = 42; bool flag = true; const bool done = adapter.getVersionCode(out, flag, true, kWait);
                  return result(done, dump(out) + ' ' + dump(flag)););
    OPERATION_ROW("queryUpgradeNum, upgrade manager not alive", Exchange().probes("IUpgradeManager", kUpgrade, 0),
                  "true -1", int out = 42; const bool done = adapter.queryUpgradeNum(out, true, kWait); return result(done, dump(out)););
    // No out value exists here, so completion is the sole result and the expected text ends in the
    // blank that result() adds.
    OPERATION_ROW("registerWorker, upgrade manager not alive", Exchange().probes("IUpgradeManager", kUpgrade, 0),
                  "true ", const bool done = adapter.registerWorker(UpgradeVersionEntity(), true, kWait); return result(done, QString()););
    OPERATION_ROW("getAndroidId, upgrade manager not alive", Exchange().probes("IUpgradeManager", kUpgrade, 2),
                  "true \"\"", std::string out = "old";
                  const bool done = adapter.getAndroidId(out, true, kWait); return result(done, dump(out)););
    // The out parameter is a plain number, not the enum, and the failure value 0 equals START.
    OPERATION_ROW("getCurrentMaintainStatus, maintenance not alive", Exchange().probes("IMaintaince", kMaintain, 0),
                  "true 0", unsigned short out = 9;
                  const bool done = adapter.getCurrentMaintainStatus(out, true, kWait); return result(done, QString::number(out)););
    OPERATION_ROW("getCurrentMaintainOption, maintenance not alive", Exchange().probes("IMaintaince", kMaintain, 4),
                  "true \"\"", LevelConfigEntity out; out.setName("old");
                  const bool done = adapter.getCurrentMaintainOption(out, true, kWait); return result(done, dump(out.getName())););
    OPERATION_ROW("getTimeConfigList, time config not alive", Exchange().probes("IMaintainTimeConfig", kTimes, 1),
                  "true 0", std::vector<TimeConfigEntity> out(3);
                  const bool done = adapter.getTimeConfigList(out, 1, true, kWait);
                  return result(done, QString::number(out.size())););

    // Alive services: the probes in declaration order, then the request with its keys.
    OPERATION_ROW("getVersionName: no alive check, ANDROID in front",
                  Exchange().call("ANDROID::IModuleInfo::getVersionName", "{}", "{'_return_': '1.2'}"),
                  "true \"1.2\" true", std::string out; bool flag = true;
                  const bool done = adapter.getVersionName(out, flag, true, kWait);
                  return result(done, dump(out) + ' ' + dump(flag)););
    // Nothing but the call itself is scripted, so a probe would show up as an extra request. The
    // ANDROID prefix belongs to this one call: the rows that follow expect names starting with ::
    // again.
    OPERATION_ROW("getDisplayName: no alive check",
                  Exchange().call("ANDROID::IModuleInfo::getDisplayName", "{}", "{'_return_': 'Wall'}"),
                  "true \"Wall\"", std::string out; bool flag = false;
                  const bool done = adapter.getDisplayName(out, flag, true, kWait); return result(done, dump(out)););
    OPERATION_ROW("enableCorrect asks only the business checks",
                  Exchange().probes("IControlSystemBusiness", kBusiness)
                      .call("::IControlSystemBusiness::enableCorrect", "{enable:bool=true}", "{'_return_': True}"),
                  "true true", bool out = false; const bool done = adapter.enableCorrect(out, true, true, kWait); return result(done, dump(out)););
    // 200 has the top bit set; read as a signed byte it would be sent as -56.
    OPERATION_ROW("write2SendPointRegisterBit sends the bit value unsigned",
                  Exchange().probes("IBaseControlSystem", kBase)
                      .call("::IBaseControlSystem::write2SendPointRegisterBit",
                            "{bitPos:i32=3,data:i32=200,startAddress:i32=16}", "{'_return_': True}"),
                  "true true", bool out = false; const unsigned char bit = 200;
                  const bool done = adapter.write2SendPointRegisterBit(out, 16, 3, bit, true, kWait); return result(done, dump(out)););
    // The short -1 has to arrive as -1; widened without its sign it would be 65535.
    OPERATION_ROW("setZIndex widens with its sign",
                  Exchange().probes("IWindowService", kWindow)
                      .call("::IWindowService::setZIndex", "{windowId:i32=2,zIndex:i32=-1}", "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.setZIndex(out, 2, short(-1), true, kWait); return result(done, dump(out)););
    // The false in the request is the argument, the true in the result is the device's answer.
    OPERATION_ROW("isTouchEnable sends both keys",
                  Exchange().probes("IWindowService", kWindow)
                      .call("::IWindowService::isTouchEnable", "{enable:bool=false,windowId:i32=2}", "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.isTouchEnable(out, 2, false, true, kWait); return result(done, dump(out)););
    OPERATION_ROW("setWindowPos reaches setPos",
                  Exchange().probes("IWindowService", kWindow)
                      .call("::IWindowService::setPos", "{windowId:i32=1,x:f32=0.25,y:f32=0.5}", "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.setWindowPos(out, 1, 0.25f, 0.5f, true, kWait); return result(done, dump(out)););
    // insertPipInfo is answered with a number, while the adapter reports a boolean: 0 becomes
    // false, and 7 and -1 both become true.
    for (const auto &[reply, expected] : QList<QPair<const char *, const char *>>{
             {"{'_return_': 7}", "true true"}, {"{'_return_': -1}", "true true"}, {"{'_return_': 0}", "true false"}}) {
        // The reply is part of the row name to keep the rows apart. The macro's lambda captures
        // nothing, so the loop variables can be used in the name, exchange and expected text but
        // not in the statements.
        OPERATION_ROW(qPrintable(QStringLiteral("insertPipInfo answered ") + reply),
                      Exchange().probes("IPipService", kPip)
                          .call("::IPipService::insertPipInfo", "{pipModeInfo:{alias:str=\"\",audioId:i32=0,createTime:i64=0,deleteEnable:bool=false,id:i32=0,"
                                "name:str=\"two\",updateTime:i64=0,windowInfoList:[]}}", QString::fromLatin1(reply)),
                      expected, bool out = false; PipModeEntity mode; mode.setName("two");
                      const bool done = adapter.insertPipInfo(out, mode, true, kWait); return result(done, dump(out)););
    }
    OPERATION_ROW("setPipDeleteEnable", Exchange().probes("IPipService", kPip)
                      .call("::IPipService::setPipDeleteEnable", "{enable:bool=true,pipId:i32=5}", "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.setPipDeleteEnable(out, 5, true, true, kWait); return result(done, dump(out)););
    // Called with channel 1, width 3, height 2; the request sorts the keys, so height precedes
    // width there. The picture text is handed over undecoded.
    OPERATION_ROW("getChannelPic copies the picture",
                  Exchange().probes("IChannelService", kChannel)
                      .call("::IChannelService::getChannelPic", "{channelId:i32=1,height:i32=2,width:i32=3}",
                            "{'_return_': {'width': 3, 'height': 2, 'data': 'AAEC'}}"),
                  "true 3 2 \"AAEC\"", ChannelPic out;
                  const bool done = adapter.getChannelPic(out, 1, 3, 2, true, kWait);
                  return result(done, dump(out.getWidth()) + ' ' + dump(out.getHeight()) + ' ' + dump(out.getData())););
    OPERATION_ROW("setAlias", Exchange().probes("IChannelAliasService", kAlias)
                      .call("::IChannelAliasService::setAlias", "{channelId:i32=4,name:str=\"HDMI 1\"}",
                            "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.setAlias(out, 4, "HDMI 1", true, kWait); return result(done, dump(out)););
    // The brand table has two names, so value 2 encodes to an empty text. The adapter still sends
    // it instead of failing the call, and the reply counts as usual.
    OPERATION_ROW("getHotspotInfo sends an unknown brand as an empty text",
                  Exchange().probes("INetService", kNet)
                      .call("::INetService::getHotspotInfo", "{wirelessBrand:str=\"\"}", "{'_return_': {'ssid': 'wall'}}"),
                  "true \"wall\"", HotspotInfoEntity out;
                  const bool done = adapter.getHotspotInfo(out, EnumWirelessBrand(2), true, kWait);
                  return result(done, dump(out.getSsid())););
    // 3 is one past the last device status. Out starts as true so that the False reply is visible.
    OPERATION_ROW("switchStatus sends an unknown status as an empty text",
                  Exchange().probes("IPowerService", kPower)
                      .call("::IPowerService::switchStatus", "{status:str=\"\"}", "{'_return_': False}"),
                  "true false", bool out = true;
                  const bool done = adapter.switchStatus(out, EnumDeviceStatus(3), true, kWait); return result(done, dump(out)););
    // Replies without a usable result fail the call; the out reference stays as it was.
    OPERATION_ROW("getStatus answered outside its table fails",
                  Exchange().probes("IPowerService", kPower)
                      .call("::IPowerService::getStatus", "{}", "{'_return_': 'BOGUS'}"),
                  "false 2", EnumDeviceStatus out = EnumDeviceStatus(2);
                  const bool done = adapter.getStatus(out, true, kWait); return result(done, QString::number(int(out))););
    // An empty map is a readable reply without the result key. That fails the call, in contrast to
    // a service that is not alive, where it completes with a failure value.
    OPERATION_ROW("getEndPointTestMode without a result fails",
                  Exchange().probes("IControlSystemBusiness", kBusiness)
                      .call("::IControlSystemBusiness::getEndPointTestMode", "{}", "{}"),
                  "false 5", EnumTestMode out = EnumTestMode(5);
                  const bool done = adapter.getEndPointTestMode(out, true, kWait); return result(done, QString::number(int(out))););
    // The reply comes under a service name that was not asked for, so the probe counts as
    // unanswered. That differs from a 404: the call fails and 42 stays, instead of completing with
    // 0. The exchange stands in parentheses because its commas would otherwise split the macro
    // arguments.
    OPERATION_ROW("getCurPip whose alive check goes unanswered fails",
                  (Exchange{{qMakePair(QByteArrayLiteral("not-mmi.service"), QByteArrayLiteral("200"))},
                            {QStringLiteral("mmi.service ::IPipService::allPipOptions")}}),
                  "false 42", int out = 42; const bool done = adapter.getCurPip(out, true, kWait); return result(done, dump(out)););
    // The probes succeed, but the error map has no _return_ key, so the reply is as unusable as an
    // empty one.
    OPERATION_ROW("getCurPip answered with an error map fails",
                  Exchange().probes("IPipService", kPip).call("::IPipService::getCurPip", "{}", "{'_error_': 'busy'}"),
                  "false 42", int out = 42; const bool done = adapter.getCurPip(out, true, kWait); return result(done, dump(out)););
    // One bad element rejects the whole list, although the second element is valid; the old single
    // entry stays instead of a shortened list.
    OPERATION_ROW("allPipOptions with an element that is no mode fails",
                  Exchange().probes("IPipService", kPip)
                      .call("::IPipService::allPipOptions", "{}", "{'_return_': ['junk', {'id': 3, 'name': 'three'}]}"),
                  "false 1", std::vector<PipModeEntity> out(1);
                  const bool done = adapter.allPipOptions(out, true, kWait); return result(done, QString::number(out.size())););
    // Width and height are valid, yet none of the three fields is copied: the record is taken
    // whole or not at all.
    OPERATION_ROW("getArea with the frequency as a text fails",
                  Exchange().probes("IDisplayAreaService", kDisplayArea)
                      .call("::IDisplayAreaService::getArea", "{}",
                            "{'_return_': {'width': 1920, 'height': 1080, 'frequency': '60'}}"),
                  "false 1 2 3", Resolution out = resolution(1, 2, 3);
                  const bool done = adapter.getArea(out, true, kWait);
                  return result(done, dump(out.getWidth()) + ' ' + dump(out.getHeight()) + ' ' + dump(out.getFrequency())););
    // Text lists are just as strict: NATURE alone is not stored.
    OPERATION_ROW("getColorTempList with a number among the names fails",
                  Exchange().probes("IColortempService", kColortemp)
                      .call("::IColortempService::getColortempList", "{}", "{'_return_': ['NATURE', 5]}"),
                  "false [\"old\"]", std::vector<std::string> out{"old"};
                  const bool done = adapter.getColorTempList(out, true, kWait); return result(done, dump(out)););
    // 4294967295 exceeds the largest int, 2147483647; wrapping would store -1, which could pass
    // for a failure value.
    OPERATION_ROW("getSpeed beyond 32 bits fails", Exchange().probes("ITestModeService", kTestMode)
                      .call("::ITestModeService::getSpeed", "{}", "{'_return_': 4294967295}"),
                  "false 42", int out = 42; const bool done = adapter.getSpeed(out, true, kWait); return result(done, dump(out)););
    OPERATION_ROW("getRtcTime answered with a text fails", Exchange().probes("ISystemService", kSystem)
                      .call("::ISystemService::getRtcTime", "{}", "{'_return_': 'noon'}"),
                  "false 42LL", long long out = 42; const bool done = adapter.getRtcTime(out, true, kWait); return result(done, dump(out)););
    // RUNNING is at index 3 of the maintain status table, and that number is stored in the
    // unsigned short.
    OPERATION_ROW("getCurrentMaintainStatus stores the status number",
                  Exchange().probes("IMaintaince", kMaintain)
                      .call("::IMaintaince::getCurrentMaintainStatus", "{}", "{'_return_': 'RUNNING'}"),
                  "true 3", unsigned short out = 9;
                  const bool done = adapter.getCurrentMaintainStatus(out, true, kWait); return result(done, QString::number(out)););
    // 65535 fills an unsigned short; with sign extension the request would carry -1. Compare
    // setZIndex, which has to keep its sign.
    OPERATION_ROW("setCurrentMaintainOption widens without sign",
                  Exchange().probes("IMaintaince", kMaintain)
                      .call("::IMaintaince::setCurrentMaintainOption", "{levelId:i32=65535}", "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.setCurrentMaintainOption(out, 65535, true, kWait); return result(done, dump(out)););
    OPERATION_ROW("saveEndPointParams sends TYPE_CORRECT",
                  Exchange().probes("IControlSystemBusiness", kBusiness)
                      .call("::IControlSystemBusiness::saveEndPointParams", "{type:str=\"TYPE_CORRECT\"}",
                            "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.saveEndPointParams(out, EnumSaveEndPointDataType(0), true, kWait); return result(done, dump(out)););
    // The table of this enum has one name, at 0, so value 1 already lies outside it.
    OPERATION_ROW("reloadEndPointParams sends an unknown type as an empty text",
                  Exchange().probes("IControlSystemBusiness", kBusiness)
                      .call("::IControlSystemBusiness::reloadEndPointParams", "{type:str=\"\"}", "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.reloadEndPointParams(out, EnumSaveEndPointDataType(1), true, kWait); return result(done, dump(out)););
    // The list read replaces the old entry rather than being appended to it.
    OPERATION_ROW("getAllIface", Exchange().probes("INetService", kNet)
                      .call("::INetService::getAllIface", "{}", "{'_return_': ['eth0', 'wlan0']}"),
                  "true [\"eth0\",\"wlan0\"]", std::vector<std::string> out{"old"};
                  const bool done = adapter.getAllIface(out, true, kWait); return result(done, dump(out)););
    // 1700000000000 does not fit 32 bits, so the time has to travel as i64.
    OPERATION_ROW("updateRtcTime", Exchange().probes("ISystemService", kSystem)
                      .call("::ISystemService::updateRtcTime", "{time:i64=1700000000000}", "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.updateRtcTime(out, 1700000000000LL, true, kWait); return result(done, dump(out)););

    // Picture, audio and display services.
    OPERATION_ROW("setBacklight without setBacklightWithUi", Exchange().probes("IBacklightService", kBacklight, 1),
                  "true false", bool out = true;
                  const bool done = adapter.setBacklight(out, 0.5f, true, kWait); return result(done, dump(out)););
    // The failure value is -1 for the gain but 0 for the contrast below, so the two cannot share
    // one fallback.
    OPERATION_ROW("getRgbGain, colour temperature not alive", Exchange().probes("IColortempService", kColortemp, 0),
                  "true -1f", float out = 3.0f;
                  const bool done = adapter.getRgbGain(EnumRgbType::type_G, out, true, kWait);
                  return result(done, dump(out)););
    OPERATION_ROW("getCurrentContrast, contrast not alive", Exchange().probes("IConstrastService", kConstrast, 1),
                  "true 0f", float out = 3.0f;
                  const bool done = adapter.getCurrentContrast(out, true, kWait); return result(done, dump(out)););
    // isEnable is the missing one here, so the frequency is not asked for although getFrequency
    // answers as alive.
    OPERATION_ROW("getFrequencyOverclocking, overclocking not alive",
                  Exchange().probes("IOverclockingService", kOverclocking, 3), "true -1", int out = 60;
                  const bool done = adapter.getFrequencyOverclocking(out, true, kWait); return result(done, dump(out)););
    // 0 stands for a service that is not alive; after a time-out the same out number reads -1, as
    // timeOutSendsNoMore() checks.
    OPERATION_ROW("getSource, audio not alive", Exchange().probes("IAudioService", kAudio, 0), "true 0",
                  int out = 5; const bool done = adapter.getSource(out, true, kWait); return result(done, dump(out)););
    // The fallback is 16, EPTM_NORMAL, not 0, which would be EPTM_RED.
    OPERATION_ROW("getCurrentTestMode, test mode not alive", Exchange().probes("ITestModeService", kTestMode, 0),
                  "true 16", EnumTestMode out = EnumTestMode(0);
                  const bool done = adapter.getCurrentTestMode(out, true, kWait);
                  return result(done, QString::number(int(out))););
    OPERATION_ROW("getData, gamma not alive", Exchange().probes("IGammaService", kGamma, 4), "true 0",
                  ByteBufferEntity out = byteBuffer("abc", 3);
                  const bool done = adapter.getData("2.2", out, true, kWait);
                  return result(done, QString::number(out.getData().size())););
    OPERATION_ROW("getArea, display area not alive", Exchange().probes("IDisplayAreaService", kDisplayArea, 0),
                  "true 0 0 0", Resolution out = resolution(1, 2, 3);
                  const bool done = adapter.getArea(out, true, kWait);
                  return result(done, dump(out.getWidth()) + ' ' + dump(out.getHeight()) + ' ' + dump(out.getFrequency())););
    // The adapter says screen mode where the bus says scenario, so the request goes to
    // IScenarioService.
    OPERATION_ROW("getScreenModeOptionList", Exchange().probes("IScenarioService", kScenario)
                      .call("::IScenarioService::getScenarioList", "{}", "{'_return_': ['cinema', 'stage']}"),
                  "true [\"cinema\",\"stage\"]", std::vector<std::string> out;
                  const bool done = adapter.getScreenModeOptionList(out, true, kWait); return result(done, dump(out)););
    OPERATION_ROW("isEnableBlackScreen", Exchange().probes("IBlackScreenService", kOnOff)
                      .call("::IBlackScreenService::isEnable", "{}", "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.isEnableBlackScreen(out, true, kWait); return result(done, dump(out)););
    OPERATION_ROW("enableBypass", Exchange().probes("IBypassService", kOnOff)
                      .call("::IBypassService::enable", "{enable:bool=true}", "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.enableBypass(out, true, true, kWait); return result(done, dump(out)););
    // Besides failing and keeping mode 0, this call prints an error line. The capture has to start
    // before the call, and the 1 in the expected text is the number of times the line appeared.
    OPERATION_ROW("getCurrentTestMode answered outside its table fails",
                  Exchange().probes("ITestModeService", kTestMode)
                      .call("::ITestModeService::getCurrentTestMode", "{}", "{'_return_': 'EPTM_PINK'}"),
                  "false 0 1", EnumTestMode out = EnumTestMode(0); StdoutCapture printed;
                  const bool done = adapter.getCurrentTestMode(out, true, kWait);
                  const int lines = int(QString::fromStdString(printed.text()).count("getCurrentTestMode ERROR\n"));
                  return result(done, QString::number(int(out)) + ' ' + QString::number(lines)););
    OPERATION_ROW("getCurrentTestMode", Exchange().probes("ITestModeService", kTestMode)
                      .call("::ITestModeService::getCurrentTestMode", "{}", "{'_return_': 'EPTM_BLUE'}"),
                  "true 2", EnumTestMode out = EnumTestMode(0);
                  const bool done = adapter.getCurrentTestMode(out, true, kWait);
                  return result(done, QString::number(int(out))););
    // 3 is past type_B, the last channel at index 2; the gain is still sent, with an empty type.
    OPERATION_ROW("setRgbGain sends an unknown channel as an empty text",
                  Exchange().probes("IColortempService", kColortemp)
                      .call("::IColortempService::setRgbGain", "{type:str=\"\",value:f32=0.5}", "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.setRgbGain(out, EnumRgbType(3), 0.5f, true, kWait);
                  return result(done, dump(out)););
    // teseMode is the key as it travels; the spelling has to stay for the request to match. Mode
    // 17 is one past EPTM_NORMAL.
    OPERATION_ROW("enableTestMode sends an unknown mode as an empty text",
                  Exchange().probes("ITestModeService", kTestMode)
                      .call("::ITestModeService::enableTestMode", "{teseMode:str=\"\"}", "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.enableTestMode(out, EnumTestMode(17), true, kWait);
                  return result(done, dump(out)););
    OPERATION_ROW("setContrast sends its value as ratio",
                  Exchange().probes("IConstrastService", kConstrast)
                      .call("::IConstrastService::setConstrast", "{ratio:f32=0.75}", "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.setContrast(out, 0.75f, true, kWait); return result(done, dump(out)););
    OPERATION_ROW("setColorTemp", Exchange().probes("IColortempService", kColortemp)
                      .call("::IColortempService::setCurColortemp", "{colortemp:str=\"WARM\"}", "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.setColorTemp(out, "WARM", true, kWait); return result(done, dump(out)););
    // The record's key is buffer here but resolution in setArea, so the two calls cannot share a
    // request text.
    OPERATION_ROW("setResolution sends the record as buffer",
                  Exchange().probes("IResolutionService", kResolution)
                      .call("::IResolutionService::setResolution",
                            "{buffer:{frequency:i32=60,height:i32=1080,width:i32=1920}}", "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.setResolution(out, resolution(1920, 1080, 60), true, kWait);
                  return result(done, dump(out)););
    OPERATION_ROW("setArea", Exchange().probes("IDisplayAreaService", kDisplayArea)
                      .call("::IDisplayAreaService::setArea",
                            "{isSave:bool=true,resolution:{frequency:i32=50,height:i32=720,width:i32=1280}}",
                            "{'_return_': True}"),
                  "true true", bool out = false;
                  const bool done = adapter.setArea(out, resolution(1280, 720, 50), true, true, kWait);
                  return result(done, dump(out)););
    OPERATION_ROW("getArea copies the resolution", Exchange().probes("IDisplayAreaService", kDisplayArea)
                      .call("::IDisplayAreaService::getArea", "{}",
                            "{'_return_': {'width': 3840, 'height': 2160, 'frequency': 30}}"),
                  "true 3840 2160 30", Resolution out = resolution(1, 2, 3);
                  const bool done = adapter.getArea(out, true, kWait);
                  return result(done, dump(out.getWidth()) + ' ' + dump(out.getHeight()) + ' ' + dump(out.getFrequency())););
}

// The script has to be in place before the call, which blocks until it is answered or its time
// runs out. Comparing the complete request list afterwards also proves that nothing extra was
// sent, such as the real call after a failed probe. Reading received() empties it, so each row
// starts with an empty list.
void tst_ControlAdapter::operations()
{
    QFETCH(Operation, operation);
    QFETCH(Exchange, exchange);
    // Hides the result() helper inside this function; here it is the expected text.
    QFETCH(QString, result);
    m_device.script(exchange);
    QCOMPARE(operation(ControlAdapter::getInstance()), result);
    QCOMPARE(m_device.received(), exchange.requests);
}

// Follows a late card through the adapter: calls that give up, a switch to a second card, late
// answers from the first, then calls that do not wait at all. The steps build on each other.
// received() returns the requests since it was last read, and awaitRequest() waits for one
// request, so both have to keep pace with the calls.
void tst_ControlAdapter::timeOutSendsNoMore()
{
    ControlAdapter &adapter = ControlAdapter::getInstance();
    // Has to exist before the first call, since the warnings of the given-up calls are counted
    // from here.
    GlogCapture log;
    // The device does not answer the first probe yet: each call gives up after its time-out and
    // leaves the out reference alone.
    bool out = true;
    // Nothing is scripted yet, so the 200 ms run out on the first probe.
    QVERIFY(!adapter.setCurPip(out, 1, true, 200));
    QCOMPARE(out, true);
    // Makes sure the probe has really arrived before the next call. The following calls reach the
    // device as well, so a call that gave up does not hold them back.
    QVERIFY(m_device.awaitRequest());
    // A negative time-out waits the default 100 ms.
    int current = 42;
    QVERIFY(!adapter.getCurPip(current, true, -1));
    QCOMPARE(current, 42);
    QVERIFY(m_device.awaitRequest());
    // The out number of getSource reads -1 after its time-out, whatever it held.
    int source = 5;
    QVERIFY(!adapter.getSource(source, true, 200));
    QCOMPARE(source, -1);
    QVERIFY(m_device.awaitRequest());

    // The user turns to another card, whose page reads it.
    adapter.setRemoteIP(m_other.address());
    // A service that is not alive gives 0, which shows that the answer came from this card and not
    // from the silent one.
    m_other.script(Exchange().probes("IPipService", kPip, 0));
    QVERIFY(adapter.getCurPip(current, true, kWait));
    QCOMPARE(current, 0);

    // The first card answers the probes late, each as alive: the calls that gave up send nothing
    // more, neither to it nor to the card in use now.
    for (int i = 0; i < 3; ++i)
        m_device.reply("mmi.service", "200");
    // The given-up calls continue in the background, so their three warnings have to be awaited.
    // Checking the request lists any sooner could pass just because the workers had not got round
    // to sending.
    QTRY_COMPARE_WITH_TIMEOUT(log.count(google::GLOG_WARNING, "given up by its caller"), 3, 15000);
    QCOMPARE(m_other.received(), Exchange().probes("IPipService", kPip, 0).requests);
    // One probe per call and nothing after it, although each was answered as alive. The last is
    // setSource because the audio probes begin with it.
    QCOMPARE(m_device.received(), (QStringList{"mmi.service ::IPipService::allPipOptions",
                                               "mmi.service ::IPipService::allPipOptions",
                                               "mmi.service ::IAudioService::setSource"}));
    // The late answers must not write into the callers' variables, which may be gone once a call
    // has given up.
    QCOMPARE(out, true);
    QCOMPARE(source, -1);

    adapter.setRemoteIP(m_device.address());
    // Back on the first card, a normal call works and sees none of the late replies.
    m_device.script(Exchange().probes("IPipService", kPip, 0));
    QVERIFY(adapter.getCurPip(current, true, kWait));
    QCOMPARE(m_device.received(), Exchange().probes("IPipService", kPip, 0).requests);

    // A caller that does not wait at all has not given up: the setting reaches the card the call
    // started with, also when another card is named right after; the caller is not told the result.
    const Exchange backlight = Exchange().probes("IBacklightService", kBacklight)
                                   .call("::IBacklightService::setBacklight", "{backlight:f32=0.25}",
                                         "{'_return_': True}");
    m_device.script(backlight);
    bool set = false;
    // A time-out of 0 returns false at once, but unlike the 200 ms above it does not cancel the
    // work.
    QVERIFY(!adapter.setBacklight(set, 0.25f, true, 0));
    adapter.setRemoteIP(m_other.address());
    // Six requests are due, five probes and the setting, and they still go to the first card after
    // the switch.
    for (int i = 0; i < backlight.requests.size(); ++i)
        QVERIFY(m_device.awaitRequest());
    QCOMPARE(m_device.received(), backlight.requests);
    QCOMPARE(m_other.received(), QStringList());
    QCOMPARE(set, false);
    adapter.setRemoteIP(m_device.address());

    // Calls reach the card in the order they were made: the next call follows one that did not
    // wait instead of overtaking it, so the card ends with the value set last.
    const auto setting = [](const char *value) {
        return Exchange().probes("IBacklightService", kBacklight)
            .call("::IBacklightService::setBacklight", QStringLiteral("{backlight:f32=%1}").arg(value),
                  "{'_return_': True}");
    };
    const Exchange unwaited = setting("0.5");
    const Exchange waited = setting("0.75");
    // Scripts queue up, so both exchanges are loaded in the order the calls have to arrive.
    m_device.script(unwaited);
    m_device.script(waited);
    QVERIFY(!adapter.setBacklight(set, 0.5f, true, 0));
    // Its time-out has to cover both calls, as this one starts after the unwaited one has
    // finished.
    QVERIFY(adapter.setBacklight(set, 0.75f, true, kWait));
    QCOMPARE(set, true);
    // Twelve requests, the six for 0.5 before the six for 0.75; any interleaving would break the
    // comparison.
    QCOMPARE(m_device.received(), unwaited.requests + waited.requests);

    // Only calls to the same card wait for each other: with the card that did not answer yet left
    // for another, the other card's call goes out at once and the first card's call still follows.
    QVERIFY(!adapter.setBacklight(set, 0.5f, true, 0));
    // The first probe has arrived but finds no script, so this call stays open on the first card
    // while the address changes.
    QVERIFY(m_device.awaitRequest());
    adapter.setRemoteIP(m_other.address());
    m_other.script(waited);
    // Completing here proves that the open call does not block the other card; one queue for all
    // cards would wait for the silent one.
    QVERIFY(adapter.setBacklight(set, 0.75f, true, kWait));
    QCOMPARE(m_other.received(), waited.requests);
    // Answering only now lets the open call move on. Its first request was already awaited, so the
    // loop starts at 1 and waits for the remaining five.
    m_device.script(unwaited);
    for (int i = 1; i < unwaited.requests.size(); ++i)
        QVERIFY(m_device.awaitRequest());
    QCOMPARE(m_device.received(), unwaited.requests);
    adapter.setRemoteIP(m_device.address());
}

// The rows aim at a signed 64-bit count of nanoseconds, which ends at about 9.22e18.
// 10000000000000 ms are 1e19 ns and overflow it directly; 4000000000000 ms are 4e18 ns and still
// fit, but times the scale of 4 they reach 1.6e19. A wrapped value could lie in the past and end
// the call at once.
void tst_ControlAdapter::hugeTimeOutWaits_data()
{
    QTest::addColumn<long long>("timeoutMs");
    QTest::addColumn<int>("scale");
    QTest::newRow("largest") << std::numeric_limits<long long>::max() << 1;
    QTest::newRow("beyond the clock in nanoseconds") << 10000000000000LL << 1;
    QTest::newRow("scaled beyond it") << 4000000000000LL << 4;
}

// A time-out too long for the clock means no limit: the call waits for its worker.
void tst_ControlAdapter::hugeTimeOutWaits()
{
    QFETCH(long long, timeoutMs);
    QFETCH(int, scale);
    ControlAdapter &adapter = ControlAdapter::getInstance();
    m_device.script(Exchange().probes("IPipService", kPip, 0));
    // The scale is static and outlives this test, so it is reset before the checks: QVERIFY leaves
    // the function on failure and would skip a later reset.
    ControlAdapter::setTimeoutScale(scale);
    int current = 42;
    const bool done = adapter.getCurPip(current, true, timeoutMs);
    ControlAdapter::setTimeoutScale(1);
    QVERIFY(done);
    QCOMPARE(current, 0);
    QCOMPARE(m_device.received(), Exchange().probes("IPipService", kPip, 0).requests);
}

void tst_ControlAdapter::deviceAddress_data()
{
    // "%1" stands for the device's own address.
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("taken");
    // Blanks and tabs around the address are tolerated, while a blank inside it is refused.
    QTest::newRow("surrounding spaces") << " %1\t" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("octet above 255") << "127.0.0.300" << false;
    QTest::newRow("three parts") << "127.0.1" << false;
    QTest::newRow("leading zero") << "127.0.0.01" << false;
    QTest::newRow("space inside") << "127.0. 0.1" << false;
    QTest::newRow("host name") << "localhost" << false;
    // The address itself would be valid; the port makes the whole text unacceptable.
    QTest::newRow("with a port") << "%1:4502" << false;
}

// Only a dotted IPv4 address is taken; anything else is refused with an error and leaves the
// adapter on the device it had.
void tst_ControlAdapter::deviceAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, taken);
    ControlAdapter &adapter = ControlAdapter::getInstance();
    // arg() puts the running device's address in place of %1; texts without %1 stay as they are.
    const std::string text = address.arg(QString::fromStdString(m_device.address())).toStdString();
    GlogCapture log;
    QCOMPARE(adapter.setRemoteIP(text), taken);
    // A refusal logs one error, an accepted address none.
    QCOMPARE(log.count(google::GLOG_ERROR, "not a device address"), taken ? 0 : 1);
    // The check that matters for refused texts: the next call still reaches m_device, so the old
    // address is in force.
    m_device.script(Exchange().probes("IPipService", kPip, 0));
    int current = 42;
    QVERIFY(adapter.getCurPip(current, true, kWait));
    QCOMPARE(m_device.received(), Exchange().probes("IPipService", kPip, 0).requests);
}

// Between unInit() and init() these calls return false, leave their out values alone and send
// nothing. That holds even for getErrorRatioStatus, which needs no device: singleton() sees it
// complete, here it fails and held stays true.
void tst_ControlAdapter::notInitialised()
{
    ControlAdapter &adapter = ControlAdapter::getInstance();
    adapter.unInit();
    bool out = true;
    QVERIFY(!adapter.setCurPip(out, 1, true, kWait));
    int flashes = 42;
    QVERIFY(!adapter.getEndPointFlashCount(flashes, true, kWait));
    bool held = true;
    QVERIFY(!adapter.getErrorRatioStatus(held, true, kWait));
    QVERIFY(!adapter.OnTest(true, kWait));
    std::string name = "APP";
    bool flag = true;
    QVERIFY(!adapter.setCurServiceName(name, flag, true, kWait));
    QCOMPARE(out, true);
    QCOMPARE(flashes, 42);
    QCOMPARE(held, true);
    QCOMPARE(m_device.received(), QStringList());

    // No address is named again, yet the next request reaches m_device, so the setting survives
    // unInit().
    adapter.init();
    m_device.script(Exchange().probes("IPipService", kPip, 0));
    QVERIFY(adapter.setCurPip(out, 1, true, kWait));
    // Now false is written as the failure value, in contrast to the untouched true above.
    QCOMPARE(out, false);
    QCOMPARE(m_device.received(), Exchange().probes("IPipService", kPip, 0).requests);
}

// The prefix is state of the shared adapter and goes in front of the service names until it is
// replaced. The test sets it, checks one probe, and removes it again for the tests that follow.
void tst_ControlAdapter::serviceNamePrefix()
{
    ControlAdapter &adapter = ControlAdapter::getInstance();
    std::string name = "APP";
    // Tried with both flag values to show that the call neither sets nor clears it.
    for (const bool flag : {false, true}) {
        bool untouched = flag;
        QVERIFY(adapter.setCurServiceName(name, untouched, true, kWait));
        QCOMPARE(name, std::string("APP"));
        QCOMPARE(untouched, flag);
    }
    // The test side holds the prefix separately from the adapter, so the two are changed side by
    // side.
    AdapterDevice::currentPrefix() = "APP";
    QCOMPARE(m_device.received(), QStringList());

    // Every request, the alive probes included, now carries the prefix.
    m_device.reply("APPmmi.service", "404");
    int current = 42;
    QVERIFY(adapter.getCurPip(current, true, kWait));
    QCOMPARE(current, 0);
    // The 404 to the first probe ends the call with 0, so this one prefixed request is all.
    QCOMPARE(m_device.received(), QStringList{"APPmmi.service ::IPipService::allPipOptions"});

    // An empty name takes the prefix away; the plain probe below proves it.
    name.clear();
    bool flag = false;
    QVERIFY(adapter.setCurServiceName(name, flag, true, kWait));
    AdapterDevice::currentPrefix().clear();
    m_device.script(Exchange().probes("IPipService", kPip, 0));
    QVERIFY(adapter.getCurPip(current, true, kWait));
    QCOMPARE(m_device.received(), Exchange().probes("IPipService", kPip, 0).requests);
}

// Each row maps a program name to the prefix its package has to be sent under. Several programs
// can share one: Hdmi and AndroidFirmware both go to FIRMWARE. The match is case-sensitive, so
// "app" is unlisted although "App" is known, and unlisted or empty names go to AndroidFirmware.
void tst_ControlAdapter::dataTransferPrefix_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("result");
    QTest::newRow("Hdmi") << "Hdmi" << QByteArray("FIRMWARE") << "{'_return_': 'SUCCESS'}" << 0;
    QTest::newRow("AndroidFirmware") << "AndroidFirmware" << QByteArray("FIRMWARE") << "{'_return_': 'REJECT'}" << 1;
    QTest::newRow("FpgaSendCard") << "FpgaSendCard" << QByteArray("FPGA_SEND_CARD") << "{'_return_': 'SUCCESS'}" << 0;
    QTest::newRow("FpgaReceiveCard") << "FpgaReceiveCard" << QByteArray("FPGA_RECEIVE_CARD")
                                     << "{'_return_': 'FILE_EXISTED'}" << 4;
    QTest::newRow("FpgaDistributeCard") << "FpgaDistributeCard" << QByteArray("FPGA_RECEIVE_CARD")
                                        << "{'_return_': 'SUCCESS'}" << 0;
    QTest::newRow("App") << "App" << QByteArray("APP") << "{'_return_': 'SUCCESS'}" << 0;
    // The empty reply reads as 6, EMPTY_RESPONSE, and the call still counts as completed.
    QTest::newRow("McuRceiveCard") << "McuRceiveCard" << QByteArray("MCU_RECEIVE_CARD") << "" << 6;
    QTest::newRow("unlisted") << "app" << QByteArray("AndroidFirmware") << "{'_return_': 'SUCCESS'}" << 0;
    QTest::newRow("empty") << "" << QByteArray("AndroidFirmware") << "{'_return_': 'SUCCESS'}" << 0;
}

// A completed call does not mean an accepted package: true is returned for REJECT and FILE_EXISTED
// too, and the device's verdict is in out.
void tst_ControlAdapter::dataTransferPrefix()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, prefix);
    QFETCH(QString, reply);
    QFETCH(int, result);
    ControlAdapter &adapter = ControlAdapter::getInstance();
    TransferPackageEntity package;
    package.setProgramName(program.toStdString());
    package.setPackageOffset(7);
    const QByteArray service = prefix + "::IUpgradeWorker::dataTransfer";
    // Just one reply is provided, since dataTransfer sends no probes first.
    m_device.reply(service, replyBody(reply));
    // 3 is expected by no row, so a value that was not written would show.
    EnumTransferPackageResult out = EnumTransferPackageResult(3);
    QVERIFY(adapter.dataTransfer(out, package, true, kWait));
    QCOMPARE(int(out), result);
    // The prefix stays in force for what comes next.
    AdapterDevice::currentPrefix() = prefix.toStdString();
    // Kept in a variable because reading empties the list.
    const QStringList received = m_device.received();
    QCOMPARE(received.size(), 1);
    QVERIFY2(received.first().startsWith(QString::fromLatin1(service) + " {"), qPrintable(received.first()));
    QVERIFY(received.first().contains(QLatin1String("packageOffset:")));

    // dataTransfer leaves its prefix set in the adapter; clearing it lets the next row or test
    // start without one.
    std::string none;
    bool flag = false;
    QVERIFY(adapter.setCurServiceName(none, flag, true, kWait));
    AdapterDevice::currentPrefix().clear();
}

// Runs with a QCoreApplication but without a GUI. The moc file is included because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(tst_ControlAdapter)
#include "tst_controladapter.moc"
