#pragma once

// A network namespace of the test's own, for echoes that must go unanswered: only its loopback,
// switched on, whose echo answers a test can turn off. Nothing in it reaches or changes the
// machine's network.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace PrivateNetwork {

inline QByteArray currentNamespace()
{
    char target[64] = {};
    const ssize_t size = ::readlink("/proc/thread-self/ns/net", target, sizeof(target) - 1);
    return size > 0 ? QByteArray(target, int(size)) : QByteArray();
}

inline QString systemError(const char *call)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(call), QString::fromLocal8Bit(std::strerror(errno)));
}

// Moves this thread, and the threads it starts from now on, into the namespace. Empty on
// success, else the reason.
inline QString enter()
{
    const QByteArray before = currentNamespace();
    if (::unshare(CLONE_NEWNET) != 0)
        return systemError("unshare(CLONE_NEWNET)");
    if (currentNamespace() == before)
        return QStringLiteral("the network namespace did not change");
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return systemError("socket");
    ifreq loopback{};
    std::strncpy(loopback.ifr_name, "lo", IFNAMSIZ - 1);
    QString error;
    if (::ioctl(fd, SIOCGIFFLAGS, &loopback) != 0)
        error = systemError("SIOCGIFFLAGS");
    loopback.ifr_flags = short(loopback.ifr_flags | IFF_UP);
    if (error.isEmpty() && ::ioctl(fd, SIOCSIFFLAGS, &loopback) != 0)
        error = systemError("SIOCSIFFLAGS");
    ::close(fd);
    return error;
}

// Writes a setting of the IPv4 stack; call it only inside the namespace entered above.
inline bool setIpv4(const char *name, const QByteArray &value)
{
    QFile file(QStringLiteral("/proc/sys/net/ipv4/") + QLatin1String(name));
    return file.open(QIODevice::WriteOnly) && file.write(value) == value.size();
}

// Echo answers of the namespace's loopback on or off.
inline bool setEchoAnswered(bool answered)
{
    return setIpv4("icmp_echo_ignore_all", answered ? "0" : "1");
}

} // namespace PrivateNetwork
