#pragma once

#include "ferrolink_export.h"
#include "zmq/ProxyEncoders.h"
#include "zmq/ServiceProxyBase.h"
#include "zmq/ZbusTypes.h"

#include <BusEnums.h>
#include <Record.h>

#include <goodform/form.h>
#include <goodform/msgpack.h>

#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ferrolink::proxy {

// The entry of a reply map that holds an operation's result; every other entry is ignored.
inline constexpr std::string_view kResultKey = "_return_";

// How an operation reaches its service and takes its reply; a column of the operation tables.
// Frame: the plain wire name, every reply decoded.
struct Frame
{
    static constexpr std::string_view servicePrefix{};
    static constexpr std::size_t shortestReply = 0;
};

// The module's own service answers under the wire name with "ANDROID" in front; the alive check
// keeps asking the broker about the plain name.
struct Android
{
    static constexpr std::string_view servicePrefix = "ANDROID";
    static constexpr std::size_t shortestReply = 0;
};

// Replies shorter than 12 bytes are taken for "no record": the default record comes back undecoded.
struct LongReply
{
    static constexpr std::string_view servicePrefix{};
    static constexpr std::size_t shortestReply = 12;
};

template<class T>
struct IsList : std::false_type
{
};

template<class T>
struct IsList<std::vector<T>> : std::true_type
{
};

// One argument as the request map holds it: an enum as its wire name (the empty text for a value
// without one), a record or a list of records written straight from the caller's argument (which
// outlives the encoding), anything else by value in the width of its type.
template<class T>
std::any argument(const T &value)
{
    if constexpr (std::is_enum_v<T>)
        return enumToString(value);
    else if constexpr (record::IsRecord<T>::value || IsList<T>::value)
        return record::direct(value);
    else
        return value;
}

// The reply's one decoded value; nothing for an empty reply or bytes that are not MessagePack.
FERROLINK_EXPORT goodform::form decodeReply(const ZbusBytes &reply);

// Appends one element per array element (a bin counts as an array of its bytes, none of which is a
// text or a map); nothing for any other value.
template<class T>
void appendList(goodform::sub_form value, std::vector<T> &list)
{
    if (const auto bin = value.binary()) {
        for (std::size_t i = 0; i < bin->size; ++i)
            record::appendElement(goodform::sub_form(), list);
        return;
    }
    record::appendElements(value, list);
}

// The result of kind R read from the value under "_return_", or R's default when the value is
// missing or of a kind R does not accept. Enums have no default: their decoder throws
// "Invalid string for <enum>" for any text outside their table, the empty one included (unless the
// table names it).
template<class R>
R readResult(goodform::sub_form value)
{
    if constexpr (std::is_same_v<R, bool>)
        return value.boolean().value_or(false);
    else if constexpr (std::is_same_v<R, int>)
        return value.int32().value_or(0);
    else if constexpr (std::is_same_v<R, long long>)
        return value.int64().value_or(0);
    else if constexpr (std::is_same_v<R, float>)
        return value.float32().value_or(0.0f);
    else if constexpr (std::is_same_v<R, std::string>)
        return value.string().value_or(std::string());
    else if constexpr (std::is_enum_v<R>)
        return enumFromString<R>(value.string().value_or(std::string()));
    else if constexpr (IsList<R>::value) {
        R list;
        appendList(value, list);
        return list;
    } else {
        static_assert(record::IsRecord<R>::value, "a result is a number, bool, text, enum, record or list");
        R result;
        result.deserialization(value);
        return result;
    }
}

} // namespace ferrolink::proxy

// What every service proxy is made of besides its interface: one call path from the named arguments
// to the typed result, over the endpoint and alive probe of ServiceProxyBase. The proxies themselves
// are generated from their operation tables (ProxyTable.h) and hold nothing but the endpoint.
class FERROLINK_EXPORT ProxyFrame : public ServiceProxyBase
{
public:
    ProxyFrame(Endpoint *channel = nullptr)
        : ServiceProxyBase(channel)
    {
    }
    ProxyFrame(const ProxyFrame &) = default;
    ProxyFrame &operator=(const ProxyFrame &) = default;

protected:
    ~ProxyFrame() = default;

    // One synchronous operation: the arguments as a MessagePack map (keys in byte order) to the wire
    // name, the result read from the reply's "_return_". Whether the endpoint got an answer is not
    // asked: a missing answer leaves the reply empty, which reads as the result default.
    template<class R, class Call = ferrolink::proxy::Frame>
    R request(std::string_view wireName, const goodform::object &arguments) const
    {
        std::string service;
        service.reserve(Call::servicePrefix.size() + wireName.size());
        service.append(Call::servicePrefix).append(wireName);
        ZbusBytes reply;
        (void)invoke(service, ProxyEncoders::encodeArguments(arguments), reply);
        if (reply.size() < Call::shortestReply)
            return R();
        return readReply<R>(reply);
    }

    // The result of kind R in a reply body (void: the reply is decoded and dropped).
    template<class R>
    static R readReply(const ZbusBytes &reply)
    {
        const goodform::form decoded = ferrolink::proxy::decodeReply(reply);
        if constexpr (!std::is_void_v<R>)
            return ferrolink::proxy::readResult<R>(decoded[ferrolink::proxy::kResultKey]);
    }
};
