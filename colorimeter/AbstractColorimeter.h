#pragma once

#include "MeasureTypes.h"
#include "colorimeter_export.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QSerialPort;

// Waits of a serial exchange, in milliseconds; the defaults are what the instrument needs.
struct ColorimeterTiming
{
    int sendWaitMs = 50;         // after each command, for the instrument to start answering
    int replyPollMs = 10;        // between reads of a reply
    int replyReads = 200;        // reads before a reply counts as incomplete
    int measureSettleMs = 10000; // after each measurement exchange
    int remoteSettleMs = 2000;   // after entering remote mode
    int exitSettleMs = 1000;     // after leaving remote mode
    int lateReplyWaitMs = 20000; // before the next command, for a reply that missed its read window
};

// Base of a serial colorimeter driver: finds the instrument among the serial ports (lazily, on the
// first command) and exchanges commands and CRLF-terminated replies with blocking waits. A reply is
// never taken for a later command than the one it answers: a command whose reply did not come in
// its read window still owes it, and the next command's reply is read only once every reply owed
// has come and been discarded (waited for before the command is written, then in its read window);
// a command that cannot tell gets no reply. Other input left before a command is discarded. Lives
// on one thread: the one that created it.
class COLORIMETER_EXPORT AbstractColorimeter
{
public:
    using PortLister = std::function<QStringList()>;

    AbstractColorimeter();
    AbstractColorimeter(const AbstractColorimeter &) = delete;
    AbstractColorimeter &operator=(const AbstractColorimeter &) = delete;
    virtual ~AbstractColorimeter();

    // Whether the port just opened by detection holds this instrument. The probe may put it into
    // remote mode: detection takes every instrument it finds but does not use out of it again.
    virtual bool Online();
    virtual QString GetDeviceType() = 0;
    virtual bool send(const QString &command);
    virtual bool sendAndReceive(const QString &command, QString &reply);
    virtual void initialize();
    virtual void OpenRemoteMode() = 0;
    virtual void ExitRemoteMode() = 0;
    virtual bool Measure_PR740_CommandM_1(const tagMeasureOrderItem &item, tagResponseCommandD1 &response) = 0;

    // Runs the detection when the port is closed; true when a port is open afterwards.
    bool checkOpen();
    void detectColorimeter();
    bool openSerialPort(const QString &name);
    // Clears both directions and closes the port, on the thread that uses it.
    void closePort();

    // Where detection looks (default: the system's serial ports) and how long exchanges wait.
    void setPortLister(PortLister lister);
    void setTiming(const ColorimeterTiming &timing);
    const ColorimeterTiming &timing() const;

    QVector<QPair<QString, QString>> detectedDevices() const;
    int selectedDeviceIndex() const;
    QString currentPortName() const;
    // Why the last command or measurement failed, or an empty string.
    QString lastError() const;
    // Log entries and measurement rows that could not be written, by the file they were meant for.
    QMap<QString, int> unwrittenRecords() const;

    // Sleeps, but returns early once the current thread is asked to stop (requestInterruption).
    static void settle(int ms);

    // Bytes of a reply as a message shows them: control characters spelled out, long replies cut.
    static QString printable(const QByteArray &bytes);

protected:
    void setLastError(const QString &error);
    void noteUnwritten(const QString &file);

    std::unique_ptr<QSerialPort> port;
    QVector<QPair<QString, QString>> devices;
    int selectedIndex = 0;

private:
    // Discards what came before `command`: the replies owed, waited for up to waitMs, and anything else.
    void discardEarlierInput(const QString &command, int waitMs);
    // Cuts the replies owed from the front of `input`; how many were cut.
    int takeOwedReplies(QByteArray &input);
    bool writeCommand(const QString &command, int owedWaitMs);
    // An entry of the exchange log; one that cannot be written is counted.
    void log(const QString &text);

    PortLister m_portLister;
    ColorimeterTiming m_timing;
    QString m_lastError;
    QMap<QString, int> m_unwritten;
    int m_owedReplies = 0; // replies of earlier commands on this port still to come
};
