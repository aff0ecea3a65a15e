#include "ConnectionTestKit.h"

#include "guide/GuideConnection.h"
#include "guide/GuideConnectionForm.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/DataManager.h"
#include "ProjectClient/ProjectClient.h"
#include "connection/SeparateWiringWnd.h"
#include "connection/ConnectionConverter.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "device/CardHandle.h"
#include "shell/ICore.h"
#include "shell/MainWindow.h"

#include "ConnectionControl.h"
#include "ConnectionFrame.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace ConnectionTest;

namespace {

const QString kProducts = QStringLiteral("P3.9-500x500,128,128\nP1.9-500x500,256,256\nP2.6-500x1000,192,384\n");

QJsonObject card(int index, int ports, int subPorts = 0, int cardClass = 2)
{
    QJsonObject json = senderCard(index, twoChains(), ports, cardClass);
    json.insert(QStringLiteral("subPortCount"), subPorts);
    return json;
}

// Runs once per turn of the event loop and notes how many of the page's port buttons were hidden
// at that turn.
class LoopTurns : public QObject
{
public:
    explicit LoopTurns(QButtonGroup *ports)
        : m_ports(ports)
    {
        post();
    }
    void stop() { m_running = false; }
    QList<int> hiddenAtTurn;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        int hidden = 0;
        for (QAbstractButton *button : m_ports->buttons())
            hidden += button->isHidden() ? 1 : 0;
        hiddenAtTurn.append(hidden);
        if (m_running)
            post();
        return true;
    }

private:
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }

    QButtonGroup *m_ports;
    bool m_running = true;
};

// Answers the next message box with `button`, once card `index` has been connected while it is up.
class ConnectThenAnswer : public QObject
{
public:
    ConnectThenAnswer(int index, QMessageBox::StandardButton button)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, index, button] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box && !qobject_cast<ProgressMessageWnd *>(modal))
                return;
            m_timer.stop();
            connected = connectCard(cardUuid(index));
            if (!answerWorkQuestion(modal, button))
                box->button(button)->click();
        });
        m_timer.start(0);
    }
    bool connected = false;

private:
    QTimer m_timer;
};

// Notes, while it lives, the cards whose handle refused a call because they were not connected.
class RefusedCalls
{
public:
    RefusedCalls()
    {
        s_notes = this;
        s_previous = qInstallMessageHandler(&RefusedCalls::handle);
    }
    ~RefusedCalls()
    {
        qInstallMessageHandler(s_previous);
        s_notes = nullptr;
    }
    QStringList cards;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        const QLatin1String refused("refused a call for a card not connected: ");
        if (s_notes && text.startsWith(refused))
            s_notes->cards.append(text.mid(refused.size()));
        if (s_previous)
            s_previous(type, context, text);
    }
    static inline RefusedCalls *s_notes = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
};

QList<int> firstIds(int count)
{
    QList<int> ids;
    for (int id = 0; id < count; ++id)
        ids.append(id);
    return ids;
}

} // namespace

// The guide's wiring page on the simulated wall: products and grid, ports by the card in use,
// disconnecting, reading and sending the wiring, connection files and the separate window.
class tst_GuideConnection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void productsAndGrid();
    void portsOfTheCard_data();
    void portsOfTheCard();
    void portsLetTheLoopTurn();
    void cabinetPressChoosesItsPort();
    void disconnect();
    void enteredWithItsCardGone_data();
    void enteredWithItsCardGone();
    void wiringShownOnEntering_data();
    void wiringShownOnEntering();
    void readAndSend();
    void sendDeclinedOrWithoutObject();
    void sendGoesOnlyToItsCard();
    void readAsksBeforeDroppingCalibration();
    void readKeptWhileAnotherCardIsRead();
    void importAsksAboutItsCard_data();
    void importAsksAboutItsCard();
    void filesRoundTrip_data();
    void filesRoundTrip();
    void badFiles_data();
    void badFiles();
    void separateWindow();

private:
    QStringList barMessages() const { return m_bar; }

    QTemporaryDir m_dir;
    Core::Internal::MainWindow *m_window = nullptr;
    ConnectionDiagramScene *m_scene = nullptr;
    QWidget *m_guide = nullptr;
    GuideConnection *m_page = nullptr;
    QStringList m_bar;
};

void tst_GuideConnection::initTestCase()
{
    qRegisterMetaType<VDLConnection *>();
    qRegisterMetaType<QUuid>();
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
    setSettingsFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
    QFile products(m_dir.filePath(QStringLiteral("proInfo.csv")));
    QVERIFY(products.open(QIODevice::WriteOnly));
    products.write(kProducts.toUtf8());
    products.close();
    QVERIFY(DataManager::instance()->loadFile(products.fileName()));
    QVERIFY(loadWall({card(1, 4)}, 0));
    m_window = windowWithoutPages();
    m_scene = ConnectionDiagramScene::instance();
    // The guide frame's status bar, where the page reports.
    m_guide = new QWidget;
    auto *bar = new QStatusBar(m_guide);
    connect(bar, &QStatusBar::messageChanged, this, [this](const QString &text) {
        if (!text.isEmpty())
            m_bar.append(text);
    });
    Core::ICore::setGuideBody(m_guide);
}

void tst_GuideConnection::init()
{
    // The bar tells nothing when asked to show the message it already shows.
    m_guide->findChild<QStatusBar *>()->clearMessage();
    m_bar.clear();
    draw(*m_scene, Wall());
    m_scene->setOperatPortAndSubport(0);
    m_page = new GuideConnection;
    m_page->showConnectionScene();
}

void tst_GuideConnection::cleanup()
{
    // The page hands the diagram back to the main window as it goes.
    delete m_page;
    m_page = nullptr;
}

void tst_GuideConnection::productsAndGrid()
{
    const GuideConnectionForm &form = m_page->form();
    QCOMPARE(form.comboBox->count(), 3);
    QCOMPARE(form.comboBox->itemText(0), QStringLiteral("P1.9-500x500"));
    QCOMPARE(form.comboBox->itemText(2), QStringLiteral("P3.9-500x500"));
    QCOMPARE(form.comboBox->maxVisibleItems(), 6);
    // The first product fills the boxes before they are linked to the diagram.
    QCOMPARE(form.spinBoxWidth->value(), 256);
    QCOMPARE(m_scene->moduleWidth(), 0);

    form.spinBoxRow->setValue(2);
    form.spinBoxCol->setValue(3);
    form.comboBox->setCurrentIndex(1);
    QCOMPARE(m_scene->moduleWidth(), 192);
    QCOMPARE(m_scene->moduleHeight(), 384);
    QCOMPARE(m_scene->rowCount(), 2);
    QCOMPARE(m_scene->columnCount(), 3);
    QCOMPARE(form.labelResolutionVer->text(), QStringLiteral("576*768"));
    QCOMPARE(form.spinBoxRow->maximum(), 200);
    QCOMPARE(form.spinBoxWidth->maximum(), 9999);
}

void tst_GuideConnection::portsOfTheCard_data()
{
    QTest::addColumn<QJsonArray>("cards");
    QTest::addColumn<int>("inUse");
    QTest::addColumn<int>("ports");
    QTest::addColumn<int>("subPorts");
    QTest::addColumn<bool>("adapter");
    QTest::newRow("4 ports") << QJsonArray{card(1, 4)} << 1 << 4 << 0 << false;
    QTest::newRow("20 ports") << QJsonArray{card(1, 20)} << 1 << 20 << 0 << false;
    QTest::newRow("class 7, 8 adapter ports") << QJsonArray{card(1, 16, 8, 7)} << 1 << 16 << 8 << true;
    // With two cards in use the card in use (the one connected last) decides.
    QTest::newRow("class 7 and another in use") << QJsonArray{card(1, 16, 4, 7), card(2, 16, 4)} << 2 << 16 << 4 << false;
    QTest::newRow("class 7 in use beside another") << QJsonArray{card(1, 16, 4), card(2, 16, 8, 7)} << 2 << 16 << 8 << true;
}

void tst_GuideConnection::portsOfTheCard()
{
    QFETCH(QJsonArray, cards);
    QFETCH(int, inUse);
    QFETCH(int, ports);
    QFETCH(int, subPorts);
    QFETCH(bool, adapter);
    QVERIFY(loadWall(cards, 0));
    for (int index = 1; index <= inUse; ++index)
        QVERIFY(DAPI::ConnectItemByInternalUuid(cardUuid(index)) == DAPI::ER_Success);
    // Port 18 and adapter port 6 were chosen.
    m_page->portGroup()->button(17)->click();
    m_page->subPortGroup()->button(5)->click();
    QCOMPARE(m_scene->operatPort(), 17);

    m_page->slot_ConnectItem(cardUuid(1));
    QCOMPARE(visibleIds(m_page->portGroup()), firstIds(ports));
    QCOMPARE(visibleIds(m_page->subPortGroup()), firstIds(subPorts));
    const int port = ports > 17 ? 17 : 0;
    QCOMPARE(m_page->portGroup()->checkedId(), port);
    QCOMPARE(m_scene->operatPort(), port);
    QCOMPARE(m_page->subPortGroup()->checkedId(), 0);
    QCOMPARE(!m_page->form().widget_SubPort_->isHidden(), adapter);
}

// The page lays a card's ports out one button per turn of the event loop: the window stays painted.
void tst_GuideConnection::portsLetTheLoopTurn()
{
    QVERIFY(loadWall({card(1, 4)}, 1));
    // The manager tells of the connection from its own thread: the page hears it now, not in the first turn.
    QCoreApplication::processEvents();
    // All twenty buttons shown, as without a card.
    m_page->slot_DisConnectItem(cardUuid(1));
    LoopTurns turns(m_page->portGroup());
    m_page->slot_ConnectItem(cardUuid(1));
    turns.stop();
    // Buttons 5 to 20 go one by one, each after a turn: every count from none to 15 hidden was seen.
    QList<int> seen = turns.hiddenAtTurn;
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    QCOMPARE(seen, firstIds(16));
    QCOMPARE(visibleIds(m_page->portGroup()), firstIds(4));
}

void tst_GuideConnection::cabinetPressChoosesItsPort()
{
    m_page->slot_OperatPortChanged(3 | 2 << 5);
    QCOMPARE(m_page->portGroup()->checkedId(), 3);
    QCOMPARE(m_page->subPortGroup()->checkedId(), 2);
    QCOMPARE(m_scene->operatPortAndSubPort(), 3 | 2 << 5);
}

void tst_GuideConnection::disconnect()
{
    // Cards 1, 2 and 3 in use, card 3 the one in use: card 1 going leaves the wiring read from card 3.
    // Card 2 holds another wiring than the others.
    QVERIFY(loadWall({card(1, 4), senderCard(2, wideWiring(), 8), card(3, 6), card(4, 5)}, 1));
    QVERIFY(connectCard(cardUuid(2)));
    QVERIFY(connectCard(cardUuid(4)));
    QVERIFY(connectCard(cardUuid(3)));
    m_page->slot_ConnectItem(cardUuid(3));
    m_page->on_btnConnectionRead_clicked();
    const QMap<int, QList<QRectF>> wiring = chainsOf(*m_scene);
    QVERIFY(!wiring.isEmpty());
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(cardUuid(1)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(cardUuid(1));
    QCOMPARE(chainsOf(*m_scene), wiring);
    QVERIFY(m_scene->rowCount() > 0);
    QCOMPARE(visibleIds(m_page->portGroup()), firstIds(6));
    // Card 3 going: the page shows card 2, still in use, with the wiring read from card 2; a Send
    // puts that wiring back on card 2 as it was.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(cardUuid(3)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(cardUuid(3));
    QCOMPARE(chainsOf(*m_scene), (QMap<int, QList<QRectF>>{{0, row(0, 0, 3)}}));
    QCOMPARE(visibleIds(m_page->portGroup()), firstIds(8));
    m_page->on_btnConnectionSend_clicked();
    QCOMPARE(barMessages().last(), QStringLiteral("Connection relationship send successfully."));
    QCOMPARE(cardWiring(2).portList(), wideWiring().portList());
    QCOMPARE(cardWiring(2).col(), 3);

    // Card 2 going while card 4's wiring cannot be read: the page shows card 4 with an empty
    // diagram, which a Send does not put over card 4's wiring (read by another page since).
    SimWall::instance().faults().failNext(SimOp::ReadConnection);
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(cardUuid(2)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(cardUuid(2));
    QVERIFY(m_scene->GetAllConnectModuleItem().isEmpty());
    QCOMPARE(visibleIds(m_page->portGroup()), firstIds(5));
    QCOMPARE(CardHandle::of(cardUuid(4)).ReadConnection(true, 1000), DAPI::ER_Success);
    SimWall::instance().callLog().clear();
    m_page->on_btnConnectionSend_clicked();
    QCOMPARE(barMessages().last(), QStringLiteral("Connection relationship send failed."));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteConnection), 0);
    QCOMPARE(cardWiring(4), twoChains());

    QVERIFY(loadWall({card(1, 4, 8, 7)}, 1));
    m_page->slot_ConnectItem(cardUuid(1));
    m_page->on_btnConnectionRead_clicked();
    QVERIFY(!m_scene->GetAllConnectModuleItem().isEmpty());
    m_page->portGroup()->button(2)->click();

    m_page->slot_DisConnectItem(cardUuid(1));
    const GuideConnectionForm &form = m_page->form();
    QCOMPARE(visibleIds(m_page->portGroup()), firstIds(20));
    QCOMPARE(m_page->portGroup()->checkedId(), 0);
    QCOMPARE(m_page->subPortGroup()->checkedId(), 0);
    QVERIFY(form.widget_SubPort_->isHidden());
    for (QSpinBox *box : {form.spinBoxRow, form.spinBoxCol, form.spinBoxWidth, form.spinBoxHeight})
        QCOMPARE(box->value(), 0);
    QCOMPARE(m_scene->rowCount(), 0);
    QCOMPARE(m_scene->moduleWidth(), 0);
    QVERIFY(form.labelResolutionVer->text().isEmpty());
    QVERIFY(m_scene->GetAllConnectModuleItem().isEmpty());

    // Entering the page without a card only refreshes the boxes.
    m_page->slot_EnterNavigatPage();
    QCOMPARE(visibleIds(m_page->portGroup()), firstIds(20));

    // Card 1 went with none left in use and came back before the page heard of it: the page shows
    // no card, and a Send of a wiring drawn meanwhile reaches none. Once the page hears of card 1,
    // the drawing goes to it.
    QVERIFY(managerSignalDelivered(
        &VDL::SCItem::VDLSCItemManager::sig_DisConnectItem,
        [] { return DAPI::DisconnectItemByInternalUuid(cardUuid(1)) == DAPI::ER_Success; }, [] { return true; }));
    QCOMPARE(DAPI::ConnectItemByInternalUuid(cardUuid(1)), DAPI::ER_Success);
    QCOMPARE(CardHandle::of(cardUuid(1)).ReadConnection(true, 1000), DAPI::ER_Success);
    draw(*m_scene, Wall{{{0, row(0, 0, 2)}, {1, row(0, 64, 2)}}, 0, {}, false, 2, 2, 128, 64});
    SimWall::instance().callLog().clear();
    m_page->on_btnConnectionSend_clicked();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteConnection), 0);
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("The page shows no sender card yet: nothing was done."));
    // The notices come in order: the page hears of card 1 and lays out its ports.
    QTRY_COMPARE(visibleIds(m_page->portGroup()), firstIds(4));
    m_page->on_btnConnectionSend_clicked();
    QCOMPARE(barMessages().last(), QStringLiteral("Connection relationship send successfully."));
    const QVector<SimCall> sent = SimWall::instance().callLog().calls(SimOp::WriteConnection);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().card, cardUuid(1));
}

// The page is entered (Previous or Next of the guide) while the card it shows has gone and its
// notice is still on the way, or the card goes while the page lays out the ports: the page asks
// the gone card nothing and shows the card still in use with its wiring, or no card and says so.
void tst_GuideConnection::enteredWithItsCardGone_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<bool>("whileLayingOut");
    QTest::addColumn<QList<int>>("ports");
    QTest::addColumn<QString>("told");
    const QString read = QStringLiteral("Connection relationship read successfully.");
    QTest::newRow("gone before, card 1 still in use") << 2 << false << firstIds(4) << read;
    QTest::newRow("gone while laying out, card 1 still in use") << 2 << true << firstIds(4) << read;
    QTest::newRow("gone before, none left") << 1 << false << firstIds(20) << "The card Card1 is no longer connected.";
}

void tst_GuideConnection::enteredWithItsCardGone()
{
    QFETCH(int, cards);
    QFETCH(bool, whileLayingOut);
    QFETCH(QList<int>, ports);
    QFETCH(QString, told);
    QVERIFY(loadWall({card(1, 4), card(2, 8, 4, 7)}, 1));
    if (cards == 2)
        QVERIFY(connectCard(cardUuid(2)));
    m_page->slot_ConnectItem(cardUuid(cards));
    QCOMPARE(visibleIds(m_page->portGroup()), firstIds(cards == 2 ? 8 : 4));
    m_bar.clear();

    const RefusedCalls refused;
    const auto goes = [cards] { QCOMPARE(DAPI::DisconnectItemByInternalUuid(cardUuid(cards)), DAPI::ER_Success); };
    if (whileLayingOut)
        QTimer::singleShot(0, m_page, goes);
    else
        goes();
    m_page->slot_EnterNavigatPage();
    // The notice of the card gone comes after, and changes nothing.
    QTRY_VERIFY(!DAPI::GetItemByInternalUuid(cardUuid(cards)) || !CardHandle::of(cardUuid(cards)).connected());
    QCoreApplication::processEvents();

    QCOMPARE(visibleIds(m_page->portGroup()), ports);
    QCOMPARE(visibleIds(m_page->subPortGroup()), cards == 2 ? QList<int>() : firstIds(8));
    QVERIFY(m_page->form().widget_SubPort_->isHidden());
    QCOMPARE(m_bar.value(0), told);
    QCOMPARE(refused.cards, QStringList());
}

void tst_GuideConnection::wiringShownOnEntering_data()
{
    QTest::addColumn<bool>("inTheGuide");   // else in the main window, whose pages read its wiring
    QTest::newRow("card connected on the guide's first step") << true;
    QTest::newRow("card connected in the main window before the guide") << false;
}

// However the card in use was connected, the wiring step shows its wiring as it opens, without Read.
void tst_GuideConnection::wiringShownOnEntering()
{
    QFETCH(bool, inTheGuide);
    QVERIFY(loadWall({card(1, 4)}, 0));
    QVERIFY(connectCard(cardUuid(1)));
    if (!inTheGuide) {
        VDLConnection read = cardWiring(1);
        QVERIFY(connectionToScene(m_scene, &read));
    }
    // The guide's page hears of the card, on another step or as the guide opens.
    m_page->slot_ConnectItem(cardUuid(1));
    m_page->slot_EnterNavigatPage();

    const GuideConnectionForm &form = m_page->form();
    QCOMPARE(chainsOf(*m_scene), (QMap<int, QList<QRectF>>{{0, row(0, 0, 2)}, {2, row(0, 64, 2)}}));
    const QList<int> shown = {form.spinBoxRow->value(), form.spinBoxCol->value(), form.spinBoxWidth->value(),
                              form.spinBoxHeight->value()};
    QCOMPARE(shown, (QList<int>{2, 2, 128, 64}));
    QCOMPARE(form.labelResolutionVer->text(), QStringLiteral("256*128"));
    // Entered again, the diagram is left as it is.
    SimWall::instance().callLog().clear();
    m_page->slot_EnterNavigatPage();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadConnection), 0);
}

void tst_GuideConnection::readAndSend()
{
    QVERIFY(loadWall({card(1, 4)}, 1));
    SimCallLog &log = SimWall::instance().callLog();
    log.clear();
    m_page->on_btnConnectionRead_clicked();
    QCOMPARE(chainsOf(*m_scene), (QMap<int, QList<QRectF>>{{0, row(0, 0, 2)}, {2, row(0, 64, 2)}}));
    QCOMPARE(barMessages(), QStringList{"Connection relationship read successfully."});
    const QVector<SimCall> reads = log.calls(SimOp::ReadConnection);
    QCOMPARE(reads.size(), 1);
    QCOMPARE(reads.first().args, (QVariantList{true, 1000}));

    // Typing in the product box looks for a product: the wiring read stays until one is chosen,
    // and a confirmed name that is no product adds none.
    QLineEdit *typed = m_page->form().comboBox->lineEdit();
    for (const QString &text : {QStringLiteral("P"), QStringLiteral("Q7\n")}) {
        typed->clear();
        QTest::keyClicks(typed, text.trimmed());
        if (text.endsWith(QLatin1Char('\n')))
            QTest::keyClick(typed, Qt::Key_Return);
        QCOMPARE(m_page->form().comboBox->count(), 3);
        QCOMPARE(m_scene->moduleWidth(), 128);
        QCOMPARE(m_scene->moduleHeight(), 64);
        QCOMPARE(chainsOf(*m_scene), (QMap<int, QList<QRectF>>{{0, row(0, 0, 2)}, {2, row(0, 64, 2)}}));
    }

    // Port 2's chain moves to port 1 and goes to the card.
    draw(*m_scene, Wall{{{0, row(0, 0, 2)}, {1, row(0, 64, 2)}}, 0, {}, false, 2, 2, 128, 64});
    m_page->on_btnConnectionSend_clicked();
    QCOMPARE(barMessages().last(), QStringLiteral("Connection relationship send successfully."));
    const QVector<SimCall> writes = log.calls(SimOp::WriteConnection);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first().args.mid(1), (QVariantList{true, 5000}));
    QCOMPARE(cardWiring(1).portList().size(), 2);
    QCOMPARE(cardWiring(1).portList().at(1).portIndex(), 1);

    // Failures are told; detection is resumed every time.
    SimWall::instance().faults().failNext(SimOp::ReadConnection);
    m_page->on_btnConnectionRead_clicked();
    QCOMPARE(barMessages().last(), QStringLiteral("Connection relationship read failed."));
    SimWall::instance().faults().failNext(SimOp::WriteConnection);
    m_page->on_btnConnectionSend_clicked();
    QCOMPARE(barMessages().last(), QStringLiteral("Connection relationship send failed."));
    QCOMPARE(log.count(SimOp::StopCurrentUsingItemDetectServer), 4);
    QCOMPARE(log.count(SimOp::StartCurrentUsingItemDetectServer), 4);
    QCOMPARE(log.calls(SimOp::StopCurrentUsingItemDetectServer).last().args, (QVariantList{false, 30000}));
}

void tst_GuideConnection::sendDeclinedOrWithoutObject()
{
    // A fresh wall: the library holds no connection object before a read.
    QVERIFY(loadWall({card(1, 1)}, 1));
    draw(*m_scene, Wall{{{0, row(0, 0, 2)}}, 0, {}, false, 1, 2, 128, 64});
    m_page->on_btnConnectionSend_clicked();
    QCOMPARE(barMessages(), QStringList{"Connection relationship send failed."});
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteConnection), 0);

    // Nothing read or drawn on the page, card 1's wiring read by another page: the empty diagram is
    // no card's wiring, and Send puts nothing over card 1's.
    draw(*m_scene, Wall());
    QCOMPARE(CardHandle::of(cardUuid(1)).ReadConnection(true, 1000), DAPI::ER_Success);
    m_page->on_btnConnectionSend_clicked();
    QCOMPARE(barMessages().last(), QStringLiteral("Connection relationship send failed."));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteConnection), 0);
    QCOMPARE(cardWiring(1), twoChains());

    // An overloaded port answered No sends nothing.
    m_page->on_btnConnectionRead_clicked();
    const Wall overloaded{{{0, row(0, 0, 20, 1024, 1024)}}, 0, {}, false, 1, 20, 1024, 1024};
    draw(*m_scene, overloaded);
    {
        MessageBoxAnswerer no(QMessageBox::No);
        m_page->on_btnConnectionSend_clicked();
        QCOMPARE(no.titles.value(0), QStringLiteral("Question"));
    }
    QCOMPARE(barMessages().last(), QStringLiteral("Connection relationship send failed."));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteConnection), 0);

    // Card 2 connected while the question is up, then Yes: the diagram drawn for card 1 goes to
    // neither card.
    QVERIFY(loadWall({card(1, 1), card(2, 8)}, 1));
    m_page->on_btnConnectionRead_clicked();
    draw(*m_scene, overloaded);
    ConnectThenAnswer yes(2, QMessageBox::Yes);
    m_page->on_btnConnectionSend_clicked();
    QVERIFY(yes.connected);
    QCOMPARE(barMessages().last(), QStringLiteral("Connection relationship send failed."));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteConnection), 0);
    QCOMPARE(cardWiring(2), twoChains());
}

// Send writes to a card only a diagram read from that card, or one the user drew since. Card 1's
// wiring read, card 2 connected and its wiring read by another page (so that the library's object
// is card 2's): Send must not write card 1's wiring to card 2.
void tst_GuideConnection::sendGoesOnlyToItsCard()
{
    QVERIFY(loadWall({card(1, 4), senderCard(2, wideWiring(), 8)}, 1));
    m_page->slot_ConnectItem(cardUuid(1));
    m_page->on_btnConnectionRead_clicked();
    const QMap<int, QList<QRectF>> first = chainsOf(*m_scene);
    QVERIFY(!first.isEmpty());
    QVERIFY(connectCard(cardUuid(2)));
    m_page->slot_ConnectItem(cardUuid(2));
    QCOMPARE(CardHandle::of(cardUuid(2)).ReadConnection(true, 1000), DAPI::ER_Success);
    QCOMPARE(chainsOf(*m_scene), first);

    SimWall::instance().callLog().clear();
    m_page->on_btnConnectionSend_clicked();
    QCOMPARE(barMessages().last(), QStringLiteral("Connection relationship send failed."));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteConnection), 0);
    QCOMPARE(cardWiring(2).portList(), wideWiring().portList());

    // Drawn by the user since: the drawing is the user's, and goes to the card shown.
    draw(*m_scene, Wall{{{0, row(0, 0, 2)}, {1, row(0, 64, 2)}}, 0, {}, false, 2, 2, 128, 64});
    m_page->on_btnConnectionSend_clicked();
    QCOMPARE(barMessages().last(), QStringLiteral("Connection relationship send successfully."));
    QCOMPARE(cardWiring(2).portList().size(), 2);
    QCOMPARE(cardWiring(2).portList().at(1).portIndex(), 1);
    QCOMPARE(cardWiring(1), twoChains());
}

void tst_GuideConnection::readAsksBeforeDroppingCalibration()
{
    CorrectManger::clearDocuments();
    QVERIFY(loadWall({card(1, 4)}, 1));
    // The document of card 1, once the wall is loaded: each card has its own.
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    m_page->on_btnConnectionRead_clicked();
    QVERIFY(manager->initFromConnection(DAPI::GetConnection()));
    CorrectDataHelper *helper = manager->helperByKey(1);
    QVERIFY(adjustCalibration(helper));
    const QMap<int, QList<QRectF>> shown = chainsOf(*m_scene);

    // The card now holds three cabinets in a row: reading it would drop the adjusted data.
    QVERIFY(loadWall({senderCard(1, wideWiring(), 4)}, 1));
    {
        MessageBoxAnswerer no(QMessageBox::No);
        m_page->on_btnConnectionRead_clicked();
        QCOMPARE(no.texts.size(), 1);
    }
    QCOMPARE(chainsOf(*m_scene), shown);
    QCOMPARE(manager->helperByKey(1), helper);
    QVERIFY(manager->hasUnsavedCorrectData());
    VDLConnection drawn;
    QVERIFY(sceneToConnection(m_scene, &drawn, true, VDL::SCItem::VDLSCItemManager::getInstance(nullptr)));
    QVERIFY(*DAPI::GetConnection() == drawn);

    // Card 2 connected while the question is up, then Yes: card 1's wiring is drawn for neither card.
    QVERIFY(loadWall({senderCard(1, wideWiring(), 4), card(2, 8)}, 1));
    ConnectThenAnswer yes(2, QMessageBox::Yes);
    m_page->on_btnConnectionRead_clicked();
    QVERIFY(yes.connected);
    QCOMPARE(barMessages().last(), QStringLiteral("Connection relationship read failed."));
    QCOMPARE(chainsOf(*m_scene), shown);
    manager->clearHelpers();
}

// The card's wiring changed on the card, and a read would drop card 1's work: while the question is
// up, card 2 comes into use and its wiring is read into the library's object; "stay" keeps the
// diagram, and leaves card 2's wiring in the library as card 2's, not the diagram of card 1.
void tst_GuideConnection::readKeptWhileAnotherCardIsRead()
{
    CorrectManger::clearDocuments();
    QVERIFY(loadWall({card(1, 4), senderCard(2, wideWiring(), 4)}, 1));
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    m_page->on_btnConnectionRead_clicked();
    QVERIFY(manager->initFromConnection(DAPI::GetConnection()));
    QVERIFY(adjustCalibration(manager->helperByKey(1)));
    const QMap<int, QList<QRectF>> shown = chainsOf(*m_scene);
    QVERIFY(loadWall({senderCard(1, wideWiring(), 4), senderCard(2, wideWiring(), 4)}, 1));
    bool asked = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!qobject_cast<ProgressMessageWnd *>(modal) || asked)
            return;
        asked = true;
        m_page->disconnectItemManagerSignals();
        QVERIFY(connectCard(cardUuid(2)));
        m_page->connectItemManagerSignals();
        QCOMPARE(CardHandle::of(cardUuid(2)).ReadConnection(true, 1000), DAPI::ER_Success);
        answerWorkQuestion(modal, QMessageBox::Cancel);
    });
    answer.start(0);
    m_page->on_btnConnectionRead_clicked();
    QVERIFY(asked);
    QCOMPARE(chainsOf(*m_scene), shown);
    const VDLConnection *second = CardHandle::of(cardUuid(2)).GetConnection();
    QVERIFY(second);
    QCOMPARE(second->toJson(), cardWiring(2).toJson());
    QVERIFY(manager->hasUnsavedCorrectData());
    manager->clearHelpers();
}

void tst_GuideConnection::importAsksAboutItsCard_data()
{
    // Card 1 goes while the question is up, and the page reads card 2; then "Discard" (otherwise
    // card 2 comes into use before the page hears of it, and the question is left with "stay")
    QTest::addColumn<bool>("gone");
    QTest::newRow("another card in use") << false;
    QTest::newRow("the card gone while the question is up") << true;
}

// A file imported here becomes the wiring of the card the page shows, which its Send writes: what
// the file would drop is asked of that card's work, not of the work of a card that came into use
// before the page heard of it; and a file whose card went while that was asked is not taken, nor
// is the work dropped.
void tst_GuideConnection::importAsksAboutItsCard()
{
    QFETCH(bool, gone);
    CorrectManger::clearDocuments();
    QVERIFY(loadWall({card(1, 4), card(2, 4)}, 1));
    const QString path = m_dir.filePath(QStringLiteral("wide.csv"));
    VDLConnection wide = wideWiring();
    QVERIFY(connectionToScene(m_scene, &wide));
    QVERIFY(m_scene->connectionSaveAsCSV(path));
    m_page->slot_ConnectItem(cardUuid(1));
    m_page->on_btnConnectionRead_clicked();
    const QMap<int, QList<QRectF>> shown = chainsOf(*m_scene);
    QCOMPARE(shown.size(), 2);
    // Work of both cards on their wiring, which the file's three cabinets in a row would drop.
    QList<CorrectManger::CorrectDataHelperManger *> documents;
    QList<QByteArray> adjusted;
    for (int index : {1, 2}) {
        CorrectManger::CorrectDataHelperManger *document = CorrectManger::documentOf(CardHandle::of(cardUuid(index)));
        VDLConnection wiring = twoChains();
        QVERIFY(document->initFromConnection(&wiring));
        CorrectDataHelper *helper = document->helperByKey(1);
        QVERIFY(adjustCalibration(helper));
        documents.append(document);
        adjusted.append(helper->workingData());
    }
    if (!gone) {
        m_page->disconnectItemManagerSignals();
        QVERIFY(connectCard(cardUuid(2)));
        m_page->connectItemManagerSignals();
    }
    QStringList asked;
    QMap<int, QList<QRectF>> read = shown;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!qobject_cast<ProgressMessageWnd *>(modal) || !asked.isEmpty())
            return;
        if (gone) {
            QCOMPARE(DAPI::DisconnectItemByInternalUuid(cardUuid(1)), DAPI::ER_Success);
            QVERIFY(connectCard(cardUuid(2)));
            m_page->slot_DisConnectItem(cardUuid(1));
            read = chainsOf(*m_scene);
        }
        answerWorkQuestion(modal, gone ? QMessageBox::Yes : QMessageBox::Cancel, &asked);
    });
    answer.start(0);
    {
        FileDialogAnswerer choose(path);
        m_page->on_btnImport_clicked();
        QCOMPARE(choose.titles.size(), 1);
    }
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().endsWith(QStringLiteral("on Card1 would be lost.")), qPrintable(asked.first()));
    // The diagram shows what it showed before the answer, none of the file.
    QCOMPARE(chainsOf(*m_scene), read);
    QCOMPARE(read.value(0).size(), 2);
    if (gone)
        QCOMPARE(barMessages().last(), QStringLiteral("The sender card changed meanwhile: the file was not imported."));
    for (int i = 0; i < documents.size(); ++i) {
        QVERIFY(documents.at(i)->helperByKey(1));
        QCOMPARE(documents.at(i)->helperByKey(1)->workingData(), adjusted.at(i));
        QVERIFY(documents.at(i)->hasUnsavedCorrectData());
        documents.at(i)->clearHelpers();
    }
}

void tst_GuideConnection::filesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("csv") << "wiring.csv";
    QTest::newRow("json") << "wiring.ct";
    QTest::newRow("json under .CSV") << "wiring.CSV";
}

void tst_GuideConnection::filesRoundTrip()
{
    QFETCH(QString, name);
    QVERIFY(loadWall({card(1, 4)}, 1));
    const Wall wall{{{0, row(0, 0, 2)}, {2, row(0, 64, 2)}}, 0, {}, false, 2, 2, 128, 64};
    draw(*m_scene, wall);
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    {
        FileDialogAnswerer answer(path);
        m_page->on_btnExport_clicked();
        QCOMPARE(answer.titles, QStringList{"Save File"});
    }
    QCOMPARE(barMessages(), QStringList{"Connection relationship export successfully."});
    QCOMPARE(appSettings().lastOpenPath, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only the exact suffix "csv" writes the CSV form.
    QCOMPARE(file.peek(1) == "{", !name.endsWith(QLatin1String(".csv")));
    file.close();

    draw(*m_scene, Wall());
    {
        FileDialogAnswerer answer(path);
        m_page->on_btnImport_clicked();
        QCOMPARE(answer.titles, QStringList{"Select File"});
    }
    QCOMPARE(barMessages().last(), QStringLiteral("Connection relationship import successfully."));
    QCOMPARE(chainsOf(*m_scene), chainsOf(wall));
}

void tst_GuideConnection::badFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning");
    QTest::newRow("csv text") << "bad.csv" << QByteArray("port,subport,index\nnot,a,number\n") << "Invalid csv file";
    QTest::newRow("empty csv") << "empty.csv" << QByteArray() << "Invalid csv file";
    QTest::newRow("json text") << "bad.ct" << QByteArray("{\"ports\": [") << "Invalid json format";
    QTest::newRow("csv content under .CSV") << "upper.CSV" << QByteArray("1,0,1,0,0,128,64\n") << "Invalid json format";
}

void tst_GuideConnection::badFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);
    const Wall wall{{{0, row(0, 0, 2)}}, 0, {}, false, 1, 2, 128, 64};
    draw(*m_scene, wall);
    const QString path = m_dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    FileDialogAnswerer answer(path);
    MessageBoxAnswerer ok(QMessageBox::Ok);
    m_page->on_btnImport_clicked();
    QCOMPARE(ok.titles, QStringList{"Tip"});
    QCOMPARE(ok.texts, QStringList{warning});
    QCOMPARE(ok.parents, QList<QWidget *>{m_page});
    QVERIFY(barMessages().isEmpty());
    // Nothing is lost.
    QCOMPARE(chainsOf(*m_scene), chainsOf(wall));
}

void tst_GuideConnection::separateWindow()
{
    const GuideConnectionForm &form = m_page->form();
    ConnectionFrame *frame = ConnectionFrame::instance();
    QVERIFY(form.frameCentralView_2->isAncestorOf(frame));
    for (int round = 0; round < 2; ++round) {
        form.btnPopUp->click();
        SeparateWiringWnd *window = m_page->separateWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->isAncestorOf(frame));
        frame->setCurrentMode(ConnectionDiagramScene::DragMode);
        window->reject();
        QVERIFY(form.frameCentralView_2->isAncestorOf(frame));
        QCOMPARE(frame->currentMode(), ConnectionDiagramScene::ConnectionMode);
    }
    QCOMPARE(m_page->findChildren<SeparateWiringWnd *>().size(), 1);

    delete m_page;
    m_page = nullptr;
    QCOMPARE(ConnectionFrame::instance(), frame);
    QCOMPARE(frame->parentWidget(), m_window);
    QVERIFY(ConnectionDiagramScene::instance());
}

QTEST_MAIN(tst_GuideConnection)
#include "tst_guideconnection.moc"
