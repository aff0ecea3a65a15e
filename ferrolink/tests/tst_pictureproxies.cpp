/*
 * Calls the backlight, bypass, colour temperature, resolution, test mode and volume proxies
 * against one ProxyDevice, started once and shared by the tests that need it. Those tests come in
 * pairs: the _data slot lays out columns and rows, and the slot of the same name runs once per
 * row. The last two tests use no device and hand raw bytes straight to decodePartialReply, first
 * cut-off replies and then random ones.
 */
#include "PictureProxyRows.h"

#include <IBacklightService.h>
#include <IBypassService.h>
#include <IColortempService.h>
#include <IResolutionService.h>
#include <ITestModeService.h>
#include <IVolumeService.h>
#include <PartialReply.h>

#include <random>
#include <type_traits>

// An interface is its operations alone: no destructor of its own, copied and assigned freely.
static_assert(!std::has_virtual_destructor_v<IBacklightService>);
static_assert(std::is_copy_assignable_v<ITestModeService> && std::is_move_assignable_v<ITestModeService>);
// Deleting an object through a pointer to a base without a virtual destructor is undefined
// behaviour, so a proxy has to be owned as the proxy type and not as its interface.
static_assert(std::has_virtual_destructor_v<IBacklightServiceProxy>);
static_assert(std::is_base_of_v<IResolutionService, IResolutionServiceProxy>);

using NamedCheck = std::function<bool(const Endpoint *)>;
// addColumn and QFETCH work only with types known to Qt's metatype system, and a std::function is
// not one by itself.
Q_DECLARE_METATYPE(NamedCheck)

// The picture, audio and display proxies against the device: every operation's wire name, request
// body (and the asynchronous encoder's, which must be the same bytes) and result, the named alive
// checks, and each proxy's all-alive order.
class tst_PictureProxies : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { START_PEER(m_device); }
    void operations_data();
    void operations();
    void aliveCheck_data();
    void aliveCheck();
    void allAlive_data();
    void allAlive();
    void partialReplyPrefixes();
    void partialReplyNoise();

private:
    ProxyDevice m_device;
};

void tst_PictureProxies::operations_data()
{
    addProxyColumns();
    addPictureRows();
    addDisplayRows();
    addSwitchRows();
}

void tst_PictureProxies::operations()
{
    VERIFY_PROXY_ROW(m_device);
}

// The lambda captures nothing and builds a temporary proxy when the row runs, so a row stores no
// proxy. The cast is needed because NamedCheck passes a const Endpoint while the proxy is built
// from a non-const one.
#define NAMED_CHECK(Proxy, check)                                                                  \
    NamedCheck([](const Endpoint *endpoint) { return Proxy(const_cast<Endpoint *>(endpoint)).check(); })

void tst_PictureProxies::aliveCheck_data()
{
    QTest::addColumn<NamedCheck>("check");
    QTest::addColumn<QByteArray>("wireName");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("alive");
    QTest::newRow("isSetBacklightAlive") << NAMED_CHECK(IBacklightServiceProxy, isSetBacklightAlive)
                                         << QByteArray("::IBacklightService::setBacklight") << QByteArray("200")
                                         << true;
    // 201 differs from 200 in the last digit only, so success codes in general do not count as
    // alive.
    QTest::newRow("isIsFullRangeAlive") << NAMED_CHECK(IBacklightServiceProxy, isIsFullRangeAlive)
                                        << QByteArray("::IBacklightService::isFullRange") << QByteArray("201") << false;
    // "2000" starts with "200", so a comparison of the first three bytes would wrongly pass here.
    QTest::newRow("isGetCurColortempAlive") << NAMED_CHECK(IColortempServiceProxy, isGetCurColortempAlive)
                                            << QByteArray("::IColortempService::getCurColortemp") << QByteArray("2000")
                                            << false;
    QTest::newRow("isUpdateVolumeAlive") << NAMED_CHECK(IVolumeServiceProxy, isUpdateVolumeAlive)
                                         << QByteArray("::IVolumeService::updateVolume") << QByteArray() << false;
    // The answer is four bytes, the string header a3 and then 200, and the header alone makes it
    // fail. The literal is split because the hex escape would otherwise take in the digits that
    // follow.
    QTest::newRow("isSetEDIDAlive: 200 as MessagePack")
        << NAMED_CHECK(IResolutionServiceProxy, isSetEDIDAlive) << QByteArray("::IResolutionService::setEDID")
        << QByteArray("\xa3" "200") << false;
    QTest::newRow("isIsEnableAlive") << NAMED_CHECK(IBypassServiceProxy, isIsEnableAlive)
                                     << QByteArray("::IBypassService::isEnable") << QByteArray("200") << true;
    QTest::newRow("isGetCurrentTestModeAlive") << NAMED_CHECK(ITestModeServiceProxy, isGetCurrentTestModeAlive)
                                               << QByteArray("::ITestModeService::getCurrentTestMode")
                                               << QByteArray("200") << true;
}

// A check asks "mmi.service" with its operation's plain wire name and counts exactly "200" only.
void tst_PictureProxies::aliveCheck()
{
    QFETCH(NamedCheck, check);
    QFETCH(QByteArray, wireName);
    QFETCH(QByteArray, answer);
    QFETCH(bool, alive);
    // Starting from the opposite value means that a check whose result is never stored cannot
    // pass.
    bool result = !alive;
    QCOMPARE(m_device.probes({answer}, [&] { return check(m_device.endpoint()); }, &result),
             QList<QByteArray>{wireName});
    QCOMPARE(result, alive);
}

void tst_PictureProxies::allAlive_data()
{
    QTest::addColumn<AliveCheck>("check");
    QTest::addColumn<QList<QByteArray>>("order");
    addPictureAlive();
    addDisplayAlive();
    addSwitchAlive();
}

void tst_PictureProxies::allAlive()
{
    QFETCH(AliveCheck, check);
    QFETCH(QList<QByteArray>, order);
    verifyAllAlive(m_device, check, order);
}

// Every prefix of a reply reads "_return_" once its entry is complete, and nothing before.
void tst_PictureProxies::partialReplyPrefixes()
{
    // A map of three entries in 25 bytes: "_return_" is true, "x" is a text of four letters and
    // "y" an array of two nils. The later entries let the cut fall inside a text, a key and an
    // array header.
    const QByteArray whole = QByteArray::fromHex("83a85f72657475726e5fc3a178a441414141a179dc0002c0c0");
    // One byte of map header, nine for the key with its length byte and one for the value make 11.
    // At size 10 the key is whole but its value is missing, so the result must still read false.
    const int returnComplete = 11;
    for (int size = 0; size <= whole.size(); ++size) {
        const ZbusBytes reply(whole.begin(), whole.begin() + size);
        const goodform::form decoded = ferrolink::proxy::decodePartialReply(reply);
        QCOMPARE(decoded[ferrolink::proxy::kResultKey].boolean().value_or(false), size >= returnComplete);
    }
}

// Arbitrary bytes behind a map header never make the reading fail or reach past the reply.
void tst_PictureProxies::partialReplyNoise()
{
    // The fixed seed repeats the same bytes on each run, so a failing round can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 5000; ++round) {
        // The header df announces 4294967295 entries, far more than can follow, so a reader must
        // not reserve room by that count. With the nine bytes of the key the fixed part is 14
        // bytes long, which is where the random fill starts.
        ZbusBytes reply{0xdf, 0xff, 0xff, 0xff, 0xff, 0xa8, '_', 'r', 'e', 't', 'u', 'r', 'n', '_'};
        // The tail runs from 0 to 39 bytes, so some rounds end right after the key with no value
        // at all.
        reply.resize(reply.size() + std::size_t(round % 40));
        for (std::size_t i = 14; i < reply.size(); ++i)
            reply[i] = std::uint8_t(byte(random));
        // Nothing is compared, because random bytes may or may not form a valid value; a round
        // passes when both calls return.
        const goodform::form decoded = ferrolink::proxy::decodePartialReply(reply);
        (void)ferrolink::proxy::readResult<std::vector<std::string>>(decoded[ferrolink::proxy::kResultKey]);
    }
}

QTEST_GUILESS_MAIN(tst_PictureProxies)
#include "tst_pictureproxies.moc"
