/*
 * Lets the user pair network ports for backup by dragging them from a row of ports into two lists,
 * and turns the pairs into a map on Save. The stored settings (map, type, on/off, port count) and
 * the widgets are kept apart: initUi copies the settings into the widgets and Save copies them
 * back, so changed pairs or a changed type show after the next initUi. The lists hold port numbers
 * from 1, the map counts from 0, and entries on the same row form a pair. A port that is used up
 * is greyed in the port row, and a record keeps its former flags and points at the row's item.
 * Drops and removals from the lists update this grey, while a rebuild of the view derives it from
 * the map.
 */
#include "BackUpSettingsDlg.h"

#include "BackupType.h"
#include "DAPI.h"
#include "VDLAbstractSCItem.h"
#include "shell/NamedWidget.h"

#include <cuswidget/MCCusListWidget.h>
#include <cuswidget/MCCusSwitchButton.h>

#include <QBoxLayout>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

#include <algorithm>
#include <utility>

// Q_INIT_RESOURCE must stand outside any namespace.
static void initConnectionResources()
{
    // The static initialiser runs the registration once per process, however many dialogs are
    // built; the icon path in kPortIcon can be read only after it has run.
    static const bool registered = [] {
        Q_INIT_RESOURCE(connection);
        return true;
    }();
    Q_UNUSED(registered)
}

namespace {

const char kPortIcon[] = ":/Defaluat/Resources/Default/Button/BackUp/network_Interface.png";
// Without the enabled, selectable and drag flags an item is drawn grey and cannot be picked or
// dragged.
constexpr Qt::ItemFlags kGreyed = Qt::ItemIsDropEnabled;
constexpr int kCellHeight = 60;

QFrame *frame(const char *name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    return f;
}

// A frame with a label and, beside it, the radio buttons added with addChoice.
QFrame *choiceFrame(const char *name, const char *labelName, const QString &label, QWidget *parent)
{
    QFrame *f = frame(name, parent);
    auto *layout = new QHBoxLayout(f);
    layout->addWidget(withName(new QLabel(label, f), labelName));
    // The stretch has to stay the last entry of the layout, since addChoice inserts in front of
    // it.
    layout->addStretch();
    return f;
}

QRadioButton *addChoice(QFrame *frame, const char *name, const QString &text)
{
    auto *radio = withName(new QRadioButton(text, frame), name);
    // The cast holds only for frames made by choiceFrame, which gives them a QHBoxLayout.
    auto *layout = static_cast<QHBoxLayout *>(frame->layout());
    // The new button goes just before the trailing stretch. With the label and the stretch there,
    // count is 2 and the first button lands at 1; then count is 3 and the second lands at 2, so
    // buttons stand in the order they were added.
    layout->insertWidget(layout->count() - 1, radio);
    return radio;
}

// The view mode is set before the drag settings because switching a QListView's mode changes them.
// Moving is the default, so an entry dragged to the other list leaves this one. Extended selection
// is also what lets revertPortListWidgetItem select every entry with selectAll.
void setUpPairList(MCCusListWidget *list)
{
    list->setMaximumHeight(60);
    list->setViewMode(QListView::IconMode);
    list->setGridSize(QSize(60, 60));
    list->setIconSize(QSize(40, 40));
    list->setDragDropMode(QAbstractItemView::DragDrop);
    list->setDefaultDropAction(Qt::MoveAction);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// The values are port numbers stored as text, so they are compared as integers; text that is no
// number counts as 0.
int countOf(const QList<QVariant> &values, int number)
{
    return int(std::count_if(values.cbegin(), values.cend(), [number](const QVariant &v) { return v.toInt() == number; }));
}

} // namespace

// The order matters: the form must exist before its lists are connected, and the slots are bound
// before initUi fills the view.
BackUpSettingsDlg::BackUpSettingsDlg(QWidget *parent, int backUpOn, int maxPortCount)
    : FramlessDialog(parent, 1)
    , m_backUpOn(backUpOn)
    , m_maxPortCount(maxPortCount)
{
    initConnectionResources();
    buildForm();
    connect(m_masterList, &MCCusListWidget::sig_dragEnterData, this, &BackUpSettingsDlg::slot_dragEnterData);
    connect(m_backupList, &MCCusListWidget::sig_dragEnterData, this, &BackUpSettingsDlg::slot_dragEnterData);
    connect(m_masterList, &MCCusListWidget::sig_dropEventData, this, &BackUpSettingsDlg::slot_dropEventData);
    connect(m_backupList, &MCCusListWidget::sig_dropEventData, this, &BackUpSettingsDlg::slot_dropEventData);
    // A port that leaves a pair list (a move into the other list takes its entry out once the
    // drop is done) is greyed or usable again by what the lists then hold.
    for (MCCusListWidget *list : {m_masterList, m_backupList}) {
        // The port numbers are read while the rows still exist, since after the removal the
        // entries can no longer be asked. They wait in m_leavingPorts for the rowsRemoved handler.
        connect(list->model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this, list](const QModelIndex &, int first, int last) {
                    for (int row = first; row <= last; ++row) {
                        if (QListWidgetItem *item = list->item(row))
                            m_leavingPorts.append(item->data(Qt::UserRole));
                    }
                });
        connect(list->model(), &QAbstractItemModel::rowsRemoved, this, [this] {
            // The waiting list is emptied before the loop, so a later removal starts with none of
            // these ports. Example in Between mode: port 3 is in both lists and greyed; once it
            // leaves the backup list, portInUse is false and the port becomes usable again. In
            // Internal mode a port moved from one list to the other is still found there and stays
            // grey.
            const QList<QVariant> leaving = std::exchange(m_leavingPorts, {});
            for (const QVariant &value : leaving)
                updatePortGrey(value, portInUse(value));
        });
    }
    // Binds slots named on_<object name>_<signal> to the children with those object names, so a
    // name given in buildForm and the slot's name must be changed together.
    QMetaObject::connectSlotsByName(this);
    initUi();
}

void BackUpSettingsDlg::buildForm()
{
    setWindowTitle(tr("Back Up"));
    setWindowFilePath(QStringLiteral("Back Up Setting"));
    resize(739, 500);
    setMinimumSize(739, 500);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 9);
    auto *titleLayout = new QHBoxLayout;
    titleLayout->setObjectName(QStringLiteral("TitleBarLayout"));
    titleLayout->addWidget(m_titleBar);
    outer->addLayout(titleLayout);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(14, 6, 14, 0);
    outer->addLayout(body);

    auto *top = new QHBoxLayout;
    m_switch = withName(new MCCusSwitchButton(tr("Back up"), this), "btnSwitchBackUp");
    m_switch->setCheckable(true);
    top->addWidget(m_switch);
    // Radio buttons exclude each other among siblings of one parent. The three frames therefore
    // make three independent choices: Internal or Between, Master or Backup, Auto or Manual.
    m_typeFrame = frame("frameBackUpType", this);
    m_typeFrame->setMinimumSize(50, 0);
    auto *typeLayout = new QHBoxLayout(m_typeFrame);
    m_internal = withName(new QRadioButton(tr("Internal"), m_typeFrame), "radioButton_Internal");
    m_between = withName(new QRadioButton(tr("Between"), m_typeFrame), "radioButton_Between");
    typeLayout->addWidget(m_internal);
    typeLayout->addWidget(m_between);
    top->addWidget(m_typeFrame);
    top->addStretch();
    body->addLayout(top);

    m_roleFrame = choiceFrame("gridFrame_CurBackUp", "label_2", tr("Current backup"), this);
    m_master = addChoice(m_roleFrame, "radioButton_Master", tr("Master"));
    m_backup = addChoice(m_roleFrame, "radioButton_Backup", tr("Backup"));
    body->addWidget(m_roleFrame);

    m_operationFrame = choiceFrame("gridFrame_OperationType", "label_6", tr("Operation type:"), this);
    m_auto = addChoice(m_operationFrame, "radioButton_Auto", tr("Auto"));
    m_manual = addChoice(m_operationFrame, "radioButton_Manual", tr("Manual"));
    body->addWidget(m_operationFrame);

    m_portFrame = frame("frame_Port", this);
    m_portFrame->setMinimumHeight(150);
    m_portFrame->setMaximumHeight(180);
    auto *portLayout = new QVBoxLayout(m_portFrame);
    portLayout->addWidget(withName(new QLabel(tr("Port"), m_portFrame), "label_title"));
    m_portList = withName(new QListWidget(m_portFrame), "listWidget_Port");
    m_portList->setViewMode(QListView::IconMode);
    m_portList->setFlow(QListView::LeftToRight);
    m_portList->setResizeMode(QListView::Adjust);
    m_portList->setGridSize(QSize(65, 60));
    m_portList->setIconSize(QSize(40, 40));
    m_portList->setDragDropMode(QAbstractItemView::DragDrop);
    // Copying leaves the port's item in the row, where it can be greyed and later restored.
    m_portList->setDefaultDropAction(Qt::CopyAction);
    m_portList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_portList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_portList->setFixedHeight(120);
    // The row only gives ports and takes no drops. This has to follow setViewMode, which switches
    // drops on for icon mode.
    m_portList->viewport()->setAcceptDrops(false);
    portLayout->addWidget(m_portList);
    body->addWidget(m_portFrame);

    auto *pairs = new QGridLayout;
    auto *masterLabel = withName(new QLabel(tr("Master:"), this), "label_master");
    auto *backupLabel = withName(new QLabel(tr("Backup:"), this), "label_backs");
    for (QLabel *label : {masterLabel, backupLabel})
        label->setStyleSheet(QStringLiteral("margin-top:6px;"));
    m_masterList = withName(new MCCusListWidget(this), "listWidget_MasterPort");
    m_backupList = withName(new MCCusListWidget(this), "listWidget_BackupPort");
    setUpPairList(m_masterList);
    setUpPairList(m_backupList);
    pairs->addWidget(masterLabel, 0, 0, Qt::AlignTop);
    pairs->addWidget(m_masterList, 0, 1);
    pairs->addWidget(backupLabel, 1, 0, Qt::AlignTop);
    pairs->addWidget(m_backupList, 1, 1);
    body->addLayout(pairs);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_reset = withName(new QPushButton(tr("Reset"), this), "btn_Reset");
    m_update = withName(new QPushButton(tr("Update"), this), "btn_update");
    m_delete = withName(new QPushButton(tr("Delete"), this), "btn_delete");
    m_save = withName(new QPushButton(tr("Save"), this), "btn_Save");
    for (QPushButton *button : {m_reset, m_update, m_delete, m_save}) {
        // Push buttons in a dialog are auto-default, so without this the Enter key could press one
        // of them, such as Reset.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    body->addLayout(buttons);
    body->addStretch();
}

// The item belongs to no list yet; the caller takes it over and passes it on with addItem. The
// number is stored as text in UserRole, and the lookups compare these values as they are, so every
// entry must keep this same form.
QListWidgetItem *BackUpSettingsDlg::portItem(int number) const
{
    auto *item = new QListWidgetItem(QIcon(QLatin1String(kPortIcon)), QString::number(number));
    item->setData(Qt::UserRole, QString::number(number));
    item->setSizeHint(QSize(60, 60));
    return item;
}

// Changes the settings only, and the switch state follows from the type: NoBackup turns it off,
// the others turn it on. An earlier on/off value is overwritten.
void BackUpSettingsDlg::setCurrentBackUpType(int type)
{
    m_backupType = type;
    m_backUpOn = type != NoBackup;
}

void BackUpSettingsDlg::resetData()
{
    // An open dialog shows the settings of the card that went: saved now, they would reach another.
    hide();
    m_backUpOn = 0;
    m_maxPortCount = kPortItems;
    m_disabledPorts.clear();
    m_backupMap.clear();
    m_backupType = NoBackup;
    m_masterList->clearDataFilter();
    m_backupList->clearDataFilter();
}

// The map is keyed by backup port, so a source has to be searched for. Keys come in ascending
// order, hence the first hit is the smallest: with {4: 0, 6: 0}, source 0 gives 4. A source
// without a backup gives -1.
int BackUpSettingsDlg::backupOf(int source) const
{
    for (auto it = m_backupMap.cbegin(); it != m_backupMap.cend(); ++it) {
        if (it.value() == source)
            return it.key();
    }
    return -1;
}

// The switch and the Internal/Between frame are left out on purpose of the list, so callers set
// those themselves; a switch disabled here could not turn backup on again.
void BackUpSettingsDlg::setUiEnabled(bool enabled)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{m_portFrame, m_masterList, m_backupList, m_auto, m_manual, m_master, m_backup})
        widget->setEnabled(enabled);
}

void BackUpSettingsDlg::emptyLists()
{
    m_masterList->clear();
    m_backupList->clear();
}

void BackUpSettingsDlg::initUi()
{
    // The records point at items of the port row, which fillPortList deletes, so they must go
    // first. A record left over would also make greyPort skip that port's new item.
    m_disabledPorts.clear();
    emptyLists();
    m_masterList->clearDataFilter();
    m_backupList->clearDataFilter();
    m_roleFrame->hide();
    m_operationFrame->hide();
    // Sorting would reorder each list by itself and break the pairing by row.
    m_masterList->setSortingEnabled(false);
    m_backupList->setSortingEnabled(false);

    setUiEnabled(m_backUpOn != 0);
    m_typeFrame->setEnabled(m_backUpOn != 0);
    m_switch->setChecked(m_backUpOn != 0);

    // Both fills work from m_backupMap and m_backupType, not from the radio buttons, which are set
    // further down.
    fillPortList();
    fillBackUpLists();

    for (MCCusListWidget *list : {m_masterList, m_backupList}) {
        list->setAcceptInternalDrag(false);
        list->setAcceptRepeatDataItem(false);
        list->setMaximumCount(m_maxPortCount);
        // Turns dragging back on after a drop or the Auto pairing has switched it off.
        list->setDragEnabled(true);
    }

    // NoBackup and InternalBackup both show as Internal, the two card types as Between. setChecked
    // does not emit clicked on a radio button, so the slots that empty the lists do not run and
    // the pairs just filled in stay.
    if (m_backupType < BackupCard) {
        m_internal->setChecked(true);
        m_operationFrame->show();
        m_roleFrame->hide();
        // The settings do not hold whether pairs were made by hand or by Auto, so they open as
        // Manual.
        m_manual->setChecked(true);
    } else {
        m_between->setChecked(true);
        m_operationFrame->hide();
        m_roleFrame->show();
        (m_backupType == BackupCard ? m_backup : m_master)->setChecked(true);
    }
    m_update->hide();
}

// Rebuilds the row with all kPortItems items, so that row and port number always differ by one,
// whatever the card's count. Ports past the count are greyed without a record: with 16 ports,
// number 17 has 16 >= 16 and is greyed, and restorePorts never finds it.
void BackUpSettingsDlg::fillPortList()
{
    m_portList->clear();
    for (int number = 1; number <= kPortItems; ++number) {
        QListWidgetItem *item = portItem(number);
        m_portList->addItem(item);
        if (number - 1 >= m_maxPortCount)
            item->setFlags(kGreyed);
    }
    if (m_backupMap.isEmpty())
        return;
    // Counts how often each port, from 0, takes part in a pair as source or backup.
    QMap<int, int> uses;
    for (auto it = m_backupMap.cbegin(); it != m_backupMap.cend(); ++it) {
        ++uses[it.value()];
        ++uses[backupOf(it.value())];
    }
    for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
        // Internal pairs use a port up with one role, pairs between cards only with two. With {4:
        // 0} each port counts 1 and is greyed just for InternalBackup; with {0: 4, 4: 0} ports 0
        // and 4 count 2 and are greyed between cards too. A port outside the row has no item and
        // is passed over.
        if (it.value() > 1 || m_backupType == InternalBackup) {
            if (QListWidgetItem *item = m_portList->item(it.key()))
                greyPort(item);
        }
    }
}

// One entry goes to each list per step, which keeps the rows paired. The map {4: 0, 5: 1} gives
// masters 1 and 2 beside backups 5 and 6; Save takes the 1 off again.
void BackUpSettingsDlg::fillBackUpLists()
{
    for (auto it = m_backupMap.cbegin(); it != m_backupMap.cend(); ++it) {
        m_masterList->addItem(portItem(it.value() + 1));
        m_backupList->addItem(portItem(backupOf(it.value()) + 1));
    }
}

// A port is recorded only once. A second record would take the greyed flags for the port's own,
// and restoring from it would leave the port grey.
void BackUpSettingsDlg::greyPort(QListWidgetItem *item)
{
    const QVariant value = item->data(Qt::UserRole);
    const bool recorded = std::any_of(m_disabledPorts.cbegin(), m_disabledPorts.cend(),
                                      [&value](const DisabledPortItem &port) { return port.data == value; });
    if (recorded)
        return;
    m_disabledPorts.append(DisabledPortItem{value, int(item->flags()), item, false});
    item->setFlags(kGreyed);
}

// Gives null for a value that is not among the card's ports, in which case updatePortGrey changes
// nothing.
QListWidgetItem *BackUpSettingsDlg::portRowItem(const QVariant &value) const
{
    // Ports beyond the card's count stay greyed for good and are never recorded.
    for (int row = 0; row < qMin(m_portList->count(), m_maxPortCount); ++row) {
        if (m_portList->item(row)->data(Qt::UserRole) == value)
            return m_portList->item(row);
    }
    return nullptr;
}

// Goes by the radio buttons, not by m_backupType, because the stored type stays as it was until
// Save while the user switches modes.
bool BackUpSettingsDlg::portInUse(const QVariant &value) const
{
    const bool master = m_masterList->allItemsData().contains(value);
    const bool backup = m_backupList->allItemsData().contains(value);
    // Between two cards a port may be both a source and a backup: it is used up once it is both.
    return m_between->isChecked() ? master && backup : master || backup;
}

void BackUpSettingsDlg::updatePortGrey(const QVariant &value, bool greyed)
{
    if (greyed) {
        if (QListWidgetItem *item = portRowItem(value))
            greyPort(item);
    } else {
        restorePorts({value});
    }
}

// Ports without a record are left alone, so freeing a port that was not greyed does no harm. The
// stored item pointer is used unchecked, which relies on the records being dropped before the row
// is cleared.
void BackUpSettingsDlg::restorePorts(const QList<QVariant> &values)
{
    for (auto it = m_disabledPorts.begin(); it != m_disabledPorts.end();) {
        if (values.contains(it->data)) {
            it->item->setFlags(Qt::ItemFlags(it->flags));
            it->restored = true;
            it = m_disabledPorts.erase(it);
        } else {
            ++it;
        }
    }
}

// Takes out the chosen backups and leaves their masters. The backups below move up, so they then
// pair with an earlier master row.
void BackUpSettingsDlg::removeSelectedBackupPorts()
{
    const QList<QListWidgetItem *> selected = m_backupList->selectedItems();
    QList<QVariant> removed;
    for (QListWidgetItem *item : selected) {
        // In Internal mode a port held as a backup may have been put in the master list's filter
        // when it was dragged there; once it is no backup, that entry must go.
        m_masterList->removeDataFilter(item->data(Qt::UserRole));
        removed.append(item->data(Qt::UserRole));
    }
    m_backupList->removeItems(selected);
    restorePorts(removed);
}

// A master goes together with the backup on its row, so the remaining rows still match. With
// masters 1, 2, 3 and backups 5, 6, 7, removing master 2 also takes 6.
void BackUpSettingsDlg::removeSelectedMasterPorts()
{
    const QList<QListWidgetItem *> masters = m_masterList->selectedItems();
    QList<QListWidgetItem *> backups;
    // The partners are looked up before anything is removed, as rows shift with each removal. A
    // master with no backup on its row gives null and is removed alone.
    for (QListWidgetItem *item : masters) {
        if (QListWidgetItem *paired = m_backupList->item(m_masterList->row(item)))
            backups.append(paired);
    }
    QList<QVariant> removed;
    for (QListWidgetItem *item : masters) {
        m_backupList->removeDataFilter(item->data(Qt::UserRole));
        removed.append(item->data(Qt::UserRole));
    }
    for (QListWidgetItem *item : qAsConst(backups)) {
        m_masterList->removeDataFilter(item->data(Qt::UserRole));
        removed.append(item->data(Qt::UserRole));
    }
    m_masterList->removeItems(masters);
    m_backupList->removeItems(backups);
    restorePorts(removed);
}

// Empties both lists through the normal removal, so that filters are lifted and ports freed along
// the way. The first call takes the masters with their partners; the second takes backups left
// over on rows without a master.
void BackUpSettingsDlg::revertPortListWidgetItem()
{
    m_masterList->selectAll();
    m_backupList->selectAll();
    removeSelectedMasterPorts();
    removeSelectedBackupPorts();
}

void BackUpSettingsDlg::refreshPortVisibility()
{
    // Everything is shown first, so that ports hidden for a smaller card come back when the count
    // has grown.
    for (int i = 0; i < kPortItems; ++i) {
        if (QListWidgetItem *item = m_portList->item(i))
            item->setHidden(false);
    }
    // With no card in use there is nothing to set up: the controls are disabled and the whole row
    // stays visible.
    if (DAPI::GetUsingItemList().isEmpty()) {
        m_switch->setEnabled(false);
        setUiEnabled(false);
        return;
    }
    setUiEnabled(true);
    m_switch->setEnabled(true);
    // With 16 ports, rows 16 to 19 (ports 17 to 20) are hidden; a negative count is taken as 0.
    for (int i = qMax(0, m_maxPortCount); i < kPortItems; ++i) {
        if (QListWidgetItem *item = m_portList->item(i))
            item->setHidden(true);
    }
}

void BackUpSettingsDlg::showEvent(QShowEvent *event)
{
    // Done at each showing because cards may have come or gone while the dialog was closed. The
    // pairs are not rebuilt here.
    refreshPortVisibility();
    FramlessDialog::showEvent(event);
}

void BackUpSettingsDlg::resizeEvent(QResizeEvent *event)
{
    // Aims at ten cells per line, but never narrower than the minimum: a width of 710 gives 71, a
    // width of 600 would give 60 and is held at 65.
    m_portList->setGridSize(QSize(qMax(65, m_portList->width() / 10), kCellHeight));
    for (MCCusListWidget *list : {m_masterList, m_backupList})
        list->setGridSize(QSize(qMax(60, list->width() / 10), kCellHeight));
    FramlessDialog::resizeEvent(event);
}

// Adds a port to the data filter of the list being entered when it would break the mode's rule.
// Internal looks into the other list, Between into the same one, since there a port may stand once
// in each.
void BackUpSettingsDlg::slot_dragEnterData(QVariant value, QObject *obj)
{
    const QList<QVariant> masters = m_masterList->allItemsData();
    const QList<QVariant> backups = m_backupList->allItemsData();
    if (m_internal->isChecked()) {
        // Inside one card a port is either a source or a backup.
        if (obj == m_backupList && masters.contains(value))
            m_backupList->addDataFilter(value);
        else if (obj == m_masterList && backups.contains(value))
            m_masterList->addDataFilter(value);
        return;
    }
    if (obj == m_masterList && masters.contains(value))
        m_masterList->addDataFilter(value);
    else if (obj == m_backupList && backups.contains(value))
        m_backupList->addDataFilter(value);
}

void BackUpSettingsDlg::slot_dropEventData(QListWidgetItem *value, QObject *obj, bool itemEnabled)
{
    if (!value)
        return;
    // The dragged entry may be another pair list's, which a move deletes: only the port row's item
    // of that number is greyed.
    const QVariant port = value->data(Qt::UserRole);
    if (m_between->isChecked()) {
        const int number = port.toInt();
        // Between cards the flag passed in is replaced: the port stays usable until it is in both
        // lists exactly once. In Internal mode the sender's flag decides.
        itemEnabled = !(countOf(m_masterList->allItemsData(), number) == 1 && countOf(m_backupList->allItemsData(), number) == 1);
    }
    updatePortGrey(port, !itemEnabled);
    if (obj == m_masterList)
        m_masterList->setDragEnabled(false);
    else if (obj == m_backupList)
        m_backupList->setDragEnabled(false);
}

void BackUpSettingsDlg::on_btnSwitchBackUp_clicked()
{
    const bool on = m_switch->isChecked();
    m_typeFrame->setEnabled(on);
    // Switching off only disables the controls; pairs and type remain, so switching on again
    // before Save finds them unchanged.
    if (!on) {
        setUiEnabled(false);
        return;
    }
    if (m_backupType == BackupCard || m_backupType == MasterCard) {
        m_between->setChecked(true);
        // Called directly because setChecked does not emit clicked. If the Between view is already
        // showing, the slot returns at once and the pairs are kept.
        on_radioButton_Between_clicked(true);
        (m_backupType == BackupCard ? m_backup : m_master)->setChecked(true);
    } else {
        m_internal->setChecked(true);
        if (m_operationFrame->isHidden())
            on_radioButton_Internal_clicked(true);
    }
    if (m_internal->isChecked() || m_between->isChecked())
        setUiEnabled(true);
}

void BackUpSettingsDlg::on_radioButton_Internal_clicked(bool checked)
{
    // The visible operation frame means Internal is already active, so clicking it again must not
    // wipe the pairs. isHidden tells this even while the dialog itself is not shown, where
    // isVisible would be false.
    if (!checked || !m_operationFrame->isHidden())
        return;
    revertPortListWidgetItem();
    setUiEnabled(true);
    m_operationFrame->show();
    m_roleFrame->hide();
    // The lists start empty in the new mode, which fits Manual; a leftover Auto mark would claim
    // pairs that are not there.
    m_manual->setChecked(true);
    revertPortListWidgetItem();
    m_portFrame->setEnabled(true);
    m_masterList->setEnabled(true);
    m_backupList->setEnabled(true);
    emptyLists();
}

void BackUpSettingsDlg::on_radioButton_Between_clicked(bool checked)
{
    // Here the role frame plays the same part: if it is showing, Between is active and the pairs
    // stay.
    if (!checked || !m_roleFrame->isHidden())
        return;
    revertPortListWidgetItem();
    qDebug("revertPortListWidgetItem");
    // Auto may have disabled the port frame, so it is made usable again for dragging.
    setUiEnabled(true);
    qDebug("setUiEnabled");
    m_operationFrame->hide();
    qDebug("gridFrame_OperationType->setVisible");
    m_roleFrame->show();
    qDebug("gridFrame_CurBackUp->setVisible");
    m_masterList->clear();
    qDebug("listWidget_MasterPort->clear");
    m_backupList->clear();
    qDebug("listWidget_BackupPort->clear");
}

// There is no check for a mode already active, so clicking Manual again while it is chosen also
// throws the pairs away.
void BackUpSettingsDlg::on_radioButton_Manual_clicked(bool checked)
{
    if (!checked)
        return;
    revertPortListWidgetItem();
    m_portFrame->setEnabled(true);
    m_masterList->setEnabled(true);
    m_backupList->setEnabled(true);
    emptyLists();
}

// Pairs the lower half of the ports with the upper half. With 16 ports, masters 1 to 8 face
// backups 9 to 16, so 1 pairs with 9. With 5 ports, half is 2: masters 1 and 2 face 3 and 4, and 5
// stays without a master, which Save ignores. The port row is disabled and dragging is off, so the
// pairs stay as computed.
void BackUpSettingsDlg::on_radioButton_Auto_clicked(bool checked)
{
    if (!checked)
        return;
    m_portFrame->setEnabled(false);
    emptyLists();
    const int half = m_maxPortCount / 2;
    for (int number = 1; number <= half; ++number)
        m_masterList->addItem(portItem(number));
    for (int number = half + 1; number <= m_maxPortCount; ++number)
        m_backupList->addItem(portItem(number));
    m_masterList->setDragEnabled(false);
    m_backupList->setDragEnabled(false);
}

void BackUpSettingsDlg::on_btn_delete_clicked()
{
    // Without a selected master no pair is lost as a whole, so the backups go without a question.
    if (m_masterList->selectedItems().isEmpty()) {
        removeSelectedBackupPorts();
        return;
    }
    const auto answer = QMessageBox::question(
        this, tr("tip"),
        tr("Deleting the source network port will also delete the backup network port. Do you want to confirm the deletion?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::No)
        return;
    removeSelectedMasterPorts();
    // Reads the selection afresh, so it removes selected backups whose master was not chosen and
    // does not meet those already gone.
    removeSelectedBackupPorts();
}

// Returns to the stored settings, not to an empty dialog. initUi makes new row items, which start
// visible, so the ports past the card's count have to be hidden again afterwards.
void BackUpSettingsDlg::on_btn_Reset_clicked()
{
    revertPortListWidgetItem();
    initUi();
    refreshPortVisibility();
}

void BackUpSettingsDlg::on_btn_Save_clicked()
{
    QMap<int, int> backups;
    // Only rows filled in both lists count; the surplus of the longer list is dropped.
    const int rows = qMin(m_masterList->count(), m_backupList->count());
    for (int row = 0; row < rows; ++row)
        backups.insert(m_backupList->item(row)->data(Qt::UserRole).toInt() - 1, m_masterList->item(row)->data(Qt::UserRole).toInt() - 1);
    m_backUpOn = m_switch->isChecked();
    // Returning before the map is stored keeps the former pairs and type, and the dialog stays
    // open for correction.
    if (backups.isEmpty() && m_backUpOn) {
        QMessageBox::warning(this, tr("tip"), tr("Invalid backup data."));
        return;
    }
    m_backupMap = backups;
    // The card being edited, which need not be the first in use.
    VDL::SCItem::VDLAbstractSCItem *item = DAPI::GetCurrentUsingItem();
    const auto record = [this, item](int type, DAPI::UI::ESENDBakeupType sendType) {
        m_backupType = type;
        // With no card in use the type is kept in the dialog alone.
        if (item)
            item->setSendBakeupType(sendType);
    };
    if (!m_backUpOn) {
        // Rejecting here is not a plain cancel: type and map have been set to no backup, so a
        // caller has to read the settings to tell the two apart.
        record(NoBackup, DAPI::UI::ESENDBakeup_None);
        m_backupMap.clear();
        reject();
        return;
    }
    if (m_internal->isChecked())
        record(InternalBackup, DAPI::UI::ESENDBakeup_SingleSystem);
    else if (m_between->isChecked() && m_backup->isChecked())
        record(BackupCard, DAPI::UI::ESENDBakeup_DoubleSysBackup);
    else if (m_between->isChecked() && m_master->isChecked())
        record(MasterCard, DAPI::UI::ESENDBakeup_DoubleSysMaster);
    accept();
}
