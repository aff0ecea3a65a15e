#pragma once

#include "GroupDevices.h"

#include "shell/FramlessDialog.h"
#include "shell/GroupControl.h"

#include <QMap>
#include <QString>
#include <QStringList>

class GroupSlider;
class GroupSpinBox;
class QAction;
class QComboBox;
class QMenu;
class QSlider;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The device groups that the detected cards hold, in a tree of groups and their members: made,
// edited, renamed and deleted here, and driven all at once with brightness, contrast, colour
// temperature and gains. One dialog for the whole process; the main window lends it the group
// names while it is open.
//
// Each control acts on the group chosen in the tree and shows a value only as the value that group
// was sent from here since the groups were last read, otherwise none: whatever the user chooses,
// the value shown included (confirmed with Enter), goes to the group once. A run of steps of a box (an arrow key held, the
// wheel) goes out once it settles, with its last value, to the group it was made for.
class GroupSetting : public FramlessDialog, public GroupControl
{
    Q_OBJECT

public:
    // The dialog, made on the first call and deleted before the application object.
    static GroupSetting *instance();
    ~GroupSetting() override;

    QDialog *dialog() override { return this; }
    void refreshGroupList() override;
    QMap<QString, QString> groupNameMap() const override { return m_names; }
    void setGroupNameMap(const QMap<QString, QString> &names) override { m_names = names; }

    // The group the control box and the row actions act on; empty when none.
    QString currentGroup() const { return m_currentGroup; }

    // What a control shows while it holds no value of the group chosen.
    static constexpr int kNoValue = -1;

public slots:
    void slot_addGroup();
    void slot_delGroup();
    void slot_multDelGroup();
    void slot_setGroup();
    void slot_reNameGroup();
    void slot_nameChanged(QTreeWidgetItem *item);
    void on_listWidget_customContextMenuRequested(const QPoint &pos);
    void slot_BrightnessValueChanged(int value);
    void slot_ContrastValueChanged(int value);
    void slot_RValueChanged(int value);
    void slot_GValueChanged(int value);
    void slot_BValueChanged(int value);
    void slot_treeWidget_itemChanged(QTreeWidgetItem *item, int column);
    // A pick from the list, the entry shown included; an entry made current otherwise sends nothing.
    void on_comboBox_activated(int index);
    void on_btnRefreshGroupList_clicked();
    void on_toolBtnMinSize_clicked();
    void on_toolBtnClose_clicked();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    explicit GroupSetting(QWidget *parent = nullptr);
    void buildUi();
    QWidget *buildTreeArea();
    QWidget *buildControlBox();
    void buildActions();
    void showScan(const GroupDevices::Scan &scan);

    void buildControlList();
    // The cards that may still hold the group.
    QList<CardHandle> deleteCurrentGroup();
    // Names the cards a deletion did not reach, so that the user can delete again.
    void tellKeptGroups(const QList<CardHandle> &cards);
    void updateCurrentGroup();
    bool checkCurrentGroup();
    // Runs the add-group dialog; true when it was accepted (the tree is then rebuilt).
    bool runAddGroup(bool add);
    void clearAndRefresh();
    QString groupKeyOf(const QTreeWidgetItem *row) const;

    // One pass of a picture setting over every member of the current group, whatever their order
    // and kinds (of an inline group, with InlineMasters, only those on the control list: the
    // masters drive the others); the members that did not take it are named.
    enum class Reach { InlineMasters, AllMembers };
    template <typename Bus, typename Classic>
    void sendToGroup(Reach reach, Bus &&bus, Classic &&classic);

    enum Field { Brightness, Contrast, Colour, Red, Green, Blue, FieldCount };
    // A control: the value it was last sent with and the group it went to, and a run of its
    // steps waiting to settle, with the group chosen when it was made.
    struct FieldState
    {
        int given = kNoValue;
        QString givenTo;
        int pending = kNoValue;
        QString pendingFor;
        GroupSpinBox *spinBox = nullptr;
        GroupSlider *slider = nullptr;
        QTimer *settle = nullptr;
    };
    // Every control shows the value the group chosen in the tree was given, or none.
    void showFields();
    // A value chosen in a control, for the group chosen in the tree.
    void fieldChanged(Field id, int value);
    // Sends the value of that control to the group (after the inline-group question where it is
    // asked) and keeps it as that group's.
    void sendField(Field id, const QString &group, int value);

    QMap<QString, QList<CardHandle>> m_members;
    QMap<QString, QTreeWidgetItem *> m_rows;
    QMap<QString, QString> m_names;
    QString m_currentGroup;
    GroupDevices::ControlList m_controls;
    QStringList m_inlineGroups;
    QStringList m_noMaster;
    QStringList m_multiMaster;
    QStringList m_deletion;
    FieldState m_fields[FieldCount];

    QTreeWidget *m_tree = nullptr;
    QToolBar *m_toolBar = nullptr;
    GroupSpinBox *m_brightness = nullptr;
    GroupSpinBox *m_contrast = nullptr;
    QComboBox *m_temperature = nullptr;
    QWidget *m_gains = nullptr;
    QAction *m_setGroup = nullptr;
    QAction *m_deleteGroup = nullptr;
    QAction *m_addGroup = nullptr;
    QAction *m_deleteGroups = nullptr;
    QAction *m_renameGroup = nullptr;
    QMetaObject::Connection m_renaming;
};
