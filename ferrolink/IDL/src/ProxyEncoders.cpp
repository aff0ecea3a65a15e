/*
 * Turns call arguments into serialized goodform objects, written to a stream or returned as a byte
 * body. The stream helpers build a small object and pass through writeArguments.
 */
#include "zmq/ProxyEncoders.h"

namespace ProxyEncoders {

void writeArguments(std::stringstream &out, const goodform::object &arguments)
{
    // str() replaces the text but keeps the state flags; without clear(), a stream already read to
    // its end would refuse the write.
    out.str(std::string());
    out.clear();
    goodform::write(out, arguments);
}

ZbusBytes encodeArguments(const goodform::object &arguments)
{
    ZbusBytes body;
    goodform::write(body, arguments);
    return body;
}

void writeNoArguments(std::stringstream &out)
{
    writeArguments(out, goodform::object());
}

void writeEnable(std::stringstream &out, bool enable)
{
    writeArguments(out, goodform::object{{"enable", enable}});
}

void writeChannelId(std::stringstream &out, int channelId)
{
    writeArguments(out, goodform::object{{"channelId", channelId}});
}

} // namespace ProxyEncoders
