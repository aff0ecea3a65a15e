#pragma once

#include <QString>

// One ICMP echo to an IPv4 address. It goes through an unprivileged ICMP datagram socket where the
// system allows one (net.ipv4.ping_group_range), else through a raw socket when the process may
// open one; when neither is allowed that is logged once and every target counts as silent.
class IcmpEcho
{
public:
    enum class Socket { Datagram, Raw, None };

    // The socket kind an echo would use now.
    static Socket availableSocket();

    // True when an echo reply from the target came within the time-out. An empty or malformed
    // address, or a send the system refuses, counts as no answer at once.
    static bool ping(const QString &targetIp, int timeoutMs, Socket *used = nullptr);

    // Payload of every request: the text with its terminating zero.
    static constexpr char kPayload[] = "ICMP Echo Request";
    static constexpr int kPayloadSize = sizeof(kPayload);
};
