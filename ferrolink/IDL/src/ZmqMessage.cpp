/*
 * Reads and writes whole multipart messages and converts between frames and text. Receiving never
 * blocks, so callers poll the socket first.
 */
#include "ZmqMessage.h"

namespace ZmqMessage {

Frames receive(zmq::socket_t &socket, bool *tryAgain)
{
    Frames frames;
    bool more = true;
    while (more) {
        zmq::message_t part;
        if (!socket.recv(part, zmq::recv_flags::dontwait)) {
            if (tryAgain)
                *tryAgain = true;
            // Keeps the result from being empty: with nothing waiting, the caller still gets one
            // frame, of size 0.
            frames.emplace_back();
            break;
        }
        more = part.more();
        frames.push_back(std::move(part));
    }
    return frames;
}

void send(zmq::socket_t &socket, Frames &frames, zmq::send_flags lastFlags)
{
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const bool last = i + 1 == frames.size();
        (void)socket.send(frames[i], last ? lastFlags : zmq::send_flags::sndmore);
    }
}

zmq::message_t frame(std::string_view text)
{
    return zmq::message_t(text.data(), text.size());
}

zmq::message_t byteFrame(unsigned char byte)
{
    // The constructor copies the byte, so the address of the parameter need not outlive this call.
    return zmq::message_t(&byte, 1);
}

// The view points into the frame's own memory and is valid only while that frame lives unchanged.
std::string_view text(const zmq::message_t &frame)
{
    return {static_cast<const char *>(frame.data()), frame.size()};
}

} // namespace ZmqMessage
