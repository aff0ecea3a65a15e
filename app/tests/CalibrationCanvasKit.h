#pragma once

// Fixtures of the calibration canvas and adjustment tests: the demo wall's DemoSender_A (two ports
// of four 128 x 128 cabinets, 64 x 32 LED boards) read as the device library's wiring, saving its
// state to a file, and the registers of its receiving cards.

#include "ManagerTestKit.h"

#include "calibration/manager/CorrectDataHelperManger.h"
#include "device/CardHandle.h"

#include <CusGraphicsRectItem.h>
#include <CusGraphicsScene.h>
#include <SimWall.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

namespace calkit {

inline const QUuid kDemoSenderA{QStringLiteral("{0b7e5a52-3c1d-4f0e-9a57-1d2f3a4b5c01}")};
// The demo wall's second card: one row of two 256 x 128 cabinets.
inline const QUuid kDemoSenderB{QStringLiteral("{0b7e5a52-3c1d-4f0e-9a57-1d2f3a4b5c02}")};
constexpr int kCabinet = 128;
constexpr QSize kBoard{64, 32};

// The demo wall with DemoSender_A's second port on sub-port 1 of port 1 (port byte 0x21), a byte
// above the card's four ports that names one port all the same.
inline QJsonObject subPortDemoWall()
{
    QJsonObject wall = SimWall::demoDescription();
    QJsonArray cards = wall.value(QStringLiteral("senderCards")).toArray();
    QJsonObject cardA = cards.at(0).toObject();
    QJsonObject wiring = cardA.value(QStringLiteral("connection")).toObject();
    QJsonArray ports = wiring.value(QStringLiteral("ports")).toArray();
    QJsonObject second = ports.at(1).toObject();
    second.insert(QStringLiteral("portByte"), 0x21);
    ports.replace(1, second);
    wiring.insert(QStringLiteral("ports"), ports);
    wiring.insert(QStringLiteral("subPort"), true);
    cardA.insert(QStringLiteral("connection"), wiring);
    cardA.insert(QStringLiteral("subPortCount"), 2);
    cards.replace(0, cardA);
    wall.insert(QStringLiteral("senderCards"), cards);
    return wall;
}

// Loads the demo wall, or the wall described (its state kept in statePath), connects
// DemoSender_A, reads its wiring and rebuilds the calibration manager from it; null when a step
// fails.
inline VDLConnection *loadDemoWall(const QString &statePath, const QJsonObject &description = SimWall::demoDescription())
{
    QString error;
    SimWall &sim = SimWall::instance();
    if (!sim.load(description, &error, statePath)) {
        qWarning() << "demo wall:" << error;
        return nullptr;
    }
    sim.faults().clearAll();
    // Read as the program reads it, so that the library's object is known to hold A's wiring.
    if (!TestWall::detect() || !TestWall::connect(kDemoSenderA)
        || CardHandle::of(kDemoSenderA).ReadConnection(true, 2000) != DAPI::ER_Success)
        return nullptr;
    if (ProjectClient::instance()->eventDriver())
        ProjectClient::instance()->eventDriver()->setModuleSize(QSize(0, 0));
    VDLConnection *connection = DAPI::GetConnection();
    // A fresh wall: the wiring of the test before (the same) would keep that test's data.
    CorrectManger::clearDocuments();
    if (!CorrectManger::documentOf(CardHandle::inUse())->initFromConnection(connection))
        return nullptr;
    sim.callLog().clear();
    return connection;
}

// Bytes of a receiving card of DemoSender_A as the simulated wall holds them.
inline QByteArray cardRegisters(quint8 port, quint16 card, quint32 address, int length)
{
    return SimWall::instance().read([&](const SimWallModel &model) {
        const SimSenderCard *sender = model.card(kDemoSenderA);
        const QVector<const SimReceivingCard *> cards = sender ? sender->receivingCards(port, card)
                                                                : QVector<const SimReceivingCard *>();
        return cards.isEmpty() ? QByteArray() : cards.first()->readRegisters(address, length);
    });
}

inline void writeCardRegisters(quint8 port, quint16 card, quint32 address, const QByteArray &bytes)
{
    SimWall::instance().write([&](SimWallModel &model) {
        for (SimReceivingCard *target : model.card(kDemoSenderA)->receivingCards(port, card))
            target->writeRegisters(address, bytes);
    });
}

// The canvas cell of that module index, or null.
inline CusGraphicsRectItem *cell(const CusGraphicsScene *scene, int moduleIndex)
{
    for (CusGraphicsRectItem *item : scene->moduleItems()) {
        if (item->getModuleIndex() == moduleIndex)
            return item;
    }
    return nullptr;
}

} // namespace calkit
