/*
 * Edits a list of new strategies, one row widget each, and writes them to the card they were made
 * for. A row reports a picked time range by signal; the dialog compares it with the card's ranges
 * and those of the other rows, and answers with a signal that carries the row's index. Accepted
 * ranges are kept in two maps that must change together, one from row index to start and one from
 * start to end. "Implement" reads the card again, repeats the check for every row, appends the
 * shared advanced values and removes the rows that were stored. Both the count line and the limit
 * for adding rows rest on the number of free places on the card.
 */
#include "MCBrightnessStrategySetting.h"

#include "StrategyDialogKit.h"
#include "MCBrightnessStrategy.h"
#include "MCBrightnessStrategyAdvancedSetting.h"
#include "MCCusStrategyListItemMgr.h"
#include "MCCusStrategyListItemWidget.h"

#include "shell/MCProgressDialog.h"

#include "device/CardHandle.h"

#include <DAPI.h>

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

using StrategyDialogKit::kDeviceTimeoutMs;
using StrategyDialogKit::kSettleMs;

MCBrightnessStrategySetting::MCBrightnessStrategySetting(QWidget *parent)
    : FramlessDialog(parent, 2)
{
    setupUi();
    m_card.takeCardInUse();
    addStrategyItem();
    // The advanced dialog is a window of its own, so it is closed along with this one however this
    // one finishes.
    connect(this, &QDialog::finished, this, [this] { StrategyDialogKit::closeAndDelete(m_advancedDialog); });
    // The name is passed as item data as well as text, because the "Implement" run reads
    // currentData(), which would be empty otherwise.
    for (const QString &name : {QStringLiteral("VK"), QStringLiteral("ZQ")})
        m_comboBoxDevName->addItem(name, name);
}

MCBrightnessStrategySetting::~MCBrightnessStrategySetting()
{
    removeAllItems();
    StrategyDialogKit::closeAndDelete(m_advancedDialog);
}

void MCBrightnessStrategySetting::setupUi()
{
    setObjectName(QStringLiteral("MCBrightnessStrategySetting"));
    resize(922, 350);
    setWindowTitle(tr("Policy settings"));

    QVBoxLayout *top = StrategyDialogKit::topLayout(this, m_titleBar);

    auto *body = new QHBoxLayout;
    body->setObjectName(QStringLiteral("horizontalLayout_4"));
    body->setContentsMargins(24, 0, 16, 0);
    top->addLayout(body);

    auto *strategies = new QFrame(this);
    strategies->setObjectName(QStringLiteral("frameAddNewStrategy"));
    strategies->setMinimumSize(746, 320);
    auto *column = new QVBoxLayout(strategies);
    column->setSpacing(6);
    QMargins margins = column->contentsMargins();
    margins.setBottom(9);
    column->setContentsMargins(margins);
    m_labelTip = new QLabel(strategies);
    m_labelTip->setObjectName(QStringLiteral("labelTip"));
    m_labelTip->setMinimumHeight(20);
    // The count line colours its two numbers with font tags, which need rich text.
    m_labelTip->setTextFormat(Qt::RichText);
    column->addWidget(m_labelTip);
    auto *tip2 = new QLabel(tr("If the default brightness is inconsistent for different time periods, please set them separately."),
                            strategies);
    tip2->setObjectName(QStringLiteral("labelTip2"));
    column->addWidget(tip2);
    auto *sensorFrame = new QFrame(strategies);
    sensorFrame->setObjectName(QStringLiteral("horizontalFrame"));
    auto *sensorRow = new QHBoxLayout(sensorFrame);
    auto *sensorLabel = new QLabel(tr("Sensor type: "), sensorFrame);
    sensorLabel->setObjectName(QStringLiteral("label"));
    m_comboBoxDevName = new QComboBox(sensorFrame);
    m_comboBoxDevName->setObjectName(QStringLiteral("comboBox_DevName"));
    sensorRow->addWidget(sensorLabel);
    sensorRow->addWidget(m_comboBoxDevName);
    sensorRow->addStretch();
    column->addWidget(sensorFrame);
    m_listNewStrategy = new QListWidget(strategies);
    m_listNewStrategy->setObjectName(QStringLiteral("listNewStrategy"));
    m_listNewStrategy->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listNewStrategy->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_listNewStrategy->setSortingEnabled(false);
    column->addWidget(m_listNewStrategy);
    body->addWidget(strategies);

    auto *buttonFrame = new QFrame(this);
    buttonFrame->setObjectName(QStringLiteral("verticalFrame"));
    buttonFrame->setMinimumWidth(130);
    auto *buttons = new QVBoxLayout(buttonFrame);
    buttons->setSpacing(20);
    buttons->addStretch();
    const struct
    {
        const char *name;
        QString text;
        void (MCBrightnessStrategySetting::*slot)();
    } buttonList[] = {
        {"btnAdvancedSetting", tr("Advanced"), &MCBrightnessStrategySetting::on_btnAdvancedSetting_clicked},
        {"btnImplement", tr("Implement"), &MCBrightnessStrategySetting::on_btnImplement_clicked},
        {"btnAdd", tr("+ Add"), &MCBrightnessStrategySetting::on_btnAdd_clicked},
        {"btnDelete", tr("- Delete"), &MCBrightnessStrategySetting::on_btnDelete_clicked},
    };
    for (const auto &entry : buttonList) {
        auto *button = new QPushButton(entry.text, buttonFrame);
        button->setObjectName(QLatin1String(entry.name));
        // Push buttons in a QDialog are auto-default, so without this the Enter key could press
        // one of them, "Implement" included.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, entry.slot);
        // Kept so that a run can disable the button while it is writing.
        if (entry.slot == &MCBrightnessStrategySetting::on_btnImplement_clicked)
            m_btnImplement = button;
    }
    buttons->addStretch();
    body->addWidget(buttonFrame);
}

// Null for a row outside the list, since item() then returns null, so callers can pass a position
// without checking it first.
MCCusStrategyListItemWidget *MCBrightnessStrategySetting::rowAt(int row) const
{
    QListWidgetItem *item = m_listNewStrategy->item(row);
    return item ? qobject_cast<MCCusStrategyListItemWidget *>(m_listNewStrategy->itemWidget(item)) : nullptr;
}

void MCBrightnessStrategySetting::addStrategyItem()
{
    auto *row = new MCCusStrategyListItemWidget(m_listNewStrategy);
    // The index comes from a running counter and is not the row's position: deleting a row shifts
    // the positions below it, while the indexes stay as they are and still lead to the right
    // accepted range.
    row->setItemIndex(m_itemCounter++);
    auto *item = new QListWidgetItem(m_listNewStrategy);
    item->setSizeHint(QSize(0, row->height()));
    m_listNewStrategy->setItemWidget(item, row);
    connect(row, &MCCusStrategyListItemWidget::sig_WidgetItemAddNewTimeRange, this,
            &MCBrightnessStrategySetting::slot_WidgetItemAddNewTimeRange);
    connect(row, &MCCusStrategyListItemWidget::sig_WidgetItemUpdateTimeRange, this,
            &MCBrightnessStrategySetting::slot_WidgetItemUpdateTimeRange);
    // The answer reaches every row connected here, which is why the signal carries the index of
    // the row it is meant for.
    connect(this, &MCBrightnessStrategySetting::sig_WidgetItemNewTimeRangeCmpComplete, row,
            &MCCusStrategyListItemWidget::slot_WidgetItemNewTimeRangeCmpComplete);
    updateCountLine();
}

void MCBrightnessStrategySetting::removeStrategyItem(int row)
{
    MCCusStrategyListItemWidget *widget = rowAt(row);
    if (!widget)
        return;
    // Must come before the widget is deleted, as the index that leads to the range is read from
    // it. Without it the deleted row's time would stay taken for the other rows.
    releaseRange(widget->itemIndex());
    QListWidgetItem *item = m_listNewStrategy->item(row);
    m_listNewStrategy->removeItemWidget(item);
    delete widget;
    delete item;
    updateCountLine();
}

// Clears only the list. The range maps and the count line are left as they are, so resetList()
// clears the maps itself and has the line refreshed through addStrategyItem().
void MCBrightnessStrategySetting::removeAllItems()
{
    while (m_listNewStrategy->count() > 0) {
        QListWidgetItem *item = m_listNewStrategy->item(0);
        QWidget *widget = m_listNewStrategy->itemWidget(item);
        m_listNewStrategy->removeItemWidget(item);
        delete widget;
        delete item;
    }
}

// Takes the row's entry out of both maps, so that its time is free for other rows. A row that
// holds no accepted range has no entry, and the call then does nothing.
void MCBrightnessStrategySetting::releaseRange(int itemIndex)
{
    const auto it = m_acceptedStarts.find(itemIndex);
    if (it == m_acceptedStarts.end())
        return;
    m_newTimeRanges.remove(it.value());
    m_acceptedStarts.erase(it);
}

void MCBrightnessStrategySetting::updateCountLine()
{
    // The card's strategies beside this list and the new rows count together against the card's
    // places: the free places are what the card does not hold yet.
    const int maximum = MCBrightnessStrategy::kMaxStrategies;
    // With 18 free places the card holds 30 - 18 = 12, and two new rows make the line say 14. The
    // lower bound keeps the figure from going negative should more than 30 places be reported
    // free.
    const int onCard = std::max(0, maximum - m_maxStrategyCount);
    m_labelTip->setText(tr("Maximum number of policy setting items: %1   There are currently %2 in total")
                            .arg(QStringLiteral("<font color = #00BFFF>%1</font>").arg(maximum),
                                 QStringLiteral("<font color=\"#ff6b6b\">%1</font>").arg(onCard + m_listNewStrategy->count())));
}

// Starts over for the card in use, with maxCount as its free places. The counter returns to 0, so
// the maps have to be emptied too: an old entry for index 0 would otherwise be taken for the new
// first row's. The row is added last because that also refreshes the count line from the new
// number.
void MCBrightnessStrategySetting::resetList(int maxCount)
{
    m_card.takeCardInUse();
    m_maxStrategyCount = maxCount;
    m_itemCounter = 0;
    m_newTimeRanges.clear();
    m_acceptedStarts.clear();
    removeAllItems();
    addStrategyItem();
}

// The argument is taken as the number of free places, not of strategies held. A hidden dialog
// ignores it.
void MCBrightnessStrategySetting::slot_deleteStrategyDone(int strategyCount)
{
    if (!isVisible())
        return;
    m_maxStrategyCount = strategyCount;
    updateCountLine();
}

// Also called by the "Implement" run, which therefore has the starting values to write when the
// user never opened the advanced dialog.
void MCBrightnessStrategySetting::ensureAdvancedDialog()
{
    if (!m_advancedDialog)
        m_advancedDialog = new MCBrightnessStrategyAdvancedSetting(this);
}

void MCBrightnessStrategySetting::on_btnAdvancedSetting_clicked()
{
    ensureAdvancedDialog();
    // Values are saved only when the dialog is about to appear. Doing so while it is open would
    // turn half-made edits into the values a rejection goes back to.
    if (m_advancedDialog->isHidden()) {
        m_advancedDialog->saveCurrentValues();
        m_advancedDialog->show();
    }
}

void MCBrightnessStrategySetting::on_btnAdd_clicked()
{
    if (m_listNewStrategy->count() < m_maxStrategyCount)
        addStrategyItem();
}

void MCBrightnessStrategySetting::on_btnDelete_clicked()
{
    // The list keeps at least one row, so a single row cannot be deleted.
    if (m_listNewStrategy->count() == 1)
        return;
    QList<int> rows;
    for (QListWidgetItem *item : m_listNewStrategy->selectedItems())
        rows.append(m_listNewStrategy->row(item));
    if (rows.isEmpty() && m_listNewStrategy->currentRow() >= 0)
        rows.append(m_listNewStrategy->currentRow());
    // Highest position first, so that a removal does not shift the rows still to go: for rows 1
    // and 3, removing 1 first would move the other to position 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        removeStrategyItem(row);
    if (m_listNewStrategy->count() == 0)
        addStrategyItem();
}

// The map runs from start to end and its ranges must not overlap each other; then only the
// neighbours on both sides need a look. Beside 08:00-12:00, a range 11:00-13:00 is refused because
// it starts before the previous end, and 07:00-09:00 because the next start lies before its end.
// 12:00-14:00 passes, as touching ends are allowed. QByteArray compares byte by byte, so times
// must be encoded with the more significant byte first.
bool MCBrightnessStrategySetting::isTimeRangeAvailable(const QMap<QByteArray, QByteArray> &map, const QByteArray &start,
                                                       const QByteArray &end)
{
    if (map.contains(start))
        return false;
    if (map.isEmpty())
        return true;
    const auto next = map.upperBound(start);
    if (next != map.cbegin()) {
        const auto previous = std::prev(next);
        if (start < previous.value())
            return false;
    }
    return next == map.cend() || !(next.key() < end);
}

void MCBrightnessStrategySetting::slot_WidgetItemAddNewTimeRange(const QByteArray &startTime, const QByteArray &endTime,
                                                                 int index)
{
    if (startTime.isEmpty() || endTime.isEmpty()) {
        emit sig_WidgetItemNewTimeRangeCmpComplete(false, index);
        return;
    }
    // The row's new range replaces whatever it held before.
    releaseRange(index);
    const bool ok = isTimeRangeAvailable(m_card.card().GetItemAllStrategyTime(), startTime, endTime) &&
                    isTimeRangeAvailable(m_newTimeRanges, startTime, endTime);
    if (ok) {
        m_newTimeRanges.insert(startTime, endTime);
        m_acceptedStarts.insert(index, startTime);
    }
    emit sig_WidgetItemNewTimeRangeCmpComplete(ok, index);
}

void MCBrightnessStrategySetting::slot_WidgetItemUpdateTimeRange(const QByteArray &startTime, const QByteArray &endTime)
{
    if (startTime.isEmpty() || endTime.isEmpty())
        return;
    // Only the row's own accepted range is given back: a row that was refused holds none, and must not
    // free the range of the row it collided with.
    if (const auto *row = qobject_cast<const MCCusStrategyListItemWidget *>(sender()))
        releaseRange(row->itemIndex());
}

void MCBrightnessStrategySetting::on_btnImplement_clicked()
{
    // The rows were checked against the strategies of the card they were made for: on another card
    // they would land beside strategies the user never saw.
    if (m_card.id() != ShownCard::cardInUse()) {
        QMessageBox::warning(this, tr("Tip"),
                             tr("These strategies were made for a card that is no longer the one in use: nothing was "
                                "written."),
                             QMessageBox::Ok);
        emit sig_AddNewStrategysDone(false);
        return;
    }
    QString deviceName = m_comboBoxDevName->currentData().toString();
    qDebug() << "strategy sensor type:" << deviceName;
    deviceName.remove(QRegularExpression(QStringLiteral("\\s")));
    if (deviceName.isEmpty()) {
        QMessageBox::warning(this, tr("Tip"), tr("Please enter a valid device name first."), QMessageBox::Ok);
        return;
    }
    ensureAdvancedDialog();
    const QByteArray advanced = m_advancedDialog->advancedData();

    // Stays disabled until the run is over, so that a second click cannot start another one in the
    // meantime.
    m_btnImplement->setEnabled(false);
    MCProgressDialog busy(this);
    busy.setLabelText(tr("Executing strategy..."));
    busy.show();

    // A row was checked when it picked its range, but the card may have changed since (the list
    // dialog stays usable): every row is checked again against what the card holds now and what
    // this run has written. Without the card's list nothing can be checked, so nothing is written.
    const CardHandle card = m_card.card();
    const bool cardRead = card.ReadAutoVideoSourceBrightnessCtrlStrategy(true, kDeviceTimeoutMs) == DAPI::ER_Success;
    const QMap<QByteArray, QByteArray> cardRanges = cardRead ? card.GetItemAllStrategyTime() : QMap<QByteArray, QByteArray>();
    // m_newTimeRanges cannot serve for this check: it holds the rows' own accepted ranges, and
    // each row would collide with itself.
    QMap<QByteArray, QByteArray> writtenRanges;
    int stored = 0;
    QList<int> written;
    for (int j = 0; cardRead && j < m_listNewStrategy->count(); ++j) {
        MCCusStrategyListItemWidget *row = rowAt(j);
        const QByteArray rowPart = row ? row->toByteArray() : QByteArray();
        // A row without complete data is passed over and stays in the list.
        if (rowPart.isEmpty() || advanced.isEmpty())
            continue;
        QByteArray start;
        QByteArray end;
        row->timeRange(start, end);
        if (!isTimeRangeAvailable(cardRanges, start, end) || !isTimeRangeAvailable(writtenRanges, start, end)) {
            // The row says so and gives its range up until it picks another.
            releaseRange(row->itemIndex());
            emit sig_WidgetItemNewTimeRangeCmpComplete(false, row->itemIndex());
            continue;
        }
        QByteArray record;
        // The record is put together in a fixed order: this 16-bit value, the row's own bytes,
        // then the advanced values all rows share.
        MCCusStrategyListItemMgr::appendU16(record, 0xFFFF);
        record += rowPart + advanced;
        if (card.WriteAutoVideoSourceBrightnessCtrlStrategy(deviceName, record, true, kDeviceTimeoutMs) == DAPI::ER_Success) {
            // Only the position is noted here. Removing the row inside the loop would move the
            // next one into its place, and ++j would skip it.
            written.append(j);
            writtenRanges.insert(start, end);
            // The card now has one place less. Once the row is removed below, the total in the
            // count line is the same as before, the strategy having moved from the list to the
            // card.
            --m_maxStrategyCount;
            ++stored;
        }
    }
    busy.waitFor(kSettleMs);
    // Reached with 0 when the card could not be read, when every row was skipped or refused, and
    // when every write failed. If at least one row was stored, there is no message and the others
    // simply remain in the list.
    if (stored == 0)
        QMessageBox::warning(this, tr("Tip"), tr("Execute failed."), QMessageBox::Ok);
    m_btnImplement->setEnabled(true);
    emit sig_AddNewStrategysDone(stored > 0);

    for (int k = 0; k < written.size(); ++k)
        removeStrategyItem(written.at(k) - k);
    if (m_listNewStrategy->count() == 0)
        addStrategyItem();
}
