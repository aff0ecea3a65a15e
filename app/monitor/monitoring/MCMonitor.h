#pragma once

#include "MCMonitorAlarms.h"
#include "MCMonitorTemperatureTable.h"

#include "shell/FramlessDialog.h"

#include "RCMonitorInfo.h"

#include <QList>
#include <QMap>
#include <QVector>

class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;

// Reads the monitor values of every receiving card behind the sender card in use and shows them in
// one of three tables (common, dual receiver, third generation), painting values beyond the alarm
// limits red. The receiving-card page owns the one view; the monitoring page shows its tables and
// Refresh button in its own layout and writes the display mode and the alarm settings here.
class MCMonitor : public FramlessDialog, public MCMonitorAlarmConfig
{
    Q_OBJECT
public:
    explicit MCMonitor(QWidget *parent = nullptr);
    ~MCMonitor() override;

    // Written by the monitoring page: 1 common, 2 dual receiver, 3 third generation.
    qint32 m_DisplayMode = 1;
    // Show the PowerStatus column of the dual-receiver table.
    bool m_PowerStatus = true;

    void fillCommonTable(QList<VDL::RC::SRCMonitorInfo> records);
    void fillDualRecTable(QList<VDL::RC::SRCMonitorInfo> records);
    void fill3rdTable(PortInfoEntityList records);

    MCMonitorTemperatureTable &temperatureTable() { return m_TemperatureTable; }
    const MCMonitorTables::AlarmRows &alarmRows() const { return m_AlarmRows; }
    const QMap<int, QVector<int>> &portModules() const { return m_PortModules; }

signals:
    // Declared for the classic fills; nothing emits it yet.
    void refreshDetailInfo(QList<VDL::RC::SRCMonitorInfo> list, MCMonitorTemperatureTable *ptr);
    // Emitted inside the third-generation fill, once its rows are judged and filtered.
    void refreshDetailInfo3rd(PortInfoEntityList list, MCMonitorTemperatureTable *ptr);

public slots:
    void on_pushButton_clicked();

private:
    struct Form
    {
        QVBoxLayout *verticalLayout = nullptr;
        QHBoxLayout *TitleBarLayout = nullptr;
        QStackedWidget *stackedWidget = nullptr;
        QTableWidget *tableWidget = nullptr;
        QTableWidget *tableWidget_3rd = nullptr;
        QTableWidget *tableWidget_T58DualRec = nullptr;
        QPushButton *pushButton = nullptr;
    };

    void buildUi();
    void setUpTables();
    // Port, module, voltage and temperature cells of a classic record; the columns of the voltage
    // and temperature differ between the common and dual-receiver tables.
    void fillClassicRow(QTableWidget *table, int row, const VDL::RC::SRCMonitorInfo &record, int voltageColumn);

    Form *ui = nullptr;
    MCMonitorTemperatureTable m_TemperatureTable;
    MCMonitorTables::AlarmRows m_AlarmRows;
    QMap<int, QVector<int>> m_PortModules;
};
