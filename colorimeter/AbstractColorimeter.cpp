#include "AbstractColorimeter.h"

#include "CLog.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QThread>

namespace {

QStringList systemPortNames()
{
    QStringList names;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports)
        names << info.portName();
    return names;
}

} // namespace

QString AbstractColorimeter::printable(const QByteArray &bytes)
{
    QString text;
    for (char c : bytes.left(80)) {
        if (c == '\r')
            text += QLatin1String("\\r");
        else if (c == '\n')
            text += QLatin1String("\\n");
        else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            text += QStringLiteral("\\x%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
        else
            text += QLatin1Char(c);
    }
    if (bytes.size() > 80)
        text += QLatin1String("...");
    return text;
}

AbstractColorimeter::AbstractColorimeter()
    : port(std::make_unique<QSerialPort>())
    , m_portLister(systemPortNames)
{
}

AbstractColorimeter::~AbstractColorimeter()
{
    closePort();
}

bool AbstractColorimeter::Online()
{
    return false;
}

void AbstractColorimeter::initialize()
{
}

void AbstractColorimeter::closePort()
{
    if (port->isOpen()) {
        port->clear(QSerialPort::AllDirections);
        port->close();
    }
}

bool AbstractColorimeter::openSerialPort(const QString &name)
{
    closePort();
    port->setPortName(name);
    m_owedReplies = 0;
    if (!port->open(QIODevice::ReadWrite)) {
        qDebug() << name << "Serial port opening failed!";
        return false;
    }
    // Settings only take on an open port. DTR fails on ports without modem lines, which the
    // instrument does not need: its result is not checked.
    port->setBaudRate(QSerialPort::Baud115200, QSerialPort::AllDirections);
    port->setDataBits(QSerialPort::Data8);
    port->setFlowControl(QSerialPort::NoFlowControl);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setDataTerminalReady(true);
    qDebug() << name << "Serial port successfully opened!";
    return true;
}

void AbstractColorimeter::detectColorimeter()
{
    devices.clear();
    selectedIndex = -1;
    const QStringList names = m_portLister ? m_portLister() : QStringList();
    QStringList tried;
    for (const QString &name : names) {
        qDebug() << "info.portName()" << name;
        if (!openSerialPort(name)) {
            tried << QStringLiteral("%1 (does not open)").arg(name);
            continue;
        }
        if (Online()) {
            devices.append(qMakePair(name, GetDeviceType()));
            // The probe left the instrument in remote mode; only the first one found is used.
            if (devices.size() > 1)
                ExitRemoteMode();
            continue;
        }
        tried << QStringLiteral("%1 (no %2 answered)").arg(name, GetDeviceType());
        // Another device stays out of the exchange.
        closePort();
    }
    if (devices.isEmpty()) {
        closePort();
        setLastError(names.isEmpty() ? QStringLiteral("No serial port to try")
                                     : QStringLiteral("No %1 found on the serial ports tried: %2")
                                           .arg(GetDeviceType(), tried.join(QLatin1String(", "))));
        return;
    }
    selectedIndex = 0;
    // The scan leaves the last instrument it found open: use the first one.
    if (devices.size() > 1 || !port->isOpen())
        openSerialPort(devices.first().first);
}

bool AbstractColorimeter::checkOpen()
{
    if (!port->isOpen())
        detectColorimeter();
    return port->isOpen();
}

int AbstractColorimeter::takeOwedReplies(QByteArray &input)
{
    int taken = 0;
    for (int end = input.indexOf("\r\n"); m_owedReplies > 0 && end >= 0; end = input.indexOf("\r\n")) {
        qWarning().noquote() << QStringLiteral("Discarded the late reply of an earlier command: \"%1\"")
                                    .arg(printable(input.left(end + 2)));
        input.remove(0, end + 2);
        --m_owedReplies;
        ++taken;
    }
    return taken;
}

void AbstractColorimeter::discardEarlierInput(const QString &command, int waitMs)
{
    port->waitForReadyRead(0);
    QByteArray input = port->readAll();
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        takeOwedReplies(input);
        if (m_owedReplies == 0 || deadline.hasExpired() || QThread::currentThread()->isInterruptionRequested())
            break;
        port->waitForReadyRead(int(qBound<qint64>(1, deadline.remainingTime(), 50)));
        input += port->readAll();
    }
    port->clear(QSerialPort::Input);
    if (!input.isEmpty())
        qWarning().noquote() << QStringLiteral("Discarded before \"%1\": \"%2\"")
                                    .arg(printable(command.toUtf8()), printable(input));
}

bool AbstractColorimeter::writeCommand(const QString &command, int owedWaitMs)
{
    qDebug() << "The current port for sending data is: " << port->portName();
    if (!port->isOpen()) {
        qDebug() << port->portName() << " Open Failed";
        setLastError(QStringLiteral("Serial port %1 is not open").arg(port->portName()));
        return false;
    }
    m_lastError.clear();
    // A reply that arrived after its command gave up, or the answer to a command that is not read,
    // must not pass for this command's reply.
    discardEarlierInput(command, owedWaitMs);
    port->write(command.toUtf8());
    port->flush();
    log(QStringLiteral("Send Data: %1").arg(command));
    return true;
}

void AbstractColorimeter::log(const QString &text)
{
    if (!CLog::instance()->AddLog(text))
        noteUnwritten(CLog::filePath());
}

bool AbstractColorimeter::send(const QString &command)
{
    // Nothing of this command is read: it need not wait for replies still owed.
    if (!writeCommand(command, 0))
        return false;
    port->waitForReadyRead(m_timing.sendWaitMs);
    return true;
}

bool AbstractColorimeter::sendAndReceive(const QString &command, QString &reply)
{
    if (!writeCommand(command, m_timing.lateReplyWaitMs))
        return false;
    port->waitForReadyRead(m_timing.sendWaitMs);
    QByteArray buffer;
    int lateReplies = 0;
    for (int attempt = 0; attempt < m_timing.replyReads; ++attempt) {
        buffer += port->readAll();
        // Replies still owed come first: the instrument answers in order.
        lateReplies += takeOwedReplies(buffer);
        // The line end may arrive split over two reads: the whole reply so far must end with it.
        if (m_owedReplies == 0 && buffer.endsWith("\r\n")) {
            reply = QString::fromLocal8Bit(buffer);
            log(QStringLiteral("retry count: %1  RecvData:%2").arg(attempt).arg(reply));
            return true;
        }
        port->waitForReadyRead(m_timing.replyPollMs);
    }
    // This reply may still come: it is owed, and no later command takes it for its own.
    ++m_owedReplies;
    // Still true: the port works, only the reply is missing; callers see the reply unchanged.
    const QString sent = printable(command.toUtf8());
    if (!buffer.isEmpty())
        setLastError(QStringLiteral("Incomplete reply to \"%1\" (no line end): \"%2\"").arg(sent, printable(buffer)));
    else if (lateReplies > 0)
        setLastError(QStringLiteral("No reply to \"%1\" (the reply that came was the earlier command's)").arg(sent));
    else
        setLastError(QStringLiteral("No reply to \"%1\"").arg(sent));
    qWarning().noquote() << m_lastError;
    return true;
}

void AbstractColorimeter::setPortLister(PortLister lister)
{
    m_portLister = std::move(lister);
}

void AbstractColorimeter::setTiming(const ColorimeterTiming &timing)
{
    m_timing = timing;
}

const ColorimeterTiming &AbstractColorimeter::timing() const
{
    return m_timing;
}

QVector<QPair<QString, QString>> AbstractColorimeter::detectedDevices() const
{
    return devices;
}

int AbstractColorimeter::selectedDeviceIndex() const
{
    return selectedIndex;
}

QString AbstractColorimeter::currentPortName() const
{
    return port->portName();
}

QString AbstractColorimeter::lastError() const
{
    return m_lastError;
}

void AbstractColorimeter::setLastError(const QString &error)
{
    m_lastError = error;
}

QMap<QString, int> AbstractColorimeter::unwrittenRecords() const
{
    return m_unwritten;
}

void AbstractColorimeter::noteUnwritten(const QString &file)
{
    ++m_unwritten[file];
}

void AbstractColorimeter::settle(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (QThread::currentThread()->isInterruptionRequested())
            return;
        QThread::msleep(static_cast<unsigned long>(qBound<qint64>(1, deadline.remainingTime(), 20)));
    }
}
