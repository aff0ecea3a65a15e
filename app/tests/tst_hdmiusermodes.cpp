/*
 * Drives the HDMI chip dialog against the simulated wall and checks what its user-mode controls
 * show, what they write and what the card holds afterwards. A row loads a card from JSON with
 * loadModes(), opens a dialog with makeDialog(), clicks or triggers its controls, and then
 * compares three things: the widgets, the call log as text from calls(), and a copy of the card
 * from card(). The wall and its call log are shared by the rows, so a row loads its own card first
 * and clears the log just before the step it measures. The dialog's waits are recorded instead of
 * spent, together with the busy sign standing at that moment. A saved layout record is decoded by
 * a separate python script, so that the expected bytes do not depend on the program's own reader.
 */
#include "HdmiDialogTestKit.h"
#include "MainWindowTestKit.h"
#include "MessageBoxAnswerer.h"

#include "hdmi/chip/MCHDMIChipAdvSetting.h"
#include "hdmi/chip/UserModeRecord.h"

#include "shell/ICore.h"
#include "shell/MaskWidget.h"
#include "shell/ProgressMessageWnd.h"

#include <ConnectionControl/MCSplitWindowItem.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsSceneMouseEvent>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextCodec>

#include <algorithm>
#include <QtTest>

using namespace HdmiDialogTestKit;
using Dialog = MCHDMIChipAdvSetting;

namespace {

// card() and loadModes() both work on this one card; the row with two cards addresses the other by
// its own uuid.
const QUuid kCard = TestWall::uuidOf(1);
// Three characters of two bytes each in GBK, so the name takes 6 bytes in a layout record;
// recordOfANewLayout counts on that length.
const QString kStudio = QString::fromUtf8("演播室");
// The card settles for two seconds after a user-mode change: the window paints meanwhile, under a
// busy sign that takes the input.
const QList<QPair<int, Dialog::WaitKind>> kSettle{{2000, Dialog::WaitKind::EventLoop}};
// The " (modal)" at the end is not part of the sign's text: shownSign() adds it, so one comparison
// checks both the wording and that the input is taken.
const QString kSettleSign = QStringLiteral("Applying the user mode, please wait... (modal)");

QByteArray gbk(const QString &text)
{
    // A letter GBK lacks would not fail here but turn into a replacement character, so expected
    // values are built only from names that GBK holds.
    return QTextCodec::codecForName("GBK")->fromUnicode(text);
}

// Builds one stored window: x, y, width, height, source, window number, in that order. The list
// may be shorter, which badStoredEntries uses to leave out the number, the source or part of the
// rectangle.
QJsonArray values(std::initializer_list<int> list)
{
    QJsonArray array;
    for (int value : list)
        array.append(value);
    return array;
}

// The name travels as spaced hex, "Stage" being "53 74 61 67 65", because a JSON string is Unicode
// and could not carry raw GBK bytes, nor a byte such as ff that is no valid name. `audio` counts
// windows from 0, so 1 is shown as "Screen 2".
QJsonObject mode(int id, const QByteArray &name, int audio, std::initializer_list<QJsonArray> entries)
{
    QJsonArray windows;
    for (const QJsonArray &entry : entries)
        windows.append(entry);
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), QString::fromLatin1(name.toHex(' '))},
                       {QStringLiteral("audio"), audio},
                       {QStringLiteral("windows"), windows}};
}

// Mode 1 "Stage" (in use) and mode 3, named in Chinese, whose windows are numbered 2, 0, 0.
QJsonArray twoModes()
{
    // The second mode is built to tell orders apart: its stored numbers 2, 0, 0 differ from the
    // order of its entries, its three sources differ from each other, and its id leaves 2 free
    // between the two modes.
    return {mode(1, "Stage", 0, {values({0, 0, 1920, 1080, 2, 1})}),
            mode(3, gbk(kStudio), 1,
                 {values({0, 0, 960, 540, 5, 2}), values({960, 0, 960, 540, 4, 0}), values({0, 540, 960, 540, 1, 0})})};
}

// The chip card in use in its custom layout with the modes given and `inUse` in use.
bool loadModes(const QJsonArray &modes, int inUse = 1, const QJsonObject &hdmi = {})
{
    // The caller's settings go in first, so the two keys inserted below win over the same keys in
    // `hdmi`. The modes belong to the card object itself, not to its "hdmi" settings.
    QJsonObject settings = hdmi;
    settings.insert(QStringLiteral("multiScreenMode"), 7);
    settings.insert(QStringLiteral("userModeInUse"), inUse);
    QJsonObject card = chipCard(0, settings);
    card.insert(QStringLiteral("userModes"), modes);
    return loadChipWall(card);
}

// Writes one logged argument in a short fixed form so that whole calls can be compared as strings:
// a point as "960:0", a size as "960x540", a rectangle as "960:0:960x540", bytes as hex without
// spaces, and a list in brackets with its items written by the same function.
QString text(const QVariant &arg)
{
    switch (arg.userType()) {
    // QVariant::toString() would turn a uchar into the character with that code; the number is
    // wanted, 7 as "7".
    case QMetaType::UChar:
        return QString::number(arg.value<uchar>());
    case QMetaType::QPoint:
        return QStringLiteral("%1:%2").arg(arg.toPoint().x()).arg(arg.toPoint().y());
    case QMetaType::QSize:
        return QStringLiteral("%1x%2").arg(arg.toSize().width()).arg(arg.toSize().height());
    case QMetaType::QRect: {
        const QRect rect = arg.toRect();
        return QStringLiteral("%1:%2:%3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }
    case QMetaType::QByteArray:
        return QString::fromLatin1(arg.toByteArray().toHex());
    case QMetaType::QVariantList: {
        QStringList items;
        for (const QVariant &item : arg.toList())
            items.append(text(item));
        return QLatin1Char('[') + items.join(QLatin1Char(' ')) + QLatin1Char(']');
    }
    default:
        return arg.toString();
    }
}

// The calls among `ops` since the log was cleared, as "Name(arguments)" without the trailing
// synchronous flag and time-out.
QStringList calls(const QVector<SimOp> &ops)
{
    // The result keeps the order of the log, not that of `ops`, so comparing it with a list checks
    // the order of the writes as well as their arguments.
    QStringList found;
    for (const SimCall &call : SimWall::instance().callLog().entries()) {
        if (!ops.contains(call.op))
            continue;
        QStringList args;
        // The last two arguments are dropped without a look at what they are, so this suits only
        // operations that end in the flag and the time-out, as DelHDMIUserMode(1, true, 2000)
        // does.
        for (int i = 0; i < call.args.size() - 2; ++i)
            args.append(text(call.args.at(i)));
        found.append(simOpName(call.op) + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    return found;
}

// Covers both ways a layout reaches the card: the two block writes, and the separate writes used
// when a block is refused. The single-window WriteHDMIMultiScreenInputSource is left out on
// purpose of the rows: the source combos send it while a layout is merely shown, and it would mix
// with the calls being compared.
const QVector<SimOp> kApplyOps = {SimOp::WriteUserModeInfo,           SimOp::WriteUserModeWindowInfo,
                                  SimOp::SetHDMIUserMode,             SimOp::WriteHDMIMultiScreenMode,
                                  SimOp::WriteHDIMIWindowShowStatus,  SimOp::WriteHDMIMultiScreenInputSourceList,
                                  SimOp::WriteHDIMIAudioSrc,          SimOp::WriteHDIMIWindowPos,
                                  SimOp::WriteHDIMIWindowSize};

void clearLog()
{
    SimWall::instance().callLog().clear();
}

// Returns a copy taken inside read(), so a value held by a row does not follow later writes; a row
// calls it again after each step. The pointer from model.card() is dereferenced unchecked, so the
// card must have been loaded before.
SimSenderCard card()
{
    return SimWall::instance().read([](const SimWallModel &model) { return *model.card(kCard); });
}

QRect windowRect(const MCSplitWindowItem *item)
{
    // The place comes from the item's position in the scene and the size from its own rectangle,
    // so setPos() and setRect() each change only their part. toRect() rounds to whole pixels,
    // which means a fraction left in the geometry would not show here.
    return QRectF(item->scenePos(), item->rect().size()).toRect();
}

// Sends a left press straight to the item, without a view or a visible window. In these rows it
// matters for the stacking: the window pressed last is the topmost, and the order of the saved
// record and of the window-by-window writes follows that. The item must be in a scene.
void press(MCSplitWindowItem *item)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
    event.setButton(Qt::LeftButton);
    event.setButtons(Qt::LeftButton);
    event.setPos(QPointF(5, 5));
    event.setScenePos(item->mapToScene(QPointF(5, 5)));
    item->scene()->sendEvent(item, &event);
}

// Decodes a layout record with python's struct and codecs, independently of the program.
QJsonObject decodeRecord(const QByteArray &record)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    file.write(record);
    // The script opens the file by name in another process, so the bytes have to leave this
    // process's buffer first. The file object stays in scope until the script has ended, since its
    // destructor removes the file.
    file.flush();
    // The layout read here, little-endian without padding: a signed 16-bit id, one byte of audio,
    // a 16-bit window count, then 10 bytes per window (four 16-bit numbers and two bytes), a
    // 16-bit name length and the GBK name. "left" is what remains after the name and must be 0 for
    // a record without surplus bytes.
    static const char script[] = R"(
import codecs, json, struct, sys
d = open(sys.argv[1], 'rb').read()
mode_id, audio, n = struct.unpack_from('<hBH', d, 0)
windows = [list(struct.unpack_from('<HHHHBB', d, 5 + 10 * i)) for i in range(n)]
(length,) = struct.unpack_from('<H', d, 5 + 10 * n)
name = codecs.decode(d[7 + 10 * n:7 + 10 * n + length], 'gbk')
print(json.dumps({'size': len(d), 'head': d[:2].hex(), 'id': mode_id, 'audio': audio, 'windows': windows,
                  'name': name, 'left': len(d) - (7 + 10 * n + length)}))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), file.fileName()});
    // A script that cannot start, runs over 20 seconds or fails on a record too short to unpack
    // gives an empty object; the caller has to check for that before it reads values, or missing
    // keys would read as 0.
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace

// Each slot is independent of the others: init() empties the recorded waits and the status bar,
// and the slot loads its own wall. The static helpers read the dialog's members afresh at each
// call, so a row need not hold a menu entry or a window over a refresh.
class tst_HdmiUserModes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void evenRounding_data();
    void evenRounding();
    void windowNumbers_data();
    void windowNumbers();
    void menuListsTheStoredModes();
    void menuOfFourModes();
    void menuSignalsFollowTheButton();
    void pickingAnotherModeAppliesIt();
    void settlingTakesTheOpeningSign();
    void pickingTheModeInUseOnlyShowsIt();
    void badStoredEntries();
    void recordOfANewLayout();
    void sendAppliesWindowsInWindowOrder();
    void refusedLayoutIsWrittenWindowByWindow();
    void saveWithADefaultNameAsks_data();
    void saveWithADefaultNameAsks();
    void renameThenSaveKeepsTheId();
    void refusedSaveSaysSo();
    void deleteRemovesTheSelectedMode();
    void deleteAfterANewLayoutDeletesNothing();
    void anotherCardsModesAreNotTheSelection();

private:
    // The dialog comes with its wait function replaced. The replacement writes to m_waits and
    // m_signs of this object, so a dialog must not outlive the test object; the rows keep it in a
    // local variable.
    std::unique_ptr<Dialog> makeDialog();
    static const MCHDMIChipAdvSettingForm &form(const Dialog &dialog) { return dialog.form; }
    static QList<MCSplitWindowItem *> windows(const Dialog &dialog) { return dialog.m_WindowItems; }
    static QList<QAction *> actions(const Dialog &dialog) { return dialog.m_UserModeMenu->actions(); }
    static QAction *action(const Dialog &dialog, const QString &text);
    static MCSplitWindowItem *window(const Dialog &dialog, int number);
    static QStringList actionTexts(const Dialog &dialog);

    QTemporaryDir m_dir;
    // Owned here: made in initTestCase() and deleted in cleanupTestCase(). It stays null when the
    // temporary directory could not be made, and deleting null does nothing.
    Core::Internal::MainWindow *m_window = nullptr;
    // One entry for each wait the dialog asked for, in order, with m_signs running parallel to it.
    // Comparing with kSettle therefore checks the length, the kind and that there was exactly one
    // wait.
    QList<QPair<int, Dialog::WaitKind>> m_waits;
    // The busy sign standing at each wait ("" for none).
    QStringList m_signs;
};

void tst_HdmiUserModes::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(m_dir.isValid());
    // Comes before the main window is made, so that the settings path already points into the
    // temporary directory when the window is constructed.
    setSettingsFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
    m_window = new Core::Internal::MainWindow;
}

void tst_HdmiUserModes::cleanupTestCase()
{
    delete m_window;
}

void tst_HdmiUserModes::init()
{
    m_waits.clear();
    m_signs.clear();
    // The status bar outlives the rows. Without this, "Successful operation." left by one row
    // could satisfy the check of the next.
    Core::ICore::statusBar()->clearMessage();
}

namespace {

// The busy sign standing over the dialog ("" for none), " (modal)" when it takes the input.
QString shownSign(const Dialog &dialog)
{
    QString sign;
    // The search covers nested children too, and hidden signs are passed over since a sign object
    // can exist without being shown. Were two visible at once, the last one found would be
    // reported.
    for (const ProgressMessageWnd *busy : dialog.findChildren<ProgressMessageWnd *>()) {
        if (busy->isVisible())
            sign = busy->text() + (busy->isModal() ? QStringLiteral(" (modal)") : QString());
    }
    return sign;
}

} // namespace

std::unique_ptr<Dialog> tst_HdmiUserModes::makeDialog()
{
    auto dialog = std::make_unique<Dialog>();
    Dialog *raw = dialog.get();
    // Returns at once instead of waiting two seconds, and notes the sign from inside the wait, the
    // only moment at which it can be seen standing: once the operation returns it may be gone. The
    // lambda holds the plain pointer because the unique_ptr itself is moved out to the caller.
    dialog->setWaitFunction([this, raw](int milliseconds, Dialog::WaitKind kind) {
        m_waits.append({milliseconds, kind});
        m_signs.append(shownSign(*raw));
    });
    return dialog;
}

// Gives the first entry with this text, or null. Names need not be unique, as two modes may both
// be called "Hall", so a row that triggers an entry by name should keep that name single.
QAction *tst_HdmiUserModes::action(const Dialog &dialog, const QString &text)
{
    for (QAction *entry : actions(dialog)) {
        if (entry->text() == text)
            return entry;
    }
    return nullptr;
}

// `number` is the window number from 1 to 4 as the dialog shows it, not a position in the list of
// items, which follows the order of the stored entries or of creation. Null when that window is
// not in the layout.
MCSplitWindowItem *tst_HdmiUserModes::window(const Dialog &dialog, int number)
{
    for (MCSplitWindowItem *item : windows(dialog)) {
        if (item->channel() == number)
            return item;
    }
    return nullptr;
}

QStringList tst_HdmiUserModes::actionTexts(const Dialog &dialog)
{
    QStringList texts;
    for (const QAction *entry : actions(dialog))
        texts.append(entry->text());
    return texts;
}

// The rows fit dropping the fraction first and then raising an odd number by one: 101.6 becomes
// 101, then 102, and 0.9 becomes 0. Rounding to the nearest whole first would make 0.9 into 1 and
// then 2, which the last row rules out.
void tst_HdmiUserModes::evenRounding_data()
{
    QTest::addColumn<qreal>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("101.6") << 101.6 << 102;
    QTest::newRow("100.4") << 100.4 << 100;
    QTest::newRow("odd whole") << 101.0 << 102;
    QTest::newRow("even whole") << 100.0 << 100;
    QTest::newRow("below one") << 0.9 << 0;
}

void tst_HdmiUserModes::evenRounding()
{
    QFETCH(qreal, value);
    QFETCH(int, rounded);
    QCOMPARE(UserModeRecord::evenRound(value), rounded);
}

// A stored number of 0 means none given, and takes the lowest number not used before it. For 2, 0,
// 0 the first stays 2, the second takes 1, and the third takes 3 since 1 and 2 are gone. For 0, 1
// the first takes 1 although a 1 follows, so the result holds 1 twice.
void tst_HdmiUserModes::windowNumbers_data()
{
    QTest::addColumn<QVector<int>>("numbers");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("filled");
    QTest::newRow("2, 0, 0") << QVector<int>{2, 0, 0} << 3 << QVector<int>{2, 1, 3};
    QTest::newRow("none given") << QVector<int>{0, 0, 0, 0} << 4 << QVector<int>{1, 2, 3, 4};
    QTest::newRow("all given") << QVector<int>{4, 3} << 2 << QVector<int>{4, 3};
    QTest::newRow("a later number is not looked ahead") << QVector<int>{0, 1} << 2 << QVector<int>{1, 1};
    QTest::newRow("only as far as the count") << QVector<int>{0, 0, 0} << 2 << QVector<int>{1, 2};
}

void tst_HdmiUserModes::windowNumbers()
{
    QFETCH(QVector<int>, numbers);
    QFETCH(int, count);
    QFETCH(QVector<int>, filled);
    QCOMPARE(UserModeRecord::fillWindowNumbers(numbers, count), filled);
}

void tst_HdmiUserModes::menuListsTheStoredModes()
{
    // Mode 3 is in use rather than the first mode, so a dialog that simply marked the first entry
    // would be caught.
    QVERIFY(loadModes(twoModes(), 3));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);

    QCOMPARE(actionTexts(*dialog), (QStringList{QStringLiteral("Stage"), kStudio, QStringLiteral("addCustom")}));
    // The mode in use is marked and named on the button and in the name field.
    QAction *inUse = action(*dialog, kStudio);
    QCOMPARE(inUse->toolTip(), QStringLiteral("In use"));
    QVERIFY(!inUse->icon().isNull());
    QVERIFY(action(*dialog, QStringLiteral("Stage"))->icon().isNull());
    QVERIFY(action(*dialog, QStringLiteral("Stage"))->toolTip() != QStringLiteral("In use"));
    QCOMPARE(f.btnCustomizeScreen->text(), kStudio);
    QCOMPARE(f.lineEditModifyName->text(), kStudio);
    QVERIFY(!f.lineEditModifyName->isHidden());
    QCOMPARE(dialog->m_InUseModeId, qint16(3));
    QCOMPARE(dialog->m_SelectedModeId, qint16(3));
    // The map leads from the displayed name to the id on the card. Names are its keys, which is
    // why two modes of one name share a single entry, as menuOfFourModes shows.
    QCOMPARE(dialog->m_MapUserModeData, (QMap<QString, qint16>{{QStringLiteral("Stage"), 1}, {kStudio, 3}}));
    for (QAction *entry : actions(*dialog))
        QVERIFY(!entry->isChecked());
}

void tst_HdmiUserModes::menuOfFourModes()
{
    // Two modes of one name (the last id counts) and one whose name is not GBK.
    const QJsonArray four{mode(1, "Hall", 0, {}), mode(2, "Hall", 0, {}), mode(5, QByteArray::fromHex("ff"), 0, {}),
                          mode(7, gbk(kStudio), 0, {})};
    QVERIFY(loadModes(four, 7));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const QStringList texts = actionTexts(*dialog);
    // Four entries for four modes: the two called "Hall" both stay in the menu although the map of
    // names holds one of them, and no place is left for "addCustom".
    QCOMPARE(texts.size(), 4);
    QVERIFY(!texts.contains(QStringLiteral("addCustom")));
    QCOMPARE(texts.at(3), kStudio);
    // The byte ff cannot be decoded, so only the presence of some text is checked, not which text
    // it is.
    QVERIFY(!texts.at(2).isEmpty());
    QCOMPARE(dialog->m_MapUserModeData.value(QStringLiteral("Hall")), qint16(2));
    QCOMPARE(action(*dialog, kStudio)->toolTip(), QStringLiteral("In use"));

    // A mode deleted on the card frees a place: "addCustom" is offered again.
    QCOMPARE(DAPI::DelHDMIUserMode(1, true, 2000), DAPI::ER_Success);
    dialog->refreshUserModeMenu();
    QCOMPARE(actionTexts(*dialog).last(), QStringLiteral("addCustom"));
}

void tst_HdmiUserModes::menuSignalsFollowTheButton()
{
    QVERIFY(loadModes(twoModes()));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    QPushButton *button = form(*dialog).btnCustomizeScreen;
    // A refresh copies the button's blocked state to the menu and its entries, in both directions:
    // blocked with the button, and free again after the next refresh once the button is free.
    button->blockSignals(true);
    dialog->refreshUserModeMenu();
    QVERIFY(dialog->m_UserModeMenu->signalsBlocked());
    QVERIFY(action(*dialog, QStringLiteral("addCustom"))->signalsBlocked());
    button->blockSignals(false);
    dialog->refreshUserModeMenu();
    QVERIFY(!dialog->m_UserModeMenu->signalsBlocked());
    QVERIFY(!action(*dialog, QStringLiteral("addCustom"))->signalsBlocked());
}

void tst_HdmiUserModes::pickingAnotherModeAppliesIt()
{
    QVERIFY(loadModes(twoModes(), 1));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    // Clears what loading and opening the dialog wrote, so that the comparison below sees only the
    // calls made by picking the mode.
    clearLog();

    action(*dialog, kStudio)->trigger();

    QCOMPARE(f.btnCustomizeScreen->text(), kStudio);
    QCOMPARE(f.lineEditModifyName->text(), kStudio);
    QVERIFY(f.btnCustomizeScreen->isChecked());
    QVERIFY(dialog->m_FromModeMenu);
    QCOMPARE(dialog->m_SelectedModeId, qint16(3));
    // Stored numbers 2, 0, 0 are windows 2, 1 and 3, each at its stored place with its stored source.
    QCOMPARE(windows(*dialog).size(), 3);
    QCOMPARE(windowRect(window(*dialog, 2)), QRect(0, 0, 960, 540));
    QCOMPARE(windowRect(window(*dialog, 1)), QRect(960, 0, 960, 540));
    QCOMPARE(windowRect(window(*dialog, 3)), QRect(0, 540, 960, 540));
    QVERIFY(window(*dialog, 1)->flags() & QGraphicsItem::ItemIsSelectable);
    QCOMPARE(window(*dialog, 2)->sourceName(), QStringLiteral("DP"));
    // The arrays of check boxes and combos count from 0 while windows count from 1: index 3 is
    // window 4, which this mode does not have.
    const bool checked[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.cbStatus_Screen[size_t(i)]->isChecked(), checked[i]);
    QCOMPARE(f.comboBoxScreen[0]->currentText(), QStringLiteral("HDMI3"));
    QCOMPARE(f.comboBoxScreen[1]->currentText(), QStringLiteral("DP"));
    QCOMPARE(f.comboBoxScreen[2]->currentText(), QStringLiteral("PC"));
    // Only windows on show are offered as audio source, hence three entries. The stored audio
    // value 1 counts from 0 and so selects "Screen 2".
    QCOMPARE(f.comboBoxAudioSource->count(), 3);
    QCOMPARE(f.comboBoxAudioSource->currentText(), QStringLiteral("Screen 2"));

    // Then applied: sources 4, 5, 1 and window 4's own, windows 1 to 3 shown, audio of window 2.
    QCOMPARE(calls(kApplyOps),
             (QStringList{QStringLiteral("WriteUserModeInfo(7,04050101,7,1,960:0,960x540,0)"),
                          QStringLiteral("WriteUserModeWindowInfo([960:0:960x540 0:0:960x540 0:540:960x540 0:0:0x0],0)"),
                          QStringLiteral("SetHDMIUserMode(3)")}));
    QCOMPARE(m_waits, kSettle);
    QCOMPARE(m_signs, QStringList{kSettleSign});
    QCOMPARE(Core::ICore::statusBar()->currentMessage(), QStringLiteral("Successful operation."));
    const SimSenderCard now = card();
    QCOMPARE(now.hdmi.userModeInUse, quint16(3));
    QCOMPARE(now.hdmi.multiScreenMode, quint8(7));
    // One bit per window, window 1 lowest: windows 1, 2 and 3 give 1 + 2 + 4 = 7.
    QCOMPARE(now.hdmi.windowShowStatus, quint8(7));
    QCOMPARE(now.hdmi.windowSources, QByteArray::fromHex("04050101"));
    // The card's windows are looked up by window number. Number 2 was the first stored entry, so
    // its place shows that the numbers, not the order of the entries, decided where the geometry
    // went.
    QCOMPARE(QRect(now.hdmiWindows[2].pos, now.hdmiWindows[2].size), QRect(0, 0, 960, 540));
    // Each window's source went to the card as its combo changed or its window was made.
    QVERIFY(SimWall::instance().callLog().count(SimOp::WriteHDMIMultiScreenInputSource) >= 3);
}

void tst_HdmiUserModes::settlingTakesTheOpeningSign()
{
    // The dialog reads the card's support for a second after it opens, under a busy sign that
    // leaves the input free; a mode picked meanwhile settles under a sign that takes the input,
    // for the whole wait, though that read ends inside it.
    QVERIFY(loadModes(twoModes(), 1));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    Dialog *raw = dialog.get();
    // Replaces the function set by makeDialog(): this one really runs the event loop, so that the
    // opening read can finish inside the wait, and notes the sign before and after. A QVERIFY that
    // fails in here leaves only the lambda; the second sign is then missing and the comparison of
    // m_signs below fails too.
    dialog->setWaitFunction([this, raw](int milliseconds, Dialog::WaitKind kind) {
        m_waits.append({milliseconds, kind});
        m_signs.append(shownSign(*raw));
        QVERIFY(QTest::qWaitFor([raw] { return !raw->m_supportReadPending; }));
        m_signs.append(shownSign(*raw));
    });
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // No " (modal)" at the end: at this point the input is still free, which is what allows the
    // mode to be picked.
    QCOMPARE(shownSign(*dialog), QStringLiteral("Refreshing..."));

    action(*dialog, kStudio)->trigger();
    QCOMPARE(m_signs, (QStringList{kSettleSign, kSettleSign}));
    QCOMPARE(shownSign(*dialog), QString());
    QCOMPARE(card().hdmi.userModeInUse, quint16(3));
}

void tst_HdmiUserModes::pickingTheModeInUseOnlyShowsIt()
{
    QVERIFY(loadModes(twoModes(), 3));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    clearLog();
    action(*dialog, kStudio)->trigger();
    QCOMPARE(windows(*dialog).size(), 3);
    // The sources sent by the windows' own handlers do not count here, because kApplyOps leaves
    // out the single-window write; the check after this one looks at their effect.
    QVERIFY(calls(kApplyOps).isEmpty());
    // Its windows' source handlers ran: the card's window sources are the stored ones.
    QCOMPARE(card().hdmi.windowSources, QByteArray::fromHex("04050101"));
    QVERIFY(m_waits.isEmpty());
}

void tst_HdmiUserModes::badStoredEntries()
{
    // Entry 2 has no window number, entry 3 neither source nor number, entry 1 number 7.
    const QJsonArray modes{mode(2, "Odd", 0,
                                {values({0, 0, 640, 360, 2, 7}), values({640, 0, 640, 360, 3}), values({0, 360, 640, 360}),
                                 values({10, 10})}),
                           mode(4, "Fine", 0, {values({0, 0, 100, 100, 2, 0})})};
    QVERIFY(loadModes(modes, 4));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    // The fourth entry has only two numbers and gives no rectangle at all. What is left are lists
    // of unequal length, and the shortest of them decides how many windows are read.
    action(*dialog, QStringLiteral("Odd"))->trigger();
    // Three rectangles, two sources, one number: one entry, whose window 7 does not exist.
    QVERIFY(windows(*dialog).isEmpty());
    for (QCheckBox *box : form(*dialog).cbStatus_Screen)
        QVERIFY(!box->isChecked());
    QCOMPARE(form(*dialog).comboBoxAudioSource->count(), 0);
    // The layout is still sent: no window shown.
    QCOMPARE(card().hdmi.windowShowStatus, quint8(0));
    QCOMPARE(card().hdmi.userModeInUse, quint16(2));
}

void tst_HdmiUserModes::recordOfANewLayout()
{
    // "Stage" is in use while a new layout is edited, so the row can also tell whether the refresh
    // after Save falls back to the mode in use.
    QVERIFY(loadModes(twoModes(), 1));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    action(*dialog, QStringLiteral("addCustom"))->trigger();
    // -1 stands for a layout that has no id on the card yet. The same value goes into the head of
    // the saved record below.
    QCOMPARE(dialog->m_SelectedModeId, qint16(-1));
    QCOMPARE(windows(*dialog).size(), 4);
    // Fractions are set on the items directly: 101.6 and 100.4 must be saved as 102 and 100, and
    // the size 481.3 by 269.9 as 482 by 270.
    window(*dialog, 1)->setPos(101.6, 100.4);
    window(*dialog, 3)->setRect(0, 0, 481.3, 269.9);
    // Brings window 2 to the top. The others keep their order, later above earlier, which gives 2,
    // 4, 3, 1 in the record.
    press(window(*dialog, 2));
    f.comboBoxAudioSource->setCurrentText(QStringLiteral("Screen 3"));

    f.btnModifyName->click();
    QVERIFY(!f.lineEditModifyName->isHidden());
    f.lineEditModifyName->setText(kStudio);
    // setText() does not emit editingFinished(), which normally comes from Return or a loss of
    // focus, so the row emits it to make the dialog take over the name.
    emit f.lineEditModifyName->editingFinished();
    QCOMPARE(f.btnCustomizeScreen->text(), kStudio);
    QVERIFY(f.lineEditModifyName->isHidden());

    clearLog();
    f.btnSaveUserMode->click();
    QByteArrayList saved;
    for (const SimCall &call : SimWall::instance().callLog().entries()) {
        if (call.op == SimOp::SaveHDMIUserMode)
            saved.append(call.args.first().toByteArray());
    }
    // Checked before first() is used below, which requires a list that is not empty.
    QCOMPARE(saved.size(), 1);
    const QJsonObject decoded = decodeRecord(saved.first());
    QVERIFY(!decoded.isEmpty());
    // 5 bytes of head, 4 windows of 10 bytes, 2 bytes of name length and 6 bytes for the three GBK
    // characters: 53.
    QCOMPARE(decoded.value(QStringLiteral("size")).toInt(), 5 + 40 + 2 + 6);
    QCOMPARE(decoded.value(QStringLiteral("left")).toInt(), 0);
    // The id -1 as a signed 16-bit number is ff ff, so the card is left to choose the id.
    QCOMPARE(decoded.value(QStringLiteral("head")).toString(), QStringLiteral("ffff"));
    QCOMPARE(decoded.value(QStringLiteral("audio")).toInt(), 2);
    QCOMPARE(decoded.value(QStringLiteral("name")).toString(), kStudio);
    // Topmost first: window 2 was pressed last; geometry even-rounded; sources 3, 1, 4, 2.
    const QJsonArray expected{values({960, 0, 960, 540, 3, 2}), values({960, 540, 960, 540, 1, 4}),
                              values({0, 540, 482, 270, 4, 3}), values({102, 100, 960, 540, 2, 1})};
    QCOMPARE(decoded.value(QStringLiteral("windows")).toArray(), expected);

    // Stored under the lowest free id; the menu lists it after the refresh.
    QCOMPARE(card().userModes.size(), 3);
    // Ids 1 and 3 are taken, so the new mode gets 2 and stands between them in the card's list.
    // That is also why the menu shows two entries of the same name, the saved one first.
    QCOMPARE(card().userModes.at(1).id, quint8(2));
    QCOMPARE(card().userModes.at(1).name, gbk(kStudio));
    QCOMPARE(actionTexts(*dialog), (QStringList{QStringLiteral("Stage"), kStudio, kStudio, QStringLiteral("addCustom")}));
    QCOMPARE(calls({SimOp::WriteHDIMIAudioSrc}), QStringList{QStringLiteral("WriteHDIMIAudioSrc(2,0)")});
    QVERIFY(m_waits.contains(kSettle.first()));
    QVERIFY(m_signs.contains(kSettleSign));
    QCOMPARE(Core::ICore::statusBar()->currentMessage(), QStringLiteral("Successful operation."));

    // The mode just saved stays on show and selected under the id the card gave it, though "Stage"
    // is in use and mode 3 has the same name: none of Stage's sources go to the card, and Delete
    // takes the saved mode.
    QCOMPARE(f.btnCustomizeScreen->text(), kStudio);
    QCOMPARE(dialog->m_SelectedModeId, qint16(2));
    QCOMPARE(windows(*dialog).size(), 4);
    QVERIFY(calls({SimOp::WriteHDMIMultiScreenInputSource}).isEmpty());
    QCOMPARE(action(*dialog, QStringLiteral("Stage"))->toolTip(), QStringLiteral("In use"));
    clearLog();
    f.btnDelUserMode->click();
    QCOMPARE(calls({SimOp::DelHDMIUserMode}), QStringList{QStringLiteral("DelHDMIUserMode(2)")});
    QCOMPARE(card().userModes.size(), 2);
    QCOMPARE(card().userModes.first().name, QByteArray("Stage"));
}

void tst_HdmiUserModes::sendAppliesWindowsInWindowOrder()
{
    // No stored mode has the id 0, so the row starts with no mode in use and nothing selected.
    QVERIFY(loadModes(twoModes(), 0));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    dialog->on_btnCustomizeScreen_clicked();
    QVERIFY(!dialog->m_FromModeMenu);
    // Switches window 2 off. That leaves windows 1, 3 and 4, whose bits 1 + 4 + 8 make the 13
    // expected in the write.
    f.cbStatus_Screen[1]->click();
    QCOMPARE(windows(*dialog).size(), 3);
    window(*dialog, 4)->setPos(901.5, 3);
    // Both presses change the stacking, window 1 ending on top of window 4. The block write must
    // not follow that: it lists the windows by number, with an empty rectangle for the missing
    // window 2.
    press(window(*dialog, 4));
    press(window(*dialog, 1));
    clearLog();

    f.btnResolutionSave->click();

    // Window 2 is off but its source 03 is still in the list of four. The place 901.5, 3 is sent
    // as 902, 4. The id 65535 is -1 in an unsigned 16-bit number and marks a layout that is none
    // of the stored modes.
    QCOMPARE(calls(kApplyOps),
             (QStringList{QStringLiteral("WriteUserModeInfo(7,02030401,13,0,0:0,960x540,0)"),
                          QStringLiteral("WriteUserModeWindowInfo([0:0:960x540 0:0:0x0 0:540:960x540 902:4:960x540],0)"),
                          QStringLiteral("SetHDMIUserMode(65535)")}));
    // The window in the dialog moves to the rounded place as well, so what is shown agrees with
    // what was sent.
    QCOMPARE(windowRect(window(*dialog, 4)), QRect(902, 4, 960, 540));
    QCOMPARE(card().hdmi.userModeInUse, quint16(65535));
    QCOMPARE(m_waits, kSettle);
    QCOMPARE(m_signs, QStringList{kSettleSign});

    // A window typed to end at the right edge with odd place and width: even values that stay
    // inside the area, the same for Send, the card and Save.
    f.cbStatus_Screen[1]->click();
    press(window(*dialog, 2));
    // Width first: 961 + 959 ends exactly at 1920, whereas 961 with the old width of 960 would
    // reach one pixel past the right edge.
    f.spinBoxCusWindowWidth->setValue(959);
    f.spinBoxCusWindowX->setValue(961);
    QCOMPARE(windowRect(window(*dialog, 2)), QRect(961, 0, 959, 540));
    clearLog();
    f.btnResolutionSave->click();
    QCOMPARE(calls({SimOp::WriteUserModeWindowInfo}),
             QStringList{QStringLiteral("WriteUserModeWindowInfo([0:0:960x540 960:0:960x540 0:540:960x540 902:4:960x540],0)")});
    // Rounding both numbers up would give 962 + 960 = 1922, outside the area. The place goes down
    // to 960 instead and the width up to 960, which ends at 1920.
    QCOMPARE(windowRect(window(*dialog, 2)), QRect(960, 0, 960, 540));
    QCOMPARE(QRect(card().hdmiWindows[2].pos, card().hdmiWindows[2].size), QRect(960, 0, 960, 540));

    // Save takes the name from the button and asks back for a default one, so a proper name is set
    // first.
    f.btnCustomizeScreen->setText(QStringLiteral("Lobby"));
    clearLog();
    f.btnSaveUserMode->click();
    const QVector<SimCall> saves = SimWall::instance().callLog().calls(SimOp::SaveHDMIUserMode);
    QCOMPARE(saves.size(), 1);
    QJsonArray second;
    // The record lists the topmost window first, so window 2 is found by its number, the sixth
    // value of an entry, and not by its position.
    for (const QJsonValue &entry : decodeRecord(saves.first().args.first().toByteArray()).value(QStringLiteral("windows")).toArray()) {
        if (entry.toArray().at(5).toInt() == 2)
            second = entry.toArray();
    }
    QCOMPARE(second, values({960, 0, 960, 540, 3, 2}));
}

void tst_HdmiUserModes::refusedLayoutIsWrittenWindowByWindow()
{
    // As in the Send row above, no mode is in use and window 2 is switched off, which makes the
    // first call the same; only its outcome differs.
    QVERIFY(loadModes(twoModes(), 0));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    dialog->on_btnCustomizeScreen_clicked();
    f.cbStatus_Screen[1]->click();
    press(window(*dialog, 3));
    clearLog();
    // Only the next call of this operation is refused. The dialog must then take the other path by
    // itself, within the same click.
    SimWall::instance().faults().failNext(SimOp::WriteUserModeInfo);

    f.btnResolutionSave->click();

    // After the refusal the second block write is not tried. The mode, the shown windows, the
    // sources and the audio go first, then place and size of each window on show, none for window
    // 2. The user mode is still set last, as on the normal path.
    QCOMPARE(calls(kApplyOps),
             (QStringList{QStringLiteral("WriteUserModeInfo(7,02030401,13,0,0:0,960x540,0)"),
                          QStringLiteral("WriteHDMIMultiScreenMode(7)"), QStringLiteral("WriteHDIMIWindowShowStatus(13,0)"),
                          QStringLiteral("WriteHDMIMultiScreenInputSourceList(02030401)"),
                          QStringLiteral("WriteHDIMIAudioSrc(0,0)"),
                          // topmost first: window 3 was pressed, then the later windows lie above the earlier
                          QStringLiteral("WriteHDIMIWindowPos(0:540,3)"), QStringLiteral("WriteHDIMIWindowSize(960x540,3)"),
                          QStringLiteral("WriteHDIMIWindowPos(960:540,4)"), QStringLiteral("WriteHDIMIWindowSize(960x540,4)"),
                          QStringLiteral("WriteHDIMIWindowPos(0:0,1)"), QStringLiteral("WriteHDIMIWindowSize(960x540,1)"),
                          QStringLiteral("SetHDMIUserMode(65535)")}));
    QCOMPARE(m_waits, kSettle);
    QCOMPARE(m_signs, QStringList{kSettleSign});
    const SimSenderCard now = card();
    QCOMPARE(now.hdmi.multiScreenMode, quint8(7));
    QCOMPARE(now.hdmi.windowShowStatus, quint8(13));
    QCOMPARE(QRect(now.hdmiWindows[4].pos, now.hdmiWindows[4].size), QRect(960, 540, 960, 540));
}

// `asked` holds the expected question as title, a bar and the text. The letters GBK lacks are
// listed with spaces between them; the space inside the name is not among them, since GBK has it.
void tst_HdmiUserModes::saveWithADefaultNameAsks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("asked"); // empty: saved
    const QString rename = QStringLiteral("Question|Please rename the custom");
    QTest::newRow("addCustom") << QStringLiteral("addCustom") << rename;
    QTest::newRow("Customize") << QStringLiteral("Customize") << rename;
    QTest::newRow("empty") << QString() << rename;
    // The card keeps names in GBK: a letter it lacks would be stored as "?".
    QTest::newRow("a name GBK cannot hold")
        << QString::fromUtf8("한국 홀")
        << QString::fromUtf8("Question|The card cannot keep these letters of the name: 한 국 홀. Please rename the custom");
    QTest::newRow("a name GBK holds") << QString::fromUtf8("Café") << QString();
}

void tst_HdmiUserModes::saveWithADefaultNameAsks()
{
    QFETCH(QString, name);
    QFETCH(QString, asked);
    QVERIFY(loadModes(twoModes(), 1));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    // Setting the text on the button is enough, because that is where Save reads the name.
    form(*dialog).btnCustomizeScreen->setText(name);
    clearLog();
    // Has to exist before the click: click() returns only when the dialog's handler has run, so
    // nothing after it could answer a question put by that handler.
    MessageBoxAnswerer answerer;
    form(*dialog).btnSaveUserMode->click();
    if (asked.isEmpty()) {
        QVERIFY(answerer.seen.isEmpty());
        QCOMPARE(SimWall::instance().callLog().count(SimOp::SaveHDMIUserMode), 1);
        const QVector<SimUserMode> modes = card().userModes;
        // Looks for the name among the modes rather than at a fixed place, and decodes the stored
        // bytes, which shows that the accented letter survived the way into GBK and back.
        QVERIFY(std::any_of(modes.cbegin(), modes.cend(), [&name](const SimUserMode &mode) {
            return QTextCodec::codecForName("GBK")->toUnicode(mode.name) == name;
        }));
        return;
    }
    QCOMPARE(answerer.seen, QStringList{asked});
    // Over the dialog, not wherever a window without a parent opens.
    QCOMPARE(answerer.parents, QList<QWidget *>{dialog.get()});
    // Nothing was saved and the list of modes was not read again either: the question ends the
    // operation before it reaches the card.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::SaveHDMIUserMode), 0);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadHDMIAllUserModeList), 0);
    QCOMPARE(card().userModes.size(), 2);
}

void tst_HdmiUserModes::renameThenSaveKeepsTheId()
{
    // Mode 3 is in use at first, so that picking "Stage" really changes the mode in use; the check
    // after the save relies on that.
    QVERIFY(loadModes(twoModes(), 3));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    action(*dialog, QStringLiteral("Stage"))->trigger();
    QCOMPARE(dialog->m_SelectedModeId, qint16(1));

    f.btnModifyName->click();
    f.lineEditModifyName->setText(QStringLiteral("Main hall"));
    emit f.lineEditModifyName->editingFinished();
    // The menu and the button only; the card and the list of names keep the old name.
    QCOMPARE(actionTexts(*dialog).first(), QStringLiteral("Main hall"));
    QCOMPARE(f.btnCustomizeScreen->text(), QStringLiteral("Main hall"));
    QVERIFY(dialog->m_MapUserModeData.contains(QStringLiteral("Stage")));
    QCOMPARE(card().userModes.first().name, QByteArray("Stage"));

    f.btnSaveUserMode->click();
    // Still two modes, and the first keeps its id 1: the save replaced the selected mode although
    // its new name is not known to the card yet. Going by the name would have added a third.
    QCOMPARE(card().userModes.size(), 2);
    QCOMPARE(card().userModes.first().id, quint8(1));
    QCOMPARE(card().userModes.first().name, QByteArray("Main hall"));
    QCOMPARE(actionTexts(*dialog).first(), QStringLiteral("Main hall"));
    // Picking it made it the mode in use: the refresh names the button after it.
    QCOMPARE(f.btnCustomizeScreen->text(), QStringLiteral("Main hall"));
    QCOMPARE(action(*dialog, QStringLiteral("Main hall"))->toolTip(), QStringLiteral("In use"));

    // A refused save: the card keeps its name, the menu the name being edited.
    f.lineEditModifyName->setText(QStringLiteral("Gone"));
    emit f.lineEditModifyName->editingFinished();
    QCOMPARE(actionTexts(*dialog).first(), QStringLiteral("Gone"));
    // The name being edited is "Gone" by now, different from both the stored one and the default
    // names, so the save gets as far as the card and is refused there.
    SimWall::instance().faults().failNext(SimOp::SaveHDMIUserMode);
    f.btnSaveUserMode->click();
    QCOMPARE(Core::ICore::statusBar()->currentMessage(), QStringLiteral("operation failed."));
    QCOMPARE(actionTexts(*dialog), (QStringList{QStringLiteral("Gone"), kStudio, QStringLiteral("addCustom")}));
    QCOMPARE(card().userModes.first().name, QByteArray("Main hall"));
}

// The card keeps four modes: a fifth is refused, and the status bar says so rather than reporting
// the audio write. Nothing else changes: the layout being edited stays, nothing is written to the
// card, and the mode in use is not selected, so that Delete does not take it.
void tst_HdmiUserModes::refusedSaveSaysSo()
{
    const QJsonArray four{mode(1, "Hall", 0, {values({0, 0, 1920, 1080, 2, 1})}), mode(2, "Stage", 0, {}),
                          mode(3, "Foyer", 0, {}), mode(4, "Bar", 0, {})};
    // With four modes stored the menu has no "addCustom", so renaming an entry and picking it is
    // how this row reaches a layout without an id.
    QVERIFY(loadModes(four, 1));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    // "Hall" renamed in the menu and picked: a new layout of four windows, no stored mode.
    f.btnModifyName->click();
    f.lineEditModifyName->setText(QStringLiteral("Lobby"));
    emit f.lineEditModifyName->editingFinished();
    action(*dialog, QStringLiteral("Lobby"))->trigger();
    QCOMPARE(dialog->m_SelectedModeId, qint16(-1));
    QCOMPARE(windows(*dialog).size(), 4);
    clearLog();

    f.btnSaveUserMode->click();

    QCOMPARE(SimWall::instance().callLog().count(SimOp::SaveHDMIUserMode), 1);
    QCOMPARE(card().userModes.size(), 4);
    QCOMPARE(Core::ICore::statusBar()->currentMessage(), QStringLiteral("operation failed."));
    // The single-window source write is added to the usual list because showing the mode in use
    // again would send it, even if nothing was applied.
    QVERIFY(calls(kApplyOps + QVector<SimOp>{SimOp::WriteHDMIMultiScreenInputSource}).isEmpty());
    QCOMPARE(windows(*dialog).size(), 4);
    QCOMPARE(f.btnCustomizeScreen->text(), QStringLiteral("Lobby"));
    QCOMPARE(dialog->m_SelectedModeId, qint16(-1));

    f.btnDelUserMode->click();
    // The mode in use is "Hall" with id 1. Had the refused save selected it, this click would have
    // removed it from the card.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::DelHDMIUserMode), 0);
    QCOMPARE(card().userModes.size(), 4);
}

void tst_HdmiUserModes::deleteRemovesTheSelectedMode()
{
    QVERIFY(loadModes(twoModes(), 1));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    // Picking the mode also applies it, so mode 3 is both selected and in use when Delete is
    // clicked.
    action(*dialog, kStudio)->trigger();

    // A refused delete: the menu shows what the card holds.
    SimWall::instance().faults().failNext(SimOp::DelHDMIUserMode);
    f.btnDelUserMode->click();
    QCOMPARE(actionTexts(*dialog), (QStringList{QStringLiteral("Stage"), kStudio, QStringLiteral("addCustom")}));
    QCOMPARE(Core::ICore::statusBar()->currentMessage(), QStringLiteral("operation failed."));
    QCOMPARE(f.btnCustomizeScreen->text(), QStringLiteral("Customize"));

    // The refused delete left the button at "Customize", so the mode is picked again to give the
    // next Delete an id.
    action(*dialog, kStudio)->trigger();
    clearLog();
    // The picks and the refused delete above have recorded their own waits; without clearing, the
    // comparison with one single settling wait after the delete could not hold.
    m_waits.clear();
    m_signs.clear();

    f.btnDelUserMode->click();
    QCOMPARE(calls({SimOp::DelHDMIUserMode}), QStringList{QStringLiteral("DelHDMIUserMode(3)")});
    QCOMPARE(actionTexts(*dialog), (QStringList{QStringLiteral("Stage"), QStringLiteral("addCustom")}));
    QCOMPARE(f.btnCustomizeScreen->text(), QStringLiteral("Customize"));
    QVERIFY(f.lineEditModifyName->text().isEmpty());
    QCOMPARE(dialog->m_SelectedModeId, qint16(-1));
    QCOMPARE(m_waits, kSettle);
    QCOMPARE(m_signs, QStringList{kSettleSign});

    // Nothing selected: no id goes to the card, the menu is read again all the same.
    clearLog();
    f.btnDelUserMode->click();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::DelHDMIUserMode), 0);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadHDMIAllUserModeList), 3);
    QCOMPARE(card().userModes.size(), 1);
    QCOMPARE(f.btnCustomizeScreen->text(), QStringLiteral("Customize"));
}

// "addCustom" selects no stored mode; the refresh Delete starts with names the mode in use on the
// button, and that mode stays on the card.
void tst_HdmiUserModes::deleteAfterANewLayoutDeletesNothing()
{
    QVERIFY(loadModes(twoModes(), 1));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    action(*dialog, QStringLiteral("addCustom"))->trigger();
    QCOMPARE(dialog->m_SelectedModeId, qint16(-1));
    // From here the log holds only what Delete causes, so the count of 0 below speaks of that
    // click alone.
    clearLog();

    form(*dialog).btnDelUserMode->click();

    QCOMPARE(SimWall::instance().callLog().count(SimOp::DelHDMIUserMode), 0);
    QCOMPARE(card().userModes.size(), 2);
    QCOMPARE(actionTexts(*dialog), (QStringList{QStringLiteral("Stage"), kStudio, QStringLiteral("addCustom")}));
    QCOMPARE(dialog->m_SelectedModeId, qint16(-1));
}

// The mode selected on one card names none of another card's modes: read for a card that plays
// none of its modes, the dialog selects none, so Delete and Save do not take the other card's mode
// of the same id.
void tst_HdmiUserModes::anotherCardsModesAreNotTheSelection()
{
    QJsonObject first = chipCard(0, {{QStringLiteral("multiScreenMode"), 7}, {QStringLiteral("userModeInUse"), 1}});
    first.insert(QStringLiteral("userModes"), twoModes());
    // The chip keys are copied from a card built by the kit's chipCard(), since senderCard() makes
    // the card for another place on the wall and the dialog needs the same chip settings on both.
    QJsonObject third = TestWall::senderCard(3, 2);
    const QJsonObject chip = chipCard(0, {{QStringLiteral("multiScreenMode"), 7}, {QStringLiteral("userModeInUse"), 0}});
    for (const char *key : {"hdmiChipType", "sources", "hdmi"})
        third.insert(QLatin1String(key), chip.value(QLatin1String(key)));
    // The ids 1 and 3 are deliberately those of the first card's modes. A selection of 3 kept over
    // the change of card would now point at "Foyer".
    third.insert(QStringLiteral("userModes"), QJsonArray{mode(1, "Hall", 0, {values({0, 0, 1920, 1080, 2, 1})}),
                                                         mode(3, "Foyer", 0, {values({0, 0, 960, 540, 3, 1})})});
    QVERIFY(connected(TestWall::loadAndConnect(TestWall::wall({first, third}), 1)));
    const std::unique_ptr<Dialog> dialog = makeDialog();
    const MCHDMIChipAdvSettingForm &f = form(*dialog);
    action(*dialog, kStudio)->trigger();
    QCOMPARE(dialog->m_SelectedModeId, qint16(3));

    // Connecting alone is followed by a click on Refresh, which makes the dialog, open all the
    // time, read the newly connected card.
    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    f.btn_Refresh->click();
    QCOMPARE(actionTexts(*dialog), (QStringList{QStringLiteral("Hall"), QStringLiteral("Foyer"), QStringLiteral("addCustom")}));
    QCOMPARE(dialog->m_SelectedModeId, qint16(-1));
    // The name of the first card's mode must leave the button too, because Save takes its name
    // from there.
    QVERIFY(f.btnCustomizeScreen->text() != kStudio);
    clearLog();

    f.btnDelUserMode->click();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::DelHDMIUserMode), 0);
    // card() looks only at the first card, so the number of modes is read here for either card by
    // its index.
    const auto modesOf = [](int index) {
        return SimWall::instance().read([index](const SimWallModel &model) { return model.card(TestWall::uuidOf(index))->userModes.size(); });
    };
    QCOMPARE(modesOf(3), 2);
    QCOMPARE(modesOf(1), 2);
}

// Makes the application object before the test object, as widgets need one. The moc output is
// included after it because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(tst_HdmiUserModes)
#include "tst_hdmiusermodes.moc"
