#include "addGroup.h"

#include "GroupDevices.h"
#include "GroupRecords.h"


#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

const QString kSeparator = QStringLiteral("       ");  // seven spaces
const QString kHalvar = QStringLiteral("Halvar");
const QString kHalvarPro = QStringLiteral("Halvar Pro");
constexpr int kGroupableClasses[] = {2, 4, 5, 6, 8, 9, 11, 16};

bool groupable(int cardClass)
{
    for (int groupableClass : kGroupableClasses) {
        if (cardClass == groupableClass)
            return true;
    }
    return false;
}

QString rowText(const QListWidgetItem *row)
{
    return row->data(addGroup::NameRole).toString() + kSeparator + row->data(addGroup::IpRole).toString() + kSeparator
           + row->data(addGroup::ModelRole).toString() + kSeparator;
}

QString model(const QListWidgetItem *row)
{
    return row->data(addGroup::ModelRole).toString();
}

} // namespace

QVBoxLayout *groupDialogLayout(QDialog *dialog, QWidget *titleBar)
{
    auto *outer = new QVBoxLayout(dialog);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(1, 1, 1, 9);
    auto *titleBarLayout = new QVBoxLayout;
    titleBarLayout->setObjectName(QStringLiteral("TitleBarLayout"));
    titleBarLayout->addWidget(titleBar);
    outer->addLayout(titleBarLayout);
    return outer;
}

addGroup::addGroup(QWidget *parent)
    : FramlessDialog(parent, 2)
{
    buildUi();
    fillDeviceList();
    connect(m_confirm, &QPushButton::clicked, this, &addGroup::slot_btnConfirm);
    connect(m_cancel, &QPushButton::clicked, this, &addGroup::slot_btnCancel);
    connect(m_list, &QListWidget::itemClicked, this, &addGroup::slot_listitem_clicked);
    // Keys (Space, Ctrl+A) and code change the selection without a click: the rule runs on every change.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &addGroup::applySelection);
    QMetaObject::connectSlotsByName(this);
    updateInlineTip();
}

void addGroup::buildUi()
{
    setObjectName(QStringLiteral("addGroup"));
    resize(587, 485);
    setWindowTitle(tr("AddGroup"));
    QVBoxLayout *outer = groupDialogLayout(this, m_titleBar);
    // The dialog has no system frame: its own title bar names it.
    m_titleBar->setTitle(windowTitle());

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setSpacing(0);
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    outer->addWidget(m_list);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("horizontalFrame"));
    frame->setMinimumHeight(26);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(tr("IsInline"), frame);
    label->setObjectName(QStringLiteral("label"));
    row->addWidget(label);
    m_inline = new QCheckBox(frame);
    m_inline->setObjectName(QStringLiteral("checkBox"));
    row->addWidget(m_inline);
    m_tip = new QLabel(tr("The combination cannot be set to an inline group"), frame);
    m_tip->setObjectName(QStringLiteral("tip"));
    m_tip->hide();
    row->addWidget(m_tip);
    row->addStretch();
    outer->addWidget(frame);

    auto *buttons = new QSplitter(Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("splitter"));
    m_confirm = new QPushButton(tr("确定"), buttons);
    m_confirm->setObjectName(QStringLiteral("btnConfirm"));
    m_cancel = new QPushButton(tr("取消"), buttons);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    outer->addWidget(buttons);
}

void addGroup::fillDeviceList()
{
    QList<QListWidgetItem *> rows;
    for (const CardHandle &card : CardHandle::detected()) {
        if (!groupable(card.cardClass()))
            continue;
        const QString name = card.deviceName();
        const QString ip = card.address();
        auto *row = new QListWidgetItem;
        row->setData(NameRole, name.isEmpty() ? QStringLiteral("-------") : name);
        row->setData(IpRole, ip.isEmpty() ? QStringLiteral("--------------") : ip);
        row->setData(ModelRole, card.modelName());
        row->setData(MasterRole, false);
        row->setText(rowText(row));
        // The check box only shows the selection: a click on it selects the row as a click on the
        // text does, instead of ticking a box that nothing reads.
        row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
        m_rows.insert(rows.size(), card);
        rows.append(row);
    }
    for (QListWidgetItem *row : rows)
        m_list->addItem(row);
}

void addGroup::setAddMode(bool add)
{
    m_addMode = add;
    setWindowTitle(add ? tr("AddGroup") : tr("SetGroupInfo"));
    m_titleBar->setTitle(windowTitle());
}

void addGroup::setGroupId(const QString &groupKey)
{
    m_groupKey = groupKey;
}

void addGroup::setMaster(QListWidgetItem *row, bool master)
{
    row->setData(MasterRole, master);
    row->setText(master ? tr("%1%2").arg(rowText(row), tr("Master")) : rowText(row));
}

bool addGroup::passesMasterTest(const QListWidgetItem *row)
{
    return !row->data(MasterRole).toBool() && model(row) != kHalvar;
}

const QListWidgetItem *addGroup::markedRow(const QList<QListWidgetItem *> &rows)
{
    const auto marked = std::find_if(rows.cbegin(), rows.cend(),
                                     [](const QListWidgetItem *row) { return row->data(MasterRole).toBool(); });
    return marked == rows.cend() ? nullptr : *marked;
}

void addGroup::slot_listitem_clicked(QListWidgetItem *item)
{
    if (!item)
        return;
    applySelection();
}

// Every row's box shows whether it is selected, a row that is not selected carries no master mark,
// the first selected row that may be master carries it, and the inline rule is applied.
void addGroup::applySelection()
{
    for (int index = 0; index < m_list->count(); ++index) {
        QListWidgetItem *row = m_list->item(index);
        const bool selected = row->isSelected();
        if (row->checkState() != (selected ? Qt::Checked : Qt::Unchecked))
            row->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
        if (!selected && row->data(MasterRole).toBool())
            setMaster(row, false);
    }
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (!markedRow(selected)) {
        const auto master = std::find_if(selected.cbegin(), selected.cend(), passesMasterTest);
        if (master != selected.cend())
            setMaster(*master, true);
    }
    updateInlineTip();
}

// Decided on the set of models selected, whatever the order of the clicks: one model other than
// a plain "Halvar", or "Halvar" with "Halvar Pro" and nothing else.
bool addGroup::canBeInline() const
{
    QSet<QString> models;
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    for (const QListWidgetItem *row : selected)
        models.insert(model(row));
    if (models.size() > 1)
        return models == QSet<QString>{kHalvar, kHalvarPro};
    return models.isEmpty() || *models.cbegin() != kHalvar;
}

void addGroup::updateInlineTip()
{
    const bool refused = m_inline->isChecked() && !canBeInline();
    m_tip->setVisible(refused);
    // An empty group would be stored in every card, shown by no scan and deletable by nobody.
    m_confirm->setEnabled(!refused && !m_list->selectedItems().isEmpty());
}

void addGroup::on_checkBox_stateChanged(int)
{
    updateInlineTip();
}

void addGroup::slot_btnCancel()
{
    reject();
}

void addGroup::slot_btnConfirm()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // However the choice was made, an inline group that breaks the rule is not written.
    if (m_inline->isChecked() && !canBeInline()) {
        updateInlineTip();
        return;
    }
    QByteArray groupId;
    if (m_addMode) {
        groupId = GroupRecords::newGroupId();
    } else if (m_groupKey.isEmpty()) {
        reject();
        return;
    } else {
        groupId = GroupRecords::groupIdOf(m_groupKey);
    }
    const bool inlineGroup = m_inline->isChecked();

    // The card made master is the one the list marks: none when no selected card may be master.
    const QListWidgetItem *marked = markedRow(selected);
    const CardHandle master = marked ? m_rows.value(m_list->row(marked)) : CardHandle();
    QList<QByteArray> members;
    for (const QListWidgetItem *row : selected) {
        const CardHandle card = m_rows.value(m_list->row(row));
        if (card.isNull())
            continue;
        if (m_addMode && inlineGroup && card.groupMainControl() && card.inInlineGroup()) {
            QMessageBox::warning(this, tr("hint"), tr("Cannot add a main control equipment in some group!"),
                                 QMessageBox::Ok);
            return;
        }
        members.append(GroupRecords::memberEntry(card.itemUuid()));
    }
    const QList<CardHandle> missed =
        GroupDevices::writeGroup(GroupRecords::groupRecord(groupId, inlineGroup, members), inlineGroup, master);
    // The cards that answered hold the group; the others are named, so that it can be set again.
    if (!missed.isEmpty())
        QMessageBox::warning(this, tr("hint"),
                             tr("These cards did not take the group: %1. Set the group again once they answer.")
                                 .arg(GroupDevices::cardNames(missed)),
                             QMessageBox::Ok);
    accept();
}
