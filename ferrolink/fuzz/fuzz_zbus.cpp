// libFuzzer target over a ZBus reply body: the MessagePack decoding, then, on the same bytes, every
// record's deserialization (from the body and from the body's "_return_"), and the proxies' two ways
// of reading a reply (the frame's and the partial one) for every kind of result an operation has.
// Invariant: a record decoded from the bytes, written again and decoded again, writes the same bytes
// (so it holds the same values), and its map writer and its direct writer agree.

#include <BackUpInfoEntity.h>
#include <ByteBufferEntity.h>
#include <CardPositionInfoEntity.h>
#include <ChannelEntity.h>
#include <ChannelPic.h>
#include <CollectUpgradeEntity.h>
#include <ConditionConfigEntity.h>
#include <ConditionDetailEntity.h>
#include <ConnectionInfoEntity.h>
#include <DeviceInfoEntity.h>
#include <EndPointEntity.h>
#include <EndPointInfoEntity.h>
#include <FullConnectionInfoEntity.h>
#include <HotspotInfoEntity.h>
#include <IpInfoEntity.h>
#include <KeyMap.h>
#include <LanErrorEntity.h>
#include <LevelConfigDetailEntity.h>
#include <LevelConfigEntity.h>
#include <PacketCalculateEntity.h>
#include <PipModeEntity.h>
#include <PortInfoEntity.h>
#include <ProxyInfoEntity.h>
#include <RemoteParamsEntity.h>
#include <Resolution.h>
#include <TestData.h>
#include <TimeConfigEntity.h>
#include <TransferPackageEntity.h>
#include <UpgradeProgressEntity.h>
#include <UpgradeVersionEntity.h>
#include <WifiInfoEntity.h>
#include <WindowInfoEntity.h>
#include <FuzzSupport.h>
#include <PartialReply.h>
#include <ProxyFrame.h>
#include <RecordTesting.h>

#include <goodform/msgpack.h>

#include <cstdint>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace {

// The frame's reply reading, which its proxies reach through request().
struct FrameReader : ProxyFrame
{
    using ProxyFrame::readReply;
};

[[noreturn]] void fail(const char *what, const char *type)
{
    fuzzsupport::fail((QByteArray(what) + " (" + type + ")").constData());
}

// Reads a record as deserialization does; false when the record is malformed in a way the records
// report by throwing (a wrong enum name, an array where a bin belongs).
template<class R>
bool readInto(goodform::sub_form form, R &record)
{
    try {
        record.deserialization(form);
        return true;
    } catch (const std::runtime_error &) {
    } catch (const std::bad_any_cast &) {
    }
    return false;
}

template<class R>
void roundTrip(goodform::sub_form form)
{
    R first;
    if (!readInto(form, first))
        return;
    const std::vector<char> once = encodeDirect(first);
    if (encodeRecord(first) != once)
        fail("the map writer and the direct writer differ", typeid(R).name());
    const goodform::form decoded = goodform::decode(once);   // our own bytes: a decode error is a failure
    R second;
    if (!readInto(decoded.root(), second))
        fail("a record written by us does not read back", typeid(R).name());
    if (encodeDirect(second) != once)
        fail("a record written and read back holds other values", typeid(R).name());
}

// Both ways of reading a reply; a wrong enum name throws, as the proxies' callers are told.
template<class R>
void readReplies(const ZbusBytes &reply)
{
    try {
        (void)FrameReader::readReply<R>(reply);
    } catch (const std::runtime_error &) {
    } catch (const std::bad_any_cast &) {
    }
    try {
        (void)ferrolink::proxy::readPartialReply<R>(reply);
    } catch (const std::runtime_error &) {
    } catch (const std::bad_any_cast &) {
    }
}

template<class... R>
struct Records
{
    static void run(const goodform::form &form, const ZbusBytes &reply)
    {
        (roundTrip<R>(form.root()), ...);
        (roundTrip<R>(form[ferrolink::proxy::kResultKey]), ...);
        (readReplies<R>(reply), ...);
        (readReplies<std::vector<R>>(reply), ...);
    }
};

using AllRecords = Records<
    BackUpInfoEntity, ByteBufferEntity, CardPositionInfoEntity, ChannelEntity, ChannelPic, CollectUpgradeEntity, ConditionConfigEntity, ConditionDetailEntity, ConnectionInfoEntity, DeviceInfoEntity, EndPointEntity, EndPointInfoEntity, FullConnectionInfoEntity, HotspotInfoEntity, IpInfoEntity, KeyMap, LanErrorEntity, LevelConfigDetailEntity, LevelConfigEntity, PacketCalculateEntity, PipModeEntity, PortInfoEntity, ProxyInfoEntity, RemoteParamsEntity, Resolution, TestData, TimeConfigEntity, TransferPackageEntity, UpgradeProgressEntity, UpgradeVersionEntity, WifiInfoEntity, WindowInfoEntity>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > (1 << 20))
        return 0;
    const ZbusBytes reply(data, data + size);
    goodform::form form;
    try {
        form = goodform::decode(reply);
    } catch (const goodform::decode_error &) {
        // Not MessagePack: the readers below still get the bytes, as a peer would send them.
    }
    AllRecords::run(form, reply);
    readReplies<void>(reply);
    readReplies<bool>(reply);
    readReplies<int>(reply);
    readReplies<long long>(reply);
    readReplies<float>(reply);
    readReplies<std::string>(reply);
    readReplies<std::vector<std::string>>(reply);
    readReplies<EnumDeviceStatus>(reply);
    readReplies<EnumMaintainStatus>(reply);
    readReplies<EnumTestMode>(reply);
    readReplies<EnumTransferPackageResult>(reply);
    readReplies<EnumUpgradeType>(reply);
    readReplies<EnumUpgradeStatus>(reply);
    readReplies<EnumWirelessBrand>(reply);
    readReplies<EnumRgbType>(reply);
    readReplies<EnumAmplifierType>(reply);
    readReplies<EnumSaveEndPointDataType>(reply);
    return 0;
}
