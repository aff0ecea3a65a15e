#include "device/AddressedCard.h"
#include "device/CardHandle.h"

#include "TestWall.h"
#include "VDLConnection.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

// The card handle: each call reaches the card the handle names, or none when that card went, and
// the current card is the same before and after; the wiring object is handed out only for the card
// it belongs to; and no page reaches a card any other way.
class tst_CardHandle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void callsReachTheirCard_data();
    void callsReachTheirCard();
    void goneCardGivesTheNoCardValues();
    void wiringBelongsToItsCard();
    void stretchWhoseCurrentCardWent_data();
    void stretchWhoseCurrentCardWent();
    void onlyTheHandleReachesCards();

private:
    static int brightnessOf(int index);
};

namespace {

// Two classic cards and two bus cards; every card starts at brightness 50.
QJsonObject fourCards()
{
    return TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(2, 2), TestWall::senderCard(3, 16),
                           TestWall::senderCard(4, 16)});
}

bool disconnectCard(int index)
{
    return DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(index)) == DAPI::ER_Success;
}

// The addresses the bus was pointed at, in order.
QStringList namings()
{
    QStringList addresses;
    for (const SimCall &call : SimWall::instance().callLog().calls(SimOp::SetRemoteIP))
        addresses.append(call.args.value(0).toString());
    return addresses;
}

QString address(int index)
{
    return QStringLiteral("192.0.2.%1").arg(100 + index);
}

VDLConnection wiringOf(int index)
{
    return SimWall::instance().read(
        [&](const SimWallModel &model) { return model.card(TestWall::uuidOf(index))->connection; });
}

void setWiring(int index, int columns)
{
    SimWall::instance().write([&](SimWallModel &model) {
        VDLConnection &wiring = model.card(TestWall::uuidOf(index))->connection;
        wiring.setCol(columns);
    });
}

} // namespace

int tst_CardHandle::brightnessOf(int index)
{
    return SimWall::instance().read(
        [&](const SimWallModel &model) { return model.card(TestWall::uuidOf(index))->brightness; });
}

void tst_CardHandle::init()
{
    QVERIFY(TestWall::load(fourCards()));
    QVERIFY(TestWall::detect());
    for (int index : {1, 2, 3, 4})
        QVERIFY(TestWall::connect(TestWall::uuidOf(index)));
}

void tst_CardHandle::callsReachTheirCard_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("reached");
    QTest::addColumn<QStringList>("namedOnTheBus");

    QTest::newRow("the current card") << 1 << 1 << QString() << true << QStringList();
    QTest::newRow("a classic card that is not current") << 2 << 1 << QString() << true << QStringList();
    QTest::newRow("a bus card that is not current") << 3 << 1 << QString() << true << QStringList{address(3)};
    QTest::newRow("a bus card while another bus card is current")
        << 3 << 4 << QString() << true << QStringList{address(3), address(4)};
    QTest::newRow("a classic card that went") << 2 << 1 << "gone" << false << QStringList();
    QTest::newRow("a bus card that went") << 3 << 1 << "gone" << false << QStringList();
    QTest::newRow("a card that went and came back") << 2 << 1 << "back" << true << QStringList();
}

void tst_CardHandle::callsReachTheirCard()
{
    QFETCH(int, card);
    QFETCH(int, current);
    QFETCH(QString, meanwhile);
    QFETCH(bool, reached);
    QFETCH(QStringList, namedOnTheBus);

    const CardHandle handle = CardHandle::of(TestWall::uuidOf(card));
    QCOMPARE(handle.isBus(), card >= 3);
    if (!meanwhile.isEmpty())
        QVERIFY(disconnectCard(card));
    if (meanwhile == QLatin1String("back"))
        QVERIFY(TestWall::connect(TestWall::uuidOf(card)));
    QVERIFY(TestWall::use(TestWall::uuidOf(current)));
    // The bus names the bus card in use, as the shell keeps it.
    QVERIFY(CardHandle::inUse().nameOnBus());
    SimWall::instance().callLog().clear();

    const DAPI::EResult result = handle.WriteBrightness(77, true, 1000, false);

    QCOMPARE(result, reached ? DAPI::ER_Success : DAPI::ER_NoDevice);
    for (int index : {1, 2, 3, 4})
        QCOMPARE(brightnessOf(index), reached && index == card ? 77 : 50);
    QCOMPARE(CardHandle::inUse().id(), TestWall::uuidOf(current));
    QCOMPARE(namings(), namedOnTheBus);
    QCOMPARE(handle.refusal().isEmpty(), reached);
    if (!reached)
        QCOMPARE(handle.refusal(), QStringLiteral("The card Card%1 is no longer connected.").arg(card));
}

void tst_CardHandle::goneCardGivesTheNoCardValues()
{
    // A card that went answers what the library answers with no card in use, never a value that
    // stands for a real card (chip type 0 is a chip with a split screen).
    const CardHandle gone = CardHandle::of(TestWall::uuidOf(2));
    for (int index : {1, 2, 3, 4})
        QVERIFY(disconnectCard(index));
    QVERIFY(CardHandle::inUse().isNull());
    QCOMPARE(gone.SenderCardHdmiChipType(), DAPI::SenderCardHdmiChipType());
    QCOMPARE(gone.SenderCardHdmiChipType(), DAPI::UI::EHDMIChipType_None);
    QCOMPARE(gone.MaxPortCount(), DAPI::MaxPortCount());
    QCOMPARE(gone.SubPortCount(), DAPI::SubPortCount());
    QCOMPARE(gone.HasAndroid(), DAPI::HasAndroid());
    QCOMPARE(gone.isBus(), false);
    QVERIFY(!gone.GetConnection());
}

void tst_CardHandle::wiringBelongsToItsCard()
{
    setWiring(2, 5);
    const CardHandle first = CardHandle::of(TestWall::uuidOf(1));
    const CardHandle second = CardHandle::of(TestWall::uuidOf(2));
    QVERIFY(TestWall::use(first.id()));
    QCOMPARE(first.ReadConnection(true, 1000), DAPI::ER_Success);
    QVERIFY(first.GetConnection());
    QCOMPARE(*first.GetConnection(), wiringOf(1));

    // Card 2 comes into use: the object still holds card 1's wiring, which is not card 2's.
    QVERIFY(TestWall::use(second.id()));
    QVERIFY(!second.GetConnection());
    QVERIFY(!first.GetConnection());
    SimWall::instance().faults().failNext(SimOp::ReadConnection, SimFault::Timeout);
    QCOMPARE(second.ReadConnection(true, 1000), DAPI::ER_Timeout);
    QVERIFY(!second.GetConnection());

    QCOMPARE(second.ReadConnection(true, 1000), DAPI::ER_Success);
    QVERIFY(second.GetConnection());
    QCOMPARE(second.GetConnection()->col(), 5);

    // A wiring written to a card that is not current goes to that card; the object keeps the
    // current card's wiring.
    VDLConnection written = wiringOf(1);
    written.setCol(7);
    QCOMPARE(first.WriteConnection(&written, true, 5000), DAPI::ER_Success);
    QCOMPARE(wiringOf(1).col(), 7);
    QCOMPARE(wiringOf(2).col(), 5);
    QVERIFY(second.GetConnection());
    QCOMPARE(second.GetConnection()->col(), 5);
}

void tst_CardHandle::stretchWhoseCurrentCardWent_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("inUseAfter");
    QTest::addColumn<int>("wiringAfter");
    QTest::newRow("the card that was in use went") << "2 gone" << 1 << 1;
    // A page not on the handles read card 2's wiring: the object holds it, unrecorded, while the
    // record still names card 1's older read.
    QTest::newRow("it went, its wiring read outside the handles") << "2 read directly, 2 gone" << 1 << 1;
    // Another card connected (which makes it the card in use) while the stretch waits: that card
    // stays in use, and the stretch does not put back the card that was current before it.
    QTest::newRow("another card came into use") << "3 connected" << 3 << 3;
}

void tst_CardHandle::stretchWhoseCurrentCardWent()
{
    QFETCH(QString, meanwhile);
    QFETCH(int, inUseAfter);
    QFETCH(int, wiringAfter);
    setWiring(2, 5);
    setWiring(3, 6);
    const CardHandle first = CardHandle::of(TestWall::uuidOf(1));
    const CardHandle second = CardHandle::of(TestWall::uuidOf(2));
    const CardHandle third = CardHandle::of(TestWall::uuidOf(3));
    QVERIFY(disconnectCard(3));
    QVERIFY(TestWall::use(first.id()));
    QCOMPARE(first.ReadConnection(true, 1000), DAPI::ER_Success);
    QVERIFY(TestWall::use(second.id()));
    if (meanwhile.startsWith(QLatin1String("2 read directly")))
        QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    else
        QCOMPARE(second.ReadConnection(true, 1000), DAPI::ER_Success);
    {
        const AddressedCard addressed(first);
        QVERIFY(addressed.addressed());
        QVERIFY(first.isCurrent());
        // The card that was in use goes, or another card comes, while the stretch waits.
        if (meanwhile.endsWith(QLatin1String("2 gone"))) {
            QVERIFY(disconnectCard(2));
        } else {
            QVERIFY(TestWall::connect(third.id()));
            QCOMPARE(third.ReadConnection(true, 1000), DAPI::ER_Success);
        }
    }
    const CardHandle after = CardHandle::of(TestWall::uuidOf(inUseAfter));
    QCOMPARE(CardHandle::inUse().id(), after.id());
    QVERIFY(DAPI::GetConnection());
    QCOMPARE(DAPI::GetConnection()->col(), wiringOf(wiringAfter).col());
    QVERIFY(after.GetConnection());
    QCOMPARE(after.GetConnection()->col(), wiringOf(wiringAfter).col());
}

void tst_CardHandle::onlyTheHandleReachesCards()
{
    const QDir root(QStringLiteral(TEST_SOURCE_DIR "/../.."));
    // Every function of the device library.
    QSet<QString> functions;
    const QRegularExpression exported(QStringLiteral(R"(DAPI_EXPORT\s+[^;(]*?\b(\w+)\s*\()"));
    QDirIterator headers(root.filePath(QStringLiteral("platform/dapi")), {QStringLiteral("*.h")});
    while (headers.hasNext()) {
        QFile header(headers.next());
        QVERIFY(header.open(QIODevice::ReadOnly));
        auto found = exported.globalMatch(QString::fromUtf8(header.readAll()));
        while (found.hasNext())
            functions.insert(found.next().captured(1));
    }
    QVERIFY(functions.contains(QStringLiteral("WriteBrightness")));
    // Calls that choose, list, connect or disconnect cards, start their detection or wind the
    // library down: they act on no card's settings.
    const QSet<QString> choosing{
        QStringLiteral("StartDetectServer"), QStringLiteral("StoptDetectServer"),
        QStringLiteral("QuitDetectServer"), QStringLiteral("StopCurrentUsingItemDetectServer"),
        QStringLiteral("StartCurrentUsingItemDetectServer"), QStringLiteral("QuitDetectCoolingTime"),
        QStringLiteral("GetAllItemList"), QStringLiteral("GetUsingItemList"),
        QStringLiteral("GetCurrentUsingItem"), QStringLiteral("GetItemByInternalUuid"),
        QStringLiteral("SetUsingItemByInternalUuid"), QStringLiteral("ConnectItemByInternalUuid"),
        QStringLiteral("DisconnectItemByInternalUuid"), QStringLiteral("EchoAddress"),
        QStringLiteral("ReadyExit"), QStringLiteral("CanExit")};
    // The bus: the control adapter, the bus services and their proxies.
    QStringList busNames{QStringLiteral("ControlAdapter"), QStringLiteral("ZBusService"),
                         QStringLiteral("ZBusClient")};
    QDirIterator proxies(root.filePath(QStringLiteral("ferrolink/proxies")), {QStringLiteral("I*.h")});
    while (proxies.hasNext())
        busNames.append(QFileInfo(proxies.next()).baseName());
    const QRegularExpression busCall(QStringLiteral("\\b(%1)\\b").arg(busNames.join(QLatin1Char('|'))));
    const QRegularExpression deviceCall(QStringLiteral(R"(\bDAPI::(\w+))"));

    QStringList outside;
    const QDir app(root.filePath(QStringLiteral("app")));
    QDirIterator sources(app.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QString path = sources.next();
        const QString relative = app.relativeFilePath(path);
        if (relative.startsWith(QLatin1String("device/")) || relative.startsWith(QLatin1String("tests/"))
            || relative.startsWith(QLatin1String("fuzz/")))
            continue;
        QFile source(path);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = lines.at(i).section(QStringLiteral("//"), 0, 0);
            auto calls = deviceCall.globalMatch(line);
            while (calls.hasNext()) {
                const QString name = calls.next().captured(1);
                if (functions.contains(name) && !choosing.contains(name))
                    outside.append(QStringLiteral("%1:%2: DAPI::%3").arg(relative).arg(i + 1).arg(name));
            }
            const QRegularExpressionMatch bus = busCall.match(line);
            if (bus.hasMatch())
                outside.append(QStringLiteral("%1:%2: %3").arg(relative).arg(i + 1).arg(bus.captured(1)));
        }
    }
    if (!outside.isEmpty())
        qWarning().noquote() << "card calls outside app/device:\n" + outside.join(QLatin1Char('\n'));
    QCOMPARE(outside.size(), 0);
}

QTEST_MAIN(tst_CardHandle)
#include "tst_cardhandle.moc"
