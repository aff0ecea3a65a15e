// The setup guide's sender-card page on the simulated wall: its form and the borrowed card list,
// connecting cards of the classes it tells apart, the chip versions from reply packages and from the
// library's cache, chip upgrades with progress, cancel and the restart that follows, the protocol
// switch and the FPGA video resolution.
#include "ChipVersionReplies.h"
#include "GuideTestKit.h"

#include "guide/GuideSenderCard.h"
#include "shell/ICore.h"
#include "shell/MCCusSCListItemWidget.h"
#include "shell/MainWindow.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ShownCard.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/ProjectClient.h"

#include "MessageBoxAnswerer.h"
#include "SimUpgrade.h"
#include "VDLPackageInteCtrl.h"
#include "cuswidget/HasErrorProgressBar.h"
#include "cuswidget/MCCusSwitchButton.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using GuideKit::detectionPauseDepth;
using VDL::SCItem::tagNetInfo;

namespace {

using ChipVersionReplies::card;

// Cards 1 to 5 of the classes the page tells apart.
const int kClasses[] = {2, 16, 4, 6, 5};

} // namespace

// Stands in for the screen page, which fits its controls to a card connected on another page.
class ScreenPageStandIn : public AbstractWidget
{
    Q_OBJECT
public:
    QList<QUuid> connected;
public slots:
    void slot_ConnectItemInOtherPage(QUuid internalUuid) { connected.append(internalUuid); }
};

class tst_GuideSenderCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void construction();
    void borrowedList();
    void connecting_data();
    void connecting();
    void versionsFromReplies();
    void busVersions();
    void replyHandlers_data();
    void replyHandlers();
    void resolution();
    void resolutionGoesWithItsCard_data();
    void resolutionGoesWithItsCard();
    void protocolSwitch();
    void itemManagerLinks();
    void upgradeEnds_data();
    void upgradeEnds();
    void failedUpgrade();
    void cancel();
    void refusedAndSkippedStarts();
    void reattaches();
    void followsTheRestart();
    void restartPutOff();
    void disconnecting();
    void linksWhileTheManagerEmits();

private:
    template <typename T>
    T *child(const char *name) const
    {
        return m_page->findChild<T *>(QLatin1String(name));
    }
    QString text(const char *label) const { return child<QLabel>(label)->text(); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    // Makes the card the one in use and connects the page to it, as the item manager does.
    void use(int index);
    QString firmware(const QByteArray &content)
    {
        return GuideKit::writeFile(m_dir, QStringLiteral("fw-%1.bin").arg(qHash(content)), content);
    }
    // Clicks the upgrade button with a file chosen and waits for the upgrade's end.
    void upgrade(const char *buttonName, const QString &path);
    static void setPresent(int index, bool present)
    {
        SimWall::instance().write([=](SimWallModel &model) { model.card(TestWall::uuidOf(index))->present = present; });
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Core::Internal::MainWindow> m_window;
    std::unique_ptr<GuideKit::GuideBodyStandIn> m_body;
    std::unique_ptr<GuideSenderCard> m_page;
    std::unique_ptr<GuideKit::ModalAnswerer> m_modals;
    ScreenPageStandIn m_screen;
};

void tst_GuideSenderCard::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(m_dir.isValid());
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    QJsonArray cards;
    for (int i = 0; i < int(std::size(kClasses)); ++i)
        cards.append(card(i + 1, kClasses[i]));
    QVERIFY(TestWall::load(TestWall::wall(cards)));
    // A window without pages: its card list, its status bar and the shell's core.
    Core::Internal::MainWindow::Parts parts = Core::Internal::MainWindow::Parts::program();
    parts.createPage = [](const QByteArray &, QWidget *) -> AbstractWidget * { return nullptr; };
    m_window = std::make_unique<Core::Internal::MainWindow>(parts);
    m_body = std::make_unique<GuideKit::GuideBodyStandIn>();
    Core::ICore::setGuideBody(m_body.get());
    QVERIFY(PageNavigator::instance()->addPage("PageMCScreen", &m_screen, false));
}

void tst_GuideSenderCard::cleanupTestCase()
{
    m_window.reset();
}

void tst_GuideSenderCard::init()
{
    QJsonArray cards;
    for (int i = 0; i < int(std::size(kClasses)); ++i)
        cards.append(card(i + 1, kClasses[i]));
    QVERIFY(TestWall::load(TestWall::wall(cards)));
    for (VDL::SCItem::VDLAbstractSCItem *item : DAPI::GetUsingItemList())
        DAPI::DisconnectItemByInternalUuid(item->internalUuid());
    QVERIFY(TestWall::detect());
    QCoreApplication::processEvents();
    appSettings().lastOpenPath = m_dir.path();
    m_body->clear();
    m_page = std::make_unique<GuideSenderCard>();
    QVERIFY(PageNavigator::instance()->addPage("PageGuideSenderCard", m_page.get(), false));
    m_modals = std::make_unique<GuideKit::ModalAnswerer>();
}

void tst_GuideSenderCard::cleanup()
{
    SimWall::instance().holdUpgrades(false);
    if (DAPI::IsUpgrading()) {
        QFutureWatcher<quint16> watcher;
        QSignalSpy finished(&watcher, &QFutureWatcher<quint16>::finished);
        watcher.setFuture(DAPI::UpgradeFuture());
        QVERIFY(watcher.isFinished() || finished.wait(10000));
    }
    QCoreApplication::processEvents();
    m_page.reset();
    m_modals.reset();
    // Detection started by the page keeps checking the card in use; stop it between tests.
    DAPI::StoptDetectServer();
}

void tst_GuideSenderCard::use(int index)
{
    const QUuid uuid = TestWall::uuidOf(index);
    QVERIFY(TestWall::use(uuid));
    // The queued link delivers the connect; the page reads versions and protocol.
    QTRY_COMPARE(m_page->cardIdentity().strIP, QStringLiteral("192.0.2.%1").arg(100 + index));
    QCoreApplication::processEvents();
    m_page->slot_ConnectItem(uuid);
    QCoreApplication::processEvents();
}

void tst_GuideSenderCard::upgrade(const char *buttonName, const QString &path)
{
    m_modals->fileToChoose = path;
    button(buttonName)->click();
    QTRY_COMPARE_WITH_TIMEOUT(button(buttonName)->text(), QStringLiteral("Upgrade"), 10000);
    QTRY_VERIFY(!DAPI::IsUpgrading());
}

void tst_GuideSenderCard::construction()
{
    QCOMPARE(m_page->objectName(), QStringLiteral("PageGuideSenderCard"));
    QCOMPARE(m_page->windowTitle(), QStringLiteral("Form"));
    QCOMPARE(m_page->size(), QSize(730, 331));
    QCOMPARE(child<QFrame>("frameSCList")->minimumWidth(), 270);
    QCOMPARE(child<QFrame>("frameSCList")->maximumWidth(), 270);
    QCOMPARE(child<QGroupBox>("groupBoxBrightness")->title(), QStringLiteral("System Version"));
    QCOMPARE(child<QLabel>("labelSCFPGA")->text(), QStringLiteral("SenderCardFPGA:"));
    QCOMPARE(child<MCCusSwitchButton>("btnSwitch3_0Sys")->text(), QStringLiteral("3.0 System"));
    QCOMPARE(button("btnUpgradeMCU")->toolTip(), QStringLiteral("The MCU chip will be forced to reboot immediately after "
                                                                "the upgrade, and the last upgrade is recommended."));
    for (const char *name : {"btnUpgradeMCU", "btnUpgradeFPGA", "btnUpgradeHDMI", "progressBarUpgrade_MCU",
                             "progressBarUpgrade_FPGA", "progressBarUpgrade_HDMI", "comboBoxNT68400Resolutions",
                             "labelNT68400Resolutions"})
        QVERIFY2(child<QWidget>(name)->isHidden(), name);
    auto *bar = child<HasErrorProgressBar>("progressBarUpgrade_FPGA");
    QCOMPARE(bar->format(), QStringLiteral("%p%"));
    QCOMPARE(bar->maximum(), 100);
    auto *resolutions = child<QComboBox>("comboBoxNT68400Resolutions");
    QCOMPARE(resolutions->count(), 2);
    QCOMPARE(resolutions->itemText(0), QStringLiteral("3840 * 2160"));
    QCOMPARE(resolutions->itemData(1).toInt(), 1);
    QCOMPARE(m_page->currentUpgradeType(), 0xF011);

    // Construction starts detection; its end is told on the guide's bar.
    const QVector<SimCall> starts = SimWall::instance().callLog().calls(SimOp::StartDetectServer);
    QVERIFY(!starts.isEmpty());
    QCOMPARE(starts.last().args, (QVariantList{1000, 30000, 2}));
    QTRY_COMPARE(m_body->message(), QStringLiteral("Refresh complete."));
    SimWall::instance().callLog().clear();
    child<QToolButton>("toolBtnRefreshSCList")->click();
    QCOMPARE(m_body->message(), QStringLiteral("Refreshing..."));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::StartDetectServer), 1);
}

void tst_GuideSenderCard::borrowedList()
{
    auto *list = m_window->findChild<QListWidget *>(QStringLiteral("listSenderCard"));
    QVERIFY(list);
    QWidget *home = list->parentWidget();
    // The page within the guide's frame, as the guide holds it.
    m_page->setParent(m_body.get());
    m_page->insertSenderCardList();
    auto *frame = child<QFrame>("frameSCList");
    QCOMPARE(list->parentWidget(), frame);
    QCOMPARE(frame->layout()->indexOf(list), 1);
    QCOMPARE(list->minimumHeight(), 0);
    // The list reaches down to the frame's foot, however high the guide makes the page.
    for (const int height : {331, 700}) {
        m_body->resize(m_page->width(), height);
        m_page->resize(m_page->width(), height);
        m_page->show();
        m_body->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_body.get()));
        const auto reachesTheFoot = [frame, list] {
            const int foot = frame->contentsRect().bottom() - frame->layout()->contentsMargins().bottom();
            return list->isVisible() && list->geometry().bottom() >= foot - 1;
        };
        QTRY_VERIFY2(reachesTheFoot(), qPrintable(QStringLiteral("page %1 high: the list ends at %2 of %3")
                                                      .arg(height).arg(list->geometry().bottom()).arg(frame->height())));
    }
    m_body->hide();

    // A row's results show where the list is: on the guide's status bar, not the hidden window's.
    use(1);
    QTRY_VERIFY(list->count() > 0 && qobject_cast<MCCusSCListItemWidget *>(list->itemWidget(list->item(0))));
    auto *row = qobject_cast<MCCusSCListItemWidget *>(list->itemWidget(list->item(0)));
    m_window->statusBar()->clearMessage();
    SimWall::instance().faults().failNext(SimOp::ReadDeviceIPInfo, SimFault::Timeout);
    row->slot_ModifyIP();
    QCOMPARE(m_body->message(), QStringLiteral("Read failed."));
    QVERIFY(m_window->statusBar()->currentMessage().isEmpty());

    // The guide holds the library's signals, as it does while it shows: card 1 goes silent and the
    // library drops it; its row does not keep saying what the last scan found.
    m_window->disconnectItemManagerSignals();
    const auto giveBack = qScopeGuard([this] { m_window->connectItemManagerSignals(); });
    m_page->connectItemManagerSignals();
    DAPI::StartCurrentUsingItemDetectServer(false, 30000);
    QVERIFY(row->deviceStatus()->text() != QStringLiteral("Offline"));
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->answers = false; });
    QTRY_VERIFY_WITH_TIMEOUT(ShownCard::cardInUse() != TestWall::uuidOf(1), 10000);
    QTRY_COMPARE(row->deviceStatus()->text(), QStringLiteral("Offline"));
    // Its row's Connect, once it answers again, shows it as the scan found it.
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->answers = true; });
    QTRY_COMPARE(row->connectButton()->text(), QStringLiteral("Connect"));
    row->connectButton()->click();
    QTRY_COMPARE(row->connectButton()->text(), QStringLiteral("DisConnect"));
    QVERIFY(row->deviceStatus()->text() != QStringLiteral("Offline"));

    m_window->restoreSenderCardList();
    QCOMPARE(list->parentWidget(), home);
    SimWall::instance().faults().failNext(SimOp::ReadDeviceIPInfo, SimFault::Timeout);
    row->slot_ModifyIP();
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Read failed."));
}

void tst_GuideSenderCard::connecting_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("mcuButton");
    QTest::addColumn<bool>("resolution");
    QTest::newRow("class 2") << 1 << false << true;
    QTest::newRow("class 16") << 2 << true << false;
    QTest::newRow("class 4") << 3 << false << false;
    QTest::newRow("class 6") << 4 << false << false;
    QTest::newRow("class 5") << 5 << true << false;
}

void tst_GuideSenderCard::connecting()
{
    QFETCH(int, card);
    QFETCH(bool, mcuButton);
    QFETCH(bool, resolution);
    use(card);
    QCOMPARE(m_page->cardClass(), kClasses[card - 1]);
    QCOMPARE(m_page->cardIdentity().port, quint16(5200));
    QCOMPARE(!button("btnUpgradeMCU")->isHidden(), mcuButton);
    QVERIFY(!button("btnUpgradeFPGA")->isHidden());
    QVERIFY(!button("btnUpgradeHDMI")->isHidden());
    QVERIFY(child<QWidget>("progressBarUpgrade_FPGA")->isHidden());
    QCOMPARE(!child<QWidget>("comboBoxNT68400Resolutions")->isHidden(), resolution);
    QCOMPARE(!child<QWidget>("labelNT68400Resolutions")->isHidden(), resolution);

    // The reads of one connect, in order, with balanced pauses; the screen page is told too. Only a
    // bus card is named on the bus.
    SimWall::instance().callLog().clear();
    m_screen.connected.clear();
    m_page->slot_ConnectItem(TestWall::uuidOf(card));
    QCOMPARE(m_screen.connected, QList<QUuid>{TestWall::uuidOf(card)});
    QStringList expected{"SetRemoteIP(192.0.2.%1)",
                         "StopCurrentUsingItemDetectServer(false,30000)",
                         "ReadMCUAppVersion(false,2000)",
                         "ReadMCUBootVersion(false,2000)",
                         "ReadSCFPGAVersion(false,2000)",
                         "ReadAndroidVersion(false,2000)",
                         "ReadHDMIVersion(true,2000)",
                         "StartCurrentUsingItemDetectServer(false,30000)",
                         "ReadSCProtocolType(true,2000)"};
    expected[0] = expected[0].arg(100 + card);
    if (kClasses[card - 1] != 16)
        expected.removeFirst();
    QCOMPARE(GuideKit::calls({SimOp::SetRemoteIP, SimOp::StopCurrentUsingItemDetectServer, SimOp::ReadMCUAppVersion,
                              SimOp::ReadMCUBootVersion, SimOp::ReadSCFPGAVersion, SimOp::ReadAndroidVersion,
                              SimOp::ReadHDMIVersion, SimOp::StartCurrentUsingItemDetectServer,
                              SimOp::ReadSCProtocolType}),
             expected);
    QCOMPARE(detectionPauseDepth(), 0);
    QCOMPARE(text("labelHDMIVer"), QStringLiteral("H1.2.0"));
    QVERIFY(child<QLabel>("labelHDMIVer")->toolTip().isEmpty());

    // An id the item manager does not know keeps the card's class and identity.
    m_page->slot_ConnectItem(QUuid::createUuid());
    QCOMPARE(m_page->cardClass(), kClasses[card - 1]);
    QCOMPARE(m_page->cardIdentity().strIP, QStringLiteral("192.0.2.%1").arg(100 + card));
}

void tst_GuideSenderCard::versionsFromReplies()
{
    // A classic card's replies reach the guide page through the driver's routing, whichever page is current.
    use(1);
    QTRY_COMPARE(text("labelMCUVer"), QStringLiteral("V2.1.0"));
    QTRY_COMPARE(text("labelMCUBootVer"), QStringLiteral("(B1.0.3)"));
    QTRY_COMPARE(text("labelSCFPGAVer"), QStringLiteral("F3.0.2"));
    QCOMPARE(child<QLabel>("labelMCUVer")->toolTip(), QStringLiteral("V2.1.0"));
    QCOMPARE(child<QLabel>("labelSCFPGAVer")->toolTip(), QStringLiteral("F3.0.2"));
    QCOMPARE(text("labelAndroidVer"), QString());
}

void tst_GuideSenderCard::busVersions()
{
    // A bus card posts nothing: every text comes from the cache, the boot version without brackets.
    use(2);
    QCOMPARE(text("labelMCUVer"), QStringLiteral("V2.1.0"));
    QCOMPARE(text("labelMCUBootVer"), QStringLiteral("B1.0.3"));
    QCOMPARE(text("labelAndroidVer"), QStringLiteral("A5.1"));
    QCOMPARE(child<QLabel>("labelAndroidVer")->toolTip(), QStringLiteral("A5.1"));
    QCOMPARE(text("labelSCFPGAVer"), QStringLiteral("F3.0.2"));
    // A reply handler of a bus card takes the cache too, whatever the package says.
    QCOMPARE(int(m_page->onParseReadMCUBootVersion(VDLPackageInteCtrl_ReadMCUBootVersion::make("X9").data())), 1);
    QCOMPARE(text("labelMCUBootVer"), QStringLiteral("(B1.0.3)"));
    // The FPGA register reply counts only for the version's address, on a bus card as on any other.
    child<QLabel>("labelSCFPGAVer")->setText(QStringLiteral("before"));
    QCOMPARE(int(m_page->onParseReadSCFPGARegister(VDLPackageInteCtrl_ReadSCFPGARegister::make(5, "x").data())), 0);
    QCOMPARE(text("labelSCFPGAVer"), QStringLiteral("before"));
    QCOMPARE(int(m_page->onParseReadSCFPGARegister(VDLPackageInteCtrl_ReadSCFPGARegister::make(824, "x").data())), 1);
    QCOMPARE(text("labelSCFPGAVer"), QStringLiteral("F3.0.2"));

    // A read that fails leaves its label empty: what card 1 answered before is not card 2's.
    use(1);
    QTRY_COMPARE(text("labelHDMIVer"), QStringLiteral("H1.2.0"));
    const SimOp reads[] = {SimOp::ReadMCUAppVersion, SimOp::ReadMCUBootVersion, SimOp::ReadSCFPGAVersion,
                           SimOp::ReadAndroidVersion, SimOp::ReadHDMIVersion};
    for (SimOp op : reads)
        SimWall::instance().faults().failAlways(op, SimFault::Timeout);
    // Card 2 is connected already: it is only chosen again, and the page is told as the main window does.
    QVERIFY(TestWall::use(TestWall::uuidOf(2)));
    m_page->slot_ConnectItem(TestWall::uuidOf(2));
    for (SimOp op : reads)
        SimWall::instance().faults().clear(op);
    for (const char *label : {"labelMCUVer", "labelMCUBootVer", "labelSCFPGAVer", "labelAndroidVer", "labelHDMIVer"})
        QVERIFY2(text(label).isEmpty(), label);
}

void tst_GuideSenderCard::replyHandlers_data()
{
    ChipVersionReplies::addRows();
}

void tst_GuideSenderCard::replyHandlers()
{
    QFETCH(QByteArray, handler);
    QFETCH(QByteArray, data);
    QFETCH(int, result);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    use(1);
    QTRY_COMPARE(text("labelSCFPGAVer"), QStringLiteral("F3.0.2"));
    child<QLabel>(qPrintable(label))->setText(QStringLiteral("before"));
    QCOMPARE(ChipVersionReplies::parse(m_page.get(), handler, data), result);
    QCOMPARE(text(qPrintable(label)), shown);
}

void tst_GuideSenderCard::resolution()
{
    use(1);
    auto *resolutions = child<QComboBox>("comboBoxNT68400Resolutions");
    // Connecting again links the box once only. The box shows no resolution it did not write to the
    // card, so that any choice goes out.
    resolutions->setCurrentIndex(1);
    m_page->slot_ConnectItem(TestWall::uuidOf(1));
    QCOMPARE(resolutions->currentIndex(), -1);
    SimWall::instance().callLog().clear();
    resolutions->setCurrentIndex(1);
    resolutions->setCurrentIndex(0);
    QCOMPARE(GuideKit::calls({SimOp::WriteSCNT68400Resolution}),
             (QStringList{"WriteSCNT68400Resolution(1,true,2000)", "WriteSCNT68400Resolution(0,true,2000)"}));
    resolutions->setCurrentIndex(1);
    QTRY_COMPARE(SimWall::instance().read([](const SimWallModel &model) {
                     return int(model.card(TestWall::uuidOf(1))->settings.nt68400Resolution);
                 }),
                 1);
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Successful operation."));

    // A refused choice is said and the box goes back to the resolution the card took.
    SimWall::instance().faults().failNext(SimOp::WriteSCNT68400Resolution);
    resolutions->setCurrentIndex(0);
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("operation failed."));
    QCOMPARE(resolutions->currentIndex(), 1);
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) {
                 return int(model.card(TestWall::uuidOf(1))->settings.nt68400Resolution);
             }),
             1);

    // After a disconnect the box is hidden and writes nothing.
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QVERIFY(resolutions->isHidden());
    SimWall::instance().callLog().clear();
    resolutions->setCurrentIndex(0);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteSCNT68400Resolution), 0);
}

// Card 1 (class 2) shows its resolution box; then a card of a class without that resolution comes
// into use beside it: the box goes with card 1's choice and writes nothing to the other card.
void tst_GuideSenderCard::resolutionGoesWithItsCard_data()
{
    QTest::addColumn<int>("next");
    QTest::newRow("class 16") << 2;
    QTest::newRow("class 4") << 3;
}

void tst_GuideSenderCard::resolutionGoesWithItsCard()
{
    QFETCH(int, next);
    use(1);
    auto *resolutions = child<QComboBox>("comboBoxNT68400Resolutions");
    resolutions->setCurrentIndex(1);
    QVERIFY(!resolutions->isHidden());
    use(next);
    QCOMPARE(m_page->cardClass(), kClasses[next - 1]);
    QVERIFY(resolutions->isHidden());
    QVERIFY(child<QWidget>("labelNT68400Resolutions")->isHidden());
    SimWall::instance().callLog().clear();
    resolutions->setCurrentIndex(0);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteSCNT68400Resolution), 0);
}

void tst_GuideSenderCard::protocolSwitch()
{
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->settings.protocolType = 1; });
    use(1);
    auto *protocol = child<MCCusSwitchButton>("btnSwitch3_0Sys");
    QVERIFY(protocol->isChecked());

    // Off: written as 0, the result on the main window's status bar.
    protocol->click();
    QVERIFY(!protocol->isChecked());
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::WriteSCProtocolType).last().args,
             (QVariantList{0, true, 2000}));
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Successful operation."));

    // A refused write puts the switch back.
    SimWall::instance().faults().failNext(SimOp::WriteSCProtocolType);
    protocol->click();
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::WriteSCProtocolType).last().args.first().toInt(), 1);
    QVERIFY(!protocol->isChecked());
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("operation failed."));

    // While the guide is up in place of the main window, the result shows on the guide's bar.
    QVERIFY(!m_window->isVisible());
    m_body->show();
    m_body->clear();
    SimWall::instance().faults().failNext(SimOp::WriteSCProtocolType);
    protocol->click();
    QCOMPARE(m_body->message(), QStringLiteral("operation failed."));
    m_body->hide();

    // A card that does not answer the read leaves the switch as it is.
    protocol->setChecked(true);
    SimWall::instance().faults().failNext(SimOp::ReadSCProtocolType, SimFault::Timeout);
    m_page->slot_ConnectItem(TestWall::uuidOf(1));
    QVERIFY(protocol->isChecked());

    // The page heard that its card went, none left in use, and the card was connected again
    // before the page heard of it: the page shows no card, and the click reaches none.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QCOMPARE(DAPI::ConnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    SimWall::instance().callLog().clear();
    protocol->click();
    QVERIFY(SimWall::instance().callLog().calls(SimOp::WriteSCProtocolType).isEmpty());
    QVERIFY(!protocol->isChecked());
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("The page shows no sender card yet: nothing was done."));
}

void tst_GuideSenderCard::itemManagerLinks()
{
    // After the guide frame's disconnect and connect each signal arrives once, directly.
    m_page->disconnectItemManagerSignals();
    m_page->connectItemManagerSignals();
    SimWall::instance().callLog().clear();
    QVERIFY(TestWall::connect(TestWall::uuidOf(5)));
    QCOMPARE(m_page->cardIdentity().strIP, QStringLiteral("192.0.2.105"));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadHDMIVersion), 1);
    QTRY_COMPARE(text("labelMCUVer"), QStringLiteral("V2.1.0"));

    // Disconnected: the reply labels are emptied and the page hears of nothing.
    m_page->disconnectItemManagerSignals();
    for (const char *label : {"labelMCUVer", "labelMCUBootVer", "labelAndroidVer", "labelSCFPGAVer"})
        QCOMPARE(text(label), QString());
    SimWall::instance().callLog().clear();
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    QCoreApplication::processEvents();
    QCOMPARE(m_page->cardIdentity().strIP, QStringLiteral("192.0.2.105"));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadHDMIVersion), 0);
}

void tst_GuideSenderCard::upgradeEnds_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<QByteArray>("buttonName");
    QTest::addColumn<QByteArray>("barName");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");  // -1: no prompt
    QTest::addColumn<int>("connectedMeanwhile");  // a card connected while the file dialog is up; 0: none
    QTest::newRow("class 2, FPGA") << 1 << QByteArray("btnUpgradeFPGA") << QByteArray("progressBarUpgrade_FPGA") << 0xF012 << 0 << 0;
    QTest::newRow("class 2, HDMI") << 1 << QByteArray("btnUpgradeHDMI") << QByteArray("progressBarUpgrade_HDMI") << 0xF001 << 1 << 0;
    QTest::newRow("class 4, FPGA") << 3 << QByteArray("btnUpgradeFPGA") << QByteArray("progressBarUpgrade_FPGA") << 0xF012 << 3 << 0;
    QTest::newRow("class 4, HDMI") << 3 << QByteArray("btnUpgradeHDMI") << QByteArray("progressBarUpgrade_HDMI") << 0xF001 << 3 << 0;
    QTest::newRow("class 5, MCU") << 5 << QByteArray("btnUpgradeMCU") << QByteArray("progressBarUpgrade_MCU") << 0xF011 << -1
                                  << 0;
    QTest::newRow("class 5, MCU, class 2 connected meanwhile")
        << 5 << QByteArray("btnUpgradeMCU") << QByteArray("progressBarUpgrade_MCU") << 0xF011 << -1 << 1;
}

void tst_GuideSenderCard::upgradeEnds()
{
    QFETCH(int, card);
    QFETCH(QByteArray, buttonName);
    QFETCH(QByteArray, barName);
    QFETCH(int, type);
    QFETCH(int, kind);
    QFETCH(int, connectedMeanwhile);
    use(card);
    QSignalSpy chipState(m_page.get(), &GuideSenderCard::sig_UpgradeChipState);
    QSignalSpy restart(m_page.get(), &GuideSenderCard::sig_RestartFromSubPage);
    const QString path = firmware("VER:X7.7\nfirmware");
    m_modals->fileToChoose = path;
    SimWall::instance().holdUpgrades(true);
    SimWall::instance().callLog().clear();
    if (connectedMeanwhile)
        m_modals->meanwhile = [=] { QVERIFY(TestWall::connect(TestWall::uuidOf(connectedMeanwhile))); };
    button(buttonName)->click();
    QCOMPARE(m_modals->seen, QStringList{"file|Select File|Upgrade File(*.vkt *.bin)|" + m_dir.path()});
    QCOMPARE(appSettings().lastOpenPath, path);
    if (connectedMeanwhile) {
        // The page turned to the card connected meanwhile: the upgrade started on the other card
        // goes to neither card, and the guide's bar says why.
        QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 0);
        QTRY_COMPARE(m_page->cardClass(), kClasses[connectedMeanwhile - 1]);
        QCOMPARE(chipState.size(), 0);
        QCOMPARE(button(buttonName)->text(), QStringLiteral("Upgrade"));
        QCOMPARE(m_body->message(), QStringLiteral("Another card came into use while the upgrade was being prepared: "
                                                   "nothing was sent to Card%1.")
                                        .arg(card));
        QCOMPARE(SimWall::instance().read([=](const SimWallModel &model) {
                     return model.card(TestWall::uuidOf(connectedMeanwhile))->mcuAppVersion;
                 }),
                 QStringLiteral("V2.1.0"));
        QCOMPARE(detectionPauseDepth(), 0);
        return;
    }
    QCOMPARE(GuideKit::calls({SimOp::StopCurrentUsingItemDetectServer, SimOp::UpgradeFile}),
             (QStringList{"StopCurrentUsingItemDetectServer(false,30000)",
                          QStringLiteral("UpgradeFile(%1,%2,false,2000)").arg(type).arg(path)}));

    // Running: "Cancel" on its button, the others off, its bar shown, the guide told.
    QCOMPARE(m_page->currentUpgradeType(), type);
    QCOMPARE(button(buttonName)->text(), QStringLiteral("Cancel"));
    for (const char *other : {"btnUpgradeMCU", "btnUpgradeFPGA", "btnUpgradeHDMI"})
        QCOMPARE(button(other)->isEnabled(), QByteArray(other) == buttonName);
    auto *bar = child<HasErrorProgressBar>(barName.constData());
    QVERIFY(!bar->isHidden());
    QCOMPARE(chipState.size(), 1);
    QCOMPARE(chipState.first().first().toBool(), true);
    QVERIFY(!m_page->senderCardItemsEnabled());

    SimWall::instance().setUpgradeStepDelay(10);
    SimWall::instance().holdUpgrades(false);
    const QRegularExpression running(QStringLiteral("^Sending ,Progress：(\\d+)%$"));
    QTRY_VERIFY2(running.match(bar->format()).hasMatch(), qPrintable(bar->format()));
    QCOMPARE(running.match(bar->format()).captured(1).toInt(), bar->value());
    QTRY_COMPARE_WITH_TIMEOUT(button(buttonName)->text(), QStringLiteral("Upgrade"), 10000);

    // Succeeded: the bar hides, the prompt of the card's class, the restart is followed.
    QVERIFY(bar->isHidden());
    QCOMPARE(bar->format(), QStringLiteral("Upgrade succeeded"));
    for (const char *other : {"btnUpgradeMCU", "btnUpgradeFPGA", "btnUpgradeHDMI"})
        QVERIFY(button(other)->isEnabled());
    QCOMPARE(chipState.last().first().toBool(), false);
    QVERIFY(m_page->senderCardItemsEnabled());
    QVERIFY(m_page->restartPending());
    // The chip shows the version the card holds now, read again, not the one it held before.
    const char *versionLabel = type == 0xF011 ? "labelMCUVer" : type == 0xF012 ? "labelSCFPGAVer" : "labelHDMIVer";
    QTRY_COMPARE(text(versionLabel), QStringLiteral("X7.7"));
    QCOMPARE(restart.size(), kind < 0 ? 0 : 1);
    if (kind >= 0) {
        const tagNetInfo identity = restart.first().at(0).value<tagNetInfo>();
        QCOMPARE(identity.strIP, QStringLiteral("192.0.2.%1").arg(100 + card));
        QCOMPARE(identity.port, quint16(5200));
        QCOMPARE(restart.first().at(1).toInt(), kind);
    }
    QCOMPARE(detectionPauseDepth(), 0);
}

void tst_GuideSenderCard::failedUpgrade()
{
    use(1);
    QSignalSpy restart(m_page.get(), &GuideSenderCard::sig_RestartFromSubPage);
    // A package without a version line goes out only on the user's word, which names what cannot be
    // checked of it; without that word nothing is sent.
    QByteArray unmarked(3000, '\0');
    for (int i = 0; i < unmarked.size(); ++i)
        unmarked[i] = char(i * 37 + 11);
    const QString unmarkedFile = firmware(unmarked);
    const QString unchecked = QFileInfo(unmarkedFile).fileName()
                              + " carries no version line: that it is a SenderCard-MCU package, its version and that "
                                "it arrived whole cannot be checked before it is sent.";
    const auto mcuVersion = [] {
        return SimWall::instance().read([](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->mcuAppVersion; });
    };
    const QString mcuBefore = mcuVersion();
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        const bool confirmed = answer == QMessageBox::Yes;
        MessageBoxAnswerer boxes({answer});
        m_body->clear();
        upgrade("btnUpgradeMCU", unmarkedFile);
        QCOMPARE(boxes.seen, QStringList{"Upgrade|" + unchecked + "\nSend it all the same?"});
        QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), confirmed ? 1 : 0);
        QCOMPARE(mcuVersion(), confirmed ? SimUpgrade::versionOf(unmarked) : mcuBefore);
        if (!confirmed)
            QCOMPARE(m_body->message(), unchecked + " Nothing was sent.");
        QCOMPARE(button("btnUpgradeMCU")->text(), QStringLiteral("Upgrade"));
        QCOMPARE(detectionPauseDepth(), 0);
    }
    SimWall::instance().callLog().clear();
    SimWall::instance().faults().failNext(SimOp::UpgradeTransfer);
    upgrade("btnUpgradeFPGA", firmware("VER:F5\nfpga"));
    // The bar stays with the error look and the library's text; no prompt, nothing to follow.
    auto *bar = child<HasErrorProgressBar>("progressBarUpgrade_FPGA");
    QVERIFY(!bar->isHidden());
    QVERIFY(bar->hasError());
    QCOMPARE(bar->format(), QStringLiteral("Upgrade failed"));
    QCOMPARE(restart.size(), 0);
    QVERIFY(!m_page->restartPending());
    QCOMPARE(detectionPauseDepth(), 0);

    // The next upgrade clears the error look while it runs.
    SimWall::instance().setUpgradeStepDelay(10);
    m_modals->fileToChoose = firmware("VER:F6\nfpga");
    button("btnUpgradeFPGA")->click();
    QTRY_VERIFY(bar->format().contains(QStringLiteral("Progress")));
    QVERIFY(!bar->hasError());
    QTRY_COMPARE_WITH_TIMEOUT(button("btnUpgradeFPGA")->text(), QStringLiteral("Upgrade"), 10000);
    SimWall::instance().setUpgradeStepDelay(0);

    // Card 5 comes into use while card 3's upgrade runs, and the upgrade fails: the page turns to
    // card 5 at the end, and the failure of card 3's upgrade is still told.
    m_page->slot_RestartLater();
    restart.clear();
    use(3);
    SimWall::instance().holdUpgrades(true);
    SimWall::instance().faults().failNext(SimOp::UpgradeTransfer);
    m_modals->fileToChoose = firmware("VER:F7\nfpga");
    button("btnUpgradeFPGA")->click();
    QCOMPARE(button("btnUpgradeFPGA")->text(), QStringLiteral("Cancel"));
    QVERIFY(TestWall::use(TestWall::uuidOf(5)));
    m_page->slot_ConnectItem(TestWall::uuidOf(5));
    QCoreApplication::processEvents();
    m_body->clear();
    SimWall::instance().holdUpgrades(false);
    QTRY_COMPARE_WITH_TIMEOUT(button("btnUpgradeFPGA")->text(), QStringLiteral("Upgrade"), 10000);
    QCOMPARE(m_page->cardIdentity().strIP, QStringLiteral("192.0.2.105"));
    QCOMPARE(restart.size(), 0);
    QCOMPARE(m_body->message(), QStringLiteral("The upgrade of Card3 ended: Upgrade failed"));

    // Every card went, and the page heard of it; card 1 was connected again before the page heard
    // of it: an upgrade clicked then is for no card, asks for no file and sends nothing. Once the
    // page hears of card 1, the upgrade goes to card 1.
    QList<QUuid> gone;
    for (VDL::SCItem::VDLAbstractSCItem *item : DAPI::GetUsingItemList())
        gone.append(item->internalUuid());
    for (const QUuid &card : qAsConst(gone)) {
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(card), DAPI::ER_Success);
        m_page->slot_DisConnectItem(card);
    }
    QCOMPARE(DAPI::ConnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    SimWall::instance().callLog().clear();
    m_modals->seen.clear();
    m_modals->fileToChoose = firmware("VER:F8\nfpga");
    button("btnUpgradeFPGA")->click();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 0);
    QCOMPARE(m_modals->seen, QStringList());
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("The page shows no sender card yet: nothing was done."));
    QCOMPARE(button("btnUpgradeFPGA")->text(), QStringLiteral("Upgrade"));
    QCOMPARE(detectionPauseDepth(), 0);
    use(1);
    upgrade("btnUpgradeFPGA", firmware("VER:F8\nfpga"));
    const QVector<SimCall> sent = SimWall::instance().callLog().calls(SimOp::UpgradeFile);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().card, TestWall::uuidOf(1));
}

void tst_GuideSenderCard::cancel()
{
    use(1);
    QSignalSpy restart(m_page.get(), &GuideSenderCard::sig_RestartFromSubPage);
    SimWall::instance().holdUpgrades(true);
    m_modals->fileToChoose = firmware("VER:H2\nhdmi");
    button("btnUpgradeHDMI")->click();
    QCOMPARE(button("btnUpgradeHDMI")->text(), QStringLiteral("Cancel"));
    SimWall::instance().callLog().clear();
    button("btnUpgradeHDMI")->click();
    QCOMPARE(GuideKit::calls({SimOp::CancelUpgrade}), QStringList{"CancelUpgrade()"});
    QCOMPARE(button("btnUpgradeHDMI")->text(), QStringLiteral("Canceling..."));
    QVERIFY(!button("btnUpgradeHDMI")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(button("btnUpgradeHDMI")->text(), QStringLiteral("Upgrade"), 10000);
    QVERIFY(button("btnUpgradeHDMI")->isEnabled());
    QVERIFY(child<HasErrorProgressBar>("progressBarUpgrade_HDMI")->hasError());
    QCOMPARE(restart.size(), 0);
    QCOMPARE(detectionPauseDepth(), 0);
}

void tst_GuideSenderCard::refusedAndSkippedStarts()
{
    // No card in use: not even the file dialog.
    button("btnUpgradeFPGA")->click();
    QVERIFY(m_modals->seen.isEmpty());

    // A cancelled dialog keeps the last path and starts nothing.
    use(1);
    const QString before = appSettings().lastOpenPath;
    button("btnUpgradeFPGA")->click();
    QCOMPARE(m_modals->seen.size(), 1);
    QCOMPARE(appSettings().lastOpenPath, before);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 0);

    // A refused start: detection resumed, the failure on the guide's bar, the page as it was.
    QSignalSpy chipState(m_page.get(), &GuideSenderCard::sig_UpgradeChipState);
    SimWall::instance().faults().failNext(SimOp::UpgradeFile);
    m_modals->fileToChoose = firmware("VER:F7\nfpga");
    button("btnUpgradeFPGA")->click();
    QCOMPARE(button("btnUpgradeFPGA")->text(), QStringLiteral("Upgrade"));
    QVERIFY(button("btnUpgradeHDMI")->isEnabled());
    QVERIFY(child<QWidget>("progressBarUpgrade_FPGA")->isHidden());
    QCOMPARE(chipState.size(), 0);
    QCOMPARE(detectionPauseDepth(), 0);
    QCOMPARE(m_body->message(), QStringLiteral("operation failed."));
}

void tst_GuideSenderCard::reattaches()
{
    use(1);
    QSignalSpy restart(m_page.get(), &GuideSenderCard::sig_RestartFromSubPage);
    SimWall::instance().holdUpgrades(true);
    m_modals->fileToChoose = firmware("VER:F8\nfpga");
    button("btnUpgradeFPGA")->click();
    // The guide left and entered again while the upgrade runs: its bar and "Cancel" stay.
    m_page->slot_ConnectItem(TestWall::uuidOf(1));
    QCOMPARE(button("btnUpgradeFPGA")->text(), QStringLiteral("Cancel"));
    QVERIFY(!child<QWidget>("progressBarUpgrade_FPGA")->isHidden());
    QCOMPARE(detectionPauseDepth(), 1);
    SimWall::instance().holdUpgrades(false);
    QTRY_COMPARE_WITH_TIMEOUT(button("btnUpgradeFPGA")->text(), QStringLiteral("Upgrade"), 10000);
    QTRY_COMPARE(restart.size(), 1);
    QCOMPARE(restart.first().at(1).toInt(), 0);
    QVERIFY(child<QWidget>("progressBarUpgrade_FPGA")->isHidden());
    QCOMPARE(detectionPauseDepth(), 0);

    // A receiving-card upgrade started elsewhere is not this page's: no "Cancel", no prompt, no
    // restart to follow.
    m_page->slot_RestartLater();
    restart.clear();
    SimWall::instance().holdUpgrades(true);
    QCOMPARE(DAPI::UpgradeFile(0xF022, firmware("VER:R9\nrc"), 0xFF, 0xFFFF, false, 2000), DAPI::ER_Success);
    m_page->slot_ConnectItem(TestWall::uuidOf(1));
    for (const char *name : {"btnUpgradeMCU", "btnUpgradeFPGA", "btnUpgradeHDMI"})
        QCOMPARE(button(name)->text(), QStringLiteral("Upgrade"));
    SimWall::instance().holdUpgrades(false);
    QTRY_VERIFY_WITH_TIMEOUT(!DAPI::IsUpgrading(), 10000);
    QCoreApplication::processEvents();
    QCOMPARE(restart.size(), 0);
    QVERIFY(!m_page->restartPending());

    // Card 5 comes into use while card 3 (class 4) is upgraded: the page goes on showing card 3
    // with the upgrade's bar and Cancel, the restart that follows the upgrade is card 3's, and the
    // page shows card 5 once the upgrade has ended.
    use(3);
    SimWall::instance().holdUpgrades(true);
    m_modals->fileToChoose = firmware("VER:F8\nfpga");
    button("btnUpgradeFPGA")->click();
    QVERIFY(TestWall::use(TestWall::uuidOf(5)));
    m_page->slot_ConnectItem(TestWall::uuidOf(5));
    QCoreApplication::processEvents();
    QCOMPARE(m_page->cardIdentity().strIP, QStringLiteral("192.0.2.103"));
    QCOMPARE(m_page->cardClass(), 4);
    QVERIFY(!child<QWidget>("progressBarUpgrade_FPGA")->isHidden());
    QCOMPARE(button("btnUpgradeFPGA")->text(), QStringLiteral("Cancel"));
    QVERIFY(button("btnUpgradeMCU")->isHidden());
    // The page's switch is card 3's too.
    const auto protocolOf = [](int index) {
        return SimWall::instance().read(
            [index](const SimWallModel &model) { return int(model.card(TestWall::uuidOf(index))->settings.protocolType); });
    };
    const int card5Protocol = protocolOf(5);
    child<MCCusSwitchButton>("btnSwitch3_0Sys")->click();
    QCOMPARE(protocolOf(3), child<MCCusSwitchButton>("btnSwitch3_0Sys")->isChecked() ? 1 : 0);
    QCOMPARE(protocolOf(5), card5Protocol);
    SimWall::instance().holdUpgrades(false);
    QTRY_COMPARE_WITH_TIMEOUT(restart.size(), 1, 10000);
    QCOMPARE(restart.first().at(0).value<tagNetInfo>().strIP, QStringLiteral("192.0.2.103"));
    QCOMPARE(restart.first().at(1).toInt(), 3);
    QCOMPARE(m_page->cardIdentity().strIP, QStringLiteral("192.0.2.105"));
    QCOMPARE(m_page->cardClass(), 5);
    QVERIFY(!button("btnUpgradeMCU")->isHidden());
}

void tst_GuideSenderCard::followsTheRestart()
{
    use(5);
    upgrade("btnUpgradeMCU", firmware("VER:M3\nmcu"));
    QVERIFY(m_page->restartPending());
    QSignalSpy offline(m_page.get(), &GuideSenderCard::sig_curSCItemOffline);
    QSignalSpy online(m_page.get(), &GuideSenderCard::sig_curSCItemOnline);
    QSignalSpy startRestart(Core::ICore::instance(), &Core::ICore::sig_StartRestart);
    QSignalSpy restartComplete(Core::ICore::instance(), &Core::ICore::sig_RestartComplete);

    // Another card going and coming is none of the page's business.
    setPresent(4, false);
    QVERIFY(TestWall::detect());
    setPresent(4, true);
    QVERIFY(TestWall::detect());
    QCoreApplication::processEvents();
    QCOMPARE(offline.size() + online.size(), 0);

    // The upgraded card restarts: offline, then online. It is not in use again yet, and no other
    // card is: its versions are asked of no card.
    setPresent(5, false);
    QVERIFY(TestWall::detect());
    QTRY_COMPARE(offline.size(), 1);
    QTRY_COMPARE(startRestart.size(), 1);
    SimWall::instance().callLog().clear();
    setPresent(5, true);
    QVERIFY(TestWall::detect());
    QTRY_COMPARE(online.size(), 1);
    QTRY_COMPARE(restartComplete.size(), 1);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadMCUAppVersion), 0);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadHDMIVersion), 0);
    QVERIFY(m_page->restartPending());
    QVERIFY(TestWall::use(TestWall::uuidOf(5)));

    // Another prompt's "Restart Complete" is none of the page's business.
    emit Core::ICore::instance()->sig_ManualRestartComplete();
    QVERIFY(m_page->restartPending());

    // The guide's prompt's "Restart Complete": read once more, the restart is over.
    SimWall::instance().callLog().clear();
    m_page->slot_ManualRestartComplete();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadMCUBootVersion), 1);
    QVERIFY(!m_page->restartPending());
    QVERIFY(m_page->senderCardItemsEnabled());
    setPresent(5, false);
    QVERIFY(TestWall::detect());
    QCoreApplication::processEvents();
    QCOMPARE(offline.size(), 1);
}

void tst_GuideSenderCard::restartPutOff()
{
    use(1);
    upgrade("btnUpgradeHDMI", firmware("VER:H3\nhdmi"));
    QVERIFY(m_page->restartPending());
    // Another prompt's "Later" is none of the page's business; the guide's own puts the restart off.
    emit Core::ICore::instance()->sig_RestartLater();
    QVERIFY(m_page->restartPending());
    QVERIFY(m_page->senderCardItemsEnabled());
    m_page->slot_RestartLater();
    QVERIFY(!m_page->restartPending());
    QVERIFY(!m_page->senderCardItemsEnabled());
    QSignalSpy offline(m_page.get(), &GuideSenderCard::sig_curSCItemOffline);
    setPresent(1, false);
    QVERIFY(TestWall::detect());
    QCoreApplication::processEvents();
    QCOMPARE(offline.size(), 0);
}

void tst_GuideSenderCard::disconnecting()
{
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->settings.protocolType = 1; });
    use(1);
    QTRY_COMPARE(text("labelMCUVer"), QStringLiteral("V2.1.0"));
    SimWall::instance().holdUpgrades(true);
    m_modals->fileToChoose = firmware("VER:F9\nfpga");
    button("btnUpgradeFPGA")->click();
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    const auto versionsTitle = [this] { return child<QGroupBox>("groupBoxBrightness")->title(); };
    QCOMPARE(versionsTitle(), QStringLiteral("System Version"));
    for (const char *label : {"labelMCUVer", "labelMCUBootVer", "labelAndroidVer", "labelSCFPGAVer", "labelHDMIVer"})
        QCOMPARE(text(label), QString());
    QVERIFY(!child<MCCusSwitchButton>("btnSwitch3_0Sys")->isChecked());
    for (const char *name : {"btnUpgradeMCU", "btnUpgradeFPGA", "btnUpgradeHDMI", "progressBarUpgrade_FPGA",
                             "comboBoxNT68400Resolutions", "labelNT68400Resolutions"})
        QVERIFY2(child<QWidget>(name)->isHidden(), name);
    QCOMPARE(m_page->cardIdentity().strIP, QString());
    QCOMPARE(m_page->cardIdentity().port, quint16(0));
    QCOMPARE(m_page->cardClass(), 0);
    // The running upgrade goes on and still ends on the page.
    QVERIFY(DAPI::IsUpgrading());
    SimWall::instance().holdUpgrades(false);
    QTRY_COMPARE_WITH_TIMEOUT(button("btnUpgradeFPGA")->text(), QStringLiteral("Upgrade"), 10000);
    QCOMPARE(detectionPauseDepth(), 0);

    // Cards 1 and 3 in use, card 3 the page's: card 1 going changes nothing on the page. The
    // versions' box names the card whose versions and upgrade buttons it shows.
    use(3);
    QTRY_COMPARE(text("labelMCUVer"), QStringLiteral("V2.1.0"));
    QCOMPARE(versionsTitle(), QStringLiteral("System Version of Card3"));
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QCOMPARE(m_page->cardIdentity().strIP, QStringLiteral("192.0.2.103"));
    QCOMPARE(m_page->cardClass(), 4);
    QVERIFY(!button("btnUpgradeFPGA")->isHidden());
    QCOMPARE(text("labelMCUVer"), QStringLiteral("V2.1.0"));
    // Card 5 in use, then gone: the page shows card 3 again, read afresh.
    use(5);
    QCOMPARE(m_page->cardClass(), 5);
    QCOMPARE(versionsTitle(), QStringLiteral("System Version of Card5"));
    SimWall::instance().callLog().clear();
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(5)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(TestWall::uuidOf(5));
    QCOMPARE(m_page->cardIdentity().strIP, QStringLiteral("192.0.2.103"));
    QCOMPARE(m_page->cardClass(), 4);
    QVERIFY(button("btnUpgradeMCU")->isHidden());
    QVERIFY(!button("btnUpgradeFPGA")->isHidden());
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadMCUAppVersion), 1);
    QCOMPARE(versionsTitle(), QStringLiteral("System Version of Card3"));
}

// Pages made, relinked and dropped while the item manager emits from another thread, as its
// detection does: no link of theirs is left behind (the sanitizer's leak check at exit tells).
void tst_GuideSenderCard::linksWhileTheManagerEmits()
{
    constexpr int kRounds = 100;
    constexpr int kEmissionsPerRound = 40;
    VDL::SCItem::VDLSCItemManager *manager = VDL::SCItem::VDLSCItemManager::getInstance();
    std::atomic_int released{0};
    std::thread detection([&] {
        for (int round = 1; round <= kRounds; ++round) {
            while (released.load() < round)
                std::this_thread::yield();
            for (int i = 0; i < kEmissionsPerRound; ++i) {
                emit manager->sig_StartDetect();
                emit manager->sig_DetectComplit();
            }
        }
    });
    for (int round = 1; round <= kRounds; ++round) {
        m_page = std::make_unique<GuideSenderCard>();
        released = round;
        m_page->disconnectItemManagerSignals();
        m_page->connectItemManagerSignals();
        m_page.reset();
        QCoreApplication::processEvents();
    }
    detection.join();
}

QTEST_MAIN(tst_GuideSenderCard)
#include "tst_guidesendercard.moc"
