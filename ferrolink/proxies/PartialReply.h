#pragma once

#include "ProxyTable.h"

namespace ferrolink::proxy {

// A reply decoded the way the picture, audio and display services expect: as ProxyFrame decodes it,
// except that a map that breaks off (a truncated or refused value, or fewer entries than announced)
// keeps its entries before the break, up to the first key that is not a text. A broken value inside
// an entry, whatever its kind, drops that whole entry and ends the reading there.
FERROLINK_EXPORT goodform::form decodePartialReply(const ZbusBytes &reply);

// The result of kind R in a reply read that way; NoResult, naming the service, when it carries none.
template<class R>
R readPartialReply(const ZbusBytes &reply, std::string_view service = {})
{
    const goodform::form decoded = decodePartialReply(reply);
    if constexpr (!std::is_void_v<R>) {
        std::optional<R> result = takeResult<R>(decoded[kResultKey]);
        if (!result)
            throw NoResult(service);
        return std::move(*result);
    }
}

} // namespace ferrolink::proxy

// The call column "Partial" of an operation table: the frame's call (plain wire name, arguments as a
// MessagePack map), with the reply read by decodePartialReply; no answer raises NoResult.
#define FERROLINK_PROXY_CALL_Partial(S, Result, name, Arguments)                                   \
    Result S##Proxy::name FERROLINK_PROXY_PARAMETERS(Arguments)                                    \
    {                                                                                              \
        ZbusBytes wireReply;                                                                       \
        if (!invoke(FERROLINK_PROXY_WIRE(S, name),                                                 \
                    ProxyEncoders::encodeArguments(FERROLINK_PROXY_ARGUMENTS(Arguments)), wireReply)) \
            throw ::ferrolink::proxy::NoResult(FERROLINK_PROXY_WIRE(S, name));                     \
        return ::ferrolink::proxy::readPartialReply<Result>(wireReply, FERROLINK_PROXY_WIRE(S, name)); \
    }
