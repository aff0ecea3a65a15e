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
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ferrolink::proxy {

// The entry of a reply map that holds an operation's result; every other entry is ignored.
inline constexpr std::string_view kResultKey = "_return_";

// What an operation raises when its reply carries no usable result: no reply at all, a body that is
// no map holding "_return_", or a value there (a list element, a record field) of a kind or range
// the result does not take. The callers tell it from the device's answer; it is never a default.
class FERROLINK_EXPORT NoResult : public std::runtime_error
{
public:
    explicit NoResult(std::string_view service)
        : std::runtime_error("no usable result from " + std::string(service.empty() ? "the device" : service))
    {
    }
};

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

// Replies shorter than 12 bytes that hold a record (an empty one) are taken for "no record": the
// default record comes back undecoded.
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

// The result of kind R when the value under "_return_" is one R takes whole, or nothing: a value that
// is missing, of another kind, out of range, a list with any element that does not fit, a record with
// a field that does not. Enums throw instead: their decoder raises "Invalid string for <enum>" for
// any text outside their table, the empty one (of a missing value) included unless the table names it.
template<class R>
std::optional<R> takeResult(goodform::sub_form value)
{
    if constexpr (std::is_same_v<R, bool>) {
        return value.boolean();
    } else if constexpr (std::is_same_v<R, int>) {
        return value.int32();
    } else if constexpr (std::is_same_v<R, long long>) {
        return value.int64();
    } else if constexpr (std::is_same_v<R, float>) {
        return value.float32();
    } else if constexpr (std::is_same_v<R, std::string>) {
        return value.string();
    } else if constexpr (std::is_enum_v<R>) {
        return enumFromString<R>(value.string().value_or(std::string()));
    } else if constexpr (IsList<R>::value) {
        if (!value.is_array())
            return std::nullopt;
        R list;
        list.reserve(value.size());
        bool whole = true;
        value.for_each([&](goodform::sub_form element, std::size_t) {
            if (!whole)
                return;
            auto taken = takeResult<typename R::value_type>(element);
            whole = taken.has_value();
            if (whole)
                list.push_back(std::move(*taken));
        });
        if (!whole)
            return std::nullopt;
        return list;
    } else {
        static_assert(record::IsRecord<R>::value, "a result is a number, bool, text, enum, record or list");
        if (!record::Codec<R>::fits(value))
            return std::nullopt;
        R result;
        result.deserialization(value);
        return result;
    }
}

// The result of kind R read from the value under "_return_", or R's default when the value is
// missing or of a kind R does not accept (what the simulated devices take from a request). Enums
// have no default: see takeResult.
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
    // name, the result taken from the reply's "_return_". No answer, or an answer without a usable
    // result, raises NoResult (an operation without result needs only the answer).
    template<class R, class Call = ferrolink::proxy::Frame>
    R request(std::string_view wireName, const goodform::object &arguments) const
    {
        std::string service;
        service.reserve(Call::servicePrefix.size() + wireName.size());
        service.append(Call::servicePrefix).append(wireName);
        ZbusBytes reply;
        if (!invoke(service, ProxyEncoders::encodeArguments(arguments), reply))
            throw ferrolink::proxy::NoResult(service);
        if (reply.size() < Call::shortestReply) {
            // A short reply stands for the record as made, but only when it carries one at all.
            (void)readReply<R>(reply, service);
            return R();
        }
        return readReply<R>(reply, service);
    }

    // The result of kind R in a reply body (void: the reply is decoded and dropped); NoResult, naming
    // the service, when it carries none.
    template<class R>
    static R readReply(const ZbusBytes &reply, std::string_view service = {})
    {
        const goodform::form decoded = ferrolink::proxy::decodeReply(reply);
        if constexpr (!std::is_void_v<R>) {
            std::optional<R> result = ferrolink::proxy::takeResult<R>(decoded[ferrolink::proxy::kResultKey]);
            if (!result)
                throw ferrolink::proxy::NoResult(service);
            return std::move(*result);
        }
    }
};
