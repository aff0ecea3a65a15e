#pragma once

#include "SimModel.h"
#include "simwall_export.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

// What an upgrade that reached a card changes in it, whichever way the package came: through the
// device-control library's upgrade engine or through a bus device's data transfer.
namespace SimUpgrade {

// The version text an upgrade file carries: the text after a leading "VER:" up to the end of its
// line, or else "V" and the first eight hexadecimal digits of the data's SHA-1.
SIMWALL_EXPORT QString versionOf(const QByteArray &data);
// The same, read from the device's current position to its end (a package on disk).
SIMWALL_EXPORT QString versionOf(QIODevice &device);
// The same for a package whose SHA-1 (raw bytes) is known already: only its head is read from the
// device's current position, which it keeps.
SIMWALL_EXPORT QString versionOf(QIODevice &device, const QByteArray &sha1);

SIMWALL_EXPORT bool isReceivingCardType(quint16 type);

// Puts an upgrade of that type (the device-control library's type codes) into the card: a new
// version, the gamma table, or the correction data of the receiving cards that port and card
// address. Returns kUpgradeSucceeded, kUpgradeNoAnswer when no addressed receiving card answers,
// or kUpgradeFailed for a type the card cannot take.
SIMWALL_EXPORT quint16 apply(SimSenderCard &card, quint16 type, quint8 port, quint16 receivingCard, const QByteArray &data);
// The version change alone, for the types that carry a program (not gamma or correction data).
SIMWALL_EXPORT quint16 applyVersion(SimSenderCard &card, quint16 type, quint8 port, quint16 receivingCard,
                                    const QString &version);

} // namespace SimUpgrade
