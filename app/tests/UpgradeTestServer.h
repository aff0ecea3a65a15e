#pragma once

// A scripted HTTP server on a free loopback port: each path answers with fixed bytes, optionally
// cutting the connection after them, or handing them out piece by piece while the client takes them.
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

class UpgradeTestServer : public QObject
{
public:
    enum class Delivery {
        Whole,     // raw at once, the connection stays
        ThenClose, // raw at once, then the connection is dropped
        Paced,     // raw in small pieces, the next once the last has gone out
        Endless,   // raw (a chunked answer's head), then chunk after chunk until the client closes
        Held,      // raw at once, then nothing until release() sends the rest
    };
    struct Route
    {
        QByteArray raw; // status line, headers and body exactly as sent
        Delivery delivery = Delivery::Whole;
    };

    UpgradeTestServer()
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        });
    }

    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

    static QByteArray answer(int status, const QByteArray &body, const QByteArray &extraHeaders = {})
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\n" + extraHeaders + "\r\n" + body;
    }
    static QByteArray chunked(const QByteArray &body)
    {
        return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + QByteArray::number(body.size(), 16)
            + "\r\n" + body + "\r\n0\r\n\r\n";
    }

    void route(const QString &path, const QByteArray &raw, bool close = false)
    {
        route(path, raw, close ? Delivery::ThenClose : Delivery::Whole);
    }
    void route(const QString &path, const QByteArray &raw, Delivery delivery) { m_routes[path] = {raw, delivery}; }
    int hits(const QString &path) const { return m_hits.value(path); }
    // Sends the rest of the held answers for path, to every client that asked for it.
    void release(const QString &path, const QByteArray &rest)
    {
        for (const QPointer<QTcpSocket> &socket : m_held.values(path)) {
            if (socket)
                socket->write(rest);
        }
        m_held.remove(path);
    }
    // A paced or endless answer for path whose client closed the connection before all of it had gone
    // out.
    bool cutShort(const QString &path) const { return m_cutShort.contains(path); }
    const QStringList &targets() const { return m_targets; } // every request target, in order

private:
    void serve(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        int end;
        while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
            const QByteArray head = buffer.left(end);
            buffer.remove(0, end + 4);
            const QString path = QString::fromLatin1(head.split(' ').value(1));
            ++m_hits[path];
            m_targets.append(path);
            // A query string may be left out of a route.
            const QString bare = path.section(QLatin1Char('?'), 0, 0);
            const Route r = m_routes.value(path, m_routes.value(bare, Route{answer(404, "no such path")}));
            if (r.delivery == Delivery::Paced || r.delivery == Delivery::Endless) {
                pace(socket, path, r.raw, r.delivery == Delivery::Endless);
                return;
            }
            socket->write(r.raw);
            if (r.delivery == Delivery::Held)
                m_held.insert(path, socket);
            if (r.delivery == Delivery::ThenClose) {
                socket->flush();
                socket->disconnectFromHost();
                return;
            }
        }
    }

    // Paced: raw in pieces. Endless: raw, then chunks of a chunked body without end, so that only the
    // client can end the answer, however much the system buffers on the way.
    void pace(QTcpSocket *socket, const QString &path, const QByteArray &raw, bool endless)
    {
        constexpr int kPiece = 16 * 1024;
        static const QByteArray chunk = QByteArray::number(kPiece, 16) + "\r\n" + QByteArray(kPiece, 'e') + "\r\n";
        auto sent = std::make_shared<int>(0);
        const auto next = [socket, raw, sent, endless] {
            if (socket->state() != QAbstractSocket::ConnectedState)
                return;
            if (*sent < raw.size()) {
                socket->write(raw.mid(*sent, kPiece));
                *sent += kPiece;
            } else if (endless) {
                socket->write(chunk);
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, this, next);
        connect(socket, &QTcpSocket::disconnected, this, [this, path, raw, sent, endless] {
            if (endless || *sent < raw.size())
                m_cutShort.insert(path);
        });
        next();
    }

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QHash<QString, int> m_hits;
    QStringList m_targets;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QSet<QString> m_cutShort;
    QMultiHash<QString, QPointer<QTcpSocket>> m_held;
};
