#include "ConnectionTestKit.h"

#include "connection/AutoConnection.h"
#include "connection/ConnectionConverter.h"
#include "connection/ConnectionWiring.h"
#include "connection/MCConnection.h"

#include "calibration/manager/CorrectDataHelperManger.h"

#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "shell/MainWindow.h"
#include "shell/MaskWidget.h"
#include "shell/ShownCard.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>

using namespace ConnectionTest;

// One receiving card as the wall describes it: cabinet size and chain direction; a card that does
// not answer reports nothing.
struct Card
{
    int width = 128;
    int height = 64;
    int direction = 1;
    bool answers = true;
};

// Cards by port byte, in chain order.
using Ports = QMap<int, QList<Card>>;
using Chains = QMap<int, QList<QRectF>>;
Q_DECLARE_METATYPE(Ports)

// The "Light" button on the simulated wall: the wiring the receiving cards describe, as the diagram
// shows it and as the sender card receives it, and the runs that end early.
class tst_AutoConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void wiringFromCards_data();
    void wiringFromCards();
    void gridCounts();
    void provisionalWriteFails_data();
    void provisionalWriteFails();
    void buildsNothing_data();
    void buildsNothing();
    void finalSendFails();
    void cardGoesDuringTheRun_data();
    void cardGoesDuringTheRun();
    void calibrationWorkOverTheRun_data();
    void calibrationWorkOverTheRun();
    void clickedWhileAnotherCardIsInUse_data();
    void clickedWhileAnotherCardIsInUse();

private:
    // Card 1 with receiving cards on the ports, in use and shown; with `beside`, card 2 (two chains)
    // is in use too, connected before it.
    bool load(const Ports &ports, int maxPortCount = 4, bool beside = false);
    bool statusShowed(const QString &text) const { return m_statusMessages.contains(text); }

    Core::Internal::MainWindow *m_window = nullptr;
    QWidget *m_page = nullptr;
    ConnectionWiring *m_wiring = nullptr;
    AutoConnection *m_auto = nullptr;
    QStringList m_statusMessages;
};

namespace {

QList<QRectF> cells(int w, int h, const QList<QPoint> &places)
{
    QList<QRectF> rects;
    for (const QPoint &place : places)
        rects.append(QRectF(place.x() * w, place.y() * h, w, h));
    return rects;
}

QList<Card> cards(const QList<int> &directions, int w = 128, int h = 64)
{
    QList<Card> list;
    for (int direction : directions)
        list.append(Card{w, h, direction, true});
    return list;
}

} // namespace

bool tst_AutoConnection::load(const Ports &ports, int maxPortCount, bool beside)
{
    VDLConnection wiring;
    wiring.setRow(1);
    wiring.setCol(1);
    wiring.setModuleWidth(128);
    wiring.setModuleHeight(64);
    wiring.addPort(port(0, QRectF(0, 0, 128, 64), row(0, 0, 1), {0}));
    QJsonArray portArray;
    for (auto it = ports.cbegin(); it != ports.cend(); ++it) {
        QJsonArray cardArray;
        for (const Card &card : it.value())
            cardArray.append(QJsonObject{{QStringLiteral("cabinetWidth"), card.width},
                                         {QStringLiteral("cabinetHeight"), card.height},
                                         {QStringLiteral("chainDirection"), card.direction},
                                         {QStringLiteral("answers"), card.answers}});
        portArray.append(QJsonObject{{QStringLiteral("portByte"), it.key()}, {QStringLiteral("cards"), cardArray}});
    }
    QJsonObject card = senderCard(1, wiring, maxPortCount);
    card.insert(QStringLiteral("ports"), portArray);
    if (beside ? !loadWall({card, senderCard(2, twoChains())}, 2) || !connectCard(cardUuid(1)) : !loadWall({card}))
        return false;
    ProjectClient::instance()->eventDriver()->setPCBCategory(QString());
    // The page has read the wiring when the card was connected.
    if (DAPI::ReadConnection(true, 5000) != DAPI::ER_Success)
        return false;
    SimWall::instance().callLog().clear();
    return true;
}

void tst_AutoConnection::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    qRegisterMetaType<VDLConnection *>();
    QVERIFY(loadWall({}, 0));
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
    m_window = windowWithoutPages();
    connect(m_window->statusBar(), &QStatusBar::messageChanged, this,
            [this](const QString &text) { m_statusMessages.append(text); });
}

void tst_AutoConnection::init()
{
    m_statusMessages.clear();
    m_page = new QWidget;
    m_wiring = new ConnectionWiring(pageWidgets(m_page), m_page);
    m_auto = new AutoConnection(m_page, m_wiring, m_page);
    draw(*ConnectionDiagramScene::instance(), Wall());
}

void tst_AutoConnection::cleanup()
{
    // Calibration work a row left, shown or put aside, is no later row's.
    CorrectManger::clearDocuments();
    delete m_page;
    m_page = nullptr;
}

void tst_AutoConnection::cleanupTestCase()
{
    delete m_window;
}

void tst_AutoConnection::wiringFromCards_data()
{
    QTest::addColumn<Ports>("ports");
    QTest::addColumn<Chains>("expected");

    QTest::newRow("one port down then up")
        << Ports{{0, cards({1, 1, 1, 0, 0, 0}, 320, 160)}}
        << Chains{{0, cells(320, 160, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}})}};
    QTest::newRow("one port starting upward at the bottom")
        << Ports{{0, cards({0, 0, 1, 1})}}
        << Chains{{0, cells(128, 64, {{0, 1}, {0, 0}, {1, 0}, {1, 1}})}};
    QTest::newRow("two ports, one column each")
        << Ports{{0, cards({1, 1, 1})}, {1, cards({1, 1, 1})}}
        << Chains{{0, cells(128, 64, {{0, 0}, {0, 1}, {0, 2}})}, {1, cells(128, 64, {{1, 0}, {1, 1}, {1, 2}})}};
    QTest::newRow("cabinets of different sizes take the largest cell")
        << Ports{{0, {Card{100, 80, 1, true}, Card{160, 40, 1, true}}}}
        << Chains{{0, cells(160, 80, {{0, 0}, {0, 1}})}};
    QTest::newRow("a port between two without cards")
        << Ports{{0, cards({1, 1})}, {1, {}}, {2, cards({1, 1})}}
        << Chains{{0, cells(128, 64, {{0, 0}, {0, 1}})}, {2, cells(128, 64, {{1, 0}, {1, 1}})}};
    QTest::newRow("the highest port alone")
        << Ports{{2, cards({0, 0})}}
        << Chains{{2, cells(128, 64, {{0, 1}, {0, 0}})}};
    QTest::newRow("sub-ports chain under their port")
        << Ports{{0x20, cards({1, 1})}, {0x40, cards({0, 0})}}
        << Chains{{0, cells(128, 64, {{0, 0}, {0, 1}, {1, 1}, {1, 0}})}};
    QTest::newRow("a card that does not answer leaves no cabinet")
        << Ports{{0, {Card{}, Card{}, Card{128, 64, 1, false}, Card{}}}}
        << Chains{{0, cells(128, 64, {{0, 0}, {0, 1}, {0, 2}})}};
    QTest::newRow("a card with an unknown direction gets no cabinet")
        << Ports{{0, cards({1, 1, 7, 1, 1})}}
        << Chains{{0, cells(128, 64, {{0, 0}, {0, 1}, {0, 2}, {0, 3}})}};
}

void tst_AutoConnection::wiringFromCards()
{
    QFETCH(Ports, ports);
    QFETCH(Chains, expected);
    QVERIFY(load(ports));

    m_auto->on_btnLight_clicked();

    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    QCOMPARE(chainsOf(*scene), expected);
    // Success is said once, by the final send.
    QCOMPARE(m_statusMessages.count(QStringLiteral("Connection relationship send successfully.")), 1);
    // The card got the wiring the diagram shows.
    VDLConnection sent = cardWiring(1);
    draw(*scene, Wall());
    QVERIFY(connectionToScene(scene, &sent));
    QCOMPARE(chainsOf(*scene), expected);
    // Provisional write, the write of the built wiring, the final send; detection paused and
    // resumed in pairs.
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::WriteConnection).size(), 3);
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::StopCurrentUsingItemDetectServer).size(),
             SimWall::instance().callLog().calls(SimOp::StartCurrentUsingItemDetectServer).size() - 1);
}

void tst_AutoConnection::gridCounts()
{
    auto record = [](int port, int w, int h, int direction) {
        VDL::RC::tagRCStatusInfo info{};
        info.portIndex = quint8(port);
        info.setCabinetSize(quint16(w), quint16(h));
        info.chainDirection = quint8(direction);
        return info;
    };
    QMap<int, QList<VDL::RC::tagRCStatusInfo>> status;
    for (int d : {1, 1, 1, 0, 0, 0})
        status[0].append(record(0, 320, 160, d));
    for (int d : {0, 0, 1})
        status[3].append(record(3, 64, 200, d));
    const AutoWiringLayout layout = autoWiringLayout(status);
    QCOMPARE(layout.cell, QSize(320, 200));
    QCOMPARE(layout.columns, 3);
    QCOMPARE(layout.cards, 9);
    QCOMPARE(layout.rows, 3);
    QCOMPARE(layout.portCount, 4);
    QCOMPARE(layout.shapes.value(0), QPoint(3, 2));
    QCOMPARE(layout.shapes.value(3), QPoint(2, 2));
    QVERIFY(!layout.shapes.contains(1));
    const auto connection = autoWiringConnection(layout);
    QCOMPARE(connection->row(), 3);
    QCOMPARE(connection->col(), 3);
    QCOMPARE(int(connection->moduleWidth()), 320);
    QCOMPARE(int(connection->moduleHeight()), 200);
    QCOMPARE(connection->portList().size(), 4);
    QVERIFY(connection->port(1).moduleList().isEmpty());
}

void tst_AutoConnection::provisionalWriteFails_data()
{
    QTest::addColumn<int>("failing");
    QTest::addColumn<QString>("status");
    QTest::newRow("the provisional write") << int(SimOp::WriteConnection) << "Connection relationship send failed.";
    // Without the card's own wiring nothing could give it back: nothing is written.
    QTest::newRow("the read of the card's wiring") << int(SimOp::ReadConnection) << "Connection relationship read failed.";
}

void tst_AutoConnection::provisionalWriteFails()
{
    QFETCH(int, failing);
    QFETCH(QString, status);
    QVERIFY(load({{0, cards({1, 1})}}));
    const VDLConnection before = cardWiring(1);
    SimWall::instance().faults().failNext(SimOp(failing), SimFault::Timeout);

    m_auto->on_btnLight_clicked();

    QVERIFY(statusShowed(status));
    // The diagram shows again what it showed; the card kept its wiring.
    QVERIFY(chainsOf(*ConnectionDiagramScene::instance()).isEmpty());
    QCOMPARE(cardWiring(1).toJson(), before.toJson());
    // So does the library's wiring, which the calibration and gap pages keep as the card's.
    QVERIFY(DAPI::GetConnection());
    QCOMPARE(DAPI::GetConnection()->toJson(), before.toJson());
    QVERIFY(SimWall::instance().callLog().calls(SimOp::ReadRCStatusInfo).isEmpty());
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::StopCurrentUsingItemDetectServer).size(),
             SimWall::instance().callLog().calls(SimOp::StartCurrentUsingItemDetectServer).size());
}

void tst_AutoConnection::buildsNothing_data()
{
    QTest::addColumn<Ports>("ports");
    QTest::addColumn<bool>("silencedAfterRead");   // the cards answered an earlier read, then went silent
    QTest::addColumn<QString>("status");
    QTest::newRow("no card answers") << Ports{{0, {Card{128, 64, 1, false}}}} << false << "No received card found";
    // The library keeps the records of the earlier read; they are no answer to this one.
    QTest::newRow("no card answers after an earlier read") << Ports{{0, {Card{128, 64, 1, true}}}} << true
                                                           << "No received card found";
    // The second card of port 2 reports 0 x 0: no grid of such cells is built or sent.
    QTest::newRow("a cabinet without size")
        << Ports{{0, cards({1, 1})}, {1, {Card{128, 64, 1, true}, Card{0, 0, 1, true}}}} << false
        << "Receiving card 2 of port 2 reports no cabinet size: no connection was built.";
    // A side beyond the wiring's 16-bit field would wrap negative: refused, not built.
    QTest::newRow("a cabinet wider than a wiring holds")
        << Ports{{0, {Card{128, 64, 1, true}, Card{40000, 64, 1, true}}}} << false
        << "Receiving card 2 of port 1 reports a cabinet of 40000 x 64 pixels, more than the 32767 a side a "
           "wiring holds: no connection was built.";
}

void tst_AutoConnection::buildsNothing()
{
    QFETCH(Ports, ports);
    QFETCH(bool, silencedAfterRead);
    QFETCH(QString, status);
    QVERIFY(load(ports));
    if (silencedAfterRead) {
        QCOMPARE(DAPI::ReadRCStatusInfo(true, 2000).size(), 1);
        SimWall::instance().write([](SimWallModel &model) { model.card(cardUuid(1))->ports[0].cards[0].answers = false; });
    }
    const VDLConnection before = cardWiring(1);
    // The real page, which keeps the library's connection object equal to the diagram; the user
    // has drawn a chain on port 3 and not sent it.
    MCConnection page;
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    QVERIFY(connectionToScene(scene, DAPI::GetConnection()));
    scene->setOperatPortAndSubport(2);
    for (const QRectF &rect : row(0, 64, 2))
        scene->addItemConnection(addCabinet(*scene, rect));
    emit scene->sig_connectionChanged();
    const Chains drawn = chainsOf(*scene);
    QCOMPARE(drawn.keys(), (QList<int>{0, 2}));
    SimWall::instance().callLog().clear();

    // Nothing is built, so nothing is asked about it (a port's load among them).
    MessageBoxAnswerer answerer(QMessageBox::Yes);
    page.on_btnLight_clicked();

    QCOMPARE(answerer.texts, QStringList());
    QVERIFY(statusShowed(status));
    // The provisional wiring went out and the card's own came back; the diagram shows the drawing.
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::WriteConnection).size(), 2);
    QCOMPARE(cardWiring(1).toJson(), before.toJson());
    QCOMPARE(chainsOf(*scene), drawn);
    QVERIFY(!statusShowed(QStringLiteral("Connection relationship send failed.")));
    // The provisional write is a step of the run, not its outcome: no success is reported.
    QVERIFY(!statusShowed(QStringLiteral("Connection relationship send successfully.")));
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::StopCurrentUsingItemDetectServer).size(),
             SimWall::instance().callLog().calls(SimOp::StartCurrentUsingItemDetectServer).size() - 1);
}

void tst_AutoConnection::finalSendFails()
{
    // Two cabinets more than a port drives: the final send asks, and the user declines.
    const Chains built{{0, cells(1024, 512, {{0, 0}, {0, 1}})}};
    QVERIFY(load({{0, cards({1, 1}, 1024, 512)}}));
    const VDLConnection before = cardWiring(1);
    MessageBoxAnswerer answerer(QMessageBox::No);

    m_auto->on_btnLight_clicked();

    QCOMPARE(answerer.texts.size(), 1);
    QVERIFY(statusShowed(QStringLiteral("Connection relationship send failed.")));
    QVERIFY(!statusShowed(QStringLiteral("Connection relationship send successfully.")));
    // The wiring declined does not stay on the card: it holds again what it held before the run.
    QCOMPARE(cardWiring(1).toJson(), before.toJson());
    QCOMPARE(chainsOf(*ConnectionDiagramScene::instance()), built);
    // Detection restarted after the failure (the provisional write resumes it twice).
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::StopCurrentUsingItemDetectServer).size(),
             SimWall::instance().callLog().calls(SimOp::StartCurrentUsingItemDetectServer).size() - 1);
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::StartCurrentUsingItemDetectServer).last().args,
             (QVariantList{true, 30000}));
}

void tst_AutoConnection::cardGoesDuringTheRun_data()
{
    QTest::addColumn<int>("written"); // wirings written to card 1 when it goes
    QTest::addColumn<bool>("question"); // it goes while the final send asks about an overloaded port
    QTest::addColumn<bool>("work");     // it goes while the question of calibration work not exported is open
    QTest::newRow("while the cards' status is read") << 1 << false << false;
    QTest::newRow("before the final send") << 2 << false << false;
    QTest::newRow("while the final send asks, which is declined") << 2 << true << false;
    // Answered "Discard" after the card went: no run starts, and the work stays card 1's.
    QTest::newRow("while the work question is open") << 0 << false << true;
}

void tst_AutoConnection::cardGoesDuringTheRun()
{
    // Card 1 goes while the run waits; card 2, in use beside it, becomes the card in use.
    // The first row's card goes during the mask's hold: the hold keeps the program's own length.
    const int shortHold = MaskWidget::setHoldTime(MaskWidget::kHoldMs);
    const auto restoreHold = qScopeGuard([shortHold] { MaskWidget::setHoldTime(shortHold); });
    QFETCH(int, written);
    QFETCH(bool, question);
    QFETCH(bool, work);
    QVERIFY(load({{0, question ? cards({1, 1}, 1024, 512) : cards({1, 1})}}, 4, true));
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    if (work) {
        QVERIFY(manager->initFromConnection(DAPI::GetConnection()));
        QVERIFY(adjustCalibration(manager->helperByKey(1)));
    }
    const VDLConnection beside = cardWiring(2);
    const SimCallLog &log = SimWall::instance().callLog();
    bool gone = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        const bool now = work       ? qobject_cast<ProgressMessageWnd *>(modal) != nullptr
                         : question ? qobject_cast<QMessageBox *>(modal) != nullptr
                                    : log.calls(SimOp::WriteConnection).size() >= written;
        if (!gone && now)
            gone = DAPI::DisconnectItemByInternalUuid(cardUuid(1)) == DAPI::ER_Success;
        if (gone && work)
            answerWorkQuestion(modal, QMessageBox::Yes);
    });
    watch.start(0);
    std::unique_ptr<MessageBoxAnswerer> answerer(work ? nullptr : new MessageBoxAnswerer(QMessageBox::No));

    m_auto->on_btnLight_clicked();

    QVERIFY(gone);
    QCOMPARE(ShownCard::cardInUse(), cardUuid(2));
    // Nothing built from card 1's receiving cards, nor card 1's own wiring, reaches card 2.
    QCOMPARE(log.calls(SimOp::WriteConnection).size(), written);
    QCOMPARE(cardWiring(2).toJson(), beside.toJson());
    QVERIFY(statusShowed(QStringLiteral("Connection relationship send failed.")));
    if (work) {
        // Card 1's work stays in card 1's own document, none of it in card 2's, and is there with
        // card 1's wiring.
        QVERIFY(manager->hasUnsavedCorrectData());
        QVERIFY(!CorrectManger::documentOf(CardHandle::inUse())->hasUnsavedCorrectData());
        QVERIFY(connectCard(cardUuid(1)));
        QCOMPARE(ShownCard::cardInUse(), cardUuid(1));
        QCOMPARE(DAPI::ReadConnection(true, 5000), DAPI::ER_Success);
        QVERIFY(manager->initFromConnection(DAPI::GetConnection()));
        QVERIFY(manager->hasUnsavedCorrectData());
    }
}

// The page shows card 1; card 2 comes into use before the page hears of it. "Light" is the page's,
// for card 1, which the run (through the card in use) cannot reach: nothing is written to card 2,
// and its receiving cards build no wiring for the page of card 1.
void tst_AutoConnection::calibrationWorkOverTheRun_data()
{
    QTest::addColumn<Ports>("ports");
    QTest::addColumn<int>("failing");     // a call the card refuses, or -1
    QTest::addColumn<bool>("sendAnswer"); // the final send's question about an overloaded port
    QTest::addColumn<bool>("kept");
    QTest::newRow("Discard, then the run gives up: no card answers")
        << Ports{{0, {Card{128, 64, 1, false}}}} << -1 << true << true;
    QTest::newRow("Discard, then the run gives up: the card refuses the provisional wiring")
        << Ports{{0, cards({1, 1})}} << int(SimOp::WriteConnection) << true << true;
    QTest::newRow("Discard, then the run gives up: the final send declined")
        << Ports{{0, cards({1, 1}, 1024, 512)}} << -1 << false << true;
    QTest::newRow("Discard, the run builds the cabinets there were: kept")
        << Ports{{0, cards({1})}} << -1 << true << true;
    QTest::newRow("Discard, the run replaces the diagram: dropped")
        << Ports{{0, cards({1, 1})}} << -1 << true << false;
}

void tst_AutoConnection::calibrationWorkOverTheRun()
{
    QFETCH(Ports, ports);
    QFETCH(int, failing);
    QFETCH(bool, sendAnswer);
    QFETCH(bool, kept);
    QVERIFY(load(ports));
    // The real page, whose diagram handlers rebuild the calibration data; card 1's one cabinet
    // holds data adjusted and not exported.
    MCConnection page;
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    QVERIFY(connectionToScene(scene, DAPI::GetConnection()));
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    QVERIFY(adjustCalibration(manager->helperByKey(1)));
    if (failing >= 0)
        SimWall::instance().faults().failNext(SimOp(failing), SimFault::Timeout);
    // The work question is answered "Discard"; the final send's question as the row says.
    QStringList asked;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || answerWorkQuestion(modal, QMessageBox::Yes, &asked))
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            box->button(sendAnswer ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    answer.start(0);

    page.on_btnLight_clicked();

    QCOMPARE(asked.size(), 1);
    QCOMPARE(manager->hasUnsavedCorrectData(), kept);
    QCOMPARE(manager->adjustedDroppedBy(nullptr), kept ? 1 : 0);
    // Let go by the user: no status bar says it was dropped.
    for (const QString &text : qAsConst(m_statusMessages))
        QVERIFY2(!text.contains(QStringLiteral("was dropped")), qPrintable(text));
}

void tst_AutoConnection::clickedWhileAnotherCardIsInUse_data()
{
    QTest::addColumn<bool>("work"); // card 1, which the run would build, holds calibration work not exported
    QTest::addColumn<bool>("gone"); // card 2 went, rather than card 1 being taken into use
    QTest::newRow("no work") << false << false;
    QTest::newRow("card 1's work not exported") << true << false;
    QTest::newRow("card 2 gone, card 1's work not exported") << true << true;
}

// The page shows card 2; card 1 came into use, or card 2 went, before the page heard of it. "Light"
// is for the card the page shows: nothing is asked about card 1's work, nothing built from card 1's receiving cards
// is written to card 1 or drawn, and the user learns why.
void tst_AutoConnection::clickedWhileAnotherCardIsInUse()
{
    QFETCH(bool, work);
    QFETCH(bool, gone);
    QVERIFY(load({{0, cards({1, 1})}}, 4, true));
    QCOMPARE(DAPI::SetUsingItemByInternalUuid(cardUuid(2)), DAPI::ER_Success);
    m_wiring->m_shownCard.takeCardInUse();
    const CardHandle shown = CardHandle::of(cardUuid(2));
    if (gone)
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(cardUuid(2)), DAPI::ER_Success);
    else
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(cardUuid(1)), DAPI::ER_Success);
    QCOMPARE(ShownCard::cardInUse(), cardUuid(1));
    CorrectManger::CorrectDataHelperManger *first = CorrectManger::documentOf(CardHandle::of(cardUuid(1)));
    if (work) {
        QCOMPARE(DAPI::ReadConnection(true, 5000), DAPI::ER_Success);
        QVERIFY(first->initFromConnection(DAPI::GetConnection()));
        QVERIFY(adjustCalibration(first->helperByKey(1)));
    }
    const VDLConnection before = cardWiring(1);
    const Chains drawn = chainsOf(*ConnectionDiagramScene::instance());
    SimWall::instance().callLog().clear();
    MessageBoxAnswerer answerer(QMessageBox::Yes);

    m_auto->on_btnLight_clicked();

    QCOMPARE(answerer.texts, QStringList());
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::WriteConnection).size(), 0);
    QCOMPARE(cardWiring(1).toJson(), before.toJson());
    QCOMPARE(chainsOf(*ConnectionDiagramScene::instance()), drawn);
    QVERIFY2(statusShowed(gone ? shown.goneText()
                               : QStringLiteral("The card Card2 is no longer the card in use: nothing was done.")),
             qPrintable(m_statusMessages.join(QLatin1Char('|'))));
    QCOMPARE(first->hasUnsavedCorrectData(), work);
}

QTEST_MAIN(tst_AutoConnection)
#include "tst_autoconnection.moc"
