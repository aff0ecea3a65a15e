#include "RCStatusTable.h"

#include "guide/RCVersionText.h"
#include "monitor/monitoring/MCMonitorAlarms.h"

#include "VDLFileTransferChecker.h"
#include <cuswidget/MCCusFileUpgradeWidget.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QtEndian>

#include <algorithm>
#include <iterator>

using MCMonitorTables::centredItem;

namespace RCStatusTable {

namespace {

constexpr int kRowHeight = 40;
constexpr int kSectionWidth = 150;
constexpr int kFixedSectionsUpTo = 1350;
// Where a row's upgrade item keeps the card its cell addresses; rows without them address all.
constexpr int kPortRole = Qt::UserRole;
constexpr int kCardRole = Qt::UserRole + 1;

const char *const kContext = "RCStatusTable";
const char *const kHeaders[] = {
    QT_TRANSLATE_NOOP("RCStatusTable", "PortIndex"),       QT_TRANSLATE_NOOP("RCStatusTable", "ModuleIndex"),
    QT_TRANSLATE_NOOP("RCStatusTable", "HardWareVer"),     QT_TRANSLATE_NOOP("RCStatusTable", "SoftwareVer"),
    QT_TRANSLATE_NOOP("RCStatusTable", "MCUVer"),          QT_TRANSLATE_NOOP("RCStatusTable", "ProtocolVer"),
    QT_TRANSLATE_NOOP("RCStatusTable", "PackageLoseRate"), QT_TRANSLATE_NOOP("RCStatusTable", "BitErrorRate"),
    QT_TRANSLATE_NOOP("RCStatusTable", "Upgrade"),
};

// Holds the manager of a table's upgrade cells and makes the cells once the column shows.
class UpgradeCells : public QObject
{
public:
    static constexpr const char *kName = "rcStatusUpgradeCells";

    UpgradeCells(QTableWidget *table, IFileUpgradeManger *manager)
        : QObject(table)
        , m_table(table)
        , m_manager(manager)
    {
        setObjectName(QLatin1String(kName));
        QObject::connect(table->horizontalHeader(), &QHeaderView::sectionResized, this,
                         [this](int section, int, int size) {
                             if (section == kUpgradeColumn && size > 0)
                                 make();
                         });
    }

    static UpgradeCells *of(QTableWidget *table)
    {
        return static_cast<UpgradeCells *>(table->findChild<QObject *>(QLatin1String(kName), Qt::FindDirectChildrenOnly));
    }

    // Cells for the rows that have an upgrade item and no cell yet, when the column is shown.
    void make()
    {
        if (m_table->isColumnHidden(kUpgradeColumn))
            return;
        for (int row = 0; row < m_table->rowCount(); ++row) {
            const QTableWidgetItem *item = m_table->item(row, kUpgradeColumn);
            if (!item || m_table->cellWidget(row, kUpgradeColumn))
                continue;
            auto *cell = new MCCusFileUpgradeWidget(MCCusFileUpgradeWidget::kReceivingCardFpga, m_table);
            cell->upgradeManager = m_manager;
            if (item->data(kPortRole).isValid()) {
                cell->setPortIndex(uchar(item->data(kPortRole).toUInt()));
                cell->setModuleIndex(uchar(item->data(kCardRole).toUInt()));
            }
            m_table->setCellWidget(row, kUpgradeColumn, cell);
        }
        m_table->resizeColumnToContents(kUpgradeColumn);
    }

private:
    QTableWidget *m_table;
    IFileUpgradeManger *m_manager;
};

QString translated(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

// The software version of a special build ("G") stands out.
QTableWidgetItem *softwareItem(const QString &text)
{
    QTableWidgetItem *item = centredItem(text);
    if (text.contains(QLatin1Char('G'))) {
        item->setBackground(QColor(0x3D, 0x24, 0x2F));
        item->setForeground(QColor(0xF4, 0x4A, 0x4A));
    }
    return item;
}

// "%1-%2-%3-%4": the four little-endian words of the PCB block, four lower-case hex digits each.
QString pcbWordsText(const quint8 (&block)[8])
{
    QString words[4];
    for (int i = 0; i < 4; ++i)
        words[i] = QStringLiteral("%1").arg(qFromLittleEndian<quint16>(block + 2 * i), 4, 16, QLatin1Char('0'));
    return QStringLiteral("%1-%2-%3-%4").arg(words[0], words[1], words[2], words[3]);
}

// Parts per ten million; counters that went backwards (more kept than sent) read as no loss.
QString rateCell(quint32 sent, quint32 kept)
{
    return MCMonitorTables::rateText(std::max(0.0, MCMonitorTables::lossRate(sent, kept)));
}

// The empty, inert item under a row's upgrade cell; port and card only for a cell of one card.
QTableWidgetItem *upgradeItem(const VDL::RC::tagRCStatusInfo *record)
{
    auto *item = new QTableWidgetItem;
    item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEditable));
    if (record) {
        item->setData(kPortRole, uint(record->portIndex));
        item->setData(kCardRole, uint(record->cardIndex));
    }
    return item;
}

void startFill(QTableWidget *table, int rows)
{
    table->clearContents();
    table->setRowCount(rows);
}

void endFill(QTableWidget *table)
{
    if (UpgradeCells *cells = UpgradeCells::of(table))
        cells->make();
}

} // namespace

void setUp(QTableWidget *table, IFileUpgradeManger *manager)
{
    table->setMouseTracking(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setColumnCount(int(std::size(kHeaders)));
    QStringList headers;
    for (const char *header : kHeaders)
        headers.append(translated(header));
    table->setHorizontalHeaderLabels(headers);
    QHeaderView *header = table->horizontalHeader();
    header->setStretchLastSection(true);
    header->setDefaultSectionSize(kSectionWidth);
    header->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->hide();
    table->verticalHeader()->setMinimumSectionSize(kRowHeight);
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table->hideColumn(kUpgradeColumn);
    new UpgradeCells(table, manager);
}

void fillStatusRows(QTableWidget *table, const QList<VDL::RC::tagRCStatusInfo> &records)
{
    startFill(table, records.size());
    for (int row = 0; row < records.size(); ++row) {
        const VDL::RC::tagRCStatusInfo &record = records.at(row);
        table->setItem(row, 0, centredItem(QString::number(record.portIndex + 1)));
        table->setItem(row, 1, centredItem(QString::number(record.cardIndex + 1)));

        const QByteArray pcb(reinterpret_cast<const char *>(record.pcbBlock), sizeof record.pcbBlock);
        QTableWidgetItem *hardware = centredItem(VDLFileTransferChecker::pcbCategory(pcb));
        hardware->setToolTip(pcbWordsText(record.pcbBlock));
        table->setItem(row, 2, hardware);
        table->setItem(row, 3, softwareItem(rcSoftwareVersionText(record)));
        table->setItem(row, 4, centredItem(rcMcuVersionText(record)));
        table->setItem(row, 5, centredItem(protocolText(record.protocolCode)));

        const quint32 total = record.packetsTotal;
        const quint32 received = record.packetsReceived;
        const quint32 correct = record.packetsCorrect;
        QTableWidgetItem *loss = centredItem(rateCell(total, received));
        loss->setToolTip(translated(QT_TRANSLATE_NOOP("RCStatusTable", "Receive Packages:%1\nTotal Packages:%2"))
                             .arg(received)
                             .arg(total));
        table->setItem(row, 6, loss);
        QTableWidgetItem *errors = centredItem(rateCell(total, correct));
        errors->setToolTip(translated(QT_TRANSLATE_NOOP("RCStatusTable", "Correct Packages:%1\nTotal Packages:%2"))
                               .arg(correct)
                               .arg(total));
        table->setItem(row, 7, errors);
        table->setItem(row, kUpgradeColumn, upgradeItem(&record));
    }
    endFill(table);
}

void fillBusRows(QTableWidget *table, const std::vector<PortInfoEntity> &ports)
{
    int largest = 0;
    for (const PortInfoEntity &port : ports)
        largest = std::max(largest, int(port.getCards().size()));
    startFill(table, int(ports.size()) * largest);

    const QString noLoss = MCMonitorTables::rateText(0.0);
    for (int p = 0; p < int(ports.size()); ++p) {
        const PortInfoEntity &port = ports[size_t(p)];
        const std::vector<EndPointInfoEntity> cards = port.getCards();
        for (int k = 0; k < int(cards.size()); ++k) {
            const EndPointInfoEntity &card = cards[size_t(k)];
            const int row = p * largest + k;
            table->setItem(row, 0, centredItem(QString::number(port.getPortNum() + 1)));
            table->setItem(row, 1, centredItem(card.getType() == 0 ? QString::number(card.getCardNum() + 1)
                                                                   : QStringLiteral("NIC")));
            QTableWidgetItem *hardware = centredItem(QString::fromStdString(card.getHardware()));
            const std::vector<char> raw = card.getRawHardware();
            hardware->setToolTip(QString::fromUtf8(raw.data(), int(raw.size())));
            table->setItem(row, 2, hardware);
            table->setItem(row, 3, softwareItem(QString::fromStdString(card.getFpgaVersion())));
            table->setItem(row, 4, centredItem(QString::fromStdString(card.getMcuVersion())));
            table->setItem(row, 5, centredItem(QString::number(card.getType())));
            table->setItem(row, 6, centredItem(noLoss));
            table->setItem(row, 7, centredItem(noLoss));
            table->setItem(row, kUpgradeColumn, upgradeItem(nullptr));
        }
    }
    endFill(table);
}

void fitSections(QTableWidget *table)
{
    QHeaderView *header = table->horizontalHeader();
    if (table->width() <= kFixedSectionsUpTo) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultSectionSize(kSectionWidth);
    } else {
        header->setSectionResizeMode(QHeaderView::Stretch);
    }
}

QString protocolText(quint8 code)
{
    static const char *const kVersions[] = {"V2.0", "V3.2", "V3.3"};
    return code < std::size(kVersions) ? QLatin1String(kVersions[code]) : QStringLiteral("-");
}

} // namespace RCStatusTable
