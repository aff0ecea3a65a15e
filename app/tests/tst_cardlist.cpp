#include "LogCapture.h"
#include "MainWindowTestKit.h"
#include "PrivateNetwork.h"
#include "TestWall.h"

#include "device/CardHandle.h"
#include "shell/ICore.h"
#include "shell/IcmpEcho.h"
#include "shell/MaskWidget.h"
#include "shell/MCCusSCListItemWidget.h"
#include "shell/NetworkChecker.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/SetHotspotDlg.h"
#include "shell/SetSingleSenderIpDlg.h"
#include "PlacementKit.h"
#include "shell/ShownCard.h"

#include <ControlAdapter.h>
#include <DAPI.h>
#include <SimBusDevices.h>
#include <VDLAbstractSCItem.h>
#include <VDLSCItemManager.h>
#include <cuswidget/QIPLineEdit.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using Core::Internal::MainWindow;
using Row = MCCusSCListItemWidget;

namespace {

QJsonObject card(int index, int cardClass, const QJsonObject &overrides = {})
{
    QJsonObject description = TestWall::senderCard(index, cardClass);
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        description.insert(it.key(), it.value());
    return description;
}

SimSenderCard simCard(const QUuid &uuid)
{
    return SimWall::instance().read([&](const SimWallModel &model) { return *model.card(uuid); });
}

template <typename F>
void changeCard(const QUuid &uuid, F &&change)
{
    SimWall::instance().write([&](SimWallModel &model) { change(*model.card(uuid)); });
}

bool inUse(const QUuid &uuid)
{
    return VDL::SCItem::VDLSCItemManager::getInstance()->isUsing(uuid);
}

// Ends the run when its scope is not left in time, so that a hang on the GUI thread fails the test
// instead of blocking the run.
class HangWatch
{
public:
    explicit HangWatch(std::chrono::seconds bound)
        : m_thread([this, bound] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_left.wait_for(lock, bound, [this] { return m_done; }))
                qFatal("the test function hung: it did not end within %d s", int(bound.count()));
        })
    {
    }
    ~HangWatch()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_left.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_left;
    bool m_done = false;
    std::thread m_thread;
};

// A page that refuses every disconnection, as one with data not yet stored on the cards does.
class RefusingPage : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE bool blockDisConnectItem() { return true; }
};

QStringList visibleTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions) {
        if (action->isVisible())
            texts.append(action->text());
    }
    return texts;
}

// The object names of the row's widgets a Tab reaches, in the order it reaches them.
QStringList tabOrderOf(QWidget *row)
{
    QStringList names;
    for (QWidget *widget = row->nextInFocusChain(); widget != row; widget = widget->nextInFocusChain()) {
        if (row->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus))
            names.append(widget->objectName());
    }
    return names;
}

} // namespace

// The sender-card list and its rows against the simulated wall: the hint row, rows by card class,
// connecting, renaming, the master role, the network checker of a bus card, the address and
// hotspot dialogs read back from the wall, group control and the two modes.
class tst_CardList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void hintRowAndRefresh();
    void rowsByClass_data();
    void rowsByClass();
    void rowTexts_data();
    void rowTexts();
    void rename_data();
    void rename();
    void masterRole();
    void settingsReachTheSenderCardPage();
    void renameButtonOnHover();
    void rowActsOnItsOwnCard();
    void rowOfTheCardInUse_data();
    void rowOfTheCardInUse();
    void disconnectKeepsOtherLinks_data();
    void disconnectKeepsOtherLinks();
    void networkLossOfABusCard_data();
    void networkLossOfABusCard();
    void echoTarget_data();
    void echoTarget();
    void addressDialog();
    void addressDialogWrites_data();
    void addressDialogWrites();
    void hotspotDialog();
    void cardDialogsReadAfresh_data();
    void cardDialogsReadAfresh();
    void cardDialogsCloseOnEscape();
    void groupControl();
    void refreshButtonAfterTheGuide();
    void modes();

private:
    // Builds the window on a wall and waits for its first list.
    MainWindow *buildOn(const QJsonObject &wall, int rows);
    Row *rowOf(const QUuid &uuid) const;
    // Connects the card by its row's button and waits until the window has handled it.
    void connectByRow(const QUuid &uuid);

    TestSettings m_settings;
    // Why echoes cannot be made to go unanswered here; empty when they can.
    QString m_noPrivateNetwork = QStringLiteral("not tried");
    std::unique_ptr<TestWindow> m_test;
    MainWindow *m_window = nullptr;
};

void tst_CardList::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(m_settings.folder.isValid());
    qRegisterMetaType<QUuid>();
    // The whole run lives in a network namespace of its own, where a card's echoes can be silenced.
    m_noPrivateNetwork = PrivateNetwork::enter();
    if (m_noPrivateNetwork.isEmpty() && !PrivateNetwork::setIpv4("ping_group_range", "0 2147483647"))
        m_noPrivateNetwork = QStringLiteral("the ping groups of the namespace cannot be set");
    if (!m_noPrivateNetwork.isEmpty())
        qInfo().noquote() << "No private network namespace (" + m_noPrivateNetwork + "): losses are reported by the test";
}

void tst_CardList::cleanup()
{
    if (m_noPrivateNetwork.isEmpty())
        PrivateNetwork::setEchoAnswered(true);
    m_test.reset();
    m_window = nullptr;
    MainWindow::setMode(0);
}

MainWindow *tst_CardList::buildOn(const QJsonObject &wall, int rows)
{
    if (!TestWall::load(wall))
        return nullptr;
    m_test = std::make_unique<TestWindow>();
    m_window = m_test->build();
    // The first detection round ends with the refresh button enabled; on a loaded machine that can
    // take well over a few seconds.
    if (!QTest::qWaitFor([this, rows] {
            return m_window->form().toolBtnRefreshSCList->isEnabled() && m_window->rows().size() == rows;
        }, 30000))
        return nullptr;
    m_test->take();
    return m_window;
}

Row *tst_CardList::rowOf(const QUuid &uuid) const
{
    QListWidgetItem *item = m_window->rows().value(uuid);
    return item ? qobject_cast<Row *>(m_window->form().listSenderCard->itemWidget(item)) : nullptr;
}

void tst_CardList::connectByRow(const QUuid &uuid)
{
    rowOf(uuid)->connectButton()->click();
    QTRY_VERIFY(m_test->journal->contains(QStringLiteral("PageMCConnection connect")));
    QTRY_VERIFY(PageNavigator::instance()->maskWidget()->isHidden());
    m_test->take();
}

void tst_CardList::hintRowAndRefresh()
{
    const QUuid uuid = TestWall::uuidOf(1);
    QVERIFY(buildOn(TestWall::wall({card(1, 16, {{"present", false}, {"busAddress", "127.0.0.1"}})}), 0));
    QListWidget *list = m_window->form().listSenderCard;
    QVERIFY(m_window->hintShown());
    QCOMPARE(list->count(), 1);
    QWidget *hint = list->itemWidget(list->item(0));
    QCOMPARE(hint->size(), QSize(294, 121));
    QCOMPARE(hint->styleSheet(), QStringLiteral("background-color: #27374D;"));
    const auto *text = hint->findChild<QLabel *>(QStringLiteral("labelLanHint"));
    QCOMPARE(text->text(), QStringLiteral("Please keep the sending card on the same LAN as the computer"));
    QVERIFY(text->wordWrap());
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Refresh complete."));

    // The card comes online: its row replaces the hint.
    changeCard(uuid, [](SimSenderCard &sender) { sender.present = true; });
    QSignalSpy messages(m_window->statusBar(), &QStatusBar::messageChanged);
    m_window->form().toolBtnRefreshSCList->click();
    QVERIFY(!m_window->form().toolBtnRefreshSCList->isEnabled());
    QTRY_VERIFY(m_window->form().toolBtnRefreshSCList->isEnabled());
    QCOMPARE(messages.first().first().toString(), QStringLiteral("Refreshing..."));
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Refresh complete."));
    QVERIFY(!m_window->hintShown());
    QCOMPARE(list->count(), 1);
    QVERIFY(rowOf(uuid));
    QCOMPARE(rowOf(uuid)->item()->internalUuid(), uuid);

    // A second refresh keeps the row; a card that goes away loses it and the hint comes back.
    Row *row = rowOf(uuid);
    m_window->form().toolBtnRefreshSCList->click();
    QTRY_VERIFY(m_window->form().toolBtnRefreshSCList->isEnabled());
    QCOMPARE(rowOf(uuid), row);

    // The setup guide asks for the hint after each detection and connection: it stands for "no
    // sender card known" and does not come beside a card's row. The next refresh leaves the row of
    // a connected card, and the watch it runs over the card, as they are.
    connectByRow(uuid);
    QVERIFY(row->networkChecker()->isRunning());
    const QPointer<Row> watching(row);
    Core::ICore::showLanWarning();
    QVERIFY(!m_window->hintShown());
    QCOMPARE(list->count(), 1);
    m_window->form().toolBtnRefreshSCList->click();
    QTRY_VERIFY(m_window->form().toolBtnRefreshSCList->isEnabled());
    QVERIFY(watching);
    QCOMPARE(rowOf(uuid), row);
    QVERIFY(row->networkChecker()->isRunning());
    QVERIFY(!m_window->hintShown());
    QCOMPARE(list->count(), 1);
    row->connectButton()->click();
    QTRY_VERIFY(m_test->journal->contains(QStringLiteral("PageMCConnection disconnect ") + uuid.toString()));
    changeCard(uuid, [](SimSenderCard &sender) { sender.present = false; });
    m_window->form().toolBtnRefreshSCList->click();
    QTRY_VERIFY(m_window->form().toolBtnRefreshSCList->isEnabled());
    QVERIFY(m_window->rows().isEmpty());
    QVERIFY(m_window->hintShown());
    QCOMPARE(list->count(), 1);

    // A detection that does not start leaves the button usable, and says so.
    SimWall::instance().faults().failNext(SimOp::StartDetectServer);
    m_window->form().toolBtnRefreshSCList->click();
    QVERIFY(m_window->form().toolBtnRefreshSCList->isEnabled());
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("operation failed."));
}

void tst_CardList::rowsByClass_data()
{
    QTest::addColumn<int>("cardClass");
    QTest::addColumn<int>("communType");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("moreWhenConnected");
    const QStringList network = {"IP info", "Hotspot setting"};
    QTest::newRow("class 1") << 1 << 1 << network << true;
    QTest::newRow("class 1 over type 3") << 1 << 3 << QStringList{} << false;
    QTest::newRow("class 3") << 3 << 1 << network << true;
    QTest::newRow("class 6") << 6 << 1 << network << true;
    QTest::newRow("class 2") << 2 << 1 << (network + QStringList{"FPGA Video Settings"}) << true;
    QTest::newRow("class 8") << 8 << 1 << (network + QStringList{"FPGA Video Settings"}) << true;
    QTest::newRow("class 4") << 4 << 1 << (network + QStringList{"FPGA Video Settings", "Cutout settings"}) << true;
    QTest::newRow("class 5") << 5 << 1 << QStringList{"Master"} << true;
    QTest::newRow("class 11") << 11 << 1 << QStringList{"Master"} << true;
    QTest::newRow("class 7") << 7 << 1 << QStringList{} << false;
    QTest::newRow("class 16, network-attached") << 16 << 1 << QStringList{} << false;
    QTest::newRow("class 9, network-attached") << 9 << 1 << QStringList{} << false;
}

void tst_CardList::rowsByClass()
{
    QFETCH(int, cardClass);
    QFETCH(int, communType);
    QFETCH(QStringList, actions);
    QFETCH(bool, moreWhenConnected);

    const QUuid uuid = TestWall::uuidOf(1);
    const bool networkAttached = cardClass == 16 || cardClass == 9;
    QJsonObject overrides{{"communType", communType}};
    if (networkAttached)
        overrides.insert("busAddress", "127.0.0.1");
    QVERIFY(buildOn(TestWall::wall({card(1, cardClass, overrides)}), 1));
    Row *row = rowOf(uuid);
    if (!actions.isEmpty())
        QCOMPARE(visibleTexts(row->menuActions()), actions);
    QVERIFY(row->moreButton()->isHidden());
    QCOMPARE(row->connectButton()->text(), QStringLiteral("Connect"));
    SimWall &sim = SimWall::instance();

    // A card that does not answer stays unconnected: the row says which card and why, and offers
    // no menu of a card not in use.
    changeCard(uuid, [](SimSenderCard &sender) { sender.answers = false; });
    const QString refusal = QStringLiteral("The sender card Card1 could not be connected: it does not answer");
    QTest::ignoreMessage(QtWarningMsg, qPrintable(refusal));
    row->connectButton()->click();
    QCOMPARE(row->connectButton()->text(), QStringLiteral("Connect"));
    QVERIFY(row->moreButton()->isHidden());
    QVERIFY(!row->networkChecker()->isRunning());
    QCOMPARE(m_window->statusBar()->currentMessage(), refusal);
    QCOMPARE(row->deviceStatus()->text(), QStringLiteral("Offline"));
    changeCard(uuid, [](SimSenderCard &sender) { sender.answers = true; });
    sim.callLog().clear();

    connectByRow(uuid);
    QVERIFY(row->deviceStatus()->text() != QStringLiteral("Offline"));
    QCOMPARE(sim.callLog().count(SimOp::ConnectItemByInternalUuid), 1);
    QCOMPARE(row->connectButton()->text(), QStringLiteral("DisConnect"));
    QCOMPARE(!row->moreButton()->isHidden(), moreWhenConnected);
    if (moreWhenConnected) {
        // The menu opens with each of its entries' pictures.
        QStringList shown;
        QTimer::singleShot(0, row, [row, &shown] {
            auto *menu = row->findChild<QMenu *>(QStringLiteral("menuSenderCard"));
            if (!menu)
                return;
            for (const QAction *action : menu->actions()) {
                if (action->isVisible() && !action->icon().pixmap(16, 16).isNull())
                    shown.append(action->text());
            }
            menu->close();
        });
        row->on_toolBtnMore_clicked();
        QCOMPARE(shown, visibleTexts(row->menuActions()));
        QVERIFY(!shown.isEmpty());
    }
    QVERIFY(!row->modifyNameButton()->isHidden());
    QCOMPARE(sim.callLog().count(SimOp::SetRemoteIP), networkAttached ? 1 : 0);
    QCOMPARE(row->networkChecker()->isRunning(), networkAttached);
    if (networkAttached) {
        QCOMPARE(sim.callLog().calls(SimOp::SetRemoteIP).first().args.first().toString(), QStringLiteral("192.0.2.101"));
        QVERIFY(simCard(uuid).busLinkOpen);
    }

    row->connectButton()->click();
    QCOMPARE(sim.callLog().count(SimOp::DisconnectItemByInternalUuid), 1);
    QCOMPARE(sim.callLog().count(SimOp::ConnectItemByInternalUuid), 1);
    QCOMPARE(row->connectButton()->text(), QStringLiteral("Connect"));
    QVERIFY(row->moreButton()->isHidden());
    QVERIFY(row->modifyNameButton()->isHidden());
    QCOMPARE(sim.callLog().count(SimOp::ReadyExit3rd), networkAttached ? 1 : 0);
    QTRY_VERIFY(!row->networkChecker()->isRunning());
    QTRY_COMPARE(sim.callLog().count(SimOp::QuitDetectCoolingTime), 1);

    // Connected again, then taken out of use by the library itself (the card went silent): the row
    // offers no menu of a card not in use, and a network-attached card's link closes.
    connectByRow(uuid);
    QCOMPARE(!row->moreButton()->isHidden(), moreWhenConnected);
    changeCard(uuid, [](SimSenderCard &sender) { sender.answers = false; });
    QTRY_VERIFY_WITH_TIMEOUT(!inUse(uuid), 10000);
    QTRY_COMPARE(row->connectButton()->text(), QStringLiteral("Connect"));
    // Found silent, it is not shown online from what the last scan found.
    QTRY_COMPARE(row->deviceStatus()->text(), QStringLiteral("Offline"));
    QVERIFY(row->moreButton()->isHidden());
    QVERIFY(!simCard(uuid).busLinkOpen);
    QTRY_VERIFY(!row->networkChecker()->isRunning());

    // A card the library no longer knows, clicked before its row hears of it: the message still
    // names the card the row shows.
    QVERIFY(TestWall::load(TestWall::wall({card(1, cardClass, overrides)})));
    const QString gone = QStringLiteral("The sender card Card1 could not be connected: it is no longer found");
    QTest::ignoreMessage(QtWarningMsg, qPrintable(gone));
    row->connectButton()->click();
    QCOMPARE(m_window->statusBar()->currentMessage(), gone);
    QCOMPARE(row->connectButton()->text(), QStringLiteral("Connect"));
}

void tst_CardList::rowTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("backup");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("statusProperty");
    QTest::addColumn<QString>("backupText");
    QTest::newRow("offline, no backup") << 0 << 0 << "Offline" << "Offline" << "";
    QTest::newRow("stand-by, single system") << 1 << 1 << "StandBy" << "Offline" << "SingleSystem";
    QTest::newRow("Android online, master") << 2 << 2 << "Android Online" << "Online" << "DoubleSys Master";
    QTest::newRow("online, backup") << 3 << 3 << "Online" << "Online" << "DoubleSys Backup";
}

void tst_CardList::rowTexts()
{
    QFETCH(int, status);
    QFETCH(int, backup);
    QFETCH(QString, statusText);
    QFETCH(QString, statusProperty);
    QFETCH(QString, backupText);

    const QUuid uuid = TestWall::uuidOf(1);
    QVERIFY(buildOn(TestWall::wall({card(1, 2, {{"status", status}, {"backupType", backup}})}), 1));
    Row *row = rowOf(uuid);
    QCOMPARE(row->deviceStatus()->text(), statusText);
    QCOMPARE(row->deviceStatus()->property("SCOnlineStatus").toString(), statusProperty);
    QCOMPARE(row->linkInfo()->text(), QStringLiteral("192.0.2.101"));
    QCOMPARE(row->deviceType()->text(), QStringLiteral("Type2"));
    QCOMPARE(row->nameEdit()->text(), QStringLiteral("Card1"));
    QCOMPARE(row->nameEdit()->toolTip(), QStringLiteral("Card1"));
    QVERIFY(row->nameEdit()->isReadOnly());
    QVERIFY(!row->backupTypeCaption()->isHidden());
    QCOMPARE(row->backupType()->isHidden(), backup == 0);
    QCOMPARE(row->backupType()->text(), backupText);

    // A card that keeps its shown name is not renamed by what the wall reports.
    changeCard(uuid, [](SimSenderCard &sender) {
        sender.identity.deviceName = QStringLiteral("FromWall");
        sender.identity.keepsShownName = true;
    });
    row->refresh();
    QCOMPARE(row->nameEdit()->text(), QStringLiteral("Card1"));
    changeCard(uuid, [](SimSenderCard &sender) { sender.identity.keepsShownName = false; });
    row->refresh();
    QCOMPARE(row->nameEdit()->text(), QStringLiteral("FromWall"));
}

void tst_CardList::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("endKey");       // 0: the editor loses the focus
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("name");     // the card's name afterwards
    QTest::addColumn<QString>("status");   // the status bar afterwards
    const int enter = Qt::Key_Return;
    QTest::newRow("Return, confirmed") << "Renamed_01" << enter << true << false << true << "Renamed_01"
                                       << "Successful operation.";
    QTest::newRow("Return, declined") << "Renamed_01" << enter << false << false << true << "Card1" << "";
    QTest::newRow("Return on a short name does nothing") << "abc" << enter << true << false << false << "Card1" << "";
    QTest::newRow("leaving with a short name asks") << "abc" << 0 << true << false << true << "abc"
                                                    << "Successful operation.";
    QTest::newRow("the same name") << "Card1" << enter << true << false << false << "Card1" << "";
    QTest::newRow("an empty name") << "" << 0 << true << false << false << "Card1" << "";
    QTest::newRow("Return on an empty name restores the old one") << "" << enter << true << false << false << "Card1"
                                                                    << "";
    QTest::newRow("Escape restores the old name") << "Renamed_01" << int(Qt::Key_Escape) << true << false << false
                                                  << "Card1" << "";
    QTest::newRow("the write fails") << "Renamed_01" << enter << true << true << true << "Card1" << "operation failed.";
}

void tst_CardList::rename()
{
    QFETCH(QString, typed);
    QFETCH(int, endKey);
    QFETCH(bool, yes);
    QFETCH(bool, fails);
    QFETCH(bool, asked);
    QFETCH(QString, name);
    QFETCH(QString, status);

    const QUuid uuid = TestWall::uuidOf(1);
    QVERIFY(buildOn(TestWall::wall({card(1, 2)}), 1));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    connectByRow(uuid);
    // The busy window of the connection, or the sign of a page being built, took the activation;
    // under load either may go only after a first request to give it back.
    QTRY_VERIFY((m_window->activateWindow(), m_window->isActiveWindow()));
    m_window->statusBar()->clearMessage();
    Row *row = rowOf(uuid);
    QLineEdit *editor = row->nameEdit();
    SimWall &sim = SimWall::instance();
    sim.callLog().clear();
    if (fails)
        sim.faults().failNext(SimOp::WriteDeviceName);

    row->modifyNameButton()->click();
    QVERIFY(!editor->isReadOnly());
    QTRY_VERIFY(editor->hasFocus());
    QCOMPARE(editor->selectedText(), QStringLiteral("Card1"));
    editor->clear();
    QTest::keyClicks(editor, typed);
    ModalAnswers answers;
    answers.answerYes(yes);
    if (endKey) {
        QTest::keyClick(editor, Qt::Key(endKey));
    } else {
        m_window->form().listSenderCard->setFocusPolicy(Qt::StrongFocus);
        m_window->form().listSenderCard->setFocus();
    }

    const QString question = QStringLiteral("Question|Change the send card name: \"%1\", confirm?").arg(typed);
    QCOMPARE(answers.seen, asked ? QStringList{question} : QStringList{});
    if (asked)
        QCOMPARE(answers.frameless, QList<bool>{false});
    const bool wrote = asked && yes;
    QCOMPARE(sim.callLog().count(SimOp::WriteDeviceName), wrote ? 1 : 0);
    if (wrote) {
        const SimCall call = sim.callLog().calls(SimOp::WriteDeviceName).first();
        QCOMPARE(call.args, QVariantList({typed, true, 2000}));
    }
    QCOMPARE(simCard(uuid).identity.deviceName, name);
    QCOMPARE(m_window->statusBar()->currentMessage(), status);
    // A short name that Return does not take stays in the editor, which stays open.
    const bool stillEditing = typed == QLatin1String("abc") && endKey == Qt::Key_Return;
    QCOMPARE(editor->isReadOnly(), !stillEditing);
    if (!stillEditing) {
        QVERIFY(!editor->hasFocus());
        QCOMPARE(editor->text(), name);
        QCOMPARE(row->deviceName()->text(), name);
    }
}

void tst_CardList::masterRole()
{
    const QUuid uuid = TestWall::uuidOf(1);
    QVERIFY(buildOn(TestWall::wall({card(1, 5, {{"subCard", true}})}), 1));
    Row *row = rowOf(uuid);
    QAction *master = row->menuActions().at(2);
    QCOMPARE(master->text(), QStringLiteral("Sub-card"));
    QVERIFY(!master->isChecked());
    connectByRow(uuid);
    SimWall &sim = SimWall::instance();

    master->trigger();   // checked: make it the master
    QVERIFY(master->isChecked());
    QCOMPARE(master->text(), QStringLiteral("Master"));
    QCOMPARE(simCard(uuid).identity.subCard, false);
    QCOMPARE(sim.callLog().calls(SimOp::WriteMasterRole).last().args, QVariantList({false, true, 2000}));

    sim.faults().failNext(SimOp::WriteMasterRole);
    master->trigger();   // unchecked, but the card refuses
    QVERIFY(master->isChecked());
    QCOMPARE(master->text(), QStringLiteral("Master"));
    QCOMPARE(simCard(uuid).identity.subCard, false);

    master->trigger();
    QVERIFY(!master->isChecked());
    QCOMPARE(master->text(), QStringLiteral("Sub-card"));
    QCOMPARE(simCard(uuid).identity.subCard, true);
    // The signal is joined again after each change: one write per toggle.
    QCOMPARE(sim.callLog().count(SimOp::WriteMasterRole), 3);
}

void tst_CardList::settingsReachTheSenderCardPage()
{
    const QUuid uuid = TestWall::uuidOf(1);
    QVERIFY(buildOn(TestWall::wall({card(1, 4)}), 1));
    const QList<QAction *> actions = rowOf(uuid)->menuActions();
    actions.at(3)->trigger();
    actions.at(4)->trigger();
    // The page is told the row's card, which may be another than the card in use.
    const QString card = uuid.toString();
    QCOMPARE(m_test->take(),
             QStringList({"PageMCSenderCard otherSetting 0 " + card, "PageMCSenderCard otherSetting 1 " + card}));
}

void tst_CardList::renameButtonOnHover()
{
    const QUuid uuid = TestWall::uuidOf(1);
    QVERIFY(buildOn(TestWall::wall({card(1, 2), card(2, 2, {{"renamable", false}})}), 2));
    Row *row = rowOf(uuid);
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &enter);
    QVERIFY(row->modifyNameButton()->isHidden());   // not in use
    connectByRow(uuid);
    QApplication::sendEvent(row, &leave);
    QVERIFY(row->modifyNameButton()->isHidden());
    QApplication::sendEvent(row, &enter);
    QVERIFY(!row->modifyNameButton()->isHidden());
    // The rename button beside the name, the menu button before the connect button, and a Tab
    // reaches them in that order.
    QWidget *frame = row->nameEdit()->parentWidget();
    auto *grid = qobject_cast<QGridLayout *>(frame->layout()->itemAt(0)->layout());
    auto *buttons = qobject_cast<QBoxLayout *>(frame->layout()->itemAt(1)->layout());
    QVERIFY(grid && buttons);
    int nameRow = -1, renameRow = -2, column = -1, span = 0;
    grid->getItemPosition(grid->indexOf(row->nameEdit()), &nameRow, &column, &span, &span);
    QCOMPARE(column, 1);
    grid->getItemPosition(grid->indexOf(row->modifyNameButton()), &renameRow, &column, &span, &span);
    QCOMPARE(renameRow, nameRow);
    QCOMPARE(column, 2);
    QVERIFY(!row->moreButton()->isHidden());
    QCOMPARE(buttons->indexOf(row->moreButton()) + 1, buttons->indexOf(row->connectButton()));
    QCOMPARE(tabOrderOf(row), QStringList({"lineEditDeviceName", "toolBtnModifyName", "toolBtnUpgrade",
                                           "toolBtnDetails", "toolBtnMore", "btnConnect"}));

    // Connecting offers renaming only where hovering would: not for a card that may not be renamed.
    Row *fixed = rowOf(TestWall::uuidOf(2));
    connectByRow(TestWall::uuidOf(2));
    QVERIFY(fixed->modifyNameButton()->isHidden());
    QApplication::sendEvent(fixed, &leave);
    QApplication::sendEvent(fixed, &enter);
    QVERIFY(fixed->modifyNameButton()->isHidden());
}

// A row and its dialogs act on the row's card, not on the card connected last; the card the pages
// work on stays the same.
void tst_CardList::rowActsOnItsOwnCard()
{
    const QUuid first = TestWall::uuidOf(1);
    const QUuid second = TestWall::uuidOf(2);
    const auto hotspot = [](const char *ssid) {
        return QJsonObject{{"switch", 1}, {"encryption", 1}, {"ssid", ssid}, {"password", "secret-pass"}};
    };
    QVERIFY(buildOn(TestWall::wall({card(1, 2, {{"hotspot", hotspot("WallAP1")}}),
                                    card(2, 2, {{"hotspot", hotspot("WallAP2")}})}),
                    2));
    connectByRow(first);
    connectByRow(second);
    QCOMPARE(ShownCard::cardInUse(), second);
    Row *row = rowOf(first);

    row->menuActions().at(0)->trigger();
    SetSingleSenderIpDlg *address = row->ipDialog();
    QVERIFY(address && address->isVisible());
    QVERIFY2(placementProblem(address, row).isEmpty(), qPrintable(placementProblem(address, row)));
    QCOMPARE(address->editors().first()->text(), QStringLiteral("192.0.2.101"));
    address->manualBox()->click();
    const QStringList values = {"192.0.2.201", "255.255.255.0", "192.0.2.1", "192.0.2.53", "192.0.2.54"};
    for (int i = 0; i < values.size(); ++i)
        address->editors().at(i)->setText(values.at(i));
    address->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Successful operation."));
    QCOMPARE(simCard(first).ipInfo.strIP, QStringLiteral("192.0.2.201"));
    QCOMPARE(simCard(second).ipInfo.strIP, QStringLiteral("192.0.2.102"));

    row->menuActions().at(1)->trigger();
    SetHotspotDlg *hotspotDialog = row->hotspotDialog();
    QVERIFY(hotspotDialog && hotspotDialog->isVisible());
    QCOMPARE(hotspotDialog->ssidEdit()->text(), QStringLiteral("WallAP1"));
    hotspotDialog->ssidEdit()->setText(QStringLiteral("HallAP1"));
    hotspotDialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    QCOMPARE(simCard(first).hotspot.strSSID, QStringLiteral("HallAP1"));
    QCOMPARE(simCard(second).hotspot.strSSID, QStringLiteral("WallAP2"));

    ModalAnswers answers;
    row->on_toolBtnModifyName_clicked();
    row->nameEdit()->setText(QStringLiteral("NewName1"));
    row->slot_toolBtnModifyName_editingFinished();
    QCOMPARE(answers.seen.size(), 1);
    QCOMPARE(simCard(first).identity.deviceName, QStringLiteral("NewName1"));
    QCOMPARE(simCard(second).identity.deviceName, QStringLiteral("Card2"));
    QCOMPARE(row->deviceName()->text(), QStringLiteral("NewName1"));
    QCOMPARE(ShownCard::cardInUse(), second);

    // A dialog whose card was disconnected meanwhile writes nowhere.
    row->menuActions().at(1)->trigger();
    QVERIFY(hotspotDialog->isVisible());
    row->connectButton()->click();
    QVERIFY(!inUse(first));
    hotspotDialog->ssidEdit()->setText(QStringLiteral("StrayAP"));
    SimWall::instance().callLog().clear();
    hotspotDialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("operation failed."));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteHotspotInfo), 0);
    QCOMPARE(simCard(first).hotspot.strSSID, QStringLiteral("HallAP1"));
    QCOMPARE(simCard(second).hotspot.strSSID, QStringLiteral("WallAP2"));
}

void tst_CardList::rowOfTheCardInUse_data()
{
    QTest::addColumn<bool>("userMode");
    QTest::newRow("professional mode") << false;
    QTest::newRow("user mode") << true;
}

// The row of the card the pages act on is marked, and a click on another connected row makes its
// card the one in use; a row that is not connected chooses nothing.
void tst_CardList::rowOfTheCardInUse()
{
    QFETCH(bool, userMode);
    const QUuid first = TestWall::uuidOf(1);
    const QUuid second = TestWall::uuidOf(2);
    const QUuid third = TestWall::uuidOf(3);
    QVERIFY(buildOn(TestWall::wall({card(1, 2), card(2, 2), card(3, 2)}), 3));
    if (userMode)
        m_window->enterUserMode();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    connectByRow(first);
    connectByRow(second);
    QCOMPARE(ShownCard::cardInUse(), second);
    const auto marked = [this](const QUuid &uuid) { return rowOf(uuid)->inUseMark()->isVisibleTo(rowOf(uuid)); };
    QVERIFY(marked(second));
    QVERIFY(!marked(first));
    QVERIFY(!marked(third));

    const auto clickRow = [this](const QUuid &uuid) {
        QLabel *type = rowOf(uuid)->deviceType();
        QTest::mouseClick(type, Qt::LeftButton, {}, type->rect().center());
    };
    clickRow(third);
    clickRow(first);
    QTRY_COMPARE(ShownCard::cardInUse(), first);
    QTRY_VERIFY(m_test->journal->contains(QStringLiteral("PageMCConnection connect")));
    QTRY_VERIFY(marked(first));
    QVERIFY(!marked(second));
    QVERIFY(!marked(third));
    QVERIFY(!inUse(third));
    QTRY_VERIFY(PageNavigator::instance()->maskWidget()->isHidden());

    // The card clicked goes before the window acts on the click: the window says why the card in
    // use stays as it was.
    QTRY_VERIFY(rowOf(second)->connectButton()->text() == QStringLiteral("DisConnect"));
    m_window->statusBar()->clearMessage();
    clickRow(second);
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(second), DAPI::ER_Success);
    QTRY_COMPARE(m_window->statusBar()->currentMessage(),
                 QStringLiteral("The sender card Card2 could not be made the card in use: it is no longer connected"));
    QCOMPARE(ShownCard::cardInUse(), first);
    QTRY_VERIFY(marked(first));
}

void tst_CardList::disconnectKeepsOtherLinks_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("lastGoes");   // the card connected last is disconnected, not the first
    QTest::newRow("another bus card connected last") << false << false;
    QTest::newRow("a page refuses the disconnection") << true << false;
    QTest::newRow("the bus card connected last") << false << true;
}

// "DisConnect" closes the bus link of the row's card only, and only when the card went out of use.
// The bus calls then reach the card in use.
void tst_CardList::disconnectKeepsOtherLinks()
{
    QFETCH(bool, refused);
    QFETCH(bool, lastGoes);
    const QUuid first = TestWall::uuidOf(1);
    const QUuid second = TestWall::uuidOf(2);
    QVERIFY(buildOn(TestWall::wall({card(1, 16, {{"busAddress", "127.0.2.1"}}), card(2, 16, {{"busAddress", "127.0.2.2"}})}),
                    2));
    SimBusDevices devices;
    QCOMPARE(devices.start(), 2);
    connectByRow(first);
    if (!refused)
        connectByRow(second);
    RefusingPage page;
    if (refused)
        VDL::SCItem::VDLSCItemManager::getInstance()->addSenderThatAffectDisconnect(&page);
    const QUuid goes = lastGoes ? second : first;
    const QUuid stays = lastGoes ? first : second;
    Row *row = rowOf(goes);
    SimWall::instance().callLog().clear();

    row->connectButton()->click();
    QCOMPARE(inUse(goes), refused);
    QCOMPARE(simCard(goes).busLinkOpen, refused);
    QCOMPARE(row->connectButton()->text(), refused ? QStringLiteral("DisConnect") : QStringLiteral("Connect"));
    if (refused) {
        QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadyExit3rd), 0);
        QVERIFY(row->networkChecker()->isRunning());
        // The user is told why the card stays.
        QStringList tips;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *tip = qobject_cast<ProgressMessageWnd *>(widget))
                tips << tip->text();
        }
        QVERIFY2(tips.contains(QStringLiteral("The card %1 stays connected. A page holds work on it that the cards do "
                                              "not keep yet.")
                                   .arg(CardHandle::of(goes).name())),
                 qPrintable(tips.join(QLatin1Char('|'))));
        return;
    }
    QTRY_VERIFY(!row->networkChecker()->isRunning());
    QVERIFY(inUse(stays));
    QVERIFY(simCard(stays).busLinkOpen);
    QVERIFY(rowOf(stays)->networkChecker()->isRunning());
    // Once the window has handled the disconnection.
    QTRY_VERIFY(m_test->journal->contains(QStringLiteral("PageMCConnection disconnect ") + goes.toString()));
    QCOMPARE(ShownCard::cardInUse(), stays);
    bool renamed = false;
    QVERIFY(ControlAdapter::getInstance().updateDeviceName(renamed, "HallName", true, 5000));
    QVERIFY(renamed);
    QCOMPARE(simCard(stays).identity.deviceName, QStringLiteral("HallName"));
    QCOMPARE(simCard(goes).identity.deviceName, lastGoes ? QStringLiteral("Card2") : QStringLiteral("Card1"));
}

void tst_CardList::networkLossOfABusCard_data()
{
    QTest::addColumn<bool>("rowRemoved");
    // What is open when the loss comes: the row's rename question, or the menu of another card's
    // row (that card is gone from the network too).
    QTest::addColumn<QString>("open");
    // A page holds on to the card (data not yet stored on it), and refuses the disconnection.
    QTest::addColumn<bool>("refused");
    QTest::newRow("the card stays listed") << false << "" << false;
    // The detection the loss restarts no longer finds the card: its row goes while the message is up.
    QTest::newRow("the card leaves the list meanwhile") << true << "" << false;
    QTest::newRow("the card leaves the list while a rename is asked") << true << "rename" << false;
    QTest::newRow("the cards leave the list while another row's menu is open") << true << "menu" << false;
    QTest::newRow("a page refuses the disconnection") << false << "" << true;
}

void tst_CardList::networkLossOfABusCard()
{
    QFETCH(bool, rowRemoved);
    QFETCH(QString, open);
    QFETCH(bool, refused);
    const HangWatch watch(std::chrono::seconds(90));
    const QUuid uuid = TestWall::uuidOf(1);
    const bool echoes = IcmpEcho::availableSocket() != IcmpEcho::Socket::None;
    // The card answers on its device's loopback address before it is lost.
    QVERIFY(buildOn(TestWall::wall({card(1, 16, {{"ip", "192.0.2.101"}, {"busAddress", "127.0.0.1"}}), card(2, 2)}), 2));
    QPointer<Row> row = rowOf(uuid);
    connectByRow(uuid);
    NetworkChecker *checker = row->networkChecker();
    QVERIFY(checker->isRunning());
    QCOMPARE(checker->targetIp(), QStringLiteral("127.0.0.1"));
    SimWall &sim = SimWall::instance();
    sim.callLog().clear();
    if (rowRemoved)
        sim.faults().failAlways(SimOp::DetectCard);
    RefusingPage page;
    if (refused)
        VDL::SCItem::VDLSCItemManager::getInstance()->addSenderThatAffectDisconnect(&page);

    QFuture<void> reported;
    const auto loseCard = [&] {
        if (m_noPrivateNetwork.isEmpty() && echoes) {
            // The card drops off the network: the checker's own thread sees it.
            QVERIFY(PrivateNetwork::setEchoAnswered(false));
        } else {
            // Without a network of the test's own the loss is reported the way the checker's
            // thread reports it.
            reported = QtConcurrent::run([checker] { emit checker->connectionStatusChanged(false); });
        }
    };

    // The message is answered once the row has gone, when it goes. A rename question or a menu,
    // opened first, is left open: the card is lost while it is up.
    QStringList seen;
    bool lost = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (qobject_cast<QMessageBox *>(modal) || (!modal && QApplication::activePopupWidget())) {
            if (!lost) {
                lost = true;
                loseCard();
            }
            return;
        }
        auto *message = qobject_cast<QDialog *>(modal);
        if (!message || (rowRemoved && row))
            return;
        if (const auto *text = message->findChild<QLabel *>(QStringLiteral("text")))
            seen.append(text->text());
        message->accept();
    });
    answerer.start(10);

    if (echoes)
        QTRY_VERIFY_WITH_TIMEOUT(checker->isConnected(), 10000);
    if (open == QLatin1String("rename")) {
        row->on_toolBtnModifyName_clicked();
        row->nameEdit()->setText(QStringLiteral("NewName1"));
        QTimer::singleShot(0, row, [row] { row->slot_toolBtnModifyName_editingFinished(); });
    } else if (open == QLatin1String("menu")) {
        Row *other = rowOf(TestWall::uuidOf(2));
        QTimer::singleShot(0, other, [other] { other->on_toolBtnMore_clicked(); });
    } else {
        lost = true;
        loseCard();
    }

    QTRY_COMPARE_WITH_TIMEOUT(seen, QStringList{"Network error, please check and reconnect."}, 20000);
    reported.waitForFinished();
    if (refused) {
        // The card stays in use and watched, and its link is there for it once it answers again.
        QCOMPARE(sim.callLog().count(SimOp::DisconnectItemByInternalUuid), 1);
        QVERIFY(inUse(uuid));
        QCOMPARE(row->connectButton()->text(), QStringLiteral("DisConnect"));
        QVERIFY(checker->isRunning());
        if (m_noPrivateNetwork.isEmpty() && echoes) {
            QVERIFY(PrivateNetwork::setEchoAnswered(true));
            QTRY_VERIFY_WITH_TIMEOUT(checker->isConnected(), 10000);
        }
        QVERIFY(inUse(uuid));
        QVERIFY(simCard(uuid).busLinkOpen);
        QCOMPARE(seen.size(), 1);

        // The library then finds the card silent and takes it out of use itself: its link closes
        // and its watch ends with it, as when the row disconnects it.
        changeCard(uuid, [](SimSenderCard &sender) { sender.answers = false; });
        QTRY_VERIFY_WITH_TIMEOUT(!inUse(uuid), 10000);
        QTRY_COMPARE(row->connectButton()->text(), QStringLiteral("Connect"));
        QTRY_VERIFY(!simCard(uuid).busLinkOpen);
        QTRY_VERIFY(!checker->isRunning());
        QCOMPARE(seen.size(), 1);
        return;
    }
    QTRY_VERIFY(!inUse(uuid));
    QCOMPARE(sim.callLog().calls(SimOp::StartDetectServer).first().args, QVariantList({1000, 30000, 2}));
    QVERIFY(!simCard(uuid).busLinkOpen);
    if (rowRemoved) {
        QVERIFY(!row);
        QVERIFY(m_window->rows().isEmpty());
    } else {
        QTRY_COMPARE(row->connectButton()->text(), QStringLiteral("Connect"));
        QCOMPARE(sim.callLog().count(SimOp::DisconnectItemByInternalUuid), 1);
        QVERIFY(!row->item()->isUsing());
        QTRY_VERIFY(!checker->isRunning());
    }
    // Shown once.
    QCOMPARE(seen.size(), 1);
    // A rename asked about a card that went is no rename.
    QCOMPARE(sim.callLog().count(SimOp::WriteDeviceName), 0);
    QCOMPARE(simCard(uuid).identity.deviceName, QStringLiteral("Card1"));
}

// The echo goes to where the card answers on this PC, never across the network.
void tst_CardList::echoTarget_data()
{
    QTest::addColumn<QJsonObject>("overrides");
    QTest::addColumn<QString>("target");
    QTest::newRow("simulated device") << QJsonObject{{"ip", "192.0.2.101"}, {"busAddress", "127.0.2.16"}}
                                      << "127.0.2.16";
    QTest::newRow("loopback card") << QJsonObject{{"ip", "127.0.0.1"}} << "127.0.0.1";
    QTest::newRow("card off this PC") << QJsonObject{{"ip", "192.0.2.101"}} << QString();
}

void tst_CardList::echoTarget()
{
    QFETCH(QJsonObject, overrides);
    QFETCH(QString, target);
    const QUuid uuid = TestWall::uuidOf(1);
    QVERIFY(buildOn(TestWall::wall({card(1, 16, overrides)}), 1));
    Row *row = rowOf(uuid);
    connectByRow(uuid);
    QVERIFY(row->item()->isUsing());
    QCOMPARE(row->networkChecker()->targetIp(), target);
    QCOMPARE(row->networkChecker()->isRunning(), !target.isEmpty());
    QCOMPARE(DAPI::EchoAddress(overrides.value("ip").toString()), target);

    // A detection finds the card gone, watched or not: its row goes, and so does its bus link.
    QVERIFY(simCard(uuid).busLinkOpen);
    changeCard(uuid, [](SimSenderCard &sender) { sender.present = false; });
    m_window->form().toolBtnRefreshSCList->click();
    QTRY_VERIFY(m_test->journal->contains(QStringLiteral("PageMCConnection disconnect ") + uuid.toString()));
    QVERIFY(m_window->rows().isEmpty());
    QVERIFY(!simCard(uuid).busLinkOpen);
}

void tst_CardList::addressDialog()
{
    const QUuid uuid = TestWall::uuidOf(1);
    const QJsonObject fixed{{"randomCode", "77"},     {"mode", 2},
                            {"fixed", true},          {"ip", "192.0.2.50"},
                            {"mask", "255.255.255.0"}, {"gateway", "192.0.2.1"},
                            {"dns1", "192.0.2.53"},   {"dns2", "not an address"}};
    QVERIFY(buildOn(TestWall::wall({card(1, 2, {{"ipInfo", fixed}})}), 1));
    connectByRow(uuid);
    Row *row = rowOf(uuid);
    row->menuActions().at(0)->trigger();
    SetSingleSenderIpDlg *dialog = row->ipDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("IP信息"));
    QVERIFY(dialog->manualBox()->isChecked());
    QVERIFY(!dialog->autoBox()->isChecked());
    QStringList shown;
    for (QIPLineEdit *editor : dialog->editors()) {
        QVERIFY(editor->isEnabled());
        shown.append(editor->text());
    }
    // The editor refuses what is not an IPv4 address.
    QCOMPARE(shown, QStringList({"192.0.2.50", "255.255.255.0", "192.0.2.1", "192.0.2.53", "..."}));

    // The two boxes act as a pair, also when the checked one is clicked again.
    dialog->autoBox()->click();
    QVERIFY(dialog->autoBox()->isChecked());
    QVERIFY(!dialog->manualBox()->isChecked());
    QVERIFY(!dialog->editors().first()->isEnabled());
    dialog->autoBox()->click();
    QVERIFY(!dialog->autoBox()->isChecked());
    QVERIFY(dialog->manualBox()->isChecked());
    QVERIFY(dialog->editors().first()->isEnabled());
    dialog->manualBox()->click();
    QVERIFY(dialog->autoBox()->isChecked());
    QVERIFY(!dialog->editors().first()->isEnabled());

    // Opened again: read again, the same dialog raised with the card's record, not the unsent edit.
    dialog->editors().at(4)->setText(QStringLiteral("192.0.2.99"));
    SimWall::instance().callLog().clear();
    row->menuActions().at(0)->trigger();
    QCOMPARE(row->ipDialog(), dialog);
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::ReadDeviceIPInfo).first().args, QVariantList({true, 2000}));
    QVERIFY(dialog->manualBox()->isChecked());
    QVERIFY(!dialog->autoBox()->isChecked());
    QVERIFY(dialog->editors().first()->isEnabled());
    QCOMPARE(dialog->editors().at(4)->text(), QStringLiteral("..."));
}

void tst_CardList::addressDialogWrites_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("randomCode");
    QTest::addColumn<QString>("status");
    QTest::newRow("automatic") << true << "4242" << "Successful operation.";
    QTest::newRow("fixed, two DNS servers") << false << "4242" << "Successful operation.";
    QTest::newRow("a record of another card") << false << "987654321" << "operation failed.";
}

void tst_CardList::addressDialogWrites()
{
    QFETCH(bool, automatic);
    QFETCH(QString, randomCode);
    QFETCH(QString, status);

    const QUuid uuid = TestWall::uuidOf(1);
    const QJsonObject lease{{"randomCode", "4242"}, {"mode", 1}, {"fixed", false}, {"ip", "192.0.2.101"},
                            {"mask", "255.255.255.0"}, {"gateway", "192.0.2.1"}};
    QVERIFY(buildOn(TestWall::wall({card(1, 2, {{"ipInfo", lease}})}), 1));
    connectByRow(uuid);
    VDL::SingleSenderIPInfo opened = simCard(uuid).ipInfo;
    opened.strRandomCode = randomCode.toULongLong();
    SetSingleSenderIpDlg dialog(opened);
    dialog.setCard(uuid);
    dialog.show();
    if (!automatic) {
        dialog.manualBox()->click();
        const QStringList values = {"192.0.2.60", "255.255.0.0", "192.0.2.254", "192.0.2.53", "198.51.100.53"};
        for (int i = 0; i < values.size(); ++i)
            dialog.editors().at(i)->setText(values.at(i));
    }
    const VDL::SingleSenderIPInfo sent = dialog.record();
    QCOMPARE(sent.strRandomCode, randomCode.toULongLong());
    QCOMPARE(sent.ucFixedIP, quint8(automatic ? 0 : 1));
    QCOMPARE(sent.ucMode, quint8(automatic ? 1 : 2));
    if (automatic) {
        for (const QString &address : {sent.strIP, sent.strSubnetMask, sent.strGateway, sent.strDNS1, sent.strDNS2})
            QVERIFY(address.isEmpty());
    }

    LogCapture log;
    dialog.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_window->statusBar()->currentMessage(), status);
    const SimCall call = SimWall::instance().callLog().calls(SimOp::WriteDeviceIPInfo).last();
    QCOMPARE(call.args.mid(1), QVariantList({false, 2000}));
    QVERIFY2(!log.all().contains(randomCode), "the record code stays out of the log");

    const VDL::SingleSenderIPInfo stored = simCard(uuid).ipInfo;
    QCOMPARE(stored.strRandomCode, quint64(4242));
    if (status != QLatin1String("Successful operation.")) {
        QCOMPARE(stored.ucFixedIP, quint8(0));
        return;
    }
    QCOMPARE(stored.ucFixedIP, quint8(automatic ? 0 : 1));
    if (!automatic) {
        QCOMPARE(stored.strIP, QStringLiteral("192.0.2.60"));
        QCOMPARE(stored.strDNS1, QStringLiteral("192.0.2.53"));
        QCOMPARE(stored.strDNS2, QStringLiteral("198.51.100.53"));
    }
}

void tst_CardList::hotspotDialog()
{
    const QUuid uuid = TestWall::uuidOf(1);
    const QJsonObject hotspot{{"switch", 1}, {"hidden", 1}, {"encryption", 0}, {"ssid", "Wall_AP"}, {"password", "secret-42"}};
    QVERIFY(buildOn(TestWall::wall({card(1, 2, {{"hotspot", hotspot}})}), 1));
    connectByRow(uuid);
    Row *row = rowOf(uuid);
    row->menuActions().at(1)->trigger();
    SetHotspotDlg *dialog = row->hotspotDialog();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(dialog->switchBox()->isChecked());
    QCOMPARE(dialog->ssidEdit()->text(), QStringLiteral("Wall_AP"));
    QCOMPARE(dialog->passwordEdit()->text(), QStringLiteral("secret-42"));
    // The password shows only on request.
    QCOMPARE(dialog->passwordEdit()->echoMode(), QLineEdit::Password);
    dialog->showPasswordBox()->click();
    QCOMPARE(dialog->passwordEdit()->echoMode(), QLineEdit::Normal);
    dialog->showPasswordBox()->click();
    QCOMPARE(dialog->passwordEdit()->echoMode(), QLineEdit::Password);

    dialog->ssidEdit()->setText(QStringLiteral("Hall_AP"));
    dialog->passwordEdit()->setText(QStringLiteral("longer-secret"));
    LogCapture log;
    dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Successful operation."));
    const VDL::HotspotInfo stored = simCard(uuid).hotspot;
    // The SSID stays hidden and the hotspot open, as the card held them.
    QCOMPARE(stored.ucSwitch, quint8(1));
    QCOMPARE(stored.ucHidden, quint8(1));
    QCOMPARE(stored.ucEncryption, quint8(0));
    QCOMPARE(stored.strSSID, QStringLiteral("Hall_AP"));
    QCOMPARE(stored.strPassword, QStringLiteral("longer-secret"));
    QVERIFY(!log.all().contains(QStringLiteral("longer-secret")));
    const SimCall call = SimWall::instance().callLog().calls(SimOp::WriteHotspotInfo).last();
    QCOMPARE(call.args.mid(1), QVariantList({false, 2000}));

    // An empty password is sent as it is; the card refuses it for a switched-on WPA2 hotspot.
    changeCard(uuid, [](SimSenderCard &sender) { sender.hotspot.ucEncryption = 1; });
    row->menuActions().at(1)->trigger();
    QCOMPARE(row->hotspotDialog(), dialog);
    QVERIFY(dialog->isVisible());
    dialog->passwordEdit()->clear();
    dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("operation failed."));
    QCOMPARE(simCard(uuid).hotspot.strPassword, QStringLiteral("longer-secret"));
}

void tst_CardList::cardDialogsReadAfresh_data()
{
    QTest::addColumn<bool>("address");        // else the hotspot dialog
    QTest::addColumn<bool>("firstReadFails");
    QTest::newRow("hotspot read fails") << false << true;
    QTest::newRow("address read fails, then succeeds") << true << true;
    QTest::newRow("hotspot edit cancelled") << false << false;
}

// A dialog opens only on a record just read from the card, and each opening shows that record.
void tst_CardList::cardDialogsReadAfresh()
{
    QFETCH(bool, address);
    QFETCH(bool, firstReadFails);
    const QUuid uuid = TestWall::uuidOf(1);
    const QJsonObject hotspot{{"switch", 1}, {"encryption", 1}, {"ssid", "WallAP"}, {"password", "secret123"}};
    QVERIFY(buildOn(TestWall::wall({card(1, 2, {{"hotspot", hotspot}})}), 1));
    connectByRow(uuid);
    Row *row = rowOf(uuid);
    QAction *action = row->menuActions().at(address ? 0 : 1);
    const auto dialog = [&]() -> QWidget * {
        return address ? static_cast<QWidget *>(row->ipDialog()) : static_cast<QWidget *>(row->hotspotDialog());
    };
    SimWall &sim = SimWall::instance();

    if (firstReadFails) {
        sim.faults().failNext(address ? SimOp::ReadDeviceIPInfo : SimOp::ReadHotspotInfo, SimFault::Timeout);
        action->trigger();
        QVERIFY(!dialog() || dialog()->isHidden());
        QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Read failed."));
    } else {
        action->trigger();
        row->hotspotDialog()->ssidEdit()->setText(QStringLiteral("Typo"));
        row->hotspotDialog()->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        QVERIFY(row->hotspotDialog()->isHidden());
    }

    changeCard(uuid, [](SimSenderCard &sender) { sender.hotspot.strSSID = QStringLiteral("OtherAP"); });
    action->trigger();
    QVERIFY(dialog() && dialog()->isVisible());
    if (!address)
        QCOMPARE(row->hotspotDialog()->ssidEdit()->text(), QStringLiteral("OtherAP"));
    dialog()->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Successful operation."));
    const SimSenderCard stored = simCard(uuid);
    QCOMPARE(stored.hotspot.strSSID, QStringLiteral("OtherAP"));
    QCOMPARE(stored.hotspot.strPassword, QStringLiteral("secret123"));
    QCOMPARE(stored.hotspot.ucSwitch, quint8(1));
}

// Escape closes either window as its Cancel does, from whichever field has the focus, and writes
// nothing; the two windows are told apart by their titles.
void tst_CardList::cardDialogsCloseOnEscape()
{
    const QUuid uuid = TestWall::uuidOf(1);
    const QJsonObject fixed{{"randomCode", "77"}, {"mode", 2}, {"fixed", true}, {"ip", "192.0.2.50"},
                            {"mask", "255.255.255.0"}, {"gateway", "192.0.2.1"}};
    const QJsonObject hotspot{{"switch", 1}, {"ssid", "Wall_AP"}, {"password", "secret-42"}};
    QVERIFY(buildOn(TestWall::wall({card(1, 2, {{"ipInfo", fixed}, {"hotspot", hotspot}})}), 1));
    connectByRow(uuid);
    Row *row = rowOf(uuid);
    row->menuActions().at(0)->trigger();
    row->menuActions().at(1)->trigger();
    SetSingleSenderIpDlg *address = row->ipDialog();
    SetHotspotDlg *hotspotWindow = row->hotspotDialog();
    QVERIFY(address && hotspotWindow);

    QIPLineEdit *ip = address->editors().first();
    auto *ipField = ip->findChild<QLineEdit *>();
    QVERIFY(ipField);
    ipField->setText(QStringLiteral("10"));
    const struct
    {
        QWidget *window;
        QWidget *field;
    } windows[] = {{address, ipField}, {hotspotWindow, hotspotWindow->ssidEdit()}};
    for (const auto &shown : windows) {
        QVERIFY(shown.window->isVisible());
        QTest::keyClick(shown.field, Qt::Key_Escape);
        QVERIFY2(shown.window->isHidden(), qPrintable(shown.window->objectName()));
    }
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteDeviceIPInfo), 0);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteHotspotInfo), 0);
    QVERIFY(address->windowTitle() != hotspotWindow->windowTitle());
}

void tst_CardList::groupControl()
{
    QVERIFY(buildOn(TestWall::wall({card(1, 2)}), 1));
    TestGroupControl &control = m_test->groupControl;
    m_window->form().pushButton->click();
    QDialog *dialog = control.dialog();
    QVERIFY(dialog->isVisible());
    const QList<QMap<QString, QString>> firstGiven = {QMap<QString, QString>()};
    QCOMPARE(control.given, firstGiven);
    QCOMPARE(control.refreshed, 1);
    for (QWidget *widget : {static_cast<QWidget *>(m_window->form().pushButton), static_cast<QWidget *>(m_window->form().btnHelp),
                            static_cast<QWidget *>(m_window->form().btnSC), static_cast<QWidget *>(m_test->page(ShellPages::kScreen))})
        QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
    QVERIFY(!rowOf(TestWall::uuidOf(1))->isEnabled());

    const QMap<QString, QString> names{{"g1", "Hall"}, {"g2", "Stage"}};
    control.edit(names);
    dialog->reject();
    QCOMPARE(m_window->groupNames(), names);
    QVERIFY(control.groupNameMap().isEmpty());
    QVERIFY(m_window->form().pushButton->isEnabled());
    QVERIFY(m_test->page(ShellPages::kScreen)->isEnabled());
    QVERIFY(rowOf(TestWall::uuidOf(1))->isEnabled());

    // The names come back at the next opening.
    m_window->form().pushButton->click();
    QCOMPARE(control.given.at(2), names);
    dialog->reject();
    QCOMPARE(m_window->groupNames(), names);

    // Closing enables the page the opening disabled, whatever page is current by then.
    MainWindow::setMode(1);
    m_window->enterProfessionalMode();
    m_window->form().btnSC->click();
    QWidget *senderCardPage = m_test->page(ShellPages::kSenderCard);
    m_window->form().pushButton->click();
    QVERIFY(!senderCardPage->isEnabled());
    m_window->form().btn_ModeSwitch->click();
    QCOMPARE(MainWindow::mode(), 0);
    m_window->form().btn_ModeSwitch->click();
    m_test->startWindow->authorize();
    QCOMPARE(MainWindow::mode(), 1);
    m_window->enterProfessionalMode();
    QCOMPARE(PageNavigator::instance()->currentName(), QByteArray("PageMCScreen"));
    // The window, shown again over everything, is still held by the dialog: the dialog comes over it.
    QStringList focused;
    QObject watching;
    connect(qApp, &QGuiApplication::focusWindowChanged, &watching, [&focused, dialog](QWindow *window) {
        focused << (window == dialog->windowHandle() ? "dialog" : window ? window->objectName() : QString());
    });
    Core::ICore::bringToFront(m_window);
    QVERIFY(dialog->isVisible());
    QTRY_VERIFY2(focused.size() >= 2 && focused.last() == QLatin1String("dialog"), qPrintable(focused.join(QLatin1Char(','))));
    dialog->reject();
    QVERIFY(senderCardPage->isEnabled());
    QVERIFY(m_test->page(ShellPages::kScreen)->isEnabled());

    // The group's settings reach the cards meanwhile: with a card in use, the screen settings on
    // show are read again once the dialog closes, in user mode and on the screen page alike.
    connectByRow(TestWall::uuidOf(1));
    for (const int mode : {1, 0}) {
        if (mode == 0)
            m_window->leaveProfessionalMode();
        m_window->form().pushButton->click();
        m_test->journal->clear();
        dialog->reject();
        QVERIFY2(m_test->journal->contains(QStringLiteral("PageMCScreen entered")), qPrintable(m_test->journal->join(QLatin1Char('|'))));
    }
}

// While the setup guide holds the item manager's signals a detection may end unheard; once the
// window has them back, its refresh button is disabled exactly while a detection runs.
void tst_CardList::refreshButtonAfterTheGuide()
{
    QVERIFY(buildOn(TestWall::wall({card(1, 2)}), 1));
    QToolButton *refresh = m_window->form().toolBtnRefreshSCList;
    QSignalSpy complete(VDL::SCItem::VDLSCItemManager::getInstance(), &VDL::SCItem::VDLSCItemManager::sig_DetectComplit);
    m_window->disconnectItemManagerSignals();
    refresh->click();
    QVERIFY(!refresh->isEnabled());
    QTRY_COMPARE(complete.count(), 1);
    m_window->connectItemManagerSignals();
    QTRY_VERIFY(refresh->isEnabled());

    // The interface enabled again while a detection runs leaves the button disabled.
    refresh->click();
    m_window->slot_setUIEnabled(false);
    m_window->slot_setUIEnabled(true);
    QVERIFY(!refresh->isEnabled());
    QTRY_VERIFY(refresh->isEnabled());
}


void tst_CardList::modes()
{
    QVERIFY(buildOn(TestWall::wall({card(1, 2)}), 1));
    const MainWindowForm &form = m_window->form();
    PageNavigator *navigator = PageNavigator::instance();
    m_window->enterUserMode();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    for (QPushButton *button : form.pageButtons())
        QVERIFY(button->isHidden());
    QCOMPARE(form.btn_ModeSwitch->toolTip(), QStringLiteral("Professional mode"));
    QCOMPARE(form.btn_ModeSwitch->property("mode").toString(), QStringLiteral("user"));
    QCOMPARE(navigator->currentName(), QByteArray("PageUsermode"));

    // User mode: the start window asks for the password.
    form.btn_ModeSwitch->click();
    TestStartWindow *start = m_test->startWindow;
    QVERIFY(start);
    QCOMPARE(start->mainWindow, m_window);
    QCOMPARE(start->inits, 1);
    QCOMPARE(start->pages, QList<int>{1});
    start->authorize();
    QCOMPARE(MainWindow::mode(), 1);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(form.btn_ModeSwitch->toolTip(), QStringLiteral("User mode"));
    QCOMPARE(form.btn_ModeSwitch->property("mode").toString(), QStringLiteral("professional"));

    // What the start window calls back for the professional pages.
    m_window->restoreSenderCardList();
    QCOMPARE(form.scListLayout->indexOf(form.listSenderCard), 2);
    m_window->enterProfessionalMode();
    m_window->show();
    for (QPushButton *button : form.pageButtons())
        QVERIFY(!button->isHidden());
    QCOMPARE(navigator->currentName(), QByteArray("PageMCScreen"));
    QCOMPARE(m_window->lastPageId(), 0);
    QCOMPARE(ConnectionFrame::instance()->currentMode(), ConnectionDiagramScene::DragMode);

    // On the gap page with uncured data the user stays.
    form.btnGap->click();
    m_test->page(ShellPages::kGap)->leaveAnswer = 0;
    form.btn_ModeSwitch->click();
    QCOMPARE(MainWindow::mode(), 1);
    QCOMPARE(navigator->currentName(), QByteArray("PageMCGap"));

    // Back to user mode; the start window is made once.
    m_test->page(ShellPages::kGap)->leaveAnswer = 1;
    form.btn_ModeSwitch->click();
    QCOMPARE(MainWindow::mode(), 0);
    QCOMPARE(navigator->currentName(), QByteArray("PageUsermode"));
    QCOMPARE(form.btn_ModeSwitch->toolTip(), QStringLiteral("Professional mode"));
    QCOMPARE(form.btn_ModeSwitch->property("mode").toString(), QStringLiteral("user"));
    QCOMPARE(start->inits, 1);

    m_window->slot_guidewndhide();
    QCOMPARE(navigator->currentName(), QByteArray("PageMCScreen"));
}

QTEST_MAIN(tst_CardList)
#include "tst_cardlist.moc"
