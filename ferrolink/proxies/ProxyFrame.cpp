#include "ProxyFrame.h"

namespace ferrolink::proxy {

goodform::form decodeReply(const ZbusBytes &reply)
{
    try {
        return goodform::decode(reply);
    } catch (const goodform::decode_error &) {
        // A reply that is not MessagePack carries no result: the caller reads the default.
        return goodform::form();
    }
}

} // namespace ferrolink::proxy
