#pragma once

#include "device/CardHandle.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>
#include <QUuid>

#include "ScreenType.h"

#include <functional>

class CBinPixelData;
class MCCusSwitchButton;
class QWidget;
class ScreenPrintDlg;
class ShownCard;
class SimulateCoeffImage;
class VDLConnection;

namespace CorrectManger {
class CorrectDataHelperManger;
}

// Rules the calibration page and the gap page share, so that the twins read the same setting, place
// their picture the same way and hand the test pattern the same cabinets.
namespace CorrectionPages {

constexpr float kDefaultGamma = 2.2f;

// The simulation gamma of a `gammaValue` setting text: anything but a finite number above 0 (the
// renderer raises to 1 / gamma, so 0 or "nan" would paint the simulation black) gives 2.2.
float gammaFromText(const QString &text);
// The same of the loaded settings.
float simulationGamma();

// Where the picture starts on the desktop: the last screen's top-left corner when there are two or
// more screens (the wall is usually the extra output), else the origin.
QPoint startPosition(const QList<QRect> &screenGeometries);
QPoint desktopStartPosition();

// One cabinet entry per port block of a card's calibration work: its rectangle, port, number on the
// port from 1 and its LED boards by number.
QList<tagModule> screenPrintModules(const CorrectManger::CorrectDataHelperManger &work);
// Gives the test-pattern panel those cabinets and the connection diagram's backup ports.
void updateScreenPrintModules(const CorrectManger::CorrectDataHelperManger &work, ScreenPrintDlg *panel);

// Lets every operating-instructions dialog (on either page, or from the troubleshooting window) fill
// the device library's connection from the connection diagram before it judges the wiring. The
// first call installs it for the process; later calls do nothing.
void installInstructionsConnectionFiller();

// ---- correction data before seam work ----
// Answers of the question whether correction data is to come from files or be the default data.
enum CorrectDataSource { FromCorrectFiles = 1, FromDefaultData = 0 };
// Asks "Need to import a full screen correction file before performing sewing operations" with the
// buttons "CorrectData " and "DefaultData": FromCorrectFiles, FromDefaultData, or anything else
// when the window was closed.
int askCorrectDataSource(QWidget *parent);

// ---- the leave question ----
// The names of the cards whose work a leave question covers, as the question names them, when one
// of them is not the card the page shows; empty when the work is that card's alone (the question
// then keeps its plain text). Either way "Leave" drops no card's work unseen.
QString coveredCardNames(const QList<QUuid> &cards, const QUuid &shownCard);
// The work document of a card by its id (a card gone keeps its document; a null id: the no-card one).
CorrectManger::CorrectDataHelperManger *cardDocument(const QUuid &card);
// The cards whose documents hold the mark (CorrectDataHelperManger::holdsUncured or
// holdsUnsavedBatches), as a leave question covers them: the page's card first while it is in use
// (a card gone cannot be cured; its mark comes back with it) or none is, then the other cards in use.
QList<QUuid> markedCards(const QUuid &pageCard, bool (CorrectManger::CorrectDataHelperManger::*mark)() const);
// The answer to a question about the switches of `askedFor` (asked without blocking, so that the
// page may show another card by then) is for the card the page's actions are for now, by the rule
// its switches keep (switchRefusedWithNoneShown): false. Otherwise the page tells why the answer
// changes nothing, and true: the question was about another card, or it was asked while no card was
// in use and the page has not heard of the card in use since, or shows that card by now (the
// tip then says when the question was asked).
bool refuseAnswerForAnotherCard(QWidget *page, const CardHandle &askedFor, const ShownCard &shown);
// Whether a page takes a grid told for the card in use: a page not shown follows the card in use; a
// page shown keeps the grid of the card it shows, another one, until it reads the card in use itself.
bool takesToldGrid(bool pageShown, const ShownCard &shown);
// A switch clicked while the page let go of its card and has not heard of the card in use since is
// for no card: true, with the switch put back and the reason on the status bar.
bool switchRefusedWithNoneShown(MCCusSwitchButton *button, const ShownCard &shown);
// The board-size strip's switch (sender) clicked while the page shows no card sets no card's size:
// true, with the switch put back and the reason on the status bar.
bool stripRefusedWithNoCard(const QObject *sender, const ShownCard &shown);

// ---- the LED-board size ----
// The size the work of a card is cut by: the size set for that card, else as its boards give it,
// whichever card is in use (EventDriver::moduleSize); 0 x 0 without a driver.
QSize boardSizeOf(const CardHandle &card);
// That size as cabinets of `cabinet` take it: a side the cabinet's does not split into by the
// strip's rule (ResetPCBDlg::fitsCabinet) refuses it, and the card counts as giving none (0 x 0);
// with `say`, the status bar tells why. A cabinet not known yet (a side of 0) takes any size.
QSize boardSizeIn(const CardHandle &card, QSize cabinet, bool say = false);
// Sets the size of that card alone: a page showing one card while another came into use sets no
// size of the other.
void setBoardSize(const CardHandle &card, const QSize &size);
// That card's size is read again when next asked; other cards' sizes, which other pages may show
// and cut those cards' work by, stay.
void forgetBoardSize(const QUuid &card);
// The sizes of the cards a page read or set a size for while shown, and of the card it shows: a page
// that turned away from a card while shown lets that card's size go with its own when it is left.
void forgetBoardSizes(QSet<QUuid> &held, const QUuid &shown);

// ---- the LED-board size in the receiving cards' parameters ----
// The sides of the LED-board size a change of the parameter image at `address` gives, from the
// image's bytes there (little-endian 16-bit): the width at address 2, the height at address 4 or
// right after the width. A side the bytes do not hold whole keeps its value. False, with nothing
// changed, for another address, bytes that hold no side, or a side the cabinet (when its size is
// known, not 0) does not split into by the strip's rule: a board size chosen by hand is refused so.
bool boardSidesFromParameters(quint32 address, const QByteArray &bytes, QSize cabinet, quint16 &width,
                              quint16 &height);

// ---- the wiring kept ----
// Whether the wiring a page kept (given by the connection page while the page was hidden, or read at
// its last connect) is still `card`'s as the page enters showing that card: the library's object
// while it holds that card's wiring (a read of another card's wiring rewrites it in place), or a
// wiring of the connection page's own given while the page showed that card (keptForCard). When it
// is not, the page reads the card's own.
bool keptWiringIsCards(const VDLConnection *kept, bool keptForCard, const CardHandle &card);
// The card's wiring read now, as the library's object then holds it; null when the read failed.
VDLConnection *readWiring(const CardHandle &card, int timeoutMs);

// ---- device commands ----
// Runs the command under a busy window with the text over parent, keeps the window up for
// closeAfterMs once the command is done (the event loop keeps running), and gives the command's
// result.
int runWithBusyWindow(QWidget *parent, const QString &text, int closeAfterMs, const std::function<int()> &command);
// The tip of a command's outcome over parent: done as a success tip when ok, else failed as a
// failure tip.
void showResultTip(QWidget *parent, bool ok, const QString &done, const QString &failed);

// What the calibration and gap pages show of the card whose work they show: its name, or that
// they show no card's.
QString workCardText(const CardHandle &card);

// ---- export ----
// Exports the correction data of a card's work into a folder the user picks, with its tips over
// page (doneText when every file was written): 1 done, or nothing held data to export; 0 the
// folder dialog was cancelled; -1 failed, among it data that did not all reach the folder.
int exportCorrectData(CorrectManger::CorrectDataHelperManger &work, QWidget *page, const QString &doneText);

// ---- the coefficient simulation ----
// The whole-screen file the simulation is assembled into: in the documents folder, not in whatever
// folder the process happens to run in.
QString workingScreenFile();
// What assembling the whole screen came to.
enum class ScreenAssembly { Assembled, NothingExported, NotAScreen };
// Exports the correction data of a card's work into the documents folder (without asking) and
// reads the files back as one screen of rows x cols cabinets of the module size, into screen and
// the file. message takes the work's word on the export.
ScreenAssembly assembleScreenFile(CorrectManger::CorrectDataHelperManger &work, CBinPixelData &loader, int rows,
                                  int cols, QSize module, QByteArray &screen, const QString &file, QString &message);
// The same into the working file: false when nothing was exported or the files do not make that
// screen.
bool assembleScreenData(CorrectManger::CorrectDataHelperManger &work, CBinPixelData &loader, int rows, int cols,
                        QSize module, QByteArray &screen);
// Renders a screen into the simulation window, for the test pattern's request (its rectangle, its
// type as display channel: R, G, B to 0, 1, 2, others 3 all; its level), with the current
// correction type; the window stays hidden. True when the render succeeded.
// The records of a block's rectangle as the simulation holds them: the layer the type sends, as
// the screen it was built of takes it from a cabinet of more layers.
QByteArray simulationRecords(const QByteArray &data, QSize size, quint8 chosenLayer);

bool renderCoeffSimulation(SimulateCoeffImage &window, const tagScreenType &request, const QByteArray &screen,
                           float gamma);
// The simulation paints the coefficients of the card it was made for (madeFor) over that card's wall:
// a page that shows another card drops it (hidden, not set up, madeFor cleared) until that card's own
// is made.
void keepSimulationOf(const QUuid &shown, SimulateCoeffImage *window, QUuid &madeFor);
// The simulation channel a test-pattern type selects: R, G, B and W (0, 1, 2, 6) give 0 to 3, other
// types none (-1).
int patternChannel(int patternType);
// What a test-pattern type shows: with the simulation on, R, G, B and W show that channel of the
// simulated coefficients in place of the pattern window; Normal (7) hides both; any other pattern
// shows the pattern window. The panel's signals stay blocked while its window is shown or hidden.
void showPatternType(int patternType, bool simulateOn, SimulateCoeffImage *window, ScreenPrintDlg *panel);

} // namespace CorrectionPages
