/*
 * Converts between C++ values and JSON, choosing the branch from the static type at compile time.
 * Lists, maps and records call the same two functions for their parts, down to plain values;
 * records get there through RecordJson specialisations that macros build from each record's field
 * list. Reading passes one reader down the whole tree and gives each part the place it is reported
 * under. Lists, maps and records are built aside and stored only when the reader has no problem,
 * so the caller does not get a half-read one.
 */
#pragma once

#include "VDLJsonReader.h"

#include <BackUpInfoEntity.h>
#include <BusEnums.h>
#include <ByteBufferEntity.h>
#include <CardPositionInfoEntity.h>
#include <ChannelEntity.h>
#include <ConditionConfigEntity.h>
#include <ConnectionInfoEntity.h>
#include <FullConnectionInfoEntity.h>
#include <HotspotInfoEntity.h>
#include <IpInfoEntity.h>
#include <LevelConfigEntity.h>
#include <PipModeEntity.h>
#include <ProxyInfoEntity.h>
#include <Resolution.h>
#include <TimeConfigEntity.h>
#include <UpgradeVersionEntity.h>
#include <WifiInfoEntity.h>
#include <WindowInfoEntity.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

// The JSON form of what a bus device keeps in the wall description and the saved state: the bus
// records member by member under their wire keys (from the records' own field tables), enums by
// wire name, byte vectors as base64, lists as arrays and maps keyed by text as objects. Reading is
// strict: a value of the wrong kind is reported with its place and the target keeps its value.
namespace SimBusJson {

// Declared without a body: only the records listed at the end of the namespace have one, so a type
// that no branch covers fails to compile.
template<class R>
struct RecordJson;

// Lets the branches below recognise a vector of any element type, which a plain std::is_same_v
// test cannot do.
template<class T>
struct IsVector : std::false_type
{
};
template<class T>
struct IsVector<std::vector<T>> : std::true_type
{
};
// Matches only maps keyed by std::string, since JSON object keys are texts. A map with another key
// type falls through to RecordJson and does not compile.
template<class T>
struct IsTextMap : std::false_type
{
};
template<class T>
struct IsTextMap<std::map<std::string, T>> : std::true_type
{
};

// The order of the branches matters. bool is also an arithmetic type and must be tested before the
// numbers, or true would be written as 1. The byte vector must come before the general vector: the
// bytes 1 and 2 become the text AQI= and not the list [1, 2].
template<class T>
QJsonValue toJson(const T &value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value;
    else if constexpr (std::is_same_v<T, char>)
        return int(value);
    else if constexpr (std::is_same_v<T, std::string>)
        return QString::fromStdString(value);
    else if constexpr (std::is_enum_v<T>)
        return QString::fromStdString(ferrolink::enumToString(value));
    else if constexpr (std::is_arithmetic_v<T>)
        return double(value);
    else if constexpr (std::is_same_v<T, std::vector<char>>)
        return QString::fromLatin1(QByteArray(value.data(), int(value.size())).toBase64());
    else if constexpr (IsVector<T>::value) {
        QJsonArray array;
        for (const auto &element : value)
            array.append(toJson(element));
        return array;
    } else if constexpr (IsTextMap<T>::value) {
        QJsonObject object;
        for (const auto &[key, element] : value)
            object.insert(QString::fromStdString(key), toJson(element));
        return object;
    } else {
        return RecordJson<T>::write(value);
    }
}

// Reads json into out; on a problem the reader names it (under `place`) and out is left as it was.
template<class T>
void fromJson(const QJsonValue &json, T &out, VDLJsonReader &reader, const QString &place)
{
    // Gives no value, so that a branch can report and leave in one return statement.
    const auto fail = [&](const char *expected) { reader.fail(place, QStringLiteral("expected %1").arg(QLatin1String(expected))); };
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.isBool())
            return fail("true or false");
        out = json.toBool();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.isString())
            return fail("a text");
        out = json.toString().toStdString();
    } else if constexpr (std::is_enum_v<T>) {
        // An unknown name is signalled by an exception, which becomes a problem at this place. The
        // assignment is then not reached, so out keeps its value.
        try {
            out = ferrolink::enumFromString<T>(json.toString().toStdString());
        } catch (const std::runtime_error &error) {
            reader.fail(place, QString::fromLatin1(error.what()));
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.isDouble())
            return fail("a number");
        out = T(json.toDouble());
    } else if constexpr (std::is_integral_v<T>) {
        // Anything that is not a number reads as 0.5 here, which is not whole. For an unsigned
        // 8-bit type, 255 and 3.0 are taken, while 256, -1 and 2.5 are refused.
        const double number = json.toDouble(0.5);
        // Whole numbers within the type; beyond 2^53 a JSON number is not exact anyway.
        if (!json.isDouble() || std::floor(number) != number || number < double(std::numeric_limits<T>::min())
            || number > double(std::numeric_limits<T>::max()))
            return fail("a whole number in range");
        out = T(number);
    } else if constexpr (std::is_same_v<T, std::vector<char>>) {
        const QByteArray text = json.toString().toLatin1();
        // The strict option makes a character outside the base64 alphabet an error; the default
        // would skip it and return other bytes than were meant.
        const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        if (!json.isString() || !decoded)
            return fail("base64 bytes");
        out.assign(decoded.decoded.cbegin(), decoded.decoded.cend());
    } else if constexpr (IsVector<T>::value) {
        if (!json.isArray())
            return fail("a list");
        const QJsonArray array = json.toArray();
        // The elements start from their defaults, not from what out held, so a member missing from
        // a record in a list gets its default value. The loop goes on after a bad element, so
        // further problems are reported too, each with its index, such as place[2].
        T list(std::size_t(array.size()));
        for (int i = 0; i < array.size(); ++i)
            fromJson(array.at(i), list[std::size_t(i)], reader, QStringLiteral("%1[%2]").arg(place).arg(i));
        if (reader.ok())
            out = std::move(list);
    } else if constexpr (IsTextMap<T>::value) {
        if (!json.isObject())
            return fail("an object");
        const QJsonObject object = json.toObject();
        // Starts empty, so an entry that is not in the JSON is gone from the result; the map is
        // replaced, not merged.
        T map;
        for (auto it = object.begin(); it != object.end(); ++it)
            fromJson(it.value(), map[it.key().toStdString()], reader, place + QLatin1Char('.') + it.key());
        if (reader.ok())
            out = std::move(map);
    } else {
        if (!json.isObject())
            return fail("an object");
        // Unlike lists and maps, a record starts as a copy of the present value. This is what lets
        // members missing from the JSON keep theirs, and it leaves out untouched if a member
        // fails.
        T record = out;
        // The members report only their own key as their place, so the scope must be open while
        // they are read to put the record's place before it.
        VDLJsonReader::Scope scope(reader, place);
        RecordJson<T>::read(json.toObject(), record, reader);
        if (reader.ok())
            out = std::move(record);
    }
}

// The second argument is used as the JSON key as it stands, the third completes the accessor's
// name: a field given as port and Port would be written under "port" from getPort(). Renaming a
// field in the table therefore changes the stored form.
#define SIMBUS_JSON_FIELD_WRITE(Type, name, Name, Form) object.insert(QStringLiteral(#name), toJson(record.get##Name()));
// The value starts as the record's present one, so after a problem in a plain member the setter
// only puts the same value back.
#define SIMBUS_JSON_FIELD_READ(Type, name, Name, Form)                                             \
    if (object.contains(QLatin1String(#name))) {                                                   \
        Type value = record.get##Name();                                                           \
        fromJson(object.value(QLatin1String(#name)), value, reader, QStringLiteral(#name));        \
        record.set##Name(std::move(value));                                                        \
    }
// A member missing from the JSON keeps its value.
#define SIMBUS_JSON_RECORD(Record)                                                                 \
    template<>                                                                                     \
    struct RecordJson<Record>                                                                      \
    {                                                                                              \
        static QJsonObject write(const Record &record)                                             \
        {                                                                                          \
            QJsonObject object;                                                                    \
            FERROLINK_##Record##_FIELDS(SIMBUS_JSON_FIELD_WRITE) return object;                    \
        }                                                                                          \
        static void read(const QJsonObject &object, Record &record, VDLJsonReader &reader)         \
        {                                                                                          \
            FERROLINK_##Record##_FIELDS(SIMBUS_JSON_FIELD_READ)                                    \
        }                                                                                          \
    };

// Each line defines how one record is written and read, from its FERROLINK field table. A further
// record type needs its header included above and a line here; fields added to a table are picked
// up without a change in this place.
SIMBUS_JSON_RECORD(BackUpInfoEntity)
SIMBUS_JSON_RECORD(ByteBufferEntity)
SIMBUS_JSON_RECORD(CardPositionInfoEntity)
SIMBUS_JSON_RECORD(ChannelEntity)
SIMBUS_JSON_RECORD(ConditionConfigEntity)
SIMBUS_JSON_RECORD(ConnectionInfoEntity)
SIMBUS_JSON_RECORD(FullConnectionInfoEntity)
SIMBUS_JSON_RECORD(HotspotInfoEntity)
SIMBUS_JSON_RECORD(IpInfoEntity)
SIMBUS_JSON_RECORD(LevelConfigEntity)
SIMBUS_JSON_RECORD(PipModeEntity)
SIMBUS_JSON_RECORD(ProxyInfoEntity)
SIMBUS_JSON_RECORD(Resolution)
SIMBUS_JSON_RECORD(TimeConfigEntity)
SIMBUS_JSON_RECORD(UpgradeVersionEntity)
SIMBUS_JSON_RECORD(WifiInfoEntity)
SIMBUS_JSON_RECORD(WindowInfoEntity)

#undef SIMBUS_JSON_RECORD

} // namespace SimBusJson
