#include "zmq/ZmqClient.h"

#include "zmq/ZbusProtocol.h"

#include <QDateTime>
#include <QDebug>

#include <zmq.hpp>

#include <chrono>

namespace {

constexpr const char *kFailureMark = "XXXXXXXXXXXXXXXXXXXXXXXXXX";
constexpr const char *kSlowMark = "OOOOOOOOOOOOOOOOOOOOOOOOOO";

// The trace goes to the Qt debug stream without file and line, as one line per event.
QDebug trace()
{
    return QMessageLogger().debug();
}

std::string_view frameText(const zmq::message_t &frame)
{
    return {static_cast<const char *>(frame.data()), frame.size()};
}

// A receive within the socket's time-out. A signal that interrupts the wait (a child process
// ending, say) is no failure: the wait goes on for what is left of the time-out.
bool receiveFrame(zmq::socket_t &socket, zmq::message_t &frame)
{
    const auto deadline = std::chrono::steady_clock::now() + Zbus::kRequestReceiveTimeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        socket.set(zmq::sockopt::rcvtimeo, int(left.count()));
        try {
            return socket.recv(frame).has_value();
        } catch (const zmq::error_t &error) {
            if (error.num() != EINTR)
                throw;
        }
    }
}

} // namespace

ZmqClient::ZmqClient(std::shared_ptr<zmq::context_t> context, std::string ip)
    : m_context(std::move(context))
    , m_ip(std::move(ip))
{
}

ZmqClient::~ZmqClient() = default;

bool ZmqClient::isSlowCall(std::chrono::milliseconds elapsed)
{
    return elapsed > Zbus::kSlowCallThreshold;
}

bool ZmqClient::request(const std::string &serviceName, const ZbusBytes &request, ZbusBytes &reply)
{
    const QDateTime start = QDateTime::currentDateTime();
    const QString name = QString::fromStdString(serviceName);
    // Alive probes run once per method before every call; only their failures and slowness are traced.
    const bool traced = serviceName != Zbus::kManagementService;
    if (traced)
        trace() << "start" << start << name;

    zmq::socket_t socket(*m_context, zmq::socket_type::req);
    socket.set(zmq::sockopt::linger, 0);
    socket.connect("tcp://" + m_ip + ":" + std::string(Zbus::kBrokerClientPort));

    // A send that reports "try again" is neither an error nor retried: the receive then times out.
    (void)socket.send(zmq::buffer(Zbus::kClientHeader), zmq::send_flags::sndmore);
    (void)socket.send(zmq::buffer(serviceName), zmq::send_flags::sndmore);
    (void)socket.send(zmq::buffer(request), zmq::send_flags::none);

    const auto fail = [&](const char *reason) {
        socket.close();
        trace() << "end false" << reason << QDateTime::currentDateTime() << name << kFailureMark;
        return false;
    };

    std::vector<zmq::message_t> frames;
    bool more = true;
    while (more) {
        zmq::message_t frame;
        if (!receiveFrame(socket, frame))
            return fail("req_socket.recv(zmq_data)");
        more = frame.more();
        frames.push_back(std::move(frame));
    }
    if (frames.size() != 3)
        return fail("recv_data.size() != 3");
    if (frameText(frames[0]) != Zbus::kClientHeader)
        return fail("if (protocol != MDPC_PROTOL)");
    if (frameText(frames[1]) != serviceName)
        return fail("if (repServiceName != serviceName)");

    const auto *body = static_cast<const unsigned char *>(frames[2].data());
    reply.assign(body, body + frames[2].size());
    socket.close();
    const QDateTime end = QDateTime::currentDateTime();
    if (traced)
        trace() << "end true" << end << name << "true";
    const qint64 elapsedMs = start.msecsTo(end);
    if (isSlowCall(std::chrono::milliseconds(elapsedMs)))
        trace() << kSlowMark << elapsedMs << name << "true";
    return true;
}
