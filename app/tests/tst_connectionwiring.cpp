#include "ConnectionTestKit.h"

#include "connection/BackUpSettingsDlg.h"
#include "connection/ConnectionConverter.h"
#include "connection/ConnectionWiring.h"

#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "shell/MainWindow.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ReCardFeatureList.h"
#include "shell/ShownCard.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

using namespace ConnectionTest;


// Reading the wiring from the simulated wall into the diagram and sending it back: the dual-receiver
// decision, the split into main and backup side and the side switches, the merge for sending, the
// messages, the pause of the background detection and the signals of a send.
class tst_ConnectionWiring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void dualDecision_data();
    void dualDecision();
    void readSetsUpBackup();
    void readFailures();
    void sideSwitches();
    void switchTakesOverAnEditedSide();
    void sendSingle();
    void sendFailures();
    void sendDouble();
    void sendForTheCardShownWhileAnotherIsInUse();

private:
    // A wall of four ports with two cabinets each; the receiving cards of ports 0 and 1 belong to
    // the main set, those of ports 2 and 3 to the backup set. Port 5 is wired but has no cards.
    static QJsonObject wall(bool featureListValid, bool dualFlag, const QString &pcbCategoryCode,
                            const QList<VDLSPort> &extraPorts = {}, int cardClass = 2);
    bool load(bool featureListValid, bool dualFlag, const QString &pcbCategoryCode, const QList<VDLSPort> &extraPorts = {},
              int cardClass = 2);
    static QList<QVariantList> calls(SimOp op);
    // Whether the status bar showed the text since the test began (the main window shows its own
    // messages in between).
    bool statusShowed(const QString &text) const { return m_statusMessages.contains(text); }
    static QStringList maskTips();

    Core::Internal::MainWindow *m_window = nullptr;
    QWidget *m_page = nullptr;
    QButtonGroup *m_ports = nullptr;
    ConnectionWiring *m_wiring = nullptr;
    QStringList m_statusMessages;
};

namespace {

VDLSPort chain(int byte, int y)
{
    return port(byte, QRectF(0, y, 256, 64), row(0, 0, 2), {0, 1});
}

QList<int> byteList(const QList<VDLSPort> &ports)
{
    QList<int> bytes;
    for (const VDLSPort &p : ports)
        bytes.append(p.portByte);
    std::sort(bytes.begin(), bytes.end());
    return bytes;
}

// A wiring's chains in diagram coordinates: port byte to cabinet rectangles in chain order.
QMap<int, QList<QRectF>> chainsOfWiring(const VDLConnection &wiring)
{
    QMap<int, QList<QRectF>> chains;
    for (const VDLSPort &p : wiring.portList()) {
        for (const VDLSModule &module : p.moduleList())
            chains[p.portByte].append(module.rect().translated(p.rect().topLeft()));
    }
    return chains;
}

QMap<int, QList<QRectF>> chainsOfPorts(const QList<int> &bytes)
{
    QMap<int, QList<QRectF>> chains;
    for (int byte : bytes)
        chains[byte] = row(0, byte * 64, 2);
    return chains;
}

} // namespace

QJsonObject tst_ConnectionWiring::wall(bool featureListValid, bool dualFlag, const QString &pcbCategoryCode,
                                       const QList<VDLSPort> &extraPorts, int cardClass)
{
    VDLConnection wiring;
    wiring.setRow(4);
    wiring.setCol(2);
    wiring.setModuleWidth(128);
    wiring.setModuleHeight(64);
    for (int byte = 0; byte < 4; ++byte)
        wiring.addPort(chain(byte, byte * 64));
    wiring.addPort(chain(5, 5 * 64));
    for (const VDLSPort &extra : extraPorts)
        wiring.addPort(extra);
    QJsonArray ports;
    for (int byte = 0; byte < 4; ++byte) {
        const QJsonObject card{{QStringLiteral("pcbBlock"), pcbCategoryCode + QStringLiteral(" 00 00 00 00 00 00")},
                               {QStringLiteral("featureList"), dualFlag ? QStringLiteral("00 01") : QStringLiteral("00 00")},
                               {QStringLiteral("featureListValid"), featureListValid},
                               {QStringLiteral("monitorStatus"), byte < 2 ? 3 : 1}};
        ports.append(QJsonObject{{QStringLiteral("portByte"), byte}, {QStringLiteral("cards"), QJsonArray{card, card}}});
    }
    QJsonObject card = senderCard(1, wiring, 16, cardClass);
    card.insert(QStringLiteral("ports"), ports);
    return card;
}

bool tst_ConnectionWiring::load(bool featureListValid, bool dualFlag, const QString &pcbCategoryCode,
                                const QList<VDLSPort> &extraPorts, int cardClass)
{
    if (!loadWall({wall(featureListValid, dualFlag, pcbCategoryCode, extraPorts, cardClass)}))
        return false;
    ProjectClient::instance()->eventDriver()->setPCBCategory(QString());
    SimWall::instance().callLog().clear();
    return true;
}

QList<QVariantList> tst_ConnectionWiring::calls(SimOp op)
{
    QList<QVariantList> args;
    for (const auto &call : SimWall::instance().callLog().calls(op))
        args.append(call.args);
    return args;
}

QStringList tst_ConnectionWiring::maskTips()
{
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    QStringList tips;
    const QList<ProgressMessageWnd *> windows = mask->findChildren<ProgressMessageWnd *>();
    for (ProgressMessageWnd *window : windows) {
        if (window != mask->busyWindow())
            tips.append(window->text());
    }
    return tips;
}

void tst_ConnectionWiring::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    qRegisterMetaType<VDLConnection *>();
    QVERIFY(loadWall({}, 0));
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
    m_window = windowWithoutPages();
    connect(m_window->statusBar(), &QStatusBar::messageChanged, this, [this](const QString &text) { m_statusMessages.append(text); });
}

void tst_ConnectionWiring::init()
{
    m_statusMessages.clear();
    m_page = new QWidget;
    const ConnectionWiring::Widgets widgets = pageWidgets(m_page);
    m_ports = widgets.portGroup;
    m_wiring = new ConnectionWiring(widgets, m_page);
    draw(*ConnectionDiagramScene::instance(), Wall());
    ConnectionDiagramScene::instance()->setBackupInfoList({});
    // Tips of earlier tests go; the busy window stays.
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    QList<ProgressMessageWnd *> tips = mask->findChildren<ProgressMessageWnd *>();
    tips.removeOne(mask->busyWindow());
    qDeleteAll(tips);
}

void tst_ConnectionWiring::cleanup()
{
    delete m_page;
    m_page = nullptr;
}

void tst_ConnectionWiring::cleanupTestCase()
{
    delete m_window;
}

void tst_ConnectionWiring::dualDecision_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("pcb");
    QTest::addColumn<int>("cardClass");
    QTest::addColumn<bool>("dual");
    QTest::newRow("valid list, flag off, dual-receiver cards") << true << false << "58 00" << 2 << false;
    QTest::newRow("valid list, flag on") << true << true << "10 00" << 2 << true;
    QTest::newRow("invalid list, dual-receiver cards") << false << true << "58 00" << 2 << true;
    QTest::newRow("invalid list, other cards") << false << true << "10 00" << 2 << false;
    // A bus-attached card has no classic monitor records to split by: its wiring shows whole.
    QTest::newRow("bus card, valid list, flag on") << true << true << "10 00" << 16 << false;
    QTest::newRow("bus card, dual-receiver cards") << false << true << "58 00" << 9 << false;
}

void tst_ConnectionWiring::dualDecision()
{
    QFETCH(bool, valid);
    QFETCH(bool, flag);
    QFETCH(QString, pcb);
    QFETCH(int, cardClass);
    QFETCH(bool, dual);
    QVERIFY(load(valid, flag, pcb, {}, cardClass));
    QVERIFY(m_wiring->readConnection());
    QCOMPARE(m_wiring->m_connection, DAPI::GetConnection());
    QCOMPARE(!m_wiring->m_widgets.sideFrame->isHidden(), dual);
    QCOMPARE(m_wiring->m_widgets.mainSide->isChecked(), dual);
    // Dual: the main side only; the port without cards belongs to neither side.
    QCOMPARE(chainsOf(*ConnectionDiagramScene::instance()), dual ? chainsOfPorts({0, 1}) : chainsOfPorts({0, 1, 2, 3, 5}));
    if (dual) {
        QCOMPARE(m_wiring->m_mainConnection, m_wiring->m_mainConnectionUpdate.get());
        QCOMPARE(m_wiring->m_backupConnection->portList(), (QList<VDLSPort>{chain(2, 128), chain(3, 192)}));
        QCOMPARE(calls(SimOp::ReadRCMonitorInfo), (QList<QVariantList>{{255, true, 2000}}));
    }

    // The send follows the same decision; the port without cards goes back as it was read.
    SimWall::instance().callLog().clear();
    m_wiring->on_btnConnectionSend_clicked();
    QCOMPARE(calls(SimOp::WriteConnection).size(), 1);
    QCOMPARE(byteList(cardWiring(1).portList()), (QList<int>{0, 1, 2, 3, 5}));
    QCOMPARE(cardWiring(1).port(5), chain(5, 5 * 64));
}

void tst_ConnectionWiring::readSetsUpBackup()
{
    // Port 4 backs up port 0 inside the card.
    QVERIFY(load(true, false, QStringLiteral("10 00"), {port(4, QRectF(0, 0, 256, 64), row(0, 0, 2), {1, 0}, true, 0)}));
    QSignalSpy read(m_wiring, &ConnectionWiring::sig_wiringRead);
    QSignalSpy backupType(m_wiring, &ConnectionWiring::sig_applySendBackupType);
    QSignalSpy icons(m_wiring, &ConnectionWiring::sig_updatePortBackupIcons);
    m_wiring->on_btnConnectionRead_clicked();
    QVERIFY(statusShowed(QStringLiteral("Connection relationship read successfully.")));
    QCOMPARE(maskTips(), QStringList{QStringLiteral("Connection relationship read successfully.")});
    QCOMPARE(calls(SimOp::StopCurrentUsingItemDetectServer), (QList<QVariantList>{{true, -1}}));
    QCOMPARE(calls(SimOp::ReadConnection), (QList<QVariantList>{{true, 1000}}));
    QCOMPARE(calls(SimOp::StartCurrentUsingItemDetectServer), (QList<QVariantList>{{true, 30000}}));
    QCOMPARE(read.size(), 1);
    QCOMPARE(backupType.size(), 0);
    QCOMPARE(icons.size(), 1);

    BackUpSettingsDlg *dialog = m_wiring->m_backUpSettingsDlg;
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), m_page);
    QVERIFY(dialog->isBackUpOn());
    QCOMPARE(dialog->currentBackUpType(), 1);
    QCOMPARE(dialog->backUpInfoList(), (QMap<int, int>{{4, 0}}));
    QCOMPARE(dialog->m_maxPortCount, 16);

    // A second read keeps the dialog and brings it up to date.
    QVERIFY(load(true, false, QStringLiteral("10 00")));
    QVERIFY(m_wiring->readConnection());
    QCOMPARE(m_wiring->m_backUpSettingsDlg.data(), dialog);
    QCOMPARE(dialog->currentBackUpType(), 0);
    QVERIFY(dialog->backUpInfoList().isEmpty());
}

void tst_ConnectionWiring::readFailures()
{
    QVERIFY(load(true, false, QStringLiteral("10 00")));
    const Wall before{{{7, row(0, 0, 3)}}, 0, {}, false, 1, 3, 128, 64};
    draw(*ConnectionDiagramScene::instance(), before);
    SimWall::instance().faults().failNext(SimOp::ReadConnection, SimFault::Timeout);
    m_wiring->on_btnConnectionRead_clicked();
    QVERIFY(statusShowed(QStringLiteral("Connection relationship read failed.")));
    QCOMPARE(maskTips(), QStringList{QStringLiteral("Connection relationship read failed.")});
    QCOMPARE(chainsOf(*ConnectionDiagramScene::instance()), chainsOf(before));
    QCOMPARE(calls(SimOp::StartCurrentUsingItemDetectServer), (QList<QVariantList>{{true, 30000}}));
    QVERIFY(!m_wiring->m_backUpSettingsDlg);

    // Dual-receiver cards whose monitor read finds none of them: no side could show the wiring.
    QVERIFY(load(true, true, QStringLiteral("10 00")));
    // The same text again shows as a change only once the bar was cleared.
    m_window->statusBar()->clearMessage();
    m_statusMessages.clear();
    SimWall::instance().faults().failNext(SimOp::ReadRCMonitorInfo, SimFault::Timeout);
    m_wiring->on_btnConnectionRead_clicked();
    QVERIFY(statusShowed(QStringLiteral("Connection relationship read failed.")));
    QVERIFY(!statusShowed(QStringLiteral("Connection relationship read successfully.")));
    QVERIFY(maskTips().contains(QStringLiteral("Connection relationship read failed.")));
    QCOMPARE(chainsOf(*ConnectionDiagramScene::instance()), chainsOf(before));
    QCOMPARE(calls(SimOp::StartCurrentUsingItemDetectServer), (QList<QVariantList>{{true, 30000}}));

    // Without a card in use there is nothing to read either.
    QVERIFY(loadWall({wall(true, false, QStringLiteral("10 00"))}, 0));
    QVERIFY(!m_wiring->readConnection());
    QCOMPARE(chainsOf(*ConnectionDiagramScene::instance()), chainsOf(before));
}

void tst_ConnectionWiring::sideSwitches()
{
    QVERIFY(load(false, false, QStringLiteral("58 00")));
    QVERIFY(m_wiring->readConnection());
    const auto enabled = [this] {
        QList<int> ids;
        for (QAbstractButton *button : m_ports->buttons()) {
            if (button->isEnabled())
                ids.append(m_ports->id(button));
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    QCOMPARE(enabled(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    m_wiring->on_radioButton_backupRecardConn_clicked(false);
    QCOMPARE(chainsOf(*ConnectionDiagramScene::instance()), chainsOfPorts({0, 1}));
    m_wiring->on_radioButton_backupRecardConn_clicked(true);
    QCOMPARE(chainsOf(*ConnectionDiagramScene::instance()), chainsOfPorts({2, 3}));
    QCOMPARE(enabled(), (QList<int>{2, 3, 4, 5, 6, 7}));

    m_wiring->on_radioButton_mainRecardConn_clicked(true);
    QCOMPARE(chainsOf(*ConnectionDiagramScene::instance()), chainsOfPorts({0, 1}));
    QCOMPARE(enabled(), (QList<int>{0, 1, 4, 5, 6, 7}));

    // Read again while the backup side is shown: the main side shows, every port can be chosen.
    m_wiring->on_radioButton_backupRecardConn_clicked(true);
    QCOMPARE(enabled(), (QList<int>{2, 3, 4, 5, 6, 7}));
    QVERIFY(m_wiring->readConnection());
    QCOMPARE(chainsOf(*ConnectionDiagramScene::instance()), chainsOfPorts({0, 1}));
    QCOMPARE(enabled(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

void tst_ConnectionWiring::switchTakesOverAnEditedSide()
{
    QVERIFY(load(false, false, QStringLiteral("58 00")));
    QVERIFY(m_wiring->readConnection());
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();

    // A chain drawn on the main side, without "Create", stays with the main side when it is left.
    scene->setOperatPortAndSubport(6);
    for (const QRectF &rect : row(0, 6 * 64, 2))
        scene->addItemConnection(addCabinet(*scene, rect));
    m_wiring->on_radioButton_backupRecardConn_clicked(true);
    QCOMPARE(chainsOfWiring(*m_wiring->m_mainConnection), chainsOfPorts({0, 1, 6}));
    QCOMPARE(chainsOf(*scene), chainsOfPorts({2, 3}));
    QVERIFY(!m_ports->button(6)->isEnabled());

    // A click on the side shown changes nothing, also after "Create" cleared the diagram.
    m_wiring->m_backupConnectionChanged = true;
    m_wiring->m_backupConnection = nullptr;
    draw(*scene, Wall{{{7, row(0, 7 * 64, 2)}}, 0, {}, false, 1, 2, 128, 64});
    m_wiring->on_radioButton_backupRecardConn_clicked(true);
    QCOMPARE(chainsOf(*scene), chainsOfPorts({7}));
    QCOMPARE(chainsOfWiring(*m_wiring->m_backupConnectionUpdate), chainsOfPorts({2, 3}));

    // Leaving it takes the drawing over as the backup side.
    m_wiring->on_radioButton_mainRecardConn_clicked(true);
    QVERIFY(!m_wiring->m_backupConnectionChanged);
    QCOMPARE(m_wiring->m_backupConnection, m_wiring->m_backupConnectionUpdate.get());
    QCOMPARE(chainsOfWiring(*m_wiring->m_backupConnection), chainsOfPorts({7}));
    QVERIFY(!m_ports->button(7)->isEnabled());
    QCOMPARE(chainsOf(*scene), chainsOfPorts({0, 1, 6}));
}

void tst_ConnectionWiring::sendSingle()
{
    QVERIFY(load(true, false, QStringLiteral("10 00")));
    QVERIFY(m_wiring->readConnection());
    const Wall edited{{{0, row(0, 0, 2)}, {2, row(0, 128, 2)}}, 0, {}, false, 3, 2, 128, 64};
    draw(*ConnectionDiagramScene::instance(), edited);
    QStringList names;
    connect(m_wiring, &ConnectionWiring::sig_applySendBackupType, this, [&] { names.append(QStringLiteral("backupType")); });
    connect(m_wiring, &ConnectionWiring::sig_mangerResetStart, this, [&] { names.append(QStringLiteral("resetStart")); });
    connect(m_wiring, &ConnectionWiring::sig_mangerResetDone, this, [&] { names.append(QStringLiteral("resetDone")); });
    VDLConnection *changed = nullptr;
    connect(m_wiring, &ConnectionWiring::sig_connectionChanged, this, [&](VDLConnection *c) {
        names.append(QStringLiteral("changed"));
        changed = c;
    });
    VDLConnection *rebuiltFor = nullptr;
    m_wiring->rebuildCalibration = [&](VDLConnection *c) {
        names.append(QStringLiteral("rebuild"));
        rebuiltFor = c;
        return true;
    };
    SimWall::instance().callLog().clear();
    m_wiring->on_btnConnectionSend_clicked();

    QCOMPARE(names, (QStringList{"backupType", "resetStart", "rebuild", "resetDone", "changed"}));
    QCOMPARE(changed, DAPI::GetConnection());
    QCOMPARE(rebuiltFor, DAPI::GetConnection());
    QCOMPARE(byteList(cardWiring(1).portList()), (QList<int>{0, 2}));
    QCOMPARE(cardWiring(1).portList().at(1).rect(), QRectF(0, 128, 256, 64));
    QCOMPARE(calls(SimOp::StopCurrentUsingItemDetectServer), (QList<QVariantList>{{true, -1}}));
    QCOMPARE(calls(SimOp::WriteConnection), (QList<QVariantList>{{2, true, 5000}}));
    QCOMPARE(calls(SimOp::StartCurrentUsingItemDetectServer), (QList<QVariantList>{{false, 30000}}));
    QVERIFY(statusShowed(QStringLiteral("Connection relationship send successfully.")));
    QCOMPARE(maskTips(), QStringList{QStringLiteral("Connection relationship send successfully.")});

    // A failed rebuild of the calibration data does not fail the send.
    names.clear();
    m_wiring->rebuildCalibration = [](VDLConnection *) { return false; };
    QVERIFY(m_wiring->sendSingleConnection(CardHandle::inUse()));
    QCOMPARE(names, (QStringList{"backupType", "resetStart", "changed"}));
}

void tst_ConnectionWiring::sendFailures()
{
    QVERIFY(load(true, false, QStringLiteral("10 00")));
    QVERIFY(m_wiring->readConnection());
    const VDLConnection before = cardWiring(1);
    QSignalSpy changed(m_wiring, &ConnectionWiring::sig_connectionChanged);

    SimWall::instance().faults().failNext(SimOp::WriteConnection, SimFault::Timeout);
    SimWall::instance().callLog().clear();
    m_wiring->on_btnConnectionSend_clicked();
    QVERIFY(statusShowed(QStringLiteral("Connection relationship send failed.")));
    QCOMPARE(maskTips(), QStringList{QStringLiteral("Connection relationship send failed.")});
    QCOMPARE(calls(SimOp::StartCurrentUsingItemDetectServer), (QList<QVariantList>{{true, 30000}}));
    QCOMPARE(changed.size(), 0);
    QVERIFY(cardWiring(1) == before);

    // Another diagram the card refuses: the library's wiring, which the calibration and gap pages
    // keep as the card's, stays as the card holds it.
    draw(*ConnectionDiagramScene::instance(), Wall{{{0, row(0, 0, 2)}, {2, row(0, 128, 2)}}, 0, {}, false, 3, 2, 128, 64});
    SimWall::instance().faults().failNext(SimOp::WriteConnection, SimFault::Timeout);
    QVERIFY(!m_wiring->sendSingleConnection(CardHandle::inUse()));
    QCOMPARE(byteList(DAPI::GetConnection()->portList()), byteList(before.portList()));
    QVERIFY(*DAPI::GetConnection() == before);

    // Declining an overloaded port writes nothing.
    draw(*ConnectionDiagramScene::instance(), Wall{{{0, {QRectF(0, 0, 4096, 4096)}}}, 0, {}, false, 1, 1, 4096, 4096});
    SimWall::instance().callLog().clear();
    MessageBoxAnswerer answerer(QMessageBox::No);
    m_wiring->on_btnConnectionSend_clicked();
    QCOMPARE(answerer.texts.size(), 1);
    QVERIFY(calls(SimOp::WriteConnection).isEmpty());
    QVERIFY(statusShowed(QStringLiteral("Connection relationship send failed.")));
    QVERIFY(cardWiring(1) == before);
}

void tst_ConnectionWiring::sendDouble()
{
    QVERIFY(load(false, false, QStringLiteral("58 00")));
    QVERIFY(m_wiring->readConnection());
    QVERIFY(m_wiring->m_widgets.mainSide->isChecked());
    QSignalSpy changed(m_wiring, &ConnectionWiring::sig_connectionChanged);
    QSignalSpy rebuilt(m_wiring, &ConnectionWiring::sig_mangerResetDone);
    QVERIFY(m_wiring->sendDoubleConnection(CardHandle::inUse()));
    // The calibration data manager took the merged wiring.
    QCOMPARE(rebuilt.size(), 1);

    // Both sides merged, with the port neither side holds, written and shown together.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().value<VDLConnection *>(), m_wiring->m_DoubleConnection.get());
    QCOMPARE(byteList(cardWiring(1).portList()), (QList<int>{0, 1, 2, 3, 5}));
    QCOMPARE(cardWiring(1).portList().at(3), chain(3, 192));
    QCOMPARE(chainsOf(*ConnectionDiagramScene::instance()), chainsOfPorts({0, 1, 2, 3, 5}));
    QCOMPARE(cardWiring(1).row(), 4);
    QCOMPARE(cardWiring(1).col(), 2);
    QCOMPARE(m_wiring->m_mainConnection, m_wiring->m_mainConnectionUpdate.get());
    QCOMPARE(m_wiring->m_backupConnection, m_wiring->m_backupConnectionUpdate.get());
    QCOMPARE(m_wiring->m_DoubleConnection->moduleWidth(), qint16(128));

    // The pages keep the wiring they were given as the card's: a send of another diagram that the
    // card refuses leaves it holding what the card took, and announces nothing.
    const VDLConnection given = *m_wiring->m_DoubleConnection;
    draw(*ConnectionDiagramScene::instance(), Wall{{{6, row(0, 6 * 64, 2)}}, 0, {}, false, 1, 2, 128, 64});
    SimWall::instance().faults().failNext(SimOp::WriteConnection, SimFault::Timeout);
    QVERIFY(!m_wiring->sendDoubleConnection(CardHandle::inUse()));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(byteList(m_wiring->m_DoubleConnection->portList()), byteList(given.portList()));
    QVERIFY(*m_wiring->m_DoubleConnection == given);

    // A wiring read whole shows no side: a dual send takes it as the diagram shows it, without the
    // sides of the read before.
    QVERIFY(load(true, false, QStringLiteral("10 00")));
    QVERIFY(m_wiring->readConnection());
    draw(*ConnectionDiagramScene::instance(), Wall{{{6, row(0, 6 * 64, 2)}}, 0, {}, false, 1, 2, 128, 64});
    QVERIFY(m_wiring->sendDoubleConnection(CardHandle::inUse()));
    QCOMPARE(byteList(cardWiring(1).portList()), QList<int>{6});

    // A cabinet whose side the wiring's 16-bit cabinet size cannot hold (one drawn 40000 wide in
    // the diagram) is not sent: a read of it would be refused. The card keeps its wiring.
    const QList<QRectF> wide{QRectF(0, 6 * 64, 128, 64), QRectF(128, 6 * 64, 40000, 16)};
    draw(*ConnectionDiagramScene::instance(), Wall{{{6, wide}}, 0, {}, false, 1, 2, 128, 64});
    // Its port's load is beyond the port's: accepted.
    MessageBoxAnswerer answerer(QMessageBox::Yes);
    QVERIFY(!m_wiring->sendDoubleConnection(CardHandle::inUse()));
    QCOMPARE(chainsOfWiring(cardWiring(1)).value(6), row(0, 6 * 64, 2));
}

// Card 1, a dual-receiver wall, is read and shown; card 2 comes into use before the page hears of
// it. "Send" is for card 1: its own receiving cards decide how it is sent, and the pages that take
// an announced wiring as the card in use's are not handed card 1's as card 2's.
void tst_ConnectionWiring::sendForTheCardShownWhileAnotherIsInUse()
{
    QVERIFY(loadWall({wall(false, false, QStringLiteral("58 00")), senderCard(2, twoChains())}, 2));
    QVERIFY(connectCard(cardUuid(1)));
    ProjectClient::instance()->eventDriver()->setPCBCategory(QString());
    QVERIFY(m_wiring->readConnection());
    QVERIFY(m_wiring->m_widgets.mainSide->isChecked());
    const VDLConnection beside = cardWiring(2);
    QCOMPARE(DAPI::SetUsingItemByInternalUuid(cardUuid(2)), DAPI::ER_Success);
    QSignalSpy changed(m_wiring, &ConnectionWiring::sig_connectionChanged);
    QSignalSpy resetStart(m_wiring, &ConnectionWiring::sig_mangerResetStart);

    m_wiring->on_btnConnectionSend_clicked();

    QVERIFY(statusShowed(QStringLiteral("Connection relationship send successfully.")));
    QCOMPARE(byteList(cardWiring(1).portList()), (QList<int>{0, 1, 2, 3, 5}));
    QCOMPARE(cardWiring(2).toJson(), beside.toJson());
    QCOMPARE(ShownCard::cardInUse(), cardUuid(2));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(resetStart.size(), 0);
    QCOMPARE(ReCardFeatureList::instance()->card().id(), cardUuid(1));
}

QTEST_MAIN(tst_ConnectionWiring)
#include "tst_connectionwiring.moc"
