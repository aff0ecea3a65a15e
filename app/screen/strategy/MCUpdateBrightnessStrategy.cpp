/*
 * Lets the user edit strategies stored on a card and writes them back under their ids.
 * setStrategies() fills the list and remembers the card in use; OK then checks that this card is
 * still in use, reads its strategies anew, tests each row for overlap and writes the rows that
 * pass. Written rows leave the list, while refused ones stay to be corrected, and the dialog
 * closes once the list is empty. m_shownIds mirrors the ids in the list and must change along with
 * it, because the overlap check relies on it to tell edited strategies from the rest.
 */
#include "MCUpdateBrightnessStrategy.h"

#include "StrategyDialogKit.h"
#include "MCCusStrategyListItemMgr.h"
#include "MCCusUpdateStrategyListItemWidget.h"

#include "shell/MCProgressDialog.h"

#include "device/CardHandle.h"

#include <DAPI.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPair>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using StrategyDialogKit::kDeviceTimeoutMs;
using StrategyDialogKit::kSettleMs;

MCUpdateBrightnessStrategy::MCUpdateBrightnessStrategy(QWidget *parent)
    : FramlessDialog(parent, 1)
{
    setupUi();
}

MCUpdateBrightnessStrategy::~MCUpdateBrightnessStrategy() = default;

void MCUpdateBrightnessStrategy::setupUi()
{
    setObjectName(QStringLiteral("MCUpdateBrightnessStrategy"));
    resize(755, 396);
    setWindowTitle(tr("Update"));

    QVBoxLayout *top = StrategyDialogKit::topLayout(this, m_titleBar);

    auto *listArea = new QWidget(this);
    listArea->setObjectName(QStringLiteral("verticalWidget_ListArea"));
    auto *listAreaLayout = new QVBoxLayout(listArea);
    auto *listHolder = new QWidget(listArea);
    listHolder->setObjectName(QStringLiteral("verticalWidget_list"));
    auto *listHolderLayout = new QVBoxLayout(listHolder);
    listHolderLayout->setContentsMargins(16, 0, 16, 0);
    auto *scroll = new QScrollArea(listHolder);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setMinimumSize(695, 50);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // At 200 plus seven times 230 the header needs 1810 pixels, far more than the dialog's 755.
    // Header and list share the scrolled widget, so the titles move sideways together with their
    // columns.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignCenter);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents_strategy"));
    auto *contentsLayout = new QVBoxLayout(contents);

    auto *header = new QWidget(contents);
    header->setObjectName(QStringLiteral("widget"));
    header->setMinimumHeight(40);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setSpacing(0);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    // The order has to match the columns of the row widget: time first, then its seven value
    // boxes. Nothing links a title to its box except this position.
    const struct
    {
        const char *cell;
        int minimumWidth;
        const char *label;
        QString text;
    } cells[] = {
        {"widget_2", 200, "label_9", tr("Time")},
        {"widget_3", 230, "label_11", tr("ScreenMiniBrightness(%)")},
        {"widget_4", 230, "label_13", tr("ScreenMaxiBrightness(%)")},
        {"widget_5", 230, "label_12", tr("EnvironmentMiniBrightness(Lux)")},
        {"widget_6", 230, "label_10", tr("EnvironmentMaxiBrightness(Lux)")},
        {"widget_7", 230, "label_8", tr("BrightnessVariationRange(%)")},
        {"widget_8", 230, "label", tr("TimeVariationRange(s)")},
        {"widget_9", 230, "label_2", tr("DefauleBrightness(%)")},
    };
    for (const auto &cell : cells) {
        auto *frame = new QFrame(header);
        frame->setObjectName(QLatin1String(cell.cell));
        frame->setMinimumWidth(cell.minimumWidth);
        auto *cellLayout = new QVBoxLayout(frame);
        auto *label = new QLabel(cell.text, frame);
        label->setObjectName(QLatin1String(cell.label));
        label->setMinimumWidth(150);
        label->setAlignment(Qt::AlignCenter);
        cellLayout->addWidget(label);
        headerLayout->addWidget(frame);
        m_headerCells.append(frame);
    }
    contentsLayout->addWidget(header);

    m_listWidget = new QListWidget(contents);
    m_listWidget->setObjectName(QStringLiteral("listWidget"));
    m_listWidget->setMinimumSize(600, 255);
    m_listWidget->setAutoScrollMargin(0);
    contentsLayout->addWidget(m_listWidget);
    scroll->setWidget(contents);
    listHolderLayout->addWidget(scroll);
    listAreaLayout->addWidget(listHolder);
    top->addWidget(listArea);

    auto *buttonFrame = new QFrame(this);
    buttonFrame->setObjectName(QStringLiteral("horizontalFrame"));
    buttonFrame->setMinimumHeight(50);
    auto *buttons = new QHBoxLayout(buttonFrame);
    buttons->setSpacing(30);
    buttons->setContentsMargins(10, 0, 10, 0);
    buttons->addStretch();
    m_btnOK = new QPushButton(tr("OK"), buttonFrame);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setMinimumWidth(200);
    // An auto-default button in a dialog reacts to Enter, so confirming a typed value could
    // otherwise start the write.
    m_btnOK->setAutoDefault(false);
    auto *cancel = new QPushButton(tr("Cancel"), buttonFrame);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setMinimumWidth(200);
    cancel->setAutoDefault(false);
    buttons->addWidget(m_btnOK);
    buttons->addWidget(cancel);
    buttons->addStretch();
    top->addWidget(buttonFrame);
    connect(m_btnOK, &QPushButton::clicked, this, &MCUpdateBrightnessStrategy::on_btnOK_clicked);
    connect(cancel, &QPushButton::clicked, this, &MCUpdateBrightnessStrategy::on_btnCancel_clicked);
}

// Null when the row does not exist or its item has no widget of this type.
MCCusUpdateStrategyListItemWidget *MCUpdateBrightnessStrategy::rowAt(int row) const
{
    QListWidgetItem *item = m_listWidget->item(row);
    return item ? qobject_cast<MCCusUpdateStrategyListItemWidget *>(m_listWidget->itemWidget(item)) : nullptr;
}

void MCUpdateBrightnessStrategy::setStrategies(const QList<VDL::tagAutoBrightnessStrategyInfo> &strategies)
{
    while (m_listWidget->count() > 0) {
        const int before = m_listWidget->count();
        removeStrategyItem(0);
        // removeStrategyItem() does nothing if the id of the item is not in m_shownIds. Taking the
        // item out here makes the list shrink on each pass, so the loop comes to an end.
        if (m_listWidget->count() == before)
            delete m_listWidget->takeItem(0);
    }
    m_shownIds.clear();
    // The card is noted at the moment the rows are filled; on_btnOK_clicked() compares it with the
    // card in use at that later time.
    m_card.takeCardInUse();
    for (const VDL::tagAutoBrightnessStrategyInfo &info : strategies) {
        // Rows are tracked by id, so a second strategy with the same id is left out: removing one
        // of the two would drop the id while the other row was still shown.
        if (m_shownIds.contains(info.id))
            continue;
        m_shownIds.append(info.id);
        auto *row = new MCCusUpdateStrategyListItemWidget(m_listWidget);
        row->setStrategyInfo(info);
        auto *item = new QListWidgetItem(m_listWidget);
        // The height comes from the size the row gives itself in its constructor; without a hint
        // the item would not leave room for it.
        item->setSizeHint(QSize(0, row->height()));
        item->setData(Qt::UserRole, int(info.id));
        m_listWidget->setItemWidget(item, row);
    }
}

void MCUpdateBrightnessStrategy::removeStrategyItem(int row)
{
    QListWidgetItem *item = m_listWidget->item(row);
    if (!item)
        return;
    // The id comes from the item, not from the row number, so the right entry goes from
    // m_shownIds.
    const int index = m_shownIds.indexOf(quint16(item->data(Qt::UserRole).toInt()));
    if (index < 0)
        return;
    m_shownIds.removeAt(index);
    // The widget has to be fetched before removeItemWidget(), after which the list no longer
    // returns it.
    QWidget *widget = m_listWidget->itemWidget(item);
    m_listWidget->removeItemWidget(item);
    delete widget;
    // Deleting a QListWidgetItem also takes it out of its list, so the rows below move up by one.
    delete item;
}

// Compares a row with the card's strategies and with the other rows, and hands the verdict to the
// row, where it decides whether toByteArray() yields a record.
void MCUpdateBrightnessStrategy::checkOverlap(int row, const QList<VDL::tagAutoBrightnessStrategyInfo> &cardStrategies)
{
    QByteArray start;
    QByteArray end;
    rowAt(row)->timeRange(start, end);
    if (start.size() != 3 || end.size() != 3 || !(start < end))
        return;  // the row's own check has already refused it
    QList<QPair<QByteArray, QByteArray>> others;
    for (const VDL::tagAutoBrightnessStrategyInfo &info : cardStrategies) {
        // A strategy shown in the dialog counts with the range in its row, not with the one on the
        // card. Otherwise a row would collide with its own stored range, or with a range that
        // another row has just given up.
        if (!m_shownIds.contains(info.id))
            others.append(qMakePair(info.startTime, info.endTime));
    }
    for (int j = 0; j < m_listWidget->count(); ++j) {
        QByteArray otherStart;
        QByteArray otherEnd;
        if (j != row && rowAt(j)) {
            rowAt(j)->timeRange(otherStart, otherEnd);
            others.append(qMakePair(otherStart, otherEnd));
        }
    }
    // Ranges that only touch are free; a range without its three bytes a side is no range.
    const bool overlaps = std::any_of(others.cbegin(), others.cend(), [&](const QPair<QByteArray, QByteArray> &other) {
        // Two ranges overlap when each starts before the other ends. 08:00:00-12:00:00 against
        // 12:00:00-18:00:00 is free, since 12:00:00 is not before 12:00:00; a second range from
        // 11:59:59 would overlap.
        return other.first.size() == 3 && other.second.size() == 3 && start < other.second && other.first < end;
    });
    // A free result is passed on too, so it clears an overlap reported in an earlier run.
    rowAt(row)->setTimeRangeFree(!overlaps);
}

void MCUpdateBrightnessStrategy::on_btnOK_clicked()
{
    // Ids start at 0 on every card: written to another card, a row would replace a strategy there
    // that the user never saw.
    if (m_card.id() != ShownCard::cardInUse()) {
        QMessageBox::warning(this, tr("Tip"),
                             tr("These strategies are of a card that is no longer the one in use: nothing was "
                                "written."),
                             QMessageBox::Ok);
        emit sig_updateDone(VDL::tagAutoBrightnessStrategyInfo(), 0);
        emit finished(0);
        close();
        return;
    }
    // Disabled until the run is over, so that a second click cannot start another one in between.
    m_btnOK->setEnabled(false);
    MCProgressDialog busy(this);
    busy.setLabelText(tr("Executing strategy..."));
    busy.show();

    int stored = 0;
    QList<int> written;
    // The rows are checked against what the card holds now, as the new-strategy editor does: the
    // list may have been read long ago. Without the card's list nothing can be checked or written.
    const CardHandle card = m_card.card();
    const bool cardRead = card.ReadAutoVideoSourceBrightnessCtrlStrategy(true, kDeviceTimeoutMs) == DAPI::ER_Success;
    const QList<VDL::tagAutoBrightnessStrategyInfo> cardStrategies =
        cardRead ? card.GetAutoVideoSourceBrightnessCtrlStrategy() : QList<VDL::tagAutoBrightnessStrategyInfo>();
    // If the card could not be read, the loop is skipped, stored stays 0 and the run ends as
    // failed. Rows are not removed inside the loop: row numbers stay valid, and the ids of rows
    // already written remain in m_shownIds, so their outdated ranges in cardStrategies are still
    // left out.
    for (int j = 0; cardRead && j < m_listWidget->count(); ++j) {
        MCCusUpdateStrategyListItemWidget *row = rowAt(j);
        // Must come before toByteArray(), which returns an empty record when the check has found
        // an overlap.
        if (row)
            checkOverlap(j, cardStrategies);
        const QByteArray record = row ? row->toByteArray() : QByteArray();
        // A refused row is skipped without stopping the others, and it stays in the list with its
        // error.
        if (record.isEmpty())
            continue;
        if (card.WriteAutoVideoSourceBrightnessCtrlStrategy(row->deviceName(), record, true, kDeviceTimeoutMs)
            == DAPI::ER_Success) {
            written.append(j);
            ++stored;
            // The count is a running one: with three rows of which the second is refused, the
            // signal carries 1 and then 2.
            emit sig_updateDone(row->strategyInfo(), stored);
        }
    }
    busy.waitFor(kSettleMs);
    if (stored == 0) {
        QMessageBox::warning(this, tr("Tip"), tr("Execute failed."), QMessageBox::Ok);
        // An empty record with count 0 tells the receiver that nothing was stored.
        emit sig_updateDone(VDL::tagAutoBrightnessStrategyInfo(), 0);
    }
    m_btnOK->setEnabled(true);
    // Each removal moves the later rows up by one, so the k-th removal has to subtract k. With
    // rows 0 and 2 written, row 0 goes first, and the former row 2 is then found at 2 - 1 = 1.
    for (int k = 0; k < written.size(); ++k)
        removeStrategyItem(written.at(k) - k);
    // Rows that were refused or failed keep the dialog open, and OK can be pressed again for them.
    if (m_listWidget->count() == 0) {
        emit finished(0);
        close();
    }
}

// Writes nothing and leaves the rows in place; the next setStrategies() clears them.
void MCUpdateBrightnessStrategy::on_btnCancel_clicked()
{
    emit finished(0);
    close();
}

void MCUpdateBrightnessStrategy::resizeEvent(QResizeEvent *event)
{
    // Header cells and row columns get the same minimum width, which keeps titles and boxes in
    // line.
    const int m = MCCusStrategyListItemMgr::columnWidthUnit();
    if (m_headerCells.size() > 1 && m_headerCells.at(1)->width() <= 7 * m + 200) {
        // Starts at 1 because cell 0 is the time column, which keeps its own width in the header
        // as in the rows.
        for (int i = 1; i < m_headerCells.size(); ++i)
            m_headerCells.at(i)->setMinimumWidth(m);
    }
    // The list is tested for null, and the header cells for their number, so a resize that arrives
    // before setupUi() has filled them does no work.
    for (int j = 0; m_listWidget && j < m_listWidget->count(); ++j) {
        if (MCCusUpdateStrategyListItemWidget *row = rowAt(j))
            row->setColumnMinimumWidth(m);
    }
    FramlessDialog::resizeEvent(event);
}
