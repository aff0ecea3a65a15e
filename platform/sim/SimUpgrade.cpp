/*
 * Finds the version an upgrade package carries and puts the package's effect into the simulated
 * card. apply() stores gamma tables and correction data as they come, and passes other types to
 * applyVersion() with the version from versionOf(). A caller that already has the version can use
 * applyVersion() directly. Receiving cards that do not answer are left unchanged.
 */
#include "SimUpgrade.h"

#include "DAPITypes.h"

#include <QBuffer>
#include <QCryptographicHash>

namespace SimUpgrade {

namespace {

constexpr int kMaxVersionLength = 32;
constexpr qint64 kReadBlock = 1 << 20;

bool isDataType(quint16 type)
{
    return type == DAPI::kUpgradeGamma16Bit || type == DAPI::kUpgradeGamma24Bit || type == DAPI::kUpgradeGamma1024
        || type == DAPI::kUpgradeCorrectData;
}

// The version of a leading "VER:" line, peeked at the device's position; empty without one.
QString headerVersion(QIODevice &device)
{
    // Peeks 37 bytes: 4 for the tag, up to 32 of version and one for the line end. The position
    // does not move, so versionOf() can still hash from the first byte.
    const QByteArray head = device.peek(4 + kMaxVersionLength + 1);
    if (!head.startsWith("VER:"))
        return QString();
    QByteArray line = head.mid(4);
    // A NUL ends the text only when the peeked bytes hold no newline. A carriage return before the
    // newline is removed by trimmed() below.
    const int end = line.indexOf('\n') >= 0 ? line.indexOf('\n') : line.indexOf('\0');
    if (end >= 0)
        line.truncate(end);
    return QString::fromLatin1(line).trimmed().left(kMaxVersionLength);
}

// Expects the raw digest, not its hexadecimal text: first bytes 0a 1b 2c 3d give "V0a1b2c3d".
QString digestVersion(const QByteArray &sha1)
{
    return QStringLiteral("V") + QString::fromLatin1(sha1.toHex().left(8));
}

} // namespace

QString versionOf(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return versionOf(buffer);
}

QString versionOf(QIODevice &device)
{
    const qint64 start = device.pos();
    if (const QString version = headerVersion(device); !version.isEmpty())
        return version;
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    while (!device.atEnd()) {
        const QByteArray block = device.read(kReadBlock);
        // After a read error atEnd() can stay false, and without this exit the loop would not end.
        if (block.isEmpty())
            break;
        sha1.addData(block);
    }
    // Hashing moved the position and the header check did not; seeking back makes both paths leave
    // the device where it was.
    device.seek(start);
    return digestVersion(sha1.result());
}

QString versionOf(QIODevice &device, const QByteArray &sha1)
{
    const QString version = headerVersion(device);
    return version.isEmpty() ? digestVersion(sha1) : version;
}

bool isReceivingCardType(quint16 type)
{
    return type == DAPI::kUpgradeReceiverMcu || type == DAPI::kUpgradeReceiverFpga || type == DAPI::kUpgradeCorrectData;
}

quint16 apply(SimSenderCard &card, quint16 type, quint8 port, quint16 receivingCard, const QByteArray &data)
{
    switch (type) {
    case DAPI::kUpgradeGamma16Bit:
    case DAPI::kUpgradeGamma24Bit:
    case DAPI::kUpgradeGamma1024:
        // A card has one table, so a gamma upload of any of these types replaces the last one, and
        // gammaTableType tells which kind it holds.
        card.gammaTableType = type;
        card.gammaTable = data;
        return DAPI::kUpgradeSucceeded;
    case DAPI::kUpgradeCorrectData: {
        bool reached = false;
        for (SimReceivingCard *target : card.receivingCards(port, receivingCard)) {
            if (!target->answers)
                continue;
            reached = true;
            target->calibration.live = data;
        }
        // One answering card is enough: with three addressed and one silent, two are changed and
        // the result is success.
        return reached ? DAPI::kUpgradeSucceeded : DAPI::kUpgradeNoAnswer;
    }
    default:
        return applyVersion(card, type, port, receivingCard, versionOf(data));
    }
}

quint16 applyVersion(SimSenderCard &card, quint16 type, quint8 port, quint16 receivingCard, const QString &version)
{
    switch (type) {
    case DAPI::kUpgradeHdmi:
        card.hdmiVersion = version;
        break;
    case DAPI::kUpgradeAndroid:
        card.androidVersion = version;
        break;
    case DAPI::kUpgradeDistributeCard:
        card.distributeVersion = version;
        break;
    case DAPI::kUpgradeSenderMcu:
        card.mcuAppVersion = version;
        break;
    case DAPI::kUpgradeSenderFpga: {
        card.fpgaVersion = version;
        // The register block gets exactly 9 bytes: "V1.2" becomes 4 characters and 5 zeros, which
        // clear the tail of a longer earlier version. left(9) also keeps the padding length from
        // going negative.
        QByteArray text = version.toLatin1().left(9);
        text.append(QByteArray(9 - text.size(), '\0'));
        card.writeRegisters(SimSenderCard::kFpgaVersionAddress, text);
        break;
    }
    default: {
        // isReceivingCardType() accepts correction data too, which has no version to set, so
        // isDataType() turns it away. Only the receiver MCU and FPGA types get past this line.
        if (!isReceivingCardType(type) || isDataType(type))
            return DAPI::kUpgradeFailed;
        bool reached = false;
        for (SimReceivingCard *target : card.receivingCards(port, receivingCard)) {
            if (!target->answers)
                continue;
            reached = true;
            if (type == DAPI::kUpgradeReceiverMcu)
                target->mcuVersion = version;
            else
                target->fpgaVersion = version;
            // The new firmware reports its version as the file names it, in characters.
            target->versionForm = 0;
        }
        return reached ? DAPI::kUpgradeSucceeded : DAPI::kUpgradeNoAnswer;
    }
    }
    return DAPI::kUpgradeSucceeded;
}

} // namespace SimUpgrade
