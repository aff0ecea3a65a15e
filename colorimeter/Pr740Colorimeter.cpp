/*
 * Sends text commands to the instrument and turns its comma-separated replies into readings. Both
 * measuring methods need an open port and pass the reply to parseReply, which checks the status,
 * reads three numbers and leaves the reason for a failure in lastError(). Measure_PR740_CommandM_1
 * then adds a row to the day's table, while Measure_PR740_CommandD_2 shows a message box when the
 * reply is rejected.
 */
#include "Pr740Colorimeter.h"

#include "MeasureCsvFile.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

// Compared as text, so all five zeros must be there: a status of "0" is no success.
const QString kOkStatus = QStringLiteral("00000");

struct ErrorEntry
{
    int code;
    const char *text;
};

// Looked up by exact code, so the order of entries is free as long as codes stay distinct. The
// macro only marks the texts for translation; errorText translates them when asked.
const ErrorEntry kErrorTexts[] = {
    {-2000, QT_TRANSLATE_NOOP("Pr740Colorimeter",
                              "This error code is returned whenever a response code is requested that does not exist!")},
    {-1035, QT_TRANSLATE_NOOP("Pr740Colorimeter", "Measurement title too long!")},
    {-1021, QT_TRANSLATE_NOOP("Pr740Colorimeter", "Measurement title too long!")},
    {-1024, QT_TRANSLATE_NOOP("Pr740Colorimeter", "Invalid R command!")},
    {-1022, QT_TRANSLATE_NOOP("Pr740Colorimeter", "Measurement title field empty after sending L command!")},
    {-1019, QT_TRANSLATE_NOOP("Pr740Colorimeter", "Invalid Sync mode!")},
    {-1001, QT_TRANSLATE_NOOP("Pr740Colorimeter", "Too many fields in setup command!")},
    {-1000, QT_TRANSLATE_NOOP("Pr740Colorimeter", "Illegal command!")},
    {-9, QT_TRANSLATE_NOOP("Pr740Colorimeter", "Sync Error!")},
};

// The two response types share member names but no base type, so a template serves both.
template <typename Response, typename Parsed>
void fillResponse(const Parsed &parsed, Response &response)
{
    response.text = parsed.text;
    response.luminance = parsed.luminance;
    response.cx = parsed.cx;
    response.cy = parsed.cy;
}

} // namespace

Pr740Colorimeter::Pr740Colorimeter()
    : csvFile(std::make_unique<MeasureCsvFile>())
{
}

// Defined here because unique_ptr needs the complete MeasureCsvFile to delete it, and the header
// only declares that class.
Pr740Colorimeter::~Pr740Colorimeter() = default;

bool Pr740Colorimeter::Online()
{
    // A port that merely opens may hold any device: only one that answers the read of the last
    // measurement, in remote mode, with the instrument's status code is taken for the instrument.
    for (const char *letter : {"P", "H", "O", "T", "O"})
        send(QString::fromLatin1(letter));
    QString reply;
    // A reply without its closing CR LF counts as cut off and fails the probe.
    if (!sendAndReceive(QStringLiteral("D2\n"), reply) || !reply.endsWith(QLatin1String("\r\n")))
        return false;
    static const QRegularExpression status(QStringLiteral("^-?[0-9]{1,5}$"));
    // An error status passes as well, since it also identifies the instrument: "-1000\r\n" has no
    // comma, so the whole reply is taken, trimmed to "-1000" and matched. "#garbage#" does not
    // match.
    return status.match(reply.section(QLatin1Char(','), 0, 0).trimmed()).hasMatch();
}

QString Pr740Colorimeter::GetDeviceType()
{
    return QStringLiteral("PR-740");
}

void Pr740Colorimeter::initialize()
{
}

void Pr740Colorimeter::OpenRemoteMode()
{
    if (!checkOpen())
        return;
    // The instrument takes the remote-mode word one letter at a time.
    for (const char *letter : {"P", "H", "O", "T", "O"})
        send(QString::fromLatin1(letter));
}

void Pr740Colorimeter::ExitRemoteMode()
{
    if (checkOpen())
        send(QStringLiteral("Q"));
}

bool Pr740Colorimeter::parseReply(const QString &reply, StatusAt statusAt, ParsedReply &parsed)
{
    QString line = reply;
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    // Empty parts are kept so that later fields hold their positions. An empty line still gives
    // one empty field, so first() has something to return.
    parsed.fields = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
    parsed.status = parsed.fields.first();
    // The End check tolerates characters in front of the code, such as "xx00000"; the Start check
    // tolerates them after it.
    const bool statusOk = statusAt == StatusAt::End ? parsed.status.endsWith(kOkStatus)
                                                    : parsed.status.startsWith(kOkStatus);
    const QString printableLine = printable(line.toLocal8Bit());
    if (!statusOk) {
        if (line.isEmpty() && !lastError().isEmpty())
            return false; // no reply at all: the exchange already said so
        bool isCode = false;
        // "-9" gives "The instrument reported error -9: Sync Error!", while a status that is no
        // integer gets the whole reply quoted instead.
        const int code = parsed.fields.first().trimmed().toInt(&isCode);
        setLastError(isCode ? QStringLiteral("The instrument reported error %1: %2").arg(code).arg(errorText(code))
                            : QStringLiteral("Unrecognised reply: \"%1\"").arg(printableLine));
        return false;
    }
    // "00000,0,10.5" is reported as 3 of 5 fields. Fields beyond the fifth are ignored.
    if (parsed.fields.size() < 5) {
        setLastError(QStringLiteral("Incomplete reply (%1 of 5 fields): \"%2\"")
                         .arg(parsed.fields.size())
                         .arg(printableLine));
        return false;
    }
    parsed.text = parsed.fields.at(1);
    // Fields 2 to 4 go to luminance, x and y in this order. A failure part way leaves the earlier
    // ones filled in, so callers copy the result only after success.
    double *targets[] = {&parsed.luminance, &parsed.cx, &parsed.cy};
    for (int i = 0; i < 3; ++i) {
        bool isNumber = false;
        *targets[i] = parsed.fields.at(2 + i).toDouble(&isNumber);
        if (!isNumber) {
            // Messages count fields from 1: a bad luminance, at index 2, is reported as field 3.
            setLastError(QStringLiteral("Reply field %1 is not a number: \"%2\"").arg(3 + i).arg(printableLine));
            return false;
        }
    }
    return true;
}

bool Pr740Colorimeter::Measure_PR740_CommandM_1(const tagMeasureOrderItem &item, tagResponseCommandD1 &response)
{
    if (!checkOpen())
        return false;
    QString reply;
    // The result is not tested here: an empty reply fails in parseReply, which keeps the error
    // text already set.
    sendAndReceive(item.command + QLatin1Char('\n'), reply);
    // Waits before the reply is judged, so a failed measurement is also followed by the settle
    // time.
    settle(timing().measureSettleMs);

    ParsedReply parsed;
    if (!parseReply(reply, StatusAt::End, parsed))
        return false;
    fillResponse(parsed, response);

    csvFile->setCell(1, item.command);
    // The table gets the instrument's own digits, not the converted numbers: "0.3290" keeps its
    // last zero.
    for (int i = 0; i < 3; ++i)
        csvFile->setCell(2 + i, parsed.fields.at(2 + i));
    // The reading stands; a row the table cannot take (the file open elsewhere) is reported by the run.
    if (!csvFile->appendRow())
        noteUnwritten(MeasureCsvFile::filePath());
    return true;
}

bool Pr740Colorimeter::Measure_PR740_CommandD_2(const tagMeasureOrderItem &item, tagResponseCommandD2 &response)
{
    if (!checkOpen())
        return false;
    QString reply;
    sendAndReceive(item.command + QLatin1Char('\n'), reply);

    ParsedReply parsed;
    if (!parseReply(reply, StatusAt::Start, parsed)) {
        // A status that is not an integer becomes 0, which has no entry in the table, so the box
        // shows the unknown-error text; lastError() keeps the detailed reason.
        ShowErrorMessageBox(parsed.status.trimmed().toInt());
        return false;
    }
    fillResponse(parsed, response);
    return true;
}

QString Pr740Colorimeter::errorText(int code)
{
    for (const ErrorEntry &entry : kErrorTexts) {
        if (entry.code == code)
            return QCoreApplication::translate("Pr740Colorimeter", entry.text);
    }
    return QCoreApplication::translate("Pr740Colorimeter", "Unknown error type!");
}

void Pr740Colorimeter::ShowErrorMessageBox(int code)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("Pr740Colorimeter", "Error"), errorText(code));
    // Runs until the user closes the box, so the measuring method returns only after that.
    box.exec();
}
