#pragma once

#include "device/CardHandle.h"
#include "shell/FramlessDialog.h"

#include <QMap>
#include <QString>

class QCheckBox;
class QLabel;
class QVBoxLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The top layout of the group dialogs ("verticalLayout"): the title bar in a layout of its own
// ("TitleBarLayout"), the form below it.
QVBoxLayout *groupDialogLayout(QDialog *dialog, QWidget *titleBar);

// Makes a new device group, or gives an existing one a new member list and inline setting: lists
// the detected cards that can be grouped, marks one selected card as master, refuses combinations
// that cannot form an inline group, and writes the group to every detected card on confirmation.
class addGroup : public FramlessDialog
{
    Q_OBJECT

public:
    // Each row keeps its fields in these roles; its text only shows them.
    enum Role {
        NameRole = Qt::UserRole + 1,
        IpRole,           // the IP text as shown ("--------------" when the card has none)
        ModelRole,
        MasterRole,       // bool: the row carries the master mark
    };

    explicit addGroup(QWidget *parent);

    // True for a new group; sets the window title.
    void setAddMode(bool add);
    // The key of the group to edit.
    void setGroupId(const QString &groupKey);

    bool canBeInline() const;
    void updateInlineTip();

public slots:
    void slot_btnConfirm();
    void slot_btnCancel();
    void on_checkBox_stateChanged(int state);
    void slot_listitem_clicked(QListWidgetItem *item);

private:
    void buildUi();
    void fillDeviceList();
    void applySelection();
    void setMaster(QListWidgetItem *row, bool master);
    static bool passesMasterTest(const QListWidgetItem *row);
    static const QListWidgetItem *markedRow(const QList<QListWidgetItem *> &rows);

    bool m_addMode = false;
    QString m_groupKey;
    QMap<int, CardHandle> m_rows;
    QListWidget *m_list = nullptr;
    QCheckBox *m_inline = nullptr;
    QLabel *m_tip = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
};
