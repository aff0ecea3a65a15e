#pragma once

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <functional>

class CardHandle;
class QWidget;
class VDLConnection;

// The connection page's "Export" and "Import": the diagram's wiring to a connection file and back.
// A ".csv" name (exactly that suffix) takes the diagram's own CSV form, any other name the JSON form
// of the connection object. Neither talks to a sender card.
class ConnectionFiles
{
    Q_DECLARE_TR_FUNCTIONS(ConnectionFiles)

public:
    // What became of a file: the diagram written or rebuilt, the user declined (an overloaded port
    // in a write; in a read, a wiring that drops calibration data adjusted and not exported), the
    // file not written, the file refused as CSV or as JSON, or a readable CSV file whose chains the
    // diagram could not build.
    // CardChanged: the card the file was for went, or the page turned to another, while the
    // question about its calibration data was up.
    enum class Result { Done, Declined, NotWritten, InvalidCsv, InvalidJson, NotBuilt, CardChanged };
    // Gives the card whose wiring the file becomes, as the page sees it at the time of the call.
    using CardOf = std::function<CardHandle()>;

    static QString fileFilter();
    static bool isCsvPath(const QString &path);

    // The save dialog over the page, then exportTo with the chosen path.
    static void exportConnection(QWidget *page);
    // The open dialog over the page, then importFrom with the chosen path under the page-area overlay;
    // `chosen` runs once a file was chosen, before it is read, and may refuse it (false). Answers whether the diagram now holds
    // the file's wiring. `card`: whose wiring the file becomes (the card in use when none is given),
    // whose calibration data it may drop.
    static bool importConnection(QWidget *page, const std::function<bool()> &chosen = {}, const CardOf &card = {});

    // Writes the diagram to path; tells the user on the status bar. False when nothing was written
    // (the user declined an overloaded port, or the file could not be written).
    static bool exportTo(const QString &path);
    // Replaces the diagram with the wiring of the file; on false the diagram is as it was. message
    // gets the tip the overlay closes with (empty when there is none).
    static bool importFrom(const QString &path, QString *message, const CardOf &card = {});
    // What the user is told when the file is not imported as its card changed (CardChanged).
    static QString cardChangedText();

    // The file work of exportTo and importFrom, without telling the user.
    static Result writeFile(const QString &path);
    static Result readFile(const QString &path, const CardOf &card = {});
    // Builds the diagram from `wiring` through `build` once the calibration data of `card`'s card
    // (the card in use when none is given) it drops may go, while that is still the card `card` gives.
    static Result built(VDLConnection *wiring, const std::function<bool()> &build, const CardOf &card = {});

private:
    // The wiring a connection CSV file gives the diagram (grid and chains), to be checked before
    // the diagram takes it.
    static VDLConnection csvWiring(const QJsonObject &info, const QMap<int, QJsonArray> &chains);
};
