#include "GroupSetting.h"

#include "GroupRecords.h"
#include "addGroup.h"

#include "device/CardHandle.h"
#include "ProjectClient/ShellResources.h"

#include "cuswidget/BindingSliderAndSpinBox.h"
#include "BusEnums.h"
#include "DAPI.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr long long kBusTimeoutMs = 1500;
// A run of steps (an arrow key held, the wheel) goes to the group once no step came for this long.
constexpr int kSettleMs = 600;
constexpr int kIconColumn = 4;
const QString kIconFolder = QStringLiteral(":/Defaluat/Resources/Default/Button/GroupAdd/");

QIcon groupIcon(const char *file)
{
    // The dialog's icons live in a resource file of the static app_core.
    ShellResources::init();
    return QIcon(kIconFolder + QLatin1String(file));
}

QString statusText(int status)
{
    switch (status) {
    case 0:
        return GroupSetting::tr("OffLine");
    case 1:
        return GroupSetting::tr("StandBy");
    case 2:
        return GroupSetting::tr("Android Online");
    case 3:
        return GroupSetting::tr("Onlie");
    default:
        return GroupSetting::tr("unKnow");
    }
}

// The bus name and the item code of each colour-temperature choice.
struct Temperature
{
    const char *busName;
    quint8 code;
};
constexpr Temperature kTemperatures[] = {{"NATURE", 1}, {"WARM", 2}, {"COOL", 3}, {"USER", 4}};
constexpr int kUserTemperature = 3;

QPointer<GroupSetting> &theInstance()
{
    static QPointer<GroupSetting> dialog;
    return dialog;
}

// A widget must not outlive the application object: the dialog goes with the application's
// first steps of shutting down.
void deleteInstance()
{
    delete theInstance().data();
}

} // namespace

// A spin box of the box: it tells a step (arrow key, wheel, its arrows) from a value typed or set,
// and offers its value again when Enter confirms it unchanged. Below 0 it shows that it holds no
// value of the group chosen.
class GroupSpinBox : public QSpinBox
{
public:
    explicit GroupSpinBox(QWidget *parent)
        : QSpinBox(parent)
    {
        setRange(GroupSetting::kNoValue, 100);
        setSingleStep(1);
        setSpecialValueText(QStringLiteral("-"));
    }

    bool stepping() const { return m_stepping; }
    void stepBy(int steps) override
    {
        m_stepping = true;
        QSpinBox::stepBy(steps);
        m_stepping = false;
    }
    // A number being typed and not yet finished: what the box shows is not its value.
    bool typing() const
    {
        const bool special = value() == minimum() && !specialValueText().isEmpty();
        return text() != (special ? specialValueText() : textFromValue(value()));
    }
    std::function<void(int)> confirmed;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const int before = value();
        QSpinBox::keyPressEvent(event);
        if (enter && value() == before && confirmed)
            confirmed(before);
    }

private:
    bool m_stepping = false;
};

// A gain slider of the box: it tells a step (arrow, Page, Home and End keys, the wheel, a press on
// the groove and its repeats) from a drag or a value set, so that a run of steps settles before it
// goes out, as the spin boxes' do.
class GroupSlider : public QSlider
{
public:
    using QSlider::QSlider;
    bool stepping() const { return m_stepping || m_pagePress; }
    // A box is about to open: the release it would swallow can no longer end the paging of a press
    // on the groove, so the paging ends now.
    void endPagePress()
    {
        m_pagePress = false;
        setRepeatAction(SliderNoAction);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        m_pagePress = true;
        QSlider::mousePressEvent(event);
        // The handle taken is a drag; only a press on the groove pages on.
        m_pagePress = !isSliderDown() && repeatAction() != SliderNoAction;
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        m_pagePress = false;
        QSlider::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        m_stepping = true;
        QSlider::keyPressEvent(event);
        m_stepping = false;
    }
    void wheelEvent(QWheelEvent *event) override
    {
        m_stepping = true;
        QSlider::wheelEvent(event);
        m_stepping = false;
    }

private:
    bool m_stepping = false;
    bool m_pagePress = false;
};

GroupSetting *GroupSetting::instance()
{
    QPointer<GroupSetting> &dialog = theInstance();
    if (!dialog) {
        static bool routineAdded = false;
        if (!routineAdded) {
            qAddPostRoutine(deleteInstance);
            routineAdded = true;
        }
        dialog = new GroupSetting;
    }
    return dialog;
}

GroupSetting::GroupSetting(QWidget *parent)
    : FramlessDialog(parent, 1)
{
    buildUi();
    buildActions();
    setWindowFlag(Qt::FramelessWindowHint);
    QMetaObject::connectSlotsByName(this);
    refreshGroupList();
}

GroupSetting::~GroupSetting() = default;

// Form --------------------------------------------------------------------------------------------

void GroupSetting::buildUi()
{
    setObjectName(QStringLiteral("GroupSetting"));
    resize(846, 507);
    setWindowTitle(tr("组控"));
    QVBoxLayout *outer = groupDialogLayout(this, m_titleBar);
    auto *body = new QHBoxLayout;
    body->addWidget(buildTreeArea(), 1);
    body->addWidget(buildControlBox());
    outer->addLayout(body, 1);
}

QWidget *GroupSetting::buildTreeArea()
{
    auto *area = new QWidget(this);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);

    auto *frame = new QFrame(area);
    frame->setObjectName(QStringLiteral("horizontalFrame"));
    frame->setMinimumHeight(32);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    auto *placeholder = new QToolButton(frame);
    placeholder->setObjectName(QStringLiteral("toolButton"));
    placeholder->setText(tr("..."));
    row->addWidget(placeholder);
    auto *tip = new QLabel(tr("Press and hold Ctrl to select multiple groups."), frame);
    tip->setObjectName(QStringLiteral("label_selecttip"));
    row->addWidget(tip);
    row->addStretch();
    auto *refresh = new QToolButton(frame);
    refresh->setObjectName(QStringLiteral("btnRefreshGroupList"));
    refresh->setMinimumHeight(30);
    refresh->setText(tr("..."));
    row->addWidget(refresh);
    column->addWidget(frame);

    // The tool bar takes the place of the hidden tool button.
    m_toolBar = new QToolBar(tr("组控工具"), frame);
    m_toolBar->setObjectName(QStringLiteral("groupToolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setGeometry(0, 0, 25, 100);
    delete row->replaceWidget(placeholder, m_toolBar);
    placeholder->hide();

    m_tree = new QTreeWidget(area);
    m_tree->setObjectName(QStringLiteral("treeWidget"));
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setColumnCount(7);
    m_tree->setHeaderLabels({tr("name"), tr("IP adress"), tr("Dvice status"), tr("Inline status"), QString(),
                             QString(), QString()});
    m_tree->header()->setDefaultAlignment(Qt::AlignCenter);
    // The named columns as wide as their titles and the card names under them.
    for (int columnIndex = 0; columnIndex < kIconColumn; ++columnIndex)
        m_tree->header()->setSectionResizeMode(columnIndex, QHeaderView::ResizeToContents);
    for (int columnIndex = kIconColumn; columnIndex < 7; ++columnIndex)
        m_tree->setColumnWidth(columnIndex, 20);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this,
            &GroupSetting::on_listWidget_customContextMenuRequested);
    connect(m_tree, &QTreeWidget::itemChanged, this, &GroupSetting::slot_treeWidget_itemChanged);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &GroupSetting::showFields);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &GroupSetting::slot_treeWidget_itemChanged);
    column->addWidget(m_tree, 1);
    return area;
}

QWidget *GroupSetting::buildControlBox()
{
    auto *box = new QGroupBox(tr("Group control setting"), this);
    box->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(box);
    const auto labelled = [&](int row, const char *labelName, const QString &text, QWidget *field) {
        auto *label = new QLabel(text, box);
        label->setObjectName(QLatin1String(labelName));
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    };
    // Each field acts on the group chosen in the tree; a run of its steps settles first.
    const auto field = [this](Field id, GroupSpinBox *spinBox) {
        m_fields[id].spinBox = spinBox;
        m_fields[id].settle = new QTimer(this);
        m_fields[id].settle->setSingleShot(true);
        connect(m_fields[id].settle, &QTimer::timeout, this, [this, id] {
            sendField(id, m_fields[id].pendingFor, m_fields[id].pending);
        });
        spinBox->confirmed = [this, id](int value) { fieldChanged(id, value); };
    };
    const auto percentBox = [box](const char *name) {
        auto *spinBox = new GroupSpinBox(box);
        spinBox->setObjectName(QLatin1String(name));
        // A typed number goes to the group once it is finished, not digit by digit.
        spinBox->setKeyboardTracking(false);
        return spinBox;
    };
    m_brightness = percentBox("spinBoxBrightness");
    field(Brightness, m_brightness);
    labelled(0, "labelBrightness", tr("Brightness:"), m_brightness);
    m_contrast = percentBox("spinBoxContrast");
    field(Contrast, m_contrast);
    labelled(1, "labelContrast", tr("Contrast:"), m_contrast);
    m_temperature = new QComboBox(box);
    m_temperature->setObjectName(QStringLiteral("comboBox"));
    m_temperature->addItems({tr("Normal"), tr("Warm"), tr("Cool"), tr("RGB")});
    m_temperature->setCurrentIndex(kNoValue);
    labelled(2, "label", tr("Temperature:"), m_temperature);

    auto *gains = new QSplitter(Qt::Vertical, box);
    gains->setObjectName(QStringLiteral("splitter_4"));
    m_gains = gains;
    const auto gainRow = [&](Field id, const char *colour, void (GroupSetting::*handler)(int)) {
        auto *line = new QSplitter(Qt::Horizontal, gains);
        auto *label = new QLabel(QString::fromLatin1(colour), line);
        label->setObjectName(QStringLiteral("labelColor%1_2").arg(QLatin1String(colour)));
        auto *slider = new GroupSlider(Qt::Horizontal, line);
        slider->setObjectName(QStringLiteral("hSliderColor%1_2").arg(QLatin1String(colour)));
        slider->setRange(kNoValue, 100);
        slider->setSingleStep(1);
        auto *spinBox = new GroupSpinBox(line);
        spinBox->setObjectName(QStringLiteral("spinBoxColor%1_2").arg(QLatin1String(colour)));
        field(id, spinBox);
        m_fields[id].slider = slider;
        auto *binding = new BindingSliderAndSpinBox(slider, spinBox, this);
        connect(binding, &BindingSliderAndSpinBox::sig_singleShotValueChange, this, handler);
    };
    gainRow(Red, "R", &GroupSetting::slot_RValueChanged);
    gainRow(Green, "G", &GroupSetting::slot_GValueChanged);
    gainRow(Blue, "B", &GroupSetting::slot_BValueChanged);
    gains->hide();
    grid->addWidget(gains, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    showFields();

    connect(m_brightness, QOverload<int>::of(&QSpinBox::valueChanged), this, &GroupSetting::slot_BrightnessValueChanged);
    connect(m_contrast, QOverload<int>::of(&QSpinBox::valueChanged), this, &GroupSetting::slot_ContrastValueChanged);
    return box;
}

void GroupSetting::buildActions()
{
    const auto action = [this](const char *icon, const QString &text, void (GroupSetting::*slot)()) {
        auto *made = new QAction(groupIcon(icon), text, this);
        connect(made, &QAction::triggered, this, slot);
        return made;
    };
    m_setGroup = action("settings.png", tr("SetGroupInfo"), &GroupSetting::slot_setGroup);
    m_deleteGroup = action("delete.png", tr("DeleteGroup"), &GroupSetting::slot_delGroup);
    m_addGroup = action("Normal.png", tr("AddGroup"), &GroupSetting::slot_addGroup);
    m_deleteGroups = action("deletes.png", tr("DeleteMultipleGroups"), &GroupSetting::slot_multDelGroup);
    m_renameGroup = action("update.png", tr("ResetGroupName"), &GroupSetting::slot_reNameGroup);
    m_toolBar->addAction(m_addGroup);
    m_toolBar->addAction(m_deleteGroups);
}

// The tree -----------------------------------------------------------------------------------------

void GroupSetting::refreshGroupList()
{
    // The groups are read afresh: what was sent to them before is not shown as theirs.
    for (FieldState &field : m_fields) {
        field.given = kNoValue;
        field.givenTo.clear();
    }
    m_tree->setCurrentItem(nullptr);
    showFields();
    {
        const QSignalBlocker quiet(m_tree);
        m_tree->clear();
    }
    m_members.clear();
    m_rows.clear();
    m_inlineGroups.clear();
    m_currentGroup.clear();
    m_noMaster.clear();
    m_multiMaster.clear();
    buildControlList();
    showScan(GroupDevices::scan(m_controls, m_names));
}

void GroupSetting::buildControlList()
{
    m_controls = GroupDevices::buildControlList();
}

void GroupSetting::showScan(const GroupDevices::Scan &scan)
{
    const QSignalBlocker quiet(m_tree);
    for (const GroupDevices::Group &group : scan.groups) {
        auto *row = new QTreeWidgetItem;
        row->setText(0, group.name);
        row->setText(3, group.inlineGroup ? tr("Yes") : tr("No"));
        for (const GroupDevices::Member &member : group.members) {
            auto *child = new QTreeWidgetItem(row);
            if (member.card.isNull()) {
                child->setText(0, tr("unknow"));
                child->setText(1, tr("unknow"));
                child->setText(2, tr("OffLine"));
                continue;
            }
            child->setText(0, member.card.deviceName());
            child->setText(1, member.card.address());
            child->setText(2, statusText(member.card.status()));
            if (member.mainControl) {
                child->setIcon(kIconColumn, groupIcon("control.png"));
                child->setIcon(kIconColumn + 1, groupIcon("panel.png"));
                child->setIcon(kIconColumn + 2, groupIcon("clicker.png"));
            }
        }
        if (group.problem)
            row->setIcon(3, groupIcon("expired.png"));
        m_tree->addTopLevelItem(row);
        m_rows.insert(group.key, row);
        if (group.inlineGroup)
            m_inlineGroups.append(group.key);
    }
    m_members = scan.members;
    m_noMaster = scan.noMaster;
    m_multiMaster = scan.multiMaster;
    // Marking a row is a change of that row, which makes its group the current one.
    m_currentGroup = scan.lastProblem;
}

void GroupSetting::clearAndRefresh()
{
    refreshGroupList();
}

QString GroupSetting::groupKeyOf(const QTreeWidgetItem *row) const
{
    if (!row)
        return {};
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        if (it.value() == row)
            return it.key();
    }
    return {};
}

// The group the user chose in the tree: every picture setting goes to it, whatever group was
// opened before by a double click.
void GroupSetting::updateCurrentGroup()
{
    m_currentGroup = groupKeyOf(m_tree->currentItem());
}

void GroupSetting::slot_treeWidget_itemChanged(QTreeWidgetItem *item, int)
{
    const QString key = groupKeyOf(item);
    if (!key.isEmpty())
        m_currentGroup = key;
}

void GroupSetting::on_btnRefreshGroupList_clicked()
{
    refreshGroupList();
}

void GroupSetting::on_toolBtnMinSize_clicked()
{
    showMinimized();
}

void GroupSetting::on_toolBtnClose_clicked()
{
    close();
}

// Row actions -------------------------------------------------------------------------------------

bool GroupSetting::runAddGroup(bool add)
{
    addGroup dialog(this);
    dialog.setAddMode(add);
    if (!add)
        dialog.setGroupId(m_currentGroup);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    clearAndRefresh();
    return true;
}

void GroupSetting::slot_addGroup()
{
    runAddGroup(true);
}

void GroupSetting::slot_setGroup()
{
    m_currentGroup = groupKeyOf(m_tree->currentItem());
    runAddGroup(false);
}

QList<CardHandle> GroupSetting::deleteCurrentGroup()
{
    return GroupDevices::deleteGroup(m_currentGroup);
}

void GroupSetting::slot_delGroup()
{
    updateCurrentGroup();
    // The group asked about: steps of another group that settle while the question is open make
    // that one current.
    const QString group = m_currentGroup;
    if (group.isEmpty() || !m_names.contains(group))
        return;
    const auto answer = QMessageBox::warning(this, tr("tip"),
                                             tr("Are you sure to delete group: %1？").arg(m_names.value(group)),
                                             QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    m_currentGroup = group;
    QList<CardHandle> kept;
    if (m_members.contains(group))
        kept = deleteCurrentGroup();
    clearAndRefresh();
    tellKeptGroups(kept);
}

void GroupSetting::slot_multDelGroup()
{
    m_deletion.clear();
    const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
    for (const QTreeWidgetItem *row : selected) {
        const QString key = groupKeyOf(row);
        if (!key.isEmpty())
            m_deletion.append(key);
    }
    if (m_deletion.isEmpty())
        return;
    QString names;
    for (int i = 0; i < m_deletion.size(); ++i) {
        if (!m_names.contains(m_deletion.at(i)))
            continue;
        names += m_names.value(m_deletion.at(i));
        if (i + 1 < m_deletion.size())
            names += QStringLiteral("、");
    }
    if (names.isEmpty())
        return;
    const auto answer = QMessageBox::warning(this, tr("tip"), tr("Are you sure to delete groups: %1？").arg(names),
                                             QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    QList<CardHandle> kept;
    for (const QString &key : qAsConst(m_deletion)) {
        m_currentGroup = key;
        if (m_members.contains(key))
            kept += deleteCurrentGroup();
    }
    clearAndRefresh();
    tellKeptGroups(kept);
}

void GroupSetting::slot_reNameGroup()
{
    updateCurrentGroup();
    QTreeWidgetItem *row = m_rows.value(m_currentGroup);
    if (!row || m_tree->currentItem() != row)
        return;
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    m_tree->editItem(row, 0);
    disconnect(m_renaming);
    m_renaming = connect(m_tree, &QTreeWidget::itemChanged, this, &GroupSetting::slot_nameChanged);
}

void GroupSetting::slot_nameChanged(QTreeWidgetItem *item)
{
    if (!item || item != m_rows.value(m_currentGroup))
        return;
    m_names.insert(m_currentGroup, item->text(0));
    disconnect(m_renaming);
    const QSignalBlocker quiet(m_tree);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
}

void GroupSetting::on_listWidget_customContextMenuRequested(const QPoint &pos)
{
    QTreeWidgetItem *row = m_tree->itemAt(pos);
    if (groupKeyOf(row).isEmpty())
        return;
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_setGroup);
    menu->addAction(m_deleteGroup);
    menu->addAction(m_renameGroup);
    menu->popup(QCursor::pos());
}

// Picture settings ---------------------------------------------------------------------------------

bool GroupSetting::checkCurrentGroup()
{
    // The group asked about, as in slot_delGroup.
    const QString group = m_currentGroup;
    if (m_noMaster.contains(group)) {
        const auto answer = QMessageBox::warning(
            this, tr("tip"),
            tr("For inline groups where the master is not online, it is recommended to delete the rebuild or view the "
               "master status"),
            QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            m_currentGroup = group;
            if (m_members.contains(group))
                tellKeptGroups(deleteCurrentGroup());
            // The tree shows the deletion also when no group is made in its place.
            if (!runAddGroup(true))
                clearAndRefresh();
        }
        return false;
    }
    if (m_multiMaster.contains(group)) {
        const auto answer = QMessageBox::warning(this, tr("tip"),
                                                 tr("Inline groups with multiple masters are recommended to be deleted"),
                                                 QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes && m_members.contains(group)) {
            m_currentGroup = group;
            const QList<CardHandle> kept = deleteCurrentGroup();
            clearAndRefresh();
            tellKeptGroups(kept);
        }
        return false;
    }
    return true;
}

template <typename Bus, typename Classic>
void GroupSetting::sendToGroup(Reach reach, Bus &&bus, Classic &&classic)
{
    const auto found = m_members.constFind(m_currentGroup);
    if (found == m_members.cend())
        return;
    const QList<CardHandle> members = found.value();
    QList<CardHandle> missed;
    for (const CardHandle &member : members) {
        if (member.isNull())
            continue;
        if (reach == Reach::InlineMasters && m_inlineGroups.contains(m_currentGroup)
            && !m_controls.contains(GroupRecords::memberEntry(member.itemUuid())))
            continue;
        // No member need be in use: a bus member is named on the bus for the call (one that cannot
        // be named gets nothing) and the bus card in use named again after it; a classic member is
        // reached through its own item.
        const bool taken = member.isBus() ? bus(member) : classic(member);
        if (!taken)
            missed.append(member);
    }
    if (!missed.isEmpty())
        QMessageBox::warning(this, tr("tip"), tr("These cards did not take the setting: %1").arg(GroupDevices::cardNames(missed)));
}

void GroupSetting::tellKeptGroups(const QList<CardHandle> &cards)
{
    if (cards.isEmpty())
        return;
    QMessageBox::warning(this, tr("tip"),
                         tr("These cards did not delete the group: %1. Delete it again once they answer.")
                             .arg(GroupDevices::cardNames(cards)));
}

void GroupSetting::showFields()
{
    // A field shows a value only as the value the group chosen was given.
    const QString chosen = groupKeyOf(m_tree->currentItem());
    for (int id = 0; id < FieldCount; ++id) {
        const FieldState &field = m_fields[id];
        // Steps still settling for that group show where they went; the next step goes on from there.
        const bool settling = field.settle && field.settle->isActive() && field.pendingFor == chosen;
        const int shown = settling                                              ? field.pending
                          : !field.givenTo.isEmpty() && field.givenTo == chosen ? field.given
                                                                                : kNoValue;
        // A number being typed stays until it is finished, whatever ends meanwhile.
        if (field.spinBox && !field.spinBox->typing()) {
            const QSignalBlocker quiet(field.spinBox);
            field.spinBox->setValue(shown);
        }
        if (field.slider) {
            const QSignalBlocker quiet(field.slider);
            field.slider->setValue(shown);
        }
        if (id == Colour) {
            const QSignalBlocker quiet(m_temperature);
            m_temperature->setCurrentIndex(shown);
            m_gains->setVisible(shown == kUserTemperature);
        }
    }
}

void GroupSetting::hideEvent(QHideEvent *event)
{
    // Steps still settling go to their group now, before whoever opened the dialog reads the
    // cards again. A press held on a groove ends with the dialog: its release goes elsewhere.
    for (int id = 0; id < FieldCount; ++id) {
        FieldState &field = m_fields[id];
        if (field.slider)
            field.slider->endPagePress();
        if (field.settle && field.settle->isActive()) {
            field.settle->stop();
            sendField(Field(id), field.pendingFor, field.pending);
        }
    }
    FramlessDialog::hideEvent(event);
}

void GroupSetting::fieldChanged(Field id, int value)
{
    FieldState &field = m_fields[id];
    const QString chosen = groupKeyOf(m_tree->currentItem());
    // Steps still settling for another group are that group's: they go to it now.
    const bool otherRun = field.settle && field.settle->isActive() && field.pendingFor != chosen;
    const int otherValue = field.pending;
    const QString otherGroup = field.pendingFor;
    if (field.settle)
        field.settle->stop();
    const bool stepping = (field.spinBox && field.spinBox->stepping()) || (field.slider && field.slider->stepping());
    // "No value" chosen again is no choice: steps back to it end their run with nothing to send.
    const bool chosenValue = value >= 0;
    if (stepping && chosenValue) {
        field.pending = value;
        field.pendingFor = chosen;
        field.settle->start(kSettleMs);
    }
    if (otherRun)
        sendField(id, otherGroup, otherValue);
    if (!stepping && chosenValue)
        sendField(id, chosen, value);
}

void GroupSetting::slot_BrightnessValueChanged(int value)
{
    fieldChanged(Brightness, value);
}

void GroupSetting::slot_ContrastValueChanged(int value)
{
    fieldChanged(Contrast, value);
}

void GroupSetting::on_comboBox_activated(int index)
{
    fieldChanged(Colour, index);
}

void GroupSetting::slot_RValueChanged(int value)
{
    fieldChanged(Red, value);
}

void GroupSetting::slot_GValueChanged(int value)
{
    fieldChanged(Green, value);
}

void GroupSetting::slot_BValueChanged(int value)
{
    fieldChanged(Blue, value);
}

namespace {

// A gain of one channel, to a bus card and to a classic card: the others stay as they are on a
// classic card.
template <EnumRgbType Channel>
auto gainOnBus(int value)
{
    return [value](const CardHandle &card) {
        bool ok = false;
        return card.setRgbGain(ok, Channel, float(value / 100.0), true, kBusTimeoutMs) && ok;
    };
}

template <EnumRgbType Channel>
auto gainOnItem(int value)
{
    return [value](const CardHandle &card) {
        return card.setRGBGain(Channel == EnumRgbType::type_R ? value : -1, Channel == EnumRgbType::type_G ? value : -1,
                               Channel == EnumRgbType::type_B ? value : -1, false, GroupDevices::kItemTimeoutMs)
               == DAPI::ER_Success;
    };
}

} // namespace

void GroupSetting::sendField(Field id, const QString &group, int value)
{
    for (const FieldState &field : m_fields) {
        if (field.slider)
            field.slider->endPagePress();
    }
    m_currentGroup = group;
    // Of an inline group without master or with several, the user is asked first; for the colour
    // only without master (no card would take it); gains go to every member.
    const bool asked = id == Brightness || id == Contrast || (id == Colour && m_noMaster.contains(group));
    if (asked && !checkCurrentGroup()) {
        showFields();
        return;
    }
    switch (id) {
    case Brightness:
        sendToGroup(
            Reach::InlineMasters,
            [value](const CardHandle &card) {
                bool ok = false;
                return card.setBacklight(ok, float(value / 100.0), true, kBusTimeoutMs) && ok;
            },
            [value](const CardHandle &card) {
                return card.setBrightness(value, false, GroupDevices::kItemTimeoutMs, true) == DAPI::ER_Success;
            });
        break;
    case Contrast:
        sendToGroup(
            Reach::InlineMasters,
            [value](const CardHandle &card) {
                bool ok = false;
                return card.setContrast(ok, float(value / 100.0), true, kBusTimeoutMs) && ok;
            },
            [value](const CardHandle &card) {
                return card.setContrast(quint8(value), false, GroupDevices::kItemTimeoutMs, true) == DAPI::ER_Success;
            });
        break;
    case Colour: {
        const Temperature &choice = kTemperatures[value < 4 ? value : 0];
        m_gains->setVisible(value == kUserTemperature);
        sendToGroup(
            Reach::InlineMasters,
            [&choice](const CardHandle &card) {
                bool ok = false;
                return card.setColorTemp(ok, choice.busName, true, kBusTimeoutMs) && ok;
            },
            [&choice](const CardHandle &card) {
                return card.setColourTemperature(choice.code, false, GroupDevices::kItemTimeoutMs, true) == DAPI::ER_Success;
            });
        break;
    }
    case Red:
        sendToGroup(Reach::AllMembers, gainOnBus<EnumRgbType::type_R>(value), gainOnItem<EnumRgbType::type_R>(value));
        break;
    case Green:
        sendToGroup(Reach::AllMembers, gainOnBus<EnumRgbType::type_G>(value), gainOnItem<EnumRgbType::type_G>(value));
        break;
    case Blue:
        sendToGroup(Reach::AllMembers, gainOnBus<EnumRgbType::type_B>(value), gainOnItem<EnumRgbType::type_B>(value));
        break;
    case FieldCount:
        return;
    }
    m_fields[id].given = value;
    m_fields[id].givenTo = group;
    // The tree may have another group chosen by now (the user answered a message meanwhile).
    showFields();
}
