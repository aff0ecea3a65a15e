#include "TimeRangeSelectBox.h"

#include "TimeRangeSelectDlg.h"

#include <QListWidget>
#include <QResizeEvent>

namespace {
constexpr int kMinimumPopupWidth = 330;
constexpr int kMinimumPopupHeight = 190;
const char kListName[] = "ListWidget_Time";
} // namespace

TimeRangeSelectBox::TimeRangeSelectBox(QWidget *parent)
    : QComboBox(parent)
{
    init();
}

TimeRangeSelectBox::~TimeRangeSelectBox() = default;

// The popup list: row 0 holds the dialog, hidden row 1 carries the text the closed box shows.
// Neither row can be chosen, so the box starts without a current row.
void TimeRangeSelectBox::init()
{
    auto *list = new QListWidget;
    list->setObjectName(QLatin1String(kListName));
    list->setMinimumWidth(qMax(width(), kMinimumPopupWidth));
    list->setMinimumHeight(qMax(height(), kMinimumPopupHeight));

    auto *dialog = new TimeRangeSelectDlg;
    dialog->setMaximumWidth(list->minimumWidth());
    auto *dialogRow = new QListWidgetItem;
    dialogRow->setFlags(dialogRow->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    dialogRow->setSizeHint(dialog->sizeHint());
    list->addItem(dialogRow);
    list->setItemWidget(dialogRow, dialog);

    auto *textRow = new QListWidgetItem;
    textRow->setFlags(textRow->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    list->addItem(textRow);
    list->setItemWidget(textRow, new QWidget);
    list->setRowHidden(1, true);

    setModel(list->model());
    setView(list);
    m_list = list;

    connect(dialog, &TimeRangeSelectDlg::sig_Time, this, &TimeRangeSelectBox::pickRange);
    connect(dialog, &TimeRangeSelectDlg::sig_cancel, this, &TimeRangeSelectBox::hidePopup);
    // Escape rejects the dialog, which hides it inside the popup row: close the popup as cancel
    // does, and keep the dialog shown for the next opening.
    connect(dialog, &QDialog::rejected, this, [this, dialog] {
        dialog->show();
        hidePopup();
    });
    connect(this, &TimeRangeSelectBox::sig_setTime, dialog, &TimeRangeSelectDlg::setTime);
}

QByteArray TimeRangeSelectBox::getStartTime() const
{
    return m_startTime;
}

QByteArray TimeRangeSelectBox::getEndTime() const
{
    return m_endTime;
}

void TimeRangeSelectBox::setStartTime(const QByteArray &time)
{
    m_startTime = time;
}

void TimeRangeSelectBox::setEndTime(const QByteArray &time)
{
    m_endTime = time;
}

void TimeRangeSelectBox::pickRange(const QString &text, const QByteArray &start, const QByteArray &end)
{
    if (m_list && m_list->count() > 1)
        m_list->item(1)->setText(text);
    setCurrentIndex(1);
    if (!m_startTime.isEmpty() && !m_endTime.isEmpty())
        emit sig_UpdateTimeRange(m_startTime, m_endTime);
    m_startTime = start;
    m_endTime = end;
    hidePopup();
    emit sig_AddNewTimeRange(start, end);
}

void TimeRangeSelectBox::resizeEvent(QResizeEvent *event)
{
    auto *list = findChild<QListWidget *>(QLatin1String(kListName));
    if (list && list->count() > 0) {
        if (QWidget *dialog = list->itemWidget(list->item(0)))
            dialog->setMaximumWidth(qMax(event->size().width(), kMinimumPopupWidth));
    }
    QComboBox::resizeEvent(event);
}
