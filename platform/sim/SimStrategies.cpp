/*
 * Keeps a card's brightness strategies as a list and converts them between the binary record, the
 * struct in the list and JSON. write() decodes a record and then adds or replaces an entry, and
 * remove() deletes one; both look entries up through indexOf(). fromJson() and toJson() share the
 * names in Key, so a name changed there changes reading and writing together. The list belongs to
 * the caller, and nothing here locks it.
 */
#include "SimStrategies.h"

#include "DAPITypes.h"
#include "VDLJsonReader.h"

#include <QJsonObject>
#include <QtEndian>

namespace SimStrategies {

namespace {

namespace Key {
const QString id = QStringLiteral("id");
const QString start = QStringLiteral("start");
const QString end = QStringLiteral("end");
const QString screen = QStringLiteral("screen");
const QString ambient = QStringLiteral("ambient");
const QString brightnessVariation = QStringLiteral("brightnessVariation");
const QString timeVariation = QStringLiteral("timeVariation");
const QString defaultBrightness = QStringLiteral("defaultBrightness");
const QString deviceName = QStringLiteral("deviceName");
} // namespace Key

// Reads the low byte first: 2C 01 gives 300. The offset is not checked, so two bytes must exist
// there; write() ensures this by testing the record's size before decoding.
quint16 u16At(const QByteArray &record, int offset)
{
    return qFromLittleEndian<quint16>(record.constData() + offset);
}

// The fields follow each other without gaps: the id at 0, two 3-byte times at 2 and 5, then seven
// 16-bit values from 8 to 21. The record carries no device name, so the caller supplies it.
VDL::tagAutoBrightnessStrategyInfo fromRecord(const QByteArray &record, const QString &deviceName)
{
    VDL::tagAutoBrightnessStrategyInfo info;
    info.id = u16At(record, 0);
    info.startTime = record.mid(2, 3);
    info.endTime = record.mid(5, 3);
    info.screenMinBrightness = u16At(record, 8);
    info.screenMaxBrightness = u16At(record, 10);
    info.envMinBrightness = u16At(record, 12);
    info.envMaxBrightness = u16At(record, 14);
    info.brightnessVarRange = u16At(record, 16);
    info.timeVarRange = u16At(record, 18);
    info.defaultBrightness = u16At(record, 20);
    info.deviceName = deviceName;
    return info;
}

// Gives the first match, or -1. Ids can repeat in a list read from JSON, and then write() and
// remove() touch only the first of them.
int indexOf(const List &strategies, quint16 id)
{
    for (int i = 0; i < strategies.size(); ++i) {
        if (strategies.at(i).id == id)
            return i;
    }
    return -1;
}

// Two 16-bit values of a description ("screen": [20, 80]).
void pairFromJson(VDLJsonReader &reader, const QJsonObject &json, const QString &key, quint16 &first, quint16 &second)
{
    const QJsonArray pair = reader.array(json, key);
    // An empty array leaves first and second as the caller had them and is not an error here.
    if (pair.isEmpty())
        return;
    if (pair.size() != 2 || !pair.at(0).isDouble() || !pair.at(1).isDouble()) {
        reader.fail(key, QStringLiteral("expected [minimum, maximum]"));
        return;
    }
    const auto value = [&](int i) {
        // toInt(-1) also gives -1 for a number that is not whole, so 20.5 fails the range check
        // just as -3 does.
        const int v = pair.at(i).toInt(-1);
        if (v < 0 || v > 65535)
            reader.fail(key, QStringLiteral("expected values from 0 to 65535"));
        return quint16(v);
    };
    first = value(0);
    second = value(1);
}

} // namespace

quint16 write(List &strategies, const QString &deviceName, const QByteArray &record)
{
    if (record.size() != kRecordSize)
        return DAPI::ER_InvalidParam;
    VDL::tagAutoBrightnessStrategyInfo info = fromRecord(record, deviceName);
    if (info.id != kNewId) {
        const int index = indexOf(strategies, info.id);
        if (index < 0)
            return DAPI::ER_InvalidParam;
        // The whole entry is replaced, device name included, but it keeps its place in the card's
        // order.
        strategies[index] = info;
        return DAPI::ER_Success;
    }
    // A list read from JSON may already be longer than the limit, hence >= and not ==.
    if (strategies.size() >= kMaxStrategies)
        return DAPI::ER_Failed;
    // With ids 0, 1 and 3 in the list, the new strategy gets 2. At most 29 entries exist here, so
    // the search stops at 29 or below and cannot reach kNewId.
    quint16 id = 0;
    while (indexOf(strategies, id) >= 0)
        ++id;
    info.id = id;
    strategies.append(info);
    return DAPI::ER_Success;
}

quint16 remove(List &strategies, quint16 id)
{
    const int index = indexOf(strategies, id);
    if (index < 0)
        return DAPI::ER_InvalidParam;
    strategies.removeAt(index);
    return DAPI::ER_Success;
}

List fromJson(VDLJsonReader &reader, const QJsonArray &json)
{
    List strategies;
    for (int i = 0; i < json.size(); ++i) {
        VDLJsonReader::Scope scope(reader, QStringLiteral("strategies[%1]").arg(i));
        // toObject() gives an empty object for any other value, so a wrong entry is still read and
        // appended after the failure. The list alone does not show errors; the reader does.
        const QJsonObject entry = json.at(i).toObject();
        if (!json.at(i).isObject())
            reader.fail({}, QStringLiteral("expected an object"));
        VDL::tagAutoBrightnessStrategyInfo info;
        // The entry's position is the default id. The upper bound is 65534 because write() takes
        // 0xFFFF as a request to add.
        info.id = quint16(reader.integer(entry, Key::id, i, 0, kNewId - 1));
        info.startTime = reader.hex(entry, Key::start);
        info.endTime = reader.hex(entry, Key::end);
        pairFromJson(reader, entry, Key::screen, info.screenMinBrightness, info.screenMaxBrightness);
        pairFromJson(reader, entry, Key::ambient, info.envMinBrightness, info.envMaxBrightness);
        info.brightnessVarRange = quint16(reader.integer(entry, Key::brightnessVariation, 10, 0, 65535));
        info.timeVarRange = quint16(reader.integer(entry, Key::timeVariation, 1, 0, 65535));
        info.defaultBrightness = quint16(reader.integer(entry, Key::defaultBrightness, 50, 0, 65535));
        info.deviceName = reader.string(entry, Key::deviceName);
        strategies.append(info);
    }
    return strategies;
}

QJsonArray toJson(const List &strategies)
{
    QJsonArray json;
    for (const VDL::tagAutoBrightnessStrategyInfo &info : strategies) {
        // Times are written as hexadecimal bytes with spaces between: the bytes 8, 30 and 0 become
        // "08 1e 00".
        json.append(QJsonObject{{Key::id, info.id},
                                {Key::start, QString::fromLatin1(info.startTime.toHex(' '))},
                                {Key::end, QString::fromLatin1(info.endTime.toHex(' '))},
                                {Key::screen, QJsonArray{info.screenMinBrightness, info.screenMaxBrightness}},
                                {Key::ambient, QJsonArray{info.envMinBrightness, info.envMaxBrightness}},
                                {Key::brightnessVariation, info.brightnessVarRange},
                                {Key::timeVariation, info.timeVarRange},
                                {Key::defaultBrightness, info.defaultBrightness},
                                {Key::deviceName, info.deviceName}});
    }
    return json;
}

} // namespace SimStrategies
