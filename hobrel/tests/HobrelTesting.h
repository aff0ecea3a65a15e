#pragma once

// Helpers of the bus test program's tests: files to send, the program's settings and package file,
// the transfer's log lines, and a device played by zbus_peer.py in client-peer mode whose request
// bodies chunk_check.py reads with python3-msgpack.
#include "HobrelWindow.h"
#include "TransferTestHelper.h"
#include "UpgradeJsonHelper.h"

#include "ZbusTestSupport.h"

#include <ControlAdapter.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QtTest>

namespace HobrelTesting {

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Bytes that differ from chunk to chunk, so that a chunk sent from the wrong offset shows.
inline QByteArray content(int size, char seed = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251 + seed) & 0xff);
    return bytes;
}

inline QByteArray md5(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

inline OtaPackageInfo package(qint32 type, const QString &path, qint32 chunkSize, const QByteArray &announcedMd5 = {},
                              qint32 priority = 0)
{
    OtaPackageInfo info;
    info.type = type;
    info.filePath = path.toUtf8();
    info.packageSize = chunkSize;
    info.fileMd5 = announcedMd5;
    info.priority = priority;
    return info;
}

inline void writeSettings(const QString &testAddress, const QString &updateHost = QString())
{
    QFile::remove(Hobrel::settingsFilePath());
    QSettings settings(Hobrel::settingsFilePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Hobrel/TestAddress"), testAddress);
    if (!updateHost.isEmpty())
        settings.setValue(QStringLiteral("UIControl/UpdateServerHost"), updateHost);
}

inline void writePackageList(const OtaPackageList &packages)
{
    writeFile(UpgradeJsonHelper::packageFilePath(), UpgradeJsonHelper().packageListToJson(packages));
}

// The transfer's own lines, in order, by kind: "start", "chunk", "end", or "fail" for a reason why
// a file was not (wholly) sent.
inline QStringList transferLog(const QStringList &lines)
{
    QStringList kinds;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("Start Time ")))
            kinds << QStringLiteral("start");
        else if (line.startsWith(QLatin1String("End Time ")))
            kinds << QStringLiteral("end");
        else if (line.startsWith(QLatin1String("dataTransfer: ")))
            kinds << QStringLiteral("fail");
        else if (line.startsWith(QLatin1String("dataTransfer ")))
            kinds << QStringLiteral("chunk");
    }
    return kinds;
}

// python3-msgpack's reading of data-transfer bodies (chunk_check.py), one object per body; the file
// they came from, when given, is compared byte for byte.
inline QList<QJsonObject> readChunks(const QList<QByteArray> &bodies, const QString &file = QString())
{
    QStringList arguments{QStringLiteral(TEST_SOURCE_DIR "/chunk_check.py"), file.isEmpty() ? QStringLiteral("-") : file};
    for (const QByteArray &body : bodies)
        arguments << QString::fromLatin1(body.toHex());
    QProcess python;
    python.start(QStringLiteral(TEST_PYTHON3), arguments);
    QList<QJsonObject> chunks;
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning().noquote() << "chunk_check.py failed:" << python.readAllStandardError();
        return chunks;
    }
    for (const QByteArray &line : python.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            chunks << QJsonDocument::fromJson(line).object();
    }
    return chunks;
}

// The test device: answers data-transfer requests as scripted and reports what it received.
class TransferDevice
{
public:
    struct Request
    {
        QByteArray service;
        QByteArray body;
    };

    TransferDevice()
        : m_peer(QStringLiteral("client-peer"))
    {
    }
    bool start(QString *failure)
    {
        if (!m_peer.start(failure))
            return false;
        ControlAdapter::getInstance().setRemoteIP(m_peer.address());
        return true;
    }
    QString address() const { return QString::fromStdString(m_peer.address()); }

    // The answer to the next request: a result name, "" for an empty body, or "hold" for none at all.
    void answer(const QByteArray &service, const QString &result)
    {
        if (result == QLatin1String("hold")) {
            m_peer.command({{"reply", QJsonValue::Null}});
            return;
        }
        QByteArray body;
        if (!result.isEmpty()) {
            // {"_return_": result} as MessagePack: a map of one text key to one text (both short).
            const QByteArray key("_return_");
            const QByteArray value = result.toLatin1();
            body = QByteArray(1, char(0x81)) + char(0xa0 | key.size()) + key + char(0xa0 | value.size()) + value;
        }
        m_peer.command({{"reply", ZbusPeer::hexFrames({"MDPC01", service, body})}});
    }
    // The requests that arrived; `expected` are waited for, then briefly any further one.
    QList<Request> received(int expected)
    {
        QList<Request> requests;
        for (int i = 0; i < expected + 1; ++i) {
            const auto event = m_peer.nextEvent(QStringLiteral("request"), i < expected ? 15000 : 300);
            if (!event)
                break;
            const QList<QByteArray> frames = ZbusPeer::frames(*event);
            requests << Request{frames.value(1), frames.value(2)};
        }
        return requests;
    }

private:
    ZbusPeer m_peer;
};

} // namespace HobrelTesting
