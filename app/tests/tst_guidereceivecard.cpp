// The setup guide's receiving-card page on the simulated wall: its form, the table of classic and
// bus cards with the version forms the cards report, refresh with its pauses and failures, the
// upgrades started from the combo box, and the buttons whose requests the guide frame passes on.
#include "GuideTestKit.h"
#include "MessageBoxAnswerer.h"
#include "LegibilityKit.h"
#include "MonitorTestKit.h"
#include "PlacementKit.h"

#include "cards/MCReceiveCard.h"
#include "guide/GuideReceiveCard.h"
#include "monitor/monitoring/MCMonitor.h"
#include "shell/ICore.h"
#include "shell/MainWindow.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ShownCard.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/ProjectClient.h"

#include "VDLFileTransferChecker.h"
#include "cuswidget/HasErrorProgressBar.h"
#include "cuswidget/MCCusFileUpgradeWidget.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using GuideKit::detectionPauseDepth;
using MonitorKit::changeAllCards;
using MonitorKit::rowTexts;

namespace {

// Sender cards: 1 classic (class 2), 2 bus (class 16), 3 with sub-ports (class 7).
QJsonObject guideWall()
{
    QJsonObject bus = TestWall::senderCard(2, 16);
    // Two ports of 3 and 1 entries; the first entry of the first port a network interface.
    QJsonArray ports;
    for (const int entries : {3, 1}) {
        QJsonArray cards;
        for (int i = 0; i < entries; ++i)
            cards.append(QJsonObject{{"endPointType", ports.isEmpty() && i == 0 ? 1 : 0},
                                     {"fpgaVersion", i == 1 ? "F-G1" : "F1"}});
        ports.append(QJsonObject{{"portByte", ports.size()}, {"cards", cards}});
    }
    bus.insert("ports", ports);
    return TestWall::wall({TestWall::senderCard(1, 2), bus, TestWall::senderCard(3, 7)});
}

} // namespace

class tst_GuideReceiveCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void construction();
    void classicRows_data();
    void classicRows();
    void refresh();
    void refreshWithoutAnswer();
    void busCard();
    void itemManagerLinks();
    void fileDialog();
    void chooserLayout_data();
    void chooserLayout();
    void upgrade();
    void failedAndCancelledUpgrade();
    void refusedStart();
    void lightBoardImportRefusedOverTheGuide();
    void buttonsForTheFrame();

private:
    template <typename T>
    T *child(const char *name) const
    {
        return m_page->findChild<T *>(QLatin1String(name));
    }
    QTableWidget *table() const { return child<QTableWidget>("tableWidgetSRCInfo"); }
    QComboBox *types() const { return child<QComboBox>("comboBox_RCupgradetype"); }
    void use(int index);
    void choose(const QString &typeText) { types()->setCurrentIndex(types()->findText(typeText)); }
    QString statusMessage() const { return m_window->statusBar()->currentMessage(); }

    QTemporaryDir m_dir;
    std::unique_ptr<Core::Internal::MainWindow> m_window;
    std::unique_ptr<GuideKit::GuideBodyStandIn> m_body;
    std::unique_ptr<GuideReceiveCard> m_page;
    std::unique_ptr<GuideKit::ModalAnswerer> m_modals;
};

void tst_GuideReceiveCard::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(m_dir.isValid());
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    QVERIFY(TestWall::load(guideWall()));
    // A window without pages, for its status bar and the shell's core.
    Core::Internal::MainWindow::Parts parts = Core::Internal::MainWindow::Parts::program();
    parts.createPage = [](const QByteArray &, QWidget *) -> AbstractWidget * { return nullptr; };
    m_window = std::make_unique<Core::Internal::MainWindow>(parts);
    m_body = std::make_unique<GuideKit::GuideBodyStandIn>();
    Core::ICore::setGuideBody(m_body.get());
}

void tst_GuideReceiveCard::cleanupTestCase()
{
    m_window.reset();
}

void tst_GuideReceiveCard::init()
{
    QVERIFY(TestWall::load(guideWall()));
    for (VDL::SCItem::VDLAbstractSCItem *item : DAPI::GetUsingItemList())
        DAPI::DisconnectItemByInternalUuid(item->internalUuid());
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    appSettings().lastOpenPath = m_dir.path();
    m_page = std::make_unique<GuideReceiveCard>();
    m_modals = std::make_unique<GuideKit::ModalAnswerer>();
    // The queued link of construction delivers the connect above.
    QCoreApplication::processEvents();
    m_body->clear();
    m_window->statusBar()->clearMessage();
    SimWall::instance().callLog().clear();
}

void tst_GuideReceiveCard::cleanup()
{
    SimWall::instance().holdUpgrades(false);
    if (DAPI::IsUpgrading()) {
        QFutureWatcher<quint16> watcher;
        QSignalSpy finished(&watcher, &QFutureWatcher<quint16>::finished);
        watcher.setFuture(DAPI::UpgradeFuture());
        QVERIFY(watcher.isFinished() || finished.wait(10000));
    }
    m_page.reset();
    m_modals.reset();
    // The result tips of the overlay, not its busy window.
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    QList<ProgressMessageWnd *> tips = mask->findChildren<ProgressMessageWnd *>();
    tips.removeOne(mask->busyWindow());
    qDeleteAll(tips);
}

void tst_GuideReceiveCard::use(int index)
{
    const QUuid uuid = TestWall::uuidOf(index);
    QVERIFY(TestWall::use(uuid));
    QCoreApplication::processEvents();
    m_page->slot_ConnectItem();
    SimWall::instance().callLog().clear();
}

void tst_GuideReceiveCard::construction()
{
    QCOMPARE(m_page->objectName(), QStringLiteral("PageGuideReceiveCard"));
    QCOMPARE(m_page->windowTitle(), QStringLiteral("Form"));
    QCOMPARE(m_page->size(), QSize(739, 331));
    QCOMPARE(m_page->minimumSize(), QSize(739, 331));
    QCOMPARE(child<QGroupBox>("groupBox_2")->title(), QStringLiteral("ReceiveCard Info"));
    QCOMPARE(child<QGroupBox>("groupBox_3")->title(), QStringLiteral("Other Setting"));
    QCOMPARE(child<QPushButton>("btnModuleParamImport")->text(), QStringLiteral("Light-board Param Import"));

    QTableWidget *info = table();
    QStringList headers;
    for (int column = 0; column < info->columnCount(); ++column)
        headers << info->horizontalHeaderItem(column)->text();
    QCOMPARE(headers, (QStringList{"PortIndex", "ModuleIndex", "HardWareVer", "SoftwareVer", "MCUVer", "ProtocolVer",
                                   "PackageLoseRate", "BitErrorRate", "Upgrade"}));
    QVERIFY(info->isColumnHidden(8));
    QVERIFY(info->verticalHeader()->isHidden());
    QCOMPARE(info->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(info->horizontalHeader()->defaultSectionSize(), 150);
    QVERIFY(info->horizontalHeader()->stretchLastSection());
    QCOMPARE(info->editTriggers(), QAbstractItemView::NoEditTriggers);

    QStringList entries;
    for (int i = 0; i < types()->count(); ++i)
        entries << QStringLiteral("%1=%2").arg(types()->itemText(i)).arg(types()->itemData(i).toInt(), 0, 16);
    QCOMPARE(entries, (QStringList{"Upgrade=0", "ReceiveCard-MCU=f021", "ReceiveCard-FPGA=f022"}));
    QVERIFY(child<QWidget>("upgradeFrame")->isHidden());
    QVERIFY(child<QPushButton>("btnRCMonitor")->isHidden());
    QCOMPARE(m_page->monitor()->parent(), m_page.get());
    QVERIFY(!m_page->monitor()->isVisible());
    m_page->on_btnRCMonitor_clicked();
    QVERIFY(m_page->monitor()->isVisible());
    m_page->monitor()->hide();

    // Wider than 1350 the sections stretch, narrower they are fixed again.
    m_page->show();
    m_page->resize(1500, 400);
    QTRY_COMPARE(info->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    m_page->resize(739, 331);
    QTRY_COMPARE(info->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

void tst_GuideReceiveCard::classicRows_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("software");   // text, or the nine bytes in hex for the date-coded form
    QTest::addColumn<QString>("mcu");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("correct");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QStringList>("texts");  // columns 3 to 7
    QTest::addColumn<bool>("highlighted");
    QTest::newRow("date-coded, G build") << 1 << "17 05 11 42 01 03 00 00 00" << "17 05 11 a2 01 03 00 00 00" << 0LL
                                         << 0LL << 0LL << 0
                                         << QStringList{"2023-5-17 2.1.3P(G)", "2023-5-17 2.1.3D(T)", "V2.0", "0.00PPM", "0.00PPM"}
                                         << true;
    QTest::newRow("characters, lower-case g") << 0 << "230517g12" << "230517A12" << 10000000LL << 9999990LL << 9990000LL << 2
                                              << QStringList{"2023-05-17 g 1.2", "2023-05-17 A 1.2", "V3.3", "10.00PPM",
                                                             "10000.00PPM"}
                                              << false;
    QTest::newRow("unknown protocol") << 0 << "230517G12" << "230517A12" << 10000000LL << 9999990LL << 10000000LL << 3
                                      << QStringList{"2023-05-17 G 1.2", "2023-05-17 A 1.2", "-", "10.00PPM", "0.00PPM"}
                                      << true;
}

void tst_GuideReceiveCard::classicRows()
{
    QFETCH(int, form);
    QFETCH(QString, software);
    QFETCH(QString, mcu);
    QFETCH(qint64, total);
    QFETCH(qint64, received);
    QFETCH(qint64, correct);
    QFETCH(int, protocol);
    QFETCH(QStringList, texts);
    QFETCH(bool, highlighted);
    changeAllCards(1, [&](SimReceivingCard &card) {
        card.versionForm = quint8(form);
        if (form) {
            card.fpgaVersionBytes = QByteArray::fromHex(software.toLatin1());
            card.mcuVersionBytes = QByteArray::fromHex(mcu.toLatin1());
        } else {
            card.fpgaVersion = software;
            card.mcuVersion = mcu;
        }
        card.packetsTotal = quint32(total);
        card.packetsReceived = quint32(received);
        card.packetsCorrect = quint32(correct);
        card.protocolCode = quint8(protocol);
    });
    m_page->on_btnRCInfoRefresh_clicked();

    QTableWidget *info = table();
    QCOMPARE(info->rowCount(), 4);
    const QStringList row = rowTexts(info, 3);
    QCOMPARE(row.mid(0, 2), (QStringList{"2", "2"}));
    QCOMPARE(row.at(2), VDLFileTransferChecker::pcbCategory(QByteArray::fromHex("5800010002000300")));
    QCOMPARE(info->item(3, 2)->toolTip(), QStringLiteral("0058-0001-0002-0003"));
    QCOMPARE(row.mid(3, 5), texts);
    QCOMPARE(info->item(3, 6)->toolTip(), QStringLiteral("Receive Packages:%1\nTotal Packages:%2").arg(received).arg(total));
    QCOMPARE(info->item(3, 7)->toolTip(), QStringLiteral("Correct Packages:%1\nTotal Packages:%2").arg(correct).arg(total));
    QCOMPARE(info->item(3, 3)->background().color() == QColor("#3D242F"), highlighted);
    QCOMPARE(info->item(3, 3)->foreground().color() == QColor("#F44A4A"), highlighted);
    QCOMPARE(info->item(3, 0)->textAlignment(), int(Qt::AlignCenter));
    QCOMPARE(info->rowHeight(3), 40);
}

void tst_GuideReceiveCard::refresh()
{
    m_page->on_btnRCInfoRefresh_clicked();
    QCOMPARE(GuideKit::calls(), (QStringList{"StopCurrentUsingItemDetectServer(true,-1)", "ReadRCStatusInfo(true,2000)",
                                             "StartCurrentUsingItemDetectServer(true,30000)"}));
    QCOMPARE(statusMessage(), QStringLiteral("Receive card info refresh completion."));
    QCOMPARE(detectionPauseDepth(), 0);

    // The upgrade cells come with their column, addressing the card of their row.
    QTableWidget *info = table();
    QVERIFY(!info->cellWidget(1, 8));
    info->showColumn(8);
    auto *cell = qobject_cast<MCCusFileUpgradeWidget *>(info->cellWidget(1, 8));
    QVERIFY(cell && cell->upgradeManager);
    QCOMPARE(int(cell->portIndex()), 0);
    QCOMPARE(int(cell->moduleIndex()), 1);
    QVERIFY(!(info->item(1, 8)->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEditable)));

    // Connecting a card empties the table and reads the wiring, nothing else.
    SimWall::instance().callLog().clear();
    m_page->slot_ConnectItem();
    QCOMPARE(info->rowCount(), 0);
    QCOMPARE(GuideKit::calls(), (QStringList{"StopCurrentUsingItemDetectServer(false,30000)", "ReadConnection(true,1000)",
                                             "StartCurrentUsingItemDetectServer(false,30000)"}));

    // A refresh while an upgrade holds its pause leaves that pause alone.
    DAPI::StopCurrentUsingItemDetectServer(false, 30000);
    m_page->on_btnRCInfoRefresh_clicked();
    QCOMPARE(detectionPauseDepth(), 1);
    DAPI::StartCurrentUsingItemDetectServer(false, 30000);
}

void tst_GuideReceiveCard::refreshWithoutAnswer()
{
    m_page->on_btnRCInfoRefresh_clicked();
    QCOMPARE(table()->rowCount(), 4);
    // Another sender card whose receiving cards do not answer: nothing of the first card's list
    // shows under it, and the overlay and the status bar say that the read failed.
    use(3);
    changeAllCards(3, [](SimReceivingCard &card) { card.answers = false; });
    m_window->statusBar()->clearMessage();
    m_page->on_btnRCInfoRefresh_clicked();
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(statusMessage(), QStringLiteral("operation failed."));
    QStringList tips;
    for (const ProgressMessageWnd *tip : PageNavigator::instance()->maskWidget()->findChildren<ProgressMessageWnd *>())
        tips << tip->text();
    QVERIFY2(tips.contains(QStringLiteral("operation failed.")), qPrintable(tips.join('|')));
    QCOMPARE(detectionPauseDepth(), 0);
}

void tst_GuideReceiveCard::busCard()
{
    use(2);
    QStringList entries;
    for (int i = 0; i < types()->count(); ++i)
        entries << types()->itemText(i);
    QCOMPARE(entries.last(), QStringLiteral("DistributeCard"));
    QCOMPARE(types()->itemData(3).toInt(), 0xF030);
    m_page->slot_ConnectItem();
    QCOMPARE(types()->count(), 4);
    for (int column = 0; column < 9; ++column)
        QCOMPARE(table()->isColumnHidden(column), column >= 4);

    // Ports of 3 and 1 entries: 6 rows built, the 2 empty ones of the short port removed.
    SimWall::instance().callLog().clear();
    m_page->on_btnRCInfoRefresh_clicked();
    QCOMPARE(GuideKit::calls({SimOp::StopCurrentUsingItemDetectServer, SimOp::ReadRCMonitorInfo3rd,
                              SimOp::StartCurrentUsingItemDetectServer}),
             (QStringList{"StopCurrentUsingItemDetectServer(true,-1)", "ReadRCMonitorInfo3rd(true,2000)",
                          "StartCurrentUsingItemDetectServer(true,30000)"}));
    QTableWidget *info = table();
    QCOMPARE(info->rowCount(), 4);
    QCOMPARE(rowTexts(info, 0).mid(0, 2), (QStringList{"1", "NIC"}));
    QCOMPARE(rowTexts(info, 1).mid(0, 2), (QStringList{"1", "2"}));
    QCOMPARE(rowTexts(info, 3).mid(0, 2), (QStringList{"2", "1"}));
    QCOMPARE(rowTexts(info, 1).mid(5, 3), (QStringList{"0", "0.00PPM", "0.00PPM"}));
    QCOMPARE(info->item(1, 3)->foreground().color(), QColor("#F44A4A"));
    QCOMPARE(statusMessage(), QStringLiteral("Receive card info refresh completion."));
    info->showColumn(8);
    auto *cell = qobject_cast<MCCusFileUpgradeWidget *>(info->cellWidget(3, 8));
    QVERIFY(cell);
    QCOMPARE(int(cell->portIndex()), 0xFF);
    QCOMPARE(int(cell->moduleIndex()), 0xFFFF);

    // A classic card takes the distribute card away again and shows the columns.
    use(1);
    QCOMPARE(types()->count(), 3);
    QCOMPARE(types()->findData(0xF030), -1);
    for (int column = 0; column < 8; ++column)
        QVERIFY(!table()->isColumnHidden(column));
}

void tst_GuideReceiveCard::itemManagerLinks()
{
    // Queued at construction; once each, directly, after the guide frame's disconnect and connect.
    m_page->on_btnRCInfoRefresh_clicked();
    QVERIFY(table()->rowCount() > 0);
    m_page->disconnectItemManagerSignals();
    m_page->connectItemManagerSignals();
    SimWall::instance().callLog().clear();
    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    QCoreApplication::processEvents();
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadConnection), 1);

    // Disconnected: connecting a card no longer reaches the page.
    m_page->disconnectItemManagerSignals();
    m_page->on_btnRCInfoRefresh_clicked();
    SimWall::instance().callLog().clear();
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QCoreApplication::processEvents();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadConnection), 0);
    QVERIFY(table()->rowCount() > 0);
}

void tst_GuideReceiveCard::fileDialog()
{
    // Cancelled: the combo goes back to "Upgrade", the last path stays, nothing is started.
    choose(QStringLiteral("ReceiveCard-FPGA"));
    QCOMPARE(m_modals->seen, QStringList{"file|Select File|Upgrade File(*.vkt *.bin)|" + m_dir.path()});
    QCOMPARE(types()->currentIndex(), 0);
    QVERIFY(child<QWidget>("upgradeFrame")->isHidden());
    QCOMPARE(appSettings().lastOpenPath, m_dir.path());
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 0);

    // Chosen: the path is kept for the next dialog.
    const QString path = GuideKit::writeFile(m_dir, QStringLiteral("rc.bin"), "VER:R2.0\nfirmware");
    m_modals->fileToChoose = path;
    choose(QStringLiteral("ReceiveCard-MCU"));
    QTRY_VERIFY(!DAPI::IsUpgrading());
    QCOMPARE(appSettings().lastOpenPath, path);
}

void tst_GuideReceiveCard::chooserLayout_data()
{
    QTest::addColumn<QList<int>>("cards");
    QTest::addColumn<QString>("chooser");
    QTest::newRow("one classic card: all rows") << QList<int>{1} << "chooser|1|1";
    QTest::newRow("one bus card: the port row") << QList<int>{2} << "chooser|0|0";
    QTest::newRow("one card with sub-ports") << QList<int>{3} << "chooser|1|1";
    QTest::newRow("two cards: all rows") << QList<int>{1, 3} << "chooser|1|1";
    QTest::newRow("two cards, the bus card in use: the port row") << QList<int>{1, 2} << "chooser|0|0";
}

void tst_GuideReceiveCard::chooserLayout()
{
    QFETCH(QList<int>, cards);
    QFETCH(QString, chooser);
    DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1));
    for (int index : cards)
        use(index);
    m_modals->fileToChoose = GuideKit::writeFile(m_dir, QStringLiteral("rc.bin"), "VER:R2.0\nfirmware");
    m_modals->chooserAccepts = false;
    choose(QStringLiteral("ReceiveCard-FPGA"));
    QCOMPARE(m_modals->seen.value(1), chooser);
    // Cancelled: back to "Upgrade", nothing paused or sent.
    QCOMPARE(types()->currentIndex(), 0);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::StopCurrentUsingItemDetectServer), 0);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 0);
}

void tst_GuideReceiveCard::upgrade()
{
    m_modals->fileToChoose = GuideKit::writeFile(m_dir, QStringLiteral("rc.bin"), "VER:R3.1\nfirmware");
    SimWall::instance().holdUpgrades(true);
    choose(QStringLiteral("ReceiveCard-FPGA"));
    QCOMPARE(GuideKit::calls({SimOp::StopCurrentUsingItemDetectServer, SimOp::UpgradeFile}),
             (QStringList{"StopCurrentUsingItemDetectServer(false,30000)",
                          "UpgradeFile(61474," + m_modals->fileToChoose + ",255,65535,false,2000)"}));
    // Running: the bar and the cancel button show, and the actions stay usable but the type box,
    // whose next choice would hide the running upgrade's bar and its Cancel.
    QVERIFY(!child<QWidget>("upgradeFrame")->isHidden());
    QVERIFY(!child<QWidget>("btnCancelUpgrade_guide")->isHidden());
    // Cancel says what it does and shows a picture, though it has no room for a text.
    auto *cancel = child<QToolButton>("btnCancelUpgrade_guide");
    QCOMPARE(cancel->toolTip(), QStringLiteral("Cancel"));
    QVERIFY(Legibility::showsPicture(cancel));
    QVERIFY(child<QWidget>("btnRCInfoRefresh")->isEnabled());
    QVERIFY(!types()->isEnabled());
    QCOMPARE(detectionPauseDepth(), 1);

    auto *bar = child<HasErrorProgressBar>("progressBarRCUpgrade");
    SimWall::instance().setUpgradeStepDelay(10);
    SimWall::instance().holdUpgrades(false);
    const QRegularExpression running(QStringLiteral("^Sending ,Progress：(\\d+)%$"));
    QTRY_VERIFY2(running.match(bar->format()).hasMatch(), qPrintable(bar->format()));
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>("btnCancelUpgrade_guide")->isHidden(), 10000);
    // Ended: the bar keeps the result, the box offers every upgrade again, the pause is over.
    QCOMPARE(bar->format(), QStringLiteral("Upgrade succeeded"));
    QVERIFY(!bar->hasError());
    QVERIFY(!child<QWidget>("upgradeFrame")->isHidden());
    QCOMPARE(types()->currentIndex(), 0);
    QCOMPARE(detectionPauseDepth(), 0);
    QVERIFY(child<QWidget>("btnRCInfoRefresh")->isEnabled());
    QVERIFY(types()->isEnabled());
    // Every receiving card took the file's version.
    m_page->on_btnRCInfoRefresh_clicked();
    QVERIFY2(rowTexts(table(), 2).at(3).startsWith(QStringLiteral("20R3-.1-")), qPrintable(rowTexts(table(), 2).at(3)));
    QCOMPARE(bar->format(), QStringLiteral("Upgrade succeeded"));

    // One choice of the same entry runs the same upgrade again.
    m_modals->fileToChoose = GuideKit::writeFile(m_dir, QStringLiteral("rc2.bin"), "VER:R3.2\nfirmware");
    SimWall::instance().callLog().clear();
    choose(QStringLiteral("ReceiveCard-FPGA"));
    QCOMPARE(GuideKit::calls({SimOp::UpgradeFile}),
             QStringList{"UpgradeFile(61474," + m_modals->fileToChoose + ",255,65535,false,2000)"});
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>("btnCancelUpgrade_guide")->isHidden(), 10000);

    // Card 3 comes into use while the file dialog is up, and the page turns to it: the upgrade
    // started on card 1 goes to neither card, and the guide's bar says why.
    const QString notSent =
        QStringLiteral("Another card came into use while the upgrade was being prepared: nothing was sent to Card1.");
    m_modals->meanwhile = [] { QVERIFY(TestWall::connect(TestWall::uuidOf(3))); };
    SimWall::instance().callLog().clear();
    choose(QStringLiteral("ReceiveCard-FPGA"));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 0);
    QCOMPARE(types()->currentIndex(), 0);
    QVERIFY(child<QWidget>("upgradeFrame")->isHidden());
    QCOMPARE(m_body->message(), notSent);
    QCOMPARE(detectionPauseDepth(), 0);
    QTRY_COMPARE(table()->rowCount(), 0);

    // The same with card 2 connected while the port chooser is up.
    use(1);
    m_modals->meanwhile = [] { QVERIFY(TestWall::connect(TestWall::uuidOf(2))); };
    m_modals->meanwhileIn = GuideKit::ModalAnswerer::Window::Chooser;
    m_body->clear();
    choose(QStringLiteral("ReceiveCard-MCU"));
    QVERIFY(m_modals->seen.last().startsWith(QStringLiteral("chooser|")));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 0);
    QCOMPARE(types()->currentIndex(), 0);
    QCOMPARE(m_body->message(), notSent);
    QCOMPARE(detectionPauseDepth(), 0);

    // The page's card 2 goes and card 1 stays in use: after a Refresh, which shows card 1's
    // receiving cards, an upgrade goes to card 1.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(2)), DAPI::ER_Success);
    QCoreApplication::processEvents();
    QCOMPARE(ShownCard::cardInUse(), TestWall::uuidOf(1));
    m_page->on_btnRCInfoRefresh_clicked();
    QVERIFY(table()->rowCount() > 0);
    m_modals->fileToChoose = GuideKit::writeFile(m_dir, QStringLiteral("rc3.bin"), "VER:R3.3\nfirmware");
    SimWall::instance().callLog().clear();
    m_body->clear();
    choose(QStringLiteral("ReceiveCard-FPGA"));
    QCOMPARE(m_body->message(), QString());
    QCOMPARE(GuideKit::calls({SimOp::UpgradeFile}),
             QStringList{"UpgradeFile(61474," + m_modals->fileToChoose + ",255,65535,false,2000)"});
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>("btnCancelUpgrade_guide")->isHidden(), 10000);
}

void tst_GuideReceiveCard::failedAndCancelledUpgrade()
{
    m_modals->fileToChoose = GuideKit::writeFile(m_dir, QStringLiteral("rc.bin"), "VER:R3.1\nfirmware");
    SimWall::instance().faults().failNext(SimOp::UpgradeTransfer);
    choose(QStringLiteral("ReceiveCard-MCU"));
    auto *bar = child<HasErrorProgressBar>("progressBarRCUpgrade");
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>("btnCancelUpgrade_guide")->isHidden(), 10000);
    QVERIFY(bar->hasError());
    QCOMPARE(bar->format(), QStringLiteral("Upgrade failed"));
    QCOMPARE(detectionPauseDepth(), 0);

    // Cancel asks the library only; the end comes as for any upgrade.
    types()->setCurrentIndex(0);
    SimWall::instance().holdUpgrades(true);
    choose(QStringLiteral("ReceiveCard-FPGA"));
    SimWall::instance().callLog().clear();
    child<QToolButton>("btnCancelUpgrade_guide")->click();
    QCOMPARE(GuideKit::calls({SimOp::CancelUpgrade}), QStringList{"CancelUpgrade()"});
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>("btnCancelUpgrade_guide")->isHidden(), 10000);
    QVERIFY(bar->hasError());
    QCOMPARE(detectionPauseDepth(), 0);

    // A distribute-card upgrade of the bus card runs when a classic card is taken into use: its
    // bar and Cancel stay, and Cancel still ends it.
    types()->setCurrentIndex(0);
    use(2);
    choose(QStringLiteral("DistributeCard"));
    QVERIFY(!child<QWidget>("btnCancelUpgrade_guide")->isHidden());
    use(1);
    QVERIFY(!child<QWidget>("upgradeFrame")->isHidden());
    QVERIFY(!child<QWidget>("btnCancelUpgrade_guide")->isHidden());
    child<QToolButton>("btnCancelUpgrade_guide")->click();
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>("btnCancelUpgrade_guide")->isHidden(), 10000);
    QVERIFY(!DAPI::IsUpgrading());
    QCOMPARE(detectionPauseDepth(), 0);
}

void tst_GuideReceiveCard::refusedStart()
{
    m_modals->fileToChoose = GuideKit::writeFile(m_dir, QStringLiteral("rc.bin"), "VER:R3.1\nfirmware");
    SimWall::instance().faults().failNext(SimOp::UpgradeFile);
    choose(QStringLiteral("ReceiveCard-MCU"));
    // Nothing runs: back to "Upgrade", detection resumed, the failure on the guide's bar.
    QCOMPARE(types()->currentIndex(), 0);
    QVERIFY(child<QWidget>("upgradeFrame")->isHidden());
    QCOMPARE(detectionPauseDepth(), 0);
    QCOMPARE(m_body->message(), QStringLiteral("operation failed."));
    QVERIFY(types()->isEnabled());
    QVERIFY(child<QWidget>("btnGamma")->isEnabled());

    // A package without a version line goes out only on the user's word, asked once the receiving
    // cards are chosen; without that word nothing is sent.
    QByteArray unmarked(3000, '\0');
    for (int i = 0; i < unmarked.size(); ++i)
        unmarked[i] = char(i * 37 + 11);
    const QString unchecked = QStringLiteral(" carries no version line: that it is a ReceiveCard-FPGA package, its "
                                             "version and that it arrived whole cannot be checked before it is sent.");
    m_modals->fileToChoose = GuideKit::writeFile(m_dir, QStringLiteral("unmarked.bin"), unmarked);
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        const bool confirmed = answer == QMessageBox::Yes;
        MessageBoxAnswerer boxes({answer});
        m_modals->seen.clear();
        m_body->clear();
        const int sent = SimWall::instance().callLog().count(SimOp::UpgradeFile);
        choose(QStringLiteral("ReceiveCard-FPGA"));
        QCOMPARE(boxes.seen, QStringList{"Upgrade|unmarked.bin" + unchecked + "\nSend it all the same?"});
        QCOMPARE(m_modals->seen.size(), 2);  // the file, the receiving cards
        QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), sent + (confirmed ? 1 : 0));
        if (!confirmed)
            QCOMPARE(m_body->message(), "unmarked.bin" + unchecked + " Nothing was sent.");
        QTRY_VERIFY_WITH_TIMEOUT(types()->isEnabled(), 10000);
        QCOMPARE(types()->currentIndex(), 0);
        QTRY_COMPARE(detectionPauseDepth(), 0);
    }

    // A sound package that turns into one without a version line while the receiving cards are
    // chosen is asked for too.
    const int sent = SimWall::instance().callLog().count(SimOp::UpgradeFile);
    const QString turned = GuideKit::writeFile(m_dir, QStringLiteral("turned.bin"), "VER:R3.2\nfirmware");
    m_modals->fileToChoose = turned;
    m_modals->meanwhileIn = GuideKit::ModalAnswerer::Window::Chooser;
    m_modals->meanwhile = [&] { QVERIFY(GuideKit::writeFile(m_dir, QStringLiteral("turned.bin"), unmarked) == turned); };
    MessageBoxAnswerer no({QMessageBox::No});
    choose(QStringLiteral("ReceiveCard-FPGA"));
    QCOMPARE(m_body->message(), "turned.bin" + unchecked + " Nothing was sent.");
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), sent);
    QCOMPARE(types()->currentIndex(), 0);
    QCOMPARE(detectionPauseDepth(), 0);
}

// The main window's receiving-card page imports the light-board parameters the guide asks for: a
// file refused is said over the guide, until the user closes the message.
void tst_GuideReceiveCard::lightBoardImportRefusedOverTheGuide()
{
    m_body->resize(739, 396);
    m_body->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_body.get()));
    QApplication::setActiveWindow(m_body.get());
    QTRY_COMPARE(QApplication::activeWindow(), m_body.get());
    const auto hideBody = qScopeGuard([this] { m_body->hide(); });
    QByteArray random(9216, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 131 + 7) % 251);
    m_modals->fileToChoose = GuideKit::writeFile(m_dir, QStringLiteral("board.bin"), random);
    MCReceiveCard page;
    page.ImportonModuleParam();
    QCOMPARE(m_modals->seen.size(), 1);
    ProgressMessageWnd *refusal = nullptr;
    for (ProgressMessageWnd *shown : m_body->findChildren<ProgressMessageWnd *>()) {
        if (shown->isVisible() && shown->text().startsWith(QStringLiteral("Operation failed.")))
            refusal = shown;
    }
    QVERIFY(refusal);
    QCOMPARE(placementProblem(refusal, m_body.get()), QString());
    QVERIFY(!refusal->closesByItself());
    QVERIFY(!SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister));
    delete refusal;
}

void tst_GuideReceiveCard::buttonsForTheFrame()
{
    QSignalSpy imports(m_page.get(), &GuideReceiveCard::sig_ImportFile);
    QSignalSpy hdmi(m_page.get(), &GuideReceiveCard::sig_questHDMISetting);
    child<QPushButton>("btnModuleParamImport")->click();
    QCOMPARE(m_body->message(), QStringLiteral("Opening file path..."));
    child<QPushButton>("btnGamma")->click();
    child<QPushButton>("btnHDMI")->click();
    QCOMPARE(imports.size(), 2);
    QCOMPARE(imports.at(0).at(0).toBool(), false);
    QCOMPARE(imports.at(1).at(0).toBool(), true);
    QCOMPARE(hdmi.size(), 1);

    // Card 3 shown goes, and card 1 comes into use again, before the page hears of it: the imports,
    // which reach the card in use, were for card 3 and ask for no file; the bar says why.
    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    QCoreApplication::processEvents();
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(3)), DAPI::ER_Success);
    QCOMPARE(ShownCard::cardInUse(), TestWall::uuidOf(1));
    imports.clear();
    for (const char *name : {"btnModuleParamImport", "btnGamma"}) {
        m_body->clear();
        child<QPushButton>(name)->click();
        QCOMPARE(m_body->message(), QStringLiteral("The card Card3 is no longer connected."));
    }
    QCOMPARE(imports.size(), 0);

    m_page->setActionsEnabled(false);
    for (const char *name : {"btnGamma", "btnRCInfoRefresh", "btnModuleParamImport", "btnRCMonitor", "comboBox_RCupgradetype"})
        QVERIFY2(!child<QWidget>(name)->isEnabled(), name);
    QVERIFY(child<QWidget>("btnHDMI")->isEnabled());
}

QTEST_MAIN(tst_GuideReceiveCard)
#include "tst_guidereceivecard.moc"
