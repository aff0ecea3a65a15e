/*
 * Checks the wire format in memory, without a socket: encode() builds bytes, a MessageReader takes
 * them apart, and the results are compared with hand-written hex or with the values that went in.
 * A reader is fed through append() and emptied through next(), which yields a message, asks for
 * more bytes or reports an error. Malformed messages are mostly made by encoding a name with no
 * arguments and appending raw hex as its payload.
 */
#include "GapProtocol.h"

#include <QtTest>

using namespace GapProtocol;
using Status = MessageReader::Status;

Q_DECLARE_METATYPE(GapProtocol::Direction)

namespace {

// The spaces only mark the borders between fields and are removed before the conversion.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Decodes exactly one message from bytes handed over whole.
Message decodeOne(const QByteArray &bytes, Direction direction = Direction::ToProgram)
{
    MessageReader reader(direction);
    reader.append(bytes);
    Message message;
    QString error;
    const Status status = reader.next(&message, &error);
    // A failed decode only warns and the message is still returned, so the caller's own
    // comparisons have to catch it. Bytes left in the reader go unnoticed here; a test that cares
    // about them needs its own reader.
    if (status != Status::Message)
        qWarning() << "decode failed:" << int(status) << error;
    return message;
}

} // namespace

class tst_GapProtocol : public QObject
{
    Q_OBJECT
private slots:
    void documentedBytes();
    void roundTrip();
    void nullAndEmptyKeepApart();
    void boolReadsAnyNonZeroByteAsTrue();
    void directionDecidesPayload();
    void streamSplitsAndJoinsMessages();
    void brokenInput_data();
    void brokenInput();
    void incompleteHugeFieldFailsBeforeArriving();
};

// The two examples of the wire format, byte for byte.
void tst_GapProtocol::documentedBytes()
{
    // The name has eight UTF-16 units, so its length field says 16 (0x10) bytes, not 8; 500
    // follows as 0x1F4.
    QCOMPARE(encode(kTimeMsec, 500),
             hex("00000010 0054 0069 006D 0065 004D 0073 0065 0063 000001F4"));
    const QByteArray pushVecRect = encode(kPushVecRect, QVector<QRect>{QRect(10, 20, 4, 1)},
                                          QVector<QByteArray>{hex("808080")});
    // A rectangle travels as two corners, not as position and size: QRect(10, 20, 4, 1) ends at
    // 10+4-1 = 13 (0x0D) and 20+1-1 = 20 (0x14). A vector starts with its element count, a value
    // with its byte length.
    QCOMPARE(pushVecRect, encode(kPushVecRect).append(hex("00000001 0000000A 00000014 0000000D 00000014"
                                                          "00000001 00000003 808080")));
    QCOMPARE(pushVecRect.left(4), hex("00000016"));
}

void tst_GapProtocol::roundTrip()
{
    const QVector<QRect> rects{QRect(0, 0, 1, 1), QRect(-5, 7, 300, 2)};
    const QVector<QByteArray> values{hex("102030"), QByteArray()};

    Message m = decodeOne(encode(kPushVecRect, rects, values));
    QCOMPARE(m.name, kPushVecRect);
    QCOMPARE(m.rects, rects);
    // A null and an empty QByteArray compare equal, so this cannot tell which of the two came back
    // as the second value.
    QCOMPARE(m.values, values);

    m = decodeOne(encode(kPushRect, QRect(3, 4, 5, 6), hex("FF0001")));
    QCOMPARE(m.rect, QRect(3, 4, 5, 6));
    QCOMPARE(m.value, hex("FF0001"));

    m = decodeOne(encode(kFPGAShowImage, true, 150));
    QVERIFY(m.flag);
    QCOMPARE(m.number, 150);

    m = decodeOne(encode(kFilePath, QStringLiteral("C:/图片/gap ü.png")));
    QCOMPARE(m.text, QStringLiteral("C:/图片/gap ü.png"));

    m = decodeOne(encode(kTimeMsec, -1));
    QCOMPARE(m.number, -1);

    m = decodeOne(encode(kPopVecData));
    QCOMPARE(m.name, kPopVecData);
    QCOMPARE(m.payload, Payload::None);
}

void tst_GapProtocol::nullAndEmptyKeepApart()
{
    // QCOMPARE treats null and empty strings as equal, so the difference has to be checked with
    // isNull().
    const Message nullText = decodeOne(encode(kFilePath, QString()));
    QVERIFY(nullText.text.isNull());
    const Message emptyText = decodeOne(encode(kFilePath, QString("")));
    QVERIFY(!emptyText.text.isNull());
    QVERIFY(emptyText.text.isEmpty());

    const Message values = decodeOne(encode(kPushRect, QRect(), QByteArray()));
    QVERIFY(values.value.isNull());
}

void tst_GapProtocol::boolReadsAnyNonZeroByteAsTrue()
{
    QByteArray bytes = encode(kScreenDisplay, false);
    // The flag is the last byte of the message. encode() takes a bool, so a 2 has to be patched
    // in.
    bytes[bytes.size() - 1] = 2;
    QVERIFY(decodeOne(bytes).flag);
}

// "GetUpdateGapData" asks with rectangles and is answered with rectangles and values.
void tst_GapProtocol::directionDecidesPayload()
{
    const QVector<QRect> rects{QRect(1, 2, 3, 4)};
    const QByteArray answer = encode(kGetUpdateGapData, rects, QVector<QByteArray>{hex("808080")});
    const Message fromProgram = decodeOne(answer, Direction::FromProgram);
    QCOMPARE(fromProgram.payload, Payload::RectsValues);
    QCOMPARE(fromProgram.values.size(), 1);

    // In this direction the message ends after the rectangles. The value count 00000001 then
    // stands where a name length belongs, and one byte cannot hold a UTF-16 unit, hence an error
    // and not a wait for more.
    MessageReader toProgram(Direction::ToProgram);
    toProgram.append(answer);
    Message message;
    QString error;
    QCOMPARE(toProgram.next(&message, &error), Status::Message);
    QCOMPARE(message.rects, rects);
    // The values left over do not start a message.
    QCOMPARE(toProgram.next(&message, &error), Status::Error);
}

// Messages come whole, several at once, or a byte at a time; each is taken exactly once, in order.
void tst_GapProtocol::streamSplitsAndJoinsMessages()
{
    const QByteArray first = encode(kRectGeometry, QRect(10, 20, 640, 480));
    // 300 rectangles of 16 bytes and 300 values of 4+3 bytes come to 6900 bytes, so even the
    // 4096-byte chunks cut this message.
    const QByteArray second = encode(kUpdateLineList, QVector<QRect>(300, QRect(1, 1, 8, 1)),
                                     QVector<QByteArray>(300, hex("7F7F7F")));
    const QByteArray third = encode(kRequestGapData);
    const QByteArray all = first + second + third;

    for (int chunk : {int(all.size()), 1, 7, 4096}) {
        MessageReader reader(Direction::ToProgram);
        QStringList names;
        for (int at = 0; at < all.size(); at += chunk) {
            reader.append(all.mid(at, chunk));
            Message message;
            QString error;
            Status status;
            // One chunk can complete several messages, so next() is called until it gives no more.
            // It must then say NeedMore, even if the buffer was used up exactly.
            while ((status = reader.next(&message, &error)) == Status::Message)
                names << message.name;
            QCOMPARE(status, Status::NeedMore);
        }
        QCOMPARE(names, (QStringList{kRectGeometry, kUpdateLineList, kRequestGapData}));
        QCOMPARE(reader.pendingBytes(), 0);
    }
}

void tst_GapProtocol::brokenInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QTest::newRow("unknown name") << encode(QStringLiteral("Shutdown"), 1) << "unknown command";
    QTest::newRow("name differs in case") << encode(QStringLiteral("timemsec"), 500) << "unknown command";
    QTest::newRow("answer name sent to the program") << encode(kSendVecRect, QVector<QRect>(), QVector<QByteArray>())
                                                     << "unknown command";
    QTest::newRow("empty name") << encode(QString(""), 1) << "empty command name";
    QTest::newRow("null name") << encode(QString(), 1) << "empty command name";
    QTest::newRow("name longer than any command") << encode(QString(40, 'A')) << "longer than";
    QTest::newRow("odd name byte count") << hex("00000003 004100") << "odd UTF-16";
    QTest::newRow("odd path byte count") << encode(kFilePath).append(hex("00000001 41")) << "odd UTF-16";
    QTest::newRow("rectangle count past the limit") << encode(kGetVecData).append(hex("7FFFFFFF"))
                                                    << "exceeds the limit";
    // Read as a signed number this count is -16, which must not slip under an upper limit.
    QTest::newRow("value count past the limit") << encode(kPushVecRect, QVector<QRect>()).append(hex("FFFFFFF0"))
                                                << "exceeds the limit";
    QTest::newRow("value length past the limit") << encode(kPushRect, QRect()).append(hex("7FFFFFFF"))
                                                 << "exceeds the limit";
}

// A broken message is reported, drops what is buffered, and the next message decodes again.
void tst_GapProtocol::brokenInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    MessageReader reader(Direction::ToProgram);
    reader.append(bytes);
    Message message;
    QString error;
    QCOMPARE(reader.next(&message, &error), Status::Error);
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(reader.pendingBytes(), 0);

    reader.append(encode(kBlinkTimes, 3));
    QCOMPARE(reader.next(&message, &error), Status::Message);
    QCOMPARE(message.name, kBlinkTimes);
    QCOMPARE(message.number, 3);
}

// Only the length has arrived, but what it announces could never be held: refused at once.
void tst_GapProtocol::incompleteHugeFieldFailsBeforeArriving()
{
    MessageReader reader(Direction::ToProgram);
    // 0x7FFFFFFE is even, so the check for odd lengths cannot be what refuses it; the size alone
    // must.
    reader.append(encode(kFilePath).append(hex("7FFFFFFE")));
    Message message;
    QString error;
    QCOMPARE(reader.next(&message, &error), Status::Error);
    QVERIFY2(error.contains("longer than") || error.contains("exceeds"), qPrintable(error));

    // A modest field that has not fully arrived waits.
    reader.append(encode(kFilePath).append(hex("00000010 0041")));
    // 16 bytes are announced and 2 have come; they stay buffered for a later append().
    QCOMPARE(reader.next(&message, &error), Status::NeedMore);
    QVERIFY(reader.pendingBytes() > 0);
}

QTEST_GUILESS_MAIN(tst_GapProtocol)
#include "tst_gapprotocol.moc"
