#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include "ScreenType.h"

class ScreenPrintDlg;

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

// One cabinet entry per port block of the calibration manager: its rectangle, port, number on the
// port from 1 and its LED boards by number.
QList<tagModule> screenPrintModules();
// Gives the test-pattern panel those cabinets and the connection diagram's backup ports.
void updateScreenPrintModules(ScreenPrintDlg *panel);

// Lets every operating-instructions dialog (on either page, or from the troubleshooting window) fill
// the device library's connection from the connection diagram before it judges the wiring. The
// first call installs it for the process; later calls do nothing.
void installInstructionsConnectionFiller();

} // namespace CorrectionPages
