#pragma once

#include "DAPI.h"
#include "SimWall.h"
#include "VDLAbstractSCItem.h"
#include "VDLSCItemManager.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <memory>

// The item manager's signals, received in the test's thread the way the program receives them
// (queued), with the threads that emitted them.
class ItemSignals : public QObject
{
    Q_OBJECT

public:
    ItemSignals()
    {
        using Manager = VDL::SCItem::VDLSCItemManager;
        Manager *manager = Manager::getInstance();
        QObject::connect(manager, &Manager::sig_StartDetect, this, &ItemSignals::startDetect);
        QObject::connect(manager, &Manager::sig_DetectComplit, this, &ItemSignals::detectComplete);
        QObject::connect(manager, &Manager::sig_SenderCardOnline, this, &ItemSignals::online);
        QObject::connect(manager, &Manager::sig_SenderCardOffline, this, &ItemSignals::offline);
        QObject::connect(manager, &Manager::sig_ConnectItem, this, &ItemSignals::connected);
        QObject::connect(manager, &Manager::sig_DisConnectItem, this, &ItemSignals::disconnected);
        // Runs on the emitting thread, possibly while this object goes away on the test's thread: it
        // touches only the shared record, and its context is the manager, never this object, whose
        // destruction would otherwise race with a call already under way.
        const auto record = [emitters = m_emitters] {
            QMutexLocker lock(&emitters->mutex);
            emitters->threads.append(QThread::currentThread());
        };
        for (const auto &signal : {&Manager::sig_StartDetect, &Manager::sig_DetectComplit})
            m_direct.append(QObject::connect(manager, signal, manager, record, Qt::DirectConnection));
        m_direct.append(QObject::connect(manager, &Manager::sig_ConnectItem, manager, record, Qt::DirectConnection));
        m_direct.append(
            QObject::connect(manager, &Manager::sig_DisConnectItem, manager, record, Qt::DirectConnection));
    }
    ~ItemSignals() override
    {
        for (const QMetaObject::Connection &connection : qAsConst(m_direct))
            QObject::disconnect(connection);
    }

    QList<QThread *> emitters() const
    {
        QMutexLocker lock(&m_emitters->mutex);
        return m_emitters->threads;
    }

signals:
    void startDetect();
    void detectComplete();
    void online(VDL::SCItem::tagDetectItemInfo info);
    void offline(VDL::SCItem::tagDetectItemInfo info);
    void connected(QUuid internalUuid);
    void disconnected(QUuid internalUuid);

private:
    struct Emitters
    {
        QMutex mutex;
        QList<QThread *> threads;
    };
    std::shared_ptr<Emitters> m_emitters = std::make_shared<Emitters>();
    QList<QMetaObject::Connection> m_direct;
};

// Small walls built in code for the platform tests, in the same JSON form as a wall description.
namespace TestWall {

inline QUuid uuidOf(int index)
{
    return QUuid(QStringLiteral("{00000000-0000-4000-8000-0000000000%1}").arg(index, 2, 10, QLatin1Char('0')));
}

// One sender card with `ports` chains of `cabinets` cabinets of 64 x 32 pixels each.
inline QJsonObject senderCard(int index, int cardClass, int ports = 2, int cabinets = 2)
{
    QJsonArray portArray;
    for (int p = 0; p < ports; ++p) {
        QJsonArray modules;
        for (int m = 0; m < cabinets; ++m)
            modules.append(QJsonObject{{QStringLiteral("index"), m}, {QStringLiteral("rect"), QJsonArray{m * 64, 0, 64, 32}}});
        portArray.append(QJsonObject{{QStringLiteral("portByte"), p},
                                     {QStringLiteral("rect"), QJsonArray{0, p * 32, cabinets * 64, 32}},
                                     {QStringLiteral("modules"), modules}});
    }
    const QJsonObject connection{{QStringLiteral("row"), ports},
                                 {QStringLiteral("col"), cabinets},
                                 {QStringLiteral("moduleWidth"), 64},
                                 {QStringLiteral("moduleHeight"), 32},
                                 {QStringLiteral("ports"), portArray}};
    const QJsonObject receivingCard{{QStringLiteral("fpgaVersion"), QStringLiteral("R1.0")},
                                    {QStringLiteral("mcuVersion"), QStringLiteral("M1.0")},
                                    {QStringLiteral("pcbBlock"), QStringLiteral("58 00 01 00 02 00 03 00")},
                                    {QStringLiteral("boardWidth"), 32},
                                    {QStringLiteral("boardHeight"), 16},
                                    {QStringLiteral("featureList"), QStringLiteral("01 02")},
                                    {QStringLiteral("packetsTotal"), 100},
                                    {QStringLiteral("packetsReceived"), 99},
                                    {QStringLiteral("packetsCorrect"), 98},
                                    {QStringLiteral("voltage"), QStringLiteral("5.00")},
                                    {QStringLiteral("temperature"), QStringLiteral("40.0")}};
    const QString ip = QStringLiteral("192.0.2.%1").arg(100 + index);
    return QJsonObject{{QStringLiteral("internalUuid"), uuidOf(index).toString()},
                       {QStringLiteral("class"), cardClass},
                       {QStringLiteral("communType"), 1},
                       {QStringLiteral("status"), 3},
                       {QStringLiteral("ip"), ip},
                       {QStringLiteral("port"), 5200},
                       {QStringLiteral("deviceName"), QStringLiteral("Card%1").arg(index)},
                       {QStringLiteral("deviceType"), QStringLiteral("Type%1").arg(cardClass)},
                       {QStringLiteral("maxPortCount"), ports},
                       {QStringLiteral("hdmiChipType"), 0},
                       {QStringLiteral("brightness"), 50},
                       {QStringLiteral("versions"), QJsonObject{{QStringLiteral("fpga"), QStringLiteral("F1.0")}}},
                       {QStringLiteral("ipInfo"), QJsonObject{{QStringLiteral("randomCode"), QStringLiteral("1234567890123")},
                                                              {QStringLiteral("ip"), ip},
                                                              {QStringLiteral("mask"), QStringLiteral("255.255.255.0")}}},
                       {QStringLiteral("connection"), connection},
                       {QStringLiteral("receivingCardDefaults"), receivingCard}};
}

inline QJsonObject wall(const QJsonArray &cards)
{
    return QJsonObject{{QStringLiteral("name"), QStringLiteral("test wall")}, {QStringLiteral("senderCards"), cards}};
}

// A classic card (class 2) and a bus card (class 16).
inline QJsonObject twoCards()
{
    return wall({senderCard(1, 2), senderCard(2, 16)});
}

// Loads the wall afresh (no saved state) and clears faults and the call log.
inline bool load(const QJsonObject &description)
{
    SimWall &sim = SimWall::instance();
    QString error;
    if (!sim.load(description, &error)) {
        qWarning() << "test wall:" << error;
        return false;
    }
    sim.faults().clearAll();
    sim.callLog().clear();
    sim.holdUpgrades(false);
    sim.setUpgradeStepDelay(0);
    return true;
}

// Bounds a wait for a signal of the card manager's thread only against a hang: on a loaded machine
// its delivery may come after the main window's own work on it (seconds when a core is shared).
constexpr int kManagerSignalWaitMs = 30000;

// Runs one detection and waits for its end.
inline bool detect()
{
    ItemSignals signals_;
    QSignalSpy complete(&signals_, &ItemSignals::detectComplete);
    DAPI::StartDetectServer(1000, 30000, 2);
    // The periodic check of the card in use stays off; tests run it with checkCurrentItemNow().
    DAPI::StoptDetectServer();
    return complete.wait(kManagerSignalWaitMs);
}

// Connects the card and waits for the manager's signal.
inline bool connect(const QUuid &uuid)
{
    ItemSignals signals_;
    QSignalSpy connected(&signals_, &ItemSignals::connected);
    return DAPI::ConnectItemByInternalUuid(uuid) == DAPI::ER_Success && connected.wait(kManagerSignalWaitMs);
}

// Makes the card the one in use: connected when it is not yet, else chosen among the connected.
inline bool use(const QUuid &uuid)
{
    const QList<VDL::SCItem::VDLAbstractSCItem *> using_ = DAPI::GetUsingItemList();
    const bool inUse = std::any_of(using_.cbegin(), using_.cend(), [&](auto *item) { return item->internalUuid() == uuid; });
    return inUse ? DAPI::SetUsingItemByInternalUuid(uuid) == DAPI::ER_Success : connect(uuid);
}

// Switches the wall off and on: the receiving cards come back with what they kept.
inline void powerCycle()
{
    SimWall::instance().write([](SimWallModel &model) { model.powerCycle(); });
}

// A wall of a classic and a bus card, detected, with the classic card in use.
inline bool loadAndConnect(const QJsonObject &description = twoCards(), int index = 1)
{
    return load(description) && detect() && connect(uuidOf(index));
}

} // namespace TestWall
