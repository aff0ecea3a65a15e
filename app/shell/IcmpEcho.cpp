/*
 * Sends one ICMP echo request and waits for the matching reply, blocking the calling thread
 * meanwhile. A ping checks the address, opens a fresh socket, builds the request with its
 * checksum, sends it and then reads packets until one matches or the time is up. The socket kind
 * travels with the descriptor, because raw and datagram sockets deliver different bytes and need
 * different checks. Between calls just the sequence counter and the logged-once flag persist, both
 * atomic.
 */
#include "IcmpEcho.h"

#include <QDeadlineTimer>
#include <QDebug>

#include <arpa/inet.h>
#include <linux/icmp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

constexpr quint8 kEchoReply = 0;
constexpr quint8 kEchoRequest = 8;
constexpr int kIcmpHeaderSize = 8;
// 8 header bytes and 18 of payload make 26.
constexpr int kRequestSize = kIcmpHeaderSize + IcmpEcho::kPayloadSize;

// An open socket, closed when it goes.
class SocketHandle
{
public:
    SocketHandle() = default;
    SocketHandle(int fd, IcmpEcho::Socket kind)
        : m_fd(fd)
        , m_kind(kind)
    {
    }
    ~SocketHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor twice. openSocket can still return a handle by value,
    // since C++17 builds it directly in the caller.
    SocketHandle(const SocketHandle &) = delete;
    SocketHandle &operator=(const SocketHandle &) = delete;

    int fd() const { return m_fd; }
    IcmpEcho::Socket kind() const { return m_kind; }

private:
    int m_fd = -1;
    IcmpEcho::Socket m_kind = IcmpEcho::Socket::None;
};

void logNoIcmpOnce(int error)
{
    static std::atomic_bool logged{false};
    // exchange returns the previous value, so of several threads failing at once a single one
    // logs.
    if (!logged.exchange(true))
        qWarning().noquote() << "ICMP echo is not permitted (" + QString::fromLocal8Bit(std::strerror(error))
                                    + "): network cards count as not answering";
}

SocketHandle openSocket()
{
    // Close-on-exec keeps the descriptor out of programs this process starts.
    const int datagram = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (datagram >= 0)
        return SocketHandle(datagram, IcmpEcho::Socket::Datagram);
    const int raw = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (raw < 0) {
        logNoIcmpOnce(errno);
        return {};
    }
    // A raw socket sees every ICMP message of the host: let only echo replies through.
    icmp_filter filter{};
    // A set bit blocks that message type: with bit 0 clear, type 0 passes and types 1 to 31 are
    // dropped.
    filter.data = ~(1U << kEchoReply);
    ::setsockopt(raw, SOL_RAW, ICMP_FILTER, &filter, sizeof(filter));
    return SocketHandle(raw, IcmpEcho::Socket::Raw);
}

// The ones'-complement sum of the 16-bit big-endian words.
quint16 internetChecksum(const quint8 *data, int size)
{
    quint32 sum = 0;
    for (int i = 0; i + 1 < size; i += 2)
        sum += quint32(data[i]) << 8 | data[i + 1];
    // An odd last byte counts as the high half of a word padded with zero.
    if (size % 2)
        sum += quint32(data[size - 1]) << 8;
    // Carries are added back in until none is left, which can take two rounds: 0x2ffff becomes
    // 0x10001, then 0x0002, and the result is 0xfffd.
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return quint16(~sum);
}

void putBigEndian16(quint8 *at, quint16 value)
{
    at[0] = quint8(value >> 8);
    at[1] = quint8(value);
}

quint16 bigEndian16(const quint8 *at)
{
    return quint16(at[0] << 8 | at[1]);
}

std::array<quint8, kRequestSize> echoRequest(quint16 identifier, quint16 sequence)
{
    std::array<quint8, kRequestSize> request{};
    request[0] = kEchoRequest;
    putBigEndian16(&request[4], identifier);
    putBigEndian16(&request[6], sequence);
    std::memcpy(&request[kIcmpHeaderSize], IcmpEcho::kPayload, IcmpEcho::kPayloadSize);
    // Has to come last: the sum covers the whole message, with its own field still zero.
    putBigEndian16(&request[2], internetChecksum(request.data(), kRequestSize));
    return request;
}

// The ICMP message in a received datagram: a raw socket hands over the IP header as well.
const quint8 *icmpMessage(const quint8 *packet, ssize_t size, IcmpEcho::Socket kind, ssize_t *icmpSize)
{
    int offset = 0;
    if (kind == IcmpEcho::Socket::Raw) {
        if (size < 20)
            return nullptr;
        // The low four bits give the IP header length in 32-bit words: 0x45 means 5 words, 20
        // bytes. Options make it longer, so the offset is not fixed.
        offset = (packet[0] & 0x0f) * 4;
    }
    // Guarantees a full ICMP header, so the caller may read the identifier and sequence without
    // further checks.
    if (size - offset < kIcmpHeaderSize)
        return nullptr;
    *icmpSize = size - offset;
    return packet + offset;
}

// Waits for the reply to this request. A datagram socket gets only replies to its own identifier
// (the system puts its own one in); a raw socket checks it too.
bool awaitReply(const SocketHandle &socket, in_addr_t target, quint16 identifier, quint16 sequence, int timeoutMs)
{
    // One deadline spans all rounds, so unrelated packets do not restart the wait. The clamp
    // matters because QDeadlineTimer takes -1 as "never expires".
    const QDeadlineTimer deadline(qMax(timeoutMs, 0));
    for (;;) {
        pollfd wait{socket.fd(), POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(qMax<qint64>(deadline.remainingTime(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        std::array<quint8, 1500> packet;
        sockaddr_in from{};
        socklen_t fromSize = sizeof(from);
        const ssize_t size = ::recvfrom(socket.fd(), packet.data(), packet.size(), 0,
                                        reinterpret_cast<sockaddr *>(&from), &fromSize);
        if (size < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return false;
        }
        ssize_t icmpSize = 0;
        const quint8 *icmp = icmpMessage(packet.data(), size, socket.kind(), &icmpSize);
        // Both addresses are in network byte order and compare directly. The sequence rejects a
        // late reply to an earlier ping of the same target.
        if (!icmp || icmp[0] != kEchoReply || from.sin_addr.s_addr != target || bigEndian16(icmp + 6) != sequence)
            continue;
        if (socket.kind() == IcmpEcho::Socket::Raw && bigEndian16(icmp + 4) != identifier)
            continue;
        return true;
    }
}

} // namespace

IcmpEcho::Socket IcmpEcho::availableSocket()
{
    // The temporary handle closes its socket at the end of this statement; nothing is sent.
    return openSocket().kind();
}

bool IcmpEcho::ping(const QString &targetIp, int timeoutMs, Socket *used)
{
    // Set first, so that a rejected address also reports None.
    if (used)
        *used = Socket::None;
    in_addr target{};
    if (targetIp.isEmpty() || ::inet_pton(AF_INET, targetIp.toLatin1().constData(), &target) != 1)
        return false;
    const SocketHandle socket = openSocket();
    if (used)
        *used = socket.kind();
    if (socket.fd() < 0)
        return false;

    static std::atomic<quint16> s_sequence{0};
    // The incremented value is kept locally, so concurrent pings get different numbers; after
    // 65535 it wraps to 0.
    const quint16 sequence = ++s_sequence;
    // Just the low 16 bits fit the field: process 70000 uses 4464.
    const quint16 identifier = quint16(::getpid());
    const auto request = echoRequest(identifier, sequence);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = target;
    if (::sendto(socket.fd(), request.data(), request.size(), 0, reinterpret_cast<const sockaddr *>(&to), sizeof(to)) < 0)
        return false;
    return awaitReply(socket, target.s_addr, identifier, sequence, timeoutMs);
}
