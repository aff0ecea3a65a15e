// Random walks over the main window as the program builds it, on simulated walls of two, three and
// four sender cards (classic and bus; the fourth of class 7, whose page offers the DC self test). Each card starts with work of its own that no other card has: the
// register bytes its receiving cards hold, the calibration file and gap picture its file dialogs
// offer (the register bytes and coefficients of that card alone), its own board size and, on an HDMI
// card (one whose chip takes screen parameters), its own video timing. Each step
// is a page change, a user action on the page shown or on a dialog it opened (a control, a header
// section, an entry of a context menu), or a card event (a card connected or disconnected in the
// card list, a card that stops answering or comes back, one unplugged so that the scan no longer
// finds it and plugged back, the detection dropping the card in use, a refresh of the list). Now
// and then an action comes at once after a card event, before every page has heard of it: it is
// for the card its page (or the window open over it) showed; often it is one that wrote on that page
// before. A card event also comes while a masked operation runs (the card in use unplugged and met by
// the detection's scan, or silenced and dropped by its check), and as a write to the card in use
// begins (that card unplugged and met by the detection's scan before the call reaches it, the check
// of the card in use held off for the call). Every card may go while a page is shown, the page be
// used with none in use (on a page with switches, each switch that is off turned on in turn, so
// that one may ask about another and its question wait), and a card come as the user acts at once
// (on the page or on what it opened, such a question among them). The receiving-card page is entered as the main window's slot does; the group dialog and the setup
// guide (through user mode and the start window's password) are opened as a user opens them.
// Questions and dialogs an action opens are answered at random (the add-group dialog with some of
// its cards chosen; a file dialog with one of the files it lists), and card events come while they
// are up as well. Now and then the screen page's stored picture is set up and put on show in a row
// (it lasts past the walk: only a step ends it), and another card goes while it lasts; and another
// card comes into use (or a dialog's own card goes) while a page the main window does not tell of
// it is shown, or a dialog opened for another card is up, which is used next. Now and then the
// video settings of an HDMI card are opened from the screen page, then their advanced timing
// window; the video settings are closed (or not) with that window left up, another card comes into
// use, the video settings are opened again, and the timing window's Send is pressed. Now and then the
// class-7 card comes into use, its sender-card page shows the DC self test, and another card comes as
// a DC choice is made there at once; and the upgrade page's receiving-card rows are read, the card in
// use changed on that page or on another while it is left, and the rows acted on (the header's section
// that cleans their counters pressed). Between a page taking
// its work (a file chosen, or what it read of its card on entry and holds while shown) and using it,
// the card in use changes: a card not connected comes (one of the work card's class first), another
// is used, one goes and comes again, or one stops answering, is used and comes back. Often the walk
// runs that as an errand, in a row: a page with work is gone to (what is open over the main window
// closed first), its work taken (a file really chosen), the card in use changed (on another page
// for work a control took), and the work used by an action that writes to its card (a control, or an
// entry of a cabinet's menu), its questions agreed to; or work is made on a cabinet of the calibration
// page (a board file that fits) and a file is loaded on that cabinet over it. While an open EDID
// dialog veils the main window with the page overlay, the user reaches only the windows open over
// it: the steps keep to those and to cards that stop answering, come back or are dropped, and the
// veil alone does not hold a step from settling. A step ends once the window is quiet (no modal
// window, overlay, detection or busy sign over the HDMI chip dialog, the logs unchanged for a while) and the pages have heard of every card
// the detection thread connected or dropped until then.
//
// After every step the simulated wall's call log (each call with the card it reached) and the bus
// devices' request logs are checked:
// - every write during an action reached the card that action was for: the card the page showed
//   when the action started (a page the main window does not tell of a card connected while it is
//   shown with a card, the colour page, goes on showing the card it read on entry), the card a dialog was
//   opened for (the EDID dialog and the setup guide: the card in use as they open; also one a page
//   owns, such as the gap page's instructions; shown again by its opener, the card in use then,
//   unless it comes to the front as it is or the opener refused and said so; the advanced timing
//   window, while the HDMI chip dialog is up, the card that dialog read), the card of a card-list row whose control it used (the
//   setup guide shows the list), or, for the upgrade page's "Upgrade", the card its file was chosen
//   for while the page still shows it;
// - an action whose card is not connected as it starts (one that acts at once: once its card event
//   is done) writes nothing (unless it connected that card from its
//   row: what the card then gets as it comes into use is its own), and when the card handle refused
//   its calls for that card, a message box, status message or self-closing tip said something;
// - the group dialog's fields write only to the members of the group chosen in its tree, whether
//   in use or not (a bus member need not be); its other controls write the group records to every
//   card;
// - nothing is written during a card event alone but what the page shown sets up on the card that
//   came into use (the calibration page's hyper bit; also, when the card chosen does not answer and
//   is dropped at once, the first card still connected, which may be the card in use before, back in
//   use) and what the card in use before gets back of
//   what a stored picture on show left on it (the screen page's single-box wiring; once more when
//   giving it back failed and was said, with the next display's end or the page's leave; and a card
//   that had gone as it ended, as was said, once it is connected again), nor during a
//   page change (also one a dialog's control makes) but what the page left puts back on the card it
//   showed (the gap page its test pattern), what the page entered sets up on the card it reads
//   (the calibration page its hyper bit) and the cure the page left makes, as its question said and
//   the user agreed, on another card its uncured work was for (the save; with the calibration
//   page's "Solidify" also the parameters kept, and the gray data erased where that card has
//   grayscale fine on, as card 3 has); a card that stopped
//   answering may be dropped by the detection's own timer during any step (or just before it), and
//   the card that came into use is then set up as after a card event;
// - an action whose questions (message boxes) were all answered "Cancel", "No" or closed writes
//   nothing;
// - every card's calibration work not exported (also put aside for it while another card's work is
//   shown) is as it was, unless a question of the step was agreed to, or the step exported it or
//   cured it on its card (the work shown as the step started is the step's own to edit, not to lose;
//   a cabinet whose data the user deleted from its own menu lets its work go, and that cabinet's only);
// - a cure keeps work of its own kind (calibration, low-gray calibration, seams) that was sent to
//   that card and not yet kept, or that the step sent;
// - no card's receiving cards hold the register bytes of another card's work, nor its HDMI chip
//   another card's video timing, unless the user imported, on the page (or dialog) of the card they
//   are on, a file that carries them (a file exported from another card, taken on this card's page,
//   is this card's work).
//
// A failing walk is shortened to the fewest steps that still fail (each try replayed in a fresh copy
// of this program) and printed as a step list, which replays as it is.
// A step that has not ended after 90 s (or when the walk nears QtTest's limit of a function) ends
// the program with "CARDWALK-HUNG:", what held the step as the event loop last saw it, the steps so
// far as a list that replays, and every thread's stack when gdb is installed.
//
// Environment:
//   CARDWALK_SEED=<n>     seed of the walks (default: the fixed seeds of the rows below)
//   CARDWALK_STEPS=<n>    steps of each walk (default: the rows' counts, which keep `make test` short)
//   CARDWALK_REPLAY=<f>   replays the step list in file f (as printed on a failure) in the function
//                         "replay"; its first line names the wall ("cards 2" or "cards 3"). Without
//                         it "replay" replays its own short lists
//   CARDWALK_NOSHRINK=1   prints the whole walk on a failure without shortening it
//   CARDWALK_VERBOSE=1    logs each step, what it wrote and what was said, and the file dialogs' answers
//   CARDWALK_SHRINK_SECONDS=<n>  time given to shortening (default 150, within the test's limit)
// Longer runs: CARDWALK_SEED=$RANDOM CARDWALK_STEPS=200 build-dev/tests/tst_cardwalk walks (beyond
// about 250 steps a walk may outlast QtTest's limit of 300 s a function: QTEST_FUNCTION_TIMEOUT)

#include "MainWindowTestKit.h"
#include "ModalAnswererBase.h"
#include "ManagerTestKit.h"
#include "TestWall.h"

#include "BinPixelTestKit.h"

#include "calibration/bindata/CBinPixelData.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/manager/WorkFiles.h"
#include "calibration/page/MCCorrect_new.h"
#include "calibration/send/TestScreenHelper.h"
#include "device/CardHandle.h"
#include "guide/GuideMainWindow.h"
#include "hdmi/edid/ScreenParaFile.h"
#include "ProjectClient/AppSettings.h"
#include "screen/page/MCScreen.h"
#include "shell/ICore.h"
#include "shell/MCCusSCListItemWidget.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ShellPages.h"

#include <DAPI.h>
#include <SimBusDevice.h>
#include <SimWall.h>
#include <VDLSCItemManager.h>
#include <cuswidget/AnimationHeaderView.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMutex>
#include <QSemaphore>
#include <QElapsedTimer>
#include <QThread>
#include <QMessageBox>
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/RoundedMenu.h>

#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <unistd.h>

using Core::Internal::MainWindow;
using Manager = VDL::SCItem::VDLSCItemManager;
using CorrectManger::CorrectDataHelperManger;

namespace {

constexpr int kSettleMs = 8000;
// The longest a step may run (the longest take about 25 s: a cure's waits with a question or two).
constexpr std::chrono::seconds kStepLimit{90};
// Kept free of QtTest's limit of a function: a step still running then is reported by the walk. A
// limit set short by hand keeps three quarters of itself for the walk.
constexpr std::chrono::seconds kFunctionMargin{20};
constexpr int kDisplayLastsMs = 24 * 3600 * 1000;

// Operations that change what a card holds; the rest read, or address cards for the library.
bool isWrite(SimOp op)
{
    const QString name = simOpName(op);
    static const char *const prefixes[] = {"Write", "write", "Save", "Del", "Reset", "SetHDMIUserMode",
                                           "Upgrade", "SendTimeTo", "ItemSet", "ItemWrite", "ItemDelete"};
    for (const char *prefix : prefixes) {
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

// A bus request that sets something on its card ("::IBacklightService::setBacklight").
bool isBusWrite(const QString &request)
{
    if (!request.startsWith(QLatin1String("::")))
        return false;
    const QString method = request.section(QStringLiteral("::"), 2);
    return method.startsWith(QLatin1String("set")) || method.startsWith(QLatin1String("save"))
        || method.startsWith(QLatin1String("delete")) || method.startsWith(QLatin1String("write"));
}

QString cardName(const QUuid &card)
{
    for (int index = 1; index <= 9; ++index) {
        if (TestWall::uuidOf(index) == card)
            return QStringLiteral("card %1").arg(index);
    }
    return card.isNull() ? QStringLiteral("no card") : card.toString();
}

// The pages by their navigation buttons.
struct PageButton
{
    const char *button;
    const char *page;
};
// The receiving-card page has no button: the main window enters it by its slot.
const PageButton kPageButtons[] = {
    {"btnScreen", ShellPages::kScreen},     {"btnConnection", ShellPages::kConnection},
    {nullptr, ShellPages::kReceiveCard},
    {"btnSC", ShellPages::kSenderCard},     {"btnCorrect", ShellPages::kCorrect},
    {"btnGap", ShellPages::kGap},           {"btnUpgrade", ShellPages::kUpgrade},
    {"btnColour", ShellPages::kColorCtrl},  {"btnParameter", ShellPages::kParaEngine},
    {"btnMonitor", ShellPages::kMonitor},
};

// Pages the main window does not tell of a card connected or chosen while they are shown and show
// a card: they go on showing the card they read on entry (until it goes), and their controls write
// to that card. With none read they follow the card in use (told of it, they read it).
const char *const kKeepTheirCardWhileShown[] = {ShellPages::kColorCtrl};
// Pages that set up the card they read as they are entered (the calibration page its hyper bit).
const char *const kSetUpTheirCardOnEntry[] = {ShellPages::kCorrect};
// What a page writes as it sets up a card that came into use (the calibration page's hyper bit, a
// register of the receiving cards): all that a drop of the card in use before excuses on it.
const char *const kSetUpWrites[] = {"WriteRCFPGARegister"};
// What a page's leave question offers to cure: the receiving cards' stores saved, and nothing else.
const SimOp kCures[] = {SimOp::WriteCalibrationDataSave, SimOp::WriteLowGrayCalibrationDataSave, SimOp::WriteGapDataSave};
// Receiving-card register byte 92, whose bit 7 is the cards' grayscale fine.
constexpr quint32 kGrayFineAddress = 92;
constexpr char kGrayFineBit = char(0x80);

} // namespace

// The calibration work the program shows: on the calibration page, the cabinets its canvas shows
// (those the user opens a menu on), which stay its card's until it hears of another card in use;
// elsewhere the card in use's. The one place the walk reaches the program's calibration data.
struct CardWalkCanvas
{
    static CorrectManger::CorrectDataHelperManger *shownDocument()
    {
        PageNavigator *pages = PageNavigator::instance();
        if (pages->currentName() == ShellPages::kCorrect) {
            if (auto *page = qobject_cast<MCCorrect_new *>(pages->builtPage(ShellPages::kCorrect)))
                return page->document();
        }
        return CorrectManger::documentOf(CardHandle::inUse());
    }
};

namespace {

QList<CorrectDataHelper *> shownCabinets()
{
    QList<CorrectDataHelper *> helpers;
    CardWalkCanvas::shownDocument()->blockEntries(helpers);
    return helpers;
}

QUuid shownWorkOwner()
{
    return CardWalkCanvas::shownDocument()->dataOwner();
}

// The store of the receiving cards each cure keeps: what it cures is work of that kind, sent and
// not yet kept (in use on the card, unlike what the card would come back with).
SimCalibrationStore SimReceivingCard::*storeCured(const QString &cure)
{
    if (cure == simOpName(SimOp::WriteCalibrationDataSave))
        return &SimReceivingCard::calibration;
    if (cure == simOpName(SimOp::WriteLowGrayCalibrationDataSave))
        return &SimReceivingCard::lowGrayCalibration;
    return &SimReceivingCard::gapData;
}

// Each card's own work carries register bytes no other card's has: its receiving cards start with
// them, and its calibration files hold them. Three groups of eight whose two step values are alike,
// so that the cards take them as they are, and the bytes a card holds tell whose work they were.
QByteArray workRegisters(int card)
{
    QByteArray bytes;
    for (int group = 0; group < 3; ++group) {
        const char tag = char(0xC0 + card);
        bytes.append(tag).append('\x5A').append(tag).append('\x5A');
        bytes.append('W').append('K').append(char(card)).append(char(group));
    }
    return bytes;
}

// The card whose work the bytes are; 0 for bytes of no card's work.
int workOrigin(const QByteArray &bytes)
{
    for (int card = 1; card <= 9; ++card) {
        if (bytes == workRegisters(card))
            return card;
    }
    return 0;
}

// The card whose work a calibration file carries, by the register bytes it holds; 0 for none.
int fileOrigin(const QString &path)
{
    std::vector<uchar> values;
    CorrectDataReader reader;
    if (reader.getRegValue(path.toStdString(), values) != 0)
        return 0;
    return workOrigin(CBinPixelData::registerPayload(values));
}

// Each HDMI card's own video timing (1280 x 720 at 60 Hz, well within its pixel-clock limit): its
// pixel clock, porches and sync widths are its alone, so that a timing a card is sent tells whose it was.
const ScreenParaRecord::Field kOwnTimingFields[] = {ScreenParaRecord::PixelClock,      ScreenParaRecord::HSyncFrontPorch,
                                                    ScreenParaRecord::HSyncBackPorch,  ScreenParaRecord::VSyncFrontPorch,
                                                    ScreenParaRecord::VSyncBackPorch};
ScreenParaRecord timingOf(int card)
{
    ScreenParaRecord timing;
    timing.setValue(ScreenParaRecord::PixelClock, 74250000 + card);
    timing.setValue(ScreenParaRecord::Width, 1280);
    timing.setValue(ScreenParaRecord::Height, 720);
    timing.setValue(ScreenParaRecord::VFreq, 600);
    timing.setValue(ScreenParaRecord::HSyncWidth, 40);
    timing.setValue(ScreenParaRecord::HSyncFrontPorch, 100 + card);
    timing.setValue(ScreenParaRecord::HSyncBackPorch, 200 + card);
    timing.setValue(ScreenParaRecord::VSyncWidth, 5);
    timing.setValue(ScreenParaRecord::VSyncFrontPorch, 4 + card);
    timing.setValue(ScreenParaRecord::VSyncBackPorch, 10 + card);
    return timing;
}

// The card whose timing a record is (most of its own fields as they are, whatever the user typed
// in one or two); 0 for none.
int timingOrigin(const QByteArray &bytes)
{
    ScreenParaRecord record;
    if (!record.setBytes(bytes))
        return 0;
    for (int card = 1; card <= 9; ++card) {
        const ScreenParaRecord own = timingOf(card);
        const auto same = std::count_if(std::begin(kOwnTimingFields), std::end(kOwnTimingFields),
                                        [&](ScreenParaRecord::Field field) { return record.value(field) == own.value(field); });
        if (same >= 3)
            return card;
    }
    return 0;
}

// Each card's own board size, so that work cut for one card's boards is not the next card's.
QSize boardSizeOf(int card)
{
    static const QSize sizes[] = {QSize(32, 16), QSize(16, 16), QSize(32, 32)};
    return sizes[(card - 1) % 3];
}

bool isCure(const QString &write)
{
    return std::any_of(std::begin(kCures), std::end(kCures), [&](SimOp op) { return write == simOpName(op); });
}

bool keepsItsCardWhileShown(const QByteArray &page)
{
    return std::any_of(std::begin(kKeepTheirCardWhileShown), std::end(kKeepTheirCardWhileShown),
                       [&](const char *name) { return page == name; });
}

// Those and the receiving-card page, which is not told either (entered by its slot, it leaves the
// page checked before to be told) and whose tools write to the card in use.
bool notToldWhileShown(const QByteArray &page)
{
    return keepsItsCardWhileShown(page) || page == ShellPages::kReceiveCard;
}

// Pages that hold what they read of their card on entry (the colour page its settings, the
// calibration page its cabinets): for the walk, work the page took, to be used after the card in use
// changed.
bool holdsWhatItRead(const QByteArray &page)
{
    return keepsItsCardWhileShown(page)
           || std::any_of(std::begin(kSetUpTheirCardOnEntry), std::end(kSetUpTheirCardOnEntry), [&](const char *name) { return page == name; });
}

// What an action of the table is to the walk; controls the table does not name write to the card
// their page or dialog shows.
enum class Role {
    Skip,       // not used by the walk (leaves the program, opens the help or waits on no card)
    TakesWork,  // what the page works on from now is for the card it shows (a file chosen)
    UsesWork,   // writes only to the card the page's work was taken for, while it still shows it
    ReadsAgain, // a refresh that reads the dialog's own card again, not the card in use
    Prepares,   // sets up what the page's lasting action uses (a picture chosen, a mode); its card's
    Lasting,    // leaves something on the card shown for a while (a stored picture on show); its card's
    LeavesPage, // goes to another page, as that page's button does
    ReadsRows,  // reads what the page's later controls act on (a table's rows) for the card it shows
    ActsOnRows, // acts on what the page read (a header that cleans its rows' counters): for the card
                // the page shows as it is used, whichever card the rows were read for
};

struct ControlRole
{
    const char *page;     // page or dialog object name; null for every one
    const char *control;  // object name
    Role role;
};

const ControlRole kRoles[] = {
    {ShellPages::kUpgrade, "comboBoxUpgradeType", Role::TakesWork},
    {ShellPages::kUpgrade, "btnSelectFile", Role::TakesWork},
    {ShellPages::kUpgrade, "btnUpgrade", Role::UsesWork},
    {ShellPages::kUpgrade, "btnOTA", Role::Skip},
    // The receiving-card table the upgrade page holds: its refresh reads the rows, its header's
    // sections clean the counters of its card.
    {ShellPages::kUpgrade, "btnRCInfoRefresh", Role::ReadsRows},
    {ShellPages::kUpgrade, "tableWidgetSRCInfo_header", Role::ActsOnRows},
    {ShellPages::kScreen, "btnImport", Role::Prepares},
    {ShellPages::kScreen, "rdPreStored", Role::Prepares},
    {ShellPages::kScreen, "rdSingleBox", Role::Prepares},
    {ShellPages::kScreen, "btnSetting", Role::Lasting},
    {nullptr, "btnTroubleshoot", Role::Skip},
    {nullptr, "btnGapDetection", Role::Skip},
    {nullptr, "btnScreenPrint", Role::Skip},
    {nullptr, "btnPreview", Role::Skip},
    {nullptr, "btnHelp", Role::Skip},
    // The start window's close ends the program; its password change is no card's.
    {"GuideMainWindow", "toolBtnClose", Role::Skip},
    {"GuideMainWindow", "btnChangePassword", Role::Skip},
    {"GuideMainWindow", "btnChangedOK", Role::Skip},
    {"GuideMainWindow", "btnReturnPasswordPage", Role::Skip},
    {"HDMIChipSettingDlg", "pushButtonRefresh", Role::ReadsAgain},
    // The instructions' "Connection" leaves the calibration or gap page for the connection page.
    {"OperatingInstructionsDlg", "btnConnection", Role::LeavesPage},
    {nullptr, "toolBtnMinSize", Role::Skip},
    {nullptr, "toolBtnMaxSize", Role::Skip},
    // The calibration page's cabinet menu, by its entries' text: these write to the receiving
    // cards of the cabinets the page read.
    {ShellPages::kCorrect, "Save Correct Data", Role::UsesWork},
    {ShellPages::kCorrect, "Erase Correct Data", Role::UsesWork},
    {ShellPages::kCorrect, "Reload Correct File", Role::UsesWork},
};

// The group dialog's fields reach the members of the group chosen in its tree; its other controls
// (adding, changing and deleting groups) write the group records to every card detected.
const char *const kGroupFields[] = {"spinBoxBrightness", "spinBoxContrast", "comboBox",       "hSliderColorR_2",
                                    "hSliderColorG_2",   "hSliderColorB_2", "spinBoxColorR_2", "spinBoxColorG_2",
                                    "spinBoxColorB_2"};
constexpr char kGroupDialog[] = "GroupSetting";
constexpr char kAddGroupDialog[] = "addGroup";
constexpr char kGuide[] = "GuideBoby";
constexpr char kEdidDialog[] = "MCEDIDSetting";
constexpr char kStartWindow[] = "GuideMainWindow";
constexpr char kGuidePassword[] = "Wyncor";
// Open already, these come to the front as they are when their opener is used again, still the
// card's they read (the picture-in-picture dialog keeps what the user edited and has not sent; the
// HDMI chip dialog is read only when the screen page shows it from hidden).
const char *const kToFrontAsTheyAre[] = {"HDMIChipSettingDlg", "MCHDMIChipAdvSetting"};
// The HDMI chip dialog and the advanced timing window it owns, which shows the timing the chip
// dialog read: the card it is for is the chip dialog's whenever that dialog reads a card again.
constexpr char kChipDialog[] = "MCHDMIChipAdvSetting";
constexpr char kTimingWindow[] = "AdvanceScreenPara";
// The question a page's switch asks about another switch that is on.
constexpr char kSwitchQuestion[] = "SwitchTipsDlg";

// The role of a control, or none when the table does not name it.
std::optional<Role> roleOf(const QString &root, const QString &control)
{
    for (const ControlRole &entry : kRoles) {
        if ((!entry.page || root == QLatin1String(entry.page)) && control == QLatin1String(entry.control))
            return entry.role;
    }
    return std::nullopt;
}

enum class EventKind { Connect, Disconnect, Silence, Revive, Drop, Refresh, Use, Unplug, Plug, Scan };

struct Step
{
    QString text;           // as printed and replayed
    QStringList answers;    // of the questions and events while it ran, in order
    QString line() const { return answers.isEmpty() ? text : text + QStringLiteral(" | ") + answers.join(QLatin1Char(' ')); }
    static Step parse(const QString &line)
    {
        Step step;
        step.text = line.section(QStringLiteral(" | "), 0, 0).trimmed();
        const QString rest = line.section(QStringLiteral(" | "), 1).trimmed();
        if (!rest.isEmpty())
            step.answers = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return step;
    }
};

struct Fault
{
    int step = -1;  // index of the step after which the check failed; -1: none
    QString text;
};

// The item manager's thread, as its notices of cards connected and gone show it: the notices it sent
// and those heard here (after the window and the walk heard them), and work run there after all
// that was posted to it before.
class DetectionThread
{
public:
    DetectionThread()
    {
        Manager *manager = Manager::getInstance();
        // Runs on the thread that sends, possibly while the walk goes away: it touches only the
        // shared state, and its context is the manager.
        const auto sent = [state = m_state] {
            state->thread = QThread::currentThread();
            ++state->sent;
            // Queued behind the window's and the walk's own hearing of the same notice.
            QMetaObject::invokeMethod(qApp, [state] { ++state->heard; }, Qt::QueuedConnection);
        };
        m_connections << QObject::connect(manager, &Manager::sig_ConnectItem, manager, sent, Qt::DirectConnection)
                      << QObject::connect(manager, &Manager::sig_DisConnectItem, manager, sent, Qt::DirectConnection);
    }
    ~DetectionThread()
    {
        for (const QMetaObject::Connection &connection : qAsConst(m_connections))
            QObject::disconnect(connection);
        if (m_worker)
            m_worker->deleteLater();
    }
    DetectionThread(const DetectionThread &) = delete;
    DetectionThread &operator=(const DetectionThread &) = delete;

    bool known() const { return m_state->thread != nullptr; }
    bool allHeard() const { return m_state->heard == m_state->sent; }
    // Runs `work` there after all posted to it before; false while no notice has shown the thread.
    bool post(std::function<void()> work)
    {
        QThread *thread = m_state->thread;
        if (!thread)
            return false;
        if (!m_worker) {
            m_worker = new QObject;
            m_worker->moveToThread(thread);
        }
        QMetaObject::invokeMethod(m_worker, std::move(work), Qt::QueuedConnection);
        return true;
    }

private:
    struct State
    {
        std::atomic<QThread *> thread{nullptr};
        std::atomic<int> sent{0};
        std::atomic<int> heard{0};
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
    QObject *m_worker = nullptr;  // lives there
    QList<QMetaObject::Connection> m_connections;
};

// Ends a step that does not end. Its own thread watches the step under way, so that a GUI thread
// caught in a nested wait that never returns (or not running at all) is still reported: at the
// step's deadline it prints the step, what the GUI thread last saw holding it and when, the steps so
// far as a list that replays, and every thread's stack (gdb, when installed), then ends the program
// before QtTest's limit ends it without a word.
class StepWatchdog
{
public:
    using Clock = std::chrono::steady_clock;

    StepWatchdog()
        : m_functionEnds(Clock::now() + functionLimit() - std::min<Clock::duration>(kFunctionMargin, functionLimit() / 4))
        , m_thread([this] { watch(); })
    {
    }
    ~StepWatchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    StepWatchdog(const StepWatchdog &) = delete;
    StepWatchdog &operator=(const StepWatchdog &) = delete;

    // A step starts: `steps` lists the wall and the steps done before it, `step` is its own line.
    void start(const QString &step, const QString &steps)
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_step = step.toStdString();
            m_steps = steps.toStdString();
            m_started = Clock::now();
            m_deadline = std::min(m_started + kStepLimit, m_functionEnds);
            m_held = "nothing yet";
            m_heldAt = Clock::now();
        }
        m_changed.notify_all();
    }
    void stop()
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_deadline.reset();
        }
        m_changed.notify_all();
    }
    // From the GUI thread's event loop while the step runs: the step with the answers given so far,
    // and what holds it now.
    void heldBy(const QString &step, const QString &what)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        if (!m_deadline)
            return;
        m_step = step.toStdString();
        m_held = what.toStdString();
        m_heldAt = Clock::now();
    }

private:
    static std::chrono::milliseconds functionLimit()
    {
        bool ok = false;
        const int limit = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &ok);
        return std::chrono::milliseconds(ok && limit > 0 ? limit : 300000);
    }

    void watch()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        while (!m_stopping) {
            if (!m_deadline) {
                m_changed.wait(lock);
                continue;
            }
            // A step that ended, or a walk that went, as the wait timed out has changed the state
            // before the lock came back.
            m_changed.wait_until(lock, *m_deadline);
            if (m_stopping || !m_deadline || Clock::now() < *m_deadline)
                continue;
            const auto seconds = [](Clock::duration span) {
                return static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(span).count());
            };
            std::fprintf(stderr,
                         "CARDWALK-HUNG: the step \"%s\" ran %lld s and had not ended (a step may take %lld s, the "
                         "walk QtTest's limit less %lld s); held by: %s (as the GUI thread's event loop saw it %lld s "
                         "ago)\nthe steps so far (CARDWALK_REPLAY replays them):\n%s%s\n",
                         m_step.c_str(), seconds(Clock::now() - m_started), static_cast<long long>(kStepLimit.count()),
                         seconds(std::min<Clock::duration>(kFunctionMargin, functionLimit() / 4)), m_held.c_str(), seconds(Clock::now() - m_heldAt),
                         m_steps.c_str(), m_step.c_str());
            std::fflush(stderr);
            const std::string stacks = "gdb -p " + std::to_string(getpid())
                                       + " -batch -ex 'thread apply all bt' 1>&2 2>/dev/null";
            if (std::system("command -v gdb >/dev/null 2>&1") == 0 && std::system(stacks.c_str()) != 0)
                std::fprintf(stderr, "gdb could not show the stacks\n");
            qFatal("a walk's step did not end: %s", m_step.c_str());
        }
    }

    const Clock::time_point m_functionEnds;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_stopping = false;
    std::optional<Clock::time_point> m_deadline;
    std::string m_step;
    std::string m_steps;
    std::string m_held;
    Clock::time_point m_heldAt;
    Clock::time_point m_started;
    std::thread m_thread;  // last: starts once the rest is set
};

class Walk;

// Answers the modal windows as they come: with the step's recorded answers when replaying, else at
// random (recording them); before an answer it may let a card event happen.
class Answerer : public ModalAnswererBase
{
public:
    explicit Answerer(Walk &walk)
        : m_walk(walk)
    {
        // A button's menu is a popup, not a window: one of its entries is chosen, or it is closed.
        // Each time it shows is answered once: a button keeps its menu, and shows it again.
        connect(&m_menus, &QTimer::timeout, this, [this] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || menu == m_menu)
                return;
            disconnect(m_menuHides);
            m_menu = menu;
            m_menuHides = connect(menu, &QMenu::aboutToHide, this, [this] {
                disconnect(m_menuHides);
                m_menu = nullptr;
            });
            answerMenu(menu);
        });
        m_menus.start(5);
    }

protected:
    bool answerWindow(QWidget *window) override;

private:
    void answerMenu(QMenu *menu);

    Walk &m_walk;
    QTimer m_menus;
    QPointer<QMenu> m_menu;  // the menu answered while it shows
    QMetaObject::Connection m_menuHides;
};

class Walk : public QObject
{
public:
    Walk(int cards, quint32 seed)
        : m_cardCount(cards)
        , m_random(seed)
    {
    }
    ~Walk() override { tearDown(); }

    bool setUp(QString *why);
    void tearDown();

    // Generates and runs `steps` steps; the fault of the first step that fails, if any.
    Fault run(int steps);
    // Runs the steps as given.
    Fault replay(const QList<Step> &steps);
    const QList<Step> &done() const { return m_done; }

    // Before a step, as its settling first finds it quiet, or once it has settled.
    enum class Moment { Before, Quiet, Settled };
    // Runs `act` once, at that moment of step `step` (from 0): how a test has the detection thread
    // act at the edge of a step, where its own timer may.
    void nudge(int step, Moment moment, std::function<void()> act) { m_nudges.append({step, moment, std::move(act)}); }
    DetectionThread &detection() { return *m_detection; }

    // For the answerer.
    QString nextAnswer(const QString &kind, const QStringList &choices);
    void cardEvent(EventKind kind, int card);
    bool replaying() const { return m_replaying; }
    QString folder() const { return m_dir.path(); }
    int nextSaveNumber() { return m_saves++; }
    void noteAnswer(const QString &answer) { m_answersGiven.append(answer); }
    void noteQuestion(bool declined) { (declined ? m_declined : m_accepted)++; }
    void noteTold(const QString &text) { m_told.append(text); }
    void noteAgreed(const QString &question) { m_agreed.append(question); }
    void noteLetGo() { m_letGo = true; }
    void noteRefused(const QString &card) { m_refused.append(card); }
    // A file chosen to open: imported on the page of the card the step is for, it is that card's
    // work from now on, whichever card's work it carries.
    void noteImport(const QString &path);

protected:
    // While a step runs: a tip that closes by itself counts as said when it shows (it is gone by
    // the end of the step).
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *tip = qobject_cast<ProgressMessageWnd *>(watched); tip && tip->closesByItself() && !tip->text().isEmpty())
                m_told.append(tip->text());
            if (qobject_cast<TestScreenHelper *>(watched))
                m_picturesShown = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QUuid uuid(int index) const { return TestWall::uuidOf(index); }
    // The card of work owned by this itemUuid().
    QUuid cardOfWork(const QUuid &owner) const
    {
        for (int index = 1; index <= m_cardCount; ++index) {
            if (!owner.isNull() && CardHandle::of(uuid(index)).itemUuid() == owner)
                return uuid(index);
        }
        return QUuid();
    }
    int indexOf(const QUuid &card) const
    {
        for (int index = 1; index <= m_cardCount; ++index) {
            if (uuid(index) == card)
                return index;
        }
        return 0;
    }
    // What the receiving cards of a card hold of each kind of work, by the cure that keeps it: the
    // bytes in use, and whether they differ from what the cards would come back with (sent, not
    // cured).
    struct WorkKind
    {
        QList<QByteArray> live;
        bool uncured = false;
    };
    QMap<QString, WorkKind> workOf(const QUuid &card) const;
    // Cards holding the register bytes of another card's work that was not imported on their page.
    QStringList foreignWork() const;
    // The work not exported on each cabinet of a card's calibration work, by the cabinet's number.
    using CabinetWork = QMap<int, QByteArray>;
    // The card's work as its document holds it as that card's; none while the document holds
    // another card's (the card's own is then put aside for it).
    std::optional<CabinetWork> ownWork(int card) const;
    QUuid current() const { return Manager::getInstance()->currentInternalUuid(); }
    bool silent(const QUuid &card) const
    {
        return SimWall::instance().read([&](const SimWallModel &model) {
            const SimSenderCard *sender = model.card(card);
            return sender && (!sender->answers || !sender->present);
        });
    }
    // A register byte of the card's receiving cards, as the first that holds one says; 0 when none does.
    char receivingByte(const QUuid &card, quint32 address) const
    {
        return SimWall::instance().read([&](const SimWallModel &model) {
            const SimSenderCard *sender = model.card(card);
            for (const SimPort &port : sender ? sender->ports : QVector<SimPort>()) {
                for (const SimReceivingCard &receiving : port.cards) {
                    const QByteArray byte = receiving.readRegisters(address, 1);
                    if (!byte.isEmpty())
                        return byte.at(0);
                }
            }
            return char(0);
        });
    }
    // Whether the card's receiving cards keep seam data of their own (byte 0 of their gap-support
    // register): the gap page then works in gap mode.
    bool keepsSeams(const QUuid &card) const { return receivingByte(card, SimReceivingCard::kGapSupportAddress) != 0; }
    // Whether the card's receiving cards have grayscale fine on.
    bool grayFine(const QUuid &card) const { return (receivingByte(card, kGrayFineAddress) & kGrayFineBit) != 0; }
    bool unplugged(const QUuid &card) const
    {
        return SimWall::instance().read([&](const SimWallModel &model) {
            const SimSenderCard *sender = model.card(card);
            return sender && !sender->present;
        });
    }
    bool connected(const QUuid &card) const { return !card.isNull() && Manager::getInstance()->isUsing(card); }
    QByteArray shownPage() const { return PageNavigator::instance()->currentName(); }
    // The main window under the page overlay that an open EDID dialog puts up for as long as it is
    // open: no masked operation runs, and the user can reach only the windows open over it.
    bool veiledByDialog() const;
    MCCusSCListItemWidget *rowOf(const QUuid &card) const;
    // The card-list row that holds the control named, if any.
    const MCCusSCListItemWidget *rowAround(const QString &root, const QString &control) const;
    QList<QUuid> chosenGroupMembers() const;
    void openGroupDialog();
    void openGuide();
    QList<QWidget *> openDialogs() const;
    QString rootName(QWidget *root) const;
    QWidget *rootByName(const QString &name) const;
    QList<QWidget *> controlsOf(QWidget *root) const;
    QString controlName(QWidget *root, QWidget *control) const;
    QWidget *controlByName(QWidget *root, const QString &name) const;

    // A step that uses one of `controls` (by default all those of the page or dialog `root`, named
    // `name`); empty when there is none to use.
    QString useOneOf(QWidget *root, const QString &name, std::optional<QList<QWidget *>> controls = std::nullopt);
    Step generate();
    // A card event that changes the card in use, with the steps it plans after it (ahead of those
    // planned already): a card not connected is connected (one of the kind of the work's card
    // first), another connected card is used, or one is disconnected and connected again; sometimes
    // a card stops answering, is used (its reads fail) and comes back, most often when the work is
    // what a page read of its card (`held`), which a card coming into use that answers replaces.
    // The card to come is one that answers; with none, one that does not comes back first.
    QString changeOfCard(const QUuid &workCard, bool held);
    // The menu of one of the cabinets of the page shown (the calibration page); empty with none. Its
    // entries that write to the cabinets' card come more often, and only those when `writing`.
    QString cabinetStep(bool writing = false);
    // A file loaded on a cabinet shown on the calibration page, or on one of its boards (a board
    // chosen at random); empty when it has none.
    QString loadStep(int cabinet, bool ofBoard);
    // An errand: a page with work is gone to, its work taken, the card in use changed, and the work
    // used, as planned steps ("!<what> <page>", made into steps as they come).
    void planErrand();
    QString errandStep(const QString &what);
    int cardClass(const QUuid &card) const;
    // Runs one step; false when it could not be taken (nothing done).
    void perform(const Step &step);
    Fault runSteps(const QList<Step> &steps);
    bool settle();
    // The set-up's waits: quiet with `done` holding. A loaded machine may keep the window busy past
    // one quiet wait (a connect's masked read): waited for as long as a step may run.
    bool settleUntil(const std::function<bool()> &done);
    // What keeps the GUI busy now: a modal window, a menu, the page overlay, the detection.
    QStringList holding() const;
    void onConnected(const QUuid &card);
    void onDisconnected(const QUuid &card);
    void forgetClosedDialogs();
    void runNudges(int step, Moment moment);
    // A masked operation under way (the page overlay's busy window up): now and then a card event
    // comes during it, as the detection meets it, before the operation ends and the pages hear.
    void duringMask();
    // A write to the card in use begins (the check of the card in use held off for it): now and
    // then that card is unplugged and met by the detection's scan before the call reaches it, as
    // the detection's thread meets a card whenever it scans.
    void duringCall(SimOp op);
    // The pages turn to the card chosen in the list, as on a connect.
    void followChoice(const QUuid &card, const QUuid &before);

    int m_cardCount;
    QRandomGenerator m_random;
    QTemporaryDir m_dir;
    QString m_settingsBefore;
    std::vector<std::unique_ptr<SimBusDevice>> m_bus;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<Answerer> m_answerer;
    QList<QMetaObject::Connection> m_connections;

    // What the user sees: the card each page shows, the card each open dialog was opened for, the
    // card each page's work (a file chosen) was taken for.
    QMap<QByteArray, QUuid> m_shown;
    struct OpenDialog
    {
        QPointer<QWidget> window;
        QUuid card;
        QString opener;  // "<page> <control>" that showed it
    };
    QList<OpenDialog> m_dialogs;
    // By card number, the cards whose work each card's receiving cards may hold: its own, and what
    // the user imported on its page.
    QMap<int, QSet<int>> m_mayHold;
    // ... and the cards whose video timing each HDMI card may hold: its own, and a file's the user
    // imported on its dialogs.
    QMap<int, QSet<int>> m_mayHoldTiming;
    QUuid m_importCard;  // the card whose page the step's imports are made on
    QMap<QByteArray, QUuid> m_work;
    // By card number, each card's calibration work not exported as last seen, also while it is put
    // aside for its card: it comes back as it was.
    QMap<int, CabinetWork> m_workSeen;
    QByteArray m_workPage;  // the page that took work last
    QUuid m_workCard;       // the card it was shown with then
    bool m_workHeld = false;  // the work is what the page read on entry, held while it is shown
    QByteArray m_lastShown;   // the page shown when the last step was generated
    bool m_eventSinceWork = false;
    // Steps planned in a row (a lasting action with what it needs), and the steps after a lasting
    // action in which a card event is likely.
    QStringList m_plan;
    // The plan is the video timing errand: the masked operations it meets unplug no card.
    bool m_steadyPlan = false;
    // The step acts at once after its card event ("<event> ; <action>"), before every page heard of
    // it; the card it chose and the card in use before, to follow once it acted.
    bool m_hasty = false;
    QPair<QUuid, QUuid> m_hastyUse;
    int m_errandCloses = 0;  // windows an errand's next step closed to go on in the main window
    bool m_carrying = false; // the step is an errand's use of its work: its questions let it go on
    bool m_fitting = false;  // the errand's file dialog gives the file that fits what it loads
    int m_workCabinet = -1;  // the cabinet an errand made work on
    int m_lastingEvents = 0;
    QUuid m_lastingCard;  // the card the last lasting action was for
    QSet<QUuid> m_lastingCards;  // every card a lasting action was for
    // Cards whose own wiring a stored picture's end has not given back, as it said: one that
    // could not take it is sent it when the next display ends or the page is left; one that had
    // gone as it ended gets it once it is connected again. Each send is theirs once.
    QSet<QUuid> m_wiringOwed;
    // Cards whose seams the gap page took from a picture imported on its page and that no gap cure
    // or reload has met since. The seams reach the wall through the pattern the page shows, which
    // the simulated receiving cards do not keep: this is the gap work sent that they do not show.
    QSet<QUuid> m_seamsImported;
    // Cards that took calibration data from the pictures a calibration send showed on the
    // computer's screen, and that no calibration cure, reload or erase has met since. The pictures
    // reach the wall by the picture path, not by calls the simulated wall logs or keeps: this is
    // calibration work sent that its receiving cards do not show. (Which of the two calibration
    // kinds the pictures carried is the page's choice: either cure keeps it.)
    QSet<QUuid> m_picturesTaken;
    bool m_picturesShown = false; // a calibration send showed its pictures during the step
    // By page, actions on it that wrote to the card the page showed (as their step texts): taken
    // again at once after the card in use changed, they act before the page heard of it.
    QMap<QByteArray, QStringList> m_writers;
    QTimer m_maskWatch;
    bool m_stepRunning = false;
    bool m_maskSeen = false;  // the busy window up as the watch last looked
    bool m_callMet = false;   // a card met by a scan during a call of the step

    // The step under way.
    bool m_replaying = false;
    QStringList m_answersToGive;
    QStringList m_answersGiven;
    int m_declined = 0;
    int m_accepted = 0;
    QStringList m_agreed;  // the page's own questions answered with their first button
    bool m_letGo = false;  // one answered with its second button
    int m_saves = 0;
    // The file a board's or a cabinet's own load is answered with half the time: the one of the
    // shown work's card that fits it, so that such a load makes work not exported, and the next
    // one meets it (what guards that work is the question before it is replaced).
    QString m_fittingFile;
    QTimer *m_watch = nullptr;
    QPointer<QWidget> m_modalSeen;  // the modal window up when the watch last looked
    QElapsedTimer m_modalClock;     // since it came up
    QList<Step> m_done;
    QUuid m_inUseChecked;  // the card in use when the last step was checked
    bool m_inUseCheckedSilent = false;  // it did not answer then
    QUuid m_settledInUse;  // the card in use as the last settling found the step quiet
    bool m_settledSilent = false;
    QString m_stepNote;  // what the step was for, for the fault text
    QStringList m_told;     // message boxes and status messages shown during the step
    QStringList m_refused;  // cards whose handle refused a call during the step (not connected)
    bool m_detecting = false;
    // The page named by the last "page" step was entered by its button or slot (a button disabled,
    // as while the group dialog is up, enters nothing).
    bool m_pageEntered = false;
    QString m_unsettledBy;  // what kept the last step that did not settle busy
    int m_quits = 0;        // the program's requests to quit
    StepWatchdog m_watchdog;
    QString m_runningText;  // the step under way
    QTimer m_holdingBeat;  // tells the watchdog what holds the step, while the event loop runs
    std::unique_ptr<DetectionThread> m_detection;
    struct Nudge
    {
        int step;
        Moment moment;
        std::function<void()> act;
    };
    QList<Nudge> m_nudges;
};

// The handle's refusals of a call for a card that is not connected, as it logs them.
constexpr char kRefusedLine[] = "refused a call for a card not connected: ";
Walk *s_walk = nullptr;
QtMessageHandler s_previousHandler = nullptr;
QMutex s_refusedLock;

void walkMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String(kRefusedLine))) {
        const QMutexLocker lock(&s_refusedLock);
        if (s_walk)
            s_walk->noteRefused(message.mid(int(qstrlen(kRefusedLine))).trimmed());
    }
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

bool Answerer::answerWindow(QWidget *window)
{
    if (!window->isModal() && !qobject_cast<QFileDialog *>(window))
        return false;
    if (auto *files = qobject_cast<QFileDialog *>(window)) {
        // Files of the walk's folder to open; a new name to save under (no question of replacing one).
        QStringList choices{QStringLiteral("cancel")};
        // (A folder dialog showing folders alone has a mode of its own.)
        const bool folders = files->fileMode() == QFileDialog::Directory || files->testOption(QFileDialog::ShowDirsOnly);
        if (files->acceptMode() == QFileDialog::AcceptSave) {
            choices.append(QStringLiteral("save"));
        } else if (folders) {
            // A folder of a card's files, one for each of its cabinets (ImportALL), or the folder
            // exports go to (empty until one went there).
            const QStringList names =
                QDir(m_walk.folder()).entryList({QStringLiteral("work-card*"), QStringLiteral("exported")}, QDir::Dirs, QDir::Name);
            for (const QString &name : names)
                choices.append(QStringLiteral("dir:") + name);
        } else {
            // Only the files the dialog lists (its filters' patterns).
            QStringList patterns;
            const QRegularExpression inBrackets(QStringLiteral("\\(([^)]*)\\)"));
            for (const QString &filter : files->nameFilters()) {
                const QRegularExpressionMatch match = inBrackets.match(filter);
                if (match.hasMatch())
                    patterns += match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            }
            if (patterns.isEmpty() || patterns.contains(QStringLiteral("*")) || patterns.contains(QStringLiteral("*.*")))
                patterns = QStringList{QStringLiteral("*.bin"), QStringLiteral("*.png")};
            const QStringList names = QDir(m_walk.folder()).entryList(patterns, QDir::Files, QDir::Name);
            for (const QString &name : names)
                choices.append(QStringLiteral("file:") + name);
        }
        const QString answer = m_walk.nextAnswer(QStringLiteral("file"), choices);
        note(window, answer);
        if (qEnvironmentVariableIsSet("CARDWALK_VERBOSE"))
            qInfo().noquote() << "file dialog" << files->windowTitle() << "answered" << answer;
        if (answer == QLatin1String("save")) {
            files->selectFile(QDir(m_walk.folder()).filePath(QStringLiteral("saved%1.bin").arg(m_walk.nextSaveNumber())));
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else if (answer.startsWith(QLatin1String("dir:"))) {
            const QDir folder(QDir(m_walk.folder()).filePath(answer.mid(4)));
            for (const QString &name : folder.entryList(QDir::Files))
                m_walk.noteImport(folder.filePath(name));
            files->selectFile(folder.absolutePath());
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else if (answer.startsWith(QLatin1String("file:"))) {
            m_walk.noteImport(QDir(m_walk.folder()).filePath(answer.mid(5)));
            files->selectFile(QDir(m_walk.folder()).filePath(answer.mid(5)));
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(files, "reject", Qt::QueuedConnection);
        }
        return true;
    }
    if (auto *box = qobject_cast<QMessageBox *>(window)) {
        QStringList choices{QStringLiteral("close")};
        const QList<QAbstractButton *> buttons = box->buttons();
        for (QAbstractButton *button : buttons)
            choices.append(QStringLiteral("b:") + QString(button->text()).remove(QLatin1Char('&')).replace(QLatin1Char(' '), QLatin1Char('_')));
        m_walk.noteTold(box->text());
        const QString answer = m_walk.nextAnswer(QStringLiteral("box"), choices);
        note(window, answer);
        QAbstractButton *chosen = nullptr;
        for (QAbstractButton *button : buttons) {
            if (answer == QStringLiteral("b:") + QString(button->text()).remove(QLatin1Char('&')).replace(QLatin1Char(' '), QLatin1Char('_')))
                chosen = button;
        }
        // A question: declined when closed or answered with a button of the no or reject roles.
        if (buttons.size() > 1) {
            const QMessageBox::ButtonRole role = chosen ? box->buttonRole(chosen) : QMessageBox::RejectRole;
            m_walk.noteQuestion(role == QMessageBox::RejectRole || role == QMessageBox::NoRole);
        }
        if (chosen)
            QTimer::singleShot(0, chosen, &QAbstractButton::click);
        else
            QTimer::singleShot(0, box, [box] { box->done(box->escapeButton() ? box->standardButton(box->escapeButton()) : QMessageBox::Cancel); });
        return true;
    }
    if (auto *list = window->objectName() == QLatin1String(kAddGroupDialog) ? window->findChild<QListWidget *>() : nullptr) {
        // The cards of a group: some of the rows chosen, then the group confirmed, or cancelled.
        QStringList choices{QStringLiteral("cancel")};
        for (int rows = 1; rows < (1 << qMin(list->count(), 3)); ++rows)
            choices.append(QStringLiteral("rows:%1").arg(rows));
        const QString answer = m_walk.nextAnswer(QStringLiteral("group"), choices);
        note(window, answer);
        const int rows = answer.startsWith(QLatin1String("rows:")) ? answer.mid(5).toInt() : 0;
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setSelected(rows & (1 << row));
        if (list->count() > 0)
            emit list->itemClicked(list->item(0));
        auto *confirm = window->findChild<QPushButton *>(QStringLiteral("btnConfirm"));
        auto *cancel = window->findChild<QPushButton *>(QStringLiteral("btnCancel"));
        const bool confirmed = rows != 0 && confirm && confirm->isEnabled();
        m_walk.noteQuestion(!confirmed);
        QPushButton *button = confirmed ? confirm : cancel;
        if (button)
            QTimer::singleShot(0, button, &QAbstractButton::click);
        else
            QMetaObject::invokeMethod(window, "reject", Qt::QueuedConnection);
        return true;
    }
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        const QString answer = m_walk.nextAnswer(QStringLiteral("dialog"), {QStringLiteral("accept"), QStringLiteral("reject")});
        note(window, answer);
        if (auto *question = qobject_cast<ProgressMessageWnd *>(window); question && answer == QLatin1String("accept"))
            m_walk.noteAgreed(question->text());
        // Rejected, a question that names its second button ("Leave", "Don't export") is answered
        // with it: the work is let go. A question whose second button is the window's own
        // "Cancel" (an erase, a factory reset: "Are you sure?") ends its action, which then drops
        // nothing.
        if (auto *question = qobject_cast<ProgressMessageWnd *>(window); question && answer == QLatin1String("reject")) {
            if (auto *second = question->findChild<QAbstractButton *>(QStringLiteral("btnCancel"));
                second && second->isVisible() && second->text() != ProgressMessageWnd::tr("Cancel"))
                m_walk.noteLetGo();
        }
        // Not counted as a question: a progress window is closed as often as a choice is declined.
        QMetaObject::invokeMethod(dialog, answer == QLatin1String("accept") ? "accept" : "reject", Qt::QueuedConnection);
        return true;
    }
    return false;
}

void Answerer::answerMenu(QMenu *menu)
{
    QStringList choices{QStringLiteral("close")};
    QList<QAction *> entries;
    for (QAction *action : menu->actions()) {
        if (action->isEnabled() && action->isVisible() && !action->isSeparator() && !action->menu()) {
            entries.append(action);
            choices.append(QStringLiteral("m:") + QString(action->text()).remove(QLatin1Char('&')).replace(QLatin1Char(' '), QLatin1Char('_')));
        }
    }
    const QString answer = m_walk.nextAnswer(QStringLiteral("menu"), choices);
    const int chosen = choices.indexOf(answer) - 1;
    QPointer<QAction> action = chosen >= 0 ? entries.at(chosen) : nullptr;
    // Chosen in the menu, as the user does: what opened it with exec() gets the entry as well.
    QTimer::singleShot(0, menu, [menu, action] {
        if (!action || !menu->isVisible()) {
            menu->close();
            if (action)
                action->trigger();
            return;
        }
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

QString Walk::nextAnswer(const QString &kind, const QStringList &choices)
{
    // Card events that came while the window was up go first.
    while (true) {
        QString answer;
        if (m_replaying) {
            // A card event of a masked operation that has not come in this replay comes no more.
            while (!m_answersToGive.isEmpty()
                   && (m_answersToGive.constFirst().startsWith(QLatin1String("mask:"))
                       || m_answersToGive.constFirst().startsWith(QLatin1String("call:"))))
                m_answersToGive.removeFirst();
            answer = m_answersToGive.isEmpty() ? choices.constFirst() : m_answersToGive.takeFirst();
        } else if (m_carrying) {
            // An errand carries its work through: a file is chosen, a question is agreed to.
            QStringList onwards;
            for (const QString &choice : choices) {
                static const char *const declines[] = {"close", "cancel", "reject", "b:No", "b:Cancel"};
                const bool declined = std::any_of(std::begin(declines), std::end(declines),
                                                  [&](const char *decline) { return choice == QLatin1String(decline); });
                if (!declined)
                    onwards.append(choice);
            }
            const QStringList &from = onwards.isEmpty() ? choices : onwards;
            answer = m_fitting && kind == QLatin1String("file") && choices.contains(m_fittingFile)
                         ? m_fittingFile
                         : from.at(int(m_random.bounded(from.size())));
        } else if (m_random.bounded(4) == 0) {
            static const char *const events[] = {"silence", "revive", "drop", "unplug", "plug"};
            answer = QStringLiteral("e:%1:%2").arg(QLatin1String(events[m_random.bounded(5)])).arg(1 + m_random.bounded(m_cardCount));
        } else if (kind == QLatin1String("file") && choices.contains(m_fittingFile) && m_random.bounded(2) == 0) {
            answer = m_fittingFile;
        } else {
            answer = choices.at(int(m_random.bounded(choices.size())));
        }
        if (answer.startsWith(QLatin1String("e:"))) {
            m_answersGiven.append(answer);
            const QString event = answer.section(QLatin1Char(':'), 1, 1);
            const int card = answer.section(QLatin1Char(':'), 2, 2).toInt();
            cardEvent(event == QLatin1String("silence")  ? EventKind::Silence
                      : event == QLatin1String("revive") ? EventKind::Revive
                      : event == QLatin1String("unplug") ? EventKind::Unplug
                      : event == QLatin1String("plug")   ? EventKind::Plug
                                                         : EventKind::Drop,
                      card);
            continue;
        }
        if (!choices.contains(answer)) {
            qInfo().noquote() << "replay: answer" << answer << "not offered by the" << kind << "(" << choices.join(' ') << ")";
            answer = choices.constFirst();
        }
        m_answersGiven.append(answer);
        return answer;
    }
}

bool Walk::setUp(QString *why)
{
    if (!m_dir.isValid()) {
        *why = QStringLiteral("no temporary folder");
        return false;
    }
    // Once the application was told to quit, QtTest running no loop of its own, every local wait
    // returns at once: the pages' timed waits then spin, piling up timers until a step never ends.
    {
        QEventLoop probe;
        QTimer::singleShot(0, &probe, [&probe] { probe.exit(1); });
        if (probe.exec() != 1) {
            *why = QStringLiteral("local event loops return at once: the application was told to quit");
            return false;
        }
    }
    // With CARDWALK_WORKFILES the work files are kept, as the program keeps them: documents not shown
    // then let their data go and read them back, which the checks after each step see.
    if (qEnvironmentVariableIsSet("CARDWALK_WORKFILES"))
        CorrectManger::WorkFiles::setFolder(m_dir.filePath(QStringLiteral("work")));
    m_settingsBefore = settingsFilePath();
    setSettingsFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
    if (!managerkit::initServices()) {
        *why = QStringLiteral("the project client did not start");
        return false;
    }
    setSettingsFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
    // The HDMI chip dialog offers its advanced video settings (the timing window), as the user
    // configured.
    appSettings().showAdvancedVideoSettings = true;
    // The cards have the same ids in every walk: the calibration work an earlier walk left with
    // them (cabinets put aside, work not exported) would come back as theirs.
    CorrectManger::clearDocuments();
    MaskWidget::setHoldTime(50);
    // Firmware files for the upgrade page's chooser.
    const QList<QPair<QString, QByteArray>> files = {{QStringLiteral("fw-x.bin"), "VER:X7.7\n"},
                                                     {QStringLiteral("fw-y.bin"), "VER:Y1.1\n"}};
    for (const auto &file : files) {
        QFile out(m_dir.filePath(file.first));
        if (!out.open(QIODevice::WriteOnly) || out.write(file.second) != file.second.size()) {
            *why = QStringLiteral("cannot write ") + file.first;
            return false;
        }
    }

    // A picture for the screen page's stored display, of one cabinet's size.
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    if (!picture.save(m_dir.filePath(QStringLiteral("picture.png")))) {
        *why = QStringLiteral("cannot write picture.png");
        return false;
    }

    // Classic cards 1 (and 3) with an HDMI chip and bus card 2 (and card 4 of class 7), each driving
    // 2 x 2 cabinets alike.
    // Their receiving cards have one side (no backup) and name their features, so that the wiring
    // reads and the calibration page builds its cabinets.
    // Each card's boards have a size of their own.
    const auto withReceivingCards = [](QJsonObject card, int index) {
        QJsonObject receiving = card.value(QStringLiteral("receivingCardDefaults")).toObject();
        receiving.insert(QStringLiteral("pcbBlock"), QStringLiteral("58 00 01 00 00 00 00 00"));
        receiving.insert(QStringLiteral("featureList"), QStringLiteral("01 00 00 07 01 01 00 01 01 7f 02 00 1f"));
        receiving.insert(QStringLiteral("gapSupport"), 1);
        receiving.insert(QStringLiteral("boardWidth"), boardSizeOf(index).width());
        receiving.insert(QStringLiteral("boardHeight"), boardSizeOf(index).height());
        card.insert(QStringLiteral("receivingCardDefaults"), receiving);
        return card;
    };
    // Their HDMI chips hold a timing of their own; card 1's takes screen parameters (a pixel clock
    // up to 165 MHz), card 3's does not.
    const auto classic = [&](int index) {
        QJsonObject card = withReceivingCards(TestWall::senderCard(index, 2), index);
        card.insert(QStringLiteral("hdmiChipType"), 1);
        if (index == 1)
            card.insert(QStringLiteral("screenParaSupport"), QStringLiteral("01 40 b3 d5 09"));
        card.insert(QStringLiteral("advanceScreenPara"), QString::fromLatin1(timingOf(index).bytes().toHex(' ')));
        return card;
    };
    QJsonArray cards{classic(1), withReceivingCards(TestWall::senderCard(2, 16), 2)};
    if (m_cardCount > 2)
        cards.append(classic(3));
    // A fourth card of class 7, whose sender-card page offers the DC self test.
    if (m_cardCount > 3)
        cards.append(withReceivingCards(TestWall::senderCard(4, 7), 4));
    if (!TestWall::load(TestWall::wall(cards))) {
        *why = QStringLiteral("the wall did not load");
        return false;
    }
    // Each card's own work: its receiving cards hold its register bytes, and the file dialogs offer
    // its calibration file (one cabinet, register bytes and coefficients of its own), a folder of
    // such files for its cabinets, and its gap picture (a grey of its own).
    for (int index = 1; index <= m_cardCount; ++index) {
        SimWall::instance().write([&](SimWallModel &model) {
            for (SimPort &port : model.card(uuid(index))->ports) {
                for (SimReceivingCard &receiving : port.cards) {
                    receiving.writeRegisters(CBinPixelData::kRegisterAddress, workRegisters(index));
                    // Card 3's receiving cards have grayscale fine on: the calibration page's cure
                    // erases their gray data, and only theirs.
                    if (index == 3) {
                        QByteArray fine = receiving.readRegisters(kGrayFineAddress, 1);
                        if (!fine.isEmpty())
                            receiving.writeRegisters(kGrayFineAddress, QByteArray(1, char(fine.at(0) | kGrayFineBit)));
                    }
                }
            }
        });
        const QByteArray registers = workRegisters(index);
        const QString calibration = m_dir.filePath(QStringLiteral("cal-card%1.bin").arg(index));
        if (!binkit::writeHeadFile(calibration, QSize(64, 32), {CorrectCoefType::Full},
                                   std::vector<uchar>(registers.cbegin(), registers.cend()), quint16(0x8100 + 0x10 * index))
            || fileOrigin(calibration) != index) {
            *why = QStringLiteral("cannot write the calibration file of card %1").arg(index);
            return false;
        }
        // Its whole screen in one file (2 x 2 cabinets), for the page's whole-screen import.
        const QString screen = m_dir.filePath(QStringLiteral("screen-card%1.bin").arg(index));
        if (!binkit::writeHeadFile(screen, QSize(128, 64), {CorrectCoefType::Full},
                                   std::vector<uchar>(registers.cbegin(), registers.cend()), quint16(0x8200 + 0x10 * index))
            || fileOrigin(screen) != index) {
            *why = QStringLiteral("cannot write the whole-screen file of card %1").arg(index);
            return false;
        }
        // One LED board's file, of its own board size, for a board's own load.
        const QString board = m_dir.filePath(QStringLiteral("board-card%1.bin").arg(index));
        if (!binkit::writeHeadFile(board, boardSizeOf(index), {CorrectCoefType::Full},
                                   std::vector<uchar>(registers.cbegin(), registers.cend()), quint16(0x8300 + 0x10 * index))) {
            *why = QStringLiteral("cannot write the board file of card %1").arg(index);
            return false;
        }
        if (!QDir(m_dir.path()).mkpath(QStringLiteral("exported"))) {
            *why = QStringLiteral("cannot make the folder for exports");
            return false;
        }
        // And a folder of its files, one for each cabinet, by the cabinets' numbers.
        const QString folder = QStringLiteral("work-card%1").arg(index);
        for (int cabinet = 1; cabinet <= 4; ++cabinet) {
            const QString path = m_dir.filePath(QStringLiteral("%1/card%2_%3.bin").arg(folder).arg(index).arg(cabinet));
            if (!QDir(m_dir.path()).mkpath(folder)
                || !binkit::writeHeadFile(path, QSize(64, 32), {CorrectCoefType::Full}, std::vector<uchar>(registers.cbegin(), registers.cend()),
                                          quint16(0x8100 + 0x10 * index + cabinet))) {
                *why = QStringLiteral("cannot write ") + path;
                return false;
            }
        }
        QImage gap(128, 64, QImage::Format_Grayscale8);
        gap.fill(QColor(90 + 20 * index, 90 + 20 * index, 90 + 20 * index));
        if (!gap.save(m_dir.filePath(QStringLiteral("gap-card%1.png").arg(index)))) {
            *why = QStringLiteral("cannot write the gap picture of card %1").arg(index);
            return false;
        }
        m_mayHold[index] = QSet<int>{index};
        m_mayHoldTiming[index] = QSet<int>{index};
    }
    auto device = std::make_unique<SimBusDevice>(uuid(2));
    if (device->start(QStringLiteral("random"))) {
        SimWall::instance().write([&](SimWallModel &model) { model.card(uuid(2))->busAddress = device->address(); });
        m_bus.push_back(std::move(device));
    }
    SimWall::instance().setUpgradeStepDelay(0);

    Manager *manager = Manager::getInstance();
    MainWindow::setMode(1);
    // The program's parts, but for its quits (the start window's as well, also as it goes with the
    // main window): noted, they leave this program's event loops running.
    MainWindow::Parts parts = MainWindow::Parts::program();
    parts.quit = [this] { ++m_quits; };
    parts.createStartWindow = [this] { return new GuideMainWindow([this] { ++m_quits; }); };
    m_window = std::make_unique<MainWindow>(std::move(parts));
    m_window->show();
    m_window->enterProfessionalMode();
    // The window's detection checks the card in use every second; the walk drops cards itself.
    if (!QTest::qWaitFor([this] { return m_window->form().toolBtnRefreshSCList->isEnabled(); },
                         int(std::chrono::milliseconds(kStepLimit).count()))) {
        *why = QStringLiteral("the window's detection did not end");
        return false;
    }
    DAPI::StoptDetectServer();
    // Heard after the window: the pages have been told when these run.
    m_connections << connect(manager, &Manager::sig_ConnectItem, this, &Walk::onConnected, Qt::QueuedConnection)
                  << connect(manager, &Manager::sig_DisConnectItem, this, &Walk::onDisconnected, Qt::QueuedConnection)
                  << connect(manager, &Manager::sig_StartDetect, this, [this] { m_detecting = true; }, Qt::QueuedConnection)
                  << connect(manager, &Manager::sig_DetectComplit, this, [this] { m_detecting = false; }, Qt::QueuedConnection);
    m_detection = std::make_unique<DetectionThread>();
    {
        const QMutexLocker lock(&s_refusedLock);
        s_walk = this;
    }
    s_previousHandler = qInstallMessageHandler(walkMessages);
    // Told on the thread that makes the call, outside the log's lock: a call of another thread
    // (which the walk leaves alone) does not touch the walk, which may be going meanwhile.
    SimWall::instance().callLog().setCallStartObserver([this, gui = qApp->thread()](SimOp op) {
        if (QThread::currentThread() == gui)
            duringCall(op);
    });
    for (const QByteArray &name : ShellPages::mainWindowPages())
        m_window->page(name);
    // A stored picture on show lasts past any walk. What ends it is then a step's own: a card event,
    // the next display or the page's leave, each checked for the card that gets its wiring back.
    // Ending by its time, it would give the wiring back during whichever step runs then.
    if (auto *screen = qobject_cast<MCScreen *>(m_window->page(ShellPages::kScreen)))
        screen->setPreStoredShowTime(kDisplayLastsMs);
    m_answerer = std::make_unique<Answerer>(*this);
    // A window the answers did not close (a second question under an answered one that stays)
    // would hold the walk: after a while it is closed and noted.
    m_watch = new QTimer(this);
    // Timed from when it came up, not from the step's start: steps that do not settle end while it
    // stays.
    connect(m_watch, &QTimer::timeout, this, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal != m_modalSeen) {
            m_modalSeen = modal;
            m_modalClock.start();
        }
        if (!modal || m_modalClock.elapsed() < 20000)
            return;
        qInfo().noquote() << "closing a window left up:" << modal->metaObject()->className() << modal->windowTitle();
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });
    m_watch->start(1000);
    connect(&m_holdingBeat, &QTimer::timeout, this, [this] {
        const QStringList held = holding();
        Step running{m_runningText, m_answersGiven};
        m_watchdog.heldBy(running.line(), held.isEmpty() ? QStringLiteral("no window, overlay or detection (a wait of the step's own)")
                                         : held.join(QStringLiteral(", ")));
    });
    m_holdingBeat.start(1000);
    connect(&m_maskWatch, &QTimer::timeout, this, [this] {
        const MaskWidget *mask = PageNavigator::instance()->maskWidget();
        const bool busy = mask && mask->isVisible() && mask->busyWindow() && mask->busyWindow()->isVisible();
        if (busy && !m_maskSeen && m_stepRunning)
            duringMask();
        m_maskSeen = busy;
    });
    m_maskWatch.start(5);
    if (!settleUntil([this] { return rowOf(uuid(1)) != nullptr; })) {
        *why = QStringLiteral("the window did not settle with card 1 listed");
        return false;
    }
    // Card 1 connected from its row, as a user starts.
    cardEvent(EventKind::Connect, 1);
    if (!settleUntil([this] { return current() == uuid(1); })) {
        *why = QStringLiteral("card 1 did not connect");
        return false;
    }
    // On four cards, the class-7 card then, so that the walk starts on its pages.
    if (m_cardCount > 3) {
        cardEvent(EventKind::Connect, 4);
        if (!settleUntil([this] { return current() == uuid(4); })) {
            *why = QStringLiteral("card 4 did not connect");
            return false;
        }
    }
    return true;
}

bool Walk::settleUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(kStepLimit);
    while (!(settle() && done())) {
        if (deadline.hasExpired())
            return false;
    }
    return true;
}

void Walk::tearDown()
{
    SimWall::instance().callLog().setCallStartObserver({});
    if (s_walk == this) {
        qInstallMessageHandler(s_previousHandler);
        const QMutexLocker lock(&s_refusedLock);
        s_walk = nullptr;
    }
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_detection.reset();
    m_answerer.reset();
    for (auto &dialog : m_dialogs) {
        if (dialog.window)
            dialog.window->close();
    }
    m_window.reset();
    MainWindow::setMode(0);
    for (auto &device : m_bus)
        device->stop();
    m_bus.clear();
    if (!m_settingsBefore.isNull())
        setSettingsFilePath(m_settingsBefore);
}

void Walk::noteImport(const QString &path)
{
    // Work read while the page showed no card is no card's: any card may take it.
    const int origin = fileOrigin(path);
    // A screen-parameter file carries a timing.
    QFile file(path);
    QString error;
    const std::optional<ScreenParaRecord> timing =
        file.open(QIODevice::ReadOnly) ? ScreenParaRecord::fromFile(file.readAll(), &error) : std::nullopt;
    const int timingFrom = timing ? timingOrigin(timing->bytes()) : 0;
    for (int card = 1; card <= m_cardCount; ++card) {
        if (!m_importCard.isNull() && uuid(card) != m_importCard)
            continue;
        if (origin != 0)
            m_mayHold[card].insert(origin);
        if (timingFrom != 0)
            m_mayHoldTiming[card].insert(timingFrom);
    }
}

QMap<QString, Walk::WorkKind> Walk::workOf(const QUuid &card) const
{
    return SimWall::instance().read([&](const SimWallModel &model) {
        QMap<QString, WorkKind> kinds;
        const SimSenderCard *sender = model.card(card);
        for (const SimOp cure : kCures) {
            WorkKind &kind = kinds[simOpName(cure)];
            for (const SimPort &port : sender ? sender->ports : QVector<SimPort>()) {
                for (const SimReceivingCard &receiving : port.cards) {
                    const SimCalibrationStore &store = receiving.*storeCured(simOpName(cure));
                    kind.live.append(store.live);
                    kind.uncured = kind.uncured || store.live != store.saved;
                }
            }
        }
        return kinds;
    });
}

QStringList Walk::foreignWork() const
{
    QStringList found;
    for (int index = 1; index <= m_cardCount; ++index) {
        const QSet<int> origins = SimWall::instance().read([&](const SimWallModel &model) {
            QSet<int> held;
            const SimSenderCard *sender = model.card(uuid(index));
            for (const SimPort &port : sender ? sender->ports : QVector<SimPort>()) {
                for (const SimReceivingCard &receiving : port.cards) {
                    const QByteArray bytes = receiving.readRegisters(CBinPixelData::kRegisterAddress, workRegisters(index).size());
                    if (const int origin = workOrigin(bytes))
                        held.insert(origin);
                }
            }
            return held;
        });
        for (const int origin : origins) {
            if (!m_mayHold.value(index).contains(origin))
                found << QStringLiteral("card %1's receiving cards hold the register bytes of card %2's work").arg(index).arg(origin);
        }
        const int timing = timingOrigin(SimWall::instance().read([&](const SimWallModel &model) {
            const SimSenderCard *sender = model.card(uuid(index));
            return sender ? sender->advanceScreenPara : QByteArray();
        }));
        if (timing != 0 && !m_mayHoldTiming.value(index).contains(timing))
            found << QStringLiteral("card %1's HDMI chip holds the video timing of card %2").arg(index).arg(timing);
    }
    return found;
}

// A cabinet's work as the user made it: its data and any board rate he changed. How its boards are
// cut is not his work while every rate is neutral (a card's board size read anew cuts them again):
// then the work is its data alone.
static QByteArray workAsMade(const QByteArray &work)
{
    QDataStream in(work);
    in.setVersion(QDataStream::Qt_5_15);
    qint32 version = 0, kind = 0, layerBytes = 0;
    QSize size;
    QString path;
    QByteArray working, base, inFile, registers, form;
    bool inFileIsBase = false;
    quint8 layers = 0, current = 0;
    quint32 boardCount = 0;
    in >> version >> size >> kind >> path >> working >> base >> inFileIsBase >> inFile >> layers >> current >> layerBytes
        >> registers >> form >> boardCount;
    if (in.status() != QDataStream::Ok)
        return work;
    const qint64 head = in.device()->pos() - qint64(sizeof(quint32));
    const auto neutralRates = [&in]() {
        bool neutral = true;
        for (int entry = 0; entry < 9; ++entry) {
            double rate = 0;
            in >> rate;
            neutral = neutral && rate == 1.0;
        }
        return neutral;
    };
    for (quint32 board = 0; board < boardCount; ++board) {
        QRectF rect;
        QString file;
        quint32 layerCount = 0;
        in >> rect >> file;
        bool neutral = neutralRates();
        in >> layerCount;
        for (quint32 layer = 0; layer < layerCount && in.status() == QDataStream::Ok; ++layer) {
            qint32 key = 0;
            in >> key;
            neutral = neutralRates() && neutral;
        }
        if (!neutral || in.status() != QDataStream::Ok)
            return work;
    }
    return work.left(int(head));
}

std::optional<Walk::CabinetWork> Walk::ownWork(int card) const
{
    const CardHandle handle = CardHandle::of(uuid(card));
    const CorrectDataHelperManger *document = CorrectManger::documentOf(handle);
    if (handle.itemUuid().isNull() || document->dataOwner() != handle.itemUuid())
        return std::nullopt;
    QList<CorrectDataHelper *> helpers;
    document->blockEntries(helpers);
    CabinetWork work;
    for (const CorrectDataHelper *helper : qAsConst(helpers)) {
        if (helper->holdsUnexportedWork() && !helper->isRetired())
            work.insert(helper->blockIndex(), helper->unexportedWork());
    }
    return work;
}

void Walk::onConnected(const QUuid &card)
{
    // The page shown follows the card connected, unless it is not told (a page that keeps its card
    // is told while it shows none), and the screen page follows every connection.
    if (!keepsItsCardWhileShown(shownPage()) || m_shown.value(shownPage()).isNull())
        m_shown.insert(shownPage(), card);
    m_shown.insert(ShellPages::kScreen, card);
    // The setup guide's pages work on the card in use.
    for (OpenDialog &dialog : m_dialogs) {
        if (dialog.window && rootName(dialog.window) == QLatin1String(kGuide))
            dialog.card = card;
    }
}

void Walk::onDisconnected(const QUuid &card)
{
    for (auto it = m_shown.begin(); it != m_shown.end(); ++it) {
        // A page that keeps its card lets it go also when it is no longer connected (gone unheard).
        if (it.value() == card || (keepsItsCardWhileShown(it.key()) && !connected(it.value())))
            it.value() = current() == card ? QUuid() : current();
    }
    for (OpenDialog &dialog : m_dialogs) {
        if (dialog.window && rootName(dialog.window) == QLatin1String(kGuide) && dialog.card == card)
            dialog.card = current();
    }
}

const MCCusSCListItemWidget *Walk::rowAround(const QString &root, const QString &control) const
{
    QWidget *window = rootByName(root);
    for (QWidget *widget = window ? controlByName(window, control) : nullptr; widget; widget = widget->parentWidget()) {
        if (const auto *row = qobject_cast<const MCCusSCListItemWidget *>(widget))
            return row;
    }
    return nullptr;
}

QList<QUuid> Walk::chosenGroupMembers() const
{
    // The members as the tree lists them under the group chosen, by name and address.
    QList<QUuid> members;
    QWidget *dialog = rootByName(QLatin1String(kGroupDialog));
    auto *tree = dialog ? dialog->findChild<QTreeWidget *>(QStringLiteral("treeWidget")) : nullptr;
    QTreeWidgetItem *chosen = tree ? tree->currentItem() : nullptr;
    while (chosen && chosen->parent())
        chosen = chosen->parent();
    if (!chosen)
        return members;
    for (int child = 0; child < chosen->childCount(); ++child) {
        for (int index = 1; index <= m_cardCount; ++index) {
            const VDL::SCItem::VDLAbstractSCItem *item = Manager::getInstance()->getItemByInternalUuid(uuid(index));
            if (item && item->deviceName() == chosen->child(child)->text(0) && item->netInfo().strIP == chosen->child(child)->text(1))
                members.append(uuid(index));
        }
    }
    return members;
}

void Walk::openGroupDialog()
{
    QPushButton *button = m_window->form().pushButton;
    if (!button->isVisible() || !button->isEnabled())
        return;
    button->click();
    // The tool bar's buttons carry their action's text as their name, for the step lists.
    if (QWidget *dialog = rootByName(QLatin1String(kGroupDialog))) {
        for (QToolButton *tool : dialog->findChildren<QToolButton *>()) {
            if (tool->objectName().isEmpty() && tool->defaultAction())
                tool->setObjectName(QStringLiteral("tool") + tool->defaultAction()->text().remove(QLatin1Char(' ')));
        }
    }
}

void Walk::openGuide()
{
    // As a user reaches it: user mode, the start window with the password, then the guide.
    if (!m_window->isVisible() || MainWindow::mode() != 1 || !m_window->form().btn_ModeSwitch->isEnabled())
        return;
    m_window->form().btn_ModeSwitch->click();
    if (MainWindow::mode() != 0)
        return;
    m_window->form().btn_ModeSwitch->click();
    QWidget *start = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String(kStartWindow))
            start = window;
    }
    auto *password = start ? start->findChild<QLineEdit *>(QStringLiteral("lineEdit_password")) : nullptr;
    auto *ok = start ? start->findChild<QAbstractButton *>(QStringLiteral("btnOK")) : nullptr;
    if (!password || !ok)
        return;
    password->setText(QLatin1String(kGuidePassword));
    ok->click();
    if (auto *guide = start->findChild<QAbstractButton *>(QStringLiteral("btnGuide")); guide && guide->isVisible())
        guide->click();
}

MCCusSCListItemWidget *Walk::rowOf(const QUuid &card) const
{
    QListWidgetItem *item = m_window->rows().value(card);
    return item ? qobject_cast<MCCusSCListItemWidget *>(m_window->form().listSenderCard->itemWidget(item)) : nullptr;
}

QList<QWidget *> Walk::openDialogs() const
{
    QList<QWidget *> found;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window == m_window.get() || !window->isVisible() || window->isModal() || qobject_cast<QMenu *>(window))
            continue;
        if (qobject_cast<QDialog *>(window) || window->inherits("CFramelessWindow") || window->inherits("FramlessDialog")
            || window->inherits("GuideBody") || window->inherits("StartWindow"))
            found.append(window);
    }
    return found;
}

QString Walk::rootName(QWidget *root) const
{
    QString name = root->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(root->metaObject()->className());
    return name;
}

QWidget *Walk::rootByName(const QString &name) const
{
    if (QWidget *page = PageNavigator::instance()->builtPage(name.toLatin1()); page && shownPage() == name.toLatin1())
        return page;
    for (QWidget *dialog : openDialogs()) {
        if (rootName(dialog) == name)
            return dialog;
    }
    return nullptr;
}

// Besides buttons, sliders, spin and combo boxes, trees and lists, the walk drives the sections of
// table and tree headers (a click on one, as on a header that cleans what its column counts) and
// every context menu (of a widget that offers one: its own, its actions', a canvas's scene and its
// items), one of whose entries it chooses. What stays out: scroll bars and their menus (they
// scroll and reach no card), the tabs of a tab bar (the pages they show are reached by their own
// controls), the editing menus of text fields (cut, copy and paste reach no card), the cabinets'
// menus of the calibration page (reached as "cabinet" and "board" steps, by their entries), headers that are
// hidden, and the controls the table of roles skips.
bool hasContextMenu(const QWidget *widget)
{
    switch (widget->contextMenuPolicy()) {
    case Qt::CustomContextMenu:
        return true;
    case Qt::ActionsContextMenu:
        return !widget->actions().isEmpty();
    case Qt::DefaultContextMenu:
        return qobject_cast<const QGraphicsView *>(widget) || widget->inherits("TestToolDlg");
    default:
        return false;
    }
}

// A header's sections as the user sees them, left to right (or top to bottom), hidden ones left out.
QList<int> visibleSections(const QHeaderView *header)
{
    QList<int> sections;
    for (int visual = 0; visual < header->count(); ++visual) {
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            sections.append(header->logicalIndex(visual));
    }
    return sections;
}

// Headers and canvases have no names of their own: they are named after what holds them.
void nameUnnamed(QWidget *root)
{
    for (QHeaderView *header : root->findChildren<QHeaderView *>()) {
        if (header->objectName().isEmpty() && header->parentWidget() && !header->parentWidget()->objectName().isEmpty())
            header->setObjectName(header->parentWidget()->objectName()
                                  + (header->orientation() == Qt::Horizontal ? QStringLiteral("_header") : QStringLiteral("_rowHeader")));
    }
    for (QGraphicsView *view : root->findChildren<QGraphicsView *>()) {
        if (view->objectName().isEmpty())
            view->setObjectName(QString::fromLatin1(view->metaObject()->className()));
    }
}

QList<QWidget *> Walk::controlsOf(QWidget *root) const
{
    QList<QWidget *> controls;
    nameUnnamed(root);
    const QList<QWidget *> children = root->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (child->objectName().isEmpty() || child->objectName().startsWith(QLatin1String("qt_")) || !child->isVisible()
            || !child->isEnabled())
            continue;
        // A dialog the page owns (the gap page's instructions) is a window of its own, used as one.
        if (child->window() != root->window())
            continue;
        if (qobject_cast<QScrollBar *>(child) || qobject_cast<QTabBar *>(child->parentWidget()))
            continue;
        const auto *header = qobject_cast<QHeaderView *>(child);
        const bool control = qobject_cast<QAbstractButton *>(child) || qobject_cast<QAbstractSlider *>(child)
            || qobject_cast<QSpinBox *>(child) || qobject_cast<QDoubleSpinBox *>(child) || qobject_cast<QComboBox *>(child)
            || qobject_cast<QTreeWidget *>(child) || qobject_cast<QListWidget *>(child) || (header && header->count() > 0)
            || hasContextMenu(child);
        if (!control || roleOf(rootName(root), child->objectName()) == Role::Skip)
            continue;
        controls.append(child);
    }
    return controls;
}

QString Walk::controlName(QWidget *root, QWidget *control) const
{
    // Names are not unique everywhere: the later ones of a name carry their place.
    int place = 0;
    for (QWidget *child : root->findChildren<QWidget *>(control->objectName())) {
        if (child == control)
            break;
        ++place;
    }
    return place == 0 ? control->objectName() : control->objectName() + QLatin1Char('#') + QString::number(place);
}

QWidget *Walk::controlByName(QWidget *root, const QString &name) const
{
    nameUnnamed(root);
    const QString object = name.section(QLatin1Char('#'), 0, 0);
    const int place = name.section(QLatin1Char('#'), 1, 1).toInt();
    const QList<QWidget *> found = root->findChildren<QWidget *>(object);
    return place < found.size() ? found.at(place) : nullptr;
}

QString Walk::useOneOf(QWidget *root, const QString &name, std::optional<QList<QWidget *>> controls)
{
    if (!controls)
        controls = controlsOf(root);
    if (controls->isEmpty())
        return QString();
    QWidget *control = controls->at(int(m_random.bounded(controls->size())));
    // A widget with a context menu has it opened, one time in three when it is a control as well.
    const bool onlyMenu = !qobject_cast<QAbstractButton *>(control) && !qobject_cast<QAbstractSlider *>(control)
                          && !qobject_cast<QAbstractSpinBox *>(control) && !qobject_cast<QComboBox *>(control)
                          && !qobject_cast<QTreeWidget *>(control) && !qobject_cast<QListWidget *>(control)
                          && !qobject_cast<QHeaderView *>(control);
    if (hasContextMenu(control) && (onlyMenu || m_random.bounded(3) == 0))
        return QStringLiteral("menu %1 %2 %3").arg(name, controlName(root, control)).arg(m_random.bounded(1000));
    QString text = QStringLiteral("use %1 %2").arg(name, controlName(root, control));
    if (!qobject_cast<QAbstractButton *>(control))
        text += QStringLiteral(" %1").arg(m_random.bounded(1000));
    return text;
}

bool Walk::veiledByDialog() const
{
    const MaskWidget *mask = PageNavigator::instance()->maskWidget();
    if (!mask || !mask->isVisible() || mask->busyWindow()->isVisible())
        return false;
    const QList<QWidget *> dialogs = openDialogs();
    return std::any_of(dialogs.cbegin(), dialogs.cend(), [this](QWidget *dialog) { return rootName(dialog) == QLatin1String(kEdidDialog); });
}

int Walk::cardClass(const QUuid &card) const
{
    return SimWall::instance().read([&](const SimWallModel &model) {
        const SimSenderCard *found = model.card(card);
        return found ? found->identity.senderCardClass : 0;
    });
}

QString Walk::changeOfCard(const QUuid &workCard, bool held)
{
    const int workClass = cardClass(workCard.isNull() ? current() : workCard);
    QList<int> away;
    QList<int> awayAlike;
    QList<int> others;  // connected, not in use
    QList<int> othersAlike;
    QList<int> mute;  // not in use and not answering: they would not come into use
    for (int index = 1; index <= m_cardCount; ++index) {
        const bool alike = cardClass(uuid(index)) == workClass;
        if (silent(uuid(index)) && uuid(index) != current()) {
            mute.append(index);
        } else if (!connected(uuid(index))) {
            away.append(index);
            if (alike)
                awayAlike.append(index);
        } else if (uuid(index) != current()) {
            others.append(index);
            if (alike)
                othersAlike.append(index);
        }
    }
    const auto pick = [this](const QList<int> &alike, const QList<int> &all) {
        const QList<int> &from = alike.isEmpty() || m_random.bounded(6) == 0 ? all : alike;
        return from.at(int(m_random.bounded(from.size())));
    };
    // With no other card that answers, one that does not comes back first.
    if (away.isEmpty() && others.isEmpty() && !mute.isEmpty()) {
        const int card = mute.at(int(m_random.bounded(mute.size())));
        m_plan.prepend(QStringLiteral("@event %1 %2").arg(connected(uuid(card)) ? QStringLiteral("use") : QStringLiteral("connect")).arg(card));
        return QStringLiteral("event %1 %2").arg(unplugged(uuid(card)) ? QStringLiteral("plug") : QStringLiteral("revive")).arg(card);
    }
    // The card in use before stops answering after another came, is used again and comes back:
    // what the pages read of it as it came into use failed. That leaves a page holding what it
    // read of the card before, which is the shape its faults need.
    if ((held ? m_random.bounded(4) != 0 : m_random.bounded(5) == 0)
        && (!others.isEmpty() || (!away.isEmpty() && connected(current())))) {
        QStringList plan;
        int silent = 0;
        if (others.isEmpty()) {
            for (int index = 1; index <= m_cardCount; ++index) {
                if (uuid(index) == current())
                    silent = index;
            }
            plan << QStringLiteral("event connect %1").arg(pick(awayAlike, away));
        } else {
            silent = pick(othersAlike, others);
        }
        plan << QStringLiteral("event silence %1").arg(silent) << QStringLiteral("event use %1").arg(silent)
             << QStringLiteral("event revive %1").arg(silent);
        const QString first = plan.takeFirst();
        for (int next = plan.size() - 1; next >= 0; --next)
            m_plan.prepend(QLatin1Char('@') + plan.at(next));
        return first;
    }
    if (!away.isEmpty())
        return QStringLiteral("event connect %1").arg(pick(awayAlike, away));
    if (!others.isEmpty() && m_random.bounded(2) == 0)
        return QStringLiteral("event use %1").arg(pick(othersAlike, others));
    // Every card is connected: one goes and comes again, in use then.
    QList<int> all = others;
    QList<int> alike = othersAlike;
    for (int index = 1; index <= m_cardCount; ++index) {
        if (uuid(index) == current()) {
            all.append(index);
            if (cardClass(uuid(index)) == workClass)
                alike.append(index);
        }
    }
    if (all.isEmpty())
        return QStringLiteral("event connect %1").arg(1 + m_random.bounded(m_cardCount));
    const int card = pick(alike, all);
    m_plan.prepend(QStringLiteral("@event connect %1").arg(card));
    return QStringLiteral("event disconnect %1").arg(card);
}

void Walk::planErrand()
{
    m_steadyPlan = false;
    // Now and then work is made on a cabinet of the calibration page (a file that fits loaded on
    // one of its boards) and a file is then loaded on that cabinet: its work not exported is
    // replaced only once the question before dropping work was agreed to.
    if (m_random.bounded(5) == 0) {
        const QString page = QString::fromLatin1(ShellPages::kCorrect);
        m_plan = QStringList{QStringLiteral("!page ") + page, QStringLiteral("!work ") + page, QStringLiteral("!over ") + page};
        return;
    }
    // Now and then every card goes while a page is shown, the page is used with none in use (a
    // question it asks waits), and a card comes while the user acts at once on the page or on
    // what it opened. Two of three of those times the page is one with switches (each switch as likely),
    // and with none in use the user turns on every switch that is off, one after another in any
    // order, then once more those that did not stay on: one switch may ask about another that is
    // on, and its question is answered as the card comes.
    if (m_random.bounded(4) == 0) {
        const QString page = QLatin1String(kPageButtons[m_random.bounded(int(std::size(kPageButtons)))].page);
        if (m_random.bounded(3) != 0) {
            QList<const char *> switched;
            for (const PageButton &entry : kPageButtons) {
                QWidget *built = PageNavigator::instance()->builtPage(entry.page);
                for (int count = built ? built->findChildren<MCCusSwitchButton *>().size() : 0; count > 0; --count)
                    switched.append(entry.page);
            }
            if (!switched.isEmpty()) {
                const QString withSwitches = QLatin1String(switched.at(int(m_random.bounded(switched.size()))));
                m_plan = QStringList{QStringLiteral("!page ") + withSwitches, QStringLiteral("!none ") + withSwitches,
                                     QStringLiteral("!switches ") + withSwitches, QStringLiteral("!answer ") + withSwitches};
                return;
            }
        }
        m_plan = QStringList{QStringLiteral("!page ") + page, QStringLiteral("!none ") + page, QStringLiteral("!any ") + page,
                             QStringLiteral("!any ") + page, QStringLiteral("!arrive ") + page};
        return;
    }
    // Now and then, with another HDMI card on the wall, card 1 comes into use (its HDMI chip takes
    // screen parameters), the screen page's video settings are opened (the chip dialog reads the
    // card's timing) and then their advanced timing window; the chip dialog is closed (or not) with
    // the timing window left up, the card in use changed, the video settings opened again (a closed
    // chip dialog reads the card in use), and the timing window's Send pressed.
    if (m_cardCount > 2 && !silent(uuid(1)) && m_random.bounded(4) == 0) {
        const QString screen = QString::fromLatin1(ShellPages::kScreen);
        m_plan.clear();
        if (current() != uuid(1))
            m_plan << QStringLiteral("!bring");
        m_plan << QStringLiteral("!page ") + screen << QStringLiteral("!window %1 btnVideoSetting").arg(screen)
               << QStringLiteral("!window %1 pushButtonAdvanceSettings").arg(QLatin1String(kChipDialog));
        if (m_random.bounded(4) != 0)
            m_plan << QStringLiteral("!window %1 toolBtnClose").arg(QLatin1String(kChipDialog));
        m_plan << QStringLiteral("!turn") << QStringLiteral("!window %1 btnVideoSetting").arg(screen)
               << QStringLiteral("!window %1 btn_sendPara").arg(QLatin1String(kTimingWindow));
        m_steadyPlan = true;
        return;
    }
    // Now and then, with a class-7 card on the wall, that card comes into use, the sender-card page
    // shows its DC self test, and another card comes as a DC choice is made there at once.
    if (m_cardCount > 3 && !silent(uuid(4)) && m_random.bounded(2) == 0) {
        const QString sender = QString::fromLatin1(ShellPages::kSenderCard);
        m_plan.clear();
        if (current() != uuid(4))
            m_plan << QStringLiteral("!bring 4");
        m_plan << QStringLiteral("!page ") + sender << QStringLiteral("!hasty %1 radioButton_DC_").arg(sender);
        return;
    }
    // Now and then rows a page read are acted on once the card in use changed: on that page, or
    // on another while the page was left (it shows the new card when entered again).
    if (m_random.bounded(5) == 0) {
        const ControlRole *reads = std::find_if(std::begin(kRoles), std::end(kRoles), [](const ControlRole &role) { return role.role == Role::ReadsRows; });
        const QString page = QLatin1String(reads->page);
        m_plan = QStringList{QStringLiteral("!page ") + page, QStringLiteral("!take %1 %2").arg(page, QLatin1String(reads->control))};
        if (m_random.bounded(2) == 0)
            m_plan << QStringLiteral("!leave ") + page << QStringLiteral("!change ") + page << QStringLiteral("!page ") + page;
        else
            m_plan << QStringLiteral("!change ") + page;
        m_plan << QStringLiteral("!act ") + page << QStringLiteral("!act ") + page << QStringLiteral("!act ") + page;
        return;
    }
    // Now and then the errand is a page's action taken again at once after the card in use
    // changed, before the page heard of it: an action that wrote to the page's card before.
    if (m_random.bounded(3) == 0) {
        QList<QByteArray> pages;
        for (auto it = m_writers.cbegin(); it != m_writers.cend(); ++it) {
            if (!it.value().isEmpty())
                pages.append(it.key());
        }
        if (!pages.isEmpty()) {
            const QString page = QString::fromLatin1(pages.at(int(m_random.bounded(pages.size()))));
            m_plan = QStringList{QStringLiteral("!page ") + page, QStringLiteral("!hasty ") + page};
            return;
        }
    }
    // The pages with work: their controls take or use it, or they hold what they read.
    QList<const char *> pages;
    for (const PageButton &entry : kPageButtons) {
        const bool withWork = std::any_of(std::begin(kRoles), std::end(kRoles), [&](const ControlRole &role) {
            return role.page && qstrcmp(role.page, entry.page) == 0 && (role.role == Role::TakesWork || role.role == Role::UsesWork);
        });
        if (withWork || holdsWhatItRead(entry.page))
            pages.append(entry.page);
    }
    if (pages.isEmpty())
        return;
    const QString page = QLatin1String(pages.at(int(m_random.bounded(pages.size()))));
    m_plan = QStringList{QStringLiteral("!page ") + page};
    // A page that reads rows its other controls act on: the rows read, the card in use changed
    // while the page is shown (it turns to that card), and the rows acted on, a few times.
    for (const ControlRole &entry : kRoles) {
        if (entry.page && page == QLatin1String(entry.page) && entry.role == Role::ReadsRows && m_random.bounded(2) == 0) {
            m_plan << QStringLiteral("!take %1 %2").arg(page, QLatin1String(entry.control)) << QStringLiteral("!change ") + page
                   << QStringLiteral("!act ") + page << QStringLiteral("!act ") + page << QStringLiteral("!act ") + page;
            return;
        }
    }
    bool takes = false;
    for (const ControlRole &entry : kRoles) {
        if (entry.page && page == QLatin1String(entry.page) && entry.role == Role::TakesWork) {
            m_plan << QStringLiteral("!take %1 %2").arg(page, QLatin1String(entry.control));
            takes = true;
        }
    }
    // Work a control took is used once the page was left, the card in use changed elsewhere and
    // the page entered again; what a page read of its card is used while it is still shown.
    if (takes)
        m_plan << QStringLiteral("!leave ") + page << QStringLiteral("!change ") + page << QStringLiteral("!page ") + page;
    else
        m_plan << QStringLiteral("!change ") + page;
    m_plan << QStringLiteral("!use ") + page;
}

QString Walk::errandStep(const QString &what)
{
    const QString kind = what.section(QLatin1Char(' '), 0, 0);
    const QString name = what.section(QLatin1Char(' '), 1, 1);
    const QByteArray page = name.toLatin1();
    if (kind == QLatin1String("page"))
        return QStringLiteral("page ") + name;
    if (kind == QLatin1String("leave")) {
        QList<const char *> others;
        for (const PageButton &entry : kPageButtons) {
            if (page != entry.page)
                others.append(entry.page);
        }
        return QStringLiteral("page %1").arg(QLatin1String(others.at(int(m_random.bounded(others.size())))));
    }
    if (kind == QLatin1String("change")) {
        const bool held = shownPage() == page && holdsWhatItRead(page);
        return changeOfCard(held ? m_shown.value(page, current()) : m_work.value(page, current()), held);
    }
    if (kind == QLatin1String("work") || kind == QLatin1String("over")) {
        const QList<CorrectDataHelper *> helpers = shownPage() == page ? shownCabinets() : QList<CorrectDataHelper *>();
        if (helpers.isEmpty())
            return QString();
        int cabinet = int(m_random.bounded(helpers.size()));
        if (kind == QLatin1String("work"))
            m_workCabinet = cabinet;
        else if (m_workCabinet >= 0 && m_workCabinet < helpers.size())
            cabinet = m_workCabinet;
        m_carrying = true;
        m_fitting = true;
        return loadStep(cabinet, kind == QLatin1String("work"));
    }
    if (kind == QLatin1String("none")) {
        for (int index = 1; index <= m_cardCount; ++index) {
            if (connected(uuid(index))) {
                m_plan.prepend(QStringLiteral("!none ") + name);
                return QStringLiteral("event disconnect %1").arg(index);
            }
        }
        return QStringLiteral("event refresh 1");
    }
    // A switch question that came up waits for its answer, as the card comes: the switches left
    // are not used over it.
    if (kind == QLatin1String("switches") || kind == QLatin1String("switch")) {
        const QList<QWidget *> dialogs = openDialogs();
        if (std::any_of(dialogs.cbegin(), dialogs.cend(), [this](QWidget *dialog) { return rootName(dialog) == QLatin1String(kSwitchQuestion); })) {
            while (!m_plan.isEmpty() && (m_plan.constFirst().startsWith(QLatin1String("!switch")) || m_plan.constFirst().startsWith(QLatin1String("!answer"))))
                m_plan.removeFirst();
            return errandStep(QStringLiteral("answer ") + name);
        }
    }
    if (kind == QLatin1String("switches")) {
        // Every switch of the page that is off, in an order of chance, then once more those still
        // off; with none, the card comes.
        QWidget *root = PageNavigator::instance()->builtPage(page);
        if (!root || shownPage() != page)
            return QString();
        QList<QWidget *> off;
        for (QWidget *control : controlsOf(root)) {
            if (auto *button = qobject_cast<MCCusSwitchButton *>(control); button && !button->isChecked())
                off.append(control);
        }
        if (off.isEmpty())
            return errandStep(QStringLiteral("answer ") + name);
        for (int last = off.size() - 1; last > 0; --last)
            off.swapItemsAt(last, int(m_random.bounded(last + 1)));
        if (what.section(QLatin1Char(' '), 2, 2) != QLatin1String("again"))
            m_plan.prepend(QStringLiteral("!switches %1 again").arg(name));
        for (int next = off.size() - 1; next > 0; --next)
            m_plan.prepend(QStringLiteral("!switch %1 %2").arg(name, controlName(root, off.at(next))));
        return QStringLiteral("use %1 %2").arg(name, controlName(root, off.constFirst()));
    }
    if (kind == QLatin1String("switch"))
        return shownPage() == page ? QStringLiteral("use %1 %2").arg(name, what.section(QLatin1Char(' '), 2, 2)) : QString();
    // A control of a page or window, whatever else is up; and a change of the card in use that
    // leaves the windows up.
    if (kind == QLatin1String("window")) {
        QWidget *root = rootByName(name);
        QWidget *control = root ? controlByName(root, what.section(QLatin1Char(' '), 2, 2)) : nullptr;
        return control && control->isVisible() && control->isEnabled() ? QStringLiteral("use %1 %2").arg(name, controlName(root, control))
                                                                        : QString();
    }
    if (kind == QLatin1String("turn"))
        return changeOfCard(current(), false);
    if (kind == QLatin1String("bring")) {
        const int card = name.isEmpty() ? 1 : name.toInt();
        return silent(uuid(card)) ? QString()
                                  : QStringLiteral("event %1 %2").arg(connected(uuid(card)) ? QStringLiteral("use") : QStringLiteral("connect")).arg(card);
    }
    // "answer" is an arrival that acts on a window open over the page (a question) when there is one.
    if (kind == QLatin1String("any") || kind == QLatin1String("arrive") || kind == QLatin1String("answer")) {
        QWidget *root = PageNavigator::instance()->builtPage(page);
        if (!root || shownPage() != page)
            return QString();
        const QList<QWidget *> dialogs = openDialogs();
        QString act;
        // A switch question waiting is answered with one of its own buttons.
        const auto question = std::find_if(dialogs.cbegin(), dialogs.cend(),
                                           [this](QWidget *dialog) { return rootName(dialog) == QLatin1String(kSwitchQuestion); });
        if (kind == QLatin1String("answer") && question != dialogs.cend()) {
            const QList<QPushButton *> buttons = (*question)->findChildren<QPushButton *>();
            act = useOneOf(*question, rootName(*question), QList<QWidget *>(buttons.cbegin(), buttons.cend()));
        } else if (!dialogs.isEmpty() && (kind == QLatin1String("answer") || m_random.bounded(3) != 0)) {
            QWidget *dialog = dialogs.at(int(m_random.bounded(dialogs.size())));
            act = useOneOf(dialog, rootName(dialog));
        }
        // Half the time on the page, an action that wrote to its card before.
        if (const QStringList writers = m_writers.value(page); act.isEmpty() && !writers.isEmpty() && m_random.bounded(2) == 0)
            act = writers.at(int(m_random.bounded(writers.size())));
        if (act.isEmpty())
            act = useOneOf(root, name);
        if (kind == QLatin1String("any") || act.isEmpty())
            return act;
        QList<int> away;
        for (int index = 1; index <= m_cardCount; ++index) {
            if (!connected(uuid(index)) && !silent(uuid(index)))
                away.append(index);
        }
        return away.isEmpty() ? act : QStringLiteral("event connect %1 ; %2").arg(away.at(int(m_random.bounded(away.size())))).arg(act);
    }
    if (kind == QLatin1String("hasty")) {
        // Another card comes into use, and at once an action that wrote on this page before, or
        // one of the page's buttons named (by the start of their names) that is shown, enabled and
        // not checked.
        QStringList writers = m_writers.value(page);
        if (const QString prefix = what.section(QLatin1Char(' '), 2, 2); !prefix.isEmpty()) {
            writers.clear();
            QWidget *root = PageNavigator::instance()->builtPage(page);
            for (QWidget *control : root ? controlsOf(root) : QList<QWidget *>()) {
                auto *button = qobject_cast<QAbstractButton *>(control);
                if (button && button->objectName().startsWith(prefix) && button->isVisible() && button->isEnabled() && !button->isChecked())
                    writers.append(QStringLiteral("use %1 %2").arg(name, controlName(root, control)));
            }
        }
        if (shownPage() != page || writers.isEmpty())
            return QString();
        QList<int> others;
        QList<int> away;
        for (int index = 1; index <= m_cardCount; ++index) {
            if (silent(uuid(index)) || uuid(index) == current())
                continue;
            (connected(uuid(index)) ? others : away).append(index);
        }
        // A card connected comes into use as the detection tells of it, later than the click (a
        // row chosen tells the pages at once): with none to connect, one goes first.
        if (away.isEmpty()) {
            if (others.isEmpty())
                return QString();
            m_plan.prepend(QLatin1Char('!') + what);
            return QStringLiteral("event disconnect %1").arg(others.at(int(m_random.bounded(others.size()))));
        }
        return QStringLiteral("event connect %1 ; %2")
            .arg(away.at(int(m_random.bounded(away.size()))))
            .arg(writers.at(int(m_random.bounded(writers.size()))));
    }
    // The work is taken and used on its page.
    QWidget *root = PageNavigator::instance()->builtPage(page);
    if (!root || shownPage() != page)
        return QString();
    QList<QWidget *> controls;
    for (QWidget *control : controlsOf(root)) {
        const std::optional<Role> role = roleOf(name, control->objectName());
        if (kind == QLatin1String("take") ? control->objectName() == what.section(QLatin1Char(' '), 2, 2)
                                          : role == (kind == QLatin1String("act") ? Role::ActsOnRows : Role::UsesWork))
            controls.append(control);
    }
    m_carrying = true;
    // Rows are acted on as a user does it: a header's section that acts (cleans its rows'
    // counters) is pressed.
    if (kind == QLatin1String("act") && !controls.isEmpty()) {
        QWidget *control = controls.at(int(m_random.bounded(controls.size())));
        if (const auto *header = qobject_cast<AnimationHeaderView *>(control); header && header->isAnimated()) {
            const QList<int> sections = visibleSections(header);
            if (const int place = int(sections.indexOf(header->animatedSection())); place >= 0)
                return QStringLiteral("use %1 %2 %3").arg(name, controlName(root, control)).arg((2 * place + 1) * 500 / sections.size());
        }
        return useOneOf(root, name, QList<QWidget *>{control});
    }
    if (!controls.isEmpty())
        return useOneOf(root, name, controls);
    if (kind != QLatin1String("use"))
        return QString();
    // With no control that uses it, a cabinet's menu entry that writes, or any control of the page.
    const QString cabinet = cabinetStep(true);
    return cabinet.isEmpty() ? useOneOf(root, name) : cabinet;
}

QString Walk::cabinetStep(bool writing)
{
    const QList<CorrectDataHelper *> helpers = shownPage() == ShellPages::kCorrect ? shownCabinets() : QList<CorrectDataHelper *>();
    if (helpers.isEmpty())
        return QString();
    const int cabinet = int(m_random.bounded(helpers.size()));
    const QList<QAction *> actions = helpers.at(cabinet)->correctMenu()->actions();
    QList<int> writes;
    for (int action = 0; action < actions.size(); ++action) {
        if (roleOf(QString::fromLatin1(ShellPages::kCorrect), actions.at(action)->text()) == Role::UsesWork)
            writes.append(action);
    }
    if (!writes.isEmpty() && (writing || m_random.bounded(2) == 0))
        return QStringLiteral("cabinet %1 %2").arg(cabinet).arg(writes.at(int(m_random.bounded(writes.size()))));
    return writing ? QString() : QStringLiteral("cabinet %1 %2").arg(cabinet).arg(m_random.bounded(actions.size()));
}

QString Walk::loadStep(int cabinet, bool ofBoard)
{
    const QList<CorrectDataHelper *> helpers = shownPage() == ShellPages::kCorrect ? shownCabinets() : QList<CorrectDataHelper *>();
    if (cabinet < 0 || cabinet >= helpers.size())
        return QString();
    const QList<quint16> boards = helpers.at(cabinet)->boards().keys();
    const QList<QAction *> actions = (ofBoard ? helpers.at(cabinet)->pcbMenu() : helpers.at(cabinet)->correctMenu())->actions();
    for (int action = 0; action < actions.size() && (!ofBoard || !boards.isEmpty()); ++action) {
        if (actions.at(action)->text() != QLatin1String("Load Correct File"))
            continue;
        return ofBoard ? QStringLiteral("board %1 %2 %3").arg(cabinet).arg(boards.at(int(m_random.bounded(boards.size())))).arg(action)
                       : QStringLiteral("cabinet %1 %2").arg(cabinet).arg(action);
    }
    return QString();
}

Step Walk::generate()
{
    Step step;
    m_carrying = false;
    m_fitting = false;
    if (m_plan.isEmpty())
        m_steadyPlan = false;
    const int roll = int(m_random.bounded(100));
    // What a page read of its card on entry is its work while it is shown, unless work another
    // page took still waits to be used.
    if (m_workHeld && shownPage() != m_workPage) {
        m_workPage.clear();
        m_workHeld = false;
    }
    if (shownPage() != m_lastShown && holdsWhatItRead(shownPage()) && m_workPage.isEmpty()) {
        m_workPage = shownPage();
        m_workCard = m_shown.value(m_workPage, current());
        m_workHeld = true;
        m_eventSinceWork = false;
    }
    m_lastShown = shownPage();
    const QList<QWidget *> dialogs = openDialogs();
    const bool veiled = veiledByDialog();
    // A planned step goes on while its page is shown and nothing else is up; a planned event ("@")
    // comes whatever is up, and a planned use of a page or dialog ("@use <name>") takes one of its
    // controls while it is still there.
    if (!m_plan.isEmpty() && m_plan.constFirst().startsWith(QLatin1Char('@'))) {
        const QString next = m_plan.takeFirst().mid(1);
        if (!next.startsWith(QLatin1String("use "))) {
            step.text = next;
            return step;
        }
        // A page is in reach while the main window shows and is not veiled.
        QWidget *root = rootByName(next.mid(4));
        if (root && (root != PageNavigator::instance()->builtPage(shownPage()) || (m_window->isVisible() && !veiled))) {
            // Not its close button: the window is to be used.
            QList<QWidget *> controls = controlsOf(root);
            controls.erase(std::remove_if(controls.begin(), controls.end(),
                                          [](const QWidget *control) { return control->objectName().contains(QLatin1String("Close")); }),
                           controls.end());
            step.text = useOneOf(root, next.mid(4), controls);
            if (!step.text.isEmpty())
                return step;
        }
        m_plan.clear();
    }
    // Often the user runs an errand with a page's work. It goes on in the main window: what is open
    // over it is closed first (while the main window shows).
    if (m_plan.isEmpty() && m_window->isVisible() && m_random.bounded(100) < 20)
        planErrand();
    if (!m_plan.isEmpty() && m_plan.constFirst().startsWith(QLatin1Char('!'))) {
        // Once every card went, the windows the page opens stay up: they are used as well.
        const QString nextKind = m_plan.constFirst().mid(1).section(QLatin1Char(' '), 0, 0);
        const bool overWindows = nextKind == QLatin1String("none") || nextKind == QLatin1String("any") || nextKind == QLatin1String("arrive")
                                 || nextKind == QLatin1String("switches") || nextKind == QLatin1String("switch")
                                 || nextKind == QLatin1String("answer") || nextKind == QLatin1String("window")
                                 || nextKind == QLatin1String("turn");
        if (!overWindows && m_window->isVisible() && !dialogs.isEmpty() && m_errandCloses < 3) {
            ++m_errandCloses;
            step.text = QStringLiteral("close %1").arg(rootName(dialogs.constFirst()));
            return step;
        }
        m_errandCloses = 0;
        const QString next = m_plan.takeFirst().mid(1);
        step.text = m_window->isVisible() && (dialogs.isEmpty() || overWindows) ? errandStep(next) : QString();
        if (!step.text.isEmpty())
            return step;
        if (qEnvironmentVariableIsSet("CARDWALK_VERBOSE"))
            qInfo().noquote() << "errand given up at" << next;
        m_plan.clear();
        m_carrying = false;
    }
    // Under the veil the user works in the windows open over it (closing the EDID dialog lifts
    // it); the card-list rows, the page buttons and the pages are out of reach. A card may still
    // stop answering, come back or be dropped by the detection.
    if (veiled) {
        m_plan.clear();
        if (roll >= 25 && !dialogs.isEmpty()) {
            QWidget *dialog = dialogs.at(int(m_random.bounded(dialogs.size())));
            if (m_random.bounded(6) == 0) {
                step.text = QStringLiteral("close %1").arg(rootName(dialog));
                return step;
            }
            step.text = useOneOf(dialog, rootName(dialog));
            if (!step.text.isEmpty())
                return step;
        }
        static const char *const events[] = {"silence", "revive", "drop"};
        step.text = QStringLiteral("event %1 %2").arg(QLatin1String(events[m_random.bounded(3)])).arg(1 + m_random.bounded(m_cardCount));
        return step;
    }
    if (!m_plan.isEmpty()) {
        const QString next = m_plan.takeFirst();
        const bool onPage = !next.startsWith(QLatin1String("use ")) || next.section(QLatin1Char(' '), 1, 1) == QLatin1String(shownPage());
        if (onPage && dialogs.isEmpty() && m_window->isVisible()) {
            step.text = next;
            return step;
        }
        m_plan.clear();
    }
    // The states the calibration page guards are used often once reached: the cabinets shown are
    // another card's than the card the page shows (a whole-screen import then reaches that card
    // with another card's work), or a cabinet holds work not exported (a file loaded on it
    // replaces that work).
    if (m_plan.isEmpty() && shownPage() == ShellPages::kCorrect && dialogs.isEmpty() && m_window->isVisible()) {
        const QUuid pageCard = m_shown.value(ShellPages::kCorrect, current());
        const QUuid owner = shownWorkOwner();
        QWidget *page = PageNavigator::instance()->builtPage(ShellPages::kCorrect);
        QWidget *importAll = page ? page->findChild<QWidget *>(QStringLiteral("btnImport_3")) : nullptr;
        // (The page may not have heard yet of the card in use: it then shows that card.)
        const bool othersCabinets = !owner.isNull() && !pageCard.isNull()
                                    && (CardHandle::of(pageCard).itemUuid() != owner || CardHandle::of(current()).itemUuid() != owner);
        if (othersCabinets && importAll && importAll->isVisible() && importAll->isEnabled() && m_random.bounded(2) == 0) {
            m_carrying = true;
            step.text = useOneOf(page, QString::fromLatin1(ShellPages::kCorrect), QList<QWidget *>{importAll});
            return step;
        }
        // The page's engineering controls (the whole-screen import among them) come with its key Q
        // and go with Escape.
        if (importAll && (othersCabinets ? !importAll->isVisible() && m_random.bounded(2) == 0 : m_random.bounded(25) == 0)) {
            step.text = QStringLiteral("key %1 %2").arg(QString::fromLatin1(ShellPages::kCorrect),
                                                        importAll->isVisible() ? QStringLiteral("Escape") : QStringLiteral("Q"));
            return step;
        }
        const QList<CorrectDataHelper *> helpers = shownCabinets();
        QList<int> withWork;
        for (int cabinet = 0; cabinet < helpers.size(); ++cabinet) {
            if (helpers.at(cabinet)->holdsUnexportedWork() && !helpers.at(cabinet)->isRetired())
                withWork.append(cabinet);
        }
        // With none, a file loaded on one of a cabinet's boards makes such work.
        const bool ofBoard = withWork.isEmpty();
        if (m_random.bounded(3) == 0 && !helpers.isEmpty()) {
            const int cabinet = ofBoard ? int(m_random.bounded(helpers.size())) : withWork.at(int(m_random.bounded(withWork.size())));
            step.text = loadStep(cabinet, ofBoard);
            if (!step.text.isEmpty())
                return step;
        }
    }
    // The windows between a card coming into use and a page or dialog that keeps another card: a
    // page the main window does not tell of it while shown, or a dialog opened for another card
    // (whose card may go instead). Then the page or the dialog is used.
    if (m_plan.isEmpty() && m_random.bounded(100) < 7) {
        QString name;
        QUuid kept;
        if (!dialogs.isEmpty() && (m_random.bounded(2) == 0 || !notToldWhileShown(shownPage()) || !m_window->isVisible())) {
            QWidget *dialog = dialogs.at(int(m_random.bounded(dialogs.size())));
            name = rootName(dialog);
            for (const OpenDialog &open : qAsConst(m_dialogs)) {
                if (open.window == dialog)
                    kept = open.card;
            }
        } else if (notToldWhileShown(shownPage()) && m_window->isVisible()) {
            name = QString::fromLatin1(shownPage());
            kept = m_shown.value(shownPage());
        }
        if (!name.isEmpty()) {
            QList<int> others;
            for (int index = 1; index <= m_cardCount; ++index) {
                if (uuid(index) != kept && uuid(index) != current())
                    others.append(index);
            }
            QString event;
            if (!name.startsWith(QLatin1String("Page")) && connected(kept) && m_random.bounded(4) == 0) {
                for (int index = 1; index <= m_cardCount; ++index) {
                    if (uuid(index) == kept)
                        event = QStringLiteral("event disconnect %1").arg(index);
                }
            } else if (!others.isEmpty()) {
                const int card = others.at(int(m_random.bounded(others.size())));
                event = QStringLiteral("event %1 %2").arg(connected(uuid(card)) ? QStringLiteral("use") : QStringLiteral("connect")).arg(card);
            }
            if (!event.isEmpty()) {
                m_plan = QStringList{QStringLiteral("@use ") + name, QStringLiteral("@use ") + name};
                step.text = event;
                return step;
            }
        }
    }
    // While something a lasting action left is on a card, another card goes (or one comes).
    if (m_lastingEvents > 0) {
        --m_lastingEvents;
        if (roll < 70) {
            QList<int> others;
            for (int index = 1; index <= m_cardCount; ++index) {
                if (connected(uuid(index)) && uuid(index) != current())
                    others.append(index);
            }
            step.text = others.isEmpty() ? QStringLiteral("event connect %1").arg(1 + m_random.bounded(m_cardCount))
                                         : QStringLiteral("event disconnect %1").arg(others.at(int(m_random.bounded(others.size()))));
            return step;
        }
    }
    // Now and then a page's lasting action is planned with what it needs set up first, after
    // another card came when only one is connected (so that one can go while it lasts).
    if (roll >= 34 && roll < 38 && dialogs.isEmpty() && m_window->isVisible()) {
        if (QWidget *page = PageNavigator::instance()->builtPage(shownPage())) {
            QStringList plan;
            bool lasting = false;
            for (const ControlRole &entry : kRoles) {
                if (!entry.page || shownPage() != entry.page || (entry.role != Role::Prepares && entry.role != Role::Lasting))
                    continue;
                if (QWidget *control = page->findChild<QWidget *>(QLatin1String(entry.control))) {
                    plan.append(QStringLiteral("use %1 %2").arg(QString::fromLatin1(shownPage()), controlName(page, control)));
                    lasting = lasting || entry.role == Role::Lasting;
                }
            }
            if (lasting) {
                QList<int> connectedCards;
                QList<int> away;
                for (int index = 1; index <= m_cardCount; ++index)
                    (connected(uuid(index)) ? connectedCards : away).append(index);
                if (connectedCards.size() < 2 && !away.isEmpty())
                    plan.prepend(QStringLiteral("event connect %1").arg(away.at(int(m_random.bounded(away.size())))));
                step.text = plan.takeFirst();
                m_plan = plan;
                return step;
            }
        }
    }
    // The shape of the wrong-card faults: a page takes its work, a card event comes, the work is
    // used. Once an event came after a page took its work, the walk often goes back to use it.
    // Between taking it and using it, the user often goes to another page and changes the card in
    // use there; what a page holds of the card it read changes under it while it is shown.
    // (A page holding what it read takes the place of the card events and of most page changes,
    // so that the walk still leaves it.)
    if (!m_workPage.isEmpty() && !m_eventSinceWork && (m_workHeld ? roll >= 8 && roll < 34 : roll < 20) && m_window->isVisible()) {
        if (shownPage() == m_workPage && !m_workHeld) {
            QList<const char *> others;
            for (const PageButton &entry : kPageButtons) {
                if (m_workPage != entry.page)
                    others.append(entry.page);
            }
            step.text = QStringLiteral("page %1").arg(QLatin1String(others.at(int(m_random.bounded(others.size())))));
        } else {
            step.text = changeOfCard(m_workCard, m_workHeld);
        }
        return step;
    }
    if (!m_workPage.isEmpty() && m_eventSinceWork && roll < 60) {
        if (shownPage() != m_workPage) {
            step.text = QStringLiteral("page %1").arg(QString::fromLatin1(m_workPage));
            return step;
        }
        if (m_workHeld) {
            // What the page holds now is work again now and then, for the next event.
            m_workPage.clear();
            m_workHeld = false;
            if (m_random.bounded(2) == 0)
                m_lastShown.clear();
            step.text = cabinetStep();
            QWidget *page = PageNavigator::instance()->builtPage(shownPage());
            if (step.text.isEmpty() && page && dialogs.isEmpty())
                step.text = useOneOf(page, QString::fromLatin1(shownPage()));
            if (!step.text.isEmpty())
                return step;
        } else if (QWidget *page = PageNavigator::instance()->builtPage(m_workPage)) {
            for (QWidget *control : controlsOf(page)) {
                if (roleOf(QString::fromLatin1(m_workPage), control->objectName()) == Role::UsesWork) {
                    step.text = QStringLiteral("use %1 %2").arg(QString::fromLatin1(m_workPage), controlName(page, control));
                    return step;
                }
            }
        }
    }
    // While the setup guide or the start window has the screen, the user works in them.
    if (!m_window->isVisible() && !dialogs.isEmpty() && roll >= 34) {
        QWidget *dialog = dialogs.at(int(m_random.bounded(dialogs.size())));
        step.text = useOneOf(dialog, rootName(dialog));
        if (!step.text.isEmpty())
            return step;
    }
    // The group dialog and, less often, the setup guide (which holds the screen till its end).
    if (roll < 2) {
        step.text = QStringLiteral("open %1").arg(m_random.bounded(3) != 0 ? QStringLiteral("group") : QStringLiteral("guide"));
        return step;
    }
    if (roll < 14) {
        // A page whose controls take work (a file chosen) is gone to more often: its faults need
        // the work taken, an event, and the work used. So is a page that is not told of a card
        // coming into use while it is shown.
        QList<const char *> pages;
        for (const PageButton &entry : kPageButtons) {
            const bool takesWork = std::any_of(std::begin(kRoles), std::end(kRoles), [&](const ControlRole &role) {
                return role.page && role.role == Role::TakesWork && qstrcmp(role.page, entry.page) == 0;
            });
            const bool lasting = std::any_of(std::begin(kRoles), std::end(kRoles), [&](const ControlRole &role) {
                return role.page && role.role == Role::Lasting && qstrcmp(role.page, entry.page) == 0;
            });
            // And one whose actions wrote to its card: taken again after a card came, they meet it.
            int copies = takesWork || lasting ? 4 : notToldWhileShown(entry.page) || holdsWhatItRead(entry.page) ? 3 : 1;
            if (!m_writers.value(entry.page).isEmpty())
                copies += 2;
            for (; copies > 0; --copies)
                pages.append(entry.page);
        }
        step.text = QStringLiteral("page %1").arg(QLatin1String(pages.at(int(m_random.bounded(pages.size())))));
        return step;
    }
    if (roll < 34) {
        static const struct
        {
            const char *name;
            int weight;
        } events[] = {{"connect", 4}, {"disconnect", 2}, {"silence", 2}, {"revive", 2}, {"drop", 2},
                      {"refresh", 1}, {"use", 3}, {"unplug", 2}, {"plug", 2}};
        int total = 0;
        for (const auto &event : events)
            total += event.weight;
        int pick = int(m_random.bounded(total));
        for (const auto &event : events) {
            if ((pick -= event.weight) < 0) {
                step.text = QStringLiteral("event %1 %2").arg(QLatin1String(event.name)).arg(1 + m_random.bounded(m_cardCount));
                break;
            }
        }
        return step;
    }
    if (roll < 46 && !dialogs.isEmpty()) {
        QWidget *dialog = dialogs.at(int(m_random.bounded(dialogs.size())));
        if (m_random.bounded(4) == 0) {
            step.text = QStringLiteral("close %1").arg(rootName(dialog));
            return step;
        }
        step.text = useOneOf(dialog, rootName(dialog));
        if (!step.text.isEmpty())
            return step;
    }
    if (roll < 56) {
        step.text = cabinetStep();
        if (!step.text.isEmpty())
            return step;
    }
    if (roll < 96) {
        QWidget *page = PageNavigator::instance()->builtPage(shownPage());
        QList<QWidget *> controls = page ? controlsOf(page) : QList<QWidget *>();
        // The controls that take or use a page's work come up more often: the faults between them
        // need both.
        for (QWidget *control : QList<QWidget *>(controls)) {
            const std::optional<Role> role = roleOf(QString::fromLatin1(shownPage()), control->objectName());
            for (int extra = role == Role::UsesWork ? 5 : role == Role::TakesWork ? 2 : 0; extra > 0; --extra)
                controls << control;
        }
        step.text = page ? useOneOf(page, QString::fromLatin1(shownPage()), controls) : QString();
        if (!step.text.isEmpty())
            return step;
    }
    step.text = QStringLiteral("event revive %1").arg(1 + m_random.bounded(m_cardCount));
    return step;
}

void Walk::cardEvent(EventKind kind, int index)
{
    const QUuid card = uuid(index);
    switch (kind) {
    case EventKind::Connect:
    case EventKind::Disconnect:
        if (MCCusSCListItemWidget *row = rowOf(card)) {
            const bool connect = row->connectButton()->text() == QLatin1String("Connect");
            if (connect == (kind == EventKind::Connect))
                row->connectButton()->click();
            else if (qEnvironmentVariableIsSet("CARDWALK_VERBOSE"))
                qInfo().noquote() << "no click: the row of" << cardName(card) << "already shows"
                                  << row->connectButton()->text();
        } else if (qEnvironmentVariableIsSet("CARDWALK_VERBOSE")) {
            qInfo().noquote() << "no click: no row lists" << cardName(card);
        }
        break;
    case EventKind::Silence:
    case EventKind::Revive:
        SimWall::instance().write([&](SimWallModel &model) {
            if (SimSenderCard *target = model.card(card))
                target->answers = kind == EventKind::Revive;
        });
        break;
    case EventKind::Drop:
        Manager::getInstance()->checkCurrentItemNow();
        break;
    case EventKind::Unplug:
    case EventKind::Plug:
        // The card's cable pulled or put back: the scan no longer finds it, or finds it again. The
        // user refreshes the list; under a window that holds the main window, the detection's
        // check of the card in use notices it.
        SimWall::instance().write([&](SimWallModel &model) {
            if (SimSenderCard *target = model.card(card))
                target->present = kind == EventKind::Plug;
        });
        if (!QApplication::activeModalWidget() && m_window->isVisible() && m_window->form().toolBtnRefreshSCList->isEnabled())
            m_window->form().toolBtnRefreshSCList->click();
        else
            Manager::getInstance()->checkCurrentItemNow();
        break;
    case EventKind::Refresh:
        m_window->form().toolBtnRefreshSCList->click();
        break;
    case EventKind::Scan:
        // A scan of the detection's own, as its timer runs one whatever the window shows.
        DAPI::StartDetectServer(1000, 30000, 0);
        DAPI::StoptDetectServer();
        break;
    case EventKind::Use:
        // A click on the row, as the user chooses the card the pages act on.
        if (MCCusSCListItemWidget *row = rowOf(card)) {
            // A row disabled (while the group dialog is up) takes no click.
            const bool choosable = row->isEnabled() && row->item() && row->item()->isUsing() && !row->showsCardInUse();
            const QUuid before = current();
            QTest::mouseClick(row->deviceType(), Qt::LeftButton, {}, row->deviceType()->rect().center());
            // A step that acts at once does so before the pages hear of the choice; they are
            // followed once it acted.
            if (m_hasty) {
                if (choosable)
                    m_hastyUse = {card, before};
                break;
            }
            // The pages turn to the card chosen, as on a connect.
            if (choosable)
                followChoice(card, before);
        }
        break;
    }
}

void Walk::duringMask()
{
    QString event;
    if (m_replaying) {
        if (!m_answersToGive.isEmpty() && m_answersToGive.constFirst().startsWith(QLatin1String("mask:")))
            event = m_answersToGive.takeFirst();
    } else if (!m_steadyPlan && m_random.bounded(3) == 0) {
        // The card in use unplugged and met by a scan, or it stops answering and the check drops it;
        // or another card is unplugged and scanned.
        const int inUse = indexOf(current());
        const int card = inUse != 0 && m_random.bounded(4) != 0 ? inUse : 1 + int(m_random.bounded(m_cardCount));
        event = QStringLiteral("mask:%1:%2").arg(m_random.bounded(3) == 0 ? QStringLiteral("silence") : QStringLiteral("unplug")).arg(card);
    }
    if (event.isEmpty())
        return;
    m_answersGiven.append(event);
    const int card = event.section(QLatin1Char(':'), 2, 2).toInt();
    if (event.section(QLatin1Char(':'), 1, 1) == QLatin1String("silence")) {
        cardEvent(EventKind::Silence, card);
        cardEvent(EventKind::Drop, card);
        return;
    }
    SimWall::instance().write([&](SimWallModel &model) {
        if (SimSenderCard *target = model.card(uuid(card)))
            target->present = false;
    });
    cardEvent(EventKind::Scan, card);
}

void Walk::duringCall(SimOp op)
{
    // A write of the program's to the card in use, the check of the card in use held off for it
    // (as a card handle holds it for each call).
    if (!m_stepRunning || m_callMet || !isWrite(op))
        return;
    const int card = indexOf(current());
    if (card == 0 || Manager::getInstance()->detectionPauseDepth() == 0)
        return;
    const QString event = QStringLiteral("call:unplug:%1").arg(card);
    if (m_replaying) {
        if (m_answersToGive.isEmpty() || m_answersToGive.constFirst() != event)
            return;
        m_answersToGive.removeFirst();
    } else if (m_random.bounded(6) != 0) {
        return;
    }
    m_callMet = true;
    m_answersGiven.append(event);
    if (qEnvironmentVariableIsSet("CARDWALK_VERBOSE"))
        qInfo().noquote() << "during a call:" << event;
    SimWall::instance().write([&](SimWallModel &model) {
        if (SimSenderCard *target = model.card(uuid(card)))
            target->present = false;
    });
    // The scan runs on the detection's thread, the call waiting on this one as it would on the
    // wire; what the scan tells the pages reaches them once the call returned.
    // The flag is shared with the detection's thread, which may still be telling of a scan as the
    // connection goes.
    const auto scanned = std::make_shared<std::atomic<bool>>(false);
    Manager *manager = Manager::getInstance();
    const QMetaObject::Connection ends = connect(manager, &Manager::sig_DetectComplit, manager,
                                                 [scanned] { *scanned = true; }, Qt::DirectConnection);
    DAPI::StartDetectServer(1000, 30000, 0);
    DAPI::StoptDetectServer();
    QElapsedTimer waited;
    waited.start();
    while (!*scanned && waited.elapsed() < 5000)
        QThread::msleep(1);
    disconnect(ends);
    // Recorded all the same: the card was unplugged and a scan begun during the call; a replay may
    // then see the scan end after the call.
    if (!*scanned)
        qWarning().noquote() << "the scan did not end during the call within 5 s:" << event;
}

void Walk::followChoice(const QUuid &card, const QUuid &before)
{
    // A chosen card that does not answer may be dropped by the detection before the click returns:
    // the pages then turn on to the card that came into use after it, the first one still
    // connected, which need not be the one in use before.
    if (QTest::qWaitFor([&] { return current() != before; }, 2000)) {
        onConnected(card);
        if (current() != card)
            onDisconnected(card);
    }
}

void Walk::runNudges(int step, Moment moment)
{
    for (int i = 0; i < m_nudges.size(); ++i) {
        if (m_nudges.at(i).step == step && m_nudges.at(i).moment == moment)
            m_nudges.takeAt(i--).act();
    }
}

void Walk::forgetClosedDialogs()
{
    for (int i = m_dialogs.size() - 1; i >= 0; --i) {
        if (!m_dialogs.at(i).window || !m_dialogs.at(i).window->isVisible())
            m_dialogs.removeAt(i);
    }
}

bool Walk::settle()
{
    // Quiet: no modal window, no mask, the detection ended, the logs and the card in use unchanged
    // for a while, every notice of a card connected or gone heard (the pages told), and the
    // detection thread through with what it was given until then: it sends the notice of a connect
    // later, and changes the card in use as it drops one before it tells of it.
    int lastCalls = -1;
    int lastBus = -1;
    int quietPolls = 0;
    QUuid lastInUse = current();
    std::shared_ptr<std::atomic<bool>> through;
    const bool quiet = QTest::qWaitFor(
        [&] {
            const bool throughBefore = through && *through;
            const int calls = SimWall::instance().callLog().entries().size();
            int bus = 0;
            for (const auto &device : m_bus)
                bus += device->log().entries().size();
            // The EDID dialog veils the page area for as long as it is open: with no masked
            // operation's busy window on top, that veil is no work under way.
            const MaskWidget *mask = PageNavigator::instance()->maskWidget();
            // Nor is the HDMI chip dialog through while its busy sign stands over it: the card is
            // given its settling second before its screen parameters are read.
            const QList<QWidget *> dialogs = openDialogs();
            const bool chipSettling = std::any_of(dialogs.cbegin(), dialogs.cend(), [this](QWidget *dialog) {
                const QList<ProgressMessageWnd *> signs = dialog->findChildren<ProgressMessageWnd *>();
                return rootName(dialog) == QLatin1String(kChipDialog)
                       && std::any_of(signs.cbegin(), signs.cend(), [](const ProgressMessageWnd *sign) { return sign->isVisible(); });
            });
            const bool busy = QApplication::activeModalWidget() || (mask && mask->isVisible() && !veiledByDialog()) || m_detecting
                              || chipSettling;
            const QUuid inUse = current();
            if (busy || calls != lastCalls || bus != lastBus || inUse != lastInUse || (m_detection && !m_detection->allHeard())) {
                quietPolls = 0;
                through.reset();
            } else {
                ++quietPolls;
            }
            lastCalls = calls;
            lastBus = bus;
            lastInUse = inUse;
            if (quietPolls < 6)
                return false;
            runNudges(m_done.size(), Moment::Quiet);
            if (!through) {
                through = std::make_shared<std::atomic<bool>>(false);
                if (m_detection && m_detection->post([through] { *through = true; }))
                    return false;
                *through = true;
            } else if (!throughBefore) {
                return false;
            }
            // What a drop from now on leaves is seen against this card.
            m_settledInUse = inUse;
            m_settledSilent = silent(inUse);
            return true;
        },
        kSettleMs);
    if (!quiet) {
        // What held it, for the log line of the step.
        QStringList held = holding();
        if (held.isEmpty())
            held << QStringLiteral("calls still coming");
        m_unsettledBy = held.join(QStringLiteral(", "));
    }
    return quiet;
}

QStringList Walk::holding() const
{
    QStringList held;
    if (QWidget *modal = QApplication::activeModalWidget())
        held << QStringLiteral("modal %1").arg(rootName(modal));
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
        held << QStringLiteral("menu %1").arg(menu->title().isEmpty() ? menu->objectName() : menu->title());
    if (const MaskWidget *mask = PageNavigator::instance()->maskWidget(); mask && mask->isVisible())
        held << QStringLiteral("page overlay");
    if (m_detecting)
        held << QStringLiteral("detection");
    return held;
}

void Walk::perform(const Step &step)
{
    const QStringList words = step.text.split(QLatin1Char(' '));
    const QString kind = words.value(0);
    m_stepNote.clear();
    m_pageEntered = false;
    if (kind == QLatin1String("page")) {
        for (const PageButton &entry : kPageButtons) {
            if (words.value(1) != QLatin1String(entry.page))
                continue;
            if (!entry.button) {
                if (m_window->form().btnScreen->isEnabled() && m_window->form().btnScreen->isVisible()) {
                    m_pageEntered = true;
                    QMetaObject::invokeMethod(m_window.get(), "on_btnRC_clicked", Q_ARG(bool, true));
                }
                continue;
            }
            auto *button = m_window->findChild<QAbstractButton *>(QLatin1String(entry.button));
            if (button && button->isEnabled() && button->isVisible()) {
                m_pageEntered = true;
                button->click();
            }
        }
        return;
    }
    if (kind == QLatin1String("open")) {
        if (words.value(1) == QLatin1String("group"))
            openGroupDialog();
        else if (words.value(1) == QLatin1String("guide"))
            openGuide();
        return;
    }
    if (kind == QLatin1String("event")) {
        static const QMap<QString, EventKind> kinds = {{"connect", EventKind::Connect}, {"disconnect", EventKind::Disconnect},
                                                       {"silence", EventKind::Silence}, {"revive", EventKind::Revive},
                                                       {"drop", EventKind::Drop},       {"refresh", EventKind::Refresh},
                                                       {"use", EventKind::Use},         {"unplug", EventKind::Unplug},
                                                       {"plug", EventKind::Plug}};
        cardEvent(kinds.value(words.value(1)), words.value(2).toInt());
        return;
    }
    if (kind == QLatin1String("close")) {
        if (QWidget *dialog = rootByName(words.value(1)))
            dialog->close();
        return;
    }
    if (kind == QLatin1String("key")) {
        if (QWidget *root = rootByName(words.value(1)))
            QTest::keyClick(root, words.value(2) == QLatin1String("Q") ? Qt::Key_Q : Qt::Key_Escape);
        return;
    }
    if (kind == QLatin1String("board")) {
        // An entry of the menu of one of a cabinet's boards, as the canvas opens it on that board.
        const QList<CorrectDataHelper *> helpers = shownPage() == ShellPages::kCorrect ? shownCabinets() : QList<CorrectDataHelper *>();
        const int cabinet = words.value(1).toInt();
        if (cabinet >= helpers.size())
            return;
        helpers.at(cabinet)->setCurrentModule(quint16(words.value(2).toUInt()));
        const QList<QAction *> actions = helpers.at(cabinet)->pcbMenu()->actions();
        const int action = words.value(3).toInt();
        if (action < actions.size()) {
            m_stepNote = actions.at(action)->text();
            m_fittingFile = QStringLiteral("file:board-card%1.bin").arg(indexOf(cardOfWork(shownWorkOwner())));
            actions.at(action)->trigger();
            m_fittingFile.clear();
        }
        return;
    }
    if (kind == QLatin1String("cabinet")) {
        if (shownPage() != ShellPages::kCorrect)
            return;
        const QList<CorrectDataHelper *> helpers = shownCabinets();
        const int cabinet = words.value(1).toInt();
        if (cabinet >= helpers.size())
            return;
        const QList<QAction *> actions = helpers.at(cabinet)->correctMenu()->actions();
        const int action = words.value(2).toInt();
        if (action < actions.size()) {
            m_stepNote = actions.at(action)->text();
            m_fittingFile = QStringLiteral("file:cal-card%1.bin").arg(indexOf(cardOfWork(shownWorkOwner())));
            actions.at(action)->trigger();
            m_fittingFile.clear();
        }
        return;
    }
    if (kind == QLatin1String("menu")) {
        // A right click where the value places it (across, and down in another order).
        QWidget *root = rootByName(words.value(1));
        QWidget *control = root ? controlByName(root, words.value(2)) : nullptr;
        if (!control || !control->isVisible() || !control->isEnabled())
            return;
        auto *area = qobject_cast<QAbstractScrollArea *>(control);
        QWidget *receiver = area ? area->viewport() : control;
        const uint value = words.value(3).toUInt();
        const QPoint at(int(uint(receiver->width()) * value / 1000), int(uint(receiver->height()) * (value * 7 % 1000) / 1000));
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, receiver->mapToGlobal(at));
        QApplication::sendEvent(receiver, &event);
        return;
    }
    if (kind != QLatin1String("use"))
        return;
    QWidget *root = rootByName(words.value(1));
    QWidget *control = root ? controlByName(root, words.value(2)) : nullptr;
    if (!control || !control->isVisible() || !control->isEnabled())
        return;
    // Where in its range a value goes, in thousandths.
    const uint value = words.value(3).toUInt();
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->click();
    } else if (auto *header = qobject_cast<QHeaderView *>(control)) {
        // A click on the middle of the visible section the value places, as the user presses it.
        const QList<int> sections = visibleSections(header);
        if (sections.isEmpty())
            return;
        const int section = sections.at(int(value * uint(sections.size()) / 1000));
        const int middle = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        const QPoint at = header->orientation() == Qt::Horizontal ? QPoint(middle, header->height() / 2)
                                                                  : QPoint(header->width() / 2, middle);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        m_stepNote = header->model() ? header->model()->headerData(section, header->orientation()).toString() : QString();
    } else if (auto *tree = qobject_cast<QTreeWidget *>(control)) {
        if (tree->topLevelItemCount() > 0) {
            QTreeWidgetItem *item = tree->topLevelItem(int(value * uint(tree->topLevelItemCount()) / 1000));
            tree->setCurrentItem(item);
            emit tree->itemClicked(item, 0);
            m_stepNote = item->text(0);
        }
    } else if (auto *list = qobject_cast<QListWidget *>(control)) {
        if (list->count() > 0) {
            QListWidgetItem *item = list->item(int(value * uint(list->count()) / 1000));
            list->setCurrentItem(item);
            emit list->itemClicked(item);
            m_stepNote = item->text();
        }
    } else if (auto *slider = qobject_cast<QAbstractSlider *>(control)) {
        slider->setValue(slider->minimum() + int(qint64(slider->maximum() - slider->minimum()) * value / 999));
    } else if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        spin->setValue(spin->minimum() + int(qint64(spin->maximum() - spin->minimum()) * value / 999));
    } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(control)) {
        spin->setValue(spin->minimum() + (spin->maximum() - spin->minimum()) * double(value) / 999.0);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (combo->count() > 0)
            combo->setCurrentIndex(int(value * uint(combo->count()) / 1000));
        m_stepNote = combo->currentText();
    }
}

Fault Walk::run(int steps)
{
    m_replaying = false;
    for (int i = 0; i < steps; ++i) {
        Step step = generate();
        // Now and then the user acts on the page shown at once after a card event, before every
        // page has heard of it: the action is for the card the page showed.
        const QList<QWidget *> dialogs = openDialogs();
        if (step.text.startsWith(QLatin1String("event ")) && !step.text.contains(QLatin1String(" ; ")) && m_plan.isEmpty()
            && m_random.bounded(4) == 0 && m_window->isVisible() && !dialogs.isEmpty() && !veiledByDialog()) {
            // Or on a window open over the main window (a question that waits for its answer).
            QWidget *dialog = dialogs.at(int(m_random.bounded(dialogs.size())));
            const QString act = useOneOf(dialog, rootName(dialog));
            if (!act.isEmpty())
                step.text += QStringLiteral(" ; ") + act;
        } else if (step.text.startsWith(QLatin1String("event ")) && !step.text.contains(QLatin1String(" ; ")) && m_plan.isEmpty()
            && m_random.bounded(4) == 0
            && m_window->isVisible() && dialogs.isEmpty() && !veiledByDialog()) {
            QString act = cabinetStep(true);
            if (QWidget *page = PageNavigator::instance()->builtPage(shownPage()); act.isEmpty() || m_random.bounded(2) == 0)
                act = page ? useOneOf(page, QString::fromLatin1(shownPage())) : QString();
            // Half the time, an action that wrote on this page before.
            if (const QStringList writers = m_writers.value(shownPage()); !writers.isEmpty() && m_random.bounded(2) == 0)
                act = writers.at(int(m_random.bounded(writers.size())));
            if (!act.isEmpty())
                step.text += QStringLiteral(" ; ") + act;
        }
        const Fault fault = runSteps({step});
        if (fault.step >= 0)
            return fault;
    }
    return {};
}

Fault Walk::replay(const QList<Step> &steps)
{
    m_replaying = true;
    return runSteps(steps);
}

Fault Walk::runSteps(const QList<Step> &steps)
{
    for (const Step &given : steps) {
        const int index = m_done.size();
        // What the detection does at the step's edge, before the step acts, is judged with the
        // step: its calls are the step's.
        SimWall::instance().callLog().clear();
        for (auto &device : m_bus)
            device->log().clear();
        runNudges(index, Moment::Before);
        m_answersToGive = given.answers;
        m_answersGiven.clear();
        m_declined = 0;
        m_accepted = 0;
        forgetClosedDialogs();
        const QList<QWidget *> dialogsBefore = openDialogs();
        const QUuid lastingBefore = m_lastingCard;

        // What the step is for, as the user sees it before it starts. A step that acts at once
        // after a card event ("<event> ; <action>") is its action's.
        const QString hastyEvent = given.text.contains(QLatin1String(" ; ")) ? given.text.section(QStringLiteral(" ; "), 0, 0) : QString();
        const QString actionText = hastyEvent.isEmpty() ? given.text : given.text.section(QStringLiteral(" ; "), 1);
        const QStringList words = actionText.split(QLatin1Char(' '));
        const QString kind = words.value(0);
        QString root = words.value(1);
        bool action = false;
        bool workElsewhere = false;
        bool rowConnect = false;  // a card-list row's connect button: its card comes into use by it
        QUuid target;
        if (kind == QLatin1String("use") || kind == QLatin1String("cabinet") || kind == QLatin1String("board") || kind == QLatin1String("menu")) {
            action = true;
            if (kind == QLatin1String("cabinet") || kind == QLatin1String("board"))
                root = QString::fromLatin1(ShellPages::kCorrect);
            target = m_shown.value(root.toLatin1());
            if (target.isNull() && keepsItsCardWhileShown(root.toLatin1()))
                target = current();
            for (const auto &dialog : qAsConst(m_dialogs)) {
                if (dialog.window && rootName(dialog.window) == root)
                    target = dialog.card;
            }
            // A card-list row's controls (its menu, its name) are for the row's card, whichever
            // card is in use: the setup guide shows the list too.
            if (kind == QLatin1String("use") || kind == QLatin1String("menu")) {
                if (const MCCusSCListItemWidget *row = rowAround(words.value(1), words.value(2))) {
                    target = row->item() ? row->item()->internalUuid() : QUuid();
                    rowConnect = words.value(2).section(QLatin1Char('#'), 0, 0) == QLatin1String("btnConnect");
                }
                // A control of a dialog the page owns is that dialog's.
                QWidget *window = rootByName(root);
                QWidget *control = window ? controlByName(window, words.value(2)) : nullptr;
                for (const auto &dialog : qAsConst(m_dialogs)) {
                    if (control && dialog.window && control->window() != window->window() && control->window() == dialog.window)
                        target = dialog.card;
                }
            }
            const std::optional<Role> role =
                kind == QLatin1String("use") ? roleOf(root, words.value(2).section(QLatin1Char('#'), 0, 0)) : std::nullopt;
            if (role == Role::UsesWork && m_work.contains(root.toLatin1()) && m_work.value(root.toLatin1()) != target) {
                target = QUuid();  // its work was taken for another card than the one shown
                workElsewhere = true;
            }
            if (role == Role::UsesWork)
                m_workPage.clear();
            if (role == Role::Lasting) {
                m_lastingEvents = 2;
                m_lastingCard = target;
                m_lastingCards.insert(target);
            }
            if (role == Role::TakesWork) {
                m_work.insert(root.toLatin1(), target);
                m_workPage = root.toLatin1();
                m_workCard = target;
                m_workHeld = false;
                m_eventSinceWork = false;
            }
        }
        const QByteArray pageBefore = shownPage();
        const QUuid inUseBefore = current();
        // The card in use as the action itself starts: after its card event, when it has one.
        QUuid inUseAsActionStarts = inUseBefore;
        if (kind == QLatin1String("event") || !hastyEvent.isEmpty())
            m_eventSinceWork = true;
        // A page left may put back what it changed on its own card (the gap page's test pattern).
        const bool pageChange = kind == QLatin1String("page") || kind == QLatin1String("open")
                                || (kind == QLatin1String("use") && roleOf(root, words.value(2).section(QLatin1Char('#'), 0, 0)) == Role::LeavesPage);
        if (pageChange)
            target = m_shown.value(pageBefore);
        // The group dialog's fields are for the members of the group chosen; its other controls
        // and the dialogs they open write the group records to every card.
        QList<QUuid> members;
        bool everyCard = false;
        if ((kind == QLatin1String("use") || kind == QLatin1String("menu")) && root == QLatin1String(kGroupDialog)) {
            const QString control = words.value(2).section(QLatin1Char('#'), 0, 0);
            if (std::find_if(std::begin(kGroupFields), std::end(kGroupFields), [&](const char *field) { return control == QLatin1String(field); })
                != std::end(kGroupFields)) {
                members = chosenGroupMembers();
                target = members.value(0);
            } else {
                everyCard = true;
            }
        }
        bool targetConnected = connected(target);
        m_importCard = action ? target : m_shown.value(shownPage());
        // An import on the calibration page goes into the cabinets it holds: their card's work.
        if ((action ? root.toLatin1() : shownPage()) == ShellPages::kCorrect && !cardOfWork(shownWorkOwner()).isNull())
            m_importCard = cardOfWork(shownWorkOwner());
        // The cabinets holding work not exported, and whose work it is.
        const QUuid unexportedOwner = shownWorkOwner();
        QList<QPointer<CorrectDataHelper>> unexported;
        for (CorrectDataHelper *helper : shownCabinets()) {
            if (helper->holdsUnexportedWork() && !helper->isRetired())
                unexported.append(helper);
        }
        QMap<QUuid, QMap<QString, WorkKind>> workBefore;
        for (int index = 1; index <= m_cardCount; ++index) {
            workBefore.insert(uuid(index), workOf(uuid(index)));
            if (const std::optional<CabinetWork> own = ownWork(index))
                m_workSeen.insert(index, *own);
        }
        m_told.clear();
        m_agreed.clear();
        m_letGo = false;
        m_picturesShown = false;
        {
            const QMutexLocker lock(&s_refusedLock);
            m_refused.clear();
        }
        QList<QMetaObject::Connection> statusSpies;
        for (QStatusBar *bar : {Core::ICore::statusBar(), Core::ICore::guideStatusBar()}) {
            // Cleared, so that a message shown again (the same failure twice) counts.
            if (bar)
                bar->clearMessage();
            if (bar)
                statusSpies << connect(bar, &QStatusBar::messageChanged, this, [this](const QString &text) {
                    if (!text.isEmpty())
                        m_told.append(text);
                });
        }

        if (qEnvironmentVariableIsSet("CARDWALK_VERBOSE"))
            qInfo().noquote() << "step" << index << given.text;
        qApp->installEventFilter(this);
        QStringList before{QStringLiteral("cards %1").arg(m_cardCount)};
        for (const Step &step : qAsConst(m_done))
            before.append(step.line());
        m_runningText = given.text;
        m_callMet = false;
        m_stepRunning = true;
        m_watchdog.start(given.line(), before.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        if (hastyEvent.isEmpty()) {
            perform(given);
        } else {
            m_hasty = true;
            m_hastyUse = {};
            perform({hastyEvent, {}});
            m_hasty = false;
            // The action starts once its card event is done: whether its card is connected is
            // judged then. A dialog whose card went and came back goes on with that card, connected
            // again (the card the user acts on), even before its page heard of it.
            targetConnected = connected(target);
            // The receiving-card page is not told while shown: its tools are for the card in use,
            // also one that came a moment ago.
            if (action && root == QLatin1String(ShellPages::kReceiveCard) && !rowAround(root, words.value(2))) {
                target = current();
                targetConnected = connected(target);
                m_importCard = target;
            }
            inUseAsActionStarts = current();
            perform({actionText, {}});
            if (!m_hastyUse.first.isNull())
                followChoice(m_hastyUse.first, m_hastyUse.second);
        }
        const bool settled = settle();
        runNudges(index, Moment::Settled);
        m_watchdog.stop();
        m_stepRunning = false;
        qApp->removeEventFilter(this);
        for (const QMetaObject::Connection &spy : qAsConst(statusSpies))
            disconnect(spy);
        QStringList refused;
        {
            const QMutexLocker lock(&s_refusedLock);
            refused = m_refused;
        }

        Step recorded = given;
        recorded.answers = m_answersGiven;
        m_done.append(recorded);

        // The detection may drop a card that stopped answering during any step (its timer runs on
        // its own): the page that turns to the card that came into use then sets it up as after
        // a card event, and those writes are no action's.
        // The drop may come between two steps, the pages' set-up of the next card during the second.
        // The card seen then did not answer then or does not now: a step may revive it after the drop.
        const bool sinceLastStep = index > 0 && !m_inUseChecked.isNull();
        const QUuid inUseSeen = sinceLastStep ? m_inUseChecked : inUseBefore;
        const bool silentGone = !inUseSeen.isNull() && current() != inUseSeen
                                && ((sinceLastStep && m_inUseCheckedSilent) || silent(inUseSeen));
        const bool droppedSilent = silentGone && !current().isNull();
        QStringList setUp;
        // A page entered that sets up the card it reads (the card in use) writes to that card.
        const bool entrySetUp = pageChange && shownPage() != pageBefore
                                && std::any_of(std::begin(kSetUpTheirCardOnEntry), std::end(kSetUpTheirCardOnEntry),
                                               [&](const char *page) { return shownPage() == page; });

        // A page's leave question that names another card (its work left uncured there) and was
        // agreed to cures that work on that card: the save of that work only, no other write. The
        // calibration page's "Solidify" first keeps that card's receiving-card parameters and, where
        // that card's own receiving cards have grayscale fine on, erases their gray data; its
        // multi-batch "Save" keeps the parameters alone.
        const auto agreedCure = [&](const QString &what, const QUuid &card) {
            for (int index = 1; index <= m_cardCount; ++index) {
                const QRegularExpression name(QStringLiteral("\\bCard%1\\b").arg(index));
                if (uuid(index) != card)
                    continue;
                for (const QString &question : qAsConst(m_agreed)) {
                    if (!name.match(question).hasMatch())
                        continue;
                    const bool calibrationCure = question.contains(QLatin1String("Correct data is not solidified on"));
                    const bool batchSave = question.contains(QLatin1String("multiple batches"));
                    if ((isCure(what) && question.contains(QLatin1String("solidified")))
                        || (what == simOpName(SimOp::WriteSaveRCParam) && (calibrationCure || batchSave))
                        || (what == simOpName(SimOp::WriteGaryDataAutoErase) && calibrationCure && grayFine(card)))
                        return true;
                }
            }
            return false;
        };

        // The writes the step made, by the card they reached.
        QStringList writes;
        QStringList wrong;
        QSet<QUuid> owedSent;
        const auto wrote = [&](const QString &what, const QUuid &card) {
            const QString text = what + QStringLiteral(" on ") + cardName(card);
            if (writes.contains(text) || setUp.contains(text))
                return;
            if (!owedSent.contains(card) && m_wiringOwed.contains(card) && what == QLatin1String("WriteConnection")) {
                owedSent.insert(card);
                setUp.append(text);
                return;
            }
            // A page that hears of a card event only after an action that came at once sets up the
            // card that came into use then (and gives a stored picture's card its wiring back).
            // So does one after a card event during a masked operation or a call (the card that came
            // into use may have gone again, the one before back in use, or none).
            const bool maskEvent = std::any_of(m_answersGiven.cbegin(), m_answersGiven.cend(), [](const QString &answer) {
                return answer.startsWith(QLatin1String("mask:")) || answer.startsWith(QLatin1String("call:"));
            });
            const bool cameInUse = droppedSilent || maskEvent || (!hastyEvent.isEmpty() && current() != inUseBefore);
            if (!hastyEvent.isEmpty() && card == inUseBefore && inUseBefore == m_lastingCard && what == QLatin1String("WriteConnection")) {
                setUp.append(text);
                return;
            }
            if (cameInUse && (card == current() || maskEvent) && card != target
                && std::any_of(std::begin(kSetUpWrites), std::end(kSetUpWrites), [&](const char *setUpWrite) { return what == QLatin1String(setUpWrite); })) {
                setUp.append(text);
                return;
            }
            writes.append(text);
            if (card != target && !members.contains(card) && !everyCard && !(entrySetUp && card == current())
                && !(pageChange && agreedCure(what, card)))
                wrong.append(text);
        };
        for (const SimCall &call : SimWall::instance().callLog().entries()) {
            if (isWrite(call.op) && call.result == DAPI::ER_Success)
                wrote(simOpName(call.op), call.card);
        }
        for (auto &device : m_bus) {
            for (const SimBusLogEntry &entry : device->log().entries()) {
                if (isBusWrite(entry.name))
                    wrote(entry.name, device->card());
            }
        }

        QString fault;
        if (!writes.isEmpty()) {
            if (pageChange && !wrong.isEmpty()) {
                fault = QStringLiteral("a page change wrote to another card than the one the page left showed (%1): %2")
                            .arg(cardName(target), wrong.join(QStringLiteral(", ")));
            } else if (pageChange) {
            } else if (!action) {
                fault = QStringLiteral("a card event alone wrote: %1").arg(writes.join(QStringLiteral(", ")));
            } else if (everyCard) {
            } else if (target.isNull() || (!targetConnected && !(rowConnect && connected(target)) && members.isEmpty())) {
                fault = QStringLiteral("the action was for %1, %2, and wrote: %3")
                            .arg(cardName(target), workElsewhere    ? QStringLiteral("its work being another card's")
                                                   : target.isNull() ? QStringLiteral("none shown")
                                                                     : QStringLiteral("no longer connected"),
                                 writes.join(QStringLiteral(", ")));
            } else if (m_declined > 0 && m_accepted == 0) {
                fault = QStringLiteral("its questions were declined and it wrote: %1").arg(writes.join(QStringLiteral(", ")));
            } else {
                QStringList memberNames;
                for (const QUuid &member : qAsConst(members))
                    memberNames.append(cardName(member));
                if (!wrong.isEmpty())
                    fault = QStringLiteral("the action was for %1 and wrote: %2")
                                .arg(members.isEmpty() ? cardName(target)
                                                       : QStringLiteral("the members of its group (%1)").arg(memberNames.join(QStringLiteral(", "))),
                                     wrong.join(QStringLiteral(", ")));
            }
        }
        // An action whose card went, refused for that card's sake, tells the user so. (With no card
        // shown, the pages' own reads are refused as well: those are not told of; nor are the
        // pages' calls as they hear that the detection dropped the card, silent, during the step:
        // its row says it did not answer.)
        if (fault.isEmpty() && action && !everyCard && m_told.isEmpty() && !target.isNull() && refused.contains(target.toString())
            && !(silentGone && target == inUseSeen))
            fault = QStringLiteral("the action was for %1, no longer connected; its calls were refused and nothing said so").arg(cardName(target));
        m_wiringOwed -= owedSent;
        for (const QString &told : qAsConst(m_told)) {
            if (told.startsWith(QLatin1String("The card's own wiring could not be given back")))
                m_wiringOwed.insert(lastingBefore);
            // A card that had gone as the display ended keeps the single box until it comes again.
            if (told.contains(QLatin1String("is no longer connected: it keeps showing every cabinet on the first one"))) {
                for (const QUuid &card : qAsConst(m_lastingCards)) {
                    if (!connected(card))
                        m_wiringOwed.insert(card);
                }
            }
        }
        if (!settled)
            qInfo().noquote() << "step" << index << "did not settle (" << m_unsettledBy << "):" << recorded.line();
        if (qEnvironmentVariableIsSet("CARDWALK_VERBOSE"))
            qInfo().noquote() << "step" << index << m_stepNote << "for" << cardName(target) << "answers" << m_answersGiven.join(' ') << "wrote"
                              << writes.join(QStringLiteral(", ")) << "set up" << setUp.join(QStringLiteral(", ")) << "told" << m_told.join(QStringLiteral(" / ")) << "refused"
                              << refused.size() << "page" << shownPage();

        // A page that turns to the card that came into use may set it up as it shows it (the
        // calibration page's hyper bit): only that card. A stored picture on show ends as its page
        // turns to another card (shown or not), and the card it was set on gets its wiring back.
        // A card chosen that does not answer is dropped at once, and the card in use before comes
        // back into use: it is set up again as any card that comes into use.
        const QUuid chosen = kind == QLatin1String("event") && words.value(1) == QLatin1String("use")
                                 ? uuid(words.value(2).toInt())
                                 : QUuid();
        const bool cameBack = !chosen.isNull() && chosen != current() && !current().isNull() && current() == inUseBefore
                              && SimWall::instance().read([&](const SimWallModel &model) {
                                     const SimSenderCard *card = model.card(chosen);
                                     return card && !card->answers;
                                 });
        if (kind == QLatin1String("event") && !fault.isEmpty() && (current() != inUseBefore || cameBack)) {
            const bool putBack = !inUseBefore.isNull() && inUseBefore == m_lastingCard;
            QStringList other;
            for (const QString &write : qAsConst(writes)) {
                if (!write.endsWith(QStringLiteral(" on ") + cardName(current()))
                    && !(putBack && write == QStringLiteral("WriteConnection on ") + cardName(inUseBefore)))
                    other.append(write);
            }
            fault = other.isEmpty() ? QString()
                                    : QStringLiteral("a card event wrote to another card than the one that came into use (%1): %2")
                                          .arg(cardName(current()), other.join(QStringLiteral(", ")));
        }

        // A cure a question offered (a page's leave question, the question before work is
        // dropped) keeps work of its kind that was sent and not kept: the card had such work as the
        // step started, or the step sent it. (A save the user chose himself keeps what the card
        // holds, whatever it is.)
        // Seams imported on the gap page during the step are gap work it sent to the page's card;
        // so are the factory values its initialisation sent while that card keeps seam data of its
        // own (in the other mode they are the program's calibration data, not sent).
        if (action && root == QLatin1String(ShellPages::kGap) && !target.isNull()
            && (m_told.contains(QStringLiteral("Import successful!"))
                || (m_told.contains(QStringLiteral("Reset successful!")) && keepsSeams(target))))
            m_seamsImported.insert(target);
        // So are the pictures a calibration send showed: calibration work sent to the page's card.
        if (action && root == QLatin1String(ShellPages::kCorrect) && !target.isNull() && m_picturesShown)
            m_picturesTaken.insert(target);
        if (fault.isEmpty() && (pageChange || m_accepted > 0 || !m_agreed.isEmpty())) {
            QStringList wrongKind;
            for (const SimCall &call : SimWall::instance().callLog().entries()) {
                const QString what = simOpName(call.op);
                if (!isCure(what) || call.result != DAPI::ER_Success || !workBefore.contains(call.card))
                    continue;
                const WorkKind before = workBefore.value(call.card).value(what);
                const bool seams = (call.op == SimOp::WriteGapDataSave && m_seamsImported.contains(call.card))
                                   || (call.op != SimOp::WriteGapDataSave && m_picturesTaken.contains(call.card));
                const QString text = QStringLiteral("%1 on %2").arg(what, cardName(call.card));
                if (!before.uncured && !seams && before.live == workOf(call.card).value(what).live && !wrongKind.contains(text))
                    wrongKind.append(text);
            }
            if (!wrongKind.isEmpty())
                fault = QStringLiteral("a cure reached a card with no work of its kind sent and not cured: %1")
                            .arg(wrongKind.join(QStringLiteral(", ")));
        }
        for (const SimCall &call : SimWall::instance().callLog().entries()) {
            if ((call.op == SimOp::WriteGapDataSave || call.op == SimOp::WriteGapDataReload) && call.result == DAPI::ER_Success)
                m_seamsImported.remove(call.card);
            // Cured, or replaced by what the cards kept or by nothing, on all its receiving cards: no
            // longer sent and not kept. A cabinet's own cure, reload or erase reaches its receiving
            // card alone; the pictures may have gone to the others too.
            static const SimOp calibrationEnds[] = {SimOp::WriteCalibrationDataSave, SimOp::WriteCalibrationDataErase,
                                                    SimOp::WriteCalibrationDataReload, SimOp::WriteLowGrayCalibrationDataSave,
                                                    SimOp::WriteLowGrayCalibrationDataErase, SimOp::WriteLowGrayCalibrationDataReload};
            if (std::find(std::begin(calibrationEnds), std::end(calibrationEnds), call.op) != std::end(calibrationEnds)
                && call.result == DAPI::ER_Success && call.args.value(0).toInt() == 255 && call.args.value(1).toInt() == 255)
                m_picturesTaken.remove(call.card);
        }
        // Work not exported stays, unless a question of the step was agreed to (kept or let go),
        // the step exported (a file saved) or cured it on its card. Work put aside for its card,
        // as another card's work comes to be shown, is seen below as it comes back.
        if (fault.isEmpty() && !unexported.isEmpty() && shownWorkOwner() == unexportedOwner) {
            const bool answered = m_accepted > 0 || !m_agreed.isEmpty() || m_letGo || m_answersGiven.contains(QStringLiteral("save"));
            const bool cured = std::any_of(writes.cbegin(), writes.cend(), [&](const QString &write) {
                return isCure(write.section(QStringLiteral(" on "), 0, 0)) && write.endsWith(QStringLiteral(" on ") + cardName(cardOfWork(unexportedOwner)));
            });
            // An export into a folder the user chose (the folder dialog, not a save dialog) that
            // said it succeeded: a cabinet it marked exported has its work in a file, not lost.
            const bool exported = m_told.contains(QStringLiteral("Export successful!"));
            int lost = 0;
            for (const QPointer<CorrectDataHelper> &helper : qAsConst(unexported)) {
                if (helper && exported && !helper->isRetired() && !helper->isUnexported())
                    continue;
                if (!helper || helper->isRetired() || !helper->holdsUnexportedWork())
                    ++lost;
            }
            if (lost > 0 && !answered && !cured)
                fault = QStringLiteral("work not exported on %1 cabinet(s) of %2 went without a question agreed to")
                            .arg(lost)
                            .arg(cardName(cardOfWork(unexportedOwner)));
        }
        // Every other card's work not exported, put aside for it, comes back as it was, unless a
        // question of the step was agreed to, the step exported it or cured it on its card.
        {
            const bool answered = m_accepted > 0 || !m_agreed.isEmpty() || m_letGo || m_answersGiven.contains(QStringLiteral("save"));
            for (int index = 1; index <= m_cardCount; ++index) {
                const bool cured = std::any_of(writes.cbegin(), writes.cend(), [&](const QString &write) {
                    return isCure(write.section(QStringLiteral(" on "), 0, 0)) && write.endsWith(QStringLiteral(" on ") + cardName(uuid(index)));
                });
                // The work shown as the step started is the step's to edit; the check above keeps it.
                const bool stepsOwn = !unexportedOwner.isNull() && CardHandle::of(uuid(index)).itemUuid() == unexportedOwner
                                      && shownWorkOwner() == unexportedOwner;
                if (answered || cured) {
                    m_workSeen.remove(index);
                    continue;
                }
                const std::optional<CabinetWork> now = ownWork(index);
                if (!now || stepsOwn || !fault.isEmpty())
                    continue;
                const CabinetWork seen = m_workSeen.value(index);
                QStringList changed;
                for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
                    if (workAsMade(now->value(it.key())) != workAsMade(it.value()))
                        changed.append(QStringLiteral("%1 %2").arg(it.key()).arg(now->contains(it.key()) ? QStringLiteral("changed") : QStringLiteral("went")));
                }
                if (!changed.isEmpty())
                    fault = QStringLiteral("the work not exported of card %1 (cabinet %2) is not as it was before another card's work "
                                           "was shown, and no question was agreed to")
                                .arg(index)
                                .arg(changed.join(QStringLiteral(", ")));
            }
        }
        // The program says it dropped such work: it was not asked.
        if (fault.isEmpty() && std::none_of(m_answersGiven.cbegin(), m_answersGiven.cend(), [](const QString &answer) { return answer == QLatin1String("accept"); })) {
            for (const QString &told : qAsConst(m_told)) {
                if (told.contains(QLatin1String("not exported was dropped")))
                    fault = QStringLiteral("work not exported was dropped unasked: ") + told;
            }
        }
        // No card holds bytes of another card's work but those imported on its page.
        if (fault.isEmpty()) {
            const QStringList foreign = foreignWork();
            if (!foreign.isEmpty())
                fault = foreign.join(QStringLiteral("; "));
        }

        // What the user sees after it.
        // (A page's own button pressed while it is shown enters it again: one that keeps its card
        // reads the card in use afresh. Another page's button that stays, or one that could not be
        // pressed, leaves it as it was.)
        const bool enteredAgain = kind == QLatin1String("page") && m_pageEntered && words.value(1) == QLatin1String(shownPage())
                                  && keepsItsCardWhileShown(shownPage());
        if (pageChange && (shownPage() != pageBefore || enteredAgain))
            m_shown.insert(shownPage(), current());
        // A dialog shows the card it was opened for; shown again by its opener, or refreshed, it
        // reads the card in use again (a refresh the one in use as it starts, also one that came
        // just before it, and which a card event during its questions does not change).
        const QString control = words.mid(0, 3).join(QLatin1Char(' '));
        for (QWidget *dialog : openDialogs()) {
            if (!dialogsBefore.contains(dialog)) {
                // The setup guide's pages, and the EDID dialog as it shows, take the card in use,
                // whichever window opened them.
                const bool ofCardInUse = rootName(dialog) == QLatin1String(kGuide)
                                         || rootName(dialog) == QLatin1String(kEdidDialog);
                m_dialogs.append({dialog, action && !ofCardInUse ? target : current(), control});
                continue;
            }
            for (OpenDialog &open : m_dialogs) {
                if (open.window != dialog)
                    continue;
                // Shown again with no card in use, it reads none and keeps showing its own.
                const bool asItIs = std::find_if(std::begin(kToFrontAsTheyAre), std::end(kToFrontAsTheyAre), [&](const char *name) {
                                        return rootName(dialog) == QLatin1String(name);
                                    }) != std::end(kToFrontAsTheyAre);
                // An opener that refused for its card's sake (and said so) leaves the dialog as it was.
                const bool openerRefused = std::any_of(m_told.cbegin(), m_told.cend(), [](const QString &told) {
                    return told.contains(QLatin1String("is no longer the card in use")) || told.contains(QLatin1String("is no longer connected"));
                });
                if (action && control == open.opener && !target.isNull() && !asItIs && !openerRefused)
                    open.card = target;
                else if (kind == QLatin1String("use") && root == rootName(dialog)
                         && words.value(2).contains(QLatin1String("refresh"), Qt::CaseInsensitive)
                         && roleOf(root, words.value(2).section(QLatin1Char('#'), 0, 0)) != Role::ReadsAgain)
                    open.card = inUseAsActionStarts;
            }
        }
        // While the chip dialog is up, its timing window is for the card it read.
        for (const OpenDialog &owner : qAsConst(m_dialogs)) {
            if (!owner.window || rootName(owner.window) != QLatin1String(kChipDialog))
                continue;
            for (OpenDialog &open : m_dialogs) {
                if (open.window && rootName(open.window) == QLatin1String(kTimingWindow))
                    open.card = owner.card;
            }
        }
        // An action on a page that wrote to its card alone, to be taken again after a change of card.
        if (fault.isEmpty() && kind == QLatin1String("use") && hastyEvent.isEmpty() && !writes.isEmpty() && wrong.isEmpty()
            && !target.isNull() && PageNavigator::instance()->builtPage(root.toLatin1())) {
            QStringList &writers = m_writers[root.toLatin1()];
            if (!writers.contains(actionText)) {
                writers.append(actionText);
                if (writers.size() > 12)
                    writers.removeFirst();
            }
        }
        // The card the step settled with: a drop after that is the next step's to see.
        m_inUseChecked = settled ? m_settledInUse : current();
        m_inUseCheckedSilent = settled ? m_settledSilent : silent(m_inUseChecked);
        if (!fault.isEmpty()) {
            Fault found;
            found.step = index;
            found.text = QStringLiteral("step %1 (%2%3): %4")
                             .arg(index)
                             .arg(recorded.line(), m_stepNote.isEmpty() ? QString() : QStringLiteral(", ") + m_stepNote, fault);
            return found;
        }
    }
    return {};
}

// A step list as printed: "cards <n>" names the wall, "#" starts a comment line.
QList<Step> parseSteps(const QString &text, int *cards)
{
    QList<Step> steps;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("cards "))) {
            *cards = line.mid(6).toInt();
            continue;
        }
        steps.append(Step::parse(line));
    }
    return steps;
}

QString readStepFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeSteps(const QString &path, int cards, const QList<Step> &steps)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "cards " << cards << "\n";
    for (const Step &step : steps)
        out << step.line() << "\n";
    return true;
}

int environmentNumber(const char *name, int otherwise)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : otherwise;
}

// Replays the steps in a fresh copy of this program: true when they still fail.
bool stillFails(int cards, const QList<Step> &steps, QString *text)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("steps.txt"));
    if (!writeSteps(path, cards, steps))
        return false;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CARDWALK_REPLAY"), path);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("replay")});
    if (!child.waitForFinished(180000)) {
        child.kill();
        child.waitForFinished();
        return false;
    }
    const QString output = QString::fromUtf8(child.readAll());
    const int at = output.indexOf(QLatin1String("CARDWALK-FAULT: "));
    if (at < 0)
        return false;
    *text = output.mid(at + 16).section(QLatin1Char('\n'), 0, 0);
    return true;
}

// The fewest steps that still fail, by removing runs of steps while the rest still fails.
QList<Step> shorten(int cards, QList<Step> steps, QString *text)
{
    QElapsedTimer clock;
    clock.start();
    for (int chunk = qMax(1, steps.size() / 2); chunk >= 1; chunk /= 2) {
        for (int start = steps.size() - chunk; start >= 0; start -= chunk) {
            if (clock.elapsed() > qint64(environmentNumber("CARDWALK_SHRINK_SECONDS", 150)) * 1000)
                return steps;
            QList<Step> fewer = steps;
            fewer.erase(fewer.begin() + start, fewer.begin() + start + chunk);
            QString fewerText;
            if (!fewer.isEmpty() && stillFails(cards, fewer, &fewerText)) {
                steps = fewer;
                *text = fewerText;
                start = qMin(start, steps.size());
            }
        }
        if (chunk == 1)
            break;
    }
    return steps;
}

} // namespace

class tst_CardWalk : public QObject
{
    Q_OBJECT

private slots:
    void walks_data();
    void walks();
    void replay_data();
    void replay();
    void detectionAtStepEdges_data();
    void detectionAtStepEdges();
};

void tst_CardWalk::walks_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("steps");
    QTest::newRow("two cards, classic and bus") << 2 << 945619460 << 100;
    QTest::newRow("three cards") << 3 << 16467 << 100;
    // A walk whose board load makes a cabinet's work not exported, which a load on the cabinet then
    // meets (card 2 in use, step 6): what guards that work is the question before it is replaced.
    QTest::newRow("three cards, a cabinet's own load over its work") << 3 << 118 << 80;
    // A class-7 card whose page shows its DC self test while another card comes into use: the test
    // goes to the card shown (a DC choice made as card 3 comes, step 9). The seed also meets the card
    // in use unplugged and scanned as a switch write to it begins (step 4), a switch question asked
    // with no card in use answered as a card comes (step 41), and card 1's advanced timing window
    // sent once the video settings read card 3 (step 55): card 3 keeps its own timing.
    QTest::newRow("four cards, the DC self test of the card shown") << 4 << 28 << 100;
}

void tst_CardWalk::walks()
{
    QFETCH(int, cards);
    QFETCH(int, seed);
    QFETCH(int, steps);
    seed = environmentNumber("CARDWALK_SEED", seed);
    steps = environmentNumber("CARDWALK_STEPS", steps);
    QList<Step> done;
    Fault fault;
    {
        Walk walk(cards, quint32(seed));
        QString why;
        QVERIFY2(walk.setUp(&why), qPrintable(why));
        fault = walk.run(steps);
        done = walk.done();
    }
    if (fault.step < 0)
        return;
    qInfo().noquote() << QStringLiteral("walk of seed %1, %2 cards: %3").arg(seed).arg(cards).arg(fault.text);
    QString text = fault.text;
    if (!qEnvironmentVariableIsSet("CARDWALK_NOSHRINK"))
        done = shorten(cards, done, &text);
    QStringList lines{QStringLiteral("cards %1").arg(cards)};
    for (const Step &step : qAsConst(done))
        lines.append(step.line());
    QFAIL(qPrintable(QStringLiteral("%1\nseed %2, %3 steps; the fewest steps that fail (CARDWALK_REPLAY replays them):\n%4")
                         .arg(text)
                         .arg(seed)
                         .arg(steps)
                         .arg(lines.join(QLatin1Char('\n')))));
}

// Step lists whose steps the walk once took for other than they were; with CARDWALK_REPLAY only
// that file's list.
void tst_CardWalk::replay_data()
{
    QTest::addColumn<QString>("list");
    const QString path = qEnvironmentVariable("CARDWALK_REPLAY");
    if (!path.isEmpty()) {
        QTest::newRow("CARDWALK_REPLAY") << readStepFile(path);
        return;
    }
    // The page buttons are disabled while the group dialog is up; the colour page, still usable,
    // goes on with the card it read, now that another card is in use.
    QTest::newRow("a page button pressed under the group dialog")
        << QStringLiteral("cards 3\npage PageMCColorCtrl\nevent connect 2\nopen group\nuse PageMCColorCtrl btn_Gamma\n"
                          "page PageMCColorCtrl\nuse PageMCColorCtrl btnSwitch24BitGamma\n");
    // The colour page's card goes with none left: the page shows none, reads the card connected
    // next and goes on with it when a third card comes into use.
    QTest::newRow("the colour page showing none while cards are connected")
        << QStringLiteral("cards 3\npage PageMCColorCtrl\nevent disconnect 1\nevent connect 2\nevent connect 3\n"
                          "use PageMCColorCtrl btn_Gamma\nuse PageMCColorCtrl btnSwitch24BitGamma\n");
    // The card in use is unplugged and met by the detection's scan as the upgrade page's switch
    // write to it begins: the write reaches no other card (the scan leaves the card in use while its
    // check is held off for the call).
    QTest::newRow("a card in use unplugged and scanned as a write to it begins")
        << QStringLiteral("cards 3\npage PageMCUpgrade\nevent connect 3\n"
                          "use PageMCUpgrade tableWidgetSRCInfo_header 918 | call:unplug:3\n");
    // The advanced colour dialog's refresh takes the card in use as it starts; the detection drops
    // that card while the refresh's question is up, and the dialog goes on with the card it read.
    QTest::newRow("a refreshed dialog's card dropped during its refresh")
        << QStringLiteral("cards 2\nevent connect 2\npage PageMCColorCtrl\nuse PageMCColorCtrl btn_AdvancedColor | accept\n"
                          "event silence 2\nuse AdvancedColorSetting btn_Refresh | e:drop:2 accept\nevent revive 2\n"
                          "event connect 2\nuse AdvancedColorSetting spinBoxBack 625\n");
    // The dialog, opened with no card in use, is refreshed as card 2 comes into use, before the page
    // heard of it: the refresh reads card 2, the card in use as it starts, and the dialog shows it
    // from then on, also when its field is used as card 1 comes into use.
    QTest::newRow("a dialog of no card refreshed as a card comes")
        << QStringLiteral("cards 2\nevent revive 2\nevent disconnect 1 ; use PageMCScreen radioBtnCool\npage PageMCColorCtrl\n"
                          "use PageMCColorCtrl btn_AdvancedColor\nuse PageMCColorCtrl btn_AdvancedColor\n"
                          "event connect 2 ; use AdvancedColorSetting btn_Refresh | accept\n"
                          "event use 1 ; use AdvancedColorSetting spinBoxB 97\n");
    // A stored picture's single box on card 2, which is unplugged as the display ends: it is told
    // that the card gets its own wiring back once connected again, and it does so as it comes,
    // though it is unplugged once more at once.
    QTest::newRow("a card gone with the single box gets its wiring back as it comes again")
        << QStringLiteral("cards 2\nevent connect 2\npage PageMCScreen\nuse PageMCScreen rdPreStored\n"
                          "use PageMCScreen btnImport | file:gap-card2.png\nuse PageMCScreen rdSingleBox\nuse PageMCScreen btnSetting\n"
                          "event disconnect 1 | mask:unplug:2 b:OK\nevent plug 2\nevent connect 2 | mask:unplug:2\n");
    // A board's file makes the cabinet's work not exported; the user deletes that cabinet's data
    // from its menu: an explicit drop of that work, asked for.
    QTest::newRow("a cabinet's data deleted over its work not exported")
        << QStringLiteral("cards 2\npage PageMCCorrect\nboard 2 14 0 | file:board-card1.bin\ncabinet 2 1\n");
    // The page shows card 1's cabinets; card 2 comes into use and a cabinet's erase is chosen at
    // once, before the page heard of it: the cabinet is card 1's, and its erase reaches no card.
    QTest::newRow("a cabinet's erase chosen as another card comes")
        << QStringLiteral("cards 2\npage PageMCCorrect\nevent connect 2\nevent disconnect 2\nevent connect 2 ; cabinet 0 4\n");
    // Seams imported from a picture on the gap page are gap work on its card, though the simulated
    // receiving cards do not keep them: the leave question's cure saves gap data there, rightly. So
    // are the factory values the page's initialisation sends in gap mode.
    QTest::newRow("seams imported on the gap page cured as the page is left")
        << QStringLiteral("cards 2\npage PageMCGap\nuse PageMCGap btnImport | file:gap-card1.png\npage PageMCUpgrade | accept\n");
    QTest::newRow("the gap page's factory values cured as the page is left")
        << QStringLiteral("cards 3\npage PageMCGap | mask:unplug:3\nuse PageMCGap btnReset | accept\npage PageMCCorrect | accept\n");
    // Every card gone, the calibration page shows none; with none in use its simulation is turned on
    // and then its correction, which asks first. A card comes into use and the question is answered
    // at once, before the page heard of it: the answer was for no card and reaches none.
    QTest::newRow("a switch question asked with no card in use, answered as a card comes")
        << QStringLiteral("cards 2\npage PageMCCorrect\nevent disconnect 1\nuse PageMCCorrect btnSwitchSimulate\n"
                          "use PageMCCorrect btnSwitchCorrect\nevent connect 2 ; use SwitchTipsDlg btnOK\n");
    // Card 1's video settings and their advanced timing window are opened; the video settings are
    // closed with the timing window left up, card 3 comes into use and the video settings are opened
    // again, reading card 3: the timing window still shows card 1's timing, and its Send puts it on
    // no other card.
    QTest::newRow("a timing read from one card sent after the video settings read another")
        << QStringLiteral("cards 3\npage PageMCScreen\nuse PageMCScreen btnVideoSetting\n"
                          "use MCHDMIChipAdvSetting pushButtonAdvanceSettings\nuse MCHDMIChipAdvSetting toolBtnClose\n"
                          "event connect 3\nuse PageMCScreen btnVideoSetting\nuse AdvanceScreenPara btn_sendPara\n");
    // Every card gone, the parameter page shows none; a card comes and the page's save is pressed
    // at once, before the page heard of it: the press was for no card and reaches none.
    QTest::newRow("the parameter page's save pressed with none shown as a card comes")
        << QStringLiteral("cards 3\npage PageMCParaEngine\nevent disconnect 1\nevent connect 2 ; use PageMCParaEngine btn_save\n");
    // Every card gone, the colour page shows none; a card comes and the advanced colour dialog is
    // opened at once, before the page heard of it: the click was for no card, and the dialog neither
    // opens on the card nor writes to it.
    QTest::newRow("the advanced colour dialog opened with none shown as a card comes")
        << QStringLiteral("cards 3\npage PageMCColorCtrl\nevent disconnect 1\nevent connect 2 ; use PageMCColorCtrl btn_AdvancedColor\n"
                          "use AdvancedColorSetting spinBoxBack 392\n");
    // The calibration page's instructions dialog, opened for card 1; card 1 goes, and as it comes
    // again its switch is used at once, before the page heard of it: the write reaches card 1, the
    // dialog's card, connected again; the page sets card 1 up as it hears of it.
    QTest::newRow("an instructions dialog whose card went and came back, used as it comes")
        << QStringLiteral("cards 2\npage PageMCCorrect\nevent disconnect 1\n"
                          "event connect 1 ; use OperatingInstructionsDlg btnCorrect\n");
    // A board file makes work not exported on a cabinet of card 3, which goes during the load and
    // comes back into use; the setup guide, opened from another page, sets the cabinet height of
    // card 3's grid: the connection page follows the grid of its card, and that work goes only
    // after the one question, never unasked.
    QTest::newRow("the setup guide's grid edit over work not exported of the card in use")
        << QStringLiteral("cards 3\npage PageMCCorrect\nevent connect 3\n"
                          "board 2 5 0 | file:board-card3.bin call:unplug:3\nevent plug 2\npage PageMCColorCtrl\n"
                          "event plug 3\nevent revive 3\nevent connect 3 ; use PageMCScreen radioBtnRGB\nopen guide\n"
                          "use GuideBoby btnNextStep\nuse GuideBoby spinBoxHeight 337\n");
    // Calibration work sent to card 1 and left uncured as card 3, whose receiving cards have
    // grayscale fine on, comes into use: the leave question's cure agreed to keeps card 1's
    // parameters and saves its data, and erases no gray data there (card 1 has grayscale fine off).
    QTest::newRow("another card's uncured work cured as the page is left, grayscale fine by card")
        << QStringLiteral("cards 3\npage PageMCCorrect\nboard 1 4 0 | file:board-card1.bin\nuse PageMCCorrect btnSend\n"
                          "event connect 3\npage PageMCUpgrade | accept\n");
    // A calibration send shows its pictures on the computer's screen, which the simulated wall
    // neither logs nor keeps: it is calibration work sent to the page's card all the same. A
    // cabinet's own reload leaves what the other cabinets took, and the page's leave question
    // cures it, rightly.
    QTest::newRow("calibration pictures sent, a cabinet reloaded, cured as the page is left")
        << QStringLiteral("cards 3\npage PageMCCorrect\nboard 1 4 0 | file:board-card1.bin\nuse PageMCCorrect btnSend\n"
                          "cabinet 1 5\npage PageMCCorrect | accept dir:work-card1\n");
}

void tst_CardWalk::replay()
{
    QFETCH(QString, list);
    int cards = 2;
    const QList<Step> steps = parseSteps(list, &cards);
    QVERIFY2(!steps.isEmpty(), "no steps to replay");
    Walk walk(cards, 0);
    QString why;
    QVERIFY2(walk.setUp(&why), qPrintable(why));
    const Fault fault = walk.replay(steps);
    if (fault.step >= 0) {
        printf("CARDWALK-FAULT: %s\n", qPrintable(fault.text));
        fflush(stdout);
        QFAIL(qPrintable(fault.text));
    }
}

// The detection thread acts at the edge of a step, as its own timer may: it sends the notice of a card
// connected only as the step is quiet, or drops the card in use, which does not answer, as the step
// is quiet, once it has settled or before the next step. What the calibration page sets up on the
// card that came into use is the step's that caused it, or the drop's, never the next step's.
void tst_CardWalk::detectionAtStepEdges_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("moment");
    // The thread held from the step's start until then; else the card in use is dropped then.
    QTest::addColumn<bool>("held");
    // Then also a write that no page sets up reaches the card that came into use: the fault of
    // the step under way, whatever the drop excuses.
    QTest::addColumn<bool>("wrongWrite");
    const QString connect = QStringLiteral("cards 3\npage PageMCCorrect\nevent connect 3\nevent revive 2\n");
    const QString silentUse =
        QStringLiteral("cards 3\npage PageMCCorrect\nevent connect 3\nevent silence 1\nevent use 1\nevent revive 1\n");
    const QString silentThenCabinet =
        QStringLiteral("cards 3\npage PageMCCorrect\nevent connect 3\nevent silence 1\nevent use 1\ncabinet 0 4\n");
    QTest::newRow("a connect told as its step is quiet") << connect << 1 << int(Walk::Moment::Quiet) << true << false;
    QTest::newRow("dropped as its step is quiet") << silentUse << 3 << int(Walk::Moment::Quiet) << false << false;
    QTest::newRow("dropped once its step settled") << silentUse << 3 << int(Walk::Moment::Settled) << false << false;
    QTest::newRow("dropped before the next step revives it") << silentUse << 4 << int(Walk::Moment::Before) << false << false;
    QTest::newRow("dropped before an action, which writes to the next card")
        << silentThenCabinet << 4 << int(Walk::Moment::Before) << false << true;
}

void tst_CardWalk::detectionAtStepEdges()
{
    QFETCH(QString, list);
    QFETCH(int, step);
    QFETCH(int, moment);
    QFETCH(bool, held);
    QFETCH(bool, wrongWrite);
    int cards = 2;
    const QList<Step> steps = parseSteps(list, &cards);
    Walk walk(cards, 0);
    QString why;
    QVERIFY2(walk.setUp(&why), qPrintable(why));
    QTRY_VERIFY(walk.detection().known());
    const auto gate = std::make_shared<QSemaphore>();
    if (held) {
        walk.nudge(step, Walk::Moment::Before, [&walk, gate] { walk.detection().post([gate] { gate->acquire(); }); });
        walk.nudge(step, Walk::Moment(moment), [gate] { gate->release(); });
    } else {
        walk.nudge(step, Walk::Moment(moment), [wrongWrite] {
            Manager::getInstance()->checkCurrentItemNow();
            if (wrongWrite)
                QCOMPARE(CardHandle::inUse().WriteCalibrationDataErase(0, 0, true, 1000), DAPI::ER_Success);
        });
    }
    const Fault fault = walk.replay(steps);
    // The thread is not left held, whatever the walk did.
    gate->release();
    if (wrongWrite) {
        QCOMPARE(fault.step, step);
        QVERIFY2(fault.text.contains(QLatin1String("WriteCalibrationDataErase")), qPrintable(fault.text));
    } else {
        QVERIFY2(fault.step < 0, qPrintable(fault.text));
    }
}

QTEST_MAIN(tst_CardWalk)
#include "tst_cardwalk.moc"
