#pragma once

// Fixtures of the calibration manager tests: walls of cabinets on the simulated wall, read back as
// the device library's connection, and the driver that tells the LED-board size.

#include "BinPixelTestKit.h"
#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "TestWall.h"
#include "VDLConnection.h"
#include "calibration/convert/ICorrectDataConvert.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "device/CardHandle.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QtEndian>

namespace managerkit {

// One chain per row of `rows` x `columns` cabinets, each chain on its own port, cabinets listed
// left to right with their index in the chain.
inline QJsonObject gridConnection(int columns, int rows, QSize cabinet)
{
    QJsonArray ports;
    for (int r = 0; r < rows; ++r) {
        QJsonArray modules;
        for (int c = 0; c < columns; ++c)
            modules.append(QJsonObject{{QStringLiteral("index"), c},
                                       {QStringLiteral("rect"), QJsonArray{c * cabinet.width(), 0, cabinet.width(),
                                                                           cabinet.height()}}});
        ports.append(QJsonObject{{QStringLiteral("portByte"), r},
                                 {QStringLiteral("rect"), QJsonArray{0, r * cabinet.height(),
                                                                     columns * cabinet.width(), cabinet.height()}},
                                 {QStringLiteral("modules"), modules}});
    }
    return QJsonObject{{QStringLiteral("row"), rows},
                       {QStringLiteral("col"), columns},
                       {QStringLiteral("moduleWidth"), cabinet.width()},
                       {QStringLiteral("moduleHeight"), cabinet.height()},
                       {QStringLiteral("ports"), ports}};
}

// The wiring with the last cabinet of the chain on that port (by its place in the list) taken out:
// a wall with an empty place at that chain's end.
inline QJsonObject withoutLastCabinetOf(QJsonObject connection, int port)
{
    QJsonArray ports = connection.value(QStringLiteral("ports")).toArray();
    QJsonObject chain = ports.at(port).toObject();
    QJsonArray modules = chain.value(QStringLiteral("modules")).toArray();
    modules.removeLast();
    chain[QStringLiteral("modules")] = modules;
    ports[port] = chain;
    connection[QStringLiteral("ports")] = ports;
    return connection;
}

// The wiring with its last port's last cabinet taken out: a wall that leaves the last place of its
// grid empty.
inline QJsonObject withoutLastCabinet(const QJsonObject &connection)
{
    return withoutLastCabinetOf(connection, connection.value(QStringLiteral("ports")).toArray().size() - 1);
}

// Loads a one-card wall (a classic card) with this connection and LED-board size, connects it and
// reads its connection; null when any step fails.
// Further cards (cards > 1) hold the same wiring and are connected too; the first is in use.
inline VDLConnection *loadWall(const QJsonObject &connection, QSize board, int cardClass = 2, int cards = 1)
{
    QJsonArray described;
    for (int index = 1; index <= cards; ++index) {
        QJsonObject card =
            TestWall::senderCard(index, cardClass, connection.value(QStringLiteral("ports")).toArray().size());
        card[QStringLiteral("connection")] = connection;
        card[QStringLiteral("maxPortCount")] = 16;
        QJsonObject receiving = card.value(QStringLiteral("receivingCardDefaults")).toObject();
        receiving[QStringLiteral("boardWidth")] = board.width();
        receiving[QStringLiteral("boardHeight")] = board.height();
        card[QStringLiteral("receivingCardDefaults")] = receiving;
        described.append(card);
    }
    if (!TestWall::loadAndConnect(TestWall::wall(described), 1))
        return nullptr;
    for (int index = 2; index <= cards; ++index) {
        if (!TestWall::connect(TestWall::uuidOf(index)))
            return nullptr;
    }
    if (cards > 1 && !TestWall::use(TestWall::uuidOf(1)))
        return nullptr;
    if (DAPI::ReadConnection(true, 2000) != DAPI::ER_Success)
        return nullptr;
    // The driver keeps the size it read last.
    if (ProjectClient::instance()->eventDriver())
        ProjectClient::instance()->eventDriver()->setModuleSize(QSize(0, 0));
    SimWall::instance().callLog().clear();
    return DAPI::GetConnection();
}

// DC data as a card takes them, but for the minute the header is stamped with (and the checksum
// over it): the same data converted again a minute later are stamped anew.
inline QByteArray unstamped(const QByteArray &dc)
{
    const ICorrectDataConvert::DcHeader header = ICorrectDataConvert::readDcHeader(dc);
    if (!header.magic || !header.checksumMatches)
        return dc;
    QByteArray out;
    QDataStream(&out, QIODevice::WriteOnly) << header.kind << header.size << header.bodyLength << header.bodyDigest;
    return out + dc.mid(ICorrectDataConvert::kDcHeaderBytes);
}

// Every receiving card of the card in use gives boards of `board` from now on (a side of 0 for
// none); the driver reads it again when next asked.
inline bool giveBoardSize(QSize board)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint16>(quint16(board.width()), bytes.data());
    qToLittleEndian<quint16>(quint16(board.height()), bytes.data() + 2);
    if (CardHandle::inUse().WriteRCFPGARegister(0xFF, 0xFF, 2, bytes, true, 2000) != DAPI::ER_Success)
        return false;
    ProjectClient::instance()->eventDriver()->setModuleSize(QSize(0, 0));
    return true;
}

inline bool initServices()
{
    return ProjectClient::instance()->eventDriver() || ProjectClient::instance()->init(*qApp) == 1;
}

// initServices with the user's configuration folder under `folder`: start-up names the program's
// settings file there, so a run reads nothing an earlier run of the same program kept (a last
// opened folder, a feature switch).
inline bool initServicesIn(const QString &folder)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder + QStringLiteral("/config")));
    return initServices();
}

} // namespace managerkit
