// The main window builds the receiving-card page; the monitoring page shows the page's monitor view
// tables and the colour page its gamma editor's table, and the guide's import requests reach it.
#include "MonitorTestKit.h"

#include "cards/MCReceiveCard.h"
#include "monitor/gamma/MCGammaTable.h"
#include "device/CardHandle.h"
#include "shell/MainWindow.h"
#include "shell/PageNavigator.h"

#include <cuswidget/AnimationHeaderView.h>

#include <QFile>
#include <QGroupBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

class tst_ReceiveCardWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageIsBuilt();
    void monitoringAndColourPagesBorrow();
    void upgradePageShowsRowsOfItsCardOnly();
    void guideImports();

private:
    QTemporaryDir m_dir;
    const MCReceiveCard::Prompts m_realPrompts = MCReceiveCard::prompts();
    const MCGammaTable::Prompts m_realGammaPrompts = MCGammaTable::prompts();
    Core::Internal::MainWindow *m_window = nullptr;
    MCReceiveCard *m_page = nullptr;
};

void tst_ReceiveCardWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    QVERIFY(TestWall::loadAndConnect());
    Core::Internal::MainWindow::setMode(0);
    m_window = new Core::Internal::MainWindow;
    m_page = qobject_cast<MCReceiveCard *>(m_window->page("PageMCReceiveCard"));
}

void tst_ReceiveCardWindow::cleanupTestCase()
{
    delete m_window;
    MCReceiveCard::prompts() = m_realPrompts;
    MCGammaTable::prompts() = m_realGammaPrompts;
}

void tst_ReceiveCardWindow::pageIsBuilt()
{
    QVERIFY(m_page);
    QCOMPARE(PageNavigator::instance()->page("PageMCReceiveCard"), m_page);
}

void tst_ReceiveCardWindow::monitoringAndColourPagesBorrow()
{
    QWidget *monitoring = m_window->page("PageMCMonitor");
    MCMonitor *view = m_page->monitor();
    for (const char *name : {"tableWidget", "tableWidget_3rd", "tableWidget_T58DualRec", "pushButton"}) {
        QVERIFY2(monitoring->findChild<QWidget *>(QLatin1String(name)), name);
        QVERIFY2(!view->findChild<QWidget *>(QLatin1String(name)), name);
    }

    QWidget *colour = m_window->page("PageMCColorCtrl");
    MCGammaTable *editor = m_page->gammaTable();
    auto *gammaTable = colour->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QVERIFY(gammaTable);
    QVERIFY(!editor->findChild<QTableWidget *>(QStringLiteral("tableWidget")));
    for (const char *name : {"btnHDR", "btnColorDepthBroaden", "btnSend"})
        QVERIFY2(colour->findChild<QWidget *>(QLatin1String(name)), name);

    // The upgrade page shows the information group; this page keeps filling it.
    QWidget *upgrade = m_window->page("PageMCUpgrade");
    auto *info = upgrade->findChild<QGroupBox *>(QStringLiteral("groupBox_2"));
    QVERIFY(info);
    QVERIFY(!m_page->findChild<QGroupBox *>(QStringLiteral("groupBox_2")));
    m_page->on_btnRCInfoRefresh_clicked();
    QCOMPARE(info->findChild<QTableWidget *>(QStringLiteral("tableWidgetSRCInfo"))->rowCount(), 4);
}

// The upgrade page shows the information rows beside the versions of its card: when it turns to
// another card (connected while the page is shown, or chosen on another page before it is entered),
// the rows of the card before go with their upgrade cells, and the counters cleaned are the new card's.
void tst_ReceiveCardWindow::upgradePageShowsRowsOfItsCardOnly()
{
    Core::Internal::MainWindow::setMode(1);
    const auto userMode = qScopeGuard([] { Core::Internal::MainWindow::setMode(0); });
    auto *table = m_window->page("PageMCUpgrade")->findChild<QTableWidget *>(QStringLiteral("tableWidgetSRCInfo"));
    QVERIFY(table);
    const auto readRowsOf = [&](int index) {
        QVERIFY(TestWall::use(TestWall::uuidOf(index)));
        m_page->on_btnRCInfoRefresh_clicked();
        QCOMPARE(table->rowCount(), 4);
    };
    const auto cleanReaches = [&](int index) {
        SimWall::instance().callLog().clear();
        emit qobject_cast<AnimationHeaderView *>(table->horizontalHeader())->AnimationItemClicked(7);
        const QVector<SimCall> cleans = SimWall::instance().callLog().calls(SimOp::WriteSCErrorBitRateStatisticalSwitch);
        QCOMPARE(cleans.size(), 2);
        for (const SimCall &call : cleans)
            QCOMPARE(call.card, TestWall::uuidOf(index));
    };

    m_window->form().btnUpgrade->click();
    QTRY_COMPARE(PageNavigator::instance()->currentName(), QByteArray("PageMCUpgrade"));
    readRowsOf(1);
    // A running upgrade keeps the rows, one of which may show it, until it ends; then they follow
    // the card the page shows.
    SimWall::instance().holdUpgrades(true);
    const QString firmware = m_dir.filePath(QStringLiteral("rc.bin"));
    QFile file(firmware);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("VER:R9.9\nfirmware") > 0);
    file.close();
    QCOMPARE(CardHandle::of(TestWall::uuidOf(1)).UpgradeFile(0xF022, firmware, 0, 0, false, 2000), DAPI::ER_Success);
    QTRY_VERIFY(DAPI::IsUpgrading());
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QCOMPARE(table->rowCount(), 4);
    SimWall::instance().holdUpgrades(false);
    QTRY_VERIFY_WITH_TIMEOUT(!DAPI::IsUpgrading(), 10000);
    QTRY_COMPARE(table->rowCount(), 0);
    cleanReaches(2);

    readRowsOf(1);
    m_window->form().btnScreen->click();
    QTRY_COMPARE(PageNavigator::instance()->currentName(), QByteArray("PageMCScreen"));
    QVERIFY(TestWall::use(TestWall::uuidOf(2)));
    m_window->form().btnUpgrade->click();
    QTRY_COMPARE(table->rowCount(), 0);
    cleanReaches(2);

    // Every card gone, the page shows none; card 1 connected again before the page heard of it: the
    // table is no card's, and a clean reaches none until the page hears of card 1.
    VDL::SCItem::VDLSCItemManager *manager = VDL::SCItem::VDLSCItemManager::getInstance();
    int heard = 0;
    const auto hear = connect(manager, &VDL::SCItem::VDLSCItemManager::sig_DisConnectItem, this, [&heard] { ++heard; },
                              Qt::QueuedConnection);
    int gone = 0;
    for (int index : {1, 2}) {
        if (CardHandle::of(TestWall::uuidOf(index)).connected()) {
            QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(index)), DAPI::ER_Success);
            ++gone;
        }
    }
    QTRY_COMPARE(heard, gone);
    disconnect(hear);
    QCOMPARE(DAPI::ConnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    SimWall::instance().callLog().clear();
    emit qobject_cast<AnimationHeaderView *>(table->horizontalHeader())->AnimationItemClicked(7);
    QVERIFY(SimWall::instance().callLog().calls(SimOp::WriteSCErrorBitRateStatisticalSwitch).isEmpty());
    QVERIFY(QTest::qWaitFor([&] {
        SimWall::instance().callLog().clear();
        emit qobject_cast<AnimationHeaderView *>(table->horizontalHeader())->AnimationItemClicked(7);
        return !SimWall::instance().callLog().calls(SimOp::WriteSCErrorBitRateStatisticalSwitch).isEmpty();
    }, 5000));
    cleanReaches(1);
}

void tst_ReceiveCardWindow::guideImports()
{
    QStringList pageAsked;
    QStringList editorAsked;
    MCReceiveCard::prompts().chooseFile = [&](QWidget *, bool, const QString &title, const QString &, const QString &filters,
                                              const QString &) {
        pageAsked << title + QLatin1Char('|') + filters;
        return MCReceiveCard::FileChoice();
    };
    MCGammaTable::prompts().chooseFile = [&](QWidget *, bool, const QString &title, const QString &, const QString &,
                                             const QString &) {
        editorAsked << title;
        return MCGammaTable::FileChoice();
    };
    m_window->slot_ImportFile(false);
    QCOMPARE(pageAsked, QStringList{QStringLiteral("Select File|Light-board Parameter File(*.bin)")});
    m_window->slot_ImportFile(true);
    QCOMPARE(editorAsked, QStringList{QStringLiteral("Select File")});
}

QTEST_MAIN(tst_ReceiveCardWindow)
#include "tst_receivecardwindow.moc"
