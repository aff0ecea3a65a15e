// Name, network address, hotspot and clock of the card in use.
#include "DAPI.h"

#include "DapiInternal.h"

#include <QHostAddress>
#include <QVariantMap>

namespace DAPI {

using namespace Internal;

namespace {

constexpr int kMaxSsidBytes = 32;
constexpr int kMinWpaPassword = 8;
constexpr int kMaxWpaPassword = 63;
constexpr int kBcdTimeSize = 8;

bool isIPv4(const QString &text)
{
    // QHostAddress parses the text; what it cannot parse, an empty string included, gives a null
    // address whose protocol is not IPv4, so the test also rejects bad syntax.
    return QHostAddress(text).protocol() == QAbstractSocket::IPv4Protocol;
}

QVariant logged(const VDL::SingleSenderIPInfo &info)
{
    return QVariantMap{{QStringLiteral("randomCode"), QString::number(info.strRandomCode)},
                       {QStringLiteral("mode"), info.ucMode},
                       {QStringLiteral("fixed"), info.ucFixedIP},
                       {QStringLiteral("ip"), info.strIP},
                       {QStringLiteral("mask"), info.strSubnetMask},
                       {QStringLiteral("gateway"), info.strGateway},
                       {QStringLiteral("dns1"), info.strDNS1},
                       {QStringLiteral("dns2"), info.strDNS2}};
}

// The password never reaches a log.
QVariant logged(const VDL::HotspotInfo &info)
{
    return QVariantMap{{QStringLiteral("switch"), info.ucSwitch},
                       {QStringLiteral("hidden"), info.ucHidden},
                       {QStringLiteral("encryption"), info.ucEncryption},
                       {QStringLiteral("ssid"), info.strSSID},
                       {QStringLiteral("password"), QStringLiteral("***")}};
}

bool validIPInfo(const VDL::SingleSenderIPInfo &info)
{
    // With an automatic address the address fields are not looked at, since WriteDeviceIPInfo
    // replaces them with the ones the card holds.
    if (!info.ucFixedIP)
        return true;
    const auto optionalAddress = [](const QString &text) { return text.isEmpty() || isIPv4(text); };
    // Address and mask are required; gateway and DNS servers may be empty, but text in them must
    // be IPv4.
    return isIPv4(info.strIP) && isIPv4(info.strSubnetMask) && optionalAddress(info.strGateway)
        && optionalAddress(info.strDNS1) && optionalAddress(info.strDNS2);
}

bool validHotspot(const VDL::HotspotInfo &info)
{
    // A hotspot that is switched off is accepted with whatever name and password it carries.
    if (!info.ucSwitch)
        return true;
    // The limit counts UTF-8 bytes, not characters: eleven characters of three bytes each make 33
    // and are refused.
    const int ssidBytes = info.strSSID.toUtf8().size();
    if (ssidBytes == 0 || ssidBytes > kMaxSsidBytes)
        return false;
    // Without encryption the password is not looked at.
    if (info.ucEncryption == 0)
        return true;
    return info.strPassword.size() >= kMinWpaPassword && info.strPassword.size() <= kMaxWpaPassword;
}

// Packed BCD: both digits of every byte at most 9, and each field within its calendar range.
bool validBcdTime(const QByteArray &time)
{
    if (time.size() != kBcdTimeSize)
        return false;
    int values[kBcdTimeSize];
    for (int i = 0; i < kBcdTimeSize; ++i) {
        const auto byte = quint8(time.at(i));
        // Each half byte is one decimal digit. 0x59 gives 5 * 10 + 9 = 59, while 0x5A has the
        // digit 10 and is refused.
        if ((byte >> 4) > 9 || (byte & 0x0f) > 9)
            return false;
        values[i] = (byte >> 4) * 10 + (byte & 0x0f);
    }
    // The first two bytes have no range of their own beyond being digits; then come month, day,
    // weekday from 1 to 7, hour, minute and second.
    const int month = values[2];
    const int day = values[3];
    const int weekday = values[4];
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && weekday >= 1 && weekday <= 7 && values[5] <= 23
        && values[6] <= 59 && values[7] <= 59;
}

} // namespace

EResult WriteDeviceName(const QString &name, bool sync, int timeoutMs)
{
    return writeCurrent(SimOp::WriteDeviceName, {name, sync, timeoutMs}, [&](SimSenderCard &card) {
        // The name rule belongs to SimCardIdentity; a refused name leaves the old one in place.
        if (!SimCardIdentity::isValidName(name))
            return ER_InvalidParam;
        card.identity.deviceName = name;
        return ER_Success;
    });
}

EResult ReadDeviceIPInfo(bool sync, int timeoutMs)
{
    return readAndKeep(SimOp::ReadDeviceIPInfo, {sync, timeoutMs}, &KeptAnswers::ipInfo,
                       [](const SimSenderCard &card, VDL::SingleSenderIPInfo &info) {
                           info = card.ipInfo;
                           return ER_Success;
                       });
}

VDL::SingleSenderIPInfo GetDeviceIPInfo()
{
    return keptAnswer(&KeptAnswers::ipInfo);
}

EResult WriteDeviceIPInfo(const VDL::SingleSenderIPInfo &info, bool sync, int timeoutMs)
{
    return writeCurrent(SimOp::WriteDeviceIPInfo, {logged(info), sync, timeoutMs}, [&](SimSenderCard &card) {
        // A record read from another card, or before the card's address changed, is refused.
        if (info.strRandomCode != card.ipInfo.strRandomCode)
            return ER_Failed;
        if (!validIPInfo(info))
            return ER_InvalidParam;
        // Works on a copy because the automatic case has to change fields and info is const.
        VDL::SingleSenderIPInfo stored = info;
        if (info.ucFixedIP) {
            // The fixed address is kept in two places, identity.ip and ipInfo, and both must
            // change together. In the automatic case neither address changes.
            card.identity.ip = info.strIP;
        } else {
            // An automatic address keeps the lease the card holds, and reports it.
            stored.strIP = card.ipInfo.strIP;
            stored.strSubnetMask = card.ipInfo.strSubnetMask;
            stored.strGateway = card.ipInfo.strGateway;
            stored.strDNS1 = card.ipInfo.strDNS1;
            stored.strDNS2 = card.ipInfo.strDNS2;
        }
        // In the automatic case only the five address fields come from the card; the mode, the
        // fixed switch and the rest of the record are taken from info.
        card.ipInfo = stored;
        return ER_Success;
    });
}

EResult ReadHotspotInfo(bool sync, int timeoutMs)
{
    return readAndKeep(SimOp::ReadHotspotInfo, {sync, timeoutMs}, &KeptAnswers::hotspot,
                       [](const SimSenderCard &card, VDL::HotspotInfo &info) {
                           info = card.hotspot;
                           return ER_Success;
                       });
}

VDL::HotspotInfo GetHotspotInfo()
{
    return keptAnswer(&KeptAnswers::hotspot);
}

EResult WriteHotspotInfo(const VDL::HotspotInfo &info, bool sync, int timeoutMs)
{
    // logged masks the password before the arguments are handed over, while the lambda stores the
    // full record from info.
    return writeCurrent(SimOp::WriteHotspotInfo, {logged(info), sync, timeoutMs}, [&](SimSenderCard &card) {
        if (!validHotspot(info))
            return ER_InvalidParam;
        card.hotspot = info;
        return ER_Success;
    });
}

EResult SendTimeToTriggerBrightnessCtrlStrategy(const QByteArray &bcdTime, bool sync, int timeoutMs)
{
    return writeCurrent(SimOp::SendTimeToTriggerBrightnessCtrlStrategy, {bcdTime, sync, timeoutMs},
                        [&](SimSenderCard &card) {
                            // The time is kept as the packed bytes it came in, so it must be valid
                            // before it is stored; nothing here decodes it again.
                            if (!validBcdTime(bcdTime))
                                return ER_InvalidParam;
                            card.strategyTime = bcdTime;
                            return ER_Success;
                        });
}

} // namespace DAPI
