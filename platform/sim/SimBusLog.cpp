/*
 * Records what reaches the device, in memory and, if a file is set, as one JSON line per entry. A
 * raw body is stored as bytes and made readable only when it is written to the file or when
 * entries() is called, so bodiesOf() can still return the exact bytes. One mutex guards the
 * entries and the file, and each new entry wakes the callers of waitFor().
 */
#include "SimBusLog.h"

#include <goodform/msgpack.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <msgpack.hpp>

#include <chrono>

namespace {

constexpr int kMaxDepth = 16;
constexpr int kMaxTextShown = 512;

QString cut(QString text)
{
    // A text of 600 characters becomes its first 512 followed by "... (600 characters)"; the
    // length is taken before the text is replaced.
    if (text.size() > kMaxTextShown)
        text = text.left(kMaxTextShown) + QStringLiteral("... (%1 characters)").arg(text.size());
    return text;
}

QString bytesText(std::size_t size)
{
    return QStringLiteral("<%1 bytes>").arg(size);
}

QJsonValue toJson(const msgpack::object &value, int depth)
{
    // The outermost value has depth 0, so 16 levels of nesting below it are shown. The limit also
    // bounds the recursion.
    if (depth > kMaxDepth)
        return QStringLiteral("<nested too deep>");
    switch (value.type) {
    case msgpack::type::NIL:
        return QJsonValue::Null;
    case msgpack::type::BOOLEAN:
        return value.via.boolean;
    case msgpack::type::POSITIVE_INTEGER:
        return double(value.via.u64);
    case msgpack::type::NEGATIVE_INTEGER:
        return double(value.via.i64);
    // msgpack-c widens a 32-bit float when unpacking, so both kinds are read from f64.
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64:
        return value.via.f64;
    case msgpack::type::STR:
        return cut(QString::fromUtf8(value.via.str.ptr, int(value.via.str.size)));
    case msgpack::type::BIN:
        return bytesText(value.via.bin.size);
    case msgpack::type::ARRAY: {
        QJsonArray array;
        for (uint32_t i = 0; i < value.via.array.size; ++i)
            array.append(toJson(value.via.array.ptr[i], depth + 1));
        return array;
    }
    case msgpack::type::MAP: {
        QJsonObject object;
        for (uint32_t i = 0; i < value.via.map.size; ++i) {
            const msgpack::object_kv &entry = value.via.map.ptr[i];
            // A key that is not a text is replaced by its position, such as <key 2>, so its value
            // still shows.
            const QString key = entry.key.type == msgpack::type::STR
                                    ? QString::fromUtf8(entry.key.via.str.ptr, int(entry.key.via.str.size))
                                    : QStringLiteral("<key %1>").arg(i);
            // Masked at every depth and whatever the value's type, but only under exactly this
            // key.
            object.insert(key, key == QLatin1String("passwd") ? QJsonValue(QStringLiteral("***")) : toJson(entry.val, depth + 1));
        }
        return object;
    }
    default:
        return QStringLiteral("<extension>");
    }
}

} // namespace

void SimBusLog::append(SimBusLogEntry entry)
{
    store(Stored{std::move(entry), std::nullopt});
}

void SimBusLog::append(SimBusLogEntry entry, QByteArray body)
{
    store(Stored{std::move(entry), std::move(body)});
}

void SimBusLog::store(Stored stored)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_file.isOpen()) {
        // Only this copy gets the readable body; the entry kept in memory stays as it came.
        SimBusLogEntry entry = stored.entry;
        if (stored.body)
            entry.body = bodyForLog(*stored.body);
        m_file.write(QJsonDocument(toJson(entry)).toJson(QJsonDocument::Compact) + '\n');
        // Flushed after each line, so that the file can be followed while the device runs.
        m_file.flush();
    }
    m_entries.append(std::move(stored));
    m_grown.notify_all();
}

QVector<SimBusLogEntry> SimBusLog::entries() const
{
    QVector<Stored> stored;
    {
        // Only the copying is done under the lock. Decoding the bodies comes after it, so the
        // threads that append are not held up.
        std::lock_guard<std::mutex> lock(m_mutex);
        stored = m_entries;
    }
    QVector<SimBusLogEntry> entries;
    entries.reserve(stored.size());
    for (Stored &each : stored) {
        if (each.body)
            each.entry.body = bodyForLog(*each.body);
        entries.append(std::move(each.entry));
    }
    return entries;
}

QVector<QByteArray> SimBusLog::bodiesOf(const QString &name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QVector<QByteArray> bodies;
    for (const Stored &stored : m_entries) {
        // Entries appended without a raw body are passed over; the others come back oldest first.
        if (stored.entry.name == name && stored.body)
            bodies.append(*stored.body);
    }
    return bodies;
}

void SimBusLog::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The file, if one is set, keeps its lines and stays open.
    m_entries.clear();
}

bool SimBusLog::waitFor(int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Counts all the entries held, not just new ones, so it returns at once if there are enough
    // already. It gives false when the time runs out first.
    return m_grown.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_entries.size() >= count; });
}

bool SimBusLog::setFile(const QString &path, QString *error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The earlier file is closed in any case. An empty path thus ends the writing to a file, and
    // after a failed open entries are kept in memory only.
    m_file.close();
    if (path.isEmpty())
        return true;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, m_file.errorString());
        return false;
    }
    return true;
}

QJsonObject SimBusLog::toJson(const SimBusLogEntry &entry)
{
    return QJsonObject{{QStringLiteral("time"), entry.time.toString(Qt::ISODateWithMs)},
                       {QStringLiteral("name"), entry.name},
                       {QStringLiteral("body"), entry.body},
                       {QStringLiteral("frames"), entry.frames},
                       {QStringLiteral("answer"), entry.answer}};
}

QJsonValue SimBusLog::bodyForLog(const QByteArray &body)
{
    if (body.isEmpty())
        return QString();
    try {
        // The bus's own reader checks the sizes before anything is built for them.
        (void)goodform::decode(body.constData(), std::size_t(body.size()));
        std::size_t used = 0;
        // A body such as the text bus.info starts with the byte 98, which msgpack reads as a whole
        // number: 1 of 8 bytes is used, so the body is shown as text below. Decoding errors end up
        // there too.
        const msgpack::object_handle decoded = msgpack::unpack(body.constData(), std::size_t(body.size()), used);
        // One value and nothing after it; anything else is not a body the bus writes (a probe names
        // its service as text, which may start with a byte that reads as a number).
        if (used == std::size_t(body.size()))
            return ::toJson(decoded.get(), 0);
    } catch (const std::exception &) {
    }
    {
        // Bytes that are not valid UTF-8 turn into replacement characters, and the way back
        // catches any other change. Only a text that returns as the same bytes is shown; otherwise
        // just the size is.
        const QString text = QString::fromUtf8(body);
        if (!text.contains(QChar::ReplacementCharacter) && text.toUtf8() == body)
            return cut(text);
        return bytesText(std::size_t(body.size()));
    }
}
