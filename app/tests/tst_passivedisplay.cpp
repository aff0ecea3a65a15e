// The screen page's passive display offscreen on the simulated wall: its choices, the picture
// import, the preview and pre-stored windows with their labels, the register writes of "Setting"
// per mode and per failure, and the single-box wiring, which must come back exactly once however
// the display ends. The display time is shortened; nothing sleeps longer than it.
#include "ConnectionTestKit.h"
#include "ModalAnswererBase.h"
#include "StatusMessages.h"
#include "TestWall.h"

#include "ProjectClient/AppSettings.h"
#include "connection/ConnectionConverter.h"
#include "screen/page/MCScreen.h"
#include "shell/MainWindow.h"
#include "shell/MaskWidget.h"
#include "shell/ShownCard.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kRows = 4;
constexpr int kColumns = 6;
constexpr int kCabinet = 128;
constexpr int kShowMs = 150;

// Message boxes noted as "title|text|buttons|icon" and answered with their default; file dialogs as
// the base does.
class Answerer : public ModalAnswererBase
{
private:
    bool answerWindow(QWidget *window) override
    {
        auto *box = qobject_cast<QMessageBox *>(window);
        if (!box)
            return false;
        QStringList buttons;
        for (QAbstractButton *button : box->buttons())
            buttons.append(button->text().remove('&'));
        const char *const icons[] = {"none", "information", "warning", "critical", "question"};
        note(window, box->windowTitle() + '|' + box->text() + '|' + buttons.join(',') + '|' + icons[box->icon()]);
        box->done(box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::Ok);
        return true;
    }
};

// The receiving-card register writes as "address=data", in hex.
QStringList registerWrites()
{
    QStringList writes;
    for (const SimCall &call : SimWall::instance().callLog().calls(SimOp::WriteRCFPGARegister))
        writes.append(QString::number(call.args.at(2).toUInt(), 16) + '=' + call.args.at(3).toByteArray().toHex());
    return writes;
}

int callCount(SimOp op)
{
    return SimWall::instance().callLog().calls(op).size();
}

// The byte at the address in every receiving card of the wall.
QSet<QByteArray> registerOfAllCards(quint32 address)
{
    return SimWall::instance().read([address](const SimWallModel &model) {
        QSet<QByteArray> values;
        for (const SimPort &port : model.senderCards.first().ports) {
            for (const SimReceivingCard &card : port.cards)
                values.insert(card.readRegisters(address, 1));
        }
        return values;
    });
}

// The area the wiring of card `index` covers.
QSizeF cardWiringSize(int index = 1)
{
    return SimWall::instance().read([index](const SimWallModel &model) {
        QRectF covered;
        for (const VDLSPort &port : model.card(TestWall::uuidOf(index))->connection.portList())
            covered |= port.rect();
        return covered.size();
    });
}

// Takes the card out of use and waits until the program has heard of it.
bool disconnectCard(const QUuid &uuid)
{
    ItemSignals signals_;
    QSignalSpy gone(&signals_, &ItemSignals::disconnected);
    return DAPI::DisconnectItemByInternalUuid(uuid) == DAPI::ER_Success && gone.wait(5000);
}

// The wall of the tests: card 1 in use with kRows x kColumns cabinets, card 2 (two chains of two
// 64 x 32 cabinets) detected beside it.
QJsonObject twoCardWall()
{
    return TestWall::wall({TestWall::senderCard(1, 2, kRows, kColumns), TestWall::senderCard(2, 2)});
}

QVector<QRectF> diagramRects()
{
    QVector<QRectF> rects;
    for (const ModuleItem *item : ConnectionDiagramScene::instance()->m_moduleItems)
        rects.append(item->rect());
    return rects;
}

} // namespace

class tst_PassiveDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void choicesAndDefaults();
    void importPicture();
    void windows_data();
    void windows();
    void fits_data();
    void fits();
    void previewButtonAndMessages_data();
    void previewButtonAndMessages();
    void unreadablePicture();
    void settingRefusesUnreadablePicture_data();
    void settingRefusesUnreadablePicture();
    void settingWrites_data();
    void settingWrites();
    void settingForTheCardShownGoneWritesNothing();
    void singleBoxWiringComesBackOnce_data();
    void singleBoxWiringComesBackOnce();
    void singleBoxOfAnotherCardsDiagram();
    void refusedWiringComesBackLater_data();
    void refusedWiringComesBackLater();
    void reconnectedCardShowsItsOwnWiring();
    void reloadEndsItsStatus_data();
    void reloadEndsItsStatus();

private:
    template <typename T>
    T *child(const char *name) const
    {
        return m_page->findChild<T *>(QLatin1String(name));
    }
    void click(const char *name) { child<QAbstractButton>(name)->click(); }
    void importFile(const QString &path);
    void drawWall(int ports = kRows);
    bool sendDiagramToCard();
    // The page shows card 1; card 2 came into use and the connection page drew and told of its
    // wiring (held in `wiring`) before the page heard of it.
    bool tellOtherCardsWiring(VDLConnection &wiring);
    QList<QLabel *> previewLabels() const
    {
        QDialog *window = m_page->previewDialog();
        return window ? window->findChildren<QLabel *>() : QList<QLabel *>();
    }

    QTemporaryDir m_dir;
    QString m_picture;
    Core::Internal::MainWindow *m_window = nullptr;
    VDLConnection m_connection;
    std::unique_ptr<MCScreen> m_page;
    std::unique_ptr<Answerer> m_answerer;
    std::unique_ptr<StatusMessages> m_status;
};

void tst_PassiveDisplay::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(m_dir.isValid());
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    // A picture larger than one cabinet: red on its left half, blue on its right.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 100; ++y) {
        for (int x = 100; x < 200; ++x)
            picture.setPixelColor(x, y, Qt::blue);
    }
    m_picture = m_dir.filePath(QStringLiteral("picture.png"));
    QVERIFY(picture.save(m_picture));
    QVERIFY(TestWall::loadAndConnect(twoCardWall()));
    m_window = new Core::Internal::MainWindow;
    // The window's own screen page reloads on every connection of init(); it need not hold its overlay.
    for (MCScreen *screen : m_window->findChildren<MCScreen *>())
        screen->setWaitFunction([](int) {});
    m_connection.setRow(kRows);
    m_connection.setCol(kColumns);
    m_connection.setModuleWidth(kCabinet);
    m_connection.setModuleHeight(kCabinet);
}

void tst_PassiveDisplay::drawWall(int ports)
{
    // The wall in the diagram: one chain of six cabinets per port.
    ConnectionTest::Wall wall;
    wall.rows = ports;
    wall.cols = kColumns;
    wall.cabinetWidth = kCabinet;
    wall.cabinetHeight = kCabinet;
    for (int port = 0; port < ports; ++port)
        wall.chains.append({port, ConnectionTest::row(0, port * kCabinet, kColumns, kCabinet, kCabinet)});
    ConnectionTest::draw(*ConnectionDiagramScene::instance(), wall);
}

// Card 1 holds the wiring the diagram shows, as after a send from the connection page.
bool tst_PassiveDisplay::sendDiagramToCard()
{
    VDLConnection drawn = m_connection;
    return sceneToConnection(ConnectionDiagramScene::instance(), &drawn, true, VDL::SCItem::VDLSCItemManager::getInstance())
           && DAPI::WriteConnection(&drawn, true, 5000) == DAPI::ER_Success;
}

bool tst_PassiveDisplay::tellOtherCardsWiring(VDLConnection &wiring)
{
    const QUuid first = TestWall::uuidOf(1);
    const QUuid other = TestWall::uuidOf(2);
    if (!TestWall::connect(other) || !TestWall::use(first))
        return false;
    m_page->slot_ConnectItem(first);
    if (!TestWall::use(other))
        return false;
    wiring = SimWall::instance().read([other](const SimWallModel &model) { return model.card(other)->connection; });
    if (!connectionToScene(ConnectionDiagramScene::instance(), &wiring))
        return false;
    m_page->slot_graphicsSceneModulesChanged(&wiring);
    return true;
}

void tst_PassiveDisplay::init()
{
    QVERIFY(TestWall::loadAndConnect(twoCardWall()));
    QCoreApplication::processEvents();
    drawWall();
    QVERIFY(sendDiagramToCard());
    m_page = std::make_unique<MCScreen>();
    m_page->setWaitFunction([](int) {});
    m_page->setPreStoredShowTime(kShowMs);
    m_page->slot_graphicsSceneModulesChanged(&m_connection);
    m_answerer = std::make_unique<Answerer>();
    m_status = std::make_unique<StatusMessages>(m_window->statusBar());
    SimWall::instance().callLog().clear();
}

void tst_PassiveDisplay::cleanup()
{
    m_status.reset();
    m_page.reset();
    m_answerer.reset();
    QCOMPARE(VDL::SCItem::VDLSCItemManager::getInstance()->detectionPauseDepth(), 0);
}

void tst_PassiveDisplay::cleanupTestCase()
{
    delete m_window;
}

void tst_PassiveDisplay::importFile(const QString &path)
{
    m_answerer->fileToChoose = path;
    QTimer::singleShot(0, child<QAbstractButton>("btnImport"), &QAbstractButton::click);
    QTRY_VERIFY(!m_answerer->seen.filter(QStringLiteral("file|")).isEmpty());
    QTRY_COMPARE(child<QLineEdit>("lineEdit")->text(), path);
    m_answerer->seen.clear();
}

void tst_PassiveDisplay::choicesAndDefaults()
{
    // Three groups of their own, each starting on its first choice.
    const QList<QStringList> groups = {{"rdBlackScreen", "rdLastFrame", "rdPreStored"},
                                       {"rdFullScreen", "rdSingleBox"},
                                       {"rdTile", "rdCentered", "rdStretching"}};
    for (const QStringList &names : groups) {
        QButtonGroup *group = child<QRadioButton>(names.first().toLatin1())->group();
        QVERIFY(group && group->exclusive());
        QCOMPARE(group->buttons().size(), names.size());
        QCOMPARE(group->checkedButton()->objectName(), names.first());
    }
    QCOMPARE(child<QLineEdit>("lineEdit")->text(), QStringLiteral("Please select an image!"));
    for (const char *name : {"spinBoxX", "spinBoxY"}) {
        QCOMPARE(child<QSpinBox>(name)->minimum(), -999999999);
        QCOMPARE(child<QSpinBox>(name)->maximum(), 999999999);
    }

    // The picture's options show only with the stored picture.
    const QStringList options = {"frameImport", "frameFit", "frameEFFect", "labelTip", "frameXY"};
    const auto optionsHidden = [&] {
        QVector<bool> hidden;
        for (const QString &name : options)
            hidden.append(child<QWidget>(name.toLatin1())->isHidden());
        return hidden;
    };
    const QVector<bool> allHidden(options.size(), true);
    QCOMPARE(optionsHidden(), allHidden);
    child<QWidget>("rdPreStored")->show();
    click("rdPreStored");
    QCOMPARE(optionsHidden(), QVector<bool>(options.size(), false));
    click("rdLastFrame");
    QCOMPARE(optionsHidden(), allHidden);
    click("rdPreStored");
    click("rdBlackScreen");
    QCOMPARE(optionsHidden(), allHidden);
}

void tst_PassiveDisplay::importPicture()
{
    appSettings().lastOpenPath = m_dir.path();
    importFile(m_picture);
    // Asked in the last folder; the choice is remembered and saved at once.
    m_answerer->fileToChoose.clear();
    QCOMPARE(appSettings().lastOpenPath, m_picture);
    QCOMPARE(QSettings(settingsFilePath(), QSettings::IniFormat).value("UIParam/LastOpenPath").toString(), m_picture);

    // A cancel empties the path, the field and the remembered folder.
    click("btnImport");
    QCOMPARE(m_answerer->seen, QStringList{"file|Open Picture|Pictures (*.bmp *.jpg *.jpeg *.png *.heic)|"
                                           + QFileInfo(m_picture).absolutePath()});
    QCOMPARE(child<QLineEdit>("lineEdit")->text(), QString());
    QCOMPARE(appSettings().lastOpenPath, QString());
}

void tst_PassiveDisplay::windows_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("singleBox");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<int>("labels");
    QTest::addColumn<QSize>("labelSize");
    // The connection page told the page of card 2's wiring (2 x 2 cabinets of 64 x 32), which came
    // into use before the page heard of it: the windows are still card 1's wall.
    QTest::addColumn<bool>("otherCardTold");
    const QSize wall(kColumns * kCabinet, kRows * kCabinet);
    const QSize cabinet(kCabinet, kCabinet);
    QTest::newRow("black, full screen, preview") << "rdBlackScreen" << false << "btnPreview" << wall << 1 << wall << false;
    QTest::newRow("last frame, preview") << "rdLastFrame" << false << "btnPreview" << wall << 1 << wall << false;
    QTest::newRow("picture, single box, preview") << "rdPreStored" << true << "btnPreview" << wall << 24 << cabinet << false;
    QTest::newRow("picture, single box, setting") << "rdPreStored" << true << "btnSetting" << cabinet << 1 << cabinet << false;
    QTest::newRow("picture, full screen, setting") << "rdPreStored" << false << "btnSetting" << wall << 1 << wall << false;
    QTest::newRow("black, preview, another card told") << "rdBlackScreen" << false << "btnPreview" << wall << 1 << wall << true;
    QTest::newRow("picture, single box, preview, another card told")
        << "rdPreStored" << true << "btnPreview" << wall << 24 << cabinet << true;
    QTest::newRow("picture, full screen, setting, another card told")
        << "rdPreStored" << false << "btnSetting" << wall << 1 << wall << true;
}

void tst_PassiveDisplay::windows()
{
    QFETCH(QString, mode);
    QFETCH(bool, singleBox);
    QFETCH(QString, button);
    QFETCH(QSize, windowSize);
    QFETCH(int, labels);
    QFETCH(QSize, labelSize);
    QFETCH(bool, otherCardTold);
    importFile(m_picture);
    click(mode.toLatin1());
    click(singleBox ? "rdSingleBox" : "rdFullScreen");
    VDLConnection otherWiring;
    if (otherCardTold)
        QVERIFY(tellOtherCardsWiring(otherWiring));
    child<QSpinBox>("spinBoxX")->setValue(10);
    child<QSpinBox>("spinBoxY")->setValue(20);
    click(button.toLatin1());

    QDialog *window = m_page->previewDialog();
    QVERIFY(window && window->isVisible());
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(window->geometry(), QRect(QPoint(10, 20), windowSize));
    const QList<QLabel *> shown = previewLabels();
    QCOMPARE(shown.size(), labels);
    QTRY_COMPARE(shown.last()->size(), labelSize);
    // One picture, decoded once, behind every label.
    for (const QLabel *label : shown)
        QCOMPARE(label->pixmap(Qt::ReturnByValue).cacheKey(), shown.first()->pixmap(Qt::ReturnByValue).cacheKey());
    if (mode == QLatin1String("rdBlackScreen")) {
        const QImage grabbed = window->grab().toImage();
        QCOMPARE(grabbed.size(), windowSize);
        for (int y = 0; y < grabbed.height(); y += 7) {
            for (int x = 0; x < grabbed.width(); x += 7)
                QCOMPARE(grabbed.pixelColor(x, y), QColor(Qt::black));
        }
    }
    if (button == QLatin1String("btnSetting"))
        QTRY_VERIFY(!window->isVisible());
}

void tst_PassiveDisplay::fits_data()
{
    QTest::addColumn<QString>("fit");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    // A 200 x 100 picture (red, then blue) in a 128 x 128 cabinet.
    QTest::newRow("tile: unscaled from the top left") << "rdTile" << QPoint(1, 1) << QColor(Qt::red);
    QTest::newRow("tile: cut at the cabinet") << "rdTile" << QPoint(120, 50) << QColor(Qt::blue);
    QTest::newRow("tile: nothing below the picture") << "rdTile" << QPoint(50, 120) << QColor();
    QTest::newRow("centred: the middle of the picture") << "rdCentered" << QPoint(60, 64) << QColor(Qt::red);
    QTest::newRow("centred: nothing above it") << "rdCentered" << QPoint(60, 5) << QColor();
    QTest::newRow("stretched: down to the corner") << "rdStretching" << QPoint(126, 126) << QColor(Qt::blue);
    QTest::newRow("stretched: left half red") << "rdStretching" << QPoint(10, 126) << QColor(Qt::red);
}

void tst_PassiveDisplay::fits()
{
    QFETCH(QString, fit);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    importFile(m_picture);
    click("rdPreStored");
    click("rdSingleBox");
    click(fit.toLatin1());
    click("btnPreview");
    QLabel *label = previewLabels().value(0);
    QVERIFY(label);
    QTRY_COMPARE(label->size(), QSize(kCabinet, kCabinet));
    const QColor found = label->grab().toImage().pixelColor(at);
    if (colour.isValid())
        QCOMPARE(found, colour);
    else
        QVERIFY2(found != QColor(Qt::red) && found != QColor(Qt::blue), qPrintable(found.name()));
}

void tst_PassiveDisplay::previewButtonAndMessages_data()
{
    QTest::addColumn<bool>("wired");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("tips");
    QTest::addColumn<QStringList>("writes");
    // Card 2's wiring told while the page shows card 1, whose own wiring cannot be read.
    QTest::addColumn<bool>("ownUnread");
    const QString noWiring = "Tips:|No connection was detected. Please confirm that the connection has been drawn.|OK|warning";
    const QString noPicture = "Tips:|Detected that no pre stored image has been imported. Please import the image.|OK|warning";
    QTest::newRow("preview without wiring") << false << true << "btnPreview" << QStringList{noWiring} << QStringList() << false;
    QTest::newRow("preview without picture") << true << false << "btnPreview" << QStringList{noPicture} << QStringList() << false;
    QTest::newRow("setting without wiring writes nothing")
        << false << true << "btnSetting" << QStringList{noWiring} << QStringList() << false;
    QTest::newRow("setting without picture writes nothing")
        << true << false << "btnSetting" << QStringList{noPicture} << QStringList() << false;
    QTest::newRow("setting with another card's wiring, the card's own unread, writes nothing")
        << true << true << "btnSetting" << QStringList{noWiring} << QStringList() << true;
}

void tst_PassiveDisplay::previewButtonAndMessages()
{
    QFETCH(bool, wired);
    QFETCH(bool, picture);
    QFETCH(QString, button);
    QFETCH(QStringList, tips);
    QFETCH(QStringList, writes);
    QFETCH(bool, ownUnread);
    QPushButton *preview = child<QPushButton>("btnPreview");
    if (picture)
        importFile(m_picture);
    if (!wired) {
        VDLConnection empty;
        m_page->slot_graphicsSceneModulesChanged(&empty);
    }
    VDLConnection otherWiring;
    if (ownUnread) {
        QVERIFY(tellOtherCardsWiring(otherWiring));
        SimWall::instance().callLog().clear();
        SimWall::instance().faults().failNext(SimOp::ReadConnection, SimFault::Timeout);
    }
    click("rdPreStored");
    click(button.toLatin1());
    QTRY_COMPARE(m_answerer->seen, tips);
    QCOMPARE(registerWrites(), writes);
    QCOMPARE(preview->text(), QStringLiteral("PreviewMonitor"));
    QVERIFY(!m_page->previewDialog() || !m_page->previewDialog()->isVisible());

    // With what it needs, the button shows the window and hides it again.
    m_page->slot_graphicsSceneModulesChanged(&m_connection);
    importFile(m_picture);
    preview->click();
    QCOMPARE(preview->text(), QStringLiteral("CancelPreview"));
    QVERIFY(m_page->previewDialog()->isVisible());
    preview->click();
    QCOMPARE(preview->text(), QStringLiteral("PreviewMonitor"));
    QVERIFY(!m_page->previewDialog()->isVisible());
}

void tst_PassiveDisplay::unreadablePicture()
{
    const QString broken = m_dir.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    importFile(broken);
    click("rdPreStored");
    click("rdSingleBox");
    click("btnPreview");
    // The window still shows, its labels empty, and the user is told why.
    QVERIFY(m_page->previewDialog()->isVisible());
    QCOMPARE(previewLabels().size(), kRows * kColumns);
    for (const QLabel *label : previewLabels())
        QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
    const QStringList shown = m_status->take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith(QStringLiteral("The picture cannot be loaded")), qPrintable(shown.first()));
    QCOMPARE(registerWrites(), QStringList());
}

void tst_PassiveDisplay::settingRefusesUnreadablePicture_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("damaged") << "damaged";
    QTest::newRow("moved after import") << "moved";
    QTest::newRow("none imported") << "none";
}

void tst_PassiveDisplay::settingRefusesUnreadablePicture()
{
    QFETCH(QString, picture);
    const bool moved = picture == QLatin1String("moved");
    const QString path = m_dir.filePath(moved ? QStringLiteral("moved.png") : QStringLiteral("damaged.png"));
    if (moved) {
        QVERIFY(QFile::copy(m_picture, path));
    } else if (picture == QLatin1String("damaged")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64, '\x89'));
    }
    if (picture != QLatin1String("none"))
        importFile(path);
    if (moved)
        QVERIFY(QFile::rename(path, path + QStringLiteral(".away")));
    click("rdPreStored");
    click("rdSingleBox");
    const QSizeF wiring = cardWiringSize();
    SimWall::instance().callLog().clear();
    click("btnSetting");
    // The user is told which picture and why; no register, no wiring, no window.
    QTRY_COMPARE(m_answerer->seen.size(), 1);
    if (picture == QLatin1String("none")) {
        QCOMPARE(m_answerer->seen.first(), QStringLiteral("Tips:|Detected that no pre stored image has been imported. "
                                                          "Please import the image.|OK|warning"));
    } else {
        const QString told = QStringLiteral("Tips:|The picture \"%1\" cannot be loaded: ").arg(QDir::toNativeSeparators(path));
        QVERIFY2(m_answerer->seen.first().startsWith(told) && !m_answerer->seen.first().endsWith(QStringLiteral(": |OK|warning")),
                 qPrintable(m_answerer->seen.first()));
    }
    QVERIFY(SimWall::instance().callLog().entries().isEmpty());
    QCOMPARE(VDL::SCItem::VDLSCItemManager::getInstance()->detectionPauseDepth(), 0);
    QVERIFY(!m_page->previewDialog() || !m_page->previewDialog()->isVisible());
    QCOMPARE(cardWiringSize(), wiring);
}

void tst_PassiveDisplay::settingWrites_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("failingWrite");  // 0 none, -1 the wiring read, else the 1-based write the card refuses
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QStringList>("tips");
    QTest::addColumn<int>("pauses");
    const QString saveFailed = "Tips:|Save failed!|OK|warning";
    const QString settingFailed = "Tips:|Save succeed, But setting failed!|OK|warning";
    QTest::newRow("black") << "rdBlackScreen" << 0 << QStringList{"50=01"} << QStringList() << 0;
    QTest::newRow("last frame") << "rdLastFrame" << 0 << QStringList{"50=02"} << QStringList() << 0;
    QTest::newRow("picture") << "rdPreStored" << 0 << QStringList{"200000a=04", "50=04"} << QStringList() << 1;
    QTest::newRow("black, mode refused") << "rdBlackScreen" << 1 << QStringList{"50=01"} << QStringList{settingFailed} << 0;
    QTest::newRow("picture, switch refused")
        << "rdPreStored" << 1 << QStringList{"200000a=04"} << QStringList{saveFailed} << 1;
    QTest::newRow("picture, mode refused")
        << "rdPreStored" << 2 << QStringList{"200000a=04", "50=04"} << QStringList{settingFailed} << 1;
    // The card's own wiring cannot be read (-1): without it the single box could not be undone, so
    // it is not sent, and the user learns that the picture shows without it.
    QTest::newRow("picture, single box, card's wiring unreadable")
        << "rdPreStored+rdSingleBox" << -1 << QStringList{"200000a=04", "50=04"}
        << QStringList{"Tips:|The single box was not set: the card's own wiring could not be read, so it could not "
                       "be given back afterwards.|OK|warning"}
        << 1;
}

void tst_PassiveDisplay::settingWrites()
{
    QFETCH(QString, mode);
    QFETCH(int, failingWrite);
    QFETCH(QStringList, writes);
    QFETCH(QStringList, tips);
    QFETCH(int, pauses);
    importFile(m_picture);
    for (const QString &radio : mode.split(QLatin1Char('+')))
        click(radio.toLatin1());
    SimFaults &faults = SimWall::instance().faults();
    if (failingWrite < 0)
        faults.failNext(SimOp::ReadConnection);
    // A refusal is any answer but success: the card answers 2.
    if (failingWrite == 2)
        faults.failNextWith(SimOp::WriteRCFPGARegister, DAPI::ER_Success);
    if (failingWrite > 0)
        faults.failNext(SimOp::WriteRCFPGARegister, SimFault::Fail);
    SimWall::instance().callLog().clear();

    click("btnSetting");
    QTRY_COMPARE(m_answerer->seen, tips);
    QCOMPARE(registerWrites(), writes);
    // Every receiving card on every port, waiting for the answer.
    for (const SimCall &call : SimWall::instance().callLog().calls(SimOp::WriteRCFPGARegister))
        QCOMPARE(call.args.mid(0, 2) + call.args.mid(4), (QVariantList{255, 255, true, 2000}));
    QCOMPARE(callCount(SimOp::StopCurrentUsingItemDetectServer), pauses);
    QCOMPARE(callCount(SimOp::StartCurrentUsingItemDetectServer), pauses);
    const QStringList shown = m_status->take();
    QCOMPARE(shown.last(), failingWrite > 0 ? QStringLiteral("operation failed.") : QStringLiteral("Successful operation."));
    if (failingWrite <= 0)
        QCOMPARE(registerOfAllCards(0x50), QSet<QByteArray>{QByteArray::fromHex(writes.last().section('=', 1).toLatin1())});
    // Only the stored picture shows a window.
    QCOMPARE(m_page->previewDialog() != nullptr, mode.startsWith(QLatin1String("rdPreStored")));
    if (m_page->previewDialog())
        QTRY_VERIFY(!m_page->previewDialog()->isVisible());
    QCOMPARE(callCount(SimOp::WriteConnection), 0);
}

// The card the page shows goes and another comes into use before the page hears of it (the
// detection tells it through the event queue): "Setting" was for the card shown, reaches no
// receiving card behind the card that came into use, and says why nothing was set.
void tst_PassiveDisplay::settingForTheCardShownGoneWritesNothing()
{
    const QUuid first = TestWall::uuidOf(1);
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QVERIFY(TestWall::use(first));
    m_page->slot_ConnectItem(first);
    QCoreApplication::processEvents();
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(first), DAPI::ER_Success);
    QCOMPARE(ShownCard::cardInUse(), TestWall::uuidOf(2));
    SimWall::instance().callLog().clear();
    m_answerer->seen.clear();

    click("btnSetting");
    QCOMPARE(registerWrites(), QStringList());
    QTRY_COMPARE(m_answerer->seen.size(), 1);
    QVERIFY2(m_answerer->seen.first().contains(QStringLiteral("is no longer connected")), qPrintable(m_answerer->seen.first()));

    // The page hears of it and shows card 2; card 2 goes too, with none left in use, and the page
    // lets go of it. Card 1 comes into use again before the page hears of it: "Setting" is for no
    // card and reaches none. Once the page hears of card 1, "Setting" goes to card 1.
    m_page->slot_DisConnectItem(first);
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(2)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(TestWall::uuidOf(2));
    QVERIFY(TestWall::connect(first));
    SimWall::instance().callLog().clear();
    m_answerer->seen.clear();
    m_status->take();
    click("btnSetting");
    QCOMPARE(registerWrites(), QStringList());
    const QStringList told = m_status->take();
    QVERIFY2(told.contains(QStringLiteral("The page shows no sender card yet: nothing was done.")), qPrintable(told.join('|')));

    m_page->slot_ConnectItem(first);
    SimWall::instance().callLog().clear();
    click("btnSetting");
    QCOMPARE(registerWrites(), QStringList{"50=01"});
    for (const SimCall &call : SimWall::instance().callLog().calls(SimOp::WriteRCFPGARegister))
        QCOMPARE(call.card, first);
}

void tst_PassiveDisplay::singleBoxWiringComesBackOnce_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("sends");  // wirings sent in all, the single-box one included
    QTest::addColumn<QString>("diagram");  // what the diagram shows at the end: "real", "other" or "empty"
    QTest::newRow("time is up") << "expiry" << 2 << "real";
    // The diagram holds a wiring the user drew and never sent: the card gets back what it held.
    QTest::newRow("time is up, diagram edited and not sent") << "expiry, edited" << 2 << "real";
    // The diagram shows no wiring (the connection page could not read the card's): the card's own
    // cabinets go on the single box, never a wiring without any.
    QTest::newRow("time is up, diagram empty") << "expiry, empty" << 2 << "empty";
    // The page was last told of another wiring (64 x 32 cabinets): the card's own cabinets keep
    // their own size on the single box.
    QTest::newRow("time is up, diagram empty, page told of another wiring") << "expiry, empty, told other" << 2 << "empty";
    // The same with a wiring on the card that names no cabinet size: its cabinets still have theirs.
    QTest::newRow("time is up, diagram empty, page told of another wiring, card's wiring naming no size")
        << "expiry, empty, told other, unnamed size" << 2 << "empty";
    QTest::newRow("preview pressed") << "preview" << 2 << "real";
    // The connection page empties the diagram when a card goes; the card gets its own wiring back
    // once it is connected again.
    QTest::newRow("card gone") << "disconnection" << 2 << "empty";
    QTest::newRow("page gone") << "destruction" << 2 << "real";
    // Back, then single box again, then back when that time is up.
    QTest::newRow("second setting") << "setting" << 4 << "real";
    // The connection page shows the new card's wiring; the first card still gets its own back.
    QTest::newRow("another card connected") << "other connected" << 2 << "other";
    QTest::newRow("another card connected, page not shown") << "other connected elsewhere" << 2 << "other";
    QTest::newRow("another card gone") << "other gone" << 2 << "empty";
}

void tst_PassiveDisplay::singleBoxWiringComesBackOnce()
{
    QFETCH(QString, ending);
    QFETCH(int, sends);
    QFETCH(QString, diagram);
    const QUuid first = TestWall::uuidOf(1);
    const QUuid other = TestWall::uuidOf(2);
    const QSizeF otherWiring = cardWiringSize(2);
    if (ending == QLatin1String("other gone")) {
        // Both cards in use, the first one addressed.
        QVERIFY(TestWall::connect(other));
        QVERIFY(TestWall::use(first));
        drawWall();
    }
    // Long enough to outlast the other card's disconnection.
    if (ending == QLatin1String("other gone"))
        m_page->setPreStoredShowTime(60000);
    const int drawnPorts = ending.endsWith(QLatin1String("edited")) ? kRows - 1
                           : ending.contains(QLatin1String("empty")) ? 0
                                                                     : kRows;
    if (drawnPorts != kRows)
        drawWall(drawnPorts);
    VDLConnection toldOther;
    if (ending.endsWith(QLatin1String("unnamed size"))) {
        SimWall::instance().write([first](SimWallModel &model) {
            model.card(first)->connection.setModuleWidth(0);
            model.card(first)->connection.setModuleHeight(0);
        });
    }
    if (ending.contains(QLatin1String("told other"))) {
        toldOther.setRow(2);
        toldOther.setCol(2);
        toldOther.setModuleWidth(64);
        toldOther.setModuleHeight(32);
        m_page->slot_graphicsSceneModulesChanged(&toldOther);
    }
    importFile(m_picture);
    click("rdPreStored");
    click("rdSingleBox");
    const QVector<QRectF> real = diagramRects();
    QCOMPARE(real.size(), drawnPorts * kColumns);
    QVector<QRectF> shown = real;

    click("btnSetting");
    QCOMPARE(diagramRects(), QVector<QRectF>(real.size(), QRectF(0, 0, kCabinet, kCabinet)));
    QCOMPARE(callCount(SimOp::WriteConnection), 1);
    QCOMPARE(cardWiringSize(), QSizeF(kCabinet, kCabinet));
    // The window shows the picture on the area every cabinet shows.
    QCOMPARE(m_page->previewDialog()->size(), QSize(kCabinet, kCabinet));
    QVERIFY(m_status->take().contains(QStringLiteral("Connection relationship send successfully.")));

    if (ending == QLatin1String("preview")) {
        click("btnPreview");
        QCOMPARE(diagramRects(), real);
        click("btnPreview");
    } else if (ending == QLatin1String("disconnection") || ending == QLatin1String("other gone")) {
        const QUuid gone = ending == QLatin1String("disconnection") ? first : other;
        QVERIFY(disconnectCard(gone));
        m_page->slot_DisConnectItem(gone);
        // Another card going leaves the display on the card it was set on as it is, until its time is up.
        QCOMPARE(m_page->previewDialog()->isVisible(), gone != first);
        QCOMPARE(callCount(SimOp::WriteConnection), 1);
        if (gone == other) {
            click("btnPreview");
            click("btnPreview");
        }
        if (gone == first) {
            // The user hears that the card keeps the single box until it is back.
            QTRY_COMPARE(m_answerer->seen,
                         QStringList{"Tips:|The card Card1 is no longer connected: it keeps showing every cabinet on "
                                     "the first one until it is connected again, when it gets its own wiring back.|OK|warning"});
            QCOMPARE(callCount(SimOp::WriteConnection), 1);
            QCOMPARE(cardWiringSize(), QSizeF(kCabinet, kCabinet));
            QVERIFY(TestWall::connect(first));
            m_page->slot_ConnectItem(first);
            QCOMPARE(m_answerer->seen.size(), 1);
        }
    } else if (ending == QLatin1String("destruction")) {
        m_page.reset();
    } else if (ending == QLatin1String("setting")) {
        click("btnSetting");
        QCOMPARE(callCount(SimOp::WriteConnection), 3);
        QCOMPARE(diagramRects(), QVector<QRectF>(real.size(), QRectF(0, 0, kCabinet, kCabinet)));
    } else if (ending.startsWith(QLatin1String("other connected"))) {
        // As the main window does: the connection page draws the new card's wiring, then this page
        // hears; whatever the diagram shows then stays.
        QVERIFY(TestWall::connect(other));
        shown = diagramRects();
        m_page->slot_graphicsSceneModulesChanged(DAPI::GetConnection());
        if (ending == QLatin1String("other connected"))
            m_page->slot_ConnectItem(other);
        else
            m_page->slot_ConnectItemInOtherPage(other);
        QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(), other);
    }
    if (diagram == QLatin1String("empty"))
        shown.clear();
    if (m_page)
        QTRY_VERIFY(!m_page->previewDialog()->isVisible());
    QTRY_COMPARE(diagramRects(), shown);
    // Nothing comes back a second time: no display time is left to run out. The card the single box
    // went to has its own wiring again unless it is gone, and no other card was written.
    if (m_page) {
        for (const QTimer *timer : m_page->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY(!timer->isActive());
    }
    QCOMPARE(diagramRects(), shown);
    QCOMPARE(callCount(SimOp::WriteConnection), sends);
    QCOMPARE(cardWiringSize(1), sends > 1 ? QSizeF(kColumns * kCabinet, kRows * kCabinet) : QSizeF(kCabinet, kCabinet));
    QCOMPARE(cardWiringSize(2), otherWiring);
}

// The connection page drew the wiring of card 2, which came into use before this page heard of it:
// the single box of "Setting" on card 1, the card the page shows, is made of card 1's own cabinets,
// and the diagram stays as drawn.
void tst_PassiveDisplay::singleBoxOfAnotherCardsDiagram()
{
    const QUuid first = TestWall::uuidOf(1);
    const QUuid other = TestWall::uuidOf(2);
    importFile(m_picture);
    click("rdPreStored");
    click("rdSingleBox");
    QVERIFY(TestWall::connect(other));
    QVERIFY(TestWall::use(first));
    m_page->slot_ConnectItem(first);
    QVERIFY(TestWall::use(other));
    VDLConnection otherWiring = SimWall::instance().read([other](const SimWallModel &model) {
        return model.card(other)->connection;
    });
    const QSizeF otherSize = cardWiringSize(2);
    QVERIFY(connectionToScene(ConnectionDiagramScene::instance(), &otherWiring));
    m_page->slot_graphicsSceneModulesChanged(&otherWiring);
    const QVector<QRectF> drawn = diagramRects();
    QVERIFY(!drawn.isEmpty());
    const auto cabinetsOf = [](const QUuid &card) {
        return SimWall::instance().read([card](const SimWallModel &model) {
            int cabinets = 0;
            for (const VDLSPort &port : model.card(card)->connection.portList())
                cabinets += port.moduleList().size();
            return cabinets;
        });
    };
    QCOMPARE(cabinetsOf(first), kRows * kColumns);
    SimWall::instance().callLog().clear();

    click("btnSetting");
    const auto sent = SimWall::instance().callLog().calls(SimOp::WriteConnection);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().card, first);
    QCOMPARE(cardWiringSize(1), QSizeF(kCabinet, kCabinet));
    QCOMPARE(cabinetsOf(first), kRows * kColumns);
    QCOMPARE(diagramRects(), drawn);

    QTRY_VERIFY(!m_page->previewDialog()->isVisible());
    QCOMPARE(cardWiringSize(1), QSizeF(kColumns * kCabinet, kRows * kCabinet));
    QCOMPARE(cardWiringSize(2), otherSize);
    QCOMPARE(diagramRects(), drawn);
}

// The card refuses its own wiring back when the display ends: it is told, and the page gives it
// back at the next ending.
void tst_PassiveDisplay::refusedWiringComesBackLater_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("newerSent");  // the user sends another wiring to the card meanwhile
    // With card 1 refusing every wiring until then, a "Setting" made before the ending: the copy
    // waiting for card 1 holds back only a new single box on card 1.
    QTest::addColumn<QString>("setting");
    QTest::newRow("preview shown and closed") << "preview" << false << QString();
    QTest::newRow("page left") << "leave" << false << QString();
    QTest::newRow("page left after a newer wiring was sent") << "leave" << true << QString();
    QTest::newRow("preview after a newer wiring was sent") << "preview" << true << QString();
    QTest::newRow("black screen on another card") << "preview" << false << "black, card 2";
    QTest::newRow("black screen on the same card") << "preview" << false << "black";
    QTest::newRow("single box again on the same card") << "preview" << false << "single box";
}

void tst_PassiveDisplay::refusedWiringComesBackLater()
{
    QFETCH(QString, ending);
    QFETCH(bool, newerSent);
    QFETCH(QString, setting);
    const QSizeF wall(kColumns * kCabinet, kRows * kCabinet);
    importFile(m_picture);
    click("rdPreStored");
    click("rdSingleBox");
    click("btnSetting");
    QCOMPARE(cardWiringSize(), QSizeF(kCabinet, kCabinet));
    if (setting.isEmpty())
        SimWall::instance().faults().failNext(SimOp::WriteConnection);
    else
        SimWall::instance().faults().failAlways(SimOp::WriteConnection);
    QTRY_COMPARE(m_answerer->seen,
                 QStringList{"Tips:|The card's own wiring could not be given back: it still shows every cabinet on the "
                             "first one. It is sent again when the next display ends or the page is left.|OK|warning"});
    QCOMPARE(callCount(SimOp::WriteConnection), 2);
    QCOMPARE(cardWiringSize(), QSizeF(kCabinet, kCabinet));
    // The diagram has its own rectangles back meanwhile.
    QCOMPARE(diagramRects().first().size(), QSizeF(kCabinet, kCabinet));
    QCOMPARE(diagramRects().last().topLeft(), QPointF((kColumns - 1) * kCabinet, (kRows - 1) * kCabinet));

    if (!setting.isEmpty()) {
        // The passive mode byte of every receiving card of a sender card.
        const auto modeOf = [](int index) {
            return SimWall::instance().read([index](const SimWallModel &model) {
                QSet<QByteArray> values;
                for (const SimPort &port : model.card(TestWall::uuidOf(index))->ports) {
                    for (const SimReceivingCard &card : port.cards)
                        values.insert(card.readRegisters(0x50, 1));
                }
                return values;
            });
        };
        const int target = setting.endsWith(QLatin1String("card 2")) ? 2 : 1;
        if (target == 2)
            QVERIFY(TestWall::use(TestWall::uuidOf(2)));
        m_answerer->seen.clear();
        SimWall::instance().callLog().clear();
        click(setting == QLatin1String("single box") ? "rdPreStored" : "rdBlackScreen");
        click("btnSetting");
        if (setting == QLatin1String("single box")) {
            QTRY_VERIFY(m_answerer->seen.contains(QStringLiteral(
                "Tips:|Nothing was set: the card still shows every cabinet on the first one, as it did not take its "
                "own wiring back. Set the single box again once it has taken it.|OK|warning")));
            QCOMPARE(registerWrites(), QStringList());
            QCOMPARE(cardWiringSize(), QSizeF(kCabinet, kCabinet));
        } else {
            QCOMPARE(modeOf(target), QSet<QByteArray>{QByteArray(1, '\x01')});
        }
        // Once card 1 takes wirings again, the next ending gives it its own.
        SimWall::instance().faults().clearAll();
        click("rdPreStored");
        click("btnPreview");
        click("btnPreview");
        QCOMPARE(cardWiringSize(), wall);
        return;
    }

    // From the connection page, the card is sent a wiring of the user's: the page's copy is older.
    QSizeF expected = wall;
    if (newerSent) {
        VDLConnection newer = SimWall::instance().read([](const SimWallModel &model) {
            return model.card(TestWall::uuidOf(2))->connection;
        });
        QCOMPARE(DAPI::WriteConnection(&newer, true, 5000), DAPI::ER_Success);
        expected = cardWiringSize(2);
        QVERIFY(expected != wall);
    }
    if (ending == QLatin1String("preview")) {
        click("btnPreview");
        click("btnPreview");
    } else {
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        m_page->hide();
    }
    QCOMPARE(callCount(SimOp::WriteConnection), 3);
    QCOMPARE(cardWiringSize(), expected);
    QCOMPARE(m_answerer->seen.size(), 1);
    // Given back once: a later ending sends nothing.
    click("btnPreview");
    click("btnPreview");
    QCOMPARE(callCount(SimOp::WriteConnection), 3);
}

// Through the window's own pages, as a user meets it: a card that went with the single box comes
// back, the connection page reads its wiring and the screen page gives it its own one back. The
// diagram shows what the card holds then, so that a later send from it is not the single box again.
void tst_PassiveDisplay::reconnectedCardShowsItsOwnWiring()
{
    // Receiving cards of one side only: the connection page shows the whole wiring it reads.
    QJsonObject card = TestWall::senderCard(1, 2, kRows, kColumns);
    QJsonObject receiving = card.value(QStringLiteral("receivingCardDefaults")).toObject();
    receiving.insert(QStringLiteral("featureList"), QStringLiteral("01 00"));
    card.insert(QStringLiteral("receivingCardDefaults"), receiving);
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({card, TestWall::senderCard(2, 2)})));
    QTRY_VERIFY(!diagramRects().isEmpty());
    drawWall();
    QVERIFY(sendDiagramToCard());
    const QUuid first = TestWall::uuidOf(1);
    auto *screen = m_window->findChild<MCScreen *>();
    QVERIFY(screen);
    // The display lasts until the card goes.
    screen->setPreStoredShowTime(60000);
    const auto shortAgain = qScopeGuard([screen] { screen->setPreStoredShowTime(kShowMs); });
    screen->slot_graphicsSceneModulesChanged(&m_connection);
    m_answerer->fileToChoose = m_picture;
    QTimer::singleShot(0, screen->findChild<QAbstractButton *>(QStringLiteral("btnImport")), &QAbstractButton::click);
    QTRY_VERIFY(!m_answerer->seen.filter(QStringLiteral("file|")).isEmpty());
    m_answerer->seen.clear();
    for (const char *name : {"rdPreStored", "rdSingleBox", "btnSetting"})
        screen->findChild<QAbstractButton *>(QLatin1String(name))->click();
    QCOMPARE(cardWiringSize(), QSizeF(kCabinet, kCabinet));

    QVERIFY(disconnectCard(first));
    QTRY_COMPARE(m_answerer->seen.size(), 1);
    QVERIFY(TestWall::connect(first));
    const QSizeF wall(kColumns * kCabinet, kRows * kCabinet);
    QTRY_COMPARE(cardWiringSize(), wall);
    QRectF shown;
    for (const QRectF &rect : diagramRects())
        shown |= rect;
    QCOMPARE(shown.size(), wall);
    // The next single box keeps that wiring as the card's own and gives it back when its time is up.
    screen->setPreStoredShowTime(kShowMs);
    screen->findChild<QAbstractButton *>(QStringLiteral("btnSetting"))->click();
    QCOMPARE(cardWiringSize(), QSizeF(kCabinet, kCabinet));
    QTRY_VERIFY(!screen->previewDialog()->isVisible());
    QCOMPARE(cardWiringSize(), wall);
}

QTEST_MAIN(tst_PassiveDisplay)
#include "tst_passivedisplay.moc"

void tst_PassiveDisplay::reloadEndsItsStatus_data()
{
    QTest::addColumn<int>("failing");   // the read that fails, or -1
    QTest::addColumn<QString>("left");
    const QString unread = QStringLiteral("Could not read the card's data.");
    QTest::newRow("read") << -1 << QString();
    QTest::newRow("brightness read failed") << int(SimOp::ReadBrightness) << unread;
    QTest::newRow("contrast read failed") << int(SimOp::ReadHDMIImageContrast) << unread;
    QTest::newRow("volume read failed") << int(SimOp::ReadHDIMIAudioVolume) << unread;
}

// "Getting data..." lasts as long as the read, not for its full time after it; a value left unread
// is told.
void tst_PassiveDisplay::reloadEndsItsStatus()
{
    QFETCH(int, failing);
    QFETCH(QString, left);
    if (failing >= 0)
        SimWall::instance().faults().failAlways(SimOp(failing));
    const auto unfail = qScopeGuard([] { SimWall::instance().faults().clearAll(); });
    m_status->take();
    m_page->slot_ConnectItem(TestWall::uuidOf(1));
    const QString shownLast = m_window->statusBar()->currentMessage();
    QVERIFY(m_status->take().contains(QStringLiteral("Getting data...")));
    QCOMPARE(shownLast, left);
}
