/*
 * Turns one press of the refresh button into table rows with alarm marks. The constructor builds
 * three stacked tables and loads the temperature table; after that on_pushButton_clicked drives
 * the work: it picks a card, reads its records, hands them to one fill function and has the event
 * driver compare the ports and modules found with the card. The fills share two members:
 * m_AlarmRows, which each fill clears and rebuilds, and m_PortModules, which they only add to, so
 * the caller clears it first. Column numbers in the fills are tied to the header order given in
 * setUpTables.
 */
#include "MCMonitor.h"

#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "device/CardHandle.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ReCardFeatureList.h"

#include "DAPI.h"
#include "VDLAbstractSCItem.h"
#include "VDLUIHelper.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace MCMonitorTables;

namespace {

constexpr int kRowHeight = 40;
constexpr quint8 kAllPorts = 255;
constexpr int kConnectionTimeoutMs = 1000;
constexpr int kMonitorTimeoutMs = 2000;
constexpr int kDetectTimeoutMs = 30000;
// Index of PowerStatus, the last of the seven dual-receiver headers; it has to move with that
// header.
constexpr int kPowerColumn = 6;

// The classic card's supply: the byte is 3.3 V full scale behind a divider of 4.928571, in single
// precision as the card's own display computes it.
float classicVolts(quint8 raw)
{
    // A raw 79 gives 79 / 256 * 3.3 * 4.928571, about 5.02 V. The divisor is 256, so the highest
    // byte, 255, gives about 16.20 V and stays just under full scale.
    return (float(raw) / 256.0f) * 3.3f * 4.928571f;
}

QPixmap statusDot(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined contents, so it must be filled before painting; the transparent
    // fill lets the cell background show around the circle.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(colour, Qt::SolidPattern));
    painter.drawEllipse(0, 0, 15, 15);
    return pixmap;
}

} // namespace

MCMonitor::MCMonitor(QWidget *parent)
    : FramlessDialog(parent, 1)
    , ui(new Form)
{
    // Queued connections need the list types of the refresh signals registered under the names the
    // signals use.
    qRegisterMetaType<PortInfoEntityList>("PortInfoEntityList");
    qRegisterMetaType<QList<VDL::RC::SRCMonitorInfo>>("QList<VDL::RC::SRCMonitorInfo>");
    // Must come before setUpTables, which uses the table pointers set here.
    buildUi();
    setUpTables();
    m_TemperatureTable.load(VDLUIHelper::appParamDataLocation() + QLatin1Char('/')
                            + VDLUIHelper::appMonitorTemperatureTableFileName());
}

MCMonitor::~MCMonitor()
{
    // Frees only the struct of pointers. The widgets and layouts belong to the dialog's object
    // tree, and Qt destroys them with it.
    delete ui;
}

void MCMonitor::buildUi()
{
    setObjectName(QStringLiteral("MCMonitor"));
    setWindowTitle(QStringLiteral("MCMonitor"));
    resize(586, 497);
    ui->verticalLayout = new QVBoxLayout(this);
    ui->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui->verticalLayout->setSpacing(6);
    ui->verticalLayout->setContentsMargins(11, 11, 11, 11);
    ui->TitleBarLayout = new QHBoxLayout;
    ui->TitleBarLayout->setObjectName(QStringLiteral("TitleBarLayout"));
    ui->TitleBarLayout->setSpacing(6);
    // The nested layout has no parent until this call hands it over. It is added first so that the
    // title bar, put in at the end of buildUi, sits above the tables.
    ui->verticalLayout->addLayout(ui->TitleBarLayout);

    ui->stackedWidget = new QStackedWidget(this);
    ui->stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    const auto addPage = [this](const char *pageName, const char *layoutName, const char *tableName) {
        auto *page = new QWidget(ui->stackedWidget);
        page->setObjectName(QLatin1String(pageName));
        auto *layout = new QVBoxLayout(page);
        layout->setObjectName(QLatin1String(layoutName));
        layout->setSpacing(6);
        layout->setContentsMargins(11, 11, 11, 11);
        auto *table = new QTableWidget(page);
        table->setObjectName(QLatin1String(tableName));
        layout->addWidget(table);
        ui->stackedWidget->addWidget(page);
        return table;
    };
    // The order of these calls sets the page index: 0 common, 1 third generation, 2 dual receiver.
    // m_DisplayMode numbers the tables differently (3 is third generation), so it can't serve as a
    // page index.
    ui->tableWidget = addPage("page_common", "verticalLayout_2", "tableWidget");
    ui->tableWidget_3rd = addPage("page_3rd", "verticalLayout_3", "tableWidget_3rd");
    ui->tableWidget_T58DualRec = addPage("page_T58DualRec", "verticalLayout_4", "tableWidget_T58DualRec");
    ui->verticalLayout->addWidget(ui->stackedWidget);

    ui->pushButton = new QPushButton(tr("Refresh"), this);
    ui->pushButton->setObjectName(QStringLiteral("pushButton"));
    ui->verticalLayout->addWidget(ui->pushButton);
    // The connection is made by hand. The slot and object names also fit Qt's connectSlotsByName
    // pattern, so calling that on this dialog as well would run the refresh twice per click.
    connect(ui->pushButton, &QPushButton::clicked, this, &MCMonitor::on_pushButton_clicked);

    ui->TitleBarLayout->addWidget(m_titleBar);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMouseTracking(true);
}

void MCMonitor::setUpTables()
{
    setUpTable(ui->tableWidget, {tr("PortIndex"), tr("ModuleIndex"), tr("Voltage"), tr("Tempature")});

    setUpTable(ui->tableWidget_3rd, {tr("PortIndex"), tr("ModuleIndex"), tr("Voltage"), tr("Tempature"),
                                     tr("ModulePackageLoseRate(Max)"), tr("ModuleBitErrorRate(Max)"),
                                     tr("PortPackageLoseRate(Max)"), tr("PortBitErrorRate(Max)")});
    // Set widths, widened where a title needs more.
    const int widths[] = {100, 100, 100, 100, 240, 240, 240, 240};
    QHeaderView *thirdHeader = ui->tableWidget_3rd->horizontalHeader();
    // Column widths set from code hold only in a mode such as Interactive; Stretch or
    // ResizeToContents would override them. A title that needs 270 pixels then widens a 240 column
    // to 270, while a shorter one leaves it at 240.
    thirdHeader->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < int(std::size(widths)); ++column)
        ui->tableWidget_3rd->setColumnWidth(column, std::max(widths[column], thirdHeader->sectionSizeHint(column)));

    // Voltage is column 3 here and 2 in the common table, because the card type comes before it;
    // fillDualRecTable passes that 3 to fillClassicRow.
    setUpTable(ui->tableWidget_T58DualRec, {tr("PortIndex"), tr("ModuleIndex"), tr("ReceiveCardType"), tr("Voltage"),
                                            tr("Tempature"), tr("DisplayDriverStatus"), tr("PowerStatus")});
}

void MCMonitor::on_pushButton_clicked()
{
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    if (mask)
        mask->showMask(tr("Refreshing..."));

    // The refresh reads the card in use when it is pressed, all of it from that card.
    const CardHandle card = CardHandle::inUse();
    // A failed connection read skips only the feature list; the monitor read below still goes
    // ahead.
    if (card.ReadConnection(true, kConnectionTimeoutMs) == DAPI::ER_Success) {
        if (VDLConnection *connection = card.GetConnection()) {
            ReCardFeatureList::instance()->setConnection(connection);
            ReCardFeatureList::instance()->readFeatureList();
        }
    }
    const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver();
    m_PortModules.clear();

    bool success = false;
    // The card's generation decides first. The display mode counts only for other cards, where 1
    // picks the common table and any other value the dual-receiver one.
    if (isThirdGeneration(DAPI::GetItemByInternalUuid(card.id()))) {
        PortInfoEntityList records = card.ReadRCMonitorInfo3rd(true, kMonitorTimeoutMs);
        // Has to be taken before the records are moved into the fill; an empty reply counts as
        // failure but still empties the table.
        success = !records.empty();
        fill3rdTable(std::move(records));
    } else {
        // The detect server is stopped for the classic read only. No path may leave between this
        // call and the matching start, or detection would stay stopped.
        DAPI::StopCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
        QList<VDL::RC::SRCMonitorInfo> records = card.ReadRCMonitorInfo(kAllPorts, true, kMonitorTimeoutMs);
        DAPI::StartCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
        success = !records.isEmpty();
        if (m_DisplayMode == 1)
            fillCommonTable(std::move(records));
        else
            fillDualRecTable(std::move(records));
    }

    if (mask)
        mask->hideMask(success, QString());
    // Another card may have come into use during the mask's wait: the cards read are those of the
    // card read.
    if (driver && !driver->isSameConnection(card, m_PortModules))
        QMessageBox::warning(this, tr("Tip"), tr("CheckMonitorInfo Failed."), QMessageBox::Ok, QMessageBox::Ok);
}

// Expects the row to exist already. The indices count from zero and are shown plus one, so port 0
// reads "1", while m_PortModules keeps the raw numbers.
void MCMonitor::fillClassicRow(QTableWidget *table, int row, const VDL::RC::SRCMonitorInfo &record, int voltageColumn)
{
    const int port = record.portIndex;
    const int module = record.moduleIndex;
    table->setRowHeight(row, kRowHeight);
    table->setItem(row, 0, centredItem(QString::number(qint64(port) + 1)));
    table->setItem(row, 1, centredItem(QString::number(qint64(module) + 1)));
    m_PortModules[port].append(module);

    // The alarm is judged on the unrounded value, the text has two decimals, so a value close to a
    // limit can look equal to it and still be on one side.
    const float volts = classicVolts(record.voltage);
    QTableWidgetItem *voltage = centredItem(QString::number(double(volts), 'f', 2) + QStringLiteral("V"));
    table->setItem(row, voltageColumn, voltage);
    markAlarm(voltage, voltageAlarm(volts), row, m_AlarmRows);

    const int celsius = m_TemperatureTable.lookup(record.temperature);
    QTableWidgetItem *temperature = centredItem(QString::number(celsius) + tr("celsius"));
    // Temperature always follows voltage: column 3 in the common table, 4 in the dual-receiver
    // one.
    table->setItem(row, voltageColumn + 1, temperature);
    markAlarm(temperature, temperatureAlarm(celsius), row, m_AlarmRows);
}

void MCMonitor::fillCommonTable(QList<VDL::RC::SRCMonitorInfo> records)
{
    QTableWidget *table = ui->tableWidget;
    // The stored row numbers belong to the previous reading and would mark the wrong rows in this
    // one.
    m_AlarmRows.clear();
    table->clearContents();
    table->setRowCount(records.size());
    for (int row = 0; row < records.size(); ++row)
        fillClassicRow(table, row, records.at(row), 2);
    filterRows(table, m_ViewAlarmData, m_AlarmRows);
}

void MCMonitor::fillDualRecTable(QList<VDL::RC::SRCMonitorInfo> records)
{
    QTableWidget *table = ui->tableWidget_T58DualRec;
    m_AlarmRows.clear();
    const QPixmap green = statusDot(Qt::green);
    const QPixmap grey = statusDot(Qt::gray);
    // Hiding affects the column alone: its cells are still filled, and a power alarm still marks
    // the row.
    table->setColumnHidden(kPowerColumn, !m_PowerStatus);
    table->clearContents();
    table->setRowCount(records.size());
    for (int row = 0; row < records.size(); ++row) {
        const VDL::RC::SRCMonitorInfo &record = records.at(row);
        fillClassicRow(table, row, record, 3);
        // Bit 1 of status tells main from backup and bit 0 picks the dot: 0x03 is a main card with
        // a green dot, 0x02 a main card with a grey one.
        table->setItem(row, 2, centredItem((record.status & 0x02) ? tr("MainCard") : tr("BackeUpCard")));

        // Created without a parent because setCellWidget hands the label to the table.
        auto *driverState = new QLabel;
        driverState->setPixmap((record.status & 0x01) ? green : grey);
        driverState->setAlignment(Qt::AlignCenter);
        table->setCellWidget(row, 5, driverState);

        // A set bit means off line. Power 0x01 shows supply 1 off and supply 2 on without an
        // alarm; only 0x03, both off, raises one.
        const bool supply1Off = record.power & 0x01;
        const bool supply2Off = record.power & 0x02;
        const auto state = [](bool offLine) { return offLine ? tr("OffLine") : tr("OnLine"); };
        // The four-argument arg() replaces all markers in one pass, so a percent sign in a
        // translated text can't be taken for a marker.
        QTableWidgetItem *power = centredItem(QStringLiteral("%1:%2, %3:%4")
                                                  .arg(tr("Power1"), state(supply1Off), tr("Power2"), state(supply2Off)));
        table->setItem(row, kPowerColumn, power);
        if (supply1Off && supply2Off)
            markAlarm(power, true, row, m_AlarmRows);
    }
    filterRows(table, m_ViewAlarmData, m_AlarmRows);
}

// Gives every port a block of maxCards rows, so card c of port p lands in row p * maxCards + c.
// With ports of 3 and 1 cards there are 6 rows: port 0 takes 0 to 2, port 1 takes 3, and rows 4
// and 5 stay unfilled until removeEmptyRows.
void MCMonitor::fill3rdTable(PortInfoEntityList records)
{
    QTableWidget *table = ui->tableWidget_3rd;
    m_AlarmRows.clear();
    table->clearContents();
    // Spans belong to the view, not to the items, so those of an earlier reading with another
    // block size have to be cleared separately.
    table->clearSpans();
    int maxCards = 0;
    for (const PortInfoEntity &port : records)
        maxCards = std::max(maxCards, int(port.getCards().size()));
    table->setRowCount(int(records.size()) * maxCards);

    for (int p = 0; p < int(records.size()); ++p) {
        const PortInfoEntity &port = records.at(size_t(p));
        const std::vector<EndPointInfoEntity> &cards = port.getCards();

        // The worst link of any card on the port; one bad reply leaves no maximum to show.
        Rate moduleLoss = 0.0;
        Rate moduleError = 0.0;
        // Done before the rows because every card row of the port shows the same maximum. A port
        // without packet records keeps the starting 0.0.
        for (const EndPointInfoEntity &card : cards) {
            for (const PacketCalculateEntity &packets : card.getPackets()) {
                moduleLoss = worseRate(moduleLoss, packetLoss(packets));
                moduleError = worseRate(moduleError, bitErrors(packets));
            }
        }
        // The port's counters cover twelve links; twelve times the count is formed in double, where
        // it cannot overflow.
        const double portSent = 12.0 * double(port.getPacketSendTotal());
        const Rate portLoss = checkedLossRate(portSent, double(port.getPacketReceiveTotal()));
        const Rate portError = checkedLossRate(portSent, double(port.getPacketRightTotal()));

        for (int c = 0; c < int(cards.size()); ++c) {
            const EndPointInfoEntity &card = cards.at(size_t(c));
            const int row = p * maxCards + c;
            table->setRowHeight(row, kRowHeight);
            table->setItem(row, 0, centredItem(QString::number(qint64(port.getPortNum()) + 1)));
            table->setItem(row, 1, centredItem(QString::number(qint64(card.getCardNum()) + 1)));
            // The lookup adds an empty list for a port not seen before; the check below keeps a
            // repeated card number from being listed twice.
            QVector<int> &modules = m_PortModules[port.getPortNum()];
            if (!modules.contains(card.getCardNum()))
                modules.append(card.getCardNum());

            addBusCardReadings(table, row, 2, card, *this, tr("celsius"), m_AlarmRows);

            const struct
            {
                int column;
                Rate rate;
                bool abnormal;
            } rates[] = {{4, moduleLoss, packageLoseAlarm(moduleLoss)},
                         {5, moduleError, bitErrorAlarm(moduleError)},
                         {6, portLoss, packageLoseAlarm(portLoss)},
                         {7, portError, bitErrorAlarm(portError)}};
            for (const auto &rate : rates) {
                QTableWidgetItem *item = centredItem(rateText(rate.rate));
                table->setItem(row, rate.column, item);
                markAlarm(item, rate.abnormal, row, m_AlarmRows);
            }
        }
    }
    // Needs all rows judged, and the row numbers still as the fill assigned them.
    filterRows(table, m_ViewAlarmData, m_AlarmRows);

    // The pointer refers to a member of this view, so a receiver must not delete it or use it
    // after the view is gone. Directly connected slots run here, before the spans are set.
    emit refreshDetailInfo3rd(records, &m_TemperatureTable);

    // Merges the port number and the two port rates over each block: with a block of 3, spans
    // start at rows 0 and 3. Blocks of one row are skipped, as Qt rejects single-cell spans with a
    // warning.
    const int span = std::max(maxCards, 1);
    for (int start = 0; start < table->rowCount(); start += span) {
        for (int column : {0, 6, 7}) {
            if (span > 1)
                table->setSpan(start, column, span, 1);
        }
    }
    // Stays last, because the filter and the span loop both rely on the block layout of the rows.
    removeEmptyRows(table);
}
