/*
 * Runs the HDMI chip dialog against a simulated wall: a row loads a card described in JSON, builds
 * the dialog, works its controls, and compares the calls the wall logged, the card's stored
 * settings, the widgets and the messages shown. The wall has to be loaded before makeDialog(),
 * because the dialog already reads the card while it is constructed. The wall, its call log, its
 * planned faults, the status bar and the application settings are shared by all rows, so a row
 * clears the log right before the action it measures. Waits the dialog asks for are recorded
 * rather than slept through, while its busy sign runs on real time and is awaited with the QTRY
 * macros.
 */
#include "HdmiDialogTestKit.h"
#include "LegibilityKit.h"
#include "MainWindowTestKit.h"
#include "StatusMessages.h"

#include "device/CardHandle.h"
#include "hdmi/chip/HDMISettingDataDriver.h"
#include "hdmi/chip/MCHDMIChipAdvSetting.h"
#include "PlacementKit.h"
#include "hdmi/edid/AdvanceScreenPara.h"
#include "hdmi/edid/MCEDIDSetting.h"
#include "screen/usermode/pageUsermode.h"

#include "shell/ICore.h"
#include "shell/PageNavigator.h"
#include "shell/MaskWidget.h"

#include <ConnectionControl/DiagramTheme.h>
#include <ConnectionControl/MCSplitWindowItem.h>

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGraphicsView>
#include <QGraphicsSceneMouseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QtTest>

using namespace HdmiDialogTestKit;
using Dialog = MCHDMIChipAdvSetting;

namespace {

// Card 1 is the card that most helpers mean when they take no index. Card 3 is the second chip
// card of loadTwoChipCards, and card 2 is the one the outputs rows connect beside card 1.
const QUuid kCard = TestWall::uuidOf(1);

QString statusText()
{
    return Core::ICore::statusBar()->currentMessage();
}

// A message stays in the status bar until something replaces it. Without this a "Successful
// operation." left by an earlier step could satisfy a check on a step that reported nothing.
void clearStatus()
{
    Core::ICore::statusBar()->clearMessage();
}

// The HDMI chip calls that reached the wall since the log was cleared, as "Name(arguments)".
QStringList hdmiCalls()
{
    // This list is a filter, so an operation that is not in it never appears in hdmiCalls(), and a
    // check that no call was made says nothing about it. A new HDMI operation used by the dialog
    // has to be added here. Others are counted directly in the log, as layoutButtons does with
    // StopCurrentUsingItemDetectServer.
    static const QVector<SimOp> ops = {
        SimOp::ReadHDIMIDisplayArea,           SimOp::WriteHDIMIDisplayArea,      SimOp::ReadHDMIMultiScreenMode,
        SimOp::WriteHDMIMultiScreenMode,       SimOp::ReadHDMIMultiScreenInputSource, SimOp::WriteHDMIMultiScreenInputSource,
        SimOp::ReadHDMIImageRatio,             SimOp::WriteHDMIImageRatio,        SimOp::ReadHDIMIAudioSrc,
        SimOp::WriteHDIMIAudioSrc,             SimOp::ReadHDMIOutputSource,       SimOp::WriteHDMIOutputSource,
        SimOp::ReadHDIMIWindowShowStatus,      SimOp::ReadHDMIScreenParaSupportStatus, SimOp::ResetHDMISetting,
        SimOp::SetHDMIUserMode,                SimOp::ReadHDIMIAdvanceScreenPara, SimOp::WriteHDIMIAdvanceScreenPara};
    QStringList calls;
    for (const SimCall &call : SimWall::instance().callLog().entries()) {
        if (!ops.contains(call.op))
            continue;
        QStringList args;
        // QVariant turns a QSize into an empty string, so sizes are written out by hand. A display
        // area write then reads "WriteHDIMIDisplayArea(1280x720,0,true,2000)".
        for (const QVariant &arg : call.args)
            args.append(arg.userType() == QMetaType::QSize
                            ? QStringLiteral("%1x%2").arg(arg.toSize().width()).arg(arg.toSize().height())
                            : arg.toString());
        calls.append(simOpName(call.op) + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    return calls;
}

// Keeps the calls that change the card, told apart by the start of their name and left in the
// order they were made. "SetHDMIUserMode(0,true,2000)" counts as a write,
// "ReadHDMIImageRatio(true,2000)" does not. An operation that changes the card under another
// prefix would slip through.
QStringList writes(const QStringList &calls)
{
    QStringList found;
    for (const QString &call : calls) {
        if (call.startsWith(QLatin1String("Write")) || call.startsWith(QLatin1String("Set"))
            || call.startsWith(QLatin1String("Reset")))
            found.append(call);
    }
    return found;
}

// Empties the whole log, not just the HDMI calls, so counts taken straight from callLog() start
// from zero as well. The dialog's constructor reads the card, therefore rows call this after
// makeDialog() when they want the calls of one action alone.
void clearLog()
{
    SimWall::instance().callLog().clear();
}

// Returns a copy of card 1's settings as the simulated wall holds them now. It shows what a write
// really stored, independent of what the widgets claim, and must be called again after each
// action. The loaded wall must contain card 1, since the pointer is used without a check.
SimHdmiSettings cardSettings()
{
    return SimWall::instance().read([](const SimWallModel &model) { return model.card(kCard)->hdmi; });
}

QStringList itemTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// Data that is not a number reads as 0, which is also the value the output lists use for Android.
// An unexpected 0 can therefore mean an entry whose data was never set.
QList<int> itemData(const QComboBox *combo)
{
    QList<int> data;
    for (int i = 0; i < combo->count(); ++i)
        data.append(combo->itemData(i).toInt());
    return data;
}

// Takes the place from the item's scene position and only the size from its own rectangle, then
// rounds to whole pixels. The result is in display area pixels: window 2 of a dual layout on 1920
// x 1080 gives (960, 0, 960, 1080).
QRect windowRect(const MCSplitWindowItem *item)
{
    return QRectF(item->scenePos(), item->rect().size()).toRect();
}

// Painted colours lose a little to rounding.
bool sameColour(const QColor &a, const QColor &b)
{
    // Each channel, alpha included, may differ by up to 2: a red of 128 matches 130 but not 131.
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2
           && qAbs(a.alpha() - b.alpha()) <= 2;
}

// Sends the press straight to the item through its scene, without a view, so it works while the
// dialog is hidden. No view fills in the coordinates here, so both the item position and the scene
// position are set. The item must be in a scene.
void press(MCSplitWindowItem *item, const QPointF &itemPos)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
    event.setButton(Qt::LeftButton);
    event.setButtons(Qt::LeftButton);
    event.setPos(itemPos);
    event.setScenePos(item->mapToScene(itemPos));
    item->scene()->sendEvent(item, &event);
}

// Where two widgets of one layout overlap or a button or list is narrower than its text needs,
// names them; empty where every layout inside `top` gives its widgets room.
QString crowdedRows(const QWidget *top)
{
    QStringList found;
    // findChildren() leaves out the widget it is called on, so `top` is added by hand; otherwise
    // the rows of the outermost layout would not be checked.
    QList<const QWidget *> holders{top};
    holders += top->findChildren<const QWidget *>();
    for (const QWidget *holder : holders) {
        // Hidden holders are passed over because their layout is not kept up to date, and widgets
        // without a layout place their children on purpose, so an overlap there means nothing.
        if (!holder->isVisible() || !holder->layout())
            continue;
        // The widgets it lays out, with those of the layouts nested in its own (the zoom row under the view).
        QList<const QWidget *> rows;
        // A widget placed by a nested layout still has the holder as its parent, not the layout.
        // Asking for direct children therefore finds the widgets of nested layouts too, and their
        // geometries share one coordinate system and can be compared.
        for (const QWidget *child : holder->findChildren<const QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            // Dialogs opened from the holder are its children as well, but they float above it.
            // They are left out, or each of them would be reported as lying over the rows.
            if (child->isVisible() && !child->isWindow())
                rows.append(child);
        }
        for (int i = 0; i < rows.size(); ++i) {
            // Starting at i + 1 compares each pair once and keeps a widget from being compared
            // with itself. Widgets that merely touch do not intersect: one covering x 0 to 99 and
            // one starting at 100 are fine.
            for (int j = i + 1; j < rows.size(); ++j) {
                if (rows.at(i)->geometry().intersects(rows.at(j)->geometry()))
                    found << rows.at(i)->objectName() + QStringLiteral(" over ") + rows.at(j)->objectName();
            }
        }
    }
    // Buttons and lists are measured against their minimumSizeHint(), which follows from their
    // text and style. One that is narrower than that is reported by name with " cut".
    for (const QWidget *shown : top->findChildren<const QWidget *>()) {
        if (shown->isVisible() && (qobject_cast<const QAbstractButton *>(shown) || qobject_cast<const QComboBox *>(shown))
            && shown->width() < shown->minimumSizeHint().width())
            found << shown->objectName() + QStringLiteral(" cut");
    }
    // An empty list joins to an empty string, which compares equal to QString(). A caller can thus
    // compare with QString() and see the names of the crowded widgets in the failure output.
    return found.join(QStringLiteral(", "));
}

// The card in its custom layout showing the windows of `shown` (bit n-1 for window n), window 2's
// audio playing.
bool loadCustomLayout(int shown)
{
    // Mode 7 is the custom layout stored on the card. The audio source counts windows from 0, so 1
    // stands for window 2, whatever windows are shown. With `shown` 0x0e, binary 1110, windows 2,
    // 3 and 4 are shown; with 0x06 windows 2 and 3.
    return loadChipWall(chipCard(2, {{QStringLiteral("multiScreenMode"), 7},
                                     {QStringLiteral("windowShowStatus"), shown},
                                     {QStringLiteral("audioSource"), 1}}));
}

// Chip cards 1 and 3 beside each other, card 1 in use: `second` is a chip card as chipCard gives it.
bool loadTwoChipCards(const QJsonObject &first, const QJsonObject &second)
{
    // Only the keys listed below are carried over from `second` to a fresh card 3; anything else
    // set in it, its identity included, is dropped. A key missing in `second` leaves the default
    // of the fresh card. `first` is used whole, so extra keys such as userModes work for card 1
    // only.
    QJsonObject third = TestWall::senderCard(3, 2);
    for (const char *key : {"hdmiChipType", "sources", "hdmi", "screenParaSupport", "advanceScreenPara"}) {
        if (second.contains(QLatin1String(key)))
            third.insert(QLatin1String(key), second.value(QLatin1String(key)));
    }
    // Connects card 1 alone. Card 3 is on the wall but not in use until the row calls
    // TestWall::connect() for it, which is how rows choose the moment another card comes into use.
    return connected(TestWall::loadAndConnect(TestWall::wall({first, third}), 1));
}

// The same kind of copy as cardSettings(), but for a card chosen by index. Rows with two cards use
// it to show that a write meant for one card left the other as it was.
SimHdmiSettings settingsOf(int index)
{
    return SimWall::instance().read([index](const SimWallModel &model) { return model.card(TestWall::uuidOf(index))->hdmi; });
}

// True while the dialog shows a busy sign (the card's support status is read under one).
bool busyShown(const QWidget &dialog)
{
    // Looks for a visible sign, not just an existing one, because the dialog keeps its sign as a
    // hidden child after closing it. Messages such as an import refusal are of the same class and
    // would count too, so rows wait for the busy sign to go before they provoke one.
    const QList<ProgressMessageWnd *> busy = dialog.findChildren<ProgressMessageWnd *>();
    return std::any_of(busy.cbegin(), busy.cend(), [](const ProgressMessageWnd *sign) { return sign->isVisible(); });
}

// The 1080p60 timing, as the card and a screen-parameter file hold it.
QByteArray timing1080p()
{
    // Read by the dialog as a card's timing, these bytes give the pixel size 1920 x 1080. A
    // screen-parameter file made from them and imported has to reach the card as exactly the same
    // bytes.
    return QByteArray::fromHex("20eed908800738045802" "2c0058009400" "050004002400" "0101");
}

} // namespace

// The rows run in the order of the slots below and share one main window and one temporary folder.
// A row builds its own dialog, except those of rowsFitALaptopScreen that borrow the one of the
// screen page. The static helpers give the rows the dialog's window items, its form and its layout
// builder.
class tst_HdmiChipSetting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this before every data row, not only once for each test function.
    void init();

    // A slot whose name ends in _data is not a test of its own. It fills the table for the slot of
    // the same name, which then runs once for each row.
    void chipTypes_data();
    void chipTypes();
    void refreshReadsInOrderAndWritesNothing();
    void layoutRectangles_data();
    void layoutRectangles();
    void layoutButtons_data();
    void layoutButtons();
    void refusedLayoutWriteKeepsTheControls();
    void emptyAreaFallsBack();
    void customLayoutTogglesWindows();
    void windowGeometryFollowsTheBoxes();
    void sourceNames_data();
    void sourceNames();
    void windowSourcesFromTheCard_data();
    void windowSourcesFromTheCard();
    void firstSourceChangeAfterARefreshIsWritten();
    void selectInputSourceWritesNothing();
    void audioSource();
    void customLayoutAudioIsByWindow();
    void newCustomLayoutAudioFollowsTheWindows();
    void outputs_data();
    void outputs();
    void supportStatus_data();
    void supportStatus();
    void supportReadOfACardGoneIsSaid();
    void pixelSizeLimitsTheChoices();
    void pixelFieldsShowWholeNumbers();
    void sendWritesTheDisplayArea();
    void restoreKeepsTheChoices();
    void advancedSettingsButton();
    void junkImportRefusedOverTheDialog();
    void junkEdidRefusedOverItsWindow();
    void sendAfterImport_data();
    void sendAfterImport();
    void resetAsks_data();
    void resetAsks();
    void setEdidStartsFromTheDisplayArea();
    void setEdidStartsFromItsOwnCard_data();
    void setEdidStartsFromItsOwnCard();
    void showPutsTheFramesSideBySide();
    void splitViewFitsTheArea();
    void splitViewHasHeightOfItsOwn();
    void rowsFitALaptopScreen_data();
    void rowsFitALaptopScreen();
    void writesOnlyTheCardItShows_data();
    void writesOnlyTheCardItShows();
    void pixelLimitIsTheCardsOwn();

private:
    QString junkFile(const QString &name) const;
    std::unique_ptr<Dialog> makeDialog();
    // Returns a copy of the list, which does not follow later changes. After an action that adds,
    // removes or rebuilds windows it has to be called again, and item pointers kept from before
    // should not be used.
    static QList<MCSplitWindowItem *> windows(const Dialog &dialog) { return dialog.m_WindowItems; }
    static const MCHDMIChipAdvSettingForm &form(const Dialog &dialog) { return dialog.form; }
    // Builds a layout in the dialog directly, without the button click and the calls that a click
    // makes first. Rows use it with code 8, the new custom layout, keeping the mode id the dialog
    // has selected.
    static void buildLayout(Dialog &dialog, int code) { dialog.buildLayout(code, dialog.m_SelectedModeId, false); }

    // Holds the settings file, the junk files and the timing files of the rows. QTemporaryDir
    // removes it with its content when the test object is destroyed.
    QTemporaryDir m_dir;
    // One main window for all rows, owned by this object through initTestCase() and
    // cleanupTestCase(). Rows that show it must hide it again and leave user mode, since later
    // rows meet it in the state they leave.
    Core::Internal::MainWindow *m_window = nullptr;
    // Each wait asked for by a dialog from makeDialog(), as milliseconds and kind, in order. Waits
    // asked for while the dialog is being constructed are not in it, because the recording
    // function is set afterwards.
    QList<QPair<int, Dialog::WaitKind>> m_waits;
};

void tst_HdmiChipSetting::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(m_dir.isValid());
    // Set before the main window is built, so that the settings file in force during its
    // construction is the one in the temporary folder.
    setSettingsFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
    m_window = new Core::Internal::MainWindow;
}

void tst_HdmiChipSetting::cleanupTestCase()
{
    // Widgets must be gone before the QApplication is, and QTEST_MAIN still has it alive at this
    // point. If the temporary folder could not be made the pointer is still null, and deleting
    // null does nothing.
    delete m_window;
}

// Puts back what outlives a dialog: the last opened folder, the recorded waits and the status
// message. The wall is not touched here, so a row that needs one loads its own.
void tst_HdmiChipSetting::init()
{
    appSettings().lastOpenPath = m_dir.path();
    m_waits.clear();
    clearStatus();
}

std::unique_ptr<Dialog> tst_HdmiChipSetting::makeDialog()
{
    auto dialog = std::make_unique<Dialog>();
    // The recording function returns at once, so a wait of 3000 ms costs no time, but no events
    // are handled in it either. Only the dialog's own timers still take real time. The function
    // holds `this`, which is fine as the dialogs made here end with their row.
    dialog->setWaitFunction([this](int milliseconds, Dialog::WaitKind kind) { m_waits.append({milliseconds, kind}); });
    return dialog;
}

void tst_HdmiChipSetting::chipTypes_data()
{
    // firstChip is the chip type while the dialog is built, chip the type when it is read again.
    // In the rows "0 after 2" and "1 after 2" they differ, which shows that the preset list is
    // rebuilt rather than added to: 3840 x 2160, offered for type 2, must be gone afterwards.
    QTest::addColumn<int>("firstChip");
    QTest::addColumn<int>("chip");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("splitShown");
    QTest::addColumn<QString>("lastPreset");
    QTest::newRow("0") << 0 << 0 << QSize(650, 700) << true << QStringLiteral("1920 x 1080");
    QTest::newRow("1") << 1 << 1 << QSize(650, 280) << false << QStringLiteral("2560 x 1440");
    QTest::newRow("2") << 2 << 2 << QSize(650, 700) << true << QStringLiteral("3840 x 2160");
    QTest::newRow("5, unknown") << 5 << 5 << QSize(650, 280) << false << QStringLiteral("1920 x 1080");
    QTest::newRow("no chip") << 255 << 255 << QSize(650, 280) << false << QStringLiteral("1920 x 1080");
    QTest::newRow("0 after 2") << 2 << 0 << QSize(650, 700) << true << QStringLiteral("1920 x 1080");
    QTest::newRow("1 after 2") << 2 << 1 << QSize(650, 280) << false << QStringLiteral("2560 x 1440");
}

void tst_HdmiChipSetting::chipTypes()
{
    QFETCH(int, firstChip);
    QFETCH(int, chip);
    QFETCH(QSize, size);
    QFETCH(bool, splitShown);
    QFETCH(QString, lastPreset);

    QVERIFY(loadChipWall(chipCard(firstChip)));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    // Changes the chip type on the wall behind the dialog's back. Nothing tells the dialog, so the
    // new type can only arrive through the initFromDevice() call below.
    SimWall::instance().write([chip](SimWallModel &model) { model.card(kCard)->hdmiChipType = chip; });
    clearLog();
    dialog->initFromDevice();

    QCOMPARE(dialog->size(), size);
    // The minimum has to follow the size down as well as up. In the row "1 after 2" the height
    // falls from 700 to 280; with the old minimum of 700 in place Qt would hold the resize at 700.
    QCOMPARE(dialog->minimumSize(), size);
    // The dialog is never shown in this row, so isVisible() would be false for every child.
    // isHidden() tells whether the box itself was hidden.
    QCOMPARE(form(*dialog).groupBoxSplitScreen->isHidden(), !splitShown);
    QCOMPARE(form(*dialog).groupBoxOutput->isHidden(), !splitShown);
    const QComboBox *presets = form(*dialog).comboBoxPresetResolution;
    QCOMPARE(presets->itemText(0), QStringLiteral("1280 x 720"));
    QCOMPARE(presets->itemText(presets->count() - 1), lastPreset);
    // The size stored with the entry must agree with its text. Split at the spaces, "1920 x 1080"
    // gives the parts "1920", "x" and "1080", and parts 0 and 2 make the size.
    QCOMPARE(presets->itemData(presets->count() - 1).toSize(),
             QSize(lastPreset.section(QLatin1Char(' '), 0, 0).toInt(), lastPreset.section(QLatin1Char(' '), 2, 2).toInt()));
    // Only chips with a split screen are asked for their settings.
    QCOMPARE(hdmiCalls().isEmpty(), !splitShown);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("HDMIChip Setting"));
}

void tst_HdmiChipSetting::refreshReadsInOrderAndWritesNothing()
{
    const QJsonObject hdmi{{QStringLiteral("multiScreenMode"), 6}, {QStringLiteral("windowSources"), QStringLiteral("02 03 04 01")}};
    QVERIFY(loadChipWall(chipCard(2, hdmi)));
    const QStringList sixReads = {
        QStringLiteral("ReadHDMIMultiScreenMode(true,2000)"), QStringLiteral("ReadHDMIMultiScreenInputSource(0,true,2000)"),
        QStringLiteral("ReadHDMIImageRatio(true,2000)"),      QStringLiteral("ReadHDIMIAudioSrc(0,true,2000)"),
        QStringLiteral("ReadHDMIOutputSource(0,true,2000)"),  QStringLiteral("ReadHDIMIDisplayArea(0,true,2000)")};
    // Two further reads follow the six. The audio source is read a second time, after the status
    // of the windows shown, because the audio list of a custom layout depends on which windows
    // those are.
    const QStringList rest = {QStringLiteral("ReadHDIMIWindowShowStatus(0,true,2000)"), QStringLiteral("ReadHDIMIAudioSrc(0,true,2000)")};

    const std::unique_ptr<Dialog> dialog = makeDialog();
    // No refresh has been asked for yet: the constructor alone makes these reads. The support
    // status is not among them; it is read only after the Refresh button or a show of the dialog.
    QCOMPARE(hdmiCalls(), sixReads + rest);
    QCOMPARE(windows(*dialog).size(), 4);

    // The owners' refresh and the Refresh button: the same reads, no write, four windows again.
    clearLog();
    // The owners of the dialog set the guards first and read the card second. The guards are on
    // while the reads fill the controls, so that filling them is not taken for a change by the
    // user and written back.
    dialog->setRefreshGuards(true);
    dialog->initFromDevice();
    QCOMPARE(hdmiCalls(), sixReads + rest);

    clearLog();
    form(*dialog).btn_Refresh->click();
    QCOMPARE(windows(*dialog).size(), 4);
    // The busy window is held 3 s with events flowing, and stays while the card settles 1 s, with
    // events flowing too, before its support status is read; then it closes.
    QCOMPARE(m_waits, (QList<QPair<int, Dialog::WaitKind>>{{3000, Dialog::WaitKind::EventLoop}}));
    const QList<ProgressMessageWnd *> busy = dialog->findChildren<ProgressMessageWnd *>();
    QCOMPARE(busy.size(), 1);
    QVERIFY(busy.first()->isVisible());
    QTRY_VERIFY(busy.first()->isHidden());
    QCOMPARE(hdmiCalls(), sixReads + rest + QStringList{QStringLiteral("ReadHDMIScreenParaSupportStatus(true,2000)")});
    // A second Refresh must use the sign that is already there. Still finding one
    // ProgressMessageWnd shows that signs do not pile up as children of the dialog.
    form(*dialog).btn_Refresh->click();
    QCOMPARE(dialog->findChildren<ProgressMessageWnd *>().size(), 1);
}

void tst_HdmiChipSetting::layoutRectangles_data()
{
    using Windows = QVector<QRect>;
    QTest::addColumn<int>("code");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<Windows>("rects");
    QTest::addColumn<bool>("movable");
    QTest::newRow("full") << 0 << QSize(1920, 1080) << Windows{{0, 0, 1920, 1080}} << false;
    // Halves are rounded up in size and down in place. For a width of 1921 both windows are 961
    // wide and window 2 starts at 960, so it ends exactly at 1921 and the two share column 960.
    // Rounding the size down would leave a column at the right edge uncovered.
    QTest::newRow("dual, odd width") << 3 << QSize(1921, 1080) << Windows{{0, 0, 961, 1080}, {960, 0, 961, 1080}} << false;
    QTest::newRow("triple") << 4 << QSize(1920, 1080)
                            << Windows{{0, 0, 960, 1080}, {960, 0, 960, 540}, {960, 540, 960, 540}} << false;
    // The same rounding in both directions: 1921 x 1081 gives windows of 961 x 541 that start at
    // 960 and 540, so the last one reaches 1921 and 1081.
    QTest::newRow("quadruple, odd sides") << 6 << QSize(1921, 1081)
                                          << Windows{{0, 0, 961, 541}, {960, 0, 961, 541}, {0, 540, 961, 541}, {960, 540, 961, 541}}
                                          << false;
    QTest::newRow("new custom") << 8 << QSize(1920, 1080)
                                << Windows{{0, 0, 960, 540}, {960, 0, 960, 540}, {0, 540, 960, 540}, {960, 540, 960, 540}} << true;
    // Code 7 takes its windows from the card's stored layout, so no fixed rectangles exist for it,
    // and the table answers with an empty list as it does for a code it does not know. Callers
    // have to cope with no windows.
    QTest::newRow("user mode: built from the mode") << 7 << QSize(1920, 1080) << Windows{} << false;
    QTest::newRow("unknown 5") << 5 << QSize(1920, 1080) << Windows{} << false;
}

void tst_HdmiChipSetting::layoutRectangles()
{
    QFETCH(int, code);
    QFETCH(QSize, area);
    QFETCH(QVector<QRect>, rects);
    QFETCH(bool, movable);
    const QVector<HdmiChipTables::LayoutWindow> windows = HdmiChipTables::layoutWindows(code, area);
    QCOMPARE(windows.size(), rects.size());
    for (int i = 0; i < windows.size(); ++i) {
        // Windows are numbered from 1 in the order of the list. The same number is the item's
        // channel and the window argument of the source writes.
        QCOMPARE(windows.at(i).window, i + 1);
        QCOMPARE(windows.at(i).rect, rects.at(i));
        QCOMPARE(windows.at(i).movable, movable);
    }
}

void tst_HdmiChipSetting::layoutButtons_data()
{
    // The audio list holds one entry for each window of the layout, and the zoom choice is open
    // only for the single window of the full screen.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("audio");
    QTest::addColumn<bool>("zoom");
    QTest::newRow("full screen") << QStringLiteral("btnFullScreen") << 0 << QStringList{QStringLiteral("Screen 1")} << true;
    QTest::newRow("dual") << QStringLiteral("btnDoubleScreen") << 3
                          << QStringList{QStringLiteral("Screen 1"), QStringLiteral("Screen 2")} << false;
    QTest::newRow("triple") << QStringLiteral("btnTripleScreen") << 4
                            << QStringList{QStringLiteral("Screen 1"), QStringLiteral("Screen 2"), QStringLiteral("Screen 3")} << false;
    QTest::newRow("quadruple") << QStringLiteral("btnQuardrupleScreen") << 6
                               << QStringList{QStringLiteral("Screen 1"), QStringLiteral("Screen 2"), QStringLiteral("Screen 3"),
                                              QStringLiteral("Screen 4")}
                               << false;
}

void tst_HdmiChipSetting::layoutButtons()
{
    QFETCH(QString, button);
    QFETCH(int, code);
    QFETCH(QStringList, audio);
    QFETCH(bool, zoom);

    // Window sources HDMI1, HDMI3, HDMI2, DP; window 4's audio plays.
    const QJsonObject hdmi{{QStringLiteral("multiScreenMode"), 255},
                           {QStringLiteral("windowSources"), QStringLiteral("02 04 03 05")},
                           {QStringLiteral("audioSource"), 1}};
    // The card starts with mode 255, for which the dialog builds no window. Every window seen
    // after the click was therefore made by the click.
    QVERIFY(loadChipWall(chipCard(0, hdmi)));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    QVERIFY(windows(*dialog).isEmpty());
    clearLog();

    dialog->findChild<QPushButton *>(button)->click();

    // The expected rectangles come from the same table the dialog uses. Its numbers are checked
    // against literal values in layoutRectangles, so this row only has to show that the dialog
    // follows the table.
    const QVector<HdmiChipTables::LayoutWindow> expected = HdmiChipTables::layoutWindows(code, QSize(1920, 1080));
    const QStringList sources = {QStringLiteral("HDMI1"), QStringLiteral("HDMI3"), QStringLiteral("HDMI2"), QStringLiteral("DP")};
    const QList<MCSplitWindowItem *> items = windows(*dialog);
    QCOMPARE(items.size(), expected.size());
    // The order matters: the user mode is set to 0 first, then the layout is written, then the
    // audio source is read back, and only then are the sources of the windows written. The loop
    // below adds one source write for each window.
    QStringList calls = {QStringLiteral("SetHDMIUserMode(0,true,2000)"), QStringLiteral("WriteHDMIMultiScreenMode(%1,true,2000)").arg(code),
                         QStringLiteral("ReadHDIMIAudioSrc(0,true,2000)")};
    for (int i = 0; i < items.size(); ++i) {
        const MCSplitWindowItem *item = items.at(i);
        QCOMPARE(int(item->channel()), i + 1);
        QCOMPARE(windowRect(item), expected.at(i).rect);
        // Windows of the fixed layouts must not be selectable, because a selected window can be
        // changed through the geometry boxes. Only the new custom layout makes its windows
        // selectable.
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
        QCOMPARE(item->zValue(), 10.0);
        QVERIFY(sameColour(fillOf(items.at(i)), diagramTheme().portColor(i)));
        QVERIFY(dynamic_cast<HDMISettingDataDriver *>(item->m_hdmiSettingManger));
        QCOMPARE(item->caption(), QStringLiteral("Screen %1:%2").arg(i + 1).arg(sources.at(i)));
        // Every window's source is written, in window order.
        calls.append(QStringLiteral("WriteHDMIMultiScreenInputSource(%1,%2,true,2000)")
                         .arg(HdmiChipTables::sourceIdFromName(sources.at(i)))
                         .arg(i + 1));
    }
    QCOMPARE(hdmiCalls(), calls);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::StopCurrentUsingItemDetectServer), 0);
    QCOMPARE(cardSettings().multiScreenMode, quint8(code));
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));

    QVERIFY(dialog->findChild<QPushButton *>(button)->isChecked());
    QCOMPARE(f.btnCustomizeScreen->text(), QStringLiteral("Customize"));
    // All four rows of controls exist in any layout and are shown or hidden by the number of
    // windows. For the dual layout rows 0 and 1 show and rows 2 and 3 hide. The check boxes belong
    // to the custom layout, so none of them shows here.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(f.comboBoxScreen[size_t(i)]->isHidden(), i >= items.size());
        QCOMPARE(f.labelScreen[size_t(i)]->isHidden(), i >= items.size());
        QVERIFY(f.cbStatus_Screen[size_t(i)]->isHidden());
    }
    QVERIFY(f.frame_2->isHidden());
    QVERIFY(f.btnSaveUserMode->isHidden());
    QCOMPARE(f.radioBtnZoomFull->isEnabled(), zoom);
    QCOMPARE(f.radioBtnZoom16_9->isEnabled(), zoom);
    QCOMPARE(itemTexts(f.comboBoxAudioSource), audio);
    // The card's audio source 1 counts from 0 and means Screen 2. The full screen offers Screen 1
    // alone, so the choice falls back to it there.
    QCOMPARE(f.comboBoxAudioSource->currentText(), audio.size() > 1 ? QStringLiteral("Screen 2") : QStringLiteral("Screen 1"));
}

void tst_HdmiChipSetting::refusedLayoutWriteKeepsTheControls()
{
    QVERIFY(loadChipWall(chipCard(2, {{QStringLiteral("multiScreenMode"), 0}})));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    // failNext() spoils one call only. The click still checks the button and builds two windows,
    // so the dialog shows the layout the user chose while the card keeps mode 0, and the status
    // bar tells of the difference.
    SimWall::instance().faults().failNext(SimOp::WriteHDMIMultiScreenMode);
    form(*dialog).btnDoubleScreen->click();
    QCOMPARE(statusText(), QStringLiteral("operation failed."));
    QVERIFY(form(*dialog).btnDoubleScreen->isChecked());
    QCOMPARE(windows(*dialog).size(), 2);
    QCOMPARE(cardSettings().multiScreenMode, quint8(0));

    // A refused zoom write is reported the same way; zoom is offered in full screen only.
    form(*dialog).btnFullScreen->click();
    SimWall::instance().faults().failNext(SimOp::WriteHDMIImageRatio);
    // The zoom buttons are disabled outside the full screen, and click() on a disabled button does
    // nothing; hence the switch to full screen before this. The planned fault is used up by this
    // write, so the one for 4:3 below succeeds.
    form(*dialog).radioBtnZoom16_9->click();
    QCOMPARE(statusText(), QStringLiteral("operation failed."));
    form(*dialog).radioBtnZoom4_3->click();
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));
    QCOMPARE(cardSettings().imageRatio, quint8(DAPI::UI::EImageRatio_4_3));
    QVERIFY(form(*dialog).radioBtnZoom4_3->isChecked());
}

void tst_HdmiChipSetting::emptyAreaFallsBack()
{
    QVERIFY(loadChipWall(chipCard(2, {{QStringLiteral("displayArea"), QJsonArray{0, 0}}, {QStringLiteral("multiScreenMode"), 3}})));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    // The layout is laid out on the last offered preset.
    QCOMPARE(windows(*dialog).size(), 2);
    // With an area of 0 x 0 there is nothing to divide, so the last preset of chip type 2, 3840 x
    // 2160, stands in. Half of its width is 1920, which is where window 2 starts.
    QCOMPARE(windowRect(windows(*dialog).at(1)), QRect(1920, 0, 1920, 2160));
    QCOMPARE(form(*dialog).SplitScreengraphicsView->sceneRect(), QRectF(0, 0, 3840, 2160));
    // The spin boxes start at 1.
    QCOMPARE(dialog->customResolution(), QSize(1, 1));
    // This call has a fall-back of its own: 3840 x 2560, not the 3840 x 2160 on which the layout
    // was laid out. The view and its scene both have to get it, as a view can keep a rectangle
    // apart from its scene.
    dialog->updateSceneRect();
    QCOMPARE(form(*dialog).SplitScreengraphicsView->sceneRect(), QRectF(0, 0, 3840, 2560));
    QCOMPARE(form(*dialog).SplitScreengraphicsView->scene()->sceneRect(), QRectF(0, 0, 3840, 2560));
}

void tst_HdmiChipSetting::customLayoutTogglesWindows()
{
    // Mode 7 with a status of 0 is a custom layout in which no window is shown. The boxes are
    // present but unchecked, and the audio list is empty because only windows shown can play.
    QVERIFY(loadChipWall(chipCard(2, {{QStringLiteral("multiScreenMode"), 7}, {QStringLiteral("windowShowStatus"), 0}})));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    // The card's custom layout shows the window boxes and the geometry frame, disabled.
    for (QCheckBox *box : f.cbStatus_Screen) {
        QVERIFY(!box->isHidden());
        QVERIFY(!box->isChecked());
    }
    QVERIFY(!f.frame_2->isHidden());
    QVERIFY(!f.frame_2->isEnabled());
    QCOMPARE(f.frame_2->toolTip(), QStringLiteral("Please select the screen window first."));
    QVERIFY(f.btnCustomizeScreen->isChecked());
    QVERIFY(f.comboBoxAudioSource->count() == 0);

    clearLog();
    buildLayout(*dialog, 8);
    QList<MCSplitWindowItem *> items = windows(*dialog);
    QCOMPARE(items.size(), 4);
    for (MCSplitWindowItem *item : items)
        QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);
    for (QCheckBox *box : f.cbStatus_Screen)
        QVERIFY(box->isChecked());
    // Four windows, four writes: the call builds the layout without writing a layout code, since
    // that is done by the button handlers.
    QCOMPARE(writes(hdmiCalls()).size(), 4);

    // Clearing window 3's box removes window 3 only; checking it again puts it back at its quarter
    // with the colour of the fourth window and writes its source.
    clearLog();
    f.cbStatus_Screen[2]->click();
    items = windows(*dialog);
    QCOMPARE(items.size(), 3);
    // The list keeps the order in which windows were added, so after window 3 is gone it reads 1,
    // 2, 4. Code must look windows up by channel, not by place in the list.
    QCOMPARE(QList<int>({items.at(0)->channel(), items.at(1)->channel(), items.at(2)->channel()}), QList<int>({1, 2, 4}));
    QVERIFY(hdmiCalls().isEmpty());
    f.cbStatus_Screen[2]->click();
    items = windows(*dialog);
    QCOMPARE(items.size(), 4);
    // The window comes back at the end of the list, giving the order 1, 2, 4, 3. Its colour
    // follows the place in the list, index 3, while its rectangle follows its number: the lower
    // left quarter at (0, 540). The write carries source 4, HDMI3, for window 3.
    QCOMPARE(int(items.last()->channel()), 3);
    QCOMPARE(windowRect(items.last()), QRect(0, 540, 960, 540));
    QVERIFY(sameColour(fillOf(items.last()), diagramTheme().portColor(3)));
    QCOMPARE(hdmiCalls(), QStringList{QStringLiteral("WriteHDMIMultiScreenInputSource(4,3,true,2000)")});
}

void tst_HdmiChipSetting::windowGeometryFollowsTheBoxes()
{
    QVERIFY(loadChipWall(chipCard(2, {{QStringLiteral("multiScreenMode"), 7}})));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    buildLayout(*dialog, 8);
    MCSplitWindowItem *second = windows(*dialog).at(1);
    // A press selects the window and fills the geometry boxes from it. Until then the frame is
    // disabled, as its boxes would have no window to act on.
    press(second, QPointF(100, 100));
    QVERIFY(f.frame_2->isEnabled());
    QVERIFY(f.frame_2->toolTip().isEmpty());
    QCOMPARE(f.spinBoxCusWindowX->value(), 960);
    QCOMPARE(f.spinBoxCusWindowY->value(), 0);
    QCOMPARE(f.spinBoxCusWindowWidth->value(), 960);
    QCOMPARE(f.spinBoxCusWindowHeight->value(), 540);

    // The width goes first on purpose. At its full width of 960 the window would reach 1960 with X
    // at 1000, past the right edge of 1920, and could not stand there; at 500 it ends at 1500.
    f.spinBoxCusWindowWidth->setValue(500);
    f.spinBoxCusWindowX->setValue(1000);
    QCOMPARE(windowRect(second), QRect(1000, 0, 500, 540));
    // A width past the right edge ends at the edge; a place past the bottom keeps the window inside.
    f.spinBoxCusWindowWidth->setValue(5000);
    // The area is 1920 wide and the window starts at 1000, so 920 is the most it can have. The box
    // is set back to 920 too, so it shows the width in force and not the 5000 typed.
    QCOMPARE(windowRect(second), QRect(1000, 0, 920, 540));
    QCOMPARE(f.spinBoxCusWindowWidth->value(), 920);
    f.spinBoxCusWindowY->setValue(900);
    // The place is limited by the size: a window 540 high in an area of 1080 can start at 540 at
    // the lowest. Here the position gives way and the height stays, while too large a width is cut
    // and the position stays.
    QCOMPARE(windowRect(second), QRect(1000, 540, 920, 540));

    // Full screen windows are not selectable: a press reports nothing.
    f.btnFullScreen->click();
    // Changing the layout clears the boxes, since the window they described no longer exists. They
    // are still 0 after the press below, which shows that a fixed window does not fill them.
    QCOMPARE(f.spinBoxCusWindowX->value(), 0);
    press(windows(*dialog).first(), QPointF(10, 10));
    QCOMPARE(f.spinBoxCusWindowWidth->value(), 0);
}

void tst_HdmiChipSetting::sourceNames_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("loneClass8");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("idBack");
    // Id and name go both ways, except that id 1 has two names: "PC", or "HDMI4" when a class-8
    // card is alone. Both lead back to 1. An unknown id such as 9 is named HDMI1, so it comes back
    // as 2 and not as 9.
    QTest::newRow("Android") << 0 << false << QStringLiteral("Android") << 0;
    QTest::newRow("PC") << 1 << false << QStringLiteral("PC") << 1;
    QTest::newRow("PC of a lone class-8 card") << 1 << true << QStringLiteral("HDMI4") << 1;
    QTest::newRow("HDMI1") << 2 << false << QStringLiteral("HDMI1") << 2;
    QTest::newRow("HDMI2") << 3 << true << QStringLiteral("HDMI2") << 3;
    QTest::newRow("HDMI3") << 4 << false << QStringLiteral("HDMI3") << 4;
    QTest::newRow("DP") << 5 << false << QStringLiteral("DP") << 5;
    QTest::newRow("unknown id") << 9 << false << QStringLiteral("HDMI1") << 2;
}

void tst_HdmiChipSetting::sourceNames()
{
    QFETCH(int, id);
    QFETCH(bool, loneClass8);
    QFETCH(QString, name);
    QFETCH(int, idBack);
    QCOMPARE(HdmiChipTables::sourceNameFromId(id, loneClass8), name);
    QCOMPARE(HdmiChipTables::sourceIdFromName(name), idBack);
    // Names compare exactly; anything unknown is HDMI1.
    QCOMPARE(HdmiChipTables::sourceIdFromName(QStringLiteral("HDMI4")), 1);
    QCOMPARE(HdmiChipTables::sourceIdFromName(QStringLiteral("dp")), 2);
    QCOMPARE(HdmiChipTables::sourceIdFromName(QString()), 2);
}

void tst_HdmiChipSetting::windowSourcesFromTheCard_data()
{
    QTest::addColumn<int>("cardClass");
    QTest::addColumn<bool>("alone");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("selected");
    const QStringList names = {QStringLiteral("HDMI1"), QStringLiteral("HDMI2"), QStringLiteral("HDMI3"), QStringLiteral("DP"),
                               QStringLiteral("PC")};
    QStringList class8Names = names;
    class8Names.last() = QStringLiteral("HDMI4");
    // Id 0, Android, has no entry in the window lists. Window 4 therefore ends up with nothing
    // selected and an empty source name rather than with some other source.
    QTest::newRow("four ids") << 2 << false << QStringLiteral("05 01 03 00") << names
                              << QStringList{QStringLiteral("DP"), QStringLiteral("PC"), QStringLiteral("HDMI2"), QString()};
    QTest::newRow("lone class-8 card") << 8 << true << QStringLiteral("01 02 02 02") << class8Names
                                       << QStringList{QStringLiteral("HDMI4"), QStringLiteral("HDMI1"), QStringLiteral("HDMI1"),
                                                      QStringLiteral("HDMI1")};
    // The reply must hold four ids. With three of them none is used: the lists stay empty and all
    // four windows have no source, even those whose id did arrive.
    QTest::newRow("three ids") << 2 << false << QStringLiteral("02 03 04") << QStringList() << QStringList{QString(), QString(), QString(), QString()};
}

void tst_HdmiChipSetting::windowSourcesFromTheCard()
{
    QFETCH(int, cardClass);
    QFETCH(bool, alone);
    QFETCH(QString, reply);
    QFETCH(QStringList, names);
    QFETCH(QStringList, selected);

    // Mode 6 has four windows, so each of the four lists has a window whose source name can be
    // compared with it.
    const QJsonObject hdmi{{QStringLiteral("multiScreenMode"), 6}, {QStringLiteral("windowSources"), reply}};
    QVERIFY(loadChipWall(chipCard(2, hdmi, {}, cardClass), alone));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const QList<MCSplitWindowItem *> items = windows(*dialog);
    QCOMPARE(items.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QComboBox *combo = form(*dialog).comboBoxScreen[size_t(i)];
        QCOMPARE(itemTexts(combo), names);
        QCOMPARE(combo->currentText(), selected.at(i));
        QCOMPARE(items.at(i)->sourceName(), selected.at(i));
    }
    // Filling the lists changes their current entry, which looks the same to the dialog as a
    // choice by the user. No write may come of it, or a mere refresh would change the card.
    QVERIFY(writes(hdmiCalls()).isEmpty());
}

void tst_HdmiChipSetting::firstSourceChangeAfterARefreshIsWritten()
{
    // A full-screen layout has no window 2 that the refresh could hand its source to.
    QVERIFY(loadChipWall(chipCard(2, {{QStringLiteral("multiScreenMode"), 0}, {QStringLiteral("windowSources"), QStringLiteral("02 02 02 02")}})));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    QSignalSpy firstWindow(dialog.get(), &Dialog::sig_comboBoxScreen1TextChanged);
    // Guards are set and the card is read in several ways here, ending with guards set and no read
    // after them. None of that may swallow the user's next choice, which a guard left standing for
    // a signal that never came would do.
    dialog->setRefreshGuards(true);
    dialog->initFromDevice();
    form(*dialog).btn_Refresh->click();
    dialog->setRefreshGuards(true);
    clearLog();

    form(*dialog).comboBoxScreen[1]->setCurrentText(QStringLiteral("HDMI2"));
    QCOMPARE(hdmiCalls(), QStringList{QStringLiteral("WriteHDMIMultiScreenInputSource(3,2,true,2000)")});
    // Only the second byte changes. The source of window 2 is stored although the full screen does
    // not show that window, so it is in place when a layout with two windows is chosen.
    QCOMPARE(cardSettings().windowSources, QByteArray::fromHex("02030202"));
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));
    // The signal speaks for window 1 alone, so a change of window 2 must not raise it.
    QCOMPARE(firstWindow.count(), 0);

    // Window 1 is recaptioned and tells the screen page; a refused write says so.
    clearLog();
    form(*dialog).comboBoxScreen[0]->setCurrentText(QStringLiteral("DP"));
    QCOMPARE(hdmiCalls(), QStringList{QStringLiteral("WriteHDMIMultiScreenInputSource(5,1,true,2000)")});
    QCOMPARE(windows(*dialog).first()->caption(), QStringLiteral("Screen 1:DP"));
    QCOMPARE(firstWindow.count(), 1);
    SimWall::instance().faults().failNext(SimOp::WriteHDMIMultiScreenInputSource);
    form(*dialog).comboBoxScreen[0]->setCurrentText(QStringLiteral("HDMI3"));
    QCOMPARE(statusText(), QStringLiteral("operation failed."));
    // After a refused write the list keeps the user's choice, so it can differ from the card until
    // the next refresh.
    QCOMPARE(form(*dialog).comboBoxScreen[0]->currentText(), QStringLiteral("HDMI3"));
}

void tst_HdmiChipSetting::selectInputSourceWritesNothing()
{
    QVERIFY(loadChipWall(chipCard(2, {{QStringLiteral("multiScreenMode"), 0}, {QStringLiteral("windowSources"), QStringLiteral("02 02 02 02")}})));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    QSignalSpy firstWindow(dialog.get(), &Dialog::sig_comboBoxScreen1TextChanged);
    clearLog();
    // Shows a source that was chosen elsewhere: list and caption follow, but nothing is written
    // and no signal is sent. Setting the list directly would do both, and the page that made the
    // choice would hear its own change again.
    dialog->selectInputSource(DAPI::UI::EInputSource_PC);
    QCOMPARE(form(*dialog).comboBoxScreen[0]->currentText(), QStringLiteral("PC"));
    QCOMPARE(windows(*dialog).first()->caption(), QStringLiteral("Screen 1:PC"));
    // Android has no entry in the window list, so the call leaves the source chosen before, PC, as
    // it is.
    dialog->selectInputSource(DAPI::UI::EInputSource_Android);
    QCOMPARE(form(*dialog).comboBoxScreen[0]->currentText(), QStringLiteral("PC"));
    QVERIFY(hdmiCalls().isEmpty());
    QCOMPARE(firstWindow.count(), 0);
}

void tst_HdmiChipSetting::audioSource()
{
    QVERIFY(loadChipWall(chipCard(0, {{QStringLiteral("multiScreenMode"), 4}, {QStringLiteral("audioSource"), 2}})));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    QComboBox *audio = form(*dialog).comboBoxAudioSource;
    QCOMPARE(audio->currentText(), QStringLiteral("Screen 3"));
    clearLog();
    // In a fixed layout all windows are listed, so the place in the list equals the window counted
    // from 0: index 1 is Screen 2 and writes 1. In a custom layout this does not hold, as the next
    // rows show.
    audio->setCurrentIndex(1);
    QCOMPARE(hdmiCalls(), QStringList{QStringLiteral("WriteHDIMIAudioSrc(1,0,true,2000)")});
    QCOMPARE(cardSettings().audioSource, quint8(1));
    audio->setCurrentIndex(0);
    QCOMPARE(cardSettings().audioSource, quint8(0));
}

// In a custom layout the audio list holds only the windows shown: the card's audio window is found
// by name, and Send (with no change by the user) keeps it.
void tst_HdmiChipSetting::customLayoutAudioIsByWindow()
{
    QVERIFY(loadCustomLayout(0x0e));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    QCOMPARE(itemTexts(f.comboBoxAudioSource), (QStringList{"Screen 2", "Screen 3", "Screen 4"}));
    // The card says 1, meaning window 2. Used as a place in this list, which starts at Screen 2,
    // it would pick Screen 3; looked up by the name "Screen 2" it picks the right entry.
    QCOMPARE(f.comboBoxAudioSource->currentText(), QStringLiteral("Screen 2"));
    QVERIFY(f.btnCustomizeScreen->isChecked());

    f.btnResolutionSave->click();

    // The chosen entry stands at place 0 of the list. Writing the place would store 0, window 1,
    // which is not even shown; the window number has to be written instead.
    QCOMPARE(cardSettings().audioSource, quint8(1));
    QCOMPARE(f.comboBoxAudioSource->currentText(), QStringLiteral("Screen 2"));
}

// A new custom layout shows all four windows, so all four can play; later boxes add and remove
// choices, and the one chosen stays while its window is shown.
void tst_HdmiChipSetting::newCustomLayoutAudioFollowsTheWindows()
{
    QVERIFY(loadCustomLayout(0x06));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    QCOMPARE(itemTexts(f.comboBoxAudioSource), (QStringList{"Screen 2", "Screen 3"}));

    // Starts a new custom layout, which does not take over what the stored one showed. The list
    // grows from two entries to four, and the choice starts at Screen 1 although the card's audio
    // window was 2.
    dialog->on_btnCustomizeScreen_clicked();
    QCOMPARE(itemTexts(f.comboBoxAudioSource), (QStringList{"Screen 1", "Screen 2", "Screen 3", "Screen 4"}));
    QCOMPARE(f.comboBoxAudioSource->currentText(), QStringLiteral("Screen 1"));

    f.comboBoxAudioSource->setCurrentText(QStringLiteral("Screen 4"));
    // The value stored is 3, window 4 counted from 0.
    QCOMPARE(cardSettings().audioSource, quint8(3));
    // Taking window 1 away moves Screen 4 from place 3 to place 2 in the list. The choice has to
    // be kept by name, since keeping the place would lose it.
    f.cbStatus_Screen[0]->click();
    QCOMPARE(itemTexts(f.comboBoxAudioSource), (QStringList{"Screen 2", "Screen 3", "Screen 4"}));
    QCOMPARE(f.comboBoxAudioSource->currentText(), QStringLiteral("Screen 4"));
    // Window 4 leaves: the first window shown takes its place in the list.
    f.cbStatus_Screen[3]->click();
    QCOMPARE(itemTexts(f.comboBoxAudioSource), (QStringList{"Screen 2", "Screen 3"}));
    QCOMPARE(f.comboBoxAudioSource->currentText(), QStringLiteral("Screen 2"));
    // Window 1 returns to the front of the list, in window order and not at the end, and Screen 2
    // stays chosen although its place moves from 0 to 1.
    f.cbStatus_Screen[0]->click();
    QCOMPARE(itemTexts(f.comboBoxAudioSource), (QStringList{"Screen 1", "Screen 2", "Screen 3"}));
    QCOMPARE(f.comboBoxAudioSource->currentText(), QStringLiteral("Screen 2"));
}

void tst_HdmiChipSetting::outputs_data()
{
    QTest::addColumn<int>("cardClass");
    QTest::addColumn<bool>("alone");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("dpTexts");
    QTest::addColumn<QList<int>>("dpData");
    QTest::addColumn<QString>("dpLabel");
    QTest::addColumn<QStringList>("selected");   // HDMI Out 1, HDMI Out 2, DP Out
    QTest::addColumn<bool>("besideAnother");      // the bus card connected too, the chip card in use
    QTest::addColumn<bool>("connectDuringRefresh");  // chip card 3 (04 04 04) comes into use during a Refresh
    const QStringList hdmi = {QStringLiteral("HDMI 1"), QStringLiteral("HDMI 2"), QStringLiteral("HDMI 3")};
    // The card's reply names HDMI Out 2 first, then HDMI Out 1, then DP Out. "03 02 05" therefore
    // selects HDMI 1 (2) for Out 1, HDMI 2 (3) for Out 2 and DP (5) for DP Out.
    QTest::newRow("DP output") << 2 << false << QStringLiteral("03 02 05")
                               << hdmi + QStringList{QStringLiteral("DP"), QStringLiteral("Android"), QStringLiteral("Same Screen")}
                               << QList<int>{2, 3, 4, 5, 0, 6} << QStringLiteral("DP Out:")
                               << QStringList{QStringLiteral("HDMI 1"), QStringLiteral("HDMI 2"), QStringLiteral("DP")} << false
                               << false;
    QTest::newRow("card connected during Refresh")
        << 2 << false << QStringLiteral("03 02 05")
        << hdmi + QStringList{QStringLiteral("DP"), QStringLiteral("Android"), QStringLiteral("Same Screen")}
        << QList<int>{2, 3, 4, 5, 0, 6} << QStringLiteral("DP Out:")
        << QStringList{QStringLiteral("HDMI 1"), QStringLiteral("HDMI 2"), QStringLiteral("DP")} << false << true;
    // A class-8 card has HDMI 4 with the value 1 where others have DP with the value 5, and it
    // does so alone as well as beside another card. Both rows expect the same lists.
    for (const bool beside : {false, true}) {
        QTest::newRow(beside ? "class-8 card in use beside another" : "lone class-8 card")
            << 8 << !beside << QStringLiteral("06 04 01")
            << hdmi + QStringList{QStringLiteral("HDMI 4"), QStringLiteral("Android"), QStringLiteral("Same Screen")}
            << QList<int>{2, 3, 4, 1, 0, 6} << QStringLiteral("HDMI Out")
            << QStringList{QStringLiteral("HDMI 3"), QStringLiteral("Same Screen"), QStringLiteral("HDMI 4")} << beside << false;
    }
    // The reply must hold three values. With two of them neither is used, and each list stays at
    // its first entry, HDMI 1.
    QTest::newRow("two values change nothing")
        << 2 << false << QStringLiteral("06 04")
        << hdmi + QStringList{QStringLiteral("DP"), QStringLiteral("Android"), QStringLiteral("Same Screen")}
        << QList<int>{2, 3, 4, 5, 0, 6} << QStringLiteral("DP Out:")
        << QStringList{QStringLiteral("HDMI 1"), QStringLiteral("HDMI 1"), QStringLiteral("HDMI 1")} << false << false;
}

void tst_HdmiChipSetting::outputs()
{
    QFETCH(int, cardClass);
    QFETCH(bool, alone);
    QFETCH(QString, reply);
    QFETCH(QStringList, dpTexts);
    QFETCH(QList<int>, dpData);
    QFETCH(QString, dpLabel);
    QFETCH(QStringList, selected);
    QFETCH(bool, besideAnother);
    QFETCH(bool, connectDuringRefresh);

    const QJsonObject chip = chipCard(0, {{QStringLiteral("outputSources"), reply}}, {}, cardClass);
    if (connectDuringRefresh)
        QVERIFY(loadTwoChipCards(chip, chipCard(0, {{QStringLiteral("outputSources"), QStringLiteral("04 04 04")}})));
    else
        QVERIFY(loadChipWall(chip, alone));
    if (besideAnother) {
        // Card 1 has to be taken into use again after card 2 connects, so that the dialog reads
        // the class-8 card while both are connected.
        QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
        QVERIFY(TestWall::use(TestWall::uuidOf(1)));
        QCOMPARE(DAPI::GetUsingItemList().size(), 2);
    }
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    for (const QComboBox *combo : {f.comboBoxOutputHDMI1, f.comboBoxOutputHDMI2}) {
        QCOMPARE(itemTexts(combo), (QStringList{QStringLiteral("HDMI 1"), QStringLiteral("HDMI 2"), QStringLiteral("HDMI 3"),
                                                QStringLiteral("Same Screen")}));
        QCOMPARE(itemData(combo), (QList<int>{2, 3, 4, 6}));
    }
    QCOMPARE(itemTexts(f.comboBoxOutputDP), dpTexts);
    QCOMPARE(itemData(f.comboBoxOutputDP), dpData);
    QCOMPARE(f.label_6->text(), dpLabel);
    // On a class-8 card only one output row is left. The two HDMI rows are hidden but still
    // filled, and their values still go into each write.
    const bool oneRow = dpLabel == QLatin1String("HDMI Out");
    for (const QWidget *row : std::initializer_list<const QWidget *>{f.label_HDMI1out, f.label_HDMI2out, f.comboBoxOutputHDMI1,
                                                                     f.comboBoxOutputHDMI2})
        QCOMPARE(row->isHidden(), oneRow);
    QCOMPARE((QStringList{f.comboBoxOutputHDMI1->currentText(), f.comboBoxOutputHDMI2->currentText(), f.comboBoxOutputDP->currentText()}),
             selected);

    if (connectDuringRefresh) {
        // Card 3 comes into use during the refresh's event turn; card 1 is taken back afterwards.
        QTimer::singleShot(0, [] { QVERIFY(TestWall::connect(TestWall::uuidOf(3))); });
        // The refresh begins with card 1 in use and ends with card 3, so what it read belongs to
        // no single card. The change of output made below must therefore not be written, even
        // though card 1 is in use again by then.
        f.btn_Refresh->click();
        QVERIFY(TestWall::use(TestWall::uuidOf(1)));
        clearLog();
        f.comboBoxOutputDP->setCurrentIndex(f.comboBoxOutputDP->findText(QStringLiteral("HDMI 2")));
        // Card 3's outputs are never card 1's: nothing of them reaches card 1.
        QCOMPARE(settingsOf(1).outputSources, QByteArray::fromHex("030205"));
        QVERIFY(writes(hdmiCalls()).isEmpty());
        // A refresh with one card in use from start to end makes the dialog's content card 1's
        // again. The same change now goes through and alters the last byte alone, from 03 02 05 to
        // 03 02 03.
        f.btn_Refresh->click();
        QCOMPARE(f.comboBoxOutputDP->currentText(), QStringLiteral("DP"));
        clearLog();
        f.comboBoxOutputDP->setCurrentIndex(f.comboBoxOutputDP->findText(QStringLiteral("HDMI 2")));
        QCOMPARE(settingsOf(1).outputSources, QByteArray::fromHex("030203"));
    }

    // A change writes all three, HDMI Out 2 first.
    clearLog();
    // Entry 4 is Android, whose value is 0, and that is the third argument of the expected call.
    // The card takes its outputs only together, so the values of the other two lists are sent
    // along unchanged.
    f.comboBoxOutputDP->setCurrentIndex(4);
    QCOMPARE(hdmiCalls(), QStringList{QStringLiteral("WriteHDMIOutputSource(%1,%2,0,0,true,2000)")
                                          .arg(f.comboBoxOutputHDMI2->currentData().toInt())
                                          .arg(f.comboBoxOutputHDMI1->currentData().toInt())});
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));
}

void tst_HdmiChipSetting::supportStatus_data()
{
    QTest::addColumn<bool>("cardInUse");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("refuseRead");
    QTest::addColumn<bool>("supported");
    // A status counts as support only when it has exactly five bytes and starts with 01; shorter,
    // longer or refused replies count as no support. Without a card in use the frame stays
    // visible, but nothing is read for it.
    QTest::newRow("no card in use") << false << QString() << false << true;
    QTest::newRow("supported") << true << QStringLiteral("01 40 b3 d5 09") << false << true;
    QTest::newRow("not supported") << true << QStringLiteral("00 40 b3 d5 09") << false << false;
    QTest::newRow("short reply") << true << QStringLiteral("01 40 b3 d5") << false << false;
    QTest::newRow("long reply") << true << QStringLiteral("01 40 b3 d5 09 00") << false << false;
    QTest::newRow("read refused") << true << QStringLiteral("01 40 b3 d5 09") << true << false;
}

void tst_HdmiChipSetting::supportStatus()
{
    QFETCH(bool, cardInUse);
    QFETCH(QString, status);
    QFETCH(bool, refuseRead);
    QFETCH(bool, supported);

    QJsonObject card = chipCard(2, {}, status);
    card.insert(QStringLiteral("advanceScreenPara"), QString::fromLatin1(timing1080p().toHex(' ')));
    QVERIFY(loadChipWall(card));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    if (!cardInUse) {
        // The card goes after the dialog has been built and read from it, so the show below meets
        // a filled dialog with no card in use.
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(kCard), DAPI::ER_Success);
        QTRY_VERIFY(DAPI::GetUsingItemList().isEmpty());
    }
    if (refuseRead)
        SimWall::instance().faults().failNext(SimOp::ReadHDMIScreenParaSupportStatus);
    clearLog();
    dialog->show();
    // The dialog shows at once, the GUI thread never sleeps; with a card in use a busy sign covers
    // the card's settling second and the read.
    QVERIFY(m_waits.isEmpty());
    QCOMPARE(busyShown(*dialog), cardInUse);
    QTRY_VERIFY(!busyShown(*dialog));
    QCOMPARE(form(*dialog).frame_advanceParaSetting->isHidden(), !supported);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadHDMIScreenParaSupportStatus), cardInUse ? 1 : 0);
    QVERIFY(m_waits.isEmpty());
    // The row without a card expects the frame to show but the fields to stay empty, so
    // "supported" alone does not tell whether a timing was read.
    const bool read = cardInUse && supported;
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadHDIMIAdvanceScreenPara), read ? 1 : 0);
    QCOMPARE(form(*dialog).lineEdit_pixelWidth->text(), read ? QStringLiteral("1920") : QString());
    if (!read)
        return;
    // 1920 x 1080 on chip 2: the presets that fit, and the custom size held to the timing.
    QCOMPARE(itemTexts(form(*dialog).comboBoxPresetResolution),
             (QStringList{QStringLiteral("1280 x 720"), QStringLiteral("1600 x 900"), QStringLiteral("1920 x 1080")}));
    QCOMPARE(form(*dialog).spinBoxWidth->maximum(), 1920);
    QCOMPARE(form(*dialog).spinBoxHeight->maximum(), 1080);
    QCOMPARE(dialog->customResolution(), QSize(1920, 1080));
    QCOMPARE(form(*dialog).lineEdit_pixelHeight->text(), QStringLiteral("1080"));
    // The card's pixel-clock limit, 165 MHz, now bounds the timing dialog's sends.
    AdvanceScreenPara *timing = dialog->m_AdvanceScreenPara.get();
    // The frequency pushes the pixel clock past the limit the card gave in its support status. A
    // plain false would not show why the send was refused, so the message is checked as well.
    timing->box(ScreenParaRecord::VFreq)->setValue(700);
    QVERIFY(!timing->sendSilently());
    QCOMPARE(takeTips(timing), QStringList{QStringLiteral("PixelClock overflow, please reset parameters!")});
}

// The support status is read a second after the dialog shows: a card gone meanwhile answers
// nothing, and the dialog says so rather than leaving the user with empty fields.
void tst_HdmiChipSetting::supportReadOfACardGoneIsSaid()
{
    const QString supported = QStringLiteral("01 40 b3 d5 09");
    // Both cards support screen parameters. When card 1 goes, card 3 could still answer with a
    // good status, so the frame staying hidden shows that its answer was not taken for that of
    // card 1.
    QVERIFY(loadTwoChipCards(chipCard(2, {}, supported), chipCard(2, {}, supported)));
    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    QVERIFY(TestWall::use(kCard));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    dialog->initFromDevice();
    dialog->show();
    QVERIFY(busyShown(*dialog));
    // Collects messages from here on, so the one about the lost card is found even if another
    // message follows it in the status bar.
    StatusMessages status(Core::ICore::statusBar());
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(kCard), DAPI::ER_Success);
    QTRY_VERIFY(!busyShown(*dialog));
    QVERIFY(form(*dialog).frame_advanceParaSetting->isHidden());
    QVERIFY(status.take().contains(CardHandle::of(kCard).goneText()));
}

void tst_HdmiChipSetting::pixelSizeLimitsTheChoices()
{
    QVERIFY(loadChipWall(chipCard(2)));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    // Each of the two fields sets the limits anew when its text changes. Once both are in, the
    // presets up to 2560 x 1440 remain, four of them, and the custom size is set to the same size.
    f.lineEdit_pixelHeight->setText(QStringLiteral("1440"));
    f.lineEdit_pixelWidth->setText(QStringLiteral("2560"));
    QCOMPARE(f.comboBoxPresetResolution->count(), 4);
    QCOMPARE(dialog->customResolution(), QSize(2560, 1440));
    // Not a number: width 0, no preset fits.
    f.lineEdit_pixelWidth->setText(QStringLiteral("wide"));
    // Text that is no number counts as 0, and so does an empty field. A width of 0 leaves no
    // preset, and the maximum of 0 pulls the spin box below the 1 it otherwise starts at. Sending
    // such a size is refused elsewhere.
    QCOMPARE(f.comboBoxPresetResolution->count(), 0);
    QCOMPARE(f.spinBoxWidth->maximum(), 0);
    QCOMPARE(f.spinBoxWidth->value(), 0);
    f.lineEdit_pixelWidth->clear();
    QCOMPARE(f.spinBoxWidth->maximum(), 0);
}

// The two read-only pixel fields show the largest size the card can report in full.
void tst_HdmiChipSetting::pixelFieldsShowWholeNumbers()
{
    QVERIFY(loadChipWall(chipCard(2)));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    dialog->show();
    // The fields get their real width only once the window is laid out on screen, so measuring the
    // text before that would say nothing.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->slot_updateScreenParaUI(65535, 65535);
    for (QLineEdit *field : {form(*dialog).lineEdit_pixelWidth, form(*dialog).lineEdit_pixelHeight}) {
        QCOMPARE(field->text(), QStringLiteral("65535"));
        const QString cut = Legibility::cutOff(field, dialog.get());
        QVERIFY2(cut.isEmpty(), qPrintable(field->objectName() + QStringLiteral(": ") + cut));
    }
}

void tst_HdmiChipSetting::sendWritesTheDisplayArea()
{
    QVERIFY(loadChipWall(chipCard(2)));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    QCOMPARE(dialog->customResolution(), QSize(1920, 1080));
    QVERIFY(f.radioBtnCustomResolution->isChecked());
    QVERIFY(f.framePreSetResolution->isHidden());
    // Qt makes the buttons of a dialog auto-default, and then Return clicks one of them. With that
    // off for every button, Return and Enter reach the dialog itself, which treats them as Send.
    for (const QPushButton *button : dialog->findChildren<QPushButton *>()) {
        QVERIFY2(!button->autoDefault(), qPrintable(button->objectName()));
        QVERIFY(!button->isDefault());
    }

    f.spinBoxWidth->setValue(1280);
    f.spinBoxHeight->setValue(720);
    clearLog();
    f.btnResolutionSave->click();
    QCOMPARE(hdmiCalls(), QStringList{QStringLiteral("WriteHDIMIDisplayArea(1280x720,0,true,2000)")});
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));

    // Return in a box of the dialog and Enter act as Send; the preset choice sends the preset.
    f.radioBtnPresetResolution->click();
    QVERIFY(f.frameCustResolution->isHidden());
    QVERIFY(!f.framePreSetResolution->isHidden());
    f.comboBoxPresetResolution->setCurrentIndex(3);
    clearLog();
    // The box stands in the custom frame, which is hidden now, yet Return in it sends the preset.
    // What is sent depends on the radio button and not on where the key was pressed. Each of the
    // two keys gives one write.
    QTest::keyClick(f.spinBoxWidth, Qt::Key_Return);
    QTest::keyClick(dialog.get(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(hdmiCalls(), (QStringList{QStringLiteral("WriteHDIMIDisplayArea(2560x1440,0,true,2000)"),
                                       QStringLiteral("WriteHDIMIDisplayArea(2560x1440,0,true,2000)")}));
    QCOMPARE(cardSettings().displayArea, QSize(2560, 1440));

    // A refused write is reported and the choice stays.
    SimWall::instance().faults().failNext(SimOp::WriteHDIMIDisplayArea);
    f.comboBoxPresetResolution->setCurrentIndex(0);
    f.btnResolutionSave->click();
    QCOMPARE(statusText(), QStringLiteral("operation failed."));
    QCOMPARE(f.comboBoxPresetResolution->currentText(), QStringLiteral("1280 x 720"));
    QCOMPARE(cardSettings().displayArea, QSize(2560, 1440));

    // Screen parameters below every preset offer none to send; a side of 0 is none to send either.
    f.lineEdit_pixelHeight->setText(QStringLiteral("600"));
    f.lineEdit_pixelWidth->setText(QStringLiteral("1024"));
    QCOMPARE(f.comboBoxPresetResolution->count(), 0);
    clearLog();
    f.btnResolutionSave->click();
    QVERIFY(hdmiCalls().isEmpty());
    QCOMPARE(statusText(), QStringLiteral("No display area was sent: no preset resolution fits 1024 x 600."));
    // The custom size is bound by the pixel fields, so a width of 0 makes it 0 x 600. It is
    // refused because a display area needs both sides; the card keeps 2560 x 1440.
    f.lineEdit_pixelWidth->setText(QStringLiteral("0"));
    f.radioBtnCustomResolution->click();
    QCOMPARE(dialog->customResolution(), QSize(0, 600));
    f.btnResolutionSave->click();
    QVERIFY(hdmiCalls().isEmpty());
    QCOMPARE(statusText(), QStringLiteral("No display area was sent: 0 x 600 has a side of 0."));
    QCOMPARE(cardSettings().displayArea, QSize(2560, 1440));
}

// A show by the window system (un-minimised, restored from the task bar) reads nothing again: the
// preset chosen stays what Send sends.
void tst_HdmiChipSetting::restoreKeepsTheChoices()
{
    QJsonObject card = chipCard(2, {}, QStringLiteral("01 40 b3 d5 09"));
    card.insert(QStringLiteral("advanceScreenPara"), QString::fromLatin1(timing1080p().toHex(' ')));
    QVERIFY(loadChipWall(card));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    dialog->show();
    QTRY_VERIFY(!busyShown(*dialog));
    // The support read has finished and cut the list to the three presets that fit 1920 x 1080. A
    // further read would fill the list again and could lose the choice made below.
    QCOMPARE(f.comboBoxPresetResolution->count(), 3);
    f.radioBtnPresetResolution->click();
    f.comboBoxPresetResolution->setCurrentText(QStringLiteral("1920 x 1080"));
    clearLog();

    dialog->setWindowState(Qt::WindowMinimized);
    Core::ICore::bringToFront(dialog.get());
    QVERIFY(!dialog->isMinimized());
    // A read would go under the busy sign: once no sign stands, what it would change has changed.
    QTRY_VERIFY(!busyShown(*dialog));
    QCOMPARE(f.comboBoxPresetResolution->currentText(), QStringLiteral("1920 x 1080"));
    // Un-minimising also sends the dialog a show event. The absent support read shows that the
    // dialog tells such an event apart from being opened by the program.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadHDMIScreenParaSupportStatus), 0);
    f.btnResolutionSave->click();
    QCOMPARE(hdmiCalls(), QStringList{QStringLiteral("WriteHDIMIDisplayArea(1920x1080,0,true,2000)")});
}

void tst_HdmiChipSetting::advancedSettingsButton()
{
    QVERIFY(loadChipWall(chipCard(2)));
    {
        const std::unique_ptr<Dialog> plain = makeDialog();
        QVERIFY(form(*plain).pushButtonAdvanceSettings->isHidden());
    }
    // The setting is looked at while the dialog is built, so it is on just for that moment.
    // Turning it off at once keeps it out of the rows that follow, and the button of this dialog
    // stays.
    appSettings().showAdvancedVideoSettings = true;
    const std::unique_ptr<Dialog> dialog = makeDialog();
    appSettings().showAdvancedVideoSettings = false;
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    QVERIFY(!f.pushButtonAdvanceSettings->isHidden());
    AdvanceScreenPara *timing = dialog->m_AdvanceScreenPara.get();
    f.radioBtnPresetResolution->click();
    f.pushButtonAdvanceSettings->click();
    QVERIFY(timing->isVisible());
    // Closing the timing dialog goes back to the custom size ...
    timing->close();
    QVERIFY(f.radioBtnCustomResolution->isChecked());
    QVERIFY(f.framePreSetResolution->isHidden());
    // ... choosing a preset closes it without that.
    f.pushButtonAdvanceSettings->click();
    f.radioBtnPresetResolution->click();
    QVERIFY(timing->isHidden());
    QVERIFY(f.radioBtnPresetResolution->isChecked());
    QVERIFY(!f.framePreSetResolution->isHidden());
}

void tst_HdmiChipSetting::sendAfterImport_data()
{
    // chipTips are the messages expected over the chip dialog and timingTips those over the timing
    // dialog. timingWrites counts the writes that reached the wall, so the refused one counts as 1
    // while an unsupported card gets 0.
    QTest::addColumn<QString>("support");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QStringList>("chipTips");
    QTest::addColumn<QStringList>("timingTips");
    QTest::addColumn<int>("timingWrites");
    // Between the import and Send: "refresh" reads the card's own timing over it; "another card": the
    // card goes, a second chip card comes into use and the dialog is read again for it.
    QTest::addColumn<QString>("between");
    QTest::newRow("sent") << QStringLiteral("01 40 b3 d5 09") << false
                          << QStringList{QStringLiteral("please set HDMI load information and split screen after updating the "
                                                        "screen Parameter file")}
                          << QStringList() << 1 << QString();
    QTest::newRow("refused") << QStringLiteral("01 40 b3 d5 09") << true << QStringList()
                             << QStringList{QStringLiteral("Send failed!")} << 1 << QString();
    QTest::newRow("unsupported") << QStringLiteral("00 40 b3 d5 09") << false << QStringList{QStringLiteral("Send failed!")}
                                 << QStringList() << 0 << QString();
    // The import is over: Send writes the display area, as after any Send.
    QTest::newRow("Refresh before Send") << QStringLiteral("01 40 b3 d5 09") << false << QStringList() << QStringList() << 0
                                         << QStringLiteral("refresh");
    QTest::newRow("another chip card in use before Send") << QStringLiteral("01 40 b3 d5 09") << false << QStringList()
                                                          << QStringList() << 0 << QStringLiteral("another card");
    // The import comes within the card's settling second after the dialog shows: the support read
    // that follows leaves it in place, and Send sends it.
    QTest::newRow("imported before the support read") << QStringLiteral("01 40 b3 d5 09") << false
                                                      << QStringList{QStringLiteral("please set HDMI load information and "
                                                                                    "split screen after updating the "
                                                                                    "screen Parameter file")}
                                                      << QStringList() << 1 << QStringLiteral("import, then read");
    // ... while the file is being chosen: the file was chosen for the card before, and is not taken.
    QTest::newRow("another chip card in use while the file is chosen")
        << QStringLiteral("01 40 b3 d5 09") << false << QStringList() << QStringList() << 0
        << QStringLiteral("another card while choosing");
}

// 9216 bytes of no kind a file chooser of the dialogs takes, under that name; empty when not written.
QString tst_HdmiChipSetting::junkFile(const QString &name) const
{
    // The bytes follow a fixed rule, starting 7, 138, 18, so the file is the same in every run.
    // The callers check that the name is not empty, which covers both a failed open and a short
    // write. The refusal of the EDID window names the length of 9216 bytes.
    QFile junk(m_dir.filePath(name));
    QByteArray bytes(9216, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131 + 7) % 251);
    return junk.open(QIODevice::WriteOnly) && junk.write(bytes) == bytes.size() ? junk.fileName() : QString();
}

// The screen-parameter file is chosen over this dialog (the timing dialog it goes through is
// hidden), and a file refused is said over this dialog until the user closes the message.
void tst_HdmiChipSetting::junkImportRefusedOverTheDialog()
{
    QVERIFY(loadChipWall(chipCard(2, {}, QStringLiteral("01 40 b3 d5 09"))));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTRY_VERIFY(!busyShown(*dialog));
    FileDialogs files;
    files.answer = junkFile(QStringLiteral("random.json"));
    QVERIFY(!files.answer.isEmpty());
    form(*dialog).pushButtonImportPara->click();
    // value(0) gives null when no file chooser was opened, so the comparison fails cleanly instead
    // of reading past the end of the list.
    QCOMPARE(files.parents.value(0), dialog.get());
    // The dialog's busy sign is a hidden child of the same class, so the message is looked for by
    // being visible and by the start of its text.
    ProgressMessageWnd *refusal = nullptr;
    for (ProgressMessageWnd *shown : dialog->findChildren<ProgressMessageWnd *>()) {
        if (shown->isVisible() && shown->text().startsWith(QStringLiteral("Import failed.")))
            refusal = shown;
    }
    QVERIFY(refusal);
    QVERIFY2(refusal->text().contains(QStringLiteral("not JSON")), qPrintable(refusal->text()));
    QCOMPARE(placementProblem(refusal, dialog.get()), QString());
    // It does not close by itself.
    QVERIFY(!QTest::qWaitFor([refusal] { return !refusal->isVisible(); }, 3000));
    // The refused file must leave the timing read from the card in place, so the field is not
    // empty.
    QVERIFY(!form(*dialog).lineEdit_pixelWidth->text().isEmpty());
    // The message waits for the user, and no one closes it here, so it is deleted.
    delete refusal;
}

// A file refused by the EDID window's "Set EDID" is said over that window until the user closes it.
void tst_HdmiChipSetting::junkEdidRefusedOverItsWindow()
{
    QVERIFY(loadChipWall(chipCard(2)));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // The EDID window is made by the first click, so m_EdidSetting can be used only after it.
    form(*dialog).btnSetEDID->click();
    MCEDIDSetting *edid = dialog->m_EdidSetting.get();
    QVERIFY(edid && edid->isVisible());
    FileDialogs files;
    files.answer = junkFile(QStringLiteral("random-edid.bin"));
    QVERIFY(!files.answer.isEmpty());
    // The file is only chosen by the second click; its content is judged when the third one sets
    // the EDID. The message therefore appears after the last click and over the EDID window.
    edid->findChild<QRadioButton *>(QStringLiteral("radioButton_ImportFile"))->click();
    edid->findChild<QPushButton *>(QStringLiteral("btnImportFile"))->click();
    edid->findChild<QPushButton *>(QStringLiteral("pushBtn_EDIDSetting"))->click();
    ProgressMessageWnd *refusal = nullptr;
    for (ProgressMessageWnd *shown : edid->findChildren<ProgressMessageWnd *>()) {
        if (shown->isVisible() && shown->text().startsWith(QStringLiteral("EDID not written: the file holds 9216 bytes")))
            refusal = shown;
    }
    QVERIFY(refusal);
    QCOMPARE(placementProblem(refusal, edid), QString());
    QVERIFY(!refusal->closesByItself());
    delete refusal;
    edid->hide();
}

void tst_HdmiChipSetting::sendAfterImport()
{
    QFETCH(QString, support);
    QFETCH(bool, refuse);
    QFETCH(QStringList, chipTips);
    QFETCH(QStringList, timingTips);
    QFETCH(int, timingWrites);
    QFETCH(QString, between);

    // The cards' own timing, 1280 x 720, which a read puts over the import.
    QJsonObject cardJson = chipCard(2, {}, support);
    // The card's own timing is made 1280 x 720 so that it can be told from the imported 1920 x
    // 1080. The rest of the record stays as it was. Rows with nothing between import and Send keep
    // the default timing of the card.
    if (!between.isEmpty()) {
        ScreenParaRecord own;
        QVERIFY(own.setBytes(timing1080p()));
        own.setValue(ScreenParaRecord::Width, 1280);
        own.setValue(ScreenParaRecord::Height, 720);
        cardJson.insert(QStringLiteral("advanceScreenPara"), QString::fromLatin1(own.bytes().toHex(' ')));
    }
    if (between.startsWith(QLatin1String("another card")))
        QVERIFY(loadTwoChipCards(cardJson, cardJson));
    else
        QVERIFY(loadChipWall(cardJson));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    dialog->show();
    const bool importFirst = between == QLatin1String("import, then read");
    // The row that imports first has to act while the busy sign still stands, as the support read
    // is then still to come. The other rows wait until it is over, so that it cannot fall between
    // their steps.
    if (importFirst)
        QVERIFY(busyShown(*dialog));
    else
        QTRY_VERIFY(!busyShown(*dialog));
    AdvanceScreenPara *timing = dialog->m_AdvanceScreenPara.get();
    ScreenParaRecord record;
    QVERIFY(record.setBytes(timing1080p()));
    QFile file(m_dir.filePath(QStringLiteral("1080p.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(record.toFile());
    file.close();
    FileDialogs files;
    files.answer = file.fileName();
    // Swaps card 1 for card 3 and reads the dialog again, which is what ends an import made for
    // card 1. It runs either between import and Send or, through whileOpen, while the file chooser
    // is still open.
    const auto anotherCard = [&dialog] {
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
        QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
        dialog->initFromDevice();
    };
    if (between == QLatin1String("another card while choosing"))
        files.whileOpen = anotherCard;
    form(*dialog).pushButtonImportPara->click();
    // The chosen file was meant for the card that was in use when the chooser opened. It is
    // dropped with a message, and the width of 1280 shows that the timing dialog holds card 3's
    // own timing and not the 1920 of the file.
    if (files.whileOpen) {
        QCOMPARE(takeTips(dialog.get()).filter(QStringLiteral("Import")), QStringList{QStringLiteral("Import failed.\nAnother sender card came into use while the "
                                                              "file was being chosen: nothing was imported.")});
        QCOMPARE(timing->paraWidth(), ushort(1280));
    }
    // The support read is over now and has not replaced the import: the field still shows 1920,
    // not the card's 1280. Clearing `between` makes the rest of the row expect what a plain import
    // followed by Send gives.
    if (importFirst) {
        QTRY_VERIFY(!busyShown(*dialog));
        QCOMPARE(form(*dialog).lineEdit_pixelWidth->text(), QStringLiteral("1920"));
        between.clear();
    }
    takeTips(timing);
    takeTips(dialog.get());
    QUuid card = between.startsWith(QLatin1String("another card")) ? TestWall::uuidOf(3) : kCard;
    if (between == QLatin1String("refresh")) {
        form(*dialog).btn_Refresh->click();
        QTRY_VERIFY(!busyShown(*dialog));
    } else if (between == QLatin1String("another card")) {
        anotherCard();
    }
    // The import no longer counts in these rows, so Send goes by the ordinary controls. They are
    // set to a custom size here, so that there is a display area to send.
    if (!between.isEmpty()) {
        form(*dialog).radioBtnCustomResolution->click();
        form(*dialog).spinBoxWidth->setValue(1280);
        form(*dialog).spinBoxHeight->setValue(720);
    }
    // Messages from the steps so far are taken away, so the ones compared after Send come from
    // Send alone.
    takeTips(timing);
    takeTips(dialog.get());
    // The card's timing is kept from before Send, to show afterwards that the imported file did
    // not reach the card shown.
    const QByteArray timingBefore = SimWall::instance().read(
        [card](const SimWallModel &model) { return model.card(card)->advanceScreenPara; });

    if (refuse)
        SimWall::instance().faults().failNext(SimOp::WriteHDIMIAdvanceScreenPara);
    clearLog();
    form(*dialog).btnResolutionSave->click();
    QCOMPARE(takeTips(dialog.get()), chipTips);
    QCOMPARE(takeTips(timing), timingTips);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteHDIMIAdvanceScreenPara), timingWrites);
    if (!between.isEmpty()) {
        // The display area goes, to the card shown, and the imported file reaches no card.
        QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteHDIMIDisplayArea), 1);
        QCOMPARE(SimWall::instance().read([card](const SimWallModel &model) { return model.card(card)->advanceScreenPara; }),
                 timingBefore);
        return;
    }
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteHDIMIDisplayArea), 0);
    if (timingWrites && !refuse)
        QCOMPARE(SimWall::instance().read([](const SimWallModel &model) { return model.card(kCard)->advanceScreenPara; }),
                 timing1080p());

    // The import is used up either way: the next Send writes the display area.
    clearLog();
    form(*dialog).btnResolutionSave->click();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteHDIMIDisplayArea), 1);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteHDIMIAdvanceScreenPara), 0);
}

void tst_HdmiChipSetting::resetAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void tst_HdmiChipSetting::resetAsks()
{
    QFETCH(bool, yes);
    QVERIFY(loadChipWall(chipCard(2, {{QStringLiteral("multiScreenMode"), 3}})));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    // The card is loaded with layout 3 and moved to 6, so the two answers can be told apart: after
    // Yes the card is back at the 3 it was loaded with, after No it still has 6.
    form(*dialog).btnQuardrupleScreen->click();
    QCOMPARE(cardSettings().multiScreenMode, quint8(6));
    ModalAnswers answers;
    answers.answerYes(yes);
    clearLog();
    form(*dialog).btnReset->click();
    QCOMPARE(answers.seen, QStringList{QStringLiteral("Question|Are you sure to reset?")});
    QCOMPARE(answers.parents, QList<QWidget *>{dialog.get()});
    QCOMPARE(hdmiCalls(), yes ? QStringList{QStringLiteral("ResetHDMISetting(true,2000)")} : QStringList());
    QCOMPARE(cardSettings().multiScreenMode, quint8(yes ? 3 : 6));
}

void tst_HdmiChipSetting::setEdidStartsFromTheDisplayArea()
{
    QVERIFY(loadChipWall(chipCard(0, {{QStringLiteral("displayArea"), QJsonArray{1366, 768}}})));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    dialog->initFromDevice();
    // The spin boxes of this dialog are not what the EDID dialog starts from.
    form(*dialog).spinBoxWidth->setValue(1000);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    form(*dialog).btnSetEDID->click();
    MCEDIDSetting *edid = dialog->m_EdidSetting.get();
    QVERIFY(edid && edid->isVisible());
    // It opens over the dialog, and keeps its place when "Partial Setting" changes its height.
    QVERIFY2(placementProblem(edid, dialog.get()).isEmpty(), qPrintable(placementProblem(edid, dialog.get())));
    const auto box = [edid](const char *name) { return edid->findChild<QSpinBox *>(QLatin1String(name))->value(); };
    QCOMPARE(box("spinBox_PixelWidth"), 1366);
    QCOMPARE(box("spinBox_PixelHeight"), 768);
    QVERIFY(!edid->findChild<QRadioButton *>(QStringLiteral("radioButton_PartialSetting"))->isHidden());
    const QPoint opened = edid->pos();
    edid->findChild<QRadioButton *>(QStringLiteral("radioButton_PartialSetting"))->click();
    QCOMPARE(edid->pos(), opened);
    // Open but out of sight, it comes back to the front.
    edid->setWindowState(Qt::WindowMinimized);
    form(*dialog).btnSetEDID->click();
    QCOMPARE(dialog->m_EdidSetting.get(), edid);
    QVERIFY(!edid->isMinimized());

    // Shown again after the card's area was read anew: its sides held to at least 1.
    edid->hide();
    SimWall::instance().write([](SimWallModel &model) { model.card(kCard)->hdmi.displayArea = QSize(0, 0); });
    QCOMPARE(DAPI::ReadHDIMIDisplayArea(DAPI::UI::EHDMIChannel_Output, true, 2000), DAPI::ER_Success);
    form(*dialog).btnSetEDID->click();
    QCOMPARE(box("spinBox_PixelWidth"), 1);
    QCOMPARE(box("spinBox_PixelHeight"), 1);
    edid->hide();
}

void tst_HdmiChipSetting::setEdidStartsFromItsOwnCard_data()
{
    QTest::addColumn<bool>("silent");   // the card in use does not answer the area read
    QTest::addColumn<QSize>("shown");   // what the resolution boxes hold; invalid: they are not ticked
    QTest::addColumn<bool>("openBefore");   // the EDID dialog is open from the time card 1 was shown
    QTest::newRow("card answers") << false << QSize(1280, 720) << false;
    QTest::newRow("card does not answer") << true << QSize() << false;
    QTest::newRow("open still for the card shown before") << false << QSize(1280, 720) << true;
}

// The library keeps the area of the card it last read, which may be another card's: a resolution
// the EDID dialog starts from, ticked, would go to its card at the next "Set EDID".
void tst_HdmiChipSetting::setEdidStartsFromItsOwnCard()
{
    QFETCH(bool, silent);
    QFETCH(QSize, shown);
    QFETCH(bool, openBefore);
    QVERIFY(loadTwoChipCards(chipCard(2, {{QStringLiteral("displayArea"), QJsonArray{1920, 1080}}}),
                             chipCard(2, {{QStringLiteral("displayArea"), QJsonArray{1280, 720}}})));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    // In this row the EDID window opens for card 1 and stays open while card 3 comes into use, so
    // the next click finds a window that belongs to the wrong card and must not just raise it.
    if (openBefore) {
        QVERIFY(CardHandle::of(TestWall::uuidOf(1)).isCurrent());
        dialog->initFromDevice();
        form(*dialog).btnSetEDID->click();
        QVERIFY(dialog->m_EdidSetting && dialog->m_EdidSetting->isVisible());
    }
    // The dialog shows card 3, in use; the library then keeps card 1's area, read last.
    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    dialog->initFromDevice();
    // The read goes to card 1 by its handle while card 3 is in use. It leaves 1920 x 1080 as the
    // area the library keeps, the value that must not appear in the EDID window of card 3.
    QCOMPARE(CardHandle::of(TestWall::uuidOf(1)).ReadHDIMIDisplayArea(DAPI::UI::EHDMIChannel_Output, true, 2000),
             DAPI::ER_Success);
    QCOMPARE(DAPI::GetHDIMIDisplayArea(), QSize(1920, 1080));
    // Card 3 no longer answers that read, so the library keeps card 1's answer.
    if (silent)
        SimWall::instance().faults().failAlways(SimOp::ReadHDIMIDisplayArea, SimFault::Timeout);
    // Opening the EDID window has to ask card 3 for its area again. If the card answers, 1280 x
    // 720 is ticked; if it does not, the boxes stay unticked, because the kept area may belong to
    // another card.
    form(*dialog).btnSetEDID->click();
    SimWall::instance().faults().clearAll();
    MCEDIDSetting *edid = dialog->m_EdidSetting.get();
    QVERIFY(edid && edid->isVisible());
    QCOMPARE(edid->card(), CardHandle::of(TestWall::uuidOf(3)));
    const auto box = [edid](const char *name) { return edid->findChild<QSpinBox *>(QLatin1String(name)); };
    const auto tick = [edid](const char *name) { return edid->findChild<QCheckBox *>(QLatin1String(name))->isChecked(); };
    const QSize held(box("spinBox_PixelWidth")->value(), box("spinBox_PixelHeight")->value());
    // An unticked box still holds some number, which would not be written. Such a size is turned
    // into an invalid QSize, which equals the one the silent row expects.
    QCOMPARE(tick("checkBox_PixelWidth") ? held : QSize(), shown);
    QCOMPARE(tick("checkBox_PixelHeight"), shown.isValid());
    edid->hide();
}

void tst_HdmiChipSetting::showPutsTheFramesSideBySide()
{
    QVERIFY(loadChipWall(chipCard(2)));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    // Stacked as the user-mode page lays them out.
    QFormLayout *layout = f.formLayout_3;
    // takeRow() hands over the layout items but leaves the frames alone, so the items are deleted
    // here and the frames can be added again. A widget added by itself fills a whole row, which
    // gives the stacked form.
    const QFormLayout::TakeRowResult row = layout->takeRow(0);
    delete row.labelItem;
    delete row.fieldItem;
    layout->addRow(f.frameView);
    layout->addRow(f.frameScreenSetting);

    dialog->show();
    QCOMPARE(layout->rowCount(), 1);
    QCOMPARE(layout->itemAt(0, QFormLayout::LabelRole)->widget(), static_cast<QWidget *>(f.frameScreenSetting));
    QCOMPARE(layout->itemAt(0, QFormLayout::FieldRole)->widget(), static_cast<QWidget *>(f.frameView));

    // A box lent out is left where it is.
    dialog->hide();
    QWidget lender;
    QWidget *box = dialog->groupBoxSplitScreen();
    box->setParent(&lender);
    const QFormLayout::TakeRowResult lent = layout->takeRow(0);
    delete lent.labelItem;
    delete lent.fieldItem;
    layout->addRow(f.frameView);
    dialog->show();
    QCOMPARE(layout->rowCount(), 1);
    QCOMPARE(layout->itemAt(0, QFormLayout::SpanningRole)->widget(), static_cast<QWidget *>(f.frameView));
    // The box goes back before the row ends. `lender` was made after the dialog and is destroyed
    // first, and it would delete the box as its child while the dialog still points to it.
    box->setParent(dialog.get());
    dialog->hide();
}

// The display area fills the split-screen view, in the dialog and in the page that borrows its box,
// whatever size the view is given.
void tst_HdmiChipSetting::splitViewFitsTheArea()
{
    QVERIFY(loadChipWall(chipCard(2)));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    QGraphicsView *view = form(*dialog).SplitScreengraphicsView;
    // The picture keeps its proportions, so it can fill only one direction in general. It is
    // enough that its width or its height comes within 6 pixels of the room in the view.
    const auto fills = [view] {
        const QSize drawn = view->mapFromScene(view->sceneRect()).boundingRect().size();
        const QSize room = view->viewport()->size();
        return qAbs(drawn.width() - room.width()) <= 6 || qAbs(drawn.height() - room.height()) <= 6;
    };
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTRY_VERIFY_WITH_TIMEOUT(fills(), 10000);

    dialog->hide();
    QWidget page;
    auto *pageLayout = new QVBoxLayout(&page);
    QWidget *box = dialog->groupBoxSplitScreen();
    // Declared after `page`, so it runs before the page is destroyed, also when a check ends the
    // function early. Otherwise the page would delete the box the dialog still uses.
    const auto giveBack = qScopeGuard([&] { box->setParent(dialog.get()); });
    pageLayout->addWidget(box);
    page.resize(1400, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Waits until the view has really grown before measuring. Right after the show it may still
    // have the size from the dialog, where the picture fills it already and the check would prove
    // nothing.
    QTRY_VERIFY_WITH_TIMEOUT(view->viewport()->width() > 500, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(fills(), 10000);
    page.resize(900, 1200);
    QTRY_VERIFY_WITH_TIMEOUT(view->viewport()->height() > 500, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(fills(), 10000);
}

// The split preview keeps height of its own where its rows leave little: in the dialog of a card
// in its custom layout, and on the user-mode page of the main window, which stacks the view above
// the window rows.
void tst_HdmiChipSetting::splitViewHasHeightOfItsOwn()
{
    constexpr int kPreviewHeight = 118;
    QVERIFY(loadCustomLayout(0x0f));
    {
        const std::unique_ptr<Dialog> dialog = makeDialog();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QGraphicsView *view = form(*dialog).SplitScreengraphicsView;
        QTRY_VERIFY2(view->height() >= kPreviewHeight, qPrintable(QStringLiteral("dialog: %1").arg(view->height())));
        // Beside it the window rows keep their width.
        const QFrame *rows = form(*dialog).frameScreenSetting;
        QVERIFY2(rows->width() >= rows->minimumSizeHint().width(), qPrintable(QString::number(rows->width())));
    }

    // The demo wall's chip card, in its custom layout, on the user-mode page.
    QVERIFY(TestWall::load(SimWall::demoDescription()));
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::connect(QUuid(QStringLiteral("{0b7e5a52-3c1d-4f0e-9a57-1d2f3a4b5c01}"))));
    m_window->show();
    m_window->enterUserMode();
    // The main window is shared by all rows. The guard takes it out of user mode, and with it the
    // borrowed box, even when a check below fails.
    const auto leave = qScopeGuard([this] {
        m_window->enterProfessionalMode();
        m_window->hide();
    });
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The page may hold several views, of which the visible one counts. It gives null as long as
    // none is visible, so the caller waits for it before using it.
    const auto shownView = [this]() -> QGraphicsView * {
        for (QGraphicsView *view : m_window->findChild<pageUsermode *>()->findChildren<QGraphicsView *>()) {
            if (view->isVisible())
                return view;
        }
        return nullptr;
    };
    QTRY_VERIFY(shownView());
    QGraphicsView *view = shownView();
    QTRY_VERIFY2(view->height() >= kPreviewHeight, qPrintable(QStringLiteral("user mode: %1").arg(view->height())));
}

void tst_HdmiChipSetting::rowsFitALaptopScreen_data()
{
    QTest::addColumn<int>("shown");   // windows of the custom layout shown; -1: the full screen
    QTest::addColumn<bool>("lent");   // the split box went to user mode and came back first
    QTest::newRow("full screen") << -1 << false;
    QTest::newRow("custom layout, four windows and the user-mode rows") << 0x0f << false;
    QTest::newRow("full screen, back from user mode") << -1 << true;
    QTest::newRow("custom layout, back from user mode") << 0x0f << true;
}

// The dialog of a chip with a split screen opens within a 1366 x 768 screen with room for a task
// bar, also once its split box has been to user mode and back, and at the height it opens with as
// at the lowest it allows no row lies over another or cuts its text.
void tst_HdmiChipSetting::rowsFitALaptopScreen()
{
    QFETCH(int, shown);
    QFETCH(bool, lent);
    // 768 pixels of screen height less 40 for a task bar. The limit is held against the frame of
    // the window, title bar included, when the dialog opens.
    constexpr int kLaptopWorkAreaHeight = 728;
    // A negative value cannot be a set of windows, so it stands for the plain card in full screen.
    // 0x0f has all four bits set and shows all four windows, which needs the most rows.
    QVERIFY(shown < 0 ? loadChipWall(chipCard(2)) : loadCustomLayout(shown));
    std::unique_ptr<Dialog> own;
    Dialog *dialog = nullptr;
    if (lent) {
        // The screen page's dialog, whose box user mode borrows.
        m_window->show();
        m_window->enterUserMode();
        QObject *screen = PageNavigator::instance()->page("PageMCScreen");
        QVERIFY(screen);
        // Stays null when the page has no such method, and the cast below then gives null as well,
        // which the next check catches.
        QWidget *made = nullptr;
        QMetaObject::invokeMethod(screen, "hdmiChipAdvSetting", Q_RETURN_ARG(QWidget *, made));
        dialog = qobject_cast<Dialog *>(made);
        QVERIFY(dialog);
        QTRY_VERIFY(m_window->findChild<pageUsermode *>()->isAncestorOf(dialog->groupBoxSplitScreen()));
        m_window->enterProfessionalMode();
        m_window->hide();
        QVERIFY(dialog->isAncestorOf(dialog->groupBoxSplitScreen()));
        // This dialog belongs to the program and lives on after the row, so its wait function
        // captures nothing. The waits are skipped and not recorded.
        dialog->setWaitFunction([](int, Dialog::WaitKind) {});
    } else {
        own = makeDialog();
        dialog = own.get();
    }
    const auto hide = qScopeGuard([dialog] { dialog->hide(); });
    dialog->initFromDevice();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTRY_VERIFY(!dialog->layout()->geometry().isEmpty());
    const QSize opening = dialog->size();
    QVERIFY2(dialog->frameGeometry().height() <= kLaptopWorkAreaHeight,
             qPrintable(QStringLiteral("opens %1 high").arg(dialog->frameGeometry().height())));
    QTRY_COMPARE(crowdedRows(dialog), QString());
    // A window cannot be made smaller than its own minimum, nor should it go below what its layout
    // needs. The larger of the two in each direction is the lowest size a user can reach.
    const QSize lowest = dialog->minimumSize().expandedTo(dialog->layout()->minimumSize());
    QVERIFY2(lowest.height() <= kLaptopWorkAreaHeight, qPrintable(QStringLiteral("lowest height %1").arg(lowest.height())));
    dialog->resize(lowest);
    QTRY_COMPARE(dialog->size(), lowest);
    QTRY_COMPARE(crowdedRows(dialog), QString());
    // A dialog borrowed from the screen page is met again by the next row, which measures the size
    // it opens with. Left at the lowest size it would spoil that.
    dialog->resize(opening);
}

void tst_HdmiChipSetting::writesOnlyTheCardItShows_data()
{
    QTest::addColumn<int>("refusedRead");   // a SimOp of the refresh card 3 does not answer; -1: none
    QTest::addColumn<bool>("refresh");      // the dialog is refreshed for card 3
    // "send", "output", "advanced" (the timing dialog's Send), "reset", "save" or "edid"; ", read": the dialog
    // is read again for card 3 while Reset asks or Save waits
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    const QString unread = QStringLiteral("The HDMI settings of the card in use could not be read: nothing was written. "
                                          "Press Refresh to read them again.");
    const QString other = QStringLiteral("The card in use is not the card this dialog shows: nothing was written. "
                                         "Press Refresh to show the card in use.");
    QTest::newRow("another card in use, Send") << -1 << false << QStringLiteral("send") << other;
    QTest::newRow("another card in use, output") << -1 << false << QStringLiteral("output") << other;
    QTest::newRow("another card in use, advanced Send") << -1 << false << QStringLiteral("advanced") << other;
    QTest::newRow("another card in use while Reset asks") << -1 << false << QStringLiteral("reset") << other;
    // The EDID dialog works on the card in use as it opens.
    QTest::newRow("another card in use, Set EDID") << -1 << false << QStringLiteral("edid") << other;
    QTest::newRow("another card in use during Save's settling wait") << -1 << false << QStringLiteral("save") << other;
    // In user mode the main window reads the dialog again for the card that came into use.
    QTest::newRow("another card in use and read during Save's settling wait") << -1 << false << QStringLiteral("save, read")
                                                                            << other;
    QTest::newRow("another card in use and read while Reset asks") << -1 << false << QStringLiteral("reset, read") << other;
    // The timing dialog holds the timing of the card it was read for: read again for another card,
    // its Send writes none of it there.
    QTest::newRow("timing dialog open while another card comes into use") << -1 << false
                                                                         << QStringLiteral("advanced, read") << QString();
    QTest::newRow("area not read, Send") << int(SimOp::ReadHDIMIDisplayArea) << true << QStringLiteral("send") << unread;
    QTest::newRow("outputs not read, output") << int(SimOp::ReadHDMIOutputSource) << true << QStringLiteral("output") << unread;
    QTest::newRow("window shown not read, Send") << int(SimOp::ReadHDIMIWindowShowStatus) << true << QStringLiteral("send")
                                                 << unread;
}

// The dialog is modeless and one for the whole program: another card may become the card in use
// while it shows a card, and a read the card does not answer leaves what the library keeps, which
// may be another card's. Neither is written to the card in use.
void tst_HdmiChipSetting::writesOnlyTheCardItShows()
{
    QFETCH(int, refusedRead);
    QFETCH(bool, refresh);
    QFETCH(QString, action);
    QFETCH(QString, message);
    // The two cards differ in display area, outputs and windows shown, so a value of one that
    // turns up on the other can be recognised.
    QJsonObject first = chipCard(2, {{QStringLiteral("displayArea"), QJsonArray{1920, 1080}},
                                     {QStringLiteral("outputSources"), QStringLiteral("03 02 05")},
                                     {QStringLiteral("windowShowStatus"), 15}, {QStringLiteral("multiScreenMode"), 7},
                                     {QStringLiteral("userModeInUse"), 1}});
    // Save stores the user mode "Hall" of card 1.
    QJsonArray hallWindows;
    hallWindows.append(QJsonArray{0, 0, 1920, 1080, 2, 1});
    first.insert(QStringLiteral("userModes"),
                 QJsonArray{QJsonObject{{QStringLiteral("id"), 1},
                                        {QStringLiteral("name"), QString::fromLatin1(QByteArray("Hall").toHex(' '))},
                                        {QStringLiteral("audio"), 0},
                                        {QStringLiteral("windows"), hallWindows}}});
    const QJsonObject second = chipCard(2, {{QStringLiteral("displayArea"), QJsonArray{1280, 720}},
                                            {QStringLiteral("outputSources"), QStringLiteral("04 04 00")},
                                            {QStringLiteral("windowShowStatus"), 1}, {QStringLiteral("multiScreenMode"), 7}});
    QVERIFY(loadTwoChipCards(first, second));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    // Card 3 does not answer that read from its connection on, so the library keeps card 1's answer.
    if (refresh)
        SimWall::instance().faults().failAlways(SimOp(refusedRead), SimFault::Timeout);
    // Reset asks first: card 3 comes into use while the question is open, and Yes is the answer.
    QTimer whileAsking;
    bool asked = false;
    // The question box runs its own event loop inside the button click, so the row can act
    // meanwhile only from a timer. It fires every 10 ms, waits for the box to be there and does
    // its work once.
    connect(&whileAsking, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || asked)
            return;
        asked = true;
        QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
        if (action.endsWith(QLatin1String(", read")))
            dialog->initFromDevice();
        box->done(QMessageBox::Yes);
    });
    // Save waits for the card to settle: card 1 goes and card 3 comes into use meanwhile.
    bool swapped = false;
    if (action.startsWith(QLatin1String("save"))) {
        // Gives Save something to write: a new name and another audio window. setText() does not
        // emit editingFinished, so the signal is sent by hand, as it would come when the user
        // leaves the field.
        f.btnModifyName->click();
        f.lineEditModifyName->setText(QStringLiteral("Lobby"));
        emit f.lineEditModifyName->editingFinished();
        f.comboBoxAudioSource->setCurrentText(QStringLiteral("Screen 4"));
        Dialog *raw = dialog.get();
        dialog->setWaitFunction([&swapped, &action, raw](int milliseconds, Dialog::WaitKind kind) {
            // Only the wait of 2000 ms with events flowing is the one in Save; other waits pass
            // through. The flag keeps a repeated wait from swapping the cards twice, and the row
            // checks it to be sure that this wait took place.
            if (swapped || milliseconds != 2000 || kind != Dialog::WaitKind::EventLoop)
                return;
            swapped = true;
            QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
            QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
            if (action.endsWith(QLatin1String(", read")))
                raw->initFromDevice();
        });
    }
    // For Reset and Save card 3 comes into use in the middle of the action. For the other actions
    // it is in use before they start, while the dialog still shows card 1.
    if (!action.startsWith(QLatin1String("reset")) && !action.startsWith(QLatin1String("save")))
        QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    if (refresh) {
        dialog->initFromDevice();
        // Faults are cleared before the action, so a write would succeed if it were made. That
        // none is logged is then the dialog's own decision.
        SimWall::instance().faults().clearAll();
    }
    const SimHdmiSettings before = settingsOf(3);
    clearLog();
    clearStatus();
    if (action == QLatin1String("send")) {
        f.btnResolutionSave->click();
    } else if (action.startsWith(QLatin1String("reset"))) {
        whileAsking.start(10);
        f.btnReset->click();
        QVERIFY(asked);
    } else if (action.startsWith(QLatin1String("save"))) {
        f.btnSaveUserMode->click();
        QVERIFY(swapped);
    } else if (action == QLatin1String("edid")) {
        f.btnSetEDID->click();
        // Nothing to open for another card: either the EDID window was never made, or it is
        // hidden.
        QVERIFY(!dialog->m_EdidSetting || dialog->m_EdidSetting->isHidden());
    } else if (action.startsWith(QLatin1String("advanced"))) {
        if (action.endsWith(QLatin1String(", read")))
            dialog->initFromDevice();
        // The clock limit is lifted out of the way, so that an overflow message cannot be the
        // reason why nothing is written.
        dialog->m_AdvanceScreenPara->setPixelClockLimit(std::numeric_limits<int>::max());
        dialog->m_AdvanceScreenPara->findChild<QPushButton *>(QStringLiteral("btn_sendPara"))->click();
    } else {
        f.comboBoxOutputDP->setCurrentIndex(f.comboBoxOutputDP->findText(QStringLiteral("Android")));
    }
    QVERIFY2(writes(hdmiCalls()).isEmpty(), qPrintable(writes(hdmiCalls()).join(QLatin1Char(' '))));
    QCOMPARE(statusText(), message);
    QCOMPARE(settingsOf(3).displayArea, before.displayArea);
    QCOMPARE(settingsOf(3).outputSources, before.outputSources);
    QCOMPARE(settingsOf(3).audioSource, before.audioSource);

    // Read whole, the dialog shows the card in use and writes to it.
    form(*dialog).btn_Refresh->click();
    // A complete refresh turns the dialog over to card 3 and its area of 1280 x 720, and Send
    // works again. Card 1 keeps its 1920 x 1080 to the end.
    QCOMPARE(dialog->customResolution(), QSize(1280, 720));
    clearLog();
    f.btnResolutionSave->click();
    QCOMPARE(writes(hdmiCalls()).value(0), QStringLiteral("WriteHDIMIDisplayArea(1280x720,0,true,2000)"));
    QCOMPARE(settingsOf(1).displayArea, QSize(1920, 1080));
}

// The pixel size of one card's screen parameters bounds none of another card's settings.
void tst_HdmiChipSetting::pixelLimitIsTheCardsOwn()
{
    // Card 1 reports support and a timing of 1920 x 1080, while card 3 has a larger area and no
    // such status. A limit left over from card 1 would show at once as a custom size below 3840 x
    // 2160.
    QJsonObject first = chipCard(2, {{QStringLiteral("displayArea"), QJsonArray{1920, 1080}}}, QStringLiteral("01 40 b3 d5 09"));
    first.insert(QStringLiteral("advanceScreenPara"), QString::fromLatin1(timing1080p().toHex(' ')));
    const QJsonObject second = chipCard(2, {{QStringLiteral("displayArea"), QJsonArray{3840, 2160}}});
    QVERIFY(loadTwoChipCards(first, second));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    dialog->show();
    QTRY_VERIFY(!busyShown(*dialog));
    QCOMPARE(f.spinBoxWidth->maximum(), 1920);
    dialog->hide();

    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    dialog->initFromDevice();
    dialog->show();
    QTRY_VERIFY(!busyShown(*dialog));
    QVERIFY(f.frame_advanceParaSetting->isHidden());
    QCOMPARE(dialog->customResolution(), QSize(3840, 2160));
    // Without a timing of its own the card sets no limit, and the box goes up to 65535 again. The
    // list also offers 3840 x 2160 once more, which the limit of card 1 had removed.
    QCOMPARE(f.spinBoxWidth->maximum(), 65535);
    QCOMPARE(f.comboBoxPresetResolution->itemText(f.comboBoxPresetResolution->count() - 1), QStringLiteral("3840 x 2160"));
    clearLog();
    f.btnResolutionSave->click();
    QCOMPARE(writes(hdmiCalls()).value(0), QStringLiteral("WriteHDIMIDisplayArea(3840x2160,0,true,2000)"));
    QCOMPARE(settingsOf(3).displayArea, QSize(3840, 2160));

    // A card whose timing cannot be read: no size of another card's timing bounds it either.
    dialog->hide();
    // Going back to card 1 brings its limit of 1920 into the dialog again, so the last part starts
    // with a foreign limit in place that has to be dropped.
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    dialog->initFromDevice();
    dialog->show();
    QTRY_VERIFY(!busyShown(*dialog));
    QCOMPARE(f.spinBoxWidth->maximum(), 1920);
    dialog->hide();
    SimWall::instance().write([](SimWallModel &model) {
        SimSenderCard *card = model.card(TestWall::uuidOf(3));
        card->screenParaSupport = QByteArray::fromHex("0140b3d509");
    });
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    // Card 3 now claims support but does not answer the one read of its timing. The pixel field
    // must not go on showing card 1's 1920, and the custom size stays at card 3's own 3840 x 2160.
    SimWall::instance().faults().failNext(SimOp::ReadHDIMIAdvanceScreenPara, SimFault::Timeout);
    dialog->initFromDevice();
    dialog->show();
    QTRY_VERIFY(!busyShown(*dialog));
    QVERIFY(f.lineEdit_pixelWidth->text() != QLatin1String("1920"));
    QCOMPARE(dialog->customResolution(), QSize(3840, 2160));
    dialog->hide();
}

// Makes the application object and runs the slots of the class. The class with its Q_OBJECT stands
// in a source file and not in a header, so the generated moc code has to be included after it.
QTEST_MAIN(tst_HdmiChipSetting)
#include "tst_hdmichipsetting.moc"
