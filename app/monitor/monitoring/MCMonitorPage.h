#pragma once

#include "MCMonitorAlarms.h"

#include "shell/AbstractWidget.h"
#include "shell/ShownCard.h"

#include <QHash>

#include <optional>

class MCMonitor;
class MCMonitorTemperatureTable;
class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

// The monitoring page ("PageMCMonitor"): shows the receiving-card monitor view's tables and Refresh
// button in its own layout, picks the table for the connected equipment, keeps the alarm settings
// (copied into the view at every change) and, for third-generation sender cards, fills the Module
// Info and Port Info detail tables from each refresh. It also clears the sender card's bit-error
// statistics.
//
// The view belongs to the receiving-card page, reached through the navigator by name and asked for
// by its invokable monitor(); without that page the tables, the Refresh button and the copies of
// the settings are left out.
class MCMonitorPage : public AbstractWidget, public MCMonitorAlarmConfig
{
    Q_OBJECT
public:
    explicit MCMonitorPage(QWidget *parent = nullptr);
    ~MCMonitorPage() override;

    void slot_ConnectItem() override;
    void slot_DisConnectItem(QUuid internalUuid) override;

    QString pcbCategory() const { return m_PCBCategory; }
    const MCMonitorTables::AlarmRows &alarmRows() const { return m_AlarmRows; }

public slots:
    void on_btnReturn_clicked();
    void on_btnViewMore_clicked();
    void refreshDetailInfo3rd(PortInfoEntityList list, MCMonitorTemperatureTable *ptr);
    void on_btnErrorBitRateClean_clicked();
    void on_checkBox_powerStatus_clicked(bool checked);
    void on_checkBox_viewAlarmData_clicked(bool checked);
    void on_checkBox_voltage_clicked(bool checked);
    void on_checkBox_temperature_clicked(bool checked);
    void on_lineEdit_lessVoltage_textChanged(const QString &text);
    void on_lineEdit_moreVoltage_textChanged(const QString &text);
    void on_lineEdit_lessTemperature_textChanged(const QString &text);
    void on_lineEdit_moreTemperature_textChanged(const QString &text);
    void on_checkBox_packageLoseRate_clicked(bool checked);
    void on_checkBox_bitErrorRate_clicked(bool checked);
    void on_lineEdit_packageLoseRate_textChanged(const QString &text);
    void on_lineEdit_bitErrorRate_textChanged(const QString &text);
    void slot_EnterNavigatPage() override;

private:
    struct Form;

    void buildUi();
    QWidget *buildAlarmConfig();
    // The receiving-card page's monitor view, asked for afresh; null without that page.
    MCMonitor *monitorView() const;
    bool receiveCardPageRegistered() const;
    void adoptMonitorTables();
    void setupModuleInfoTable();
    void setupPortInfoTable();
    void setErrorRateAlarmVisible(bool visible);
    // Empties the tables of every view and the detail tables.
    void clearTables();
    bool holdsTable(const char *objectName) const;
    // Shows the stack page and the controls of one of the three views; mode goes to the view.
    void showView(QWidget *stackPage, const char *tableName, bool thirdGeneration, int mode);

    void fillModuleInfo(const PortInfoEntityList &list);
    void fillPortInfo(const PortInfoEntityList &list);
    // Rows of end points of one type; link cells from firstLinkColumn on, linkColumns of them. Module
    // rows (type 0) add the card, voltage and temperature.
    void fillDetailTable(QTableWidget *table, const PortInfoEntityList &list, int endPointType, int firstLinkColumn,
                         int linkColumns);
    void addLinkCell(QTableWidget *table, int row, int column, const PacketCalculateEntity &packets);

    // Sets a setting here and in the view.
    template <typename T>
    void applySetting(T MCMonitorAlarmConfig::*field, T value);
    // Sets a limit typed in an edit; no value (a text that is not a number) marks the edit instead.
    template <typename T>
    void applyLimit(QLineEdit *edit, T MCMonitorAlarmConfig::*field, std::optional<T> (*parse)(const QString &));

    Form *ui = nullptr;
    QString m_PCBCategory;
    MCMonitorTables::AlarmRows m_AlarmRows;
    // The card whose view the page chose and whose readings its tables show.
    ShownCard m_shownCard;
    // Per limit edit, the text of the limit in force before the user began changing it (a text the
    // program set, or the last one the user finished): a text that is no limit falls back to it.
    QHash<const QLineEdit *, QString> m_settledLimitText;
};
