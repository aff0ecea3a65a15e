#pragma once

#include "BlinkDialog.h"
#include "GapProtocol.h"

#include <QHostAddress>
#include <QPoint>
#include <QString>

#include <memory>

class QCoreApplication;
class QTranslator;
class Server;

// Start-up of the gap pattern program: the window with its command server, wired both ways.
namespace PatternProgram {

// Where the window starts: the top-left corner of the last screen when there are two or more
// (the wall is usually fed by the extra output), else the origin.
QPoint startOrigin();

// The stand-alone window at (origin, 100 x 100) with its server listening on address and port;
// the window owns the server.
std::unique_ptr<BlinkDialog> create(const QPoint &origin,
                                    const QHostAddress &address = QHostAddress(QHostAddress::LocalHost),
                                    quint16 port = GapProtocol::kPort);

// The server a window made by create() owns.
Server *server(const BlinkDialog *window);

// The settings file of the main program, which holds the language it shows.
QString mainProgramSettingsFile();

// Installs on app the main program's catalogue (from folder) of the language the main program shows:
// the one saved in settingsFile, else the first of the system's languages that has a catalogue, else
// English. The translator is a child of app; null when no catalogue could be loaded.
QTranslator *installCatalogue(QCoreApplication &app, const QString &settingsFile, const QString &folder);

} // namespace PatternProgram
