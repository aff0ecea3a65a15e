/*
 * Decodes gap pattern messages by trial, since the stream does not say where a message ends. Each
 * attempt runs a Cursor over the pending bytes, looks the name up in the table for its direction
 * and reads the payload found there. The cursor remembers its first failure, so fields are read in
 * a row and the outcome is judged once at the end. Only a whole message moves the read offset; a
 * short one is decoded again from its start once enough bytes are there. The picture name check
 * stands apart and looks at the text alone.
 */
#include "GapProtocol.h"

#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace GapProtocol {
namespace {

struct Entry {
    const QString *name;
    Payload payload;
};

// In the order a receiver tests the names.
const std::array<Entry, 19> kToProgram{{
    {&kRectBackGround, Payload::Rect},
    {&kRectGeometry, Payload::Rect},
    {&kFilePath, Payload::String},
    {&kPushVecRect, Payload::RectsValues},
    {&kPushRect, Payload::RectValue},
    {&kPopVecData, Payload::None},
    {&kPopRect, Payload::Rect},
    {&kScreenDisplay, Payload::Bool},
    {&kTimeMsec, Payload::Int},
    {&kImageMsec, Payload::Int},
    {&kFPGAShowImage, Payload::BoolInt},
    {&kBlinkTimes, Payload::Int},
    {&kGetVecData, Payload::Rects},
    {&kScreenType, Payload::Int},
    {&kDataType, Payload::Int},
    {&kGetFilePath, Payload::String},
    {&kUpdateLineList, Payload::RectsValues},
    {&kGetUpdateGapData, Payload::Rects},
    {&kRequestGapData, Payload::None},
}};

// GetUpdateGapData carries Rects to the program but RectsValues back, and RequestGapData nothing
// one way and a Bool the other. Decoding with the wrong table would therefore misjudge where the
// next message starts.
const std::array<Entry, 4> kFromProgram{{
    {&kSendVecRect, Payload::RectsValues},
    {&kGetFilePath, Payload::String},
    {&kGetUpdateGapData, Payload::RectsValues},
    {&kRequestGapData, Payload::Bool},
}};

// QDataStream writes this length for a null string or byte array, and no bytes follow it. It has
// to be tested before the other length checks, because as a number it is odd and far over the
// limit.
constexpr quint32 kNullLength = 0xFFFFFFFFu;

// Reads big-endian fields from the pending bytes. A field that runs past the end marks the cursor
// short (with the total it needs); one that cannot be valid marks it broken. Once either is set,
// every further read returns a default and changes nothing.
class Cursor
{
public:
    Cursor(const char *data, qint64 size) : m_data(reinterpret_cast<const uchar *>(data)), m_size(size) {}

    bool ok() const { return !m_short && m_error.isEmpty(); }
    bool isShort() const { return m_short; }
    qint64 needed() const { return m_needed; }
    qint64 position() const { return m_pos; }
    const QString &error() const { return m_error; }

    // Keeps the first error, and leaves a short cursor short, so missing bytes are not reported as
    // a broken message.
    void fail(const QString &error)
    {
        if (ok())
            m_error = error;
    }

    quint32 u32()
    {
        if (!take(4))
            return 0;
        const quint32 v = qFromBigEndian<quint32>(m_data + m_pos);
        m_pos += 4;
        return v;
    }
    int i32() { return int(u32()); }

    bool boolean()
    {
        if (!take(1))
            return false;
        return m_data[m_pos++] != 0;
    }

    // The corners are inclusive, as QRect streams them: 0, 0, 99, 49 is 100 by 50 pixels. Reading
    // into locals fixes the field order, which function arguments would not guarantee.
    QRect rect()
    {
        const int left = i32();
        const int top = i32();
        const int right = i32();
        const int bottom = i32();
        return ok() ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
    }

    QString string(qint64 maxBytes, const char *what)
    {
        const quint32 bytes = u32();
        if (!ok() || bytes == kNullLength)
            return QString();
        if (bytes % 2 != 0) {
            fail(QStringLiteral("%1 has an odd UTF-16 byte count %2").arg(QLatin1String(what)).arg(bytes));
            return QString();
        }
        // Tested before take(), so an overlong name is an error at once instead of a wait for
        // bytes that would be refused anyway.
        if (qint64(bytes) > maxBytes) {
            fail(QStringLiteral("%1 of %2 bytes is longer than the %3 allowed")
                     .arg(QLatin1String(what)).arg(bytes).arg(maxBytes));
            return QString();
        }
        if (!take(bytes))
            return QString();
        QString text(int(bytes / 2), Qt::Uninitialized);
        QChar *out = text.data();
        for (quint32 i = 0; i < bytes / 2; ++i)
            out[i] = QChar(qFromBigEndian<quint16>(m_data + m_pos + 2 * i));
        m_pos += bytes;
        return text;
    }

    QByteArray bytes()
    {
        const quint32 length = u32();
        if (!ok() || length == kNullLength)
            return QByteArray();
        if (!take(length))
            return QByteArray();
        QByteArray value(reinterpret_cast<const char *>(m_data + m_pos), int(length));
        m_pos += length;
        return value;
    }

    QVector<QRect> rects()
    {
        const quint32 count = u32();
        QVector<QRect> list;
        if (!ok() || !take(qint64(count) * 16))   // checks the whole vector before allocating it
            return list;
        list.reserve(int(count));
        // These reads cannot run short, because take() has already checked 16 bytes for each
        // rectangle without moving the position.
        for (quint32 i = 0; i < count; ++i)
            list.append(rect());
        return list;
    }

    QVector<QByteArray> byteArrays()
    {
        const quint32 count = u32();
        QVector<QByteArray> list;
        if (!ok() || !take(qint64(count) * 4))    // every element has at least its length field
            return list;
        list.reserve(int(count));
        // An element can still run past the end, which stops the loop with a partial list; next()
        // then discards the whole attempt.
        for (quint32 i = 0; i < count && ok(); ++i)
            list.append(bytes());
        return list;
    }

private:
    // True when n more bytes are there; otherwise marks the cursor short or, past the message
    // limit, broken.
    bool take(qint64 n)
    {
        if (!ok())
            return false;
        // Positions count from the start of the message, so the limit applies to one message and
        // not to the buffer. It comes before the short test, or a huge length field would keep the
        // reader waiting. With 30 bytes pending, take(16) at position 20 marks the cursor short
        // and needing 36.
        if (m_pos + n > kMaxMessageBytes) {
            m_error = QStringLiteral("message of at least %1 bytes exceeds the limit of %2 bytes")
                          .arg(m_pos + n).arg(kMaxMessageBytes);
            return false;
        }
        if (m_pos + n > m_size) {
            m_short = true;
            m_needed = m_pos + n;
            return false;
        }
        return true;
    }

    const uchar *m_data;
    qint64 m_size;
    qint64 m_pos = 0;
    qint64 m_needed = 0;
    bool m_short = false;
    QString m_error;
};

// On a miss, *payload keeps its old value.
template<std::size_t N>
bool lookUp(const std::array<Entry, N> &table, const QString &name, Payload *payload)
{
    for (const Entry &entry : table) {
        if (*entry.name == name) {
            *payload = entry.payload;
            return true;
        }
    }
    return false;
}

void readPayload(Cursor &cursor, Message *message)
{
    switch (message->payload) {
    case Payload::None:
        break;
    case Payload::Rect:
        message->rect = cursor.rect();
        break;
    case Payload::String:
        message->text = cursor.string(kMaxMessageBytes, "string");
        break;
    case Payload::Bool:
        message->flag = cursor.boolean();
        break;
    case Payload::Int:
        message->number = cursor.i32();
        break;
    case Payload::BoolInt:
        message->flag = cursor.boolean();
        message->number = cursor.i32();
        break;
    case Payload::RectValue:
        message->rect = cursor.rect();
        message->value = cursor.bytes();
        break;
    case Payload::Rects:
        message->rects = cursor.rects();
        break;
    case Payload::RectsValues:
        message->rects = cursor.rects();
        message->values = cursor.byteArrays();
        break;
    }
}

} // namespace

QString pictureFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Seamwick/pictures");
}

QString pictureNameProblem(const QString &name)
{
    constexpr int kMaxNameLength = 128;
    static const QStringList kSuffixes{QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("jpg"),
                                       QStringLiteral("jpeg")};
    if (name.isEmpty() || name.size() > kMaxNameLength)
        return QStringLiteral("not a plain file name of 1 to %1 characters").arg(kMaxNameLength);
    // Both slashes and the colon are refused on every platform, so a name means the same wherever
    // it is checked.
    const bool oddCharacter = std::any_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
               || c.category() == QChar::Other_Control;
    });
    if (oddCharacter || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1String("..")))
        return QStringLiteral("not a plain file name");
    // The test for a dot is needed because section() returns the whole text when there is none, so
    // a bare "png" would pass. Only the last suffix counts, in any case: "wall.PNG" is accepted,
    // "wall.png.txt" is not.
    if (!name.contains(QLatin1Char('.')) || !kSuffixes.contains(name.section(QLatin1Char('.'), -1).toLower()))
        return QStringLiteral("not a picture name (%1)").arg(kSuffixes.join(QStringLiteral(", ")));
    return QString();
}

bool payloadOf(Direction direction, const QString &name, Payload *payload)
{
    return direction == Direction::ToProgram ? lookUp(kToProgram, name, payload)
                                             : lookUp(kFromProgram, name, payload);
}

// Only stores the bytes; the caller repeats next() until it stops returning Message, since one
// piece can complete several.
void MessageReader::append(const QByteArray &bytes)
{
    if (m_offset > 0 && m_offset == m_buffer.size()) {
        m_buffer.clear();
        m_offset = 0;
    }
    m_buffer.append(bytes);
}

void MessageReader::clear()
{
    m_buffer.clear();
    m_offset = 0;
    // A count left over from the dropped message would hold back shorter ones that follow.
    m_needed = 0;
}

MessageReader::Status MessageReader::next(Message *message, QString *error)
{
    const qint64 pending = m_buffer.size() - m_offset;
    // Saves decoding a large message again for every piece that arrives. After a PushVecRect count
    // of 1000, 26 bytes of name, 4 of count and 16000 of rectangles make m_needed 16030, and
    // smaller totals return here.
    if (pending == 0 || pending < m_needed)
        return Status::NeedMore;

    // The cursor points straight into m_buffer, so the buffer must not change until decoding is
    // over; the decoded fields are copies.
    Cursor cursor(m_buffer.constData() + m_offset, pending);
    Message decoded;
    decoded.name = cursor.string(kMaxNameBytes, "command name");
    if (cursor.ok() && decoded.name.isEmpty())
        cursor.fail(QStringLiteral("empty command name"));
    if (cursor.ok() && !payloadOf(m_direction, decoded.name, &decoded.payload))
        cursor.fail(QStringLiteral("unknown command \"%1\"").arg(decoded.name));
    if (cursor.ok())
        readPayload(cursor, &decoded);

    if (cursor.isShort()) {
        // May be less than the full message, as later length fields are still unread; each attempt
        // can raise it.
        m_needed = cursor.needed();
        return Status::NeedMore;
    }
    m_needed = 0;
    if (!cursor.ok()) {
        *error = cursor.error();
        clear();
        return Status::Error;
    }
    // Taking a message normally just advances the offset. The remaining bytes are moved down only
    // once more than 4 MiB has been taken, which avoids a copy per message.
    m_offset += int(cursor.position());
    if (m_offset == m_buffer.size()) {
        m_buffer.clear();
        m_offset = 0;
    } else if (m_offset > kMaxMessageBytes / 2) {
        m_buffer.remove(0, m_offset);   // keeps a long run of small messages from piling up
        m_offset = 0;
    }
    *message = std::move(decoded);
    return Status::Message;
}

} // namespace GapProtocol
