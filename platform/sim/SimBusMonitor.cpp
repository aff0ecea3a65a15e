/*
 * Builds the monitor records of a sender card from the simulation model. The records flow upwards:
 * each receiving card becomes an end point, the end points and their summed packet counters become
 * a port record, and the ports that carry cards become the list. The functions only read the model
 * they are given and keep no state, so a record is a copy of the moment it was made.
 */
#include "SimBusMonitor.h"

#include "PortByte.h"
#include "VDLFileTransferChecker.h"

namespace SimBusMonitor {

namespace {

// The packet counters a bus card keeps per receiving card; the simulated cards count video packets.
PacketCalculateEntity videoPackets(const SimReceivingCard &card)
{
    PacketCalculateEntity packets;
    packets.setName("video");
    packets.setIndex(0);
    packets.setPacketSendTotal(card.packetsTotal);
    packets.setPacketReceiveTotal(card.packetsReceived);
    packets.setPacketRightTotal(card.packetsCorrect);
    return packets;
}

EndPointInfoEntity endPoint(const SimReceivingCard &card, int portIndex, int index)
{
    EndPointInfoEntity endPoint;
    endPoint.setPortNum(portIndex);
    endPoint.setCardNum(index);
    endPoint.setIsConnected(card.answers);
    endPoint.setType(card.endPointType);
    if (!card.answers)
        return endPoint;
    // A card that does not answer has already been returned with its position, connection flag and
    // type, so versions, readings and counters are set on answering cards only.
    endPoint.setFpgaVersion(card.fpgaVersion.toStdString());
    endPoint.setMcuVersion(card.mcuVersion.toStdString());
    endPoint.setHardware(VDLFileTransferChecker::pcbCategory(card.pcbBlock).toStdString());
    endPoint.setRawHardware(std::vector<char>(card.pcbBlock.cbegin(), card.pcbBlock.cend()));
    endPoint.setVoltage(card.voltage.toStdString());
    endPoint.setTemperature(card.temperature.toStdString());
    endPoint.setPackets({videoPackets(card)});
    return endPoint;
}

} // namespace

PortInfoEntity port(const SimPort &port)
{
    PortInfoEntity info;
    info.setPortNum(PortByte::port(port.portByte));
    // Counts silent cards too, so it matches the length of the card list, while the packet totals
    // leave them out.
    info.setCardCount(port.cards.size());
    std::vector<EndPointInfoEntity> cards;
    // Two answering cards that sent 100 and 50 packets give 150; a silent third adds nothing.
    long long sent = 0;
    long long received = 0;
    long long right = 0;
    for (int i = 0; i < port.cards.size(); ++i) {
        const SimReceivingCard &card = port.cards.at(i);
        cards.push_back(endPoint(card, info.getPortNum(), i));
        if (card.answers) {
            sent += card.packetsTotal;
            received += card.packetsReceived;
            right += card.packetsCorrect;
        }
    }
    info.setPacketSendTotal(sent);
    info.setPacketReceiveTotal(received);
    info.setPacketRightTotal(right);
    info.setCards(cards);
    return info;
}

std::vector<PortInfoEntity> ports(const SimSenderCard &card)
{
    std::vector<PortInfoEntity> found;
    for (const SimPort &simPort : card.ports) {
        if (!simPort.cards.isEmpty())
            found.push_back(port(simPort));
    }
    return found;
}

} // namespace SimBusMonitor
