/*
 * Brokers requests between clients and workers on one thread, and relays publications between the
 * program side and the subscribers. A request is queued for a worker registered under its service
 * name, or handed to the built-in catalogue when no worker has that name, or kept waiting when
 * neither serves it. A request in progress is held in one place at a time: the waiting queue, its
 * worker's entry or the list of calls at the catalogue. Answers from workers and the catalogue
 * meet in one reply step, where the injected faults shape them. Timed work such as heartbeats,
 * expiries and delayed answers runs once after each poll.
 */
#include "SimBusBroker.h"

#include "SimBusCatalogue.h"
#include "SimBusState.h"

#include <zmq/ZbusProtocol.h>
#include <zmq/ZmqPoll.h>

#include <goodform/msgpack.h>

#include <zmq_addon.hpp>

#include <cstring>

namespace {

// Bounds how long a poll may sleep, and so how late a stop request, a silent worker or an expired
// request is noticed.
constexpr std::chrono::milliseconds kLongestWait{50};
constexpr const char *kCollectTopic = "v1/upgrade/collectUpgradeInfo";
constexpr std::string_view kManagementPrefix = "mmi.";

// Copies the bytes out, so the string outlives the frame; routing ids go through here too, as
// std::string holds any byte value.
std::string text(const zmq::message_t &frame)
{
    return frame.to_string();
}

// The message copies the byte, so pointing at the by-value parameter is fine although it is gone
// after the return.
zmq::message_t commandFrame(unsigned char command)
{
    return zmq::message_t(&command, 1);
}

// Writes the id as eight raw bytes in the machine's own byte order; idOf reads them back the same
// way.
std::string idBytes(quint64 id)
{
    std::string bytes(sizeof id, '\0');
    std::memcpy(bytes.data(), &id, sizeof id);
    return bytes;
}

quint64 idOf(const zmq::message_t &frame)
{
    // A frame that is not exactly eight bytes long reads as id 0, so the copy never runs past the
    // end of the frame.
    quint64 id = 0;
    if (frame.size() == sizeof id)
        std::memcpy(&id, frame.data(), sizeof id);
    return id;
}

bool endsWith(const std::string &text, std::string_view tail)
{
    // The length is tested first because the subtraction is unsigned and would wrap around for a
    // text shorter than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A management request: "mmi." names, and "<prefix>mmi.service" (the probe of a prefixed endpoint).
bool isManagement(const std::string &service)
{
    // A service shorter than the prefix simply compares unequal here, so no separate length check
    // is needed.
    return service.compare(0, kManagementPrefix.size(), kManagementPrefix) == 0 || endsWith(service, Zbus::kManagementService);
}

QString hex(unsigned char byte)
{
    // Pads to two digits: byte 7 gives 0x07 and byte 255 gives 0xff.
    return QStringLiteral("0x%1").arg(byte, 2, 16, QLatin1Char('0'));
}

} // namespace

zmq::message_t SimBusBroker::frame(std::string_view bytes)
{
    return zmq::message_t(bytes.data(), bytes.size());
}

SimBusBroker::SimBusBroker(Sockets sockets, QUuid card, SimBusOptions options, SimBusLog &log, SimBusFaults &faults)
    : m_sockets(std::move(sockets))
    , m_card(card)
    , m_options(std::move(options))
    , m_log(log)
    , m_faults(faults)
{
}

// Polls the five sockets until stop is set, serving at most one message per socket in each round.
// A message left behind keeps its socket readable, so the next poll returns at once and no socket
// can starve the others or the timed work. ZeroMQ sockets must not be used by several threads at
// once, so everything below that touches them runs from this loop.
void SimBusBroker::run(const std::atomic_bool &stop)
{
    // The relay takes every publication; the XPUB side filters for each subscriber.
    m_sockets.subscriptions.send(zmq::buffer("\x01", 1), zmq::send_flags::dontwait);
    m_nextHeartbeat = Clock::now() + m_options.heartbeatInterval;
    zmq::pollitem_t items[] = {
        {m_sockets.clients.handle(), 0, ZMQ_POLLIN, 0},
        {m_sockets.workers.handle(), 0, ZMQ_POLLIN, 0},
        {m_sockets.subscriptions.handle(), 0, ZMQ_POLLIN, 0},
        {m_sockets.publications.handle(), 0, ZMQ_POLLIN, 0},
        {m_sockets.service.handle(), 0, ZMQ_POLLIN, 0},
    };
    while (!stop) {
        // The sleep ends at the earliest of the next heartbeat, the longest wait and the first
        // held answer. With a heartbeat due in 200 ms and an answer held for another 20 ms, the
        // poll gets about 20 ms rather than 50.
        Clock::time_point wake = std::min(m_nextHeartbeat, Clock::now() + kLongestWait);
        if (!m_held.empty())
            wake = std::min(wake, m_held.begin()->first);
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now());
        // The wake time may already have passed when the wait is computed. It is raised to zero
        // because ZeroMQ takes a negative timeout as a wait without limit.
        Zbus::pollThroughSignals(items, std::size(items), std::max(wait, std::chrono::milliseconds(0)));
        if (items[0].revents & ZMQ_POLLIN)
            onClient();
        if (items[1].revents & ZMQ_POLLIN)
            onWorker();
        if (items[2].revents & ZMQ_POLLIN)
            onPublication();
        if (items[3].revents & ZMQ_POLLIN)
            onSubscription();
        if (items[4].revents & ZMQ_POLLIN)
            onService();
        tick(Clock::now());
    }
}

void SimBusBroker::note(const std::string &name, const std::string &body, int frames, const QString &answer)
{
    m_log.append(SimBusLogEntry{QDateTime::currentDateTime(), QString::fromStdString(name), QJsonValue(), frames, answer},
                 QByteArray::fromStdString(body));
}

// Client frames: routing id, empty delimiter, "MDPC01", service, body. Anything else is dropped.
void SimBusBroker::onClient()
{
    Frames frames;
    if (!zmq::recv_multipart(m_sockets.clients, std::back_inserter(frames), zmq::recv_flags::dontwait))
        return;
    // The routing id and the empty delimiter are not counted, so the log shows the frames of the
    // request itself: 5 received frames are a request of 3.
    const int sent = int(frames.size()) - 2;
    // Must come first: the checks below read frames 2 and 3. A request that only lacks its body
    // has 4 frames, so it passes here and is logged under its service name further down.
    if (frames.size() < 4 || frames[1].size() != 0) {
        note({}, {}, sent, QStringLiteral("dropped: not a client request"));
        return;
    }
    const std::string service = text(frames[3]);
    if (text(frames[2]) != Zbus::kClientHeader) {
        note(service, {}, sent, QStringLiteral("dropped: header %1 is not MDPC01").arg(QString::fromStdString(text(frames[2]))));
        return;
    }
    if (frames.size() != 5) {
        note(service, {}, sent, QStringLiteral("dropped: %1 frames, a request has 3").arg(sent));
        return;
    }
    Request request;
    // Ids come from one counter shared with the device's own calls, so an answer of the catalogue
    // can be matched by id alone.
    request.id = m_nextId++;
    request.client = text(frames[0]);
    request.service = service;
    request.body = text(frames[4]);
    request.frames = sent;
    request.arrived = Clock::now();
    handle(std::move(request));
}

// Decides where a request goes; client requests and the device's own calls both enter here.
// Management names are taken out first, so they never reach a worker or the catalogue. The absent
// and silent faults come next and end the request with a log entry, even when a worker has
// registered the name.
void SimBusBroker::handle(Request request)
{
    if (isManagement(request.service)) {
        answerProbe(request);
        return;
    }
    const SimBusFaults::ForName fault = m_faults.forName(request.service);
    if (fault.absent) {
        note(request.service, request.body, request.frames, QStringLiteral("absent: not answered"));
        return;
    }
    if (fault.silent) {
        note(request.service, request.body, request.frames, QStringLiteral("silent: not answered"));
        return;
    }
    // Copied because the request is moved away below while its name is still needed.
    const std::string service = request.service;
    // A busy worker counts too: the request then queues for it instead of falling through to the
    // catalogue.
    if (hasWorker(service)) {
        m_waiting[service].push_back(std::move(request));
        dispatch(service);
    } else if (SimBusCatalogue::serves(service, m_options.cataloguePrefix)) {
        toCatalogue(std::move(request));
    } else {
        // Logged before the move, which would leave the body empty. The request now waits until a
        // worker announces this name or tick drops it as expired.
        note(service, request.body, request.frames, QStringLiteral("waiting for a worker"));
        m_waiting[service].push_back(std::move(request));
    }
}

// "mmi.service" answers "200" when the service its body names is served now, else "404"; other
// "mmi." names "501"; "<prefix>mmi.service" answers about prefix + body.
void SimBusBroker::answerProbe(const Request &request)
{
    std::string code;
    std::string about;
    // The order of these tests matters. The exact name is compared before the general prefix,
    // which it also carries, and whatever is left must end in the management name, as handle lets
    // nothing else in.
    if (request.service == Zbus::kManagementService) {
        about = request.body;
    } else if (request.service.compare(0, kManagementPrefix.size(), kManagementPrefix) == 0) {
        code = "501";
    } else {
        // Cuts the management name off the end and puts the body in its place: "abc/mmi.service"
        // with body "info" asks about "abc/info".
        about = request.service.substr(0, request.service.size() - Zbus::kManagementService.size()) + request.body;
    }
    if (code.empty()) {
        code = servedNow(about) ? std::string(Zbus::kServiceAliveReply) : "404";
        // The injected answer is looked up under the name asked about, not under the probe's own
        // name. It replaces a 200 or 404 but never the 501, which leaves this block unvisited.
        if (const auto answer = m_faults.forName(about).probeAnswer)
            code = *answer;
    }
    reply(request, code, QStringLiteral("probe of %1: %2").arg(QString::fromStdString(about), QString::fromStdString(code)));
}

// Passes a request to the catalogue's side as "call", id, service, body, and keeps it in
// m_atService until the reply with the same id arrives in onService.
void SimBusBroker::toCatalogue(Request request)
{
    Frames call;
    call.push_back(frame("call"));
    call.push_back(frame(idBytes(request.id)));
    call.push_back(frame(request.service));
    call.push_back(frame(request.body));
    // Stored before the send, because the four frames already hold their own copies and the
    // request can be moved. If the send fails the entry is taken out again and the client gets no
    // answer.
    const auto waiting = m_atService.emplace(request.id, std::move(request)).first;
    // Never blocks: when the catalogue's side has stopped (the device is stopping) a blocking send
    // would hold this thread, and the device's stop waiting for it, for good.
    if (!zmq::send_multipart(m_sockets.service, call, zmq::send_flags::dontwait))
        m_atService.erase(waiting);
}

// Answers of the catalogue, and the device's own publications.
void SimBusBroker::onService()
{
    Frames frames;
    if (!zmq::recv_multipart(m_sockets.service, std::back_inserter(frames), zmq::recv_flags::dontwait) || frames.empty())
        return;
    const std::string kind = text(frames[0]);
    // Messages of another kind or frame count are ignored without a log entry. A publication has 3
    // frames: the kind, topic and data. A reply has 5: the kind, id, status, body and a detail
    // that is used only for malformed requests.
    if (kind == "publish" && frames.size() == 3) {
        publish(text(frames[1]), text(frames[2]), QStringLiteral("published"));
        return;
    }
    if (kind != "reply" || frames.size() != 5)
        return;
    const auto found = m_atService.find(idOf(frames[1]));
    if (found == m_atService.end())
        return;
    // Moved out before the erase, which destroys the entry; the request is still needed for the
    // log and the answer.
    const Request request = std::move(found->second);
    m_atService.erase(found);
    const std::string status = text(frames[2]);
    if (status == "silent")
        note(request.service, request.body, request.frames, QStringLiteral("not answered: the card does not answer"));
    else if (status == "malformed")
        reply(request, text(frames[3]), QStringLiteral("malformed body: %1").arg(QString::fromStdString(text(frames[4]))));
    else
        reply(request, text(frames[3]), QStringLiteral("built-in"));
}

// The answer to a client, as the faults of the request's name shape it.
void SimBusBroker::reply(const Request &request, std::string body, const QString &how)
{
    const SimBusFaults::ForName fault = m_faults.forName(request.service);
    QString answer = how;
    // The device's own calls have no client connection to answer, so the result only goes to the
    // log and the faults below do not apply.
    if (request.internal) {
        note(request.service, request.body, request.frames, answer + QStringLiteral(" (the device's own call)"));
        return;
    }
    if (fault.rawReply) {
        // Replaced before the frames are built, so a raw body can be combined with a broken shape
        // and a delay.
        body = fault.rawReply->toStdString();
        answer += QStringLiteral(", raw body");
    }
    // The routing id comes first, as the socket uses it to pick the connection, then the empty
    // delimiter. The broken shapes change only what follows: another header, another service name,
    // no body, or one frame too many.
    Frames frames;
    frames.push_back(frame(request.client));
    frames.push_back(zmq::message_t());
    frames.push_back(frame(fault.shape == SimBusShape::OtherHeader ? Zbus::kWorkerHeader : Zbus::kClientHeader));
    frames.push_back(frame(fault.shape == SimBusShape::OtherService ? "not-" + request.service : request.service));
    if (fault.shape != SimBusShape::TwoFrames)
        frames.push_back(frame(body));
    if (fault.shape == SimBusShape::FourFrames)
        frames.push_back(frame("extra"));
    if (fault.shape)
        answer += QStringLiteral(", broken shape");
    if (fault.delay.count() > 0)
        answer += QStringLiteral(", held %1 ms").arg(fault.delay.count());
    // Logged before it goes out: whoever got the answer finds it in the log.
    note(request.service, request.body, request.frames, answer);
    // A held answer is stored fully built under its due time, and tick sends it. Later changes to
    // the faults therefore no longer affect it, and the thread stays free for other requests
    // meanwhile.
    if (fault.delay.count() > 0)
        m_held.emplace(Clock::now() + fault.delay, std::move(frames));
    else
        (void)zmq::send_multipart(m_sockets.clients, frames, zmq::send_flags::dontwait);
}

// Counts busy workers as well as idle ones, and a silent one until its liveness has run out.
bool SimBusBroker::hasWorker(const std::string &service) const
{
    for (const auto &[identity, worker] : m_workers) {
        if (worker.service == service)
            return true;
    }
    return false;
}

bool SimBusBroker::servedNow(const std::string &service) const
{
    // The absent fault hides a name from probes just as handle hides it from requests. A silent
    // name still probes as served, although its requests go unanswered.
    if (m_faults.forName(service).absent)
        return false;
    return hasWorker(service) || SimBusCatalogue::serves(service, m_options.cataloguePrefix);
}

// Hands waiting requests of the service, oldest first, to its idle workers, the one heard from
// last first: a worker that went without a word (a new connection of the same program) is only
// found out when its liveness runs out or a send to it fails.
void SimBusBroker::dispatch(const std::string &service)
{
    // Each pass looks up the queue and the worker again, since a failed send can remove both. The
    // loop ends because each pass either hands out a request or loses a worker.
    for (;;) {
        const auto queue = m_waiting.find(service);
        if (queue == m_waiting.end())
            return;
        if (queue->second.empty()) {
            m_waiting.erase(queue);
            return;
        }
        auto idle = m_workers.end();
        for (auto it = m_workers.begin(); it != m_workers.end(); ++it) {
            // Expiry is the time last heard from plus a fixed liveness, so the largest expiry
            // marks the latest sign of life. Of two idle workers expiring in 3 s and 5 s, the
            // second is chosen.
            if (it->second.service == service && !it->second.current && (idle == m_workers.end() || it->second.expiry > idle->second.expiry))
                idle = it;
        }
        if (idle == m_workers.end())
            return;
        // Copied, as a failed send erases the map entry that holds this key.
        const std::string identity = idle->first;
        Request request = std::move(queue->second.front());
        queue->second.pop_front();
        Frames extra;
        // The worker gets the address of the client to put in its reply. The device's own calls
        // have no routing id, so a text made from the request id stands there.
        extra.push_back(frame(request.internal ? "device:" + std::to_string(request.id) : request.client));
        extra.push_back(zmq::message_t());
        extra.push_back(frame(request.body));
        // Recorded before the send, because sendToWorker takes the request back from here when the
        // worker cannot be reached.
        idle->second.current = std::move(request);
        sendToWorker(identity, static_cast<unsigned char>(Zbus::WorkerCommand::Request), std::move(extra));
    }
}

// A worker whose connection is gone cannot be sent to: it is forgotten at once, and a request it
// was to take goes back to the front of its queue.
void SimBusBroker::sendToWorker(const std::string &identity, unsigned char command, Frames extra)
{
    Frames frames;
    frames.push_back(frame(identity));
    frames.push_back(zmq::message_t());
    frames.push_back(frame(Zbus::kWorkerHeader));
    frames.push_back(commandFrame(command));
    for (zmq::message_t &part : extra)
        frames.push_back(std::move(part));
    try {
        (void)zmq::send_multipart(m_sockets.workers, frames, zmq::send_flags::dontwait);
        return;
    } catch (const zmq::error_t &) {
    }
    const auto found = m_workers.find(identity);
    if (found == m_workers.end())
        return;
    if (found->second.current) {
        // Taken out of the worker and queued again before forget runs. Otherwise forget would log
        // the request as lost, and could not pass it on to the catalogue with the rest of the
        // queue.
        Request request = std::move(*found->second.current);
        found->second.current.reset();
        m_waiting[request.service].push_front(std::move(request));
    }
    forget(identity, QStringLiteral("worker gone"));
}

// Worker frames: routing id, empty delimiter, "MDPW01", one command byte, then the command's own.
void SimBusBroker::onWorker()
{
    Frames frames;
    if (!zmq::recv_multipart(m_sockets.workers, std::back_inserter(frames), zmq::recv_flags::dontwait))
        return;
    // Only the routing id is left out of the count; the empty delimiter is included, unlike in the
    // count of client frames.
    const int sent = int(frames.size()) - 1;
    if (frames.size() < 4 || frames[1].size() != 0) {
        note({}, {}, sent, QStringLiteral("dropped: not a worker message"));
        return;
    }
    if (text(frames[2]) != Zbus::kWorkerHeader) {
        note({}, {}, sent, QStringLiteral("dropped: worker header %1 is not MDPW01").arg(QString::fromStdString(text(frames[2]))));
        return;
    }
    if (frames[3].size() != 1) {
        note({}, {}, sent, QStringLiteral("dropped: worker command of %1 bytes").arg(frames[3].size()));
        return;
    }
    workerCommand(text(frames[0]), frames);
}

// Acts on one checked worker message. Only READY adds a worker; a REPLY or HEARTBEAT from an
// identity that is not registered, for instance one already forgotten as silent, is answered with
// DISCONNECT.
void SimBusBroker::workerCommand(const std::string &identity, Frames &frames)
{
    const int sent = int(frames.size()) - 1;
    const unsigned char command = *static_cast<const unsigned char *>(frames[3].data());
    const auto found = m_workers.find(identity);
    const Clock::time_point expiry = Clock::now() + m_options.workerLiveness;
    switch (Zbus::WorkerCommand(command)) {
    case Zbus::WorkerCommand::Ready: {
        if (frames.size() != 5) {
            note({}, {}, sent, QStringLiteral("dropped: READY of %1 frames").arg(sent));
            return;
        }
        const std::string service = text(frames[4]);
        if (found != m_workers.end()) {
            // READY twice is a protocol error: the worker is told to go and starts afresh.
            sendToWorker(identity, static_cast<unsigned char>(Zbus::WorkerCommand::Disconnect));
            // The send above may already have forgotten the worker; forget then finds nothing and
            // returns.
            forget(identity, QStringLiteral("worker sent READY twice"));
            return;
        }
        m_workers[identity] = Worker{service, expiry, std::nullopt};
        note(service, {}, sent, QStringLiteral("worker ready"));
        // Requests that were waiting for this name are handed over at once, without waiting for
        // the next one to arrive.
        dispatch(service);
        return;
    }
    case Zbus::WorkerCommand::Reply: {
        if (found == m_workers.end()) {
            sendToWorker(identity, static_cast<unsigned char>(Zbus::WorkerCommand::Disconnect));
            note({}, {}, sent, QStringLiteral("dropped: REPLY of an unknown worker"));
            return;
        }
        Worker &worker = found->second;
        // Refreshed before the checks, so even a REPLY that is dropped counts as a sign of life.
        worker.expiry = expiry;
        // A full REPLY is the routing id, delimiter, header, command, client address, empty frame
        // and body, 7 in all. The address in it is not used: the answer goes to the client of the
        // request this worker was given.
        if (frames.size() != 7 || frames[5].size() != 0 || !worker.current) {
            note(worker.service, {}, sent, QStringLiteral("dropped: REPLY of %1 frames, or to nothing asked").arg(sent));
            return;
        }
        // Moved to a local because the worker must be idle before dispatch can choose it again,
        // and because dispatch may erase the worker this reference points to.
        const Request request = std::move(*worker.current);
        worker.current.reset();
        reply(request, text(frames[6]), QStringLiteral("answered by a worker"));
        dispatch(request.service);
        return;
    }
    case Zbus::WorkerCommand::Heartbeat:
        if (found == m_workers.end())
            sendToWorker(identity, static_cast<unsigned char>(Zbus::WorkerCommand::Disconnect));
        else
            found->second.expiry = expiry;
        return;
    case Zbus::WorkerCommand::Disconnect:
        if (found != m_workers.end())
            forget(identity, QStringLiteral("worker left"));
        return;
    default:
        note(found == m_workers.end() ? std::string() : found->second.service, {}, sent,
             QStringLiteral("dropped: unknown worker command %1").arg(hex(command)));
        return;
    }
}

// Forgets a worker. Its request in hand is lost; the requests waiting for its name go to the
// catalogue when no worker of the name is left and the catalogue serves it.
void SimBusBroker::forget(const std::string &identity, const QString &why)
{
    const auto found = m_workers.find(identity);
    if (found == m_workers.end())
        return;
    // Moved out and erased first, so that hasWorker below sees only the other workers of the name.
    const Worker worker = std::move(found->second);
    m_workers.erase(found);
    note(worker.service, {}, 0, why);
    if (worker.current)
        note(worker.current->service, worker.current->body, worker.current->frames, QStringLiteral("lost with its worker"));
    // With another worker left, the queue stays for it. With none left and no catalogue entry, the
    // requests wait for a new worker or for their expiry.
    if (hasWorker(worker.service) || !SimBusCatalogue::serves(worker.service, m_options.cataloguePrefix))
        return;
    const auto waiting = m_waiting.find(worker.service);
    if (waiting == m_waiting.end())
        return;
    // The queue is detached from the map before its requests are passed on one by one, in the
    // order they waited.
    std::deque<Request> queue = std::move(waiting->second);
    m_waiting.erase(waiting);
    for (Request &request : queue)
        toCatalogue(std::move(request));
}

// Publications from the program side, relayed as they are; the collection request also makes
// the device's programs register.
void SimBusBroker::onPublication()
{
    Frames frames;
    if (!zmq::recv_multipart(m_sockets.subscriptions, std::back_inserter(frames), zmq::recv_flags::dontwait))
        return;
    if (frames.size() != 2) {
        note(frames.empty() ? std::string() : text(frames[0]), {}, int(frames.size()),
             QStringLiteral("dropped: a publication has 2 frames"));
        return;
    }
    const std::string topic = text(frames[0]);
    const std::string data = text(frames[1]);
    // Relayed before the registrations start, so subscribers are sent the collection request ahead
    // of any call it causes.
    publish(topic, data, QStringLiteral("relayed"));
    if (topic == kCollectTopic)
        collectUpgradeInfo(data);
}

// A subscriber's (un)subscription: one byte, 1 or 0, then the topic. The relay takes every
// publication anyway; the log tells a test when its subscriber is in place.
void SimBusBroker::onSubscription()
{
    zmq::message_t message;
    // The size check protects the reads below: the first byte is the flag and the rest the topic,
    // which is empty for a subscription to everything.
    if (!m_sockets.publications.recv(message, zmq::recv_flags::dontwait) || message.size() == 0)
        return;
    const auto *bytes = static_cast<const char *>(message.data());
    note(std::string(bytes + 1, message.size() - 1), {}, 1,
         bytes[0] == 1 ? QStringLiteral("subscribed") : QStringLiteral("unsubscribed"));
}

void SimBusBroker::publish(const std::string &topic, const std::string &data, const QString &how)
{
    Frames frames;
    frames.push_back(frame(topic));
    frames.push_back(frame(data));
    (void)zmq::send_multipart(m_sockets.publications, frames, zmq::send_flags::dontwait);
    note(topic, data, 2, how);
}

// Each program of the card calls "::" + managerName through the broker with its registration,
// the type as an 8-bit number.
void SimBusBroker::collectUpgradeInfo(const std::string &data)
{
    std::string managerName;
    try {
        // Data that cannot be decoded and a missing or non-text name both leave the manager name
        // empty, which ends the collection below.
        managerName = goodform::decode(std::string_view(data))["managerName"].string().value_or(std::string());
    } catch (const goodform::decode_error &) {
    }
    if (managerName.empty()) {
        note(kCollectTopic, data, 2, QStringLiteral("no manager named: nobody registers"));
        return;
    }
    // The versions are copied out of the wall model here and the calls are made after the read has
    // ended. A card that is missing, not present or not answering yields no programs, and so no
    // registrations.
    const auto programs = SimWall::instance().read([this](const SimWallModel &model) {
        const SimSenderCard *card = model.card(m_card);
        return card && card->present && card->answers ? SimBusState::programsWithVersions(*card) : std::vector<UpgradeVersionEntity>();
    });
    for (const UpgradeVersionEntity &program : programs) {
        const goodform::object info{{"type", static_cast<signed char>(program.getType())},
                                    {"otaKey", program.getOtaKey()},
                                    {"versionName", program.getVersionName()},
                                    {"versionCode", program.getVersionCode()},
                                    {"platform", program.getPlatform()},
                                    {"programName", program.getProgramName()}};
        ZbusBytes body;
        goodform::write(body, goodform::object{{"info", info}});
        Request request;
        request.id = m_nextId++;
        // Marks the call as having no client: dispatch gives the worker a made-up address, and
        // reply only logs the result.
        request.internal = true;
        request.client = "device";
        // For the manager name "upg" the service called is "::upg".
        request.service = "::" + managerName;
        request.body.assign(body.begin(), body.end());
        request.frames = 3;
        request.arrived = Clock::now();
        // Takes the same way as a client request, so the faults apply to the name, and a
        // registration waits if its manager has not announced itself yet.
        handle(std::move(request));
    }
}

// Heartbeats to every worker, busy or idle; silent workers forgotten; held answers sent; requests
// no worker took dropped.
void SimBusBroker::tick(Clock::time_point now)
{
    if (now >= m_nextHeartbeat) {
        // Counted from now rather than from the missed time, so a late round sends one heartbeat
        // instead of several in a row. It also advances while heartbeats are paused, so after the
        // pause they resume at the next due time.
        m_nextHeartbeat = now + m_options.heartbeatInterval;
        if (!m_faults.heartbeatsPaused()) {
            // The identities are copied first, because a failed send erases its worker from the
            // map and would upset the iteration.
            std::vector<std::string> identities;
            for (const auto &[identity, worker] : m_workers)
                identities.push_back(identity);
            for (const std::string &identity : identities)
                sendToWorker(identity, static_cast<unsigned char>(Zbus::WorkerCommand::Heartbeat));
        }
    }
    // Collected first and forgotten afterwards, for the same reason: forget erases from the map
    // being walked.
    std::vector<std::string> silent;
    for (const auto &[identity, worker] : m_workers) {
        if (worker.expiry <= now)
            silent.push_back(identity);
    }
    for (const std::string &identity : silent)
        forget(identity, QStringLiteral("worker forgotten: silent"));
    // The entries are ordered by due time, so the loop can stop at the first one that is still in
    // the future.
    while (!m_held.empty() && m_held.begin()->first <= now) {
        (void)zmq::send_multipart(m_sockets.clients, m_held.begin()->second, zmq::send_flags::dontwait);
        m_held.erase(m_held.begin());
    }
    // Runs after the silent workers are forgotten, so their waiting requests have already gone to
    // the catalogue where it serves the name, instead of being dropped here.
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        auto &queue = it->second;
        // The oldest request is at the front, so checking stops at the first one still in time.
        // With an expiry of 30 s, requests that arrived at 0 s and 10 s are dropped at 30 s and 40
        // s. Requests already with a worker or the catalogue are not in these queues and do not
        // expire here.
        while (!queue.empty() && now - queue.front().arrived >= m_options.requestExpiry) {
            note(queue.front().service, queue.front().body, queue.front().frames, QStringLiteral("dropped: no worker took it"));
            queue.pop_front();
        }
        it = queue.empty() ? m_waiting.erase(it) : std::next(it);
    }
}
