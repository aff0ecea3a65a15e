#pragma once

#include "shell/FramlessDialog.h"

#include <QList>
#include <QMap>
#include <QVariant>

class MCCusListWidget;
class MCCusSwitchButton;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

// A port item greyed out because it is in use, with what is needed to make it usable again.
struct DisabledPortItem
{
    QVariant data;
    int flags = 0;
    QListWidgetItem *item = nullptr; // owned by the port row
    bool restored = false;
};

// The redundancy of the sender card's network ports: a backup port inside the card that feeds the
// far end of another port's chain, or a pair of sender cards with this card as master or backup.
// Ports are dragged from the port row into the master and backup lists (row i of one pairs with
// row i of the other) or paired automatically. Save yields the backup map (backup port to source
// port, both from 0) and the backup type (0 none, 1 inside one card, 2 this card is the backup card
// of a pair, 3 it is the master card), records the type in the sender card in use and accepts;
// with backup switched off it rejects. Nothing is sent to the device.
class BackUpSettingsDlg : public FramlessDialog
{
    Q_OBJECT

public:
    static constexpr int kPortItems = 20;

    BackUpSettingsDlg(QWidget *parent, int backUpOn, int maxPortCount);

    void setMaxPortCount(int count) { m_maxPortCount = count; }
    void setBackUpInfoList(const QMap<int, int> &backups) { m_backupMap = backups; }
    void setCurrentBackUpType(int type);
    int currentBackUpType() const { return m_backupType; }
    QMap<int, int> backUpInfoList() const { return m_backupMap; }
    bool isBackUpOn() const { return m_backUpOn != 0; }
    // Rebuilds the view from the settings.
    void initUi();
    // Back to no backup, 20 ports, nothing greyed or filtered; an open dialog closes (its card went).
    void resetData();

private slots:
    void on_radioButton_Internal_clicked(bool checked);
    void on_radioButton_Between_clicked(bool checked);
    void on_btn_Save_clicked();
    void on_radioButton_Auto_clicked(bool checked);
    void on_radioButton_Manual_clicked(bool checked);
    void on_btnSwitchBackUp_clicked();
    void on_btn_delete_clicked();
    void slot_dragEnterData(QVariant value, QObject *obj);
    void slot_dropEventData(QListWidgetItem *value, QObject *obj, bool itemEnabled);
    void on_btn_Reset_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class tst_BackUpSettings;
    friend class tst_ConnectionWiring;

    void buildForm();
    QListWidgetItem *portItem(int number) const;
    void setUiEnabled(bool enabled);
    void fillPortList();
    void fillBackUpLists();
    void greyPort(QListWidgetItem *item);
    void restorePorts(const QList<QVariant> &values);
    // The port row's item of a port number, within the card's ports.
    QListWidgetItem *portRowItem(const QVariant &value) const;
    // Whether the pair lists use the port up (Internal: in either list; Between: in both).
    bool portInUse(const QVariant &value) const;
    void updatePortGrey(const QVariant &value, bool greyed);
    void removeSelectedBackupPorts();
    void removeSelectedMasterPorts();
    void revertPortListWidgetItem();
    void refreshPortVisibility();
    void emptyLists();
    // The smallest backup port the map records for a source port.
    int backupOf(int source) const;

    int m_backUpOn = 0;
    int m_maxPortCount = kPortItems;
    QList<DisabledPortItem> m_disabledPorts;
    // Ports of the pair-list entries being removed, looked at once they are gone.
    QList<QVariant> m_leavingPorts;
    QMap<int, int> m_backupMap;
    int m_backupType = 0;

    MCCusSwitchButton *m_switch = nullptr;
    QFrame *m_typeFrame = nullptr;
    QRadioButton *m_internal = nullptr;
    QRadioButton *m_between = nullptr;
    QFrame *m_roleFrame = nullptr;
    QRadioButton *m_master = nullptr;
    QRadioButton *m_backup = nullptr;
    QFrame *m_operationFrame = nullptr;
    QRadioButton *m_auto = nullptr;
    QRadioButton *m_manual = nullptr;
    QFrame *m_portFrame = nullptr;
    QListWidget *m_portList = nullptr;
    MCCusListWidget *m_masterList = nullptr;
    MCCusListWidget *m_backupList = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_save = nullptr;
};
