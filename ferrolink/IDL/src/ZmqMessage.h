#pragma once

#include <zmq.hpp>

#include <string>
#include <string_view>
#include <vector>

// Whole multipart messages as the transport threads read and write them.
namespace ZmqMessage {

using Frames = std::vector<zmq::message_t>;

// Reads frames until one without more-to-follow. A receive that reports "try again" ends the
// message with an empty frame and sets `*tryAgain`; other failures throw zmq::error_t.
Frames receive(zmq::socket_t &socket, bool *tryAgain = nullptr);

// Sends all frames but the last with more-to-follow, the last with `lastFlags`; a frame that
// reports "try again" is dropped without complaint.
void send(zmq::socket_t &socket, Frames &frames, zmq::send_flags lastFlags = zmq::send_flags::dontwait);

zmq::message_t frame(std::string_view text);
zmq::message_t byteFrame(unsigned char byte);
std::string_view text(const zmq::message_t &frame);

} // namespace ZmqMessage
