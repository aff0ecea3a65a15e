#pragma once

#include "DAPITypes.h"
#include "PortInfoEntity.h"

#include <QList>
#include <QString>

#include <vector>

class IFileUpgradeManger;
class QTableWidget;

// The receiving-card table of the card page and of the setup guide: one row per receiving card
// with its port and place in the chain, PCB category, software and MCU versions, protocol, packet
// loss and bit error rates, and in the last column, hidden unless a page shows it, an upgrade cell
// for that card.
namespace RCStatusTable {

constexpr int kUpgradeColumn = 8;

// Nine columns with their headers, rows 40 high, whole rows selected, no editing, no row header,
// fixed sections 150 wide with the last one stretched, the upgrade column hidden. A page that puts
// its own header view in does so before. The upgrade cells go to `manager`; they are made for the
// rows whenever the upgrade column is shown, not while it is hidden, as they cost far more than
// the rest of a row.
void setUp(QTableWidget *table, IFileUpgradeManger *manager);

// One row per status record of classic cards, in list order.
void fillStatusRows(QTableWidget *table, const QList<VDL::RC::tagRCStatusInfo> &records);

// The ports of a bus card: with n the largest number of entries of a port, port p owns rows p * n
// to p * n + n - 1 and fills them from the first with its entries; the rest of them stay empty.
// An entry of type 0 is a receiving card (its number shown), any other a network interface ("NIC").
void fillBusRows(QTableWidget *table, const std::vector<PortInfoEntity> &ports);

// Fixed 150-wide sections while the table is at most 1350 wide, stretched sections beyond.
void fitSections(QTableWidget *table);

// "V2.0", "V3.2", "V3.3" for the codes 0 to 2, "-" for anything else.
QString protocolText(quint8 code);

} // namespace RCStatusTable
