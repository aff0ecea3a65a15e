/*
 * Exercises a simulated wall of sender cards, each with ports that lead to chains of receiving
 * cards. Tests that need a whole wall load a JSON description into the shared SimWall instance,
 * then change and inspect the model through write() and read() callbacks; others build a single
 * card or log by hand and leave that instance alone. The instance and the temporary directory
 * outlive each test, so a test loads the wall it relies on and gives its state file a name of its
 * own. Environment and injected faults are reset between tests, the loaded wall is not.
 */
#include "FileFaults.h"
#include "SimWallJson.h"
#include "TestWall.h"
#include "VDLUIHelper.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtEndian>

// The simulated wall: descriptions, the demo wall, saved state, injected failures and the call log.
class tst_SimWall : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void demoWall();
    void jsonRoundTrip();
    void refusesBadDescription_data();
    void refusesBadDescription();
    void savedStateSurvivesReload();
    void savedStateOfAnotherWallIsIgnored();
    void unreadableStateIsSetAside_data();
    void unreadableStateIsSetAside();
    void defaultWallFromEnvironment();
    void registerSpaces();
    void powerCycle();
    void addressingReceivingCards();
    void faults();
    void callLog();
    void opNames();

private:
    static int brightnessOf(int index);
    // Shared by all tests and data rows of a run. A file left behind by one row is still there for
    // the next.
    QTemporaryDir m_dir;
};

// The uuid built from the index must belong to a card of the loaded wall, because the pointer from
// card() is used without a check.
int tst_SimWall::brightnessOf(int index)
{
    return SimWall::instance().read([index](const SimWallModel &model) { return model.card(TestWall::uuidOf(index))->brightness; });
}

// Qt Test calls the slot of this name after each test function and each data row, even one that
// failed, so a changed variable or an armed fault cannot reach the next test.
void tst_SimWall::cleanup()
{
    qunsetenv(SimWall::kDescriptionVariable);
    SimWall::instance().faults().clearAll();
}

// Parses into a local model, so the shared instance keeps whatever wall it has. The sets gather
// distinct values over the cards, and their sizes at the end show how varied the demo wall is:
// three cards with three classes means no two share one.
void tst_SimWall::demoWall()
{
    SimWallModel model;
    QString error;
    QVERIFY2(simWallFromJson(SimWall::demoDescription(), model, &error), qPrintable(error));
    QCOMPARE(model.senderCards.size(), 3);
    QSet<int> classes;
    QSet<bool> dateCodedVersions;
    int busCards = 0;
    for (const SimSenderCard &card : qAsConst(model.senderCards)) {
        classes.insert(card.identity.senderCardClass);
        // The bus card is left out. With one bus card among three, the two others must supply both
        // version forms between them.
        if (!card.identity.isBus())
            dateCodedVersions.insert(card.ports.first().cards.first().versionForm != 0);
        busCards += card.identity.isBus() ? 1 : 0;
        QVERIFY(!card.identity.internalUuid.isNull());
        // One receiving card per cabinet of each chain.
        const QList<VDLSPort> ports = card.connection.portList();
        // QCOMPARE returns from the test on a mismatch, so the size checks also keep the at()
        // calls further down within range.
        QCOMPARE(card.ports.size(), ports.size());
        for (int p = 0; p < ports.size(); ++p)
            QCOMPARE(card.ports.at(p).cards.size(), ports.at(p).moduleList().size());
        // Each receiving card knows the size of the cabinet it drives, is a main card with its
        // display driver on, and its classic monitor voltage is the one it is described with (to
        // half a step of the reading).
        for (int p = 0; p < ports.size(); ++p) {
            for (int m = 0; m < ports.at(p).moduleList().size(); ++m) {
                const SimReceivingCard &receiving = card.ports.at(p).cards.at(m);
                QCOMPARE(receiving.cabinetSize, ports.at(p).moduleList().at(m).rect().size().toSize());
                QCOMPARE(receiving.monitorStatus, quint8(3));
                // One step is about 0.0635, that is 3.3 * 4.928571 = 16.26 split into 256. A
                // described 5.0 lies at 78.7 steps and is stored as 79, which reads back as about
                // 5.019: off by 0.019, within the half step of 0.032.
                const double step = 3.3 * 4.928571 / 256.0;
                QVERIFY2(qAbs(receiving.monitorVoltage * step - receiving.voltage.toDouble()) <= step / 2,
                         qPrintable(receiving.voltage));
            }
        }
        const SimReceivingCard &first = card.ports.first().cards.first();
        QCOMPARE(first.readRegisters(SimReceivingCard::kFeatureListAddress, 4), QByteArray::fromHex("55aacc33"));
        // Registers 2 and 3 hold the board width, low byte first; registerSpaces() shows the same
        // layout with 0x1234 read as 34 12.
        QVERIFY(qFromLittleEndian<quint16>(first.readRegisters(2, 2).constData()) > 0);
        // Only DemoSender_A's cards keep gap data of their own.
        const bool gapCards = card.identity.deviceName == QStringLiteral("DemoSender_A");
        QCOMPARE(first.readRegisters(SimReceivingCard::kGapSupportAddress, 2), QByteArray::fromHex(gapCards ? "0100" : "0000"));
    }
    QCOMPARE(classes.size(), 3);
    QCOMPARE(busCards, 1);
    // Receiving cards that tell their versions in characters and others that date-code them.
    QCOMPARE(dateCodedVersions.size(), 2);
}

// Changes parts of the model, writes it out, loads that and writes it out again. Equal JSON alone
// would also result if a field were missing from both outputs, so some of the changed values are
// read back from the model as well.
void tst_SimWall::jsonRoundTrip()
{
    QVERIFY(TestWall::load(SimWall::demoDescription()));
    SimWall::instance().write([](SimWallModel &model) {
        SimSenderCard &card = model.senderCards.first();
        card.writeRegisters(0x40, "abc");
        card.ports.first().cards.first().writeRegisters(608, "xyz");
        // Belongs to the high register bank, which is stored apart from the main space written
        // just above and so has to survive on its own.
        card.ports.first().cards.first().writeRegisters(0x0200000A, "\x04");
        card.ports.first().cards.first().calibration.live = QByteArray(300, 'c');
        // The first value is the content in use, the second the saved one, as powerCycle() shows.
        // They differ here so that a swap or a loss of either is noticed.
        card.ports.first().cards.first().gapData = SimCalibrationStore{"seams", "kept seams"};
        card.ports.first().cards.first().grayData = SimCalibrationStore{"gray", "kept gray"};
        card.ports.first().cards.last().gapSupport = 7;
        card.hdmiWindows[3] = SimHdmiWindow{{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    });
    const QJsonObject first = SimWall::instance().toJson();
    QVERIFY(TestWall::load(first));
    QCOMPARE(SimWall::instance().toJson(), first);
    const QByteArray registers = SimWall::instance().read([](const SimWallModel &model) {
        return model.senderCards.first().ports.first().cards.first().readRegisters(608, 3);
    });
    QCOMPARE(registers, QByteArray("xyz"));
    const QByteArray high = SimWall::instance().read([](const SimWallModel &model) {
        return model.senderCards.first().ports.first().cards.first().readRegisters(0x0200000A, 1);
    });
    QCOMPARE(high, QByteArray("\x04"));
    const SimReceivingCard card = SimWall::instance().read([](const SimWallModel &model) {
        return model.senderCards.first().ports.first().cards.first();
    });
    QCOMPARE(card.gapData, (SimCalibrationStore{"seams", "kept seams"}));
    QCOMPARE(card.grayData, (SimCalibrationStore{"gray", "kept gray"}));
}

// Each row pairs a description with text that the error must contain, mostly the path of the
// offending member. The card is built afresh when another member is to be spoilt, so that a row
// holds one defect; insert() replaces a key that is already there.
void tst_SimWall::refusesBadDescription_data()
{
    QTest::addColumn<QJsonObject>("description");
    QTest::addColumn<QString>("problem");
    QJsonObject card = TestWall::senderCard(1, 2);
    QTest::newRow("no card list") << QJsonObject{{"name", "x"}} << "senderCards";
    QTest::newRow("card not an object") << TestWall::wall({42}) << "senderCards[0]";
    QTest::newRow("same uuid twice") << TestWall::wall({card, card}) << "senderCards[1].internalUuid";
    // Device groups name a card by the first three fields of its item id, in decimal one after the
    // other: two cards may not share that name, whether the fields are equal or only read alike.
    const auto withItemId = [](int index, const char *itemUuid) {
        // The index keeps the internal uuids of the two cards apart, so that the item id is the
        // only thing they can clash on.
        QJsonObject json = TestWall::senderCard(index, 2);
        json.insert("itemUuid", itemUuid);
        return json;
    };
    QTest::newRow("device key twice") << TestWall::wall({withItemId(1, "{5f0c2d11-8e4b-4c2a-b1d3-6a7b8c9d0e01}"),
                                                         withItemId(2, "{5f0c2d11-8e4b-4c2a-b1d3-6a7b8c9d0e02}")})
                                      << "senderCards[1].itemUuid";
    // In decimal the first id reads 1, 23, 16384 and the second 12, 3, 16384. Written one after
    // the other, both give 12316384.
    QTest::newRow("device key read alike") << TestWall::wall({withItemId(1, "{00000001-0017-4000-8000-000000000001}"),
                                                              withItemId(2, "{0000000c-0003-4000-8000-000000000002}")})
                                           << "senderCards[1].itemUuid";
    card.insert("class", "two");
    QTest::newRow("class as text") << TestWall::wall({card}) << "senderCards[0].class";
    card = TestWall::senderCard(1, 2);
    card.insert("brightness", 101);
    QTest::newRow("brightness too high") << TestWall::wall({card}) << "brightness";
    card = TestWall::senderCard(1, 2);
    // toObject() returns a copy. The changed defaults have to be inserted into the card again, or
    // the row would describe a valid wall.
    QJsonObject defaults = card.value("receivingCardDefaults").toObject();
    defaults.insert("pcbBlock", "58 00");
    card.insert("receivingCardDefaults", defaults);
    QTest::newRow("short PCB block") << TestWall::wall({card}) << "pcbBlock";
    // QByteArray::fromHex() skips characters that are not hex digits. Here 15 digits would remain,
    // which still decode to eight bytes, so a check of the length alone would not notice the stray
    // g.
    defaults.insert("pcbBlock", "58 00 01 00 02 00 03 0g");
    card.insert("receivingCardDefaults", defaults);
    QTest::newRow("PCB block not hex") << TestWall::wall({card}) << "pcbBlock";
    defaults = TestWall::senderCard(1, 2).value("receivingCardDefaults").toObject();
    // All pairs are valid hex, so the number of bytes is what must be refused.
    defaults.insert("mcuVersionBytes", "17 05 11 42 01 03 00 00 00 00");
    card.insert("receivingCardDefaults", defaults);
    QTest::newRow("ten version bytes") << TestWall::wall({card}) << "mcuVersionBytes";
    // A wiring's port bytes: each once, and within what a listed port takes, so that the wall written out reads again.
    const auto withSecondPortByte = [](int portByte) {
        // The JSON getters return copies, so the new byte is put back level by level: port into
        // list, list into connection, connection into card. The first port already has byte 0,
        // hence the clash when the second gets 0 too.
        QJsonObject json = TestWall::senderCard(1, 2);
        QJsonObject connection = json.value("connection").toObject();
        QJsonArray ports = connection.value("ports").toArray();
        QJsonObject port = ports.at(1).toObject();
        port.insert("portByte", portByte);
        ports.replace(1, port);
        connection.insert("ports", ports);
        json.insert("connection", connection);
        return json;
    };
    QTest::newRow("wiring port byte twice") << TestWall::wall({withSecondPortByte(0)}) << "port byte 0 appears twice";
    // As a port number 255 reaches every port, see addressingReceivingCards(), so no single port
    // can have it as its own.
    QTest::newRow("wiring port byte 255") << TestWall::wall({withSecondPortByte(255)}) << "ports[1].portByte: 255 is outside 0..254";
    card = TestWall::senderCard(1, 2);
    // The text is valid hex, so a reader that took the code in base 16 would wrongly accept it.
    card.insert("ipInfo", QJsonObject{{"randomCode", "12ab"}});
    QTest::newRow("random code not decimal") << TestWall::wall({card}) << "randomCode";
    card = TestWall::senderCard(1, 2);
    // By default QByteArray::fromBase64() skips invalid characters and would turn this into an
    // empty array without complaint. The refusal therefore needs a stricter check.
    card.insert("scRegisters", "!!!");
    QTest::newRow("registers not base64") << TestWall::wall({card}) << "scRegisters";
    // Register banks larger than their space, on the sender card and on the receiving cards.
    const auto oversized = [](int space) { return QString::fromLatin1(QByteArray(space + 1, 'r').toBase64()); };
    // One byte more than fits, 65537 for a space of 65536, which pins the limit exactly.
    card.insert("scRegisters", oversized(0x10000));
    QTest::newRow("sender registers too large")
        << TestWall::wall({card}) << "scRegisters: larger than the register space";
    // Live and saved registers are separate members, so each needs its own bound: 65536 bytes for
    // the main space and 256 for the high bank.
    const struct
    {
        const char *key;
        int space;
        const char *problem;
    } banks[] = {
        {"registers", 0x10000, "register space"},
        {"savedRegisters", 0x10000, "register space"},
        {"displayRegisters", 0x100, "high register bank"},
        {"savedDisplayRegisters", 0x100, "high register bank"},
    };
    for (const auto &bank : banks) {
        card = TestWall::senderCard(1, 2);
        defaults = card.value("receivingCardDefaults").toObject();
        defaults.insert(bank.key, oversized(bank.space));
        card.insert("receivingCardDefaults", defaults);
        // The dot in front of the key makes it match as a whole member name at the end of the
        // error's path.
        QTest::addRow("%s too large", bank.key)
            << TestWall::wall({card}) << QStringLiteral(".%1: larger than the %2").arg(bank.key, bank.problem);
    }
}

// A valid wall is loaded first so that there is something to lose. The refused load must leave it
// untouched: the generation would reveal a replacement even by an equal wall, the JSON a partial
// change.
void tst_SimWall::refusesBadDescription()
{
    QFETCH(QJsonObject, description);
    QFETCH(QString, problem);
    QVERIFY(TestWall::load(TestWall::twoCards()));
    const quint64 generation = SimWall::instance().generation();
    const QJsonObject before = SimWall::instance().toJson();
    QString error;
    QVERIFY(!SimWall::instance().load(description, &error));
    QVERIFY2(error.contains(problem), qPrintable(error));
    QCOMPARE(SimWall::instance().generation(), generation);
    QCOMPARE(SimWall::instance().toJson(), before);
}

void tst_SimWall::savedStateSurvivesReload()
{
    const QString statePath = m_dir.filePath(QStringLiteral("reload.json"));
    QVERIFY(SimWall::instance().load(TestWall::twoCards(), nullptr, statePath));
    // Given a state path, write() has to have the state on disk by the time it returns; no
    // separate save call follows.
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(2))->brightness = 7; });
    QVERIFY(QFileInfo::exists(statePath));
    // The mask keeps only the read bits of group and others, and both must be off.
    QCOMPARE(QFileInfo(statePath).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());

    // A save that fills the disk keeps the state saved before.
    {
        // The limit ends with this block, before the reload below. active() is checked because
        // without a working limit the save would succeed and put 8 into the file.
        const FileFaults::SizeLimit limit(100);
        QVERIFY(limit.active());
        SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(2))->brightness = 8; });
    }
    // Exactly one entry may carry the name, so a partly written file left beside the state would
    // fail here.
    QCOMPARE(FileFaults::entries(m_dir.path()).filter(QStringLiteral("reload")), QStringList{"reload.json"});

    QVERIFY(SimWall::instance().load(TestWall::twoCards(), nullptr, statePath));
    // 7 comes from the file: the model in memory had already moved on to 8, and the description
    // says 50, which the plain load below brings back.
    QCOMPARE(brightnessOf(2), 7);
    QVERIFY(TestWall::load(TestWall::twoCards()));
    QCOMPARE(brightnessOf(2), 50);
}

void tst_SimWall::savedStateOfAnotherWallIsIgnored()
{
    const QString statePath = m_dir.filePath(QStringLiteral("other.json"));
    QVERIFY(SimWall::instance().load(TestWall::twoCards(), nullptr, statePath));
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->brightness = 9; });
    // Card 1 is in both walls and only the second card differs. The saved 9 must still not be
    // applied, so a state counts for its whole wall and not card by card.
    const QJsonObject other = TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 5)});
    QVERIFY(SimWall::instance().load(other, nullptr, statePath));
    QCOMPARE(brightnessOf(1), 50);
}

void tst_SimWall::unreadableStateIsSetAside_data()
{
    QTest::addColumn<bool>("validJson");
    QTest::newRow("not JSON") << false;
    QTest::newRow("wall not valid") << true;
}

// A state file that cannot be used must not stop the load or be lost: the wall starts as
// described, and the file moves to a new name with its content unchanged.
void tst_SimWall::unreadableStateIsSetAside()
{
    QFETCH(bool, validJson);
    const QString statePath = m_dir.filePath(QStringLiteral("broken.json"));
    QByteArray content("{not json");
    if (validJson) {
        // A state saved for this description, with its wall spoilt.
        QVERIFY(SimWall::instance().load(TestWall::twoCards(), nullptr, statePath));
        // An empty change is enough to make write() save the state.
        SimWall::instance().write([](SimWallModel &) {});
        QFile saved(statePath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QJsonObject state = QJsonDocument::fromJson(saved.readAll()).object();
        // Only the wall is spoilt and the other members stay. The state thus still matches the
        // description and is read as far as its wall, instead of being passed over as that of
        // another wall.
        state.insert("wall", QJsonObject{{"senderCards", "none"}});
        content = QJsonDocument(state).toJson();
    }
    QFile file(statePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the buffered content, which load() would otherwise not be sure to find.
    file.close();

    // Has to be set up before the message appears. Qt Test also fails a test whose expected
    // message never comes, so both warnings are required and not merely tolerated.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SimWall: (cannot read|the saved state is not valid).*"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SimWall: kept the unreadable state file as .*"));
    QVERIFY(SimWall::instance().load(TestWall::twoCards(), nullptr, statePath));
    QCOMPARE(brightnessOf(1), 50);
    QVERIFY(!QFileInfo::exists(statePath));
    const QStringList aside = QDir(m_dir.path()).entryList({QStringLiteral("broken.json.unreadable-*")});
    QCOMPARE(aside.size(), 1);
    QFile kept(m_dir.filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), content);
    // The next data row looks in the same directory and again expects a single file set aside.
    kept.remove();
}

void tst_SimWall::defaultWallFromEnvironment()
{
    const QString path = m_dir.filePath(QStringLiteral("description.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(TestWall::wall({TestWall::senderCard(4, 7)})).toJson());
    file.close();
    qputenv(SimWall::kDescriptionVariable, path.toLocal8Bit());
    SimWall::instance().loadDefault();
    QCOMPARE(SimWall::instance().statePath(), SimWall::defaultStatePath());
    QVERIFY(SimWall::defaultStatePath().startsWith(VDLUIHelper::appDataLocation()));
    // One card can only come from the file named in the variable, since the demo wall has three.
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) { return model.senderCards.size(); }), 1);

    // A description that cannot be read leads to a warning and the demo wall, not to an empty one.
    qputenv(SimWall::kDescriptionVariable, m_dir.filePath(QStringLiteral("absent.json")).toLocal8Bit());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SimWall: cannot use the wall description .*absent.json.*"));
    SimWall::instance().loadDefault();
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) { return model.name; }), QStringLiteral("Demo wall"));
    // This path does not depend on m_dir, so the directory's own removal would not take the file
    // away and a later run could pick up its state.
    QFile::remove(SimWall::defaultStatePath());
}

void tst_SimWall::registerSpaces()
{
    SimReceivingCard card;
    // Registers that were never written read as zeros, not as an error.
    QCOMPARE(card.readRegisters(0x20, 4), QByteArray(4, '\0'));
    QVERIFY(card.writeRegisters(0xFFFE, "ab"));
    QCOMPARE(card.readRegisters(0xFFFE, 2), QByteArray("ab"));
    // Two bytes from 0xFFFF would run one past the end of the space. An access that does not fit
    // is refused as a whole: the write returns false and the read gives an empty array, as for a
    // length of zero.
    QVERIFY(!card.writeRegisters(0xFFFF, "ab"));
    QVERIFY(card.readRegisters(0xFFFF, 2).isEmpty());
    QVERIFY(card.readRegisters(0, 0).isEmpty());
    QVERIFY(!card.writeRegisters(0, QByteArray()));
    // The high bank beside the main space: its own bytes, bounded by its own size.
    QVERIFY(card.writeRegisters(0x0200000A, "\x04"));
    QCOMPARE(card.readRegisters(0x0200000A, 1), QByteArray("\x04"));
    // The same low address bits in the main space are still zero, so the high bank is no mirror of
    // it.
    QCOMPARE(card.readRegisters(0x0A, 1), QByteArray(1, '\0'));
    // The bank has 256 bytes from 0x02000000: two bytes from offset 0xFF overrun it, and offset
    // 0x100 is the first one outside.
    QVERIFY(!card.writeRegisters(0x020000FF, "ab"));
    QVERIFY(card.readRegisters(0x02000100, 1).isEmpty());

    card.featureListValid = false;
    card.boardSize = QSize(0x1234, 16);
    card.buildRegisters();
    QCOMPARE(card.readRegisters(SimReceivingCard::kFeatureListAddress, 4), QByteArray(4, '\0'));
    // Width, then height, each as two bytes with the low one first: 0x1234 gives 34 12 and 16
    // gives 10 00.
    QCOMPARE(card.readRegisters(2, 4), QByteArray::fromHex("34121000"));
    // The card was written to above, so this shows that buildRegisters() also clears the mark of
    // written registers.
    QVERIFY(!card.registersWritten);
}

// Follows one card through two power cycles, the first with no parameters saved and the second
// after saveParameters(). What was changed but not saved must be gone each time.
void tst_SimWall::powerCycle()
{
    SimReceivingCard card;
    card.gapSupport = 1;
    card.buildRegisters();
    for (SimCalibrationStore *store : {&card.calibration, &card.lowGrayCalibration, &card.gapData, &card.grayData})
        *store = SimCalibrationStore{"in use", "kept"};
    card.params.moduleParam[0] = 'm';

    // Nothing kept: the registers come back as described, the stores as saved.
    QVERIFY(card.writeRegisters(SimReceivingCard::kGapSupportAddress, QByteArray(1, '\0')));
    card.powerCycle();
    QCOMPARE(card.readRegisters(SimReceivingCard::kGapSupportAddress, 1), QByteArray(1, '\x01'));
    QVERIFY(!card.registersWritten);
    for (const SimCalibrationStore *store : {&card.calibration, &card.lowGrayCalibration, &card.gapData, &card.grayData})
        QCOMPARE(*store, (SimCalibrationStore{"kept", "kept"}));
    QCOMPARE(card.params, SimParamBlocks());

    // Kept by the save command: registers and parameters as they were at the save.
    QVERIFY(card.writeRegisters(SimReceivingCard::kGapSupportAddress, QByteArray(1, '\0')));
    QVERIFY(card.writeRegisters(0x0200000A, QByteArray(1, '\x04')));
    card.params.moduleParam[0] = 'm';
    card.saveParameters();
    // Changes made after the save, which the power cycle has to discard.
    QVERIFY(card.writeRegisters(SimReceivingCard::kGapSupportAddress, QByteArray(1, '\x05')));
    QVERIFY(card.writeRegisters(0x0200000A, QByteArray(1, '\x01')));
    card.params.moduleParam[0] = 'n';
    card.powerCycle();
    // 0 is the saved value. It differs from the described 1 and from the later 5, so neither of
    // these can pass for it.
    QCOMPARE(card.readRegisters(SimReceivingCard::kGapSupportAddress, 1), QByteArray(1, '\0'));
    QCOMPARE(card.readRegisters(0x0200000A, 1), QByteArray(1, '\x04'));
    QCOMPARE(card.params.moduleParam.at(0), 'm');
}

void tst_SimWall::addressingReceivingCards()
{
    SimSenderCard card;
    card.ports = {SimPort{0, QVector<SimReceivingCard>(3)}, SimPort{0x21, QVector<SimReceivingCard>(2)}};
    QCOMPARE(card.receivingCards(0, 1).size(), 1);
    // As a card number, 255 and 0xFFFF both stand for every card of the chain.
    QCOMPARE(card.receivingCards(0, 255).size(), 3);
    QCOMPARE(card.receivingCards(0, 0xFFFF).size(), 3);
    // 255 as the port goes through all ports and takes the given card of each: one from either
    // chain here, and all 3 + 2 when the card number is 255 too.
    QCOMPARE(card.receivingCards(255, 0).size(), 2);
    QCOMPARE(card.receivingCards(255, 255).size(), 5);
    QCOMPARE(card.receivingCards(1, 0).size(), 0);   // port 1 only has sub-port 1
    QCOMPARE(card.receivingCards(0x21, 1).size(), 1);
    // Card numbers start at 0, so 3 is just past a chain of three. The result is empty, not an
    // error.
    QCOMPARE(card.receivingCards(0, 3).size(), 0);
}

// Queued faults are used up in the order they were added, two timeouts and then 0x77. The
// permanent one takes over only when the queue is empty, and stays until cleared.
void tst_SimWall::faults()
{
    SimFaults &faults = SimWall::instance().faults();
    faults.failNext(SimOp::ReadBrightness, SimFault::Timeout, 2);
    faults.failNextWith(SimOp::ReadBrightness, 0x77);
    faults.failAlways(SimOp::ReadBrightness, SimFault::Fail);
    QCOMPARE(faults.take(SimOp::ReadBrightness)->result(), quint16(DAPI::ER_Timeout));
    QCOMPARE(faults.take(SimOp::ReadBrightness)->result(), quint16(DAPI::ER_Timeout));
    QCOMPARE(faults.take(SimOp::ReadBrightness)->result(), quint16(0x77));
    QCOMPARE(faults.take(SimOp::ReadBrightness)->result(), quint16(DAPI::ER_Failed));
    QCOMPARE(faults.take(SimOp::ReadBrightness)->result(), quint16(DAPI::ER_Failed));
    // Faults are kept per operation. An empty result means that nothing is injected for this call.
    QVERIFY(!faults.take(SimOp::WriteBrightness));
    faults.clear(SimOp::ReadBrightness);
    QVERIFY(!faults.take(SimOp::ReadBrightness));
}

void tst_SimWall::callLog()
{
    SimCallLog log;
    log.append(SimOp::WriteRCFPGARegister, {QByteArray(SimCallLog::kMaxBytesKept, 'a')}, 1);
    // Up to 256 bytes are kept as they are; one more and the log holds just a text with the
    // length, which bounds the memory an entry takes.
    log.append(SimOp::WriteRCFPGARegister, {QByteArray(SimCallLog::kMaxBytesKept + 1, 'a')}, 1);
    QCOMPARE(log.entries().at(0).args.at(0).toByteArray(), QByteArray(SimCallLog::kMaxBytesKept, 'a'));
    QCOMPARE(log.entries().at(1).args.at(0).toString(), QStringLiteral("<257 bytes>"));
    QCOMPARE(log.count(SimOp::WriteRCFPGARegister), 2);
    QCOMPARE(log.calls(SimOp::ReadBrightness).size(), 0);
    // Time stamps on a monotonic clock: never backwards, and a pause shows as a gap.
    QTest::qSleep(30);
    log.append(SimOp::WriteSaveRCParam, {}, 1);
    const QVector<SimCall> stamped = log.entries();
    QVERIFY(stamped.at(1).msecs >= stamped.at(0).msecs);
    // Allows one millisecond less than the pause, as slack between the sleep and the clock.
    QVERIFY(stamped.at(2).msecs - stamped.at(1).msecs >= 29);

    VDLUIHelper::setEnableCommunicatLog(true);
    // With the communication log on, append() also prints the call: numbers in decimal, bytes as
    // hex pairs and the result after the arrow.
    QTest::ignoreMessage(QtDebugMsg, "WriteBrightness(5, true, 0a ff) -> 3");
    log.append(SimOp::WriteBrightness, {5, true, QByteArray("\x0a\xff", 2)}, 3);
    // The switch is global. Left on, it would print a line for each call of the loop below.
    VDLUIHelper::setEnableCommunicatLog(false);

    // Together with the four entries already there this exceeds the capacity. The check allows
    // fewer entries than the limit, but the newest must be kept.
    for (int i = 0; i < SimCallLog::kCapacity; ++i)
        log.append(SimOp::ReadBrightness, {}, 1);
    QVERIFY(log.entries().size() <= SimCallLog::kCapacity);
    QCOMPARE(log.entries().last().op, SimOp::ReadBrightness);
    log.clear();
    QVERIFY(log.entries().isEmpty());
}

void tst_SimWall::opNames()
{
    // Relies on the operations being numbered from 0 without gaps, since the first empty name ends
    // the loop. Two operations with the same name would fail, as the lookup can return only one of
    // them.
    for (int i = 0; !simOpName(SimOp(i)).isEmpty(); ++i)
        QCOMPARE(simOpFromName(simOpName(SimOp(i))), std::optional<SimOp>(SimOp(i)));
    // Pins the spelling of this name, which a lookup by text depends on.
    QCOMPARE(simOpName(SimOp::StoptDetectServer), QStringLiteral("StoptDetectServer"));
    QVERIFY(!simOpFromName(QStringLiteral("NoSuchCall")));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_SimWall)
#include "tst_simwall.moc"
