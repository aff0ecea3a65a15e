// libFuzzer target over the gap pattern protocol's message reader. Bit 0 of the first input byte picks
// the direction; the rest is the byte stream. The stream is read in one piece, then cut into two reads
// at every offset: each cut must give the same messages, the same error and the same bytes left
// waiting as the single read. Every message taken, written again by the protocol's encoder, must
// read back as the same message.

#include <FuzzSupport.h>
#include <GapProtocol.h>

#include <QVector>

#include <algorithm>
#include <cstdint>

using namespace GapProtocol;

namespace {

struct Outcome
{
    QVector<Message> messages;
    QVector<int> ends;       // stream offset after each message, for the cuts near a message's end
    bool failed = false;
    QString error;
    int pending = 0;
};

bool same(const Message &a, const Message &b)
{
    return a.name == b.name && a.payload == b.payload && a.rect == b.rect && a.text == b.text
        && a.text.isNull() == b.text.isNull() && a.value == b.value && a.value.isNull() == b.value.isNull()
        && a.rects == b.rects && a.values == b.values && a.flag == b.flag && a.number == b.number;
}

bool same(const Outcome &a, const Outcome &b)
{
    if (a.messages.size() != b.messages.size() || a.failed != b.failed || a.error != b.error || a.pending != b.pending)
        return false;
    for (int i = 0; i < a.messages.size(); ++i) {
        if (!same(a.messages[i], b.messages[i]))
            return false;
    }
    return true;
}

[[noreturn]] void fail(const char *what, int cut)
{
    const QByteArray text = QByteArray(what) + " (cut at " + QByteArray::number(cut) + ")";
    fuzzsupport::fail(text.constData());
}

Outcome read(Direction direction, const QByteArray &stream, int cut)
{
    MessageReader reader(direction);
    Outcome outcome;
    int appended = 0;
    const QByteArray pieces[2] = {stream.left(cut), stream.mid(cut)};
    for (const QByteArray &piece : pieces) {
        reader.append(piece);
        appended += piece.size();
        for (;;) {
            Message message;
            const MessageReader::Status status = reader.next(&message, &outcome.error);
            if (status == MessageReader::Status::NeedMore)
                break;
            if (status == MessageReader::Status::Error) {
                outcome.failed = true;
                if (reader.pendingBytes() != 0)
                    fail("bytes left after an error", cut);
                return outcome;
            }
            outcome.messages.append(message);
            outcome.ends.append(appended - reader.pendingBytes());
        }
    }
    outcome.pending = reader.pendingBytes();
    return outcome;
}

QByteArray encodeAgain(const Message &m)
{
    switch (m.payload) {
    case Payload::None:
        return encode(m.name);
    case Payload::Rect:
        return encode(m.name, m.rect);
    case Payload::String:
        return encode(m.name, m.text);
    case Payload::Bool:
        return encode(m.name, m.flag);
    case Payload::Int:
        return encode(m.name, qint32(m.number));
    case Payload::BoolInt:
        return encode(m.name, m.flag, qint32(m.number));
    case Payload::RectValue:
        return encode(m.name, m.rect, m.value);
    case Payload::Rects:
        return encode(m.name, m.rects);
    case Payload::RectsValues:
        return encode(m.name, m.rects, m.values);
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > 64 * 1024)
        return 0;
    const Direction direction = data[0] & 1 ? Direction::FromProgram : Direction::ToProgram;
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), int(size - 1));

    const Outcome whole = read(direction, stream, stream.size());

    // Every offset of short streams; in longer ones an even spread of cuts and those around the end
    // of each message, where a reader's bookkeeping changes.
    QVector<int> cuts;
    const int n = stream.size();
    if (n <= 256) {
        for (int cut = 0; cut < n; ++cut)
            cuts.append(cut);
    } else {
        for (int k = 0; k < 256; ++k)
            cuts.append(int(qint64(n) * k / 256));
        for (const int end : whole.ends) {
            for (int d = -2; d <= 2; ++d)
                cuts.append(std::clamp(end + d, 0, n));
        }
    }
    for (const int cut : cuts) {
        if (!same(read(direction, stream, cut), whole))
            fail("a cut read differs from the single read", cut);
    }

    for (const Message &message : whole.messages) {
        MessageReader again(direction);
        again.append(encodeAgain(message));
        Message decoded;
        QString error;
        if (again.next(&decoded, &error) != MessageReader::Status::Message || !same(decoded, message)
            || again.pendingBytes() != 0)
            fail("a message written again reads back differently", -1);
    }
    return 0;
}
