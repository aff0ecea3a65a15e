#pragma once

// Helpers of the record tests: a record through the writer and back, and a printout of it member by
// member, through the same field table the record is built from, so two records compare with QCOMPARE
// and a difference shows the member.

#include <Record.h>

#include <goodform/msgpack.h>

#include <QString>
#include <QStringList>

#include <any>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

inline QString dump(int v) { return QString::number(v); }
inline QString dump(long long v) { return QString::number(v) + QLatin1String("LL"); }
inline QString dump(char v) { return QString::number(int(v)) + QLatin1String("c"); }
inline QString dump(unsigned char v) { return QString::number(int(v)) + QLatin1String("u"); }
inline QString dump(float v) { return QString::number(double(v), 'g', 9) + QLatin1String("f"); }
inline QString dump(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString dump(const std::string &v) { return QLatin1Char('"') + QString::fromStdString(v) + QLatin1Char('"'); }
inline QString dump(const std::vector<char> &v)
{
    return QStringLiteral("bytes:") + QString::fromLatin1(QByteArray(v.data(), int(v.size())).toHex());
}

template<class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
QString dump(E v)
{
    return QStringLiteral("enum:") + QString::number(static_cast<int>(v));
}

template<class T>
QString dump(const std::vector<T> &v)
{
    QStringList items;
    for (const auto &item : v)
        items << dump(T(item));
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

#define RECORD_DUMP_FIELD(Type, name, Name, Form) out << QStringLiteral(#name "=") + dump(record.get##Name());

#define DEFINE_RECORD_DUMP(Record, FIELDS)                                                          \
    inline QStringList dumpMembers(const Record &record)                                            \
    {                                                                                               \
        QStringList out;                                                                            \
        FIELDS(RECORD_DUMP_FIELD)                                                                   \
        return out;                                                                                 \
    }                                                                                               \
    inline QString dump(const Record &record)                                                       \
    {                                                                                               \
        return QLatin1Char('{') + dumpMembers(record).join(QLatin1Char(',')) + QLatin1Char('}');    \
    }

template<class R>
std::vector<char> encodeRecord(R record)
{
    return goodform::encode(record.serialization());
}

// The same bytes written straight from the record's members, as the bus sends it.
template<class R>
std::vector<char> encodeDirect(const R &record)
{
    std::vector<char> bytes;
    goodform::write(bytes, ferrolink::record::direct(record));
    return bytes;
}

template<class R>
R readRecord(const std::vector<char> &bytes, R record = R())
{
    const goodform::form decoded = goodform::decode(bytes);
    record.deserialization(decoded.root());
    return record;
}

// The record read from the bytes, or the exception it raised.
template<class R>
QString readOutcome(const std::vector<char> &bytes, R record = R())
{
    try {
        return dump(readRecord(bytes, record));
    } catch (const std::bad_any_cast &) {
        return QStringLiteral("bad_any_cast");
    } catch (const std::runtime_error &e) {
        return QString::fromLatin1(e.what());
    }
}
