/*
 * Lists the brightness strategies of the card in use and lets the user add, delete and update
 * them. A refresh reads the card, then fills the table and the cache of records by id, drops the
 * ticks and notes which card the list came from. Ticks are kept as strategy ids, which a delete
 * sends to the card and an update turns into records for a second dialog. Adding, deleting and
 * updating first check that the list still belongs to the card in use. The child dialogs report
 * back by signals, and the list is then read again or a single row is redrawn.
 */
#include "MCBrightnessStrategy.h"

#include "StrategyDialogKit.h"
#include "MCBrightnessStrategySetting.h"
#include "MCCusStrategyListItemMgr.h"
#include "MCUpdateBrightnessStrategy.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/ShellResources.h"

#include "device/CardHandle.h"

#include <DAPI.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using StrategyDialogKit::kDeviceTimeoutMs;

namespace {
constexpr int kSecondReadDelayMs = 1000;
constexpr int kRowHeight = 40;
constexpr int kCheckColumnWidth = 40;
constexpr int kColumnCount = 11;
// The position has to match the header labels in setupTable; fillColumns writes columns 2 to 6
// before it and 8 to 10 after it.
constexpr int kDeviceNameColumn = 7;

// The new item has no owner until it is passed to setItem, which hands it to the table.
QTableWidgetItem *centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}
} // namespace

// The order matters: setupUi creates the table and the holder of the status bar, and the first
// refresh needs the table's columns as well as the status bar for its messages.
MCBrightnessStrategy::MCBrightnessStrategy(QWidget *parent)
    : FramlessDialog(parent, 1)
{
    setupUi();
    setupTable();
    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    // The holder is found by the object name given in setupUi, so the two strings have to stay the
    // same: findChild returns null for an unknown name.
    findChild<QWidget *>(QStringLiteral("verticalWidgetStatusBar"))->layout()->addWidget(m_statusBar);

    on_toolBtnRefreshList_clicked();
    // The editor and the update dialog work on this dialog's list, so they go when it finishes;
    // the button handlers create them anew when their pointer is null.
    connect(this, &QDialog::finished, this, [this] { StrategyDialogKit::closeAndDelete(m_editor); });
    connect(this, &QDialog::finished, this, [this] { StrategyDialogKit::closeAndDelete(m_updateDialog); });
    m_tip->hide();
    // The card may still be settling when the dialog opens: read once more a moment later.
    QTimer::singleShot(kSecondReadDelayMs, this, [this] { emit m_toolBtnRefreshList->clicked(); });
}

// The dialog can be destroyed without having emitted finished, so the child dialogs are closed
// here too. Deleting the status bar by hand is no double delete, because a QObject that is deleted
// leaves its parent's list of children.
MCBrightnessStrategy::~MCBrightnessStrategy()
{
    StrategyDialogKit::closeAndDelete(m_editor);
    StrategyDialogKit::closeAndDelete(m_updateDialog);
    delete m_statusBar;
}

// Builds the dialog from top to bottom: title bar, list with its options row, buttons, and a
// holder for the status bar that the constructor adds later. The connections come last, once all
// the senders exist.
void MCBrightnessStrategy::setupUi()
{
    setObjectName(QStringLiteral("MCBrightnessStrategy"));
    resize(752, 396);
    setWindowTitle(tr("Brightness Strategy"));

    QVBoxLayout *top = StrategyDialogKit::topLayout(this, m_titleBar);

    auto *listFrame = new QFrame(this);
    listFrame->setObjectName(QStringLiteral("frameSCList"));
    auto *listLayout = new QVBoxLayout(listFrame);
    auto *options = new QFrame(listFrame);
    options->setObjectName(QStringLiteral("frameSCOpt"));
    auto *optionsRow = new QHBoxLayout(options);
    auto *title = new QLabel(tr("BrightnessStrategyList"), options);
    title->setObjectName(QStringLiteral("labelStrategyList"));
    m_tip = new QLabel(tr("(Up to 30 policies can be supported.)"), options);
    m_tip->setObjectName(QStringLiteral("tip"));
    m_btnEditMode = new QPushButton(tr("EditMode"), options);
    m_btnEditMode->setObjectName(QStringLiteral("btnEditMode"));
    // Being checkable, the button passes its new state with clicked(bool), and
    // on_btnEditMode_clicked takes the mode from that argument.
    m_btnEditMode->setCheckable(true);
    m_toolBtnRefreshList = new QToolButton(options);
    m_toolBtnRefreshList->setObjectName(QStringLiteral("toolBtnRefreshList"));
    m_toolBtnRefreshList->setToolTip(tr("Refresh"));
    m_toolBtnRefreshList->setIcon(ShellResources::icon(ShellResources::kRefreshIcon));
    m_toolBtnRefreshList->setMinimumSize(23, 23);
    optionsRow->addWidget(title);
    optionsRow->addWidget(m_tip);
    optionsRow->addStretch();
    optionsRow->addWidget(m_btnEditMode);
    optionsRow->addWidget(m_toolBtnRefreshList);
    listLayout->addWidget(options);
    m_listStrategy = new QTableWidget(listFrame);
    m_listStrategy->setObjectName(QStringLiteral("listStrategy"));
    m_listStrategy->setDragDropMode(QAbstractItemView::NoDragDrop);
    listLayout->addWidget(m_listStrategy);
    top->addWidget(listFrame);

    auto *buttonFrame = new QFrame(this);
    buttonFrame->setObjectName(QStringLiteral("horizontalFrame"));
    buttonFrame->setMinimumHeight(33);
    auto *buttons = new QHBoxLayout(buttonFrame);
    m_btnAddNewStrategy = new QPushButton(tr("Add New Strategy"), buttonFrame);
    m_btnAddNewStrategy->setObjectName(QStringLiteral("btnAddNewStrategy"));
    m_btnDeleteStrategy = new QPushButton(tr("Delete Strategy"), buttonFrame);
    m_btnDeleteStrategy->setObjectName(QStringLiteral("btnDeleteStrategy"));
    m_btnUpdateStrategy = new QPushButton(tr("Update Strategy"), buttonFrame);
    m_btnUpdateStrategy->setObjectName(QStringLiteral("btnUpdateStrategy"));
    // Push buttons in a QDialog are auto-default, so Enter could press one of them, Delete
    // included; this turns that off.
    for (QPushButton *button : {m_btnEditMode, m_btnAddNewStrategy, m_btnDeleteStrategy, m_btnUpdateStrategy})
        button->setAutoDefault(false);
    buttons->addWidget(m_btnAddNewStrategy);
    buttons->addWidget(m_btnDeleteStrategy);
    buttons->addWidget(m_btnUpdateStrategy);
    top->addWidget(buttonFrame);

    auto *statusHolder = new QWidget(this);
    statusHolder->setObjectName(QStringLiteral("verticalWidgetStatusBar"));
    statusHolder->setMinimumHeight(22);
    auto *statusLayout = new QVBoxLayout(statusHolder);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    top->addWidget(statusHolder);

    connect(m_btnAddNewStrategy, &QPushButton::clicked, this, &MCBrightnessStrategy::on_btnAddNewStrategy_clicked);
    connect(m_toolBtnRefreshList, &QToolButton::clicked, this, &MCBrightnessStrategy::on_toolBtnRefreshList_clicked);
    connect(m_btnEditMode, &QPushButton::clicked, this, &MCBrightnessStrategy::on_btnEditMode_clicked);
    connect(m_btnDeleteStrategy, &QPushButton::clicked, this, &MCBrightnessStrategy::on_btnDeleteStrategy_clicked);
    connect(m_btnUpdateStrategy, &QPushButton::clicked, this, &MCBrightnessStrategy::on_btnUpdateStrategy_clicked);
    // itemClicked comes from the user's clicks only, unlike itemChanged, so ticks set by code
    // never reach onItemChecked. Code that changes a tick has to keep m_checkedIds in step itself,
    // as uncheckAll does.
    connect(m_listStrategy, &QTableWidget::itemClicked, this, &MCBrightnessStrategy::onItemChecked);
}

void MCBrightnessStrategy::setupTable()
{
    m_listStrategy->setColumnCount(kColumnCount);
    // The labels are in the order in which fillColumns and fillTable write the cells. The first is
    // empty because column 0 holds only the check boxes.
    m_listStrategy->setHorizontalHeaderLabels({QString(), tr("Index"), tr("Time"), tr("ScreenMiniBrightness(%)"),
                                               tr("ScreenMaxiBrightness(%)"), tr("EnvironmentMiniBrightness(Lux)"),
                                               tr("EnvironmentMaxiBrightness(Lux)"), tr("DeviceName"),
                                               tr("BrightnessVariationRange(%)"), tr("TimeVariationRange(s)"),
                                               tr("DefauleBrightness(%)")});
    QHeaderView *header = m_listStrategy->horizontalHeader();
    m_listStrategy->setColumnWidth(0, kCheckColumnWidth);
    // This is the width the time column keeps, as it is the one column set to Fixed below.
    header->setDefaultSectionSize(150);
    // Every title whole, in whichever language and at whichever width of the dialog: a list
    // wider than its view scrolls across. The time column keeps its width.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the call for the whole header, which would otherwise set this column back to
    // ResizeToContents.
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    m_listStrategy->verticalHeader()->hide();
    m_listStrategy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setEditColumnsShown(false);
}

// Changes only what is visible. The callers set m_editMode themselves, and fillTable reads it to
// hide or show column 0 again after a refresh.
void MCBrightnessStrategy::setEditColumnsShown(bool shown)
{
    m_listStrategy->setColumnHidden(0, !shown);
    m_btnDeleteStrategy->setVisible(shown);
    m_btnUpdateStrategy->setVisible(shown);
}

void MCBrightnessStrategy::showStatus(const QString &text, int timeoutMs)
{
    // A repeated message is shown afresh, so that every step of a run is announced.
    if (m_statusBar->currentMessage() == text)
        m_statusBar->clearMessage();
    m_statusBar->showMessage(text, timeoutMs);
}

// Adding depends on the row count as well: with 29 rows the button comes on, with 30 it stays off
// even when enabled is true. Call this after the table has been refilled, or the old count
// decides.
void MCBrightnessStrategy::setButtonsEnabled(bool enabled)
{
    for (QWidget *button : std::initializer_list<QWidget *>{m_btnDeleteStrategy, m_btnUpdateStrategy, m_btnEditMode,
                                                            m_toolBtnRefreshList})
        button->setEnabled(enabled);
    // A card holds 30 strategies at most: no room, no new one.
    m_btnAddNewStrategy->setEnabled(enabled && m_listStrategy->rowCount() < kMaxStrategies);
}

// The strategy's id travels in the item's user data, since a row number says nothing about the id.
// onItemChecked and updateRow read it back from there; each quint16 fits in the int.
QTableWidgetItem *MCBrightnessStrategy::checkItem(quint16 id, bool checked) const
{
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    item->setData(Qt::UserRole, int(id));
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// Writes the cells that come from the record, leaving the check box and the index to the caller.
// setItem deletes the item a cell held before, so the same method serves for filling a new row and
// for redrawing an old one.
void MCBrightnessStrategy::fillColumns(int row, const VDL::tagAutoBrightnessStrategyInfo &info, bool withDeviceName)
{
    m_listStrategy->setItem(row, 2, centred(MCCusStrategyListItemMgr::timeRangeText(info.startTime, info.endTime)));
    // The order of the values is the order of the columns: index 0 goes to column 3 and index 3 to
    // column 6. The second array below covers columns 8 to 10 in the same way.
    const quint16 values[] = {info.screenMinBrightness, info.screenMaxBrightness, info.envMinBrightness,
                              info.envMaxBrightness};
    for (int i = 0; i < 4; ++i)
        m_listStrategy->setItem(row, 3 + i, centred(QString::number(values[i])));
    if (withDeviceName)
        m_listStrategy->setItem(row, kDeviceNameColumn, centred(info.deviceName));
    const quint16 advanced[] = {info.brightnessVarRange, info.timeVarRange, info.defaultBrightness};
    for (int i = 0; i < 3; ++i)
        m_listStrategy->setItem(row, 8 + i, centred(QString::number(advanced[i])));
}

// Shows the list the handle holds after a read, so the caller has to have read the card
// successfully first. The ticks are dropped with the old rows, because their ids may no longer
// exist.
void MCBrightnessStrategy::fillTable(const CardHandle &card)
{
    m_cache.clear();
    m_checkedIds.clear();
    m_listStrategy->clearContents();
    const QList<VDL::tagAutoBrightnessStrategyInfo> list = card.GetAutoVideoSourceBrightnessCtrlStrategy();
    m_listStrategy->setRowCount(list.size());
    m_listStrategy->setColumnHidden(0, !m_editMode);
    for (int row = 0; row < list.size(); ++row) {
        const VDL::tagAutoBrightnessStrategyInfo &info = list.at(row);
        m_listStrategy->setRowHeight(row, kRowHeight);
        m_listStrategy->setItem(row, 0, checkItem(info.id, false));
        // The index shown is the position in the list, counted from 1, and not the strategy's id:
        // the first row shows 1 even when its id is 0.
        m_listStrategy->setItem(row, 1, centred(QString::number(row + 1)));
        fillColumns(row, info, true);
        // The cache keeps the whole record, so that an update can start from fields the table
        // shows only as text.
        m_cache.insert(info.id, info);
    }
    showStatus(tr("Refresh succeeded."), 1000);
    m_btnAddNewStrategy->setEnabled(list.size() < kMaxStrategies);
}

// Reads the card in use afresh and replaces the list only when the read succeeds. After a failed
// read, the list stays if it came from this same card and is emptied if it came from another.
void MCBrightnessStrategy::on_toolBtnRefreshList_clicked()
{
    showStatus(tr("Refreshing..."), 60000);
    const CardHandle card = CardHandle::inUse();
    if (card.ReadAutoVideoSourceBrightnessCtrlStrategy(true, kDeviceTimeoutMs) != DAPI::ER_Success) {
        // The table may keep the last list of its own card, never show another card's as this one's.
        if (m_listCard.id() != ShownCard::cardInUse()) {
            // m_listCard is left as it was, so refuseListOfOtherCard still sees a mismatch and
            // tries the read again before the next change.
            m_cache.clear();
            m_checkedIds.clear();
            m_listStrategy->clearContents();
            m_listStrategy->setRowCount(0);
            showStatus(tr("The strategies of the card in use could not be read."), 3000);
        }
        return;
    }
    // Noted only after a successful read, so that m_listCard names the card whose strategies fill
    // the table.
    m_listCard.set(card.id());
    fillTable(card);
}

// Returns true when the caller has to stop. That holds even if the new read succeeds: the ticks
// are gone by then, and the user has to choose again from the list now shown.
bool MCBrightnessStrategy::refuseListOfOtherCard()
{
    // Ids start at 0 on every card: an id of another card's list names another strategy here.
    if (m_listCard.id() == ShownCard::cardInUse())
        return false;
    on_toolBtnRefreshList_clicked();
    // Only a successful read makes the two ids equal; after a failed one, the message of the
    // refresh stays on show.
    if (m_listCard.id() == ShownCard::cardInUse())
        showStatus(tr("The list was of another card: it was read again from the card in use."), 3000);
    return true;
}

// Clicks on the other columns arrive here too and are ignored.
void MCBrightnessStrategy::onItemChecked(QTableWidgetItem *item)
{
    if (!item || item->column() != 0)
        return;
    const quint16 id = quint16(item->data(Qt::UserRole).toInt());
    if (item->checkState() != Qt::Unchecked) {
        // A click beside the box selects the cell without changing its state, so an id that is
        // already ticked may come again and must not be added twice.
        if (!m_checkedIds.contains(id))
            m_checkedIds.append(id);
    } else {
        m_checkedIds.removeOne(id);
    }
}

// Clears the ids along with the boxes, because setCheckState does not lead to onItemChecked.
void MCBrightnessStrategy::uncheckAll()
{
    for (int row = 0; row < m_listStrategy->rowCount(); ++row) {
        if (QTableWidgetItem *item = m_listStrategy->item(row, 0))
            item->setCheckState(Qt::Unchecked);
    }
    m_checkedIds.clear();
}

// Leaving edit mode drops the ticks, as the box column and the two buttons that act on them are
// hidden.
void MCBrightnessStrategy::on_btnEditMode_clicked(bool checked)
{
    m_editMode = checked;
    setEditColumnsShown(checked);
    if (!checked)
        uncheckAll();
}

void MCBrightnessStrategy::on_btnDeleteStrategy_clicked()
{
    if (m_checkedIds.isEmpty()) {
        showStatus(tr("No strategys to delete."), 3000);
        return;
    }
    if (refuseListOfOtherCard())
        return;
    showStatus(tr("Deleting..."), 6000);
    // The loop works on a copy, because each successful delete removes its id from m_checkedIds.
    const QList<quint16> ids = m_checkedIds;
    const CardHandle card = m_listCard.card();
    int deleted = 0;
    for (quint16 id : ids) {
        if (card.DeleteAutoVideoSourceBrightnessCtrlStrategy(id, true, kDeviceTimeoutMs) == DAPI::ER_Success) {
            ++deleted;
            m_checkedIds.removeOne(id);
            // An open editor learns at once how many places are free. The table still has its old
            // rows during the loop, so the deletes are added: with 30 rows and 2 deleted, 30 - 30
            // + 2 gives 2.
            if (m_editor)
                m_editor->slot_deleteStrategyDone(kMaxStrategies - m_listStrategy->rowCount() + deleted);
        }
        showStatus(tr("Deleting...(Succeeded: %1)").arg(deleted), 3000);
    }
    // One successful delete is enough for the success message; the count shown during the loop
    // tells how many went through.
    showStatus(deleted > 0 ? tr("Delete succeeded.") : tr("Delete failed."), 3000);
    // The deleted rows leave the table only with this read. It also unticks the strategies that
    // could not be deleted.
    on_toolBtnRefreshList_clicked();
}

void MCBrightnessStrategy::on_btnAddNewStrategy_clicked()
{
    // The places left and the editor's card are those of the list shown.
    if (refuseListOfOtherCard())
        return;
    // The editor is created on first use and then kept, so the signal is connected once per editor
    // and not at every click.
    if (!m_editor) {
        m_editor = new MCBrightnessStrategySetting(this);
        connect(m_editor, &MCBrightnessStrategySetting::sig_AddNewStrategysDone, this,
                &MCBrightnessStrategy::slot_AddNewStrategysDone);
    }
    // An editor that is already open is left alone, so what the user has entered is not reset. The
    // places left are the limit less the rows: 28 rows leave 2, and 31 would leave 0.
    if (m_editor->isHidden()) {
        // A card that reports more than it can hold leaves no room, not a negative one.
        m_editor->resetList(std::max(0, kMaxStrategies - m_listStrategy->rowCount()));
        m_editor->show();
    }
}

// The refresh comes before the buttons, because setButtonsEnabled decides about adding from the
// row count. After a failure, the list is not read again and the buttons just come back.
void MCBrightnessStrategy::slot_AddNewStrategysDone(bool bSuccess)
{
    if (bSuccess)
        on_toolBtnRefreshList_clicked();
    setButtonsEnabled(true);
}

void MCBrightnessStrategy::on_btnUpdateStrategy_clicked()
{
    // Full copies from the cache, so the update dialog does not depend on the table. An id without
    // a cached record is skipped, and nothing opens when none is left.
    QList<VDL::tagAutoBrightnessStrategyInfo> records;
    for (quint16 id : qAsConst(m_checkedIds)) {
        const auto it = m_cache.constFind(id);
        if (it != m_cache.cend())
            records.append(it.value());
    }
    if (records.isEmpty()) {
        showStatus(tr("No strategys to update."), 3000);
        return;
    }
    if (refuseListOfOtherCard())
        return;
    if (!m_updateDialog) {
        m_updateDialog = new MCUpdateBrightnessStrategy(this);
        connect(m_updateDialog, &MCUpdateBrightnessStrategy::sig_updateDone, this, &MCBrightnessStrategy::slot_updateDone);
        // Covers the case in which the user closes the dialog without an update: no other signal
        // would give the buttons back.
        connect(m_updateDialog, &QDialog::finished, this, [this] { setButtonsEnabled(true); });
    }
    if (m_updateDialog->isHidden()) {
        m_updateDialog->setStrategies(records);
        m_updateDialog->show();
    }
    // show() returns at once, so the buttons are switched off while the update dialog is open.
    // Otherwise a delete or a refresh could change the list under the records it holds.
    setButtonsEnabled(false);
}

// Takes the record just written and the number of successes so far. With 3 strategies ticked, the
// counts 1 and 2 redraw one row each, while 3 ends the run with a full read. Zero has to be tested
// first, since it would equal the size of an empty tick list.
void MCBrightnessStrategy::slot_updateDone(VDL::SAutoBrightnessStrategyInfo itemInfo, int successCount)
{
    // A run that wrote nothing only gives the buttons back, even when no box is ticked any more.
    if (successCount == 0) {
        setButtonsEnabled(true);
        return;
    }
    if (successCount == m_checkedIds.size()) {
        showStatus(tr("Updated."), 1000);
        setButtonsEnabled(true);
        // This read replaces the rows and clears the ticks, so a finished run leaves nothing
        // selected.
        on_toolBtnRefreshList_clicked();
        return;
    }
    updateRow(itemInfo, successCount);
}

// Redraws one strategy from the given record without reading the card, so the other rows and the
// ticks stay as they are during a run. An id that is not in the cache belongs to no row shown and
// is ignored.
void MCBrightnessStrategy::updateRow(const VDL::tagAutoBrightnessStrategyInfo &info, int successCount)
{
    if (!m_cache.contains(info.id))
        return;
    m_cache.insert(info.id, info);
    for (int row = 0; row < m_listStrategy->rowCount(); ++row) {
        const QTableWidgetItem *check = m_listStrategy->item(row, 0);
        if (!check || quint16(check->data(Qt::UserRole).toInt()) != info.id)
            continue;
        // The new check item takes its state from m_checkedIds; a plain unticked one would no
        // longer match the ids that slot_updateDone counts.
        m_listStrategy->setItem(row, 0, checkItem(info.id, m_checkedIds.contains(info.id)));
        // The false leaves the device name cell as the last full read wrote it.
        fillColumns(row, info, false);
        showStatus(tr("Updating...(Succeeded: %1)").arg(successCount), 3000);
    }
}

// Brings the dialog back to its state outside edit mode, with no ticks and the buttons enabled,
// and then reads the list again.
void MCBrightnessStrategy::resetView()
{
    // setChecked emits toggled but not clicked, so on_btnEditMode_clicked does not run and the
    // steps it would take are done here one by one.
    m_btnEditMode->setChecked(false);
    m_editMode = false;
    setEditColumnsShown(false);
    uncheckAll();
    setButtonsEnabled(true);
    // The card in use may not be the one whose list the table holds.
    on_toolBtnRefreshList_clicked();
}

void MCBrightnessStrategy::on_tbtn_min_clicked()
{
    showMinimized();
}

void MCBrightnessStrategy::on_tbtn_close_clicked()
{
    // QDialog turns a close into a reject, which emits finished; the connections made in the
    // constructor then close the editor and the update dialog as well.
    close();
}

