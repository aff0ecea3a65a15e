/*
 * Runs a simulated bus device on two threads: one drives the broker and its network sockets, the
 * other answers the calls that the broker hands over. They talk over an in-process ZeroMQ pair and
 * share the fault settings and one stop flag. Starting binds every socket first and launches the
 * threads only then; stopping raises the flag, joins both threads and after that frees the
 * context. Polls and send tries on the service side wait at most 50 ms each, so that the flag is
 * seen soon.
 */
#include "SimBusDevice.h"

#include "SimBusBroker.h"
#include "SimBusCatalogue.h"

#include <zmq/ZbusProtocol.h>
#include <zmq/ZmqPoll.h>

#include <zmq_addon.hpp>

#include <QRandomGenerator>

#include <atomic>
#include <thread>

namespace {

constexpr int kRandomAttempts = 200;
constexpr std::chrono::milliseconds kServicePoll{50};

// Sends to the broker's end, giving up when the device stops: once that end has closed, a send
// would wait for it for good and hold the device's stop with it. Each try waits at most
// kServicePoll (the socket's send limit); a message goes whole or not at all.
bool sendWhileRunning(zmq::socket_t &pair, std::vector<zmq::message_t> &frames, const std::atomic_bool &stop)
{
    // A timed-out send gives an empty result with no frame taken, so the same frames can be tried
    // again.
    while (!stop) {
        if (zmq::send_multipart(pair, frames))
            return true;
    }
    return false;
}

// The catalogue's side: one request at a time, answered from the card's state on the wall.
void serveCatalogue(zmq::socket_t &pair, QUuid card, const SimBusOptions &options, SimBusFaults &faults,
                    const std::atomic_bool &stop)
{
    // When the catalogue publishes during a call, this message goes into the pair before the
    // call's reply, which is sent only after the call has returned.
    SimBusContext context(card, options, faults, [&pair, &stop](const std::string &topic, const ZbusBytes &data) {
        std::vector<zmq::message_t> frames;
        frames.push_back(SimBusBroker::frame("publish"));
        frames.push_back(SimBusBroker::frame(topic));
        frames.push_back(zmq::message_t(data.data(), data.size()));
        (void)sendWhileRunning(pair, frames, stop);
    });
    SimBusCatalogue catalogue(context);
    zmq::pollitem_t item{pair.handle(), 0, ZMQ_POLLIN, 0};
    while (!stop) {
        Zbus::pollThroughSignals(&item, 1, kServicePoll);
        if (!(item.revents & ZMQ_POLLIN))
            continue;
        std::vector<zmq::message_t> call;
        // A call has four frames: the second is handed back unread, the third names the operation
        // and the fourth is its body. A message of any other length is dropped without a reply.
        if (!zmq::recv_multipart(pair, std::back_inserter(call), zmq::recv_flags::dontwait) || call.size() != 4)
            continue;
        // Read anew for each call, so a change to the card counts from the next call on. The reply
        // has five frames either way: the word reply, the frame handed back, the outcome, the body
        // and the problem text. A card that does not answer still sends "silent" with two empty
        // frames, so the broker hears back.
        const bool answers = context.read<bool>([](const SimSenderCard &sender) { return sender.present && sender.answers; });
        std::vector<zmq::message_t> reply;
        reply.push_back(SimBusBroker::frame("reply"));
        reply.push_back(std::move(call[1]));
        if (!answers) {
            reply.push_back(SimBusBroker::frame("silent"));
            reply.push_back(zmq::message_t());
            reply.push_back(zmq::message_t());
        } else {
            // forName returns a copy, so the fault lock is not held while the injected work runs.
            // The work blocks this thread, and later calls wait in the pair meanwhile.
            if (const std::function<void()> work = faults.forName(call[2].to_string()).work)
                work();
            const auto *body = static_cast<const unsigned char *>(call[3].data());
            const SimBusCatalogue::Answer answer = catalogue.call(call[2].to_string(), ZbusBytes(body, body + call[3].size()));
            reply.push_back(SimBusBroker::frame(answer.problem.isEmpty() ? "ok" : "malformed"));
            reply.push_back(zmq::message_t(answer.body.data(), answer.body.size()));
            reply.push_back(SimBusBroker::frame(answer.problem.toStdString()));
        }
        (void)sendWhileRunning(pair, reply, stop);
    }
}

QString randomLoopbackAddress()
{
    QRandomGenerator *random = QRandomGenerator::global();
    return QStringLiteral("127.%1.%2.%3").arg(random->bounded(1, 255)).arg(random->bounded(0, 256)).arg(random->bounded(1, 255));
}

} // namespace

// The context is declared first so that it is destroyed last: ending a ZeroMQ context waits until
// its sockets are closed.
struct SimBusDevice::Running
{
    zmq::context_t context;
    std::optional<SimBusBroker::Sockets> sockets;
    zmq::socket_t serviceEnd;
    std::atomic_bool stop{false};
    std::thread bus;
    std::thread service;
};

SimBusDevice::SimBusDevice(QUuid card, SimBusOptions options)
    : m_card(card)
    , m_options(std::move(options))
{
}

SimBusDevice::~SimBusDevice()
{
    stop();
}

bool SimBusDevice::start(const QString &address, QString *error)
{
    QString problem;
    if (m_running) {
        problem = QStringLiteral("the device already runs on %1").arg(m_address);
    } else if (address == QLatin1String("random")) {
        // Stops at the first address that binds. If all 200 attempts fail, the message of the last
        // one is reported.
        for (int attempt = 0; attempt < kRandomAttempts && !m_running; ++attempt)
            bindOn(randomLoopbackAddress(), &problem);
    } else if (!simIsLoopbackAddress(address)) {
        problem = QStringLiteral("%1: a simulated bus device answers only on a loopback address (127.x.y.z)").arg(address);
    } else {
        bindOn(address, &problem);
    }
    if (!m_running) {
        if (error)
            *error = problem;
        return false;
    }
    // Both threads use this block and the device itself by reference, so stop() must join them
    // before either goes away.
    Running &running = *m_running;
    const SimBusOptions options = m_options;
    running.bus = std::thread([&running, this, options]() mutable {
        // A ZeroMQ socket must not be used from two threads at once, so the broker takes the
        // sockets over inside the bus thread and the emptied holder is cleared there.
        SimBusBroker broker(std::move(*running.sockets), m_card, options, m_log, m_faults);
        running.sockets.reset();
        broker.run(running.stop);
    });
    running.service = std::thread([&running, this, options] {
        serveCatalogue(running.serviceEnd, m_card, options, m_faults, running.stop);
        running.serviceEnd.close();
    });
    return true;
}

// Binds every socket before anything starts, so that a port already taken leaves nothing behind.
bool SimBusDevice::bindOn(const QString &address, QString *error)
{
    auto running = std::make_unique<Running>();
    const std::string host = "tcp://" + address.toStdString() + ":";
    const auto open = [&](zmq::socket_type type, std::string_view port) {
        zmq::socket_t socket(running->context, type);
        // Unsent messages are dropped on close; otherwise ending the context could wait for a peer
        // that never reads.
        socket.set(zmq::sockopt::linger, 0);
        // Upgrade chunks are the largest messages; anything bigger is cut off by ZeroMQ before it is read.
        socket.set(zmq::sockopt::maxmsgsize, Zbus::kMaxMessageBytes);
        socket.bind(host + std::string(port));
        return socket;
    };
    try {
        zmq::socket_t publications = open(zmq::socket_type::xpub, Zbus::kDevicePublicationPort);
        publications.set(zmq::sockopt::xpub_verbose, true); // every subscriber's subscription shows in the log
        zmq::socket_t workers = open(zmq::socket_type::router, Zbus::kBrokerWorkerPort);
        // Sending to a worker that is no longer connected then fails with an error instead of
        // being dropped silently.
        workers.set(zmq::sockopt::router_mandatory, true);
        SimBusBroker::Sockets sockets{open(zmq::socket_type::router, Zbus::kBrokerClientPort), std::move(workers),
                                      std::move(publications),
                                      open(zmq::socket_type::xsub, Zbus::kFrontendPort),
                                      zmq::socket_t(running->context, zmq::socket_type::pair)};
        const std::string pair = "inproc://simbus-service";
        sockets.service.set(zmq::sockopt::linger, 0);
        sockets.service.bind(pair);
        running->serviceEnd = zmq::socket_t(running->context, zmq::socket_type::pair);
        running->serviceEnd.set(zmq::sockopt::linger, 0);
        running->serviceEnd.set(zmq::sockopt::sndtimeo, static_cast<int>(kServicePoll.count()));
        running->serviceEnd.connect(pair);
        running->sockets.emplace(std::move(sockets));
    } catch (const zmq::error_t &failure) {
        *error = QStringLiteral("cannot bind %1: %2").arg(address, QString::fromLocal8Bit(failure.what()));
        return false;
    }
    // Reached only when every bind has succeeded, so a failed attempt changes neither the address
    // nor the running state.
    m_address = address;
    m_running = std::move(running);
    return true;
}

void SimBusDevice::stop()
{
    if (!m_running)
        return;
    // The flag must come first, or the joins would wait for loops that never end. The block is
    // freed last because both threads still use it until they are joined.
    m_running->stop = true;
    m_running->bus.join();
    m_running->service.join();
    m_running.reset();
}
