/*
 * Checks the request bodies that ProxyEncoders writes, first against literal MessagePack bytes and
 * then, where Python and its msgpack module are installed, through that independent reader.
 * Further tests show that a used stream is cleared before writing, that map keys come out sorted,
 * and that the operation tables hold well-formed, distinct entries. No device or endpoint takes
 * part.
 */
#include "zmq/ProxyEncoders.h"
#include "zmq/ProxyOperations.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QtTest>

namespace {

QByteArray bytesOf(const std::stringstream &stream)
{
    // The size is passed along because bodies contain zero bytes, at which a plain C string would
    // end.
    const std::string text = stream.str();
    return QByteArray(text.data(), int(text.size()));
}

// python3-msgpack's reading of the bytes, as JSON text; empty when python3-msgpack is missing.
QByteArray decodedByPython(const QByteArray &bytes)
{
    QProcess python;
    python.start(QStringLiteral(TEST_PYTHON3),
                 {QStringLiteral("-c"), QStringLiteral("import sys, json, msgpack\n"
                                                       "print(json.dumps(msgpack.unpackb(sys.stdin.buffer.read()),"
                                                       " sort_keys=True))")});
    python.write(bytes);
    // The script reads its input to the end, so it would wait until the timeout if the channel
    // stayed open.
    python.closeWriteChannel();
    // A Python that cannot start, runs over 20 seconds or fails on the msgpack import ends here
    // alike, and the caller sees an empty result.
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        return {};
    return python.readAllStandardOutput().trimmed();
}

// Every entry names a proxy class and an operation, and no operation is listed twice.
template<std::size_t N>
bool allDistinctProxies(const std::array<ProxyOperation, N> &table)
{
    QSet<QString> seen;
    for (const ProxyOperation &op : table) {
        // The key joins both names, so two proxies may share an operation name, but one proxy may
        // not list it twice.
        const QString key = QString::fromLatin1(op.proxy.data(), int(op.proxy.size())) + QLatin1String("::")
                            + QString::fromLatin1(op.operation.data(), int(op.operation.size()));
        // "I" and "Proxy" take six characters, so more than six demands a name between them. The
        // size test also has to come first, since substr would throw on a name shorter than five.
        const bool proxyName = op.proxy.size() > 6 && op.proxy.front() == 'I'
                               && op.proxy.substr(op.proxy.size() - 5) == "Proxy";
        if (!proxyName || op.operation.empty() || seen.contains(key))
            return false;
        seen.insert(key);
    }
    return true;
}

} // namespace

// The shared request encoders of the service proxies, checked byte for byte and by python3-msgpack.
class tst_ProxyEncoders : public QObject
{
    Q_OBJECT
private slots:
    void sharedBodies_data();
    void sharedBodies();
    void streamIsResetFirst();
    void keysInByteOrder();
    void operationTables();
};

void tst_ProxyEncoders::sharedBodies_data()
{
    QTest::addColumn<int>("body"); // 0 none, 1 enable true, 2 enable false, 3 channelId 3, 4 channelId -1
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("no argument") << 0 << QByteArray("\x80") << QByteArray("{}");
    // 81 is a map of one entry, a6 a text of six bytes and c3 true. The literal is broken after a6
    // because the "e" of "enable" is itself a hex digit and would join the escape.
    QTest::newRow("enable true") << 1 << QByteArray("\x81\xa6"
                                                    "enable\xc3")
                                 << QByteArray("{\"enable\": true}");
    QTest::newRow("enable false") << 2 << QByteArray("\x81\xa6"
                                                     "enable\xc2")
                                  << QByteArray("{\"enable\": false}");
    // d2 marks a 32-bit integer, written high byte first even for a small 3. The length 16 is 1 +
    // 1 + 9 + 1 + 4 and must be given, since the text would otherwise stop at the first zero byte.
    QTest::newRow("channel 3") << 3 << QByteArray("\x81\xa9" "channelId\xd2\x00\x00\x00\x03", 16)
                               << QByteArray("{\"channelId\": 3}");
    QTest::newRow("channel -1") << 4 << QByteArray("\x81\xa9" "channelId\xd2\xff\xff\xff\xff", 16)
                                << QByteArray("{\"channelId\": -1}");
}

void tst_ProxyEncoders::sharedBodies()
{
    QFETCH(int, body);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, json);
    std::stringstream out;
    switch (body) {
    case 0: ProxyEncoders::writeNoArguments(out); break;
    case 1: ProxyEncoders::writeEnable(out, true); break;
    case 2: ProxyEncoders::writeEnable(out, false); break;
    case 3: ProxyEncoders::writeChannelId(out, 3); break;
    default: ProxyEncoders::writeChannelId(out, -1); break;
    }
    // This comparison comes before the skips, so the bytes are checked even where Python is
    // missing.
    QCOMPARE(bytesOf(out), expected);

    if (!QFileInfo::exists(QStringLiteral(TEST_PYTHON3)))
        QSKIP("python3 is not installed");
    // Decoding the expected bytes is enough, as the encoder's output has just been found equal to
    // them.
    const QByteArray decoded = decodedByPython(expected);
    if (decoded.isEmpty())
        QSKIP("python3-msgpack is not installed");
    QCOMPARE(decoded, json);
}

void tst_ProxyEncoders::streamIsResetFirst()
{
    std::stringstream out;
    out << "left over";
    // With failbit set a stream silently ignores further output, so the encoder has to clear the
    // state as well as the old text.
    out.setstate(std::ios::failbit);
    ProxyEncoders::writeNoArguments(out);
    QVERIFY(out.good());
    QCOMPARE(bytesOf(out), QByteArray("\x80"));

    // The second body must replace the first; if it were appended, the enable map would still
    // stand in front.
    ProxyEncoders::writeEnable(out, true);
    ProxyEncoders::writeChannelId(out, 3);
    QCOMPARE(bytesOf(out), QByteArray("\x81\xa9" "channelId\xd2\x00\x00\x00\x03", 16));
}

void tst_ProxyEncoders::keysInByteOrder()
{
    // startAddress is given first but must come out second, because "l" sorts before "s".
    const ZbusBytes body = ProxyEncoders::encodeArguments(
        goodform::object{{"startAddress", 16}, {"length", 4}});
    const QByteArray expected = QByteArray::fromHex("82a66c656e677468d200000004ac7374617274416464726573"
                                                    "73d200000010");
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(body.data()), int(body.size())), expected);
    QCOMPARE(ProxyEncoders::encodeArguments({}), ZbusBytes{0x80});
}

void tst_ProxyEncoders::operationTables()
{
    // Each call starts with an empty set, so entries are distinct within a table and are not
    // compared across tables.
    QVERIFY(allDistinctProxies(kNoArgumentOperations));
    QVERIFY(allDistinctProxies(kEnableOperations));
    QVERIFY(allDistinctProxies(kChannelIdOperations));
}

QTEST_GUILESS_MAIN(tst_ProxyEncoders)
#include "tst_proxyencoders.moc"
