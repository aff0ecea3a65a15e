/*
 * Keeps one simulated device for each bus card of the wall that has an address. Starting copies
 * the cards' data out of the wall model, then creates and starts the devices one by one; a card
 * whose device fails is logged and passed over. The devices are owned here, so a pointer from
 * device() holds only until stop().
 */
#include "SimBusDevices.h"

#include "SimBusState.h"
#include "SimWall.h"

#include <QDebug>

SimBusDevices::~SimBusDevices()
{
    stop();
}

int SimBusDevices::start(const SimBusOptions &options)
{
    struct Card
    {
        QUuid uuid;
        QString name;
        QString address;
        QJsonObject busPart;
    };
    const QVector<Card> cards = SimWall::instance().read([](const SimWallModel &model) {
        QVector<Card> found;
        for (const SimSenderCard &card : model.senderCards) {
            if (card.identity.isBus() && !card.busAddress.isEmpty())
                found.append(Card{card.identity.internalUuid, card.identity.deviceName, card.busAddress, card.busPart});
        }
        return found;
    });
    for (const Card &card : cards) {
        // A card that already has a device is skipped, so a second start adds only missing cards,
        // and the returned count includes the earlier ones.
        if (device(card.uuid))
            continue;
        QString problem;
        // Only a warning: the device is started all the same.
        if (!SimBusState::validate(card.busPart, &problem))
            qWarning().noquote() << "bus card" << card.name << "- its bus part reads as the defaults where it is not valid:" << problem;
        auto device = std::make_unique<SimBusDevice>(card.uuid, options);
        if (!device->start(card.address, &problem)) {
            qWarning().noquote() << "bus card" << card.name << "has no simulated device:" << problem;
            continue;
        }
        qInfo().noquote() << "bus card" << card.name << "is answered by its simulated device on" << card.address;
        m_devices.push_back(std::move(device));
    }
    return int(m_devices.size());
}

void SimBusDevices::stop()
{
    // Destroying a device stops it, so this returns only after the threads of all devices have
    // been joined.
    m_devices.clear();
}

SimBusDevice *SimBusDevices::device(const QUuid &card) const
{
    for (const auto &running : m_devices) {
        if (running->card() == card)
            return running.get();
    }
    return nullptr;
}
