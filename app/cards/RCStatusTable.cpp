/*
 * Fills a table widget with one row per card, from either status records or bus port data, and
 * gives rows upgrade widgets once that column is visible. setUp prepares the columns and attaches
 * a helper object that the fill functions later find by name, so it has to run before a fill for
 * upgrade cells to appear. Each fill clears the table, sets the row count, places the items and
 * then asks the helper for the widgets. The first item of a status row carries the port and card
 * that its upgrade widget is given.
 */
#include "RCStatusTable.h"

#include "RCVersionText.h"
#include "monitor/monitoring/MCMonitorAlarms.h"

#include "VDLFileTransferChecker.h"
#include <cuswidget/MCCusFileUpgradeWidget.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <iterator>

namespace RCStatusTable {

namespace {

constexpr int kRowHeight = 40;
constexpr int kSectionWidth = 150;
// Nine columns of kSectionWidth make 9 * 150 = 1350, the widest table that fixed sections fill
// without leaving a gap.
constexpr int kFixedSectionsUpTo = 1350;

const char *const kContext = "RCStatusTable";
// The order is the column order: the fill functions address columns by number, and setUp takes the
// column count from this array. QT_TRANSLATE_NOOP only marks the text; translated() looks it up at
// run time.
const char *const kHeaders[] = {
    QT_TRANSLATE_NOOP("RCStatusTable", "PortIndex"),       QT_TRANSLATE_NOOP("RCStatusTable", "ModuleIndex"),
    QT_TRANSLATE_NOOP("RCStatusTable", "HardWareVer"),     QT_TRANSLATE_NOOP("RCStatusTable", "SoftwareVer"),
    QT_TRANSLATE_NOOP("RCStatusTable", "MCUVer"),          QT_TRANSLATE_NOOP("RCStatusTable", "ProtocolVer"),
    QT_TRANSLATE_NOOP("RCStatusTable", "PackageLoseRate"), QT_TRANSLATE_NOOP("RCStatusTable", "BitErrorRate"),
    QT_TRANSLATE_NOOP("RCStatusTable", "Upgrade"),
};

QString translated(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

// A cell of the table: centred, with a tool tip that is made from the record's numbers only when it
// is asked for. A table of thousands of cards shows a handful of tips but would format three per row.
class StatusCell : public QTableWidgetItem
{
public:
    enum class Tip { None, PcbWords, Received, Correct };

    explicit StatusCell(const QString &text)
        : QTableWidgetItem(text)
    {
    }

    // The first cell of a classic card's row: the card its upgrade cell addresses. Rows without one
    // address all cards.
    static StatusCell *ofCard(const QString &text, quint8 port, quint8 card)
    {
        auto *cell = new StatusCell(text);
        cell->m_hasCard = true;
        cell->m_port = port;
        cell->m_card = card;
        return cell;
    }

    bool hasCard() const { return m_hasCard; }
    uchar port() const { return m_port; }
    uchar card() const { return m_card; }

    // The array reference makes the compiler insist on exactly eight bytes. They are copied, so
    // the cell does not depend on the record after the fill.
    static StatusCell *pcb(const QString &category, const quint8 (&block)[8])
    {
        auto *cell = new StatusCell(category);
        cell->m_tip = Tip::PcbWords;
        std::copy(std::begin(block), std::end(block), cell->m_pcb.begin());
        return cell;
    }

    // Pass Tip::Received or Tip::Correct only, since tipText() words any tip other than PcbWords
    // and Received as the correct count.
    static StatusCell *packets(const QString &rate, Tip tip, quint32 counted, quint32 total)
    {
        auto *cell = new StatusCell(rate);
        cell->m_tip = tip;
        cell->m_counted = counted;
        cell->m_total = total;
        return cell;
    }

    // Values set on the item win, and the defaults step in only where the base class has none. An
    // explicit setToolTip(), as on the hardware cell of a bus row, is therefore returned before
    // m_tip is looked at.
    QVariant data(int role) const override
    {
        const QVariant own = QTableWidgetItem::data(role);
        if (own.isValid())
            return own;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (role == Qt::ToolTipRole && m_tip != Tip::None)
            return tipText();
        return own;
    }

    // The base clone() would return a plain QTableWidgetItem and lose the tip numbers, the card
    // address and the centring.
    QTableWidgetItem *clone() const override { return new StatusCell(*this); }

private:
    QString tipText() const
    {
        if (m_tip == Tip::PcbWords) {
            // "%1-%2-%3-%4": the four little-endian words of the PCB block, four lower-case hex digits each.
            QString words[4];
            // For example, a block starting with the bytes 34 12 ff 00 gives "1234-00ff-...": the
            // low byte comes first, and zeros pad each word to four digits.
            for (int i = 0; i < 4; ++i)
                words[i] = QStringLiteral("%1").arg(qFromLittleEndian<quint16>(m_pcb.data() + 2 * i), 4, 16,
                                                    QLatin1Char('0'));
            return QStringLiteral("%1-%2-%3-%4").arg(words[0], words[1], words[2], words[3]);
        }
        const char *text = m_tip == Tip::Received
                               ? QT_TRANSLATE_NOOP("RCStatusTable", "Receive Packages:%1\nTotal Packages:%2")
                               : QT_TRANSLATE_NOOP("RCStatusTable", "Correct Packages:%1\nTotal Packages:%2");
        // Translated on each request, so the tip follows the translator installed at that moment,
        // unlike the headers, which setUp translates once.
        return translated(text).arg(m_counted).arg(m_total);
    }

    Tip m_tip = Tip::None;
    std::array<quint8, 8> m_pcb{};
    quint32 m_counted = 0;
    quint32 m_total = 0;
    // A separate flag is needed because the indices start at 0, so port 0 with card 0 is a real
    // address and cannot mean "none".
    bool m_hasCard = false;
    quint8 m_port = 0;
    quint8 m_card = 0;
};

QTableWidgetItem *centredItem(const QString &text)
{
    return new StatusCell(text);
}

// The software version of a special build ("G") stands out.
QTableWidgetItem *softwareItem(const QString &text)
{
    QTableWidgetItem *item = centredItem(text);
    // Matches a capital G anywhere in the text, not only at its start or end.
    if (text.contains(QLatin1Char('G'))) {
        item->setBackground(QColor(0x3D, 0x24, 0x2F));
        item->setForeground(QColor(0xF4, 0x4A, 0x4A));
    }
    return item;
}

// Parts per ten million; counters that cannot be (more kept than sent) are a bad reply, not a rate.
QString rateCell(quint32 sent, quint32 kept)
{
    return MCMonitorTables::rateText(MCMonitorTables::checkedLossRate(double(sent), double(kept)));
}

// The empty, inert item under a row's upgrade cell.
QTableWidgetItem *upgradeItem()
{
    auto *item = new QTableWidgetItem;
    item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEditable));
    return item;
}

// Holds the manager of a table's upgrade cells and makes the cells once the column shows.
class UpgradeCells : public QObject
{
public:
    static constexpr const char *kName = "rcStatusUpgradeCells";

    // The table is the parent, so this object goes with it. The manager is only pointed to, is not
    // deleted here and must outlive its use by the cells.
    UpgradeCells(QTableWidget *table, IFileUpgradeManger *manager)
        : QObject(table)
        , m_table(table)
        , m_manager(manager)
    {
        setObjectName(QLatin1String(kName));
        // Showing a hidden column reports its new size, which is the cue to make the cells. Hiding
        // reports size 0 and is ignored.
        QObject::connect(table->horizontalHeader(), &QHeaderView::sectionResized, this,
                         [this](int section, int, int size) {
                             if (section == kUpgradeColumn && size > 0)
                                 make();
                         });
    }

    // The class has no Q_OBJECT, so findChild cannot look for its type and the name stands in for
    // it. The cast holds only while no other direct child of the table uses kName. Returns null if
    // setUp has not run on the table.
    static UpgradeCells *of(QTableWidget *table)
    {
        return static_cast<UpgradeCells *>(table->findChild<QObject *>(QLatin1String(kName), Qt::FindDirectChildrenOnly));
    }

    // Cells, and the inert items under them, for the rows that show a card and have no cell yet, when
    // the column is shown.
    void make()
    {
        if (m_table->isColumnHidden(kUpgradeColumn))
            return;
        for (int row = 0; row < m_table->rowCount(); ++row) {
            const QTableWidgetItem *first = m_table->item(row, 0);
            // Rows without a first item are the gaps fillBusRows leaves. Rows that have a widget
            // keep it with its old address, so a refill must drop the widgets first, as startFill
            // does.
            if (!first || m_table->cellWidget(row, kUpgradeColumn))
                continue;
            if (!m_table->item(row, kUpgradeColumn))
                m_table->setItem(row, kUpgradeColumn, upgradeItem());
            auto *cell = new MCCusFileUpgradeWidget(MCCusFileUpgradeWidget::kReceivingCardFpga, m_table);
            cell->upgradeManager = m_manager;
            const auto *status = dynamic_cast<const StatusCell *>(first);
            // Items from centredItem() are StatusCells too, so the cast alone does not tell the
            // rows apart; hasCard() does.
            if (status && status->hasCard()) {
                cell->setPortIndex(status->port());
                cell->setModuleIndex(status->card());
            }
            m_table->setCellWidget(row, kUpgradeColumn, cell);
        }
        // This can emit sectionResized and enter make() again. The nested pass finds the widgets
        // in place and adds none, and the signals end once the width no longer changes.
        m_table->resizeColumnToContents(kUpgradeColumn);
    }

private:
    QTableWidget *m_table;
    IFileUpgradeManger *m_manager;
};

void startFill(QTableWidget *table, int rows)
{
    // Clearing resets the model, which removes the cell widgets along with the items. Without it,
    // rows that survive the new count would keep upgrade cells addressing the previous cards.
    table->clearContents();
    table->setRowCount(rows);
}

void endFill(QTableWidget *table)
{
    // Runs after the items are set, because make() reads the first item of each row. While the
    // column is hidden it does nothing, and the cells are made when the column shows.
    if (UpgradeCells *cells = UpgradeCells::of(table))
        cells->make();
}

} // namespace

// Call once per table: every call adds another UpgradeCells with its own connection.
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
        // The text is one up while the cell keeps the raw indices for the upgrade widget. The sum
        // is an int, so index 255 shows as 256.
        table->setItem(row, 0, StatusCell::ofCard(QString::number(record.portIndex + 1), record.portIndex, record.cardIndex));
        table->setItem(row, 1, centredItem(QString::number(record.cardIndex + 1)));

        // The explicit length keeps zero bytes inside the block, where a plain C string would
        // stop.
        const QByteArray pcb(reinterpret_cast<const char *>(record.pcbBlock), sizeof record.pcbBlock);
        table->setItem(row, 2, StatusCell::pcb(VDLFileTransferChecker::pcbCategory(pcb), record.pcbBlock));
        table->setItem(row, 3, softwareItem(rcSoftwareVersionText(record)));
        table->setItem(row, 4, centredItem(rcMcuVersionText(record)));
        table->setItem(row, 5, centredItem(protocolText(record.protocolCode)));

        const quint32 total = record.packetsTotal;
        const quint32 received = record.packetsReceived;
        const quint32 correct = record.packetsCorrect;
        table->setItem(row, 6, StatusCell::packets(rateCell(total, received), StatusCell::Tip::Received, received, total));
        table->setItem(row, 7, StatusCell::packets(rateCell(total, correct), StatusCell::Tip::Correct, correct, total));
    }
    endFill(table);
}

void fillBusRows(QTableWidget *table, const std::vector<PortInfoEntity> &ports)
{
    int largest = 0;
    for (const PortInfoEntity &port : ports)
        largest = std::max(largest, int(port.getCards().size()));
    // Every port gets as many rows as the largest one. With ports of 2 and 3 cards there are 6
    // rows: the first port uses rows 0 and 1, row 2 stays empty, and the second starts at 1 * 3 =
    // 3. No ports, or only ports without cards, give an empty table.
    startFill(table, int(ports.size()) * largest);

    // Both rate columns of the bus rows show this fixed text; no packet counts are read here.
    const QString noLoss = MCMonitorTables::rateText(0.0);
    for (int p = 0; p < int(ports.size()); ++p) {
        const PortInfoEntity &port = ports[size_t(p)];
        const std::vector<EndPointInfoEntity> cards = port.getCards();
        for (int k = 0; k < int(cards.size()); ++k) {
            const EndPointInfoEntity &card = cards[size_t(k)];
            const int row = p * largest + k;
            // Numbers of a bus reply: shown one up in 64 bits, so that none overflows.
            table->setItem(row, 0, centredItem(QString::number(qint64(port.getPortNum()) + 1)));
            // Only type 0 shows a card number; any other type shows as NIC, and column 5 gives the
            // type itself.
            table->setItem(row, 1, centredItem(card.getType() == 0 ? QString::number(qint64(card.getCardNum()) + 1)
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
        }
    }
    endFill(table);
}

void fitSections(QTableWidget *table)
{
    QHeaderView *header = table->horizontalHeader();
    if (table->width() <= kFixedSectionsUpTo) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        // Stretching leaves other widths behind, so going back to fixed sections has to apply the
        // default size again.
        header->setDefaultSectionSize(kSectionWidth);
    } else {
        header->setSectionResizeMode(QHeaderView::Stretch);
    }
}

QString protocolText(quint8 code)
{
    static const char *const kVersions[] = {"V2.0", "V3.2", "V3.3"};
    // Codes 0 to 2 index the list, so 2 gives "V3.3" and 3 or more gives "-". The code is
    // unsigned, so the upper bound is the only check needed.
    return code < std::size(kVersions) ? QLatin1String(kVersions[code]) : QStringLiteral("-");
}

} // namespace RCStatusTable
