#pragma once

#include <QDateTime>
#include <QFile>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVector>

#include <condition_variable>
#include <mutex>
#include <optional>

// One thing that reached a simulated bus device, or that it did of its own: a request with how it
// was answered, a worker coming or going, a publication relayed or sent.
struct SimBusLogEntry
{
    QDateTime time;
    QString name;    // wire name of a request, topic of a publication, service of a worker
    QJsonValue body; // as read; secrets and bytes left out (SimBusLog::bodyForLog)
    int frames = 0;  // frames of the message as the peer sent them (without the routing envelope)
    QString answer;  // how it was handled
};

// The request log of a device: kept in memory for tests (copy, clear, wait for entries) and, on
// request, written as JSON lines to a file. Any thread may append.
class SimBusLog
{
public:
    void append(SimBusLogEntry entry);
    // The entry with its body as received: read into the log's form only when the entry is looked
    // at or written, so that a busy device spends no time on it.
    void append(SimBusLogEntry entry, QByteArray body);
    QVector<SimBusLogEntry> entries() const;
    // The bodies of the entries of that name, byte for byte as they came, oldest first.
    QVector<QByteArray> bodiesOf(const QString &name) const;
    void clear();
    // Waits until the log holds at least `count` entries; false when the time runs out first.
    bool waitFor(int count, int timeoutMs) const;
    // Entries go to this file too from now on, one JSON object per line, appended. An empty path
    // stops that.
    bool setFile(const QString &path, QString *error = nullptr);

    static QJsonObject toJson(const SimBusLogEntry &entry);
    // A body as the log shows it: one MessagePack value as JSON, with the values under "passwd" as
    // "***", byte strings by their length only and long texts cut; anything else as text (an alive
    // probe names a service) or, when it is not UTF-8 text, by its length.
    static QJsonValue bodyForLog(const QByteArray &body);

private:
    struct Stored
    {
        SimBusLogEntry entry;
        std::optional<QByteArray> body;
    };
    void store(Stored stored);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_grown;
    QVector<Stored> m_entries;
    QFile m_file;
};
