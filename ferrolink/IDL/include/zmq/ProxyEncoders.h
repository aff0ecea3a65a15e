#pragma once

#include "ferrolink_export.h"
#include "zmq/ZbusTypes.h"

#include <goodform/msgpack.h>

#include <sstream>

// Request bodies of the service proxies: the map of a call's named arguments as MessagePack, keys in
// ascending byte order. The asyncConvertMsg_ encoders write into a caller's stream; the synchronous
// calls send the same bytes.
namespace ProxyEncoders {

// What every asyncConvertMsg_ encoder does: empties the stream, clears its error state and writes
// the map (an empty map is the one byte 0x80).
FERROLINK_EXPORT void writeArguments(std::stringstream &out, const goodform::object &arguments);
FERROLINK_EXPORT ZbusBytes encodeArguments(const goodform::object &arguments);

// Shared encoder bodies (see ProxyOperations.h for who uses them).
FERROLINK_EXPORT void writeNoArguments(std::stringstream &out);
FERROLINK_EXPORT void writeEnable(std::stringstream &out, bool enable);
FERROLINK_EXPORT void writeChannelId(std::stringstream &out, int channelId);

} // namespace ProxyEncoders
