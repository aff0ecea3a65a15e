// The picture-in-picture controller against the simulated bus device of the card in use, and the
// window item and mode button the mode dialog draws with.
#include "PipTestKit.h"

#include "hdmi/pipinfo/HDMIChipSettingCtrl.h"
#include "hdmi/pipinfo/MCSplitWindowItem3rd.h"
#include "hdmi/pipinfo/PipModeButton.h"

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace PipTestKit;

namespace {

// Tests compare these with the whole list that m_status->take() hands back, so an extra or
// differing message fails them as surely as a missing one.
const QString kDone = QStringLiteral("Successful operation.");
const QString kFailed = QStringLiteral("operation failed.");

using Operation = std::function<QString(HDMIChipSettingCtrl *)>;

// Sends a mouse event of `type` at `scenePos` to the item, as the scene would.
void mouse(QGraphicsItem *item, QEvent::Type type, const QPointF &scenePos, Qt::MouseButton button = Qt::LeftButton)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    // Mapped afresh for each event, because the item may have moved or changed size since the last
    // one.
    event.setPos(item->mapFromScene(scenePos));
    // Follows Qt's convention: a move names no button but reports the held one in buttons(), while
    // a release names its button and reports none still held.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : button);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
    // Hands the event straight to the item without hit testing, so a point far outside it, such as
    // (3000, -500), still arrives. The item must already be in a scene.
    item->scene()->sendEvent(item, &event);
}

} // namespace

// Lets QTest::addColumn and QFETCH carry an Operation, which the data tables use to store calls as
// row values.
Q_DECLARE_METATYPE(Operation)

class tst_PipController : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once before the tests, init() before every test function and
    // data row, and cleanupTestCase() once at the end. A failure in initTestCase() keeps the tests
    // from running.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void oneInstance();
    void readsAndWrites();
    void refusedWritesFail_data();
    void refusedWritesFail();
    void toMaps();
    void silentDevice_data();
    void silentDevice();

    void windowItem();
    void dragStaysInTheScene();
    void resizeSnapsAndNeverVanishes_data();
    void resizeSnapsAndNeverVanishes();
    void typedSizeIsClampedNotSnapped();
    void modeButton();

private:
    Bench m_bench;
    std::unique_ptr<Core::Internal::MainWindow> m_window;
    // Built on the status bar of m_window, so it is declared after the window and is destroyed
    // before it.
    std::unique_ptr<StatusMessages> m_status;
};

void tst_PipController::initTestCase()
{
    QVERIFY(m_bench.start());
    m_window = statusWindow();
    m_status = std::make_unique<StatusMessages>(m_window->statusBar());
}

// Gives each test and data row the same start: modes 1 and 2, windows 1 to 3 and a 1920 x 1080
// area. Mode 2 is two halves side by side, the right one on channel 2. The checks on counts, ids
// and the current mode rest on these values.
void tst_PipController::init()
{
    m_bench.reset();
    setDeviceModes(std::vector<PipModeEntity>{mode(1, "PIP 1", {window(1, 0, 0, 1, 1)}),
                                              mode(2, "PIP 2", {window(2, 0, 0, 0.5f, 1), window(3, 0.5f, 0, 0.5f, 1, 0, 2)}, 2)});
    setDeviceArea(QSize(1920, 1080));
    // Drops messages left by an earlier test that returned early or by the set-up, so a test sees
    // its own alone.
    m_status->take();
}

void tst_PipController::cleanupTestCase()
{
    // The messages go first, since they were made on the window's status bar.
    m_status.reset();
    m_window.reset();
}

void tst_PipController::oneInstance()
{
    HDMIChipSettingCtrl *first = HDMIChipSettingCtrl::instance();
    QCOMPARE(HDMIChipSettingCtrl::instance(), first);
    first->setInitializing(true);
    QVERIFY(first->initializing());
    // The flag changes nothing: the quiet refresh reports as any other.
    QCOMPARE(first->getCurPip(CardHandle::inUse()), 1);
    QCOMPARE(m_status->take(), QStringList{kDone});
    // The controller is shared by the whole process, so a flag left set would carry over into the
    // tests that follow.
    first->setInitializing(false);
}

// Every operation reaches the device and reports it.
void tst_PipController::readsAndWrites()
{
    HDMIChipSettingCtrl *ctrl = HDMIChipSettingCtrl::instance();
    std::vector<PipModeEntity> modes;
    // The list comes back through the reference, while success or failure shows in the status
    // message.
    ctrl->allPipOptions(CardHandle::inUse(), modes);
    QCOMPARE(int(modes.size()), 2);
    QCOMPARE(modes[1].getWindowInfoList()[1].getChannelId(), 2);

    QVERIFY(ctrl->setCurPip(CardHandle::inUse(), 2));
    QCOMPARE(deviceCurrentPip(), 2);
    QCOMPARE(ctrl->getCurPip(CardHandle::inUse()), 2);

    // The -1 ids stand for a mode and a window the device has yet to number; the id it gave is
    // read from the device below.
    PipModeEntity added = mode(-1, "Stage", {window(-1, 0.25f, 0.25f, 0.5f, 0.5f)}, 3, true);
    QCOMPARE(ctrl->insertPipInfo(CardHandle::inUse(), added), 1);
    QCOMPARE(int(deviceModes().size()), 3);
    const int addedId = deviceModes().back().getId();
    // The device holds just ids 1 and 2 here, so counting on from the highest would give 3. The
    // new id must still lie above 5, clear of the built-in modes' ids 1 to 5.
    QVERIFY(addedId > 5);
    QVERIFY(ctrl->deletePip(CardHandle::inUse(), addedId));
    QCOMPARE(int(deviceModes().size()), 2);

    QCOMPARE(ctrl->getArea(CardHandle::inUse()).getWidth(), 1920);
    Resolution area;
    area.setWidth(1280);
    area.setHeight(720);
    area.setFrequency(60);
    QVERIFY(ctrl->setArea(CardHandle::inUse(), area));
    QCOMPARE(deviceArea(), QSize(1280, 720));
    // The area is checked twice: in the device's own state above, and here through the
    // controller's read.
    const Resolution read = ctrl->getArea(CardHandle::inUse());
    QCOMPARE(QSize(read.getWidth(), read.getHeight()), QSize(1280, 720));
    // One take covers the whole run of calls above: the successes leave a single entry, and a
    // failure among them would add another text.
    QCOMPARE(m_status->take(), QStringList{kDone});

    // What the device was sent, as python3-msgpack reads it.
    const QJsonObject setArea = m_bench.requests(QStringLiteral("::IDisplayAreaService::setArea")).last().toObject();
    // The caller passed the area alone; the controller adds isSave itself.
    QCOMPARE(setArea.value(QStringLiteral("isSave")).toBool(), true);
    QCOMPARE(setArea.value(QStringLiteral("resolution")).toObject().value(QStringLiteral("width")).toInt(), 1280);
    const QJsonObject setCurPip = m_bench.requests(QStringLiteral("::IPipService::setCurPip")).last().toObject();
    QCOMPARE(setCurPip.value(QStringLiteral("pipId")).toInt(), 2);
}

// Each operation turns its return value into text, so results of different types fit one column; a
// refusal reads "0".
void tst_PipController::refusedWritesFail_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("result");
    QTest::newRow("delete a built-in mode")
        << Operation([](HDMIChipSettingCtrl *c) { return QString::number(c->deletePip(CardHandle::inUse(), 1)); }) << "0";
    QTest::newRow("delete an unknown mode")
        << Operation([](HDMIChipSettingCtrl *c) { return QString::number(c->deletePip(CardHandle::inUse(), 42)); }) << "0";
    QTest::newRow("make an unknown mode current")
        << Operation([](HDMIChipSettingCtrl *c) { return QString::number(c->setCurPip(CardHandle::inUse(), 42)); }) << "0";
    QTest::newRow("an empty area") << Operation([](HDMIChipSettingCtrl *c) {
        Resolution area;
        return QString::number(c->setArea(CardHandle::inUse(), area));
    }) << "0";
    QTest::newRow("a window off the numbers") << Operation([](HDMIChipSettingCtrl *c) {
        // NaN makes every ordered comparison false, so a range test such as x < 0 || x > 1 would
        // let it through. The write must fail all the same.
        return QString::number(c->insertPipInfo(CardHandle::inUse(), mode(-1, "bad", {window(-1, std::nanf(""), 0, 1, 1)})));
    }) << "0";
}

// A write the device answers with no is a failure, not a success.
void tst_PipController::refusedWritesFail()
{
    QFETCH(Operation, operation);
    QFETCH(QString, result);
    QCOMPARE(operation(HDMIChipSettingCtrl::instance()), result);
    QCOMPARE(m_status->take(), QStringList{kFailed});
    // The device must be as init() left it: a refused write may not be carried out in part.
    QCOMPARE(int(deviceModes().size()), 2);
    QCOMPARE(deviceCurrentPip(), 1);
    QCOMPARE(deviceArea(), QSize(1920, 1080));
}

void tst_PipController::toMaps()
{
    const std::vector<PipModeEntity> modes{mode(6, "first", {}), mode(7, "seven", {}), mode(6, "second", {})};
    // Id 7 is in the map beforehand and id 6 comes twice in the list. The first entry under an id
    // wins, so "kept" outlasts "seven" and "first" outlasts "second"; the map is added to, not
    // cleared.
    QMap<int, PipModeEntity> map{{7, mode(7, "kept", {})}};
    HDMIChipSettingCtrl::pipModesToMap(&modes, &map);
    QCOMPARE(map.keys(), (QList<int>{6, 7}));
    QCOMPARE(map[6].getName(), std::string("first"));
    QCOMPARE(map[7].getName(), std::string("kept"));
    // A null list or a null map makes the call do nothing, and the two entries stay.
    HDMIChipSettingCtrl::pipModesToMap(nullptr, &map);
    HDMIChipSettingCtrl::pipModesToMap(&modes, nullptr);
    QCOMPARE(map.size(), 2);

    // The same rules for windows: of the two with id 3 the first stays, so x is 0.1 and not 0.9,
    // and the keys come out sorted although the list is not.
    const std::vector<WindowInfoEntity> windows{window(3, 0.1f, 0, 1, 1), window(1, 0, 0, 1, 1), window(3, 0.9f, 0, 1, 1)};
    QMap<int, WindowInfoEntity> windowMap;
    HDMIChipSettingCtrl::windowsToMap(&windows, &windowMap);
    QCOMPARE(windowMap.keys(), (QList<int>{1, 3}));
    QCOMPARE(windowMap[3].getX(), 0.1f);
    HDMIChipSettingCtrl::windowsToMap(nullptr, &windowMap);
    QCOMPARE(windowMap.size(), 2);
}

void tst_PipController::silentDevice_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("result");
    // -1 cannot be mistaken for one of the modes, whose ids start at 1.
    QTest::newRow("getCurPip") << "::IPipService::getCurPip"
                               << Operation([](HDMIChipSettingCtrl *c) { return QString::number(c->getCurPip(CardHandle::inUse())); })
                               << "-1";
    QTest::newRow("insertPipInfo") << "::IPipService::insertPipInfo" << Operation([](HDMIChipSettingCtrl *c) {
        return QString::number(c->insertPipInfo(CardHandle::inUse(), mode(-1, "late", {window(-1, 0, 0, 1, 1)})));
    }) << "0";
    QTest::newRow("getArea") << "::IDisplayAreaService::getArea" << Operation([](HDMIChipSettingCtrl *c) {
        const Resolution area = c->getArea(CardHandle::inUse());
        return QStringLiteral("%1x%2").arg(area.getWidth()).arg(area.getHeight());
    }) << "0x0";
    QTest::newRow("allPipOptions") << "::IPipService::allPipOptions" << Operation([](HDMIChipSettingCtrl *c) {
        // The list goes in holding a mode the device does not have. Without an answer it must come
        // back untouched; an emptied or replaced list gives "changed".
        std::vector<PipModeEntity> modes{mode(9, "as passed", {})};
        c->allPipOptions(CardHandle::inUse(), modes);
        return QString::fromStdString(modes.size() == 1 ? modes[0].getName() : std::string("changed"));
    }) << "as passed";
}

// No answer within 1500 ms: the value from before the call and "operation failed.".
void tst_PipController::silentDevice()
{
    QFETCH(QString, method);
    QFETCH(Operation, operation);
    QFETCH(QString, result);
    m_bench.silence(method.toStdString());
    QCOMPARE(operation(HDMIChipSettingCtrl::instance()), result);
    QCOMPARE(m_status->take(), QStringList{kFailed});
}

// The record and the title a window item carries; its menu changes nothing.
void tst_PipController::windowItem()
{
    QGraphicsScene scene(0, 0, 1920, 1080);
    const WindowInfoEntity record = window(2, 0.5f, 0, 0.5f, 1, 0, 1);
    auto *item = new MCSplitWindowItem3rd(QStringLiteral("HDMI1"), Qt::red, record);
    // The scene takes ownership of the item and deletes it, so the test does not.
    scene.addItem(item);
    item->setRect(0, 0, 959.6, 1078.6);
    item->setPos(100.6, 0.4);
    // QGraphicsItem::UserType (65536) plus 16. Code that tells window items from others by type()
    // depends on this value.
    QCOMPARE(item->type(), 65552);
    QCOMPARE(item->windowInfo().getX(), 0.5f);
    item->setScreen(2);
    QCOMPARE(item->caption(), QStringLiteral("Screen 2:HDMI1"));
    item->setSourceName(QStringLiteral("PC"));
    QCOMPARE(item->caption(), QStringLiteral("Screen 2:PC"));
    item->setWindowInfo(window(7, 0.1f, 0, 0.2f, 0.2f));
    QCOMPARE(item->windowInfo().getId(), 7);

    QImage canvas(64, 64, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    // Painting into an image runs the item's paint code without a view. The tooltip is checked
    // after this; the pixels are not looked at.
    scene.render(&painter);
    // Position and size are rounded, not cut off: 100.6 gives 101, 0.4 gives 0, 959.6 gives 960
    // and 1078.6 gives 1079.
    QCOMPARE(item->toolTip(), QStringLiteral("(101,0),(960,1079)"));

    const QPointF at = item->pos();
    const QRectF rect = item->rect();
    for (QAction *action : item->contextMenu()->actions())
        action->trigger();
    // Also proves that the loop above triggered something.
    QCOMPARE(item->contextMenu()->actions().size(), 2);
    QCOMPARE(item->pos(), at);
    QCOMPARE(item->rect(), rect);
    QCOMPARE(item->windowInfo().getId(), 7);
}

void tst_PipController::dragStaysInTheScene()
{
    QGraphicsScene scene(0, 0, 1920, 1080);
    auto *item = new MCSplitWindowItem3rd(QStringLiteral("HDMI1"), Qt::red, window(1, 0, 0, 0.25f, 0.25f));
    scene.addItem(item);
    item->setRect(0, 0, 480, 270);
    item->setPos(100, 100);
    QSignalSpy reported(item, &MCSplitWindowItem::sig_WindowRectChanged);
    mouse(item, QEvent::GraphicsSceneMousePress, QPointF(200, 200));
    mouse(item, QEvent::GraphicsSceneMouseMove, QPointF(3000, -500));
    mouse(item, QEvent::GraphicsSceneMouseRelease, QPointF(3000, -500));
    // The pointer moved by (2800, -700), which would put the window at (2900, -600). It stops at x
    // = 1920 - 480 = 1440 and y = 0, keeping its size.
    QCOMPARE(item->pos(), QPointF(1440, 0));
    QVERIFY(reported.size() >= 2);
    // The signal carries the window in scene coordinates, its position with its size, not the
    // item's local rectangle.
    QCOMPARE(reported.last().first().toRectF(), QRectF(1440, 0, 480, 270));
}

// pointerX counts from the window's left edge at x = 100, and the raw width is pointerX - 10. Near
// 960, half the scene, it snaps: 975 and 950 both do, 1200 does not. 2500 is held to 1920 - 100 =
// 1820. A raw 15 is as near to 0 as 975 is to 960, yet must not snap to nothing, and a raw -10
// becomes 1.
void tst_PipController::resizeSnapsAndNeverVanishes_data()
{
    QTest::addColumn<qreal>("pointerX");
    QTest::addColumn<qreal>("width");
    QTest::newRow("975 snaps down to the half") << 985.0 << 960.0;
    QTest::newRow("950 snaps up to the half") << 960.0 << 960.0;
    QTest::newRow("1200 stays") << 1210.0 << 1200.0;
    QTest::newRow("past the edge stops at it") << 2500.0 << 1820.0;
    QTest::newRow("15 stays a window") << 25.0 << 15.0;
    QTest::newRow("nothing is one pixel") << 0.0 << 1.0;
}

// Resizing at the handle: the pointer holds the bottom-right corner (10 px outside the window).
void tst_PipController::resizeSnapsAndNeverVanishes()
{
    QFETCH(qreal, pointerX);
    QFETCH(qreal, width);
    QGraphicsScene scene(0, 0, 1920, 1080);
    auto *item = new MCSplitWindowItem3rd(QStringLiteral("HDMI1"), Qt::red, window(1, 0, 0, 0.25f, 0.25f));
    scene.addItem(item);
    item->setRect(0, 0, 400, 300);
    item->setPos(100, 100);
    // Pressed 25 px right of the edge, although the width later comes out as the pointer less 10.
    // So the size follows where the pointer is, not how far it moved: 1210 gives 1200, where the
    // distance would give 400 + 1210 - 425 = 1185.
    mouse(item, QEvent::GraphicsSceneMousePress, QPointF(100 + 400 + 25, 100 + 300 + 10));
    mouse(item, QEvent::GraphicsSceneMouseMove, QPointF(100 + pointerX, 100 + 310));
    mouse(item, QEvent::GraphicsSceneMouseRelease, QPointF(100 + pointerX, 100 + 310));
    QCOMPARE(item->rect().width(), width);
    // The pointer stayed 310 px below the window's top, so the height is 310 - 10 = 300 as before.
    QCOMPARE(item->rect().height(), 300.0);
}

void tst_PipController::typedSizeIsClampedNotSnapped()
{
    QGraphicsScene scene(0, 0, 1920, 1080);
    auto *item = new MCSplitWindowItem3rd(QStringLiteral("HDMI1"), Qt::red, window(1, 0, 0, 0.25f, 0.25f));
    scene.addItem(item);
    item->setPos(100, 100);
    // A drag would snap 975 to 960, but a typed width is taken as it is. The zero height is raised
    // to one pixel.
    item->externalChangeSize(QSizeF(975, 0));
    QCOMPARE(item->rect().size(), QSizeF(975, 1));
    item->externalChangeSize(QSizeF(5000, 5000));
    // The limit is the room right of and below the position (100, 100): 1920 - 100 = 1820 and 1080
    // - 100 = 980.
    QCOMPARE(item->rect().size(), QSizeF(1820, 980));
}

void tst_PipController::modeButton()
{
    PipModeButton button(QStringLiteral("Stage"));
    // Before a mode is set the button holds a default record with id 0, which none of the modes
    // used here has.
    QCOMPARE(button.pipMode().getId(), 0);
    button.setPipMode(mode(8, "Stage", {window(20, 0, 0, 1, 1)}, 4));
    QCOMPARE(button.pipMode().getId(), 8);
    QCOMPARE(button.pipMode().getAudioId(), 4);
    QCOMPARE(button.text(), QStringLiteral("Stage"));
}

// Supplies main() with the application object that the status window, the menu and the button
// need.
QTEST_MAIN(tst_PipController)
#include "tst_pipcontroller.moc"
