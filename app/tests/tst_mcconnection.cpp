#include "ConnectionTestKit.h"

#include "connection/BackUpSettingsDlg.h"
#include "connection/ConnectionConverter.h"
#include "connection/ConnectionFiles.h"
#include "connection/ConnectionWiring.h"
#include "connection/MCConnection.h"
#include "guide/GuideConnection.h"

#include "calibration/convert/CorrectType.h"
#include "calibration/manager/CorrectDataHelperManger.h"

#include "ProjectClient/DataManager.h"
#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "shell/MainWindow.h"
#include "shell/MaskWidget.h"
#include "shell/DiagramHost.h"
#include "shell/PageLinks.h"
#include "shell/ShellPages.h"
#include "shell/ShownCard.h"

#include "ConnectionFrame.h"
#include "VDLAbstractSCItem.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace ConnectionTest;

// What the pages that listen to the connection page offer, by the signatures the main window names.
class PageListener : public QObject
{
    Q_OBJECT

public:
    QStringList heard;
    QList<VDLConnection *> connections;

public slots:
    void slot_redrawGraphicsScene(int row, int col, int width, int height)
    {
        heard << QStringLiteral("grid %1 %2 %3 %4").arg(row).arg(col).arg(width).arg(height);
    }
    void slot_graphicsSceneModulesChanged(VDLConnection *connection)
    {
        heard << QStringLiteral("connection");
        connections << connection;
    }
    void slot_mangerResetStart() { heard << QStringLiteral("start"); }
    void slot_mangerResetDone() { heard << QStringLiteral("done"); }
    void refreshRowOf(VDL::SCItem::VDLAbstractSCItem *item)
    {
        heard << QStringLiteral("row %1").arg(item ? item->deviceName() : QString());
    }
};

// The connection page on the simulated wall: its form and product sizes, the grid actions, the
// minimum bandwidth, the connect and disconnect hooks, the diagram-change handler, the backup icons
// and send types, drawing and sending, the automatic wiring of the class-7 wall, and its signals as
// the main window wires them.
class tst_MCConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void form();
    void productSizes();
    void create_data();
    void create();
    void minimumBandwidth();
    void actionsOnceTheCardShownWentUnheard_data();
    void actionsOnceTheCardShownWentUnheard();
    void connectHook_data();
    void connectHook();
    void diagramChangeHandler();
    void editsGiveWhatARebuildGives_data();
    void editsGiveWhatARebuildGives();
    void numbersReadFirstAfterAnEdit_data();
    void numbersReadFirstAfterAnEdit();
    void readKeepsCalibrationData();
    void wiringChangesAsk_data();
    void wiringChangesAsk();
    void wiringChangeExportsFirst();
    void cardConnectedWhileReadAsks();
    void cardConnectedWhileSendAsks();
    void sendForTheCardShownWhileAnotherIsInUse_data();
    void sendForTheCardShownWhileAnotherIsInUse();
    void capacityOfTheCardShown();
    void aReadEndsWhatTheGuideDrew_data();
    void aReadEndsWhatTheGuideDrew();
    void gridMadeAnewOverTheGuidesDrawing_data();
    void gridMadeAnewOverTheGuidesDrawing();
    void failedImportKeepsTheGuidesDrawing_data();
    void failedImportKeepsTheGuidesDrawing();
    void importAsksAboutThePagesCard_data();
    void importAsksAboutThePagesCard();
    void wiringChangeWhoseCardGoesWhileItAsks_data();
    void wiringChangeWhoseCardGoesWhileItAsks();
    void cardConnectedWhileEditAsks_data();
    void cardConnectedWhileEditAsks();
    void sideSwitchKeepsCalibrationData();
    void sideSwitchAnsweredOnceTheCardWent();
    void backupIconsAndSendTypes_data();
    void backupIconsAndSendTypes();
    void dialogMadeByReadAccepts();
    void disconnectAfterSideSwitch();
    void disconnectingACard_data();
    void disconnectingACard();
    void anotherPageChangingTheDiagramKeepsWork_data();
    void anotherPageChangingTheDiagramKeepsWork();
    void theGuideChangingThePagesOwnCardIsFollowed_data();
    void theGuideChangingThePagesOwnCardIsFollowed();
    void editAnsweredOnceAnotherCardIsInUse_data();
    void editAnsweredOnceAnotherCardIsInUse();
    void cardThatCannotBeRead_data();
    void cardThatCannotBeRead();
    void dualSideEdits_data();
    void dualSideEdits();
    void masterCardReadAndSend();
    void connectKeepsBackupType();
    void drawAndSend();
    void lightOnClass7Wall();
    void signalsAsTheMainWindowWiresThem();

private:
    // Card 2 taken into use before the page hears of it, and the setup guide's read of its wiring
    // into the diagram (the guide lives while the caller holds it; none when card 2 did not connect).
    std::unique_ptr<GuideConnection> guideReadsCard2();
    // A CSV file of the wiring wideWiring() gives, drawn and saved by the diagram (empty when it
    // could not be written).
    QString wideCsvFile();
    // Calibration work of card `index` on its wiring twoChains(): its first cabinet's data adjusted
    // and not exported (null when the work could not be made).
    CorrectDataHelper *adjustedWorkOf(int index);
    template <typename T>
    T *child(const char *name) const
    {
        return m_page->findChild<T *>(QLatin1String(name));
    }
    QPushButton *portButton(int n) const { return child<QPushButton>(QStringLiteral("btnPort%1").arg(n).toLatin1()); }
    QList<int> visiblePortIds(QButtonGroup *group) const;
    static QJsonArray class7Cards();
    // Dual-receiver cards (category code 0x58, no valid feature list): ports 1 and 2 carry the
    // main set, ports 3 and 4 the backup set, two 128 x 64 cabinets each.
    static QJsonObject dualCard();
    bool statusShowed(const QString &text) const { return m_statusMessages.contains(text); }
    // "Create" of a whole 2 x 2 grid of cabinets of that size, then two ports from firstPort on, each
    // chosen by its button, chain a column (a negative firstPort: both on the port chosen already).
    void createChainedGrid(int width, int height, int firstPort = 0);
    // Runs `question`, which asks (at once or once its event is over); while its message box is up
    // `meanwhile` runs, then `answer` answers it. True once that happened.
    bool answeredAfter(const std::function<void()> &meanwhile, const std::function<void()> &question,
                       QMessageBox::StandardButton answer = QMessageBox::Yes);
    // The wired cabinet whose top-left corner is at `topLeft`, if any.
    ModuleItem *wiredCabinetAt(const QPointF &topLeft) const;
    // A wired cabinet moved in the view by the user: dragged 30 px to the right, or moved by a
    // press and release of the Right arrow.
    void dragCabinet(QGraphicsView &view, const QPointF &topLeft);
    void pressRight(QGraphicsView &view, const QPointF &topLeft);
    // The diagram in `view`, in select mode, shown and active (the caller puts the mode back).
    bool showForSelecting(QGraphicsView &view);
    // After a question closed or answered No: the block kept its adjusted data, not exported, and
    // the library's wiring is the diagram's.
    void workAndWiringKept(CorrectManger::CorrectDataHelperManger &manager, const CorrectDataHelper *helper,
                           const QByteArray &adjusted);
    // The calibration data manager holds what a build from the wiring gives (field by field).
    // `cut`: the boards the card's document is cut into while its card gives none, by which the
    // build compared with cuts.
    void compareWithBuild(const CorrectManger::CorrectDataHelperManger &manager, VDLConnection wiring,
                          const QSize &cut = QSize());
    // A grey picture of the cabinet's size, from which its calibration data are loaded.
    QString cabinetPicture(const CorrectDataHelper &helper) const;

    Core::Internal::MainWindow *m_window = nullptr;
    MCConnection *m_page = nullptr;
    ConnectionDiagramScene *m_scene = nullptr;
    QTemporaryDir m_dir;
    QStringList m_statusMessages;
};

Q_DECLARE_METATYPE(QJsonArray)

using PortCabinets = QMap<int, int>;

namespace {

const QString kProducts = QStringLiteral("P3.9-500x500,128,128\nP1.9-500x500,256,256\nP2.6-500x1000,192,384\n");

// A classic card with the given wiring; receiving cards of the category code (first byte of the
// hardware block) on every cabinet.
QJsonObject card(int index, const VDLConnection &wiring, int ports, int subPorts, int cardClass, const QString &category)
{
    QJsonObject json = senderCard(index, wiring, ports, cardClass);
    json.insert(QStringLiteral("subPortCount"), subPorts);
    json.insert(QStringLiteral("receivingCardDefaults"),
                QJsonObject{{QStringLiteral("pcbBlock"), category + QStringLiteral(" 00 01 00 00 00 00 00")}});
    return json;
}

QList<QRectF> column(qreal x, const QList<qreal> &ys)
{
    QList<QRectF> rects;
    for (qreal y : ys)
        rects.append(QRectF(x, y, 128, 128));
    return rects;
}

} // namespace

QList<int> tst_MCConnection::visiblePortIds(QButtonGroup *group) const
{
    QList<int> ids;
    const QList<QAbstractButton *> buttons = group->buttons();
    for (QAbstractButton *button : buttons) {
        if (!button->isHidden())
            ids.append(group->id(button));
    }
    return ids;
}

bool tst_MCConnection::answeredAfter(const std::function<void()> &meanwhile, const std::function<void()> &question,
                                     QMessageBox::StandardButton answer)
{
    bool answered = false;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!(box || qobject_cast<ProgressMessageWnd *>(modal)) || answered)
            return;
        answered = true;
        meanwhile();
        if (!answerWorkQuestion(modal, answer))
            box->button(answer)->click();
    });
    answerer.start(0);
    question();
    // A question about an edit by hand comes once the event that made the edit is over.
    return QTest::qWaitFor([&answered] { return answered; });
}

void tst_MCConnection::workAndWiringKept(CorrectManger::CorrectDataHelperManger &manager,
                                         const CorrectDataHelper *helper, const QByteArray &adjusted)
{
    QCOMPARE(manager.helperByKey(1), helper);
    QCOMPARE(helper->workingData(), adjusted);
    QVERIFY(manager.hasUnsavedCorrectData());
    VDLConnection drawn;
    QVERIFY(sceneToConnection(m_scene, &drawn, true, VDL::SCItem::VDLSCItemManager::getInstance(nullptr)));
    QVERIFY(*DAPI::GetConnection() == drawn);
}

ModuleItem *tst_MCConnection::wiredCabinetAt(const QPointF &topLeft) const
{
    for (QGraphicsItem *item : m_scene->items()) {
        auto *module = item->type() == ModuleItem::Type ? static_cast<ModuleItem *>(item) : nullptr;
        if (module && module->isConnected() && module->rect().topLeft() == topLeft)
            return module;
    }
    return nullptr;
}

void tst_MCConnection::dragCabinet(QGraphicsView &view, const QPointF &topLeft)
{
    ModuleItem *cabinet = wiredCabinetAt(topLeft);
    QVERIFY(cabinet);
    view.ensureVisible(cabinet);
    const QPoint from = view.mapFromScene(cabinet->sceneBoundingRect().center());
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 3; ++step) {
        const QPoint at = from + QPoint(10 * step, 0);
        QMouseEvent move(QEvent::MouseMove, at, view.viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
    }
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(30, 0));
}

bool tst_MCConnection::showForSelecting(QGraphicsView &view)
{
    m_scene->setSceneMode(ConnectionDiagramScene::SelectMode);
    view.resize(800, 600);
    view.show();
    QApplication::setActiveWindow(&view);
    return QTest::qWaitForWindowActive(&view);
}

void tst_MCConnection::pressRight(QGraphicsView &view, const QPointF &topLeft)
{
    ModuleItem *cabinet = wiredCabinetAt(topLeft);
    QVERIFY(cabinet);
    m_scene->clearSelection();
    cabinet->setSelected(true);
    // A question asked before took the window's activation.
    QApplication::setActiveWindow(&view);
    QVERIFY(QTest::qWaitForWindowActive(&view));
    m_scene->setFocusItem(cabinet);
    QVERIFY(cabinet->hasFocus());
    QTest::keyPress(&view, Qt::Key_Right);
    QTest::keyRelease(&view, Qt::Key_Right);
}

QJsonArray tst_MCConnection::class7Cards()
{
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/../../platform/sim/class7-wall.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("senderCards")).toArray();
}

QJsonObject tst_MCConnection::dualCard()
{
    VDLConnection wiring;
    wiring.setRow(4);
    wiring.setCol(2);
    wiring.setModuleWidth(128);
    wiring.setModuleHeight(64);
    QJsonArray chains;
    for (int byte = 0; byte < 4; ++byte) {
        wiring.addPort(port(byte, QRectF(0, byte * 64, 256, 64), row(0, 0, 2), {0, 1}));
        const QJsonObject receivingCard{{QStringLiteral("pcbBlock"), QStringLiteral("58 00 00 00 00 00 00 00")},
                                        {QStringLiteral("featureListValid"), false},
                                        {QStringLiteral("monitorStatus"), byte < 2 ? 3 : 1}};
        chains.append(QJsonObject{{QStringLiteral("portByte"), byte}, {QStringLiteral("cards"), QJsonArray{receivingCard, receivingCard}}});
    }
    QJsonObject dual = senderCard(1, wiring, 8);
    dual.insert(QStringLiteral("ports"), chains);
    return dual;
}

void tst_MCConnection::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    qRegisterMetaType<VDLConnection *>();
    QVERIFY(loadWall({}, 0));
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
    QFile products(m_dir.filePath(QStringLiteral("proInfo.csv")));
    QVERIFY(products.open(QIODevice::WriteOnly));
    products.write(kProducts.toUtf8());
    products.close();
    QVERIFY(DataManager::instance()->loadFile(products.fileName()));
    // Each test builds its own connection page.
    m_window = windowWithoutPages();
    connect(m_window->statusBar(), &QStatusBar::messageChanged, this,
            [this](const QString &text) { m_statusMessages.append(text); });
    m_scene = ConnectionDiagramScene::instance();
}

void tst_MCConnection::init()
{
    m_statusMessages.clear();
    draw(*m_scene, Wall());
    m_scene->setOperatPortAndSubport(0);
    m_page = new MCConnection;
    // The page shows the diagram, as the main window's navigation hands it over on entering.
    DiagramHost::placeDiagramIn(child<QFrame>("frame_left"));
    ProjectClient::instance()->eventDriver()->setPCBCategory(QString());
}

void tst_MCConnection::cleanup()
{
    // Calibration work a test left is no later test's.
    CorrectManger::clearDocuments();
    // The diagram outlives the page.
    DiagramHost::releaseDiagramFrom(child<QFrame>("frame_left"), m_window);
    delete m_page;
    m_page = nullptr;
}

void tst_MCConnection::cleanupTestCase()
{
    delete m_window;
}

void tst_MCConnection::form()
{
    QCOMPARE(m_page->objectName(), QStringLiteral("PageMCConnection"));
    QCOMPARE(m_page->windowTitle(), QStringLiteral("MCConnection"));
    QCOMPARE(m_page->size(), QSize(1307, 730));
    // The form leaves the diagram's frame without a layout: the navigator gives it a box of its own,
    // which holds the diagram.
    QVERIFY(qobject_cast<QBoxLayout *>(child<QFrame>("frame_left")->layout()));
    QVERIFY(DiagramHost::holdsDiagram(m_page));
    QVERIFY(m_page->metaObject()->indexOfSlot("slot_EnterNavigatPage()") >= 0);
    m_page->slot_EnterNavigatPage();
    QCOMPARE(ConnectionFrame::instance()->currentMode(), ConnectionDiagramScene::ConnectionMode);

    QCOMPARE(m_page->m_portGroup->buttons().size(), 20);
    QCOMPARE(m_page->m_portGroup->button(19), portButton(20));
    QCOMPARE(m_page->m_portGroup->checkedId(), 0);
    QCOMPARE(m_page->m_subPortGroup->buttons().size(), 8);
    QCOMPARE(m_page->m_subPortGroup->button(7), child<QPushButton>("pushButton_SubPort8"));
    QCOMPARE(m_page->m_subPortGroup->checkedId(), 0);
    for (const char *hidden : {"widget_SubPort", "MinWidthFrame", "btnLight", "frame_recardClass", "label_X", "spinBoxY"})
        QVERIFY2(child<QWidget>(hidden)->isHidden(), hidden);
    QVERIFY(!child<QWidget>("spinBoxRow")->isHidden());
    QVERIFY(child<QRadioButton>("ModuleAll")->isChecked());
    QCOMPARE(m_page->moduleOperation(), 1);
    QVERIFY(!m_page->subPortExist());
    QCOMPARE(child<QSpinBox>("spinBox_minwidth")->value(), 300);

    // The wiring holds the three connection objects.
    ConnectionWiring *wiring = m_page->wiring();
    QCOMPARE(wiring->parent(), m_page);
    QVERIFY(wiring->m_mainConnectionUpdate && wiring->m_backupConnectionUpdate && wiring->m_DoubleConnection);

    // The diagram's operating port byte picks the buttons; a port without a button leaves the
    // port buttons as they are.
    m_page->slot_OperatPortChanged(5 | 2 << 5);
    QCOMPARE(m_page->m_portGroup->checkedId(), 5);
    QCOMPARE(m_page->m_subPortGroup->checkedId(), 2);
    m_page->slot_OperatPortChanged(31 | 1 << 5);
    QCOMPARE(m_page->m_portGroup->checkedId(), 5);
    QCOMPARE(m_scene->operatPort(), 5);
    QCOMPARE(m_page->m_subPortGroup->checkedId(), 1);

    // The minimum-bandwidth frame follows double-clicks on "Setting".
    auto *setting = child<QLabel>("label_title_2");
    QTest::mouseDClick(setting, Qt::LeftButton);
    QVERIFY(!child<QWidget>("MinWidthFrame")->isHidden());
    QTest::mouseDClick(setting, Qt::LeftButton);
    QVERIFY(child<QWidget>("MinWidthFrame")->isHidden());
}

void tst_MCConnection::productSizes()
{
    auto *products = child<QComboBox>("comboBox");
    QVERIFY(qobject_cast<QListView *>(products->view()));
    QCOMPARE(products->maxVisibleItems(), 5);
    QCOMPARE(products->count(), 3);
    QCOMPARE(products->itemText(0), QStringLiteral("P1.9-500x500"));
    QCOMPARE(products->itemText(2), QStringLiteral("P3.9-500x500"));
    // The first product's size arrived with the first item.
    QCOMPARE(child<QSpinBox>("spinBoxWidth")->value(), 256);
    QCOMPARE(child<QSpinBox>("spinBoxHeight")->value(), 256);

    products->setCurrentIndex(1);
    QCOMPARE(child<QSpinBox>("spinBoxWidth")->value(), 192);
    QCOMPARE(child<QSpinBox>("spinBoxHeight")->value(), 384);
    QVERIFY(chainsOf(*m_scene).isEmpty());
    QVERIFY(m_scene->m_moduleItems.isEmpty());

    // Data that is not a pair gives 0 x 0, also when the text is edited.
    products->setItemData(1, QStringLiteral("192x384"));
    products->setEditText(QStringLiteral("P2.6"));
    QCOMPARE(child<QSpinBox>("spinBoxWidth")->value(), 0);
    QCOMPARE(child<QSpinBox>("spinBoxHeight")->value(), 0);
}

void tst_MCConnection::create_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("side");
    QTest::addColumn<bool>("gridBoxes");
    QTest::addColumn<bool>("positionBoxes");
    QTest::addColumn<QList<QRectF>>("cabinets");
    const QList<QRectF> grid{QRectF(0, 0, 100, 50), QRectF(0, 50, 100, 50), QRectF(100, 0, 100, 50), QRectF(100, 50, 100, 50)};
    QTest::newRow("All, main side edited") << "ModuleAll" << "main" << true << false
                                           << QList<QRectF>{QRectF(0, 0, 30, 20), QRectF(30, 0, 30, 20), QRectF(60, 0, 30, 20)};
    QTest::newRow("Current, backup side edited") << "ModuleCur" << "backup" << false << false
                                                 << QList<QRectF>{QRectF(0, 0, 30, 20), grid.at(1), grid.at(2), grid.at(3)};
    QTest::newRow("Add, no side") << "btn_Add" << "" << true << true
                                  << grid + QList<QRectF>{QRectF(400, 10, 30, 20), QRectF(430, 10, 30, 20), QRectF(460, 10, 30, 20)};
}

void tst_MCConnection::create()
{
    QFETCH(QString, operation);
    QFETCH(QString, side);
    QFETCH(bool, gridBoxes);
    QFETCH(bool, positionBoxes);
    QFETCH(QList<QRectF>, cabinets);
    m_scene->setModuleHeightAll(2, 2, 100, 50);
    m_scene->m_pressedItem = m_scene->m_moduleItems.first();
    ConnectionWiring *wiring = m_page->wiring();
    wiring->m_mainConnection = wiring->m_mainConnectionUpdate.get();
    wiring->m_backupConnection = wiring->m_backupConnectionUpdate.get();
    child<QRadioButton>("radioButton_mainRecardConn")->setChecked(side == QLatin1String("main"));
    child<QRadioButton>("radioButton_backupRecardConn")->setChecked(side == QLatin1String("backup"));

    child<QRadioButton>(operation.toLatin1())->click();
    QCOMPARE(!child<QWidget>("spinBoxRow")->isHidden(), gridBoxes);
    QCOMPARE(!child<QWidget>("label_Col")->isHidden(), gridBoxes);
    QCOMPARE(!child<QWidget>("spinBoxX")->isHidden(), positionBoxes);
    QCOMPARE(!child<QWidget>("label_Y")->isHidden(), positionBoxes);
    child<QSpinBox>("spinBoxRow")->setValue(1);
    child<QSpinBox>("spinBoxCol")->setValue(3);
    child<QSpinBox>("spinBoxWidth")->setValue(30);
    child<QSpinBox>("spinBoxHeight")->setValue(20);
    child<QSpinBox>("spinBoxX")->setValue(400);
    child<QSpinBox>("spinBoxY")->setValue(10);
    child<QPushButton>("btn_Create")->click();

    QList<QRectF> rects;
    for (const ModuleItem *item : qAsConst(m_scene->m_moduleItems))
        rects.append(item->rect());
    QCOMPARE(rects, cabinets);
    QVERIFY(wiring->m_mainConnectionChanged);
    QVERIFY(wiring->m_backupConnectionChanged);
    QCOMPARE(wiring->m_mainConnection == nullptr, side == QLatin1String("main"));
    QCOMPARE(wiring->m_backupConnection == nullptr, side == QLatin1String("backup"));
}

void tst_MCConnection::minimumBandwidth()
{
    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10")), card(2, twoChains(), 4, 0, 2, QStringLiteral("10"))}, 2));
    QVERIFY(connectCard(cardUuid(1)));
    QCoreApplication::processEvents();
    m_statusMessages.clear();
    SimWall::instance().callLog().clear();
    child<QSpinBox>("spinBox_minwidth")->setValue(640);
    child<QPushButton>("pushButton")->click();
    child<QCheckBox>("checkBox_minToAll")->setChecked(true);
    child<QSpinBox>("spinBox_minwidth")->setValue(512);
    child<QPushButton>("pushButton")->click();

    const QVector<SimCall> calls = SimWall::instance().callLog().calls(SimOp::setMinPortBandwidth);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(0).args, (QVariantList{quint16(640), false}));
    QCOMPARE(calls.at(1).args, (QVariantList{quint16(512), true}));
    const auto bandwidth = [](int index) {
        return SimWall::instance().read([index](const SimWallModel &model) { return model.card(cardUuid(index))->minPortBandwidth; });
    };
    QCOMPARE(bandwidth(1), quint16(512));
    QCOMPARE(bandwidth(2), quint16(512));
    // Nothing paused, nothing shown.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::StopCurrentUsingItemDetectServer), 0);
    QVERIFY(m_statusMessages.isEmpty());
}

void tst_MCConnection::actionsOnceTheCardShownWentUnheard_data()
{
    QTest::addColumn<QString>("action"); // the button clicked
    QTest::addColumn<bool>("whileChoosing"); // the card goes while the file dialog is up
    QTest::newRow("minimum bandwidth") << QStringLiteral("pushButton") << false;
    QTest::newRow("create") << QStringLiteral("btn_Create") << false;
    QTest::newRow("import") << QStringLiteral("btnImport") << false;
    QTest::newRow("import, the card went while the file was chosen") << QStringLiteral("btnImport") << true;
    QTest::newRow("side switch") << QStringLiteral("radioButton_backupRecardConn") << false;
    QTest::newRow("send") << QStringLiteral("btnConnectionSend") << false;
}

// The page shows card 1 (a dual-receiver wall), which went; card 2 came into use before the page
// heard of it. An action of the page is for card 1: nothing of it reaches card 2, nothing of card
// 2's work is asked about or dropped, the diagram stays as it is, and the user learns why.
void tst_MCConnection::actionsOnceTheCardShownWentUnheard()
{
    QFETCH(QString, action);
    QFETCH(bool, whileChoosing);
    CorrectManger::clearDocuments();
    const QString csv = wideCsvFile();
    QVERIFY(!csv.isEmpty());
    QVERIFY(loadWall({dualCard(), card(2, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    m_page->slot_ConnectItem();
    QCOMPARE(m_page->wiring()->m_shownCard.id(), cardUuid(1));
    QVERIFY(child<QRadioButton>("radioButton_mainRecardConn")->isChecked());
    CorrectDataHelper *helper = adjustedWorkOf(2);
    QVERIFY(helper);
    const QByteArray adjusted = helper->workingData();
    const CardHandle shown = CardHandle::of(cardUuid(1));
    bool went = false;
    const auto go = [&] {
        went = DAPI::DisconnectItemByInternalUuid(cardUuid(1)) == DAPI::ER_Success && connectCard(cardUuid(2));
    };
    if (!whileChoosing)
        go();
    const VDLConnection second = cardWiring(2);
    const auto drawn = chainsOf(*m_scene);
    m_statusMessages.clear();
    SimWall::instance().callLog().clear();
    MessageBoxAnswerer answerer(QMessageBox::Yes);
    FileDialogAnswerer choose(csv, whileChoosing ? std::function<void()>(go) : std::function<void()>());

    child<QSpinBox>("spinBox_minwidth")->setValue(640);
    child<QAbstractButton>(action.toLatin1())->click();

    QVERIFY(went);
    QCOMPARE(answerer.texts, QStringList());
    QCOMPARE(choose.titles.size(), whileChoosing ? 1 : 0);
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::setMinPortBandwidth).size(), 0);
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::WriteConnection).size(), 0);
    QCOMPARE(cardWiring(2).toJson(), second.toJson());
    QCOMPARE(chainsOf(*m_scene), drawn);
    QVERIFY(child<QRadioButton>("radioButton_mainRecardConn")->isChecked());
    QVERIFY2(statusShowed(shown.goneText()), qPrintable(m_statusMessages.join(QLatin1Char('|'))));
    CorrectManger::CorrectDataHelperManger *secondWork = CorrectManger::documentOf(CardHandle::of(cardUuid(2)));
    QCOMPARE(secondWork->helperByKey(1), helper);
    QCOMPARE(helper->workingData(), adjusted);
    QVERIFY(secondWork->hasUnsavedCorrectData());
    secondWork->clearHelpers();
}

void tst_MCConnection::connectHook_data()
{
    QTest::addColumn<QJsonArray>("cards");
    QTest::addColumn<int>("inUse");
    QTest::addColumn<bool>("adapterBefore");
    QTest::addColumn<bool>("lightBefore");
    QTest::addColumn<int>("ports");
    QTest::addColumn<int>("subPorts");
    QTest::addColumn<int>("checkedPort");
    QTest::addColumn<bool>("adapter");
    QTest::addColumn<bool>("light");
    const QString other = QStringLiteral("10");
    const QString k42 = QStringLiteral("42");
    const QJsonObject sixteenPorts = card(1, VDLConnection(), 16, 0, 2, other);
    QTest::newRow("16 ports, port 18 was chosen") << QJsonArray{sixteenPorts} << 1 << false << false << 16 << 0 << 0 << false << false;
    QTest::newRow("one class-7 card") << class7Cards() << 1 << false << false << 16 << 8 << 3 << true << true;
    QTest::newRow("one card of another class") << QJsonArray{card(1, twoChains(), 4, 0, 2, other)} << 1 << true << false << 4
                                               << 0 << 2 << false << false;
    // With two cards in use the panel follows the card read, not the one shown before.
    QTest::newRow("two cards: the panel of the card in use")
        << QJsonArray{card(1, twoChains(), 4, 0, 2, other), card(2, twoChains(), 4, 0, 2, other)} << 2 << true << false << 4
        << 0 << 2 << false << false;
    QTest::newRow("receiving cards K42") << QJsonArray{card(1, twoChains(), 4, 0, 2, k42)} << 1 << false << false << 4 << 0
                                         << 2 << false << true;
    // Light, shown for the cards read before, goes with a card whose receiving cards cannot be wired by it.
    QTest::newRow("Light hidden for receiving cards of another kind")
        << QJsonArray{sixteenPorts} << 1 << false << true << 16 << 0 << 0 << false << false;
    QTest::newRow("no card in use") << QJsonArray{sixteenPorts} << 0 << false << false << 0 << 0 << 0 << false << false;
}

void tst_MCConnection::connectHook()
{
    QFETCH(QJsonArray, cards);
    QFETCH(int, inUse);
    QFETCH(bool, adapterBefore);
    QFETCH(bool, lightBefore);
    QFETCH(int, ports);
    QFETCH(int, subPorts);
    QFETCH(int, checkedPort);
    QFETCH(bool, adapter);
    QFETCH(bool, light);
    QVERIFY(!cards.isEmpty());
    QVERIFY(loadWall(cards, 0));
    const QUuid first = QUuid(cards.first().toObject().value(QStringLiteral("internalUuid")).toString());
    if (inUse > 0)
        QVERIFY(connectCard(first));
    if (inUse > 1)
        QVERIFY(connectCard(cardUuid(2)));
    m_page->m_subPortExist = adapterBefore;
    child<QWidget>("btnLight")->setVisible(lightBefore);
    // A side switch disabled a port; port 18 is the one chosen.
    portButton(2)->setEnabled(false);
    portButton(18)->setChecked(true);
    m_scene->setOperatPortAndSubport(17 | 3 << 5);
    m_page->m_subPortGroup->button(3)->setChecked(true);

    m_page->slot_ConnectItem();

    QList<int> expectedPorts;
    for (int id = 0; id < ports; ++id)
        expectedPorts.append(id);
    QCOMPARE(visiblePortIds(m_page->m_portGroup), expectedPorts);
    QCOMPARE(visiblePortIds(m_page->m_subPortGroup).size(), subPorts);
    QVERIFY(portButton(2)->isEnabled());
    QCOMPARE(m_page->m_portGroup->checkedId(), checkedPort);
    QCOMPARE(m_scene->operatPort(), checkedPort);
    // The first adapter port is the chosen one, in the panel and in the diagram.
    QCOMPARE(m_page->m_subPortGroup->checkedId(), 0);
    QCOMPARE(m_scene->m_operatSubport, 0);
    QCOMPARE(m_page->subPortExist(), adapter);
    QCOMPARE(!child<QWidget>("widget_SubPort")->isHidden(), adapter);
    QCOMPARE(m_scene->m_subportExist, adapter);
    QCOMPARE(!child<QWidget>("btnLight")->isHidden(), light);
    QCOMPARE(int(m_scene->m_maxPortCount), ports);
}

void tst_MCConnection::diagramChangeHandler()
{
    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    QVERIFY(!DAPI::GetConnection());
    QStringList order;
    QList<VDLConnection *> connections;
    connect(m_page, &MCConnection::sig_mangerResetStart, this, [&] { order << QStringLiteral("start"); });
    connect(m_page, &MCConnection::sig_mangerResetDone, this, [&] { order << QStringLiteral("done"); });
    connect(m_page, &MCConnection::sig_connectionChanged, this, [&](VDLConnection *connection) {
        order << QStringLiteral("changed");
        connections << connection;
    });

    // The library holds no connection: one object of the page serves every change. A click that
    // chains a cabinet makes the diagram report the change.
    const Wall wall{{{0, row(0, 0, 2)}}, 0, {}, false, 1, 2, 128, 64};
    draw(*m_scene, wall);
    m_scene->addItemConnection(addCabinet(*m_scene, QRectF(256, 0, 128, 64)));
    emit m_scene->sig_connectionChanged();
    QCOMPARE(order, (QStringList{"start", "done", "changed"}));
    emit m_scene->sig_connectionChanged();
    QCOMPARE(connections.size(), 2);
    VDLConnection *fallback = connections.first();
    QVERIFY(fallback);
    QCOMPARE(connections.last(), fallback);
    QCOMPARE(fallback->port(0).moduleList().size(), 3);

    // A change that leaves no cabinet chained: the calibration data cannot be rebuilt.
    order.clear();
    m_scene->clearModuleConnection(0);
    QCOMPARE(order, (QStringList{"start", "changed"}));
    QCOMPARE(connections.last(), fallback);
    QVERIFY(fallback->portList().isEmpty());

    // Once the library has its object, the diagram goes into that one.
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    order.clear();
    m_scene->setOperatPortAndSubport(1);
    m_scene->addItemConnection(addCabinet(*m_scene, QRectF(0, 64, 128, 64)));
    emit m_scene->sig_connectionChanged();
    QCOMPARE(order, (QStringList{"start", "done", "changed"}));
    QCOMPARE(connections.last(), DAPI::GetConnection());
    QCOMPARE(DAPI::GetConnection()->portList().size(), 1);
    QCOMPARE(DAPI::GetConnection()->port(1).moduleList().size(), 1);
}

QString tst_MCConnection::cabinetPicture(const CorrectDataHelper &helper) const
{
    QImage picture(helper.convertRect().size(), QImage::Format_RGB888);
    picture.fill(QColor(0xC0, 0xC0, 0xC0));
    const QString file = m_dir.filePath(QStringLiteral("cabinet.png"));
    return picture.save(file) ? file : QString();
}

void tst_MCConnection::compareWithBuild(const CorrectManger::CorrectDataHelperManger &manager, VDLConnection wiring,
                                        const QSize &cut)
{
    CorrectManger::CorrectDataHelperManger built;
    built.setPage(manager.page());
    const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver();
    const QSize given = driver->moduleSize();
    if (cut.isValid())
        driver->setModuleSize(cut);
    const bool made = built.initFromConnection(&wiring);
    driver->setModuleSize(given);
    QVERIFY(made);
    QCOMPARE(manager.blocks().keys(), built.blocks().keys());
    for (auto block = manager.blocks().cbegin(), other = built.blocks().cbegin(); block != manager.blocks().cend();
         ++block, ++other) {
        const CorrectDataHelper *helper = block->helper;
        const CorrectDataHelper *made = other->helper;
        QVERIFY(helper && made);
        const auto fields = [](const CorrectManger::PortBlock &b, const CorrectDataHelper *h) {
            QList<QVariant> values{b.rect, b.index, b.boardCount, b.built, h->port(), h->moduleIndex(), h->blockIndex(),
                                   h->convertRect(), h->card(), QVariant::fromValue(h->notifyTarget()), h->isBlank()};
            for (auto board = h->boards().cbegin(); board != h->boards().cend(); ++board)
                values << board.key() << board->boardIndex << board->rect << board->blockIndex << board->filePath;
            return values;
        };
        QCOMPARE(fields(*block, helper), fields(*other, made));
    }
    QCOMPARE(manager.screenRect(), built.screenRect());
    QCOMPARE(manager.boardSizes(), built.boardSizes());
    QVERIFY(manager.fitsGrid(wiring.row(), wiring.col(), wiring.moduleWidth(), wiring.moduleHeight()));
    QCOMPARE(manager.seamMapA().keys(), built.seamMapA().keys());
    for (const auto &seams : manager.seamMapA())
        QCOMPARE(seams.lines.keys(), built.seamMapA().value(seams.blockIndex).lines.keys());
    QCOMPARE(manager.seamMapB().keys(), built.seamMapB().keys());
    QVERIFY(manager.sendList().isEmpty());
}

void tst_MCConnection::editsGiveWhatARebuildGives_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("backupType");
    QTest::addColumn<bool>("subPorts");
    QTest::addColumn<QSize>("boards");
    // The blocks of the cabinets the edit leaves where they were keep their helpers.
    QTest::addColumn<bool>("kept");
    QTest::newRow("appended") << "append" << 0 << false << QSize() << true;
    QTest::newRow("appended below the first column") << "append below" << 0 << false << QSize() << true;
    QTest::newRow("appended left of the wall") << "append left" << 0 << false << QSize() << false;
    QTest::newRow("cut") << "cut" << 0 << false << QSize() << true;
    QTest::newRow("taken back") << "undo" << 0 << false << QSize() << true;
    QTest::newRow("chain cleared") << "clear" << 0 << false << QSize() << true;
    QTest::newRow("chain emptied") << "empty" << 0 << false << QSize() << true;
    QTest::newRow("chained cabinet moved") << "move" << 0 << false << QSize() << true;
    QTest::newRow("chained cabinet resized") << "resize" << 0 << false << QSize() << true;
    QTest::newRow("to another chain") << "rechain" << 0 << false << QSize() << true;
    QTest::newRow("to another chain, boards") << "rechain" << 0 << false << QSize(32, 32) << true;
    QTest::newRow("new chain") << "new chain" << 0 << false << QSize() << true;
    QTest::newRow("port backup") << "append" << 1 << false << QSize() << true;
    // The cabinets the backup reaches twice lie on ports the edit leaves alone: built anew.
    QTest::newRow("port backup, other chain") << "append second" << 1 << false << QSize() << false;
    QTest::newRow("sub-ports") << "append" << 0 << true << QSize() << true;
    // A build drops what blocks hold when the layout changes, and cuts new cabinets into boards
    // numbered over the whole screen.
    QTest::newRow("data loaded") << "append, data" << 0 << false << QSize() << false;
    // Blank again, but once given data: the blocks are gone through before they are followed.
    QTest::newRow("data loaded, then cleared") << "append, data cleared" << 0 << false << QSize() << true;
    // A block holding data went with an edit (a build drops them all): the next edit follows.
    QTest::newRow("data dropped by a cut, then appended") << "append, after a cut of data" << 0 << false << QSize()
                                                        << true;
    // A chained cabinet moved and another added before the diagram was read: the chain is read anew.
    QTest::newRow("moved, then appended") << "append, moved first" << 0 << false << QSize() << true;
    // The page the helpers tell is another since the blocks were built.
    QTest::newRow("another page") << "append, another page" << 0 << false << QSize() << false;
    QTest::newRow("appended, boards") << "append" << 0 << false << QSize(32, 32) << false;
    // The blocks were cut into boards of another size since they were built, and the card gives
    // none: they keep that cut, as a build by it gives.
    QTest::newRow("boards cut since") << "none, boards cut" << 0 << false << QSize() << true;
    // The blocks were built for the card in use before, and another card came into use before the
    // page heard of it: the diagram still shows the first card's wiring, whose edit reaches neither
    // the other card's wiring nor its document, and the first card's blocks stay as built.
    QTest::newRow("another card in use") << "append, another card" << 0 << false << QSize() << true;
    QTest::newRow("another card in use, cut") << "cut, another card" << 0 << false << QSize() << true;
}

void tst_MCConnection::editsGiveWhatARebuildGives()
{
    QFETCH(QString, edit);
    QFETCH(int, backupType);
    QFETCH(bool, subPorts);
    QFETCH(QSize, boards);
    QFETCH(bool, kept);
    CorrectManger::clearDocuments();
    const bool anotherCard = edit.endsWith(QLatin1String("another card"));
    QJsonArray cards{card(1, twoChains(), 4, 0, 2, QStringLiteral("10"))};
    if (anotherCard)
        cards.append(card(2, twoChains(), 4, 0, 2, QStringLiteral("10")));
    QVERIFY(loadWall(cards));
    // The document of the card in use once the wall is loaded: each card has its own.
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver();
    const QSize boardsBefore = driver->moduleSize();
    driver->setModuleSize(boards.isValid() ? boards : QSize(0, 0));
    const auto restore = qScopeGuard([&] { driver->setModuleSize(boardsBefore); });
    VDLConnection *connection = nullptr;
    connect(m_page, &MCConnection::sig_connectionChanged, this, [&](VDLConnection *c) { connection = c; });

    // Three chains of four cabinets from x = 128, and cabinets not chained around them.
    const QList<int> ports = subPorts ? QList<int>{0, 0x20, 1} : QList<int>{0, 1, 2};
    Wall wall{{}, backupType, {}, subPorts, 3, 5, 128, 64};
    for (int i = 0; i < 3; ++i)
        wall.chains.append({ports.at(i), row(128, i * 64, 4)});
    if (backupType == 1)
        wall.backupMap = {{4, 0}};
    draw(*m_scene, wall);
    const auto spare = [this](const QRectF &rect) { return addCabinet(*m_scene, rect); };
    const auto chain = [this](int port) { return m_scene->m_connectItems.value(ushort(port)); };
    emit m_scene->sig_connectionChanged();
    QVERIFY(connection);
    const QPointer<CorrectDataHelper> untouched = manager->helperByKey(1);
    QVERIFY(untouched);
    QPointer<CorrectDataHelper> untouchedAfter = untouched;
    if (edit.contains(QLatin1String("data"))) {
        QByteArray records;
        CorrectDataHelper *loaded = manager->helperByKey(12);
        QVERIFY(CBinPixelData::makeDefaultCorrectData(loaded->convertRect().size(), records, 1));
        loaded->setCorrectData(QStringLiteral("cabinet.bin"), records);
        QVERIFY(!manager->hasUnsavedCorrectData());
        if (edit.endsWith(QLatin1String("cleared"))) {
            QVERIFY(loaded->deleteCorrectFile());
            QVERIFY(loaded->isBlank());
        }
    }
    if (edit.endsWith(QLatin1String("after a cut of data"))) {
        QVERIFY(m_scene->removeItemConnection(chain(1).at(2)));
        emit m_scene->sig_connectionChanged();
        QVERIFY(!untouched);
        untouchedAfter = manager->helperByKey(1);
        QVERIFY(untouchedAfter);
    }
    if (edit.endsWith(QLatin1String("moved first"))) {
        ModuleItem *cabinet = chain(0).at(1);
        cabinet->setPos(cabinet->pos() + QPointF(0, 192));
    }
    QObject otherPage;
    const auto pageBefore = manager->page();
    const auto restorePage = qScopeGuard([&] { manager->setPage(pageBefore); });
    if (edit.endsWith(QLatin1String("another page")))
        manager->setPage(&otherPage);

    if (edit.endsWith(QLatin1String("boards cut"))) {
        driver->setModuleSize(QSize(32, 32));
        QVERIFY(manager->applyBoardSize(connection));
        QVERIFY(!manager->helperByKey(1)->boards().isEmpty());
        driver->setModuleSize(QSize(0, 0));
    }
    const int blocksBefore = manager->blocks().size();
    if (anotherCard) {
        QVERIFY(connectCard(cardUuid(2)));
        QCOMPARE(manager->helperByKey(1)->card(), cardUuid(1));
    }

    connection = nullptr;
    if (edit.startsWith(QLatin1String("append"))) {
        const QRectF at = edit == QLatin1String("append below") ? QRectF(128, 192, 128, 64)
                          : edit == QLatin1String("append left") ? QRectF(0, 128, 128, 64)
                          : edit == QLatin1String("append second") ? QRectF(640, 64, 128, 64)
                                                                    : QRectF(640, 0, 128, 64);
        m_scene->setOperatPortAndSubport(edit == QLatin1String("append left")     ? ports.at(2)
                                         : edit == QLatin1String("append second") ? ports.at(1)
                                                                                  : ports.at(0));
        QVERIFY(m_scene->addItemConnection(spare(at)));
        emit m_scene->sig_connectionChanged();
    } else if (edit.startsWith(QLatin1String("cut"))) {
        QVERIFY(m_scene->removeItemConnection(chain(1).at(2)));
        emit m_scene->sig_connectionChanged();
    } else if (edit == QLatin1String("undo")) {
        m_scene->setOperatPortAndSubport(2);
        m_scene->revokeModuleItem();
    } else if (edit == QLatin1String("clear")) {
        m_scene->clearModuleConnection(1);
    } else if (edit == QLatin1String("empty")) {
        QVERIFY(m_scene->removeItemConnection(chain(1).first()));
        QVERIFY(m_scene->m_connectItems.contains(1));
        emit m_scene->sig_connectionChanged();
    } else if (edit == QLatin1String("move")) {
        ModuleItem *cabinet = chain(0).last();
        cabinet->setPos(cabinet->pos() + QPointF(0, 256));
        m_scene->announceCabinetsMoved({cabinet});
    } else if (edit == QLatin1String("resize")) {
        ModuleItem *cabinet = chain(1).first();
        cabinet->setRect(QRectF(cabinet->rect().topLeft(), QSizeF(128, 32)));
        m_scene->announceCabinetsMoved({cabinet});
    } else if (edit == QLatin1String("rechain")) {
        ModuleItem *cabinet = chain(0).last();
        QVERIFY(m_scene->removeItemConnection(cabinet));
        m_scene->setOperatPortAndSubport(1);
        QVERIFY(m_scene->addItemConnection(cabinet));
        emit m_scene->sig_connectionChanged();
    } else if (edit.startsWith(QLatin1String("none"))) {
        emit m_scene->sig_connectionChanged();
    } else if (edit == QLatin1String("new chain")) {
        m_scene->setOperatPortAndSubport(5);
        QVERIFY(m_scene->addItemConnection(spare(QRectF(640, 64, 128, 64))));
        emit m_scene->sig_connectionChanged();
    }
    if (anotherCard) {
        QVERIFY(!connection);
        QCOMPARE(manager->blocks().size(), blocksBefore);
        QCOMPARE(bool(untouched), kept);
        QCOMPARE(manager->helperByKey(1)->card(), cardUuid(1));
        QVERIFY(CorrectManger::documentOf(CardHandle::of(cardUuid(2)))->blocks().isEmpty());
        return;
    }
    QVERIFY(connection);

    VDLConnection full;
    QVERIFY(sceneToConnection(m_scene, &full, true, VDL::SCItem::VDLSCItemManager::getInstance(nullptr)));
    QVERIFY(*connection == full);
    compareWithBuild(*manager, full, edit.endsWith(QLatin1String("boards cut")) ? QSize(32, 32) : QSize());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(bool(untouchedAfter), kept);
    QVERIFY(std::none_of(manager->blocks().cbegin(), manager->blocks().cend(),
                         [](const CorrectManger::PortBlock &block) { return block.helper->hasCorrectData(); }));
}

void tst_MCConnection::numbersReadFirstAfterAnEdit_data()
{
    QTest::addColumn<QString>("reader");
    QTest::newRow("a helper taken before") << "helper";
    QTest::newRow("helper by number") << "number";
    QTest::newRow("seam map") << "seams";
    QTest::newRow("screen rectangle") << "screen";
}

void tst_MCConnection::numbersReadFirstAfterAnEdit()
{
    QFETCH(QString, reader);
    CorrectManger::clearDocuments();
    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    Wall wall{{}, 0, {}, false, 3, 5, 128, 64};
    for (int i = 0; i < 3; ++i)
        wall.chains.append({i, row(128, i * 64, 4)});
    draw(*m_scene, wall);
    emit m_scene->sig_connectionChanged();
    // The block numbered last, right of the column the edit adds a cabinet to.
    const QPointer<CorrectDataHelper> taken = manager->helperByKey(12);
    QVERIFY(taken);
    const QRectF rect = manager->blockAt(taken->convertRect()).rect;
    m_scene->setOperatPortAndSubport(0);
    QVERIFY(m_scene->addItemConnection(addCabinet(*m_scene, QRectF(128, 192, 128, 64))));
    emit m_scene->sig_connectionChanged();
    QVERIFY(taken);

    // What a build of the same wiring numbers it, made aside: the page's blocks are not read.
    VDLConnection full;
    QVERIFY(sceneToConnection(m_scene, &full, true, VDL::SCItem::VDLSCItemManager::getInstance(nullptr)));
    CorrectManger::CorrectDataHelperManger built;
    built.setPage(manager->page());
    QVERIFY(built.initFromConnection(&full));
    const int number = built.blocks().value(rect).index;
    QCOMPARE(number, 13);

    // The first read after the edit, through each way the numbers are reached.
    if (reader == QLatin1String("helper"))
        QCOMPARE(taken->blockIndex(), number);
    else if (reader == QLatin1String("number"))
        QCOMPARE(manager->helperByKey(quint16(number)), taken.data());
    else if (reader == QLatin1String("seams"))
        QCOMPARE(manager->seamMapA().value(number).rect, rect);
    else
        QCOMPARE(manager->screenRect(), built.screenRect());
}

void tst_MCConnection::readKeepsCalibrationData()
{
    CorrectManger::clearDocuments();
    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    child<QPushButton>("btnConnectionRead")->click();
    CorrectDataHelper *helper = manager->helperByKey(1);
    QVERIFY(helper);
    // Calibration data loaded and adjusted, not exported.
    const QString file = cabinetPicture(*helper);
    QVERIFY(!file.isEmpty());
    QVERIFY(helper->setConvertFilePath(file));
    QVERIFY(helperkit::adjustWork(*helper));
    const QByteArray adjusted = helper->workingData();
    QVERIFY(manager->hasUnsavedCorrectData());

    // "Read" again: the same layout keeps the data.
    child<QPushButton>("btnConnectionRead")->click();
    QCOMPARE(manager->helperByKey(1), helper);
    QCOMPARE(helper->workingData(), adjusted);
    QVERIFY(manager->hasUnsavedCorrectData());

    // A card's own event cannot ask: a card connected with another layout drops the data, and the
    // status bar says what went.
    QVERIFY(loadWall({card(1, wideWiring(), 4, 0, 2, QStringLiteral("10"))}));
    m_statusMessages.clear();
    m_page->slot_ConnectItem();
    QCOMPARE(manager->blocks().size(), 3);
    QVERIFY(!manager->hasUnsavedCorrectData());
    QVERIFY(statusShowed(QStringLiteral("The cabinet layout changed: calibration data adjusted on 1 cabinet(s) and "
                                        "not exported was dropped.")));

    // Two cards driving walls built alike: each card's work is its own document's. Card 2's wiring,
    // read by "Read" or by a connect, builds card 2's document and asks nothing, and a send of it
    // puts nothing of card 1's data into card 2's receiving cards; card 1's document keeps its data,
    // not exported, whose send is refused while card 2 is in use and reaches card 1 once card 1 is
    // in use again. Taking card 2 into use from the card list asks nothing either (here refused:
    // card 2 is not connected). When card 2's wiring cannot be read, card 2's document holds nothing.
    CorrectDataHelper::setSendWaitLimit(0);
    setCurrentCorrectType(CorrectType_DC_Lum);
    const auto restore = qScopeGuard([] {
        CorrectDataHelper::setSendWaitLimit(10000);
        setCurrentCorrectType(CorrectType_8P);
    });
    const QString dropped = QStringLiteral("Another sender card's wiring was read: calibration data adjusted on 1 "
                                           "cabinet(s) of the card before and not exported was dropped.");
    const QString layoutDropped = QStringLiteral("The cabinet layout changed: calibration data adjusted on 1 "
                                                 "cabinet(s) and not exported was dropped.");
    const QString notThisCard = QStringLiteral("The calibration data are those of another sender card's wall. Read "
                                               "the wiring of the card in use first.");
    const auto liveOf = [](int card) {
        return SimWall::instance().read([card](const SimWallModel &model) {
            const auto cards = model.card(cardUuid(card))->receivingCards(0, 0);
            return cards.isEmpty() ? QByteArray() : cards.first()->calibration.live;
        });
    };
    // "Connect, another grid": card 2's wall has another grid than card 1's, which the diagram
    // takes before the wiring reaches the calibration data.
    for (const QString &road : {QStringLiteral("Read"), QStringLiteral("card list"), QStringLiteral("Connect"),
                                QStringLiteral("Connect, another grid"), QStringLiteral("Connect, unreadable")}) {
        const bool otherGrid = road == QLatin1String("Connect, another grid");
        CorrectManger::clearDocuments();
        QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10")),
                          card(2, otherGrid ? wideWiring() : twoChains(), 4, 0, 2, QStringLiteral("10"))}));
        manager = CorrectManger::documentOf(CardHandle::inUse());
        child<QPushButton>("btnConnectionRead")->click();
        helper = manager->helperByKey(1);
        QVERIFY(helper);
        QVERIFY(helper->setConvertFilePath(file));
        QVERIFY(helperkit::adjustWork(*helper));
        QVERIFY(manager->hasUnsavedCorrectData());
        const QByteArray adjustedOne = helper->workingData();
        const auto cardOneKept = [&] {
            return manager->helperByKey(1) == helper && helper->workingData() == adjustedOne
                   && manager->hasUnsavedCorrectData();
        };
        MessageBoxAnswerer answerer(QMessageBox::Yes);
        if (road == QLatin1String("card list")) {
            QVERIFY(QMetaObject::invokeMethod(m_window, "useCard", Q_ARG(QUuid, cardUuid(2))));
            QCOMPARE(answerer.texts, QStringList());
            QCOMPARE(ShownCard::cardInUse(), cardUuid(1));
            QVERIFY(cardOneKept());
            continue;
        }
        QVERIFY(connectCard(cardUuid(2)));
        m_statusMessages.clear();
        if (road == QLatin1String("Read")) {
            child<QPushButton>("btnConnectionRead")->click();
        } else {
            if (road.endsWith(QLatin1String("unreadable")))
                SimWall::instance().faults().failNext(SimOp::ReadConnection);
            m_page->slot_ConnectItem();
        }
        CorrectManger::CorrectDataHelperManger *second = CorrectManger::documentOf(CardHandle::of(cardUuid(2)));
        QVERIFY(second != manager);
        QVERIFY(!second->hasUnsavedCorrectData());
        QVERIFY(!second->batchSendCorrectDataFile());
        QVERIFY2(liveOf(2).isEmpty(), qPrintable(road));
        QVERIFY2(cardOneKept(), qPrintable(road));
        QCOMPARE(answerer.texts, QStringList());
        QVERIFY2(!statusShowed(dropped) && !statusShowed(layoutDropped), qPrintable(road));
        // Card 1's document while card 2 is in use: nothing of it goes.
        QVERIFY(!manager->batchSendCorrectDataFile());
        QCOMPARE(manager->sendFailure(), notThisCard);
        QVERIFY(liveOf(2).isEmpty());
        // Card 1 chosen again among the cards in use: its own data go to its own receiving cards.
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(cardUuid(1)), DAPI::ER_Success);
        QVERIFY2(manager->batchSendCorrectDataFile(), qPrintable(road));
        QVERIFY(!liveOf(1).isEmpty());
        QVERIFY(liveOf(2).isEmpty());
    }
}

void tst_MCConnection::wiringChangesAsk_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("blocksAfter");   // once the user lets the data go
    QTest::newRow("Read") << "read" << 3;
    QTest::newRow("Create") << "create" << 0;
    QTest::newRow("imported connection file") << "json" << 3;
    QTest::newRow("imported CSV file") << "csv" << 3;
    // A wired cabinet's size typed in the diagram, as its rectangle dialog does.
    QTest::newRow("cabinet size typed") << "cabinet" << -1;
    // The same, after an edit made before the adjustment and a read of the card's wiring by
    // another page: "No" keeps that first edit.
    QTest::newRow("cabinet size typed after a read elsewhere") << "cabinet, read elsewhere" << -1;
    // A wired cabinet moved in a view of the diagram in select mode, by the mouse and by a key: the
    // question comes from inside the cabinet's own event.
    QTest::newRow("cabinet dragged") << "drag" << -1;
    QTest::newRow("arrow key") << "key" << -1;
}

void tst_MCConnection::wiringChangesAsk()
{
    QFETCH(QString, change);
    QFETCH(int, blocksAfter);
    CorrectManger::clearDocuments();
    // The other layout as files, written from the diagram before the wall is read.
    VDLConnection wide = wideWiring();
    const QString json = m_dir.filePath(QStringLiteral("wide.ct"));
    const QString csv = m_dir.filePath(QStringLiteral("wide.csv"));
    QVERIFY(wide.saveJsonAs(json, 0));
    QVERIFY(connectionToScene(m_scene, &wide));
    QVERIFY(m_scene->connectionSaveAsCSV(csv));
    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    child<QPushButton>("btnConnectionRead")->click();
    // A wired cabinet's size typed, as its rectangle dialog does.
    const auto typeCabinetSize = [&](const QPointF &topLeft, const QSizeF &size) {
        ModuleItem *cabinet = nullptr;
        for (QGraphicsItem *item : m_scene->items()) {
            auto *module = item->type() == ModuleItem::Type ? static_cast<ModuleItem *>(item) : nullptr;
            if (module && module->isConnected() && module->rect().topLeft() == topLeft)
                cabinet = module;
        }
        QVERIFY(cabinet);
        cabinet->setRect(QRectF(topLeft, size));
        m_scene->announceCabinetsMoved({cabinet});
    };
    // The diagram in a view, in select mode.
    QGraphicsView view(m_scene);
    const ConnectionDiagramScene::Mode modeBefore = m_scene->sceneMode();
    const auto restoreMode = qScopeGuard([this, modeBefore] { m_scene->setSceneMode(modeBefore); });
    if (change == QLatin1String("drag") || change == QLatin1String("key")) {
        QVERIFY(showForSelecting(view));
    }
    const bool elsewhere = change == QLatin1String("cabinet, read elsewhere");
    if (elsewhere)
        typeCabinetSize(QPointF(128, 64), QSizeF(128, 32));
    CorrectDataHelper *helper = manager->helperByKey(1);
    QVERIFY(adjustCalibration(helper));
    const QByteArray adjusted = helper->workingData();
    const QMap<int, QList<QRectF>> shown = chainsOf(*m_scene);
    if (change == QLatin1String("read"))
        QVERIFY(loadWall({card(1, wide, 4, 0, 2, QStringLiteral("10"))}));
    if (elsewhere)
        QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    const auto makeChange = [&] {
        QString message;
        if (change == QLatin1String("read")) {
            child<QPushButton>("btnConnectionRead")->click();
        } else if (change == QLatin1String("create")) {
            child<QRadioButton>("ModuleAll")->click();
            child<QSpinBox>("spinBoxRow")->setValue(1);
            child<QSpinBox>("spinBoxCol")->setValue(3);
            child<QSpinBox>("spinBoxWidth")->setValue(128);
            child<QSpinBox>("spinBoxHeight")->setValue(64);
            child<QPushButton>("btn_Create")->click();
        } else if (change.startsWith(QLatin1String("cabinet"))) {
            typeCabinetSize(QPointF(0, 0), QSizeF(64, 64));
        } else if (change == QLatin1String("drag")) {
            dragCabinet(view, QPointF(0, 0));
        } else if (change == QLatin1String("key")) {
            pressRight(view, QPointF(0, 0));
        } else {
            ConnectionFiles::importFrom(change == QLatin1String("json") ? json : csv, &message);
        }
    };

    // "No": the diagram, the library's wiring and the data stay as they were. A refused edit is
    // drawn back once the event that made it is over.
    {
        MessageBoxAnswerer answerer(QMessageBox::No);
        makeChange();
        QTRY_COMPARE(chainsOf(*m_scene), shown);
        QCOMPARE(answerer.texts, QStringList{QStringLiteral("Calibration data adjusted on 1 cabinet(s) and not "
                                                            "exported on Card1 would be lost.")});
    }
    workAndWiringKept(*manager, helper, adjusted);
    if (QTest::currentTestFailed())
        return;

    // "Yes": the change is made and the data go, without a word afterwards.
    m_statusMessages.clear();
    {
        MessageBoxAnswerer answerer(QMessageBox::Yes);
        makeChange();
        QTRY_COMPARE(answerer.texts.size(), 1);
    }
    QVERIFY(chainsOf(*m_scene) != shown);
    if (blocksAfter >= 0)
        QCOMPARE(manager->blocks().size(), blocksAfter);
    QVERIFY(!manager->hasUnsavedCorrectData());
    for (const QString &text : qAsConst(m_statusMessages))
        QVERIFY2(!text.contains(QLatin1String("was dropped")), qPrintable(text));
}

// The question before a wiring change drops adjusted calibration data offers their export first:
// exported, the change goes on and nothing is left to lose.
void tst_MCConnection::wiringChangeExportsFirst()
{
    CorrectManger::clearDocuments();
    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    child<QPushButton>("btnConnectionRead")->click();
    QVERIFY(adjustCalibration(manager->helperByKey(1)));
    const QString folder = m_dir.filePath(QStringLiteral("exported before the read"));
    QVERIFY(QDir().mkpath(folder));
    CorrectManger::CorrectDataHelperManger::setFolderDialog([&folder](const QString &, const QString &) { return folder; });
    const auto noDialog = qScopeGuard([] { CorrectManger::CorrectDataHelperManger::setFolderDialog(nullptr); });

    QVERIFY(loadWall({card(1, wideWiring(), 4, 0, 2, QStringLiteral("10"))}));
    {
        MessageBoxAnswerer answerer(QMessageBox::Save);
        child<QPushButton>("btnConnectionRead")->click();
        QCOMPARE(answerer.texts, QStringList{QStringLiteral("Calibration data adjusted on 1 cabinet(s) and not "
                                                            "exported on Card1 would be lost.")});
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    QCOMPARE(manager->blocks().size(), 3);
    QVERIFY(!manager->hasUnsavedCorrectData());
    manager->clearHelpers();
}

// The read asks before it drops adjusted calibration data; another card is connected while it
// asks. What was read is no wiring of that card: it is not shown as its wiring, and a send does
// not write it there.
void tst_MCConnection::cardConnectedWhileReadAsks()
{
    CorrectManger::clearDocuments();
    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10")), card(2, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    child<QPushButton>("btnConnectionRead")->click();
    QVERIFY(adjustCalibration(manager->helperByKey(1)));
    SimWall::instance().write([](SimWallModel &model) { model.card(cardUuid(1))->connection = wideWiring(); });
    const VDLConnection second = cardWiring(2);

    QVERIFY(answeredAfter([] { QVERIFY(connectCard(cardUuid(2))); },
                          [this] { child<QPushButton>("btnConnectionRead")->click(); }));
    QCOMPARE(ShownCard::cardInUse(), cardUuid(2));
    child<QPushButton>("btnConnectionSend")->click();
    QCOMPARE(cardWiring(2).toJson(), second.toJson());
    QVERIFY(m_page->wiring()->m_shownCard.id() != cardUuid(2));
    QVERIFY(statusShowed(QStringLiteral("Another card came into use meanwhile: the wiring read was not shown.")));
    // Nothing was shown: the data asked about are still there.
    QVERIFY(manager->hasUnsavedCorrectData());
    manager->clearHelpers();
}

// A dual-receiver send asks before the merged sides drop adjusted calibration data; another card
// is connected, and read as the main window has the page do, while it asks. The sides merged
// before are sent nowhere, and the diagram goes on showing the other card's wiring as its own.
void tst_MCConnection::cardConnectedWhileSendAsks()
{
    CorrectManger::clearDocuments();
    QVERIFY(loadWall({dualCard(), card(2, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    m_page->slot_ConnectItem();
    QVERIFY(adjustCalibration(manager->helperByKey(1)));
    const VDLConnection first = cardWiring(1);

    // Let go, but the card refuses the merged sides: nothing changed on the wall, and the data stay.
    SimWall::instance().faults().failNext(SimOp::WriteConnection);
    QVERIFY(answeredAfter([] {}, [this] { child<QPushButton>("btnConnectionSend")->click(); }));
    QCOMPARE(cardWiring(1).toJson(), first.toJson());
    QVERIFY(manager->hasUnsavedCorrectData());

    QVERIFY(answeredAfter(
        [this] {
            QVERIFY(connectCard(cardUuid(2)));
            m_page->slot_ConnectItem();
        },
        [this] { child<QPushButton>("btnConnectionSend")->click(); }));
    QCOMPARE(cardWiring(1).toJson(), first.toJson());
    QCOMPARE(chainsOf(*m_scene).keys(), (QList<int>{0, 2}));

    // The next send writes card 2 its own cabinets.
    child<QPushButton>("btnConnectionSend")->click();
    PortCabinets held;
    for (const VDLSPort &p : cardWiring(2).portList())
        held.insert(p.portByte, p.moduleList().size());
    QCOMPARE(held, (PortCabinets{{0, 2}, {2, 2}}));
    manager->clearHelpers();
}

void tst_MCConnection::sendForTheCardShownWhileAnotherIsInUse_data()
{
    QTest::addColumn<bool>("secondGoes"); // card 2 goes before the page hears of it
    QTest::addColumn<bool>("guideReads"); // the setup guide reads card 2's wiring into the diagram first
    QTest::addColumn<int>("toldPorts");    // of the wiring told as card 1's once card 2 went; -1 none
    // "Send" on this page once the guide drew: of its drawing, of a grid made anew here, or of one
    // made anew on the other side, shown first
    QTest::addColumn<QString>("sendsAgain");
    QTest::addColumn<bool>("firstBack");   // card 1 taken into use again instead of card 2 going
    QTest::newRow("the page hears of card 2") << false << false << 0 << QString() << false;
    // Card 1 is the card in use again without a read: what the send drew for it (both sides) is
    // told then.
    QTest::newRow("card 2 goes unheard") << true << false << 4 << QString() << false;
    // The diagram holds card 2's wiring by then: card 1's own is read from it (its main side, as a
    // read shows it) and told, not what is drawn; a card 1 that does not answer is let go.
    QTest::newRow("card 2 goes unheard, read by the guide") << true << true << 2 << QString() << false;
    QTest::newRow("card 2 goes unheard, read by the guide, card 1 silent") << true << true << -1 << QString() << false;
    QTest::newRow("read by the guide, card 1 taken into use again, silent") << false << true << -1 << QString() << true;
    // What the guide drew is card 2's wiring: this page's "Send" writes none of it to card 1.
    QTest::newRow("read by the guide, sent again here") << false << true << 0 << QStringLiteral("drawing") << false;
    // A whole grid made anew on this page holds nothing the guide drew: its chains go to card 1.
    QTest::newRow("read by the guide, a new grid sent here") << false << true << 0 << QStringLiteral("grid") << false;
    // Nor is the guide's drawing taken as the side left: that side goes as card 1's was.
    QTest::newRow("read by the guide, the other side shown, a new grid sent here")
        << false << true << 0 << QStringLiteral("side, grid") << false;
}

// Card 2 comes into use before the page hears of it; "Send" goes to card 1, the dual-receiver wall
// the diagram shows. The pages that follow the card in use hear nothing of card 1's wiring, and
// the calibration data are not rebuilt for it: card 2's wiring is read and told once the page hears.
void tst_MCConnection::sendForTheCardShownWhileAnotherIsInUse()
{
    QFETCH(bool, secondGoes);
    QFETCH(bool, guideReads);
    QFETCH(int, toldPorts);
    QFETCH(QString, sendsAgain);
    QFETCH(bool, firstBack);
    CorrectManger::clearDocuments();
    QVERIFY(loadWall({dualCard(), card(2, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    m_page->slot_ConnectItem();
    QVERIFY(child<QRadioButton>("radioButton_mainRecardConn")->isChecked());
    QVERIFY(connectCard(cardUuid(2)));
    const VDLConnection second = cardWiring(2);
    QSignalSpy changed(m_page, &MCConnection::sig_connectionChanged);
    QSignalSpy resetStart(m_page, &MCConnection::sig_mangerResetStart);
    // The grid the send draws is card 1's: the pages that take a told grid as the card in use's
    // hear nothing of it either.
    QSignalSpy grid(m_page, &MCConnection::sig_graphicsSceneModulesChanged);

    child<QPushButton>("btnConnectionSend")->click();
    QVERIFY(statusShowed(QStringLiteral("Connection relationship send successfully.")));
    QCOMPARE(cardWiring(1).portList().size(), 4);
    QCOMPARE(cardWiring(2).toJson(), second.toJson());
    QCOMPARE(changed.size(), 0);
    QCOMPARE(resetStart.size(), 0);
    QCOMPARE(grid.size(), 0);

    const QMap<int, QList<QRectF>> sentChains = chainsOf(*m_scene);
    if (guideReads) {
        {
            GuideConnection guide;
            guide.showConnectionScene();
            guide.slot_ConnectItem(cardUuid(2));
            guide.findChild<QPushButton *>(QStringLiteral("btnConnectionRead"))->click();
            QVERIFY(chainsOf(*m_scene) != sentChains);
        }
        DiagramHost::placeDiagramIn(child<QFrame>("frame_left"));
    }
    if (sendsAgain == QLatin1String("drawing")) {
        const VDLConnection first = cardWiring(1);
        m_statusMessages.clear();
        child<QPushButton>("btnConnectionSend")->click();
        QCOMPARE(cardWiring(1).toJson(), first.toJson());
        QCOMPARE(cardWiring(2).toJson(), second.toJson());
        QVERIFY(statusShowed(QStringLiteral("Connection relationship send failed.")));
        QCOMPARE(changed.size(), 0);
    } else if (sendsAgain == QLatin1String("grid")) {
        createChainedGrid(100, 50);
        QCOMPARE(m_scene->m_moduleItems.size(), 4);
        // The status bar still says the first send's success: the wiring on the card tells.
        child<QPushButton>("btnConnectionSend")->click();
        QCOMPARE(cardWiring(2).toJson(), second.toJson());
        PortCabinets held;
        for (const VDLSPort &p : cardWiring(1).portList()) {
            held.insert(p.portByte, p.moduleList().size());
            if (p.portByte < 2)
                QCOMPARE(p.moduleList().first().rect().size(), QSizeF(100, 50));
        }
        // The merged view shown after the first send is the whole wiring: the grid made anew replaces it.
        QCOMPARE(held, (PortCabinets{{0, 2}, {1, 2}}));
        QCOMPARE(changed.size(), 0);
    } else if (sendsAgain == QLatin1String("side, grid")) {
        child<QRadioButton>("radioButton_backupRecardConn")->click();
        createChainedGrid(100, 50, 2);
        QCOMPARE(m_scene->m_moduleItems.size(), 4);
        child<QPushButton>("btnConnectionSend")->click();
        QCOMPARE(cardWiring(2).toJson(), second.toJson());
        // The main side as card 1's was sent before, the backup side as made anew.
        QStringList held;
        for (const VDLSPort &p : cardWiring(1).portList()) {
            const QSizeF size = p.moduleList().first().rect().size();
            held << QStringLiteral("port %1: %2 of %3 x %4")
                        .arg(p.portByte)
                        .arg(p.moduleList().size())
                        .arg(size.width())
                        .arg(size.height());
        }
        QCOMPARE(held.join(QStringLiteral("; ")), QStringLiteral("port 0: 2 of 128 x 64; port 1: 2 of 128 x 64; "
                                                                 "port 2: 2 of 100 x 50; port 3: 2 of 100 x 50"));
        QCOMPARE(changed.size(), 0);
    }
    if (secondGoes || firstBack) {
        if (secondGoes)
            QCOMPARE(DAPI::DisconnectItemByInternalUuid(cardUuid(2)), DAPI::ER_Success);
        else
            QCOMPARE(DAPI::SetUsingItemByInternalUuid(cardUuid(1)), DAPI::ER_Success);
        if (toldPorts < 0)
            SimWall::instance().faults().failNext(SimOp::ReadConnection);
        if (secondGoes)
            m_page->slot_DisConnectItem(cardUuid(2));
        else
            m_page->slot_ConnectItem();
        QCOMPARE(ShownCard::cardInUse(), cardUuid(1));
        if (toldPorts < 0) {
            QVERIFY(m_page->wiring()->m_shownCard.isNull());
            QVERIFY(chainsOf(*m_scene).isEmpty());
            QCOMPARE(grid.size(), 0);
            QCOMPARE(changed.size(), 0);
            QCOMPARE(cardWiring(1).portList().size(), 4);
            return;
        }
        QCOMPARE(m_page->wiring()->m_shownCard.id(), cardUuid(1));
        // The grid and the wiring sent, as card 1's, and its document rebuilt for them.
        QCOMPARE(grid.size(), 1);
        QCOMPARE(grid.first(), (QList<QVariant>{4, 2, 128, 64}));
        QCOMPARE(resetStart.size(), 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().value<VDLConnection *>()->portList().size(), toldPorts);
        QCOMPARE(manager->blocks().size(), 2 * toldPorts);
        QCOMPARE(cardWiring(1).portList().size(), 4);
        // Told once.
        m_page->slot_DisConnectItem(cardUuid(2));
        QCOMPARE(changed.size(), 1);
        manager->clearHelpers();
        return;
    }
    m_page->slot_ConnectItem();
    QCOMPARE(ShownCard::cardInUse(), cardUuid(2));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().first().value<VDLConnection *>()->toJson(), second.toJson());
    manager->clearHelpers();
}

// Card 2, whose ports carry more, comes into use before the page hears of it: a "Send" of card
// 1's wiring (a dual-receiver wall, sent as the page shows it) is measured against card 1's ports,
// whose 10,000 pixels its 256 x 64 chains exceed.
void tst_MCConnection::capacityOfTheCardShown()
{
    CorrectManger::clearDocuments();
    QJsonObject first = dualCard();
    first.insert(QStringLiteral("portLoadCapacity"), 10000);
    QVERIFY(loadWall({first, card(2, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    m_page->slot_ConnectItem();
    QVERIFY(connectCard(cardUuid(2)));
    const VDLConnection held = cardWiring(1);
    MessageBoxAnswerer answerer(QMessageBox::No);
    child<QPushButton>("btnConnectionSend")->click();
    QCOMPARE(answerer.texts, QStringList{QStringLiteral("Does the network port '1' beyond the range, is there any?")});
    QCOMPARE(cardWiring(1).toJson(), held.toJson());
}

void tst_MCConnection::gridMadeAnewOverTheGuidesDrawing_data()
{
    QTest::addColumn<QString>("guideCard"); // what card 2's wiring, read by the guide, has that card 1's has not
    // The guide reads card 2's wiring, and a grid is made here; or the guide's second adapter port
    // (eighth port) is chosen, and a chain drawn here on port 2 (the port chosen) once card 2 went
    QTest::addColumn<bool>("guideReads");
    // Instead of the grid made here, a CSV file of card 1's (three cabinets on port 1) is imported
    QTest::addColumn<bool>("imported");
    QTest::newRow("adapter ports") << "adapter ports" << true << false;
    QTest::newRow("the master card of a pair") << "master card" << true << false;
    QTest::newRow("adapter ports, a CSV file imported") << "adapter ports" << true << true;
    QTest::newRow("the master card of a pair, a CSV file imported") << "master card" << true << true;
    QTest::newRow("adapter ports, the guide's second chosen") << "adapter ports" << false << false;
    // Card 2's chain on its seventh port, which card 1 has not; the chains made here are drawn on
    // the port this page shows as chosen, without choosing one
    QTest::newRow("more ports, read by the guide") << "more ports" << true << false;
    QTest::newRow("more ports, the guide's eighth chosen") << "more ports" << false << false;
}

// Card 2 comes into use before the page hears of it, and the setup guide shows it and reads its
// wiring into the diagram. A whole grid made anew on this page is card 1's: once card 2 went, it
// is told and sent as card 1's wiring, with card 1's adapter ports and backup settings, drawn on
// card 1's ports, none of card 2's; so is a CSV file imported instead, which names no backup. A
// guide that only showed card 2, or chose a port or adapter port of its, leaves card 1's wiring, and
// what is drawn on it, sent on the ports the page shows chosen, without card 2's adapter ports.
void tst_MCConnection::gridMadeAnewOverTheGuidesDrawing()
{
    QFETCH(QString, guideCard);
    QFETCH(bool, guideReads);
    QFETCH(bool, imported);
    CorrectManger::clearDocuments();
    const QString csv = wideCsvFile();
    QVERIFY(!csv.isEmpty());
    VDLConnection second = twoChains();
    const bool adapterPorts = guideCard == QLatin1String("adapter ports");
    const bool morePorts = guideCard == QLatin1String("more ports");
    if (adapterPorts) {
        // Both chains on the second adapter port of ports 1 and 3.
        second.resetJsonData();
        for (int chain : {0, 1})
            second.addPort(port(0x20 | (2 * chain), QRectF(0, chain * 64, 256, 64), row(0, 0, 2), {0, 1}));
        second.subPortExist = true;
    } else if (morePorts) {
        second.resetJsonData();
        second.addPort(port(6, QRectF(0, 0, 256, 64), row(0, 0, 2), {0, 1}));
    } else {
        second.setSCBackUpEnabled(true, false);
        QMap<int, int> pairs{{4, 0}};
        second.setSCBackUpList(pairs);
        second.port(0).setSrcBackupPort(0);
    }
    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10")),
                      card(2, second, 8, adapterPorts ? 4 : 0, adapterPorts ? 7 : 2, QStringLiteral("10"))}));
    m_page->slot_ConnectItem();
    QVERIFY(connectCard(cardUuid(2)));
    {
        GuideConnection guide;
        guide.showConnectionScene();
        guide.slot_ConnectItem(cardUuid(2));
        const char *const chosen = morePorts ? "btnPort8_2" : "pushButton_SubPort2_2";
        guide.findChild<QPushButton *>(guideReads ? "btnConnectionRead" : chosen)->click();
    }
    DiagramHost::placeDiagramIn(child<QFrame>("frame_left"));
    if (imported) {
        FileDialogAnswerer choose(csv);
        child<QPushButton>("btnImport")->click();
        QCOMPARE(choose.titles.size(), 1);
    } else if (guideReads) {
        createChainedGrid(100, 50, morePorts ? -1 : 0);
        QCOMPARE(m_scene->m_moduleItems.size(), 4);
    }
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(cardUuid(2)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(cardUuid(2));
    QCOMPARE(ShownCard::cardInUse(), cardUuid(1));
    if (!guideReads) {
        if (!morePorts)
            portButton(2)->click();
        for (const QRectF &rect : row(0, 128, 2))
            m_scene->addItemConnection(addCabinet(*m_scene, rect));
        emit m_scene->sig_connectionChanged();
    }

    child<QPushButton>("btnConnectionSend")->click();
    QVERIFY2(statusShowed(QStringLiteral("Connection relationship send successfully.")),
             qPrintable(m_statusMessages.join(QLatin1Char('|'))));
    const VDLConnection sent = cardWiring(1);
    PortCabinets held;
    for (const VDLSPort &p : sent.portList())
        held.insert(p.portByte, p.moduleList().size());
    if (morePorts) {
        // The one port of card 1's the page shows as chosen.
        int chosen = -1;
        for (int n = 1; n <= 4; ++n) {
            if (portButton(n)->isChecked() && !portButton(n)->isHidden())
                chosen = n - 1;
        }
        PortCabinets drawn = guideReads ? PortCabinets{{chosen, 4}} : PortCabinets{{0, 2}, {2, 2}};
        if (!guideReads)
            drawn[chosen] += 2;
        const auto said = [](const PortCabinets &chains) {
            QStringList ports;
            for (auto chain = chains.cbegin(); chain != chains.cend(); ++chain)
                ports << QStringLiteral("port byte %1: %2").arg(chain.key()).arg(chain.value());
            return ports.join(QStringLiteral("; "));
        };
        QVERIFY2(chosen >= 0, qPrintable(said(held)));
        QCOMPARE(said(held), said(drawn));
    } else if (imported) {
        QCOMPARE(held, (PortCabinets{{0, 3}}));
    } else {
        QCOMPARE(held, (guideReads ? PortCabinets{{0, 2}, {1, 2}} : PortCabinets{{0, 2}, {1, 2}, {2, 2}}));
    }
    QVERIFY(!sent.subPortExist);
    QVERIFY(!sent.SCBackUpEnabled());
    QVERIFY(sent.SCBackUpList().isEmpty());
    CorrectManger::documentOf(CardHandle::inUse())->clearHelpers();
}

QString tst_MCConnection::wideCsvFile()
{
    const QString csv = m_dir.filePath(QStringLiteral("wide.csv"));
    VDLConnection wide = wideWiring();
    return connectionToScene(m_scene, &wide) && m_scene->connectionSaveAsCSV(csv) ? csv : QString();
}

CorrectDataHelper *tst_MCConnection::adjustedWorkOf(int index)
{
    CorrectManger::CorrectDataHelperManger *document = CorrectManger::documentOf(CardHandle::of(cardUuid(index)));
    VDLConnection wiring = twoChains();
    CorrectDataHelper *helper = document->initFromConnection(&wiring) ? document->helperByKey(1) : nullptr;
    return helper && adjustCalibration(helper) ? helper : nullptr;
}

std::unique_ptr<GuideConnection> tst_MCConnection::guideReadsCard2()
{
    m_page->slot_ConnectItem();
    if (!connectCard(cardUuid(2)))
        return nullptr;
    auto guide = std::make_unique<GuideConnection>();
    guide->showConnectionScene();
    guide->slot_ConnectItem(cardUuid(2));
    guide->findChild<QPushButton *>("btnConnectionRead")->click();
    return guide;
}

void tst_MCConnection::failedImportKeepsTheGuidesDrawing_data()
{
    // The backup of the card the guide drew last: the master card of a pair (its pairs in the
    // wiring's backup list), or an internal backup (port 1 protecting port 0, named only by the ports)
    QTest::addColumn<QString>("backup");
    // A file this page imports for card 1 that drops card 1's unexported work, "Cancel" answered; while
    // the question is up, card 2 (a master card) goes, card 3 comes into use and the guide reads it
    QTest::addColumn<bool>("thirdCard");
    QTest::newRow("the master card of a pair") << "master card" << false;
    QTest::newRow("internal backup") << "internal" << false;
    QTest::newRow("card 3 drawn by the guide while the question is up") << "internal" << true;
}

// A file not imported changes nothing of the guide's drawing: not its backup pairs nor its backup
// ports, which the guide's own Send writes to its card again; and a drawing the guide made anew
// meanwhile keeps its own card's settings, none of the drawing the import replaced.
void tst_MCConnection::failedImportKeepsTheGuidesDrawing()
{
    QFETCH(QString, backup);
    QFETCH(bool, thirdCard);
    CorrectManger::clearDocuments();
    const QString file = thirdCard ? wideCsvFile() : m_dir.filePath(QStringLiteral("broken.csv"));
    QVERIFY(!file.isEmpty());
    if (!thirdCard) {
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("no wiring here\n");
    }
    VDLConnection pair = twoChains();
    pair.setSCBackUpEnabled(true, false);
    QMap<int, int> pairs{{4, 0}};
    pair.setSCBackUpList(pairs);
    pair.port(0).setSrcBackupPort(0);
    VDLConnection internal = twoChains();
    internal.addPort(port(1, QRectF(0, 0, 256, 64), row(0, 0, 2), {0, 1}, true, 0));
    const bool internalLast = backup == QLatin1String("internal");
    QJsonArray cards{card(1, twoChains(), 4, 0, 2, QStringLiteral("10")),
                     card(2, internalLast && !thirdCard ? internal : pair, 8, 0, 2, QStringLiteral("10"))};
    if (thirdCard)
        cards.append(card(3, internal, 8, 0, 2, QStringLiteral("10")));
    QVERIFY(loadWall(cards));
    const std::unique_ptr<GuideConnection> guide = guideReadsCard2();
    QVERIFY(guide);
    // Card 1's work, which the file would drop.
    CorrectManger::CorrectDataHelperManger *first = CorrectManger::documentOf(CardHandle::of(cardUuid(1)));
    if (thirdCard)
        QVERIFY(adjustedWorkOf(1));
    // The guide's drawing as it read it: its backup, and the wiring its Send gives its card.
    struct Drawing
    {
        ConnectionDiagramScene::BackUpType type;
        QMap<int, int> list;
        QMap<int, int> ports;
        QJsonObject sent;
    };
    const auto drawing = [this] {
        VDLConnection wiring;
        sceneToConnection(m_scene, &wiring, true, VDL::SCItem::VDLSCItemManager::getInstance(nullptr));
        return Drawing{m_scene->backupType(), m_scene->backupInfoList(), m_scene->portBackupList(),
                       wiring.toJson()};
    };
    Drawing read = drawing();
    QVERIFY(!read.ports.isEmpty());
    DiagramHost::placeDiagramIn(child<QFrame>("frame_left"));
    if (thirdCard) {
        const auto guideReadsCard3 = [&] {
            QCOMPARE(DAPI::DisconnectItemByInternalUuid(cardUuid(2)), DAPI::ER_Success);
            QVERIFY(connectCard(cardUuid(3)));
            guide->slot_DisConnectItem(cardUuid(2));
            read = drawing();
            QCOMPARE(read.ports, (QMap<int, int>{{1, 0}}));
        };
        FileDialogAnswerer choose(file);
        QVERIFY(answeredAfter(guideReadsCard3, [this] { child<QPushButton>("btnImport")->click(); },
                              QMessageBox::Cancel));
        QCOMPARE(choose.titles.size(), 1);
        QVERIFY(first->hasUnsavedCorrectData());
    } else {
        FileDialogAnswerer choose(file);
        child<QPushButton>("btnImport")->click();
        QCOMPARE(choose.titles.size(), 1);
    }
    const Drawing kept = drawing();
    QCOMPARE(kept.type, read.type);
    QCOMPARE(kept.list, read.list);
    QCOMPARE(kept.ports, read.ports);
    guide->findChild<QPushButton *>("btnConnectionSend")->click();
    QCOMPARE(cardWiring(thirdCard ? 3 : 2).toJson(), read.sent);
    first->clearHelpers();
}

void tst_MCConnection::importAsksAboutThePagesCard_data()
{
    QTest::addColumn<int>("unplugged"); // card 1 unplugged: 0 never, 1 while the file is chosen, 2 during its question
    // The guide drew card 2 meanwhile: the file is card 1's wiring, and card 2's work, whose wiring
    // it does not change, is not asked about and stays.
    QTest::newRow("the guide drew card 2") << 0;
    // Card 1 unplugged while the file is chosen: the file becomes the wiring of the card the page
    // shows by then (card 2), whose work is asked about, once, before the diagram takes the file.
    QTest::newRow("card 1 unplugged while the file is chosen") << 1;
    // Card 1 unplugged while its question is open, then its work let go: the file was card 1's
    // wiring, which is gone; nothing is imported, card 1's work stays, and card 2's, never asked
    // about, stays too.
    QTest::newRow("card 1 unplugged while its question is open") << 2;
}

// What an imported file would drop is asked of the card whose wiring it becomes.
void tst_MCConnection::importAsksAboutThePagesCard()
{
    QFETCH(int, unplugged);
    CorrectManger::clearDocuments();
    const QString csv = wideCsvFile();
    QVERIFY(!csv.isEmpty());
    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10")),
                      card(2, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    std::unique_ptr<GuideConnection> guide;
    if (unplugged) {
        m_page->slot_ConnectItem();
    } else {
        guide = guideReadsCard2();
        QVERIFY(guide);
    }
    // Card 2's calibration work, on its own wiring (and card 1's, when its question is open).
    CorrectManger::CorrectDataHelperManger *second = CorrectManger::documentOf(CardHandle::of(cardUuid(2)));
    CorrectDataHelper *helper = adjustedWorkOf(2);
    QVERIFY(helper);
    const QByteArray adjusted = helper->workingData();
    CorrectManger::CorrectDataHelperManger *first = CorrectManger::documentOf(CardHandle::of(cardUuid(1)));
    CorrectDataHelper *firstHelper = nullptr;
    QByteArray firstAdjusted;
    if (unplugged == 2) {
        VDLConnection firstWiring = twoChains();
        QVERIFY(first->initFromConnection(&firstWiring));
        firstHelper = first->helperByKey(1);
        QVERIFY(adjustCalibration(firstHelper));
        firstAdjusted = firstHelper->workingData();
    }
    if (!unplugged)
        DiagramHost::placeDiagramIn(child<QFrame>("frame_left"));
    const auto letCard1Go = [this] {
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(cardUuid(1)), DAPI::ER_Success);
        QVERIFY(connectCard(cardUuid(2)));
        m_page->slot_DisConnectItem(cardUuid(1));
    };
    QMap<int, QList<QRectF>> secondDrawn;
    if (unplugged == 2) {
        QString asked;
        FileDialogAnswerer choose(csv);
        QVERIFY(answeredAfter(
            [&] {
                if (auto *question = qobject_cast<ProgressMessageWnd *>(QApplication::activeModalWidget()))
                    asked = question->text();
                letCard1Go();
                secondDrawn = chainsOf(*m_scene);
            },
            [this] { child<QPushButton>("btnImport")->click(); }, QMessageBox::Yes));
        QCOMPARE(choose.titles.size(), 1);
        QVERIFY2(asked.endsWith(QStringLiteral("on Card1 would be lost.")), qPrintable(asked));
    } else {
        MessageBoxAnswerer answerer(unplugged ? QMessageBox::No : QMessageBox::Discard);
        FileDialogAnswerer choose(csv, unplugged ? std::function<void()>(letCard1Go) : std::function<void()>());
        child<QPushButton>("btnImport")->click();
        QCOMPARE(choose.titles.size(), 1);
        if (unplugged) {
            QCOMPARE(ShownCard::cardInUse(), cardUuid(2));
            QCOMPARE(answerer.texts.size(), 1);
            QVERIFY2(answerer.texts.first().endsWith(QStringLiteral("on Card2 would be lost.")),
                     qPrintable(answerer.texts.first()));
        } else {
            QCOMPARE(answerer.texts, QStringList());
        }
    }
    if (unplugged)
        QVERIFY(!statusShowed(QStringLiteral("Connection relationship import successfully.")));
    if (unplugged == 2) {
        // The page shows card 2's wiring as read, not the file.
        QVERIFY(!secondDrawn.isEmpty());
        QCOMPARE(chainsOf(*m_scene), secondDrawn);
        QCOMPARE(first->helperByKey(1), firstHelper);
        QCOMPARE(firstHelper->workingData(), firstAdjusted);
        QVERIFY(first->hasUnsavedCorrectData());
        first->clearHelpers();
    }
    QCOMPARE(second->helperByKey(1), helper);
    QCOMPARE(helper->workingData(), adjusted);
    QVERIFY(second->hasUnsavedCorrectData());
    second->clearHelpers();
}

void tst_MCConnection::wiringChangeWhoseCardGoesWhileItAsks_data()
{
    QTest::addColumn<bool>("create"); // a whole grid made anew ("Create"), or a CSV file imported
    QTest::newRow("a file imported") << false;
    QTest::newRow("a grid made anew") << true;
}

// Card 1's work would be dropped by the change, and "Discard" is answered once card 1 went while the
// question was up and the page read card 2: the change is not made over card 2's wiring, which was
// never asked about, and card 1's work, whose wiring the change no longer changes, stays.
void tst_MCConnection::wiringChangeWhoseCardGoesWhileItAsks()
{
    QFETCH(bool, create);
    CorrectManger::clearDocuments();
    const QString csv = wideCsvFile();
    QVERIFY(!csv.isEmpty());
    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10")),
                      card(2, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    m_page->slot_ConnectItem();
    CorrectManger::CorrectDataHelperManger *first = CorrectManger::documentOf(CardHandle::of(cardUuid(1)));
    CorrectDataHelper *helper = adjustedWorkOf(1);
    QVERIFY(helper);
    const QByteArray adjusted = helper->workingData();
    QMap<int, QList<QRectF>> read;
    const auto cardGoes = [&] {
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(cardUuid(1)), DAPI::ER_Success);
        QVERIFY(connectCard(cardUuid(2)));
        m_page->slot_DisConnectItem(cardUuid(1));
        QCOMPARE(m_page->wiring()->m_shownCard.id(), cardUuid(2));
        read = chainsOf(*m_scene);
    };
    FileDialogAnswerer choose(create ? QString() : csv);
    if (create) {
        child<QRadioButton>("ModuleAll")->click();
        child<QSpinBox>("spinBoxRow")->setValue(1);
        child<QSpinBox>("spinBoxCol")->setValue(3);
        child<QSpinBox>("spinBoxWidth")->setValue(128);
        child<QSpinBox>("spinBoxHeight")->setValue(64);
    }
    const char *const button = create ? "btn_Create" : "btnImport";
    QVERIFY(answeredAfter(cardGoes, [this, button] { child<QPushButton>(button)->click(); }, QMessageBox::Yes));
    QCOMPARE(choose.titles.size(), create ? 0 : 1);
    QCOMPARE(read.keys(), (QList<int>{0, 2}));
    QCOMPARE(chainsOf(*m_scene), read);
    QCOMPARE(m_scene->columnCount(), 2);
    QVERIFY(!statusShowed(QStringLiteral("Connection relationship import successfully.")));
    QCOMPARE(first->helperByKey(1), helper);
    QCOMPARE(helper->workingData(), adjusted);
    QVERIFY(first->hasUnsavedCorrectData());
    first->clearHelpers();
}

void tst_MCConnection::cardConnectedWhileEditAsks_data()
{
    QTest::addColumn<QString>("edit");  // "drag", "key" or "create" (a new grid of every cabinet)
    QTest::addColumn<int>("answer");
    QTest::newRow("cabinet dragged, No") << "drag" << int(QMessageBox::No);
    QTest::newRow("cabinet dragged, Yes") << "drag" << int(QMessageBox::Yes);
    QTest::newRow("arrow key, No") << "key" << int(QMessageBox::No);
    QTest::newRow("arrow key, Yes") << "key" << int(QMessageBox::Yes);
    // "Create" asked about card 1's work: the grid it would draw is card 1's, which the page no
    // longer shows, so card 1's work stays and card 2's wiring stays drawn.
    QTest::newRow("Create, Yes") << "create" << int(QMessageBox::Yes);
}

// A cabinet moved by hand asks before its move drops adjusted calibration data; another card is
// connected, and its wiring read as the main window has the page do, while the question is up. That
// read draws the diagram anew: the cabinet whose event asked is gone, and neither answer may touch
// it (the sanitizer build reports it), nor draw card 1's wiring over card 2's or write it anywhere.
void tst_MCConnection::cardConnectedWhileEditAsks()
{
    QFETCH(QString, edit);
    QFETCH(int, answer);
    const bool key = edit == QLatin1String("key");
    const bool create = edit == QLatin1String("create");
    CorrectManger::clearDocuments();
    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10")), card(2, wideWiring(), 4, 0, 2, QStringLiteral("10"))}));
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    child<QPushButton>("btnConnectionRead")->click();
    QVERIFY(adjustCalibration(manager->helperByKey(1)));
    const VDLConnection first = cardWiring(1);
    const VDLConnection second = cardWiring(2);

    QGraphicsView view(m_scene);
    const ConnectionDiagramScene::Mode modeBefore = m_scene->sceneMode();
    const auto restoreMode = qScopeGuard([this, modeBefore] { m_scene->setSceneMode(modeBefore); });
    QVERIFY(showForSelecting(view));

    QVERIFY(answeredAfter(
        [this] {
            QVERIFY(connectCard(cardUuid(2)));
            m_page->slot_ConnectItem();
        },
        [&] {
            if (create) {
                child<QRadioButton>("ModuleAll")->click();
                child<QSpinBox>("spinBoxRow")->setValue(1);
                child<QSpinBox>("spinBoxCol")->setValue(3);
                child<QPushButton>("btn_Create")->click();
            } else {
                key ? pressRight(view, QPointF(0, 0)) : dragCabinet(view, QPointF(0, 0));
            }
        },
        QMessageBox::StandardButton(answer)));
    QCOMPARE(ShownCard::cardInUse(), cardUuid(2));
    if (create) {
        QVERIFY(manager->hasUnsavedCorrectData());
        QVERIFY(manager->helperByKey(1));
    }
    // Card 2's wiring stays in the diagram, also once a refused edit would have been drawn back.
    const QMap<int, QList<QRectF>> secondChains = chainsOf(*m_scene);
    QCOMPARE(secondChains.value(0).size(), 3);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(chainsOf(*m_scene), secondChains);
    QCOMPARE(cardWiring(1).toJson(), first.toJson());
    QCOMPARE(cardWiring(2).toJson(), second.toJson());
    manager->clearHelpers();
}

void tst_MCConnection::sideSwitchKeepsCalibrationData()
{
    CorrectManger::clearDocuments();
    QVERIFY(loadWall({dualCard()}));
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    m_page->slot_ConnectItem();
    CorrectDataHelper *helper = manager->helperByKey(1);
    QVERIFY(adjustCalibration(helper));
    const QByteArray adjusted = helper->workingData();
    // The backup side wires the same cabinets: nothing is asked and the data stay, on its ports.
    MessageBoxAnswerer answerer(QMessageBox::No);
    child<QRadioButton>("radioButton_backupRecardConn")->click();
    QCOMPARE(chainsOf(*m_scene).keys(), (QList<int>{2, 3}));
    QVERIFY(answerer.texts.isEmpty());
    QCOMPARE(manager->helperByKey(1), helper);
    QCOMPARE(helper->workingData(), adjusted);
    QCOMPARE(helper->port(), 2);
    // Send merges both sides into one wiring, which does not keep the data: asked before anything
    // is sent, and "No" leaves the card's wiring whole and the data as they were.
    child<QPushButton>("btnConnectionSend")->click();
    PortCabinets held;
    for (const VDLSPort &p : cardWiring(1).portList())
        held.insert(p.portByte, p.moduleList().size());
    QCOMPARE(held, (PortCabinets{{0, 2}, {1, 2}, {2, 2}, {3, 2}}));
    QCOMPARE(answerer.texts.size(), 1);
    QCOMPARE(manager->helperByKey(1), helper);
    QCOMPARE(helper->workingData(), adjusted);
    QCOMPARE(chainsOf(*m_scene).keys(), (QList<int>{2, 3}));
    manager->clearHelpers();
}

// A side switch that would drop card 1's work asks; "Discard" is answered once card 1 went while the
// question was up and the page read card 2: the switch is not made, and card 1's work stays.
void tst_MCConnection::sideSwitchAnsweredOnceTheCardWent()
{
    CorrectManger::clearDocuments();
    QVERIFY(loadWall({dualCard(), card(2, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    CorrectManger::CorrectDataHelperManger *first = CorrectManger::documentOf(CardHandle::of(cardUuid(1)));
    m_page->slot_ConnectItem();
    // A chain drawn on the main side only: the backup side does not wire its cabinets.
    m_scene->setOperatPortAndSubport(4);
    for (const QRectF &rect : row(0, 256, 3))
        m_scene->addItemConnection(addCabinet(*m_scene, rect));
    emit m_scene->sig_connectionChanged();
    CorrectDataHelper *helper = first->helperByKey(1);
    QVERIFY(adjustCalibration(helper));
    const QByteArray adjusted = helper->workingData();
    const auto cardGoes = [this] {
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(cardUuid(1)), DAPI::ER_Success);
        QVERIFY(connectCard(cardUuid(2)));
        m_page->slot_DisConnectItem(cardUuid(1));
        QCOMPARE(m_page->wiring()->m_shownCard.id(), cardUuid(2));
    };
    QVERIFY(answeredAfter(cardGoes, [this] { child<QRadioButton>("radioButton_backupRecardConn")->click(); },
                          QMessageBox::Yes));
    QCOMPARE(chainsOf(*m_scene).keys(), (QList<int>{0, 2}));
    QCOMPARE(first->helperByKey(1), helper);
    QCOMPARE(helper->workingData(), adjusted);
    QVERIFY(first->hasUnsavedCorrectData());
    first->clearHelpers();
}

void tst_MCConnection::backupIconsAndSendTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("chainKept");
    QTest::addColumn<int>("sendType");
    QTest::addColumn<int>("cardsInUse"); // the last one connected is the one edited
    QTest::newRow("no backup") << 0 << false << true << int(DAPI::UI::ESENDBakeup_None) << 1;
    QTest::newRow("inside the card") << 1 << true << false << int(DAPI::UI::ESENDBakeup_SingleSystem) << 1;
    QTest::newRow("this card is the backup card") << 2 << true << true << int(DAPI::UI::ESENDBakeup_DoubleSysBackup) << 1;
    QTest::newRow("this card is the master card") << 3 << false << true << int(DAPI::UI::ESENDBakeup_DoubleSysMaster) << 1;
    QTest::newRow("backup card, second of two in use")
        << 2 << true << true << int(DAPI::UI::ESENDBakeup_DoubleSysBackup) << 2;
}

void tst_MCConnection::backupIconsAndSendTypes()
{
    QFETCH(int, type);
    QFETCH(bool, icon);
    QFETCH(bool, chainKept);
    QFETCH(int, sendType);
    QFETCH(int, cardsInUse);
    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10")), card(2, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    if (cardsInUse == 2)
        QVERIFY(connectCard(cardUuid(2)));
    draw(*m_scene, Wall{{{0, row(0, 0, 2)}, {2, row(0, 64, 2)}}, 0, {}, false, 2, 2, 128, 64});
    // The user is drawing on port 2, which has no chain yet.
    portButton(2)->click();
    QCOMPARE(m_scene->operatPort(), 1);

    // Port 3 backs up port 1.
    child<QPushButton>("btnBackUpSetting")->click();
    BackUpSettingsDlg *dialog = m_page->wiring()->m_backUpSettingsDlg;
    QVERIFY(dialog && dialog->isVisible());
    dialog->setCurrentBackUpType(type);
    dialog->setBackUpInfoList({{2, 0}});
    dialog->accept();

    QCOMPARE(int(m_scene->backupType()), type);
    QCOMPARE(!portButton(3)->icon().isNull(), icon);
    QCOMPARE(portButton(3)->isCheckable(), !icon);
    QVERIFY(portButton(1)->isCheckable() && portButton(1)->icon().isNull());
    QCOMPARE(chainsOf(*m_scene).contains(2), chainKept);
    // Clearing the backup port's chain leaves the port being drawn as it was.
    QCOMPARE(m_scene->operatPort(), 1);
    QCOMPARE(m_page->m_portGroup->checkedId(), 1);
    // A backup port cannot be chosen as the operating port.
    portButton(3)->click();
    QCOMPARE(m_scene->operatPort(), icon ? 1 : 2);

    QList<VDL::SCItem::VDLAbstractSCItem *> told;
    connect(m_page, &MCConnection::sig_setBakeupType, this, [&told](VDL::SCItem::VDLAbstractSCItem *item) { told << item; });
    m_page->applySendBackupType(cardUuid(cardsInUse));
    VDL::SCItem::VDLAbstractSCItem *item = DAPI::GetCurrentUsingItem();
    QVERIFY(item);
    QCOMPARE(item->internalUuid(), cardUuid(cardsInUse));
    QCOMPARE(int(item->getSendBakeType()), sendType);
    QCOMPARE(told, (QList<VDL::SCItem::VDLAbstractSCItem *>{item}));
    // A card in use but not edited keeps its type.
    if (cardsInUse == 2)
        QCOMPARE(int(DAPI::GetUsingItemList().value(0)->getSendBakeType()), int(DAPI::UI::ESENDBakeup_None));
}

void tst_MCConnection::dialogMadeByReadAccepts()
{
    // Port 5 backs up port 1 inside the card.
    VDLConnection wiring = twoChains();
    wiring.addPort(port(4, QRectF(0, 0, 256, 64), row(0, 0, 2), {1, 0}, true, 0));
    QVERIFY(loadWall({card(1, wiring, 8, 0, 2, QStringLiteral("10"))}));
    child<QPushButton>("btnConnectionRead")->click();
    QVERIFY(statusShowed(QStringLiteral("Connection relationship read successfully.")));
    BackUpSettingsDlg *dialog = m_page->wiring()->m_backUpSettingsDlg;
    QVERIFY(dialog);
    QVERIFY(!portButton(5)->icon().isNull());
    QVERIFY(!portButton(5)->isCheckable());

    // The button shows the dialog the read made; its Save reaches the diagram.
    child<QPushButton>("btnBackUpSetting")->click();
    QCOMPARE(m_page->wiring()->m_backUpSettingsDlg.data(), dialog);
    QVERIFY(dialog->isVisible());
    dialog->setCurrentBackUpType(1);
    dialog->setBackUpInfoList({{3, 1}});
    dialog->accept();
    QCOMPARE(m_scene->portBackupList(), (QMap<int, int>{{3, 1}}));
    QVERIFY(!portButton(4)->icon().isNull());
    QVERIFY(portButton(5)->icon().isNull());
    QVERIFY(portButton(5)->isCheckable());

    // Closed with backup on the diagram keeps its settings; with backup off they go.
    dialog->show();
    dialog->reject();
    QCOMPARE(m_scene->portBackupList(), (QMap<int, int>{{3, 1}}));
    dialog->resetData();
    dialog->show();
    dialog->reject();
    QVERIFY(m_scene->portBackupList().isEmpty());
    QCOMPARE(int(m_scene->backupType()), 0);
    QVERIFY(portButton(4)->icon().isNull());
    QVERIFY(portButton(4)->isCheckable());
}

void tst_MCConnection::disconnectAfterSideSwitch()
{
    QVERIFY(loadWall({dualCard()}));
    m_page->slot_ConnectItem();
    QVERIFY(!child<QWidget>("frame_recardClass")->isHidden());
    child<QRadioButton>("radioButton_backupRecardConn")->click();
    QVERIFY(!portButton(1)->isEnabled());
    QVERIFY(!portButton(2)->isEnabled());
    QCOMPARE(chainsOf(*m_scene).keys(), (QList<int>{2, 3}));
    portButton(4)->click();
    // Port 6 backs up port 3 inside the card.
    m_scene->setBackUpType(ConnectionDiagramScene::BackUpType(1));
    m_scene->setBackupInfoList({{5, 2}});
    m_page->updatePortBackupIcons();
    QVERIFY(!portButton(6)->isCheckable());
    child<QWidget>("btnLight")->show();
    m_page->m_subPortExist = true;
    child<QWidget>("widget_SubPort")->show();

    QCOMPARE(DAPI::DisconnectItemByInternalUuid(cardUuid(1)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(cardUuid(1));

    for (int n = 1; n <= 20; ++n) {
        QVERIFY2(!portButton(n)->isHidden() && portButton(n)->isEnabled(), qPrintable(QString::number(n)));
        QVERIFY2(portButton(n)->isCheckable() && portButton(n)->icon().isNull(), qPrintable(QString::number(n)));
    }
    QCOMPARE(visiblePortIds(m_page->m_subPortGroup).size(), 8);
    QCOMPARE(m_page->m_portGroup->checkedId(), 0);
    QCOMPARE(m_scene->operatPort(), 0);
    QCOMPARE(m_page->m_subPortGroup->checkedId(), 0);
    QVERIFY(!m_page->subPortExist());
    QVERIFY(child<QWidget>("widget_SubPort")->isHidden());
    QVERIFY(child<QWidget>("btnLight")->isHidden());
    for (const char *box : {"spinBoxRow", "spinBoxCol", "spinBoxWidth", "spinBoxHeight"})
        QCOMPARE(child<QSpinBox>(box)->value(), 0);
    QVERIFY(m_scene->m_moduleItems.isEmpty());
    QVERIFY(!m_scene->m_subportExist);
    QCOMPARE(m_page->wiring()->m_backUpSettingsDlg->currentBackUpType(), 0);
}

void tst_MCConnection::disconnectingACard_data()
{
    QTest::addColumn<bool>("twoCards"); // card 2 connected first, then card 1, whose wiring shows
    QTest::addColumn<int>("gone");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("another card goes") << true << 2 << QList<int>{0, 2};
    QTest::newRow("the card shown goes, another stays") << true << 1 << QList<int>{1};
    QTest::newRow("the last card goes") << false << 1 << QList<int>();
}

void tst_MCConnection::disconnectingACard()
{
    QFETCH(bool, twoCards);
    QFETCH(int, gone);
    QFETCH(QList<int>, shown);
    VDLConnection other;
    other.setRow(1);
    other.setCol(2);
    other.addPort(port(1, QRectF(0, 0, 256, 64), row(0, 0, 2), {0, 1}));
    QJsonArray cards{card(1, twoChains(), 4, 0, 2, QStringLiteral("10"))};
    if (twoCards)
        cards.append(card(2, other, 4, 0, 2, QStringLiteral("10")));
    QVERIFY(loadWall(cards, twoCards ? 2 : 1));
    if (twoCards)
        QVERIFY(connectCard(cardUuid(1)));
    m_page->slot_ConnectItem();
    QCOMPARE(chainsOf(*m_scene).keys(), (QList<int>{0, 2}));
    // The backup settings of card 1 are open.
    child<QPushButton>("btnBackUpSetting")->click();
    BackUpSettingsDlg *dialog = m_page->wiring()->m_backUpSettingsDlg;
    QVERIFY(dialog && !dialog->isHidden());

    QCOMPARE(DAPI::DisconnectItemByInternalUuid(cardUuid(gone)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(cardUuid(gone));
    QCOMPARE(chainsOf(*m_scene).keys(), shown);
    // They close with card 1: saved afterwards, they would go to another card.
    QCOMPARE(dialog->isHidden(), gone == 1);
    if (shown.isEmpty())
        return;

    // "Send" gives the card in use the wiring it holds.
    const VDLConnection held = cardWiring(twoCards && gone == 1 ? 2 : 1);
    child<QPushButton>("btnConnectionSend")->click();
    QVERIFY(statusShowed(QStringLiteral("Connection relationship send successfully.")));
    VDLConnection sent = cardWiring(twoCards && gone == 1 ? 2 : 1);
    QCOMPARE(sent.portList(), held.portList());
}

void tst_MCConnection::aReadEndsWhatTheGuideDrew_data()
{
    QTest::addColumn<bool>("chains"); // card 2's wiring has chains, or only an empty grid
    QTest::addColumn<bool>("import"); // a connection file imported for card 1 instead of the read
    QTest::newRow("card 2 with chains") << true << false;
    QTest::newRow("card 2 chainless") << false << false;
    QTest::newRow("card 2 chainless, a file imported for card 1") << false << true;
}

void tst_MCConnection::aReadEndsWhatTheGuideDrew()
{
    // The page shows card 1; card 2 comes into use before it hears of it, and the setup guide
    // reads card 2 into the diagram. Once the page reads card 2 itself, the diagram shows what was
    // read from the card in use: a send writes it back as read, also a wiring without chains,
    // which the guide's drawing left unchanged. A connection file imported instead replaces the
    // whole diagram with the user's own wiring for card 1, as a grid made anew does: a send writes
    // it to card 1.
    QFETCH(bool, chains);
    QFETCH(bool, import);
    // Card 1 takes a wiring sent while another card is in use (a dual-receiver wall).
    QVERIFY(loadWall({import ? dualCard() : card(1, twoChains(), 4, 0, 2, QStringLiteral("10")),
                      card(2, chains ? wideWiring() : VDLConnection(), 4, 0, 2, QStringLiteral("10"))}));
    child<QPushButton>("btnConnectionRead")->click();
    QVERIFY(connectCard(cardUuid(2)));
    {
        GuideConnection guide;
        guide.showConnectionScene();
        guide.slot_ConnectItem(cardUuid(2));
        guide.findChild<QPushButton *>(QStringLiteral("btnConnectionRead"))->click();
    }
    DiagramHost::placeDiagramIn(child<QFrame>("frame_left"));
    const VDLConnection second = cardWiring(2);
    const QString file = m_dir.filePath(QStringLiteral("wide.json"));
    m_window->statusBar()->clearMessage();
    m_statusMessages.clear();
    if (import) {
        QVERIFY(wideWiring().saveJsonAs(file, 0));
        FileDialogAnswerer choose(file);
        child<QPushButton>("btnImport")->click();
        QCOMPARE(choose.titles.size(), 1);
    } else {
        child<QPushButton>("btnConnectionRead")->click();
        QVERIFY(statusShowed(QStringLiteral("Connection relationship read successfully.")));
    }
    m_window->statusBar()->clearMessage();
    m_statusMessages.clear();
    child<QPushButton>("btnConnectionSend")->click();
    QVERIFY2(statusShowed(QStringLiteral("Connection relationship send successfully.")),
             qPrintable(m_statusMessages.join(QLatin1Char('|'))));
    const auto cabinets = [](const VDLConnection &wiring) {
        PortCabinets held;
        for (const VDLSPort &p : wiring.portList())
            held.insert(p.portByte, p.moduleList().size());
        return held;
    };
    QCOMPARE(cabinets(cardWiring(2)), cabinets(second));
    if (!import) {
        QCOMPARE(QSize(cardWiring(2).col(), cardWiring(2).row()), QSize(second.col(), second.row()));
        return;
    }
    // The file's chains on card 1's main side, its backup side kept.
    const PortCabinets held = cabinets(cardWiring(1));
    const PortCabinets imported = cabinets(wideWiring());
    for (auto chain = imported.cbegin(); chain != imported.cend(); ++chain)
        QCOMPARE(held.value(chain.key()), chain.value());
}

void tst_MCConnection::anotherPageChangingTheDiagramKeepsWork_data()
{
    QTest::addColumn<QString>("guideBox"); // a grid box of the guide's put up by one; none: its card goes
    QTest::addColumn<bool>("press");       // then a cabinet of the guide's grid pressed in the diagram
    QTest::newRow("the guide's card goes: its diagram emptied") << QString() << false;
    QTest::newRow("the guide's row box up by one") << "spinBoxRow" << false;
    QTest::newRow("the guide's cabinet height up by one") << "spinBoxHeight" << false;
    QTest::newRow("a cabinet of the guide's grid pressed") << "spinBoxRow" << true;
}

void tst_MCConnection::anotherPageChangingTheDiagramKeepsWork()
{
    // The setup guide takes the same diagram and draws on it. Card 1's work, adjusted and not
    // exported, is no part of the guide's card: neither the guide's grid, set for its card, nor
    // that card going, which empties the diagram, is a layout of card 1's, and card 1's document
    // keeps its work without a word.
    QFETCH(QString, guideBox);
    QFETCH(bool, press);
    CorrectManger::clearDocuments();
    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10")),
                      card(2, wideWiring(), 4, 0, 2, QStringLiteral("10"))}));
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::of(cardUuid(1)));
    child<QPushButton>("btnConnectionRead")->click();
    CorrectDataHelper *helper = manager->helperByKey(1);
    QVERIFY(helper);
    QVERIFY(helper->setConvertFilePath(cabinetPicture(*helper)));
    QVERIFY(helperkit::adjustWork(*helper));
    const QByteArray adjusted = helper->workingData();
    QList<int> grid;
    for (const char *box : {"spinBoxRow", "spinBoxCol", "spinBoxWidth", "spinBoxHeight"})
        grid << child<QSpinBox>(box)->value();

    QVERIFY(connectCard(cardUuid(2)));
    GuideConnection guide;
    guide.showConnectionScene();
    guide.slot_ConnectItem(cardUuid(2));
    QCOMPARE(manager->helperByKey(1), helper);
    m_statusMessages.clear();
    if (guideBox.isEmpty()) {
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(cardUuid(2)), DAPI::ER_Success);
        guide.slot_DisConnectItem(cardUuid(2));
    } else {
        auto *box = guide.findChild<QSpinBox *>(guideBox);
        QVERIFY(box);
        const int rows = m_scene->rowCount();
        const int height = m_scene->moduleHeight();
        box->setValue(box->value() + 1);
        QCOMPARE(m_scene->rowCount() + m_scene->moduleHeight(), rows + height + 1);
    }
    if (press) {
        QGraphicsView view(m_scene);
        view.resize(800, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QList<QGraphicsItem *> items = m_scene->items();
        const auto cabinet = std::find_if(items.cbegin(), items.cend(),
                                          [](const QGraphicsItem *item) { return item->type() == ModuleItem::Type; });
        QVERIFY(cabinet != items.cend());
        view.ensureVisible(*cabinet);
        const QPoint at = view.mapFromScene((*cabinet)->sceneBoundingRect().center());
        QSignalSpy pressed(m_scene, &ConnectionDiagramScene::sig_connectionSettingModuleItem);
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(pressed.size(), 1);
    }
    QCOMPARE(manager->helperByKey(1), helper);
    QCOMPARE(helper->workingData(), adjusted);
    QVERIFY(manager->hasUnsavedCorrectData());
    QVERIFY(!statusShowed(QStringLiteral("The cabinet layout changed: calibration data adjusted on 1 cabinet(s) and "
                                         "not exported was dropped.")));
    // The page's boxes still show its card's grid.
    for (const char *box : {"spinBoxRow", "spinBoxCol", "spinBoxWidth", "spinBoxHeight"})
        QCOMPARE(child<QSpinBox>(box)->value(), grid.takeFirst());
}

void tst_MCConnection::theGuideChangingThePagesOwnCardIsFollowed_data()
{
    QTest::addColumn<QString>("work"); // none, or a cabinet adjusted and the question's answer
    QTest::newRow("no work: followed") << "none";
    QTest::newRow("work not exported, the question closed: nothing changes") << "closed";
    QTest::newRow("work not exported and let go: followed") << "let go";
}

void tst_MCConnection::theGuideChangingThePagesOwnCardIsFollowed()
{
    // One card: the setup guide works on the card in use, the very card the page shows. A grid the
    // guide sets is that card's layout, and the page, the calibration and the gap pages follow it
    // as they follow the page's own edit, also while the guide holds the diagram. Work of the card
    // not exported goes as it would by the page's own edit: only after the one question, which,
    // closed, leaves the work, the diagram and the card's wiring as they were.
    QFETCH(QString, work);
    CorrectManger::clearDocuments();
    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    child<QPushButton>("btnConnectionRead")->click();
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::of(cardUuid(1)));
    CorrectDataHelper *helper = manager->helperByKey(1);
    QVERIFY(helper);
    if (work != QLatin1String("none")) {
        QVERIFY(helper->setConvertFilePath(cabinetPicture(*helper)));
        QVERIFY(helperkit::adjustWork(*helper));
    }
    const QByteArray adjusted = helper->workingData();
    const QMap<int, QList<QRectF>> shown = chainsOf(*m_scene);
    QList<int> pageGrid;
    for (const char *box : {"spinBoxRow", "spinBoxCol", "spinBoxWidth", "spinBoxHeight"})
        pageGrid << child<QSpinBox>(box)->value();
    QSignalSpy told(m_page, &MCConnection::sig_graphicsSceneModulesChanged);
    GuideConnection guide;
    guide.showConnectionScene();
    guide.slot_ConnectItem(cardUuid(1));
    auto *box = guide.findChild<QSpinBox *>(QStringLiteral("spinBoxRow"));
    QVERIFY(box);
    const int rowsBefore = box->value();
    told.clear();
    m_statusMessages.clear();
    MessageBoxAnswerer answerer(work == QLatin1String("let go") ? QMessageBox::Yes : QMessageBox::No);
    box->setValue(rowsBefore + 1);
    const QList<int> grid{m_scene->rowCount(), m_scene->columnCount(), m_scene->moduleWidth(), m_scene->moduleHeight()};
    QVERIFY(!told.isEmpty());
    const QList<QVariant> last = told.constLast();
    QCOMPARE((QList<int>{last.at(0).toInt(), last.at(1).toInt(), last.at(2).toInt(), last.at(3).toInt()}), grid);
    QCOMPARE(child<QSpinBox>("spinBoxRow")->value(), grid.first());
    const QString question = QStringLiteral("Calibration data adjusted on 1 cabinet(s) and not exported on Card1 "
                                            "would be lost.");
    if (work == QLatin1String("closed")) {
        // The guide's grid is drawn back, and everything follows it.
        QTRY_COMPARE(chainsOf(*m_scene), shown);
        QCOMPARE(answerer.texts, QStringList{question});
        workAndWiringKept(*manager, helper, adjusted);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(box->value(), rowsBefore);
        for (const char *name : {"spinBoxRow", "spinBoxCol", "spinBoxWidth", "spinBoxHeight"})
            QCOMPARE(child<QSpinBox>(name)->value(), pageGrid.takeFirst());
    } else if (work == QLatin1String("let go")) {
        QTRY_COMPARE(answerer.texts, QStringList{question});
        QTRY_VERIFY(!manager->hasUnsavedCorrectData());
        QCOMPARE(m_scene->rowCount(), rowsBefore + 1);
    }
    for (const QString &text : qAsConst(m_statusMessages))
        QVERIFY2(!text.contains(QLatin1String("was dropped")), qPrintable(text));
}

void tst_MCConnection::editAnsweredOnceAnotherCardIsInUse_data()
{
    QTest::addColumn<bool>("guide"); // the setup guide's grid, or a cabinet dragged on the page
    QTest::addColumn<int>("answer");
    QTest::newRow("the guide's grid, let go") << true << int(QMessageBox::Yes);
    QTest::newRow("the guide's grid, kept") << true << int(QMessageBox::No);
    QTest::newRow("a cabinet dragged, let go") << false << int(QMessageBox::Yes);
    QTest::newRow("a cabinet dragged, kept") << false << int(QMessageBox::No);
}

void tst_MCConnection::editAnsweredOnceAnotherCardIsInUse()
{
    // An edit of card 1's diagram asks about card 1's work; while the question is up, card 2 comes
    // into use before the page hears of it. Whatever the answer, card 1's diagram is then no wiring
    // of the card in use: the pages that follow the card in use hear nothing of it, no calibration
    // data are rebuilt from it, and card 1's work, asked about for a change that is not taken, stays.
    QFETCH(bool, guide);
    QFETCH(int, answer);
    CorrectManger::clearDocuments();
    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10")),
                      card(2, wideWiring(), 4, 0, 2, QStringLiteral("10"))}));
    child<QPushButton>("btnConnectionRead")->click();
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::of(cardUuid(1)));
    CorrectDataHelper *helper = manager->helperByKey(1);
    QVERIFY(helper);
    QVERIFY(helper->setConvertFilePath(cabinetPicture(*helper)));
    QVERIFY(helperkit::adjustWork(*helper));
    const QByteArray adjusted = helper->workingData();
    const VDLConnection first = cardWiring(1);
    const VDLConnection second = cardWiring(2);

    std::unique_ptr<GuideConnection> guideDialog;
    QGraphicsView view(m_scene);
    const ConnectionDiagramScene::Mode modeBefore = m_scene->sceneMode();
    const auto restoreMode = qScopeGuard([this, modeBefore] { m_scene->setSceneMode(modeBefore); });
    QSpinBox *box = nullptr;
    if (guide) {
        guideDialog = std::make_unique<GuideConnection>();
        guideDialog->showConnectionScene();
        guideDialog->slot_ConnectItem(cardUuid(1));
        box = guideDialog->findChild<QSpinBox *>(QStringLiteral("spinBoxRow"));
        QVERIFY(box);
    } else {
        QVERIFY(showForSelecting(view));
    }
    QSignalSpy changed(m_page, &MCConnection::sig_connectionChanged);
    QSignalSpy resetStart(m_page, &MCConnection::sig_mangerResetStart);
    QVERIFY(answeredAfter([] { QVERIFY(connectCard(cardUuid(2))); },
                          [&] { guide ? box->setValue(box->value() + 1) : dragCabinet(view, QPointF(0, 0)); },
                          QMessageBox::StandardButton(answer)));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(ShownCard::cardInUse(), cardUuid(2));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(resetStart.size(), 0);
    QCOMPARE(cardWiring(1).toJson(), first.toJson());
    QCOMPARE(cardWiring(2).toJson(), second.toJson());
    QCOMPARE(manager->helperByKey(1), helper);
    QCOMPARE(helper->workingData(), adjusted);
    if (answer == QMessageBox::Yes)
        QVERIFY(statusShowed(QStringLiteral("Another card came into use meanwhile: the edit was not taken.")));
    manager->clearHelpers();
}

void tst_MCConnection::cardThatCannotBeRead_data()
{
    QTest::addColumn<bool>("byDisconnect");
    QTest::newRow("another card connected") << false;
    QTest::newRow("the card shown goes, the card left") << true;
}

void tst_MCConnection::cardThatCannotBeRead()
{
    // Card 1, the master card of a pair, shows; card 2 becomes the card to show but cannot be read.
    QFETCH(bool, byDisconnect);
    VDLConnection master = twoChains();
    master.setSCBackUpEnabled(true, false);
    QMap<int, int> pair{{4, 0}};
    master.setSCBackUpList(pair);
    VDLConnection other;
    other.setRow(1);
    other.setCol(2);
    other.addPort(port(1, QRectF(0, 0, 256, 64), row(0, 0, 2), {0, 1}));
    QVERIFY(loadWall({card(1, master, 8, 0, 2, QStringLiteral("10")), card(2, other, 8, 0, 2, QStringLiteral("10"))},
                     byDisconnect ? 2 : 1));
    if (byDisconnect)
        QVERIFY(connectCard(cardUuid(1)));
    m_page->slot_ConnectItem();
    QCOMPARE(chainsOf(*m_scene).keys(), (QList<int>{0, 2}));
    const VDLConnection held = cardWiring(2);

    SimWall::instance().faults().failNext(SimOp::ReadConnection, SimFault::Timeout);
    if (byDisconnect) {
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(cardUuid(1)), DAPI::ER_Success);
        m_page->slot_DisConnectItem(cardUuid(1));
    } else {
        QVERIFY(connectCard(cardUuid(2)));
        m_page->slot_ConnectItem();
    }
    QVERIFY(statusShowed(QStringLiteral("Connection relationship read failed.")));
    // Nothing of card 1's wiring shows for card 2, and "Send" does not wipe card 2's.
    QVERIFY(chainsOf(*m_scene).isEmpty());
    SimWall::instance().callLog().clear();
    child<QPushButton>("btnConnectionSend")->click();
    QVERIFY(statusShowed(QStringLiteral("Connection relationship send failed.")));
    QVERIFY(SimWall::instance().callLog().calls(SimOp::WriteConnection).isEmpty());
    QVERIFY(cardWiring(2) == held);

    // A chain the user draws goes to card 2 alone, without card 1's backup pair.
    child<QRadioButton>("btn_Add")->click();
    for (const char *box : {"spinBoxRow", "spinBoxCol"})
        child<QSpinBox>(box)->setValue(1);
    child<QSpinBox>("spinBoxWidth")->setValue(128);
    child<QSpinBox>("spinBoxHeight")->setValue(64);
    child<QPushButton>("btn_Create")->click();
    portButton(4)->click();
    m_scene->addItemConnection(m_scene->m_moduleItems.first());
    emit m_scene->sig_connectionChanged();
    child<QPushButton>("btnConnectionSend")->click();
    QVERIFY(statusShowed(QStringLiteral("Connection relationship send successfully.")));
    const VDLConnection sent = cardWiring(2);
    QCOMPARE(sent.portList().size(), 1);
    QCOMPARE(int(sent.portList().first().portByte), 3);
    QVERIFY(!sent.SCBackUpEnabled());
    QVERIFY(sent.SCBackUpList().isEmpty());
}

void tst_MCConnection::createChainedGrid(int width, int height, int firstPort)
{
    child<QRadioButton>("ModuleAll")->click();
    child<QSpinBox>("spinBoxRow")->setValue(2);
    child<QSpinBox>("spinBoxCol")->setValue(2);
    child<QSpinBox>("spinBoxWidth")->setValue(width);
    child<QSpinBox>("spinBoxHeight")->setValue(height);
    child<QPushButton>("btn_Create")->click();
    const QList<ModuleItem *> grid = m_scene->m_moduleItems;
    if (grid.size() != 4)
        return;
    for (int chain : {0, 1}) {
        if (firstPort >= 0)
            portButton(firstPort + chain + 1)->click();
        m_scene->addItemConnection(grid.at(chain));
        m_scene->addItemConnection(grid.at(chain + 2));
    }
    emit m_scene->sig_connectionChanged();
}

void tst_MCConnection::dualSideEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<PortCabinets>("cabinets"); // port byte to cabinets on the card after "Send"
    QTest::newRow("a chain drawn on the main side") << "main" << PortCabinets{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 3}};
    QTest::newRow("a chain drawn on the backup side") << "backup" << PortCabinets{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {5, 3}};
    QTest::newRow("main side created anew, its button clicked again")
        << "create" << PortCabinets{{0, 2}, {1, 2}, {2, 2}, {3, 2}};
    // A card with adapter ports, which its wiring says, keeps saying so once sent.
    QTest::newRow("a chain drawn on the main side, adapter ports")
        << "main, adapter ports" << PortCabinets{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 3}};
}

void tst_MCConnection::dualSideEdits()
{
    QFETCH(QString, edit);
    QFETCH(PortCabinets, cabinets);
    const bool adapterPorts = edit.endsWith(QLatin1String("adapter ports"));
    QJsonObject dual = dualCard();
    if (adapterPorts) {
        dual.insert(QStringLiteral("class"), 7);
        dual.insert(QStringLiteral("subPortCount"), 4);
        QJsonObject wiring = dual.value(QStringLiteral("connection")).toObject();
        wiring.insert(QStringLiteral("subPort"), true);
        dual.insert(QStringLiteral("connection"), wiring);
    }
    QVERIFY(loadWall({dual}));
    m_page->slot_ConnectItem();
    QCOMPARE(chainsOf(*m_scene).keys(), (QList<int>{0, 1}));
    const auto drawChain = [this](int byte, const QList<QRectF> &rects) {
        m_scene->setOperatPortAndSubport(byte);
        for (const QRectF &rect : rects)
            m_scene->addItemConnection(addCabinet(*m_scene, rect));
        emit m_scene->sig_connectionChanged();
    };
    if (edit.startsWith(QLatin1String("main"))) {
        drawChain(4, row(0, 256, 3));
    } else if (edit == QLatin1String("backup")) {
        child<QRadioButton>("radioButton_backupRecardConn")->click();
        drawChain(5, row(0, 256, 3));
    } else {
        createChainedGrid(128, 64);
        QCOMPARE(m_scene->m_moduleItems.size(), 4);
        child<QRadioButton>("radioButton_mainRecardConn")->click();
        QCOMPARE(chainsOf(*m_scene).keys(), (QList<int>{0, 1}));
        QVERIFY(portButton(1)->isEnabled() && portButton(2)->isEnabled());
    }
    child<QPushButton>("btnConnectionSend")->click();

    QVERIFY(statusShowed(QStringLiteral("Connection relationship send successfully.")));
    PortCabinets held;
    for (const VDLSPort &p : cardWiring(1).portList())
        held.insert(p.portByte, p.moduleList().size());
    QCOMPARE(held, cabinets);
    QCOMPARE(cardWiring(1).subPortExist, adapterPorts);
}

void tst_MCConnection::masterCardReadAndSend()
{
    // The master card of a pair: port 5 backs up port 1 on the other card; only the card's backup
    // list names the pair.
    VDLConnection wiring = twoChains();
    wiring.setSCBackUpEnabled(true, false);
    QMap<int, int> pairs{{4, 0}};
    wiring.setSCBackUpList(pairs);
    wiring.port(0).setSrcBackupPort(0);
    QVERIFY(loadWall({card(1, wiring, 8, 0, 2, QStringLiteral("10"))}));
    child<QPushButton>("btnConnectionRead")->click();
    BackUpSettingsDlg *dialog = m_page->wiring()->m_backUpSettingsDlg;
    QVERIFY(dialog);
    QCOMPARE(dialog->currentBackUpType(), 3);
    QCOMPARE(dialog->backUpInfoList(), pairs);

    child<QPushButton>("btnConnectionSend")->click();
    QVERIFY(statusShowed(QStringLiteral("Connection relationship send successfully.")));
    const VDLConnection sent = cardWiring(1);
    QVERIFY(sent.SCBackUpEnabled() && !sent.isBackUpSC());
    QCOMPARE(sent.SCBackUpList(), pairs);
    QCOMPARE(int(sent.portList().at(0).srcBackupPort()), 0);
    QCOMPARE(int(sent.portList().at(1).srcBackupPort()), 255);
}

void tst_MCConnection::connectKeepsBackupType()
{
    // The card says it backs up inside itself; its wiring names no backup port.
    QJsonObject inside = card(1, twoChains(), 4, 0, 2, QStringLiteral("10"));
    inside.insert(QStringLiteral("backupType"), 1);
    QVERIFY(loadWall({inside}));
    VDL::SCItem::VDLAbstractSCItem *item = DAPI::GetCurrentUsingItem();
    QVERIFY(item);
    QCOMPARE(int(item->getSendBakeType()), int(DAPI::UI::ESENDBakeup_SingleSystem));

    // Connecting and reading write nothing; nor does sending the wiring as it was read.
    m_page->slot_ConnectItem();
    child<QPushButton>("btnConnectionRead")->click();
    QCOMPARE(int(item->getSendBakeType()), int(DAPI::UI::ESENDBakeup_SingleSystem));
    child<QPushButton>("btnConnectionSend")->click();
    QVERIFY(statusShowed(QStringLiteral("Connection relationship send successfully.")));
    QCOMPARE(int(item->getSendBakeType()), int(DAPI::UI::ESENDBakeup_SingleSystem));

    // A backup type the user sends reaches the card.
    child<QPushButton>("btnBackUpSetting")->click();
    BackUpSettingsDlg *dialog = m_page->wiring()->m_backUpSettingsDlg;
    dialog->setCurrentBackUpType(3);
    dialog->setBackUpInfoList({{2, 0}});
    dialog->accept();
    child<QPushButton>("btnConnectionSend")->click();
    QCOMPARE(int(item->getSendBakeType()), int(DAPI::UI::ESENDBakeup_DoubleSysMaster));
}

void tst_MCConnection::drawAndSend()
{
    // Four ports wired 1 and 3; two spare cabinets below.
    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    m_page->slot_ConnectItem();
    QCOMPARE(chainsOf(*m_scene).keys(), (QList<int>{0, 2}));
    QCOMPARE(child<QSpinBox>("spinBoxCol")->value(), 2);
    QCOMPARE(child<QSpinBox>("spinBoxWidth")->value(), 128);

    portButton(2)->click();
    QCOMPARE(m_scene->operatPort(), 1);
    for (const QRectF &rect : row(0, 128, 2))
        m_scene->addItemConnection(addCabinet(*m_scene, rect));
    emit m_scene->sig_connectionChanged();
    child<QPushButton>("btnConnectionSend")->click();

    QVERIFY(statusShowed(QStringLiteral("Connection relationship send successfully.")));
    VDLConnection sent = cardWiring(1);
    QCOMPARE(sent.portList().size(), 3);
    QCOMPARE(sent.port(1).moduleList().size(), 2);
    QCOMPARE(sent.port(1).rect(), QRectF(0, 128, 256, 64));
}

void tst_MCConnection::lightOnClass7Wall()
{
    const QJsonArray cards = class7Cards();
    QCOMPARE(cards.size(), 1);
    QVERIFY(loadWall(cards, 0));
    const QUuid uuid(cards.first().toObject().value(QStringLiteral("internalUuid")).toString());
    QVERIFY(connectCard(uuid));
    m_page->slot_ConnectItem();
    // The wall's own wiring, one chain on adapter port 2 of port 4.
    QCOMPARE(chainsOf(*m_scene).keys(), (QList<int>{0, 1, 2, 3 | 1 << 5}));
    QVERIFY(!child<QWidget>("btnLight")->isHidden());

    // Calibration data adjusted and not exported: the run asks first, and a "No" starts nothing.
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    CorrectDataHelper *helper = manager->helperByKey(1);
    QVERIFY(adjustCalibration(helper));
    const QMap<int, QList<QRectF>> shown = chainsOf(*m_scene);
    SimWall::instance().callLog().clear();
    {
        MessageBoxAnswerer no(QMessageBox::No);
        child<QPushButton>("btnLight")->click();
        QCOMPARE(no.texts.size(), 1);
    }
    QCOMPARE(chainsOf(*m_scene), shown);
    QCOMPARE(manager->helperByKey(1), helper);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteConnection), 0);

    MessageBoxAnswerer yes(QMessageBox::Yes);
    child<QPushButton>("btnLight")->click();

    // The cards' chain directions snake ports 1 and 2 through two columns each.
    const QMap<int, QList<QRectF>> built{{0, column(0, {0, 128}) + column(128, {128, 0})},
                                         {1, column(256, {0, 128}) + column(384, {128, 0})},
                                         {2, column(512, {0, 128})},
                                         {3, column(640, {0, 128})}};
    QCOMPARE(chainsOf(*m_scene), built);
    // The cabinets are those there were, chained otherwise: the data let go stay with them.
    const auto cabinets = [](const QMap<int, QList<QRectF>> &chains) {
        QList<QPair<qreal, qreal>> corners;
        for (const QList<QRectF> &chain : chains)
            for (const QRectF &rect : chain)
                corners.append({rect.x(), rect.y()});
        std::sort(corners.begin(), corners.end());
        return corners;
    };
    QCOMPARE(cabinets(built), cabinets(shown));
    QVERIFY(manager->hasUnsavedCorrectData());
    QVERIFY(statusShowed(QStringLiteral("Connection relationship send successfully.")));
    VDLConnection sent = SimWall::instance().read([&uuid](const SimWallModel &model) { return model.card(uuid)->connection; });
    QVERIFY(connectionToScene(m_scene, &sent));
    QCOMPARE(chainsOf(*m_scene), built);
}

void tst_MCConnection::signalsAsTheMainWindowWiresThem()
{
    std::unique_ptr<AbstractWidget> registered(ShellPages::createPage(ShellPages::kConnection, nullptr));
    QVERIFY(qobject_cast<MCConnection *>(registered.get()));
    registered.reset();

    PageListener listener;
    const struct
    {
        const char *signal;
        const char *method;
    } wires[] = {
        {"sig_graphicsSceneModulesChanged(int,int,int,int)", "slot_redrawGraphicsScene(int,int,int,int)"},
        {"sig_connectionChanged(VDLConnection*)", "slot_graphicsSceneModulesChanged(VDLConnection*)"},
        {"sig_mangerResetStart()", "slot_mangerResetStart()"},
        {"sig_mangerResetDone()", "slot_mangerResetDone()"},
        {"sig_setBakeupType(VDL::SCItem::VDLAbstractSCItem*)", "refreshRowOf(VDL::SCItem::VDLAbstractSCItem*)"},
    };
    for (const auto &wire : wires)
        QVERIFY2(PageLinks::connect(m_page, wire.signal, &listener, wire.method), wire.signal);

    QVERIFY(loadWall({card(1, twoChains(), 4, 0, 2, QStringLiteral("10"))}));
    child<QPushButton>("btnConnectionRead")->click();
    QCOMPARE(listener.heard, (QStringList{"grid 2 2 128 64", "start", "done", "connection", "row Card1"}));
    QCOMPARE(listener.connections, (QList<VDLConnection *>{DAPI::GetConnection()}));
}

QTEST_MAIN(tst_MCConnection)
#include "tst_mcconnection.moc"
