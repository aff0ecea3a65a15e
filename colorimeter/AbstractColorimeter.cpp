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

bool AbstractColorimeter::writeCommand(const QString &command)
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
    port->waitForReadyRead(0);
    const QByteArray stale = port->readAll();
    port->clear(QSerialPort::Input);
    if (!stale.isEmpty())
        qWarning().noquote() << QStringLiteral("Discarded before \"%1\": \"%2\"")
                                    .arg(printable(command.toUtf8()), printable(stale));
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
    if (!writeCommand(command))
        return false;
    port->waitForReadyRead(m_timing.sendWaitMs);
    return true;
}

bool AbstractColorimeter::sendAndReceive(const QString &command, QString &reply)
{
    if (!writeCommand(command))
        return false;
    port->waitForReadyRead(m_timing.sendWaitMs);
    QByteArray buffer;
    for (int attempt = 0; attempt < m_timing.replyReads; ++attempt) {
        const QByteArray chunk = port->readAll();
        buffer += chunk;
        // The line end may arrive split over two reads: the whole reply so far must end with it.
        if (!chunk.isEmpty() && buffer.endsWith("\r\n")) {
            reply = QString::fromLocal8Bit(buffer);
            log(QStringLiteral("retry count: %1  RecvData:%2").arg(attempt).arg(reply));
            return true;
        }
        port->waitForReadyRead(m_timing.replyPollMs);
    }
    // Still true: the port works, only the reply is missing; callers see the reply unchanged.
    setLastError(buffer.isEmpty()
                     ? QStringLiteral("No reply to \"%1\"").arg(printable(command.toUtf8()))
                     : QStringLiteral("Incomplete reply to \"%1\" (no line end): \"%2\"")
                           .arg(printable(command.toUtf8()), printable(buffer)));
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
