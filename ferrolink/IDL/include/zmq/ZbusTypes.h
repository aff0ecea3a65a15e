#pragma once

#include <functional>
#include <string>
#include <vector>

// Every body on the bus (request, reply, publication data, handler arguments) is a byte vector.
using ZbusBytes = std::vector<unsigned char>;

// Answers one request offered to the device: service name, request body, reply body to fill.
using ZbusServiceHandler = std::function<void(const std::string &, const ZbusBytes &, ZbusBytes &)>;

// Receives one publication: topic, data.
using ZbusSubscriptionCallback = std::function<void(const std::string &, const ZbusBytes &)>;
