// The gap page's seam values against a model of them, over random sequences of what a user does on
// the page: selections, wheel steps (one at a time, and several inside one pass of the pattern
// window, also followed by a click on another seam before the pass ends), the stride, the colour
// keys, the end values, the canvas showing the cabinets or the LED boards, factory values for the
// selection or the wall (the question also declined), a new LED-board size (also typed into the
// board-size strip and sent by its switch), gap pictures exported and imported (also refused ones,
// and pictures whose seams carry different colours), the cure (also refused or unanswered by the
// card), and the sender cards: another card shown, the card shown unplugged and plugged back, the
// page left and entered again with the other card (the leave question answered or closed; the
// instructions the entry opens answered with their gap switch or cancelled), a receiving card of
// either card that stops answering and answers again, and receiving cards that refuse register
// writes. Each case runs on one of a few walls (cabinet counts and sizes, LED-board sizes, a place
// without a cabinet). A second property (further down) covers correction mode, Send, factory
// values and the mode switch, its cases on the same walls (both cards wired as card 1 there).
// After every command the canvas (values and markers), the wheels, the pattern window, the cards (register 94
// and the kept gap data, through the simulated wall) and any picture written agree with the model.
//
// The property runs with a fixed seed and a case count that keep it within about a minute on two
// cores. RapidCheck's RC_PARAMS replaces both for longer runs or other seeds, for example, from the
// build folder,
//     RC_PARAMS="seed=12345 max_success=400 max_size=60" QTEST_FUNCTION_TIMEOUT=86400000 tests/tst_gapmodel
// (QtTest ends a test function after five minutes unless told otherwise). Each property runs in rows
// of its cases ("cases 1 of 4": the 1st, 5th, 9th, ... of the seed's run), which the program's parts
// run side by side; the program run whole runs them all. A failure prints the
// sequence as found at once with a "reproduce=" string to pass back in RC_PARAMS, then the sequence
// shrunk within the time the program has left, with its own. Nothing waits for the clock:
// the pattern window's pass is ended by its own timer handler, and the busy windows are not held.
//
// The model holds what the page should do, which is not always what it did when this was written:
// a seam keeps its values across a new board size and the switch between cabinets and boards (a
// board edge's values go with the board size that drew it, but with nothing set since the card's last
// picture an edge of the new boards that picture held comes back with its values); factory values reset the selected seams only,
// unless none is selected; the last step of a pass reaches the pattern window when the pass ends; an
// imported picture gives the seams the values it holds where an export writes them, and a picture of
// another size is refused; a cure the card did not confirm is reported as failed and leaves the
// work marked as not cured; the strip takes a typed side only when it divides the cabinet's; a
// custom board size is the card's it was set for: the page, shown, coming to show another card by
// any road (shown, entered with, or in place of the card shown that went) turns it off unless it
// is that card's cut, and the card that went without another in use leaves the strip its boards. Where the canvas's own rules decide (which lines a click selects with
// their twins, which end markers show), the model reads them off the canvas.

#include "GapTestKit.h"
#include "ManagerTestKit.h"
#include "PropertyCheck.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "calibration/bindata/CBinPixelData.h"
#include "calibration/bindata/PixelRecords.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/dialogs/OperatingInstructionsDlg.h"
#include "calibration/dialogs/ResetPCBDlg.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/shared/CorrectionPages.h"
#include "calibration/shared/ReceiverBit.h"
#include "connection/ConnectionConverter.h"
#include "device/CardHandle.h"
#include "gap/GapData.h"
#include "gap/GapDataHelper.h"
#include "gap/mcgap_new.h"
#include "gap/mcgap_newForm.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ReCardFeatureList.h"

#include "BlinkDialog.h"

#include <ConnectionDiagramScene.h>
#include <CusGraphicsFrame.h>
#include <GraphicsWnd.h>
#include <CusGraphicsLineItem.h>
#include <CusGraphicsScene.h>
#include <GraphicsMenuBar.h>
#include <ScreenPrintDlg.h>
#include <SeamLabel.h>
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/WheelAnimationButton.h>

#include <QButtonGroup>
#include <QGraphicsTextItem>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <rapidcheck.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

using CorrectManger::CorrectDataHelperManger;
using namespace gapkit;

namespace {

// Card 1: two chains of two 64 x 32 cabinets; card 2: one chain of two. Boards of 32 x 16. The
// wall the seam property's rows run on, and the first of the properties' walls.
constexpr int kRows = 2;
constexpr int kCols = 2;
const QSize kBoard(32, 16);

// The walls a case of either property runs on: card 1 with `chains` chains of `cabinets`
// cabinets, card 2 with `second` chains of as many, every cabinet and LED board of a wall of one
// size. With an empty place, card 1's last chain lacks its last cabinet: no receiving card answers
// there, while the page's grid still has every place of its rows and columns (the pattern window
// covers the whole screen). The faults they must find: a size, count or cut taken from a fixed
// wall, or from the card shown before, in place of the wall's own.
struct WallShape
{
    const char *name;
    int chains;
    int cabinets;
    int second;
    QSize cabinet;
    QSize board;
    bool emptyPlace;
};
const WallShape kShapes[] = {
    {"two chains of two 64 x 32 cabinets, boards of 32 x 16", kRows, kCols, 1, QSize(64, 32), kBoard, false},
    {"one chain of three 32 x 32 cabinets (card 2 two chains), boards of 16 x 16", 1, 3, 2, QSize(32, 32),
     QSize(16, 16), false},
    {"two chains of one 128 x 64 cabinet, boards of 32 x 32", 2, 1, 1, QSize(128, 64), QSize(32, 32), false},
    {"two chains of three 64 x 32 cabinets, card 1's last place empty, boards of 16 x 16", 2, 3, 1, QSize(64, 32),
     QSize(16, 16), true},
};
constexpr int kShapeCount = int(sizeof(kShapes) / sizeof(kShapes[0]));

// One sender card of that wall with its own number of chains, its receiving cards keeping gap data.
QJsonObject shapedCard(int index, int chains, const WallShape &shape, bool emptyPlace)
{
    QJsonObject card = TestWall::senderCard(index, 2, chains, shape.cabinets);
    const int w = shape.cabinet.width();
    const int h = shape.cabinet.height();
    QJsonArray ports;
    for (int p = 0; p < chains; ++p) {
        QJsonArray modules;
        const int count = emptyPlace && p == chains - 1 ? shape.cabinets - 1 : shape.cabinets;
        for (int m = 0; m < count; ++m)
            modules.append(QJsonObject{{QStringLiteral("index"), m}, {QStringLiteral("rect"), QJsonArray{m * w, 0, w, h}}});
        ports.append(QJsonObject{{QStringLiteral("portByte"), p},
                                 {QStringLiteral("rect"), QJsonArray{0, p * h, shape.cabinets * w, h}},
                                 {QStringLiteral("modules"), modules}});
    }
    QJsonObject connection = card.value(QStringLiteral("connection")).toObject();
    connection[QStringLiteral("moduleWidth")] = w;
    connection[QStringLiteral("moduleHeight")] = h;
    connection[QStringLiteral("ports")] = ports;
    card[QStringLiteral("connection")] = connection;
    QJsonObject receiving = card.value(QStringLiteral("receivingCardDefaults")).toObject();
    receiving[QStringLiteral("boardWidth")] = shape.board.width();
    receiving[QStringLiteral("boardHeight")] = shape.board.height();
    receiving[QStringLiteral("gapSupport")] = 1;
    card[QStringLiteral("receivingCardDefaults")] = receiving;
    return card;
}

QJsonObject shapedWall(const WallShape &shape)
{
    return TestWall::wall({shapedCard(1, shape.chains, shape, shape.emptyPlace), shapedCard(2, shape.second, shape, false)});
}

// Which wall a case runs on.
struct ShapePick
{
    int index = 0;
};

void showValue(const ShapePick &pick, std::ostream &os)
{
    os << "wall " << pick.index << ": " << kShapes[pick.index].name;
}
// What the property runs with unless RC_PARAMS says otherwise.
const char kDefaultParams[] = "seed=20261215 max_success=100 max_size=40";
const QString kOffer = QStringLiteral("The data has been modified. Please export before leaving.");
// The guard's one question before an import, a new board size or the wizard's finding drops work not
// exported; told by its end (it names the card and what would be lost).
const QString kGuard = QStringLiteral("(the guard's question)");

QStringList guardAsked(QStringList asked)
{
    for (QString &text : asked) {
        if (text.endsWith(QStringLiteral(" would be lost.")))
            text = kGuard;
    }
    return asked;
}

// The answer to the question a new board size asks: "Leave", closed, "Export", or "Export" with its
// file dialog cancelled or into a folder that is not there.
enum class SizeAnswer { Leave, Closed, Export, ExportCancelled, ExportFails };

SizeAnswer sizeAnswer(int b)
{
    return SizeAnswer(b % 5);
}

// The answer a Reset command gives the factory-values question: 1 ("OK"), 0 (Cancel) or 255 (closed).
int resetAnswer(int a)
{
    return a % 4 < 2 ? 1 : a % 4 == 2 ? 0 : 255;
}

// The factory-values question, about the selected seams or the whole screen.
QString resetQuestion(bool selection)
{
    return selection ? QStringLiteral("Initialization will restore the [currently selected seam data] to factory "
                                      "settings. Are you sure you want to proceed?")
                     : QStringLiteral("Initialization will restore the [entire screen data] to factory settings. Are "
                                      "you sure you want to proceed?");
}

enum class Op {
    Select,        // a: one line (even) or several (odd), b: which
    SelectAll,
    SelectNone,
    Step,          // a: kind, b: direction; one notch, the pass ended before the next command
    FastSteps,     // a: kind, b: direction and count (2 or 3); all inside one pass
    StepsThenSelect, // as FastSteps, then one line (b / 4) clicked before the pass ends
    Stride,        // a: fast, standard or fine
    Key,           // a: the colour key 1 to 4
    Ends,          // the end values switched over
    // Factory values: "OK" to the question (a % 4 below 2), Cancel (2) or the question closed (3).
    // The faults it must find: a declined reset that still greys, resets or marks anything; a
    // question that names the whole screen while seams are selected, or the other way round.
    Reset,
    BoardSize,     // a: which size, b: the answer to the export question (SizeAnswer, b % 5)
    Export,
    ExportFails,   // into a folder that is not there
    Import,        // a: the values of the picture
    ImportWrongSize,
    Cure,          // a: the card answers (0, 1), refuses (2) or stays silent (3)
    ShowCard,      // a: which card, b: "Export" (odd) or "Leave" to the export question
    Unplug,        // a: which card, b: as for ShowCard
    Replug,        // a: which card
    Display,       // a: cabinets (even) or LED boards (odd), through the canvas's menu bar
    // A wheel notch the page gets (not over a wheel, a slider or the settings panel): a: locked
    // (odd) and the canvas's focus-switch requests before it (a / 2 % 3), b: direction.
    Wheel,
    // The board-size strip, typed into while its switch is off: a: the width (even) or height box
    // and what is typed (a / 2 % 3: a side of the cabinet's, a value that is none, text that is no
    // number), b: which. Its switch clicked (StripSwitch), b: as for BoardSize.
    StripType,
    StripSwitch,
    // The page left as another page is chosen ("Leave" (even b) or the question closed (odd b) to
    // what it asks), the card it does not show taken into use meanwhile, and the page entered
    // again with it; the instructions open on that entry (a % 3 not 0) and are answered with their
    // gap switch turned and Finish (1) or with Cancel (2).
    Enter,
    // a: which card; the second receiving card of its first chain stops answering, or answers
    // again. The fault it must find: the gap-test bit written to the receiving cards that answered
    // while one stayed silent (the wall left in two states); a cure that passed the silent card by
    // is checked against what each receiving card keeps.
    Silent,
    // Every receiving card answers each register write with a refusal, or takes writes again. The
    // fault it must find: a refused change of the gap-test bit taken as done, so that the next
    // request of that state writes nothing and the receiving cards stay in the other.
    Refuse,
};

struct GapCommand
{
    Op op = Op::SelectNone;
    int a = 0;
    int b = 0;
};

const char *opName(Op op)
{
    switch (op) {
    case Op::Select: return "Select";
    case Op::SelectAll: return "SelectAll";
    case Op::SelectNone: return "SelectNone";
    case Op::Step: return "Step";
    case Op::FastSteps: return "FastSteps";
    case Op::StepsThenSelect: return "StepsThenSelect";
    case Op::Stride: return "Stride";
    case Op::Key: return "Key";
    case Op::Ends: return "Ends";
    case Op::Reset: return "Reset";
    case Op::BoardSize: return "BoardSize";
    case Op::Export: return "Export";
    case Op::ExportFails: return "ExportFails";
    case Op::Import: return "Import";
    case Op::ImportWrongSize: return "ImportWrongSize";
    case Op::Cure: return "Cure";
    case Op::ShowCard: return "ShowCard";
    case Op::Unplug: return "Unplug";
    case Op::Replug: return "Replug";
    case Op::Display: return "Display";
    case Op::Wheel: return "Wheel";
    case Op::StripType: return "StripType";
    case Op::StripSwitch: return "StripSwitch";
    case Op::Enter: return "Enter";
    case Op::Silent: return "Silent";
    case Op::Refuse: return "Refuse";
    }
    return "?";
}

void showValue(const GapCommand &command, std::ostream &os)
{
    os << opName(command.op) << "(" << command.a << ", " << command.b << ")";
}

} // namespace

namespace rc {
template <>
struct Arbitrary<GapCommand>
{
    static Gen<GapCommand> arbitrary()
    {
        return gen::apply([](Op op, int a, int b) { return GapCommand{op, a, b}; },
                          gen::weightedElement<Op>({{6, Op::Select},
                                                    {2, Op::SelectAll},
                                                    {1, Op::SelectNone},
                                                    {8, Op::Step},
                                                    {4, Op::FastSteps},
                                                    {2, Op::StepsThenSelect},
                                                    {1, Op::Stride},
                                                    {2, Op::Key},
                                                    {2, Op::Ends},
                                                    {2, Op::Reset},
                                                    {2, Op::BoardSize},
                                                    {2, Op::Export},
                                                    {1, Op::ExportFails},
                                                    {2, Op::Import},
                                                    {1, Op::ImportWrongSize},
                                                    {1, Op::Cure},
                                                    {2, Op::ShowCard},
                                                    {1, Op::Unplug},
                                                    {1, Op::Replug},
                                                    {3, Op::Display},
                                                    {3, Op::Wheel},
                                                    {2, Op::StripType},
                                                    {1, Op::StripSwitch},
                                                    {3, Op::Enter},
                                                    {1, Op::Silent},
                                                    {3, Op::Refuse}}),
                          gen::inRange(0, 1 << 16), gen::inRange(0, 1 << 16));
    }
};

template <>
struct Arbitrary<ShapePick>
{
    static Gen<ShapePick> arbitrary()
    {
        return gen::map(gen::inRange(0, kShapeCount), [](int index) { return ShapePick{index}; });
    }
};
} // namespace rc

namespace {

using LineKey = std::array<int, 4>;
using PieceKey = std::array<int, 4>;
using Values = std::array<int, 3>;  // upper-left, average, bottom-right

LineKey keyOf(const QLineF &line)
{
    return {qRound(line.x1()), qRound(line.y1()), qRound(line.x2()), qRound(line.y2())};
}

QRect rectOf(const PieceKey &key)
{
    return QRect(key[0], key[1], key[2], key[3]);
}

std::array<PieceKey, 3> piecesOf(const LineKey &line)
{
    const std::array<QRect, 3> pieces = gapLinePieces(line[0], line[1], line[2], line[3]);
    std::array<PieceKey, 3> keys;
    for (std::size_t i = 0; i < 3; ++i)
        keys[i] = {pieces[i].x(), pieces[i].y(), pieces[i].width(), pieces[i].height()};
    return keys;
}

// An edge of one of the boards of that size that tile a wall from its top-left corner, as the canvas
// draws it: a board's left and top edges on its first pixel column or row, its right and bottom ones
// on its last, each as long as the board's side.
bool isBoardEdge(const LineKey &line, const QSize &board, const QSize &wall)
{
    if (board.isEmpty())
        return false;
    const auto across = [](int at, int side, int extent) {
        return at >= 0 && at < extent && (at % side == 0 || at % side == side - 1);
    };
    const auto along = [](int from, int to, int side, int extent) {
        return from >= 0 && from < extent && from % side == 0 && to == from + side;
    };
    if (line[0] == line[2])
        return across(line[0], board.width(), wall.width()) && along(line[1], line[3], board.height(), wall.height());
    if (line[1] == line[3])
        return across(line[1], board.height(), wall.height()) && along(line[0], line[2], board.width(), wall.width());
    return false;
}

QString lineText(const LineKey &line)
{
    return QStringLiteral("(%1,%2)-(%3,%4)").arg(line[0]).arg(line[1]).arg(line[2]).arg(line[3]);
}

QString pieceText(const PieceKey &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect[0]).arg(rect[1]).arg(rect[2]).arg(rect[3]);
}

// A seam value as the pattern window holds it: in one channel (0 red, 1 green, 2 blue), in all
// three (3), or in whichever of these (-1).
struct Held
{
    int value = 128;
    int channel = 3;
};

QByteArray bytesOf(int first, int second, int third)
{
    QByteArray bytes(3, '\0');
    bytes[0] = char(first);
    bytes[1] = char(second);
    bytes[2] = char(third);
    return bytes;
}

QByteArray tripleOf(int channel, int value)
{
    if (channel < 0 || channel > 2)
        return QByteArray(3, char(value));
    QByteArray triple(3, '\0');
    triple[channel] = char(value);
    return triple;
}

bool matches(const QByteArray &triple, const Held &held)
{
    if (held.channel >= 0)
        return triple == tripleOf(held.channel, held.value);
    for (int channel = 0; channel <= 3; ++channel) {
        if (triple == tripleOf(channel, held.value))
            return true;
    }
    return false;
}

QString text(const QByteArray &triple)
{
    return triple.isEmpty() ? QStringLiteral("nothing") : QString::fromLatin1(triple.toHex(' '));
}

QString text(const std::vector<Held> &allowed)
{
    QStringList parts;
    for (const Held &held : allowed)
        parts << QStringLiteral("%1%2").arg(held.value).arg(held.channel < 0 ? QStringLiteral("/any")
                                                                             : QStringLiteral("/ch%1").arg(held.channel));
    return parts.join(QStringLiteral(" or "));
}

void addHeld(std::vector<Held> &allowed, const Held &held)
{
    for (const Held &known : allowed) {
        if (known.value == held.value && known.channel == held.channel)
            return;
    }
    allowed.push_back(held);
}

struct CardModel
{
    QUuid id;
    int rows = 0;
    bool present = true;
    bool connected = false;
    bool cured = false;                // its gap data was kept once (the cure)
    std::optional<quint8> register94;  // unknown: not checked
    QByteArray live;                   // what its receiving cards hold in use
    // Seam values set in gap mode and not exported that its document keeps while the page draws
    // another canvas, with their colour rows: back on the canvas when the page draws its grid.
    std::map<LineKey, Values> keptSeams;
    std::map<LineKey, int> keptRows;
    // Its second receiving card does not answer: no change of register 94 reaches any of them.
    bool silent = false;
    // What that receiving card keeps when a cure passed it by while it was silent.
    std::optional<QByteArray> silentKept;
    // A change of register 94 for it was refused (a receiving card silent or refusing): its
    // receiving cards keep the byte they held, also once the page no longer shows it.
    bool refused = false;
    // Its seams as its last imported or exported picture holds them, or as the factory values left
    // them with nothing set: back on the canvas when the page draws its grid with nothing kept.
    std::map<LineKey, Values> savedSeams;
    std::map<LineKey, int> savedRows;
    // The LED-board size the page set for it while it showed it: the page cuts it by that size
    // whenever it shows it again, until the page is left or the card goes.
    std::optional<QSize> cut;
};

// What the page should hold.
struct Model
{
    std::array<CardModel, 2> cards;
    // The wall's cabinets: how many a row of either card holds, and their size; the LED boards
    // the cards report.
    int cols = kCols;
    QSize cabinet{64, 32};
    QSize board = kBoard;
    // Every receiving card refuses register writes.
    bool refusing = false;
    int shown = -1;  // index into cards; -1 none
    // The seams whose values the page holds: every cabinet edge, and the LED-board edges a step, an
    // initialisation or a picture gave values. A board edge shown and never set holds 128.
    std::map<LineKey, Values> seams;
    std::set<LineKey> cabinets;
    std::set<LineKey> onCanvas;
    bool boards = false;
    // The colour row (0 to 2) a seam's last step went to the window on; not held: every channel.
    std::map<LineKey, int> rows;
    std::map<PieceKey, std::vector<Held>> window;
    std::set<LineKey> selected;
    // The end wheels take a step: one seam line is selected, or the two lines of a shared seam.
    bool endsReachable = false;
    Values wheels{128, 128, 128};
    // The wheel a locked turn steps: the canvas's focus switch takes it round average, upper-left,
    // bottom-right while the end values are on, and back to the average while they are off.
    int focus = 2;
    int channel = 3;
    bool ends = false;
    int stride = 2;
    // Values set by the user that no file holds: the page must count them as modified.
    bool mustBeModified = false;
    std::set<int> uncured;
    // The board-size strip: the cabinet size it checks typed sides against, the size its boxes
    // show (sent when the switch goes on), the size sent when it goes off, and the switch.
    struct Strip
    {
        QSize cabinet;
        QSize shown;
        QSize off;
        bool on = false;
        int card = 0;  // the card whose sizes it shows, as the page that showed it last said
    } strip;

    // The page, shown, comes to show the card of that index, cut by cut: a custom size in force
    // that is not that cut was the card shown before's, and goes off; the strip shows the cut and
    // gives it back when turned off, for that card. One rule whichever way the card came (shown,
    // the card shown gone and another still in use, the page entered with it).
    void stripShowsCard(int index, const QSize &cut)
    {
        if (strip.on && cut != strip.shown)
            strip.on = false;
        strip.cabinet = cabinet;
        strip.shown = cut.width() == 0 || cut.height() == 0 ? strip.cabinet : cut;
        strip.off = cut;
        strip.card = index;
    }

    // Register 94 of that card written: a change is refused whole while one of its receiving
    // cards is silent or they refuse it, and every one keeps its byte: a card whose bit was not
    // changed stays as it is until a change reaches it.
    void written(int index, quint8 byte)
    {
        CardModel &card = cards[std::size_t(index)];
        card.refused = card.silent || refusing;
        if (!card.refused)
            card.register94 = byte;
    }

    // The page comes to show that card, or is left: a wall whose change back out of gap-test mode
    // was refused still shows the seam pattern, and the page clears it at its next chance.
    void clearLeftOn(int index)
    {
        const CardModel &card = cards[std::size_t(index)];
        if (card.present && card.refused && card.register94 && (*card.register94 & GapDataHelper::kGapTestBit))
            written(index, 0);
    }

    // What the page cuts that card by: a size set for it, else the boards it reports.
    QSize cutOf(int index) const
    {
        return cards[std::size_t(index)].cut.value_or(board);
    }

    QSize wallOf(int index) const
    {
        return QSize(cols * cabinet.width(), cards[std::size_t(index)].rows * cabinet.height());
    }

    Values valueOf(const LineKey &line) const
    {
        const auto found = seams.find(line);
        return found == seams.cend() ? Values{128, 128, 128} : found->second;
    }

    QByteArray record(const LineKey &line) const
    {
        const Values v = valueOf(line);
        return ends ? bytesOf(v[0], v[1], v[2]) : QByteArray(3, char(v[1]));
    }

    // The pattern window after the records of these lines went to it in one go.
    void push(const std::vector<LineKey> &lines, int channelUsed)
    {
        std::map<PieceKey, std::vector<Held>> written;
        for (const LineKey &line : lines) {
            const QByteArray bytes = record(line);
            const std::array<PieceKey, 3> pieces = piecesOf(line);
            for (std::size_t i = 0; i < 3; ++i)
                addHeld(written[pieces[i]], Held{quint8(bytes.at(int(i))), channelUsed});
            rows[line] = channelUsed;
        }
        for (auto &entry : written)
            window[entry.first] = entry.second;
    }

    // Every rect of the canvas's lines neutral, as a fresh grid has it.
    void neutralWindow()
    {
        window.clear();
        for (const auto &seam : seams)
            for (const PieceKey &rect : piecesOf(seam.first))
                window[rect] = {Held{128, 3}};
    }
};

int clampValue(int value)
{
    return std::clamp(value, 1, 255);
}

} // namespace

class tst_GapModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // The two properties first, each in kShares rows of its cases (as many as the program's parts),
    // so that the parts deal one share of each to every process whatever the number of rows after them.
    void seamValuesAgree_data();
    void seamValuesAgree();
    void correctionValuesAgree_data();
    void correctionValuesAgree();
    void seamSequences_data();
    void seamSequences();
    void boardSizeRefusedFromStrip();
    void correctionSequences_data();
    void correctionSequences();

private:
    friend struct GapSession;
    QTemporaryDir m_dir;
    QString m_settingsBefore;
};

// One run of a command sequence: the wall loaded afresh, a page on card 1, the model beside it.
struct GapSession
{
    explicit GapSession(const QString &folder, const ShapePick &shape = {});
    ~GapSession();

    void run(const GapCommand &command);
    // What differs between the page and the model; empty when they agree.
    QStringList differences();

    mcgap_new *page() const { return m_page.get(); }
    mcgap_newForm *ui() const { return m_page->ui; }
    CusGraphicsScene *canvas() const { return m_page->scene(); }

    QStringList m_failures;
    QString m_done;  // what the last command did, for the failure text

private:
    QList<CusGraphicsLineItem *> lines() const;
    CusGraphicsLineItem *lineOf(const LineKey &key) const;
    void takeSelection();
    void endPass();
    // Each notch turns the kind's wheel button unless another way of turning it is given.
    bool step(int kind, int direction, int count, bool endOfPass = true, const std::function<void()> &notch = {});
    void reset(int answer);
    // A new board size asked for by ask ("Leave", the question closed, or "Export"): false when the
    // page kept the size it had.
    bool boardSize(SizeAnswer answer, const QSize &size, const std::function<void()> &ask);
    void stripType(bool height, int kind, int pick);
    void stripSwitch(SizeAnswer answer);
    void exportPicture(bool fails);
    void importPicture(int seed, bool wrongSize);
    void cure(int answer);
    void showCard(int index, bool exportAnswer);
    void unplug(int index, bool exportAnswer);
    void replug(int index);
    void enter(int index, bool close, int instructions);
    void takeCanvas(int rows);
    // The canvas goes: the values not exported of the card it showed stay that card's.
    void keepFor(int index);
    void saveFor(int index);
    // A canvas just drawn for this card shows the values its document keeps.
    void takeKept(int index);
    // The lines the canvas shows now; with cabinets shown, they must be the cabinets' edges.
    void takeCanvasLines();
    void display(bool boards);
    void wheel(bool locked, int switches, int direction);
    // The picture at path against the window as the model holds it.
    void checkPicture(const QString &path, const std::map<PieceKey, std::vector<Held>> &window, const QString &what);
    QString nextFile(const QString &name);
    void fail(const QString &message) { m_failures << message; }
    // The page's tips, without its word that silent receiving cards kept their register, which
    // any command may leave while one is silent.
    QStringList pageTips();
    void silent(int index);
    void refuse();
    // Where a card's silent receiving card sits: the second of its receiving cards in the order of
    // its chains (port byte, place in its chain, index among all), none when it has one only.
    struct Place
    {
        int port = -1;
        int card = -1;
        int index = -1;
    };
    Place silentPlace(int index) const;

    QString m_folder;
    const WallShape &m_shape;
    int m_files = 0;
    std::unique_ptr<mcgap_new> m_page;
    Model m_model;
    // Set once the set-up ended whole: a session whose set-up failed reports that and compares nothing.
    bool m_setUp = false;
};

GapSession::GapSession(const QString &folder, const ShapePick &shape)
    : m_folder(folder), m_shape(kShapes[shape.index])
{
    setCurrentCorrectType(CorrectType_8P);
    if (!TestWall::loadAndConnect(shapedWall(m_shape))) {
        fail(QStringLiteral("the wall did not load"));
        return;
    }
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    CorrectManger::clearDocuments();
    // The board sizes a run before cut either card by are not this wall's: an empty size forgets
    // every card's.
    ProjectClient::instance()->eventDriver()->setModuleSize(QSize(0, 0));
    ProjectClient::instance()->eventDriver()->setModuleSize(m_shape.board);
    m_model.cols = m_shape.cabinets;
    m_model.cabinet = m_shape.cabinet;
    m_model.board = m_shape.board;
    m_model.cards[0] = CardModel{TestWall::uuidOf(1), m_shape.chains, true, true, false, quint8(0), QByteArrayLiteral("1"), {}, {}, false, std::nullopt, false, {}, {}, std::nullopt};
    m_model.cards[1] = CardModel{TestWall::uuidOf(2), m_shape.second, true, false, false, quint8(0), QByteArrayLiteral("2"), {}, {}, false, std::nullopt, false, {}, {}, std::nullopt};
    for (const CardModel &card : m_model.cards)
        setStoresLive(card.id, &SimReceivingCard::gapData, card.live);
    // The window of the run before may still be in a pass.
    BlinkDialog::instance()->slot_SendScreenDisplay(false);
    m_page = std::make_unique<mcgap_new>();
    m_page->m_bInstructionsShown = true;
    m_page->slot_ConnectItem();
    SimWall::instance().faults().clearAll();
    SimWall::instance().callLog().clear();
    m_model.shown = 0;
    takeCanvas(m_shape.chains);
    // The strip is the program's one: it starts off, showing this wall's cabinet and boards, and
    // sends to this page as to the page shown. The page is never entered here, so a card going
    // leaves the strip to the page shown (none).
    ResetPCBDlg *strip = ResetPCBDlg::instance();
    if (strip->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"))->isChecked())
        strip->undoSwitch();
    strip->setSizes(m_shape.cabinet, m_shape.board);
    strip->setCard(m_model.cards[0].id);
    m_model.strip = {m_shape.cabinet, m_shape.board, m_shape.board, false, 0};
    QObject::connect(strip, &ResetPCBDlg::sig_ResetPCBSize, m_page.get(), &mcgap_new::slot_ResetPCBSize);
    m_setUp = true;
}

GapSession::~GapSession()
{
    ResetPCBDlg *strip = ResetPCBDlg::instance();
    QObject::disconnect(strip, &ResetPCBDlg::sig_ResetPCBSize, m_page.get(), nullptr);
    if (strip->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"))->isChecked())
        strip->undoSwitch();
    SimWall::instance().faults().clearAll();
    // Every receiving card answers again for the runs after this one.
    for (std::size_t i = 0; i < m_model.cards.size(); ++i) {
        const Place place = silentPlace(int(i));
        if (m_model.cards[i].silent)
            SimWall::instance().write([&](SimWallModel &model) {
                model.card(m_model.cards[i].id)->ports[place.port].cards[place.card].answers = true;
            });
    }
    m_page.reset();
    ConnectionDiagramScene::instance()->clearModuleItem();
    CorrectDataHelper::setFileDialog({});
    if (MaskWidget *mask = PageNavigator::instance()->maskWidget())
        takeTips(mask);
}

QList<CusGraphicsLineItem *> GapSession::lines() const
{
    return canvas() ? canvas()->lineItems() : QList<CusGraphicsLineItem *>();
}

CusGraphicsLineItem *GapSession::lineOf(const LineKey &key) const
{
    for (CusGraphicsLineItem *line : lines()) {
        if (keyOf(m_page->seamRecord(line, false).line) == key)
            return line;
    }
    return nullptr;
}

QString GapSession::nextFile(const QString &name)
{
    return QStringLiteral("%1/%2_%3.png").arg(m_folder, name).arg(++m_files);
}

// A fresh grid of that many rows of cabinets: every seam neutral, nothing selected.
void GapSession::takeCanvas(int rows)
{
    m_model.seams.clear();
    for (CusGraphicsLineItem *line : lines())
        m_model.seams[keyOf(m_page->seamRecord(line, false).line)] = Values{128, 128, 128};
    m_model.cabinets.clear();
    for (const auto &seam : m_model.seams)
        m_model.cabinets.insert(seam.first);
    m_model.onCanvas = m_model.cabinets;
    m_model.boards = false;
    // Four edges per place of the grid.
    if (int(m_model.seams.size()) != rows * m_model.cols * 4)
        fail(QStringLiteral("the canvas holds %1 seam lines, not the %2 of %3 rows of cabinets")
                 .arg(m_model.seams.size())
                 .arg(rows * m_model.cols * 4)
                 .arg(rows));
    m_model.neutralWindow();
    m_model.rows.clear();
    m_model.selected.clear();
    m_model.endsReachable = false;
    m_model.wheels = {128, 128, 128};
    m_model.mustBeModified = false;
}

void GapSession::keepFor(int index)
{
    CardModel &card = m_model.cards[std::size_t(index)];
    card.keptSeams = m_model.mustBeModified ? m_model.seams : std::map<LineKey, Values>();
    card.keptRows = m_model.mustBeModified ? m_model.rows : std::map<LineKey, int>();
}

void GapSession::saveFor(int index)
{
    if (index < 0)
        return;
    CardModel &card = m_model.cards[std::size_t(index)];
    card.savedSeams = m_model.seams;
    card.savedRows = m_model.rows;
}

void GapSession::takeKept(int index)
{
    const CardModel &card = m_model.cards[std::size_t(index)];
    const bool kept = !card.keptSeams.empty();
    const std::map<LineKey, Values> &seams = kept ? card.keptSeams : card.savedSeams;
    const std::map<LineKey, int> &rows = kept ? card.keptRows : card.savedRows;
    if (seams.empty())
        return;
    // A kept seam comes back where the grid drawn now has it: a cabinet's edge, or an edge of the
    // boards the page cuts the card by. One of boards cut otherwise (a custom size that went with a
    // leave or the card's going) is neither drawn nor on the window, whose export would then carry
    // a value the canvas does not show.
    const QSize cut = m_model.cutOf(index);
    const QSize wall = m_model.wallOf(index);
    m_model.rows.clear();
    for (const auto &seam : seams) {
        if (m_model.cabinets.count(seam.first) == 0 && !isBoardEdge(seam.first, cut, wall))
            continue;
        m_model.seams[seam.first] = seam.second;
        const auto row = rows.find(seam.first);
        if (row != rows.cend())
            m_model.rows.insert(*row);
    }
    // Every seam goes to the window with its values and colour row; a piece two seams share holds
    // either one's value.
    for (const auto &seam : m_model.seams) {
        const QByteArray bytes = m_model.record(seam.first);
        const std::array<PieceKey, 3> pieces = piecesOf(seam.first);
        const auto row = m_model.rows.find(seam.first);
        for (std::size_t i = 0; i < 3; ++i)
            addHeld(m_model.window[pieces[i]], Held{quint8(bytes.at(int(i))), row == m_model.rows.cend() ? 3 : row->second});
    }
    m_model.mustBeModified = kept;
}

void GapSession::takeCanvasLines()
{
    m_model.onCanvas.clear();
    for (CusGraphicsLineItem *line : lines())
        m_model.onCanvas.insert(keyOf(m_page->seamRecord(line, false).line));
    if (!m_model.boards && m_model.onCanvas != m_model.cabinets)
        fail(QStringLiteral("the canvas shows %1 lines, not the %2 edges of the cabinets")
                 .arg(m_model.onCanvas.size())
                 .arg(m_model.cabinets.size()));
}

// The canvas's menu bar shows the cabinets or the LED boards: the seams of the other display keep
// their values, on the window and when they are shown again.
void GapSession::display(bool boards)
{
    QAbstractButton *button = canvas()->operationMenuBar()->displayGroup()->button(boards ? 1 : 0);
    if (!button->isEnabled() || button->isChecked()) {
        fail(QStringLiteral("the menu bar's %1 button is %2")
                 .arg(boards ? "PCB" : "Modules")
                 .arg(button->isEnabled() ? "checked" : "disabled"));
        return;
    }
    button->click();
    endPass();
    m_model.boards = boards;
    takeCanvasLines();
    takeSelection();
}

// The lines the canvas selected (a click takes a shared seam's twin along), and the wheels the page
// fills from them.
void GapSession::takeSelection()
{
    m_model.selected.clear();
    for (CusGraphicsLineItem *line : canvas()->selectedLineItems())
        m_model.selected.insert(keyOf(m_page->seamRecord(line, false).line));
    const QList<QGraphicsItem *> selected = canvas()->getSelectedItems(CusGraphicsLineItem::Type);
    if (!selected.isEmpty() && selected.size() <= 2) {
        const auto *first = static_cast<const CusGraphicsLineItem *>(selected.first());
        m_model.wheels = m_model.valueOf(keyOf(m_page->seamRecord(first, false).line));
    } else {
        m_model.wheels = {128, 128, 128};
    }
    // Which lines make up one shared seam is the canvas's side flag (role 1).
    m_model.endsReachable = m_model.selected.size() == 1
                            || (m_model.selected.size() == 2
                                && std::any_of(selected.cbegin(), selected.cend(),
                                               [](const QGraphicsItem *line) { return line->data(1).isValid(); }));
    // The selection goes to the pattern window as black patches, the gap-test bit cleared.
    if (!m_model.selected.empty())
        m_model.written(m_model.shown, 0);
    else
        m_model.cards[std::size_t(m_model.shown)].register94.reset();
}

// The pattern window's pass ends now rather than when its timer would end it: the timer's own
// handler runs until the window reports the pass over.
void GapSession::endPass()
{
    auto *timer = BlinkDialog::instance()->findChild<QTimer *>();
    for (int tick = 0; timer && tick < 10 && m_page->m_pGapDataHelper->imageReady(); ++tick)
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

// The faults it must find: a turn without the lock stepping a seam, one with it stepping another
// wheel than the one the focus switch chose, or a notch stepping twice.
void GapSession::wheel(bool locked, int switches, int direction)
{
    CusGraphicsFrame *frame = m_page->m_pGraphicsWnd->getGraphicsFrame();
    if (!frame) {
        fail(QStringLiteral("the canvas has no frame"));
        return;
    }
    emit frame->sig_focusModeStartStateChanged(!locked);
    for (int i = 0; i < switches; ++i) {
        emit frame->sig_requestFocusSwitch();
        const bool ends = m_model.ends;
        m_model.focus = !ends ? mcgap_new::Average
                        : m_model.focus == mcgap_new::Average   ? mcgap_new::UpperLeft
                        : m_model.focus == mcgap_new::UpperLeft ? mcgap_new::BottomRight
                                                                : mcgap_new::Average;
    }
    // Outside every child: the page's own turn.
    const auto notch = [this, direction] {
        const QPointF at(-1, -1);
        QWheelEvent event(at, at, QPoint(), QPoint(0, direction * 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(m_page.get(), &event);
    };
    // Unlocked, or where a step of that wheel reaches nothing: no seam, wheel or window changes.
    if (!locked || !step(m_model.focus, direction, 1, true, notch)) {
        notch();
        endPass();
    }
}

bool GapSession::step(int kind, int direction, int count, bool endOfPass, const std::function<void()> &notch)
{
    if (m_model.selected.empty())
        return false;
    if (kind != mcgap_new::Average && !(m_model.ends && m_model.endsReachable))
        return false;
    // The lines whose marker of the kind shows take the value; the rest keep theirs.
    std::vector<LineKey> taking;
    std::vector<LineKey> all;
    for (CusGraphicsLineItem *line : canvas()->selectedLineItems()) {
        const LineKey key = keyOf(m_page->seamRecord(line, false).line);
        all.push_back(key);
        const SeamLabel *marker = line->label(kind);
        if (marker && marker->isVisible())
            taking.push_back(key);
    }
    WheelAnimationButton *button = m_page->wheelButton(kind);
    const std::size_t index = std::size_t(kind - 1);
    // Every seam the step reaches is the page's from now on, also a board edge.
    for (const LineKey &key : all)
        m_model.seams.emplace(key, m_model.valueOf(key));
    for (int i = 0; i < count; ++i) {
        m_model.wheels[index] = clampValue(m_model.wheels[index] + direction * m_model.stride);
        for (const LineKey &key : taking)
            m_model.seams[key][index] = m_model.wheels[index];
        if (notch)
            notch();
        else
            button->updateRollControl(direction * 120);
    }
    // The last step's records are on the pattern window once the pass ends.
    if (endOfPass)
        endPass();
    m_model.push(all, m_model.channel);
    m_model.mustBeModified = true;
    m_model.uncured.insert(m_model.shown);
    m_model.written(m_model.shown, quint8(GapDataHelper::kGapTestBit));
    return true;
}

void GapSession::reset(int answer)
{
    const bool selection = !m_model.selected.empty();
    QStringList asked;
    {
        MessageAnswers answers({answer});
        ui()->btnReset->click();
        asked = answers.texts;
    }
    endPass();
    if (asked != QStringList{resetQuestion(selection)})
        fail(QStringLiteral("the question was %1").arg(asked.join(QStringLiteral(" | "))));
    // Declined: nothing changes.
    if (answer != 1) {
        const QStringList tips = pageTips();
        if (!tips.isEmpty())
            fail(QStringLiteral("the reset declined showed %1").arg(tips.join(QStringLiteral(" | "))));
        return;
    }
    const QStringList tips = pageTips();
    if (tips != QStringList{QStringLiteral("Reset successful!")})
        fail(QStringLiteral("the tips were %1").arg(tips.join(QStringLiteral(" | "))));
    // The selected seams, or every seam the page holds; the window greys every patch it holds for
    // the whole screen.
    std::vector<LineKey> reset;
    if (selection) {
        reset.assign(m_model.selected.cbegin(), m_model.selected.cend());
    } else {
        for (const auto &seam : m_model.seams)
            reset.push_back(seam.first);
        for (auto &entry : m_model.window)
            entry.second = {Held{128, -1}};
    }
    for (const LineKey &line : reset) {
        m_model.seams[line] = {128, 128, 128};
        m_model.rows.erase(line);
        for (const PieceKey &rect : piecesOf(line))
            m_model.window[rect] = {Held{128, -1}};
    }
    // A corner shared with a seam that kept its value may hold either.
    for (const auto &seam : m_model.seams) {
        if (std::find(reset.cbegin(), reset.cend(), seam.first) != reset.cend())
            continue;
        const QByteArray bytes = m_model.record(seam.first);
        const std::array<PieceKey, 3> pieces = piecesOf(seam.first);
        for (std::size_t i = 0; i < 3; ++i) {
            std::vector<Held> &allowed = m_model.window[pieces[i]];
            if (allowed.size() == 1 && allowed.front().value == 128 && allowed.front().channel == -1)
                addHeld(allowed, Held{quint8(bytes.at(int(i))), -1});
        }
    }
    m_model.wheels = {128, 128, 128};
    m_model.uncured.insert(m_model.shown);
    m_model.written(m_model.shown, 0);
    // Nothing set since: the card's seams are saved as they are now. Seams its saved picture holds
    // that this grid lacks (edges of boards cut otherwise) keep their values, unless the whole
    // screen was reset: a grid that draws them again shows them as that picture holds them.
    if (!m_model.mustBeModified) {
        CardModel &card = m_model.cards[std::size_t(m_model.shown)];
        std::map<LineKey, Values> beside = card.savedSeams;
        std::map<LineKey, int> besideRows = card.savedRows;
        saveFor(m_model.shown);
        for (const auto &seam : beside) {
            if (card.savedSeams.count(seam.first))
                continue;
            card.savedSeams[seam.first] = selection ? seam.second : Values{128, 128, 128};
            const auto row = besideRows.find(seam.first);
            if (selection && row != besideRows.cend())
                card.savedRows.insert(*row);
        }
    }
}

bool GapSession::boardSize(SizeAnswer answer, const QSize &size, const std::function<void()> &ask)
{
    // The LED-board edges go with the old size: values set on them are offered for export first.
    std::vector<LineKey> dropped;
    bool lost = false;
    for (const auto &seam : m_model.seams) {
        if (m_model.cabinets.count(seam.first))
            continue;
        dropped.push_back(seam.first);
        // One at 128 in a colour row holds a value: the window shows it in that colour alone.
        const auto row = m_model.rows.find(seam.first);
        lost = lost || seam.second != Values{128, 128, 128} || (row != m_model.rows.cend() && row->second <= 2);
    }
    const bool exportAnswer = answer == SizeAnswer::Export;
    const QString path = exportAnswer                                 ? nextFile(QStringLiteral("resized"))
                         : answer == SizeAnswer::ExportFails ? QStringLiteral("%1/missing/resized.png").arg(m_folder)
                                                                      : QString();
    CorrectDataHelper::setFileDialog([path](bool, const QString &, const QString &, const QString &filters) {
        return CorrectDataHelper::FileChoice{path, filters};
    });
    QStringList asked;
    {
        MessageAnswers answers({answer == SizeAnswer::Closed ? 255 : answer == SizeAnswer::Leave ? 0 : 1});
        ask();
        asked = guardAsked(answers.texts);
    }
    endPass();
    const QStringList offer = m_model.mustBeModified && lost ? QStringList{kGuard} : QStringList();
    if (asked != offer)
        fail(QStringLiteral("a new board size asked %1, not %2")
                 .arg(asked.join(QStringLiteral(" | ")), offer.join(QStringLiteral(" | "))));
    // An export that wrote nothing tells its failure; a file dialog cancelled tells nothing.
    const bool exportAsked = !offer.isEmpty() && answer >= SizeAnswer::Export;
    if (exportAsked) {
        const QStringList tips = pageTips();
        const QStringList told =
            answer == SizeAnswer::ExportFails ? QStringList{QStringLiteral("Export failed!")} : QStringList();
        if (tips != told)
            fail(QStringLiteral("the export a new board size offered told %1, not %2")
                     .arg(tips.join(QStringLiteral(" | ")), told.join(QStringLiteral(" | "))));
    }
    const bool refused =
        answer == SizeAnswer::Closed || answer == SizeAnswer::ExportCancelled || answer == SizeAnswer::ExportFails;
    if (refused && !offer.isEmpty()) {
        // The question closed, or "Export" answered and nothing exported: the board size stays as it
        // was, and so do the seams and their values, not exported.
        const std::set<LineKey> before = m_model.onCanvas;
        takeCanvasLines();
        if (m_model.onCanvas != before)
            fail(QStringLiteral("the canvas shows %1 lines after the question was closed, not the %2 it showed")
                     .arg(m_model.onCanvas.size())
                     .arg(before.size()));
        takeSelection();
        // The grid drawn back sends every seam to the window again: a piece two seams share (a
        // board's edge on a cabinet's) holds either one's value.
        for (const auto &seam : m_model.seams) {
            const QByteArray bytes = m_model.record(seam.first);
            const std::array<PieceKey, 3> pieces = piecesOf(seam.first);
            const auto row = m_model.rows.find(seam.first);
            for (std::size_t i = 0; i < 3; ++i)
                addHeld(m_model.window[pieces[i]],
                        Held{quint8(bytes.at(int(i))), row == m_model.rows.cend() ? 3 : row->second});
        }
        return false;
    }
    // "Export": the file holds the work as it was, every seam as set, and the card's seams are saved
    // as it holds them. Nothing is set since: the new grid is drawn as for a card whose work is
    // exported.
    if (exportAnswer && !offer.isEmpty()) {
        checkPicture(path, m_model.window, QStringLiteral("the export a new board size offered"));
        m_model.mustBeModified = false;
        saveFor(m_model.shown);
    }
    for (const LineKey &line : dropped)
        m_model.seams.erase(line);
    // The cabinets' seams are drawn again: each keeps its values, on the canvas and on the window,
    // which holds them alone from now on.
    m_model.window.clear();
    for (const LineKey &line : m_model.cabinets) {
        const QByteArray bytes = m_model.record(line);
        const std::array<PieceKey, 3> pieces = piecesOf(line);
        const auto row = m_model.rows.find(line);
        for (std::size_t i = 0; i < 3; ++i)
            addHeld(m_model.window[pieces[i]],
                    Held{quint8(bytes.at(int(i))), row == m_model.rows.cend() ? 3 : row->second});
    }
    for (const LineKey &line : dropped)
        m_model.rows.erase(line);
    // With nothing set since the card's last imported or exported picture, the page draws its grid
    // as that picture holds it: an edge of the new boards that was a seam of the picture (the same
    // line) comes back with its values and colour row, on the canvas and on the window, as when the
    // grid is drawn again for the card after a turn.
    if (!m_model.mustBeModified) {
        const CardModel &card = m_model.cards[std::size_t(m_model.shown)];
        for (const auto &seam : card.savedSeams) {
            if (m_model.cabinets.count(seam.first) || !isBoardEdge(seam.first, size, m_model.wallOf(m_model.shown)))
                continue;
            m_model.seams[seam.first] = seam.second;
            const auto row = card.savedRows.find(seam.first);
            if (row != card.savedRows.cend())
                m_model.rows.insert(*row);
            const QByteArray bytes = m_model.record(seam.first);
            const std::array<PieceKey, 3> pieces = piecesOf(seam.first);
            for (std::size_t i = 0; i < 3; ++i)
                addHeld(m_model.window[pieces[i]],
                        Held{quint8(bytes.at(int(i))), row == card.savedRows.cend() ? 3 : row->second});
        }
    }
    takeCanvasLines();
    takeSelection();
    m_model.cards[std::size_t(m_model.shown)].cut = size;
    return true;
}

// A side typed into the strip's box and the typing ended with Return: a side of the cabinet's
// (dividing it, at most as long) is taken; any other number, and text that is no number, leave
// the box showing the side it held. Nothing is sent. The faults it must find: a side that does not
// cut the cabinet into whole boards taken (or shown while another is held), typing sending a size.
void GapSession::stripType(bool height, int kind, int pick)
{
    // Of the wall's cabinet side s: s / 4, s / 2, s; 3s / 4, 2s, 0; text.
    const int s = height ? m_model.cabinet.height() : m_model.cabinet.width();
    const QString sides[3][3] = {{QString::number(s / 4), QString::number(s / 2), QString::number(s)},
                                 {QString::number(3 * s / 4), QString::number(2 * s), QStringLiteral("0")},
                                 {height ? QStringLiteral("x") : QStringLiteral("abc"),
                                  height ? QStringLiteral(" ") : QString(), height ? QStringLiteral("+") : QStringLiteral("-")}};
    const QString typed = sides[kind][pick % 3];
    auto *box = ResetPCBDlg::instance()->findChild<QSpinBox *>(height ? QStringLiteral("spinBox_Height")
                                                                      : QStringLiteral("spinBox_Width"));
    QSignalSpy sent(ResetPCBDlg::instance(), &ResetPCBDlg::sig_ResetPCBSize);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
    if (!sent.isEmpty())
        fail(QStringLiteral("typing %1 into the strip sent a board size").arg(typed));
    bool number = false;
    const int side = typed.toInt(&number);
    const int cabinetSide = height ? m_model.strip.cabinet.height() : m_model.strip.cabinet.width();
    if (number && side > 0 && side <= cabinetSide && cabinetSide % side == 0) {
        if (height)
            m_model.strip.shown.setHeight(side);
        else
            m_model.strip.shown.setWidth(side);
    }
}

// The strip's switch: on sends the size its boxes show, off the page's own. A size the page
// refuses (its export question closed) leaves the switch as it was.
void GapSession::stripSwitch(SizeAnswer answer)
{
    auto *button = ResetPCBDlg::instance()->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"));
    const bool on = !m_model.strip.on;
    const QSize sent = on ? m_model.strip.shown : m_model.strip.off;
    if (!boardSize(answer, sent, [button] { button->click(); }))
        return;
    m_model.strip.on = on;
    const QSize cut = ProjectClient::instance()->eventDriver()->moduleSize();
    if (cut != sent)
        fail(QStringLiteral("the strip turned %1 cut the cabinets by %2 x %3, not %4 x %5")
                 .arg(on ? "on" : "off")
                 .arg(cut.width())
                 .arg(cut.height())
                 .arg(sent.width())
                 .arg(sent.height()));
}

void GapSession::checkPicture(const QString &path, const std::map<PieceKey, std::vector<Held>> &window,
                              const QString &what)
{
    const QImage picture(path);
    if (picture.isNull()) {
        fail(QStringLiteral("%1: no picture at %2").arg(what, path));
        return;
    }
    const QSize wall = m_model.wallOf(m_model.shown);
    if (picture.size() != wall)
        fail(QStringLiteral("%1: the picture is %2 x %3").arg(what).arg(picture.width()).arg(picture.height()));
    for (const auto &entry : window) {
        const QRect rect = rectOf(entry.first);
        const QRgb pixel = picture.pixel(rect.topLeft());
        const QByteArray triple = bytesOf(qRed(pixel), qGreen(pixel), qBlue(pixel));
        // A board edge on a cabinet edge covers the same pixels: either may be painted last.
        std::vector<Held> allowed;
        for (const auto &other : window) {
            if (rectOf(other.first).contains(rect.topLeft()))
                for (const Held &held : other.second)
                    addHeld(allowed, held);
        }
        if (!std::any_of(allowed.cbegin(), allowed.cend(), [&](const Held &held) { return matches(triple, held); }))
            fail(QStringLiteral("%1: the picture holds %2 at %3, the model %4")
                     .arg(what, text(triple), pieceText(entry.first), text(allowed)));
    }
}

void GapSession::exportPicture(bool fails)
{
    const QString path = fails ? QStringLiteral("%1/missing/export.png").arg(m_folder) : nextFile(QStringLiteral("export"));
    CorrectDataHelper::setFileDialog([path](bool, const QString &, const QString &, const QString &filters) {
        return CorrectDataHelper::FileChoice{path, filters};
    });
    const int result = m_page->exportData();
    const QStringList tips = pageTips();
    if (fails) {
        if (result != -1 || tips != QStringList{QStringLiteral("Export failed!")})
            fail(QStringLiteral("an export into a missing folder gave %1 and %2").arg(result).arg(tips.join(QStringLiteral(" | "))));
        return;
    }
    if (result != 1 || !tips.isEmpty())
        fail(QStringLiteral("the export gave %1 and %2").arg(result).arg(tips.join(QStringLiteral(" | "))));
    checkPicture(path, m_model.window, QStringLiteral("export"));
    m_model.mustBeModified = false;
    saveFor(m_model.shown);
}

void GapSession::importPicture(int seed, bool wrongSize)
{
    static const int levels[] = {40, 90, 128, 170, 230};
    const QSize wall = m_model.wallOf(m_model.shown);
    QImage picture(wrongSize ? QSize(40, 20) : wall, QImage::Format_RGB888);
    picture.fill(Qt::black);
    // Grey, or one colour as a channel key's steps export it: the whole picture (seed % 8 below
    // 4), or each seam its own, as seams stepped with different keys are exported (a piece two
    // seams share then carries the colour of the one painted last). The fault the colour pictures
    // must find: the colour row of one seam, or of the whole picture, given to every seam, so
    // that a grid drawn anew shows a seam in another colour than the picture did.
    const bool colours = seed % 8 >= 4;
    const auto channelOf = [seed, colours](int n) { return colours ? (seed / 8 + n * (1 + seed / 32 % 3)) % 4 : seed % 4; };
    // The seams the page holds and those on the canvas take the picture's values.
    std::set<LineKey> taking = m_model.onCanvas;
    for (const auto &seam : m_model.seams)
        taking.insert(seam.first);
    int n = 0;
    for (const LineKey &line : taking) {
        const std::array<PieceKey, 3> pieces = piecesOf(line);
        for (std::size_t i = 0; i < 3; ++i) {
            const int level = levels[(seed / (1 + n % 7) + 3 * n + int(i)) % 5];
            const QRect rect = rectOf(pieces[i]).intersected(picture.rect());
            const QByteArray colour = tripleOf(channelOf(n), level);
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    picture.setPixelColor(x, y, qRgb(quint8(colour.at(0)), quint8(colour.at(1)), quint8(colour.at(2))));
        }
        ++n;
    }
    const QString path = nextFile(wrongSize ? QStringLiteral("small") : QStringLiteral("import"));
    if (!picture.save(path)) {
        fail(QStringLiteral("could not write %1").arg(path));
        return;
    }
    CorrectDataHelper::setFileDialog([path](bool, const QString &, const QString &, const QString &filters) {
        return CorrectDataHelper::FileChoice{path, filters};
    });
    QStringList asked;
    {
        MessageAnswers answers({0});
        m_page->on_btnImport_clicked();
        asked = guardAsked(answers.texts);
    }
    endPass();
    if (MaskWidget *mask = PageNavigator::instance()->maskWidget())
        takeTips(mask);
    const QStringList tips = pageTips();
    // Seam values set and not exported go through the guard before the picture replaces them;
    // "Discard" lets the import go on.
    const QStringList offer = m_model.mustBeModified ? QStringList{kGuard} : QStringList();
    if (asked != offer)
        fail(QStringLiteral("the import asked %1 where %2 was due")
                 .arg(asked.join(QStringLiteral(" | ")), offer.join(QStringLiteral(" | "))));
    if (wrongSize) {
        // Refused, and says so; nothing changes.
        if (tips.isEmpty() || tips.contains(QStringLiteral("Import successful!")))
            fail(QStringLiteral("a picture of 40 x 20 for a wall of %1 x %2 gave the tips %3")
                     .arg(wall.width())
                     .arg(wall.height())
                     .arg(tips.join(QStringLiteral(" | "))));
        return;
    }
    if (tips != QStringList{QStringLiteral("Import successful!")})
        fail(QStringLiteral("the import's tips were %1").arg(tips.join(QStringLiteral(" | "))));
    // A piece's colour is the picture's in its middle: a board edge painted over a cabinet edge
    // may change part of it. Its value is the level its colour carries (a channel key's step
    // leaves the other two channels at 0), and the window shows that colour as it is.
    const auto colourAt = [&](const PieceKey &rect) { return picture.pixel(rectOf(rect).center()); };
    const auto level = [&](const PieceKey &rect) {
        const QRgb colour = colourAt(rect);
        return std::max({qRed(colour), qGreen(colour), qBlue(colour)});
    };
    // The one channel a colour carries (0 to 2), else every channel (3); black is of any (-1).
    const auto carries = [](QRgb colour) {
        const int channels[3] = {qRed(colour), qGreen(colour), qBlue(colour)};
        if (channels[0] == 0 && channels[1] == 0 && channels[2] == 0)
            return -1;
        for (int row = 0; row < 3; ++row) {
            if (channels[row] > 0 && channels[(row + 1) % 3] == 0 && channels[(row + 2) % 3] == 0)
                return row;
        }
        return 3;
    };
    m_model.window.clear();
    m_model.rows.clear();
    // The seams keep the picture's colour: a seam whose pieces all carry one channel alone is that
    // channel's row, as after a step with that key, and keeps it when the grid is drawn anew.
    for (const LineKey &line : taking) {
        const std::array<PieceKey, 3> pieces = piecesOf(line);
        m_model.seams[line] = {level(pieces[0]), level(pieces[1]), level(pieces[2])};
        std::set<int> carried;
        for (const PieceKey &piece : pieces) {
            if (carries(colourAt(piece)) >= 0)
                carried.insert(carries(colourAt(piece)));
        }
        if (carried.size() == 1 && *carried.begin() <= 2)
            m_model.rows[line] = *carried.begin();
        for (const PieceKey &piece : pieces)
            m_model.window[piece] = {Held{level(piece), carries(colourAt(piece))}};
    }
    // A corner may hold the value a seam's own record gives it.
    for (const auto &seam : m_model.seams) {
        const QByteArray bytes = m_model.record(seam.first);
        const std::array<PieceKey, 3> pieces = piecesOf(seam.first);
        for (std::size_t i = 0; i < 3; ++i)
            addHeld(m_model.window[pieces[i]], Held{quint8(bytes.at(int(i))), -1});
    }
    // The wheels show the selection as it is now: one seam's new values, else neutral.
    if (!m_model.selected.empty()) {
        const QList<QGraphicsItem *> selected = canvas()->getSelectedItems(CusGraphicsLineItem::Type);
        m_model.wheels = selected.size() <= 2 ? m_model.valueOf(keyOf(
                             m_page->seamRecord(static_cast<const CusGraphicsLineItem *>(selected.first()), false).line))
                                              : Values{128, 128, 128};
    }
    m_model.mustBeModified = false;
    saveFor(m_model.shown);
    m_model.uncured.insert(m_model.shown);
    m_model.cards[std::size_t(m_model.shown)].register94.reset();
}

// The faults it must find: a cure the card refused or never answered reported as done, the
// page's mark of work not cured dropped, or data kept that the card did not keep.
void GapSession::cure(int answer)
{
    const bool answers = answer < 2;
    if (!answers)
        SimWall::instance().faults().failNext(SimOp::WriteGapDataSave, answer == 2 ? SimFault::Fail : SimFault::Timeout);
    m_page->on_btnSolidify_clicked();
    SimWall::instance().faults().clear(SimOp::WriteGapDataSave);
    const QStringList tips = pageTips();
    const QString due = answers ? QStringLiteral("Curing successful!") : QStringLiteral("Curing failed!");
    if (tips != QStringList{due})
        fail(QStringLiteral("the cure's tips were %1, not %2").arg(tips.join(QStringLiteral(" | ")), due));
    if (!answers)
        return;
    // A silent receiving card keeps what it kept; one that answers again is reached by the next.
    CardModel &card = m_model.cards[std::size_t(m_model.shown)];
    if (!card.silent)
        card.silentKept.reset();
    else if (!card.silentKept)
        card.silentKept = card.cured ? card.live : QByteArray();
    m_model.cards[std::size_t(m_model.shown)].cured = true;
    m_model.uncured.erase(m_model.shown);
}

void GapSession::showCard(int index, bool exportAnswer)
{
    const QString path = nextFile(QStringLiteral("offered"));
    CorrectDataHelper::setFileDialog([path](bool, const QString &, const QString &, const QString &filters) {
        return CorrectDataHelper::FileChoice{path, filters};
    });
    const int before = m_model.shown;
    CardModel &card = m_model.cards[std::size_t(index)];
    QStringList asked;
    {
        MessageAnswers answers({exportAnswer ? 1 : 0});
        if (!TestWall::use(card.id)) {
            fail(QStringLiteral("card %1 could not be taken into use").arg(index + 1));
            return;
        }
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        m_page->slot_ConnectItem();
        asked = answers.texts;
    }
    endPass();
    takeTips(m_page.get());
    card.connected = true;
    // Nothing is dropped: the seams not exported stay the work of the card they were set on.
    if (!asked.isEmpty())
        fail(QStringLiteral("showing card %1 asked %2").arg(index + 1).arg(asked.join(QStringLiteral(" | "))));
    // The card left shows its own picture again.
    if (before >= 0 && m_model.cards[std::size_t(before)].present)
        m_model.written(before, 0);
    if (before >= 0)
        keepFor(before);
    m_model.clearLeftOn(index);
    m_model.shown = index;
    takeCanvas(card.rows);
    takeKept(index);
    // The page shown (entered) hands the strip what it cuts the card it now shows by.
    if (m_page->m_bPageActive)
        m_model.stripShowsCard(index, m_model.cutOf(index));
}

void GapSession::unplug(int index, bool exportAnswer)
{
    const QString path = nextFile(QStringLiteral("offered"));
    CorrectDataHelper::setFileDialog([path](bool, const QString &, const QString &, const QString &filters) {
        return CorrectDataHelper::FileChoice{path, filters};
    });
    CardModel &card = m_model.cards[std::size_t(index)];
    const bool shown = m_model.shown == index;
    const std::map<PieceKey, std::vector<Held>> window = m_model.window;
    // What the page cut the card it showed by, which the strip is handed as that card goes.
    const QSize cutBefore = m_model.cutOf(index);
    std::vector<PieceKey> rects;
    for (const auto &entry : m_model.window)
        rects.push_back(entry.first);
    QStringList asked;
    {
        MessageAnswers answers({exportAnswer ? 1 : 0});
        if (!gapkit::unplug(card.id))
            fail(QStringLiteral("card %1 is still in use after it went").arg(index + 1));
        m_page->slot_DisConnectItem(card.id);
        asked = answers.texts;
    }
    endPass();
    takeTips(m_page.get());
    card.present = false;
    card.connected = false;
    card.register94.reset();
    // Its marks stay with it: its receiving cards still hold the work.
    if (!shown) {
        // A page that shows no card takes the card in use for its own: its going hides the ends.
        if (m_model.shown < 0) {
            m_model.ends = false;
            m_model.focus = mcgap_new::Average;
        }
        if (!asked.isEmpty())
            fail(QStringLiteral("another card going asked %1").arg(asked.join(QStringLiteral(" | "))));
        return;
    }
    // Only seams not exported are offered; a card gone cannot be cured, so nothing else is asked.
    if (asked != (m_model.mustBeModified ? QStringList{kOffer} : QStringList()))
        fail(QStringLiteral("the card went %1 seams not exported, asked %2")
                 .arg(m_model.mustBeModified ? "with" : "without", asked.join(QStringLiteral(" | "))));
    // The picture written as it went is the card's last: its seams come back as it holds them.
    if (!asked.isEmpty() && exportAnswer) {
        checkPicture(path, window, QStringLiteral("export offered as card %1 went").arg(index + 1));
        saveFor(index);
    }
    // Answered, its values were exported or let go.
    card.keptSeams.clear();
    card.keptRows.clear();
    // The page shows no card: the end values are hidden again, and a locked turn steps the average.
    m_model.ends = false;
    m_model.focus = mcgap_new::Average;
    // The page shown hands the strip no cabinet to check typed sides against, and the boards it
    // cut the card that went by (the size the switch gives back too while it is off); the switch
    // stays as it was.
    if (m_page->m_bPageActive) {
        m_model.strip.cabinet = QSize(0, 0);
        const bool none = cutBefore.width() == 0 || cutBefore.height() == 0;
        m_model.strip.shown = none ? QSize(0, 0) : cutBefore;
        if (!m_model.strip.on)
            m_model.strip.off = cutBefore;
    }
    // The size set for the card that went goes with it.
    card.cut.reset();
    // The page shown (entered) shows the card still in use in its place, read afresh: the strip
    // follows it as it follows any card the page comes to show (a custom size in force other than
    // its cut was the card's that went). It is cut as the page cut it when it showed it last: a
    // size set for it then is its own, and went with neither the card turn nor the other card.
    const int other = 1 - index;
    if (m_page->m_bPageActive && m_model.cards[std::size_t(other)].connected) {
        m_model.clearLeftOn(other);
        m_model.shown = other;
        takeCanvas(m_model.cards[std::size_t(other)].rows);
        takeKept(other);
        m_model.stripShowsCard(other, m_model.cutOf(other));
        return;
    }
    m_model.shown = -1;
    m_model.seams.clear();
    m_model.rows.clear();
    m_model.cabinets.clear();
    m_model.onCanvas.clear();
    m_model.boards = false;
    m_model.window.clear();
    m_model.selected.clear();
    m_model.endsReachable = false;
    m_model.wheels = {128, 128, 128};
    m_model.mustBeModified = false;
    // The window forgets the seams of the wall that went.
    QVector<QRect> gone;
    for (const PieceKey &rect : rects)
        gone << rectOf(rect);
    if (!pushedAt(gone).values.isEmpty())
        fail(QStringLiteral("the pattern window still holds seams of the card that went"));
}

QStringList GapSession::pageTips()
{
    QStringList tips = takeTips(m_page.get());
    for (int index = 0; index < int(m_model.cards.size()); ++index) {
        const Place place = silentPlace(index);
        if (place.index >= 0)
            tips.removeAll(ReceiverBit::unreadText({{quint8(place.port), quint8(place.card)}}));
    }
    return tips;
}

GapSession::Place GapSession::silentPlace(int index) const
{
    const QUuid id = m_model.cards[std::size_t(index)].id;
    return SimWall::instance().read([&id](const SimWallModel &model) {
        Place place;
        int seen = 0;
        const QVector<SimPort> &ports = model.card(id)->ports;
        for (int p = 0; p < ports.size(); ++p) {
            for (int c = 0; c < ports.at(p).cards.size(); ++c) {
                if (seen++ == 1)
                    return Place{p, c, 1};
            }
        }
        return place;
    });
}

void GapSession::refuse()
{
    m_model.refusing = !m_model.refusing;
    if (m_model.refusing)
        SimWall::instance().faults().failAlways(SimOp::WriteRCFPGARegister, SimFault::Fail);
    else
        SimWall::instance().faults().clear(SimOp::WriteRCFPGARegister);
}

void GapSession::silent(int index)
{
    CardModel &card = m_model.cards[std::size_t(index)];
    const Place place = silentPlace(index);
    card.silent = !card.silent;
    const bool answers = !card.silent;
    SimWall::instance().write([&](SimWallModel &model) { model.card(card.id)->ports[place.port].cards[place.card].answers = answers; });
    // Answering again, its register holds what it held; the page writes it at its next change.
    if (answers)
        card.register94.reset();
}

void GapSession::replug(int index)
{
    CardModel &card = m_model.cards[std::size_t(index)];
    SimWall::instance().write([&](SimWallModel &model) { model.card(card.id)->present = true; });
    if (!TestWall::detect())
        fail(QStringLiteral("no detection after card %1 came back").arg(index + 1));
    card.present = true;
}

void GapSession::enter(int index, bool close, int instructions)
{
    CardModel &card = m_model.cards[std::size_t(index)];
    if (!m_page->m_bPageActive) {
        // A page not entered yet (the session starts on the card list's road) is not left: the
        // card taken into use reaches it as it reaches a page shown.
        showCard(index, false);
    } else {
        const int before = m_model.shown;
        // The leave question covers the seams set and not exported, and the cards in use whose gap
        // data were sent and not cured.
        std::set<int> uncured;
        for (int marked : m_model.uncured) {
            if (m_model.cards[std::size_t(marked)].connected)
                uncured.insert(marked);
        }
        const bool holds = m_model.mustBeModified || !uncured.empty();
        QStringList asked;
        int left = 0;
        {
            MessageAnswers answers({close ? 255 : 0});
            left = m_page->leavePage();
            asked = answers.texts;
        }
        endPass();
        takeTips(m_page.get());
        const QString questions = asked.join(QStringLiteral(" | "));
        if (asked.size() != (holds ? 1 : 0))
            fail(QStringLiteral("leaving the page asked \"%1\"").arg(questions));
        // The question names what would be left: data not cured, seams not exported, or both; the
        // cards not cured, where it names them, are those the model holds.
        QStringList names;
        for (int marked : uncured)
            names << CardHandle::of(m_model.cards[std::size_t(marked)].id).name();
        QStringList due;
        if (uncured.empty())
            due << kOffer;
        else
            due << (m_model.mustBeModified
                        ? QStringLiteral("Data should be solidified and exported, are you sure you want to leave?")
                        : QStringLiteral("Gap data is not solidified, are you sure you want to leave?"));
        for (int turn = 0; !uncured.empty() && turn < names.size(); ++turn) {
            const QString named = m_model.mustBeModified
                                      ? QStringLiteral("The gap data of %1 should be solidified and the data "
                                                       "exported, are you sure you want to leave?")
                                      : QStringLiteral("Gap data is not solidified on %1, are you sure you want "
                                                       "to leave?");
            due << named.arg(names.join(QStringLiteral(", ")));
            names.move(0, names.size() - 1);
        }
        if (holds && (asked.size() != 1 || !due.contains(asked.first())))
            fail(QStringLiteral("leaving the page asked \"%1\", not \"%2\"")
                     .arg(questions, due.join(QStringLiteral("\" or \""))));
        if (holds && close) {
            if (left != 0)
                fail(QStringLiteral("the page was left though its question was closed"));
            return;
        }
        if (left != 1)
            fail(QStringLiteral("leavePage gave %1").arg(left));
        // "Leave" lets go of what was asked about; the page's card leaves gap-test mode.
        for (int marked : uncured)
            m_model.uncured.erase(marked);
        m_model.mustBeModified = false;
        // The page let go of every card it set a size for: each is cut by its own boards again.
        for (CardModel &held : m_model.cards)
            held.cut.reset();
        if (before >= 0) {
            m_model.cards[std::size_t(before)].keptSeams.clear();
            m_model.cards[std::size_t(before)].keptRows.clear();
        }
        if (before >= 0 && m_model.cards[std::size_t(before)].present)
            m_model.written(before, 0);
        // So do the walls of cards shown before that the page left in gap-test mode.
        for (int other = 0; other < int(m_model.cards.size()); ++other) {
            if (other != before)
                m_model.clearLeftOn(other);
        }
        // The card taken into use while another page is shown: the main window tells the page.
        {
            MessageAnswers answers({0});
            if (!TestWall::use(card.id)) {
                fail(QStringLiteral("card %1 could not be taken into use").arg(index + 1));
                return;
            }
            ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
            m_page->slot_ConnectItem();
            if (!answers.texts.isEmpty())
                fail(QStringLiteral("a card taken into use after the page was left asked \"%1\"")
                         .arg(answers.texts.join(QStringLiteral(" | "))));
        }
        endPass();
        takeTips(m_page.get());
        card.connected = true;
    }
    // The connection diagram holds the wiring of the card in use, which the page's board size
    // reads once the entry forgot the wiring it held.
    if (m_page->m_pConnection)
        connectionToScene(ConnectionDiagramScene::instance(), m_page->m_pConnection);
    m_page->m_bInstructionsShown = instructions == 0;
    {
        MessageAnswers answers({0});
        m_page->enterPage();
        if (!answers.texts.isEmpty())
            fail(QStringLiteral("entering the page asked \"%1\"").arg(answers.texts.join(QStringLiteral(" | "))));
    }
    endPass();
    takeTips(m_page.get());
    if (!m_page->m_bEnterDone)
        fail(QStringLiteral("the entry did not end"));
    m_model.shown = index;
    takeCanvas(card.rows);
    takeKept(index);
    // The strip, given its sizes for another card, shows what the page cuts the card it now
    // shows by (the card's own boards, or a size kept for it); given them for this card, it keeps
    // what it shows.
    if (m_model.strip.card != index)
        m_model.stripShowsCard(index, m_model.cutOf(index));
    m_model.strip.card = index;

    // The instructions' gap row writes the gap switch where the driver supports the correction
    // configuration, else the correction switch; the page, in gap mode, shows the gap switch read
    // on its entry, and what the instructions wrote for its card.
    const auto switchesOf = [](const QUuid &id) {
        return SimWall::instance().read([&id](const SimWallModel &model) {
            return std::make_pair(model.card(id)->gapSwitch, model.card(id)->correctionSwitch);
        });
    };
    const bool gapRow = ProjectClient::instance()->eventDriver()->isCorrectConfigSupported();
    const auto written = [&](const QUuid &id) { return gapRow ? switchesOf(id).first : switchesOf(id).second; };
    const auto other = switchesOf(m_model.cards[std::size_t(1 - index)].id);
    const bool wasOn = written(card.id);
    bool shows = switchesOf(card.id).first;
    const QList<OperatingInstructionsDlg *> opened =
        m_page->findChildren<OperatingInstructionsDlg *>(QString(), Qt::FindDirectChildrenOnly);
    if (opened.size() != (instructions ? 1 : 0)) {
        fail(QStringLiteral("the entry opened %1 instructions").arg(opened.size()));
        return;
    }
    if (instructions) {
        // The instructions read and write the switches of the card the page entered with.
        OperatingInstructionsDlg *dialog = opened.first();
        if (dialog->card().id() != card.id)
            fail(QStringLiteral("the instructions are for another card than card %1").arg(index + 1));
        if (instructions == 1) {
            dialog->findChild<MCCusSwitchButton *>(QStringLiteral("btnGap"))->click();
            dialog->on_btnFinish_clicked();
            if (written(card.id) == wasOn)
                fail(QStringLiteral("the instructions' gap switch did not reach card %1").arg(index + 1));
            shows = !wasOn;
        } else {
            dialog->on_btnCancel_clicked();
        }
        if (!QTest::qWaitFor([this] {
                return m_page->findChildren<OperatingInstructionsDlg *>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
            }))
            fail(QStringLiteral("the instructions stayed open"));
    }
    if (ui()->btn_SwitchOnGap->isChecked() != shows)
        fail(QStringLiteral("the page's gap switch is %1, card %2's %3")
                 .arg(ui()->btn_SwitchOnGap->isChecked() ? "on" : "off")
                 .arg(index + 1)
                 .arg(shows ? "on" : "off"));
    if (switchesOf(m_model.cards[std::size_t(1 - index)].id) != other)
        fail(QStringLiteral("the entry switched card %1's gap or correction").arg(2 - index));
}

void GapSession::run(const GapCommand &command)
{
    if (!m_setUp)
        return;
    std::ostringstream shown;
    showValue(command, shown);
    m_done = QString::fromStdString(shown.str());
    const bool onCard = m_model.shown >= 0;
    const int n = int(lines().size());
    switch (command.op) {
    case Op::Select: {
        if (!onCard)
            return;
        canvas()->setAllFocusTypeItemsSelected(false);
        const QList<CusGraphicsLineItem *> all = lines();
        if (command.a % 2 == 0) {
            all.at(command.b % n)->setSelected(true);
        } else {
            for (int i = 0; i < n; ++i) {
                if ((command.b >> (i % 16)) & 1)
                    all.at(i)->setSelected(true);
            }
        }
        takeSelection();
        break;
    }
    case Op::SelectAll:
    case Op::SelectNone:
        if (!onCard)
            return;
        canvas()->setAllFocusTypeItemsSelected(command.op == Op::SelectAll);
        takeSelection();
        break;
    case Op::Step:
    case Op::FastSteps:
    case Op::StepsThenSelect: {
        if (!onCard)
            return;
        const int kind = 1 + command.a % 3;
        const int direction = command.b % 2 ? 1 : -1;
        const int count = command.op == Op::Step ? 1 : 2 + (command.b / 2) % 2;
        const bool clickAfter = command.op == Op::StepsThenSelect;
        step(kind, direction, count, !clickAfter);
        if (clickAfter) {
            canvas()->setAllFocusTypeItemsSelected(false);
            lines().at((command.b / 4) % n)->setSelected(true);
            takeSelection();
            endPass();
        }
        break;
    }
    case Op::Stride: {
        const int mode = command.a % 3;
        QRadioButton *buttons[] = {ui()->radioButton_fast, ui()->radioButton_common, ui()->radioButton_highprecision};
        buttons[mode]->click();
        m_model.stride = mode == 0 ? 4 : mode == 1 ? 2 : 1;
        break;
    }
    case Op::Key: {
        const int channel = command.a % 4;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_1 + channel, Qt::NoModifier);
        m_page->keyPressEvent(&key);
        m_model.channel = channel;
        break;
    }
    case Op::Ends:
        ui()->btnSwitchExtremity->click();
        m_model.ends = !m_model.ends;
        // With the end wheels hidden a turn steps the average.
        if (!m_model.ends)
            m_model.focus = mcgap_new::Average;
        break;
    case Op::Reset:
        if (!onCard)
            return;
        reset(resetAnswer(command.a));
        break;
    case Op::BoardSize: {
        if (!onCard)
            return;
        // Sizes that cut the cabinet into whole boards: a quarter by a half, halves, a half by the
        // whole height, quarters (16 x 16, 32 x 16, 32 x 32, 16 x 8 of a 64 x 32 cabinet).
        const QSize c = m_model.cabinet;
        const QSize sizes[] = {QSize(c.width() / 4, c.height() / 2), QSize(c.width() / 2, c.height() / 2),
                               QSize(c.width() / 2, c.height()), QSize(c.width() / 4, c.height() / 4)};
        QSize size = sizes[command.a % 4];
        boardSize(sizeAnswer(command.b), size, [this, &size] { m_page->slot_ResetPCBSize(size); });
        break;
    }
    case Op::StripType:
        if (m_model.strip.on)
            return;
        stripType(command.a % 2, (command.a / 2) % 3, command.b);
        break;
    case Op::StripSwitch:
        if (!onCard)
            return;
        stripSwitch(sizeAnswer(command.b));
        break;
    case Op::Export:
    case Op::ExportFails:
        if (!onCard)
            return;
        exportPicture(command.op == Op::ExportFails);
        break;
    case Op::Import:
    case Op::ImportWrongSize:
        if (!onCard)
            return;
        importPicture(command.a, command.op == Op::ImportWrongSize);
        break;
    case Op::Cure:
        if (!onCard)
            return;
        cure(command.a % 4);
        break;
    case Op::ShowCard: {
        const int index = command.a % 2;
        if (!m_model.cards[std::size_t(index)].present || m_model.shown == index)
            return;
        showCard(index, command.b % 2);
        break;
    }
    case Op::Unplug: {
        const int index = command.a % 2;
        if (!m_model.cards[std::size_t(index)].connected)
            return;
        unplug(index, command.b % 2);
        break;
    }
    case Op::Replug: {
        const int index = command.a % 2;
        if (m_model.cards[std::size_t(index)].present)
            return;
        replug(index);
        break;
    }
    case Op::Display:
        if (!onCard || m_model.boards == bool(command.a % 2))
            return;
        display(command.a % 2);
        break;
    case Op::Wheel:
        if (!onCard)
            return;
        wheel(command.a % 2, (command.a / 2) % 3, command.b % 2 ? 1 : -1);
        break;
    case Op::Silent: {
        const int index = command.a % 2;
        if (!m_model.cards[std::size_t(index)].present || silentPlace(index).index < 0)
            return;
        silent(index);
        break;
    }
    case Op::Refuse:
        refuse();
        break;
    case Op::Enter: {
        const int index = m_model.shown < 0 ? command.b / 2 % 2 : 1 - m_model.shown;
        if (!m_model.cards[std::size_t(index)].present || m_model.strip.on)
            return;
        enter(index, command.b % 2, command.a % 3);
        break;
    }
    }
}

QStringList GapSession::differences()
{
    QStringList found = std::exchange(m_failures, {});
    if (!m_setUp)
        return found;
    // The canvas: the same seams, each with the model's values, shown by its markers.
    std::set<LineKey> onCanvas;
    for (CusGraphicsLineItem *line : lines()) {
        const LineKey key = keyOf(m_page->seamRecord(line, false).line);
        onCanvas.insert(key);
        const Values modelled = m_model.valueOf(key);
        for (int kind = 1; kind <= 3; ++kind) {
            const int value = line->data(kind + 3).toInt();
            const int expected = modelled[std::size_t(kind - 1)];
            if (value != expected)
                found << QStringLiteral("canvas line %1 kind %2 holds %3, the model %4").arg(lineText(key)).arg(kind).arg(value).arg(expected);
            // An untouched line's markers keep the canvas's own "1.0".
            const auto *marker = qobject_cast<QGraphicsTextItem *>(line->userObject(kind));
            const QString shown = marker ? marker->toPlainText() : QString();
            if (marker && shown != mcgap_new::rateText(value) && !(value == 128 && shown == QLatin1String("1.0")))
                found << QStringLiteral("canvas line %1 kind %2 shows %3 for %4")
                             .arg(lineText(key))
                             .arg(kind)
                             .arg(shown)
                             .arg(value);
        }
    }
    if (onCanvas != m_model.onCanvas)
        found << QStringLiteral("the canvas has %1 lines, the model %2")
                     .arg(onCanvas.size())
                     .arg(m_model.onCanvas.size());
    if (ui()->btnSwitchExtremity->isChecked() != m_model.ends)
        found << QStringLiteral("the end values are %1").arg(m_model.ends ? "hidden" : "shown");
    if (m_model.shown >= 0 && !ui()->btnSwitchExtremity->isEnabled())
        found << QStringLiteral("the end values' switch is disabled");
    // The wheels a step can reach.
    if (m_page->wheelFrame(mcgap_new::Average)->isEnabled() != !m_model.selected.empty())
        found << QStringLiteral("the average wheel is %1 with %2 lines selected")
                     .arg(m_model.selected.empty() ? "enabled" : "disabled")
                     .arg(m_model.selected.size());
    for (int kind : {int(mcgap_new::UpperLeft), int(mcgap_new::BottomRight)}) {
        if (m_page->wheelFrame(kind)->isEnabled() != m_model.endsReachable)
            found << QStringLiteral("wheel %1 is %2 with %3 lines selected")
                         .arg(kind)
                         .arg(m_model.endsReachable ? "disabled" : "enabled")
                         .arg(m_model.selected.size());
    }
    // The strip: its switch, and its boxes showing the size it holds.
    ResetPCBDlg *strip = ResetPCBDlg::instance();
    auto *width = strip->findChild<QSpinBox *>(QStringLiteral("spinBox_Width"));
    auto *height = strip->findChild<QSpinBox *>(QStringLiteral("spinBox_Height"));
    const bool on = strip->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"))->isChecked();
    if (on != m_model.strip.on || width->isEnabled() == on || height->isEnabled() == on)
        found << QStringLiteral("the strip's switch is %1 (boxes %2), the model %3")
                     .arg(on ? "on" : "off", width->isEnabled() ? "enabled" : "disabled", m_model.strip.on ? "on" : "off");
    if (QSize(width->value(), height->value()) != m_model.strip.shown || strip->resetSize() != m_model.strip.shown)
        found << QStringLiteral("the strip shows %1 x %2 and holds %3 x %4, the model %5 x %6")
                     .arg(width->value())
                     .arg(height->value())
                     .arg(strip->resetSize().width())
                     .arg(strip->resetSize().height())
                     .arg(m_model.strip.shown.width())
                     .arg(m_model.strip.shown.height());
    // The wheels.
    for (int kind = 1; kind <= 3; ++kind) {
        const int value = m_page->wheelButton(kind)->value();
        if (value != m_model.wheels[std::size_t(kind - 1)])
            found << QStringLiteral("wheel %1 shows %2, the model %3").arg(kind).arg(value).arg(m_model.wheels[std::size_t(kind - 1)]);
    }
    // The pattern window, rectangle by rectangle.
    for (const auto &entry : m_model.window) {
        const Pushed held = pushedAt({rectOf(entry.first)});
        const QByteArray triple = held.values.value(0);
        if (!std::any_of(entry.second.cbegin(), entry.second.cend(), [&](const Held &h) { return matches(triple, h); }))
            found << QStringLiteral("the pattern window holds %1 at %2, the model %3")
                         .arg(text(triple), pieceText(entry.first), text(entry.second));
    }
    // The cards: their gap-test bit, what they keep; the page's hold on them.
    for (std::size_t i = 0; i < m_model.cards.size(); ++i) {
        const CardModel &card = m_model.cards[i];
        if (!card.present)
            continue;
        const bool shownCard = int(i) == m_model.shown;
        // A card the page does not show is out of gap-test mode; its other bits are its own.
        // A silent card's stay as they were.
        const std::optional<quint8> expected =
            shownCard || card.silent || card.refused ? card.register94 : std::optional<quint8>(quint8(0));
        // One not shown whose refusal is over may be out of gap-test mode already: the page clears
        // it at its next chance, and no sooner is wrong.
        const bool mayBeCleared = !shownCard && card.refused && !card.silent && !m_model.refusing;
        if (expected && card.register94) {
            for (quint8 byte : gapRegistersOf(card.id)) {
                if (byte != *expected && !(mayBeCleared && byte == 0)) {
                    found << QStringLiteral("card %1's register 94 holds %2, the model %3").arg(i + 1).arg(byte).arg(*expected);
                    break;
                }
            }
        }
        const QByteArray kept = card.cured ? card.live : QByteArray();
        const QList<SimCalibrationStore> stores = storesOf(card.id, &SimReceivingCard::gapData);
        for (int k = 0; k < stores.size(); ++k) {
            const SimCalibrationStore &store = stores.at(k);
            const QByteArray keeps = k == silentPlace(int(i)).index ? card.silentKept.value_or(kept) : kept;
            if (store.live != card.live || store.saved != keeps) {
                found << QStringLiteral("card %1 holds gap data %2 and keeps %3, the model %4 and %5")
                             .arg(i + 1)
                             .arg(QString::fromLatin1(store.live), QString::fromLatin1(store.saved),
                                  QString::fromLatin1(card.live), QString::fromLatin1(keeps));
                break;
            }
        }
    }
    std::set<int> uncured;
    for (const QUuid &card : m_page->uncuredCards())
        uncured.insert(card == m_model.cards[0].id ? 0 : card == m_model.cards[1].id ? 1 : -1);
    // The marks of cards that went come back with them.
    std::set<int> held;
    for (int card : m_model.uncured) {
        if (m_model.cards[std::size_t(card)].connected)
            held.insert(card);
    }
    if (uncured != held) {
        QStringList cards;
        for (int card : uncured)
            cards << QString::number(card + 1);
        QStringList modelled;
        for (int card : held)
            modelled << QString::number(card + 1);
        found << QStringLiteral("uncured cards %1, the model %2").arg(cards.join(QLatin1Char(',')), modelled.join(QLatin1Char(',')));
    }
    if (m_page->blockDisConnectItem() != !held.empty())
        found << QStringLiteral("the page %1 the disconnection").arg(m_page->blockDisConnectItem() ? "holds" : "lets go");
    if (m_model.mustBeModified && !m_page->m_bGapModified)
        found << QStringLiteral("seams set and not exported do not count as modified");
    return found;
}

// ---- correction mode ----------------------------------------------------------------------------
//
// One sender card with one chain of two 64 x 32 cabinets whose receiving cards work in correction
// mode, the default correction data loaded when the page asks for them; a second card of the same
// wiring is connected beside it and must never be written. A seam's step scales the preview's
// pixels under it at once, on the colour row the keys chose (all nine entries with key 4); Send
// folds the values into the correction data, where the seam's first pixel, its run and its last
// pixel each take their own value, on the same row, and sends them to the page's card. The wizard's
// findings switch between gap mode and correction mode.

namespace {

enum class CorrectionOp {
    Select,     // a: one line (even) or several (odd), b: which
    SelectAll,
    SelectNone,
    Step,       // a: kind, b: direction
    Key,        // a: the colour key 1 to 4
    Ends,
    // Factory values, in either mode: "OK" to the question (a % 4 below 2), Cancel (2) or the
    // question closed (3). The faults it must find: a declined reset that still clears the correction
    // data, the preview or the seams, or marks the card; a question of the wrong scope.
    Reset,
    Send,
    Cure,
    Mode,       // the wizard finds gap mode (even a) or correction mode (odd a)
    Wizard,     // the wizard finds correction mode again while the page works in it
    Import,     // the correction data imported by the naming rules; an export offered first is
                // declined (even a) or its question closed (odd a)
    BoardSize,  // a: which LED-board size, b: "Leave" (even) or closed (odd) to the export question
    Display,    // a: the canvas shows the cabinets (even) or the LED boards (odd)
    Reconnect,  // the page's card unplugged ("Leave" to what the page asks) and plugged back
};

struct CorrectionCommand
{
    CorrectionOp op = CorrectionOp::SelectNone;
    int a = 0;
    int b = 0;
};

const char *opName(CorrectionOp op)
{
    switch (op) {
    case CorrectionOp::Select: return "Select";
    case CorrectionOp::SelectAll: return "SelectAll";
    case CorrectionOp::SelectNone: return "SelectNone";
    case CorrectionOp::Step: return "Step";
    case CorrectionOp::Key: return "Key";
    case CorrectionOp::Ends: return "Ends";
    case CorrectionOp::Reset: return "Reset";
    case CorrectionOp::Send: return "Send";
    case CorrectionOp::Cure: return "Cure";
    case CorrectionOp::Mode: return "Mode";
    case CorrectionOp::Wizard: return "Wizard";
    case CorrectionOp::Import: return "Import";
    case CorrectionOp::BoardSize: return "BoardSize";
    case CorrectionOp::Display: return "Display";
    case CorrectionOp::Reconnect: return "Reconnect";
    }
    return "?";
}

void showValue(const CorrectionCommand &command, std::ostream &os)
{
    os << opName(command.op) << "(" << command.a << ", " << command.b << ")";
}

} // namespace

namespace rc {
template <>
struct Arbitrary<CorrectionCommand>
{
    static Gen<CorrectionCommand> arbitrary()
    {
        return gen::apply([](CorrectionOp op, int a, int b) { return CorrectionCommand{op, a, b}; },
                          gen::weightedElement<CorrectionOp>({{6, CorrectionOp::Select},
                                                              {2, CorrectionOp::SelectAll},
                                                              {1, CorrectionOp::SelectNone},
                                                              {10, CorrectionOp::Step},
                                                              {3, CorrectionOp::Key},
                                                              {2, CorrectionOp::Ends},
                                                              {2, CorrectionOp::Reset},
                                                              {4, CorrectionOp::Send},
                                                              {2, CorrectionOp::Cure},
                                                              {2, CorrectionOp::Mode},
                                                              {2, CorrectionOp::Import},
                                                              {1, CorrectionOp::Wizard},
                                                              {2, CorrectionOp::BoardSize},
                                                              {2, CorrectionOp::Display},
                                                              {1, CorrectionOp::Reconnect}}),
                          gen::inRange(0, 1 << 16), gen::inRange(0, 1 << 16));
    }
};
} // namespace rc

namespace {

const char kCorrectionParams[] = "seed=20261215 max_success=40 max_size=30";
const WallShape kRowsWall = {"one chain of two 64 x 32 cabinets, boards of 32 x 16", 1, 2, 1, QSize(64, 32), kBoard, false};

// What a step left in the correction data's seam map for one seam: its three value bytes as they
// were then, and the colour row (0 to 2; 3 all nine entries).
struct Folded
{
    QByteArray bytes;
    int row = 3;
    bool boards = false;  // set on the LED boards' seams
};

double factorOf(int code)
{
    return code < 128 ? code / 128.0 : 1.0 + (code - 128) / 127.0;
}

// One pixel's record after a seam value: the row's entries (or all) scaled, rounded and held
// within the type's limits.
QByteArray scaled(QByteArray record, int code, int row)
{
    const auto limits = CorrectDataHelper::matrixLimits(currentCorrectType());
    for (int i = 0; i < pixelrecords::kEntries; ++i) {
        if (row >= 0 && row <= 2 && i / 3 != row)
            continue;
        const auto &bounds = pixelrecords::isDiagonal(i) ? limits.first : limits.second;
        double value = std::round(double(pixelrecords::entry(record.constData(), i)) * factorOf(code));
        value = std::clamp(value, double(bounds.first), double(bounds.second));
        pixelrecords::setEntry(record.data(), i, quint16(value));
    }
    return record;
}

} // namespace

struct CorrectionSession
{
    // The kept sequences' wall: one chain of two cabinets of 64 x 32, boards of 32 x 16.
    explicit CorrectionSession(const QString &folder) : CorrectionSession(folder, kRowsWall) {}
    CorrectionSession(const QString &folder, const ShapePick &shape) : CorrectionSession(folder, kShapes[shape.index]) {}
    CorrectionSession(const QString &folder, const WallShape &shape);
    ~CorrectionSession();

    void run(const CorrectionCommand &command);
    QStringList differences();

    QStringList m_failures;
    QString m_done;

private:
    // Set once the set-up ended whole: a session whose set-up failed reports that and compares nothing.
    bool m_setUp = false;
    // The wall: card 1's chains and cabinets (card 2 has the same), the cabinets' and boards' size.
    const WallShape &m_shape;
    int cabinetCount() const { return m_shape.chains * m_shape.cabinets - (m_shape.emptyPlace ? 1 : 0); }
    CusGraphicsScene *canvas() const { return m_page->scene(); }
    QList<CusGraphicsLineItem *> lines() const { return canvas() ? canvas()->lineItems() : QList<CusGraphicsLineItem *>(); }
    LineKey keyOf(const CusGraphicsLineItem *line) const { return ::keyOf(m_page->seamRecord(line, false).line); }
    void fail(const QString &message) { m_failures << message; }
    void takeSelection();
    void step(int kind, int direction);
    void reset(int answer);
    void send();
    void cure();
    // The wizard's finding of gap mode or correction mode; what the page asked.
    QStringList wizardResult(bool gap);
    void mode(bool gap);
    void wizardAgain();
    void import(bool closeOffer);
    void boardSize(int which, bool closeOffer);
    void display(QAbstractButton *button);
    void reconnect();
    // The canvas drawn anew: the seam maps start afresh on the data, which the steps not folded in
    // yet went into; every seam is neutral.
    void mapsRestarted();
    // The seam maps start afresh: the steps not folded in yet go into the data.
    void mapsFolded();
    // The boards cut anew (after the export offered): the steps not folded in yet went into the
    // data, and the old boards' seams out of them again; the canvas is drawn anew, neutral.
    void boardSeamsDropped();
    // Some seam of the LED boards holds a value other than 128 in the seam map or in the data.
    bool boardValuesHeld() const;
    // The correction data replaced by an import: the seams folded into them go, and the canvas's
    // seams are neutral.
    void dataReplaced();
    // The export offered when the correction data replaced hold seams not exported.
    QStringList offerForData() const { return m_unexported || m_pending ? QStringList{kGuard} : QStringList(); }
    // A pixel's record in the correction data the manager holds.
    QByteArray pixel(const QPoint &point) const;
    // Where the correction data differ from the seams applied on the data they started from.
    QStringList dataDifferences() const;
    // Each pixel under the seams applied: the records the correction data may hold there.
    std::map<std::array<int, 2>, std::vector<QByteArray>> appliedPixels() const;
    // The data the seams start from are the plain data again.
    void plainBase();
    // The seams folded in before the canvas was last drawn anew, without those of the lines given:
    // the records each pixel under them may hold, on the plain data.
    std::map<std::array<int, 2>, std::vector<QByteArray>> replayedPixels() const;
    // The selected seams reset: their values folded in before the canvas was drawn anew go from the
    // data, and the data the seams start from are the plain data with the other seams' values.
    // True when the data the seams start from changed.
    bool historyPutBack(const std::vector<LineKey> &lines);
    QByteArray calibrationLive(const QUuid &card) const;
    // The preview as it should be: the data it was last drawn from with the folded seams' rates.
    QImage expectedPreview() const;
    // The whole screen's correction data as the manager holds them now; empty when they do not
    // assemble.
    QByteArray screenNow() const;
    // The preview drawn anew from the correction data as they are.
    void previewRedrawn()
    {
        m_previewScreen = screenNow();
        m_previewPutBack.clear();
    }

    std::unique_ptr<mcgap_new> m_page;
    // The model.
    bool m_gap = false;
    std::map<LineKey, Values> m_seams;
    std::set<LineKey> m_cabinetLines;
    std::set<LineKey> m_selected;
    std::map<LineKey, Folded> m_folded;   // in the seam map, not yet sent
    std::map<LineKey, Folded> m_applied;  // in the correction data (sent by the next Send)
    bool m_ends = false;
    int m_channel = 3;
    // A step on the LED boards' seams since the data were imported, and not all of them put back
    // to 128 by a reset since: a new board size re-cuts the boards and takes the seams applied on
    // them out of the data, offered for export first.
    bool m_boardSeams = false;
    // A step on the cabinets' seams since then: without one the data go back to the plain data as
    // the boards' seams go.
    bool m_cabinetSeams = false;
    QSize m_boardSize;
    // The boards the correction data are cut into: the page's own size in correction mode; a card
    // back in gap mode is drawn with its own boards while the data keep theirs until correction mode.
    QSize m_dataBoardSize;
    int m_stride = 2;
    bool m_uncured = false;
    bool m_pending = false;     // steps not yet folded into the correction data
    bool m_unexported = false;  // the correction data hold seams folded in since their import
    bool m_modified = false;    // a step since the canvas was last drawn anew or imported
    // Correction data holding seams not exported when the switch to gap mode carried them over:
    // the next question about the card's work offers them, once.
    bool m_carried = false;
    std::map<LineKey, QByteArray> m_plain;  // every seam pixel's record as the default data hold it
    std::map<std::array<int, 2>, QByteArray> m_plainPixels;
    // What the seams applied now start from: the plain data, and after the seam maps started
    // afresh on a new canvas, the values folded in before (m_changed: where they differ).
    std::map<std::array<int, 2>, QByteArray> m_base;
    std::set<std::array<int, 2>> m_changed;
    // The seams folded in at each drawing of the canvas anew, in their order.
    std::vector<std::map<LineKey, Folded>> m_history;
    QByteArray m_previewScreen;  // the correction data the preview was last drawn from
    // Pixels whose data the seams start from changed since then (a reset took values folded in
    // before out of the data): the preview is drawn from those data there.
    std::map<std::array<int, 2>, QByteArray> m_previewPutBack;
    QByteArray m_liveSent;      // card 1's calibration data once the plain data were sent
    QByteArray m_liveNow;       // what it holds since the last send
    bool m_cardPlain = true;    // the last send changed no pixel of the plain data
    QByteArray m_saved;         // what it keeps since the last cure
    SimCalibrationStore m_second;
};

CorrectionSession::CorrectionSession(const QString &folder, const WallShape &shape)
    : m_shape(shape), m_boardSize(shape.board), m_dataBoardSize(shape.board)
{
    // A type whose data the cards take as they are (not through pictures on the screen).
    setCurrentCorrectType(CorrectType_DC_Chroma);
    // Both cards wired as the wall's card 1, one chain per row of its cabinets.
    QJsonObject wiring = managerkit::gridConnection(m_shape.cabinets, m_shape.chains, m_shape.cabinet);
    if (m_shape.emptyPlace)
        wiring = managerkit::withoutLastCabinet(wiring);
    VDLConnection *connection = managerkit::loadWall(wiring, m_shape.board, 2, 2);
    // The document of the card in use on this wall: a run before may have left another in use.
    CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    manager->clearHelpers();
    // Nor do the marks a run before left on either card's document hold for this one.
    CorrectManger::clearMarks();
    if (!connection || !manager->initFromConnection(connection)) {
        fail(QStringLiteral("the correction wall did not load"));
        return;
    }
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
    ProjectClient::instance()->eventDriver()->setModuleSize(m_shape.board);
    // A file per cabinet, found by the naming rules in the folder the user picks; each pixel's
    // nine entries differ (binkit's screen), the cabinets' m00 too.
    const QString files = QStringLiteral("%1/correction").arg(folder);
    QDir(files).removeRecursively();
    QDir().mkpath(files);
    for (int cabinet = 1; cabinet <= cabinetCount(); ++cabinet) {
        if (!binkit::writeHeadFile(QStringLiteral("%1/%2.bin").arg(files).arg(cabinet), m_shape.cabinet, {CorrectCoefType(1)},
                                   {}, quint16(0x8000 + 0x1000 * cabinet)))
            fail(QStringLiteral("could not write the correction file of cabinet %1").arg(cabinet));
    }
    CorrectDataHelperManger::setFolderDialog([files](const QString &, const QString &) { return files; });
    for (int card = 1; card <= 2; ++card)
        setStoresLive(TestWall::uuidOf(card), &SimReceivingCard::calibration, QByteArray::number(card));
    m_second = storesOf(TestWall::uuidOf(2), &SimReceivingCard::calibration).value(0);
    m_page = std::make_unique<mcgap_new>();
    m_page->m_bInstructionsShown = true;
    {
        // The page asks for correction data: "CorrectData ".
        MessageAnswers answers({1});
        m_page->slot_ConnectItem();
        if (answers.texts.size() != 1)
            fail(QStringLiteral("the page asked %1").arg(answers.texts.join(QStringLiteral(" | "))));
    }
    if (MaskWidget *mask = PageNavigator::instance()->maskWidget())
        takeTips(mask);
    takeTips(m_page.get());
    if (m_page->m_bGapSupport || !manager->hasLoadedCorrectData() || !m_page->m_SimulateCoeffImage->isCoeffImageInit()) {
        fail(QStringLiteral("the page is not in correction mode with data and a preview (gap mode %1, data %2, preview %3)")
                 .arg(m_page->m_bGapSupport).arg(manager->hasLoadedCorrectData())
                 .arg(m_page->m_SimulateCoeffImage->isCoeffImageInit()));
        return;
    }
    for (CusGraphicsLineItem *line : lines())
        m_seams[keyOf(line)] = Values{128, 128, 128};
    for (const auto &seam : m_seams)
        m_cabinetLines.insert(seam.first);
    if (int(m_seams.size()) != 4 * cabinetCount())
        fail(QStringLiteral("the canvas holds %1 seam lines").arg(m_seams.size()));
    for (const CorrectManger::PortBlock &block : m_page->document()->blocks()) {
        const QRect rect = block.rect.toRect();
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                m_plainPixels[{x, y}] = pixel(QPoint(x, y));
    }
    m_base = m_plainPixels;
    previewRedrawn();
    // The plain data sent once: what the card holds for them.
    m_page->on_btnSend_clicked();
    if (!QTest::qWaitFor([] { return sendsOnShow() == 0; }, 60000))
        fail(QStringLiteral("the send of the plain data did not end"));
    takeTips(m_page.get());
    m_liveSent = m_liveNow = calibrationLive(TestWall::uuidOf(1));
    m_page->on_btnSolidify_clicked();
    takeTips(m_page.get());
    m_saved = m_liveNow;
    if (m_liveSent.startsWith("1:1"))
        fail(QStringLiteral("the plain data did not reach card 1"));
    SimWall::instance().callLog().clear();
    m_setUp = true;
}

CorrectionSession::~CorrectionSession()
{
    m_page.reset();
    CorrectManger::clearDocuments();
    CorrectDataHelperManger::setFolderDialog(nullptr);
    if (MaskWidget *mask = PageNavigator::instance()->maskWidget())
        takeTips(mask);
}

QByteArray CorrectionSession::pixel(const QPoint &point) const
{
    for (const CorrectManger::PortBlock &block : m_page->document()->blocks()) {
        if (!block.helper || !block.rect.toRect().contains(point))
            continue;
        const QRectF local(QPointF(point - block.helper->convertRect().topLeft()), QSizeF(1, 1));
        QMap<QRectF, QByteArray> out;
        block.helper->readRectData({local}, out);
        return out.value(local);
    }
    return {};
}

QByteArray CorrectionSession::calibrationLive(const QUuid &card) const
{
    // Without the minute the data were converted in: the same data sent a minute later are the same.
    QByteArray all;
    for (const SimCalibrationStore &store : storesOf(card, &SimReceivingCard::calibration))
        all += QByteArray::number(store.live.size()) + ':' + managerkit::unstamped(store.live);
    return all;
}

void CorrectionSession::takeSelection()
{
    m_selected.clear();
    for (CusGraphicsLineItem *line : canvas()->selectedLineItems())
        m_selected.insert(keyOf(line));
}

void CorrectionSession::step(int kind, int direction)
{
    if (m_selected.empty() || (kind != mcgap_new::Average && !m_ends) || !m_page->wheelFrame(kind)->isEnabled())
        return;
    WheelAnimationButton *button = m_page->wheelButton(kind);
    const int value = clampValue(button->value() + direction * m_stride);
    for (CusGraphicsLineItem *line : canvas()->selectedLineItems()) {
        const LineKey key = keyOf(line);
        Values &values = m_seams[key];
        const SeamLabel *marker = line->label(kind);
        if (marker && marker->isVisible())
            values[std::size_t(kind - 1)] = value;
        if (m_gap)
            continue;
        // Every selected seam goes to the seam map with its values as they are now.
        const QByteArray bytes = m_ends ? bytesOf(values[0], values[1], values[2]) : QByteArray(3, char(values[1]));
        m_folded[key] = Folded{bytes, m_channel, canvas()->operationMenuBar()->displayGroup()->checkedId() == 1};
        m_pending = true;
    }
    button->updateRollControl(direction * 120);
    m_modified = true;
    if (!m_gap && canvas()->operationMenuBar()->displayGroup()->checkedId() == 1)
        m_boardSeams = true;
    else if (!m_gap)
        m_cabinetSeams = true;
    if (m_gap)
        m_uncured = true;
}

void CorrectionSession::reset(int answer)
{
    const bool selection = !m_selected.empty();
    {
        MessageAnswers answers({answer});
        m_page->ui->btnReset->click();
        if (answers.texts != QStringList{resetQuestion(selection)})
            fail(QStringLiteral("the reset asked %1").arg(answers.texts.join(QStringLiteral(" | "))));
    }
    const QStringList tips = takeTips(m_page.get());
    // Declined: nothing changes, in either mode.
    if (answer != 1) {
        if (!tips.isEmpty())
            fail(QStringLiteral("the reset declined showed %1").arg(tips.join(QStringLiteral(" | "))));
        return;
    }
    if (tips != QStringList{QStringLiteral("Reset successful!")})
        fail(QStringLiteral("the reset's tips were %1").arg(tips.join(QStringLiteral(" | "))));
    std::vector<LineKey> reset;
    if (selection)
        reset.assign(m_selected.cbegin(), m_selected.cend());
    else
        for (const auto &seam : m_seams)
            reset.push_back(seam.first);
    // The whole screen's data go back to those imported, also where earlier seams were folded in:
    // they hold nothing to export then.
    if (!m_gap && !selection) {
        plainBase();
        m_unexported = false;
    }
    // The selected seams put back are folded in at once, with the other steps not yet folded.
    const auto inMap = [](const std::map<LineKey, Folded> &map) {
        return [&map](const LineKey &line) { return map.count(line) > 0; };
    };
    const bool folds = !m_gap && selection && (m_pending || std::any_of(reset.cbegin(), reset.cend(), inMap(m_folded)));
    // The data of the seams reset go back to what they were before any value was set on them,
    // also where their values were folded in before the canvas was drawn anew.
    bool changed = false;
    if (!m_gap && selection) {
        changed = std::any_of(reset.cbegin(), reset.cend(), inMap(m_applied));
        changed = historyPutBack(reset) || changed;
    }
    for (const LineKey &line : reset) {
        m_seams[line] = {128, 128, 128};
        m_folded.erase(line);
    }
    if (!m_gap) {
        // The correction data of the seams reset are put back at once, which applies the other
        // seams' values as they are now.
        m_applied = m_folded;
        m_pending = false;
        // LED boards' seams all back at 128 give another board size nothing to take out of the
        // data: it asks nothing.
        m_boardSeams = m_boardSeams && boardValuesHeld();
        if (folds && !m_folded.empty()) {
            m_unexported = true;
        } else if (changed) {
            // Data back to what the file holds have nothing to export.
            bool plain = m_changed.empty();
            for (const auto &entry : appliedPixels())
                for (const QByteArray &record : entry.second)
                    plain = plain && record == m_plainPixels.at(entry.first);
            m_unexported = !plain;
        }
    }
    m_uncured = true;
}

std::map<std::array<int, 2>, std::vector<QByteArray>> CorrectionSession::replayedPixels() const
{
    std::map<std::array<int, 2>, std::vector<QByteArray>> replayed;
    for (const auto &folded : m_history) {
        // A pixel under two seams of one fold holds the value of either.
        std::map<std::array<int, 2>, std::vector<QByteArray>> next;
        for (const auto &seam : folded) {
            const std::array<PieceKey, 3> pieces = piecesOf(seam.first);
            for (std::size_t i = 0; i < 3; ++i) {
                const QRect rect = rectOf(pieces[i]);
                for (int y = rect.top(); y <= rect.bottom(); ++y)
                    for (int x = rect.left(); x <= rect.right(); ++x) {
                        const auto before = replayed.find({x, y});
                        const std::vector<QByteArray> from = before == replayed.cend()
                                                                 ? std::vector<QByteArray>{m_plainPixels.at({x, y})}
                                                                 : before->second;
                        std::vector<QByteArray> &to = next[{x, y}];
                        for (const QByteArray &record : from) {
                            const QByteArray now =
                                scaled(record, quint8(seam.second.bytes.at(int(i))), seam.second.row);
                            if (std::find(to.cbegin(), to.cend(), now) == to.cend())
                                to.push_back(now);
                        }
                    }
            }
        }
        for (auto &entry : next)
            replayed[entry.first] = std::move(entry.second);
    }
    return replayed;
}

bool CorrectionSession::historyPutBack(const std::vector<LineKey> &lines)
{
    std::set<std::array<int, 2>> touched;
    for (auto &folded : m_history) {
        for (const LineKey &line : lines) {
            if (folded.erase(line) == 0)
                continue;
            for (const PieceKey &piece : piecesOf(line)) {
                const QRect rect = rectOf(piece);
                for (int y = rect.top(); y <= rect.bottom(); ++y)
                    for (int x = rect.left(); x <= rect.right(); ++x)
                        touched.insert({x, y});
            }
        }
    }
    if (touched.empty())
        return false;
    const auto replayed = replayedPixels();
    bool changed = false;
    for (const auto &point : touched) {
        const auto found = replayed.find(point);
        const std::vector<QByteArray> candidates =
            found == replayed.cend() ? std::vector<QByteArray>{m_plainPixels.at(point)} : found->second;
        QByteArray now = candidates.front();
        // Of seams crossing there, the data keep the value of one.
        const QByteArray actual = pixel(QPoint(point[0], point[1]));
        if (std::find(candidates.cbegin(), candidates.cend(), actual) != candidates.cend())
            now = actual;
        changed = changed || m_base.at(point) != now;
        m_base[point] = now;
        m_previewPutBack[point] = now;
        if (now == m_plainPixels.at(point))
            m_changed.erase(point);
        else
            m_changed.insert(point);
    }
    return changed;
}

void CorrectionSession::send()
{
    m_page->on_btnSend_clicked();
    if (!QTest::qWaitFor([] { return sendsOnShow() == 0; }, 60000))
        fail(QStringLiteral("the send did not end"));
    const QStringList tips = takeTips(m_page.get());
    if (m_gap) {
        if (!tips.isEmpty())
            fail(QStringLiteral("Send in gap mode showed %1").arg(tips.join(QStringLiteral(" | "))));
        return;
    }
    if (!tips.isEmpty())
        fail(QStringLiteral("Send showed %1").arg(tips.join(QStringLiteral(" | "))));
    m_unexported = m_unexported || m_pending;
    m_pending = false;
    m_applied = m_folded;
    m_liveNow = calibrationLive(TestWall::uuidOf(1));
    // Data whose seams change no pixel are the plain data again.
    const auto allowed = appliedPixels();
    m_cardPlain = std::all_of(m_changed.cbegin(), m_changed.cend(), [&](const auto &point) { return allowed.count(point) > 0; });
    for (const auto &entry : allowed)
        for (const QByteArray &record : entry.second)
            m_cardPlain = m_cardPlain && record == m_plainPixels.at(entry.first);
    m_uncured = true;
}

void CorrectionSession::cure()
{
    m_page->on_btnSolidify_clicked();
    const QStringList tips = takeTips(m_page.get());
    if (tips != QStringList{QStringLiteral("Curing successful!")})
        fail(QStringLiteral("the cure's tips were %1").arg(tips.join(QStringLiteral(" | "))));
    // The card's mark names the calibration data sent in correction mode, also after a switch to
    // gap mode: its cure keeps them.
    m_saved = m_liveNow;
    m_uncured = false;
}

QStringList CorrectionSession::wizardResult(bool gap)
{
    QStringList asked;
    {
        MessageAnswers answers({0});
        if (gap)
            m_page->slot_ResetGapData(false);
        else
            m_page->slot_CorrectionData(true);
        asked = guardAsked(answers.texts);
    }
    if (MaskWidget *mask = PageNavigator::instance()->maskWidget())
        takeTips(mask);
    takeTips(m_page.get());
    m_gap = gap;
    takeSelection();
    if (gap)
        return asked;
    // Correction mode: the correction data are imported afresh and the canvas is drawn anew, its
    // seams neutral; the card keeps what was sent to it.
    dataReplaced();
    m_modified = false;
    return asked;
}

void CorrectionSession::dataReplaced()
{
    for (auto &seam : m_seams)
        seam.second = {128, 128, 128};
    m_folded.clear();
    m_applied.clear();
    m_pending = m_unexported = false;
    plainBase();
}

void CorrectionSession::plainBase()
{
    m_base = m_plainPixels;
    m_changed.clear();
    m_history.clear();
    m_boardSeams = m_cabinetSeams = false;
    previewRedrawn();
}

std::map<std::array<int, 2>, std::vector<QByteArray>> CorrectionSession::appliedPixels() const
{
    std::map<std::array<int, 2>, std::vector<QByteArray>> allowed;
    for (const auto &seam : m_applied) {
        const std::array<PieceKey, 3> pieces = piecesOf(seam.first);
        for (std::size_t i = 0; i < 3; ++i) {
            const QRect rect = rectOf(pieces[i]);
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    allowed[{x, y}].push_back(
                        scaled(m_base.at({x, y}), quint8(seam.second.bytes.at(int(i))), seam.second.row));
        }
    }
    return allowed;
}

void CorrectionSession::boardSize(int which, bool closeOffer)
{
    static const QSize sizes[] = {QSize(16, 16), QSize(32, 16), QSize(32, 32), QSize(16, 8)};
    QSize size = sizes[which % 4];
    // Other boards take the values set on the old ones' edges out of the data: they are offered
    // for export first, and the question closed keeps the boards and every value.
    const bool drops = m_boardSeams && size != m_boardSize;
    const QStringList offer = drops ? QStringList{kGuard} : QStringList();
    QStringList asked;
    {
        MessageAnswers answers({closeOffer ? 255 : 0});
        m_page->slot_ResetPCBSize(size);
        asked = guardAsked(answers.texts);
    }
    if (MaskWidget *mask = PageNavigator::instance()->maskWidget())
        takeTips(mask);
    takeTips(m_page.get());
    if (asked != offer)
        fail(QStringLiteral("a new board size asked %1").arg(asked.isEmpty() ? QStringLiteral("nothing")
                                                                              : asked.join(QStringLiteral(" | "))));
    if (drops && closeOffer)
        return;
    m_boardSize = m_dataBoardSize = size;
    if (drops)
        boardSeamsDropped();
    else
        mapsRestarted();
}

bool CorrectionSession::boardValuesHeld() const
{
    const QByteArray neutral(3, char(128));
    const auto holds = [&neutral](const std::map<LineKey, Folded> &seams) {
        return std::any_of(seams.cbegin(), seams.cend(),
                           [&neutral](const auto &seam) { return seam.second.boards && seam.second.bytes != neutral; });
    };
    return holds(m_folded) || std::any_of(m_history.cbegin(), m_history.cend(), holds);
}

void CorrectionSession::boardSeamsDropped()
{
    // The cabinets' seams stay, applied anew on the data from before the seams.
    m_pending = false;
    if (!m_folded.empty())
        m_history.push_back(m_folded);
    for (auto &folded : m_history)
        for (auto seam = folded.begin(); seam != folded.end();)
            seam = seam->second.boards ? folded.erase(seam) : std::next(seam);
    m_folded.clear();
    m_applied.clear();
    for (auto &entry : m_base) {
        const QByteArray now = pixel(QPoint(entry.first[0], entry.first[1]));
        if (!m_cabinetSeams && now != m_plainPixels.at(entry.first)) {
            fail(QStringLiteral("the boards' seams stayed in the data at (%1, %2)").arg(entry.first[0]).arg(entry.first[1]));
            break;
        }
        entry.second = now;
        if (now == m_plainPixels.at(entry.first))
            m_changed.erase(entry.first);
        else
            m_changed.insert(entry.first);
    }
    // Without the cabinets' seams the data are the file's again: nothing is left to export.
    m_unexported = m_cabinetSeams || !m_changed.empty();
    // The page draws the preview anew from these data, without the old boards' values: the next
    // steps show on them.
    previewRedrawn();
    for (auto &seam : m_seams)
        seam.second = {128, 128, 128};
    for (CusGraphicsLineItem *line : lines())
        m_seams.emplace(keyOf(line), Values{128, 128, 128});
    m_boardSeams = false;
    m_modified = false;
    takeSelection();
}

// The canvas's menu bar shows the cabinets or the LED boards: the seams of the display left are
// kept in the correction data.
void CorrectionSession::display(QAbstractButton *button)
{
    QStringList asked;
    {
        MessageAnswers answers({0});
        button->click();
        asked = answers.texts;
    }
    takeTips(m_page.get());
    if (!asked.isEmpty())
        fail(QStringLiteral("the switch of the display asked %1").arg(asked.join(QStringLiteral(" | "))));
    mapsRestarted();
}

void CorrectionSession::reconnect()
{
    const QUuid card = TestWall::uuidOf(1);
    // Data not exported are offered for export as the card goes (the steps not folded in yet are
    // folded in first); a cure is not asked of a card that went, whose marks come back with it. In
    // gap mode the seams stepped since the canvas was last drawn anew are offered, and only they;
    // "Leave" lets them go with the canvas. Correction data carried into gap mode and not exported
    // are offered with them, once.
    const bool ask = m_gap ? m_modified || m_carried : m_unexported || m_pending;
    QStringList asked;
    {
        MessageAnswers answers({0});
        if (!gapkit::unplug(card))
            fail(QStringLiteral("card 1 is still in use after it went"));
        m_page->slot_DisConnectItem(card);
        asked = answers.texts;
    }
    takeTips(m_page.get());
    if (asked.isEmpty() == ask)
        fail(QStringLiteral("the card going asked %1").arg(asked.isEmpty() ? QStringLiteral("nothing")
                                                                         : asked.join(QStringLiteral(" | "))));
    m_carried = false;
    // The page without a card hides the end values.
    m_ends = false;
    // The size set before the card went goes with it: the card back is cut by its own boards, and
    // so are the correction data, whose values on the old boards' edges are offered for export
    // ("Leave" here) first.
    m_boardSize = m_shape.board;
    const bool recut = !m_gap && m_dataBoardSize != m_shape.board;
    const bool drops = recut && m_boardSeams;
    {
        MessageAnswers answers({0});
        SimWall::instance().write([&](SimWallModel &model) { model.card(card)->present = true; });
        if (!TestWall::detect() || !TestWall::use(card))
            fail(QStringLiteral("card 1 did not come back"));
        ReCardFeatureList::instance()->decodeFeatureList(QByteArray());
        m_page->slot_ConnectItem();
        asked = answers.texts;
    }
    if (MaskWidget *mask = PageNavigator::instance()->maskWidget())
        takeTips(mask);
    takeTips(m_page.get());
    if (guardAsked(asked) != (drops ? QStringList{kGuard} : QStringList()))
        fail(QStringLiteral("the card back asked %1").arg(asked.isEmpty() ? QStringLiteral("nothing")
                                                                          : asked.join(QStringLiteral(" | "))));
    if (recut)
        m_dataBoardSize = m_shape.board;
    // The canvas is drawn anew on the data the page kept.
    if (drops)
        boardSeamsDropped();
    else
        mapsRestarted();
}

void CorrectionSession::mapsRestarted()
{
    mapsFolded();
    // Drawn with the maps' rates, the preview is drawn again from the data the next steps build on.
    previewRedrawn();
    for (auto &seam : m_seams)
        seam.second = {128, 128, 128};
    for (CusGraphicsLineItem *line : lines())
        m_seams.emplace(keyOf(line), Values{128, 128, 128});
    m_modified = false;
    takeSelection();
}

void CorrectionSession::mapsFolded()
{
    // The steps not folded in yet go into the correction data first, which keep every value
    // applied, and the next steps build on them.
    m_unexported = m_unexported || m_pending;
    m_pending = false;
    m_applied = m_folded;
    const QStringList differences = dataDifferences();
    m_failures << differences;
    if (differences.isEmpty()) {
        for (const auto &entry : appliedPixels()) {
            const QByteArray now = pixel(QPoint(entry.first[0], entry.first[1]));
            m_base[entry.first] = now;
            if (now == m_plainPixels.at(entry.first))
                m_changed.erase(entry.first);
            else
                m_changed.insert(entry.first);
        }
    }
    if (!m_folded.empty())
        m_history.push_back(m_folded);
    m_folded.clear();
    m_applied.clear();
}

void CorrectionSession::mode(bool gap)
{
    // From gap mode the canvas is drawn anew without its values: seams set since it was last drawn
    // anew are offered for export ("Leave" here) first, also when each is back at 128 (the modified
    // mark goes with them, as leaving would ask about it).
    QStringList offer;
    // Correction mode cuts the data by the boards the canvas shows: the values on the old boards'
    // edges go from them, offered for export first. The import then offers the data only when
    // they still hold seams not exported: without the cabinets' seams they are the file's again.
    const bool drops = m_gap && !gap && m_dataBoardSize != m_boardSize && m_boardSeams;
    if (m_gap && !gap) {
        if (m_modified)
            offer << kGuard;
        if (drops)
            offer << kGuard << (m_cabinetSeams ? QStringList{kGuard} : QStringList());
        else
            // The import then replaces correction data holding seams not exported: steps made in
            // correction mode before and not folded in yet are folded in as the canvas is drawn
            // anew.
            offer << offerForData();
        m_dataBoardSize = m_boardSize;
    }
    // To gap mode the grid is drawn anew with the cabinets' seams, which keep their values: those
    // set on the LED boards' seams go, offered for export first.
    std::vector<LineKey> dropped;
    if (!m_gap && gap) {
        for (const auto &seam : m_seams) {
            if (!m_cabinetLines.count(seam.first) && seam.second != Values{128, 128, 128})
                dropped.push_back(seam.first);
        }
        if (m_modified && !dropped.empty())
            offer << kGuard;
    }
    const bool wasGap = m_gap;
    const QStringList asked = wizardResult(gap);
    if (asked != offer)
        fail(QStringLiteral("the switch asked %1, expected %2 offers")
                 .arg(asked.isEmpty() ? QStringLiteral("nothing") : asked.join(QStringLiteral(" | ")))
                 .arg(offer.size()));
    // Gap mode keeps no seam map: the steps of correction mode not folded in yet are the user's
    // work, kept in the correction data, which are then carried over; correction mode's own
    // questions cover them again.
    if (gap)
        mapsFolded();
    m_carried = gap && (m_carried || (!wasGap && m_unexported));
    for (const LineKey &line : dropped)
        m_seams[line] = {128, 128, 128};
}

void CorrectionSession::wizardAgain()
{
    // Steps not folded in yet are folded in first; data holding seams not exported are offered for
    // export ("Leave" here) before the import replaces them.
    const QStringList offer = offerForData();
    const QStringList asked = wizardResult(false);
    if (asked != offer)
        fail(QStringLiteral("the wizard's result asked %1").arg(asked.isEmpty() ? QStringLiteral("nothing")
                                                                                 : asked.join(QStringLiteral(" | "))));
}

void CorrectionSession::import(bool closeOffer)
{
    // As the wizard's import: the export offered first, the canvas neutral on the new data. The
    // offer closed imports nothing: the steps not folded in yet are in the correction data then.
    const QStringList offer = offerForData();
    QStringList asked;
    {
        MessageAnswers answers({closeOffer ? 255 : 0});
        m_page->m_pImportMenu->setActiveAction(m_page->m_pActionCorrectData);
        m_page->on_btnImport_clicked();
        asked = guardAsked(answers.texts);
    }
    if (MaskWidget *mask = PageNavigator::instance()->maskWidget())
        takeTips(mask);
    takeTips(m_page.get());
    if (asked != offer)
        fail(QStringLiteral("the import asked %1").arg(asked.isEmpty() ? QStringLiteral("nothing")
                                                                        : asked.join(QStringLiteral(" | "))));
    if (closeOffer && !offer.isEmpty()) {
        m_unexported = true;
        m_pending = false;
        m_applied = m_folded;
        return;
    }
    dataReplaced();
    m_modified = false;
}

QImage CorrectionSession::expectedPreview() const
{
    SimulateCoeffImage expected;
    const tagScreenType request = *m_page->m_pScreenPrintDlg->GetScreenType();
    // Without seam values on it the preview shows the correction data as they are.
    const QByteArray screen = m_folded.empty() ? screenNow() : m_previewScreen;
    if (screen.isEmpty() || !CorrectionPages::renderCoeffSimulation(expected, request, screen, m_page->m_fGamma))
        return {};
    if (!m_folded.empty() && !m_previewPutBack.empty()) {
        QVector<SimulateCoeffImage::RectCoefData> putBack;
        for (const auto &entry : m_previewPutBack)
            putBack.append({QRectF(entry.first[0], entry.first[1], 1, 1),
                            CorrectionPages::simulationRecords(entry.second, QSize(1, 1),
                                                               m_page->document()->chosenLayer())});
        if (expected.updateRectsCoefData(putBack) != 0)
            return {};
    }
    QVector<SimulateCoeffImage::RectRates> entries;
    for (const auto &seam : m_folded) {
        std::array<double, 9> rates;
        rates.fill(1.0);
        // The rate the correction data take: code / 128 below 128, 1 + (code - 128) / 127 from it on.
        const int code = quint8(seam.second.bytes.at(1));
        const double rate = code < 128 ? code / 128.0 : 1.0 + (code - 128) / 127.0;
        for (std::size_t i = 0; i < 9; ++i) {
            if (seam.second.row > 2 || int(i) / 3 == seam.second.row)
                rates[i] = rate;
        }
        entries.append({QRectF(rectOf(piecesOf(seam.first)[1])), rates});
    }
    if (!entries.isEmpty())
        expected.applyColorRates(entries);
    return expected.image();
}

QByteArray CorrectionSession::screenNow() const
{
    CBinPixelData loader;
    QByteArray screen;
    if (!CorrectionPages::assembleScreenData(*m_page->document(), loader, m_shape.chains, m_shape.cabinets, m_shape.cabinet,
                                             screen))
        return {};
    return screen;
}

void CorrectionSession::run(const CorrectionCommand &command)
{
    if (!m_setUp)
        return;
    std::ostringstream shown;
    showValue(command, shown);
    m_done = QString::fromStdString(shown.str());
    const QList<CusGraphicsLineItem *> all = lines();
    const int n = all.size();
    switch (command.op) {
    case CorrectionOp::Select:
        canvas()->setAllFocusTypeItemsSelected(false);
        if (command.a % 2 == 0) {
            all.at(command.b % n)->setSelected(true);
        } else {
            for (int i = 0; i < n; ++i)
                if ((command.b >> i) & 1)
                    all.at(i)->setSelected(true);
        }
        takeSelection();
        break;
    case CorrectionOp::SelectAll:
    case CorrectionOp::SelectNone:
        canvas()->setAllFocusTypeItemsSelected(command.op == CorrectionOp::SelectAll);
        takeSelection();
        break;
    case CorrectionOp::Step:
        step(1 + command.a % 3, command.b % 2 ? 1 : -1);
        break;
    case CorrectionOp::Key: {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_1 + command.a % 4, Qt::NoModifier);
        m_page->keyPressEvent(&key);
        m_channel = command.a % 4;
        break;
    }
    case CorrectionOp::Ends:
        m_page->ui->btnSwitchExtremity->click();
        m_ends = !m_ends;
        break;
    case CorrectionOp::Reset:
        reset(resetAnswer(command.a));
        break;
    case CorrectionOp::Send:
        send();
        break;
    case CorrectionOp::Cure:
        cure();
        break;
    case CorrectionOp::Mode:
        if (m_gap == (command.a % 2 == 0))
            return;
        mode(command.a % 2 == 0);
        break;
    case CorrectionOp::Wizard:
        if (!m_gap)
            wizardAgain();
        break;
    case CorrectionOp::Import:
        if (!m_gap)
            import(command.a % 2 == 1);
        break;
    case CorrectionOp::BoardSize:
        if (!m_gap)
            boardSize(command.a, command.b % 2 == 1);
        break;
    case CorrectionOp::Reconnect:
        reconnect();
        break;
    case CorrectionOp::Display: {
        QAbstractButton *button = canvas()->operationMenuBar()->displayGroup()->button(command.a % 2);
        if (!m_gap && button && button->isEnabled() && !button->isChecked())
            display(button);
        break;
    }
    }
}

QStringList CorrectionSession::dataDifferences() const
{
    // The seams applied, scaled on their pixels; every other pixel as the seams start from it.
    QStringList found;
    const auto allowed = appliedPixels();
    int wrong = 0;
    for (const auto &seam : m_seams) {
        for (const PieceKey &piece : piecesOf(seam.first)) {
            const QRect rect = rectOf(piece);
            for (int y = rect.top(); y <= rect.bottom() && wrong < 3; ++y)
                for (int x = rect.left(); x <= rect.right() && wrong < 3; ++x) {
                    const auto expected = allowed.find({x, y});
                    const std::vector<QByteArray> candidates =
                        expected == allowed.cend() ? std::vector<QByteArray>{m_base.at({x, y})} : expected->second;
                    const QByteArray actual = pixel(QPoint(x, y));
                    if (std::find(candidates.cbegin(), candidates.cend(), actual) == candidates.cend()) {
                        ++wrong;
                        found << QStringLiteral("the correction data hold %1 at %2,%3 (seam %4), the model %5")
                                     .arg(QString::fromLatin1(actual.mid(4).toHex(' ')))
                                     .arg(x).arg(y).arg(lineText(seam.first))
                                     .arg(QString::fromLatin1(candidates.front().mid(4).toHex(' ')));
                    }
                }
        }
    }
    // A pixel of each cabinet inside its first board for every board size a case sets.
    for (const CorrectManger::PortBlock &block : m_page->document()->blocks()) {
        const QPoint inside = block.rect.toRect().topLeft() + QPoint(5, 5);
        if (pixel(inside) != m_plainPixels.at({inside.x(), inside.y()}))
            found << QStringLiteral("the correction data changed at %1,%2, off every seam").arg(inside.x()).arg(inside.y());
    }
    return found;
}

QStringList CorrectionSession::differences()
{
    QStringList found = std::exchange(m_failures, {});
    if (!m_setUp)
        return found;
    if (m_page->m_bGapSupport != m_gap)
        found << QStringLiteral("the page is in %1 mode").arg(m_page->m_bGapSupport ? "gap" : "correction");
    // The canvas.
    for (CusGraphicsLineItem *line : lines()) {
        const LineKey key = keyOf(line);
        const Values modelled = m_seams.count(key) ? m_seams.at(key) : Values{128, 128, 128};
        for (int kind = 1; kind <= 3; ++kind) {
            const int value = line->data(kind + 3).toInt();
            if (value != modelled[std::size_t(kind - 1)])
                found << QStringLiteral("canvas line %1 kind %2 holds %3, the model %4")
                             .arg(lineText(key)).arg(kind).arg(value).arg(modelled[std::size_t(kind - 1)]);
        }
    }
    // The preview, in the middle of every seam's run where no seam with a value ends (a board's
    // edge may end in the middle of a cabinet's).
    if (!m_gap && m_page->m_SimulateCoeffImage->isCoeffImageInit()) {
        const QImage expected = expectedPreview();
        const QImage shown = m_page->m_SimulateCoeffImage->image();
        std::set<std::array<int, 2>> ends;
        for (const auto &seam : m_folded) {
            const std::array<PieceKey, 3> pieces = piecesOf(seam.first);
            ends.insert({pieces[0][0], pieces[0][1]});
            ends.insert({pieces[2][0], pieces[2][1]});
        }
        for (const auto &seam : m_seams) {
            const QPoint middle = rectOf(piecesOf(seam.first)[1]).center();
            if (ends.count({middle.x(), middle.y()}))
                continue;
            if (expected.isNull() || shown.pixel(middle) != expected.pixel(middle))
                found << QStringLiteral("the preview shows %1 in the middle of %2, the model %3")
                             .arg(QColor(shown.pixel(middle)).name(), lineText(seam.first),
                                  expected.isNull() ? QStringLiteral("nothing") : QColor(expected.pixel(middle)).name());
        }
    }
    if (!m_gap)
        found << dataDifferences();
    // The cards: card 1 holds what was sent last and keeps what was cured; card 2 is never written.
    const QByteArray live = calibrationLive(TestWall::uuidOf(1));
    const bool plainSent = m_cardPlain;
    if (live != m_liveNow)
        found << QStringLiteral("card 1's calibration data changed without a send");
    else if ((live == m_liveSent) != plainSent)
        found << QStringLiteral("card 1 holds %1 the plain data after a send of %2")
                     .arg(live == m_liveSent ? "" : "other than")
                     .arg(plainSent ? "them" : "seams");
    QByteArray saved;
    for (const SimCalibrationStore &store : storesOf(TestWall::uuidOf(1), &SimReceivingCard::calibration))
        saved += QByteArray::number(store.saved.size()) + ':' + managerkit::unstamped(store.saved);
    if (saved != m_saved)
        found << QStringLiteral("card 1 keeps calibration data other than those cured");
    const SimCalibrationStore second = storesOf(TestWall::uuidOf(2), &SimReceivingCard::calibration).value(0);
    if (second.live != m_second.live || second.saved != m_second.saved)
        found << QStringLiteral("card 2's calibration data were written");
    const QList<QUuid> uncured = m_page->uncuredCards();
    if (uncured != (m_uncured ? QList<QUuid>{TestWall::uuidOf(1)} : QList<QUuid>()))
        found << QStringLiteral("%1 uncured cards, the model %2").arg(uncured.size()).arg(m_uncured ? 1 : 0);
    return found;
}

void tst_GapModel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_settingsBefore = settingsFilePath();
    QVERIFY(managerkit::initServicesIn(m_dir.path()));
    QVERIFY(settingsFilePath().startsWith(m_dir.path()));
    QVERIFY(TestWall::loadAndConnect(twoGapCards(kRows, kCols)));
    mcgap_new::s_instructionsDelayMs = 0;
    mcgap_new::s_busyShowMs = 0;
    MaskWidget::setHoldTime(0);
    if (qEnvironmentVariableIsEmpty("RC_PARAMS"))
        qputenv("RC_PARAMS", kDefaultParams);
}

void tst_GapModel::cleanupTestCase()
{
    setSettingsFilePath(m_settingsBefore);
}

namespace {

// Runs a property over command sequences; empty when it held, else what the failing run found.
// The report of the last failing run (the shrunk case's) is kept, written to the log as it
// happens, and returned. propertiesLeft: this property and those the program runs after it.
// Picks: what else a case chooses before its commands (the wall), handed to the session.
template <typename Session, typename Command, typename... Picks>
QString failureOf(const char *description, const QString &folder, int propertiesLeft, propertycheck::Share share)
{
    QString last;
    const bool held = propertycheck::check(description, [&folder, &last](const std::vector<Command> &commands,
                                                                         const Picks &...picks) {
        Session session(folder, picks...);
        QStringList done;
        QStringList differences = session.differences();
        for (auto command = commands.cbegin(); differences.isEmpty() && command != commands.cend(); ++command) {
            session.run(*command);
            done << session.m_done;
            differences = session.differences();
        }
        if (differences.isEmpty())
            return;
        last = QStringLiteral("after %1:\n  %2")
                   .arg(done.isEmpty() ? QStringLiteral("the set-up") : done.join(QStringLiteral(", ")),
                        differences.join(QStringLiteral("\n  ")));
        qWarning().noquote() << "the property failed" << last;
        RC_FAIL(last.toStdString());
    }, 0, propertiesLeft, share);
    if (held)
        return {};
    return last.isEmpty() ? QStringLiteral("the property failed, and no run of it found a difference") : last;
}

} // namespace

// The rows each property's cases are dealt to: as many as the program's parts (PARTS in gap.cmake).
constexpr int kShares = 4;

void tst_GapModel::seamValuesAgree_data()
{
    propertycheck::addShareRows(kShares);
}

void tst_GapModel::seamValuesAgree()
{
    QFETCH(int, share);
    const QString failure = failureOf<GapSession, GapCommand, ShapePick>(
        "the canvas, the pattern window, the cards and the pictures agree with the model", m_dir.path(), 2,
        {share, kShares});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void tst_GapModel::correctionValuesAgree_data()
{
    propertycheck::addShareRows(kShares);
}

void tst_GapModel::correctionValuesAgree()
{
    QFETCH(int, share);
    // The property's own case count unless RC_PARAMS was given.
    const QByteArray given = qgetenv("RC_PARAMS");
    if (given == kDefaultParams)
        qputenv("RC_PARAMS", kCorrectionParams);
    const QString failure = failureOf<CorrectionSession, CorrectionCommand, ShapePick>(
        "in correction mode the canvas, the preview, the correction data and the cards agree", m_dir.path(), 1,
        {share, kShares});
    qputenv("RC_PARAMS", given);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

Q_DECLARE_METATYPE(std::vector<GapCommand>)
Q_DECLARE_METATYPE(std::vector<CorrectionCommand>)

namespace {

// A sequence run as the property runs it, the page and the model compared after each command.
template <typename Session, typename Command, typename... Picks>
void runSequence(const std::vector<Command> &commands, const QString &folder, const Picks &...picks)
{
    Session session(folder, picks...);
    QVERIFY2(session.differences().isEmpty(), "the set-up differs from the model");
    QStringList done;
    for (const Command &command : commands) {
        session.run(command);
        done << session.m_done;
        const QStringList differences = session.differences();
        QVERIFY2(differences.isEmpty(), qPrintable(QStringLiteral("after %1: %2")
                                                       .arg(done.join(QStringLiteral(", ")),
                                                            differences.join(QStringLiteral("; ")))));
    }
}

} // namespace

// Sequences of the gap-mode property, kept as rows.
void tst_GapModel::seamSequences_data()
{
    QTest::addColumn<int>("wall");
    QTest::addColumn<std::vector<GapCommand>>("commands");
    // A board edge stepped, then another board size with its export question closed: the page
    // keeps the board size it had, and the board edge its value.
    QTest::newRow("boardSizeOfferClosedKeepsBoards")
        << 0 << std::vector<GapCommand>{{Op::Display, 1, 0}, {Op::Select, 0, 0}, {Op::Step, 1, 1}, {Op::BoardSize, 0, 1}};
    // The same answered "Export" with the file dialog cancelled, then "Export" into a folder that is
    // not there: nothing exported, so the page keeps its size and the board edge its value, still
    // not exported.
    QTest::newRow("boardSizeExportNotWrittenKeepsBoards")
        << 0 << std::vector<GapCommand>{{Op::Display, 1, 0}, {Op::Select, 0, 0}, {Op::Step, 1, 1},
                                        {Op::BoardSize, 0, 3}, {Op::BoardSize, 0, 4}, {Op::Export, 0, 0}};
    // A board edge stepped, a size typed into the strip and its switch turned on, "Export" answered:
    // the file holds the work as it was, the strip's size cuts the cabinets, and a card turn and back
    // shows the exported seams.
    QTest::newRow("exportAskedByTheStripIsTheCardsPicture")
        << 0 << std::vector<GapCommand>{{Op::Display, 1, 0},    {Op::Select, 0, 0},     {Op::Step, 1, 1},
                                        {Op::StripType, 1, 2},  {Op::StripSwitch, 0, 2}, {Op::ShowCard, 1, 0},
                                        {Op::ShowCard, 0, 0}};
    // The wheel's focus moved to the bottom-right end, the end values turned off, then a locked
    // turn: the hidden end wheel keeps its value and the seam its values.
    // The page entered with card 2 (its instructions answered with their gap switch), seams set,
    // then left for card 1: the leave question, closed, keeps the page and its seams; answered
    // "Leave", the page is entered with card 1, whose own instructions are cancelled.
    QTest::newRow("leaveQuestionBeforeEntryWithAnotherCard")
        << 0 << std::vector<GapCommand>{{Op::Enter, 1, 0}, {Op::SelectAll, 0, 0}, {Op::Step, 1, 1}, {Op::Enter, 0, 1},
                                   {Op::Enter, 2, 0}};
    // The page entered with card 2, 32 typed as the strip's height and the switch turned on; card 2
    // goes and the page shows card 1, cut by its own boards: the custom size was card 2's, so the
    // switch is off and gives card 1's boards back; on again, it sends what it shows. Then card 1
    // goes too: the strip keeps the boards the page cut it by and has no cabinet to check against.
    QTest::newRow("stripFollowsTheCardShownAsTheShownCardGoes")
        << 0 << std::vector<GapCommand>{{Op::Enter, 0, 0},      {Op::StripType, 1, 2}, {Op::StripSwitch, 0, 0},
                                   {Op::Unplug, 1, 0},     {Op::StripSwitch, 0, 0}, {Op::StripSwitch, 0, 0},
                                   {Op::Unplug, 0, 0},     {Op::StripType, 1, 2}};
    // A seam selected, its step refused by every receiving card, then the refusal over and the same
    // step again: the cards take the gap-test bit at the second request (a refused write left the
    // page not knowing what they hold).
    QTest::newRow("refusedGapTestBitWrittenAgain")
        << 0 << std::vector<GapCommand>{{Op::Select, 0, 0}, {Op::Refuse, 0, 0}, {Op::Step, 1, 1}, {Op::Refuse, 0, 0},
                                        {Op::Step, 1, 1}};
    // A picture whose seams carry different colours imported, then the grid drawn anew by another
    // board size: each seam keeps its own colour on the window.
    QTest::newRow("colourPictureKeepsEachSeamsColour")
        << 0 << std::vector<GapCommand>{{Op::Import, 4, 0}, {Op::BoardSize, 0, 0}};
    // The LED boards shown, a picture imported, then boards of half the width: an edge the new
    // boards share with the old ones keeps the picture's values, as a card turn would draw it.
    QTest::newRow("pictureValuesStayOnEdgesTheNewBoardsShare")
        << 0 << std::vector<GapCommand>{{Op::Display, 3, 0}, {Op::Import, 0, 0}, {Op::BoardSize, 0, 0}};
    // The same with a seam stepped after the import, and "Export" to the new size's question: the
    // file holds every seam as set, the shared edges keep the picture's values, and a card turn and
    // back shows the exported seams.
    QTest::newRow("exportAskedByANewBoardSizeIsTheCardsPicture")
        << 0 << std::vector<GapCommand>{{Op::Display, 3, 0}, {Op::Import, 0, 0},   {Op::Select, 0, 0},
                                        {Op::Step, 1, 1},    {Op::BoardSize, 0, 2}, {Op::ShowCard, 1, 0},
                                        {Op::ShowCard, 0, 0}};
    // The LED boards shown, seams initialised with nothing set before, card 2 shown and card 1
    // again: the pattern window holds the initialised board edges at 128 as before the card turn
    // (an export paints them so, not black); so does the grid drawn anew with boards of the same size.
    // Every seam of the LED boards' display stepped and stepped back to 128, then another board
    // size: the page is still modified, but the board edges it drops hold no value, and it asks nothing.
    QTest::newRow("boardEdgesBackAtNeutralDroppedWithoutAQuestion")
        << 0 << std::vector<GapCommand>{{Op::Display, 1, 0}, {Op::SelectAll, 0, 0}, {Op::Step, 1, 1}, {Op::Step, 1, 0},
                                        {Op::BoardSize, 0, 0}};
    // The LED boards shown, a picture imported, boards of the cabinet's height (their edges across
    // the cabinets go), one seam initialised with nothing set before, and the first boards again:
    // the edges across come back with the picture's values, as without the reset.
    QTest::newRow("initialisingOneSeamKeepsThePicturesOtherBoardEdges")
        << 0 << std::vector<GapCommand>{{Op::Display, 3, 0}, {Op::Import, 0, 0}, {Op::BoardSize, 2, 0},
                                        {Op::Select, 0, 0}, {Op::Reset, 0, 0},   {Op::BoardSize, 1, 0}};
    QTest::newRow("initialisedBoardEdgesStayInTheWindowOverACardTurn")
        << 0 << std::vector<GapCommand>{{Op::Display, 1, 0}, {Op::SelectAll, 0, 0}, {Op::Reset, 0, 0},
                                        {Op::ShowCard, 1, 0}, {Op::ShowCard, 0, 0}};
    QTest::newRow("initialisedBoardEdgeStaysInTheWindowOverTheSameBoardSize")
        << 0 << std::vector<GapCommand>{{Op::Display, 1, 0}, {Op::Select, 0, 0}, {Op::Reset, 0, 0}, {Op::BoardSize, 1, 0}};
    // A board edge stepped, the page left for card 2 ("Leave" to the question about card 1's seams)
    // and entered again with card 1: what was let go is not asked about again, and the entry asks
    // nothing.
    QTest::newRow("seamsLetGoNotAskedAboutOnReentry")
        << 0 << std::vector<GapCommand>{{Op::Display, 3, 0}, {Op::Select, 0, 0}, {Op::Step, 742, 0}, {Op::Enter, 0, 0},
                                        {Op::Enter, 0, 0}};
    // A seam stepped and the whole screen initialised back to 128, then card 2 shown and the page
    // entered with card 1: its seams were set since the last export, also though each is back at
    // 128, and the page still counts them as modified.
    QTest::newRow("seamsResetToNeutralStayModifiedOverACardTurn")
        << 0 << std::vector<GapCommand>{{Op::Select, 0, 0}, {Op::Step, 1, 1}, {Op::Reset, 0, 0}, {Op::ShowCard, 1, 0},
                                        {Op::Enter, 0, 0}};
    // Two wheel turns on card 1 that end where they began, the page entered with card 2, and card 2
    // unplugged: the page shows card 1 again, whose turns are still not exported.
    QTest::newRow("turnsBackToNeutralStayModifiedAsTheOtherCardGoes")
        << 1 << std::vector<GapCommand>{{Op::Select, 0, 0}, {Op::Wheel, 2867, 12388}, {Op::Wheel, 6807, 12609},
                                        {Op::Enter, 131, 16757}, {Op::Unplug, 15183, 12553}};
    // A seam stepped on card 1, every receiving card refusing as the page is entered with card 2
    // (card 1's wall keeps the seam pattern), the refusal over, and the page entered with card 1
    // again: the page clears what it could not clear before.
    QTest::newRow("wallLeftInGapTestClearedWhenShownAgain")
        << 0 << std::vector<GapCommand>{{Op::Select, 0, 0}, {Op::Step, 1, 1}, {Op::Refuse, 0, 0}, {Op::Enter, 0, 2},
                                        {Op::Refuse, 0, 0}, {Op::Enter, 0, 0}};
    // Another board size, every seam of the boards' display stepped, card 2 shown and card 1 again:
    // the board edges card 1's document kept go back to the pattern window, though the canvas last
    // drew card 2's boards.
    QTest::newRow("keptBoardEdgesBackInTheWindowAfterAnotherCardsBoards")
        << 0 << std::vector<GapCommand>{{Op::BoardSize, 0, 0}, {Op::Display, 3, 0}, {Op::SelectAll, 0, 0},
                                        {Op::Wheel, 3, 0},     {Op::ShowCard, 3, 0}, {Op::ShowCard, 0, 0}};
    // Every edge of the LED boards stepped on card 1; the page entered with card 2, left ("Leave")
    // and entered with card 1, whose kept values come back; the whole screen initialised to 128,
    // card 2 shown and unplugged: the pattern window holds card 1's board edges at 128 again, as
    // before the card turn (an export paints them so, not black).
    QTest::newRow("boardEdgesInitialisedBackInTheWindowAfterACardTurn")
        << 3 << std::vector<GapCommand>{{Op::Display, 1479, 30283}, {Op::SelectAll, 3383, 20903},
                                        {Op::FastSteps, 1009, 6472}, {Op::Enter, 2503, 42057},
                                        {Op::Enter, 6632, 40966},   {Op::Reset, 40771, 54104},
                                        {Op::ShowCard, 23727, 50993}, {Op::Unplug, 34093, 7382}};
    // One end of a board edge stepped, a line of the selection keeping 128 on the window; the page
    // entered with card 2 and card 1 shown again: that line is back on the window at 128.
    QTest::newRow("boardEdgeAtNeutralBackInTheWindowAfterACardTurn")
        << 0 << std::vector<GapCommand>{{Op::Display, 3, 0}, {Op::Select, 0, 3}, {Op::Ends, 0, 0},
                                        {Op::Step, 0, 0},    {Op::Enter, 0, 0},  {Op::ShowCard, 0, 0}};
    // Red steps leaving a cabinet's edge on the window at 128 in red, the page entered with card 2
    // and card 2 gone (card 1 shown again), then a new board size: the edge is back on the window
    // at 128 in red, as before the card turn, not grey.
    QTest::newRow("cabinetEdgeAtNeutralKeepsItsColourRowAfterACardTurn")
        << 0 << std::vector<GapCommand>{{Op::Key, 0, 0},   {Op::Ends, 0, 0},   {Op::StepsThenSelect, 0, 4},
                                        {Op::Step, 0, 0},  {Op::Enter, 0, 0},  {Op::Unplug, 63, 0},
                                        {Op::BoardSize, 0, 0}};
    QTest::newRow("endsOffTakesWheelFocusBack")
        << 0 << std::vector<GapCommand>{{Op::Select, 0, 0}, {Op::Ends, 0, 0}, {Op::Wheel, 4, 1}, {Op::Ends, 0, 0},
                                   {Op::Wheel, 1, 1}};
    // The end values on and the focus moved to the upper-left wheel, the card shown unplugged (the
    // end values go off with it), plugged in and shown again, a seam selected: a locked turn steps
    // its average, as after the end values were switched off.
    QTest::newRow("cardGoneTakesWheelFocusBack")
        << 0 << std::vector<GapCommand>{{Op::Ends, 0, 0},     {Op::Wheel, 3, 0},  {Op::Unplug, 0, 0},
                                        {Op::Replug, 0, 0},   {Op::ShowCard, 0, 0}, {Op::Select, 0, 0},
                                        {Op::Wheel, 1, 0}};
    // The LED boards cut 32 x 32 on card 1 and their edges stepped; card 2 taken into use, the page
    // left and entered with card 1 (the custom size goes with the leave), cut by its own 32 x 16
    // boards: the values of the 32 x 32 edges stay the card's, neither drawn nor on the pattern
    // window, whose export would carry values the canvas does not show.
    QTest::newRow("keptEdgesOfACutGoneStayOutOfTheWindow")
        << 0 << std::vector<GapCommand>{{Op::BoardSize, 2, 0}, {Op::Display, 1, 0}, {Op::SelectAll, 0, 0},
                                        {Op::Step, 1, 0},      {Op::Enter, 0, 0},   {Op::Enter, 0, 0}};
    // The same with the 32 x 32 edges stepped and back at 128; card 1's seams exported, then cut
    // 32 x 32 again: nothing was set since the export, and leaving asks nothing.
    QTest::newRow("exportedEdgesAtNeutralAskNothingWhenTheirCutComesBack")
        << 0 << std::vector<GapCommand>{{Op::BoardSize, 2, 0}, {Op::Display, 1, 0}, {Op::SelectAll, 0, 0},
                                        {Op::Step, 1, 0},      {Op::Step, 1, 1},     {Op::Enter, 0, 0},
                                        {Op::Enter, 0, 0},     {Op::Export, 0, 0},   {Op::BoardSize, 2, 0},
                                        {Op::Enter, 0, 0}};
    // Card 1 cut 16 x 16, the page entered with card 2 by a card turn (card 1 not let go), then
    // card 2 unplugged: the page shows card 1 again, still cut 16 x 16, and so does the strip.
    QTest::newRow("sizeSetForACardStaysOverATurnAndTheOtherCardGoing")
        << 0 << std::vector<GapCommand>{{Op::BoardSize, 0, 0}, {Op::Enter, 0, 0}, {Op::Unplug, 3, 0}};
    // A seam stepped, the card shown unplugged with its export question answered "Export", plugged
    // back and shown again: the picture written as it went is its last, and its seams come back
    // as that picture holds them.
    QTest::newRow("seamsExportedAsTheCardWentComeBackWithIt")
        << 0 << std::vector<GapCommand>{{Op::Select, 0, 0}, {Op::Step, 1, 0}, {Op::Unplug, 0, 1}, {Op::Replug, 0, 0},
                                        {Op::ShowCard, 0, 0}};
    // The same with the LED boards shown from the display menu and the page entered with card 2
    // after the export: the picture written as the question was answered is card 1's seams.
    QTest::newRow("boardSizeAfterTheQuestionsExportDrawsThatPicture")
        << 0 << std::vector<GapCommand>{{Op::Display, 1, 0}, {Op::Import, 0, 0},   {Op::Select, 0, 0},
                                        {Op::Step, 1, 1},    {Op::BoardSize, 0, 2}, {Op::Enter, 0, 0},
                                        {Op::ShowCard, 0, 0}};
}

void tst_GapModel::seamSequences()
{
    QFETCH(int, wall);
    QFETCH(std::vector<GapCommand>, commands);
    runSequence<GapSession, GapCommand>(commands, m_dir.path(), ShapePick{wall});
}

// The size asked for by the strip's switch and refused: the switch goes back with the page's size.
void tst_GapModel::boardSizeRefusedFromStrip()
{
    GapSession session(m_dir.path());
    // A board edge stepped, 32 typed as the strip's height, the switch turned on and the export
    // question closed.
    for (const GapCommand &command : std::vector<GapCommand>{
             {Op::Display, 1, 0}, {Op::Select, 0, 0}, {Op::Step, 1, 1}, {Op::StripType, 1, 2}, {Op::StripSwitch, 0, 1}})
        session.run(command);
    const QStringList differences = session.differences();
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
    ResetPCBDlg *strip = ResetPCBDlg::instance();
    QCOMPARE(strip->resetSize(), QSize(32, 32));
    QVERIFY(!strip->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitchEnable"))->isChecked());
    QVERIFY(strip->findChild<QSpinBox *>(QStringLiteral("spinBox_Height"))->isEnabled());
    QCOMPARE(ProjectClient::instance()->eventDriver()->moduleSize(), kBoard);
}

// Sequences the correction property found, kept as rows.
void tst_GapModel::correctionSequences_data()
{
    QTest::addColumn<std::vector<CorrectionCommand>>("commands");
    // A seam stepped after a Send while it stayed selected, then another cabinet's seam selected:
    // the next Send takes the stepped seam's cabinet too.
    QTest::newRow("stepAfterSendGoesWithNextSend")
        << std::vector<CorrectionCommand>{{CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Send, 0, 0},
                                          {CorrectionOp::Step, 1, 1},
                                          {CorrectionOp::Select, 0, 4},
                                          {CorrectionOp::Send, 0, 0}};
    // A seam stepped and not sent, then the wizard's two results: the canvas comes back neutral on
    // freshly imported data (the value it showed in gap mode offered for export first, then the
    // correction data the step was folded into), and the Send writes no value the canvas no longer
    // shows.
    QTest::newRow("modeSwitchForgetsUnsentSeam")
        << std::vector<CorrectionCommand>{{CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::Mode, 0, 0},
                                          {CorrectionOp::Mode, 1, 0},
                                          {CorrectionOp::Send, 0, 0}};
    // The wizard's correction result again in correction mode: with nothing folded in it asks
    // nothing; with a step not yet folded in it offers the export before the import replaces the
    // data, and the Send after it writes the plain data.
    QTest::newRow("wizardAgainOffersExport")
        << std::vector<CorrectionCommand>{{CorrectionOp::Wizard, 0, 0},
                                          {CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::Wizard, 0, 0},
                                          {CorrectionOp::Send, 0, 0}};
    // A seam stepped and sent, then the correction data imported: the export is offered first, the
    // canvas comes back neutral on the new data, and the next Send writes them as imported.
    QTest::newRow("importOffersExportAndForgetsSeams")
        << std::vector<CorrectionCommand>{{CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::Send, 0, 0},
                                          {CorrectionOp::Import, 0, 0},
                                          {CorrectionOp::Send, 0, 0}};
    // The offer before an import closed: the import is not made, the seams stay on the canvas and
    // in the data, and a Send writes them.
    QTest::newRow("importOfferClosedKeepsSeams")
        << std::vector<CorrectionCommand>{{CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::Import, 1, 0},
                                          {CorrectionOp::Send, 0, 0}};
    // A seam stepped in gap mode, then the wizard finds correction mode: the canvas drawn anew
    // loses the value, which is offered for export first.
    QTest::newRow("gapValuesOfferedBeforeCorrectionMode")
        << std::vector<CorrectionCommand>{{CorrectionOp::Mode, 0, 0},
                                          {CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::Mode, 1, 0}};
    // A seam stepped in gap mode and back to 128, then the wizard finds correction mode: the seams
    // were set since the last export, and the switch asks about them as leaving would.
    QTest::newRow("gapSeamsBackAtNeutralOfferedBeforeCorrectionMode")
        << std::vector<CorrectionCommand>{{CorrectionOp::Mode, 0, 0},
                                          {CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::Step, 1, 1},
                                          {CorrectionOp::Mode, 1, 0}};
    // A seam of the first cabinet stepped and sent, the data imported afresh, then a seam of the
    // second cabinet picked and Send: the card takes the new data of both cabinets, not only of
    // the one picked, so the first cabinet loses the step the page no longer shows.
    QTest::newRow("sendAfterReimportTakesEveryCabinet")
        << std::vector<CorrectionCommand>{{CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::Send, 0, 0},
                                          {CorrectionOp::Wizard, 0, 0},
                                          {CorrectionOp::Select, 0, 4},
                                          {CorrectionOp::Send, 0, 0}};
    // A seam folded in by a new board size, reset on the new canvas and stepped again: its data are
    // the file's again, and the preview shows the new value once, on them.
    QTest::newRow("selectedResetAfterFoldShowsNextStepOnce")
        << std::vector<CorrectionCommand>{{CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 34, 0},
                                          {CorrectionOp::BoardSize, 0, 0},
                                          {CorrectionOp::SelectAll, 0, 0},
                                          {CorrectionOp::Reset, 0, 0},
                                          {CorrectionOp::Step, 34, 0}};
    // A seam stepped and not sent, then a new LED-board size: the canvas comes back neutral, the
    // step is folded into the correction data rather than lost, and the preview shows them.
    QTest::newRow("boardSizeFoldsUnsentSeam")
        << std::vector<CorrectionCommand>{{CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::BoardSize, 0, 0},
                                          {CorrectionOp::Send, 0, 0}};
    // Then the whole screen initialised: the data go back to those imported, and so does the
    // preview, which was drawn anew with the step.
    QTest::newRow("wholeResetAfterFoldShowsImportedData")
        << std::vector<CorrectionCommand>{{CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::BoardSize, 0, 0},
                                          {CorrectionOp::Reset, 0, 0}};
    // A step folded in as the card went and not exported, then carried into gap mode by the switch
    // with no seam stepped since: the card going offers it once.
    QTest::newRow("stepsCarriedIntoGapModeOfferedAsCardGoes")
        << std::vector<CorrectionCommand>{{CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 2680, 0},
                                          {CorrectionOp::Reconnect, 0, 0},
                                          {CorrectionOp::Mode, 0, 0},
                                          {CorrectionOp::Reconnect, 0, 0}};
    // The data imported again hold nothing to export: the card going asks nothing.
    QTest::newRow("wholeResetAfterFoldLeavesNothingToExport")
        << std::vector<CorrectionCommand>{{CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 2680, 0},
                                          {CorrectionOp::BoardSize, 0, 0},
                                          {CorrectionOp::Reset, 0, 0},
                                          {CorrectionOp::Reconnect, 0, 0}};
    // A seam folded in by a new board size, then reset on the new canvas: its data go back to the
    // file's, with nothing left to export.
    QTest::newRow("selectedResetAfterFoldShowsImportedData")
        << std::vector<CorrectionCommand>{{CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 4582, 0},
                                          {CorrectionOp::BoardSize, 0, 0},
                                          {CorrectionOp::SelectAll, 0, 0},
                                          {CorrectionOp::Reset, 0, 0},
                                          {CorrectionOp::Reconnect, 0, 0}};
    // A board's seam stepped on other boards, then the card gone and back: its own boards take the
    // value out of the data, which are the file's again, so the import offers nothing.
    QTest::newRow("boardSeamsDroppedLeaveNothingToExport")
        << std::vector<CorrectionCommand>{{CorrectionOp::Display, 1, 0},
                                          {CorrectionOp::BoardSize, 2, 0},
                                          {CorrectionOp::Select, 0, 2062},
                                          {CorrectionOp::Step, 139, 920},
                                          {CorrectionOp::Reconnect, 0, 0},
                                          {CorrectionOp::Import, 0, 0}};
    // A seam stepped and not sent, then the canvas shows the LED boards: the cabinets' seam map
    // starts afresh, the step folded into the data rather than lost.
    QTest::newRow("displaySwitchFoldsUnsentSeam")
        << std::vector<CorrectionCommand>{{CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::Display, 1, 0},
                                          {CorrectionOp::Send, 0, 0}};
    // The wizard's correction finding while the canvas shows the LED boards: the grid drawn anew
    // shows them again, so a step reaches the boards' seam map and the import offers it for export.
    QTest::newRow("wizardKeepsBoardDisplay")
        << std::vector<CorrectionCommand>{{CorrectionOp::Display, 1, 0},
                                          {CorrectionOp::Wizard, 0, 0},
                                          {CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::Import, 0, 0}};
    // A step on an LED board's seam sent, then other boards: the value goes from the data with the
    // old boards' edges, offered for export first, and the preview shows the data without it.
    QTest::newRow("boardSizeOffersBoardSeams")
        << std::vector<CorrectionCommand>{{CorrectionOp::Display, 1, 0},
                                          {CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::Send, 0, 0},
                                          {CorrectionOp::BoardSize, 0, 0}};
    // The question closed: the boards and the value stay.
    QTest::newRow("boardSizeOfferClosedKeepsBoardSeams")
        << std::vector<CorrectionCommand>{{CorrectionOp::Display, 1, 0},
                                          {CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::BoardSize, 0, 1},
                                          {CorrectionOp::Send, 0, 0}};
    // A step on an LED board's seam reset before it was sent: the data are the file's again and
    // hold nothing on the boards' edges, so other boards take nothing out of them and ask nothing.
    QTest::newRow("boardSeamResetLeavesBoardSizeNothingToAsk")
        << std::vector<CorrectionCommand>{{CorrectionOp::Display, 3, 0},
                                          {CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 16834, 0},
                                          {CorrectionOp::Reset, 0, 0},
                                          {CorrectionOp::BoardSize, 0, 0}};
    // Other boards, then the card gone and back: the page draws the card's own boards, and a step
    // on one's edge reaches the correction data, so the import offers it for export.
    QTest::newRow("reconnectCutsDataByCardBoards")
        << std::vector<CorrectionCommand>{{CorrectionOp::BoardSize, 0, 0},
                                          {CorrectionOp::Reconnect, 0, 0},
                                          {CorrectionOp::Display, 1, 0},
                                          {CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::Import, 0, 0}};
    // The card back in gap mode, then correction mode found: the data are cut by the card's boards
    // as the canvas is, and a step on a board's edge reaches them.
    QTest::newRow("correctionAfterGapReconnectCutsDataByCardBoards")
        << std::vector<CorrectionCommand>{{CorrectionOp::BoardSize, 0, 0},
                                          {CorrectionOp::Mode, 0, 0},
                                          {CorrectionOp::Reconnect, 0, 0},
                                          {CorrectionOp::Mode, 1, 0},
                                          {CorrectionOp::Display, 1, 0},
                                          {CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::Import, 0, 0}};
    // A step on an edge of the other boards sent, then the card gone and back: the value goes from
    // the data with those boards, offered for export first.
    QTest::newRow("reconnectOffersOtherBoardSeams")
        << std::vector<CorrectionCommand>{{CorrectionOp::BoardSize, 0, 0},
                                          {CorrectionOp::Display, 1, 0},
                                          {CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::Send, 0, 0},
                                          {CorrectionOp::Reconnect, 0, 0},
                                          {CorrectionOp::Send, 0, 0}};
    // Every seam of other boards stepped and folded into the data by the switch to the cabinets,
    // the card gone and back (the values gone from the data with those boards), then every seam
    // stepped: the preview shows the data the page drew it from anew, without the old boards'
    // values, and the step on them.
    QTest::newRow("reconnectDroppingBoardSeamsRedrawsPreview")
        << std::vector<CorrectionCommand>{{CorrectionOp::BoardSize, 3, 0},
                                          {CorrectionOp::Display, 1, 0},
                                          {CorrectionOp::SelectAll, 0, 0},
                                          {CorrectionOp::Step, 1, 1},
                                          {CorrectionOp::Display, 0, 0},
                                          {CorrectionOp::Reconnect, 0, 0},
                                          {CorrectionOp::SelectAll, 0, 0},
                                          {CorrectionOp::Step, 1, 1}};
    // Every seam stepped and sent, one of them reset, then every seam stepped again: the preview
    // shows each seam's value once, the others' not on top of the data that already hold them.
    QTest::newRow("selectedResetAfterSendShowsEachValueOnce")
        << std::vector<CorrectionCommand>{{CorrectionOp::SelectAll, 0, 0},
                                          {CorrectionOp::Step, 1, 0},
                                          {CorrectionOp::Send, 0, 0},
                                          {CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Reset, 0, 0},
                                          {CorrectionOp::SelectAll, 0, 0},
                                          {CorrectionOp::Step, 1, 0}};
    // A seam folded in by a new board size and reset on the new canvas leaves data the file's again:
    // gap mode carries nothing over, and the card going asks nothing.
    QTest::newRow("selectedResetAfterFoldCarriesNothingIntoGapMode")
        << std::vector<CorrectionCommand>{{CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 9022, 0},
                                          {CorrectionOp::BoardSize, 0, 0},
                                          {CorrectionOp::Reset, 0, 0},
                                          {CorrectionOp::Mode, 0, 44345},
                                          {CorrectionOp::Reconnect, 46747, 45971}};
    // The same with the other display drawn in place of a new board size, and the whole screen
    // reset.
    // A board edge stepped on other boards, carried into gap mode, the card gone and back with its
    // own boards, a gap step, then correction mode: the gap seams and the board edge's data are
    // offered once each; the data then are the file's, and the import asks nothing more.
    QTest::newRow("boardEdgeDroppedOnCorrectionModeIsOfferedOnce")
        << std::vector<CorrectionCommand>{{CorrectionOp::Display, 1, 0},   {CorrectionOp::BoardSize, 0, 1},
                                          {CorrectionOp::Select, 0, 0},    {CorrectionOp::Step, 28204, 39518},
                                          {CorrectionOp::Mode, 0, 0},      {CorrectionOp::Reconnect, 0, 0},
                                          {CorrectionOp::Select, 1, 28174}, {CorrectionOp::Step, 20893, 14304},
                                          {CorrectionOp::Mode, 1, 0}};
    QTest::newRow("resetAfterDisplaySwitchCarriesNothingIntoGapMode")
        << std::vector<CorrectionCommand>{{CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 9022, 0},
                                          {CorrectionOp::Display, 1, 0},
                                          {CorrectionOp::SelectNone, 0, 0},
                                          {CorrectionOp::Reset, 0, 0},
                                          {CorrectionOp::Mode, 0, 0},
                                          {CorrectionOp::Reconnect, 0, 0}};
    // A step in correction mode not folded in yet, then gap mode and the card gone and back: the
    // step is the user's work, kept in the card's correction data.
    QTest::newRow("gapModeReconnectKeepsCorrectionStep")
        << std::vector<CorrectionCommand>{{CorrectionOp::Select, 0, 0},
                                          {CorrectionOp::Step, 664, 0},
                                          {CorrectionOp::Mode, 0, 0},
                                          {CorrectionOp::Reconnect, 0, 0}};
}

void tst_GapModel::correctionSequences()
{
    QFETCH(std::vector<CorrectionCommand>, commands);
    runSequence<CorrectionSession, CorrectionCommand>(commands, m_dir.path());
}

int main(int argc, char **argv)
{
    const propertycheck::OwnHome home;
    if (!home.isValid())
        return 1;
    QApplication app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    tst_GapModel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_gapmodel.moc"
